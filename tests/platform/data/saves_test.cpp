// Slot files: their format, damaged files that must read as empty and stay
// untouched, writes that fail part-way without losing the old save, no saves
// folder, and the in-memory slots of online play. Every case works in its own
// temporary folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "platform/data/card.h"
#include "platform/data/saves.h"

namespace {

namespace fs = std::filesystem;

// Lowest byte first, whatever the machine's own byte order: 404 (0x194) becomes 94 01 00 00.
void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> (8 * i));
}

// A slot file made the way the format says, with zlib as the CRC's oracle.
Bytes slot_file(const Bytes &data, const char *magic = "ZPSV", uint32_t version = 1)
{
    // The header is 16 bytes: magic at 0, version at 4, data length at 8 and the data's CRC at 12,
    // with the data right behind. A slot of 404 bytes therefore makes a file of 420.
    Bytes file(16);
    std::memcpy(file.data(), magic, 4);
    put32(&file[4], version);
    put32(&file[8], (uint32_t)data.size());
    // The CRC covers the data alone. A case with a wrong magic or version thus still has a
    // matching CRC, so only the field it names can get it refused.
    put32(&file[12], (uint32_t)crc32(0, data.data(), (uInt)data.size()));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Repeatable test data. Both factors are odd, so neighbouring bytes differ, and two of the small
// seeds used here differ at every position: byte 0 is 94 for seed 3 and 125 for seed 4. Old and
// new data can't be mistaken for each other.
Bytes pattern(size_t size, int seed)
{
    Bytes b(size);
    for (size_t i = 0; i < size; i++)
        b[i] = (uint8_t)(i * 7 + seed * 31 + 1);
    return b;
}

// The folder, the memory mode and the Kept slots outlive a single call, so they are reset both
// before and after each test. Without that, a save kept by one test could be found by the next,
// whatever order they run in.
class Saves : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.make("/tmp/zp-saves-"));
        root = temp.path();
        // The saves folder sits one level below the temporary one, so tests can plant files beside
        // it and list root to catch anything written outside it.
        dir = root + "/saves";
        saves_in_memory(0);
        std::memset(Kept, 0, sizeof Kept);
        saves_set_folder(dir.c_str());
    }
    void TearDown() override
    {
        // The folder is unset before the temporary one is deleted, so no later save call still
        // points into it.
        saves_set_folder(nullptr);
        saves_in_memory(0);
        std::memset(Kept, 0, sizeof Kept);
        temp.remove();
    }
    // Takes the number in the file's name, which is one above the slot index passed to the saves
    // calls: slot(1) is the file of index 0, slot(4) that of index 3.
    std::string slot(int n) const { return dir + "/slot" + std::to_string(n) + ".sav"; }
    // The exact line expected on stderr, newline included, when saves_read refuses a file that is
    // there. It takes the file's number, as slot does.
    std::string message(int n) const { return "Save " + slot(n) + " can't be read, so that slot is empty.\n"; }

    TempFolder temp;
    std::string root, dir;
};

// --- The folder and the file format ---------------------------------------------------------------

TEST_F(Saves, FolderGetsItsSlashAndIsMade)
{
    // Neither "a" nor "b" exists yet, so the whole chain has to be made, not just the last folder.
    const std::string nested = root + "/a/b";
    saves_set_folder(nested.c_str());
    EXPECT_EQ(std::string(saves_folder()), nested + "/");
    EXPECT_TRUE(fs::is_directory(nested)) << "the folder is made when missing";

    saves_set_folder(nullptr);
    EXPECT_STREQ(saves_folder(), "");
    saves_set_folder("");
    EXPECT_STREQ(saves_folder(), "") << "an empty path is no folder, not the root";
}

// A folder too long to keep must not become "no folder", where writes pretend to succeed.
TEST_F(Saves, FolderTooLongToKeepFailsWrites)
{
    const std::string long_path = "/" + std::string(1022, 'x'); // 1023 characters, 1024 with "/"
    saves_set_folder(long_path.c_str());
    // The folder reads as "" here just as when none is set, so only the write's result tells the
    // two apart: 0 here, 1 in NoFolderWritesPretend.
    EXPECT_STREQ(saves_folder(), "");
    uint8_t data[4] = {1, 2, 3, 4};
    EXPECT_EQ(saves_write(0, data, 4), 0) << "expected a failed write, got success";
    EXPECT_EQ(saves_read(0, data, 4), 0);
}

TEST_F(Saves, FileHoldsHeaderAndData)
{
    const char text[] = "123456789";
    ASSERT_EQ(saves_write(3, text, 9), 1);
    // 0xCBF43926 is the published CRC-32 check value of "123456789".
    const Bytes expected = {'Z', 'P', 'S', 'V', 1,   0,   0,   0,   9,   0,   0,   0,   0x26,
                            0x39, 0xF4, 0xCB, '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(slurp_bytes(slot(4)), expected) << "slot 3 is the file slot4.sav";
    EXPECT_EQ(listing(dir), "slot4.sav") << "no .new left behind";

    // Zeroed and longer than the nine bytes read, so the text gets its terminator from the buffer
    // and can be compared as a string.
    char back[16] = {};
    EXPECT_EQ(saves_read(3, back, 9), 1);
    EXPECT_STREQ(back, text);
    EXPECT_EQ(saves_get(3, back, 16), 9);
    EXPECT_EQ(saves_get(3, back, 8), 0) << "a save longer than the buffer";

    // The indexes just outside the valid 0 to 3. The listing after the loop shows that the refused
    // writes left no file of their own either.
    for (int bad : {-1, 4}) {
        EXPECT_EQ(saves_write(bad, text, 9), 0) << "slot " << bad;
        EXPECT_EQ(saves_read(bad, back, 9), 0) << "slot " << bad;
        EXPECT_EQ(saves_get(bad, back, 16), 0) << "slot " << bad;
    }
    EXPECT_EQ(listing(dir), "slot4.sav");
}

TEST_F(Saves, SecondWriteReplacesFirst)
{
    // Both saves have the same length, so a mix of old and new would not show in the size.
    // Comparing with a whole slot_file checks the new CRC along with the new data.
    const Bytes a = pattern(404, 1), b = pattern(404, 2);
    ASSERT_EQ(saves_write(0, a.data(), 404), 1);
    ASSERT_EQ(saves_write(0, b.data(), 404), 1);
    EXPECT_EQ(slurp_bytes(slot(1)), slot_file(b));
    EXPECT_EQ(listing(dir), "slot1.sav");
}

// --- Files that must read as empty ----------------------------------------------------------------

TEST_F(Saves, DamagedFileReadsAsEmptyAndStaysAsItWas)
{
    const Bytes good = slot_file(pattern(404, 5));
    Bytes flipped = good;
    // One bit of data byte 200, counted past the 16-byte header; length and header stay right, so
    // only the CRC can give it away.
    flipped[16 + 200] ^= 0x01;
    Bytes crc_wrong = good;
    crc_wrong[12] ^= 0x80;
    // A whole and valid file that is merely not 404 bytes long. saves_read wants the exact length
    // and refuses it, while saves_get takes what fits its buffer and returns 400.
    const Bytes four_hundred = slot_file(pattern(400, 5));
    Bytes longer = good;
    // Makes 421 bytes where the header accounts for 420, with the CRC still matching the first 404
    // data bytes.
    longer.push_back(0);
    struct Case {
        const char *name;
        Bytes file;
        int got; // what saves_get (capacity 1024) gives
    } cases[] = {
        {"one data byte changed", flipped, 0},
        {"CRC word changed", crc_wrong, 0},
        {"short file", Bytes(good.begin(), good.end() - 1), 0},
        {"header only", Bytes(good.begin(), good.begin() + 16), 0},
        {"empty file", Bytes(), 0},
        {"header says 400 bytes", four_hundred, 400},
        {"a byte after the data", longer, 0},
        {"wrong magic", slot_file(pattern(404, 5), "ZPSW"), 0},
        {"wrong version", slot_file(pattern(404, 5), "ZPSV", 2), 0},
    };
    for (const Case &c : cases) {
        spit_bytes(slot(1), c.file);
        uint8_t buffer[1024];
        // A known fill, so that even a partial copy made before the refusal would show. It has to
        // be checked before saves_get runs, since that call may fill the buffer in the 400-byte
        // case.
        std::memset(buffer, 0xAA, sizeof buffer);

        // Only one capture of stderr can be open at a time, so each call under test has its own,
        // closed before the next begins.
        testing::internal::CaptureStderr();
        int read = saves_read(0, buffer, 404);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, 0) << c.name;
        EXPECT_EQ(said, message(1)) << c.name;
        EXPECT_TRUE(std::all_of(buffer, buffer + sizeof buffer, [](uint8_t b) { return b == 0xAA; }))
            << c.name << ": the buffer changed on a failed read";

        testing::internal::CaptureStderr();
        int got = saves_get(0, buffer, 1024);
        said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(got, c.got) << c.name;
        EXPECT_EQ(said, "") << c.name << ": saves_get says nothing";

        // The card layer sees an empty slot; the missing slots 2 to 4 say nothing.
        std::memset(CardSlots, 0x55, sizeof CardSlots);
        testing::internal::CaptureStderr();
        card_init();
        said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, message(1)) << c.name;
        const uint8_t *s = (const uint8_t *)CardSlots;
        EXPECT_TRUE(std::all_of(s, s + sizeof CardSlots, [](uint8_t b) { return b == 0; }))
            << c.name << ": expected four empty slots";

        // Compared after all three readers have run, so none of them may repair, truncate or
        // delete a damaged file.
        EXPECT_EQ(slurp_bytes(slot(1)), c.file) << c.name << ": the file was changed by reading it";
        EXPECT_EQ(listing(dir), "slot1.sav") << c.name;
    }
}

TEST_F(Saves, HeaderOf400BytesIsWholeForGet)
{
    // The capacity limit from both sides: 400 bytes fit a buffer of exactly 400 and are refused at
    // 399.
    const Bytes data = pattern(400, 9);
    spit_bytes(slot(2), slot_file(data));
    uint8_t buffer[400];
    EXPECT_EQ(saves_get(1, buffer, 400), 400);
    EXPECT_EQ(Bytes(buffer, buffer + 400), data);
    EXPECT_EQ(saves_get(1, buffer, 399), 0) << "a length above the capacity is refused";
    testing::internal::CaptureStderr();
    EXPECT_EQ(saves_read(1, buffer, 400), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Saves, MissingFileOrFolderInItsPlace)
{
    uint8_t buffer[404];
    testing::internal::CaptureStderr();
    EXPECT_EQ(saves_read(0, buffer, 404), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a missing file is not reported";

    // The name exists but is no regular file. Unlike a missing slot, that is reported.
    fs::create_directories(slot(1));
    testing::internal::CaptureStderr();
    EXPECT_EQ(saves_read(0, buffer, 404), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), message(1)) << "a folder named like the slot";
}

// A pipe named like the slot: read as an empty slot, with its message, and never waited on
// (a plain open of a pipe waits for a writer for ever). In a child that an alarm ends.
TEST_F(Saves, APipeInItsPlaceIsNotWaitedOn)
{
    fs::create_directories(dir);
    ASSERT_EQ(mkfifo(slot(1).c_str(), 0600), 0);
    // The block runs in a child process. If the read hangs, the alarm's signal kills the child,
    // which is no exit with code 0, so the test fails instead of stalling the run. Code 3 means
    // the read claimed success, and the pattern demands the message and nothing else on stderr.
    EXPECT_EXIT(
        {
            alarm(10);
            uint8_t buffer[404];
            std::_Exit(saves_read(0, buffer, 404) == 0 ? 0 : 3);
        },
        testing::ExitedWithCode(0), "^" + message(1) + "$");
}

// --- Writes that fail --------------------------------------------------------------------------------

// A failure at any step leaves the old slot file as it was and no ".new" file of ours.
TEST_F(Saves, FailedWriteKeepsTheOldSave)
{
    // Different seeds, so the read at the end can tell a kept old save from a new one that got
    // through.
    const Bytes old_data = pattern(404, 3), new_data = pattern(404, 4);
    struct Case {
        const char *name;
        rlim_t file_limit;  // not 0: the write runs in a child with this file-size limit
        bool new_is_folder; // "slot1.sav.new" is a folder, so it can't be made
        bool slot_is_folder; // "slot1.sav" is a folder with a file in it, so the rename fails
        const char *left;   // the saves folder's listing afterwards
    } cases[] = {
        {"file-size limit part-way through the data", 100, false, false, "slot1.sav"},
        {"file-size limit inside the header", 8, false, false, "slot1.sav"},
        {"the .new name is a folder", 0, true, false, "slot1.sav slot1.sav.new"},
        {"the rename fails", 0, false, true, "slot1.sav"},
    };
    for (const Case &c : cases) {
        std::error_code ec;
        // Each case starts from an empty folder, because the folders planted by an earlier case
        // would spoil the next one's listing.
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        if (c.slot_is_folder) {
            fs::create_directories(slot(1));
            // The file inside keeps the folder from being empty, and its byte shows afterwards
            // that the failed write left the contents alone.
            spit_bytes(slot(1) + "/keep", {1});
        } else {
            ASSERT_EQ(saves_write(0, old_data.data(), 404), 1) << c.name;
        }
        if (c.new_is_folder) {
            fs::create_directories(slot(1) + ".new");
            spit_bytes(slot(1) + ".new/keep", {2});
        }
        // Only compared when the slot is a file; the case with a folder in its place checks its
        // "keep" file instead.
        const Bytes before = slurp_bytes(slot(1));

        int wrote;
        if (c.file_limit) {
            // Output still buffered at the fork would be copied into the child and could be
            // printed twice.
            std::fflush(nullptr);
            // The size limit holds for the whole process and, with the hard limit lowered too,
            // can't normally be raised again, so it is set in a child that ends right after the
            // write.
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // By default, passing the file-size limit kills the process with this signal.
                // Ignored, it lets the write call return an error, which is the path to be tested.
                // A limit of 100 leaves room for the header and 84 data bytes, a limit of 8 for
                // half the header.
                signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit = {c.file_limit, c.file_limit};
                setrlimit(RLIMIT_FSIZE, &limit);
                // The result travels to the parent as the exit status, 0 for the expected failure
                // and 1 for a success. _exit skips the exit handlers and the fixture's clean-up,
                // so the child can't remove the folder the parent still uses.
                _exit(saves_write(0, new_data.data(), 404));
            }
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status)) << c.name << ": status " << status;
            wrote = WEXITSTATUS(status);
        } else {
            wrote = saves_write(0, new_data.data(), 404);
        }
        EXPECT_EQ(wrote, 0) << c.name << ": expected a failed write";
        EXPECT_EQ(listing(dir), c.left) << c.name;
        if (c.slot_is_folder) {
            EXPECT_EQ(slurp_bytes(slot(1) + "/keep"), Bytes{1}) << c.name;
        } else {
            // Byte equality shows that the file is untouched, and the read after it that the slot
            // still works through the normal path.
            EXPECT_EQ(slurp_bytes(slot(1)), before) << c.name << ": the old slot file changed";
            uint8_t back[404];
            EXPECT_EQ(saves_read(0, back, 404), 1) << c.name;
            EXPECT_EQ(Bytes(back, back + 404), old_data) << c.name;
        }
        if (c.new_is_folder) {
            EXPECT_EQ(slurp_bytes(slot(1) + ".new/keep"), Bytes{2}) << c.name << ": what isn't ours stays";
        }
    }
}

// A write that fails (the menu then shows SAVE FAILED) says why in the log.
TEST_F(Saves, AFailedWriteSaysWhy)
{
    struct Case {
        const char *name;
        void (*plant)(const std::string &root, const std::string &dir);
        std::string folder; // relative to root
        std::string says;   // "@" is the slot file's path
    };
    // The cases fail at different points: when the folder is set, when it has to be made, and when
    // the temporary file is opened.
    const Case cases[] = {
        {"a folder name too long", [](const std::string &, const std::string &) {}, "/" + std::string(1100, 'x'),
         "Save to slot 1 can't be written (the saves folder's name is too long), so the slot keeps what it had.\n"},
        {"a folder inside a file", [](const std::string &root, const std::string &) { spit_bytes(root + "/plain", {0}); },
         "/plain/saves", "Save @ can't be written (Not a directory), so the slot keeps what it had.\n"},
        {"a link at the temporary name",
         [](const std::string &root, const std::string &dir) {
             fs::create_directories(dir);
             // The link's target lies outside the saves folder. A write that followed the link
             // would replace this 7, which is checked after the loop.
             spit_bytes(root + "/victim", {7});
             ASSERT_EQ(symlink((root + "/victim").c_str(), (dir + "/slot1.sav.new").c_str()), 0);
         },
         "/saves", "Save @ can't be written (a link is at its temporary name), so the slot keeps what it had.\n"},
    };
    for (const Case &c : cases) {
        std::error_code ec;
        fs::remove_all(dir, ec);
        // The overlong name is used as it stands; the others are put under root, so "/plain/saves"
        // becomes a folder below the plain file.
        const std::string folder = c.folder[0] == '/' && c.folder.size() > 1000 ? c.folder : root + c.folder;
        // Planting comes before the folder is set, because setting it tries to make it: the plain
        // file must already be in the way by then.
        c.plant(root, folder);
        saves_set_folder(folder.c_str());
        uint8_t data[404] = {1};
        testing::internal::CaptureStderr();
        EXPECT_EQ(saves_write(0, data, 404), 0) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        std::string want = c.says;
        // The overlong case has no "@", as no slot path could be formed, and its text is compared
        // unchanged.
        if (size_t at = want.find('@'); at != std::string::npos)
            want.replace(at, 1, folder + "/slot1.sav");
        EXPECT_EQ(said, want) << c.name;
    }
    EXPECT_EQ(slurp_bytes(root + "/victim"), Bytes{7}) << "written through the link";
}

TEST_F(Saves, FolderThatCantBeMadeFailsWrites)
{
    spit_bytes(root + "/plain", {0});
    const std::string bad = root + "/plain/saves";
    saves_set_folder(bad.c_str());
    uint8_t data[404] = {1};
    EXPECT_EQ(saves_write(0, data, 404), 0);
    // "saves" is there because SetUp set that folder first.
    EXPECT_EQ(listing(root), "plain saves") << "only the fixture's own folder";
}

// --- No saves folder ----------------------------------------------------------------------------------

// A test run has none: reads find nothing, writes succeed and write nothing anywhere.
TEST_F(Saves, NoFolderWritesPretend)
{
    const std::string work = root + "/work";
    fs::create_directories(work);
    const fs::path was = fs::current_path();
    // With an empty folder name, a path built carelessly would be relative, such as "slot1.sav",
    // and land in the working folder. An empty folder of the test's own makes such a file visible.
    fs::current_path(work);
    // The cast gives both list elements one type; a bare nullptr beside a string would not compile
    // here.
    for (const char *none : {(const char *)nullptr, ""}) {
        saves_set_folder(none);
        const Bytes data = pattern(404, 6);
        uint8_t back[404];
        testing::internal::CaptureStderr();
        EXPECT_EQ(saves_write(0, data.data(), 404), 1) << "expected a pretended success";
        EXPECT_EQ(saves_read(0, back, 404), 0);
        EXPECT_EQ(saves_get(0, back, 404), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // Put back before the fixture deletes root, which would otherwise remove the process's working
    // folder. The checks in the loop are EXPECTs, which don't return early, so a failed one still
    // gets here.
    fs::current_path(was);
    EXPECT_EQ(listing(work), "") << "nothing written in the working folder";
    EXPECT_EQ(listing(root), "saves work") << "nor beside them";
    EXPECT_EQ(listing(dir), "") << "nor in the folder set before";
}

// --- In memory ---------------------------------------------------------------------------------------------

TEST_F(Saves, InMemorySlotsLeaveFilesAlone)
{
    const Bytes on_disk = pattern(404, 7);
    ASSERT_EQ(saves_write(0, on_disk.data(), 404), 1);
    // The file's bytes before memory mode, for the comparison after all the kept slots have been
    // used.
    const Bytes file = slurp_bytes(slot(1));
    saves_in_memory(1);

    uint8_t back[2048];
    EXPECT_EQ(saves_read(0, back, 404), 0) << "an empty kept slot, whatever the file holds";

    const Bytes host = pattern(404, 8);
    saves_put(0, host.data(), 404);
    // As with files, saves_read wants the exact length: 403 fails although 404 bytes are kept.
    EXPECT_EQ(saves_read(0, back, 403), 0) << "a length other than the kept one";
    ASSERT_EQ(saves_read(0, back, 404), 1);
    EXPECT_EQ(Bytes(back, back + 404), host);

    // One byte more than a kept slot holds. The 1025 bytes are dropped whole, not cut to 1024, so
    // the slot still reads as empty until the put of 1024.
    const Bytes big = pattern(1025, 9);
    saves_put(1, big.data(), 1025);
    EXPECT_EQ(saves_get(1, back, 2048), 0) << "1025 bytes are not kept";
    saves_put(1, big.data(), 1024);
    EXPECT_EQ(saves_get(1, back, 2048), 1024);
    EXPECT_EQ(Bytes(back, back + 1024), Bytes(big.begin(), big.begin() + 1024));
    EXPECT_EQ(saves_get(1, back, 1023), 0) << "a save longer than the buffer";

    // The same limit through saves_write, which reports the refusal with 0.
    EXPECT_EQ(saves_write(2, big.data(), 1025), 0);
    EXPECT_EQ(saves_write(2, big.data(), 1024), 1);
    EXPECT_EQ(saves_write(4, big.data(), 10), 0);
    EXPECT_EQ(saves_get(2, back, 2048), 1024);
    saves_put(4, big.data(), 10); // out of range: nothing

    EXPECT_EQ(listing(dir), "slot1.sav") << "memory mode writes no file";
    EXPECT_EQ(slurp_bytes(slot(1)), file);

    // Leaving memory mode must bring back the old file's 404 bytes, not the ones put into slot 0
    // meanwhile.
    saves_in_memory(0);
    ASSERT_EQ(saves_read(0, back, 404), 1) << "back to the files";
    EXPECT_EQ(Bytes(back, back + 404), on_disk);
    // Index 2 held 1024 bytes in memory, but no slot3.sav was written.
    EXPECT_EQ(saves_get(2, back, 2048), 0) << "the kept slot 2 was never a file";
}

} // namespace

// The built program and the game's data: where it looks for the data and what the search
// leaves (nothing), what it refuses to take for the data, and the archive dumps and --prepare
// with the files they write. Every run gets an empty home, user folder and working folder of
// its own and no display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/data/archive.h"
#include "platform/data/files_fixture.h"
#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
// Compared with the whole of the run's error output, so a change of wording or one extra line
// there fails the test.
const char NoData[] = "Can't find the game's data.\n\nCopy ZIBBPLOM.DAT from your own copy of Zibbo Plom (USA "
                      "or Europe) into the same folder as this program. It's in the ZIBBPLOM folder on the "
                      "disc.\n";

// The disc's own table as the program was built with it, taken before anything could open an
// archive in this process.
const std::vector<DatEntry> DiscTable(DatIndex, DatIndex + DiscFileCount);

// The entries that hold program code, which no dump may write: entry 991 and the overlays'
// code files.
const int32_t CodeEntries[] = {991, 724, 728, 718, 716, 719, 721, 717, 727, 725, 487, 723, 720, 726, 722};

// A linear search of CodeEntries. The --dump-files tests use it to leave the same entries out of
// the names they expect and the bytes they compare.
bool is_code(int32_t entry)
{
    for (int32_t c : CodeEntries)
        if (c == entry)
            return true;
    return false;
}

// An entry's bytes as the test archive holds them at the table's place.
Bytes entry_bytes(int32_t entry)
{
    Bytes bytes;
    // The place and size come from the copied table, not from DatIndex, so the expected bytes
    // don't depend on what has happened to DatIndex since start-up.
    const DatEntry &e = DiscTable[(size_t)entry];
    std::FILE *f = std::fopen(Archive.c_str(), "rb");
    if (!f)
        return bytes;
    bytes.resize((size_t)e.size);
    // The sector is widened to off_t before the multiplication, so the product isn't worked out in
    // the table's own type. A failed seek or a short read gives an empty result, the same as a
    // file that can't be opened; callers can't mistake part of an entry for the whole.
    if (fseeko(f, (off_t)e.sector * SectorBytes, SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
        bytes.clear();
    std::fclose(f);
    return bytes;
}

// The test archive's first bytes.
Bytes archive_prefix(int64_t bytes)
{
    Bytes head((size_t)bytes);
    std::FILE *f = std::fopen(Archive.c_str(), "rb");
    if (!f)
        return {};
    // All or nothing: an archive shorter than the bytes asked for gives an empty result, not the
    // part that was read.
    if (std::fread(head.data(), 1, head.size(), f) != head.size())
        head.clear();
    std::fclose(f);
    return head;
}

std::string dump_name(int32_t entry)
{
    // At least three upper-case hex digits, padded with zeros: 141 gives 08D.bin and 991 gives
    // 3DF.bin. The padding makes the order of the names the order of the entries, so a loop over
    // the entries can build the text that listing is compared with. Sixteen bytes hold even eight
    // digits with the extension and the final zero.
    char name[16];
    std::snprintf(name, sizeof name, "%03X.bin", (unsigned)entry);
    return name;
}

// GoogleTest makes a new fixture for each test, so no files pass from one test to another, but the
// runs within one test share the place. A failed ASSERT in SetUp keeps the test's body from
// running.
class ProgramData : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(place.make()); }
    Place place;
};

// A plain TEST, as every case needs a Place of its own: in a shared one the second case's symlink
// would fail on the name already there, and the cases without data would find the archive linked
// by those before them.
TEST(ProgramTrace, ATestRunThatSearchesForItsDataLeavesNoTrace)
{
    // Found in the working folder, or found nowhere: with no user folder yet, under the XDG
    // data folder or where ZIBBOPLOM_USER_FOLDER points, none is made.
    struct Case {
        const char *name;
        const char *user_folder; // under the user folder; null: no variable
        // Whether the archive is linked into the working folder before the run.
        bool data;
        int code;
    } cases[] = {
        {"the data found, no variable", nullptr, true, 0},
        {"the data found, a user folder not there", "not-yet", true, 0},
        {"no data, no variable", nullptr, false, 1},
        {"no data, a user folder not there", "not-yet", false, 1},
    };
    for (const Case &c : cases) {
        Place place;
        ASSERT_TRUE(place.make());
        // The folder is named but not made, so if it exists after the run, the run made it. An
        // empty string stands for the variable not being set.
        place.user_folder = c.user_folder ? place.user + "/" + c.user_folder : "";
        if (c.data) {
            ASSERT_EQ(symlink(Archive.c_str(), (place.cwd + "/ZIBBPLOM.DAT").c_str()), 0);
        }
        // No --data here: naming the archive would bypass the search that is being tested.
        Ended end = run(place, {"--no-window", "--frames", "10"});
        ASSERT_FALSE(end.timed_out) << c.name;
        EXPECT_EQ(end.code, c.code) << c.name << ": " << end.err;
        // With data, the link put there by the test is all that may remain; without data, nothing
        // may.
        EXPECT_EQ(place.left(), c.data ? place.cwd + ": ZIBBPLOM.DAT; " : "") << c.name << ": expected no folder made";
    }
}

TEST_F(ProgramData, MissingArchiveEndsWithTheArchivesMessage)
{
    const std::vector<std::string> runs[] = {
        {"--no-window", "--frames", "10", "--data", place.root.path() + "/none/ZIBBPLOM.DAT"},
        {"--no-window", "--frames", "10"}, // nothing in any of the places it is looked for
    };
    for (const auto &args : runs) {
        Ended end = run(place, args);
        ASSERT_FALSE(end.timed_out) << end.out;
        // The number of arguments tells the two runs apart in a failure: 5 with --data, 3 without.
        EXPECT_EQ(end.code, 1) << args.size();
        EXPECT_EQ(end.err, NoData) << args.size();
        // No disc may be named in the output: the run has to stop before it reports a game.
        EXPECT_TRUE(starting_with(end.out, "game: ").empty()) << end.out;
    }
}

TEST_F(ProgramData, WhatCantBeTheGamesDataIsRefused)
{
    const std::string root = place.root.path();
    const std::string cut = root + "/cut.dat";
    const int64_t cut_at = 203 * SectorBytes + 5000;
    spit_bytes(cut, archive_prefix(cut_at));
    const std::string pipe = root + "/pipe.dat"; // nothing ever writes to it
    // Opening a pipe for reading normally blocks until a writer comes. A program that opened it
    // before looking at what kind of file it is would hang, which shows as timed_out below.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const DatEntry &last = DiscTable[DiscFileCount - 1];
    // The end of the table's last entry, its start in bytes plus its size, is the length the
    // message must ask for. The cast comes first so that the product is worked out in 64 bits.
    const std::string need = std::to_string((int64_t)last.sector * SectorBytes + last.size);
    const std::string tail = "\n\nCopy ZIBBPLOM.DAT from your own copy of Zibbo Plom (USA or Europe) into the same "
                             "folder as this program. It's in the ZIBBPLOM folder on the disc.\n";
    struct Case {
        const char *name;
        std::string data, err;
    } cases[] = {
        {"a device", "/dev/null", "/dev/null isn't the game's data: it isn't a file." + tail},
        {"a folder", root, root + " isn't the game's data: it isn't a file." + tail},
        {"a pipe", pipe, pipe + " isn't the game's data: it isn't a file." + tail},
        {"an archive cut short", cut,
         cut + " isn't the game's data: it's cut short, " + std::to_string(cut_at) + " bytes where its files need " +
             need + ".\n\nCopy ZIBBPLOM.DAT again from your own copy of Zibbo Plom (USA or Europe) into the same "
                    "folder as this program. It's in the ZIBBPLOM folder on the disc.\n"},
    };
    for (const Case &c : cases) {
        // Each wrong path is tried for play and for a dump: both must refuse it with the same
        // message and exit code.
        for (const char *then : {"--frames", "--dump-files"}) {
            // One side is made a std::string so that the text is compared, not two pointers to
            // literals.
            std::vector<std::string> args = {"--no-window", "--data", c.data, then,
                                             then == std::string("--frames") ? "10" : root + "/dump"};
            Ended end = run(place, args);
            ASSERT_FALSE(end.timed_out) << c.name << ": " << end.out;
            EXPECT_EQ(end.code, 1) << c.name << " " << then << ": " << end.err;
            EXPECT_EQ(end.err, c.err) << c.name << " " << then;
            EXPECT_TRUE(starting_with(end.out, "game: ").empty()) << c.name << ": " << end.out;
            // These are the place's own three folders and the two files made above. A "dump" among
            // them would mean that the folder was made before the data was checked.
            EXPECT_EQ(listing(root), "cut.dat cwd home pipe.dat user") << c.name << ": nothing is dumped";
            EXPECT_EQ(place.left(), "") << c.name;
        }
    }
}

TEST_F(ProgramData, ConvertedArchivesStillPlay)
{
    // The converted test archives: their own tables, of 992 files, lie inside them.
    for (const char *form : {"europe-v1", "europe-v6"}) {
        const std::string data = std::string(ZP_TESTDATA_DIR "/") + form + "/ZIBBPLOM.DAT";
        Ended end = run(place, {"--no-window", "--frames", "30", "--data", data});
        ASSERT_FALSE(end.timed_out) << form;
        EXPECT_EQ(end.code, 0) << form << ": " << end.err;
        EXPECT_EQ(starting_with(end.out, "game: the European disc (QTRE-37915), in ").size(), 1u) << form << ": " << end.out;
        // The closing count shows that the run played all the frames asked for and didn't stop
        // early.
        EXPECT_EQ(last_line(end.out), "30 vblanks") << form;
    }
}

TEST_F(ProgramData, DumpReadWritesTheEntryAsTheArchiveHoldsIt)
{
    struct Case {
        const char *hex;
        int32_t entry;
    } cases[] = {{"0", 0}, {"8d", 141}, {"0x2D4", 724}, {"3DF", 991}};
    for (const Case &c : cases) {
        const std::string to = place.root.path() + "/entry-" + c.hex;
        Ended end = run(place, {"--no-window", "--data", Archive, "--dump-read", c.hex, to});
        char line[200];
        // The log gives the entry without padding, 8D where dump_name would give 08D.
        std::snprintf(line, sizeof line, "--dump-read: %X, %d bytes, to %s", (unsigned)c.entry,
                      DiscTable[(size_t)c.entry].size, to.c_str());
        EXPECT_EQ(end.code, 0) << c.hex << ": " << end.err;
        EXPECT_EQ(last_line(end.out), line) << c.hex;
        Bytes want = entry_bytes(c.entry);
        // Empty means that the archive couldn't be read, and comparing with that would prove
        // nothing.
        ASSERT_FALSE(want.empty());
        // Compared with == inside EXPECT_TRUE, so that a failure prints the two sizes and not the
        // bytes.
        EXPECT_TRUE(slurp_bytes(to) == want) << c.hex << ": expected the entry's " << want.size() << " bytes, got "
                                             << slurp_bytes(to).size() << " other ones";
    }
    EXPECT_EQ(place.left(), "") << "only the dumps are written";
}

TEST_F(ProgramData, DumpReadOfNoEntryFails)
{
    // 7D0 lies in the table but holds nothing; 82C is the first past it; -1 reads as FFFFFFFF.
    const char *const entries[][2] = {{"7D0", "7D0"}, {"82C", "82C"}, {"-1", "FFFFFFFF"}};
    for (const auto &e : entries) {
        const std::string to = place.root.path() + "/none.bin";
        Ended end = run(place, {"--no-window", "--data", Archive, "--dump-read", e[0], to});
        EXPECT_EQ(end.code, 1) << e[0];
        EXPECT_EQ(end.err, std::string("--dump-read: no entry ") + e[1] + "\n") << e[0];
        EXPECT_EQ(listing(place.root.path()), "cwd home user") << e[0] << ": no file is made";
    }
}

TEST_F(ProgramData, DumpThatCantBeWrittenWholeFails)
{
    const std::string root = place.root.path();
    // A path below a regular file can't be made whatever the user's rights, so these cases also
    // hold when the tests run as root, where permission bits wouldn't stop the write.
    spit(root + "/plain", "a file, so nothing can be made under it");
    const std::string cut = root + "/cut.bin";
    struct Case {
        const char *name;
        std::vector<std::string> args;
        // The largest file the run may write, in bytes. Just the short write depends on it: 1000
        // bytes allowed for an entry of 11800.
        rlim_t limit;
        // For --dump-read this is the same line that a good dump prints, with the entry's full
        // size, so the failure shows in the exit code and in the listing.
        std::string line;
    } cases[] = {
        {"a file that can't be made", {"--dump-read", "8D", root + "/plain/8D.bin"}, 0,
         "--dump-read: 8D, 11800 bytes, to " + root + "/plain/8D.bin"},
        {"a short write", {"--dump-read", "8D", cut}, 1000, "--dump-read: 8D, 11800 bytes, to " + cut},
        {"a folder that can't be made", {"--dump-files", root + "/plain/dump"}, 0, "0 files in " + root + "/plain/dump"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"--no-window", "--data", Archive};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Ended end = run(place, args, c.limit);
        EXPECT_EQ(end.code, 1) << c.name << ": " << end.err;
        EXPECT_EQ(last_line(end.out), c.line) << c.name;
        EXPECT_EQ(listing(root), "cwd home plain user") << c.name << ": no file, cut or whole, is left";
    }
}

TEST_F(ProgramData, DumpFilesWritesEveryDataFileAndNoCode)
{
    const std::string dump = place.root.path() + "/dump";
    Ended end = run(place, {"--no-window", "--data", Archive, "--dump-files", dump});
    // The table's 992 files less entry 991 and the 14 overlays' code files.
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(last_line(end.out), "977 files in " + dump);
    std::string want;
    for (int32_t e = 0; e < DiscFileCount; e++)
        if (!is_code(e))
            want += (want.empty() ? "" : " ") + dump_name(e);
    EXPECT_EQ(listing(dump), want);
    int32_t wrong = 0;
    for (int32_t e = 0; e < DiscFileCount; e++) {
        if (is_code(e))
            continue;
        // wrong++ runs for each file that differs, but only the first five are reported one by
        // one; the check after the loop gives the full number.
        if (slurp_bytes(dump + "/" + dump_name(e)) != entry_bytes(e) && wrong++ < 5)
            ADD_FAILURE() << dump_name(e) << " differs from the archive's entry " << e;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ProgramData, DumpFilesCountsOnlyWholeFiles)
{
    // With files of at most 4096 bytes allowed, only the entries that fit are written.
    const rlim_t limit = 4096;
    const std::string dump = place.root.path() + "/dump";
    std::string want;
    int32_t whole = 0;
    for (int32_t e = 0; e < DiscFileCount; e++) {
        // An entry of exactly 4096 bytes still fits, as the limit is the largest size allowed.
        if (!is_code(e) && DiscTable[(size_t)e].size <= (int32_t)limit) {
            want += (want.empty() ? "" : " ") + dump_name(e);
            whole++;
        }
    }
    // Without an entry that fits, the expected listing would be empty and the test would show
    // nothing about whole files.
    ASSERT_GT(whole, 0);
    Ended end = run(place, {"--no-window", "--data", Archive, "--dump-files", dump}, limit);
    // Entries left out for their size don't make the run fail; the count in the last line tells
    // how many were written. A dump that writes no file at all ends with 1, as the folder case of
    // the test before shows.
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(last_line(end.out), std::to_string(whole) + " files in " + dump);
    EXPECT_EQ(listing(dump), want) << "no cut file, nor its temporary name, is left";
}

TEST_F(ProgramData, PrepareSaysWhatCameOfTheCopy)
{
    const std::string out = place.root.path() + "/out.dat";
    struct Case {
        const char *name;
        std::vector<std::string> args;
        int code;
        // Every progress line, in order. "progress 1" closes the failed runs too, so it means that
        // the work has ended, not that it succeeded; the exit code tells which, 2 for the missing
        // argument and 4 for the image that can't be opened.
        std::vector<std::string> progress;
    } cases[] = {
        {"no disc image", {"--prepare"}, 2, {"progress 1 No disc image: --prepare needs --game PATH"}},
        {"an image that isn't there",
         {"--prepare", "--game", place.root.path() + "/none.iso", "--data", out},
         4,
         {"progress 0 Copying the game's data from your disc",
          "progress 1 That file can't be opened. If it's a .cue, its .bin needs to be next to it."}},
    };
    for (const Case &c : cases) {
        Ended end = run(place, c.args);
        EXPECT_EQ(end.code, c.code) << c.name << ": " << end.err;
        EXPECT_EQ(starting_with(end.out, "progress "), c.progress) << c.name;
        // slurp gives this text for a file that isn't there, so an empty file left at the
        // destination would fail as well.
        EXPECT_EQ(slurp(out), "<missing>") << c.name << ": nothing is left at the destination";
        EXPECT_EQ(listing(place.root.path() + "/"), "cwd home user") << c.name;
    }
}

} // namespace

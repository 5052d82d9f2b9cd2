// The dumps inside the program: what --dump-read writes when the current layout differs from
// the disc's table, that --dump-files writes the disc's own data whatever is replaced, and the
// --prepare progress lines. (The program's own runs of them are in program_test.cpp.)
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "child_fixture.h"
#include "platform/data/archive.h"
#include "platform/data/files_fixture.h"
#include "pc/dumps.h"
#include "pc/host/platform.h"

namespace {

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

// Entry 141 (0x8D) is 11800 bytes at sector 4903 of the built-in table.
constexpr int32_t Text = 141, TextSector = 4903, TextSize = 11800;

Bytes archive_bytes(int64_t at, size_t size)
{
    Bytes bytes(size);
    std::FILE *f = std::fopen(Archive.c_str(), "rb");
    if (!f)
        return {};
    bool read = fseeko(f, (off_t)at, SEEK_SET) == 0 && std::fread(bytes.data(), 1, size, f) == size;
    std::fclose(f);
    return read ? bytes : Bytes{};
}

uint8_t *filled(int32_t size, uint8_t (*byte)(int32_t))
{
    uint8_t *data = (uint8_t *)std::malloc((size_t)size);
    for (int32_t i = 0; i < size; i++)
        data[i] = byte(i);
    return data;
}

class Dumps : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.make("/tmp/zp-dumps-"));
        archive_reset();
        DataPath = Archive.c_str();
        archive_open();
    }
    void TearDown() override
    {
        archive_reset();
        DataPath = nullptr;
    }
    TempFolder temp;
};

TEST_F(Dumps, DumpReadWritesTheTablesSizeFromTheCurrentPlace)
{
    // A replacement makes the current layout's size differ from the disc's: the dump still has
    // the table's size, the current data first and zeros where it has none.
    struct Case {
        const char *name;
        int32_t now;            // the replacement's size
        uint8_t (*byte)(int32_t);
    } cases[] = {
        {"shorter than the table", 100, [](int32_t) -> uint8_t { return 0x5A; }},
        {"longer than the table", 5000, [](int32_t i) -> uint8_t { return (uint8_t)(i * 7 + 3); }},
    };
    for (const Case &c : cases) {
        archive_replace(Text, filled(c.now, c.byte), c.now);
        archive_lay_out();
        const std::string to = temp.path() + "/" + c.name;
        testing::internal::CaptureStdout();
        int32_t result = dump_read(Text, to.c_str());
        std::string out = testing::internal::GetCapturedStdout();

        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(out, "--dump-read: 8D, 11800 bytes, to " + to + "\n") << c.name;
        Bytes want((size_t)TextSize, 0);
        for (int32_t i = 0; i < TextSize && i < c.now; i++)
            want[(size_t)i] = c.byte(i);
        Bytes got = slurp_bytes(to);
        EXPECT_EQ(got.size(), want.size()) << c.name;
        EXPECT_TRUE(got == want) << c.name << ": expected the replacement's bytes, then zeros";
        archive_replace(Text, nullptr, 0);
    }
}

// A dump to a pipe is written straight into it: the reader gets the entry whole.
TEST_F(Dumps, DumpReadIntoAPipe)
{
    const std::string fifo = temp.path() + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Bytes got;
    std::thread reader([&] { got = slurp_bytes(fifo); });
    testing::internal::CaptureStdout();
    int32_t result = dump_read(Text, fifo.c_str());
    testing::internal::GetCapturedStdout();
    reader.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(got == archive_bytes((int64_t)TextSector * SectorBytes, (size_t)TextSize))
        << "expected the entry's " << TextSize << " bytes, got " << got.size();
}

TEST_F(Dumps, DumpFilesWritesTheDiscsOwnDataWhateverIsReplaced)
{
    // Only files up to 12288 bytes can be written here, so the dump stays small.
    archive_replace(Text, filled(TextSize, [](int32_t) -> uint8_t { return 0xEE; }), TextSize);
    archive_lay_out();
    const std::string dump = temp.path() + "/dump";
    ChildEnd end = run_child([&] {
        struct rlimit limit = {12288, 12288};
        signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(dump_files(dump.c_str()));
    });
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.code, 0);
    Bytes want = archive_bytes((int64_t)TextSector * SectorBytes, TextSize);
    ASSERT_EQ(want.size(), (size_t)TextSize);
    EXPECT_TRUE(slurp_bytes(dump + "/08D.bin") == want) << "expected the disc's own bytes of entry 141";
    EXPECT_EQ(listing(dump).find(".part"), std::string::npos) << "no temporary file is left";
}

// An archive cut inside entry 4 (sector 203, 14192 bytes): entries 0 to 3 are whole, entry 4
// and everything after it can't be read whole.
TEST_F(Dumps, EntriesOfACutArchiveAreNamedAndNotDumped)
{
    const int64_t cut = 203 * SectorBytes + 5000;
    const std::string cut_archive = temp.path() + "/cut.dat";
    Bytes head = archive_bytes(0, (size_t)cut);
    ASSERT_EQ(head.size(), (size_t)cut);
    spit_bytes(cut_archive, head);
    archive_reset();
    DataPath = cut_archive.c_str();
    archive_open();

    struct Case {
        int32_t entry;
        int32_t result;
        const char *err; // standard error
    } cases[] = {
        {3, 0, ""},
        {4, 1, "--dump-read: entry 4 can't be read whole\n"},
        {141, 1, "--dump-read: entry 8D can't be read whole\n"},
    };
    for (const Case &c : cases) {
        const std::string to = temp.path() + "/entry-" + std::to_string(c.entry);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int32_t result = dump_read((uint32_t)c.entry, to.c_str());
        testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << "entry " << c.entry;
        EXPECT_EQ(err, c.err) << "entry " << c.entry;
        EXPECT_EQ(slurp(to) == "<missing>", c.result != 0) << "entry " << c.entry << ": a file only when whole";
    }

    const std::string dump = temp.path() + "/dump";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int32_t result = dump_files(dump.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out, "4 files in " + dump + "\n") << "only the whole entries count";
    EXPECT_EQ(listing(dump), "000.bin 001.bin 002.bin 003.bin");
    EXPECT_EQ(err.rfind("--dump-files: entry 004 can't be read whole\n--dump-files: entry 005 can't be read whole\n", 0),
              0u)
        << err.substr(0, 200);
    EXPECT_NE(err.find("--dump-files: entry 3DE can't be read whole\n"), std::string::npos);
    EXPECT_EQ(err.find("entry 3DF"), std::string::npos) << "entry 991 is code: never dumped, never named";
}

TEST(PrepareProgress, LinesCarryTheShareWithTwoDecimals)
{
    const struct {
        double share;
        const char *line;
    } cases[] = {
        {0.0, "progress 0.00 Copying the game's data from your disc\n"},
        {1.0 / 3, "progress 0.33 Copying the game's data from your disc\n"},
        {0.5, "progress 0.50 Copying the game's data from your disc\n"},
        {0.999, "progress 1.00 Copying the game's data from your disc\n"},
        {1.0, "progress 1.00 Copying the game's data from your disc\n"},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStdout();
        prepare_progress(c.share);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.share;
    }
}

} // namespace

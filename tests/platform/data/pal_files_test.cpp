// What start-up tells from a European or converted archive's file alone: its size, its
// trailer (made by any build, or by this one), its missing words, where it was made from; and
// that the European tables are the project's European test disc's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive_fixture.h"
#include "files_fixture.h"
#include "platform/data/pal.h"
#include "tools/testdata/testdata.h"

namespace {

// Builds small archive files in memory, writes them to a temporary folder and checks the answers
// the pal_ functions give for them. converted lays out a file with put32, and texts supplies the
// word tables placed in it, so a test can vary one trailer field at a time. The size and source
// tests work on real paths, including missing folders and null. The last test builds a European
// disc from the USA test archive and compares it with the compiled-in tables.
void put32(Bytes &b, size_t at, uint32_t v)
{
    // Lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; i++)
        b[at + i] = (uint8_t)(v >> (8 * i));
}

// A file ending in a version-6 trailer over a word table of the given texts at sector 1.
Bytes converted(const std::string &words, uint32_t hash, uint32_t version = 6, int32_t word_size = -1)
{
    // One empty sector of 2048 bytes, one sector for the words, then the 32-byte trailer: 4128
    // bytes in all, with the trailer at 4096.
    Bytes b(4096 + 32, 0);
    // The copy stops at 2048 bytes so that long words can't run into the trailer.
    std::memcpy(b.data() + 2048, words.data(), words.size() < 2048 ? words.size() : 2048);
    size_t t = b.size() - 32;
    put32(b, t, hash);
    put32(b, t + 4, 1);
    // A word_size of 0 or more replaces the true length, which lets a trailer claim a table the
    // file doesn't hold.
    put32(b, t + 8, word_size >= 0 ? (uint32_t)word_size : (uint32_t)words.size());
    put32(b, t + 12, 0);
    put32(b, t + 16, 1);
    put32(b, t + 20, version);
    std::memcpy(b.data() + t + 24, "ZPUSAIDX", 8);
    return b;
}

std::string texts(const char *const (&t)[5])
{
    // Each text keeps its closing zero byte, so "A" to "E" give 10 bytes and five empty texts give
    // five zeros.
    std::string s;
    for (const char *x : t)
        s += std::string(x) + '\0';
    return s;
}

TEST(PalFiles, TheTrailerSaysWhoMadeIt)
{
    TempFolder dir;
    ASSERT_TRUE(dir.make("/tmp/zp-pal-files-"));
    const std::string path = dir.path() + "/f";
    const std::string one = texts({"A", "B", "C", "D", "E"}), none = std::string(5, '\0');
    Bytes shortest(16, 0);
    std::memcpy(shortest.data() + 8, "ZPUSAIDX", 8);
    struct Case {
        const char *what;
        Bytes file;
        int made, converted, missing;
    } cases[] = {
        {"this build's", converted(one + none + one + none + none, pal_table_hash()), 1, 1, 3},
        {"another build's tables", converted(one + none, pal_table_hash() ^ 1), 1, 0, 0},
        {"version 5", converted(one + none, pal_table_hash(), 5), 1, 0, 0},
        {"16 bytes with the magic", shortest, 1, 0, 0},
        {"15 bytes", Bytes(shortest.begin() + 1, shortest.end()), 0, 0, 0},
        {"no magic", Bytes(5000, 'x'), 0, 0, 0},
        {"a word table of one byte", converted(std::string(1, '\0'), pal_table_hash()), 1, 1, 0},
        {"a word table past the end", converted(none, pal_table_hash(), 6, 4000), 1, 1, 0},
        {"a word table over 1 MiB", converted(none, pal_table_hash(), 6, 1048576), 1, 1, 0},
        {"a group of five cut short", converted(none + std::string(4, '\0'), pal_table_hash()), 1, 1, 1},
    };
    // The same path is rewritten for each case, so an answer remembered by path would fail. In the
    // first case groups 2, 4 and 5 of the five are wholly empty, hence 3 missing. The last case
    // has one empty group and four spare zeros, which don't count as a second. A claimed table of
    // 4000 bytes at 2048 would end at 6048, beyond the 4128 there are: the file still counts as
    // converted, with no missing words.
    for (const Case &c : cases) {
        spit_bytes(path, c.file);
        EXPECT_EQ(pal_is_made(path.c_str()), c.made) << c.what;
        EXPECT_EQ(pal_is_converted(path.c_str()), c.converted) << c.what;
        EXPECT_EQ(pal_missing_words(path.c_str()), c.missing) << c.what;
    }
    // A path that doesn't exist and a folder both answer 0.
    for (const char *nothing : {"/nonexistent/f", "/tmp"}) {
        EXPECT_EQ(pal_is_made(nothing), 0);
        EXPECT_EQ(pal_is_converted(nothing), 0);
        EXPECT_EQ(pal_missing_words(nothing), 0);
    }
    EXPECT_EQ(pal_is_made(nullptr), 0);
}

TEST(PalFiles, TheEuropeanArchiveIsKnownByItsSize)
{
    EXPECT_TRUE(pal_is_size(PalDatSize));
    EXPECT_FALSE(pal_is_size(PalDatSize - 1));
    EXPECT_FALSE(pal_is_size(PalDatSize + 1));
    // Cut to 32 bits this would equal PalDatSize, so the size must be compared in 64 bits.
    EXPECT_FALSE(pal_is_size(PalDatSize + (1ull << 32)));
    TempFolder dir;
    ASSERT_TRUE(dir.make("/tmp/zp-pal-files-"));
    const std::string f = dir.path() + "/ZIBBPLOM.DAT";
    spit(f, "");
    // Growing an empty file gives the full size with nothing but zeros in it, so only the size can
    // make pal_is_file say yes.
    ASSERT_EQ(truncate(f.c_str(), (off_t)PalDatSize), 0);
    EXPECT_TRUE(pal_is_file(f.c_str()));
    ASSERT_EQ(truncate(f.c_str(), (off_t)PalDatSize - 1), 0);
    EXPECT_FALSE(pal_is_file(f.c_str()));
    EXPECT_FALSE(pal_is_file(dir.path().c_str()));
    EXPECT_FALSE(pal_is_file(nullptr));
    EXPECT_TRUE(pal_is_file((Standard + "/europe-disc/ZIBBPLOM.DAT").c_str()));
}

TEST(PalFiles, TheSourceIsKeptWithTheWorkingFolderInFrontOfARelativePath)
{
    TempFolder dir;
    ASSERT_TRUE(dir.make("/tmp/zp-pal-source-"));
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string here = std::string(cwd) + "/";
    const std::string to = dir.path() + "/ZIBBPLOM.DAT";
    struct Case {
        const char *source, *kept; // kept null: the working folder and the source
    } cases[] = {
        {"disc.iso", nullptr},
        {"games/disc.cue", nullptr},
        {"/media/disc.iso", "/media/disc.iso"},
        {"\\\\server\\disc.iso", "\\\\server\\disc.iso"},
        {"D:\\games\\disc.iso", "D:\\games\\disc.iso"},
        {"d:disc.iso", "d:disc.iso"},
        {"file://host/disc.iso", "file://host/disc.iso"},
    };
    for (const Case &c : cases) {
        pal_remember_source(to.c_str(), c.source);
        std::string want = c.kept ? c.kept : here + c.source;
        // The whole file is compared, so the source is stored with no line end after it.
        EXPECT_EQ(slurp(to + ".source"), want) << c.source;
        // The text is the caller's to release with free.
        char *text = pal_source(to.c_str());
        ASSERT_NE(text, nullptr) << c.source;
        EXPECT_EQ(std::string(text), want);
        std::free(text);
    }
    // After seven writes there is one file: each write replaced the last, and the archive itself
    // was never created.
    EXPECT_EQ(listing(dir.path()), "ZIBBPLOM.DAT.source");
    EXPECT_EQ(pal_source((dir.path() + "/other").c_str()), nullptr);
    // Nothing is checked after this call; a null destination must simply do no harm.
    pal_remember_source(nullptr, "disc.iso");
    // A destination longer than 1100 characters keeps its source too (a shorter name once lost it).
    std::string deep = dir.path();
    // mkdir makes one level at a time, so each pass adds 91 characters and creates that folder
    // before going deeper. From 30 characters, 14 passes reach 1304.
    while (deep.size() < 1300) {
        deep += "/" + std::string(90, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    pal_remember_source((deep + "/ZIBBPLOM.DAT").c_str(), "/disc.iso");
    EXPECT_EQ(slurp(deep + "/ZIBBPLOM.DAT.source"), "/disc.iso");
    char *deep_source = pal_source((deep + "/ZIBBPLOM.DAT").c_str());
    // A std::string can't be built from null, so a lost source is shown as <null> and fails the
    // comparison instead of crashing.
    EXPECT_EQ(deep_source ? std::string(deep_source) : "<null>", "/disc.iso");
    std::free(deep_source);
    // A destination whose ".source" can't be made: the line with its name, and nothing else.
    const std::string nowhere = dir.path() + "/no-folder/ZIBBPLOM.DAT";
    ::testing::internal::CaptureStdout();
    pal_remember_source(nowhere.c_str(), "/disc.iso");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "data: where it was made from can't be kept (" + nowhere + ".source)\n");
}

// The tables and the test disc made from the USA test archive must agree; when the test data
// changes, the tables' file is written anew.
TEST(PalFiles, TheTablesAreTheTestDiscs)
{
    TdEuropeDisc disc;
    ASSERT_TRUE(td_europe_disc_make((Standard + "/usa/ZIBBPLOM.DAT").c_str(), &disc));
    const char *mend = "; the test data has changed: write the tables anew with\n"
                       "    build/tools/make-test-data --europe-tables build/testdata > platform/data/pal_tables.cpp";
    // These checks are EXPECT, not ASSERT: one run reports every table that differs, and
    // td_europe_disc_free is still reached.
    EXPECT_EQ(disc.dat_size, PalDatSize) << "PalDatSize" << mend;
    EXPECT_EQ(disc.dat_crc, PalDatCrc) << "PalDatCrc" << mend;
    EXPECT_EQ(disc.exe_size, PalExeSize) << "PalExeSize" << mend;
    EXPECT_EQ(disc.exe_crc, PalExeCrc) << "PalExeCrc" << mend;
    EXPECT_EQ(std::memcmp(disc.files, PalFiles, sizeof PalFiles), 0) << "PalFiles" << mend;
    EXPECT_EQ(std::memcmp(disc.languages, PalLanguageFiles, sizeof PalLanguageFiles), 0) << "PalLanguageFiles" << mend;
    EXPECT_EQ(std::memcmp(disc.strings, PalStrings, sizeof PalStrings), 0) << "PalStrings" << mend;
    td_europe_disc_free(&disc);
    // The counts the tables' form fixes.
    int kinds[5] = {};
    // A kind of 5 or more goes to slot 0, which keeps the index inside the array and upsets the
    // count of 913. The five counts add up to 992 rows.
    for (const PalFile &f : PalFiles)
        kinds[f.kind < 5 ? f.kind : 0]++;
    EXPECT_EQ(kinds[0], 913);
    EXPECT_EQ(kinds[1], 22);
    EXPECT_EQ(kinds[2], 22);
    EXPECT_EQ(kinds[3], 34);
    EXPECT_EQ(kinds[4], 1);
    EXPECT_EQ(PalFiles[130].kind, PAL_PICTURES);
    EXPECT_EQ((PalFiles[0].sector), 0);
    int langs[5] = {};
    for (const PalLanguageFile &l : PalLanguageFiles)
        langs[l.kind < 5 ? l.kind : 0]++;
    EXPECT_EQ(langs[1], 12);
    EXPECT_EQ(langs[2], 76);
    EXPECT_EQ(langs[3], 1);
    EXPECT_EQ(langs[4], 2);
    int runs[4] = {};
    // Every string falls in exactly one slot: overlay -1, 991, 721, or any other. Together the
    // four counts fix the table at 139 rows.
    for (const PalString &s : PalStrings)
        runs[s.overlay == -1 ? 0 : s.overlay == 991 ? 1 : s.overlay == 721 ? 2 : 3]++;
    EXPECT_EQ(runs[0], 43);
    EXPECT_EQ(runs[1], 23);
    EXPECT_EQ(runs[2], 20);
    EXPECT_EQ(runs[3], 53);
}

} // namespace

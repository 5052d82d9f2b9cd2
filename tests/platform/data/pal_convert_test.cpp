// Converting the project's European test disc: the converted archive entry by entry against
// the USA test archive, its variants, words and trailer; the progress; the failures, each
// leaving nothing at the destination; the boot program found beside the archive or dropped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "files_fixture.h"
#include "platform/data/pal.h"
#include "tools/testdata/testdata.h"

namespace {

const char CantRead[] = "The European disc's data can't be read: the image may be damaged.";
const char OtherDisc[] = "That European disc isn't the one this knows (QTRE-37915): its data isn't the same. It "
                         "may be damaged, or another pressing.";
const char CantWrite[] = "The data can't be written. Is the disk full?";
const char CantOpen[] = "The European disc's ZIBBPLOM.DAT can't be opened.";
const char Dropped[] = "data: that program file isn't the European disc's QTRE_379.15 this knows, so its words "
                       "aren't read from it\n";

const std::string DiscDir = Standard + "/europe-disc";

const Bytes &european()
{
    static Bytes b = slurp_bytes(DiscDir + "/ZIBBPLOM.DAT");
    return b;
}
const Bytes &program()
{
    static Bytes b = slurp_bytes(DiscDir + "/QTRE_379.15");
    return b;
}

// The European archive from memory, with one byte changed or a read that fails from a byte on.
struct Reader {
    const Bytes *data;
    int64_t changed = -1;      // this byte is read inverted
    int64_t fail_from = -1;    // a read that reaches this byte fails...
    int fail_on_pass = 0;      // ...on the check (1) or the writing (2); 0: never
    int pass = 0;
    uint64_t read_so_far = 0;
    // In the writing, bytes of a word file from fill_from to fill_to (offsets in the file that
    // starts at sector fill_sector) read as text that never ends: 'A', stored scrambled below
    // the scrambled part's end when fill_scrambled.
    int64_t fill_sector = -1;
    uint32_t fill_from = 0, fill_to = 0;
    bool fill_scrambled = false;
};

int read_memory(void *context, uint64_t offset, void *buffer, uint32_t length)
{
    Reader *r = (Reader *)context;
    // The check reads the whole archive in order from 0; any read after it is the writing.
    if (offset == 0 && r->pass < 2)
        r->pass++;
    if (offset + length > r->data->size())
        return 0;
    if (r->fail_from >= 0 && r->pass == r->fail_on_pass && (int64_t)(offset + length) > r->fail_from)
        return 0;
    std::memcpy(buffer, r->data->data() + offset, length);
    if (r->changed >= (int64_t)offset && r->changed < (int64_t)(offset + length))
        ((uint8_t *)buffer)[r->changed - (int64_t)offset] ^= 0xFF;
    if (r->fill_sector >= 0 && r->pass == 2) {
        const uint64_t base = (uint64_t)r->fill_sector * 2048;
        for (uint32_t i = 0; i < length; i++) {
            uint64_t at = offset + i;
            if (at < base + r->fill_from || at >= base + r->fill_to)
                continue;
            uint64_t in = at - base;
            uint8_t key = r->fill_scrambled && in < 8192 ? PalScrambleKey[in % 2] : 0;
            ((uint8_t *)buffer)[i] = (uint8_t)('A' ^ key);
        }
    }
    r->read_so_far += length;
    return 1;
}

std::vector<double> Progress;
void note_progress(double f)
{
    Progress.push_back(f);
}

std::string as_text(const char *s)
{
    return s ? s : "<null>";
}

uint32_t le32(const uint8_t *p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
}

class PalConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(european().size(), PalDatSize) << "the European test disc is missing";
        ASSERT_TRUE(dir.make("/tmp/zp-pal-"));
        dest = dir.path() + "/ZIBBPLOM.DAT";
        Progress.clear();
    }
    std::string convert(Reader r, const Bytes *prog, std::string *log = nullptr)
    {
        ::testing::internal::CaptureStdout();
        const char *error = pal_convert(read_memory, &r, prog ? prog->data() : nullptr,
                                        prog ? (uint32_t)prog->size() : 0, dest.c_str(), note_progress);
        std::string out = ::testing::internal::GetCapturedStdout();
        if (log)
            *log = out;
        return error ? error : "";
    }
    TempFolder dir;
    std::string dest;
};

TEST_F(PalConvert, TheTestDiscBecomesTheUsaArchive)
{
    std::string log;
    ASSERT_EQ(convert({&european()}, &program(), &log), "");
    EXPECT_EQ(log, "");
    EXPECT_EQ(listing(dir.path()), "ZIBBPLOM.DAT");
    Bytes made = slurp_bytes(dest);
    Bytes usa = slurp_bytes(Standard + "/usa/ZIBBPLOM.DAT");
    ASSERT_GE(made.size(), 32u);
    const uint8_t *t = made.data() + made.size() - 32;
    EXPECT_EQ(le32(t), pal_table_hash());
    EXPECT_EQ(le32(t + 12), 91u);
    EXPECT_EQ(le32(t + 16), 992u);
    EXPECT_EQ(le32(t + 20), 6u);
    EXPECT_EQ(std::string((const char *)t + 24, 8), "ZPUSAIDX");
    const uint8_t *rows = t - 91 * 20 - 992 * 8;
    const uint8_t *langs = t - 91 * 20;

    // Every entry is the USA file it came from, on sectors of its own in order; a mode text file
    // and the main-menu pictures (copied, put right in memory) are the European ones; one with
    // no European counterpart is empty.
    uint32_t next = 0;
    for (int32_t e = 0; e < 992; e++) {
        uint32_t sector = le32(rows + 8 * e), size = le32(rows + 8 * e + 4);
        ASSERT_EQ(sector, next) << "entry " << e;
        const PalFile &f = PalFiles[e];
        if (f.kind == PAL_EMPTY) {
            EXPECT_EQ(size, 0u) << "entry " << e;
            continue;
        }
        Bytes want;
        if ((e >= 141 && e <= 152) || f.kind == PAL_PICTURES)
            want.assign(european().begin() + (long)f.sector * 2048, european().begin() + (long)f.sector * 2048 + f.size);
        else
            want.assign(usa.begin() + (long)DatIndex[e].sector * 2048,
                        usa.begin() + (long)DatIndex[e].sector * 2048 + DatIndex[e].size);
        ASSERT_GE(size, want.size()) << "entry " << e;
        ASSERT_TRUE(std::equal(want.begin(), want.end(), made.begin() + (long)sector * 2048)) << "entry " << e;
        next = sector + (size + 2047) / 2048;
    }
    // Each variant is the European one, on sectors as many as the entry's largest size needs.
    for (int32_t i = 0; i < 91; i++) {
        const PalLanguageFile &l = PalLanguageFiles[i];
        EXPECT_EQ(le32(langs + 20 * i), (uint32_t)l.entry | (uint32_t)l.kind << 24) << "row " << i;
        uint32_t room = PalFiles[l.entry].size;
        for (const PalVariant &v : l.variant)
            room = v.size > room ? v.size : room;
        for (int32_t v = 0; v < 4; v++) {
            uint32_t sector = le32(langs + 20 * i + 4 + 4 * v);
            ASSERT_EQ(sector, next) << "row " << i << " variant " << v;
            const uint8_t *from = european().data() + (size_t)l.variant[v].sector * 2048;
            ASSERT_TRUE(std::equal(from, from + l.variant[v].size, made.begin() + (long)sector * 2048))
                << "row " << i << " variant " << v;
            next += (room + 2047) / 2048;
        }
    }
    // The words: five texts each, in the five languages.
    EXPECT_EQ(le32(t + 4), next);
    std::string words;
    for (const auto &w : TdEuropeWords)
        for (const char *text : w)
            words += std::string(text) + '\0';
    EXPECT_EQ(le32(t + 8), words.size());
    EXPECT_EQ(std::string((const char *)made.data() + (size_t)next * 2048, words.size()), words);

    EXPECT_TRUE(pal_is_made(dest.c_str()));
    EXPECT_TRUE(pal_is_converted(dest.c_str()));
    EXPECT_EQ(pal_missing_words(dest.c_str()), 0);
}

// The first half reports the check a chunk at a time, the second every 32 entries, then 1.
TEST_F(PalConvert, ProgressRunsFromTheCheckThroughTheWritingToOne)
{
    ASSERT_EQ(convert({&european()}, nullptr), "");
    std::vector<double> want;
    for (uint64_t at = 0; at < PalDatSize; at += 1 << 20)
        want.push_back(0.5 * (double)at / (double)PalDatSize);
    for (int e = 0; e < 992; e += 32)
        want.push_back(0.5 + 0.5 * e / 992.0);
    want.push_back(1.0);
    ASSERT_EQ(Progress.size(), want.size());
    for (size_t i = 0; i < want.size(); i++)
        EXPECT_DOUBLE_EQ(Progress[i], want[i]) << "call " << i;
}

TEST_F(PalConvert, FailuresLeaveTheOldFileAndNoPart)
{
    struct Case {
        const char *what;
        Reader reader;
        const char *message;
    } cases[] = {
        {"one byte changed", {&european(), 5000000}, OtherDisc},
        {"its last byte changed", {&european(), (int64_t)PalDatSize - 1}, OtherDisc},
        {"a read failing in the check", {&european(), -1, 3000000, 1}, CantRead},
        {"a read failing in the writing", {&european(), -1, 60000000, 2}, CantRead},
    };
    for (const Case &c : cases) {
        spit(dest, "the old archive");
        EXPECT_EQ(convert(c.reader, &program()), c.message) << c.what;
        EXPECT_EQ(slurp(dest), "the old archive") << c.what;
        EXPECT_EQ(listing(dir.path()), "ZIBBPLOM.DAT") << c.what;
    }
    // A destination whose folder isn't there.
    dest = dir.path() + "/nowhere/ZIBBPLOM.DAT";
    EXPECT_EQ(convert({&european()}, nullptr), CantWrite);
}

// A disk that fills up part-way (a file size limit in a child): the message, and no part left.
TEST_F(PalConvert, AFullDiskLeavesNothingHalfWritten)
{
    spit(dest, "the old archive");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {20 << 20, 20 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        Reader r = {&european()};
        const char *error = pal_convert(read_memory, &r, nullptr, 0, dest.c_str(), nullptr);
        _exit(error && std::strcmp(error, CantWrite) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "not the full disk's message";
    EXPECT_EQ(slurp(dest), "the old archive");
    EXPECT_EQ(listing(dir.path()), "ZIBBPLOM.DAT");
}

TEST_F(PalConvert, WithoutTheBootProgramItsWordsAreMissing)
{
    Bytes other = program();
    other[100] ^= 1;
    Bytes longer = program();
    longer.push_back(0);
    struct Case {
        const char *what;
        const Bytes *program;
        const char *log;
        int missing;
    } cases[] = {
        {"none", nullptr, "", 43},
        {"another CRC", &other, Dropped, 43},
        {"another size", &longer, Dropped, 43},
        {"the known one", &program(), "", 0},
    };
    for (const Case &c : cases) {
        std::string log;
        ASSERT_EQ(convert({&european()}, c.program, &log), "") << c.what;
        EXPECT_EQ(Progress.back(), 1.0) << c.what;
        EXPECT_EQ(log, c.log) << c.what;
        EXPECT_EQ(pal_missing_words(dest.c_str()), c.missing) << c.what;
        EXPECT_TRUE(pal_is_converted(dest.c_str())) << c.what;
    }
}

// A word file whose reads fail: its 53 words are written empty, and the rest is made.
TEST_F(PalConvert, WordsThatCantBeReadAreLeftEmpty)
{
    const PalString &third = PalStrings[PalStringCount - 1];
    ASSERT_EQ(convert({&european(), -1, (int64_t)third.source * 2048, 2}, &program()), "");
    EXPECT_EQ(pal_missing_words(dest.c_str()), 53);
}

// A word file whose texts run on without an end: each text is cut after 511 bytes, or at the
// end of its file, never past it; a scrambled file's first 8192 bytes are read through its key
// (one byte for even offsets, the other for odd), the rest as they are.
TEST_F(PalConvert, TextsWithoutAnEndAreCutAt511BytesOrTheirFilesEnd)
{
    struct Case {
        const char *what;
        int32_t first_word;   // a word of the file
        int32_t fill_word;    // from the start of this word's English text the bytes read as 'A's
    } cases[] = {
        {"the first word file", 43, 50},
        {"the scrambled file", 66, 72},
        {"the third word file", 86, 100},
    };
    for (const Case &c : cases) {
        const PalString &file = PalStrings[c.first_word];
        const uint32_t fill_from = PalStrings[c.fill_word].offset[0];
        Reader r = {&european()};
        r.fill_sector = file.source;
        r.fill_from = fill_from;
        r.fill_to = (file.source_size + 2047) / 2048 * 2048; // to the end of its last sector, past its size
        r.fill_scrambled = file.scrambled != 0;
        ASSERT_EQ(convert(r, &program()), "") << c.what;
        Bytes made = slurp_bytes(dest);
        const uint8_t *t = made.data() + made.size() - 32;
        std::string table((const char *)made.data() + (size_t)le32(t + 4) * 2048, le32(t + 8));
        std::vector<std::string> got;
        for (size_t at = 0; at < table.size();) {
            size_t end = table.find('\0', at);
            got.push_back(table.substr(at, end - at));
            at = end + 1;
        }
        ASSERT_EQ(got.size(), 139u * 5) << c.what;
        int filled = 0;
        for (int32_t w = 0; w < PalStringCount; w++)
            for (int32_t k = 0; k < 5; k++) {
                const PalString &row = PalStrings[w];
                std::string want = TdEuropeWords[w][k];
                if (row.source == file.source && row.offset[k] >= fill_from) {
                    uint32_t left = file.source_size - row.offset[k];
                    want = std::string(left < 511 ? left : 511, 'A');
                    filled++;
                }
                EXPECT_EQ(got[(size_t)w * 5 + k], want) << c.what << ": word " << w << " text " << k;
            }
        EXPECT_GT(filled, 10) << c.what;
    }
}

// From a file: the boot program beside the archive or in its parent folder, under each of its
// names; one of another CRC is passed over for the next.
TEST_F(PalConvert, TheBootProgramIsFoundBesideTheFile)
{
    Bytes other = program();
    other[0] ^= 1;
    struct Place {
        const char *name;
        const Bytes *bytes;
    };
    struct Case {
        std::vector<Place> places;
        const char *found; // relative to the temp folder, or null
    } cases[] = {
        {{{"disc/QTRE_379.15", &program()}}, "disc/QTRE_379.15"},
        {{{"disc/qtre_379.15", &program()}}, "disc/qtre_379.15"},
        {{{"disc/QTRE_379.15;1", &program()}}, "disc/QTRE_379.15;1"},
        {{{"qtre_379.15", &program()}}, "disc/../qtre_379.15"},
        {{{"disc/QTRE_379.15", &other}, {"QTRE_379.15", &program()}}, "disc/../QTRE_379.15"},
        {{{"disc/QTRE_379.15", &other}}, nullptr},
        {{}, nullptr},
    };
    const std::string out = dir.path() + "/made/ZIBBPLOM.DAT";
    for (const Case &c : cases) {
        TempFolder f;
        ASSERT_TRUE(f.make("/tmp/zp-pal-beside-"));
        std::string archive = f.path() + "/disc/ZIBBPLOM.DAT";
        spit(f.path() + "/disc/x", "");
        ASSERT_EQ(symlink((DiscDir + "/ZIBBPLOM.DAT").c_str(), archive.c_str()), 0);
        for (const Place &p : c.places)
            spit_bytes(f.path() + "/" + p.name, *p.bytes);
        EXPECT_EQ(pal_program_beside(archive.c_str()), c.found != nullptr) << (c.found ? c.found : "none");
        std::filesystem::create_directories(dir.path() + "/made");
        ::testing::internal::CaptureStdout();
        const char *error = pal_convert_file(archive.c_str(), out.c_str(), nullptr);
        std::string log = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(error ? error : "", std::string()) << (c.found ? c.found : "none");
        std::string want = c.found ? "data: the European program file, " + f.path() + "/" + c.found +
                                         ", for the words only it has\n"
                                   : "";
        EXPECT_EQ(log, want);
        EXPECT_EQ(pal_missing_words(out.c_str()), c.found ? 0 : 43);
        EXPECT_EQ(slurp(out + ".source"), archive);
    }
    EXPECT_EQ(as_text(pal_convert_file((dir.path() + "/none.DAT").c_str(), out.c_str(), nullptr)), CantOpen);
}

} // namespace

// Disc images made by genisoimage (and raw images made from them as a disc lays out its
// sectors): which give the archive byte for byte, which give which message, and that no
// failure leaves a ".part" or touches the destination; images beside the program; damaged
// images from a table of cases.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "disc_fixture.h"
#include "files_fixture.h"
#include "platform/data/disc.h"
#include "platform/data/folders.h"

namespace {

using namespace discfix;

const char CueBad[] = "That cue sheet can't be read, or doesn't say where its disc is.";
const char CantOpen[] = "That file can't be opened. If it's a .cue, its .bin needs to be next to it.";
const char NotImage[] = "That doesn't look like a disc image this can read. It takes a .cue with its .bin, a "
                        "raw .bin or an .iso.";
const char NoArchive[] = "That disc isn't Zibbo Plom: it has no ZIBBPLOM.DAT.";
const char CantWrite[] = "The data can't be written. Is the disk full?";
const char EndsEarly[] = "The disc image ends early: it may be damaged.";
const char EuropeCantRead[] = "The European disc's data can't be read: the image may be damaged.";
const char EuropeOther[] = "That European disc isn't the one this knows (QTRE-37915): its data isn't the same. It "
                           "may be damaged, or another pressing.";
const char EuropeMade[] = "data: the European disc (QTRE-37915), made into the USA game's\n";
const char OtherVersion[] = "That's another version of Zibbo Plom. Only the USA (QTRV-61823) and European "
                            "(QTRE-37915) versions are supported.";

// 5 MiB and 1000 bytes: three progress calls, and a last sector only partly used.
constexpr size_t ArchiveSize = 5 * 1048576 + 1000;

Bytes archive_bytes()
{
    Bytes b(ArchiveSize);
    uint32_t x = 12345;
    for (auto &c : b) {
        x = x * 1103515245u + 12345u;
        c = (uint8_t)(x >> 24);
    }
    return b;
}

std::string as_text(const char *s)
{
    return s ? s : "(null: success)";
}

std::vector<double> Progress;
void note_progress(double f)
{
    Progress.push_back(f);
}

class Disc : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.make("/tmp/zp-disc-"));
        dest = root.path() + "/out/ZIBBPLOM.DAT";
        mkdir((root.path() + "/out").c_str(), 0755);
        Progress.clear();
    }
    // A disc folder with the archive (under the name given) and a boot program, as an ISO.
    std::string iso(const std::string &name, const std::string &dat_name = "ZIBBPLOM/ZIBBPLOM.DAT",
                    const std::string &program = "QTRV_618.23", const std::string &extra = "",
                    const Bytes *bytes = nullptr)
    {
        std::string folder = root.path() + "/src-" + name;
        spit_bytes(folder + "/" + dat_name, bytes ? *bytes : archive);
        if (!program.empty())
            spit(folder + "/" + program, "the boot program");
        spit(folder + "/SYSTEM.CNF", "BOOT = cdrom:\\" + program + ";1\n");
        std::string path = root.path() + "/" + name;
        EXPECT_TRUE(make_iso(folder, path, extra)) << "genisoimage made no " << name;
        return path;
    }
    // Nothing at the destination but what was there, and no ".part".
    void expect_untouched(const std::string &what, const std::string &was = "<missing>")
    {
        EXPECT_TRUE(slurp(dest) == was) << what << ": the destination changed";
        EXPECT_EQ(slurp(dest + ".part"), "<missing>") << what << ": a .part is left";
    }
    // The sector of the archive on an ISO image, found by its first bytes; -1 when not there.
    long archive_sector(const Bytes &image, const Bytes *bytes = nullptr) const
    {
        const Bytes &a = bytes ? *bytes : archive;
        for (size_t at = 0; at + 2048 <= image.size(); at += 2048)
            if (std::memcmp(image.data() + at, a.data(), 2048) == 0)
                return (long)(at / 2048);
        return -1;
    }
    TempFolder root;
    std::string dest;
    const Bytes archive = archive_bytes();
};

TEST_F(Disc, EveryKindOfImageGivesTheArchiveWithItsProgress)
{
    const std::string base = iso("base.iso");
    ASSERT_TRUE(raw_from_iso(base, root.path() + "/mode1.bin", 1));
    ASSERT_TRUE(raw_from_iso(base, root.path() + "/mode2.bin", 2));
    ASSERT_TRUE(raw_from_iso(base, root.path() + "/raw.img", 2));
    write_cue(root.path() + "/mode1.cue", "mode1.bin", 1);
    write_cue(root.path() + "/mode2.cue", "mode2.bin", 2);
    write_cue(root.path() + "/upper.CUE", "MODE1.BIN", 1); // the file's name is in lower case
    // Saved by an editor that opens its text with a UTF-8 byte-order mark.
    spit(root.path() + "/bom.cue", "\xEF\xBB\xBF" + slurp(root.path() + "/mode2.cue"));
    // Lower-case names on the disc (ISO 9660:1999) are looked for in capitals.
    const std::string lower = iso("lower.iso", "zibbplom/zibbplom.dat", "qtrv_618.23", "-iso-level 4");
    const std::string images[] = {base, root.path() + "/mode1.cue", root.path() + "/mode2.cue",
                                  root.path() + "/upper.CUE", root.path() + "/bom.cue", root.path() + "/mode2.bin",
                                  root.path() + "/raw.img", lower};
    const std::vector<double> want = {0.0, 2097152.0 / ArchiveSize, 4194304.0 / ArchiveSize};
    for (const std::string &image : images) {
        Progress.clear();
        std::remove(dest.c_str());
        EXPECT_EQ(as_text(disc_extract_progress(image.c_str(), dest.c_str(), note_progress)), as_text(nullptr))
            << image;
        EXPECT_TRUE(slurp_bytes(dest) == archive) << image << ": the archive isn't the disc's byte for byte";
        EXPECT_EQ(Progress, want) << image;
        EXPECT_EQ(listing(root.path() + "/out"), "ZIBBPLOM.DAT") << image;
    }
}

TEST_F(Disc, EachFailureGivesItsMessageAndLeavesTheDestinationAsItWas)
{
    const std::string base = iso("base.iso");
    const std::string r = root.path();
    // Made for the cases below.
    ASSERT_TRUE(raw_from_iso(base, r + "/disc.bin", 1));
    write_cue(r + "/missing.cue", "nowhere.bin", 1);
    spit(r + "/nofile.cue", "REM PROFILE \"disc.bin\"\nTRACK 01 MODE1/2352\n");
    spit(r + "/unquoted.cue", "FILE disc.bin BINARY\n  TRACK 01 MODE1/2352\n");
    spit(r + "/split.cue", "FILE \"disc.bin\nBINARY\"\n");
    spit(r + "/empty.cue", "");
    ASSERT_EQ(mkfifo((r + "/pipe.bin").c_str(), 0644), 0); // nothing ever writes to it
    write_cue(r + "/pipe.cue", "pipe.bin", 1);
    ASSERT_EQ(mkfifo((r + "/sheet.cue").c_str(), 0644), 0);
    spit(r + "/text.iso", std::string(300000, 'x'));
    spit(r + "/short.iso", "CD001");
    // Cut in the archive's last sector: the ISO 1000 bytes into it, the raw image 16 bytes
    // short of its end of data.
    Bytes cut = slurp_bytes(base);
    const long last = archive_sector(cut) + (long)(ArchiveSize + 2047) / 2048 - 1;
    ASSERT_GT(last, 16);
    cut.resize((size_t)last * 2048 + 1000);
    spit_bytes(r + "/cut.iso", cut);
    Bytes cut_raw = slurp_bytes(r + "/disc.bin");
    cut_raw.resize((size_t)last * 2352 + 16 + 2048 - 16);
    spit_bytes(r + "/cut.bin", cut_raw);
    const std::string none = iso("none.iso", "OTHER/ZIBBPLOM.DAT");
    const std::string longer = iso("longer.iso", "ZIBBPLOM/ZIBBPLOM.DATX", "QTRV_618.23", "-iso-level 4");
    const std::string other = iso("other.iso", "ZIBBPLOM/ZIBBPLOM.DAT", "QTRJ_123.45");
    const std::string europe = iso("europe.iso", "ZIBBPLOM/ZIBBPLOM.DAT", "QTRE_379.15");
    struct Case {
        std::string image;
        const char *message;
    } cases[] = {
        {r + "/missing.cue", CantOpen},
        {r + "/pipe.cue", CantOpen},
        {r + "/pipe.bin", CantOpen},
        {r + "/sheet.cue", CueBad},
        {r + "/nofile.cue", CueBad},
        {r + "/unquoted.cue", CueBad},
        {r + "/split.cue", CueBad},
        {r + "/empty.cue", CueBad},
        {r + "/gone.cue", CueBad},
        {r + "/gone.iso", CantOpen},
        {r, CantOpen}, // a folder
        {r + "/text.iso", NotImage},
        {r + "/short.iso", NotImage},
        {r + "/cut.iso", EndsEarly},
        {r + "/cut.bin", EndsEarly},
        {none, NoArchive},
        {longer, NoArchive},
        {other, OtherVersion},
        {europe, OtherVersion}, // a European disc whose archive hasn't the European size
    };
    spit(dest, "the old archive");
    for (const Case &c : cases) {
        EXPECT_EQ(as_text(disc_extract(c.image.c_str(), dest.c_str())), as_text(c.message)) << c.image;
        expect_untouched(c.image, "the old archive");
    }
    // A destination that can't be made.
    const std::string nowhere = r + "/no-folder/ZIBBPLOM.DAT";
    EXPECT_EQ(as_text(disc_extract(base.c_str(), nowhere.c_str())), as_text(CantWrite));
    EXPECT_EQ(listing(r + "/no-folder"), "<missing>");
    // A link planted at the temporary name: the archive is not written into what it names.
    spit(r + "/victim", "kept");
    ASSERT_EQ(symlink((r + "/victim").c_str(), (dest + ".part").c_str()), 0);
    // It is no full disk, so the message says what is in the way.
    const std::string link_said = "The data can't be written: " + dest + ".part is a link, which is left as it is. "
                                  "Remove it and try again.";
    EXPECT_EQ(as_text(disc_extract(base.c_str(), dest.c_str())), link_said);
    EXPECT_EQ(slurp(r + "/victim"), "kept");
    EXPECT_EQ(slurp(dest), "the old archive");
}

TEST_F(Disc, ImagesBesideTheProgramAreTriedUntilOneGivesTheData)
{
    const std::string program = root.path() + "/program/";
    mkdir(program.c_str(), 0755);
    const std::string base = iso("base.iso");
    folders_reset_for_tests(program.c_str());
    const std::string to = root.path() + "/user/data/ZIBBPLOM.DAT"; // its folders aren't there yet

    const char *message = "not set";
    EXPECT_EQ(disc_find_beside(to.c_str(), &message), 0);
    EXPECT_EQ(message, nullptr) << "no image at all: no message";

    // A cue sheet that fails comes first; the ISO after it gives the data.
    spit(program + "a.cue", "FILE disc.bin BINARY\n");
    spit(program + "b.txt", "not an image");
    EXPECT_EQ(disc_find_beside(to.c_str(), &message), 0);
    EXPECT_EQ(as_text(message), as_text(CueBad));
    EXPECT_EQ(listing(root.path() + "/user"), "<missing>") << "a failure makes no folder";
    ASSERT_EQ(rename(base.c_str(), (program + "Disc.ISO").c_str()), 0);
    EXPECT_EQ(disc_find_beside(to.c_str(), &message), 1);
    EXPECT_EQ(message, nullptr);
    EXPECT_TRUE(slurp_bytes(to) == archive) << "the archive isn't the disc's byte for byte";
    EXPECT_EQ(listing(root.path() + "/user/data"), "ZIBBPLOM.DAT");
    folders_reset_for_tests(nullptr);
}

// Damaged images: bytes of the volume descriptor, the folders' records and the archive's
// record changed, and the image cut at many places. Each ends with a message or the data,
// never a crash, and never a ".part".
TEST_F(Disc, DamagedImagesEndWithAMessage)
{
    const Bytes small(10000, 0x5A);
    const std::string base = iso("base.iso", "ZIBBPLOM/ZIBBPLOM.DAT", "QTRV_618.23", "", &small);
    const Bytes good = slurp_bytes(base);
    ASSERT_GT(good.size(), 24u * 2048);
    const std::string image = root.path() + "/damaged.iso";
    uint32_t x = 99;
    auto next = [&x]() {
        x = x * 1664525u + 1013904223u;
        return x >> 8;
    };
    struct Damage {
        size_t from, to; // the bytes that may change
        int changes;
    } areas[] = {
        {16 * 2048, 17 * 2048, 4},       // the volume descriptor
        {16 * 2048 + 156, 16 * 2048 + 190, 3}, // the root's record in it
        {17 * 2048, 24 * 2048, 6},       // path tables and folders
        {17 * 2048, 24 * 2048, 40},
    };
    int runs = 0;
    for (const Damage &d : areas) {
        for (int n = 0; n < 60; n++) {
            Bytes b = good;
            for (int c = 0; c < d.changes; c++)
                b[d.from + next() % (d.to - d.from)] = (uint8_t)(next() % 4 == 0 ? 0xFF : next());
            spit_bytes(image, b);
            const char *message = disc_extract(image.c_str(), dest.c_str());
            if (message) {
                EXPECT_TRUE(slurp(dest) == "<missing>") << "a message, yet the destination is there: " << message;
            }
            EXPECT_EQ(slurp(dest + ".part"), "<missing>");
            std::remove(dest.c_str());
            runs++;
        }
    }
    // Cut anywhere before the archive's last byte.
    const size_t end = (size_t)archive_sector(good, &small) * 2048 + small.size();
    ASSERT_GT(end, 17u * 2048);
    for (size_t cut = 0; cut < end; cut += end / 37 + 1) {
        spit_bytes(image, Bytes(good.begin(), good.begin() + (long)cut));
        EXPECT_NE(disc_extract(image.c_str(), dest.c_str()), nullptr) << "cut at " << cut;
        expect_untouched("cut at " + std::to_string(cut));
        runs++;
    }
    EXPECT_GT(runs, 200);
}

// The European test disc's image cut short or changed inside its archive: it is taken as the
// European disc (its line), and the conversion's check gives its own message, before anything
// is written.
TEST_F(Disc, AEuropeanImageCutShortOrChangedGivesTheConversionsMessage)
{
    const Bytes good = slurp_bytes(ZP_TESTDATA_DIR "/europe-disc.iso");
    const Bytes dat = slurp_bytes(ZP_TESTDATA_DIR "/europe-disc/ZIBBPLOM.DAT");
    ASSERT_GT(dat.size(), 4096u) << "the European test disc is missing";
    const long sector = archive_sector(good, &dat);
    ASSERT_GT(sector, 16);
    const size_t start = (size_t)sector * 2048, end = start + dat.size();
    struct Case {
        const char *what;
        size_t keep;     // bytes of the image kept
        long changed;    // a byte of the image inverted, or -1
        const char *message;
    } cases[] = {
        {"cut in its first sector", start + 100, -1, EuropeCantRead},
        {"cut half-way", start + dat.size() / 2, -1, EuropeCantRead},
        {"cut one byte short", end - 1, -1, EuropeCantRead},
        {"one byte changed", good.size(), (long)(start + dat.size() / 3), EuropeOther},
    };
    const std::string image = root.path() + "/europe.iso";
    spit(dest, "the old archive");
    for (const Case &c : cases) {
        Bytes b(good.begin(), good.begin() + (long)c.keep);
        if (c.changed >= 0)
            b[(size_t)c.changed] ^= 0xFF;
        spit_bytes(image, b);
        testing::internal::CaptureStdout();
        const char *message = disc_extract(image.c_str(), dest.c_str());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(as_text(message), as_text(c.message)) << c.what;
        EXPECT_EQ(log, EuropeMade) << c.what;
        expect_untouched(c.what, "the old archive");
        EXPECT_EQ(slurp(dest + ".source"), "<missing>") << c.what;
    }
}

} // namespace

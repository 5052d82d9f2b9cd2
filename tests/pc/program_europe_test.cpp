// The built program with the European test disc: --prepare from its ISO image with the
// conversion's lines, the converted archive playing the titles and a crate round as the USA
// test archive does, in each language, with every text of the menus and the round's start
// translated; a European ZIBBPLOM.DAT given as the data, made into the data folder's copy once
// and again when its boot program turns up; damaged European data and a full disk, each ending
// by an exit code with nothing half-written left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/data/disc_fixture.h"
#include "platform/data/files_fixture.h"
#include "platform/data/pal.h"
#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Usa = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
const std::string Disc = ZP_TESTDATA_DIR "/europe-disc";
const std::string Image = ZP_TESTDATA_DIR "/europe-disc.iso";
const char Copying[] = " Copying the game's data from your disc";
const char Made[] = "data: the European disc (QTRE-37915), made into the USA game's";

// The lines of a run that say what it played: everything but the dated, the settings' and the
// data's lines.
std::vector<std::string> played(const std::string &out)
{
    std::vector<std::string> kept;
    for (const std::string &l : lines_of(out))
        if (l.find(" at 20") == std::string::npos && l.rfind("settings", 0) != 0 && l.rfind("data:", 0) != 0 &&
            l.rfind("game:", 0) != 0 && l.find("started") == std::string::npos && l.rfind("system:", 0) != 0 &&
            l.rfind("cpu:", 0) != 0)
            kept.push_back(l);
    return kept;
}

// --prepare's lines: the check a chunk of 1 MiB at a time, the writing every 32 entries.
std::vector<std::string> progress_lines()
{
    std::vector<std::string> lines = {std::string("progress 0") + Copying};
    auto line = [&](double f) {
        char text[80];
        std::snprintf(text, sizeof text, "progress %.2f%s", f, Copying);
        lines.push_back(text);
    };
    for (uint64_t at = 0; at < PalDatSize; at += 1 << 20)
        line(0.5 * (double)at / (double)PalDatSize);
    for (int e = 0; e < 992; e += 32)
        line(0.5 + 0.5 * e / 992.0);
    line(1.0);
    lines.push_back("progress 1 The game's data is in place");
    return lines;
}

class ProgramEurope : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(place.make()); }
    Place place;
};

TEST_F(ProgramEurope, PrepareConvertsTheImageAndTheCopyPlaysAsTheUsaArchive)
{
    const std::string out = place.user + "/ZIBBPLOM.DAT";
    Ended end = run(place, {"--prepare", "--game", Image, "--data", out});
    ASSERT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(starting_with(end.out, "data:"), std::vector<std::string>{Made});
    EXPECT_EQ(starting_with(end.out, "progress "), progress_lines());
    EXPECT_EQ(listing(place.user), "ZIBBPLOM.DAT ZIBBPLOM.DAT.source");
    EXPECT_EQ(slurp(out + ".source"), Image);

    const std::vector<std::string> round = {"--no-window", "--turbo", "--skip-intro", "--mode", "0",
                                            "--bot",       "--frames", "3000"};
    std::vector<std::string> args = round;
    args.insert(args.end(), {"--data", Usa});
    Ended usa = run(place, args);
    args = round;
    args.insert(args.end(), {"--data", out});
    Ended europe = run(place, args);
    ASSERT_EQ(usa.code, 0) << usa.err;
    ASSERT_EQ(europe.code, 0) << europe.err;
    EXPECT_EQ(starting_with(europe.out, "game:"), std::vector<std::string>{"game: the European disc (QTRE-37915), in en"});
    EXPECT_EQ(played(europe.out), played(usa.out));
    EXPECT_FALSE(containing(europe.out, "mode 0 loaded").empty()) << europe.out;

    // In each of the other languages the round plays, its mode texts read.
    for (const char *language : {"fr", "de", "it", "es"}) {
        end = run(place, {"--no-window", "--turbo", "--skip-intro", "--mode", "0", "--bot", "--frames", "900",
                          "--language", language, "--data", out});
        EXPECT_EQ(end.code, 0) << language << ": " << end.err;
        EXPECT_EQ(starting_with(end.out, "game:"),
                  std::vector<std::string>{std::string("game: the European disc (QTRE-37915), in ") + language});
        EXPECT_EQ(containing(end.out, "mode text"), std::vector<std::string>{}) << language;
        EXPECT_FALSE(containing(end.out, "mode 0 loaded").empty()) << language;
    }
}

// From the titles into a crate round as player 1 goes there, in each of the other languages,
// with the untranslated texts logged: every text of the menus (battle, one player, the
// character select, the jungle arena, every hero for himself, the battle options) and of the
// round's start screen has its translation.
TEST_F(ProgramEurope, TheMenusAndARoundsStartShowNoUntranslatedText)
{
    const std::string out = place.user + "/ZIBBPLOM.DAT";
    Ended end = run(place, {"--prepare", "--game", Image, "--data", out});
    ASSERT_EQ(end.code, 0) << end.err;
    // Console pad bits (base 16): down, then cross.
    const struct {
        int at;
        const char *bits;
    } presses[] = {{140, "40"},   {170, "4000"}, {200, "4000"}, {240, "4000"}, {540, "4000"},
                   {580, "4000"}, {640, "4000"}, {940, "4000"}, {970, "4000"}, {1000, "4000"}};
    std::vector<std::string> args = {"--no-window", "--turbo", "--skip-intro", "--frames", "1500"};
    for (const auto &p : presses)
        args.insert(args.end(), {"--press", std::to_string(p.at), p.bits});
    args.insert(args.end(), {"--data", out, "--language"});
    for (const char *language : {"fr", "de", "it", "es"}) {
        std::vector<std::string> words = args;
        words.push_back(language);
        end = run(place, words, 0, {"ZIBBOPLOM_LOG_UNTRANSLATED=1"});
        ASSERT_EQ(end.code, 0) << language << ": " << end.err;
        EXPECT_FALSE(starting_with(end.out, "level: JUNGLE PLOM (mode 0)").empty()) << language << ": " << end.out;
        EXPECT_FALSE(starting_with(end.out, "mode 0 loaded").empty()) << language << ": " << end.out;
        EXPECT_EQ(starting_with(end.out, "untranslated: "), std::vector<std::string>{}) << language;
    }
}

// An image whose boot program isn't the known one: converted without its words, with the line.
TEST_F(ProgramEurope, AnImageWithAnotherBootProgramIsConvertedWithoutItsWords)
{
    const std::string folder = place.root.path() + "/disc", image = place.root.path() + "/other.iso";
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/ZIBBPLOM").c_str(), 0755);
    ASSERT_EQ(symlink((Disc + "/ZIBBPLOM.DAT").c_str(), (folder + "/ZIBBPLOM/ZIBBPLOM.DAT").c_str()), 0);
    Bytes program = slurp_bytes(Disc + "/QTRE_379.15");
    ASSERT_EQ(program.size(), PalExeSize);
    program[0] ^= 1;
    spit_bytes(folder + "/QTRE_379.15", program);
    ASSERT_TRUE(discfix::make_iso(folder, image));
    const std::string out = place.user + "/ZIBBPLOM.DAT";
    Ended end = run(place, {"--prepare", "--game", image, "--data", out});
    std::remove(image.c_str());
    ASSERT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(starting_with(end.out, "data:"),
              (std::vector<std::string>{Made, "data: that program file isn't the European disc's QTRE_379.15 this "
                                              "knows, so its words aren't read from it"}));
    EXPECT_TRUE(pal_is_converted(out.c_str()));
    EXPECT_EQ(pal_missing_words(out.c_str()), 43);
}

TEST_F(ProgramEurope, AEuropeanFileGivenAsTheDataIsMadeIntoTheDataFoldersCopy)
{
    const std::string folder = place.root.path() + "/europe";
    mkdir(folder.c_str(), 0755);
    ASSERT_EQ(symlink((Disc + "/ZIBBPLOM.DAT").c_str(), (folder + "/ZIBBPLOM.DAT").c_str()), 0);
    const std::string given = folder + "/ZIBBPLOM.DAT", copy = place.user + "/ZIBBPLOM.DAT";
    const std::vector<std::string> args = {"--no-window", "--frames", "5", "--data", given};
    const std::string made = "data: " + given + " is the European disc's, made into the USA game's in " + copy;
    const std::string english = "data: 43 of its words stay English: it was made without the European disc's "
                                "program file (QTRE_379.15)";
    const std::string found = "data: the European program file, " + folder + "/../QTRE_379.15, for the words only it has";

    Ended end = run(place, args);
    ASSERT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(containing(end.out, "data: "), (std::vector<std::string>{made, english,
                                                                       "data: file 082's pictures put right",
                                                                       "data: made from the European disc, its own table "
                                                                       "of 992 files, and its five languages"}));
    EXPECT_EQ(slurp(copy + ".source"), given);
    // The boot program turns up in the folder above: made again, with its words.
    ASSERT_EQ(symlink((Disc + "/QTRE_379.15").c_str(), (place.root.path() + "/QTRE_379.15").c_str()), 0);
    end = run(place, args);
    ASSERT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(starting_with(end.out, "data: " + given), std::vector<std::string>{made + " again, with its program file's words"});
    EXPECT_EQ(containing(end.out, "stay English"), std::vector<std::string>{});
    EXPECT_FALSE(containing(end.out, found).empty()) << end.out;
    // Now made with everything: played as it is.
    end = run(place, args);
    ASSERT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(containing(end.out, "made into the USA game's"), std::vector<std::string>{});
    EXPECT_EQ(listing(place.user), "ZIBBPLOM.DAT ZIBBPLOM.DAT.source");
}

// A European file whose path is longer than 1100 characters: found, converted and remembered
// whole (a shorter copy of its path once lost its end).
TEST_F(ProgramEurope, AEuropeanFileOnALongPathIsMadeIntoTheCopy)
{
    std::string folder = place.root.path();
    while (folder.size() < 1300) {
        folder += "/" + std::string(90, 'f');
        mkdir(folder.c_str(), 0755);
    }
    const std::string given = folder + "/ZIBBPLOM.DAT", copy = place.user + "/ZIBBPLOM.DAT";
    ASSERT_EQ(symlink((Disc + "/ZIBBPLOM.DAT").c_str(), given.c_str()), 0);
    Ended end = run(place, {"--no-window", "--frames", "5", "--data", given});
    ASSERT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(starting_with(end.out, "data: " + given),
              std::vector<std::string>{"data: " + given + " is the European disc's, made into the USA game's in " + copy});
    EXPECT_EQ(slurp(copy + ".source"), given);
}

// European data that isn't the disc's, given as the data: the run ends by an exit code (a
// conversion's refusal is fatal) and leaves no copy, whole or half-written.
TEST_F(ProgramEurope, DamagedEuropeanDataEndsByAnExitCode)
{
    const Bytes disc = slurp_bytes(Disc + "/ZIBBPLOM.DAT");
    ASSERT_EQ(disc.size(), PalDatSize);
    const char OtherDisc[] = "That European disc isn't the one this knows (QTRE-37915): its data isn't the same.";
    struct Case {
        const char *what;
        void (*damage)(Bytes &);
        const char *message; // null: it may play on, to its end
    } cases[] = {
        {"garbled", [](Bytes &b) { for (size_t i = 4096; i < b.size(); i += 65536) b[i] ^= 0x5A; }, OtherDisc},
        {"random", [](Bytes &b) {
             uint32_t x = 2463534242u;
             for (uint8_t &c : b) {
                 x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                 c = (uint8_t)x;
             }
         }, OtherDisc},
        {"cut short", [](Bytes &b) { b.resize(b.size() - 2048); }, nullptr},
    };
    const std::string given = place.root.path() + "/europe/ZIBBPLOM.DAT", copy = place.user + "/ZIBBPLOM.DAT";
    for (const Case &c : cases) {
        Bytes b = disc;
        c.damage(b);
        spit_bytes(given, b);
        Ended end = run(place, {"--no-window", "--turbo", "--skip-intro", "--frames", "300", "--data", given});
        ASSERT_FALSE(end.timed_out) << c.what;
        EXPECT_LT(end.code, 128) << c.what << ": ended by a signal\n" << end.err;
        if (c.message) {
            EXPECT_EQ(end.code, 1) << c.what;
            EXPECT_NE(end.err.find(c.message), std::string::npos) << c.what << ": " << end.err;
            EXPECT_EQ(listing(place.user), "") << c.what;
        }
        std::remove(given.c_str());
    }
}

TEST_F(ProgramEurope, AFullDiskLeavesNoHalfWrittenCopy)
{
    const std::string out = place.user + "/ZIBBPLOM.DAT";
    Ended end = run(place, {"--prepare", "--game", Image, "--data", out}, 20 << 20);
    EXPECT_EQ(end.code, 4) << end.err;
    EXPECT_EQ(last_line(end.out), "progress 1 The data can't be written. Is the disk full?");
    EXPECT_EQ(listing(place.user), "");
}

} // namespace

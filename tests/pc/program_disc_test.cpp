// The built program with disc images and memory cards, as a launcher or a player runs it:
// --prepare out of ISO images (genisoimage) and raw mode-1 and mode-2 images with their cue
// sheets, holding the test archive, with the progress lines; the messages of images that
// can't give it; an image in the working folder found by itself; --import-card with the
// slot files it writes checked by --check-save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/data/card_image_fixture.h"
#include "platform/data/disc_fixture.h"
#include "platform/data/files_fixture.h"
#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
const char Copying[] = " Copying the game's data from your disc";

class ProgramDisc : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(place.make()); }
    // A disc's folder: the archive given (or the test archive) and a boot program.
    std::string disc(const std::string &name, const std::string &program = "QTRV_618.23",
                     const std::string &archive = Archive)
    {
        std::string folder = place.root.path() + "/" + name;
        mkdir(folder.c_str(), 0755);
        mkdir((folder + "/ZIBBPLOM").c_str(), 0755);
        EXPECT_EQ(symlink(archive.c_str(), (folder + "/ZIBBPLOM/ZIBBPLOM.DAT").c_str()), 0);
        spit(folder + "/" + program, "the boot program");
        return folder;
    }
    Place place;
};

// The progress lines a copy of size bytes prints: one at each 2 MiB, with the share so far.
std::vector<std::string> progress_lines(int64_t size)
{
    std::vector<std::string> lines = {std::string("progress 0") + Copying};
    for (int64_t at = 0; at < size; at += 2097152) {
        char line[80];
        std::snprintf(line, sizeof line, "progress %.2f%s", (double)at / (double)size, Copying);
        lines.push_back(line);
    }
    lines.push_back("progress 1 The game's data is in place");
    return lines;
}

TEST_F(ProgramDisc, PrepareCopiesTheArchiveOutOfEveryKindOfImage)
{
    const Bytes want = slurp_bytes(Archive);
    ASSERT_GT(want.size(), 4u << 20);
    const std::string r = place.root.path();
    const std::string iso = r + "/usa.iso";
    ASSERT_TRUE(discfix::make_iso(disc("usa"), iso));
    const std::vector<std::string> lines = progress_lines((int64_t)want.size());
    // One image at a time, each made from the ISO and removed after, to keep the disk use low.
    for (const char *kind : {"iso", "mode1.cue", "mode2.cue"}) {
        std::string image = iso, raw = r + "/Disc Image.bin";
        if (kind[0] == 'm') {
            int mode = kind[4] - '0';
            ASSERT_TRUE(discfix::raw_from_iso(iso, raw, mode));
            image = r + "/usa.cue";
            discfix::write_cue(image, "Disc Image.bin", mode);
        }
        const std::string out = r + "/out/ZIBBPLOM.DAT";
        mkdir((r + "/out").c_str(), 0755);
        Ended end = run(place, {"--prepare", "--game", image, "--data", out});
        EXPECT_EQ(end.code, 0) << kind << ": " << end.err;
        EXPECT_EQ(starting_with(end.out, "progress "), lines) << kind;
        EXPECT_TRUE(slurp_bytes(out) == want) << kind << ": the archive isn't the disc's byte for byte";
        EXPECT_EQ(listing(r + "/out"), "ZIBBPLOM.DAT") << kind;
        std::remove(out.c_str());
        std::remove(raw.c_str());
    }

    // In the working folder, with no archive anywhere: a test run finds the image by itself,
    // makes the data folder (here the user folder, not there yet) and plays.
    ASSERT_EQ(rename(iso.c_str(), (place.cwd + "/usa.iso").c_str()), 0);
    place.user_folder = place.user + "/not-yet";
    Ended end = run(place, {"--no-window", "--frames", "5"});
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(starting_with(end.out, "game: the USA disc"), std::vector<std::string>{"game: the USA disc (QTRV-61823)"});
    EXPECT_TRUE(slurp_bytes(place.user + "/not-yet/ZIBBPLOM.DAT") == want) << place.left();
}

TEST_F(ProgramDisc, AnImageThatCantGiveTheDataSaysWhyAndLeavesNoPart)
{
    const std::string r = place.root.path();
    // A small archive is enough for the images that fail.
    spit(r + "/small.dat", std::string(50000, 'a'));
    ASSERT_TRUE(discfix::make_iso(disc("usa", "QTRV_618.23", r + "/small.dat"), r + "/usa.iso"));
    ASSERT_TRUE(discfix::make_iso(disc("other", "QTRJ_123.45", r + "/small.dat"), r + "/other.iso"));
    mkdir((r + "/empty").c_str(), 0755);
    spit(r + "/empty/QTRV_618.23", "the boot program");
    ASSERT_TRUE(discfix::make_iso(r + "/empty", r + "/none.iso"));
    Bytes cut = slurp_bytes(r + "/usa.iso");
    // The archive is the last file: cut the image into it.
    size_t at = 0;
    for (size_t s = 0; s + 2048 <= cut.size(); s += 2048)
        if (cut[s] == 'a' && cut[s + 2047] == 'a')
            at = s;
    ASSERT_GT(at, 0u);
    cut.resize(at);
    spit_bytes(r + "/cut.iso", cut);
    spit(r + "/bad.cue", "TRACK 01 MODE1/2352\n");

    struct Case {
        const char *image;
        const char *message;
    } cases[] = {
        {"cut.iso", "The disc image ends early: it may be damaged."},
        {"none.iso", "That disc isn't Zibbo Plom: it has no ZIBBPLOM.DAT."},
        {"other.iso", "That's another version of Zibbo Plom. Only the USA (QTRV-61823) and European "
                      "(QTRE-37915) versions are supported."},
        {"bad.cue", "That cue sheet can't be read, or doesn't say where its disc is."},
    };
    const std::string out = r + "/out/ZIBBPLOM.DAT";
    mkdir((r + "/out").c_str(), 0755);
    for (const Case &c : cases) {
        const std::string image = r + "/" + c.image;
        Ended end = run(place, {"--prepare", "--game", image, "--data", out});
        EXPECT_EQ(end.code, 4) << c.image << ": " << end.err;
        EXPECT_EQ(last_line(end.out), std::string("progress 1 ") + c.message) << c.image;
        // Named for play, the same message ends the program.
        end = run(place, {"--no-window", "--frames", "5", "--game", image, "--data", out});
        EXPECT_EQ(end.code, 1) << c.image;
        EXPECT_NE(end.err.find(c.message), std::string::npos) << c.image << ": " << end.err;
        EXPECT_EQ(listing(r + "/out"), "") << c.image << ": nothing is left, no .part either";
    }

    // A link planted at the ".part" name: the copy isn't written through it, and the message
    // says what is in the way rather than asking about a full disk.
    spit(r + "/victim", "kept");
    ASSERT_EQ(symlink((r + "/victim").c_str(), (out + ".part").c_str()), 0);
    Ended end = run(place, {"--prepare", "--game", r + "/usa.iso", "--data", out});
    EXPECT_EQ(end.code, 4) << end.err;
    EXPECT_EQ(last_line(end.out), "progress 1 The data can't be written: " + out +
                                      ".part is a link, which is left as it is. Remove it and try again.");
    EXPECT_EQ(slurp(r + "/victim"), "kept");
    EXPECT_EQ(listing(r + "/out"), "ZIBBPLOM.DAT.part") << "the link stays where it is";
}

TEST_F(ProgramDisc, ImportCardWritesSlotFilesTheGameAccepts)
{
    using namespace cardfix;
    const std::string r = place.root.path(), saves = r + "/saves";
    SaveSlot a = valid_save(2), b = valid_save(5);
    const SaveSlot *slots[4] = {nullptr, &a, &b, nullptr};
    Card card;
    card.put_save(6, true, slots);
    spit_bytes(r + "/card.mcr", card.bytes);
    spit(saves + "/slot2.sav", "an old save");

    Ended end = run(place, {"--no-window", "--saves", saves, "--import-card", r + "/card.mcr"});
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(last_line(end.out), "card import: IMPORTED 2 SAVES FROM THE EUROPEAN GAME");
    EXPECT_EQ(listing(saves), "before-import slot2.sav slot3.sav");
    EXPECT_EQ(slurp(saves + "/before-import/slot2.sav"), "an old save");
    for (const char *slot : {"/slot2.sav", "/slot3.sav"}) {
        Ended check = run(place, {"--check-save", saves + slot});
        EXPECT_EQ(check.code, 0) << slot;
        EXPECT_EQ(last_line(check.out), "save ok") << slot;
    }

    // A damaged card: its message, a detail, and nothing changed.
    SaveSlot bad = valid_save(4);
    bad.Game.LevelNumber = 40;
    const SaveSlot *damaged[4] = {&a, &bad, nullptr, nullptr};
    Card worse;
    worse.put_save(1, false, damaged);
    spit_bytes(r + "/bad.mcr", worse.bytes);
    const Bytes before = slurp_bytes(saves + "/slot2.sav");
    end = run(place, {"--no-window", "--saves", saves, "--import-card", r + "/bad.mcr"});
    EXPECT_EQ(end.code, 2);
    EXPECT_EQ(starting_with(end.out, "card import: A SAVE"),
              std::vector<std::string>{"card import: A SAVE ON IT ISN'T ONE THE GAME COULD MAKE"});
    EXPECT_EQ(last_line(end.out), "card import: slot 2: its game mode isn't a warp room");
    EXPECT_EQ(listing(saves), "before-import slot2.sav slot3.sav");
    EXPECT_TRUE(slurp_bytes(saves + "/slot2.sav") == before);
}

} // namespace

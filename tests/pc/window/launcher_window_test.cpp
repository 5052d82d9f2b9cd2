// The launcher pages in a window on the private X server, driven as a person would: PLAY by
// keyboard or mouse, QUIT in a player's own run (status 0, the settings saved), and the players
// page with two pretend controllers, one moved to the first row and then starting the game, and
// each settings category changed by keys in a player's run, saved and read back by the next:
// the settings file's rows, the mods' order and switches, a folder moved beside the program, and
// the memory-card answers imported and exported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/data/card_image_fixture.h"
#include "platform/data/files_fixture.h"
#include "render/gpu/png_fixture.h"
#include "window_fixture.h"

namespace {

using namespace progfix;
using winfix::Archive;

class LauncherWindow : public winfix::ProgramWindow {};

TEST_F(LauncherWindow, PlayByKeyboardOrMouse)
{
    struct Case {
        const char *what;
        std::vector<std::string> input;
        const char *play;
    };
    // The mouse is given from the picture's middle; the top page's rows are 34 units tall from
    // 60 units above it.
    const Case cases[] = {
        {"Return (START)", {"--key-press", "100", "Return"}, "launcher: play at vblank 100"},
        {"Z (CROSS)", {"--key-press", "100", "Z"}, "launcher: play at vblank 100"},
        {"Down, Up, then Z", {"--key-press", "80", "Down", "--key-press", "100", "Up", "--key-press", "120", "Z"},
         "launcher: play at vblank 120"},
        {"a click on PLAY", {"--mouse", "100", "0", "-40", "click"}, "launcher: play at vblank 100"},
        {"the wheel up to PLAY, then a click on the bottom line does nothing, then a click on PLAY",
         {"--mouse", "80", "0", "20", "move", "--mouse", "100", "300", "0", "up", "--mouse", "120", "0", "200",
          "click", "--mouse", "140", "0", "-50", "click"},
         "launcher: play at vblank 140"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"--launcher", "--skip-intro", "--frames", "200"};
        args.insert(args.end(), c.input.begin(), c.input.end());
        Ended end = run_with(args);
        ASSERT_FALSE(end.timed_out) << c.what;
        EXPECT_EQ(end.code, 0) << c.what << ": " << end.err;
        EXPECT_EQ(starting_with(end.out, "launcher: "), std::vector<std::string>{c.play}) << c.what << ": " << end.out;
    }
}

TEST_F(LauncherWindow, QuitInAPlayersRunSavesTheSettingsAndEndsWithZero)
{
    // No --frames: a player's own run, which shows the launcher by itself and saves.
    Ended end = run_with({"--mouse", "100", "0", "50", "click"});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_NE(place.left().find("settings.ini"), std::string::npos) << place.left();
}

TEST_F(LauncherWindow, ThePlayersPageMovesAControllerUpAndStarts)
{
    // CROSS on PLAY with two controllers; the second presses UP (0x10), the first START (8).
    Ended end = run_with({"--launcher", "--skip-intro", "--pretend-pads", "2", "--press", "100", "4000", "--pad-press",
                          "2", "140", "10", "--pad-press", "1", "180", "8", "--frames", "300"});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.err;
    const std::vector<std::string> expected = {
        "pads: Pretend pad 1 is player 1 at vblank 0",
        "pads: Pretend pad 2 is player 2 at vblank 0",
        "pads: the players screen",
        "pads: Pretend pad 1 is now player 2 at vblank 140",
        "pads: Pretend pad 2 is now player 1 at vblank 140",
    };
    EXPECT_EQ(starting_with(end.out, "pads: "), expected) << end.out;
    EXPECT_EQ(starting_with(end.out, "launcher: "), std::vector<std::string>{"launcher: play at vblank 180"});
}

TEST_F(LauncherWindow, PlayWithOneControllerSkipsThePlayersPage)
{
    Ended end = run_with({"--launcher", "--skip-intro", "--pretend-pads", "1", "--press", "100", "4000", "--frames",
                          "200"});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.out.find("pads: the players screen"), std::string::npos) << end.out;
    EXPECT_EQ(starting_with(end.out, "launcher: "), std::vector<std::string>{"launcher: play at vblank 100"});
}

// Where the logo's letters lie in a picture of the top page: its warm pixels (the logo
// picture's yellow to red; the backdrop is blue, the rows' panel dark) in the third of the
// picture above the panel, and the columns they span.
struct LogoSpan {
    int32_t warm = 0, all = 0, left = -1, right = -1;
};

LogoSpan logo_span(const pngfix::Rgba &p)
{
    LogoSpan s;
    for (int32_t y = 0; y < p.h / 3; y++)
        for (int32_t x = 0; x < p.w; x++) {
            const uint8_t *px = &p.rgba[((size_t)y * (size_t)p.w + (size_t)x) * 4];
            s.all++;
            if (px[0] > 200 && px[2] < 120) {
                s.warm++;
                s.left = s.left < 0 || x < s.left ? x : s.left;
                s.right = x > s.right ? x : s.right;
            }
        }
    return s;
}

// The logo over the top page in pictures 30 vblanks apart over more than a period of its swing
// (a turn about its vertical axis of up to 64 4096ths each way, about 171 launcher steps a
// period): it shows in each, and the swing moves the ends of its letters.
TEST_F(LauncherWindow, TheLogoShowsOverTheTopPageAndSwings)
{
    std::vector<int> vblanks;
    for (int v = 120; v <= 480; v += 30)
        vblanks.push_back(v);
    std::vector<std::string> args = {"--launcher", "--skip-intro", "--frames", "490"};
    for (int v : vblanks)
        args.insert(args.end(), {"--shot", std::to_string(v), place.cwd + "/logo" + std::to_string(v) + ".png"});
    Ended end = run_with(args);
    ASSERT_FALSE(end.timed_out) << end.out;
    ASSERT_EQ(end.code, 0) << end.err;
    int32_t leftmost = 1 << 30, rightmost = -1;
    std::string lefts;
    for (int v : vblanks) {
        pngfix::Rgba pic;
        ASSERT_TRUE(pngfix::read_png(place.cwd + "/logo" + std::to_string(v) + ".png", &pic)) << v;
        const LogoSpan s = logo_span(pic);
        EXPECT_GT(s.warm * 100, s.all) << "at vblank " << v << ": " << s.warm << " of " << s.all << " pixels";
        leftmost = std::min(leftmost, s.left);
        rightmost = std::max(rightmost, s.left);
        lefts += " " + std::to_string(s.left);
    }
    EXPECT_GE(rightmost - leftmost, 4) << "the letters' first columns:" << lefts;
}

// Keys as a player gives them, 20 vblanks apart from vblank 100: Z is CROSS, S TRIANGLE.
std::vector<std::string> keys(std::vector<const char *> names)
{
    std::vector<std::string> args;
    int at = 100;
    for (const char *name : names) {
        args.insert(args.end(), {"--key-press", std::to_string(at), name});
        at += 20;
    }
    return args;
}

TEST_F(LauncherWindow, EachSettingsCategorySavesAndIsReadBack)
{
    struct Case {
        const char *what;
        std::vector<const char *> keys;
        std::vector<const char *> in_file;
        std::vector<const char *> at_start; // in the next run's start lines
        std::vector<const char *> mods = {}; // mod folders in the user folder's mods folder
        std::vector<std::string> next_mods = {}; // the next run's "mod " lines, when given
        std::vector<std::string> options = {};   // on the command line of the run that saves
    };
    // From the top page: Down, Down, Z opens the categories (GAME chosen); the rows follow;
    // S, S go back to the top page (SETTINGS chosen), Down and the CROSS key quit.
    const Case cases[] = {
        {"GAME: SKIP INTRO on", {"Down", "Down", "Z", "Z", "Z", "S", "S", "Down", "Z"}, {"\nskip_intro=1\n"},
         {"skip intro 1,"}},
        // A switch of the command line is that run's alone: saving a change of another row
        // keeps the file's value of it.
        {"GAME: CHEAT MENU on in a --skip-intro run",
         {"Down", "Down", "Z", "Z", "Down", "Down", "Z", "S", "S", "Down", "Z"},
         {"\nskip_intro=0\n", "\ncheat_menu=1\n"},
         {"skip intro 0, skip loading 0, cheat menu 1,"},
         {},
         {},
         {"--skip-intro"}},
        {"VIDEO: VSYNC, the fifth row, off",
         {"Down", "Down", "Z", "Down", "Z", "Down", "Down", "Down", "Down", "Right", "S", "S", "Down", "Z"},
         {"\nvsync=0\n"}, {", vsync 0,"}},
        {"CONTROLS: the dead zone one step up",
         {"Down", "Down", "Z", "Down", "Down", "Z", "Right", "S", "S", "Down", "Z"}, {"\nstick_deadzone=10\n"},
         {"stick deadzone 10%"}},
        {"CONTROLS: the prompts one step back from AUTO, wrapping to KEYBOARD",
         {"Down", "Down", "Z", "Down", "Down", "Z", "Down", "Left", "S", "S", "Down", "Z"},
         {"\nbutton_prompts=keyboard\n"}, {"prompts keyboard,"}},
        {"CONTROLS: CROSS bound to Q, which L1 had: L1 takes Z",
         {"Down", "Down", "Z", "Down", "Down", "Z", "Down", "Down", "Z", "Q", "S", "S", "Down", "Q"},
         {"\nkey_cross=Q\n", "\nkey_l1=Z\n"}, {"keys: cross Q, ", " l1 Z, "}},
        // New mods come in key order, switched on; MODS is the fourth category, its first mod
        // the fourth row (the third is the separator). Z switches Alpha off, W (R1) moves it
        // below Beta.
        {"MODS: the first mod switched off and moved down",
         {"Down", "Down", "Z", "Down", "Down", "Down", "Z", "Down", "Down", "Z", "W", "S", "S", "Down", "Z"},
         {"\nmod=on Beta\nmod=off Alpha\n"},
         {"mods: Beta on, Alpha off"},
         {"Alpha", "Beta"},
         {"mod Beta (Beta): on, 0 textures, 1 files, 0 heroes", "mod Alpha (Alpha): off, 0 textures, 1 files, 0 heroes"}},
    };
    for (const Case &c : cases) {
        Place own;
        ASSERT_TRUE(own.make()) << c.what;
        for (const char *mod : c.mods)
            spit(own.user + "/mods/" + mod + "/files/8D", std::string("in place of entry 8D: ") + mod);
        std::vector<std::string> args = keys(c.keys);
        args.insert(args.end(), {"--data", Archive, "--window", "640", "480"});
        args.insert(args.end(), c.options.begin(), c.options.end());
        Ended end = run(own, args, 0, env, 60);
        ASSERT_FALSE(end.timed_out) << c.what << ": " << end.out;
        EXPECT_EQ(end.code, 0) << c.what << ": " << end.err;
        const std::string file = slurp(own.user + "/settings.ini");
        for (const char *line : c.in_file)
            EXPECT_NE(file.find(line), std::string::npos) << c.what << ": " << line << " in\n" << file;
        // The next player's run reads the file at its start and quits by a click on QUIT.
        Ended next = run(own, {"--mouse", "100", "0", "50", "click", "--data", Archive, "--window", "640", "480"}, 0,
                         env, 60);
        EXPECT_EQ(next.code, 0) << c.what << ": " << next.err;
        std::string start;
        for (const std::string &line : starting_with(next.out, "settings (start): "))
            start += line + "\n";
        for (const char *text : c.at_start)
            EXPECT_NE(start.find(text), std::string::npos) << c.what << ": " << text << " in\n" << start;
        if (!c.next_mods.empty()) {
            EXPECT_EQ(starting_with(next.out, "mod "), c.next_mods) << c.what << ": " << next.out;
        }
    }
}

// A copy of the built program in its own folder of the place: a player's run of it may write
// beside it (folders.ini, a kind moved to the game folder) without touching the build.
std::string program_copy(const Place &place)
{
    const std::string folder = place.root.path() + "/program";
    const Bytes program = slurp_bytes(Program);
    spit_bytes(folder + "/zibboplom", program);
    chmod((folder + "/zibboplom").c_str(), 0755);
    return folder;
}

// The DATA folder rows in players' runs: a kind moved one place on (from the user folder to the
// game folder, past YOUR FOLDER, which has no folder yet) is kept in folders.ini beside the
// program, with the kind's file copied there; the next run starts from there, so the same keys
// move it back.
TEST_F(LauncherWindow, TheDataFolderRowsMoveAFolderAndAreReadBack)
{
    struct Case {
        const char *row;
        int downs;              // from SAVES
        const char *kind;       // as folders.ini names it
        const char *file;       // the kind's file in its user place, "" for none
        const char *game_file;  // where it is found beside the program after the first run
    };
    const Case cases[] = {
        {"SAVES", 0, "saves", "saves/slot1.sav", "saves/slot1.sav"},
        {"SETTINGS", 1, "settings", "", "settings/settings.ini"},
        {"GAME DATA", 2, "data", "", ""},
    };
    for (const Case &c : cases) {
        Place own;
        ASSERT_TRUE(own.make()) << c.row;
        const std::string folder = program_copy(own), program = folder + "/zibboplom";
        if (c.file[0])
            spit(own.user + "/" + c.file, std::string("a file of the user folder's ") + c.kind);
        // Down, Down, Z (the categories), four Downs to DATA, Z (its SAVES row), the row's
        // Downs, Right; S, S back to the top page (SETTINGS chosen), Down and Z quit.
        std::vector<const char *> names = {"Down", "Down", "Z", "Down", "Down", "Down", "Down", "Z"};
        names.insert(names.end(), (size_t)c.downs, "Down");
        names.insert(names.end(), {"Right", "S", "S", "Down", "Z"});
        std::vector<std::string> args = keys(names);
        args.insert(args.end(), {"--data", Archive, "--window", "640", "480"});
        for (const char *place : {"game", "user"}) {
            Ended end = run(own, args, 0, env, 60, program);
            ASSERT_FALSE(end.timed_out) << c.row << ": " << end.out;
            EXPECT_EQ(end.code, 0) << c.row << ": " << end.err;
            const std::string ini = slurp(folder + "/folders.ini"), line = std::string(c.kind) + "=" + place + "\n";
            EXPECT_NE(ini.find(line), std::string::npos) << c.row << " to the " << place << " folder: " << ini;
            if (c.game_file[0]) {
                EXPECT_NE(slurp(folder + "/" + c.game_file), "<missing>") << c.row << ": " << c.game_file;
            }
            if (c.file[0]) {
                EXPECT_EQ(slurp(own.user + "/" + c.file), std::string("a file of the user folder's ") + c.kind)
                    << c.row << ": the old place keeps its own";
            }
        }
    }
}

// The card dialogs' answers in a player's run (--pick-card and --pick-export stand for the
// dialogs, whose answers a settings page takes): the card's two saves become the saves
// folder's slot files, and the exported card holds them, as another run's import shows.
TEST_F(LauncherWindow, TheDataCardRowsTakeTheImportAndExportAnswers)
{
    using namespace cardfix;
    const std::string r = place.root.path();
    SaveSlot a = valid_save(2), b = valid_save(5);
    const SaveSlot *slots[4] = {&a, nullptr, &b, nullptr};
    Card card;
    card.put_save(3, false, slots);
    spit_bytes(r + "/card.mcr", card.bytes);
    std::vector<std::string> args = keys({"Down", "Down", "Z", "Down", "Down", "Down", "Down", "Z", "S", "S", "Down",
                                          "Z"});
    args.insert(args.end(), {"--pick-card", r + "/card.mcr", "--pick-export", r + "/out.mcr", "--data", Archive,
                             "--window", "640", "480"});
    Ended end = run(place, args, 0, env, 60, program_copy(place) + "/zibboplom");
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(starting_with(end.out, "card "),
              (std::vector<std::string>{"card import: " + r + "/card.mcr: IMPORTED 2 SAVES FROM THE USA GAME",
                                        "card export: " + r + "/out.mcr: EXPORTED 2 SAVES FOR THE USA GAME"}))
        << end.out;
    EXPECT_EQ(listing(place.user + "/saves"), "slot1.sav slot3.sav");
    EXPECT_EQ(slurp_bytes(r + "/out.mcr").size(), 131072u);
    const std::string again = r + "/again";
    Ended check = run(place, {"--no-window", "--saves", again, "--import-card", r + "/out.mcr"});
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_EQ(last_line(check.out), "card import: IMPORTED 2 SAVES FROM THE USA GAME") << check.out;
    EXPECT_EQ(listing(again), "slot1.sav slot3.sav");
}

// A key wait in a test run with a window (scripted keys need the window): the "controls:" lines
// of a bound key and of a reset, and Escape, which binds nothing.
TEST_F(LauncherWindow, AKeyWaitBindsOrEndsOnEscape)
{
    struct Case {
        const char *what;
        std::vector<const char *> keys;
        std::vector<std::string> controls;
        const char *keys_at_play;
    };
    // To CROSS's row: Down, Down, Z (the categories), Down, Down (CONTROLS), Z, Down, Down; Z at
    // vblank 260 awaits a key.
    const Case cases[] = {
        {"Q for CROSS at 280, then RESET fourteen rows further down (Q is CROSS now)",
         {"Down", "Down", "Z", "Down", "Down", "Z", "Down", "Down", "Z", "Q", "Down", "Down", "Down", "Down", "Down",
          "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Q", "S", "S", "Up", "Up", "Z"},
         {"controls: CROSS is key Q at vblank 280", "controls: keys and buttons as they were"},
         "settings (play): keys: cross Z, circle X, square A, triangle S, start Return, select Right Shift, l1 Q, "},
        {"Escape at 280: nothing bound",
         {"Down", "Down", "Z", "Down", "Down", "Z", "Down", "Down", "Z", "Escape", "S", "S", "Up", "Up", "Z"},
         {},
         "settings (play): keys: cross Z, circle X, square A, triangle S, start Return, select Right Shift, l1 Q, "},
        {"Q for CROSS, kept: L1 has Z",
         {"Down", "Down", "Z", "Down", "Down", "Z", "Down", "Down", "Z", "Q", "S", "S", "Up", "Up", "Q"},
         {"controls: CROSS is key Q at vblank 280"},
         "settings (play): keys: cross Q, circle X, square A, triangle S, start Return, select Right Shift, l1 Z, "},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = keys(c.keys);
        args.insert(args.end(), {"--launcher", "--frames", "720"});
        Ended end = run_with(args);
        ASSERT_FALSE(end.timed_out) << c.what;
        EXPECT_EQ(end.code, 0) << c.what << ": " << end.err;
        EXPECT_EQ(starting_with(end.out, "controls: "), c.controls) << c.what << ": " << end.out;
        const std::vector<std::string> play = starting_with(end.out, "settings (play): keys: ");
        ASSERT_EQ(play.size(), 1u) << c.what << ": " << end.out;
        EXPECT_EQ(play[0].rfind(c.keys_at_play, 0), 0u) << c.what << ": " << play[0];
    }
}

} // namespace

// The launcher pages in a window on the private X server, driven as a person would: PLAY by
// keyboard or mouse, QUIT in a player's own run (status 0, the settings saved), and the players
// page with two pretend controllers, one moved to the first row and then starting the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

using namespace progfix;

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

} // namespace

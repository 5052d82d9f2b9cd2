// Whole headless runs through the launcher pages with scripted presses on pad 0: PLAY leads
// into the game (the title sequence again, or the main menu with --skip-intro), QUIT ends the
// program with status 0, the settings and online pages lead back to the top page, and the
// settings pages log what their controls and data rows change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

// Pad words in the console's bit order, as --press takes them.
const char *const Up = "10", *const Down = "40", *const Cross = "4000", *const Start = "8", *const Triangle = "1000",
                 *const Right = "20", *const Left = "80";

class LauncherRun : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(place.make()); }
    // A test run with the launcher; presses are {vblank, pad word} pairs, 20 vblanks apart.
    Ended play(std::vector<const char *> presses, std::vector<std::string> extra = {}, int frames = 400)
    {
        std::vector<std::string> args = {"--no-window", "--launcher", "--frames", std::to_string(frames), "--data",
                                         Archive};
        int at = 60;
        for (const char *p : presses) {
            args.insert(args.end(), {"--press", std::to_string(at), p});
            at += 20;
        }
        args.insert(args.end(), extra.begin(), extra.end());
        return run(place, args);
    }
    Place place;
};

TEST_F(LauncherRun, PlayLeadsIntoTheGame)
{
    struct Case {
        const char *what;
        std::vector<const char *> presses;
        std::vector<std::string> extra;
        const char *play;
        bool intro_again;
    };
    const Case cases[] = {
        {"CROSS on PLAY plays the title sequence again", {Cross}, {}, "launcher: play at vblank 60", true},
        {"START on PLAY too", {Start}, {}, "launcher: play at vblank 60", true},
        {"with --skip-intro the main menu follows", {Cross}, {"--skip-intro"}, "launcher: play at vblank 60", false},
        {"UP on the first row stays there", {Up, Cross}, {"--skip-intro"}, "launcher: play at vblank 80", false},
    };
    for (const Case &c : cases) {
        Ended end = play(c.presses, c.extra);
        ASSERT_FALSE(end.timed_out) << c.what;
        EXPECT_EQ(end.code, 0) << c.what << ": " << end.err;
        EXPECT_EQ(starting_with(end.out, "launcher: "), std::vector<std::string>{c.play}) << c.what;
        EXPECT_EQ(last_line(end.out), "400 vblanks") << c.what;
        const size_t played = end.out.find(c.play);
        EXPECT_EQ(end.out.find("\nintro at vblank ", played) != std::string::npos, c.intro_again) << c.what;
        // The settings are logged as they were played with.
        EXPECT_EQ(starting_with(end.out, "settings (play): ").empty(), false) << c.what;
    }
}

TEST_F(LauncherRun, QuitEndsTheProgramWithStatusZero)
{
    Ended end = play({Down, Down, Down, Cross});
    ASSERT_FALSE(end.timed_out);
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(end.out.find("vblanks\n"), std::string::npos) << "ended before its frames: " << end.out;
    EXPECT_TRUE(starting_with(end.out, "launcher: ").empty());
    EXPECT_EQ(place.left(), "") << "a test run saves nothing";
}

TEST_F(LauncherRun, TheSettingsAndOnlinePagesLeadBack)
{
    struct Case {
        const char *what;
        std::vector<const char *> presses;
        std::vector<std::string> lines;
    };
    // Hosting binds this machine's own address on a port of its own, so that runs side by side
    // don't meet, and asks no router.
    const std::vector<std::string> local = {"--online-local", "--online-port", std::to_string(48000 + getpid() % 4000)};
    const Case cases[] = {
        {"SETTINGS, then back by TRIANGLE", {Down, Down, Cross, Triangle, Up, Up, Cross}, {"launcher: play at vblank 180"}},
        {"ONLINE, then BACK", {Down, Cross, Down, Down, Cross, Up, Cross}, {"launcher: play at vblank 180"}},
        {"ONLINE, HOST GAME, JOIN GAME and back by TRIANGLE",
         {Down, Cross, Cross, Down, Cross, Triangle, Triangle, Up, Cross},
         {"launcher: hosting", "launcher: router not asked", "launcher: play at vblank 220"}},
        {"UP does nothing on the first category, START on BACK leaves",
         {Down, Down, Cross, Up, Down, Down, Down, Down, Down, Start, Up, Up, Cross}, {"launcher: play at vblank 300"}},
    };
    for (const Case &c : cases) {
        Ended end = play(c.presses, local);
        ASSERT_FALSE(end.timed_out) << c.what;
        EXPECT_EQ(end.code, 0) << c.what << ": " << end.err;
        EXPECT_EQ(starting_with(end.out, "launcher: "), c.lines) << c.what;
    }
}

TEST_F(LauncherRun, TheSettingsPagesLogTheirControlsAndDataChanges)
{
    struct Case {
        const char *what;
        std::vector<const char *> presses;
        std::vector<std::string> extra;
        const char *prefix;
        std::vector<std::string> lines;
    };
    // Down, Down, Cross: the categories; two more Downs to CONTROLS, four to DATA.
    const Case cases[] = {
        {"the dead zone up twice and back once, the prompts back from ORIGINAL",
         {Down, Down, Cross, Down, Down, Cross, Right, Cross, Left, Down, Left},
         {},
         "controls: ",
         {"controls: stick deadzone 10", "controls: stick deadzone 20", "controls: stick deadzone 10",
          "controls: button prompts auto"}},
        {"RESET TO DEFAULTS, sixteen rows down",
         {Down, Down, Cross, Down, Down, Cross, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down,
          Down, Down, Down, Down, Cross},
         {},
         "controls: ",
         {"controls: keys and buttons as they were"}},
        {"SAVES one place on, one more, and back",
         {Down, Down, Cross, Down, Down, Down, Down, Cross, Right, Right, Left},
         {},
         "data: ",
         {"data: SAVES in 0", "data: SAVES in 1", "data: SAVES in 0"}},
        // With --saves the row shows the run's own folder, which the run keeps.
        {"SAVES with --saves stays the command line's",
         {Down, Down, Cross, Down, Down, Down, Down, Cross, Right, Right, Left},
         {"--saves", "@/run-saves"},
         "data: ",
         {}},
    };
    for (Case c : cases) {
        for (std::string &e : c.extra)
            if (e[0] == '@')
                e = place.root.path() + e.substr(1);
        Ended end = play(c.presses, c.extra, 700);
        ASSERT_FALSE(end.timed_out) << c.what;
        EXPECT_EQ(end.code, 0) << c.what << ": " << end.err;
        EXPECT_EQ(starting_with(end.out, c.prefix), c.lines) << c.what << ": " << end.out;
        if (c.extra.empty()) {
            EXPECT_EQ(place.left(), "") << c.what << ": a test run saves nothing";
        }
    }
}

} // namespace

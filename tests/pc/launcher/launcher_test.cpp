// The launcher pages: the font conversion of outside texts, the two message lines, the top
// page's cursor and choices with pad and mouse, the players page with pretend controllers
// plugged in and out, and the ways into the game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/maths.h"
#include "game/level/enginepool.h"
#include "pc/launcher/launcher.h"
#include "pc/launcher/launcher_local.h"
#include "game/front/titles/menus.h"
#include "game/front/titles/titles.h"
#include "game/level/levelload.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "game/text/screenitems.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"
#include "launcher_fixture.h"

namespace {

// --- The font conversion and the message lines -------------------------------------------------

struct FontCase {
    const char *text;
    // The bytes font_text() may fill, counting the ending zero: 16 leaves room for 15 characters.
    int32_t size;
    const char *expected;
};

// Outside texts are turned into what the font can draw: capitals, with near equivalents for some
// marks ("_" and tab to a space, "/" and "\" to "-", "&" to "+", ";" to ",") and nothing for the
// rest. Runs of spaces become one and those at the ends go, so a text with nothing to draw comes
// out empty.
TEST(LauncherText, FontTextKeepsWhatTheFontDraws)
{
    const FontCase cases[] = {
        {"Online_game / Host", 98, "ONLINE GAME - HOST"},
        {"pad #2 (wired)", 98, "PAD 2 WIRED"},
        {"\"Rock` & roll;\tback\\slash", 98, "'ROCK' + ROLL, BACK-SLASH"},
        {"   two  spaces   here   ", 98, "TWO SPACES HERE"},
        {"keep .,':!=+-?%<> marks", 98, "KEEP .,':!=+-?%<> MARKS"},
        {"\xFC\xFE{}[]@*~", 98, ""},
        {"", 98, ""},
        // Too long for 16 bytes: a space at 9, inside positions 8 to 12, is where it is cut.
        {"ABCDEFGHI JKLMNOPQRS", 16, "ABCDEFGHI..."},
        // The only space (7) is before the second half: cut at 12.
        {"ABCDEFG HIJKLMNOPQRS", 16, "ABCDEFG HIJK..."},
        // The comma before the cut goes too.
        {"ABCDEFGH, IJKLMNOPQ", 16, "ABCDEFGH..."},
        // 15 characters fit 16 bytes; 16 do not.
        {"ABCDEFGHIJKLMNO", 16, "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOP", 16, "ABCDEFGHIJKL..."},
    };
    for (const FontCase &c : cases) {
        char out[98];
        // Filled with x first, so that a missing ending zero shows up as extra letters instead of
        // being hidden by bytes that happened to be zero.
        std::memset(out, 'x', sizeof out);
        const int32_t n = font_text(out, c.size, c.text);
        EXPECT_STREQ(out, c.expected) << "from \"" << c.text << "\" into " << c.size;
        EXPECT_EQ(n, (int32_t)std::strlen(c.expected)) << c.text;
    }
}

TEST(LauncherText, FontTextReadsAtMost511Characters)
{
    // The buffer has room for all 600 letters, so what cuts the text at 511 is the limit on
    // reading and not the size passed in.
    std::string text(600, 'a');
    char out[1024];
    font_text(out, sizeof out, text.c_str());
    EXPECT_EQ(std::strlen(out), 511u);
}

struct MessageCase {
    const char *what;
    std::string text;
    std::string line1, line2;
};

TEST(LauncherText, MessagesFillTheTwoLines)
{
    const std::string a48(48, 'A'), a20(20, 'B'), a28(28, 'C'), a60(60, 'D'), a40(40, 'E'), a56(56, 'F');
    const MessageCase cases[] = {
        {"48 characters stay on one line", a48, a48, ""},
        {"49 with the only space at 20 break there", a20 + " " + a28, a20, a28},
        {"no space: 48 on the first line", a60, std::string(48, 'D'), std::string(12, 'D')},
        {"the online layer's prefix goes", "Online play: the host left", "THE HOST LEFT", ""},
        {"a long second line is cut", a40 + " " + a56, a40, std::string(45, 'F') + "..."},
        {"lower case becomes capitals", "card import: done", "CARD IMPORT: DONE", ""},
    };
    for (const MessageCase &c : cases) {
        say_message(c.text.c_str());
        EXPECT_EQ(std::string(Launcher.Message), c.line1) << c.what;
        // Both lines share the one buffer: the second starts LauncherLine characters after the
        // first and has an ending zero of its own.
        EXPECT_EQ(std::string(Launcher.Message + LauncherLine), c.line2) << c.what;
    }
    // A null text is the way to clear the message, and it has to empty both lines.
    say_message(nullptr);
    EXPECT_STREQ(Launcher.Message, "");
    EXPECT_STREQ(Launcher.Message + LauncherLine, "");
}

// --- The pages, with pretend controllers ---------------------------------------------------

struct LauncherPages : LauncherFixture {};

TEST_F(LauncherPages, TheTopPageShowsItsRowsAndPrompt)
{
    // The launcher's pages run as the SettingsMenu process. Starting the game shows later as a
    // change of process, not as another launcher page.
    ASSERT_EQ(MenuProcessControl.current, &SettingsMenu);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_TOP);
    step();
    // Rows 4 to 9 are shared by the pages, so the two that the top page doesn't need must be
    // blank. Colour 2 marks the chosen row and 0 the others.
    const char *rows[] = {"PLAY", "ONLINE", "SETTINGS", "QUIT", "", ""};
    for (int32_t k = 0; k < 6; k++) {
        EXPECT_EQ(row_text(4 + k), rows[k]) << "row " << 4 + k;
        EXPECT_EQ(row_colour(4 + k), k == 0 ? 2 : 0) << "row " << 4 + k;
    }
    EXPECT_EQ(row_text(3), "PRESS UP - DOWN TO CHOOSE, \xFC BUTTON TO SELECT");
    EXPECT_EQ(row_text(2), "");
}

TEST_F(LauncherPages, UpAndDownMoveTheCursorWithinItsFourRows)
{
    struct Move {
        uint32_t button;
        int32_t cursor, sound;
    };
    // The moves follow on from one another, starting at row 0. At either end the cursor stays and
    // no sound is asked for, and with UP and DOWN pressed together DOWN wins: 2 goes to 3.
    const Move moves[] = {
        {PAD_UP, 0, -1},  {PAD_DOWN, 1, 400}, {PAD_DOWN, 2, 400}, {PAD_DOWN, 3, 400},
        {PAD_DOWN, 3, -1}, {PAD_UP, 2, 400},  {PAD_UP | PAD_DOWN, 3, 400},
    };
    for (const Move &m : moves) {
        const int32_t sound = step(m.button);
        EXPECT_EQ(Launcher.TopCursor, m.cursor) << "after buttons " << m.button;
        EXPECT_EQ(sound, m.sound) << "after buttons " << m.button;
        EXPECT_EQ(row_colour(4 + m.cursor), 2);
    }
}

// An idle frame leaves the message up. LEFT has no other use on this page, so the message going is
// the effect of the press itself.
TEST_F(LauncherPages, AnyInputClearsTheMessage)
{
    say_message("the online game ended");
    step();
    EXPECT_EQ(row_text(2), "THE ONLINE GAME ENDED");
    step(PAD_LEFT);
    EXPECT_EQ(row_text(2), "");
}

TEST_F(LauncherPages, PlayWithOneControllerOrNoneStartsTheGame)
{
    for (int32_t controllers = 0; controllers < 2; controllers++) {
        // Playing changes the settings and the next process, so the second round needs the fixture
        // started afresh.
        SetUp();
        plug(std::vector<const char *>(controllers, "Pad"));
        testing::internal::CaptureStdout();
        const int32_t sound = step(PAD_CROSS);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(sound, 402);
        EXPECT_EQ(out.rfind("launcher: play at vblank ", 0), 0u) << out;
        EXPECT_NE(out.find("settings (play): "), std::string::npos) << out;
        EXPECT_EQ(settings()->launcher, 0) << "a restart must not come back to the launcher";
        EXPECT_EQ(MenuProcessControl.next, &MainMenu) << "with skip_intro, the main menu";
        // to_players() raises this count in the tests with two or more controllers; here it stays
        // at 0 because the players page is passed by.
        EXPECT_EQ(host.closings, 0);
    }
}

TEST_F(LauncherPages, PlayWithoutSkipIntroPlaysTheTitleSequenceAgain)
{
    settings()->skip_intro = 0;
    testing::internal::CaptureStdout();
    step(PAD_START);
    testing::internal::GetCapturedStdout();
    // Without skip_intro the game goes through the level loader again for level 40, the number
    // already set, instead of switching the menu to MainMenu. START does here what CROSS does in
    // the other tests.
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
    EXPECT_EQ(FirstBootDone, 1);
    EXPECT_EQ(GameInfoState.LevelNumber, 40);
    EXPECT_NE(MenuProcessControl.next, &MainMenu);
}

TEST_F(LauncherPages, PlayRestartsFirstWhenTheSettingsAskForIt)
{
    settings()->restart_on_play = 1;
    testing::internal::CaptureStdout();
    step(PAD_CROSS);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(host.restarted, 1);
    // The launcher setting is turned off on this path as well, so the restarted program doesn't
    // stop at the launcher again.
    EXPECT_EQ(settings()->launcher, 0);
}

TEST_F(LauncherPages, QuitEndsTheProgramWithStatusZero)
{
    Launcher.TopCursor = 3;
    step(PAD_CROSS);
    // host.finished holds the exit status the launcher passed on, so 0 here is the status and not
    // a count.
    EXPECT_EQ(host.finished, 0);
}

TEST_F(LauncherPages, SettingsAndOnlineLeadToPagesThatGoBack)
{
    // The settings' categories go back from BACK (five rows down) or by TRIANGLE anywhere.
    struct Way {
        int32_t row, page;
        const char *first;
        int32_t downs;
        uint32_t back;
    };
    // downs is the number of presses from the first row to BACK: five among the settings'
    // categories, two on the online page. With TRIANGLE it is 0, since that button goes back from
    // any row, while CROSS and START do so only on BACK.
    const Way ways[] = {{2, LAUNCHER_CATEGORIES, "GAME", 0, PAD_TRIANGLE}, {2, LAUNCHER_CATEGORIES, "GAME", 5, PAD_CROSS},
                        {2, LAUNCHER_CATEGORIES, "GAME", 5, PAD_START},   {1, LAUNCHER_ONLINE, "HOST GAME", 0, PAD_TRIANGLE},
                        {1, LAUNCHER_ONLINE, "HOST GAME", 2, PAD_START},   {1, LAUNCHER_ONLINE, "HOST GAME", 2, PAD_CROSS}};
    for (const Way &w : ways) {
        Launcher.TopCursor = w.row;
        EXPECT_EQ(step(PAD_CROSS), 402);
        EXPECT_EQ(Launcher.Screen, w.page) << "row " << w.row;
        EXPECT_EQ(row_text(4), w.first);
        for (int32_t i = 0; i < w.downs; i++)
            EXPECT_EQ(step(PAD_DOWN), 400);
        for (int32_t i = 0; i < 5; i++)
            step();
        EXPECT_EQ(Launcher.Screen, w.page) << "a page waits for its BACK";
        EXPECT_EQ(step(w.back), 402);
        EXPECT_EQ(Launcher.Screen, LAUNCHER_TOP) << "row " << w.row << ", buttons " << w.back;
        // Read without another step: the frame that takes the page back must already have drawn
        // the top page's rows over those of the page it left.
        EXPECT_EQ(row_text(4), "PLAY") << "the top page's rows are back";
    }
}

TEST_F(LauncherPages, TheMouseHoversChoosesAndScrolls)
{
    // Rows are 34 units tall from y -60, within 160 units of the middle.
    struct Point {
        float x, y;
        int32_t left, right, wheel;
        int32_t cursor, page;
    };
    // The points are tried in order and a miss keeps the cursor of the point before. Row k starts
    // at -60 + 34 * k, so y 42 is the top of row 3, while y 80 is past its end at 76 and x 170 is
    // outside the 160. Wheel 1 goes up a row and -1 down. The last two open SETTINGS with a click
    // and go back with a right click.
    const Point points[] = {
        {0, -60, 0, 0, 0, 0, LAUNCHER_TOP},     {0, -26, 0, 0, 0, 1, LAUNCHER_TOP},
        {150, 42, 0, 0, 0, 3, LAUNCHER_TOP},    {170, -60, 0, 0, 0, 3, LAUNCHER_TOP},
        {0, 80, 0, 0, 0, 3, LAUNCHER_TOP},      {0, -100, 0, 0, 0, 3, LAUNCHER_TOP},
        {0, 100, 0, 0, 1, 2, LAUNCHER_TOP},     {0, 100, 0, 0, -1, 3, LAUNCHER_TOP},
        {0, 8, 1, 0, 0, 2, LAUNCHER_CATEGORIES}, {0, 8, 0, 1, 0, 2, LAUNCHER_TOP},
    };
    for (const Point &p : points) {
        mouse(p.x, p.y, p.left, p.right, p.wheel);
        EXPECT_EQ(Launcher.TopCursor, p.cursor) << "at " << p.x << ", " << p.y;
        EXPECT_EQ(Launcher.Screen, p.page) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(LauncherPages, AClickOnTheWebLinkOpensItAndDoesNothingElse)
{
    Launcher.FootLink = {500, 1, 620, 474};
    Launcher.TopCursor = 0;
    // The link is placed in screen positions from the top left corner, but the mouse counts from
    // the middle of a 640 by 480 screen, so 320 and 240 are taken off.
    mouse(560 - 320, 470 - 240, 1);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], LauncherWebAddress);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_TOP);
    mouse(560 - 320, 460 - 240, 1); // above the link
    EXPECT_EQ(host.opened.size(), 1u);
}

TEST_F(LauncherPages, PlayWithTwoControllersShowsThePlayersPage)
{
    // The empty slot in the middle is closed on the way in: the third controller becomes PLAYER 2
    // and slot 2 is left free. That is why its old press is looked for at pressed[1] below.
    plug({"Pad one", nullptr, "pad_two (wireless)"});
    host.pressed[2] = PAD_CROSS; // pressed before: dropped on the way in
    to_players();
    EXPECT_GE(host.closings, 1);
    EXPECT_EQ(host.pressed[1], 0);
    step();
    // Each player has two rows, the label at 10 + 2 * slot and the controller's name right after
    // it at 11 + 2 * slot.
    EXPECT_EQ(row_text(10), "PLAYER 1");
    EXPECT_EQ(row_text(11), "PAD ONE");
    EXPECT_EQ(row_text(12), "PLAYER 2");
    EXPECT_EQ(row_text(13), "PAD TWO WIRELESS");
    EXPECT_EQ(row_text(14), "PLAYER 3");
    EXPECT_EQ(row_text(15), "-");
    EXPECT_EQ(row_colour(10), 0);
    EXPECT_EQ(row_colour(14), 3) << "no controller in slot 3";
    EXPECT_EQ(row_text(2), "PRESS UP OR DOWN ON A CONTROLLER TO MOVE IT");
    EXPECT_EQ(row_text(3), "START TO PLAY, \xFE BACK");
    EXPECT_TRUE(host.buzzes.empty()) << "the dropped press lit nothing";
}

TEST_F(LauncherPages, ControllersMoveBetweenPlayerRows)
{
    plug({"A", "B", "C", "D"});
    to_players();
    struct Press {
        int32_t slot;
        uint32_t bits;
        const char *order; // the controllers in slots 0..3 after it
        int32_t lit;       // the row lit
        int32_t buzzed;
    };
    // The presses build on one another, and slot is where the controller is at that moment. The
    // fourth takes BACD, where slot 2 holds C, and DOWN swaps it with D to give BADC. At the first
    // and last row a press outwards changes nothing but still lights the row and buzzes the
    // controller.
    const Press presses[] = {
        {1, PAD_UP, "BACD", 0, 0},    // up a row
        {0, PAD_UP, "BACD", 0, 0},    // the first row: lit instead
        {3, PAD_DOWN, "BACD", 3, 3},  // the last row: lit instead
        {2, PAD_DOWN, "BADC", 3, 3},  // down a row
        {1, PAD_CROSS, "BADC", 1, 1}, // any other button lights the row
    };
    for (const Press &p : presses) {
        // The list is emptied before each press, so exactly one buzz must come from that press.
        host.buzzes.clear();
        host.pressed[p.slot] = (int32_t)p.bits;
        step();
        std::string order;
        for (const char *name : host.names)
            order += name ? name : "-";
        EXPECT_EQ(order, p.order) << "slot " << p.slot << " pressed " << p.bits;
        EXPECT_EQ(Launcher.PlayerLit[p.lit], LauncherLitFrames) << "slot " << p.slot;
        ASSERT_EQ(host.buzzes.size(), 1u) << "slot " << p.slot;
        EXPECT_EQ(host.buzzes[0], p.buzzed);
        EXPECT_EQ(row_colour(10 + 2 * p.lit), 2);
        EXPECT_EQ(row_colour(11 + 2 * p.lit), 8);
    }
    // A row that moved away is no longer lit; a lit row fades after 40 steps.
    host.pressed[2] = PAD_UP;
    step();
    EXPECT_EQ(Launcher.PlayerLit[2], 0);
    EXPECT_EQ(Launcher.PlayerLit[1], LauncherLitFrames);
    for (int32_t i = 0; i < LauncherLitFrames; i++)
        step();
    EXPECT_EQ(Launcher.PlayerLit[1], 0);
    EXPECT_EQ(row_colour(12), 0);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_PLAYERS);
}

TEST_F(LauncherPages, AnUnpluggedControllersGapIsClosed)
{
    plug({"A", "B", "C"});
    to_players();
    // Pulling a controller out is only a null name here; the next step notices it and moves those
    // behind it up, so C takes PLAYER 2.
    host.names[1] = nullptr; // B pulled out
    step();
    EXPECT_STREQ(host.names[0], "A");
    EXPECT_STREQ(host.names[1], "C");
    EXPECT_EQ(host.names[2], nullptr);
    EXPECT_EQ(row_text(13), "C");
    EXPECT_EQ(row_text(15), "-");
    // The name appears in slot 3 while slot 2 is free, and one step brings it forward, which keeps
    // the used slots together from the front.
    host.names[3] = "E"; // a new one plugged in takes the first free row
    step();
    EXPECT_STREQ(host.names[2], "E");
}

TEST_F(LauncherPages, ThePlayersPageGoesBackOrStarts)
{
    struct Leave {
        const char *what;
        // Controllers have their own words in host.pressed, one for each slot, while step() writes
        // pad 0's word that the other pages read. The players page must answer to both, as well as
        // to the mouse.
        int32_t slot; // -1: pad 0's word, -2: a right click, -3: a click on the bottom line
        uint32_t bits;
        bool started;
    };
    const Leave leaves[] = {
        {"TRIANGLE on the second controller", 1, PAD_TRIANGLE, false},
        {"pad 0's TRIANGLE", -1, PAD_TRIANGLE, false},
        {"a right click", -2, 0, false},
        {"START on the second controller", 1, PAD_START, true},
        {"pad 0's START", -1, PAD_START, true},
        {"a click on the bottom line", -3, 0, true},
    };
    for (const Leave &l : leaves) {
        // Half of these cases start the game and turn the launcher setting off, so each begins
        // from a new SetUp().
        SetUp();
        plug({"A", "B"});
        to_players();
        testing::internal::CaptureStdout();
        int32_t sound;
        if (l.slot >= 0) {
            host.pressed[l.slot] = (int32_t)l.bits;
            sound = step();
        } else if (l.slot == -1) {
            sound = step(l.bits);
        } else if (l.slot == -2) {
            sound = mouse(100, -150, 0, 1);
        } else {
            sound = mouse(-200, 200, 1);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(sound, 402) << l.what;
        // Starting doesn't change Launcher.Screen: it is still the players page in that frame. The
        // printed line and the launcher setting are what tell a start from going back.
        EXPECT_EQ(Launcher.Screen, l.started ? LAUNCHER_PLAYERS : LAUNCHER_TOP) << l.what;
        EXPECT_EQ(out.find("launcher: play at vblank") != std::string::npos, l.started) << l.what << ": " << out;
        EXPECT_EQ(settings()->launcher, l.started ? 0 : 1) << l.what;
    }
}

} // namespace

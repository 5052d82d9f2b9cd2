// The menu mouse: scripted pointer moves, clicks, the right button and the wheel over a menu
// that registers its rows each step become pad-0 words one at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/pads.h"
#include "game/text/mouse.h"
#include "pc/host/host.h"
#include "pc/host/host_local.h"
#include "pc/host/platform.h"
#include "game/shell/shell.h"
#include "game/text/systext.h"

namespace {

// A vertical menu of five rows, 40 units apart from y 100, between x 200 and 440; it moves
// its choice one row on Down or Up (Right and Left when horizontal), as a pad menu does.
struct Menu : testing::Test {
    int32_t choice = 1, kind = 0, pad = 0;
    bool follows = true;
    std::vector<int32_t> sent;

    void SetUp() override
    {
        host_input_reset();
        menu_mouse_reset();
        MouseButtons = 0;
    }
    void TearDown() override
    {
        host_input_reset();
        menu_mouse_reset();
        MouseButtons = 0;
    }
    void register_rows(int16_t extra = 0)
    {
        menu_mouse_list(pad, choice, kind);
        for (int32_t r = 0; r < 5; r++)
            menu_mouse_row(r, 200, 100 + 40 * r, 440, 130 + 40 * r, extra);
    }
    // One step: the mouse acts, the menu reads its pad word and registers again.
    int32_t step(int16_t extra = 0)
    {
        menu_mouse_step();
        const int32_t word = MouseButtons;
        sent.push_back(word);
        if (follows) {
            const bool across = kind & MOUSE_HORIZONTAL;
            if (word == (int32_t)(across ? PAD_RIGHT : PAD_DOWN))
                choice++;
            if (word == (int32_t)(across ? PAD_LEFT : PAD_UP))
                choice--;
        }
        register_rows(extra);
        return word;
    }
    // The pointer at a point of the 640 x 480 space (the host counts from the centre).
    static void point(int32_t x, int32_t y, int32_t left = 0, int32_t right = 0, int32_t wheel = 0)
    {
        host_pretend_mouse(x - 320, y - 240, left, right, wheel);
    }
};

TEST_F(Menu, AClickWalksTheCursorToTheRowThenConfirms)
{
    register_rows();
    point(300, 100 + 40 * 3 + 10, 1); // the fourth row
    for (int i = 0; i < 6; i++)
        step();
    const std::vector<int32_t> expected = {PAD_DOWN, 0, PAD_DOWN, 0, PAD_CROSS, 0};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(choice, 3);
}

TEST_F(Menu, ANavigationPressWaitsForTheMenuToMove)
{
    follows = false;
    register_rows();
    point(300, 100 + 40 * 3 + 10, 1);
    for (int i = 0; i < 12; i++)
        step();
    // Down, then 8 steps without the menu moving (the first one after any word), then the
    // target is dropped: nothing more is sent.
    std::vector<int32_t> expected(12, 0);
    expected[0] = PAD_DOWN;
    EXPECT_EQ(sent, expected);
}

TEST_F(Menu, HoverMovesWithoutConfirmingAndClicksOnHalvesSendLeftOrRight)
{
    register_rows();
    point(300, 100 + 40 * 2 + 5); // moved over the third row, no click
    for (int i = 0; i < 4; i++)
        step();
    EXPECT_EQ(sent, (std::vector<int32_t>{PAD_DOWN, 0, 0, 0}));
    EXPECT_EQ(choice, 2);

    struct Case {
        int32_t x;
        int32_t word;
    } cases[] = {{250, PAD_LEFT}, {320, PAD_RIGHT}, {439, PAD_RIGHT}};
    for (const Case &c : cases) {
        sent.clear();
        menu_mouse_reset(); // this step's rows are the halved ones only
        register_rows(MOUSE_HALVES);
        point(c.x, 100 + 40 * 2 + 5, 1);
        step(MOUSE_HALVES);
        step(MOUSE_HALVES);
        EXPECT_EQ(sent, (std::vector<int32_t>{c.word, 0})) << "x " << c.x;
    }
}

TEST_F(Menu, PressRowsSendTheirWordsAndNeverMoveTheCursor)
{
    menu_mouse_list(0, choice, 0);
    menu_mouse_row(0, 200, 100, 440, 130, 0);
    menu_mouse_press(0x80, 0x20);
    point(210, 110, 1);
    menu_mouse_step();
    EXPECT_EQ(MouseButtons, 0x80);
    menu_mouse_list(0, choice, 0);
    menu_mouse_row(0, 200, 100, 440, 130, 0);
    menu_mouse_press(0x80, 0x20);
    menu_mouse_step();
    EXPECT_EQ(MouseButtons, 0) << "a step without a word after each";
    menu_mouse_list(0, choice, 0);
    menu_mouse_row(0, 200, 100, 440, 130, 0);
    menu_mouse_press(0x80, 0x20);
    point(400, 110, 1);
    menu_mouse_step();
    EXPECT_EQ(MouseButtons, 0x20);
}

TEST_F(Menu, TheRightButtonIsBackUnlessTheListSaysNot)
{
    register_rows();
    point(50, 50, 0, 1);
    EXPECT_EQ(step(), (int32_t)PAD_TRIANGLE);
    kind = MOUSE_NO_BACK;
    register_rows();
    step();
    point(50, 50, 0, 1);
    EXPECT_EQ(step(), 0);
}

TEST_F(Menu, TheWheelStepsAHorizontalListOnePressAtATime)
{
    kind = MOUSE_HORIZONTAL;
    register_rows();
    point(50, 50, 0, 0, -2);
    for (int i = 0; i < 4; i++)
        step();
    EXPECT_EQ(sent, (std::vector<int32_t>{PAD_RIGHT, 0, PAD_RIGHT, 0}));
    EXPECT_EQ(choice, 3);
}

TEST_F(Menu, OtherPlayersListsAreNotDrivenOffline)
{
    pad = 1;
    register_rows();
    point(300, 100 + 40 * 3 + 10, 1);
    for (int i = 0; i < 3; i++)
        step();
    EXPECT_EQ(sent, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(MouseMenus, 0) << "the host is told that no menu uses the mouse";
}

// Online, the lists the mouse drives are those of this machine's first player (the online calls
// the program fills in); with them unfilled the mouse plays as offline: player 1's.
int32_t pretend_online() { return 1; }
int32_t pretend_offline() { return 0; }
int32_t second_player_is_mine(int32_t player) { return player == 1 ? 0 : -1; }

TEST_F(Menu, OnlineTheListOfThisMachinesFirstPlayerIsDriven)
{
    struct Case {
        const char *what;
        MouseOnlineCalls calls;
        int32_t pad;
        bool driven;
    };
    const Case cases[] = {
        {"unfilled, player 1's list", {nullptr, nullptr}, 0, true},
        {"unfilled, player 2's list", {nullptr, nullptr}, 1, false},
        {"offline, player 1's list", {pretend_offline, second_player_is_mine}, 0, true},
        {"online, another machine's player 1", {pretend_online, second_player_is_mine}, 0, false},
        {"online, this machine's first player", {pretend_online, second_player_is_mine}, 1, true},
    };
    const MouseOnlineCalls filled = MenuMouseOnline;
    for (const Case &c : cases) {
        menu_mouse_reset();
        host_input_reset();
        MouseButtons = 0;
        sent.clear();
        choice = 1;
        MenuMouseOnline = c.calls;
        pad = c.pad;
        register_rows();
        point(300, 100 + 40 * 3 + 10, 1);
        step();
        const int32_t expected = c.driven ? (int32_t)PAD_DOWN : 0;
        EXPECT_EQ(sent[0], expected) << c.what << ": expected " << expected << ", got " << sent[0];
    }
    MenuMouseOnline = filled;
}

// A menu that moves its choice only 20 steps after the press: offline the mouse gave up waiting
// after 8 steps, online it waits 40 and walks on to the row.
TEST_F(Menu, OnlineANavigationPressWaitsLonger)
{
    struct Case {
        const char *what;
        MouseOnlineCalls calls;
        int32_t pad; // the list of the machine's first player
        bool walks_on;
    };
    const Case cases[] = {
        {"offline", {pretend_offline, second_player_is_mine}, 0, false},
        {"online", {pretend_online, second_player_is_mine}, 1, true},
    };
    const MouseOnlineCalls filled = MenuMouseOnline;
    for (const Case &c : cases) {
        menu_mouse_reset();
        host_input_reset();
        MouseButtons = 0;
        sent.clear();
        choice = 1;
        MenuMouseOnline = c.calls;
        pad = c.pad;
        follows = false;
        register_rows();
        point(300, 100 + 40 * 3 + 10, 1);
        for (int i = 0; i < 20; i++)
            step();
        choice++; // the menu moves at last
        follows = true;
        int32_t downs = 0;
        for (int i = 0; i < 6; i++)
            downs += step() == (int32_t)PAD_DOWN;
        EXPECT_EQ(sent[0], (int32_t)PAD_DOWN) << c.what;
        EXPECT_EQ(downs > 0, c.walks_on) << c.what << ": expected " << (c.walks_on ? "more" : "no more")
                                         << " presses after the late move, got " << downs;
    }
    MenuMouseOnline = filled;
}

TEST_F(Menu, ABusyMenuKeepsTheConfirmUntilItCanTakeIt)
{
    kind = MOUSE_BUSY;
    register_rows();
    point(300, 100 + 40 * 1 + 10, 1); // the row already chosen
    step();
    kind = 0; // the menu registers itself no longer busy at the end of the next step
    step();
    EXPECT_EQ(sent, (std::vector<int32_t>{0, 0})) << "busy: the confirm waits";
    step();
    EXPECT_EQ(sent.back(), (int32_t)PAD_CROSS) << "sent once the menu is no longer busy";
}

TEST_F(Menu, APointerLeftOfTheCentreByLessThanAUnitIsLeftOfIt)
{
    menu_mouse_list(0, 1, 0); // the second row chosen
    menu_mouse_row(0, 200, 100, 319, 130, 0);
    menu_mouse_row(1, 320, 100, 440, 130, 0);
    Mouse = HostMouse{-0.5f, -120.0f, 1, 1, 0, 0, 0}; // moved to (319.5, 120)
    menu_mouse_step();
    EXPECT_EQ(MouseButtons, (int32_t)PAD_UP) << "319.5 lies in the first row, which ends at 319";
}

TEST_F(Menu, DrawnTextsGiveTheirBoxesToRowsOfTheNextStep)
{
    static const int owner = 0;
    ScreenRecord screen = {0, 0, 640, 240, {0, 0, 640, 240}};
    ScreenRect = &screen;
    FontPage = 0;
    SysFontWidth[0]['A'] = 16;
    SysFontWidth[0][0] = 20;
    menu_mouse_drawn(&owner, 100, 200, "AA");
    menu_mouse_sub(0, &owner, 0);
    EXPECT_EQ(MenuMouse.NumLists, 0);
    menu_mouse_step();
    menu_mouse_list(0, 0, 0);
    menu_mouse_sub(0, &owner, 0);
    ScreenRect = nullptr;
    ASSERT_EQ(MenuMouse.Lists[0].rows, 1) << "the box drawn last step";
    const MouseRow &r = MenuMouse.Lists[0].row[0];
    EXPECT_EQ(r.left, 100 - 6);
    EXPECT_EQ(r.right, 100 + 32 + 6);
    EXPECT_EQ(r.top, 200 - 3);
    EXPECT_EQ(r.bottom, 200 + 28) << "line height 20 x 7 / 5";
}

// The whole way: a scripted click reaches the pad read, whose pad 0 word carries the mouse's.
TEST_F(Menu, AScriptedClickBecomesPadZeroPressesInThePadRead)
{
    NoWindow = 1;
    register_rows();
    point(300, 100 + 40 * 2 + 10, 1); // the third row, one below the choice
    std::vector<int32_t> held;
    for (int i = 0; i < 4; i++) {
        pads_read();
        held.push_back((int32_t)Pads[0].buttons);
        if (Pads[0].buttons & PAD_DOWN)
            choice++;
        register_rows();
    }
    NoWindow = 0;
    EXPECT_EQ(held, (std::vector<int32_t>{PAD_DOWN, 0, PAD_CROSS, 0}));
    EXPECT_EQ(choice, 2);
}

} // namespace

// The launcher's online pages over a pretend lobby: the online page's rows and what each does
// (with the real lobby, and with a pretend one), the host's lobby with its advice lines, and
// finding, typing and joining games.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/maths.h"
#include "game/level/enginepool.h"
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

#include "game/level/retry.h"
#include "net/net.h"
#include "launcher_fixture.h"

namespace {

struct OnlinePagesBase : LauncherFixture {};

// A lobby the test sets up: what it reports, and the calls it was asked.
struct PretendLobby {
    // The tests use state 2 for an open lobby while hosting, 4 for asking to join, 5 for waiting
    // in the host's lobby, 6 for the game going online and 7 for a failure. Machine indices such
    // as me count from 0.
    int32_t state = 1, host_ok = 1, join_ok = 1, machines = 0, me = 0, router = 0;
    std::vector<std::pair<std::string, int32_t>> found; // address, machine count
    // Address and name. An empty name is the plain local network, and a name marks a virtual one
    // that gets an advice line of its own.
    std::vector<std::pair<std::string, std::string>> networks{{"192.168.1.5", ""}};
    // pads and texts are indexed by machine without a check, so both need an entry for each
    // machine that a test counts in machines.
    std::vector<int32_t> pads{1, 1, 1, 1};
    std::vector<std::string> texts{"", "192.168.1.7, 12 ms", "", ""};
    int32_t typed = 0;
    // The calls that change something, by name and in order, each followed by a space. Plain
    // queries such as the state aren't noted, so the pages may ask them as often as they like.
    std::string calls;
};
PretendLobby *Lobby;

// Cuts the text to the caller's buffer and ends it with a zero, as the pages' buffers have a fixed
// size.
void put(char *text, int32_t size, const std::string &s) { snprintf(text, (size_t)size, "%s", s.c_str()); }

// Filled in by position, so the order has to follow the members of LauncherLobbyCalls. The lambdas
// become plain function pointers and can't capture anything, which is why they reach the test's
// lobby through the global pointer.
const LauncherLobbyCalls PretendLobbyCalls = {
    [](const char *) { Lobby->calls += "host "; return Lobby->host_ok; },
    [] { Lobby->calls += "find "; },
    [](const char *t) { Lobby->calls += std::string("join ") + t + " "; return Lobby->join_ok; },
    [] { Lobby->calls += "leave "; },
    [] { Lobby->calls += "start "; },
    [] { return Lobby->state; },
    [] { return "Online play: the host is full"; },
    [] { return Lobby->machines; },
    [] { return Lobby->me; },
    [](int32_t i, char *text, int32_t size) { put(text, size, Lobby->texts[(size_t)i]); return Lobby->pads[(size_t)i]; },
    [](int32_t i, char *text, int32_t size) {
        // The result 0 marks the end of the list. A found game therefore has to have a machine
        // count of at least 1, or the ones after it could be missed.
        if (i >= (int32_t)Lobby->found.size())
            return 0;
        put(text, size, Lobby->found[(size_t)i].first);
        return Lobby->found[(size_t)i].second;
    },
    [] { return Lobby->router; },
    [](int32_t i, char *text, int32_t size, const char **name) {
        if (i >= (int32_t)Lobby->networks.size())
            return 0;
        // The address is copied, but the name is handed out as a pointer into the lobby's own
        // string. It stays good only until the test replaces the networks.
        put(text, size, Lobby->networks[(size_t)i].first);
        *name = Lobby->networks[(size_t)i].second.c_str();
        return 1;
    },
    [] { return "K7QX2M"; },
    [] { Lobby->calls += "online "; },
    [] {
        // Reading takes the character away, so a key set by a test counts for one read and a later
        // step doesn't type it again.
        const int32_t t = Lobby->typed;
        Lobby->typed = 0;
        return t;
    },
};

struct OnlinePages : OnlinePagesBase {
    void SetUp() override
    {
        // The titles are started first. The pretend calls go in only after Lobby points at this
        // test's lobby, because each of them that uses the lobby goes through that pointer.
        OnlinePagesBase::SetUp();
        Lobby = &lobby;
        LauncherLobby = PretendLobbyCalls;
    }
    void TearDown() override
    {
        LauncherLobby = LauncherLobbyDefaults;
        OnlinePagesBase::TearDown();
    }
    // Takes the real way in, with CROSS on the top page's second row. The launcher has to be on
    // its top page for this.
    void to_online()
    {
        Launcher.TopCursor = 1;
        step(PAD_CROSS);
        ASSERT_EQ(Launcher.Screen, LAUNCHER_ONLINE);
    }
    // Steps once and gives what was printed instead of the sound asked for. An empty string shows
    // that nothing was logged in that step.
    std::string quiet_step(uint32_t buttons = 0)
    {
        testing::internal::CaptureStdout();
        step(buttons);
        return testing::internal::GetCapturedStdout();
    }
    PretendLobby lobby;
};

TEST_F(OnlinePages, TheOnlinePageShowsItsThreeRows)
{
    to_online();
    const char *rows[] = {"HOST GAME", "JOIN GAME", "BACK", "", "", ""};
    // The page's choices begin at row 4, and the three rows after BACK have to be empty. Colour 2
    // marks the chosen row and 0 the others.
    for (int32_t k = 0; k < 6; k++) {
        EXPECT_EQ(row_text(4 + k), rows[k]) << k;
        EXPECT_EQ(row_colour(4 + k), k == 0 ? 2 : 0) << k;
    }
    EXPECT_EQ(row_text(3), "PRESS UP - DOWN TO CHOOSE, \xFC BUTTON TO SELECT");
    // step gives the sound asked for: 400 for a move of the cursor and -1 for none, so a press at
    // either end neither moves nor sounds.
    EXPECT_EQ(step(PAD_UP), -1) << "UP stops at HOST GAME";
    EXPECT_EQ(step(PAD_DOWN), 400);
    EXPECT_EQ(step(PAD_DOWN), 400);
    EXPECT_EQ(step(PAD_DOWN), -1) << "DOWN stops at BACK";
    EXPECT_EQ(row_colour(6), 2);
}

// The real lobby behind the rows, on this machine's own address and a port that a socket of
// the test holds already, so hosting is refused and finding finds nobody.
TEST_F(OnlinePages, EachRowActsOnTheRealLobby)
{
    LauncherLobby = LauncherLobbyDefaults;
    int held = socket(AF_INET, SOCK_DGRAM, 0);
    // The port is left at 0, so the system picks a free one at bind and getsockname tells which.
    // The socket stays open until the end, because holding the port is what makes hosting fail.
    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(held, (sockaddr *)&at, sizeof at), 0);
    socklen_t length = sizeof at;
    getsockname(held, (sockaddr *)&at, &length);
    NetOptions options = {};
    options.local = 1;
    options.port = ntohs(at.sin_port);
    net_configure(&options);
    struct Case {
        int32_t row;
        uint32_t press;
        int32_t page;
        const char *out;
        const char *line1;
    };
    // START does the same as CROSS on HOST GAME, and TRIANGLE goes back to the top page whichever
    // row is chosen. The refusal is printed as a full sentence, while row 2 has it in capitals and
    // only up to the word ONE.
    const Case cases[] = {
        {0, PAD_CROSS, LAUNCHER_ONLINE, "online: Can't host a game: is this PC hosting one already?\n",
         "CAN'T HOST A GAME: IS THIS PC HOSTING ONE"},
        {0, PAD_START, LAUNCHER_ONLINE, "online: Can't host a game: is this PC hosting one already?\n",
         "CAN'T HOST A GAME: IS THIS PC HOSTING ONE"},
        {1, PAD_CROSS, LAUNCHER_JOINING, "", "A GAME ON YOUR NETWORK SHOWS HERE BY ITSELF"},
        {2, PAD_CROSS, LAUNCHER_TOP, "", ""},
        {1, PAD_TRIANGLE, LAUNCHER_TOP, "", ""},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh launcher, and one step lets the top page come up before
        // to_online presses a button on it.
        Launcher = LauncherState{};
        step();
        to_online();
        Launcher.OnlineCursor = c.row;
        const std::string out = quiet_step(c.press);
        EXPECT_EQ(out, c.out) << c.row;
        EXPECT_EQ(Launcher.Screen, c.page) << c.row;
        EXPECT_EQ(row_text(2), c.line1) << c.row;
        // Thirty idle steps show that the page doesn't change by itself, neither after a refused
        // hosting nor while finding nobody.
        for (int32_t i = 0; i < 30; i++)
            quiet_step();
        EXPECT_EQ(Launcher.Screen, c.page) << "the page waits: " << c.row;
        if (c.page == LAUNCHER_JOINING) {
            EXPECT_EQ(row_text(10), "CODE");
            EXPECT_EQ(row_text(3), "UP - DOWN CHOOSE, \xFC BUTTON TO JOIN, \xFE BACK");
            EXPECT_EQ(step(PAD_TRIANGLE), 402);
            EXPECT_EQ(Launcher.Screen, LAUNCHER_ONLINE);
        }
    }
    // The lobby is closed first, while the test's options still hold. Then the options are cleared
    // and the port is released, so that nothing is left for the next test.
    net_lobby_reset();
    NetOptions none = {};
    net_configure(&none);
    close(held);
}

// Goes through a hosted lobby from empty to started. Each machine has two text rows, its label at
// 10 + 2 * i and its details at 11 + 2 * i, and the waiting line takes the details' place after
// the last machine.
TEST_F(OnlinePages, HostingShowsTheMachinesAndTheAdvice)
{
    to_online();
    EXPECT_EQ(quiet_step(PAD_CROSS), "launcher: hosting\n");
    ASSERT_EQ(Launcher.Screen, LAUNCHER_HOSTING);
    lobby.state = 2;
    // With the router not asked there is no code to give out, so the advice is the local address
    // alone and the second advice line, row 30, stays empty.
    EXPECT_EQ(quiet_step(), "launcher: router not asked\n");
    EXPECT_EQ(quiet_step(), "") << "logged once";
    EXPECT_EQ(row_text(11), "WAITING FOR SOMEONE TO JOIN");
    EXPECT_EQ(row_text(2), "THE OTHERS JOIN AT 192.168.1.5");
    EXPECT_EQ(row_text(30), "");
    EXPECT_EQ(row_text(3), "\xFE BACK");
    step(PAD_START);
    EXPECT_EQ(lobby.calls, "host ") << "START with the host alone does nothing";
    lobby.machines = 2;
    // The second machine brings two pads. It keeps a single row, labelled PLAYER 2, and the number
    // of its players is added to the details.
    lobby.pads = {1, 2, 1, 1};
    step();
    EXPECT_EQ(row_text(10), "PLAYER 1");
    EXPECT_EQ(row_text(11), "THIS PC");
    EXPECT_EQ(row_text(12), "PLAYER 2");
    // The lobby's text comes out in capitals, so "12 ms" is shown as "12 MS".
    EXPECT_EQ(row_text(13), "192.168.1.7, 12 MS, 2 PLAYERS");
    EXPECT_EQ(row_text(15), "WAITING FOR SOMEONE TO JOIN");
    EXPECT_EQ(row_text(3), "START TO PLAY, \xFE BACK");
    step(PAD_START);
    EXPECT_EQ(lobby.calls, "host start ");
    // START only asked the lobby to start. The launcher goes online when the lobby reports state
    // 6, one step later here.
    lobby.state = 6;
    step();
    EXPECT_EQ(lobby.calls, "host start online ");
}

TEST_F(OnlinePages, TheOpenRouterAndTwoVirtualNetworksCycleTwoPairs)
{
    to_online();
    lobby.state = 2;
    lobby.router = 2;
    // One plain network and two named ones. Only the named ones are logged, and they fill the
    // second pair of advice lines.
    lobby.networks = {{"192.168.1.5", ""}, {"100.64.0.2", "TAILSCALE"}, {"10.8.0.3", "ZT"}};
    EXPECT_EQ(quiet_step(PAD_CROSS), "launcher: hosting\n");
    EXPECT_EQ(quiet_step(), "launcher: router open\n"
                                     "launcher: on TAILSCALE, they join at 100.64.0.2\n"
                                     "launcher: on ZT, they join at 10.8.0.3\n");
    // The pairs change places every 300 frames: count 0 shows the code, 300 the virtual networks,
    // and 600 is back at the code.
    GameFrameCount = 0;
    step();
    EXPECT_EQ(row_text(2), "PLAYERS ELSEWHERE JOIN WITH THE CODE K7QX2M");
    EXPECT_EQ(row_text(30), "ON YOUR NETWORK, THE GAME SHOWS BY ITSELF");
    GameFrameCount = 300;
    step();
    EXPECT_EQ(row_text(2), "ON TAILSCALE, THEY JOIN AT 100.64.0.2");
    EXPECT_EQ(row_text(30), "ON ZT, THEY JOIN AT 10.8.0.3");
    GameFrameCount = 600;
    step();
    EXPECT_EQ(row_text(2), "PLAYERS ELSEWHERE JOIN WITH THE CODE K7QX2M");
    EXPECT_EQ(step(PAD_TRIANGLE), 402);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_ONLINE);
    EXPECT_EQ(lobby.calls, "host leave ");
}

TEST_F(OnlinePages, FoundGamesKeepTheCursorOnCode)
{
    to_online();
    Launcher.OnlineCursor = 1;
    lobby.found = {{"192.168.1.7", 1}, {"192.168.1.8", 2}};
    EXPECT_EQ(quiet_step(PAD_CROSS), "");
    // Two games turned up at once, but the log names only the last of them.
    EXPECT_EQ(quiet_step(), "launcher: found a game at 192.168.1.8\n");
    EXPECT_EQ(row_text(10), "GAME 1");
    // The second game's details are at row 11 + 2 * 1 = 13, with its machine count as "2 HERE".
    // CODE comes after the games, so two of them put it at row 10 + 2 * 2 = 14.
    EXPECT_EQ(row_text(13), "192.168.1.8, 2 HERE");
    EXPECT_EQ(row_text(14), "CODE");
    EXPECT_EQ(Launcher.JoinCursor, 0);
    // CODE's place in the cursor's count is the number of games, so two presses down from game 0
    // reach it at 2.
    step(PAD_DOWN);
    step(PAD_DOWN);
    step();
    EXPECT_EQ(Launcher.JoinCursor, 2);
    EXPECT_EQ(row_colour(14), 2);
    // A third game takes place 2, where CODE was, and moves CODE to 3 and row 16. The cursor has
    // to move along, or the player's next press would join the new game instead.
    lobby.found.push_back({"192.168.1.9", 1});
    EXPECT_EQ(quiet_step(), "launcher: found a game at 192.168.1.9\n");
    EXPECT_EQ(Launcher.JoinCursor, 3) << "the cursor stays on CODE";
    EXPECT_EQ(row_text(16), "CODE");
}

TEST_F(OnlinePages, TypingEditsTheCodeWithKeysAndPad)
{
    struct Case {
        const char *what;
        std::vector<std::pair<int32_t, uint32_t>> inputs; // typed character, pad
        const char *text;
    };
    const Case cases[] = {
        {"A then UP gives B", {{'A', 0}, {0, PAD_UP}}, "B"},
        {"DOWN on 0 gives the dot", {{'0', 0}, {0, PAD_DOWN}}, "."},
        {"UP on the dot wraps to 0", {{'.', 0}, {0, PAD_UP}}, "0"},
        {"UP skips I", {{'H', 0}, {0, PAD_UP}}, "J"},
        {"RIGHT on nothing gives 0", {{0, PAD_RIGHT}}, "0"},
        {"RIGHT repeats the last", {{'7', 0}, {0, PAD_RIGHT}}, "77"},
        {"LEFT and Backspace remove", {{'1', 0}, {'2', 0}, {'3', 0}, {0, PAD_LEFT}, {8, 0}}, "1"},
        {"a typed key comes first", {{'Q', PAD_UP}}, "Q"},
        {"sixteen keys keep fifteen",
         {{'1', 0}, {'2', 0}, {'3', 0}, {'4', 0}, {'5', 0}, {'6', 0}, {'7', 0}, {'8', 0}, {'9', 0}, {'0', 0},
          {'1', 0}, {'2', 0}, {'3', 0}, {'4', 0}, {'5', 0}, {'6', 0}, {0, PAD_RIGHT}},
         "123456789012345"},
    };
    for (const Case &c : cases) {
        Launcher = LauncherState{};
        step();
        to_online();
        Launcher.OnlineCursor = 1;
        step(PAD_CROSS);
        EXPECT_EQ(step(PAD_CROSS), 402) << "CROSS on CODE begins typing";
        ASSERT_TRUE(Launcher.Typing) << c.what;
        // Each pair is one step. Where both a key and a button come in the same step the key
        // counts alone, which is why Q with UP stays Q.
        for (const auto &[typed, pad] : c.inputs) {
            lobby.typed = typed;
            step(pad);
        }
        EXPECT_STREQ(Launcher.Address, c.text) << c.what;
        EXPECT_EQ(row_text(2), "THE HOST'S JOIN CODE, OR ITS ADDRESS") << c.what;
        EXPECT_EQ(row_text(3), "TYPE IT, THEN START TO JOIN") << c.what;
        // 27 is Escape, which ends the typing and so leaves the page ready for the next case.
        lobby.typed = 27;
        step();
        EXPECT_FALSE(Launcher.Typing) << c.what;
    }
}

// While typing, the keyboard's letters are letters even where they are bound to game buttons
// (S to TRIANGLE, Z to CROSS at first: the pad word then has the button too); TRIANGLE and CROSS
// count from the first controller itself, START from anywhere.
TEST_F(OnlinePages, TypingTakesBoundLettersAndOnlyTheControllersTriangleAndCross)
{
    // pad is the game's pad word, which bound keys feed as well, and controller is what the first
    // controller itself reports. A letter on a bound key has the button in pad alone.
    struct Case {
        const char *what;
        int32_t typed;
        uint32_t pad, controller;
        const char *text;
        bool typing;
        const char *calls;
    };
    const Case cases[] = {
        {"S, the TRIANGLE key", 'S', PAD_TRIANGLE, 0, "7S", true, ""},
        {"Z, the CROSS key", 'Z', PAD_CROSS, 0, "7Z", true, ""},
        {"the controller's TRIANGLE", 0, PAD_TRIANGLE, PAD_TRIANGLE, "7", false, ""},
        {"Escape", 27, 0, 0, "7", false, ""},
        {"the controller's CROSS", 0, PAD_CROSS, PAD_CROSS, "7", false, "join 7 find "},
        {"START (Return)", 0, PAD_START, 0, "7", false, "join 7 find "},
    };
    // With joining refused, an attempt shows as "join 7 find ": the join, then finding started
    // again.
    lobby.join_ok = 0;
    for (const Case &c : cases) {
        Launcher = LauncherState{};
        step();
        to_online();
        Launcher.OnlineCursor = 1;
        step(PAD_CROSS);
        step(PAD_CROSS);
        ASSERT_TRUE(Launcher.Typing) << c.what;
        // One character to begin with, so that a case shows whether the next input added to the
        // text, left it or joined with it.
        lobby.typed = '7';
        step();
        // Opening the page made calls too; they are dropped so that only those of the case's own
        // input are compared.
        lobby.calls.clear();
        lobby.typed = c.typed;
        // Goes to the pretend host, which hands the bits out once and clears them, like a newly
        // pressed button.
        host.pressed[0] = (int32_t)c.controller;
        quiet_step(c.pad);
        EXPECT_STREQ(Launcher.Address, c.text) << c.what;
        EXPECT_EQ(Launcher.Typing != 0, c.typing) << c.what;
        EXPECT_EQ(lobby.calls, c.calls) << c.what;
    }
}

TEST_F(OnlinePages, JoiningAcceptedRefusedAndLeft)
{
    to_online();
    Launcher.OnlineCursor = 1;
    lobby.found = {{"192.168.1.7", 1}};
    quiet_step(PAD_CROSS);
    quiet_step();
    lobby.join_ok = 0;
    lobby.calls.clear();
    EXPECT_EQ(quiet_step(PAD_CROSS), "");
    EXPECT_EQ(Launcher.Screen, LAUNCHER_JOINING) << "a refused join stays";
    // A refused join starts finding again at once, so the list keeps filling while the reason is
    // shown.
    EXPECT_EQ(lobby.calls, "join 192.168.1.7 find ");
    // The lobby's error is "Online play: the host is full". The page leaves out the part up to the
    // colon and shows the rest in capitals.
    EXPECT_EQ(row_text(2), "THE HOST IS FULL");
    lobby.join_ok = 1;
    lobby.state = 4;
    lobby.calls.clear();
    EXPECT_EQ(quiet_step(PAD_CROSS), "launcher: joining 192.168.1.7\n");
    EXPECT_EQ(Launcher.Screen, LAUNCHER_JOINED);
    // The join was accepted but the machine count is still 0, so the page shows only the address
    // it asked.
    EXPECT_EQ(quiet_step(), "") << "nothing to tell before the lobby lists its machines";
    EXPECT_EQ(row_text(10), "JOINED");
    EXPECT_EQ(row_text(11), "192.168.1.7");
    EXPECT_EQ(row_text(2), "ASKING TO JOIN");
    EXPECT_EQ(row_text(3), "\xFE LEAVE");
    lobby.state = 5;
    lobby.machines = 2;
    // The lobby counts machines from 0 and the log from 1, so index 1 is printed as "this one 2".
    lobby.me = 1;
    lobby.texts = {"192.168.1.7", "", "", ""};
    EXPECT_EQ(quiet_step(), "launcher: the lobby has 2, this one 2\n");
    EXPECT_EQ(row_text(11), "THE HOST, 192.168.1.7");
    EXPECT_EQ(row_text(13), "THIS PC");
    EXPECT_EQ(row_text(2), "WAITING FOR THE HOST TO START");
    EXPECT_EQ(quiet_step(), "") << "logged once";
    lobby.calls.clear();
    EXPECT_EQ(step(PAD_TRIANGLE), 402);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_JOINING);
    // The lobby is left before finding starts again, and the order of the two calls is part of the
    // check.
    EXPECT_EQ(lobby.calls, "leave find ");
    lobby.state = 7;
    // The page is set directly to save joining again. What matters is that state 7 on the joined
    // page goes back to finding and shows the reason.
    Launcher.Screen = LAUNCHER_JOINED;
    step();
    EXPECT_EQ(Launcher.Screen, LAUNCHER_JOINING) << "a failed lobby finds again";
    EXPECT_EQ(row_text(2), "THE HOST IS FULL");
}

TEST_F(OnlinePages, ClicksJoinAFoundGameAndATypedCode)
{
    to_online();
    Launcher.OnlineCursor = 1;
    lobby.found = {{"192.168.1.7", 1}};
    quiet_step(PAD_CROSS);
    quiet_step();
    // Rows are 34 units from y -84: the game at -84, CODE at -50.
    lobby.join_ok = 0;
    lobby.calls.clear();
    quiet_step();
    // The fifth value is the left button. With rows 34 units high, y -70 lies between -84 and -50
    // and so on the game, while -40 below lies between -50 and -16 and so on CODE.
    MenuMouse.Mouse = {0, -70, 1, 1, 1, 0, 0};
    testing::internal::CaptureStdout();
    step();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lobby.calls, "join 192.168.1.7 find ");
    MenuMouse.Mouse = {0, -40, 1, 1, 1, 0, 0};
    step();
    ASSERT_TRUE(Launcher.Typing);
    lobby.typed = 'K';
    step();
    lobby.calls.clear();
    // The same click on CODE has two meanings: the first began the typing, and this one, made
    // while typing, joins with what was typed.
    MenuMouse.Mouse = {0, -40, 1, 1, 1, 0, 0};
    testing::internal::CaptureStdout();
    step();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lobby.calls, "join K find ");
}

} // namespace

// The launcher's online pages: the online page (HOST GAME, JOIN GAME, BACK), the host's lobby,
// the page that finds games and takes a join code or an address, and a joiner's lobby. The
// lobby itself belongs to online play; these pages call its operations once a step, show what
// it reports and hand the start of an agreed game to the program.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/core/ovlsection.h"
#include "pc/launcher/launcher_local.h"
#include "game/front/screens_local.h"
#include "game/level/retry.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "net/net.h"
#include "pc/host/host.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "render/layer/subpool.h"

// Steps and draws the four online pages. Each step, launcher_online_page gives the pad to the
// handler of the page in Launcher.Screen; the three lobby pages first poll the lobby, then act on
// its state and on the pad. launcher_online_mouse turns the pointer into cursor moves and pad
// bits, so a click takes the same path as a button. show_online fills the text buffers in Launcher
// and sets them on the rows of slot 0. JoinCursor and JoinFound, settled in the joining page's
// step, are what its mouse and drawing code go by. The table below is filled by position, so its
// entries must stay in the field order of LauncherLobbyCalls.
const LauncherLobbyCalls LauncherLobbyDefaults = {
    net_lobby_host,     net_lobby_find,     net_lobby_join,    net_lobby_leave,   net_lobby_start,
    net_lobby_poll,     net_lobby_problem,  net_lobby_machines, net_lobby_me,     net_lobby_machine,
    net_lobby_found,    net_lobby_router,   net_lobby_network, net_lobby_code,    platform_online_start,
    host_typed,
};
// The pages call through this writable copy, not through the defaults, so a replaced entry takes
// effect at the next call.
OVL_GAME LauncherLobbyCalls LauncherLobby = LauncherLobbyDefaults;

// Pair k takes rows 10 + 2k (label) and 11 + 2k (value). Ten pairs fill rows 10 to 29, which is
// why the second line is row 30; the six menu rows fill 4 to 9.
enum : int32_t { ROW_LINE1 = 2, ROW_BOTTOM = 3, ROW_MENU = 4, ROW_PAIRS = 10, ROW_LINE2 = 30 };
// The results of poll that the pages tell apart. A state not named here gets no special handling:
// the page goes on showing and polling.
enum : int32_t { LOBBY_HOSTING = 2, LOBBY_STARTING = 3, LOBBY_JOINING = 4, LOBBY_STARTED = 6, LOBBY_FAILED = 7 };
enum : int32_t { ROUTER_ASKING = 1, ROUTER_OPEN = 2, ROUTER_NONE = 3, ROUTER_REFUSED = 4, ROUTER_SHARED = 5 };

static constexpr int32_t SoundMove = 400, SoundChoose = 402;
// MaxTyped leaves the end byte free in Launcher.Address (16 bytes). MaxFound is one less than
// ShownPairs, so that the CODE row still has a pair when three games are listed.
static constexpr int32_t MaxTyped = 15, MaxFound = 3, ShownPairs = 4, MaxNetworks = 8;
static constexpr int32_t LobbyPort = 47000, AdvicePairSteps = 300;
// UP and DOWN step through these 33 characters in this order and wrap at the ends. I, L, O and U
// are absent, and the full stop is there so that an address can be entered with a controller.
static const char CodeAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ.";
static const char Waiting[] = "Waiting for someone to join";

static bool test_run() { return settings()->test_run != 0; }

// The item is looked up at each call, so no pointer is kept across a new laying of slot 0.
static void set_row(int32_t n, const char *text, int32_t colour)
{
    SubObject *sub = launcher_row(n);
    sub_set_text(sub, text);
    sub_set_colour(sub, colour);
}

// Copies a text, cut to fit size.
static void copy_text(char *out, size_t size, const char *text)
{
    // One byte is kept for the end, so size must be at least 1: with 0 the unsigned size - 1 would
    // wrap round. A 65-byte advice line takes up to 64 characters.
    const size_t n = std::min(std::strlen(text), size - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
}

static void say_problem() { say_message(LauncherLobby.problem()); }

static bool message_shown() { return Launcher.Message[0] != 0; }

// Leaves two things alone on purpose of its callers: the message, so a problem said just before
// stays visible on page 6, and Launcher.Address, so a code typed earlier is still in the CODE row.
static void start_finding()
{
    Launcher.JoinCursor = 0;
    Launcher.JoinFound = 0;
    // While this is 0 the joining page holds the cursor on row 0, so the first game found is
    // selected as it appears.
    Launcher.JoinMoved = 0;
    Launcher.Typing = 0;
    LauncherLobby.find();
    go_to_screen(LAUNCHER_JOINING);
}

// --- Page 4: the online page ---------------------------------------------------------------

static void online_page(uint32_t pad)
{
    // The cursor moves before the choice is looked at, so DOWN and CROSS in one step choose the
    // row moved to.
    if (pad & PAD_DOWN) {
        if (Launcher.OnlineCursor < 2) {
            Launcher.OnlineCursor++;
            menu_sfx(SoundMove);
        }
    } else if ((pad & PAD_UP) && Launcher.OnlineCursor > 0) {
        Launcher.OnlineCursor--;
        menu_sfx(SoundMove);
    }
    const bool choose = (pad & (PAD_CROSS | PAD_START)) != 0;
    if ((pad & PAD_TRIANGLE) || (choose && Launcher.OnlineCursor == 2)) {
        menu_sfx(SoundChoose);
        say_message(nullptr);
        go_to_screen(LAUNCHER_TOP);
        return;
    }
    if (!choose)
        return;
    menu_sfx(SoundChoose);
    say_message(nullptr);
    if (Launcher.OnlineCursor == 1) {
        start_finding();
        return;
    }
    // A result of 0 means no lobby was opened: the page stays, with the reason in the message
    // lines.
    if (!LauncherLobby.host(nullptr)) {
        say_problem();
        return;
    }
    if (test_run())
        std::printf("launcher: hosting\n");
    // -1 is neither a router state nor a count, so the first log_hosting of a new lobby takes both
    // values as changed.
    Launcher.LoggedRouter = -1;
    Launcher.LoggedNetworks = -1;
    go_to_screen(LAUNCHER_HOSTING);
}

// --- Page 5: the host's lobby --------------------------------------------------------------

static void log_hosting()
{
    const int32_t router = LauncherLobby.router();
    if (router != Launcher.LoggedRouter) {
        Launcher.LoggedRouter = router;
        static const char *const Names[] = {"not asked", "asking", "open", "none", "refused", "shared"};
        // The asking state is remembered but not printed; the line comes with the answer. A state
        // outside 0 to 5 prints as the first name rather than indexing past the table.
        if (router != ROUTER_ASKING && test_run())
            std::printf("launcher: router %s\n", router >= 0 && router <= 5 ? Names[router] : Names[0]);
    }
    char address[64];
    const char *name = "";
    int32_t count = 0;
    // Networks are numbered from 1 here. Number 0 is the main address, which hosting_help reads
    // separately.
    while (count < MaxNetworks && LauncherLobby.network(count + 1, address, (int32_t)sizeof address, &name))
        count++;
    if (count == Launcher.LoggedNetworks)
        return;
    Launcher.LoggedNetworks = count;
    for (int32_t i = 1; i <= count && test_run(); i++)
        if (LauncherLobby.network(i, address, (int32_t)sizeof address, &name))
            std::printf("launcher: on %s, they join at %s\n", name ? name : "", address);
}

static void hosting_page(uint32_t pad)
{
    // The state is kept in Launcher as well, because show_hosting picks its bottom line from it.
    const int32_t state = Launcher.LobbyState = LauncherLobby.poll();
    if (state == LOBBY_FAILED) {
        say_problem();
        go_to_screen(LAUNCHER_ONLINE);
        return;
    }
    if (state == LOBBY_STARTED) {
        LauncherLobby.online_start();
        return;
    }
    log_hosting();
    // Past this point the pad counts only while the lobby is open. Once the start is under way,
    // neither TRIANGLE nor a second START reaches the lobby.
    if (state != LOBBY_HOSTING)
        return;
    if (pad & PAD_TRIANGLE) {
        menu_sfx(SoundChoose);
        LauncherLobby.leave();
        go_to_screen(LAUNCHER_ONLINE);
    } else if ((pad & (PAD_CROSS | PAD_START)) && LauncherLobby.machines() >= 2) {
        menu_sfx(SoundChoose);
        LauncherLobby.start();
    }
}

// --- Page 6: finding and joining -----------------------------------------------------------

static void join(const char *text)
{
    say_message(nullptr);
    // The joined page shows this copy until the lobby lists its machines; the address passed from
    // choose_joining_row lives in a local buffer that is gone by then.
    copy_text(Launcher.Joining, sizeof Launcher.Joining, text);
    if (!LauncherLobby.join(text)) {
        // The problem is read before find is called, so that the text is the one this join left.
        say_problem();
        LauncherLobby.find();
        return;
    }
    if (test_run())
        std::printf("launcher: joining %s\n", Launcher.Joining);
    Launcher.LoggedMachines = 0;
    Launcher.LoggedMe = 0;
    go_to_screen(LAUNCHER_JOINED);
}

// Counts games from 0 upwards until found gives no positive number, at most three. That number is
// also what show_joining prints as the players "here".
static int32_t found_games()
{
    char address[64];
    int32_t count = 0;
    while (count < MaxFound && LauncherLobby.found(count, address, (int32_t)sizeof address) > 0)
        count++;
    if (count > Launcher.JoinFound && test_run()) {
        // Asked again because the call that ended the loop may have written into address.
        LauncherLobby.found(count - 1, address, (int32_t)sizeof address);
        std::printf("launcher: found a game at %s\n", address);
    }
    return count;
}

static int32_t alphabet_index(char c)
{
    // strchr also finds the end byte, which would give index 33, past the last character, so 0 is
    // handled apart. A character outside the alphabet counts as index 0: UP on a colon gives 1.
    const char *at = c ? std::strchr(CodeAlphabet, c) : nullptr;
    return at ? (int32_t)(at - CodeAlphabet) : 0;
}

// One frame of typing: the first rule that applies acts. TRIANGLE and CROSS count only from
// the first controller itself: on the keyboard they are letter keys (S and Z at first), which
// type their letters here.
static void type_step(uint32_t pad)
{
    char *text = Launcher.Address;
    const int32_t length = (int32_t)std::strlen(text);
    const int32_t typed = LauncherLobby.typed ? LauncherLobby.typed() : 0;
    const uint32_t own = LauncherHost.pressed ? (uint32_t)LauncherHost.pressed(0) : 0u;
    const int32_t alphabet = (int32_t)sizeof CodeAlphabet - 1;
    if (typed == 27 || (own & PAD_TRIANGLE)) {
        Launcher.Typing = 0;
    } else if (typed == 8) {
        if (length > 0)
            text[length - 1] = 0;
    } else if (typed > 0) {
        if (length < MaxTyped) {
            // Only a to z are changed, to capitals. Other characters go in as typed, even those UP
            // and DOWN can't reach.
            text[length] = (char)(typed >= 'a' && typed <= 'z' ? typed - 'a' + 'A' : typed);
            text[length + 1] = 0;
        }
    } else if (pad & PAD_LEFT) {
        if (length > 0)
            text[length - 1] = 0;
    } else if (pad & PAD_RIGHT) {
        if (length < MaxTyped) {
            // RIGHT repeats the last character, or begins an empty text with 0, and UP and DOWN
            // then change it.
            text[length] = length > 0 ? text[length - 1] : '0';
            text[length + 1] = 0;
        }
    } else if ((pad & (PAD_UP | PAD_DOWN)) && length > 0) {
        // DOWN adds 32 instead of subtracting 1, so the remainder never sees a negative number.
        // From 0, (0 + 32) % 33 gives the full stop at index 32; UP from there gives (32 + 1) %
        // 33, back to 0.
        const int32_t step = (pad & PAD_UP) ? 1 : alphabet - 1;
        text[length - 1] = CodeAlphabet[(alphabet_index(text[length - 1]) + step) % alphabet];
    } else if (((pad & PAD_START) || (own & PAD_CROSS)) && length > 0) {
        menu_sfx(SoundChoose);
        // Cleared before joining, because a join that fails stays on this page, which then has to
        // read the pad as a list again.
        Launcher.Typing = 0;
        join(text);
    }
}

static void choose_joining_row(int32_t count)
{
    menu_sfx(SoundChoose);
    // The row after the last game is CODE; with no games it is row 0.
    if (Launcher.JoinCursor >= count) {
        Launcher.Typing = 1;
        // Marks the cursor as placed by the player, so that joining_page keeps it on CODE when
        // games turn up during typing, instead of putting it back to row 0.
        Launcher.JoinMoved = 1;
        // Both reads are dropped: the press that chose this row would otherwise count as the first
        // one of the typing.
        if (LauncherLobby.typed)
            LauncherLobby.typed();
        if (LauncherHost.pressed)
            LauncherHost.pressed(0);
        return;
    }
    char address[64];
    LauncherLobby.found(Launcher.JoinCursor, address, (int32_t)sizeof address);
    join(address);
}

static void joining_page(uint32_t pad)
{
    Launcher.LobbyState = LauncherLobby.poll();
    const int32_t count = found_games();
    // An untouched cursor stays on row 0. One on the CODE row, whose number is the old JoinFound,
    // moves with that row: with one game and the cursor on 1, a second game puts it on 2. A cursor
    // beyond a shortened list also lands on CODE.
    if (!Launcher.JoinMoved)
        Launcher.JoinCursor = 0;
    else if (Launcher.JoinCursor > count || Launcher.JoinCursor == Launcher.JoinFound)
        Launcher.JoinCursor = count;
    // Stored only after the cursor was compared with the old count.
    Launcher.JoinFound = count;
    // Polling and counting come first, so the list stays current while a text is typed, and
    // type_step has the pad to itself.
    if (Launcher.Typing) {
        type_step(pad);
        return;
    }
    if (pad & PAD_DOWN) {
        if (Launcher.JoinCursor < count) {
            Launcher.JoinCursor++;
            Launcher.JoinMoved = 1;
            menu_sfx(SoundMove);
        }
    } else if ((pad & PAD_UP) && Launcher.JoinCursor > 0) {
        Launcher.JoinCursor--;
        Launcher.JoinMoved = 1;
        menu_sfx(SoundMove);
    }
    if (pad & PAD_TRIANGLE) {
        menu_sfx(SoundChoose);
        LauncherLobby.leave();
        say_message(nullptr);
        go_to_screen(LAUNCHER_ONLINE);
    } else if (pad & (PAD_CROSS | PAD_START)) {
        // Uses the count of this step, the same one the cursor was just fitted to.
        choose_joining_row(count);
    }
}

// --- Page 7: a joiner's lobby --------------------------------------------------------------

static void joined_page(uint32_t pad)
{
    const int32_t state = Launcher.LobbyState = LauncherLobby.poll();
    if (state == LOBBY_FAILED) {
        // The problem is said before the search begins again; start_finding keeps the message, so
        // page 6 shows why the lobby ended.
        say_problem();
        start_finding();
        return;
    }
    if (state == LOBBY_STARTED) {
        LauncherLobby.online_start();
        return;
    }
    // Both remembered values start at 0, so nothing is told before the lobby lists machines.
    const int32_t machines = LauncherLobby.machines(), me = LauncherLobby.me();
    if ((machines != Launcher.LoggedMachines || me != Launcher.LoggedMe) && test_run())
        std::printf("launcher: the lobby has %d, this one %d\n", machines, me + 1);
    Launcher.LoggedMachines = machines;
    Launcher.LoggedMe = me;
    if (pad & PAD_TRIANGLE) {
        menu_sfx(SoundChoose);
        LauncherLobby.leave();
        start_finding();
    }
}

void launcher_online_page(uint32_t pad)
{
    switch (Launcher.Screen) {
    case LAUNCHER_ONLINE:
        online_page(pad);
        break;
    case LAUNCHER_HOSTING:
        hosting_page(pad);
        break;
    case LAUNCHER_JOINING:
        joining_page(pad);
        break;
    default:
        joined_page(pad);
        break;
    }
}

// Returns pad bits instead of acting. Hovering sets the cursor directly, and a click adds CROSS or
// START for the page's own step.
uint32_t launcher_online_mouse(const MousePointer &m)
{
    if (Launcher.Screen == LAUNCHER_ONLINE) {
        if (m.x < -160 || m.x > 160 || m.y < -60)
            return 0;
        // Rows are 34 units high from y = -60: y = 10 gives 70 / 34, row 2, BACK. The test for y <
        // -60 above is needed because the cast cuts towards zero and would put y = -70 in row 0.
        const int32_t row = (int32_t)((m.y + 60) / 34);
        // A pointer that rests on a row without moving or clicking does nothing, so it can't pull
        // the cursor back from the pad.
        if (row > 2 || !(m.moved || m.left))
            return 0;
        Launcher.OnlineCursor = row;
        return m.left ? (uint32_t)PAD_CROSS : 0u;
    }
    // A click on the bottom line counts as START; hosting_page still demands two machines before
    // it starts.
    if (Launcher.Screen == LAUNCHER_HOSTING)
        return m.left && m.y >= 196 && m.y < 220 ? (uint32_t)PAD_START : 0u;
    if (Launcher.Screen != LAUNCHER_JOINING || m.x < -304 || m.x > 304 || m.y < -84)
        return 0;
    const int32_t row = (int32_t)((m.y + 84) / 34);
    if (row > Launcher.JoinFound)
        return 0;
    // During typing only a click on the CODE row counts, as START, which joins with the text so
    // far. Hovering leaves the cursor alone.
    if (Launcher.Typing)
        return m.left && row == Launcher.JoinFound ? (uint32_t)PAD_START : 0u;
    if (!(m.moved || m.left))
        return 0;
    Launcher.JoinCursor = row;
    Launcher.JoinMoved = 1;
    return m.left ? (uint32_t)PAD_CROSS : 0u;
}

// --- What the pages show -------------------------------------------------------------------

static void set_pair(int32_t k, int32_t label_colour, int32_t value_colour)
{
    set_row(ROW_PAIRS + 2 * k, Launcher.Labels[k], label_colour);
    set_row(ROW_PAIRS + 2 * k + 1, Launcher.Values[k], value_colour);
}

// The buffers outlast a step, so a pair that is no longer used would go on showing its old text.
static void clear_texts()
{
    for (int32_t k = 0; k < 10; k++)
        Launcher.Labels[k][0] = Launcher.Values[k][0] = 0;
}

// Gives every pair its resting colour, so a page that marks a chosen pair must do so after this
// call.
static void show_lines(const char *line1, const char *line2, const char *bottom)
{
    for (int32_t k = 0; k < 6; k++)
        set_row(ROW_MENU + k, "", 0);
    for (int32_t k = 0; k < 10; k++)
        set_pair(k, k < ShownPairs ? 0 : 4, 4);
    set_row(ROW_LINE1, line1, 4);
    set_row(ROW_BOTTOM, bottom, 4);
    set_row(ROW_LINE2, line2, 4);
}

// The machines of the lobby in player order, and the waiting pair after them.
static void list_machines(bool joiner)
{
    const int32_t machines = LauncherLobby.machines(), me = LauncherLobby.me();
    int32_t pair = 0, players = 0;
    for (int32_t i = 0; i < machines && pair < ShownPairs && players <= 3; i++) {
        char text[64], line[96];
        const int32_t pads = LauncherLobby.machine(i, text, (int32_t)sizeof text);
        if (i == me)
            std::snprintf(line, sizeof line, "This PC");
        else if (joiner && i == 0)
            std::snprintf(line, sizeof line, "The host, %s", text);
        else if (joiner)
            std::snprintf(line, sizeof line, "Another player%s", text);
        else
            std::snprintf(line, sizeof line, "%s", text);
        if (pads > 1) {
            const size_t used = std::strlen(line);
            std::snprintf(line + used, sizeof line - used, ", %d players", pads);
        }
        std::snprintf(Launcher.Labels[pair], sizeof Launcher.Labels[pair], "PLAYER %d", players + 1);
        font_text(Launcher.Values[pair], (int32_t)sizeof Launcher.Values[pair], line);
        // A machine that reports no controllers still takes one player number.
        players += pads > 0 ? pads : 1;
        pair++;
    }
    if (pair < ShownPairs)
        font_text(Launcher.Values[pair], (int32_t)sizeof Launcher.Values[pair], Waiting);
}

// The host's advice lines, two at a time, each pair for 300 steps.
static void hosting_help()
{
    // At most ten lines are filled: two about the router and eight networks, or eight networks,
    // the main address and a blank. A new branch has to stay within fourteen, since add checks no
    // bound.
    char lines[14][LauncherLine + 16];
    int32_t n = 0;
    auto add = [&](const char *text) { copy_text(lines[n++], sizeof lines[0], text); };
    char main_address[64], address[64], line[160];
    const char *name = "";
    if (!LauncherLobby.network(0, main_address, (int32_t)sizeof main_address, &name))
        main_address[0] = 0;
    const int32_t router = LauncherLobby.router();
    if (router == ROUTER_OPEN || router == ROUTER_ASKING) {
        if (router == ROUTER_OPEN) {
            std::snprintf(line, sizeof line, "Players elsewhere join with the code %s", LauncherLobby.code());
            add(line);
        } else {
            add("Asking your router to let players elsewhere in");
        }
        add("On your network, the game shows by itself");
    }
    int32_t virtuals = 0;
    for (int32_t i = 1; i <= MaxNetworks && LauncherLobby.network(i, address, (int32_t)sizeof address, &name); i++) {
        std::snprintf(line, sizeof line, "On %s, they join at %s", name ? name : "", address);
        add(line);
        virtuals++;
    }
    // Built after the loop, which uses the same buffer. The branches below must add it before they
    // write anything else into line.
    std::snprintf(line, sizeof line, "On your network, they join at %s", main_address);
    if (virtuals > 0) {
        if (router != ROUTER_OPEN && router != ROUTER_ASKING)
            add(line);
    } else if (router == ROUTER_NONE) {
        add("This network can't let players elsewhere in.");
        add(line);
        add("You can still join a game someone else hosts,");
        add("or all use a virtual network such as Tailscale");
    } else if (router == ROUTER_REFUSED) {
        add("Your router won't let players elsewhere in.");
        add(line);
        std::snprintf(line, sizeof line, "Someone else could host, or open UDP port %d", LobbyPort);
        add(line);
        add("on it by hand, or all use a VPN like Tailscale");
    } else if (router == ROUTER_SHARED) {
        add("Your provider shares your address with others,");
        add("so only players on your network can join");
        add("Someone else could host, or you could all use");
        add("a free virtual network such as Tailscale");
    } else if (router != ROUTER_OPEN && router != ROUTER_ASKING) {
        std::snprintf(line, sizeof line, "The others join at %s", main_address);
        add(line);
        add("");
    }
    // Lines are shown in pairs, so an odd count gets a blank one. Every path above adds at least
    // one line, so n / 2 below is never 0.
    if (n % 2)
        add("");
    // With four lines, steps 0 to 299 show the first two, 300 to 599 the others, and step 600
    // begins again.
    const int32_t pair = (int32_t)((GameFrameCount / AdvicePairSteps) % (uint32_t)(n / 2));
    font_text(Launcher.Help, LauncherLine, lines[2 * pair]);
    font_text(Launcher.Help + LauncherLine, LauncherLine, lines[2 * pair + 1]);
}

static void show_hosting()
{
    clear_texts();
    const int32_t machines = LauncherLobby.machines();
    if (machines == 0)
        font_text(Launcher.Values[0], (int32_t)sizeof Launcher.Values[0], Waiting);
    else
        list_machines(false);
    hosting_help();
    const bool message = message_shown();
    const char *foot = Launcher.LobbyState == LOBBY_STARTING ? "STARTING"
                       : machines > 1                         ? "START TO PLAY, \xFE BACK"
                                                              : "\xFE BACK";
    // A message takes both lines, so advice never stands beside half of it.
    show_lines(message ? Launcher.Message : Launcher.Help,
               message ? Launcher.Message + LauncherLine : Launcher.Help + LauncherLine, foot);
}

static void show_joining()
{
    clear_texts();
    const int32_t count = Launcher.JoinFound;
    for (int32_t k = 0; k < count && k < MaxFound; k++) {
        char address[64], line[96];
        const int32_t here = LauncherLobby.found(k, address, (int32_t)sizeof address);
        std::snprintf(Launcher.Labels[k], sizeof Launcher.Labels[k], "GAME %d", k + 1);
        std::snprintf(line, sizeof line, "%s, %d here", address, here);
        font_text(Launcher.Values[k], (int32_t)sizeof Launcher.Values[k], line);
    }
    // found_games caps JoinFound at three, so CODE is at most pair 3, the last one shown.
    std::snprintf(Launcher.Labels[count], sizeof Launcher.Labels[count], "CODE");
    // Bit 0x10 of the frame count puts the typing mark on for 16 frames and off for 16.
    const bool blink = Launcher.Typing && (GameFrameCount & 0x10);
    std::snprintf(Launcher.Values[count], sizeof Launcher.Values[count], "%s%s", Launcher.Address, blink ? "<" : "");
    const char *line1 = Launcher.Typing ? "THE HOST'S JOIN CODE, OR ITS ADDRESS"
                        : count == 0    ? "A GAME ON YOUR NETWORK SHOWS HERE BY ITSELF"
                                        : "";
    const bool message = message_shown();
    show_lines(message ? Launcher.Message : line1, message ? Launcher.Message + LauncherLine : "",
               Launcher.Typing ? "TYPE IT, THEN START TO JOIN" : "UP - DOWN CHOOSE, \xFC BUTTON TO JOIN, \xFE BACK");
    // Comes after show_lines, which has just set every pair to its resting colours.
    for (int32_t k = 0; k <= count; k++)
        set_pair(k, k == Launcher.JoinCursor ? 2 : 0, k == Launcher.JoinCursor ? 8 : 4);
}

static void show_joined()
{
    clear_texts();
    // Until the lobby lists machines, the text being joined stands in the first pair.
    if (LauncherLobby.machines() == 0) {
        std::snprintf(Launcher.Labels[0], sizeof Launcher.Labels[0], "JOINED");
        font_text(Launcher.Values[0], (int32_t)sizeof Launcher.Values[0], Launcher.Joining);
    } else {
        list_machines(true);
    }
    const bool message = message_shown();
    const char *line1 = Launcher.LobbyState == LOBBY_JOINING ? "ASKING TO JOIN" : "WAITING FOR THE HOST TO START";
    show_lines(message ? Launcher.Message : line1, message ? Launcher.Message + LauncherLine : "", "\xFE LEAVE");
}

void show_online()
{
    switch (Launcher.Screen) {
    case LAUNCHER_ONLINE: {
        static const char *const Rows[] = {"HOST GAME", "JOIN GAME", "BACK"};
        // Only three of the six menu rows are used; the others are emptied so that no earlier text
        // stays in them.
        for (int32_t k = 0; k < 6; k++)
            set_row(ROW_MENU + k, k < 3 ? Rows[k] : "", k == Launcher.OnlineCursor ? 2 : 0);
        clear_texts();
        for (int32_t k = 0; k < 10; k++)
            set_pair(k, 4, 4);
        set_row(ROW_LINE1, Launcher.Message, 4);
        set_row(ROW_BOTTOM, "PRESS UP - DOWN TO CHOOSE, \xFC BUTTON TO SELECT", 4);
        set_row(ROW_LINE2, Launcher.Message + LauncherLine, 4);
        break;
    }
    case LAUNCHER_HOSTING:
        show_hosting();
        break;
    case LAUNCHER_JOINING:
        show_joining();
        break;
    default:
        show_joined();
        break;
    }
}

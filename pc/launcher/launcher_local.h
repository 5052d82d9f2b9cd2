// What the launcher's files share: the pages' state, their layout rows, the text helpers and
// the host calls they go through.
//
// Pages (Launcher.Screen)
//   LAUNCHER_TOP 0, LAUNCHER_CATEGORIES 1, LAUNCHER_OPTIONS 2, LAUNCHER_PLAYERS 3,
//   LAUNCHER_ONLINE 4, LAUNCHER_HOSTING 5, LAUNCHER_JOINING 6, LAUNCHER_JOINED 7
// Layout (launcher_layout.cpp)
//   launcher_layout (page) -> 0 menu (pages 0, 4), 1 settings (1, 2), 2 list (3, 5, 6, 7)
//   go_to_screen (page)   Screen := page; the rows are laid again only when the layout changes
//   place_screen ()       engine slot 0 laid from nothing for the layout of Screen
//   show_screen ()        the texts and colour rows of slot 0 for the page shown
//   launcher_row (n) -> slot 0's n-th item (null when the slot has none)
// Texts (launcher_text.cpp)
//   font_text (out, size, text) -> length written: the text as the game's font draws it
//                         (capitals, a few marks, single spaces; cut with "..." to fit size)
//   say_message (text)    the two message lines; null clears them
// Leaving (launcher.cpp)
//   start_game ()         the settings saved and logged, the launcher flag cleared, then the
//                         main menu (skip_intro) or the title sequence again
//   LauncherHost          the host calls the pages make (tests put their own here)
// Drawing (launcher_draw.cpp)
//   launcher_render (runner)   the backdrop and slot 0, the footer (which sets FootLink), the logo
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/camera/camera.h"
#include "game/level/enginepool.h"
#include "render/layer/view.h"

enum : int32_t {
    LAUNCHER_TOP = 0,
    LAUNCHER_CATEGORIES = 1,
    LAUNCHER_OPTIONS = 2,
    LAUNCHER_PLAYERS = 3,
    LAUNCHER_ONLINE = 4,
    LAUNCHER_HOSTING = 5,
    LAUNCHER_JOINING = 6,
    LAUNCHER_JOINED = 7,
};

constexpr int32_t LauncherLine = 49;      // one message or help line with its end byte
constexpr int32_t LauncherPlaceRows = 33; // 32 rows and the end row
constexpr int32_t LauncherLitFrames = 40; // a players-page row stays lit this long
constexpr int32_t LauncherControlsCategory = 2; // the settings' CONTROLS, laid out on its own

// The screen area of the footer's web link, 640 x 480 units from the top left.
struct LauncherLink {
    int32_t left;
    uint8_t at_bottom;
    int32_t right, bottom;
};

struct LauncherState {
    int32_t Screen, TopCursor, OnlineCursor;
    int32_t Category, Option, FirstShown;
    int32_t Waiting = -1, WaitFrames;
    uint8_t Settling;
    int32_t MouseOption = -1, ImportShown;
    uint8_t LaidControls; // the rows were laid for the CONTROLS category
    int32_t PlayerLit[4];
    // The online pages: the joining page's cursor over the found games and the CODE row, the
    // typed text, the text being joined, the lobby's state at the last poll, and what the
    // test-run log lines last said (so that they don't repeat).
    int32_t JoinCursor, JoinFound;
    uint8_t JoinMoved, Typing;
    char Address[16];
    char Joining[32];
    int32_t LobbyState;
    int32_t LoggedRouter = -1, LoggedNetworks = -1, LoggedMachines, LoggedMe;
    char Message[2 * LauncherLine];
    char Help[2 * LauncherLine];
    char Labels[10][19];
    char Values[10][32];
    PlaceRecord Place[LauncherPlaceRows];
    LauncherLink FootLink;
    CameraRecord LogoCamera;
};

// Put back to these first values whenever the titles overlay loads.
extern LauncherState Launcher;
extern const PlaceRecord LauncherLogoPlace[3];
extern Viewport LauncherLogoView;
extern const char LauncherWebAddress[];

// The host calls of the pages: the controllers in their four player slots, and the calls that
// leave the pages. A slot holds a controller while name gives a text for it.
struct LauncherHostCalls {
    int32_t (*controllers)();
    void (*close_gaps)();
    int32_t (*pressed)(int32_t slot);
    void (*swap)(int32_t a, int32_t b);
    void (*buzz)(int32_t slot);
    const char *(*name)(int32_t slot);
    void (*finish)(int32_t status);   // does not come back in the program
    void (*restart)(int32_t online);  // likewise
    void (*open_url)(const char *url);
};
extern LauncherHostCalls LauncherHost;
extern const LauncherHostCalls LauncherHostDefaults;

int32_t launcher_layout(int32_t page);
void go_to_screen(int32_t page);
void place_screen();
void show_screen();
struct SubObject;
SubObject *launcher_row(int32_t n);

int32_t font_text(char *out, int32_t size, const char *text);
void say_message(const char *text);

void start_game();

// Settings pages (launcher_settings.cpp)
//   launcher_settings_page (pad)   a step of page 1 (categories) or 2 (a category's rows)
//   launcher_settings_mouse (m) -> the pad bits of the pointer over the two columns
//   show_settings ()              the two columns, the help and bottom lines of pages 1 and 2
//   launcher_path_lines (path, line1, line2)   a folder's path as two help lines in the font
struct MousePointer;
void launcher_settings_page(uint32_t pad);
uint32_t launcher_settings_mouse(const MousePointer &m);
void show_settings();
void launcher_path_lines(const char *path, char *line1, char *line2);

// Online pages (launcher_online.cpp), over the lobby of online play
//   launcher_online_page (pad)     a step of page 4, 5, 6 or 7
//   launcher_online_mouse (m) -> the pad bits of the pointer over the page's rows
//   show_online ()                 the rows, message, help and bottom lines of pages 4 to 7
//   LauncherLobby                  the lobby calls the pages make (tests put their own here)
void launcher_online_page(uint32_t pad);
uint32_t launcher_online_mouse(const MousePointer &m);
void show_online();
struct LauncherLobbyCalls {
    int32_t (*host)(const char *address);
    void (*find)();
    int32_t (*join)(const char *text);
    void (*leave)();
    void (*start)();
    int32_t (*poll)();
    const char *(*problem)();
    int32_t (*machines)();
    int32_t (*me)();
    int32_t (*machine)(int32_t i, char *text, int32_t size);
    int32_t (*found)(int32_t i, char *text, int32_t size);
    int32_t (*router)();
    int32_t (*network)(int32_t i, char *text, int32_t size, const char **name);
    const char *(*code)();
    void (*online_start)(); // the agreed game: the program restarts into it
    int32_t (*typed)();     // the character of the last text key, 27 Escape, 8 Backspace, else 0
};
extern LauncherLobbyCalls LauncherLobby;
extern const LauncherLobbyCalls LauncherLobbyDefaults;

// launcher_draw_stick ()   the dead-zone row's stick picture (launcher_stick.cpp)
void launcher_draw_stick();

struct ProcessController;
void launcher_render(ProcessController *runner);

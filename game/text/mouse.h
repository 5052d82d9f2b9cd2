// The menu mouse: the menus go on reading pads, and the mouse drives them through pad 0. Each
// step the menus register the rows they show and their boxes (640 x 480 units); at the start of
// the next step the row under the pointer is found and hovering, clicks, the right button and
// the wheel become pad words for player 1, one press at a time, each followed by a step
// without one; a navigation press waits for the menu's choice to move (8 steps, 40 online).
//
// Registration (while the menus update; what step N registers is acted on in step N + 1)
//   menu_mouse_list (pad, choice, kind)   opens a list (pad -1: any player); MOUSE_* kinds
//   menu_mouse_row (row, left, top, right, bottom, extra)   a row of the open list (24 at most)
//   menu_mouse_text (row, x, y, text, extra)   the same with the box of a text (none: nothing)
//   menu_mouse_press (a, b)       the last row becomes a press row: a click on its left half
//                                 sends a, on its right half b
//   menu_mouse_drawn (owner, x, y, text)   the drawing layer's texts this step (128 at most)
//   menu_mouse_sub (row, owner, extra)     a row with the box the owner's text had last step
//   text_box (x, y, text, box) -> 1 with the box of a text's first line, 0 when it has none
// Stepping
//   menu_mouse_step ()            once per step, first thing of the pad read
//   menu_mouse_take (out)         the launcher pages take the mouse's events this step
//   menu_mouse_reset ()           everything back to its first state (tests and restarts)
// Online play (MenuMouseOnline, filled by the program at start-up; the reset keeps it)
//   on () -> 1 while an online game or a replay runs; own_pad (player) -> the local pad of a
//   player of this machine, else -1. A null slot: offline, so the lists of player 1 count
//
// Game thread only.
#pragma once
#include <cstdint>

enum : int32_t {
    MOUSE_HORIZONTAL = 1,   // Left and Right move the list
    MOUSE_START = 2,        // a click confirms with Start instead of Cross
    MOUSE_NO_BACK = 4,      // the right button is not "back"
    MOUSE_BUSY = 0x20,      // a confirm must wait
};
enum : int16_t {
    MOUSE_HALVES = 8,       // the row's left and right halves send Left and Right
    MOUSE_SELECT_ONLY = 0x10, // a click only selects
};

struct MouseOnlineCalls {
    int32_t (*on)();
    int32_t (*own_pad)(int32_t player);
};
extern MouseOnlineCalls MenuMouseOnline;

constexpr int32_t MouseListMax = 8;
constexpr int32_t MouseRowMax = 24;
constexpr int32_t MouseDrawnMax = 128;

struct MouseRow {
    int16_t row;   // the choice the row stands for; -1 a press row
    int16_t extra;
    int16_t left, top, right, bottom; // inclusive
    int32_t press_a, press_b;
};

struct MouseList {
    int32_t pad;
    int32_t choice;
    int32_t kind;
    int32_t rows;
    MouseRow row[MouseRowMax];
};

struct MouseBox {
    const void *owner;
    int16_t left, top, right, bottom;
};

// The pointer and the events not yet acted on (x, y from the picture's centre).
struct MousePointer {
    float x, y;
    int32_t inside;
    int32_t moved, left, right, wheel;
};

struct MenuMouseState {
    MouseList Lists[MouseListMax];
    int32_t NumLists;
    MouseRow *LastRow;
    MouseList Shown[MouseListMax];
    int32_t NumShown;
    MouseBox Drawing[MouseDrawnMax];
    int32_t NumDrawing;
    MouseBox Drew[MouseDrawnMax];
    int32_t NumDrew;
    MousePointer Mouse;
    int32_t Taken, LauncherTook;
    MouseList Menu;
    int32_t Target, Then, Let, Waiting, WaitFrom, WaitDir, Wheel, Button, Back;
};
extern MenuMouseState MenuMouse;

void menu_mouse_list(int32_t pad, int32_t choice, int32_t kind);
void menu_mouse_row(int32_t row, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t extra);
void menu_mouse_text(int32_t row, int32_t x, int32_t y, const char *text, int32_t extra);
void menu_mouse_press(int32_t a, int32_t b);
void menu_mouse_drawn(const void *owner, int32_t x, int32_t y, const char *text);
void menu_mouse_sub(int32_t row, const void *owner, int32_t extra);
int32_t text_box(int32_t x, int32_t y, const char *text, int16_t box[4]);
void menu_mouse_step();
void menu_mouse_take(MousePointer *out);
void menu_mouse_reset();

// The name entry's keyboard, layouts and view.
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/save/nameentry.h"
#include "game/front/save/nameentry_local.h"

static const char *const HubEnterNameText[5] = {"ENTER NAME", "ENTER NAME", "ENTER NAME", "ENTER NAME",
                                                "ENTER NAME"};

constexpr int16_t C = (int16_t)0x8000;
#define L(i, x, y, left, right, up, down) {x, y, Letters[i], NAME_LETTER, left, right, up, down}
static const char *const Letters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Letters in rows of seven; the moves wrap within a row, up from the top row goes to the bottom
// letter row, down from the bottom letter row goes to DONE.
extern const NameKey HubNameKeys[NAME_KEYS] = {
    L(0, 0, 0, 6, 1, 21, 7), L(1, 40, 0, -1, 1, 21, 7), L(2, 80, 0, -1, 1, 21, 7), L(3, 120, 0, -1, 1, 21, 7),
    L(4, 160, 0, -1, 1, 21, 7), L(5, 200, 0, -1, 1, 21, 7), L(6, 240, 0, -1, -6, 21, 7),
    L(7, 0, 40, 6, 1, -7, 7), L(8, 40, 40, -1, 1, -7, 7), L(9, 80, 40, -1, 1, -7, 7), L(10, 120, 40, -1, 1, -7, 7),
    L(11, 160, 40, -1, 1, -7, 7), L(12, 200, 40, -1, 1, -7, 7), L(13, 240, 40, -1, -6, -7, 7),
    L(14, 0, 80, 6, 1, -7, 7), L(15, 40, 80, -1, 1, -7, 7), L(16, 80, 80, -1, 1, -7, 7), L(17, 120, 80, -1, 1, -7, 7),
    L(18, 160, 80, -1, 1, -7, 7), L(19, 200, 80, -1, 1, -7, 7), L(20, 240, 80, -1, -6, -7, 7),
    L(21, 0, 120, 6, 1, -7, 7), L(22, 40, 120, -1, 1, -7, 6), L(23, 80, 120, -1, 1, -7, 5),
    L(24, 120, 120, -1, 1, -7, 4), L(25, 160, 120, -1, 1, -7, 3),
    {200, 120, "@", NAME_SPACE, -1, 1, -7, 2},
    {240, 120, "<", NAME_DELETE, -1, -6, -7, 1},
    {(int16_t)(0x8000 + 140), 160, "DONE", NAME_DONE, 0, 0, -5, 1},
    {(int16_t)(0x8000 + 140), 200, "CANCEL", NAME_CANCEL, 0, 0, -1, 0},
};
#undef L

// Page 1 is never shown.
extern const NamePage HubNamePages[2] = {{HubNameKeys, NAME_KEYS, NAME_DONE_KEY}, {HubNameKeys, 0, 0}};

OVL_GAME char HubNameChars[8][2];

// kind, x, y, z, scale, rx, ry, rz, data, colour, model, frame, flags
#define END {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0}
#define CHAR(i) {3, (int16_t)(34 * (i)), 0, 0, 4096, 0, 0, 0, HubNameChars[i], 0, 0, 0, 0}
#define DOT(i) {3, (int16_t)(34 * (i)), 0, 0, 4096, 0, 0, 0, ".", 0, 0, 0, 0}
#define BOX(w, t, b) {4, C, w, t, b, 0, 0, 0, nullptr, 0, 0, 0, 0}
extern const PlaceRecord HubNameLetters[] = {
    CHAR(0), CHAR(1), CHAR(2), CHAR(3), CHAR(4), CHAR(5), CHAR(6), CHAR(7),
    DOT(0), DOT(1), DOT(2), DOT(3), DOT(4), DOT(5), DOT(6), DOT(7), END,
};
extern const PlaceRecord HubNamePanel[] = {
    {14, C, 44, 0, 4096, 0, 0, 0, HubEnterNameText, 0, 0, 0, 0},
    BOX(640, 34, 80), BOX(300, 100, 150), BOX(300, 170, 430), END,
};
#undef BOX
#undef DOT
#undef CHAR
#undef END

// clip, view, centre, first key, key count, depth offset, clear colour and flag
OVL_GAME Viewport HubSaveViewport = {0, 0, 640, 480, 0, 0, 640, 480, 0, 0, 0, 4080, 0, 0, 0, 0, 1};
OVL_GAME CameraRecord HubSaveCamera;

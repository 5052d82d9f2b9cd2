// The memory-card screens' texts, layouts, views and cameras.
#include "game/core/ovlsection.h"
#include "game/front/save/savemenu.h"
#include "game/front/save/savemenu_local.h"

#define LANG(name, text) const char *const name[5] = {text, text, text, text, text}
LANG(LangSaveGame, "SAVE GAME");
LANG(LangSelectAGameSave, "SELECT A GAME SAVE");
LANG(LangSaveOrExit, "PRESS \xFC BUTTON TO SAVE");
LANG(LangPressButtonToOverwrite, "PRESS \xFC BUTTON TO OVERWRITE");
LANG(LangPressButtonToExitWithoutSaving, "PRESS \xFE BUTTON TO EXIT WITHOUT SAVING");
LANG(LangSelectGameToLoad, "SELECT GAME TO LOAD");
LANG(LangPressButtonToLoad, "PRESS \xFC BUTTON TO LOAD");
LANG(LangPressButtonToExitWithoutLoading, "PRESS \xFE BUTTON TO EXIT WITHOUT LOADING");
LANG(LangEmpty, "EMPTY");
LANG(LangSaving, "\r08SAVING\n\nPLEASE DO NOT REMOVE\nTHE MEMORY CARD");
LANG(LangSaveCompleted, "\r08SAVE COMPLETED\n\nPRESS \xFC BUTTON\nTO CONTINUE");
LANG(LangSaveFailedPressButtonToExit, "\nSAVE FAILED\n\nPRESS \xFE BUTTON TO EXIT");
LANG(LangConfirmOverwrite, "\r08CONFIRM OVERWRITE\n\nPRESS \xFF TO SAVE\r25PRESS \xFE TO EXIT\r17WITHOUT SAVING");
#undef LANG

constexpr int16_t C = (int16_t)0x8000;
// kind, x, y, z, scale, rx, ry, rz, data, colour, model, frame, flags
#define END {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0}
#define BOX(l, r, t, b, style) {4, l, r, t, b, style, 0, 0, nullptr, 0, 0, 0, 0}
#define TEXT(x, y, t, c) {3, x, y, 0, 4096, 0, 0, 0, t, c, 0, 0, 0}
#define ICON(x) {6, x, 36, 0, 4096, 0, 0, 0, nullptr, 0, 28, 0x3003, 0}
#define AWARD(x, frame) {10, x, 38, 0, 2867, 0, 40, 0, nullptr, 0, 28, frame, 2}, TEXT(x, 50, "00", 4)

// The selection highlight: a white box behind the slot.
extern const PlaceRecord SaveScreenPanel[] = {BOX(0, 280, 0, 90, 5), END};

extern const PlaceRecord CardSlotPanel[] = {
    BOX(0, 280, 0, 90, 6), TEXT(12, 2, "WWWWWWWW", 0), TEXT(188, 2, "200%", 0),
    ICON(12), ICON(72), ICON(132), ICON(192), END,
};

// The trophy, gem, crystal, relic and platinum relic icons turn about y by 40 a frame.
extern const PlaceRecord CardSlotsPanel[] = {
    BOX(0, 560, 0, 80, 6),
    AWARD(80, 0x2022), AWARD(180, 0x201F), AWARD(280, 0x201E), AWARD(380, 0x2021), AWARD(480, 0x2020),
    BOX(0, 560, 86, 206, 6),
    TEXT((int16_t)(0x8000 + 280), 96, "", 0), TEXT((int16_t)(0x8000 + 280), 138, "", 4),
    TEXT((int16_t)(0x8000 + 280), 172, "", 4), END,
};

extern const PlaceRecord CardPromptPanel[] = {
    TEXT(C, 50, "", 0), TEXT(C, 120, "", 0), BOX(C, 440, 114, 410, 0), BOX(C, 640, 40, 90, 0), END,
};

// The turning model; its entry and frame are set at each opening by the level.
extern const PlaceRecord SaveMenuPanel[] = {{6, -100, 0, 1224, 4096, 0, 0, 0, nullptr, 0, 199, 0x2007, 0}, END};

#undef AWARD
#undef ICON
#undef TEXT
#undef BOX
#undef END

// By the save's progress stage: 0 neither 1 nor 2, 1, 2; row 3 an empty slot.
extern const int16_t Slot3DigitSrc[4][5] = {
    {180, 280, 380, -1, -1},
    {130, 230, 330, 430, -1},
    {80, 180, 280, 380, 480},
    {-1, -1, -1, -1, -1},
};

// clip, view, centre, first key, key count, depth offset, clear colour and flag
OVL_GAME Viewport SaveBackViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 512, 3328, (uint32_t)-128, 0, 0, 0, 1};
OVL_GAME Viewport SaveViewport = {0, 0, 640, 480, 0, 0, 640, 480, 0, 0, 0, 3583, 0, 0, 0, 16, 1};
OVL_GAME CameraRecord SaveBackCamera;
OVL_GAME CameraRecord SaveCamera;

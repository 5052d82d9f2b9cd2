// The pause screens' text panels: rows of text drawn with the system font over a
// semi-transparent box, the screen of each pause state, and the pause drawing of the render.
//
//   HudEntry                one row: kind, x, y (from the list's base), text, four colours
//   DrawHudEntries (rows, y)   draws a list at base y; choice rows count up from 0 and the one
//                           equal to PauseChoice flashes
//   DrawPauseMenu ()        draws the screen of the current pause state (nothing while the
//                           pause state is 0)
//   DrawPauseVideo ()       the video options page
//   RenderPause ()          the level render's last step: the box and the pause slots
//   SetPauseY (y)           engine slot 0's y (the page on screen)
//
// Row kinds: 0 a choice, 1 a choice only while cheats are armed, 2 the pause box (top := base +
// x, bottom := top + y, or + text with cheats), 4 the banner (DrawSpriteTriple row text), 5 a
// plain text, 6 the font page x, 7 the wide box, 8 a choice from PauseOwnTexts, 10..19 /
// 20..29 / 30..39 toggle n drawn when PauseToggles[n] is 1 / 0 / 9, 0xFFFF the end.
//
// Tables
//   PauseTexts[56], LangMessages[5]   the menu texts (every language the English ones, which the
//                           system font translates as it draws them); 47 and 48 are rewritten
//   PauseOwnTexts[2]        "SAVE GAME", "VIDEO"
//   PauseMenuPanel          the box RenderPause draws (top and bottom -1: none)
//   the screens' lists, named after their states (pausetext_data.cpp)
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/text/screenitems.h"

struct HudEntry {
    uint16_t kind;
    int16_t x, y;
    int16_t text;
    uint32_t colour1, colour2, colour3, colour4;
};

enum : uint16_t {
    HUD_CHOICE = 0,
    HUD_CHEAT_CHOICE = 1,
    HUD_BOX = 2,
    HUD_BANNER = 4,
    HUD_TEXT = 5,
    HUD_FONT = 6,
    HUD_WIDE_BOX = 7,
    HUD_OWN_CHOICE = 8,
    HUD_TOGGLE_ON = 10,
    HUD_TOGGLE_OFF = 20,
    HUD_TOGGLE_NONE = 30,
    HUD_END = 0xFFFF,
};

constexpr int32_t PAUSE_TEXTS = 56;
constexpr int32_t PAUSE_TEXT_DEMO = 35; // the demo banner: "DEMO", or "TESTING" in a command-line start
constexpr int16_t HUD_CENTRE = -32768;

extern const char *PauseTexts[PAUSE_TEXTS];
extern char PauseMusicText[8], PauseEffectsText[8]; // texts 47 and 48
extern const char *const *const LangMessages[5];
extern const char *const PauseOwnTexts[2];
extern int16_t PauseToggles[4];
extern int16_t PauseMenuY;
extern int32_t PauseMouse;
extern int32_t PauseStatsAllowed;
extern PanelItem PauseMenuPanel;

extern const HudEntry PauseMenuExitArena[], PauseMenuQuit[], PauseMenuChangeArena[], PauseMenuShort[],
    PauseMenuSave[], PauseConfirmMenus[], PauseConfirmExit[], PauseOptionsMenu[], PauseSoundMenu[],
    PauseControllerMenu[], PauseVideoMenu[], PauseEndMenu[], PauseEndWarpMenu[], PauseEndAdventureMenu[],
    PauseRules0[], PauseRules1[], PauseDemoLabel[], PauseIntroBanner[];

void DrawHudEntries(const HudEntry *rows, int32_t y);
void DrawPauseMenu();
void DrawPauseVideo();
void RenderPause();
void SetPauseY(int32_t y);
// Whether cheats are armed (CheatFlags 0x80000000 and 0x10000 both set).
int32_t pause_cheats_armed();

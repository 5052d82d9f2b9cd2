// The pause menu over a level.
//
//   UpdatePause () -> 1 when the level runs this step, 0 while it is paused
//   RenderPause ()           draws the pause screen over the level
//   UpdatePauseSlide (snap)  slides the pause statistics page (snap 1 in a running step)
//   PausePadScreen           the missing-controller panel: text rows (kind 5 a text row, -1
//                            ends the list) and the panel's two height words
//   PausePad                 the pad the pause menu listens to
//   PauseChoice              the highlighted entry after a decided round
//   PauseTextHold            while not 0 the cheat menu draws only the panel's entries
//   PauseVideoMenu           the pause panel's entries beside the cheat menu
//   DrawHudEntries (rows, y) draws the pause panel's entries (a stand-in: nothing yet)
//   PauseMenuSetsByLang[5]   the pause menu texts by language (null until the menus come)
//   PauseFlashItem           the player the pause menu points at, -1 none
//
// The pause menu comes with the menus; until then the game never pauses.
#pragma once
#include <cstdint>

struct PadScreenRow {
    int16_t kind; // 5 a text row, -1 the end of the list
    int16_t text; // the text's number
};
constexpr int32_t PAD_SCREEN_ROWS = 6;
struct PadScreenRecord {
    PadScreenRow rows[PAD_SCREEN_ROWS];
    int16_t height[2];
};
extern PadScreenRecord PausePadScreen;
extern int32_t PausePad;
extern const void *const PauseMenuSetsByLang[5];
extern int32_t PauseFlashItem;
extern int32_t PauseChoice;
extern int32_t PauseTextHold;
extern const void *const PauseVideoMenu;

void DrawHudEntries(const void *rows, int32_t y);

int32_t UpdatePause();
void RenderPause();
void UpdatePauseSlide(int32_t snap);

// The pause menu over a level.
//
//   UpdatePause () -> 1 when the level runs this step, 0 while it is paused
//   RenderPause ()           draws the pause screen over the level
//   UpdatePauseSlide (snap)  slides the pause statistics page (snap 1 in a running step)
//   PauseFlashItem           the player the pause menu points at, -1 none
//
// The pause menu comes with the menus; until then the game never pauses.
#pragma once
#include <cstdint>

extern int32_t PauseFlashItem;

int32_t UpdatePause();
void RenderPause();
void UpdatePauseSlide(int32_t snap);

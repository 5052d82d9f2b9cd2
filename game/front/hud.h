// The level's HUD: the in-level panel's digits and engines, drawn over the scene.
//
//   DrawLevelHud ()   after the scene, with the panel's viewport already set (RenderGameScene
//                     and the hub's drawing). In a hub level only the completion counter, and
//                     only in a plain pause outside battle and tournament. Elsewhere, while the
//                     panel is shown: in such a pause the counter and a shown clock take turns
//                     every 32 frames; otherwise the clock; then the countdown and big-score
//                     engines, each player's icon (flashing for the pause menu's player) and
//                     score digits, and the out message's sub-objects when not paused
//   HudDigitTop, HudDigitBottom, HudCounterTop, HudCounterBottom   the digits' corner colours
//                     (r | g << 8 | b << 16): the clock and scores orange to red, the counter
//                     white to yellow
//
// The panel's state is the panel's (game/front/panel/panel.h); this only draws it. The level reaches
// it through LevelScreens (game/level/levelscreens.h). Game thread only.
#pragma once
#include <cstdint>

#include "game/level/levelfx.h"

constexpr uint32_t HudDigitTop = 0x0000D0FF;    // 255, 208, 0
constexpr uint32_t HudDigitBottom = 0x000000FF; // 255, 0, 0
constexpr uint32_t HudCounterTop = 0x00FFFFFF;  // 255, 255, 255
constexpr uint32_t HudCounterBottom = 0x0000FFFF; // 255, 255, 0
constexpr uint32_t HudPlainPauseMask = 0xA007663;
constexpr int32_t HudScoreDigits = 23; // texture record of digit 0 in the panel's set
constexpr int32_t HudScoreSpacing = 24;
constexpr int32_t PanelEntry = 28;     // the panel's asset entry

void DrawLevelHud();

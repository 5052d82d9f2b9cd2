// The level's HUD drawing: the panel's sprites and engines, after the scene.
//
//   DrawLevelHud ()   draws the panel; the panel's viewport is already set
//
// The drawing comes with the HUD module, once the panel exists.
#pragma once

void DrawLevelHud();

// What the hero code calls in the modules around it: the extra heroes of hero packs
// (heroes/extra_start.cpp) and the panel (game/front/panel.cpp).
//
//   extra_heroes_start ()   builds the extra heroes' play records for the level's heroes
//   Setup_panel ()          chooses the panel pieces of the level's heroes
#pragma once

void extra_heroes_start();
void Setup_panel();

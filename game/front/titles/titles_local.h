// What the title screens' files share among themselves: their layouts, texts and state.
#pragma once
#include <cstdint>

#include "game/front/titles/menus.h"
#include "game/front/titles/titles.h"
#include "game/objects/anim.h"

struct PlaceRecord;

extern const PlaceRecord MainMenuPlace[], PlayersMenuPlace[], PlayersMenuAdventurePlace[];
extern const PlaceRecord NewLoadMenuPlace[], TitlesBackdropPlace[];
extern const char *const MainMenuHints[5];
extern const uint16_t TitlesBackdropAtable[];
extern const int16_t TitlesDemoModes[8];

extern int32_t MainMenuCursor;    // 0..4
extern int32_t MainMenuHintTimer; // frames the hint line stays shown
extern int32_t NewLoadMenuCursor; // 0 NEW GAME, 1 LOAD GAME
extern AnimCursor TitlesBackdropAnimator;

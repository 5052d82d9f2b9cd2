// What the panel calls of the pause menu (game/front/pause.h holds the menu itself).
//
//   RequestQuit ()             level flags |= 0x10, exit flags |= 0x8002: the level is left
//   DrawPauseMenu ()           draws the pause screen of the current state
//   pause_page_list (level, entry) -> a level's list of pages (entry 2k intro, 2k + 1 rules of
//                              kind of play k), null when it has none
//   PauseRecSet, PauseRec, PauseRecIndex   the pages on screen (engine slot 0 shows the page)
//
// The pause menu is not here yet: pause_standins.cpp holds these until it lands.
#pragma once
#include <cstdint>

struct PlaceRecord;

extern const PlaceRecord *const *PauseRecSet;
extern const PlaceRecord *PauseRec;
extern int32_t PauseRecIndex;

void RequestQuit();
void DrawPauseMenu();
const PlaceRecord *const *pause_page_list(int32_t level, int32_t entry);

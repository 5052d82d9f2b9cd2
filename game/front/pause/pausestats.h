// The adventure statistics strip under the pause menu (engine slot 4): page 1 the awards won
// so far with a marker on the current challenge's award, page 3 each player's cups of this
// match, page 5 (tournament) each player's tournament total. Triangle on the pad that paused
// turns the pages the kind of play has; the strip slides up under the main screen and away
// from the others.
//
//   DrawAdventureStats (page)   settles the page that can be shown (StatsPageShown, 0 none),
//                               writes its counts and places it below the screen
//   UpdatePauseSlide (snap)     one step of the strip (snap 1 in a running step: it goes at once)
//   StatsPageWanted, StatsPageShown (0 none, 1/3/5 shown, 2/4/6 changing to 1/3/5, 9 leaving)
//   StatsHasPage1, StatsHasPage3, StatsHasBonus   which pages exist this pause
//   PauseDigits .. PauseDigits5  the shown counts, two digits each
//   stats_strip_rest ()         the y the strip rests at: 320 in a hub level, 350 elsewhere
//   AdvStatsPanel0..7            the layouts (page 1 in three, four and five columns, level and
//                               hub versions; page 3; page 5)
//
// Game thread only.
#pragma once
#include <cstdint>

struct PlaceRecord;

extern int16_t StatsPageWanted;
extern uint16_t StatsPageShown;
extern int32_t StatsHasPage1, StatsHasPage3, StatsHasBonus;
extern char PauseDigits[3], PauseDigits2[3], PauseDigits3[3], PauseDigits4[3], PauseDigits5[3];
extern const PlaceRecord *const AdvStatsPanels[8];

void DrawAdventureStats(int32_t page);
void UpdatePauseSlide(int32_t snap);
int32_t stats_strip_rest();

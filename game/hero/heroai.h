// The computer players' skill and tweak words of a level, and the arena grid on which the
// crate, first-boss and ring modes mark where the heroes stand.
//
// Tables (the pointers AiSkillTable .. AiHumanRoundTweakTable, herohooks.h, point at these
// by default; a mode may install its own in its FirstInit)
//   DefaultAiSkills[10]        by tuning count 0..3, gem 4, gold relic 5, crystal 6,
//                              platinum relic 9
//   DefaultAiTeamSkills[6]     by AiSkill 0..2 for battles, + 3 for tournaments
//   DefaultAiBotTweaks[10], DefaultAiHumanTweaks[10]   indexed as the skills
//   DefaultAiHumanRoundTweaks[12]  row per tuning count 0..3, column per HandicapSteps 0..2
// Calls
//   SetTweakAi ()              every hero's skill and tweak (AiPlayerSkill) by the game kind
//                              (herohooks.h)
//   AdjustAiSkill (v) -> the tweak v scaled by the level's tuning count, stored for the
//                              SkillTweakHero; -1 when it does not apply
//   MarkHeroesOnGrid ()        each hero's mark 0x80 + 32 h into its cell and the 8 around it
//   ArenaGridClear ()          the marks (low bytes) cleared; ArenaGridReset () all of it
//   ArenaGridScan ()           does nothing
//   arena_grid_cell (x, z) -> the cell index of a world position, -1 outside the grid
//
// A tuning count, AiSkill or HandicapSteps value read from a save may be anything: each index
// is kept within the rows of the default tables (tuning 0..3, AiSkill 0..2), so a damaged save
// plays as the nearest row rather than reading past a table.
#pragma once
#include <cstdint>

#include "game/hero/herohooks.h"

int32_t AdjustAiSkill(int32_t v);
void MarkHeroesOnGrid();
void ArenaGridClear();
void ArenaGridReset();
void ArenaGridScan();
int32_t arena_grid_cell(int32_t x, int32_t z);

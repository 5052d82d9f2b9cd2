// Level requirements and award counts: which levels and warp rooms of the
// adventure are open, from the awards a game state holds.
//
// Table
//   LevelRequirements[45]   per level: trophies, relics, gems and crystals needed (each
//                           compared with the sum of that award's 33 bytes, byte values, so a
//                           platinum relic counts 2) and the level whose boss must be beaten
//                           (0 for none)
// Checks
//   LevelRequirementMet (level, game) -> 1 when the record meets the level's requirement,
//                           else 0; 1 for every level with the all-hub-levels cheat (CheatFlags
//                           bit 31 and 0x2000); 0 for a level outside 0..44 otherwise
//   ModeRequirementMet (level) -> the same for GameInfoState
// Counts
//   CountTrophies (game)    the sum of the record's 33 trophy bytes (byte values, so a byte
//                           above 1 counts more than once)
//   ArenaRequirementMet, ArenaRequirementMetAny, RequirementMet, RequirementMetAny
//                           kept empty: nothing calls them
#pragma once
#include <cstdint>

struct GameInfo;

struct LevelRequirement {
    uint16_t trophies;
    uint16_t relics;
    uint16_t gems;
    uint16_t crystals;
    uint16_t boss_level; // the level whose boss must be beaten, 0 for none
};

extern const LevelRequirement LevelRequirements[45];

int32_t LevelRequirementMet(int32_t level, const GameInfo *game);
int32_t ModeRequirementMet(int32_t level);
int32_t CountTrophies(const GameInfo *game);

void ArenaRequirementMet();
void ArenaRequirementMetAny();
void RequirementMet();
void RequirementMetAny();

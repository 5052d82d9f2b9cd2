// The computer player's tables: wander points, throwing ranges, health weights and the
// per-variant tuning that SetTweakAi reads.
#include "game/modes/crate/plom_ai.h"

// Entries 0..6 are never read (hero and penguin target ids); 7..15 are the wander points.
const PlomAiPoint PlomAITargetPoints[PLOM_AI_POINTS] = {
    {0, 0, 0},        {0, 0, 0},    {0, 0, 0},     {0, 0, 0},        {0, 0, 0},       {0, 0, 0},
    {0, 0, 0},        {0, 0, 0},    {-1920, 0, -1920}, {0, 0, -1920}, {1920, 0, -1920}, {-1920, 0, 0},
    {1920, 0, 0},     {-1920, 0, 1920}, {0, 0, 1920}, {1920, 0, 1920},
};

// By hero 0..3 (the rest is never read).
const int16_t PlomAIRange[10] = {1280, 1024, 1024, 1536, 1536, 1536, 1536, 1024, 1024, 1280};

// By health 0..20.
const int16_t PlomAIHealthWeights[21] = {100, 20, 15, 10, 8, 5, 4, 3, 3, 2, 2, 1, 1, 1, 0, 0, -1, -2, -4, -8, -10};

// The entry counts are the contract with the reader: ten per skill table, six per team table,
// twelve per round table. Every number in the four arenas' sets lies in 1..32, so a 0 would be a
// new case for the code that reads them.
const int16_t PlomJungleAiSkill[10] = {5, 2, 1, 1, 24, 26, 28, 16, 16, 32};
// Index for index with PlomJungleAiSkill; only entries 0, 1, 4 and 5 differ, each higher here,
// such as 5 against 7 at entry 0.
const int16_t PlomJungleAiSkillAlt[10] = {7, 4, 1, 1, 28, 28, 28, 16, 16, 32};
const int16_t PlomJungleAiTeamSkill[6] = {1, 16, 32, 1, 16, 32};
// Laid out as four runs of three: numbers rise within a run and drop from one run to the next at
// the same place, as in 8, 7, 6, 5 for the first of each.
const int16_t PlomJungleAiHumanRoundTweak[12] = {8, 16, 24, 7, 14, 21, 6, 12, 19, 5, 10, 16};
const int16_t PlomJungleAiBotTweak[10] = {16, 16, 16, 16, 16, 2, 16, 16, 16, 2};
const int16_t PlomJungleAiHumanTweak[10] = {16, 18, 24, 26, 32, 32, 32, 32, 32, 32};

const int16_t PlomSpaceAiSkill[10] = {19, 14, 10, 5, 24, 28, 32, 9, 9, 32};
// Equal to PlomSpaceAiSkill throughout, so choosing between the two changes nothing in space until
// one is edited.
const int16_t PlomSpaceAiSkillAlt[10] = {19, 14, 10, 5, 24, 28, 32, 9, 9, 32};
const int16_t PlomSpaceAiTeamSkill[6] = {1, 16, 32, 1, 16, 32};
const int16_t PlomSpaceAiHumanRoundTweak[12] = {14, 21, 28, 12, 19, 25, 10, 15, 21, 8, 13, 18};
const int16_t PlomSpaceAiBotTweak[10] = {16, 16, 16, 16, 16, 2, 16, 16, 16, 2};
const int16_t PlomSpaceAiHumanTweak[10] = {12, 13, 18, 19, 32, 32, 32, 32, 32, 32};

const int16_t PlomSnowAiSkill[10] = {27, 23, 19, 15, 28, 30, 32, 32, 32, 32};
// Parts from PlomSnowAiSkill at entries 4 and 5 only, and in opposite directions: 28 becomes 32,
// 30 becomes 28.
const int16_t PlomSnowAiSkillAlt[10] = {27, 23, 19, 15, 32, 28, 32, 32, 32, 32};
const int16_t PlomSnowAiTeamSkill[6] = {1, 16, 32, 1, 16, 32};
const int16_t PlomSnowAiHumanRoundTweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
// Entry 6 is 2 here but 16 in the other arenas' bot tables.
const int16_t PlomSnowAiBotTweak[10] = {16, 16, 16, 16, 16, 2, 2, 16, 16, 2};
const int16_t PlomSnowAiHumanTweak[10] = {16, 18, 24, 26, 32, 32, 32, 32, 32, 32};

const int16_t PlomDrainsAiSkill[10] = {28, 24, 20, 16, 20, 26, 28, 16, 16, 28};
const int16_t PlomDrainsAiSkillAlt[10] = {28, 24, 20, 16, 28, 28, 28, 16, 16, 32};
// Tops out at 28, where the other arenas' team tables reach 32.
const int16_t PlomDrainsAiTeamSkill[6] = {1, 16, 28, 1, 16, 28};
const int16_t PlomDrainsAiHumanRoundTweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
const int16_t PlomDrainsAiBotTweak[10] = {16, 16, 16, 16, 16, 2, 16, 16, 16, 2};
const int16_t PlomDrainsAiHumanTweak[10] = {16, 18, 24, 26, 32, 32, 32, 16, 16, 32};

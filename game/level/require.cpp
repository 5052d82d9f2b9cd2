// Level requirements and award counts.
#include "game/level/require.h"

#include "game/shell/gameinfo.h"

// {trophies, relics, gems, crystals, boss beaten on level}, by level
const LevelRequirement LevelRequirements[45] = {
    {0, 0, 0, 0, 0}, // 0
    {0, 0, 0, 0, 0}, // 1
    {0, 0, 0, 0, 0}, // 2
    {0, 0, 0, 0, 0}, // 3
    {4, 0, 0, 0, 0}, // 4
    {0, 0, 0, 23, 31}, // 5
    {0, 0, 0, 0, 4}, // 6
    {0, 0, 0, 0, 4}, // 7
    {0, 0, 0, 0, 4}, // 8
    {15, 0, 10, 7, 0}, // 9
    {0, 0, 0, 0, 0}, // 10
    {0, 0, 0, 0, 0}, // 11
    {0, 0, 0, 0, 0}, // 12
    {0, 0, 0, 0, 0}, // 13
    {0, 0, 0, 0, 0}, // 14
    {0, 0, 0, 0, 0}, // 15
    {0, 0, 0, 0, 0}, // 16
    {0, 0, 0, 0, 0}, // 17
    {0, 0, 0, 0, 0}, // 18
    {0, 0, 0, 0, 0}, // 19
    {0, 0, 0, 0, 0}, // 20
    {0, 0, 0, 0, 0}, // 21
    {9, 0, 6, 3, 0}, // 22
    {0, 0, 0, 0, 22}, // 23
    {0, 0, 0, 0, 22}, // 24
    {0, 17, 0, 0, 22}, // 25
    {27, 0, 0, 0, 22}, // 26
    {0, 0, 0, 0, 9}, // 27
    {0, 0, 0, 19, 31}, // 28
    {0, 21, 0, 0, 31}, // 29
    {0, 0, 25, 0, 31}, // 30
    {22, 0, 15, 12, 0}, // 31
    {0, 0, 0, 0, 0}, // 32
    {0, 0, 0, 0, 0}, // 33
    {0, 0, 0, 0, 4}, // 34
    {0, 0, 0, 0, 22}, // 35
    {0, 0, 0, 0, 9}, // 36
    {0, 0, 0, 0, 31}, // 37
    {0, 0, 0, 0, 0}, // 38
    {0, 0, 0, 0, 0}, // 39
    {0, 0, 0, 0, 0}, // 40
    {0, 0, 0, 0, 0}, // 41
    {0, 0, 0, 0, 0}, // 42
    {0, 0, 0, 0, 0}, // 43
    {0, 0, 0, 0, 0}, // 44
};

namespace {

// The parameter is a reference to exactly 33 bytes, so an award array of another length does not
// compile. Bytes are added by value: two bytes of 1 and one of 2 give 4.
int32_t award_sum(const uint8_t (&bytes)[33])
{
    int32_t sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    return sum;
}

} // namespace

int32_t LevelRequirementMet(int32_t level, const GameInfo *game)
{
    // Both bits must be set; one alone changes nothing. The test stands before the range check, so
    // with the cheat even a level outside the table gives 1.
    if ((game->CheatFlags & 0x80002000u) == 0x80002000u)
        return 1;
    if (level < 0 || level >= (int32_t)(sizeof LevelRequirements / sizeof LevelRequirements[0]))
        return 0;
    const LevelRequirement &need = LevelRequirements[level];
    // All four sums must reach the row's numbers, and a need of 0 passes by itself. Level 9 needs
    // 15 trophies, 10 gems and 7 crystals, so 15, 10 and 6 give 0 here.
    if (award_sum(game->Trophies) < need.trophies || award_sum(game->Gems) < need.gems ||
        award_sum(game->Relics) < need.relics || award_sum(game->Crystals) < need.crystals)
        return 0;
    // Reached only once the awards suffice, so the boss comes on top of them: level 26 asks for 27
    // trophies and a non-zero BossesBeaten[22].
    if (need.boss_level != 0)
        return need.boss_level < sizeof game->BossesBeaten && game->BossesBeaten[need.boss_level] != 0;
    return 1;
}

int32_t ModeRequirementMet(int32_t level)
{
    return LevelRequirementMet(level, &GameInfoState);
}

int32_t CountTrophies(const GameInfo *game)
{
    return award_sum(game->Trophies);
}

void ArenaRequirementMet()
{
}

void ArenaRequirementMetAny()
{
}

void RequirementMet()
{
}

void RequirementMetAny()
{
}

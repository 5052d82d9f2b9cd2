// Which levels the awards open: award states against open levels, the all-hub-levels cheat,
// boss marks, and the byte values of relics and trophies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/level/require.h"
#include "game/shell/gameinfo.h"

namespace {

// n award bytes of value v, from level 0 up.
struct Awards {
    // Counts bytes, not awards: {8, 2} writes the value 2 into indices 0 to 7, while {0, 0} leaves
    // the array as zeroed. The number must stay within the award array, since the memset that uses
    // it checks nothing.
    int n;
    uint8_t v;
};

// One set of held awards and marks from which make builds a GameInfo. The text in `what` only
// labels failure messages. Each entry of `bosses` is an index into BossesBeaten, and `cheats` is
// copied whole into CheatFlags.
struct State {
    const char *what;
    Awards trophies, relics, gems, crystals;
    std::vector<int> bosses;
    uint32_t cheats;
};

// The whole struct is zeroed before the awards go in, so a field the state doesn't mention reads
// as 0 and can't open a level by accident.
GameInfo make(const State &s)
{
    GameInfo g;
    memset(&g, 0, sizeof g);
    g.CheatFlags = s.cheats;
    memset(g.Trophies, s.trophies.v, s.trophies.n);
    memset(g.Relics, s.relics.v, s.relics.n);
    memset(g.Gems, s.gems.v, s.gems.n);
    memset(g.Crystals, s.crystals.v, s.crystals.n);
    for (int b : s.bosses)
        g.BossesBeaten[b] = 1;
    return g;
}

TEST(Requirements, AwardStatesOpenTheLevelsOfTheTable)
{
    // Only the levels listed in a row are checked; a level in neither list is left unasserted.
    // Rows often come in pairs on both sides of a limit: four trophy bytes of 1 open level 4 and
    // three don't, while a single byte of 4 opens it too, because values are added.
    struct Case {
        State state;
        std::vector<int> open, closed;
    } cases[] = {
        {{"nothing held", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {}, 0},
         {0, 1, 2, 3, 10, 14, 18, 21, 32, 33, 38, 40, 41, 42, 43, 44},
         {4, 5, 6, 7, 8, 9, 22, 23, 25, 26, 27, 28, 29, 30, 31, 34, 35, 36, 37}},
        {{"four trophies", {4, 1}, {0, 0}, {0, 0}, {0, 0}, {}, 0}, {4}, {6, 34}},
        {{"one trophy byte of 4", {1, 4}, {0, 0}, {0, 0}, {0, 0}, {}, 0}, {4}, {9}},
        {{"three trophies", {3, 1}, {0, 0}, {0, 0}, {0, 0}, {}, 0}, {}, {4}},
        {{"first boss beaten", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {4}, 0}, {6, 7, 8, 34}, {4, 35, 36, 37}},
        {{"big fox's needs", {15, 1}, {0, 0}, {10, 1}, {7, 1}, {}, 0}, {9, 22}, {31}},
        {{"big fox short of a gem", {15, 1}, {0, 0}, {9, 1}, {7, 1}, {}, 0}, {22}, {9}},
        {{"final boss: 22 trophies, 15 gems, 12 crystals, no relics", {22, 1}, {0, 0}, {15, 1}, {12, 1}, {}, 0},
         {31, 9, 22},
         {5, 28, 29, 30, 37}},
        {{"final boss short of a crystal", {22, 1}, {0, 0}, {15, 1}, {11, 1}, {}, 0}, {9}, {31}},
        {{"boss marks without the awards", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {4, 9, 22, 31}, 0},
         {6, 23, 24, 27, 34, 35, 36, 37},
         {4, 5, 9, 22, 25, 26, 28, 29, 30, 31}},
        {{"17 relics from 8 platinum and 1 gold", {0, 0}, {9, 2}, {0, 0}, {0, 0}, {22}, 0}, {25}, {29}},
        {{"16 relics from 8 platinum", {0, 0}, {8, 2}, {0, 0}, {0, 0}, {22}, 0}, {}, {25}},
        {{"21 relics: 10 platinum and 1 gold", {0, 0}, {11, 2}, {0, 0}, {0, 0}, {22, 31}, 0}, {25, 29}, {}},
        {{"17 relics, boss 22 not beaten", {0, 0}, {17, 1}, {0, 0}, {0, 0}, {}, 0}, {}, {25}},
        {{"27 trophies and boss 22", {27, 1}, {0, 0}, {0, 0}, {0, 0}, {22}, 0}, {26, 4}, {}},
        {{"27 trophies, no boss 22", {27, 1}, {0, 0}, {0, 0}, {0, 0}, {}, 0}, {4}, {26}},
        {{"the last arenas", {0, 0}, {0, 0}, {25, 1}, {23, 1}, {31}, 0}, {5, 28, 30, 37}, {29}},
        {{"all-hub-levels cheat", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {}, 0x80002000u},
         {4, 5, 6, 9, 22, 25, 26, 29, 31, 34, 35, 36, 37, 45, -1},
         {}},
        {{"cheat bit without bit 31", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {}, 0x2000u}, {}, {4, 6, 31, 37}},
        {{"bit 31 alone", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {}, 0x80000000u}, {0}, {4, 6, 31, 37}},
        {{"everything held", {33, 255}, {33, 255}, {33, 255}, {33, 255}, {4, 9, 22, 31}, 0},
         {4, 5, 9, 25, 26, 29, 30, 31, 37},
         {45, -1, 1000}}, // no such levels
    };
    for (const Case &c : cases) {
        // Built afresh for each row, so no award or boss mark carries over from the row before.
        GameInfo g = make(c.state);
        for (int level : c.open)
            EXPECT_EQ(LevelRequirementMet(level, &g), 1) << c.state.what << ": expected level " << level << " open";
        for (int level : c.closed)
            EXPECT_EQ(LevelRequirementMet(level, &g), 0) << c.state.what << ": expected level " << level << " closed";
    }
}

TEST(Requirements, ModeRequirementReadsTheGameState)
{
    // GameInfoState is shared by the whole program, so it is put back at the end. EXPECT carries
    // on after a failure, which means the restore is reached even when a check fails.
    GameInfo saved = GameInfoState;
    GameInfoState = make({"", {4, 1}, {0, 0}, {0, 0}, {0, 0}, {}, 0});
    EXPECT_EQ(ModeRequirementMet(4), 1);
    // The state above holds 1 in bytes 0 to 3, a total of 4. Clearing the last of them leaves 3,
    // one short of what level 4 needs, and shows that the live state is read on each call.
    GameInfoState.Trophies[3] = 0;
    EXPECT_EQ(ModeRequirementMet(4), 0);
    GameInfoState = saved;
}

TEST(Requirements, CountTrophiesAddsByteValues)
{
    struct Case {
        Awards trophies;
        int32_t want;
    } cases[] = {{{0, 0}, 0}, {{25, 1}, 25}, {{3, 2}, 6}, {{33, 255}, 33 * 255}};
    for (const Case &c : cases) {
        // The other three award arrays are filled with 9s, so a count that read relics, gems or
        // crystals would come out too high. The largest row, 33 x 255 = 8415, also needs a total
        // wider than a byte.
        GameInfo g = make({"", c.trophies, {33, 9}, {33, 9}, {33, 9}, {}, 0});
        EXPECT_EQ(CountTrophies(&g), c.want) << "expected " << c.want << ", got " << CountTrophies(&g);
    }
}

} // namespace

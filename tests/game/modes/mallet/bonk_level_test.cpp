// Level 29 from the test archive: each game kind loads its variant (the crystal challenge the
// second), builds the flags of the map's triggers, and a round run by computer players goes
// through its stages to a result when the clock runs out. Nobody scores until the heroes swing
// their mallets, so every rule ends the round without a winner: the rank rule in a draw (every
// hero 0x100), the score and relic rules with the people idle (0x100) and the computer heroes
// losers (0x400).
#include <string>

#include "bonk_fixture.h"
#include "game/hero/hero.h"
#include "game/level/levelload.h"
#include "game/shell/gameinfo.h"

namespace bonktest {

struct BonkRun : BonkLevel, testing::WithParamInterface<uint16_t> {
    void SetUp() override { ModeLevel::SetUp(); }
};

TEST_P(BonkRun, ARoundGoesThroughItsStagesToAResult)
{
    const uint16_t kind = GetParam();
    load(BONK_LEVEL, kind);
    // Heroes 1 and 3 judged as computer players, 0 and 2 as people.
    const uint8_t cpu[4] = {0, 1, 0, 1};
    for (int h = 0; h < 4; h++)
        GameInfoState.CpuPlayers[h] = cpu[h];
    EXPECT_EQ(GameInfoState.LevelVariant, (kind & 0x80) ? 1 : 0);
    int flags = 0;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        flags += ASTTable[o->type_index].type_id == BONK_FLAG_TYPE;
    EXPECT_EQ(flags, 4) << "the map's four flags";
    EXPECT_EQ(BonkEntCur, 2);
    int steps = 0, last_stage = 0;
    for (; steps < 3200 && !(GameInfoState.ExitFlags & 0x801); steps++) {
        play_step();
        ASSERT_GE(BonkCrateTimer, last_stage) << "stages only go on";
        last_stage = BonkCrateTimer;
        ASSERT_LE(BonkEntryCur, BonkStoolCount[BonkCrateTimer] + 1);
    }
    EXPECT_NE(GameInfoState.ExitFlags & 0x801, 0) << "no result after " << steps << " steps";
    EXPECT_GT(steps, 2600) << "the round lasts its 1:30";
    EXPECT_EQ(BonkCrateTimer, 4);
    EXPECT_EQ(BonkRoundState, 4) << "four specials in 1:30";
    for (int h = 0; h < 4; h++) {
        const uint16_t want = cpu[h] && kind != 0x01 ? 0x400 : 0x100;
        EXPECT_EQ(Heroes[h].status & 0x700, want) << "hero " << h;
    }
    EXPECT_EQ(GameInfoState.Winner, 0);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x800, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BonkRun, testing::Values<uint16_t>(0x01, 0x80, 0x20, 0x40));

} // namespace bonktest

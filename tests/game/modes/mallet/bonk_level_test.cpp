// Level 29 from the test archive: each game kind loads its variant (the crystal challenge the
// second), builds the flags of the map's triggers, and a round run by computer players goes
// through its stages to a result. The computer heroes swing at the stools, so points are
// scored, and each rule judges the scores as it says: the rank rule names the best score when
// it is not shared (else a draw), the score rule only a person's unshared best (else nobody,
// with the computer heroes losers and the people idle), the relic rule ends the round once a
// score is down to 0 or the time is up.
#include <string>

#include "bonk_fixture.h"
#include "../../door_kinds.h"
#include "game/hero/hero.h"
#include "game/level/levelload.h"
#include "game/shell/gameinfo.h"

namespace bonktest {

struct BonkRun : BonkLevel, testing::WithParamInterface<uint16_t> {
    void SetUp() override { ModeLevel::SetUp(); }
};

namespace {

// The best and second-best scores' heroes (the lowest index among equals first).
void podium(int *first, int *second)
{
    *first = 0;
    for (int h = 1; h < 4; h++)
        if (Heroes[h].score > Heroes[*first].score)
            *first = h;
    *second = *first == 0 ? 1 : 0;
    for (int h = 0; h < 4; h++)
        if (h != *first && Heroes[h].score > Heroes[*second].score)
            *second = h;
}

} // namespace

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
    ASSERT_NE(GameInfoState.ExitFlags & 0x801, 0) << "no result after " << steps << " steps";
    const bool relic = kind == door::RELIC;
    if (!relic) {
        EXPECT_GT(steps, 2600) << "the round lasts its 1:30";
        EXPECT_EQ(BonkCrateTimer, 4);
        EXPECT_EQ(BonkRoundState, 4) << "four specials in 1:30";
        EXPECT_GT(Heroes[1].score + Heroes[3].score, 0) << "the computer heroes scored";
    }
    int first, second;
    podium(&first, &second);
    const bool unshared = Heroes[first].score != Heroes[second].score;
    bool winner;
    if (kind == 0x01)
        winner = unshared;
    else if (!relic)
        winner = unshared && !cpu[first];
    else
        winner = GameInfoState.Winner != 0;
    EXPECT_EQ((GameInfoState.ExitFlags & 0x800) != 0, winner);
    for (int h = 0; h < 4; h++) {
        uint16_t want;
        if (relic)
            want = cpu[h] ? 0x400 : winner ? 0x200 : 0x100;
        else if (winner)
            want = h == first ? 0x200 : 0x400;
        else
            want = kind == 0x01 || !cpu[h] ? 0x100 : 0x400;
        EXPECT_EQ(Heroes[h].status & 0x700, want) << "hero " << h << " on " << Heroes[h].score;
    }
    if (winner && !relic) {
        EXPECT_EQ(GameInfoState.Winner, Heroes[first].character);
    }
    if (relic && winner) {
        EXPECT_TRUE(Heroes[0].score == 0 || Heroes[2].score == 0) << "a person's count reached 0";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BonkRun, testing::Values<uint16_t>(0x01, door::CRYSTAL, door::GEM, door::RELIC));

} // namespace bonktest

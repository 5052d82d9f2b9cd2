// Level 30 from the test archive: each game kind loads its variant (the crystal challenge the
// second), and a round of computer heroes laying coal, lighting it and blowing up barrels goes
// to a result; the same round played twice from the same seed steps through the same states.
#include <algorithm>
#include <string>

#include "keg_fixture.h"
#include "../../door_kinds.h"
#include "game/shell/fingerprint.h"
#include "game/core/maths.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

namespace kegtest {

namespace {

struct KegRun : KegLevel, testing::WithParamInterface<uint16_t> {
    void SetUp() override { ModeLevel::SetUp(); }
};

TEST_P(KegRun, ARoundOfComputerHeroesGoesToAResult)
{
    const uint16_t kind = GetParam();
    for (int h = 0; h < 4; h++)
        GameInfoState.CpuPlayers[h] = 1;
    load(CHASE_LEVEL, kind);
    for (int h = 0; h < 4; h++)
        ASSERT_EQ(GameInfoState.CpuPlayers[h], 1);
    EXPECT_EQ(GameInfoState.LevelVariant, (kind & 0x80) ? 1 : 0);
    EXPECT_EQ(count(CHASE_EGG_TYPE), (kind & 0x80) ? 1 : 0);
    int steps = 0, most_flames = 0;
    for (; steps < 3400 && !(GameInfoState.ExitFlags & 0x801); steps++) {
        play_step();
        most_flames = std::max(most_flames, count(CHASE_FLAME_TYPE));
        for (NasObject *b : ChaseBarrels)
            if (b) {
                const LongVector &p = b->first_engine->position;
                ASSERT_LE((int64_t)p.x * p.x + (int64_t)p.z * p.z, 2049 * 2049);
            }
    }
    EXPECT_NE(GameInfoState.ExitFlags & 0x801, 0) << "no result after " << steps << " steps";
    // The relic clock runs 1:00, and its round also ends once a hero's count is down to 0.
    int on_zero = 0;
    for (int h = 0; h < 4; h++)
        on_zero += Heroes[h].score <= 0;
    if (kind == door::RELIC) {
        EXPECT_TRUE(steps > 1700 || on_zero > 0) << steps << " steps";
    } else {
        EXPECT_GT(steps, 2600) << "the round lasts its clock";
    }
    EXPECT_GT(ChaseBarrelCount, 8) << "barrels came and went";
    EXPECT_GT(most_flames, 0) << "the fires lit the heroes' coal";
    int scored = 0;
    for (int h = 0; h < 4; h++)
        scored += Heroes[h].score != 0;
    if (kind != door::RELIC) {
        EXPECT_GT(scored, 0) << "somebody's chain blew up a barrel";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KegRun, testing::Values<uint16_t>(0x01, door::CRYSTAL, door::GEM, door::RELIC));

// People in the crystal challenge: left standing, the egg pounces on them and the round ends
// early with no winner.
TEST_F(KegLevel, TheEggEndsACrystalRoundOfPeople)
{
    TearDown();
    ModeLevel::SetUp();
    load(CHASE_LEVEL, 0x80);
    humans();
    int steps = 0;
    for (; steps < 3400 && !(GameInfoState.ExitFlags & 0x801); steps++)
        play_step();
    EXPECT_NE(GameInfoState.ExitFlags & 0x801, 0);
    EXPECT_LT(steps, 2600) << "ended by the egg before the clock";
    int dead = 0;
    for (int h = 0; h < 4; h++)
        dead += ChaseHeroState[h].alive == 0;
    EXPECT_GT(dead, 0);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x800, 0) << "no winner";
}

// The round's own state, step by step: the random seeds, the heroes' positions, actions and
// scores, the barrels and the coal grid. (The whole fingerprint also counts the frames since
// the program started, which differ between loads in one process; the program's own runs
// compare it.)
uint32_t round_state(uint32_t h)
{
    h = fnv1a(h, &RandomSeedA, sizeof RandomSeedA);
    h = fnv1a(h, &RandomSeedB, sizeof RandomSeedB);
    for (int i = 0; i < 4; i++) {
        const HeroSlot &s = Heroes[i];
        if (s.model_engine)
            h = fnv1a(h, &s.model_engine->position, sizeof s.model_engine->position);
        h = fnv1a(h, &s.action, sizeof s.action);
        h = fnv1a(h, &s.score, sizeof s.score);
    }
    h = fnv1a(h, &ChaseBarrelCount, sizeof ChaseBarrelCount);
    for (NasObject *b : ChaseBarrels)
        if (b)
            h = fnv1a(h, &b->first_engine->position, sizeof b->first_engine->position);
    for (int c = 0; c < CHASE_GRID_SIDE * CHASE_GRID_SIDE; c++)
        if (ChaseGrid[c])
            h = fnv1a(h, &c, sizeof c);
    return h;
}

TEST_F(KegLevel, TheSameRoundTwiceStepsThroughTheSameStates)
{
    uint32_t runs[3] = {0, 0, 0};
    int32_t barrels[3] = {0, 0, 0};
    for (int r = 0; r < 3; r++) {
        TearDown();
        ModeLevel::SetUp();
        // No button a computer player pressed in the last run is left for this one's first step.
        for (int h = 0; h < 4; h++) {
            GameInfoState.CpuPlayers[h] = 1;
            Pads[h].forced = 0;
            Pads[h].forced_buttons = 0;
        }
        load(CHASE_LEVEL, 0x01);
        runs[r] = FNV_BASIS;
        for (int i = 0; i < 1500; i++) {
            play_step();
            runs[r] = round_state(runs[r]);
        }
        barrels[r] = ChaseBarrelCount;
    }
    EXPECT_GT(barrels[0], 5);
    EXPECT_EQ(barrels[0], barrels[1]);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[1], runs[2]);
}

// A new round starts with no button of the last one: whatever a computer player pressed on
// its last frame (a jump, the drop and detonate buttons), and whatever the pads read before
// the round began, neither jumps nor lays coal on the new round's first step.
TEST_F(KegLevel, TheLastRoundsButtonsDoNotActInTheNextRoundsFirstStep)
{
    const int32_t last[] = {CHASE_PAD_JUMP, CHASE_PAD_DROP, CHASE_PAD_JUMP | CHASE_PAD_DROP | 0x2000};
    for (int32_t buttons : last) {
        SCOPED_TRACE(buttons);
        TearDown();
        ModeLevel::SetUp();
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        load(CHASE_LEVEL, 0x01);
        run(20);
        for (int h = 0; h < 4; h++)
            set_joypad(h, buttons);
        TearDown();
        ModeLevel::SetUp();
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        load(CHASE_LEVEL, 0x01);
        play_step();
        for (int h = 0; h < 4; h++) {
            EXPECT_NE(Heroes[h].action, CHASE_ACT_JUMP) << "hero " << h;
            EXPECT_EQ(ChaseHeroCoal[h], nullptr) << "hero " << h;
        }
        int coal = 0;
        for (int c = 0; c < CHASE_GRID_SIDE * CHASE_GRID_SIDE; c++)
            coal += ChaseGrid[c] != nullptr;
        EXPECT_EQ(coal, 0);
    }
}

} // namespace

} // namespace kegtest

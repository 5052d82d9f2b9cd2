// Level 28 from the test archive played by computer players (hero 0 a person who stays put):
// each game kind loads its variant, the gems are thrown and score at the goal, and the round
// reaches the result its rule gives; the same round played twice goes the same way.
#include <string>

#include "dino_fixture.h"
#include "../../door_kinds.h"
#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"

namespace dinotest {

struct DinoRun : DinoLevel, testing::WithParamInterface<uint16_t> {
    void SetUp() override { ModeLevel::SetUp(); }
    struct Result {
        int steps;
        int16_t score[4];
        uint16_t status[4];
        uint32_t trail; // a hash of the heroes' and gems' places over the round
    };
    Result play(uint16_t kind)
    {
        load(DINO_LEVEL, kind);
        const uint8_t cpu[4] = {0, 1, 1, 1};
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = cpu[h];
        Result r{};
        uint32_t trail = 2166136261u;
        auto mix = [&trail](int32_t v) { trail = (trail ^ (uint32_t)v) * 16777619u; };
        for (; r.steps < 4000 && !(GameInfoState.ExitFlags & 0x801); r.steps++) {
            play_step();
            for (int h = 0; h < 4; h++) {
                mix(Heroes[h].model_engine->position.x);
                mix(Heroes[h].model_engine->position.z);
            }
            for (NasObject *g : DinoGems)
                if (g)
                    mix(g->first_engine->position.y);
        }
        for (int h = 0; h < 4; h++) {
            r.score[h] = Heroes[h].score;
            r.status[h] = Heroes[h].status & 0xFF00;
        }
        r.trail = trail;
        return r;
    }
};

TEST_P(DinoRun, ARoundOfComputerPlayersReachesItsRulesResult)
{
    const uint16_t kind = GetParam();
    const Result r = play(kind);
    EXPECT_EQ(GameInfoState.LevelVariant, (kind & 0x80) ? 1 : 0);
    ASSERT_NE(GameInfoState.ExitFlags & 0x801, 0) << "no result after " << r.steps << " steps";
    int scored = 0;
    for (int h = 1; h < 4; h++)
        scored += kind == door::RELIC ? 15 - r.score[h] : r.score[h];
    EXPECT_GT(scored, 0) << "the computer players threw gems at the goal and scored";
    if (kind == door::RELIC) {
        // Only a person wins the countdown: hero 0 never scores, so nobody does.
        EXPECT_EQ(GameInfoState.Winner, 0);
        EXPECT_EQ(r.status[0], 0x100);
        for (int h = 1; h < 4; h++)
            EXPECT_EQ(r.status[h], 0x8400) << "hero " << h;
        return;
    }
    EXPECT_GT(r.steps, 2600) << "the round lasts its 1:30";
    if (kind & 0xC0) { // the gem and crystal doors
        // The score rule: a computer player ahead gives no winner.
        EXPECT_EQ(GameInfoState.Winner, 0);
        for (int h = 0; h < 4; h++)
            EXPECT_EQ(r.status[h], 0x100) << "hero " << h;
        return;
    }
    // The puffs rule: the best scorer wins unless two share the best score.
    const int first = GameInfoState.Places[0], second = GameInfoState.Places[1];
    if (r.score[first] == r.score[second]) {
        EXPECT_EQ(GameInfoState.Winner, 0);
        return;
    }
    EXPECT_EQ(r.status[first], 0x200);
    EXPECT_EQ(GameInfoState.Winner, Heroes[first].character);
    for (int h = 0; h < 4; h++) {
        if (h != first) {
            EXPECT_EQ(r.status[h], 0x8400) << "hero " << h << " vanished";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DinoRun, testing::Values<uint16_t>(0x00, door::GEM, door::CRYSTAL, door::RELIC));

using DinoReplay = DinoRun;

TEST_F(DinoReplay, TheSameRoundTwiceGoesTheSameWay)
{
    const Result a = play(0);
    TearDown();
    SetUp();
    const Result b = play(0);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.trail, b.trail);
    for (int h = 0; h < 4; h++)
        EXPECT_EQ(a.score[h], b.score[h]) << "hero " << h;
}

} // namespace dinotest

// Whole rounds of levels 10 to 13 in each challenge with four computer heroes: every round
// paints tiles and ends by its clock (or earlier) with a result; the same seed plays the same
// round twice.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/gameinfo.h"
#include "../../door_kinds.h"
#include "pogo_fixture.h"

namespace pogotest {
namespace {

using PogoPlayRound = PogoLevel;

struct Outcome {
    int steps;
    int16_t scores[4];
    int painted;
};

Outcome play_round()
{
    Outcome o{};
    for (o.steps = 0; o.steps < 4000 && !(GameInfoState.ExitFlags & 0x801); o.steps++) {
        leveltest::ModeLevel::play_step();
        for (const PogoTile &t : PogoGrid)
            o.painted += t.owner >= 0 && t.owner < 4;
    }
    for (int h = 0; h < 4; h++)
        o.scores[h] = Heroes[h].score;
    return o;
}

TEST_F(PogoPlayRound, EveryLevelAndChallengeEndsWithAResult)
{
    for (int16_t level = 10; level <= 13; level++)
        for (uint16_t kind : {uint16_t(0), door::CRYSTAL, door::GEM, door::RELIC}) {
            SCOPED_TRACE("level " + std::to_string(level) + " kind " + std::to_string(kind));
            load(level, kind);
            for (int h = 0; h < 4; h++)
                GameInfoState.CpuPlayers[h] = 1;
            const Outcome o = play_round();
            EXPECT_NE(GameInfoState.ExitFlags & 0x801, 0) << "no result after " << o.steps << " steps";
            EXPECT_GT(o.painted, 0);
            // 1:30 of clock at 30 steps a second, and the result's own steps.
            EXPECT_LE(o.steps, 2700 + 400);
            TearDown();
            SetUp();
        }
}

TEST_F(PogoPlayRound, TheSameSeedPlaysTheSameRound)
{
    Outcome runs[2];
    for (Outcome &o : runs) {
        load(12);
        o = play_round();
        TearDown();
        SetUp();
    }
    EXPECT_EQ(runs[0].steps, runs[1].steps);
    EXPECT_EQ(runs[0].painted, runs[1].painted);
    for (int h = 0; h < 4; h++)
        EXPECT_EQ(runs[0].scores[h], runs[1].scores[h]) << "hero " << h;
}

} // namespace
} // namespace pogotest

// Whole races of the test archive's tracks played by four computer heroes: each reaches a
// result (a winner: the first to ten laps, or the leader when the clock runs out; a draw when
// the clock runs out with the leaders level), the same way twice; and a race
// whose clock runs out with the heroes level is a draw.
#include <gtest/gtest.h>

#include <string>

#include "game/core/maths.h"
#include "game/modes/race/race.h"
#include "game/shell/fingerprint.h"
#include "race_fixture.h"

namespace racetest {

namespace {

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
    return h;
}

} // namespace

using RacePlay = RaceLevel;

TEST_F(RacePlay, ComputerHeroesLapToAWinnerTheSameWayTwice)
{
    for (int16_t level = 23; level <= 26; level++) {
        SCOPED_TRACE("level " + std::to_string(level));
        uint32_t runs[2] = {0, 0};
        int steps[2] = {0, 0};
        for (int r = 0; r < 2; r++) {
            TearDown();
            ModeLevel::SetUp();
            for (int h = 0; h < 4; h++) {
                GameInfoState.CpuPlayers[h] = 1;
                Pads[h].forced = 0;
                Pads[h].forced_buttons = 0;
            }
            testing::internal::CaptureStdout();
            race(level, 0x01);
            runs[r] = FNV_BASIS;
            int i = 0;
            for (; i < 2700 && !(GameInfoState.ExitFlags & 0x801); i++) {
                play_step();
                runs[r] = round_state(runs[r]);
            }
            steps[r] = i;
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_EQ(log.find("out of range"), std::string::npos) << log;
            int finished = 0, best = 99, at_best = 0;
            for (int h = 0; h < 4; h++) {
                finished += Heroes[h].score == 0;
                at_best = Heroes[h].score < best ? 1 : Heroes[h].score == best ? at_best + 1 : at_best;
                best = Heroes[h].score < best ? Heroes[h].score : best;
            }
            // A winner, or, when the clock ran out with the leaders level, a draw.
            if (GameInfoState.ExitFlags & 0x800)
                EXPECT_TRUE(finished == 1 || at_best == 1) << "a winner among " << at_best << " leaders";
            else
                EXPECT_TRUE((GameInfoState.ExitFlags & 1) && at_best > 1 && i >= 2600)
                    << "no result in " << i << " steps, exit flags " << GameInfoState.ExitFlags << ", " << at_best
                    << " leaders";
            EXPECT_LE(finished, 1);
            EXPECT_TRUE(finished == 1 || i >= 2600) << "decided early without a finisher";
        }
        EXPECT_EQ(runs[0], runs[1]);
        EXPECT_EQ(steps[0], steps[1]);
    }
}

TEST_F(RacePlay, TimeUpWithTheHeroesLevelIsADraw)
{
    humans();
    race(RACE_LEVEL_LAVA, 0x01);
    park();
    for (int h = 0; h < 4; h++)
        race_ext(h)->laps = 3;
    // Nobody drives: the scores stay 7 each until the clock's end asks the winner rule.
    for (int i = 0; i < 2800 && !(GameInfoState.ExitFlags & 0x801); i++)
        play_step();
    EXPECT_EQ(GameInfoState.ExitFlags & 0x801, 1);
    for (int h = 0; h < 4; h++) {
        EXPECT_EQ(Heroes[h].score, 7);
        EXPECT_EQ(Heroes[h].status & 0x100, 0x100);
    }
}

} // namespace racetest

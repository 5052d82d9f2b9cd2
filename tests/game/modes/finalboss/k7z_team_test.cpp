// The final boss level in team play: hero 1 plays beside hero 0 through the flight, the switch
// and the ball phase, each on its own place of the line.
#include <gtest/gtest.h>

#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

struct K7ZTeam : leveltest::ModeLevel {};

TEST_F(K7ZTeam, BothHeroesPlayBothPhases)
{
    GameInfoState.Teams = 1;
    load(K7Z_LEVEL);
    EXPECT_NE(GameInfoState.LevelHeroes[1], 9);
    EXPECT_EQ(GameInfoState.LevelHeroes[2], 9);
    EXPECT_EQ(GameInfoState.LevelHeroes[3], 9);
    ASSERT_NE(Heroes[1].model_engine, nullptr);
    EXPECT_EQ(Heroes[1].action, QXV_ACT_FLY);
    EXPECT_NE(QXVCameraNas, nullptr);
    for (int i = 0; i < 900 && K7ZBallPhase == 0; i++)
        run(1);
    ASSERT_EQ(K7ZBallPhase, 1);
    run(60);
    // Hero 0 to the left of the line's middle, hero 1 to the right.
    EXPECT_EQ(Heroes[0].model_engine->position.z, -2560);
    EXPECT_EQ(Heroes[1].model_engine->position.z, -2560);
    EXPECT_LT(Heroes[0].model_engine->position.x, Heroes[1].model_engine->position.x);
    run(600);
    EXPECT_EQ(K7ZBallPhase, 1);
    GameInfoState.Teams = 0;
}

} // namespace k7ztest

// Level 4 loaded from the test archive: the fight's set-up (the boss made at map point 2, the
// floor's tiles read from the map's pieces, the boss-fight game kinds, heroes 2 and 3 out of
// the level) and a run in which the plan's first stomp starts the ripple.
#include <gtest/gtest.h>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/firstboss/mokko.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"

namespace mokkotest {

struct MokkoLevel : leveltest::ModeLevel {};

TEST_F(MokkoLevel, TheFightIsSetUpAndThePlanStarts)
{
    load(MOKKO_LEVEL);
    ASSERT_NE(MokkoBoss.object, nullptr) << "the boss is made at init";
    ASSERT_NE(MokkoBoss.engine, nullptr);
    EXPECT_EQ(MokkoBoss.engine->position.x, MapPoints[2].x);
    EXPECT_EQ(MokkoBoss.engine->position.z, MapPoints[2].z);
    EXPECT_EQ(BossState.health, 20);
    EXPECT_EQ(GameInfoState.GameKind & 0x0900, 0x0900);
    EXPECT_EQ(GameInfoState.LevelHeroes[2], 9);
    EXPECT_EQ(GameInfoState.LevelHeroes[3], 9);
    int32_t tiles = 0;
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++)
            if (MokkoTiles[c][r].piece) {
                tiles++;
                EXPECT_LE(c, 6);
                EXPECT_GE(r, 1);
            }
    EXPECT_EQ(tiles, 49) << "the 7 x 7 floor of the test arena's tiles";
    EXPECT_EQ(MokkoMaxCrates[0], 0) << "no crate before the plan lets them in";
    int32_t waves = 0;
    for (int32_t i = 0; i < 900 && !waves; i++) {
        run(1);
        waves = MokkoWaveFlag != 0;
    }
    EXPECT_TRUE(waves) << "the first stomp starts the ripple";
    EXPECT_GE(MokkoAttackPos, 4) << "the plan has moved past its wait and stomp";
}

} // namespace mokkotest

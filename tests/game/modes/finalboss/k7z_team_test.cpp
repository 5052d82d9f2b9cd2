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

// Two flying heroes closer than 767 mix their x and y velocities (each keeps a quarter of its
// own) and the pushing one moves away to 772 along the line between them.
TEST_F(K7ZTeam, FlyingHeroesPushApart)
{
    GameInfoState.Teams = 1;
    load(K7Z_LEVEL);
    EngineRecord *a = Heroes[0].model_engine, *b = Heroes[1].model_engine;
    ASSERT_TRUE(a && b);
    const struct {
        int32_t gap, va, vb, want_gap, want_va, want_vb;
    } cases[] = {
        {500, 40, 0, 772, 10, 30},   // pushed along x to 772 apart
        {700, 0, -80, 772, -60, -20},
        {800, 40, 0, 800, 40, 0},    // beyond 767: untouched
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gap);
        a->position = {0, -1152, 0};
        b->position = {c.gap, -1152, 0};
        Heroes[0].motion->x_velocity = c.va;
        Heroes[1].motion->x_velocity = c.vb;
        QXVHeroCollide(0);
        EXPECT_NEAR(b->position.x - a->position.x, c.want_gap, 2);
        EXPECT_EQ(a->position.y, -1152);
        EXPECT_EQ(Heroes[0].motion->x_velocity, c.want_va);
        EXPECT_EQ(Heroes[1].motion->x_velocity, c.want_vb);
    }
    GameInfoState.Teams = 0;
}

// In team play a spiral satellite goes once it is more than 2048 behind either hero: one hero
// left far behind (a wreck stays where it fell) doesn't keep a passed satellite alive.
TEST_F(K7ZTeam, APassedSatelliteGoesBehindEitherHero)
{
    GameInfoState.Teams = 1;
    load(K7Z_LEVEL);
    EngineRecord *a = Heroes[0].model_engine, *b = Heroes[1].model_engine;
    ASSERT_TRUE(a && b);
    const struct {
        int32_t z0, z1;
        bool gone;
    } cases[] = {
        {0, 0, false},
        {6048, 6048, false}, // 2048 behind: not yet
        {6049, 6049, true},
        {6049, 0, true},
        {0, 6049, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.z0 << ", " << c.z1);
        NasObject *o = CreateNAS(0, -1152, 4000, QXV_SPIRAL_SAT_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        a->position = {-1000, -1152, c.z0};
        b->position = {1000, -1152, c.z1};
        o->update(o);
        EXPECT_EQ(!(o->status & NAS_ALIVE), c.gone);
        EXPECT_EQ(Heroes[0].action, QXV_ACT_FLY);
        EXPECT_EQ(Heroes[1].action, QXV_ACT_FLY);
        if (o->status & NAS_ALIVE)
            KillNAS(o);
    }
    GameInfoState.Teams = 0;
}

} // namespace k7ztest

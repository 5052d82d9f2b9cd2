// The ball phase boss's aim tests and the next-ball query, on the loaded level after the switch.
#include <gtest/gtest.h>

#include "game/hero/hero.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

namespace {

struct K7ZBot : K7ZLevel {
    void SetUp() override
    {
        K7ZLevel::SetUp();
        to_balls();
        for (NasObject *o = K7ZHeadOfBalls, *next; o; o = next) {
            next = o->group_next;
            KillNAS(o);
        }
    }
};

} // namespace

// A ball's path against a hero's goal edge (table A: z -1952 for heroes 0 and 1, +1952 for 2
// and 3): a ball moving toward the edge crosses it (at the edge's z, within the spread of the
// skill-32 aim, 256, of the straight line), one moving away doesn't.
TEST_F(K7ZBot, AimAFindsTheCrossingOfTheGoalEdge)
{
    for (int32_t k = 0; k < 4; k++)
        AiPlayerSkill[k][0] = 32;
    const struct {
        int32_t hero;
        LongVector at;
        int32_t heading;
        bool crosses;
        int32_t z;
    } cases[] = {
        {3, {0, 0, 0}, 2048, true, 1952},    // moving toward +z: the boss's edge
        {3, {0, 0, 0}, 0, false, 0},         // moving toward -z
        {0, {300, 0, 0}, 0, true, -1952},    // toward the heroes' edge
        {0, {300, 0, 0}, 2048, false, 0},
        {3, {0, 0, -3000}, 2048, false, 0},  // the edge lies beyond 4096 of it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hero << " heading " << c.heading);
        LongVector out{};
        EXPECT_EQ(K7ZBotAimA(c.hero, &c.at, &out, c.heading), c.crosses ? 1 : 0);
        if (c.crosses) {
            EXPECT_EQ(out.z, c.z);
            // tan(22.5 degrees) of 1952 is 808: the crossing lies within the spread.
            EXPECT_LE(std::abs(out.x - c.at.x), 810);
        }
    }
}

// The next ball flying at the heroes: none, none for the other kind, and the crossing of hero
// 0's z by the path measure g = (hero z - ball z) 256 / -cos h.
TEST_F(K7ZBot, NextBallFindsTheCrossing)
{
    int32_t x = 77, bx = 77, bz = 77;
    EXPECT_EQ(K7ZNextBall(0, &x, &bx, &bz), 0);
    EXPECT_EQ(x, 77) << "nothing written";
    Heroes[0].model_engine->position.z = -2560;
    NasObject *o = ball(K7Z_BALL_ROLL);
    o->first_engine->position = {500, K7Z_FLOOR - 96, 0};
    k7z_heading(k7z_motion(o)) = 0;
    EXPECT_EQ(K7ZNextBall(1, &x, &bx, &bz), 0) << "no special ball";
    EXPECT_EQ(K7ZNextBall(0, &x, &bx, &bz), 1);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(bx, 500);
    EXPECT_EQ(bz, 0);
    // Heading 256: sin 1567, cos 3784, g = 655360 / 3784 = 173, x = 500 - (271090 >> 8) - 1.
    k7z_heading(k7z_motion(o)) = 256;
    EXPECT_EQ(K7ZNextBall(0, &x, &bx, &bz), 1);
    EXPECT_NEAR(x, 500 - 1058 - 1, 2);
    // Moving away from the heroes: none.
    k7z_heading(k7z_motion(o)) = 2048;
    EXPECT_EQ(K7ZNextBall(0, &x, &bx, &bz), 0);
}

// The shot check answers 0 while the shot timer runs or no ball is out, and 1 for a ball in
// front of the boss within the range (no target: the angle window).
TEST_F(K7ZBot, TheShotCheck)
{
    EngineRecord *e = Heroes[3].model_engine;
    Heroes[3].attack_cooldown = 0;
    EXPECT_EQ(K7ZBotCanHit(3, -1, 2000, -512, 512, 1), 0) << "no ball";
    NasObject *o = ball(K7Z_BALL_ROLL);
    const int32_t yaw = e->rs.angles.y & 0xfff;
    // A ball 600 away along the boss's facing: get_angle (boss - ball) is its yaw.
    o->first_engine->position = {e->position.x - ((600 * table_sin(yaw)) >> 12), e->position.y,
                                 e->position.z - ((600 * table_cos(yaw)) >> 12)};
    EXPECT_EQ(K7ZBotCanHit(3, -1, 2000, -512, 512, 1), 1);
    EXPECT_EQ(K7ZBotCanHit(3, -1, 2000, -512, 512, 0), 0) << "not allowed";
    EXPECT_EQ(K7ZBotCanHit(3, -1, 500, -512, 512, 1), 0) << "out of range";
    Heroes[3].attack_cooldown = 5;
    EXPECT_EQ(K7ZBotCanHit(3, -1, 2000, -512, 512, 1), 0) << "the shot timer runs";
}

} // namespace k7ztest

// The ball phase's objects on the loaded level after the switch: a ball's serve and launch,
// the special ball's turn, the missiles' rise and flight, the slots' aim and the round's end.
#include <gtest/gtest.h>

#include "game/core/maths.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "render/layer/xform.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

namespace {

struct K7ZObjects : K7ZLevel {
    void SetUp() override
    {
        K7ZLevel::SetUp();
        to_balls();
        for (NasObject *o = K7ZHeadOfBalls, *next; o; o = next) {
            next = o->group_next;
            KillNAS(o);
        }
        for (K7ZSlotRec &r : K7ZSlotRecs)
            r.serve_timer = 0;
    }
};

} // namespace

// Served: at a corner (-2048 or 2048, -32, -2048), that corner's serve timer 31, 15 frames of
// pause; then launched at the boss: speed 48 toward 80, vertical speed 48, rising, state 6.
TEST_F(K7ZObjects, AServedBallFliesAtTheBoss)
{
    K7ZBossAimDelay = 3;
    NasObject *o = ball(K7Z_BALL_WAIT);
    ObjectData *d = k7z_data(o);
    plot(o, 1);
    ASSERT_EQ(d->state, K7Z_BALL_SERVED);
    EngineRecord *e = o->first_engine;
    EXPECT_EQ(std::abs(e->position.x), 2048);
    EXPECT_EQ(e->position.z, -2048);
    const int32_t corner = e->position.x < 0 ? 0 : 1;
    EXPECT_EQ(K7ZSlotRecs[corner].serve_timer, 31);
    EXPECT_EQ(K7ZBossAimDelay, 2);
    EXPECT_EQ(d->kind, K7Z_NORMAL_BALL);
    plot(o, 15);
    EXPECT_EQ(d->state, K7Z_BALL_SERVED);
    plot(o, 1);
    EXPECT_EQ(d->state, K7Z_BALL_LAUNCH);
    MotionRecord *m = k7z_motion(o);
    EXPECT_EQ(m->h_speed, 48);
    EXPECT_EQ(m->h_top, 80);
    EXPECT_EQ(m->v_speed, 48);
    EXPECT_EQ(m->rising, 255);
    EXPECT_EQ(k7z_guard(d), 20);
    const EngineRecord *b = Heroes[3].model_engine;
    EXPECT_EQ(k7z_heading(m) & 0xfff, get_angle(e->position.x - b->position.x, e->position.z - b->position.z) & 0xfff);
}

// Launched at floor - 256 with vertical speed 48 slowed by 6 a frame, the ball rises 42 + 36 +
// ... + 6 = 168 to floor - 424, then falls, 6 a frame faster each frame (6, 18, 36, ... 330
// fallen after 10 frames), and its floor probe 96 below touches on the 10th falling frame: it
// lands, bounces up with a quarter of its speed (60 / 4 = 15) and is slowed by 6 again.
TEST_F(K7ZObjects, ALaunchedBallComesDownAndBounces)
{
    K7ZBossAimDelay = 3;
    NasObject *o = ball(K7Z_BALL_WAIT);
    ObjectData *d = k7z_data(o);
    MotionRecord *m = k7z_motion(o);
    EngineRecord *e = o->first_engine;
    plot(o, 17);
    ASSERT_EQ(d->state, K7Z_BALL_LAUNCH);
    ASSERT_EQ(e->position.y, World_floor_level - 256);
    plot(o, 8);
    EXPECT_EQ(e->position.y, World_floor_level - 424) << "the top of the hop";
    EXPECT_EQ(m->rising, 0);
    plot(o, 9);
    EXPECT_EQ(k7z_landed(d), 0) << "still falling after 9 frames";
    EXPECT_EQ(e->position.y, World_floor_level - 424 + 270);
    plot(o, 1);
    EXPECT_EQ(k7z_landed(d), 1) << "landed on the 10th";
    EXPECT_EQ(m->rising, 255);
    EXPECT_EQ(m->v_speed, 15);
    const int32_t low = e->position.y;
    plot(o, 1);
    EXPECT_LT(e->position.y, low) << "it hops up again";
}

// With the aim delay at 0 the ball served is special and the delay becomes 38 - min(skill, 32).
TEST_F(K7ZObjects, TheSpecialBallComesByTheAimDelay)
{
    const struct {
        int16_t skill, delay_after;
    } cases[] = {{32, 6}, {16, 22}, {40, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.skill);
        for (K7ZSlotRec &r : K7ZSlotRecs)
            r.serve_timer = 0;
        AiPlayerSkill[3][0] = c.skill;
        K7ZBossAimDelay = 0;
        NasObject *o = ball(K7Z_BALL_WAIT);
        plot(o, 1);
        EXPECT_EQ(k7z_data(o)->kind, K7Z_SPECIAL_BALL);
        EXPECT_EQ(K7ZBossAimDelay, c.delay_after);
        KillNAS(o);
    }
}

// A missile made in a raised slot starts 512 below and rises 32 a frame to floor - 224, keeping
// its speed of -40; then it speeds up by 8 a frame and leaves the slot once past 32.
TEST_F(K7ZObjects, AMissileRisesThenFlies)
{
    K7ZSlot &slot = K7ZSlots[1];
    ASSERT_NE(slot.sub, nullptr);
    NasObject *o = CreateNAS(2048, slot.sub->y, -2176, K7Z_MISSILE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    k7z_missile_slot(o) = 1;
    slot.missile = o;
    const int32_t start = o->first_engine->position.y, up = K7Z_FLOOR - 224;
    EXPECT_EQ(start, slot.sub->y + 512);
    const int32_t frames = (start - up + 31) / 32;
    plot(o, frames);
    EXPECT_EQ(o->first_engine->position.y, up);
    EXPECT_EQ(k7z_motion(o)->h_speed, -40);
    plot(o, 9); // -40 + 9 * 8 = 32: still held
    EXPECT_EQ(k7z_motion(o)->h_speed, 32);
    EXPECT_EQ(slot.missile, o);
    plot(o, 1);
    EXPECT_EQ(slot.missile, nullptr) << "detached past 32";
}

// The raised odd slots aim at the boss; the even ones, once raised, at hero 0.
TEST_F(K7ZObjects, SlotsAimAtTheirTargets)
{
    K7ZSlots[0].state = K7Z_SLOT_UP;
    K7ZSlots[2].state = K7Z_SLOT_UP;
    K7ZUpdateSlots();
    for (int32_t i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const SubObject *s = K7ZSlots[i].sub;
        ASSERT_NE(s, nullptr);
        const EngineRecord *t = Heroes[(i & 1) ? 3 : 0].model_engine;
        EXPECT_EQ(K7ZSlots[i].aim, get_angle(s->x - t->position.x, s->z - t->position.z) & 0xfff);
    }
}

// When the round is decided every raised slot lowers (without its sound): the odd ones, whose
// lowered height is their rest height, are down at once; a raising even slot turns back down.
// The walls go.
TEST_F(K7ZObjects, TheRoundsEndLowersTheSlotsAndTheWalls)
{
    ASSERT_EQ(K7ZWallsHit, 4 | 8);
    K7ZSlots[0].state = K7Z_SLOT_RAISING;
    K7ZUpdateSlots();
    ASSERT_EQ(K7ZSlots[0].sub->y, K7ZSlots[0].low_y - 16);
    GameInfoState.ExitFlags |= 1;
    K7ZUpdateSlots();
    for (int32_t i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(K7ZSlots[i].state, K7Z_SLOT_DOWN);
        EXPECT_EQ(K7ZSlots[i].sub->y, K7ZSlots[i].low_y);
        EXPECT_EQ(K7ZSlots[i].sound, 0u);
    }
    run(1);
    EXPECT_EQ(K7ZWallsHit, 0);
}

// The two side walls stand along the sides, each piece at x = -2176 or 2176, from z -1536 to
// 1024 in steps of 512 (the walls' yaw of 3072 turns a piece's model x onto the world's z).
TEST_F(K7ZObjects, TheSideWallsStandAlongTheSides)
{
    const int32_t type = nas_find_type(K7Z_DEAD_WALL_TYPE);
    int32_t walls = 0;
    for (NasObject *o = NASActiveHead; o; o = o->active_next) {
        if (o->type_index != type)
            continue;
        walls++;
        EngineRecord *e = o->first_engine;
        ASSERT_NE(e, nullptr);
        const int32_t side = e->position.x < 0 ? -2176 : 2176;
        rotscale_update(&e->rs);
        int32_t k = 0;
        for (SubObject *s = e->first_sub; s; s = s->next, k++) {
            XformOut at;
            gfx_setup_xform(s, &e->rs.matrix, &e->position, nullptr, &at);
            SCOPED_TRACE(testing::Message() << "wall at " << side << ", piece " << k);
            EXPECT_NEAR(at.translation.x, side, 2) << "expected x " << side << ", got " << at.translation.x;
            EXPECT_NEAR(at.translation.z, -1536 + 512 * k, 2)
                << "expected z " << -1536 + 512 * k << ", got " << at.translation.z;
        }
        EXPECT_EQ(k, 6);
    }
    EXPECT_EQ(walls, 2);
}

// Two balls that overlap are pushed apart and share their speed; a missile whose path crosses
// a ball is shielded: the test names no hero, the ball loses its owner and takes the mask.
TEST_F(K7ZObjects, BallsMeetBallsAndShieldFromMissiles)
{
    NasObject *a = ball(K7Z_BALL_ROLL), *b = ball(K7Z_BALL_ROLL);
    ASSERT_TRUE(a && b);
    a->first_engine->position = {0, K7Z_FLOOR - 96, 0};
    b->first_engine->position = {100, K7Z_FLOOR - 96, 0};
    k7z_motion(a)->h_speed = 80;
    k7z_motion(b)->h_speed = 20;
    EXPECT_EQ(TestK7ZObjectObstacles(a->first_engine, a), 1);
    EXPECT_EQ(k7z_motion(a)->h_speed, 50);
    EXPECT_EQ(k7z_motion(b)->h_speed, 50);
    EXPECT_GE(std::abs(b->first_engine->position.x - a->first_engine->position.x), 256 - 1);
    // A missile at the ball's place.
    b->first_engine->position = {1000, K7Z_FLOOR - 96, 1000};
    k7z_data(b)->hero = 0;
    k7z_data(b)->flags = 0x0a;
    EXPECT_EQ(K7ZMissileHitTest(1000, K7Z_FLOOR - 96, 1000, 32, 10), -1);
    EXPECT_EQ(k7z_data(b)->hero, -1);
}

} // namespace k7ztest

// The race mode's functions that none of its rules call (and the ones the rules now share with
// them), worked out by hand: the pad's arrow angle, cells, distances and polar places, the
// velocity exchange of two motion records, the bounce record, the eased step of a motion record,
// the heroes near a point, the victim weights, the jump table's fill, the action tests and the
// vertical steps, a line list's node, the space kept between barrels and the quaternions.
#include <gtest/gtest.h>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/race/race.h"
#include "race_fixture.h"
#include "render/layer/subobject.h"

namespace racetest {

struct RaceHelpers : testing::Test {
    static void SetUpTestSuite() { maths_init(); }
};

TEST_F(RaceHelpers, PadArrowAngles)
{
    const struct {
        int32_t pad, angle;
    } cases[] = {
        {0, 0},       {0x10, 0},    {0x20, 1024}, {0x40, 2048}, {0x80, 3072}, {0x60, 1536},
        {0x30, 512},  {0xC0, 2560}, {0x90, 3584}, {0xF0, 1536}, {0x50, 2048}, {0x800, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RacePadAngle(c.pad), c.angle) << "pad 0x" << std::hex << c.pad;
}

// Quaternions in 4.12: a quarter turn's half-angle sine and cosine are 2896 in the table; a
// quarter turn of pitch then of yaw composes to the turn of a third round (1, 1, 1): every part
// 2896 x 2896 / 4096 = 2047.5, rounded to 2048.
TEST_F(RaceHelpers, Quaternions)
{
    struct Case {
        const char *name;
        int16_t pitch, yaw, roll;
        RaceQuat q;
    } euler[] = {
        {"none", 0, 0, 0, {0, 0, 0, 4096}},
        {"a quarter turn of yaw", 0, 1024, 0, {0, 2896, 0, 2896}},
        {"a quarter turn of pitch", 1024, 0, 0, {2896, 0, 0, 2896}},
        {"a half turn of roll", 0, 0, 2048, {0, 0, 4096, 0}},
        {"a quarter turn back", 0, -1024, 0, {0, -2896, 0, 2896}},
        {"pitch then yaw", 1024, 1024, 0, {2048, 2048, 2048, 2048}},
    };
    for (const Case &c : euler) {
        const ShortVector angles = {c.pitch, c.yaw, c.roll, 0};
        RaceQuat q;
        RaceEulerToQuat(&angles, &q);
        EXPECT_TRUE(q.x == c.q.x && q.y == c.q.y && q.z == c.q.z && q.w == c.q.w)
            << c.name << ": expected {" << c.q.x << ", " << c.q.y << ", " << c.q.z << ", " << c.q.w << "}, got {" << q.x
            << ", " << q.y << ", " << q.z << ", " << q.w << "}";
    }
    const LongVector up = {0, 4096, 0};
    RaceQuat q;
    RaceAxisAngleToQuat(&up, 1024, &q);
    EXPECT_TRUE(q.x == 0 && q.y == 2896 && q.z == 0 && q.w == 2896) << q.y << " " << q.w;
    // Half a unit axis: the parts halve, 2896 / 2 = 1448.
    const LongVector half = {2048, 0, 0};
    RaceAxisAngleToQuat(&half, 1024, &q);
    EXPECT_TRUE(q.x == 1448 && q.y == 0 && q.z == 0 && q.w == 2896) << q.x << " " << q.w;
    struct Norm {
        RaceQuat in, out;
        int32_t result;
    } norms[] = {
        {{3, 4, 0, 0}, {2458, 3277, 0, 0}, 1},           // 3 x 4096 / 5 = 2457.6, 4 x 4096 / 5 = 3276.8
        {{2048, 2048, 2048, 2048}, {2048, 2048, 2048, 2048}, 1}, // already of length 4096
        {{0, 0, 0, 8192}, {0, 0, 0, 4096}, 1},
        {{0, -6, 0, 8}, {0, -2458, 0, 3277}, 1},        // -6 x 4096 / 10 = -2457.6
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 0},                // no length: left as it was
    };
    for (const Norm &c : norms) {
        RaceQuat n = c.in;
        EXPECT_EQ(RaceQuatNormalize(&n), c.result);
        EXPECT_TRUE(n.x == c.out.x && n.y == c.out.y && n.z == c.out.z && n.w == c.out.w)
            << "{" << c.in.x << ", " << c.in.y << ", " << c.in.z << ", " << c.in.w << "}: got {" << n.x << ", " << n.y
            << ", " << n.z << ", " << n.w << "}";
    }
}

TEST_F(RaceHelpers, CellsDistancesAndPolarPlaces)
{
    const struct {
        int32_t v, cell;
    } cells[] = {{0, 0}, {511, 0}, {512, 1}, {1535, 2}, {-511, 0}, {-512, -1}, {-1536, -3}};
    for (const auto &c : cells)
        EXPECT_EQ(RaceToCell(c.v), c.cell) << c.v;
    const LongVector a = {100, -200, 300}, b = {-200, 200, 300};
    EXPECT_EQ(RaceDist2(&a, &b), 300 * 300 + 400 * 400);
    EXPECT_EQ(RaceDist2(&a, &a), 0);
    const struct {
        LongVector p;
        int32_t distance, angle;
    } polar[] = {
        {{0, 0, 1000}, 1000, 0}, {{2000, 0, 0}, 2000, 1024}, {{0, 0, -500}, 500, 2048}, {{-300, 55, -400}, 500, -1},
    };
    for (const auto &c : polar) {
        int32_t out[2] = {-9, -9};
        RacePolarOf(&c.p, out);
        EXPECT_EQ(out[0], c.distance) << c.p.x << "," << c.p.z;
        if (c.angle >= 0)
            EXPECT_EQ(out[1], c.angle) << c.p.x << "," << c.p.z;
        else
            EXPECT_TRUE(out[1] > 2048 && out[1] < 3072) << c.p.x << "," << c.p.z << ": angle " << out[1];
    }
}

// Equal masses and restitution 1.0 exchange the velocities (taken in whole units); a heavier
// record keeps more of its own; a record without mass is left alone.
TEST_F(RaceHelpers, MotionRecordsExchangeTheirVelocities)
{
    const struct {
        int16_t ma, mb;
        int32_t a[2], b[2], a_after[2], b_after[2];
    } cases[] = {
        {256, 256, {10 * 256, 0}, {-5 * 256, 0}, {-5 * 256, 0}, {10 * 256, 0}},
        {256, 256, {0, 300}, {0, 0}, {0, 0}, {0, 256}}, // 300 is one whole unit
        {512, 256, {30 * 256, 0}, {0, 0}, {10 * 256, 0}, {40 * 256, 0}},
        {0, 256, {30 * 256, 0}, {0, 0}, {30 * 256, 0}, {0, 0}},
    };
    for (const auto &c : cases) {
        HeroMotion a = {}, b = {};
        a.mass = c.ma;
        b.mass = c.mb;
        a.x_velocity = c.a[0];
        a.z_velocity = c.a[1];
        b.x_velocity = c.b[0];
        b.z_velocity = c.b[1];
        RaceMovesSwap(&a, &b);
        EXPECT_EQ(a.x_velocity, c.a_after[0]) << "masses " << c.ma << ", " << c.mb;
        EXPECT_EQ(a.z_velocity, c.a_after[1]) << "masses " << c.ma << ", " << c.mb;
        EXPECT_EQ(b.x_velocity, c.b_after[0]) << "masses " << c.ma << ", " << c.mb;
        EXPECT_EQ(b.z_velocity, c.b_after[1]) << "masses " << c.ma << ", " << c.mb;
    }
}

// One step of a bounce record: the speed gains gravity, the height moves by speed / 256; past the
// floor the height is put on it and the speed reversed (1), scaled by the factor (2) or set to
// -reset (4).
TEST_F(RaceHelpers, TheBounceRecord)
{
    const struct {
        int32_t y, speed, flags;
        int32_t y_after, speed_after, bounced;
    } cases[] = {
        {-100, 0, 1, -98, 512, 0},       // gaining 512: two units down
        {-1, 2048, 1, 0, -2560, 1},      // past the floor: reversed
        {-1, 2048, 2, 0, -1280, 1},      // by the factor 128 / 256
        {-1, 2048, 4, 0, -700, 1},       // to -reset
        {-1, -8192, 1, -31, -7680, 0},   // rising
    };
    for (const auto &c : cases) {
        EngineRecord e = {};
        e.position.y = c.y;
        RaceBounce b = {c.speed, 512, 0, 128, c.flags, 700};
        EXPECT_EQ(RaceBounceObject(&e, &b), c.bounced) << "from " << c.y << " at " << c.speed;
        EXPECT_EQ(e.position.y, c.y_after) << "from " << c.y << " at " << c.speed;
        EXPECT_EQ(b.speed, c.speed_after) << "from " << c.y << " at " << c.speed;
    }
}

// The eased step: each velocity word moves toward its target by the step up (the step down when
// the target is 0) without passing it; the point moves by the new velocities / 256.
TEST_F(RaceHelpers, TheEasedStepOfAMotionRecord)
{
    const struct {
        int32_t v, target, v_after, moved;
    } cases[] = {
        {0, 5000, 1000, 3}, {4500, 5000, 5000, 19}, {2000, 0, 1700, 6}, {200, 0, 0, 0}, {-2000, 0, -1700, -6},
    };
    for (const auto &c : cases) {
        HeroMotion m = {};
        m.x_velocity = m.z_velocity = c.v;
        m.x_target = m.z_target = c.target;
        m.x_step_up = m.z_step_up = 1000;
        m.x_step_down = m.z_step_down = 300;
        LongVector p = {10, 0, -10};
        RaceEaseCamStep(&m, &p);
        EXPECT_EQ(m.x_velocity, c.v_after) << c.v << " toward " << c.target;
        EXPECT_EQ(m.z_velocity, c.v_after) << c.v << " toward " << c.target;
        EXPECT_EQ(p.x, 10 + c.moved) << c.v << " toward " << c.target;
        EXPECT_EQ(p.z, -10 + c.moved) << c.v << " toward " << c.target;
    }
}

using RaceHelperLevel = RaceLevel;

// The heroes near a point, in hero order: within the radius horizontally (and, for the pick-ups'
// test, less than 512 away in height), the given hero left out by the other.
TEST_F(RaceHelperLevel, HeroesNearAPoint)
{
    race(RACE_LEVEL_TOXIC);
    park(); // hero h at (1500 + 350 h, floor, 1000 + 1000 h)
    Heroes[1].model_engine->position.y = RaceFloorLevel - 600;
    const struct {
        LongVector p;
        int32_t radius, skip;
        int32_t near, other;
    } cases[] = {
        {{1500, -256, 1000}, 100, 0, 0, -1},
        {{1600, -256, 1000}, 100, -1, -1, -1}, // exactly 100 away: not within
        {{1600, -256, 1000}, 101, -1, 0, 0},
        {{1850, -256, 2000}, 50, -1, -1, 1},   // hero 1 is 600 up
        {{2200, -256, 3000}, 384, 2, 2, -1},
        {{0, -256, -2000}, 384, -1, -1, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RaceHeroNear(&c.p, c.radius), c.near) << c.p.x << "," << c.p.z << " within " << c.radius;
        EXPECT_EQ(RaceOtherHeroNear(&c.p, c.skip, c.radius), c.other)
            << c.p.x << "," << c.p.z << " within " << c.radius << " but hero " << c.skip;
    }
}

// The victim weights: a candidate's tweak x 524288 over the sum of the others' tweaks x 128
// (the asking hero's own left out), -1 for a candidate that is out.
TEST_F(RaceHelperLevel, VictimWeights)
{
    race(RACE_LEVEL_TOXIC);
    park();
    const struct {
        int16_t tweaks[4];
        uint16_t out_hero; // 4: none
        int32_t shares[4];
    } cases[] = {
        {{16, 16, 16, 16}, 4, {1365, 1365, 1365, 1365}},
        {{16, 32, 16, 0}, 4, {1365, 2730, 1365, 0}},
        {{16, 16, 16, 16}, 2, {2048, 2048, -1, 2048}},
        {{0, 0, 0, 0}, 4, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        for (int h = 0; h < 4; h++) {
            AiPlayerSkill[h][2] = c.tweaks[h];
            Heroes[h].status = h == c.out_hero ? HERO_OUT : 0;
        }
        for (int k = 1; k < 4; k++)
            EXPECT_EQ(RaceAI_TargetShare(0, k), c.shares[k]) << "candidate " << k << ", hero " << c.out_hero << " out";
    }
    for (int h = 0; h < 4; h++)
        Heroes[h].status = 0;
}

TEST_F(RaceHelperLevel, TheJumpTableFill)
{
    race(RACE_LEVEL_DOT);
    for (int i = 0; i < 24; i++)
        EXPECT_EQ(RaceJumpTable[i], 0) << "word " << i << " before the fill";
    RaceResetJumps();
    for (int row = 0; row < 8; row++) {
        EXPECT_EQ(RaceJumpTable[3 * row], RaceJumpVel) << "row " << row;
        EXPECT_EQ(RaceJumpTable[3 * row + 1], 40) << "row " << row;
        EXPECT_EQ(RaceJumpTable[3 * row + 2], 56) << "row " << row;
    }
    for (int i = 0; i < 24; i++)
        RaceJumpTable[i] = 0;
    EXPECT_EQ(RaceAlwaysZero(), 0);
    EXPECT_EQ(RaceFloorY(), RaceFloorLevel);
}

// The action tests: each switches to its action (and says so) only when its condition holds.
TEST_F(RaceHelperLevel, TheActionTests)
{
    race(RACE_LEVEL_WATER);
    humans();
    const struct {
        const char *name;
        int32_t (*test)(int32_t);
        int32_t held, pressed;
        uint16_t status;
        int32_t result, action;
    } cases[] = {
        {"jump: cross pressed", RaceHeroTestJump, 0, RACE_PAD_JUMP, 0, 1, RACE_ACT_JUMP},
        {"jump: cross only held", RaceHeroTestJump, RACE_PAD_JUMP, 0, 0, 0, RACE_ACT_IDLE},
        {"won: a winner", TestRaceHeroWon, 0, 0, HERO_WINNER, 1, RACE_ACT_WINNER},
        {"won: no winner", TestRaceHeroWon, 0, 0, 0, 0, RACE_ACT_IDLE},
        {"idle: no arrow", RaceHeroTestIdle, RACE_PAD_BOOST, 0, 0, 1, RACE_ACT_IDLE},
        {"idle: an arrow held", RaceHeroTestIdle, RACE_PAD_LEFT, 0, 0, 0, RACE_ACT_JUMP},
        {"run: square pressed", RaceHeroTestRun, 0, RACE_PAD_BOOST, 0, 1, RACE_ACT_RUN},
        {"run: square held", RaceHeroTestRun, RACE_PAD_BOOST, 0, 0, 0, RACE_ACT_JUMP},
    };
    for (const auto &c : cases) {
        park();
        if (c.test == RaceHeroTestIdle || c.test == RaceHeroTestRun)
            SetHeroAction(0, RACE_ACT_JUMP); // away from driving, to see the switch back
        Heroes[0].status = c.status;
        Pads[0].hero_held = c.held;
        Pads[0].game_pressed = c.pressed;
        EXPECT_EQ(c.test(0), c.result) << c.name;
        EXPECT_EQ(Heroes[0].action, c.action) << c.name << ": expected action " << c.action << ", got "
                                               << Heroes[0].action;
        Heroes[0].status = 0;
    }
    // The jump test leaves a person's held cross cleared.
    park();
    Pads[0].hero_held = RACE_PAD_JUMP | RACE_PAD_DRIVE;
    EXPECT_EQ(RaceHeroTestJump(0), 0);
    EXPECT_EQ(Pads[0].hero_held, RACE_PAD_DRIVE);
}

// The vertical steps of the daze: up at -160 slowing by 10, down gaining 20. RaceJumpUp says when
// the hero falls below the floor (leaving it there); RaceFallToFloor puts a rising hero above
// the floor back on it.
TEST_F(RaceHelperLevel, TheVerticalSteps)
{
    race(RACE_LEVEL_DOT);
    park();
    HeroMotion *m = Heroes[0].motion;
    EngineRecord *e = Heroes[0].model_engine;
    const struct {
        int32_t (*step)(int32_t);
        int32_t y, speed;
        int32_t result, y_after, speed_after;
    } cases[] = {
        {RaceJumpUp, -256, -160, 0, -406, -150},
        {RaceJumpUp, -260, 10, 1, -230, 30}, // falling: -260 + 30 lies below the floor
        {RaceJumpUp, -300, 10, 0, -270, 30},
        {RaceFallToFloor, -256, -160, 1, -256, -150},
        {RaceFallToFloor, -200, 10, 0, -170, 30},
    };
    for (const auto &c : cases) {
        m->rise_slowing = 10;
        m->gravity = 20;
        m->vertical_speed = c.speed;
        e->position.y = c.y;
        EXPECT_EQ(c.step(0), c.result) << "from " << c.y << " at " << c.speed;
        EXPECT_EQ(e->position.y, c.y_after) << "from " << c.y << " at " << c.speed;
        EXPECT_EQ(m->vertical_speed, c.speed_after) << "from " << c.y << " at " << c.speed;
    }
}

// A line list's node: the index returned names a line whose start lies at a smaller and whose
// end at a greater angle round the origin than the point, the last such line, and out is minus
// its normal angle; a list the scene doesn't have gives 0.
TEST_F(RaceHelperLevel, TheNodeOfALineList)
{
    race(RACE_LEVEL_DOT);
    int32_t count = 0;
    const RaceLine *lines = race_line_list(1, &count);
    ASSERT_NE(lines, nullptr);
    ASSERT_GT(count, 2);
    auto angle = [](int32_t x, int32_t z) { return get_angle(x, z) & 4095; };
    int found = 0;
    for (int32_t a = 64; a < 4096; a += 256) {
        const LongVector p = {(table_sin(a) * 2000) >> 12, 0, (table_cos(a) * 2000) >> 12};
        int32_t out = 12345;
        const int32_t node = RaceFindNode(&p, 1, &out);
        if (node < 0) {
            EXPECT_EQ(out, 12345) << "angle " << a << ": out untouched without a node";
            continue;
        }
        found++;
        ASSERT_LT(node, count);
        const RaceLine &l = lines[node];
        const int32_t pa = angle(p.x, p.z);
        EXPECT_LT(angle(l.x1, l.z1), pa) << "angle " << a;
        EXPECT_GT(angle(l.x2, l.z2), pa) << "angle " << a;
        EXPECT_EQ(out, -l.angle) << "angle " << a;
        for (int32_t k = node + 1; k < count; k++)
            EXPECT_FALSE(angle(lines[k].x1, lines[k].z1) < pa && angle(lines[k].x2, lines[k].z2) > pa)
                << "angle " << a << ": line " << k << " comes later";
    }
    EXPECT_GT(found, 8) << "points with a node";
    const LongVector p = {0, 0, 2000};
    EXPECT_EQ(RaceFindNode(&p, 9, nullptr), 0) << "a list the scene doesn't have";
}

// Barrels keep 384 apart: one nearer to another on the track is pushed out to 384 from it.
TEST_F(RaceHelperLevel, BarrelsKeepTheirSpace)
{
    race(RACE_LEVEL_TOXIC);
    ASSERT_GE(RaceBarrelCount, 2);
    RaceBarrel &a = RaceBarrels[0], &b = RaceBarrels[1];
    const int32_t bx = b.piece->x, bz = b.piece->z;
    EXPECT_EQ(RaceBarrelSpaceFree(&b), 0) << "apart already";
    b.piece->x = a.piece->x + 100;
    b.piece->z = a.piece->z;
    EXPECT_EQ(RaceBarrelSpaceFree(&b), 1);
    EXPECT_EQ(b.piece->x, a.piece->x + 384);
    EXPECT_EQ(b.piece->z, a.piece->z);
    a.state = 2; // a barrel off the track keeps no space
    b.piece->x = a.piece->x + 100;
    EXPECT_EQ(RaceBarrelSpaceFree(&b), 0);
    a.state = 1;
    b.piece->x = bx;
    b.piece->z = bz;
}

} // namespace racetest

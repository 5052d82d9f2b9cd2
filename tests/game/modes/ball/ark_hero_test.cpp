// The ball mode's heroes: the board's speed along the line by side, shoulder buttons and floor,
// the kick's heat and its growing ring, the crystal challenge's hero that cannot kick, the
// hero's boxes and hand from its body, the body deflecting a ball, and the way a hero out of
// goals dies and leaves a wall behind.
#include "ark_fixture.h"
#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/shell/pads.h"

namespace arktest {

struct ArkHero : ArkLevel {
    void level(int16_t l, uint16_t kind = 0)
    {
        load(l, kind);
        empty();
        humans();
        for (int h = 0; h < 4; h++) {
            Heroes[h].motion->may_move = 1;
            Heroes[h].motion->speed = 0;
            Heroes[h].hold_timer = 0;
            Heroes[h].attack_cooldown = 0;
            Heroes[h].attack_fatigue = 0;
        }
    }
    static void hold(int32_t hero, int32_t buttons, int32_t pressed = 0)
    {
        Pads[hero].status |= PAD_CONNECTED;
        Pads[hero].hero_held = buttons;
        Pads[hero].game_pressed = pressed;
    }
};

TEST_F(ArkHero, TheBoardSpeedsUpAlongItsLine)
{
    struct Case {
        const char *what;
        int16_t level;
        int32_t hero, buttons, steps;
        int32_t want;
    } cases[] = {
        {"north hero, right: 42 a frame", 14, 1, PAD_RIGHT, 1, 42},
        {"south hero, right: 34", 14, 0, PAD_RIGHT, 1, 34},
        {"east hero, down: -34", 14, 2, PAD_DOWN, 1, -34},
        {"held on: at most 104", 14, 0, PAD_RIGHT, 4, 104},
        {"shoulder: 56 a frame", 14, 0, PAD_RIGHT | PAD_L1, 1, 56},
        {"shoulder: at most 160", 14, 0, PAD_RIGHT | PAD_R2, 4, 160},
        {"the wrong axis: nothing", 14, 0, PAD_UP, 3, 0},
        {"sky, north: 21", 17, 1, PAD_RIGHT, 1, 21},
        {"sky, west: 13", 17, 3, PAD_UP, 1, 13},
        {"sky: at most 40", 17, 3, PAD_UP, 5, 40},
        {"sky, shoulder: at most 72", 17, 2, PAD_DOWN | PAD_L2, 6, -72},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        level(c.level);
        HeroSlot &h = Heroes[c.hero];
        for (int i = 0; i < c.steps; i++) {
            hold(c.hero, c.buttons);
            HeroHooks.PreMoveHero(c.hero);
        }
        EXPECT_EQ(h.motion->speed, c.want);
        EXPECT_EQ(ArkHeroSpeedDelta[c.hero], (c.buttons & PAD_DPAD) && c.want ? c.want : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(ArkHero, LettingGoSlowsTheBoard)
{
    struct Case {
        int16_t level;
        int32_t speed, want;
    } cases[] = {{14, 104, 86}, {14, -10, 0}, {17, 40, 34}, {17, -3, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " speed " << c.speed);
        level(c.level);
        Heroes[0].motion->speed = c.speed;
        Heroes[0].model_engine->position = {0, -128, -2176};
        hold(0, 0);
        HeroHooks.PreMoveHero(0);
        EXPECT_EQ(Heroes[0].motion->speed, c.want);
        TearDown();
        SetUp();
    }
}

TEST_F(ArkHero, MissedKicksHeatUpAndAHitCoolsDown)
{
    level(14);
    // Each kick adds 30 heat up to 90, and the cooldown is the heat.
    const int16_t want[4] = {30, 60, 90, 90};
    for (int k = 0; k < 4; k++) {
        SetHeroAction(0, ARK_ACT_KICK);
        EXPECT_EQ(Heroes[0].attack_cooldown, want[k]) << "kick " << k;
    }
    // The ring grows over four frames: radii 512, 704, 896, 1088 with scales 4096 .. 8704.
    // A ball 800 in front (box radius 128) is reached on the second frame (704 + 128 > 800).
    Heroes[0].model_engine->position = {0, -128, -2176};
    NasObject *b = ball(0, -2176 + 800, BALL_ROLL);
    ASSERT_NE(b, nullptr);
    roll(b, 0, 40);
    ark_untouchable(ark_data(b)) = 0;
    SetHeroAction(0, ARK_ACT_KICK);
    const int32_t scales[4] = {4096, 5632, 7168, 8704};
    for (int n = 0; n < 4; n++) {
        SCOPED_TRACE(testing::Message() << "ring frame " << n);
        HeroActionTable[ARK_ACT_KICK].frame(0);
        SubObject *ring = Heroes[0].model_engine->first_sub->next->next;
        if (n < 3) {
            EXPECT_EQ(ring->rs.scale.x, scales[n]);
        }
        const bool kicked = ark_data(b)->hero == 0;
        EXPECT_EQ(kicked, n >= 1);
        if (n == 1) {
            EXPECT_EQ(Heroes[0].attack_cooldown, 0) << "a kicked ball clears the cooldown";
            MotionRecord *m = ark_motion(b);
            // Away from the hero: the ball north of it gets heading 2048 (it travels to +z).
            EXPECT_EQ(ark_heading(m), 2048);
            EXPECT_EQ(m->h_speed, 40 + 64);
            EXPECT_EQ(m->h_top, 144);
        }
    }
    EXPECT_EQ(Heroes[0].action, ARK_ACT_IDLE) << "after four frames";
}

TEST_F(ArkHero, TheActionChecksByLevel)
{
    struct Case {
        const char *what;
        int16_t level;
        uint16_t kind;
        int32_t hero, pressed;
        uint16_t want;
    } cases[] = {
        {"square kicks", 14, 0, 0, PAD_SQUARE, ARK_ACT_KICK},
        {"crystal 14: the person cannot kick", 14, 0x80, 0, PAD_SQUARE, ARK_ACT_IDLE},
        {"crystal 14: the others red-kick", 14, 0x80, 2, PAD_CIRCLE, ARK_ACT_RED_KICK},
        {"beach: cross grabs", 15, 0, 1, PAD_CROSS, ARK_ACT_GRAB},
        {"boss level: circle does nothing", 16, 0, 1, PAD_CIRCLE, ARK_ACT_IDLE},
        {"sky crystal: the others red-kick", 17, 0x80, 3, PAD_CIRCLE, ARK_ACT_RED_KICK},
        {"sky crystal: not the person", 17, 0x80, 0, PAD_CIRCLE, ARK_ACT_IDLE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        level(c.level, c.kind);
        SetHeroAction(c.hero, ARK_ACT_IDLE);
        hold(c.hero, 0, c.pressed);
        EXPECT_EQ(ArkHeroModeCheck(c.hero), c.want != ARK_ACT_IDLE);
        EXPECT_EQ(Heroes[c.hero].action, c.want);
        TearDown();
        SetUp();
    }
}

// A hero's boxes are its body's: the body box (mask 1) about the hero, the front box (mask 2)
// 130 ahead of it (the test figures face -z in their model, turned toward the arena's middle
// by the side's yaw), both of radius 100, from the feet to 300 above.
TEST_F(ArkHero, TheBoxesAreTheBodysOwn)
{
    level(14);
    struct Case {
        int32_t hero, x, z, yaw;
        int32_t front_x, front_z;
    } cases[] = {{0, 0, -2176, 2048, 0, 130},
                 {1, 0, 2176, 0, 0, -130},
                 {2, 2176, 0, 1024, -130, 0},
                 {3, -2176, 0, 3072, 130, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hero);
        EngineRecord *e = Heroes[c.hero].model_engine;
        e->position = {c.x, -128, c.z};
        e->rs.angles = {0, (int16_t)c.yaw, 0, 0};
        e->rs.dirty = 1;
        ArkHeroEngineUpdate(c.hero);
        const int32_t *b = ArkHeroBoxes[c.hero];
        const int32_t want[10] = {-300, 0, 100, 0, 0, 0, 100, c.front_x, 0, c.front_z};
        for (int k = 0; k < 10; k++)
            EXPECT_NEAR(b[k], want[k], 1) << "word " << k << ": expected " << want[k] << ", got " << b[k];
    }
}

// A caught ball is let go along the hero's yaw turned toward the line from the ball to the
// hand (at most 544 off): the hand is the body's named point of mask 4, held out 130 ahead.
TEST_F(ArkHero, ACaughtBallLeavesTowardTheHand)
{
    level(15);
    EngineRecord *e = Heroes[2].model_engine;
    e->position = {2176, -128, 0};
    e->rs.angles = {0, 1024, 0, 0}; // the east hero faces -x
    e->rs.dirty = 1;
    const struct {
        int32_t x, z;
    } balls[] = {{1900, 200}, {1950, -60}, {2000, 400}};
    for (const auto &at : balls) {
        SCOPED_TRACE(testing::Message() << "ball at " << at.x << ", " << at.z);
        NasObject *b = ball(at.x, at.z, BALL_HELD);
        ASSERT_NE(b, nullptr);
        ark_data(b)->hero = 2;
        FreeGrabbedObject(2, 0);
        // The hand at (2176 - 130, 0).
        int32_t off = angle_diff(1024, get_angle(2046 - at.x, 0 - at.z));
        off = off < -544 ? -544 : off > 544 ? 544 : off;
        const int32_t want = (1024 + off) & 0xfff, got = ark_heading(ark_motion(b));
        EXPECT_EQ(got, want) << "expected heading " << want << ", got " << got;
        EXPECT_EQ(ark_data(b)->state, BALL_ROLL);
        KillNAS(b);
    }
}

// A caught ball is held before the front box (130 ahead of the hero, radius 100), the reach of
// the two radii (100 + 128 = 228) further on, swung by the ball's heading against the hero's yaw
// (at most 544: 168 aside, 153 ahead); alike on every side, turned with the hero's facing.
TEST_F(ArkHero, ACaughtBallIsHeldBeforeTheFrontBox)
{
    level(15);
    struct Case {
        int32_t hero, x, z, yaw;
        int32_t turn; // the ball's heading less the hero's yaw
        int32_t want_x, want_z;
    } cases[] = {
        {1, 0, 2176, 0, 0, 0, 1818},          {1, 0, 2176, 0, 1000, -168, 1893},
        {1, 0, 2176, 0, -1000, 169, 1893},     {0, 0, -2176, 2048, 0, 0, -1818},
        {0, 0, -2176, 2048, 1000, 168, -1893}, {0, 0, -2176, 2048, -1000, -169, -1893},
        {2, 2176, 0, 1024, 0, 1818, 0},        {2, 2176, 0, 1024, 1000, 1893, 168},
        {3, -2176, 0, 3072, 0, -1818, 0},      {3, -2176, 0, 3072, -1000, -1893, 169},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hero << ", ball turned " << c.turn);
        EngineRecord *e = Heroes[c.hero].model_engine;
        e->position = {c.x, -128, c.z};
        e->rs.angles = {0, (int16_t)c.yaw, 0, 0};
        e->rs.dirty = 1;
        ArkHeroEngineUpdate(c.hero);
        NasObject *b = ball(c.x / 2, c.z / 2, BALL_HELD);
        ASSERT_NE(b, nullptr);
        ark_data(b)->hero = (int16_t)c.hero;
        ark_heading(ark_motion(b)) = (uint16_t)((c.yaw + c.turn) & 0xfff);
        ArkHero2ObjectCollision(c.hero);
        const LongVector &at = b->first_engine->position;
        EXPECT_NEAR(at.x, c.want_x, 1) << "expected x " << c.want_x << ", got " << at.x;
        EXPECT_NEAR(at.z, c.want_z, 1) << "expected z " << c.want_z << ", got " << at.z;
        KillNAS(b);
    }
}

TEST_F(ArkHero, TheBodyDeflectsABall)
{
    level(14);
    HeroSlot &h = Heroes[0];
    h.model_engine->position = {0, -128, -2176};
    ArkHeroEngineUpdate(0);
    // The front circle: the front box's centre beside the hero, radius 100 + the ball's 128.
    const int32_t cx = ArkHeroBoxes[0][7], cz = -2176 + ArkHeroBoxes[0][9];
    ASSERT_EQ(ArkHeroBoxes[0][6], 100);
    NasObject *b = ball(cx, cz + 150, BALL_ROLL);
    ASSERT_NE(b, nullptr);
    // Coming at the south hero a little from the east: heading 100 (it travels toward 2148).
    roll(b, 100, 60);
    b->general[0].i[0] = cx + 10;
    b->general[0].i[1] = cz + 210;
    ArkHero2ObjectCollision(0);
    MotionRecord *m = ark_motion(b);
    EXPECT_EQ(ark_data(b)->hero, 0) << "the last touch";
    // Q, from the ball to the centre, is about 2048 (the hero stands still, so S = Q); the
    // heading is S + angle_diff (100 ^ 0x800, S): mirrored about the line to the centre, it
    // goes back north, within a few degrees of straight.
    EXPECT_LE(angle_diff_abs(ark_heading(m), 2048), 150);
    EXPECT_GE(angle_diff_abs(ark_heading(m), 100), 1800) << "not on toward the goal";
    EXPECT_EQ(m->h_top, 64) << "the target grows by 4";
    const LongVector &p = b->first_engine->position;
    const int64_t dx = p.x - cx, dz = p.z - cz;
    EXPECT_GE(dx * dx + dz * dz, (int64_t)230 * 230) << "moved back onto the circle, 8 wider";
}

TEST_F(ArkHero, AHeroOutOfGoalsDiesAndItsSideCloses)
{
    struct Case {
        int16_t level;
        uint32_t wall;
        uint16_t bit;
    } cases[] = {{14, ARK_DEAD_WALL_TYPE, 0x02}, {16, ARK_VB_DEAD_WALL_TYPE, 0x02}, {17, 0, 0x02}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        level(c.level);
        Heroes[1].status |= HERO_OUT;
        SetHeroAction(1, ARK_ACT_IDLE);
        HeroActionTable[ARK_ACT_IDLE].frame(1);
        EXPECT_EQ(Heroes[1].action, ARK_ACT_DIE);
        EXPECT_EQ(count_type(ARK_DEAD_WALL_TYPE) + count_type(ARK_VB_DEAD_WALL_TYPE), c.wall ? 1 : 0);
        if (c.wall) {
            EXPECT_EQ(count_type(c.wall), 1);
        }
        EXPECT_EQ(ArkWallFlags & 0x0F, c.bit) << "the north side closes";
        for (int i = 0; i < 60; i++)
            HeroActionTable[ARK_ACT_DIE].frame(1);
        EXPECT_EQ(Heroes[1].action, ARK_ACT_DEAD);
        TearDown();
        SetUp();
    }
}

} // namespace arktest

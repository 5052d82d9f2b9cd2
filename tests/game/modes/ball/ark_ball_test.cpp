// The ball: the routine that moves a point back onto a circle, the bounce off a post (never
// straight back), the variants' out tests with their sides and lanes, the closed sides, the
// launcher chosen after a goal, the launch toward the centre, the sky floor's edge, and the
// release pacer's wanted balls.
#include "ark_fixture.h"
#include "game/core/maths.h"

namespace arktest {

struct ArkBall : ArkLevel {
    void level(int16_t l)
    {
        load(l);
        empty();
    }
};

TEST_F(ArkBall, APointIsMovedBackAlongItsPathOntoTheCircle)
{
    // Heading 1024: the ball travels toward 3072 (-x). From (100, 0) inside a circle of 200 at
    // the origin it goes back to (200, 0), where it came in: S = (612, 0), u = 16384,
    // v = -39168, v^2 - w = 12800^2, roots 406 and 206, x = 612 - 512 * 206 / 256 = 200.
    struct Case {
        int32_t heading, x, z, cx, cz, r;
        int32_t want_x, want_z;
    } cases[] = {
        {1024, 100, 0, 0, 0, 200, 200, 0},
        {3072, -100, 0, 0, 0, 200, -200, 0},
        {1024, 1100, 500, 1000, 500, 300, 1300, 500},
        // A travel direction with a sine of 0..7 is left alone (heading 0 travels toward -z).
        {0, 0, 100, 0, 0, 200, 0, 100},
        // Clear of the circle: no root ahead, nothing moves.
        {1024, 900, 900, 0, 0, 200, 900, 900},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " at " << c.x << ", " << c.z);
        LongVector p = {c.x, 7, c.z};
        LineToCircleTest(&p, c.heading, c.cx, c.cz, c.r);
        EXPECT_NEAR(p.x, c.want_x, 2);
        EXPECT_NEAR(p.z, c.want_z, 2);
        EXPECT_EQ(p.y, 7);
    }
}

TEST_F(ArkBall, ABallHittingAPostHeadOnIsDeflected)
{
    level(14);
    for (uint32_t seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SetRandomSeed(seed, seed * 7);
        NasObject *b = ball(1600, 1600, BALL_ROLL);
        ASSERT_NE(b, nullptr);
        // Travelling toward the north-east post (direction 512): heading 2560.
        roll(b, 2560, 0);
        ArkGoals[0].timer = 0;
        plot(b, 1);
        const int32_t h = ark_heading(ark_motion(b));
        // Away from the post is heading 512; the ball leaves 8 to 23 steps off it.
        EXPECT_GE(h, 512 + 8);
        EXPECT_LE(h, 512 + 23);
        EXPECT_EQ(ArkGoals[0].timer, 3) << "the post's light";
        const LongVector &p = b->first_engine->position;
        const int64_t dx = p.x - 2048, dz = p.z - 2048;
        EXPECT_GE(dx * dx + dz * dz, (int64_t)630 * 630) << "moved back to the post's circle";
        KillNAS(b);
    }
}

TEST_F(ArkBall, TheOutTestsFindTheSideCrossed)
{
    struct Case {
        int16_t level;
        int32_t x, z, wide;
        int32_t out, hero; // the side's hero (no teams: 0 S, 1 N, 2 E, 3 W)
    } cases[] = {
        {14, 2600, 0, 0, 1, 2},    {14, -2600, 0, 0, 1, 3}, {14, 0, 2600, 0, 1, 1},   {14, 0, -2600, 0, 1, 0},
        {14, 2500, 2500, 0, 0, -7}, {14, 2900, 0, 1, 0, -7}, {14, 2950, 0, 1, 1, 2},  {15, 2561, 0, 0, 1, 2},
        {16, 3000, 0, 0, 1, 2},    {16, 3000, 0, 1, 0, -7}, {16, 4097, 0, 1, 1, 2},
        {17, 2433, 0, 0, 1, 2},    {17, 0, -2433, 0, 1, 0}, {17, 0, 2433, 0, 1, 1},   {17, -2433, 0, 0, 1, 3},
        {17, 1700, 1800, 0, 1, 1}, {17, 1800, 1700, 0, 1, 2}, {17, 1700, 1700, 0, 0, -7}, {17, 3000, 0, 1, 0, -7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.x << ", " << c.z << " wide " << c.wide);
        level(c.level);
        NasObject *b = ball(c.x, c.z, BALL_ROLL);
        ASSERT_NE(b, nullptr);
        ark_data(b)->hero = -7;
        EXPECT_EQ(ArkTestOutOfBounds(b->first_engine, b, c.wide), c.out);
        EXPECT_EQ(ark_data(b)->hero, c.hero);
        TearDown();
        SetUp();
    }
}

TEST_F(ArkBall, AWideTestKeepsALeavingBallInItsLane)
{
    level(14);
    struct Case {
        int16_t hero;
        int32_t x, z, want_x, want_z;
    } cases[] = {{1, 2000, 100, 1536, 100}, {0, -2000, -2900, -1536, -2900}, {2, 2900, -1800, 2900, -1536}};
    for (const auto &c : cases) {
        NasObject *b = ball(c.x, c.z, BALL_LEAVE);
        ASSERT_NE(b, nullptr);
        ark_data(b)->hero = c.hero;
        EXPECT_EQ(ArkTestOutOfBounds(b->first_engine, b, 1), 0);
        EXPECT_EQ(b->first_engine->position.x, c.want_x) << "hero " << c.hero;
        EXPECT_EQ(b->first_engine->position.z, c.want_z) << "hero " << c.hero;
        KillNAS(b);
    }
}

TEST_F(ArkBall, AClosedSideBouncesTheBallBack)
{
    level(14);
    struct Case {
        uint16_t walls;
        int32_t x, z;
        int32_t bounce, want_x, want_z;
    } cases[] = {
        {0x00, 0, -2100, -1, 0, -2100},   {0x01, 0, -2100, 2048, 0, -1920}, {0x02, 0, 2100, 0, 0, 1920},
        {0x04, -2100, 0, 3072, -1920, 0}, {0x08, 2100, 0, 1024, 1920, 0},   {0x10, 0, -2100, 2048, 0, -1920},
        {0x08, -2100, 0, -1, -2100, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "walls " << c.walls << " at " << c.x << ", " << c.z);
        ArkWallFlags = c.walls;
        NasObject *b = ball(c.x, c.z, BALL_ROLL);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(ArkBounceOnBounds(b->first_engine, 0), c.bounce);
        EXPECT_EQ(b->first_engine->position.x, c.want_x);
        EXPECT_EQ(b->first_engine->position.z, c.want_z);
        KillNAS(b);
    }
    ArkWallFlags = 0;
}

TEST_F(ArkBall, AfterAGoalTheNextBallComesFromACornerBesideThatSide)
{
    level(14);
    struct Case {
        int16_t side;
        int32_t a, b; // the two launchers (SW, SE, NW, NE) beside it
    } cases[] = {{0, 0, 1}, {1, 2, 3}, {2, 1, 3}, {3, 0, 2}};
    for (const auto &c : cases) {
        for (uint32_t seed = 1; seed <= 6; seed++) {
            SCOPED_TRACE(testing::Message() << "side " << c.side << " seed " << seed);
            SetRandomSeed(seed, seed + 11);
            for (int16_t &t : ArkLauncherTimer)
                t = 0;
            ArkBallCount = c.side;
            NasObject *o = ball(4096, 4096, BALL_WAIT);
            ASSERT_NE(o, nullptr);
            plot(o, 1);
            ObjectData *d = ark_data(o);
            EXPECT_EQ(d->state, BALL_LAUNCHER);
            EXPECT_EQ(ark_counter(d), 15);
            EXPECT_EQ(ArkBallCount, -1);
            const LongVector &p = o->first_engine->position;
            int32_t used = -1;
            for (int32_t t = 0; t < 4; t++)
                if (p.x == ArkBallsBumpers[t].x && p.z == ArkBallsBumpers[t].z)
                    used = t;
            EXPECT_TRUE(used == c.a || used == c.b) << "launcher " << used;
            EXPECT_EQ(ArkLauncherTimer[used < 0 ? 0 : used], 31);
            KillNAS(o);
        }
    }
    // Both launchers beside the north side used in the last 31 frames: the ball waits.
    ArkBallCount = 1;
    ArkLauncherTimer[2] = ArkLauncherTimer[3] = 5;
    NasObject *o = ball(4096, 4096, BALL_WAIT);
    ASSERT_NE(o, nullptr);
    plot(o, 1);
    EXPECT_EQ(ark_data(o)->state, BALL_WAIT);
    EXPECT_EQ(ArkBallCount, 1);
}

TEST_F(ArkBall, ALaunchHeadsForTheCentre)
{
    struct Case {
        int16_t level;
        int32_t speed, target, v, rising;
    } cases[] = {{14, 32, 80, 48, 255}, {15, 32, 48, 48, 255}, {16, 32, 80, 16, 0}, {17, 80, 80, 64, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        level(c.level);
        NasObject *o = ball(0, 0, BALL_LAUNCHER);
        ASSERT_NE(o, nullptr);
        o->first_engine->position = ArkBumpers[1]; // south-east
        ark_counter(ark_data(o)) = 0;
        plot(o, 1);
        ObjectData *d = ark_data(o);
        MotionRecord *m = ark_motion(o);
        EXPECT_EQ(d->state, BALL_LAUNCHED);
        // From the south-east corner (+x, -z) the heading points back there: 1024 + 512.
        EXPECT_EQ(ark_heading(m), get_angle(ArkBumpers[1].x, ArkBumpers[1].z) & 0xfff);
        EXPECT_EQ(m->h_top, c.target);
        EXPECT_EQ(m->rising, c.rising);
        EXPECT_EQ(ark_untouchable(d), 20);
        EXPECT_EQ(d->hero, -1);
        const int32_t push = angle_diff_abs(ark_push_heading(m), ark_heading(m));
        EXPECT_LE(push, 227) << "the launch's spread";
        TearDown();
        SetUp();
    }
}

// The push (a repulse ring's, the sky floor's tilt) bends a rolling ball's heading; a ball
// still hopping to rest takes only the bounce and the out test, not the push.
TEST_F(ArkBall, OnlyARollingBallIsPushed)
{
    level(14);
    struct Case {
        const char *what;
        uint16_t state;
        bool pushed;
    } cases[] = {{"rolling", BALL_ROLL, true}, {"hopping, landed", BALL_HOP, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NasObject *b = ball(0, 0, c.state);
        ASSERT_NE(b, nullptr);
        ark_data(b)->flags |= BALL_LANDED_FLAG;
        MotionRecord *m = ark_motion(b);
        roll(b, 0, 32);
        m->rising = 0; // falling onto the floor this frame
        m->v_speed = 0;
        m->v_accel = 6;
        m->v_decel = 0;
        m->v_top = 96;
        ark_push(m) = 256;
        ark_push_heading(m) = 1024;
        plot(b, 1);
        const int32_t h = ark_heading(m);
        if (c.pushed)
            EXPECT_NE(h, 0) << "expected the heading bent toward the push, got " << h;
        else
            EXPECT_EQ(h, 0) << "expected the heading kept, got " << h;
        KillNAS(b);
    }
}

// A ball that has finished leaving the arena goes through the goal rule on the next frame (its
// finished state), not in the frame it finishes in.
TEST_F(ArkBall, AFinishedBallScoresOnTheNextFrame)
{
    level(14);
    for (int h = 0; h < 4; h++)
        Heroes[h].status = 0;
    const int16_t before = Heroes[0].score;
    // Beyond the south side's wide limit: finished at once.
    NasObject *b = ball(0, -3000, BALL_LEAVE);
    ASSERT_NE(b, nullptr);
    roll(b, 0, 0);
    ark_counter(ark_data(b)) = 8;
    plot(b, 1);
    ASSERT_TRUE(b->status & NAS_ALIVE);
    EXPECT_EQ(ark_data(b)->state, BALL_DONE);
    EXPECT_EQ(Heroes[0].score, before) << "expected no goal yet, got " << before - Heroes[0].score;
    plot(b, 1);
    EXPECT_FALSE(b->status & NAS_ALIVE);
    EXPECT_EQ(Heroes[0].score, before - 1) << "expected one goal, got " << before - Heroes[0].score;
}

TEST_F(ArkBall, OnTheSkyFloorABallThatComesBackRollsOn)
{
    level(17);
    // Off the round floor for a few frames, then back inside: it rolls on.
    NasObject *b = ball(2500, 0, BALL_OFF_ROUND);
    ASSERT_NE(b, nullptr);
    roll(b, 0, 0);
    ark_counter(ark_data(b)) = 16;
    plot(b, 3);
    EXPECT_EQ(ark_data(b)->state, BALL_OFF_ROUND);
    b->first_engine->position.x = 2000;
    plot(b, 1);
    EXPECT_EQ(ark_data(b)->state, BALL_ROLL);
    KillNAS(b);
    // One that stays out falls once its 16 frames are up, and then counts.
    b = ball(2500, 0, BALL_OFF_ROUND);
    ASSERT_NE(b, nullptr);
    roll(b, 0, 0);
    ark_counter(ark_data(b)) = 16;
    plot(b, 16);
    EXPECT_EQ(ark_data(b)->state, BALL_OFF_ROUND);
    plot(b, 1);
    EXPECT_EQ(ark_data(b)->state, BALL_FALL);
}

TEST_F(ArkBall, ThePacerReleasesUpToTheWantedBalls)
{
    struct Case {
        int16_t level;
        uint16_t checks;
        int32_t balls;
        bool release;
    } cases[] = {
        {14, 0, 0, true},     {14, 0, 1, false},    {14, 299, 1, true},   {14, 598, 2, false},
        {14, 1500, 4, true},  {14, 3000, 5, false}, {15, 1500, 3, true},  {15, 1500, 4, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.checks << " checks, " << c.balls << " balls");
        level(c.level);
        for (int32_t i = 0; i < c.balls; i++)
            ASSERT_NE(ball(0, 0, BALL_WAIT), nullptr);
        NVobbState = 0;
        CrateMasterWordA = c.checks;
        ArkCrateMaster();
        EXPECT_EQ(ark_ball_count(), c.balls + (c.release ? 1 : 0));
        EXPECT_EQ(NVobbState, c.release ? 30 : 0);
        EXPECT_EQ(CrateMasterWordB, c.balls);
        const int16_t bonus[6] = {10, 8, 4, 2, 1, 0};
        EXPECT_EQ(ArkBotSkill, bonus[c.balls > 5 ? 5 : c.balls]);
        TearDown();
        SetUp();
    }
}

TEST_F(ArkBall, OnLevel14ATrailFollowsARollingBall)
{
    level(14);
    NasObject *b = ball(0, 0, BALL_ROLL);
    ASSERT_NE(b, nullptr);
    ark_data(b)->flags |= BALL_LANDED_FLAG;
    b->first_engine->flags |= ENG_VISIBLE; // launched
    roll(b, 1024, 64); // travelling toward -x
    plot(b, 8);
    EngineRecord *floor = b->first_engine->next_engine->next_engine;
    ASSERT_NE(floor, nullptr);
    // Scales 4096 less 384 a piece, translucency 4096 less half the next piece's scale; the
    // pieces lie behind the ball (toward +x), the older the farther.
    const int32_t scales[6] = {4096, 3712, 3328, 2944, 2560, 2176};
    const int16_t cues[6] = {2240, 2432, 2624, 2816, 3008, 3200};
    SubObject *s = floor->first_sub->next;
    int32_t last_x = 0;
    for (int k = 0; k < 6; k++, s = s->next) {
        SCOPED_TRACE(testing::Message() << "piece " << k);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->rs.scale.x, scales[k]);
        EXPECT_EQ(s->cue, cues[k]);
        EXPECT_NE(s->flags & SUB_VISIBLE, 0u);
        EXPECT_EQ(s->frame, 8205);
        EXPECT_GT(s->x, last_x);
        EXPECT_EQ(s->x - last_x, 64) << "one frame's roll apart";
        last_x = s->x;
    }
    // While the shadow is hidden (a hop) the newest place is kept, still shown: after two
    // hidden frames the first three pieces stand at the last place the shadow had.
    const int32_t last = floor->first_sub->next->x + floor->position.x;
    MotionRecord *m = ark_motion(b);
    ark_data(b)->state = BALL_HOP;
    m->rising = 255;
    m->v_speed = 48;
    m->v_accel = 0;
    m->v_decel = 6;
    m->v_top = 96;
    m->h_speed = m->h_top = 0;
    plot(b, 3);
    s = floor->first_sub->next;
    for (int k = 0; k < 3; k++, s = s->next) {
        SCOPED_TRACE(testing::Message() << "piece " << k << " after the shadow hid");
        EXPECT_NE(s->flags & SUB_VISIBLE, 0u) << "expected shown, got hidden";
        EXPECT_EQ(s->x + floor->position.x, last - 64) << "expected the last shown place";
    }
    // Other levels have no trail.
    TearDown();
    SetUp();
    level(15);
    NasObject *c = ball(0, 0, BALL_ROLL);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->first_engine->next_engine->next_engine->first_sub->next, nullptr);
}

} // namespace arktest

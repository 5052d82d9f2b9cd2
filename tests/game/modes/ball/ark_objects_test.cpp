// The ball arena's objects and pacing: the beach's laser walls from one countdown to the next,
// the boss level's pick-ups (their spots, guardians and expiry) and the repulse ring's push,
// level 14's camera flash, the sky's failing corner, and the dead wall that goes once the round
// is decided.
#include "ark_fixture.h"
#include "game/modes/shared/crate.h"
#include "render/gpu/gfx_record.h"

namespace arktest {

struct ArkObjects : ArkLevel {
    void level(int16_t l, uint16_t kind = 0x01)
    {
        load(l, kind);
        empty();
        for (int h = 0; h < 4; h++)
            Heroes[h].status = 0;
    }
    // The last object of the type on the active list, or null.
    static NasObject *last_of_type(uint32_t type)
    {
        NasObject *last = nullptr;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (ASTTable[o->type_index].type_id == type)
                last = o;
        return last;
    }
    // A pick-up made with the boss in play and the count of those made back at 0.
    static NasObject *made_pickup()
    {
        ArkNVobb->state = 0;
        ArkPickupCount = 0;
        Create_ArkPickup();
        return last_of_type(ARK_PICKUP_TYPE);
    }
};

TEST_F(ArkObjects, ALaserWallLastsUntilTheNextCountdown)
{
    level(15, 0x80);
    CrateMasterState = 1;
    CrateMasterTimer = 0; // the next entry of the side list (no teams): hero 2, the east side
    NVobbState = 100;
    ArkCrateMaster();
    EXPECT_EQ(CrateMasterState, 0);
    EXPECT_EQ(count_type(ARK_LASER_WALL_TYPE), 0) << "made when the countdown is found at 0";
    ArkCrateMaster();
    EXPECT_EQ(CrateMasterTimer, 1);
    EXPECT_GE(CrateMasterState, 90);
    EXPECT_LE(CrateMasterState, 240);
    EXPECT_EQ(CrateMasterState % 30, 0);
    ASSERT_EQ(count_type(ARK_LASER_WALL_TYPE), 1);
    EXPECT_EQ(ArkWallFlags, 0x80) << "the east side's laser bit";
    NasObject *wall = last_of_type(ARK_LASER_WALL_TYPE);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->first_engine->position.x, 2176);
    // It stands while the countdown runs and goes in the frame the countdown reaches 0.
    CrateMasterState = 2;
    ArkCrateMaster();
    plot(wall, 1);
    EXPECT_EQ(count_type(ARK_LASER_WALL_TYPE), 1);
    ArkCrateMaster();
    EXPECT_EQ(CrateMasterState, 0);
    plot(wall, 1);
    EXPECT_EQ(count_type(ARK_LASER_WALL_TYPE), 0);
    EXPECT_EQ(ArkWallFlags, 0);
}

TEST_F(ArkObjects, PickupsTakeASpotWithAGuardianInPlay)
{
    level(16);
    struct Case {
        const char *what;
        uint16_t count;     // ArkPickupCount before
        bool out[4];
        int32_t post;       // -1: no pick-up
        uint16_t count_after;
    } cases[] = {
        // Spot list 0, 1, 2, 3, 1, 3, 0, 1, 0, 3, 2, 1, 2, 0, 2, 3, end.
        {"the next spot", 0, {false, false, false, false}, 1, 1},
        {"post 2 (north or west) with the north hero out: the west guards", 1, {false, true, false, false}, 2, 2},
        {"post 2 with north and west out: skipped to post 3", 1, {false, true, false, true}, 3, 3},
        {"past the list's end: the end marker uses a try, then spot 1", 15, {false, false, false, false}, 1, 1},
        {"only the south hero in play: posts 2 and 3 never", 1, {false, true, true, true}, 1, 4},
        {"everyone out: five tries fail", 0, {true, true, true, true}, -1, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ArkPickupCount = c.count;
        for (int h = 0; h < 4; h++)
            Heroes[h].status = c.out[h] ? HERO_OUT : 0;
        for (ArkPiece &g : ArkGoals)
            g.counter = 0;
        ArkNVobb->state = 0;
        Create_ArkPickup();
        EXPECT_EQ(ArkPickupCount, c.count_after);
        EXPECT_EQ(count_type(ARK_PICKUP_TYPE), c.post < 0 ? 0 : 1);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(ArkGoals[i].counter, i == c.post ? 1 : 0) << "post light " << i;
        for (NasObject *o = NASActiveHead, *next; o; o = next) {
            next = o->active_next;
            if (ASTTable[o->type_index].type_id == ARK_PICKUP_TYPE) {
                EXPECT_EQ(o->first_engine->position.x, ArkPosts[c.post].x);
                EXPECT_EQ(o->first_engine->position.z, ArkPosts[c.post].z);
                EXPECT_EQ(ark_data(o)->kind, 18);
                EXPECT_EQ(ark_life(o), 180);
                KillNAS(o);
            }
        }
    }
    // None while the boss is out.
    ArkNVobb->state = 3;
    for (int h = 0; h < 4; h++)
        Heroes[h].status = 0;
    Create_ArkPickup();
    EXPECT_EQ(count_type(ARK_PICKUP_TYPE), 0);
}

TEST_F(ArkObjects, APickupGivesTheRingThatPushesBallsAway)
{
    level(16);
    NasObject *p = made_pickup(); // post 1, south-east (2128, -2128): the south and east heroes guard it
    ASSERT_NE(p, nullptr);
    plot(p, 2); // state 7, then 0: in play
    EXPECT_EQ(ark_data(p)->state, 1);
    // The east hero beside the post collects it (within 416 + its radius + 64).
    Heroes[2].model_engine->position = {2176, -128, -1700};
    plot(p, 1);
    EXPECT_EQ(count_type(ARK_PICKUP_TYPE), 0);
    EXPECT_EQ(Heroes[2].powerup, 18);
    EXPECT_EQ(ArkGoals[1].counter, 0);
    ASSERT_EQ(count_type(ARK_RING_TYPE), 1);
    // The ring's centre is the body's point (mask 1): the east hero, facing -x, has it 40 ahead,
    // at (2136, -1700). A rolling ball 1000 north of it is pushed by ((2048 + 89) - 1000) >> 4
    // = 71, its push heading pointing from the ball to the centre (2048, south).
    EngineRecord *e = Heroes[2].model_engine;
    e->position = {2176, -128, -1700};
    e->rs.angles = {0, 1024, 0, 0};
    e->rs.dirty = 1;
    NasObject *b = ball(2136, -700, BALL_ROLL);
    ASSERT_NE(b, nullptr);
    ArkHeroRad2ObjectRepel(2, 2048);
    MotionRecord *m = ark_motion(b);
    EXPECT_EQ(ark_push(m), 71);
    EXPECT_EQ(ark_push_heading(m), 2048) << "the centre lies south of the ball";
}

// Only a hero in play collects a pick-up: one out of play (its angel rises above its place on
// the line) would take it, lose the ring at once and hold the power-up for good, and no pick-up
// would come again in the round.
TEST_F(ArkObjects, AHeroOutOfPlayBesideAPostLeavesThePickup)
{
    level(16);
    struct Case {
        const char *what;
        uint16_t status;
        bool taken;
    } cases[] = {{"out of play", HERO_OUT, false}, {"in play", 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NasObject *p = made_pickup(); // post 1, south-east: the south hero in play guards it
        ASSERT_NE(p, nullptr);
        plot(p, 2);
        Heroes[0].model_engine->position = {0, -128, -2176};
        Heroes[2].status = c.status;
        Heroes[2].powerup = 0;
        Heroes[2].model_engine->position = {2176, -128, -1700};
        plot(p, 1);
        EXPECT_EQ(count_type(ARK_PICKUP_TYPE), c.taken ? 0 : 1);
        EXPECT_EQ(Heroes[2].powerup, c.taken ? 18 : 0) << "the east hero's power-up";
        for (NasObject *o = NASActiveHead, *next; o; o = next) {
            next = o->active_next;
            const uint32_t type = ASTTable[o->type_index].type_id;
            if (type == ARK_PICKUP_TYPE || type == ARK_RING_TYPE)
                KillNAS(o);
        }
        Heroes[2].status = 0;
        Heroes[2].powerup = 0;
    }
}

// In the crystal challenge the boss fires when its yaw lines up with hero 0's heading (hero 0 in
// play), then waits 6 to 16 frames; otherwise, hero 0 out of play too, it looks again after 0 to
// 4 frames.
TEST_F(ArkObjects, InTheCrystalChallengeTheBossFiresAtTheHumanSide)
{
    level(16, 0x80);
    NasObject *vobb = CreateNAS(0, World_floor_level, 0, ARK_VOBB_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(vobb, nullptr);
    ASSERT_EQ(ArkNVobb, ark_data(vobb));
    struct Case {
        const char *what;
        uint16_t status;
        int32_t off; // the boss's yaw after its turn, less hero 0's heading
        bool fires;
    } cases[] = {{"lined up", 0, 100, true}, {"not lined up", 0, 600, false}, {"lined up, hero 0 out", HERO_OUT, 0, false}};
    for (const Case &c : cases) {
        int32_t longest = -1;
        for (uint32_t seed = 1; seed <= 12; seed++) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            SetRandomSeed(seed, seed * 5 + 3);
            HeadOfBalls = nullptr;
            Heroes[0].status = c.status;
            Heroes[0].motion->direction = 1000;
            ArkNVobb->state = 4;
            ark_counter(ArkNVobb) = 100;
            ark_untouchable(ArkNVobb) = 0; // the shot timer
            vobb->first_engine->rs.angles.y = (int16_t)((1000 + c.off - 455) & 0xfff);
            const int32_t before = count_type(ARK_BALL_TYPE);
            plot(vobb, 1);
            const int32_t wait = ark_untouchable(ArkNVobb);
            EXPECT_EQ(count_type(ARK_BALL_TYPE) - before, c.fires ? 1 : 0);
            EXPECT_GE(wait, c.fires ? 6 : 0) << "expected a wait from " << (c.fires ? 6 : 0) << ", got " << wait;
            EXPECT_LE(wait, c.fires ? 16 : 4) << "expected a wait up to " << (c.fires ? 16 : 4) << ", got " << wait;
            longest = wait > longest ? wait : longest;
        }
        EXPECT_GT(longest, c.fires ? 6 : 0) << c.what << ": the wait is a random one";
    }
    Heroes[0].status = 0;
}

TEST_F(ArkObjects, APickupNobodyTakesExpires)
{
    level(16);
    NasObject *p = made_pickup();
    ASSERT_NE(p, nullptr);
    plot(p, 2);
    for (int h = 0; h < 4; h++)
        Heroes[h].model_engine->position = {0, -128, 0};
    plot(p, 179);
    EXPECT_EQ(count_type(ARK_PICKUP_TYPE), 1);
    plot(p, 1);
    EXPECT_EQ(count_type(ARK_PICKUP_TYPE), 0) << "180 frames of life";
    EXPECT_EQ(ArkGoals[1].counter, 0);
}

TEST_F(ArkObjects, ACameraFlashGrowsSmallerThroughItsFiveSizes)
{
    level(14);
    NasObject *f = CreateNAS(0, -300, 5000, ARK_FLASH_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(f, nullptr);
    const int32_t x[5] = {20480, 16384, 6144, 2048, 512}, y[5] = {20480, 8192, 4096, 2560, 512};
    for (int i = 0; i < 5; i++) {
        plot(f, 1);
        EXPECT_EQ(f->first_engine->rs.scale.x, x[i]) << "frame " << i;
        EXPECT_EQ(f->first_engine->rs.scale.y, y[i]) << "frame " << i;
    }
    plot(f, 1);
    EXPECT_EQ(count_type(ARK_FLASH_TYPE), 0);
}

// A flash shows in the 4:3 view and is hidden in a wider one, for as long as the view is so.
TEST_F(ArkObjects, ACameraFlashIsHiddenInAWideView)
{
    level(14);
    struct Case {
        const char *what;
        int32_t extra;
        bool shown;
    } cases[] = {{"4:3", 0, true}, {"wide", 64, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GfxSettings.view_extra = c.extra;
        NasObject *f = CreateNAS(0, -300, 5000, ARK_FLASH_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(f, nullptr);
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ((f->first_engine->first_sub->flags & SUB_VISIBLE) != 0, c.shown) << "frame " << i;
            plot(f, 1);
        }
    }
    GfxSettings.view_extra = 0;
}

TEST_F(ArkObjects, AFailingCornerSagsAndComesBack)
{
    level(17);
    ArkCorner &c = ArkWalls[2];
    c = {0, 0, 768, 0, 160, -1, 1, 70};
    int32_t lowest = 0, frames = 0;
    bool returning = false;
    for (; frames < 2000 && !(c.state == 0 && frames > 0); frames++) {
        HandleCornerFailure();
        lowest = c.drop < lowest ? c.drop : lowest;
        returning |= c.state == 3;
        ASSERT_LE(c.velocity, c.limit);
        ASSERT_GE(c.velocity, -c.limit);
    }
    // Pushed down 160 a frame up to 768: past -5377 within a few frames, then pushed up 96
    // (with nothing pushing down) until it rises, and down 64 again past -4863: it bobs
    // about there until the warning runs out, then springs back and settles. It sags; it
    // doesn't fall away (a push down left at 160 under the push up would sink it 768 a frame
    // to the warning's end).
    EXPECT_LT(lowest, -5377);
    EXPECT_GT(lowest, -10000) << "it turns about 4000 below -5377";
    EXPECT_TRUE(returning);
    EXPECT_EQ(c.state, 0);
    EXPECT_EQ(c.drop, 0);
    EXPECT_EQ(c.velocity, 0);
}

TEST_F(ArkObjects, ADeadWallGoesThirtyFramesAfterTheResult)
{
    level(14);
    NasObject *w = CreateNAS(1, -80, 0, ARK_DEAD_WALL_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(w, nullptr);
    // The north hero's wall: at (-1536, 2176), turned 910 about x, bit 0x02, shown after 4.
    EXPECT_EQ(w->first_engine->position.x, -1536);
    EXPECT_EQ(w->first_engine->position.z, 2176);
    EXPECT_EQ(w->first_engine->rs.angles.x, 910);
    EXPECT_EQ(ArkWallFlags, 0x02);
    plot(w, 4);
    EXPECT_EQ(w->first_engine->flags & ENG_VISIBLE, 0u);
    plot(w, 1);
    EXPECT_NE(w->first_engine->flags & ENG_VISIBLE, 0u);
    GameInfoState.ExitFlags |= 0x800;
    ArkFloorState = 30;
    for (int i = 0; i < 29; i++)
        AR_UpdateLevel();
    plot(w, 1);
    EXPECT_EQ(count_type(ARK_DEAD_WALL_TYPE), 1);
    AR_UpdateLevel();
    EXPECT_EQ(ArkFloorState, 0);
    plot(w, 1);
    EXPECT_EQ(count_type(ARK_DEAD_WALL_TYPE), 0);
    EXPECT_EQ(ArkWallFlags, 0);
}

} // namespace arktest

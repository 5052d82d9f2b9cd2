// The keg heroes' movement and actions: coal laid only after the hero has moved on, never in
// the air; the detonation of a held pick-up; the speeds and the eight-way facing; a computer
// hero's jump; the hit, die and dead of a person in the crystal challenge; winner and loser.
#include <cstring>
#include <string>

#include "keg_fixture.h"
#include "game/camera/camera.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/modes/shared/crate.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"

namespace kegtest {

namespace {

struct KegHero : KegLevel {
    static void standing(int h, int32_t x, int32_t z)
    {
        at(h, x, z);
        HeroMotion *m = Heroes[h].motion;
        m->speed = 0;
        m->push_speed = 0;
        m->top_fall_speed = 0;
        m->vertical_speed = 0;
    }
    static void frame(int h)
    {
        const uint16_t a = Heroes[h].action;
        HeroActionTable[a].frame(h);
    }
};

// Holding the drop button: the first coal at once, the next only once the hero has gone more
// than 31 units (squared above 1023) from where it dropped the last.
TEST_F(KegHero, HoldingDropLaysCoalOnlyAfterMovingOn)
{
    const struct {
        int32_t dx, dz;
        bool another;
    } cases[] = {{0, 0, false}, {31, 0, false}, {32, 0, true}, {0, -32, true}, {22, 23, false}, {23, 23, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dz));
        empty();
        GameInfoState.CpuPlayers[0] = 0;
        standing(0, 0, 0);
        Pads[0].hero_held = CHASE_PAD_DROP;
        ChaseMoveHero(0);
        EXPECT_EQ(count(CHASE_COAL_TYPE), 1);
        NasObject *first = ChaseHeroCoal[0];
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(ChaseHeroSpeed[0], 15);
        EXPECT_EQ(Heroes[0].motion->speed_gear, 0) << "slow while dropping";
        standing(0, c.dx, c.dz);
        ChaseMoveHero(0);
        EXPECT_EQ(ChaseHeroCoal[0] != first, c.another);
        if (!c.another) {
            EXPECT_EQ(count(CHASE_COAL_TYPE), 1);
        }
    }
}

// After it lets go, the chain count goes back to 0 once 15 frames have passed.
TEST_F(KegHero, TheChainCountResetsFifteenFramesAfterDropping)
{
    empty();
    standing(0, 0, 0);
    Pads[0].hero_held = CHASE_PAD_DROP;
    ChaseMoveHero(0);
    ChaseFlameObj[0] = 8;
    Pads[0].hero_held = 0;
    for (int i = 0; i < 14; i++)
        ChaseMoveHero(0);
    EXPECT_EQ(ChaseFlameObj[0], 8);
    EXPECT_EQ(Heroes[0].motion->speed_gear, 1);
    ChaseMoveHero(0);
    EXPECT_EQ(ChaseFlameObj[0], 0);
}

TEST_F(KegHero, NoCoalAndNoDetonationInTheAir)
{
    const struct {
        int32_t y;
        bool ground;
    } cases[] = {{0, true}, {-49, true}, {-50, false}, {-300, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE("y " + std::to_string(c.y));
        empty();
        standing(1, 0, 0);
        Heroes[1].model_engine->position.y = c.y;
        ChaseHeroState[1].pickup = 1;
        barrel(300, 300);
        Pads[1].hero_held = CHASE_PAD_DROP | 0x0200;
        ChaseMoveHero(1);
        EXPECT_EQ(count(CHASE_COAL_TYPE), c.ground ? 1 : 0);
        EXPECT_EQ(ChaseHeroState[1].pickup, c.ground ? 0 : 1);
        EXPECT_EQ(Heroes[1].score, c.ground ? 2 : 0);
    }
}

// Each of the three buttons sets off the held pick-up: the barrels of the square of 896 for the
// hero from base 0 and a hit on every other hero in it.
TEST_F(KegHero, ADetonationSetsOffBarrelsAndHitsTheOthersNear)
{
    for (int32_t button : {0x2000, 0x0800, 0x0200}) {
        SCOPED_TRACE("button " + std::to_string(button));
        empty();
        for (int h = 0; h < 4; h++)
            SetHeroAction(h, CHASE_ACT_IDLE);
        standing(2, 0, 0);
        at(0, 800, -800);
        at(1, 1000, 0);
        ChaseHeroState[2].pickup = 2;
        barrel(-800, 800);
        barrel(0, 1000);
        Pads[2].hero_held = button;
        ChaseMoveHero(2);
        EXPECT_EQ(ChaseHeroState[2].pickup, 0);
        EXPECT_EQ(Heroes[2].score, 2);
        EXPECT_EQ(Heroes[0].action, CHASE_ACT_HIT);
        EXPECT_EQ(Heroes[1].action, CHASE_ACT_IDLE);
        EXPECT_EQ(Heroes[2].action, CHASE_ACT_IDLE);
    }
}

// The heading is the pad's direction + 2048; the speed the character's slow or fast one (the
// boost added with power-up 19); the facing word follows in eighths.
TEST_F(KegHero, SpeedAndFacingFromThePad)
{
    const struct {
        uint8_t gear;
        int16_t powerup;
        int16_t timer;
        int32_t stick;
        int32_t speed;
        uint16_t facing;
    } cases[] = {
        {1, 0, 0, 0, 60, 2048 & 0xE00},   {0, 0, 0, 0, 35, 2048},
        {1, 19, 0, 0, 67, 2048},          {1, 0, 5, 0, 0, 0},
        {1, 0, 0, 300 - 2048, 60, 512},   {1, 0, 0, 200 - 2048, 60, 0},
        {1, 0, 0, 2048 + 1000, 60, 1024},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "gear " << (int)c.gear << " stick " << c.stick << " timer " << c.timer);
        empty();
        GameInfoState.CpuPlayers[3] = 0;
        HeroSlot &h = Heroes[3];
        ChaseRunSpeeds[3 * h.character + 0] = 35;
        ChaseRunSpeeds[3 * h.character + 1] = 60;
        ChaseRunSpeeds[3 * h.character + 2] = 7;
        h.motion->speed_gear = c.gear;
        h.motion->may_move = 1;
        h.motion->direction = 0;
        h.motion->facing_target = 0;
        h.powerup = c.powerup;
        hero_action_timer(h) = c.timer;
        Pads[3].hero_held = PAD_UP;
        Pads[3].stick_angle = c.stick & 4095;
        ChasePreMoveHero(3);
        EXPECT_EQ(h.motion->speed, c.speed);
        EXPECT_EQ(h.motion->facing_target, c.facing);
        if (c.timer) {
            EXPECT_EQ(Pads[3].hero_held, 0);
        }
        hero_action_timer(h) = 0;
        h.powerup = 0;
    }
}

// A computer hero jumps with row 0 of the jump table whatever its character.
TEST_F(KegHero, AComputerHeroJumpsWithRowZero)
{
    empty();
    for (uint8_t cpu : {0, 1}) {
        GameInfoState.CpuPlayers[2] = cpu;
        Heroes[2].character = 5;
        standing(2, 0, 0);
        Pads[2].game_pressed = CHASE_PAD_JUMP;
        ASSERT_EQ(ChaseHeroTestJump(2), 1);
        EXPECT_EQ(Heroes[2].action, CHASE_ACT_JUMP);
        EXPECT_EQ(Heroes[2].motion->vertical_speed, cpu ? 108 : 72);
        EXPECT_EQ(Heroes[2].motion->top_fall_speed, 114);
        Pads[2].game_pressed = 0;
    }
}

// Hit: the sequence ends in idle; in the crystal challenge a person goes back to idle on the
// hit's event when alive, or dies, then after 60 frames is dead.
TEST_F(KegHero, HitThenIdleOrDieAndDead)
{
    const struct {
        uint16_t kind;
        uint8_t cpu;
        int32_t alive;
        uint16_t after_hit;
        int steps; // at most, to leave the hit
    } cases[] = {{0x01, 0, 1, CHASE_ACT_IDLE, 30},
                 {0x80, 1, 0, CHASE_ACT_IDLE, 30},
                 {0x80, 0, 1, CHASE_ACT_IDLE, 4},
                 {0x80, 0, 0, CHASE_ACT_DIE, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " cpu " << (int)c.cpu << " alive " << c.alive);
        TearDown();
        ModeLevel::SetUp();
        load(CHASE_LEVEL, c.kind);
        empty();
        GameInfoState.CpuPlayers[0] = c.cpu;
        standing(0, 0, 0);
        ChaseHeroState[0].alive = c.alive;
        ChaseHeroState[0].pickup = 1;
        SetHeroAction(0, CHASE_ACT_HIT);
        EXPECT_EQ(ChaseHeroState[0].pickup, 0) << "a hit loses the pick-up";
        EXPECT_EQ(Heroes[0].motion->may_move, 0);
        int n = 0;
        while (Heroes[0].action == CHASE_ACT_HIT && n < 60) {
            frame(0);
            n++;
        }
        EXPECT_EQ(Heroes[0].action, c.after_hit);
        EXPECT_LE(n, c.steps);
        if (c.after_hit != CHASE_ACT_DIE)
            continue;
        EXPECT_EQ(hero_recovery(Heroes[0]), 60);
        EXPECT_NE(Heroes[0].status & HERO_OUT, 0);
        for (int i = 0; i < 59; i++)
            frame(0);
        EXPECT_EQ(Heroes[0].action, CHASE_ACT_DIE);
        frame(0);
        EXPECT_EQ(Heroes[0].action, CHASE_ACT_DEAD);
        EXPECT_EQ(ChaseHeroState[0].alive, 0);
        EXPECT_EQ(Heroes[0].health, 0);
    }
}

// A hero hit just before it falls through the floor keeps the hit's look in its fall, but not
// the hit's end (back to standing): it falls until it is dead, whenever in the hit it drops.
TEST_F(KegHero, AHitHeroThatDropsFallsUntilItIsDead)
{
    load(CHASE_LEVEL, 0x01);
    humans();
    empty();
    standing(0, 0, 0);
    SetHeroAction(0, CHASE_ACT_HIT);
    int hit = 0;
    while (Heroes[0].action == CHASE_ACT_HIT && hit < 60) {
        frame(0);
        hit++;
    }
    ASSERT_EQ(Heroes[0].action, CHASE_ACT_IDLE);
    for (int before_end : {1, 2, 4}) {
        SCOPED_TRACE(before_end);
        TearDown();
        ModeLevel::SetUp();
        load(CHASE_LEVEL, 0x01);
        humans();
        empty();
        standing(0, 0, 0);
        SetHeroAction(0, CHASE_ACT_HIT);
        for (int i = 0; i < hit - before_end; i++)
            frame(0);
        ASSERT_EQ(Heroes[0].action, CHASE_ACT_HIT);
        SetHeroAction(0, CHASE_ACT_DROP);
        int n = 0;
        while (Heroes[0].action == CHASE_ACT_DROP && n < 200) {
            play_step();
            n++;
        }
        EXPECT_EQ(Heroes[0].action, CHASE_ACT_DEAD) << "after " << n << " steps";
    }
}

TEST_F(KegHero, AWinnerEndsTheRoundAndALoserShrinksAway)
{
    empty();
    standing(0, 0, 0);
    Heroes[0].model_engine->position.y = -700;
    SetHeroAction(0, CHASE_ACT_WINNER);
    EXPECT_EQ(ChaseRoundOver, 1);
    EXPECT_EQ(CameraMode, CAM_MODE_FRAME);
    EXPECT_EQ(Heroes[0].model_engine->position.y, World_floor_level);
    EXPECT_EQ(Heroes[0].motion->may_move, 0);

    standing(1, 500, 0);
    SetHeroAction(1, CHASE_ACT_LOSE);
    EXPECT_EQ(hero_action_timer(Heroes[1]), 8);
    EXPECT_EQ(Heroes[1].model_engine->rs.scale.x, 4096);
    for (int i = 0; i < 12; i++)
        frame(1);
    EXPECT_EQ(Heroes[1].model_engine->rs.scale.x, 4096 - 12 * 300);
    frame(1);
    EXPECT_EQ(Heroes[1].model_engine->rs.scale.x, 3);
    EXPECT_EQ(Heroes[1].model_engine->rs.scale.z, 3);
}

// Idle and run switch on the speed, and a mark from the winner rules turns them into winner
// or loser.
TEST_F(KegHero, GroundActionsSwitchOnSpeedAndMarks)
{
    const struct {
        uint16_t from;
        int32_t speed;
        uint16_t status;
        uint16_t to;
    } cases[] = {
        {CHASE_ACT_IDLE, 35, 0, CHASE_ACT_RUN},   {CHASE_ACT_RUN, 0, 0, CHASE_ACT_IDLE},
        {CHASE_ACT_RUN, 60, 0, CHASE_ACT_RUN},    {CHASE_ACT_IDLE, 0, 0, CHASE_ACT_IDLE},
        {CHASE_ACT_IDLE, 0, 0x200, CHASE_ACT_WINNER}, {CHASE_ACT_RUN, 60, 0x400, CHASE_ACT_LOSE},
        {CHASE_ACT_LAND, 60, 0, CHASE_ACT_RUN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " speed " << c.speed << " status " << c.status);
        empty();
        standing(0, 0, 0);
        SetHeroAction(0, c.from);
        Heroes[0].motion->speed = c.speed;
        const uint16_t status = Heroes[0].status;
        Heroes[0].status = c.status;
        Pads[0].game_pressed = 0;
        frame(0);
        EXPECT_EQ(Heroes[0].action, c.to);
        Heroes[0].status = status;
        ChaseRoundOver = 0;
    }
}

// A solid of the map (the trigger crate of the lookup's index 2, say: pushing bit 0x200) stops a
// keg hero as the mallet mode's step does: a hero that moves within the solid's radius + 120 is
// pushed back out to that reach, one standing still is left where it is, and a solid that lets
// bodies touch it notes the hero and raises its touched bit either way.
TEST_F(KegHero, ASolidStopsAMovingHeroAndNotesTheTouch)
{
    struct Case {
        const char *what;
        int32_t speed, gap; // the hero's speed; how far inside the reach it stands
        uint16_t reacts;
        bool touched;
    };
    const Case cases[] = {
        {"running, 40 inside", 35, 40, REACT_TOUCH, true},
        {"running, 1 inside", 60, 1, REACT_TOUCH, true},
        {"standing, 40 inside", 0, 40, REACT_TOUCH, true},
        {"running, just outside", 60, -1, REACT_TOUCH, false},
        {"running into one that takes no touch", 60, 40, 0, false},
    };
    constexpr int16_t RADIUS = 200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        NasObject *solid = make(CHASE_COAL_TYPE, 0, 0, -1000);
        ASSERT_NE(solid, nullptr);
        CrateData *d = (CrateData *)AddObject(solid);
        ASSERT_NE(d, nullptr);
        solid->data_ext = d;
        d->reacts = c.reacts;
        d->holder = -1;
        AddSolid(solid, NAS_SOLID_BITS);
        solid->first_engine->box = CollisionBox{0, 0, 0, RADIUS, -256, 0, COLBOX_BODY};
        const int32_t z = -1000 + RADIUS + 120 - c.gap; // straight behind it along +z
        standing(0, 0, z);
        Heroes[0].motion->speed = c.speed;
        ChaseHeroKickCollision(0);
        const int32_t want = c.speed && c.gap > 0 ? z + c.gap + 1 : z;
        EXPECT_EQ(Heroes[0].model_engine->position.z, want) << "expected z " << want << ", got "
                                                            << Heroes[0].model_engine->position.z;
        EXPECT_EQ((d->events & EVENT_TOUCHED) != 0, c.touched);
        EXPECT_EQ(d->holder, c.touched ? 0 : -1) << "the toucher";
        KillNAS(solid);
    }
}

// A hero that lands on a platform (the object the floor's contour chose) is linked to it, and a
// platform whose record lets bodies touch it raises its touched bit; its other words stay.
TEST_F(KegHero, LandingOnAPlatformRaisesItsTouchedBit)
{
    for (const uint16_t reacts : {(uint16_t)REACT_TOUCH, (uint16_t)0}) {
        SCOPED_TRACE(testing::Message() << "reacts " << reacts);
        empty();
        standing(0, 0, 0);
        NasObject *platform = make(CHASE_COAL_TYPE, 0, 0, 0);
        ASSERT_NE(platform, nullptr);
        CrateData *d = (CrateData *)AddObject(platform);
        ASSERT_NE(d, nullptr);
        platform->data_ext = d;
        d->reacts = reacts;
        std::memset(d->own, 0x5A, sizeof d->own);
        NasObject *const saved = ContourPlatform;
        ContourPlatform = platform;
        SetHeroAction(0, CHASE_ACT_LAND);
        ContourPlatform = saved;
        EXPECT_EQ(Heroes[0].model_engine->partner, platform->first_engine);
        EXPECT_EQ(d->events, reacts ? EVENT_TOUCHED : 0);
        for (uint8_t b : d->own)
            EXPECT_EQ(b, 0x5A) << "the record's own words are the object's";
        Heroes[0].model_engine->partner = nullptr;
        KillNAS(platform);
    }
}

} // namespace

} // namespace kegtest

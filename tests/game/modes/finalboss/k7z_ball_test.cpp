// The ball phase's rules on the loaded level, after the switch: the pacer, the goals on both
// lines, the boss's step program and its end, the pillars, the heroes' entry and kicks.
#include <gtest/gtest.h>

#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

namespace {

struct K7ZBalls : K7ZLevel {
    void SetUp() override
    {
        K7ZLevel::SetUp();
        to_balls();
        for (NasObject *o = NASActiveHead, *next; o; o = next) {
            next = o->active_next;
            if (o->type_index == nas_find_type(K7Z_BALL_TYPE))
                KillNAS(o);
        }
    }
};

int32_t balls() { return k7z_ball_count(); }

} // namespace

// At delay 0 the clock advances and a ball is served unless more balls are out than
// min(clock / 240, 3): one at a time at first, two from clock 240, four from 720.
TEST_F(K7ZBalls, ThePacerServesByTheClock)
{
    const struct {
        uint16_t clock;  // before the step
        int32_t out;     // balls on the field
        bool served;
    } cases[] = {
        {0, 0, true},    {0, 1, false},   {238, 1, false}, {239, 1, true},  {239, 2, false},
        {479, 2, true},  {718, 3, false}, {719, 3, true},  {5000, 3, true}, {5000, 4, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clock << " balls " << c.out);
        for (NasObject *o = K7ZHeadOfBalls, *next; o; o = next) {
            next = o->group_next;
            KillNAS(o);
        }
        for (int32_t i = 0; i < c.out; i++)
            ball(K7Z_BALL_ROLL);
        ASSERT_EQ(balls(), c.out);
        K7ZBallClock = c.clock;
        K7ZBallDelay = 0;
        K7ZBallMaster();
        EXPECT_EQ(K7ZBallClock, c.clock + 1);
        EXPECT_EQ(balls(), c.out + (c.served ? 1 : 0));
        EXPECT_EQ(K7ZBallDelay, c.served ? 30 : 0);
    }
    // A running delay only counts down; a decided round serves nothing.
    K7ZBallDelay = 5;
    K7ZBallMaster();
    EXPECT_EQ(K7ZBallDelay, 4);
    GameInfoState.ExitFlags |= 1;
    K7ZBallDelay = 0;
    const uint16_t clock = K7ZBallClock;
    K7ZBallMaster();
    EXPECT_EQ(K7ZBallClock, clock);
}

// A ball out over the boss's line costs the boss 32; at 1 or less it is 0 and beaten, with its
// shot timer at 30. Over the heroes' line a normal ball costs hero 0 16 (not with the no-harm
// cheat); a special ball costs nobody.
TEST_F(K7ZBalls, GoalsCostTheBossAndTheHeroes)
{
    const struct {
        int16_t owner;
        uint16_t kind;
        int16_t boss_before, boss_after;
        bool beaten;
        uint32_t cheats;
        int16_t hero_after;
    } cases[] = {
        {3, K7Z_NORMAL_BALL, 255, 223, false, 0, 255},  {3, K7Z_NORMAL_BALL, 33, 0, true, 0, 255},
        {3, K7Z_NORMAL_BALL, 32, 0, true, 0, 255},      {3, K7Z_NORMAL_BALL, 34, 2, false, 0, 255},
        {0, K7Z_NORMAL_BALL, 255, 255, false, 0, 239},  {0, K7Z_NORMAL_BALL, 255, 255, false, 1, 255},
        {0, K7Z_SPECIAL_BALL, 255, 255, false, 0, 255}, {3, K7Z_SPECIAL_BALL, 255, 255, false, 0, 255},
        {-1, K7Z_NORMAL_BALL, 255, 255, false, 0, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "owner " << c.owner << " kind " << c.kind << " boss " << c.boss_before);
        BossState.health = c.boss_before;
        BossState.status = 0;
        Heroes[0].health = 255;
        Heroes[0].stun_timer = 0;
        Heroes[0].status = 0;
        Heroes[3].attack_cooldown = 0;
        GameInfoState.CheatFlags = c.cheats;
        NasObject *o = ball(K7Z_BALL_OUT, c.kind);
        ASSERT_NE(k7z_data(o), nullptr);
        k7z_data(o)->hero = c.owner;
        plot(o, 1);
        EXPECT_EQ(BossState.health, c.boss_after);
        EXPECT_EQ((BossState.status & 0x2000) != 0, c.beaten);
        EXPECT_EQ(Heroes[3].attack_cooldown, c.beaten ? 30 : 0);
        EXPECT_EQ(Heroes[0].health, c.hero_after);
        EXPECT_EQ(Heroes[0].stun_timer, c.hero_after < 255 ? 1 : 0);
        EXPECT_EQ(balls(), 0) << "the ball is ended";
    }
}

// The step program: row 0 (no missiles) lasts 361 frames; row 1 raises slots 0 and 2; after
// rows 0 to 20 (3261 frames) row 21 sends it back to row 5.
TEST_F(K7ZBalls, TheStepProgramRunsItsRows)
{
    const struct {
        int32_t steps;
        int16_t row, kind;
    } cases[] = {{1, 0, 0}, {361, 0, 0}, {362, 1, 10}, {482, 1, 10}, {483, 2, 4}, {3261, 20, 0}, {3262, 5, 10}};
    int32_t done = 0;
    K7ZBossStep = -1;
    K7ZBossStepTimer = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.steps);
        for (; done < c.steps; done++)
            k7z_step_program();
        EXPECT_EQ(K7ZBossStep, c.row);
        EXPECT_EQ(K7ZBossStepKind, c.kind);
        if (c.row == 1) {
            EXPECT_EQ(K7ZSlots[0].state, K7Z_SLOT_RAISING);
            EXPECT_EQ(K7ZSlots[2].state, K7Z_SLOT_RAISING);
        }
    }
}

// The boss fires nothing in its first 361 frames; beaten, it lowers slots 0 and 2 and is gone
// (the fight over) 30 frames after the goal that beat it.
TEST_F(K7ZBalls, TheBossFiresLateAndGoesAfterItsEnd)
{
    const int32_t missile = nas_find_type(K7Z_MISSILE_TYPE), first = nas_find_type(K7Z_FIRST_MISSILE_TYPE);
    auto missiles = [&] {
        int32_t n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->type_index == missile || o->type_index == first;
        return n;
    };
    for (int i = 0; i < 361; i++)
        K7ZUpdateBoss();
    EXPECT_EQ(missiles(), 0);
    K7ZUpdateBoss();
    EXPECT_EQ(missiles(), 2) << "row 1 loads slots 0 and 2";
    BossState.health = 0;
    BossState.status |= 0x2000;
    Heroes[3].attack_cooldown = 30;
    for (int i = 0; i < 29; i++)
        K7ZUpdateBoss();
    EXPECT_FALSE(BossState.status & 0x8000);
    EXPECT_EQ(K7ZSlots[0].state, K7Z_SLOT_LOWERING);
    EXPECT_EQ(K7ZSlots[2].state, K7Z_SLOT_LOWERING);
    K7ZUpdateBoss();
    EXPECT_TRUE(BossState.status & 0x8000);
}

// A hero inside a pillar's circle is pushed out along x only.
TEST_F(K7ZBalls, PillarsPushAlongXOnly)
{
    EngineRecord e{};
    const struct {
        int32_t x, z;
        int32_t result, want_x;
    } cases[] = {
        {2048 - 700, 2048, 1, 2048 - 768},   // 700 off, reach 640 + 128
        {2048 + 500, 2048, 1, 2048 + 768},
        {-2048 + 767, -2176, 1, -2048 + 768},
        {2048 - 768, 2048, 0, 2048 - 768},   // on the circle: outside
        {0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        e.position = {c.x, 0, c.z};
        EXPECT_EQ(K7Z_KeepInBounds(&e), c.result);
        EXPECT_NEAR(e.position.x, c.want_x, 1);
        EXPECT_EQ(e.position.z, c.z);
    }
}

// Hero 0 glides in from z -8704 to its line in 25 frames and hides the entry gate.
TEST_F(K7ZBalls, TheEntryTakesTwentyFiveFrames)
{
    ASSERT_NE(K7ZPhaseObject, nullptr);
    K7ZPhaseObject->flags |= SUB_VISIBLE;
    int frames = 0;
    while (Heroes[0].action == K7Z_ACT_ENTER && frames < 100) {
        K7ZHeroEnter(0);
        frames++;
    }
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(Heroes[0].model_engine->position.z, -2560);
    EXPECT_EQ(Heroes[0].action, K7Z_ACT_IDLE);
    EXPECT_FALSE(K7ZPhaseObject->flags & SUB_VISIBLE);
}

// Missed kicks wait 30, 60, then 90 frames; a kick that moves a ball clears the wait.
TEST_F(K7ZBalls, KickFatigueGrowsByThirty)
{
    HeroSlot &h = Heroes[0];
    h.attack_fatigue = 0;
    for (int16_t want : {30, 60, 90, 90}) {
        SetK7ZHeroKick(0);
        EXPECT_EQ(h.attack_cooldown, want);
        EXPECT_EQ(h.action_frame, 0);
    }
    // A rolling ball just in front of the ring.
    NasObject *o = ball(K7Z_BALL_ROLL);
    EngineRecord *e = h.model_engine;
    o->first_engine->position = {e->position.x, e->position.y, e->position.z + 300};
    K7ZHeroKick(0);
    EXPECT_EQ(h.attack_cooldown, 0);
    EXPECT_EQ(k7z_data(o)->hero, 0);
    EXPECT_EQ(k7z_guard(k7z_data(o)), 4);
    EXPECT_EQ(k7z_motion(o)->h_top, 144);
}

// The boss beaten in the ball phase no longer counts as in play: the engine's winner rule makes
// hero 0 the winner, who takes the winner action 44 and glides up toward z -1280; 30 frames
// after the goal the boss is gone and the fight over.
TEST_F(K7ZBalls, BeatingTheBossWinsTheRound)
{
    run(40); // hero 0 has glided in
    ASSERT_EQ(Heroes[0].model_engine->position.z, -2560);
    BossState.health = 0;
    BossState.status |= 0x2000;
    Heroes[3].attack_cooldown = 30;
    run(2);
    EXPECT_TRUE(Heroes[0].status & HERO_WINNER);
    EXPECT_EQ(Heroes[0].action, K7Z_ACT_WINNER);
    EXPECT_FALSE(BossState.status & 0x8000);
    run(10);
    EXPECT_EQ(Heroes[0].model_engine->position.z, -2560 + 32 * 10);
    run(18);
    EXPECT_TRUE(BossState.status & 0x8000);
}

// The kick ring grows over its four frames: scale (1536 k + 4096) & 0xfe00 (4096, 5632, 7168,
// 8704) and level 512 k + 2048; after the fourth frame the hero is idle and the ring hidden.
TEST_F(K7ZBalls, TheKickRingGrows)
{
    run(40);
    SetHeroAction(0, K7Z_ACT_KICK);
    SubObject *ring = Heroes[0].model_engine->first_sub->next->next;
    ASSERT_NE(ring, nullptr);
    const int32_t scales[4] = {4096, 5632, 7168, 8704};
    for (int32_t k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        K7ZHeroKick(0);
        EXPECT_EQ(ring->rs.scale.x, scales[k]);
        EXPECT_EQ(ring->cue, 512 * k + 2048);
        EXPECT_EQ(Heroes[0].action, k < 3 ? K7Z_ACT_KICK : K7Z_ACT_IDLE);
    }
    EXPECT_FALSE(ring->flags & SUB_VISIBLE);
}

// A board pushed into a pillar accelerates by 86 a frame (34 and half the limit) while the
// pillar test moves it back out along x.
TEST_F(K7ZBalls, APillarSpeedsTheBoardButHoldsIt)
{
    run(40);
    EngineRecord *e = Heroes[0].model_engine;
    HeroMotion *m = Heroes[0].motion;
    Pads[0].status |= PAD_CONNECTED;
    // Inside pillar 3 (-2048, -2176, radius 640) on the heroes' line, pushing left.
    e->position.x = -2048 + 500; // 630 from the centre: within 640 + 128
    m->speed = 0;
    m->may_move = 1;
    Pads[0].hero_held = PAD_LEFT;
    K7ZPreMoveHero(0);
    EXPECT_EQ(m->speed, -86);
    EXPECT_GT(e->position.x, -2048 + 500);
    EXPECT_EQ(e->position.z, -2560);
}

} // namespace k7ztest

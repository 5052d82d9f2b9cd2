// The ice-push computer player, against values worked out by hand: the ray test, the stick
// angles of the pad's direction pairs, the attack odds by skill, the attack press and its wait,
// the bomb throw's 30 frames, the victim by the tweaks, the reactions to another hero's danger,
// the one hunter, and the team partner never attacked.
#include <gtest/gtest.h>

#include <string>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/icepush/polar_bombs.h"
#include "game/modes/icepush/polar_polarai.h"
#include "game/modes/icepush/icepush_premap.inc"
#include "game/modes/shared/damage_fixture.h"
#include "polar_fixture.h"

namespace {

struct PolarAiMaths : ::testing::Test {
    void SetUp() override { maths_init(); }
};

TEST_F(PolarAiMaths, RayMeetsCircleAheadOfTheOrigin)
{
    // The point lies behind the origin: the ray runs from the origin away from it.
    struct Case {
        LongVector point;
        PolarCircle circle;
        int32_t hit;
    } cases[] = {
        {{0, 0, 1000}, {0, -500, 200}, 1},        // straight ahead
        {{0, 0, 1000}, {0, 500, 200}, 0},         // on the point's side
        {{0, 0, 1000}, {150, -500, 200}, 1},      // 150 off the line, radius 200
        {{0, 0, 1000}, {200, -500, 200}, 1},      // just touching
        {{0, 0, 1000}, {250, -500, 200}, 0},      // 250 off the line
        {{0, 0, 1000}, {100, 100, 200}, 1},       // the origin inside the circle
        {{1000, 0, 1000}, {-300, -300, 50}, 1},   // along the diagonal
        {{1000, 0, 1000}, {-300, 300, 50}, 0},    // square to the diagonal, 424 away
    };
    const LongVector origin = {0, 0, 0};
    for (const Case &c : cases) {
        SCOPED_TRACE("circle " + std::to_string(c.circle.x) + "," + std::to_string(c.circle.z));
        LongVector at;
        EXPECT_EQ(PolarRayHit(&origin, &c.point, &c.circle, &at), c.hit);
    }
    // The same ray from an origin elsewhere: the circle is relative to the origin.
    const LongVector o = {5000, 0, -7000}, p = {5000, 0, -6000};
    const PolarCircle c = {0, -500, 200};
    LongVector at;
    EXPECT_EQ(PolarRayHit(&o, &p, &c, &at), 1);
}

TEST_F(PolarAiMaths, StickAngleOfDirectionBits)
{
    struct Case {
        int32_t bits, angle;
    } cases[] = {
        {PAD_RIGHT | PAD_DOWN, 1536}, {PAD_UP | PAD_RIGHT, 512}, {PAD_DOWN | PAD_LEFT, 2560},
        {PAD_UP | PAD_LEFT, 3584},    {PAD_DOWN, 2048},          {PAD_UP, 0},
        {PAD_RIGHT, 1024},            {PAD_LEFT, 3072},          {0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(polar_ai_pad_angle(c.bits), c.angle) << "bits " << c.bits;
}

TEST_F(PolarAiMaths, OddsBySkill)
{
    // 4 x (skill - 8) held within 0..64; the roll's odds are half of it.
    struct Case {
        int32_t skill, attack;
    } cases[] = {{0, 0}, {8, 0}, {9, 4}, {12, 16}, {20, 48}, {24, 64}, {32, 64}, {33, 0}, {35, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(PolarAttackOdds[c.skill], c.attack) << "skill " << c.skill;
        EXPECT_EQ(PolarRollOdds[c.skill], c.attack / 2) << "skill " << c.skill;
    }
}

struct PolarAi : polartest::PolarLevel {
    // Hero 0 at the centre facing +z (yaw 2048); the others where the case puts them.
    void put(const LongVector (&at)[4])
    {
        place(at);
        for (int h = 0; h < 4; h++) {
            Heroes[h].model_engine->rs.angles.y = 2048;
            AiPlayerSkill[h][0] = 16;
            AiPlayerSkill[h][2] = 16;
            PolarBotExt *b = polar_bot_ext(h);
            ASSERT_NE(b, nullptr);
            b->aiState = POLAR_AI_PAUSE;
            b->aiAction = PolarEmptyStub5;
            b->timer = 0;
            b->target = 1;
            b->attackWait = 0;
            polar_ai_reset(h);
        }
        GameInfoState.Teams = 0;
    }
    static constexpr LongVector Apart[4] = {{0, 0, 0}, {0, 0, 400}, {-1200, 0, 0}, {1200, 0, 0}};
};

TEST_F(PolarAi, AttackPressAndItsWait)
{
    struct Case {
        const char *what;
        int32_t skill, wait_before, z1, meter;
        int32_t pressed, wait_after, skill_after;
    } cases[] = {
        {"skill 8 never speeds up", 8, 0, 400, 256, 1, 64, 8},
        {"skill 12", 12, 0, 400, 256, 1, 48, 12},
        {"skill 20", 20, 0, 400, 256, 1, 16, 20},
        {"skill 24", 24, 0, 400, 256, 1, 0, 24},
        {"skill 40 lowered to 32", 40, 0, 400, 256, 1, 0, 32},
        {"still waiting", 16, 5, 400, 256, 0, 4, 16},
        {"the other behind", 16, 0, -400, 256, 0, 0, 16},
        {"the other beyond 512", 16, 0, 600, 256, 0, 0, 16},
        {"the meter below the push power", 16, 0, 400, 100, 0, 0, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LongVector at[4] = {Apart[0], {0, 0, c.z1}, Apart[2], Apart[3]};
        put(at);
        AiPlayerSkill[0][0] = (int16_t)c.skill;
        polar_bot_ext(0)->attackWait = c.wait_before;
        polar_hero_ext(0)->meter = c.meter;
        PolarAI_TryAttack(0);
        EXPECT_EQ((PolarAIPad[0] & POLAR_ATTACK_BUTTON) != 0, c.pressed != 0);
        if (c.pressed || c.wait_before) {
            EXPECT_EQ(polar_bot_ext(0)->attackWait, c.wait_after);
        }
        EXPECT_EQ(AiPlayerSkill[0][0], c.skill_after);
    }
}

TEST_F(PolarAi, BombThrowNeedsMoreThanThirtyFrames)
{
    struct Case {
        int32_t frames, z1, thrown;
    } cases[] = {{30, 1500, 0}, {31, 1500, 1}, {200, 1999, 1}, {200, 2001, 0}, {200, -1500, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("frames " + std::to_string(c.frames) + " at " + std::to_string(c.z1));
        LongVector at[4] = {Apart[0], {0, 0, c.z1}, Apart[2], Apart[3]};
        put(at);
        polar_bot_ext(0)->bombFrames = c.frames;
        EXPECT_EQ(IsPlayerInRange(0, 1), c.thrown);
        EXPECT_EQ((PolarAIPad[0] & POLAR_BOMB_BUTTON) != 0, c.thrown != 0);
    }
}

TEST_F(PolarAi, VictimByTweak)
{
    // One candidate with a tweak: its share is 16 x 524288 / (128 x 16) = 4096, always taken;
    // all tweaks 0 takes nobody.
    put(Apart);
    Heroes[1].status |= HERO_OUT;
    Heroes[3].status |= HERO_OUT;
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(PolarAI_PickVictim(0), 2);
    for (int h = 0; h < 4; h++)
        AiPlayerSkill[h][2] = 0;
    EXPECT_EQ(PolarAI_PickVictim(0), -1);
}

TEST_F(PolarAi, ReactionsToDanger)
{
    struct Case {
        const char *what;
        int32_t who, action;
        int32_t state, aim, timer, steer; // aim: the target when attacking, else the threat
    } cases[] = {
        {"another hero dazed is attacked", 2, POLAR_ACT_DAZED, POLAR_AI_ATTACK, 2, 210, 1},
        {"another hero stunned is attacked", 3, POLAR_ACT_CHALLENGE, POLAR_AI_ATTACK, 3, 210, 1},
        {"another hero hit draws nothing", 2, POLAR_ACT_HIT, POLAR_AI_PAUSE, -1, 0, -1},
        {"its own hit: flee", 0, POLAR_ACT_HIT, POLAR_AI_FLEE, -1, 210, 2},
        {"itself dazed: idle", 0, POLAR_ACT_DAZED, POLAR_AI_IDLE, -1, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put(Apart);
        PolarBotExt *b = polar_bot_ext(0);
        b->steerInterval = -1;
        SetHeroAction(c.who, c.action);
        DoChooseNewAction(0);
        EXPECT_EQ(b->aiState, c.state);
        if (c.state == POLAR_AI_ATTACK) {
            EXPECT_EQ(b->target, c.aim);
        }
        if (c.state != POLAR_AI_IDLE) {
            EXPECT_EQ(b->timer, c.timer);
            EXPECT_EQ(b->steerInterval, c.steer);
        }
    }
}

TEST_F(PolarAi, PartnerNeverAttacked)
{
    // Teams 0 + 2 and 1 + 3: the dazed partner's attack goes to one of the other team.
    for (int i = 0; i < 16; i++) {
        put(Apart);
        GameInfoState.Teams = 1;
        GameInfoState.TeamLeaderA = 0;
        GameInfoState.TeamLeaderB = 1;
        Heroes[0].partner = 2;
        Heroes[2].partner = 0;
        Heroes[1].partner = 3;
        Heroes[3].partner = 1;
        SetHeroAction(2, POLAR_ACT_DAZED);
        DoChooseNewAction(0);
        const PolarBotExt *b = polar_bot_ext(0);
        EXPECT_EQ(b->aiState, POLAR_AI_ATTACK);
        EXPECT_TRUE(b->target == 1 || b->target == 3) << b->target;
    }
    GameInfoState.Teams = 0;
}

TEST_F(PolarAi, OneHunterAtATime)
{
    put(Apart);
    polar_bot_ext(1)->aiState = POLAR_AI_HUNT;
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(TestHuntChance(0), 0);
    EXPECT_EQ(polar_bot_ext(0)->aiState, POLAR_AI_PAUSE);
    polar_bot_ext(1)->aiState = POLAR_AI_IDLE;
    int32_t took = 0;
    for (int i = 0; i < 200 && !took; i++)
        took = TestHuntChance(0);
    ASSERT_EQ(took, 1);
    EXPECT_EQ(polar_bot_ext(0)->aiState, POLAR_AI_HUNT);
    EXPECT_GE(polar_bot_ext(0)->timer, 90);
    EXPECT_LT(polar_bot_ext(0)->timer, 450);
    EXPECT_EQ(TestHuntChance(2), 0);
}

TEST_F(PolarAi, SteeringBitsAndAngle)
{
    struct Case {
        int32_t gx, gz, bits, angle;
    } cases[] = {
        {100, 0, PAD_RIGHT, 1024}, {-100, -100, PAD_LEFT | PAD_DOWN, 2560},
        {0, 100, PAD_UP, 0},       {100, -5, PAD_RIGHT | PAD_DOWN, 1536},
    };
    for (const Case &c : cases) {
        put(Apart);
        PolarBotExt *b = polar_bot_ext(0);
        b->goalX = c.gx;
        b->goalZ = c.gz;
        b->ownX = b->ownZ = 0;
        b->steerInterval = 2;
        PolarAIPad[0] = 0;
        PolarAI_SteerToTarget(0);
        EXPECT_EQ(PolarAIPad[0], c.bits);
        EXPECT_EQ(PolarAIAngle[0], c.angle);
    }
    // With a steer interval of 2 the angle is re-aimed on every third call.
    put(Apart);
    PolarBotExt *b = polar_bot_ext(0);
    b->steerInterval = 2;
    b->ownX = b->ownZ = b->goalZ = 0;
    b->goalX = 100;
    PolarAI_SteerToTarget(0); // aimed right, the countdown 2
    b->goalX = -100;
    PolarAI_SteerToTarget(0);
    PolarAI_SteerToTarget(0);
    EXPECT_EQ(PolarAIAngle[0], 1024);
    PolarAI_SteerToTarget(0);
    EXPECT_EQ(PolarAIAngle[0], 3072);
}

TEST_F(PolarAi, TheFleesEscapeHeading)
{
    // Hero 0 flees hero 1 (no fleeing bit, so the threat stays); heroes 2 and 3 are out. The
    // look-ahead is 1624 and the test floe's half width 2304. From (0, -900) with the threat at
    // (0, -500): heading 0 runs into the threat's circle (250) and 2048 ends at z -2524, off the
    // ice; 3584 and 512 pass the threat at 283. A threat 100 away holds the hero inside its
    // circle (no heading is free) and one 1700 away is beyond 1624 (no search): the goal is then
    // the point as far beyond the hero as the threat is on its near side.
    struct Case {
        const char *what;
        int32_t threat_z, escape_before;
        int32_t escape_after; // -1: any of the free ones
        int32_t goal_x, goal_z; // checked when escape_after isn't -1
    } cases[] = {
        {"the last heading, still free, first", -500, 1024, 1024, 1624, -900},
        {"never into the threat or off the ice", -500, 0, -1, 0, 0},
        {"inside the threat's circle: none free", -800, 0, 0, 0, -1000},
        {"the threat beyond 1624: no search", 800, 2048, 2048, 0, -2600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < (c.escape_after < 0 ? 40 : 1); i++) {
            LongVector at[4] = {{0, 0, -900}, {0, 0, c.threat_z}, Apart[2], Apart[3]};
            put(at);
            Heroes[2].status |= HERO_OUT;
            Heroes[3].status |= HERO_OUT;
            PolarBotExt *b = polar_bot_ext(0);
            polar_ai_set_state(0, POLAR_AI_FLEE);
            b->modeFlags = 0;
            b->threat = 1;
            b->timer = 50;
            b->escapeHeading = c.escape_before;
            PolarAI_AvoidMelt(0);
            EXPECT_EQ(b->aiState, POLAR_AI_FLEE);
            EXPECT_EQ(b->timer, 49);
            if (c.escape_after >= 0) {
                EXPECT_EQ(b->escapeHeading, c.escape_after);
                EXPECT_EQ(b->goalX, c.goal_x);
                EXPECT_EQ(b->goalZ, c.goal_z);
            } else {
                const int32_t e = b->escapeHeading;
                EXPECT_TRUE(e == 1024 || e == 3072 || e == 1536 || e == 2560 || e == 3584 || e == 512) << e;
            }
        }
    }
}

TEST_F(PolarAi, TheChaseTakesAHeroBeyondTheSafeRadius)
{
    // Hero 2 stands at (1500, 0, 1500), 2121 from the centre, beyond the safe radius of 2048;
    // the others within it. Character 1 chases with 2048 in 4096: when it does, its target is
    // hero 2 whoever decided last, with steer interval 1 and 5 + Random(60) frames. Character 2
    // never chases (0 in its column).
    struct Case {
        uint16_t character;
        int32_t ever;
    } cases[] = {{1, 1}, {2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        const LongVector at[4] = {{0, 0, 0}, {0, 0, 400}, {1500, 0, 1500}, {-1200, 0, 0}};
        put(at);
        Heroes[0].character = c.character;
        DoChooseNewAction(3); // someone else decided last
        EXPECT_NE(PolarAIFlags[2] & POLAR_DANGER_EDGE, 0);
        EXPECT_EQ(PolarAIFlags[1] & POLAR_DANGER_EDGE, 0);
        int32_t chased = 0;
        for (int i = 0; i < 60; i++) {
            PolarBotExt *b = polar_bot_ext(0);
            b->target = -1;
            if (!TestChaseChance(0))
                continue;
            chased++;
            EXPECT_EQ(b->aiState, POLAR_AI_CHASE);
            EXPECT_EQ(b->target, 2);
            EXPECT_EQ(b->steerInterval, 1);
            EXPECT_GE(b->timer, 5);
            EXPECT_LT(b->timer, 65);
        }
        EXPECT_EQ(chased > 0, c.ever != 0);
    }
}

TEST_F(PolarAi, TheWanderGoalLies1800FromTheCentre)
{
    put(Apart);
    Heroes[0].character = 1;
    int32_t took = 0;
    for (int i = 0; i < 200; i++) {
        if (!TestWanderChance(0))
            continue;
        took++;
        const PolarBotExt *b = polar_bot_ext(0);
        const int64_t d2 = (int64_t)b->goalX * b->goalX + (int64_t)b->goalZ * b->goalZ;
        EXPECT_GE(d2, 1795LL * 1795);
        EXPECT_LE(d2, 1802LL * 1802); // the shift rounds each axis down, by less than 1
        EXPECT_EQ(b->aiState, POLAR_AI_WANDER);
    }
    EXPECT_GT(took, 0);
}

TEST_F(PolarAi, TheEscapeRollWhileFallingIn)
{
    // Hero 0 falls in (action 78) facing +z. Skill 24 rolls below 32 x 128 = 4096 (always
    // passes), skill 8 below 0 (never). The roll is made when the nearest other hero within 512
    // lies ahead, and again at the fall's frame 30; with nobody else in play frame 30 gives 8
    // presses at once; with no person left the presses go back to 0 after each roll.
    struct Case {
        const char *what;
        int32_t skill, z1, frame, others_out, all_out;
        int32_t presses;
    } cases[] = {
        {"ahead within 512", 24, 400, 0, 0, 0, 8},
        {"behind", 24, -400, 0, 0, 0, 0},
        {"ahead beyond 512", 24, 600, 0, 0, 0, 0},
        {"skill 8 never", 8, 400, 0, 0, 0, 0},
        {"behind, at frame 30", 24, -400, 30, 0, 0, 8},
        {"skill 8 at frame 30", 8, -400, 30, 0, 0, 0},
        {"nobody else, frame 30", 8, 400, 30, 1, 0, 8},
        {"nobody else, frame 29", 24, 400, 29, 1, 0, 0},
        {"no person left", 24, 400, 30, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LongVector at[4] = {Apart[0], {0, 0, c.z1}, Apart[2], Apart[3]};
        put(at);
        if (c.others_out)
            for (int h = 1; h < 4; h++)
                Heroes[h].status |= HERO_OUT;
        SetHeroAction(0, POLAR_ACT_OFF_ICE);
        PolarHeroExt *x = polar_hero_ext(0);
        x->animFrame = c.frame;
        x->escapePresses = 0;
        AiPlayerSkill[0][0] = (int16_t)c.skill;
        HeroesAllOut = c.all_out;
        DoChooseNewAction(0);
        HeroesAllOut = 0;
        EXPECT_EQ(x->escapePresses, c.presses);
        EXPECT_EQ(polar_bot_ext(0)->aiState, POLAR_AI_IDLE);
    }
}

struct PolarAiManic : PolarAi {
    PolarAiManic() { level = POLAR_LEVEL_MANIC; }
};

TEST_F(PolarAiManic, AHeroOnFootSendsTheIdleComputerHeroesForTheBomb)
{
    // Hero 0 decides; heroes 1 to 3 are computer players. While a bomb lies on the ice and the
    // deciding hero is on foot, each of them whose AI is idle goes to fetch it (state 13, for
    // 90 + Random(360) frames); a riding decider sends nobody, nor does one with no bomb lying,
    // and a computer hero busy wandering stays at it.
    struct Case {
        const char *what;
        int32_t on_foot, bomb_lies;
        int32_t sent; // heroes 1 and 2 (idle) sent; hero 3 wanders throughout
    } cases[] = {
        {"on foot, a bomb lying", 1, 1, 1},
        {"riding, a bomb lying", 0, 1, 0},
        {"on foot, no bomb", 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put(Apart);
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = h > 0;
        for (int h = 1; h < 3; h++)
            polar_ai_set_state(h, POLAR_AI_IDLE);
        polar_ai_set_state(3, POLAR_AI_WANDER);
        polar_bot_ext(3)->timer = 7;
        polar_hero_ext(0)->onFoot = c.on_foot;
        SetHeroAction(0, c.on_foot ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE);
        if (c.bomb_lies) {
            ASSERT_NE(CreateNAS(-800, 0, 1200, POLAR_LYING_BOMB_TYPE, NAS_CREATE_DEFAULT), nullptr);
        }
        DoChooseNewAction(0);
        for (int h = 1; h < 3; h++) {
            const PolarBotExt *b = polar_bot_ext(h);
            EXPECT_EQ(b->aiState, c.sent ? POLAR_AI_GET_BOMB : POLAR_AI_IDLE) << "hero " << h;
            if (c.sent) {
                EXPECT_GE(b->timer, 90);
                EXPECT_LT(b->timer, 450);
            }
        }
        EXPECT_EQ(polar_bot_ext(3)->aiState, POLAR_AI_WANDER);
        EXPECT_EQ(polar_bot_ext(3)->timer, 7);
    }
    for (int h = 0; h < 4; h++)
        GameInfoState.CpuPlayers[h] = 0;
}

TEST_F(PolarAiManic, BombFramesCountTheCarriersFrames)
{
    // Hero 2 carries a bomb while every computer hero decides once a frame: its bomb frames
    // count the frames it has carried it, however many heroes decide, so it throws at hero 3
    // (1500 ahead of it) only once it has carried the bomb more than 30 frames.
    struct Case {
        int32_t deciders; // heroes 0.. that are computer players and decide each frame
    } cases[] = {{3}, {4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.deciders << " deciding");
        const LongVector at[4] = {{-1200, 0, -1200}, {1200, 0, -1200}, {0, 0, -700}, {0, 0, 800}};
        put(at);
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = h >= 4 - c.deciders;
        polar_hero_ext(2)->hasBomb = 1;
        polar_bot_ext(2)->bombFrames = 0; // a new carry
        for (int frame = 1; frame <= 31; frame++) {
            for (int h = 4 - c.deciders; h < 4; h++)
                DoChooseNewAction(h);
            EXPECT_EQ(polar_bot_ext(2)->bombFrames, frame);
            PolarAIPad[2] = 0;
            EXPECT_EQ(IsPlayerInRange(2, 3), frame > 30) << "frame " << frame;
        }
    }
    for (int h = 0; h < 4; h++)
        GameInfoState.CpuPlayers[h] = 0;
}

// Four computer heroes over damaged floes and riding models on every level: each run either
// doesn't start or plays on (the sanitizer build checks the reads).
using PolarAiFuzz = damagetest::Damaged<leveltest::ModeLevel>;

TEST_F(PolarAiFuzz, ComputerHeroesPlayOnDamagedFloes)
{
    const int16_t levels[] = {18, 19, 20, 21, 22};
    const int32_t variants[] = {0, 1, 2, 3, 4};
    int started = 0;
    for (uint32_t seed = 1; seed <= 15; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        damagetest::Rng r{seed * 40503u};
        const int32_t k = (int32_t)(seed % 5);
        const int32_t map_row = damagetest::Bank[PolarMapEntries[variants[k]]].model;
        replace(map_row, damagetest::damage(own(map_row), r));
        if (r.below(2)) {
            const int32_t hero_row = damagetest::Bank[PolarHeroModelEntriesB[r.below(8)]].model;
            replace(hero_row, damagetest::damage(own(hero_row), r));
        }
        for (int p = 0; p < 4; p++)
            GameInfoState.CpuPlayers[p] = 1;
        testing::internal::CaptureStdout();
        if (start(levels[k], 0)) {
            started++;
            for (int p = 0; p < 4; p++)
                GameInfoState.CpuPlayers[p] = 1;
            run(400);
        }
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

} // namespace

namespace polartest {

// The taunt: after the level's 209th frame a riding hero of character 1, 2, 3, 4 or 7, idle
// (73) while its player wanders (9) or flees (6), plays the ice-push taunt (sequence 65) once.
TEST_F(PolarAi, ATauntOnceWhileWanderingOrFleeingIdle)
{
    struct Case {
        const char *what;
        int32_t character, frames, ai_state, on_foot, taunted, action;
        int32_t taunts;
    } cases[] = {
        {"Zibbo wandering", 1, 210, POLAR_AI_WANDER, 0, 0, POLAR_ACT_IDLE, 1},
        {"Osko fleeing", 4, 210, POLAR_AI_FLEE, 0, 0, POLAR_ACT_IDLE, 1},
        {"Skarbol wandering", 7, 500, POLAR_AI_WANDER, 0, 0, POLAR_ACT_IDLE, 1},
        {"Bomu has no taunt", 5, 210, POLAR_AI_WANDER, 0, 0, POLAR_ACT_IDLE, 0},
        {"Yarro has no taunt", 8, 210, POLAR_AI_WANDER, 0, 0, POLAR_ACT_IDLE, 0},
        {"not before frame 210", 1, 209, POLAR_AI_WANDER, 0, 0, POLAR_ACT_IDLE, 0},
        {"not while attacking", 1, 210, POLAR_AI_ATTACK, 0, 0, POLAR_ACT_IDLE, 0},
        {"not on foot", 1, 210, POLAR_AI_WANDER, 1, 0, POLAR_ACT_IDLE, 0},
        {"not twice", 1, 210, POLAR_AI_WANDER, 0, 1, POLAR_ACT_IDLE, 0},
        {"not riding on", 1, 210, POLAR_AI_WANDER, 0, 0, POLAR_ACT_RUN, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put(Apart);
        HeroSlot &h = Heroes[2];
        h.character = (uint8_t)c.character;
        SetHeroAction(2, c.action);
        const uint16_t before = h.sequence;
        PolarBotExt *b = polar_bot_ext(2);
        b->aiState = c.ai_state;
        b->tauntFlag = c.taunted;
        polar_hero_ext(2)->onFoot = c.on_foot;
        PolarAnimFlag = c.frames;
        EXPECT_EQ(PolarHeroAnimState(2), c.taunts);
        if (c.taunts) {
            EXPECT_EQ(h.sequence, 65);
            EXPECT_EQ(b->tauntFlag, 1);
        } else {
            EXPECT_EQ(h.sequence, before);
            EXPECT_EQ(b->tauntFlag, c.taunted);
        }
    }
}

} // namespace polartest

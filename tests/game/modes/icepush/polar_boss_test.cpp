// Level 22's boss fight on the test floe (contour 0 the floe's square of 2304; the stages' parts,
// each 384 clear of the middle: 1 the quarter of x up to -384 and z from 384, 2 everything from
// z 384, 3 everything from x 384): the bears' off-ice test by floe stage, the
// heroes' off-ice test while the floe is shown or hidden, the boss's path, its attacks by phase
// and hit, its waves of bears and their water flags, the big missiles and the floe's stages, the
// bears' states (the throw, the aim and its beeps, the walk, the charge, the push apart, the
// wait while the hero is off the ice, the sinking) and the bears' missiles.
#include <string>
#include <vector>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "game/load/dbase_local.h"
#include "game/modes/icepush/polar_boss.h"
#include "game/modes/icepush/polar_sniper.h"
#include "game/objects/naslist.h"
#include "polar_fixture.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace polartest {

namespace {

constexpr LongVector Apart[4] = {{-800, 0, -800}, {800, 0, -800}, {-800, 0, 800}, {800, 0, 800}};

} // namespace

struct PolarBoss : PolarLevel {
    SubObject floe{};
    PolarBoss() { level = POLAR_LEVEL_BOSS; }
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Apart);
        PolarBears = nullptr;
        polarbossnas = nullptr;
        HulkrimNas = nullptr;
        for (NasObject *&m : PolarMissiles)
            m = nullptr;
        floe.frame = POLAR_STAGE_WHOLE;
        floe.flags = SUB_VISIBLE;
        bossmapsub = &floe;
        GameInfoState.Teams = 0;
    }
    void TearDown() override
    {
        bossmapsub = nullptr;
        PolarLevel::TearDown();
    }
};

// The heroes' off-ice test on this level follows the floe's stage while the floe is shown; a
// hidden floe puts every hero off the ice.
TEST_F(PolarBoss, AHeroIsOnTheIceWhileTheFloeIsShown)
{
    struct Case {
        uint16_t frame;
        uint32_t flags;
        LongVector at;
        int32_t on, off_word;
    } cases[] = {
        {POLAR_STAGE_WHOLE, SUB_VISIBLE, {0, 0, 0}, 1, 0},
        {POLAR_STAGE_WHOLE, SUB_VISIBLE, {1700, 0, -1700}, 1, 0},
        {POLAR_STAGE_WHOLE, SUB_VISIBLE, {2400, 0, 0}, 0, 0}, // off the floe: the word isn't set
        {POLAR_STAGE_WHOLE, 0, {0, 0, 0}, 0, 1},
        {POLAR_STAGE_A, SUB_VISIBLE, {-1000, 0, 1000}, 1, 0}, // inside contour 1 (gone), then inside 0
        {POLAR_STAGE_A, SUB_VISIBLE, {0, 0, 0}, 1, 0},        // the middle stays
        {POLAR_STAGE_B, SUB_VISIBLE, {0, 0, 383}, 1, 0},      // short of contour 2's z 384
        {POLAR_STAGE_C, SUB_VISIBLE, {1700, 0, 1700}, 1, 0},  // contour 3 alone counts, then 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " at " + std::to_string(c.at.x) + " " + std::to_string(c.at.z));
        place(Apart);
        floe.frame = c.frame;
        floe.flags = c.flags;
        Heroes[0].model_engine->position = c.at;
        EXPECT_EQ(TestPolarHeroMelted(0), c.on);
        EXPECT_EQ(polar_hero_ext(0)->offIce, c.off_word);
    }
}


// The bears' off-ice test: an edge holds a point up to 128 beyond it, so contour 0 holds |x|
// and |z| up to 2432, contour 1 x up to -256 with z from 256, contour 2 z from 256 and
// contour 3 x from 256 (and stage C reads contour 3 alone: beyond it is water).
TEST_F(PolarBoss, TheBearsOffIceTestFollowsTheFloeStage)
{
    struct Case {
        int32_t stage, x, z, off;
    } cases[] = {
        {POLAR_STAGE_WHOLE, 0, 0, 0},     {POLAR_STAGE_WHOLE, 2432, 0, 0},   {POLAR_STAGE_WHOLE, 2433, 0, 1},
        {POLAR_STAGE_WHOLE, 0, -2433, 1}, {POLAR_STAGE_WHOLE, -2432, 2432, 0},
        {POLAR_STAGE_A, 0, 0, 0},         {POLAR_STAGE_A, -256, 256, 1},     {POLAR_STAGE_A, -255, 256, 0},
        {POLAR_STAGE_A, -256, 255, 0},    {POLAR_STAGE_A, -1800, 1800, 1},   {POLAR_STAGE_A, 1000, 1000, 0},
        {POLAR_STAGE_A, 2433, 0, 1},
        {POLAR_STAGE_B, 0, 256, 1},       {POLAR_STAGE_B, 0, 255, 0},        {POLAR_STAGE_B, 1800, -2432, 0},
        {POLAR_STAGE_B, 0, -2433, 1},
        {POLAR_STAGE_C, 256, 0, 0},       {POLAR_STAGE_C, 255, 0, 1},        {POLAR_STAGE_C, 3000, -3000, 0},
        {POLAR_STAGE_C, -1000, -1000, 1}, {0x2000, 0, 0, 1},                 {0x5004, 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " at " + std::to_string(c.x) + " " + std::to_string(c.z));
        floe.frame = (uint16_t)c.stage;
        EXPECT_EQ(HulkrimOffIce(c.x, 0, c.z), c.off);
    }
}

TEST(PolarBossRules, TheFightsSmallRules)
{
    struct Water {
        int32_t n, threshold;
    } water[] = {{0, 0}, {9, 0}, {10, 184}, {11, 368}, {20, 2024}, {29, 3680}, {30, 3686}, {255, 3686}};
    for (const Water &w : water)
        EXPECT_EQ(polar_boss_water_threshold(w.n), w.threshold) << "level byte " << w.n;
    struct Mass {
        int32_t skill, mass;
    } masses[] = {{0, 16}, {8, 16}, {9, 24}, {16, 80}, {35, 232}};
    for (const Mass &m : masses)
        EXPECT_EQ(polar_bear_mass(m.skill), m.mass) << "skill " << m.skill;
    // (3 x fire timer - 255) / 90, toward zero, x 2 + 6.
    struct Beep {
        int32_t fire_in, next;
    } beeps[] = {{90, 6}, {84, 6}, {56, 6}, {55, 4}, {26, 4}, {25, 2}, {7, 2}};
    for (const Beep &b : beeps)
        EXPECT_EQ(polar_bear_beep(b.fire_in), b.next) << "fire timer " << b.fire_in;
}

// Each velocity moves towards its push by the acceleration step (the braking step when the
// push is 0) without passing it; the position goes the other way.
TEST(PolarBossRules, TheBearsMotionStep)
{
    struct Case {
        int32_t velocity, push, velocity_after, x_after;
    } cases[] = {
        {0, 10, 4, -4}, {8, 10, 10, -10}, {10, 10, 10, -10}, {10, 0, 9, -9}, {-3, 0, -2, 2},
        {0, -10, -4, 4}, {-9, -10, -10, 10}, {12, 4, 8, -8},
    };
    for (const Case &c : cases) {
        HeroMotion body{};
        body.x_step_up = body.z_step_up = 4;
        body.x_step_down = body.z_step_down = 1;
        body.x_velocity = c.velocity;
        body.x_target = c.push;
        body.z_velocity = c.velocity;
        body.z_target = c.push;
        LongVector at = {0, 0, 100};
        HulkrimEaseCam(&body, &at);
        EXPECT_EQ(body.x_velocity, c.velocity_after) << "velocity " << c.velocity << " push " << c.push;
        EXPECT_EQ(at.x, c.x_after);
        EXPECT_EQ(at.z, 100 + c.x_after);
    }
}

struct PolarBossFight : PolarBoss {
    NasObject *boss = nullptr;
    PolarBossRecord *b = nullptr;
    void SetUp() override
    {
        PolarBoss::SetUp();
        polar_boss_start();
        boss = polarbossnas;
        ASSERT_NE(boss, nullptr);
        b = polar_boss();
        ASSERT_NE(b, nullptr);
    }
    static std::vector<NasObject *> bears()
    {
        std::vector<NasObject *> v;
        for (NasObject *o = PolarBears; o; o = o->group_next)
            v.push_back(o);
        return v;
    }
    static HulkrimRecord *bear(NasObject *o) { return (HulkrimRecord *)FindExtension(o, POLAR_EFFECT_EXT_TYPE); }
    static void end_bears()
    {
        while (NasObject *o = PolarBears) {
            if (HulkrimRecord *h = bear(o))
                if (h->bearCam) {
                    RemoveCamera(h->bearCam);
                    KillNAS(h->bearCam);
                }
            RemoveFromGroup(o);
            KillNAS(o);
        }
    }
    static int alive(NasObject *o)
    {
        for (NasObject *p = NASActiveHead; p; p = p->active_next)
            if (p == o)
                return 1;
        return 0;
    }
    static int count(NasFn update)
    {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->update == update && (o->status & NAS_ALIVE);
        return n;
    }
};

TEST_F(PolarBossFight, TheBossStartsCirclingWithItsBearBoss)
{
    EXPECT_EQ(b->state, PBOSS_CIRCLING);
    EXPECT_EQ(b->ready, 1);
    EXPECT_EQ(b->phase, 0);
    EXPECT_EQ(b->speed, 12);
    EXPECT_EQ(b->pathAngle, 0);
    EXPECT_EQ(boss->first_engine->rs.angles.y, 2048);
    EXPECT_EQ(BossState.health, 20);
    EXPECT_EQ(BossState.status, 0);
    EXPECT_EQ(PolarHeroMeter(3), 255);
    EXPECT_EQ(HulkrimNas, boss);
    ASSERT_NE(b->bearBoss, nullptr);
    EXPECT_EQ(b->bearBoss->update, PlotBearBoss);
    ASSERT_NE(b->bearCam, nullptr);
    EXPECT_EQ(b->bearCam->first_engine->position.y, 0);
    EXPECT_EQ(CountBears(), 0);
    EXPECT_EQ(PolarFirstBear(), nullptr);
    EXPECT_EQ(PolarBearState(boss), PBOSS_CIRCLING);
}

// The fight's start queues its figures' mesh animations: every row of the map scene's model (the
// boss and the bear boss) and of the boss level's model set (the bears) has its small node,
// loaded or on its way (the test data's boss set has one row).
TEST_F(PolarBossFight, TheFightsMeshAnimationsAreQueued)
{
    int32_t total = 0;
    for (DbaseEntry *entry : {polar_boss_scene_model(), &HeroModelBank[POLAR_BOSS_ENTRY]}) {
        ASSERT_NE(entry, nullptr);
        int32_t n = 0;
        MeshAnimRow *rows = dbase_anim_rows(block_span(entry->model), &n);
        total += n;
        for (int32_t i = 0; rows && i < n; i++)
            EXPECT_NE(dbase_row_node(&rows[i]), nullptr) << "row " << i;
    }
    EXPECT_GE(total, 1);
}

// The boss rides the ellipse x = 3/4 cos(a + 3072), z = cos(a) / 4 + 8192: 3072 across and 1024
// deep round (0, 8192).
TEST_F(PolarBossFight, TheBossRidesItsEllipse)
{
    struct Case {
        int32_t angle, x, z;
    } cases[] = {{0, 0, 9216}, {1024, 3072, 8192}, {2048, 0, 7168}, {3072, -3072, 8192}};
    for (const Case &c : cases) {
        b->pathAngle = c.angle;
        b->ready = 0;
        PlotPolarBoss(boss);
        EXPECT_EQ(boss->first_engine->position.x, c.x) << "angle " << c.angle;
        EXPECT_EQ(boss->first_engine->position.z, c.z) << "angle " << c.angle;
        EXPECT_EQ(b->pathAngle, (c.angle + 12) & 4095);
    }
}

// The attack chances: phases 0, 2, 4 and 6 at a path angle of 1801 to 1999, phases 1, 3, 5 and
// 7 below 300 or from 3901 (after this frame's step of 12); with no hit phases 1 and 3 fall
// back to throwing the wave again.
TEST_F(PolarBossFight, TheBossAttacksAtItsChances)
{
    struct Case {
        int32_t phase, hit, ready, angle; // the angle before the step
        int32_t state, phase_after, ready_after, hit_after, speed;
    } cases[] = {
        {0, 0, 1, 1788, PBOSS_CIRCLING, 0, 1, 0, 12}, {0, 0, 1, 1789, PBOSS_ATTACKING, 0, 0, 0, 4},
        {0, 0, 1, 1987, PBOSS_ATTACKING, 0, 0, 0, 4}, {0, 0, 1, 1988, PBOSS_CIRCLING, 0, 1, 0, 12},
        {0, 0, 0, 1850, PBOSS_CIRCLING, 0, 0, 0, 12}, {2, 0, 1, 1850, PBOSS_ATTACKING, 2, 0, 0, 4},
        {6, 0, 1, 1850, PBOSS_ATTACKING, 6, 0, 0, 4}, {8, 0, 1, 1850, PBOSS_CIRCLING, 8, 1, 0, 12},
        {1, 0, 1, 287, PBOSS_CIRCLING, 0, 1, 0, 12},  {1, 0, 1, 288, PBOSS_CIRCLING, 1, 1, 0, 12},
        {1, 1, 1, 3889, PBOSS_ATTACKING, 1, 0, 0, 12}, {1, 1, 1, 3888, PBOSS_CIRCLING, 1, 1, 1, 12},
        {3, 0, 1, 4090, PBOSS_CIRCLING, 2, 1, 0, 12}, {3, 1, 1, 100, PBOSS_ATTACKING, 3, 0, 0, 12},
        {5, 0, 1, 100, PBOSS_ATTACKING, 5, 0, 0, 12}, {7, 0, 1, 100, PBOSS_ATTACKING, 7, 0, 0, 12},
        {1, 1, 1, 1850, PBOSS_CIRCLING, 1, 1, 1, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + " hit " + std::to_string(c.hit) + " angle " +
                     std::to_string(c.angle));
        b->state = PBOSS_CIRCLING;
        b->phase = c.phase;
        b->hit = c.hit;
        b->ready = c.ready;
        b->speed = 12;
        b->pathAngle = c.angle;
        PlotPolarBoss(boss);
        EXPECT_EQ(b->state, c.state);
        EXPECT_EQ(b->phase, c.phase_after);
        EXPECT_EQ(b->ready, c.ready_after);
        EXPECT_EQ(b->hit, c.hit_after);
        EXPECT_EQ(b->speed, c.speed);
    }
}

// A wave: one bear in phase 0, two in phase 2, three in phases 4 and 6, 1500 above the boss and
// 1792 nearer the floe, the second and third 896 to either side; each with a throw angle in its
// phase's range.
TEST_F(PolarBossFight, TheBossThrowsItsWaves)
{
    struct Case {
        int32_t phase, count;
        int32_t lo[3], hi[3];
    } cases[] = {
        {0, 1, {0}, {4095}},
        {2, 2, {0, 1024}, {1023, 2047}},
        {4, 3, {1024, 1706, 2388}, {1705, 2387, 3069}},
        {6, 3, {2048, 2429, 2730}, {2167, 2548, 2849}},
    };
    static const int32_t OffsetX[3][3] = {{0}, {-896, 896}, {-896, 896, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase));
        end_bears();
        b->state = PBOSS_ATTACKING;
        b->phase = c.phase;
        b->thrown = 0;
        const LongVector at = boss->first_engine->position;
        PlotPolarBoss(boss);
        EXPECT_EQ(b->state, PBOSS_WAITING);
        EXPECT_EQ(b->phase, c.phase + 1);
        EXPECT_EQ(b->thrown, 1);
        ASSERT_EQ(CountBears(), c.count);
        std::vector<NasObject *> v = bears();
        for (int i = 0; i < c.count; i++) {
            // The group list holds the last made first.
            NasObject *o = v[c.count - 1 - i];
            const LongVector &p = o->first_engine->position;
            EXPECT_EQ(p.x, at.x + OffsetX[c.count - 1][i]) << "bear " << i;
            EXPECT_EQ(p.y, at.y - 1500);
            EXPECT_EQ(p.z, at.z - 1792);
            EXPECT_EQ(PolarBearState(o), BEAR_WAITING);
            EXPECT_EQ(PolarBearFireIn(o), 90);
            EXPECT_EQ(o->first_engine->flags & ENG_VISIBLE, 0u) << "hidden until thrown";
            EXPECT_GE(bear(o)->throwAngle, c.lo[i]);
            EXPECT_LE(bear(o)->throwAngle, c.hi[i]);
        }
    }
}

// Below 10 in the level's byte no bear falls into the water; from 10 on the second and third
// of a wave may, never the first.
TEST_F(PolarBossFight, OnlyTheSecondAndThirdBearsMayFallIntoTheWater)
{
    for (int32_t n : {0, 9, 30}) {
        GameInfoState.LevelTuning[POLAR_LEVEL_BOSS] = (uint8_t)n;
        int water[3] = {0, 0, 0};
        for (int k = 0; k < 40; k++) {
            end_bears();
            b->state = PBOSS_ATTACKING;
            b->phase = 4;
            PlotPolarBoss(boss);
            std::vector<NasObject *> v = bears();
            ASSERT_EQ(v.size(), 3u);
            for (int i = 0; i < 3; i++)
                water[i] += bear(v[2 - i])->water;
        }
        EXPECT_EQ(water[0], 0) << "level byte " << n;
        if (n < 10) {
            EXPECT_EQ(water[1] + water[2], 0) << "level byte " << n;
        } else {
            // 3686 in 4096: about nine in ten.
            EXPECT_GT(water[1], 25);
            EXPECT_GT(water[2], 25);
        }
    }
    GameInfoState.LevelTuning[POLAR_LEVEL_BOSS] = 0;
}

TEST_F(PolarBossFight, TheBossWaitsForItsBearsAndDropsTheRifleAfterAWave)
{
    b->state = PBOSS_ATTACKING;
    b->phase = 0;
    PlotPolarBoss(boss);
    ASSERT_EQ(b->state, PBOSS_WAITING);
    for (int i = 0; i < 10; i++)
        PlotPolarBoss(boss);
    EXPECT_EQ(b->state, PBOSS_WAITING) << "a bear is still about";
    end_bears();
    PlotPolarBoss(boss);
    EXPECT_EQ(b->state, PBOSS_CIRCLING);
    EXPECT_EQ(b->ready, 1);
    EXPECT_EQ(b->phase, 1);
}

// The big missiles: phase 1 aims at (cos 2560, cos 3584) x 3/8, 3 at (cos 3584, cos 512), 5 at
// (cos 512, cos 1536), 7 at (cos 1536, cos 2560); landing they break the floe a stage down
// (phases 2, 4, 6) or sink it (8).
TEST_F(PolarBossFight, TheBigMissilesBreakTheFloeDown)
{
    struct Case {
        int32_t phase, x, z, frame, visible, off_ice;
    } cases[] = {
        {1, -1086, 1086, POLAR_STAGE_A, 1, 0},
        {3, 1086, 1086, POLAR_STAGE_B, 1, 0},
        {5, 1086, -1086, POLAR_STAGE_C, 1, 0},
        {7, -1086, -1086, POLAR_STAGE_C, 0, 1},
    };
    floe.frame = POLAR_STAGE_WHOLE;
    for (const Case &c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase));
        b->state = PBOSS_ATTACKING;
        b->phase = c.phase;
        b->hit = 1;
        PlotPolarBoss(boss);
        EXPECT_EQ(b->state, PBOSS_WAITING);
        EXPECT_EQ(b->phase, c.phase + 1);
        NasObject *m = nullptr;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (o->update == PlotBigMissile && (o->status & NAS_ALIVE))
                m = o;
        ASSERT_NE(m, nullptr);
        const BigMissileRecord *r = (const BigMissileRecord *)FindExtension(m, POLAR_EFFECT_EXT_TYPE);
        EXPECT_EQ(r->target.x, c.x);
        EXPECT_EQ(r->target.z, c.z);
        b->state = PBOSS_WAITING;
        b->ready = 0;
        int frames = 0;
        while (alive(m) && m->update == PlotBigMissile && frames < 600) {
            PlotBigMissile(m);
            frames++;
        }
        EXPECT_LT(frames, 600) << "the missile lands";
        EXPECT_EQ(floe.frame, c.frame);
        EXPECT_EQ((floe.flags & SUB_VISIBLE) != 0, c.visible == 1);
        EXPECT_EQ(Heroes[0].action == POLAR_ACT_OFF_ICE, c.off_ice == 1);
        EXPECT_EQ(b->state, PBOSS_CIRCLING);
        EXPECT_EQ(b->ready, 1);
    }
}

// The floe tilts toward player 1 weighed against the grounded bears: each bear standing at
// height 0 counts once and adds its position (its record is a thrown bear's), so player 1 at
// (1500, 0) with bears at (-1000, -1000) and (-400, -1000) gives centres of (1500, 0),
// (500, -1000) / 2 = (250, -500) and (100, -2000) / 3 = (33, -666); the tilt steps a quarter of
// the way (rounded away from 0) to x / 15 and -z / 16: 100, 16, 2 give 25, 4, 1 about z and 0,
// 31, 41 give 0, 8, 11 about x. A bear in the air doesn't count.
TEST_F(PolarBossFight, TheTiltWeighsPlayerOneAgainstTheGroundedBears)
{
    struct Case {
        int32_t grounded, flying, tilt_z, tilt_x;
    } cases[] = {{0, 0, 25, 0}, {1, 0, 4, 8}, {2, 0, 1, 11}, {0, 1, 25, 0}, {1, 1, 4, 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.grounded) + " grounded, " + std::to_string(c.flying) + " flying");
        end_bears();
        for (int32_t i = 0; i < c.grounded + c.flying; i++)
            ASSERT_NE(CreateNAS(-1000 + 600 * i, i < c.grounded ? 0 : -500, -1000, POLAR_HULKRIM_TYPE, NAS_CREATE_DEFAULT),
                      nullptr);
        ASSERT_EQ(CountBears(), c.grounded + c.flying);
        Heroes[0].model_engine->position = {1500, 0, 0};
        PolarTiltX = PolarTiltZ = 0;
        PolarUpdateScene();
        EXPECT_EQ(PolarTiltZ, c.tilt_z);
        EXPECT_EQ(PolarTiltX, c.tilt_x);
    }
    end_bears();
}

// A bear's impact weight (non-zero) scales both sums by w / 64 and fades to w x 200 >> 8: 128
// doubles (500, -1000) before the division by 2, so the tilt steps to 500 / 15 = 33 -> 9 and
// 62 -> 16, and the weight is 100 after.
TEST_F(PolarBossFight, ABearsImpactWeightScalesTheTiltsCentre)
{
    end_bears();
    NasObject *o = CreateNAS(-1000, 0, -1000, POLAR_HULKRIM_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    HulkrimRecord *h = (HulkrimRecord *)FindExtension(o, POLAR_EFFECT_EXT_TYPE);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->impact, 0);
    EXPECT_EQ(h->stunned, 0);
    h->impact = 128;
    Heroes[0].model_engine->position = {1500, 0, 0};
    PolarTiltX = PolarTiltZ = 0;
    PolarUpdateScene();
    EXPECT_EQ(PolarTiltZ, 9);
    EXPECT_EQ(PolarTiltX, 16);
    EXPECT_EQ(h->impact, 100);
    end_bears();
}

TEST_F(PolarBossFight, TheBossGloatsFourTimesOnceTheHeroesAreOut)
{
    Heroes[0].status |= HERO_OUT;
    PlotPolarBoss(boss);
    EXPECT_EQ(b->state, PBOSS_GLOATING);
    EXPECT_EQ(CameraMode, 0);
    int frames = 0;
    while (b->state == PBOSS_GLOATING && frames < 200) {
        PlotBearBoss(b->bearBoss);
        PlotPolarBoss(boss);
        frames++;
    }
    EXPECT_EQ(b->state, PBOSS_DONE);
    EXPECT_EQ(b->gloats, 4);
    for (int i = 0; i < 50; i++) {
        PlotBearBoss(b->bearBoss);
        PlotPolarBoss(boss);
    }
    EXPECT_EQ(b->state, PBOSS_DONE) << "it gloats once";
}


struct PolarBears_ : PolarBossFight {
    NasObject *make_bear(int32_t x, int32_t z, int32_t state)
    {
        NasObject *o = CreateNAS(x, 0, z, POLAR_HULKRIM_TYPE, NAS_CREATE_DEFAULT);
        EXPECT_NE(o, nullptr);
        if (!o)
            return nullptr;
        HulkrimRecord *h = bear(o);
        h->state = state;
        o->first_engine->rs.angles.y = 0;
        return o;
    }
    void SetUp() override
    {
        PolarBossFight::SetUp();
        // The boss only lends its event word here.
        b->state = PBOSS_DONE;
        boss->general[0].i[0] = 0;
        AiPlayerSkill[0][0] = 16;
    }
};
using PolarBearsTest = PolarBears_;

TEST_F(PolarBearsTest, ABearStartsHiddenWaitingForTheThrow)
{
    NasObject *o = make_bear(0, 0, BEAR_WAITING);
    HulkrimRecord *h = bear(o);
    const HeroMotion *body = (const HeroMotion *)FindExtension(o, POLAR_PUSH_EXT_TYPE);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 80); // 8 x 16 - 48
    EXPECT_EQ(h->fireIn, 90);
    EXPECT_EQ(h->targetHero, 0);
    EXPECT_EQ(o->first_engine->rs.scale.x, 8000);
    EXPECT_EQ(PolarBears, o);
    ASSERT_NE(h->bearCam, nullptr);
    h->throwAngle = 0;
    for (int i = 0; i < 5; i++)
        PlotHulkrim(o);
    EXPECT_EQ(h->state, BEAR_WAITING);
    EXPECT_EQ(o->first_engine->flags & ENG_VISIBLE, 0u);
    // The boss's throw: the target 1024 to 1691 out along the throw angle.
    boss->general[0].i[0] = 1;
    PlotHulkrim(o);
    EXPECT_EQ(h->state, BEAR_FLYING);
    EXPECT_NE(o->first_engine->flags & ENG_VISIBLE, 0u);
    EXPECT_EQ(h->target.x, 0);
    EXPECT_GE(h->target.z, 1024);
    EXPECT_LE(h->target.z, 1691);
    boss->general[0].i[0] = 0;
    int frames = 0;
    while (h->state == BEAR_FLYING && frames < 300) {
        PlotHulkrim(o);
        frames++;
    }
    EXPECT_EQ(h->state, BEAR_AIMING);
    EXPECT_EQ(o->first_engine->position.y, 0);
    EXPECT_EQ(o->first_engine->rs.angles.x, 0);
    EXPECT_NEAR(o->first_engine->position.z, h->target.z, 150);
    EXPECT_EQ(h->bearCam->first_engine->position.z, o->first_engine->position.z) << "its camera marker follows";
}

TEST_F(PolarBearsTest, ABearThrownIntoTheWaterBouncesAndIsGone)
{
    NasObject *o = make_bear(0, 0, BEAR_WAITING);
    o->first_engine->position.y = -1500;
    HulkrimRecord *h = bear(o);
    h->water = 1;
    h->throwAngle = 1024;
    boss->general[0].i[0] = 1;
    PlotHulkrim(o);
    boss->general[0].i[0] = 0;
    int frames = 0;
    while (h->state == BEAR_FLYING && frames < 300) {
        PlotHulkrim(o);
        frames++;
    }
    EXPECT_EQ(h->state, BEAR_IN_WATER);
    EXPECT_LT(h->arc.vertical_speed, 0) << "it bounces up";
    frames = 0;
    while (alive(o) && o->update == PlotHulkrim && frames < 300) {
        PlotHulkrim(o);
        frames++;
    }
    EXPECT_EQ(CountBears(), 0);
}

// The aim: the fire timer counts down from 90, and the missile goes on the frame it was
// negative (the 92nd), 410 above the bear with its yaw.
TEST_F(PolarBearsTest, AnAimingBearFiresOnTheNinetySecondFrame)
{
    NasObject *o = make_bear(0, 0, BEAR_AIMING);
    HulkrimRecord *h = bear(o);
    Heroes[0].model_engine->position = {0, 0, -1000};
    for (int i = 0; i < 91; i++)
        PlotHulkrim(o);
    EXPECT_EQ(h->state, BEAR_AIMING);
    EXPECT_EQ(PolarMissiles[0], nullptr);
    EXPECT_NE(h->missileInHand->flags & ENG_VISIBLE, 0u);
    EXPECT_EQ(h->missileInHand->position.y, -410);
    PlotHulkrim(o);
    EXPECT_EQ(h->state, BEAR_RECOVER);
    ASSERT_NE(PolarMissiles[0], nullptr);
    EXPECT_EQ(PolarMissiles[0]->first_engine->position.y, -410);
    EXPECT_EQ(h->fireIn, 90);
    EXPECT_EQ(h->missileInHand->flags & ENG_VISIBLE, 0u);
    PlotHulkrim(o);
    EXPECT_EQ(h->state, BEAR_WALK);
}

// Walking at skill 16 the push is 48 x (sin, cos) / 8192 = 24 towards the hero, reached 4 a
// frame; the charge starts once the fire timer was negative with the hero within 511.
TEST_F(PolarBearsTest, AWalkingBearClosesInAndCharges)
{
    struct Case {
        int32_t gap; // from the hero to the bear after the second frame
        int32_t state;
    } cases[] = {{400, BEAR_CHARGE}, {511, BEAR_CHARGE}, {512, BEAR_WALK}};
    for (const Case &c : cases) {
        SCOPED_TRACE("gap " + std::to_string(c.gap));
        end_bears();
        NasObject *o = make_bear(0, 0, BEAR_WALK);
        HulkrimRecord *h = bear(o);
        HeroMotion *body = (HeroMotion *)FindExtension(o, POLAR_PUSH_EXT_TYPE);
        h->fireIn = 0;
        Heroes[0].model_engine->position = {0, 0, -12 - c.gap};
        PlotHulkrim(o);
        EXPECT_EQ(o->first_engine->position.z, -4);
        EXPECT_EQ(body->z_target, 24);
        PlotHulkrim(o);
        EXPECT_EQ(o->first_engine->position.z, -12);
        EXPECT_EQ(o->first_engine->position.x, 0);
        EXPECT_EQ(h->state, c.state);
        if (c.state == BEAR_CHARGE) {
            EXPECT_EQ(body->z_velocity, 75);
            EXPECT_EQ(h->fireIn, 90); // 154 - 4 x 16
        }
    }
}

TEST_F(PolarBearsTest, BearsCloserThan500ArePushedApart)
{
    struct Case {
        int32_t gap, x_after;
    } cases[] = {{300, -200}, {499, -1}, {500, 0}, {700, 0}};
    for (const Case &c : cases) {
        end_bears();
        NasObject *a = make_bear(0, 0, BEAR_IDLE);
        NasObject *o = make_bear(c.gap, 0, BEAR_IDLE);
        PlotHulkrim(a);
        EXPECT_EQ(a->first_engine->position.x, c.x_after) << "gap " << c.gap;
        EXPECT_EQ(a->first_engine->position.z, 0);
        PlotHulkrim(o);
        EXPECT_EQ(o->first_engine->position.x, c.gap) << "500 apart now";
    }
}

// The heroes' collision step against the thrown bears: a bear that isn't stunned, within 500 of
// the hero's height and 499 across, pushes the hero 502 - d straight away and the two bounce
// off each other (masses 256 and 80, the exchange of two heroes with both results negated); a
// bear leaving the bounce faster than 96 a frame roars (566 to 568). The hero stands at the
// centre, the bear on its +z side (a bear moves by minus its velocity: +75 is towards the hero).
//   still hero, bear at +75: (80 x 75 x 256 + 75 x 256 x 80) / 336 = 9142 -> 35, and
//     9142 - 19200 = -10058 -> -40; negated -35 and 40.
//   hero at +100 into a still bear: (256 x 100 x 256 - 100 x 256 x 80) / 336 = 13409 -> 52, and
//     13409 + 25600 = 39009, clamped to 38400 -> 150; negated -52 and -150 (a roar).
TEST_F(PolarBearsTest, HeroesBounceOffTheBears)
{
    struct Case {
        const char *what;
        int32_t bear_y, bear_z, stunned, hero_vz, bear_vz;
        int32_t touched, hero_z, hero_vz_after, bear_vz_after, roars;
    } cases[] = {
        {"a charging bear 300 off knocks the hero back", 0, 300, 0, 0, 75, 1, -202, -35, 40, 0},
        {"running into a bear 400 off, it roars", 0, 400, 0, 100, 0, 1, -102, -52, -150, 1},
        {"499 across touches", 0, 499, 0, 0, 0, 1, -3, 0, 0, 0},
        {"500 across doesn't", 0, 500, 0, 0, 75, 0, 0, 0, 75, 0},
        {"500 above touches", -500, 300, 0, 0, 75, 1, -202, -35, 40, 0},
        {"501 above doesn't", -501, 300, 0, 0, 75, 0, 0, 0, 75, 0},
        {"a stunned bear is no body", 0, 300, 1, 0, 75, 0, 0, 0, 75, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        end_bears();
        place(Apart);
        NasObject *o = make_bear(0, c.bear_z, BEAR_WALK);
        ASSERT_NE(o, nullptr);
        o->first_engine->position.y = c.bear_y;
        bear(o)->stunned = c.stunned;
        HeroMotion *body = (HeroMotion *)FindExtension(o, POLAR_PUSH_EXT_TYPE);
        ASSERT_NE(body, nullptr);
        body->z_velocity = c.bear_vz;
        HeroSlot &h = Heroes[0];
        h.model_engine->position = {0, 0, 0};
        h.motion->mass = 256;
        h.motion->z_velocity = c.hero_vz;
        SfxLastAsked = -1;
        EXPECT_EQ(PolarHeroCollisions(0), c.touched);
        EXPECT_EQ(h.model_engine->position.z, c.hero_z);
        EXPECT_EQ(h.model_engine->position.x, 0);
        EXPECT_EQ(h.motion->z_velocity, c.hero_vz_after);
        EXPECT_EQ(body->z_velocity, c.bear_vz_after);
        EXPECT_EQ(h.motion->x_velocity, 0);
        if (c.roars) {
            EXPECT_GE(SfxLastAsked, 566);
            EXPECT_LE(SfxLastAsked, 568);
        } else {
            EXPECT_EQ(SfxLastAsked, -1) << "no sound";
        }
    }
    end_bears();
}

// While its hero is off the ice a bear beyond 2048 of the centre turns its back to the centre
// (half way: from 0 to 256 towards 512, on its second frame, the first its retarget timer was
// negative) and walks in; within 2048 it stands.
TEST_F(PolarBearsTest, ABearWaitsNearTheCentreWhileItsHeroIsOffTheIce)
{
    NasObject *o = make_bear(1800, 1800, BEAR_HOLDING);
    HulkrimRecord *h = bear(o);
    SetHeroAction(0, POLAR_ACT_OFF_ICE);
    PlotHulkrim(o);
    EXPECT_EQ(o->first_engine->rs.angles.y, 0);
    EXPECT_EQ(o->first_engine->position.x, 1800);
    PlotHulkrim(o);
    EXPECT_EQ(h->state, BEAR_HOLDING);
    EXPECT_EQ(o->first_engine->rs.angles.y, 256);
    EXPECT_EQ(o->first_engine->position.x, 1796);
    EXPECT_EQ(o->first_engine->position.z, 1796);
    for (int i = 0; i < 200; i++)
        PlotHulkrim(o);
    const int64_t x = o->first_engine->position.x, z = o->first_engine->position.z;
    EXPECT_LE(x * x + z * z, 2200 * 2200) << "it came in";
    EXPECT_EQ(h->state, BEAR_HOLDING);
    SetHeroAction(0, POLAR_ACT_IDLE);
    PlotHulkrim(o);
    EXPECT_EQ(h->state, BEAR_WALK);
}

// A walking, charging or waiting bear looks for its hero every third frame: the timer starts at
// 0, counts down and, the frame it was negative, is set to 1; so the heading is taken on frames
// 2, 5 and 8. The hero goes round the bear a quarter turn a frame (from +x: the heading from it
// to the bear is 3072, then 2048, 1024, 0, 3072, ...).
TEST_F(PolarBearsTest, ABearLooksForItsHeroEveryThirdFrame)
{
    const LongVector round[4] = {{1000, 0, 0}, {0, 0, 1000}, {-1000, 0, 0}, {0, 0, -1000}};
    // The heading after each of frames 1 to 9: the start's 0, then frame 2's (2048), frame 5's
    // (3072) and frame 8's (0).
    const int32_t heading[9] = {0, 2048, 2048, 2048, 3072, 3072, 3072, 0, 0};
    for (int32_t state : {BEAR_WALK, BEAR_CHARGE, BEAR_HOLDING}) {
        SCOPED_TRACE("state " + std::to_string(state));
        end_bears();
        SetHeroAction(0, state == BEAR_HOLDING ? POLAR_ACT_OFF_ICE : POLAR_ACT_IDLE);
        NasObject *o = make_bear(0, 0, state);
        HulkrimRecord *h = bear(o);
        h->heading = 0;
        h->fireIn = 1000;
        for (int f = 0; f < 9; f++) {
            o->first_engine->position = {0, 0, 0};
            Heroes[0].model_engine->position = round[f % 4];
            PlotHulkrim(o);
            EXPECT_EQ(h->heading, heading[f]) << "after frame " << f + 1;
        }
        EXPECT_EQ(h->state, state);
    }
    SetHeroAction(0, POLAR_ACT_IDLE);
}

// Off the ice a bear sinks: its label of 40 frames ends on the fortieth frame.
TEST_F(PolarBearsTest, ABearOffTheIceSinksAndIsGone)
{
    NasObject *o = make_bear(2500, 0, BEAR_WALK);
    HulkrimRecord *h = bear(o);
    NasObject *cam = h->bearCam;
    for (int i = 0; i < 39; i++)
        PlotHulkrim(o);
    EXPECT_EQ(h->state, BEAR_SINKING);
    EXPECT_EQ(CountBears(), 1);
    PlotHulkrim(o);
    EXPECT_EQ(CountBears(), 0);
    EXPECT_FALSE(alive(cam) && cam->update == PlotBearCam && (cam->status & NAS_ALIVE));
}

// A missile's track moves 140 a frame against its yaw; it dazes hero 0 within 177.
TEST_F(PolarBearsTest, AMissileDazesTheHeroItReaches)
{
    struct Case {
        int32_t hero_z, frame;
    } cases[] = {{-700, 4}, {-737, 4}, {-738, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE("hero at " + std::to_string(c.hero_z));
        place(Apart);
        Heroes[0].model_engine->position = {0, 0, c.hero_z};
        NasObject *m = CreateNAS(0, -410, 0, POLAR_BEAR_MISSILE_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(PolarMissiles[0], m);
        int frames = 0;
        while (PolarMissiles[0] == m && frames < 20) {
            PlotPolarMissile(m);
            frames++;
        }
        EXPECT_EQ(frames, c.frame);
        EXPECT_EQ(Heroes[0].action, POLAR_ACT_DAZED);
    }
}

TEST_F(PolarBearsTest, AMissileLeavesAt4001AndAFifthIsNotListed)
{
    Heroes[0].status |= HERO_OUT;
    NasObject *m = CreateNAS(0, -410, 0, POLAR_BEAR_MISSILE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_EQ(PolarMissiles[0], m);
    for (int i = 0; i < 28; i++)
        PlotPolarMissile(m);
    EXPECT_EQ(PolarMissiles[0], m);
    EXPECT_EQ(m->first_engine->position.z, -3920);
    PlotPolarMissile(m);
    EXPECT_EQ(PolarMissiles[0], nullptr) << "4060 out: gone";
    NasObject *four[4];
    for (NasObject *&f : four)
        f = CreateNAS(0, -410, 0, POLAR_BEAR_MISSILE_TYPE, NAS_CREATE_DEFAULT);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(PolarMissiles[i], four[i]);
    NasObject *fifth = CreateNAS(0, -410, 0, POLAR_BEAR_MISSILE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(fifth, nullptr);
    PlotPolarMissile(fifth);
    EXPECT_EQ(fifth->first_engine->position.z, -140) << "it still flies";
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(PolarMissiles[i], four[i]);
}


// The test archive's bank of the boss level holds every sound of the fight.
TEST_F(PolarBoss, TheFightsSoundsAreLoaded)
{
    const int32_t sounds[] = {550, 551, 552, 553, 555, 556, 557, 558, 559, 560, 561, 562, 563,
                              564, 565, 566, 567, 568, 571, 572, 573, 574, 1085, 1117, 1314};
    for (int32_t n : sounds) {
        SfxInstance *i = PlaySfx(n, nullptr, nullptr, 4096, 0x1E00, 0);
        EXPECT_NE(i, nullptr) << "sound " << n;
        StopSfx(i);
    }
}


// The sniper's aim: the bear boss's x, and its height plus the middle of its body box (box 1 of
// its frame: from 200 to 700 up in the test data, so 450 up); none without the boss.
TEST_F(PolarBossFight, TheBodyAimIsTheMiddleOfTheBearBossesBody)
{
    EngineRecord *e = b->bearBoss->first_engine;
    e->position = {1234, -100, 8000};
    e->rs.scale_on = 0;
    int32_t y = 0;
    EXPECT_EQ(PolarBossBodyAim(&y), 1234);
    EXPECT_EQ(y, -100 - 450);
    e->rs.scale = {4096, 8192, 4096};
    e->rs.scale_on = 1;
    EXPECT_EQ(PolarBossBodyAim(&y), 1234);
    EXPECT_EQ(y, -100 - 900) << "scaled by the drawable's y scale";
    KillNAS(boss);
    EXPECT_EQ(PolarBossBodyAim(&y), 0);
    EXPECT_EQ(y, 0);
}


// The rifle's missiles against this boss: each one into the bear boss's body (a sphere of 256
// beside its box 1) costs 7 of 20 and 85 of hero 3's meter and sets the hit; the third beats
// the boss (health 0, the fight over).
TEST_F(PolarBossFight, ThreeSniperHitsBeatTheBoss)
{
    EngineRecord *bear = b->bearBoss->first_engine;
    bear->position = boss->first_engine->position;
    bear->rs.angles = {0, 0, 0, 0};
    bear->rs.dirty = 1;
    const LongVector at = bear->position;
    struct Case {
        int32_t health, meter, state;
    } cases[] = {{13, 170, PBOSS_CIRCLING}, {6, 85, PBOSS_CIRCLING}, {0, 0, PBOSS_BEATEN}};
    for (const Case &c : cases) {
        b->hit = 0;
        b->speed = 4;
        // Fired from 900 beyond the body's side (x max 250) at its middle height, towards it.
        NasObject *m = CreateNAS(at.x + 900, at.y - 450, at.z, POLAR_SNIPER_MISSILE_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(m, nullptr);
        SniperMissileRecord *r = (SniperMissileRecord *)FindExtension(m, POLAR_SNIPER_EXT_TYPE);
        r->aimStart = {at.x, at.y - 450, at.z};
        r->aimEnd = m->first_engine->position;
        for (int i = 0; i < 10 && alive(m) && m->update == PlotSniperMissile; i++)
            PlotSniperMissile(m);
        EXPECT_EQ(BossState.health, c.health);
        EXPECT_EQ(PolarHeroMeter(3), c.meter);
        EXPECT_EQ(b->state, c.state);
        EXPECT_EQ(b->speed, 12);
        if (c.state != PBOSS_BEATEN) {
            EXPECT_EQ(b->hit, 1);
        }
    }
    EXPECT_NE(BossState.status & 0x8000, 0) << "the fight is over";
}

} // namespace polartest

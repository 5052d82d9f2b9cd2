// Whole ice-push rounds on the test archive: each of levels 18 to 21, plain and in the crystal
// challenge, plays the same way twice from the same seed and prints no refusal and no "out of
// range" line for the mode's data; level 18's crystal challenge wobbles the floe and drops its
// effects, level 21's puts its people on foot.
#include <cstdint>
#include <string>

#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/level_fixture.h"
#include "game/load/dbase.h"
#include "game/load/dbase_local.h"
#include "game/shell/pads.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_boss.h"
#include "game/modes/icepush/polar_polarai.h"
#include "game/level/effects.h"
#include "game/modes/shared/mode_geometry.h"
#include "render/layer/mapscene.h"

namespace polartest {

namespace {

uint32_t heroes_hash()
{
    uint32_t h = 2166136261u;
    for (int i = 0; i < 4; i++) {
        const HeroSlot &s = Heroes[i];
        const int32_t words[5] = {s.model_engine ? s.model_engine->position.x : 0,
                                  s.model_engine ? s.model_engine->position.z : 0, s.action, s.status,
                                  s.motion ? s.motion->x_velocity : 0};
        for (int32_t w : words)
            h = (h ^ (uint32_t)w) * 16777619u;
    }
    return h;
}

int32_t Steps;

// The computer heroes' pads: toward the middle, the attack pressed every 40 steps.
void to_the_middle(int32_t hero)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return;
    Pads[hero].hero_held = 0x20;
    Pads[hero].stick_angle = get_angle(-e->position.x, -e->position.z) & 4095;
    Pads[hero].game_pressed = (Steps + 10 * hero) % 40 == 0 ? POLAR_ATTACK_BUTTON : 0;
}

} // namespace

struct PolarPlay : leveltest::ModeLevel {
    // Plays the level n steps, the computer heroes steered at the middle where they meet and
    // push each other; the log's lines in *log, whether the floe tilted in *wobble; the
    // answer a hash of the heroes' states every 50 steps.
    uint32_t play(int16_t level, uint16_t kind, int steps, std::string *log, int32_t *wobble)
    {
        testing::internal::CaptureStdout();
        const bool started = start(level, kind);
        GameInfoState.PauseBits &= ~0x4000000u;
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        HeroHooks.HeroBot = to_the_middle;
        uint32_t hash = 0;
        *wobble = 0;
        for (int n = 0; started && n < steps; n++) {
            Steps = n;
            play_step();
            *wobble |= MapSceneRot.x | MapSceneRot.z;
            if (n % 50 == 0)
                hash = hash * 31 + heroes_hash();
        }
        *log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(started) << "level " << level;
        return hash;
    }
};

TEST_F(PolarPlay, RoundsRepeatAndPrintNoRefusals)
{
    struct Case {
        int16_t level;
        uint16_t kind;
    } cases[] = {{18, 0}, {18, 0x80}, {19, 0}, {19, 0x80}, {20, 0}, {20, 0x80}, {21, 0}, {21, 0x80}};
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " kind " + std::to_string(c.kind));
        std::string log_a, log_b;
        int32_t wobble_a = 0, wobble_b = 0;
        SetRandomSeed(0x1234, 0x5678);
        const uint32_t a = play(c.level, c.kind, 400, &log_a, &wobble_a);
        TearDown();
        SetUp();
        SetRandomSeed(0x1234, 0x5678);
        const uint32_t b = play(c.level, c.kind, 400, &log_b, &wobble_b);
        EXPECT_EQ(a, b) << "the same round twice";
        EXPECT_EQ(log_a.find("out of range"), std::string::npos) << log_a;
        EXPECT_EQ(log_a.find("refus"), std::string::npos) << log_a;
        if (c.level == POLAR_LEVEL_TILT && c.kind == 0x80) {
            EXPECT_NE(wobble_a, 0) << "the crystal floe wobbles by itself";
        }
        if (c.level != POLAR_LEVEL_TILT) {
            EXPECT_EQ(wobble_a, 0) << "only the tilting levels tilt";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PolarPlay, Level21sCrystalChallengePutsThePeopleOnFoot)
{
    for (uint16_t kind : {(uint16_t)0, (uint16_t)0x80}) {
        ASSERT_TRUE(start(POLAR_LEVEL_MANIC, kind));
        humans();
        InitialisePOLAR();
        for (int h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].action, kind ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE) << "hero " << h;
        TearDown();
        SetUp();
    }
}

// Rows of a model entry without their small node (neither loaded nor on their way); *rows
// their count.
int32_t unqueued_rows(const DbaseEntry *entry, int32_t *rows)
{
    *rows = 0;
    if (!entry || !entry->model)
        return 0;
    MeshAnimRow *row = dbase_anim_rows(block_span(entry->model), rows);
    int32_t n = 0;
    for (int32_t i = 0; row && i < *rows; i++)
        n += dbase_row_node(&row[i]) == nullptr;
    return n;
}

// The level's hero models keep only the animations its list names; at the round's start levels
// 18 and 21 queue every other one of each hero's models (on level 21 its second set's too),
// where level 19 leaves them out.
TEST_F(PolarPlay, Levels18And21QueueEveryAnimationOfTheirHeroesModels)
{
    struct Case {
        int16_t level;
        bool all;
    } cases[] = {{POLAR_LEVEL_TILT, true}, {POLAR_LEVEL_MANIC, true}, {POLAR_LEVEL_PANIC, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        testing::internal::CaptureStdout();
        ASSERT_TRUE(start(c.level, 0));
        testing::internal::GetCapturedStdout();
        int32_t rows = 0, missing = 0;
        for (int h = 0; h < 4; h++) {
            const HeroSlot &s = Heroes[h];
            if (s.character < 1 || s.character > 8 || !s.model_engine || !s.model_engine->first_sub)
                continue;
            int32_t n = 0;
            missing += unqueued_rows(s.model_engine->first_sub->model, &n);
            rows += n;
            if (HeroHooks.HeroModelsAlt) {
                missing += unqueued_rows(&HeroModelBank[HeroHooks.HeroModelsAlt[s.character]], &n);
                rows += n;
            }
        }
        ASSERT_GT(rows, 0) << "the heroes' models have animations";
        if (c.all)
            EXPECT_EQ(missing, 0) << "rows left out of " << rows;
        else
            EXPECT_GT(missing, 0) << "every row of " << rows << " kept";
        TearDown();
        SetUp();
    }
}

// Level 22 played with player 1 held at the middle of the floe: the boss throws its first bear,
// which aims, fires, walks up and charges; the charge knocks the hero back (the collision step
// pushes it 502 - d out of the bear and the two bounce), so no bear on the ice ever stands on
// the hero: after each step the nearest grounded bear is more than 400 off while the hero is
// on the ice (a bear walks 24 and charges 75 a frame after the hero's push). Dazed by the bear's
// missile, the hero is shoved along by the charge, out towards the water.
void hold_the_middle(int32_t hero)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    Pads[hero].game_pressed = 0;
    Pads[hero].hero_held = 0;
    if (!e || (int64_t)e->position.x * e->position.x + (int64_t)e->position.z * e->position.z < 200 * 200)
        return;
    Pads[hero].hero_held = 0x20;
    Pads[hero].stick_angle = get_angle(-e->position.x, -e->position.z) & 4095;
}

TEST_F(PolarPlay, ABearsChargeKnocksTheHeroOnTheBossLevel)
{
    testing::internal::CaptureStdout();
    ASSERT_TRUE(start(POLAR_LEVEL_BOSS, 0));
    GameInfoState.PauseBits &= ~0x4000000u;
    GameInfoState.CpuPlayers[0] = 1;
    HeroHooks.HeroBot = hold_the_middle;
    int64_t nearest = INT64_MAX;
    int32_t charged_near = 0, bears_seen = 0, n = 0;
    for (n = 0; n < 2400 && !(Heroes[0].status & HERO_OUT); n++) {
        play_step();
        const EngineRecord *h = Heroes[0].model_engine;
        if (!h || Heroes[0].action == POLAR_ACT_OFF_ICE)
            continue;
        for (NasObject *o = PolarFirstBear(); o; o = o->group_next) {
            const EngineRecord *e = o->first_engine;
            const int32_t state = PolarBearState(o);
            if (!e || e->position.y != 0 || (state != BEAR_WALK && state != BEAR_CHARGE))
                continue;
            bears_seen = 1;
            const int64_t dx = (int64_t)e->position.x - h->position.x, dz = (int64_t)e->position.z - h->position.z;
            const int64_t d2 = dx * dx + dz * dz;
            nearest = d2 < nearest ? d2 : nearest;
            charged_near |= state == BEAR_CHARGE && d2 <= 600 * 600;
        }
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(bears_seen, 1) << "a bear walked on the ice";
    EXPECT_EQ(charged_near, 1) << "a bear's charge came up to the hero";
    EXPECT_GT(nearest, 400 * 400) << "a bear stood " << mode_root64(nearest) << " from the hero";
    EXPECT_GT(n, 300) << "the hero lasted till the first bear";
}

// Levels 18 to 21 played by their own computer players for 8 seconds: every wander goal they
// pick (1800 from the centre) lies on the floe's outline with room for the bear to stop (the
// goal's line carried on to 2100 still inside), so a wandering hero doesn't drive into the
// water on its own.
TEST_F(PolarPlay, TheWanderGoalsLieWellInsideTheFloe)
{
    int32_t goals = 0;
    for (int16_t level : {(int16_t)POLAR_LEVEL_TILT, (int16_t)POLAR_LEVEL_PANIC, (int16_t)POLAR_LEVEL_MELT,
                          (int16_t)POLAR_LEVEL_MANIC}) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing::internal::CaptureStdout();
        SetRandomSeed(0x1234, 0x5678);
        ASSERT_TRUE(start(level, 0));
        GameInfoState.PauseBits &= ~0x4000000u;
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        int32_t off = 0;
        for (int n = 0; n < 240; n++) {
            play_step();
            for (int h = 0; h < 4; h++) {
                const PolarBotExt *b = polar_bot_ext(h);
                if (!b || b->aiState != POLAR_AI_WANDER)
                    continue;
                goals++;
                const LongVector far = {(int32_t)((int64_t)b->goalX * 2100 / 1800), 0,
                                        (int32_t)((int64_t)b->goalZ * 2100 / 1800)};
                off += !PointInZone(&far, 0);
            }
        }
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(off, 0) << "frames of a wander goal near or past the edge";
        TearDown();
        SetUp();
    }
    EXPECT_GT(goals, 0) << "somebody wandered";
}

} // namespace polartest

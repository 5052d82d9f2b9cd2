// The ice-push mode's small objects on the test arena: the effects it makes at run time, each
// played once and then gone (the test data's effect s of either effects model runs 30 + 15 s
// frames), the smoke puff's fades, the ice chip's
// fall to its floor, the iceberg's drift and wrap, and the ice lumps' hit test (the bounce
// toward the centre at half speed, and the break above 192 times the pad force).
#include <string>

#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar_sniper.h"
#include "game/objects/naslist.h"
#include "game/script/scriptfx.h"
#include "polar_fixture.h"
#include "render/layer/subobject.h"

namespace polartest {

constexpr LongVector Apart[4] = {{-800, 0, -800}, {800, 0, -800}, {-800, 0, 800}, {800, 0, 800}};

struct PolarEffects : PolarLevel {
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Apart);
    }
    static int alive(NasObject *o)
    {
        for (NasObject *p = NASActiveHead; p; p = p->active_next)
            if (p == o)
                return 1;
        return 0;
    }
    static int chips()
    {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->update == PlotGravityObject;
        return n;
    }
};

TEST_F(PolarEffects, ASmokePuffFadesInOverFiveFramesAndOutOverEighteen)
{
    NasObject *o = CreateNAS(0, -300, 0, POLAR_SMOKE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    SubObject *s = o->first_engine->first_sub;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cue, 4096);
    int frames = 0;
    while (s->cue > 0 || frames < 5) {
        PlotSmokeTrail(o);
        frames++;
        if (frames == 4) {
            EXPECT_EQ(s->cue, 0) << "4096 less four steps of 1024";
        }
        if (frames > 10)
            break;
    }
    EXPECT_EQ(frames, 5);
    int out = 0;
    while (alive(o) && out < 100) {
        PlotSmokeTrail(o);
        out++;
    }
    EXPECT_EQ(out, 18);
}

TEST_F(PolarEffects, AnIceChipFallsToItsFloor)
{
    NasObject *o = CreateNAS(0, -200, 0, POLAR_CHIP_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    GravityRecord *g = (GravityRecord *)FindExtension(o, POLAR_EFFECT_EXT_TYPE);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->v[1], -84);
    EXPECT_EQ(g->floor, -200 + 1024);
    // Up by 84, 82, 80, ...: after n frames the height is -200 - 84 n + n (n - 1).
    for (int n = 1; n <= 10; n++) {
        PlotGravityObject(o);
        EXPECT_EQ(o->first_engine->position.y, -200 - 84 * n + n * (n - 1)) << "frame " << n;
    }
    // Without flags it stays at its floor once there.
    for (int n = 0; n < 200; n++)
        GravityMotionUpdate(o, g);
    EXPECT_EQ(o->first_engine->position.y, g->floor);
    // Flag 1 bounces back at half the speed (rounded down), flag 2 ends it.
    o->first_engine->position.y = g->floor - 1;
    g->v[1] = 9;
    g->flags = 1;
    EXPECT_EQ(GravityMotionUpdate(o, g), 0);
    EXPECT_EQ(g->v[1], -6) << "-(9 + 2) / 2 toward minus infinity";
    g->flags = 2;
    g->v[1] = 20;
    EXPECT_EQ(GravityMotionUpdate(o, g), 1);
}

TEST_F(PolarEffects, AnIcebergDriftsAndWraps)
{
    NasObject *o = CreateNAS(6890, 0, 3000, POLAR_ICEBERG_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    int32_t *w = (int32_t *)FindExtension(o, POLAR_EFFECT_EXT_TYPE);
    ASSERT_NE(w, nullptr);
    w[sizeof(NasExtension) / 4] = 2560; // ten units a frame
    PlotIceBerg(o);
    EXPECT_EQ(o->first_engine->position.x, 6900);
    PlotIceBerg(o);
    EXPECT_EQ(o->first_engine->position.x, -7300);
}

TEST_F(PolarEffects, ScratchMarksAreLaidWhileIdlingAndFade)
{
    NasObject *o = CreateNAS(0, 0, 0, POLAR_SCRATCH_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    o->general[0].i[0] = 1;
    int marks = 0;
    for (SubObject *s = o->first_engine->first_sub; s; s = s->next)
        marks++;
    EXPECT_EQ(marks, POLAR_SCRATCH_MARKS);
    auto shown = [&] {
        int n = 0;
        for (SubObject *s = o->first_engine->first_sub; s; s = s->next)
            n += (s->flags & SUB_VISIBLE) != 0;
        return n;
    };
    HeroSlot &h = Heroes[1];
    ASSERT_NE(h.shadow_engine, nullptr);
    // A hero that stands still leaves no marks.
    h.shadow_engine->position = {800, 0, -800};
    for (int n = 0; n < 4; n++)
        PlotScratchMaster(o);
    EXPECT_EQ(shown(), 0);
    // Idling while its shadow moves: a mark every second frame, at the hero, shade 1024.
    for (int n = 1; n <= 4; n++) {
        h.shadow_engine->position.x += 10;
        PlotScratchMaster(o);
    }
    EXPECT_EQ(shown(), 2);
    SubObject *first = nullptr;
    for (SubObject *s = o->first_engine->first_sub; s && !first; s = s->next)
        if (s->flags & SUB_VISIBLE)
            first = s;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, h.model_engine->position.x);
    EXPECT_EQ(first->rs.angles.y, (h.model_engine->rs.angles.y + 2048) & 4095);
    // Up by 96 a frame from 1024 (the later frames after it was laid): hidden above 3072.
    const int32_t shade = first->cue;
    int frames = 0;
    while ((first->flags & SUB_VISIBLE) && frames < 100) {
        PlotScratchMaster(o);
        frames++;
    }
    EXPECT_EQ(frames, (3072 - shade) / 96 + 1);
}

TEST_F(PolarEffects, BurstsFlyFadeAndEndOnTheir45thFrame)
{
    struct Case {
        uint32_t type;
        int particles, spread;
    } cases[] = {{POLAR_EXPLOSION_TYPE, 17, 76}, {POLAR_PACK_BURST_TYPE, 13, 56}};
    for (const Case &c : cases) {
        NasObject *o = CreateNAS(0, -256, 0, c.type, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        int n = 0;
        for (SubObject *s = o->first_engine->first_sub; s; s = s->next) {
            n++;
            EXPECT_EQ(s->cue, 0);
            EXPECT_EQ(s->rs.scale.x, 4096);
        }
        EXPECT_EQ(n, c.particles);
        int frames = 0;
        SubObject *s = o->first_engine->first_sub;
        while (alive(o) && frames < 100) {
            o->update(o);
            frames++;
            if (frames == 10) {
                EXPECT_EQ(s->cue, 2560) << "256 a frame";
                EXPECT_EQ(s->rs.scale.x, 4096 - 1280) << "128 a frame";
                EXPECT_LE(s->x, 10 * (c.spread - 1));
                EXPECT_GE(s->x, -10 * (c.spread - 1));
            }
        }
        EXPECT_EQ(frames, 45);
    }
}

TEST_F(PolarEffects, IceLumpsBounceAndBreak)
{
    struct Case {
        int16_t level;
        int32_t lump_x;      // the lump's x; the hero stands at (1000, 0, 0)
        int32_t speed;       // the hero's speed along +x
        int32_t hit, broken;
        int32_t x_after, vx_after;
    } cases[] = {
        {19, 1200, 40, 1, 0, 868, -20},   // pushed to 332 from the lump, sent back at half speed
        {19, 1331, 40, 0, 0, 1000, 40},   // beyond 330 across: untouched
        {19, 1200, 44, 1, 1, 868, -22},   // 44 x 256 > 192 x 55: it breaks
        {19, 1200, 41, 1, 0, 868, -20},   // 41 x 256 = 10496 <= 10560
        {18, 1200, 40, 0, 0, 1000, 40},   // lumps only on level 19
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("lump at " + std::to_string(c.lump_x) + " speed " + std::to_string(c.speed));
        place(Apart);
        GameInfoState.LevelNumber = c.level;
        static SubObject lump;
        lump = SubObject{};
        lump.flags = SUB_VISIBLE;
        lump.x = c.lump_x;
        PolarIceObjects[0] = &lump;
        PolarIceObjectCount = 1;
        HeroSlot &h = Heroes[0]; // character 1: mass 256, pad force 55
        h.model_engine->position = {1000, 0, 0};
        h.motion->x_velocity = c.speed;
        h.motion->z_velocity = 0;
        const int before = chips();
        EXPECT_EQ(PolarIceHit(&h.model_engine->position, 0), c.hit);
        EXPECT_EQ(h.model_engine->position.x, c.x_after);
        EXPECT_EQ(h.motion->x_velocity, c.vx_after);
        EXPECT_EQ((lump.flags & SUB_VISIBLE) == 0, c.broken == 1);
        EXPECT_EQ(chips() - before, c.broken ? 3 : 0);
        PolarIceObjects[0] = nullptr;
        PolarIceObjectCount = 0;
    }
    GameInfoState.LevelNumber = POLAR_LEVEL_PANIC;
}

} // namespace polartest

namespace polartest {

// The test floe's own ice lumps (two pieces with a collision shape at x 1300 and -1300): the
// round's set-up lists them, a hero gliding into one is bounced back toward the centre, and a
// fast one breaks it into three chips.
TEST_F(PolarEffects, TheFloesIceLumpsAreListedAndHit)
{
    InitialisePOLAR();
    ASSERT_EQ(PolarIceObjectCount, 2);
    EXPECT_EQ(PolarIceObjects[0]->x, 1300);
    EXPECT_EQ(PolarIceObjects[1]->x, -1300);
    place(Apart);
    struct Case {
        int32_t lump;           // 0 the lump at 1300, 1 the one at -1300
        int32_t hero_x, speed;  // the hero on the x axis, gliding along +x or -x
        int32_t x_after, vx_after;
        int32_t broken;
    } cases[] = {
        {0, 1100, 40, 968, -20, 0},   // 200 short of it: pushed to 332 away, back at half speed
        {1, -1100, -40, -968, 20, 0}, // the other side: the centre lies toward +x
        {0, 1100, 44, 968, -22, 1},   // 44 x 256 above 192 x 55: it breaks
        {0, 900, 40, 900, 40, 0},     // 400 short: beyond its reach
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("hero at " + std::to_string(c.hero_x) + " speed " + std::to_string(c.speed));
        SubObject *lump = PolarIceObjects[c.lump];
        lump->flags |= SUB_VISIBLE;
        HeroSlot &h = Heroes[0];
        h.model_engine->position = {c.hero_x, 0, 0};
        h.motion->x_velocity = c.speed;
        h.motion->z_velocity = 0;
        const int before = chips();
        EXPECT_EQ(PolarIceHit(&h.model_engine->position, 0), c.x_after != c.hero_x ? 1 : 0);
        EXPECT_EQ(h.model_engine->position.x, c.x_after);
        EXPECT_EQ(h.motion->x_velocity, c.vx_after);
        EXPECT_EQ((lump->flags & SUB_VISIBLE) == 0, c.broken == 1);
        EXPECT_EQ(chips() - before, c.broken ? 3 : 0);
    }
}

struct PolarBossEffects : PolarEffects {
    PolarBossEffects() { level = POLAR_LEVEL_BOSS; }
};

TEST_F(PolarBossEffects, AnEffectMadeAtRunTimeEndsWhenItsScriptHasRun)
{
    // Played once (the repeat flag with a limit of 0): alive through its last frame, gone on the
    // step its time reaches the end. The bears' missiles leave one every second frame, so effects
    // that looped on would fill the boss level's object heap within a fight.
    struct Case {
        int32_t entry, effect, frames;
    } cases[] = {{POLAR_EFFECTS_ENTRY, 0, 30}, {POLAR_EFFECTS_ENTRY, 1, 45}, {POLAR_EFFECTS_ENTRY, 5, 105},
                 {POLAR_BOSS_SET_ENTRY, 0, 30}, {POLAR_BOSS_SET_ENTRY, 1, 45}};
    for (const Case &c : cases) {
        SCOPED_TRACE("entry " + std::to_string(c.entry) + " effect " + std::to_string(c.effect));
        const LongVector at = {0, -300, 0};
        NasObject *o = SpawnModelFx(c.effect, &at, &HeroModelBank[c.entry]);
        ASSERT_NE(o, nullptr);
        int steps = 0;
        while (steps < 1000 && alive(o) && o->update == PlotScriptFX) {
            o->update(o);
            steps++;
        }
        EXPECT_EQ(steps, c.frames);
        EXPECT_FALSE(alive(o) && o->update == PlotScriptFX) << "still playing after 1000 frames";
    }
}

// An effect's size scales its engine (256 the script's own, 4096 x size / 256), and its repeat
// count plays it repeats + 1 times (the effects model's effect 0 runs 30 frames).
TEST_F(PolarEffects, AnEffectPlaysAtItsSizeForItsRepeats)
{
    struct Case {
        int32_t size, repeats, scale, frames;
    } cases[] = {{256, 0, 4096, 30}, {512, 6, 8192, 210}, {128, 0, 2048, 30}, {0, 1, 4096, 60}};
    for (const Case &c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " repeats " + std::to_string(c.repeats));
        const LongVector at = {0, -300, 0};
        NasObject *o = SpawnScriptFx(0, &at, &HeroModelBank[POLAR_EFFECTS_ENTRY], c.size, FX_REPEATS, c.repeats);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->first_engine->rs.scale.x, c.scale);
        EXPECT_EQ(o->first_engine->rs.scale.y, c.scale);
        int steps = 0;
        while (steps < 1000 && alive(o) && o->update == PlotScriptFX) {
            o->update(o);
            steps++;
        }
        EXPECT_EQ(steps, c.frames);
    }
}

// The daze's stars play at twice their script's size, seven times over (about the daze's 182
// frames).
TEST_F(PolarEffects, TheDazesStarsAreTwiceTheirSizeForSevenPlays)
{
    SetHeroAction(0, POLAR_ACT_DAZED);
    const LongVector &p = Heroes[0].model_engine->position;
    NasObject *fx = nullptr;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (o->update == PlotScriptFX && o->first_engine && o->first_engine->position.x == p.x &&
            o->first_engine->position.z == p.z)
            fx = o;
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->first_engine->rs.scale.x, 8192);
    const ScriptFxRecord *r = (const ScriptFxRecord *)FindExtension(fx, EXT_SCRIPT_FX);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, 512);
    EXPECT_EQ(r->repeat_limit, 6);
    EXPECT_EQ(r->flags & (FX_REPEATS | FX_OWN_MODEL), FX_REPEATS | FX_OWN_MODEL);
}

// The floe's own effects (the map scene's scripts 0 to 7, effect s running 30 + 15 s frames)
// end after their plays: played once, and the crystal chase's hazard (effect 0 at twice its size)
// after seven plays. An effect that never ended would keep its object: the hazard comes every
// two seconds of the chase.
TEST_F(PolarEffects, TheFloesEffectsEndAfterTheirPlays)
{
    struct Case {
        int32_t effect, size, repeats, frames;
    } cases[] = {{0, 256, 0, 30}, {1, 256, 0, 45}, {2, 256, 0, 60}, {3, 128, 0, 75},
                 {5, 256, 0, 105}, {7, 128, 0, 135}, {0, 512, 6, 210}};
    for (const Case &c : cases) {
        SCOPED_TRACE("effect " + std::to_string(c.effect) + " repeats " + std::to_string(c.repeats));
        const LongVector at = {0, 128, 0};
        NasObject *o = SpawnScriptFx(c.effect, &at, nullptr, c.size, FX_REPEATS, c.repeats);
        ASSERT_NE(o, nullptr);
        int steps = 0;
        while (steps < 1000 && alive(o) && o->update == PlotScriptFX) {
            o->update(o);
            steps++;
        }
        EXPECT_EQ(steps, c.frames);
    }
}

} // namespace polartest

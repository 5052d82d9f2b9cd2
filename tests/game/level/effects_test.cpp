// The common effect objects: floating scores, the health power-up and the bounce of
// power-ups, hero shadows, the puffs and the weather (the fixture: effects_fixture.h).
//
// Distances and angles lie on the axes unless a case says otherwise.
#include <gtest/gtest.h>

#include "game/level/effects_fixture.h"
#include "render/layer/draw.h"

namespace {

using namespace fxtest;

// The value is capped at two digits, so 150 shows as 99. The digits are sub-objects of one engine,
// linked ones first: 42 gives frame 8208 at x 0, then 8210 at x -180.
TEST_F(Effects, FloatyScoreShowsUpToTwoDigits)
{
    // The tens of a one-digit row are never compared. Value 10 is the edge where the second digit
    // appears, and its zero must still be drawn.
    const struct {
        int32_t value;
        int32_t digits;
        uint16_t ones, tens;
    } cases[] = {{7, 1, 7, 0}, {42, 2, 2, 4}, {10, 2, 0, 1}, {150, 2, 9, 9}};
    for (const auto &c : cases) {
        EXPECT_EQ(CreateFloatyScore(0, 0, 0, c.value, 0), 0);
        // CreateFloatyScore hands back 0 rather than the object, so the test takes the newest
        // entry at the tail of the active list; the type check below confirms that it is the
        // score.
        NasObject *o = NASActiveTail;
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->type_index, nas_find_type(FLOATY_SCORE_TYPE));
        SubObject *s = o->first_engine->first_sub;
        EXPECT_EQ(o->first_engine->sub_count, c.digits) << "value " << c.value;
        EXPECT_EQ(s->model, &HeroModelBank[28]);
        EXPECT_EQ(s->frame, 8206 + c.ones) << "value " << c.value << ": the ones first";
        EXPECT_EQ(s->x, 0);
        if (c.digits == 2) {
            EXPECT_EQ(s->next->frame, 8206 + c.tens) << "value " << c.value;
            EXPECT_EQ(s->next->x, -180);
        }
        KillNAS(o);
    }
}

// Delay 0 from y 0: step 1 leaves the wait, steps 2 to 14 rise 32 each to the target -416,
// steps 15 to 44 bob, steps 45 to 104 fly off, and step 104 ends it.
TEST_F(Effects, FloatyScoreLife)
{
    CreateFloatyScore(0, 0, 0, 5, 0);
    NasObject *o = NASActiveTail;
    EngineRecord *e = o->first_engine;
    EXPECT_EQ(e->rs.order, ROT_ZYX);
    o->update(o);
    EXPECT_EQ(e->position.y, 0) << "the first step only ends the wait";
    // 13 steps of 32 make 416, the whole climb. One step more or fewer here would shift every
    // later phase of this test.
    for (int i = 0; i < 13; i++)
        o->update(o);
    EXPECT_EQ(e->position.y, -416);
    // The first bob: counter 0, cos(3200) = 799 in the table, 799 * 3 >> 7 = 18.
    o->update(o);
    EXPECT_EQ(e->position.y, -416 - 18);
    // With the bob checked above this makes 30, so the scale ends at 4096 + 1920 = 6016, the value
    // from which the flight shrinks it.
    for (int i = 0; i < 29; i++)
        o->update(o);
    EXPECT_EQ(e->rs.scale.x, 4096 + 30 * 64) << "the scale grows by 64 for each of the 30 bobs";
    // The first flight step: up by 6, scale 6016 + ((2048 - 6016) >> 5).
    const int32_t y = e->position.y;
    // The scale closes 1/32 of its gap to 2048 on this step: (2048 - 6016) >> 5 = -124, giving
    // 5892.
    o->update(o);
    EXPECT_EQ(e->position.y, y - 6);
    EXPECT_EQ(e->rs.scale.x, 6016 - 124);
    o->update(o);
    EXPECT_EQ(e->position.y, y - 6 - 9) << "the rising speed grows by 3 a step";
    // Two flight steps have already run, so these bring the count to 59, the last on which the
    // object may still be alive.
    for (int i = 0; i < 57; i++)
        o->update(o);
    EXPECT_NE(o->status, 0u) << "alive for 59 flight steps";
    o->update(o);
    EXPECT_EQ(o->status, 0u) << "ended after its 60th flight step";
}

// A delay of n costs n + 1 steps without movement, because the step that ends the wait doesn't
// rise. With delay 3 the first rise of 32 therefore comes on the fifth update.
TEST_F(Effects, FloatyScoreWaitsItsDelay)
{
    CreateFloatyScore(0, 0, 0, 5, 3);
    NasObject *o = NASActiveTail;
    for (int i = 0; i < 4; i++)
        o->update(o);
    EXPECT_EQ(o->first_engine->position.y, 0) << "three steps of delay, then the step that ends it";
    o->update(o);
    EXPECT_EQ(o->first_engine->position.y, -32);
}

TEST_F(Effects, HealthPowerUpStartsRestingOrFalling)
{
    // A value other than zero, so that the frame stamp read back from general[2] below can't be
    // mistaken for a cleared word.
    GameFrameCount = 40;
    // Only the high byte is filled beforehand. The power-up must write its mark, 0x11, into the
    // low byte and leave 0x33 standing; a plain store of the mark would lose it.
    ArenaGrid[12 * 20 + 11] = 0x3300;
    NasObject *o = make(HEALTH_PU_TYPE, 300, 0, -600);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(SfxLastAsked, 1018);
    ObjectData *d = (ObjectData *)FindExtension(o, EXT_OBJECT);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, HEALTH_PU_KIND);
    EXPECT_EQ(d->state, HEALTH_PU_RESTING) << "made at the floor level";
    EXPECT_EQ(d->flags & 0x18u, 0x18u);
    EXPECT_EQ(HeadOfObjects, o);
    EXPECT_EQ(HeadOfSolids, o);
    EXPECT_EQ(o->flags & NAS_PUSHING, NAS_PUSHING);
    EXPECT_EQ(o->general[2].l, 40);
    const CollisionBox &box = o->first_engine->box;
    EXPECT_EQ(box.radius, 128);
    EXPECT_EQ(box.top, -256);
    EXPECT_EQ(box.flags, 0x40u);
    // The frame is drawn from a run of 14, so the test holds it to the range and not to one value.
    EXPECT_GE(o->first_engine->first_sub->frame, 8216);
    EXPECT_LT(o->first_engine->first_sub->frame, 8216 + 14);
    // Column (300 >> 8) + 10 = 11, row 9 - (-600 >> 8) = 12: the low byte marked, the high kept.
    EXPECT_EQ(ArenaGrid[12 * 20 + 11], 0x3311);

    // The glow is the object's second engine, with a position of its own, which is why x is
    // checked separately from the first engine's.
    EngineRecord *glow = o->first_engine->next_engine;
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->first_sub->frame, 8193);
    EXPECT_EQ(glow->first_sub->model, &HeroModelBank[23]);
    EXPECT_EQ(glow->first_sub->cue, 2048);
    EXPECT_EQ(glow->flags & 0x8041u, 0x8041u);
    EXPECT_EQ(glow->position.x, 300);

    // Negative y is up, so -300 starts above the floor and must fall. The column, (5000 >> 8) + 10
    // = 29, is held to 19, and the row, 9 - 19 = -10, to 0.
    NasObject *high = make(HEALTH_PU_TYPE, 5000, -300, 5000);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(((ObjectData *)FindExtension(high, EXT_OBJECT))->state, HEALTH_PU_FALLING);
    EXPECT_EQ(ArenaGrid[0 * 20 + 19] & 0xFF, 17) << "a place outside the grid marks its edge cell";
}

// From y -300 with gravity 14: the speeds are 0, 14, 28, ... and step 8 passes the floor.
TEST_F(Effects, HealthPowerUpLandsWithASound)
{
    NasObject *o = make(HEALTH_PU_TYPE, 0, -300, 0);
    ObjectData *d = (ObjectData *)FindExtension(o, EXT_OBJECT);
    MotionRecord *m = (MotionRecord *)FindExtension(o, EXT_MOTION);
    // The touch is renewed before each step because the update clears it. Seven steps add 0 + 14 +
    // ... + 84 = 294, leaving the power-up at -6, just short of the floor.
    for (int i = 0; i < 7; i++) {
        d->hero = 0;
        d->flags |= OBJ_TOUCHED;
        o->update(o);
        EXPECT_EQ(d->flags & OBJ_TOUCHED, 0u) << "a falling power-up can't be taken";
    }
    EXPECT_EQ(d->state, HEALTH_PU_FALLING);
    EXPECT_EQ(o->first_engine->position.y, -300 + 14 * 21);
    // The speed is now 98 and only 6 units are left, so the step overshoots; the position must be
    // set to the floor exactly, not to 92 below it.
    o->update(o);
    EXPECT_EQ(d->state, HEALTH_PU_RESTING);
    EXPECT_EQ(o->first_engine->position.y, 0);
    // The landing sound is one of the eight numbers 453 to 460, so only the range is fixed.
    EXPECT_GE(SfxLastAsked, 453);
    EXPECT_LE(SfxLastAsked, 460);
    // Landing already sets up the idle bounce, with the same 64 and 8 that PowerUpBounce follows
    // through a full cycle.
    EXPECT_EQ(m->rising, 0xFF);
    EXPECT_EQ(m->v_speed, 64);
    EXPECT_EQ(m->v_decel, 8);
    EXPECT_EQ(health(0), 0) << "nobody took it";
}

// The fall that the power-ups land with (GravitateNas): facing +x (yaw 1024) it moves back
// along -x by its horizontal speed (32, its top); rising 20 slowed by 10 it turns at the top
// on step 2 and lands on step 3, keeping half of both speeds.
TEST_F(Effects, ThrownObjectBouncesWithHalfItsSpeeds)
{
    NasObject *o = make(PARTICLE_EFFECT_TYPE);
    o->first_engine->rs.angles.y = 1024;
    MotionRecord *m = AddMotion(o);
    ASSERT_NE(m, nullptr);
    // Acceleration equal to the top speed gives the full 32 from the first step, so x is a plain
    // multiple of the step number.
    m->h_accel = 32;
    m->h_top = 32;
    m->rising = 0xFF;
    m->v_speed = 20;
    m->v_decel = 10;
    m->v_top = 100;
    // Step 1 rises 20 - 10 = 10, step 2 has speed 0 and stays at -10, and step 3 falls 10 to the
    // floor.
    const int32_t landed[3] = {0, 0, 1}, ys[3] = {-10, -10, 0};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(GravitateNas(o), landed[i]) << "step " << i + 1;
        EXPECT_EQ(o->first_engine->position.y, ys[i]) << "step " << i + 1;
        EXPECT_EQ(o->first_engine->position.x, -32 * (i + 1)) << "step " << i + 1;
    }
    EXPECT_EQ(m->rising, 0xFF);
    // The halving comes after the landing step's own movement: x still went the full 32 on step 3,
    // and only then do 32 and the falling speed 10 become 16 and 5.
    EXPECT_EQ(m->h_speed, 16);
    EXPECT_EQ(m->v_speed, 5);
    EXPECT_EQ(m->v_decel, 10) << "the gravity becomes the slowing of the next rise";
    EXPECT_EQ(m->v_accel, 0);
}

TEST_F(Effects, HealthPowerUpPickUp)
{
    // Humans gain 1. For a computer player the gain comes from a help column: column 3 gives 2 and
    // column 0 gives 1. Handicap 31 must end at column 0 and not index below the table. The 19 + 2
    // row also tests the cap of 20.
    const struct {
        const char *what;
        int16_t hero;
        uint16_t status;
        int16_t before;
        uint8_t cpu, handicap;
        int32_t all_out;
        int16_t after;
    } cases[] = {
        {"a human gains 1", 0, 0, 10, 0, 0, 0, 11},
        {"a computer player with handicap 1 gains 2, capped at 20", 1, 0, 19, 1, 1, 0, 20},
        {"handicap 0: column 3", 1, 0, 15, 1, 0, 0, 17},
        {"handicap 3: column 0", 1, 0, 15, 1, 3, 0, 16},
        {"handicap raised by boss rounds: column 0", 1, 0, 15, 1, 31, 0, 16},
        {"all heroes out: column 0", 1, 0, 15, 1, 0, 1, 16},
        {"an out hero gains nothing", 2, 0x2000, 5, 0, 0, 0, 5},
        {"no hero gains nothing", -1, 0, 5, 0, 0, 0, 5},
    };
    for (const auto &c : cases) {
        NasObject *o = make(HEALTH_PU_TYPE);
        ASSERT_NE(o, nullptr) << c.what;
        // With no hero to credit, hero 3 stands as the witness whose health must stay at 5.
        const int h = c.hero < 0 ? 3 : c.hero;
        Heroes[h].health = c.before;
        Heroes[h].status = c.status;
        GameInfoState.CpuPlayers[h] = c.cpu;
        // The handicap is written to entry 0 even where hero 1 does the picking up; the rows for
        // hero 1 still change with it, so the gain follows entry 0 and not the hero's own entry.
        GameInfoState.Handicap[0] = c.handicap;
        HeroesAllOut = c.all_out;
        ObjectData *d = (ObjectData *)FindExtension(o, EXT_OBJECT);
        d->hero = c.hero;
        // The touch is set by hand, in place of a collision pass.
        d->flags |= OBJ_TOUCHED;
        // Creating the power-up has already asked for sound 1018, so the record is cleared to let
        // the silent rows show -1.
        SfxLastAsked = -1;
        o->update(o);
        EXPECT_EQ(health(h), c.after) << c.what;
        // Sound 450 goes with a real gain only; the two rows with unchanged health must stay
        // silent although the object ends.
        EXPECT_EQ(SfxLastAsked, c.after != c.before ? 450 : -1) << c.what;
        EXPECT_EQ(o->status, 0u) << c.what << ": a touched power-up always ends";
    }
}

// From rest at the floor (512): the first step turns at the top and lands at once, starting a
// bounce of 64 slowed by 8 a step: peak 56 + 48 + ... + 8 = 224 above after 8 steps, back on
// the floor 7 steps later (8 + 16 + ... + 56 = 224), when the next bounce starts.
TEST_F(Effects, PowerUpBounce)
{
    // A floor away from 0 shows that the bounce works from World_floor_level. The fixture's
    // TearDown puts it back to 0.
    World_floor_level = 512;
    NasObject *o = make(PARTICLE_EFFECT_TYPE, 100, 512, 200);
    SubObject *glow = AddPowerupFloat(o);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->frame, 8193);
    MotionRecord *m = (MotionRecord *)FindExtension(o, EXT_MOTION);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->rising, 0xFF);
    EXPECT_EQ(m->v_decel, 14);
    EXPECT_EQ(m->v_top, 160);
    EngineRecord *e = o->first_engine, *g = e->next_engine;
    // A deliberately wrong place, so that the glow's later position can only have come from the
    // update.
    g->position = {-1, -1, -1};

    UpdateBounceMotion(o);
    EXPECT_EQ(e->position.y, 512);
    EXPECT_EQ(m->rising, 0xFF);
    EXPECT_EQ(m->v_speed, 64);
    EXPECT_EQ(m->v_accel, 0);
    for (int i = 0; i < 8; i++)
        UpdateBounceMotion(o);
    // The speed loses 8 before each move, so the eighth step moves by 0 and only turns the motion
    // round; the slowing of 8 then becomes the falling acceleration.
    EXPECT_EQ(e->position.y, 512 - 224);
    EXPECT_EQ(m->rising, 0) << "falling from the top";
    EXPECT_EQ(m->v_accel, 8);
    EXPECT_EQ(g->position.x, 100);
    EXPECT_EQ(g->position.y, 512) << "the glow stays on the floor";
    EXPECT_EQ(g->position.z, 200);
    // Six falling steps cover 8 * 21 = 168, which leaves 56, exactly the seventh step's speed.
    for (int i = 0; i < 6; i++)
        UpdateBounceMotion(o);
    EXPECT_EQ(e->position.y, 512 - 224 + 8 * 21) << "falling 8, 16, ... 48";
    UpdateBounceMotion(o);
    EXPECT_EQ(e->position.y, 512);
    EXPECT_EQ(m->rising, 0xFF) << "a new bounce";
    EXPECT_EQ(m->v_speed, 64);
}

// Replaces hero 0's static model engine with engines of a real object, since the shadow code
// writes to the shadow's first sub-object. The base SetUp must run first: it lays the pools that
// make() draws on and would otherwise overwrite the model pointer set here.
struct Shadow : Effects {
    NasObject *hero = nullptr;
    EngineRecord *model = nullptr, *shadow = nullptr;
    void SetUp() override
    {
        Effects::SetUp();
        hero = make(PARTICLE_EFFECT_TYPE, 10, 20, 30);
        model = hero->first_engine;
        shadow = AddExtEngine(hero, 2);
        ASSERT_NE(shadow, nullptr);
        Heroes[0].model_engine = model;
        Heroes[0].shadow_engine = shadow;
    }
};

TEST_F(Shadow, CreateByLevel)
{
    // Level and character both vary. Level 28 has its own model and frame, level 24 doubles the
    // scale (4096 is 1.0), and a character with no shadow leaves the model null, marked here by
    // entry -1.
    const struct {
        int16_t level;
        uint16_t character;
        int32_t entry;
        uint16_t frame;
        int32_t scale;
    } cases[] = {{0, 1, 130, 8239, 4096}, {28, 2, 196, 8212, 4096}, {24, 3, 130, 8239, 8192}, {0, 9, -1, 0, 4096}};
    for (const auto &c : cases) {
        GameInfoState.LevelNumber = c.level;
        Heroes[0].character = c.character;
        // Every field the call may set is put back first, so that no row passes on what the row
        // before it left; the row for character 9 depends on the model being null here.
        shadow->first_sub->model = nullptr;
        shadow->first_sub->frame = 0;
        shadow->first_sub->flags = SUB_VISIBLE;
        shadow->flags = 0;
        shadow->rs.scale = {4096, 4096, 4096};
        shadow->position = {};
        ModelCreateShadow(0);
        SubObject *s = shadow->first_sub;
        if (c.entry < 0) {
            EXPECT_EQ(s->model, nullptr) << "character 9 gets no shadow";
            continue;
        }
        EXPECT_EQ(s->model, &HeroModelBank[c.entry]) << "level " << c.level;
        EXPECT_EQ(s->frame, c.frame) << "level " << c.level;
        EXPECT_EQ(s->cue, 1024);
        EXPECT_EQ(s->flags & 0x40000000u, 0x40000000u);
        EXPECT_EQ(shadow->flags, 0x8041u);
        EXPECT_EQ(shadow->position.z, 30);
        EXPECT_EQ(shadow->rs.scale.y, c.scale) << "level " << c.level;
    }
}

TEST_F(Shadow, UpdateFollowsTheModel)
{
    model->position = {5, -100, 7};
    model->rs.angles.y = 1234;
    // Cleared so that the check below proves the update marks the rotation as changed; the new yaw
    // needs that mark.
    shadow->rs.dirty = 0;
    ModelUpdateShadow(0);
    EXPECT_EQ(shadow->position.y, -100);
    EXPECT_EQ(shadow->position.x, 5);
    EXPECT_EQ(shadow->rs.angles.y, 1234);
    EXPECT_EQ(shadow->rs.dirty, 1);
    EXPECT_NE(shadow->first_sub->flags & SUB_VISIBLE, 0u);

    // The model stays at y -100, so a shadow at 0 can only come from the level rule.
    GameInfoState.LevelNumber = 25;
    Heroes[0].status = 0x2000;
    ModelUpdateShadow(0);
    EXPECT_EQ(shadow->position.y, 0) << "on levels 23 to 26 the shadow lies at 0";
    EXPECT_EQ(shadow->first_sub->flags & SUB_VISIBLE, 0u) << "hidden while out";
    // Status 0x0100 still counts as in play, unlike 0x2000, so the shadow must come back.
    Heroes[0].status = 0x0100;
    ModelUpdateShadow(0);
    EXPECT_NE(shadow->first_sub->flags & SUB_VISIBLE, 0u);
}

// A hero record as the follow target: its model engine at (160, -50, 320), scale 8192.
TEST_F(Effects, SmokePuffFollowsAndEnds)
{
    // Level 28 takes a different branch for both the flags and the share of the target's position:
    // 160 becomes 160 / 6 = 26 there and 160 / 16 = 10 elsewhere.
    for (int16_t level : {0, 28}) {
        GameInfoState.LevelNumber = level;
        NasObject *o = make(SMOKE_POOF_TYPE);
        ASSERT_NE(o, nullptr);
        SubObject *s = o->first_engine->first_sub;
        EXPECT_EQ(s->model, &HeroModelBank[130]);
        EXPECT_EQ(s->flags, level == 28 ? 0x40008021u : (SubEngineTemplate.flags | 0x40000041u));
        HeroEngine[0].position = {160, -50, 320};
        HeroEngine[0].rs.scale = {8192, 8192, 8192};
        SmokePoofFollow(o, &Heroes[0]);
        o->update(o);
        const int32_t share = level == 28 ? 6 : 16;
        EXPECT_EQ(o->first_engine->position.x, 160 / share) << "level " << level;
        EXPECT_EQ(o->first_engine->position.z, 320 / share) << "level " << level;
        // The lift grows with the target's scale: 8192 * 420 >> 12 = 840, so y is -890.
        EXPECT_EQ(o->first_engine->position.y, -50 - (8192 * 420 >> 12));
        EXPECT_EQ(o->first_engine->rs.scale.z, 8192);
        int steps = 1;
        // The bound keeps a puff that never ends from hanging the run; the status check after the
        // loop then reports it. The count starts at 1 for the update already made.
        while (o->status && steps < 100) {
            o->update(o);
            steps++;
        }
        EXPECT_EQ(o->status, 0u) << "the animation ends the puff";
    }
    GameInfoState.LevelNumber = 23;
    NasObject *big = make(SMOKE_POOF_TYPE);
    EXPECT_EQ(big->first_engine->rs.scale.x, 2048) << "level 23's puffs are half size";
}

TEST_F(Effects, BigPuffPlaysOnceAndEnds)
{
    NasObject *o = make(BIG_POOF_TYPE);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->first_engine->first_sub->model, &HeroModelBank[23]);
    EXPECT_EQ(o->first_engine->flags & 0x21u, 0x21u);
    int steps = 0;
    while (o->status && steps < 100) {
        o->update(o);
        steps++;
    }
    EXPECT_EQ(o->status, 0u);
}

TEST_F(Effects, WeatherTakesItsParticlesOnce)
{
    NasObject *o = make(WEATHER_TYPE);
    ASSERT_NE(o, nullptr);
    SubObject *s = o->first_engine->first_sub;
    EXPECT_EQ(s->flags, 0x20008000u);
    // Creation takes no particle memory; the first update does, and fx_value then holds the
    // particle count.
    EXPECT_EQ(s->fx_value, 0);
    o->update(o);
    EXPECT_EQ(s->fx_value, WEATHER_PARTICLES);
    ASSERT_NE(s->fx_slot[0], nullptr);
    void *data = s->fx_slot[0];
    o->update(o);
    EXPECT_EQ(s->fx_slot[0], data) << "done: nothing is taken again";

    // Every particle placed as the fill says.
    const WeatherParticle *p = (const WeatherParticle *)s->fx_slot[0];
    for (int i = 0; i < WEATHER_PARTICLES; i++, p++) {
        ASSERT_GT(p->base_x, -8192);
        ASSERT_LT(p->base_x, 8192);
        ASSERT_LE(p->y, 0);
        ASSERT_GT(p->y, -7000);
        ASSERT_GE(p->phase, 0);
        ASSERT_LT(p->phase, 4095);
        // The sway is an eighth of the 4.12 sine, at most 512 either way, and phase indexes the
        // sine table directly. The second corner lies 64 further on both axes, so the two must
        // move together.
        ASSERT_EQ(p->x, p->base_x + (sin_cos_table[p->phase].sine >> 3));
        ASSERT_EQ(p->y1, p->y + 64);
        ASSERT_EQ(p->x1, p->x + 64);
    }

    // Orders set before the first update: 1 marks the object done without taking particles, 2
    // leaves it neither done nor filled.
    const struct {
        int64_t order;
        int64_t done;
    } cases[] = {{1, 1}, {2, 0}};
    for (const auto &c : cases) {
        NasObject *w = make(WEATHER_TYPE);
        w->general[2].l = c.order;
        w->update(w);
        EXPECT_EQ(w->general[1].l, c.done) << "third word " << c.order;
        EXPECT_EQ(w->first_engine->first_sub->fx_value, 0) << "third word " << c.order;
    }
}

TEST_F(Effects, WeatherParticlesFallAndStartAgain)
{
    NasObject *o = make(WEATHER_TYPE);
    o->update(o);
    SubObject *s = o->first_engine->first_sub;
    WeatherParticle *p = (WeatherParticle *)s->fx_slot[0];
    // Two particles are overwritten with known values: one in mid-fall, and one 18 short of the
    // limit of 2048, which a single fall of 24 carries past it.
    p[0] = {};
    p[0].y = 100;
    p[0].y1 = 164;
    p[0].phase = 1008; // + 16 = 1024: the sway is 4096 >> 3 = 512
    p[0].base_x = 10;
    p[1] = {};
    p[1].y = 2030;
    p[1].y1 = 2094;
    const Matrix identity = {{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {0, 0, 1000}};
    // The counter runs on across draws, so only the difference is compared.
    const int32_t quads = DrawFaceQuads;
    // The particles move in the draw callback, not in the update, so one draw is one step of the
    // weather.
    s->draw(s, &identity, 0);
    EXPECT_EQ(DrawFaceQuads - quads, WEATHER_PARTICLES);
    EXPECT_EQ(p[0].y, 124);
    EXPECT_EQ(p[0].y1, 188);
    EXPECT_EQ(p[0].phase, 1024);
    EXPECT_EQ(p[0].x, 10 + 512);
    EXPECT_EQ(p[0].x1, 10 + 512 + 64);
    EXPECT_EQ(p[1].y, -3500) << "past 2048 it starts again";
    EXPECT_EQ(p[1].y1, -3436);
    // A restarted particle gets a new random place, spread wider than at the first fill: up to
    // 12288 from the middle on x instead of 8192.
    EXPECT_GT(p[1].base_x, -12288);
    EXPECT_LT(p[1].base_x, 12288);
    EXPECT_GT(p[1].z, -4096);
    EXPECT_LT(p[1].z, 16384);
    KillNAS(o);
}

TEST_F(Effects, WeatherSpriteComesFromItsTextureSet)
{
    // Records 50 and 201 are the last of the 51 and 202 textures the two sets claim, so each
    // lookup is tried at the top of its range.
    TextureRecord records[202] = {};
    records[50].image_id = 0x1111;
    records[50].uv[3] = 0x2222;
    records[201].image_id = 0x3333;
    DbaseEntry &bank = HeroModelBank[141];
    // The bank is global and is about to point at records on this test's stack, so its own set
    // must be put back before the test returns.
    const TextureSet kept = bank.textures;
    bank.textures.textures = records;
    bank.textures.texture_count = 51;
    Entry.textures.textures = records;
    Entry.textures.texture_count = 202;
    Scene.entry = &Entry;
    MapScene = &Scene;

    // Level 0 reads record 50 of the bank's set, level 34 record 201 of the map scene's entry, and
    // level 29 finds no texture and leaves the words at 0.
    const struct {
        int16_t level;
        uint16_t image;
    } cases[] = {{0, 0x1111}, {34, 0x3333}, {29, 0}};
    for (const auto &c : cases) {
        GameInfoState.LevelNumber = c.level;
        NasObject *o = make(WEATHER_TYPE);
        o->update(o);
        const uint16_t *words = ((const WeatherColours *)o->first_engine->first_sub->fx_slot[1])->texture;
        EXPECT_EQ(words[0], c.image) << "level " << c.level;
        if (c.level == 0) {
            EXPECT_EQ(words[5], 0x2222) << "the last of the six words: the fourth corner";
        }
        KillNAS(o);
    }
    bank.textures = kept;
}

} // namespace

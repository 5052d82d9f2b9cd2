// The arena hazards: the penguin (sleep, wake, spin, push), the snow glints, the tumbler's aim
// and target, and the boing. Each test empties the arena and places the hazard itself.
#include <cstdlib>

#include "plom_fixture.h"

#include "game/core/maths.h"
#include "game/level/levelfx.h"
#include "game/modes/crate/plom_hazard_local.h"
#include "game/level/effects.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace plomtest {

namespace {

// Level 0 emptied by bare, with the four heroes parked along z 1800 and no hits pending. Tests
// then move the heroes they need and drive each hazard by calling its plot function once per
// frame.
struct PlomHazard : PlomLevel {
    void SetUp() override
    {
        PlomLevel::SetUp();
        load(0);
        bare();
        // The floor as the engine has it: y against World_floor_level.
        LevelSpecs.GetContour = nullptr;
        // A decided round (0x0800) would stop the penguin, and a team game changes how the tumbler
        // picks its target, so both start cleared.
        GameInfoState.ExitFlags = 0;
        GameInfoState.Teams = 0;
        for (int h = 0; h < 4; h++)
            park_hero(h, -1800 + 1200 * h, 1800);
    }
    // A hero in play at (x, floor, z) with a body box of radius 100, 400 high, no hit queued.
    static void park_hero(int h, int32_t x, int32_t z)
    {
        HeroSlot &hero = Heroes[h];
        // A failed assertion here leaves park_hero only, and the calling test carries on.
        ASSERT_NE(hero.model_engine, nullptr);
        hero.model_engine->position = {x, World_floor_level, z};
        // Heights are negative because y grows downward: the box reaches from the feet to 400
        // above them.
        SetEngineColBox(hero.model_engine, 0, 0, 0, 100, -400, COLBOX_BODY);
        hero.status = 0;
        hero.hit_damage = 0;
        hero.hit_flags = 0;
        hero.hit_sound = 0;
        // Starts at 0, so the -1 that a penguin push writes can be told from an untouched field.
        hero.hit_attacker = 0;
        if (hero.motion) {
            hero.motion->push_direction = 0;
            hero.motion->push_speed = 0;
        }
    }
    // Creates an object on the floor. The result can be null, so the tests check it before use.
    static NasObject *make(uint32_t type, int32_t x = 0, int32_t z = 0)
    {
        return CreateNAS(x, World_floor_level, z, type, NAS_CREATE_DEFAULT);
    }
    // A resting solid of our own: an object with an engine, object data and a body box.
    static NasObject *solid(int32_t x, int32_t z, uint16_t reacts)
    {
        NasObject *o = make(PARTICLE_EFFECT_TYPE, x, z);
        if (!o)
            return nullptr;
        CrateData *d = (CrateData *)AddObject(o);
        o->data_ext = d;
        d->kind = CRATE_ORDINARY;
        d->state = 1;
        // -1 means that nothing has claimed the solid yet. The push test relies on this to tell
        // the solids it reached from the one it didn't.
        d->holder = -1;
        d->reacts = reacts;
        d->events = 0;
        AddSolid(o, NAS_PUSHING);
        // The radius of 128 sets the contact distance in the push test: 200 for the penguin plus
        // 128 makes 328.
        SetEngineColBox(o->first_engine, 0, 0, 0, 128, -256, COLBOX_SOLID);
        return o;
    }
};

// --- The penguin -----------------------------------------------------------------------------

TEST_F(PlomHazard, PenguinStartsAsleepAtTheCentre)
{
    // Created off the centre on purpose, so the move to (0, 0) by the first plot call shows.
    NasObject *p = make(PLOM_PENGUIN_TYPE, 300, 300);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(PlomPenguinEng, p->first_engine);
    ASSERT_EQ(PlomPenguinObj, crate_data(p));
    EXPECT_EQ(PlomPenguinObj->kind, KIND_PENGUIN);
    // Creation allows hits only. The first plot call adds touches when it puts the penguin to
    // sleep.
    EXPECT_EQ(PlomPenguinObj->reacts, REACT_HIT);
    EXPECT_TRUE(p->flags & NAS_PUSHING) << "the penguin is a solid";
    PlotPlomPenguin(p);
    EXPECT_EQ(PlomPenguinObj->state, PENGUIN_ASLEEP);
    EXPECT_EQ(PlomPenguinObj->reacts, REACT_HIT | REACT_TOUCH);
    EXPECT_EQ(p->first_engine->position.x, 0);
    EXPECT_EQ(p->first_engine->position.z, 0);
    EXPECT_EQ(p->first_engine->rs.angles.y, 227);
    EXPECT_EQ(p->first_engine->first_sub->frame, PENGUIN_FRAME);
}

// Calls the plot function first without an event and then with one, so that the waking and the
// stopped rain can be put down to the hit.
TEST_F(PlomHazard, HittingTheSleepingPenguinStopsTheRainAndWakesIt)
{
    NasObject *p = make(PLOM_PENGUIN_TYPE);
    ASSERT_NE(p, nullptr);
    PlotPlomPenguin(p);
    CrateData *d = PlomPenguinObj;
    PlomRainCount = 5;
    PlomRainTimer = 100;
    PlotPlomPenguin(p);
    EXPECT_EQ(d->state, PENGUIN_ASLEEP) << "no hit, no waking";
    EXPECT_EQ(PlomRainCount, 5);

    // Stands in for the collision code: the event bit reports the hit and holder names hero 2 as
    // the one who made it.
    d->events |= EVENT_HIT;
    d->holder = 2;
    PlotPlomPenguin(p);
    EXPECT_EQ(d->state, PENGUIN_WAKING);
    EXPECT_EQ(d->timer, 60);
    EXPECT_EQ(PlomRainCount, 0);
    EXPECT_EQ(PlomRainTimer, 700) << "expected the rain put off by 600 frames";
    EXPECT_EQ(SfxLastAsked, 1062);

    // The wake list reports its end on its 60th call; the hit's frame made the first.
    int calls = 1;
    // The limit of 200 turns a penguin that never wakes into a failed count instead of an endless
    // loop.
    while (d->state == PENGUIN_WAKING && calls < 200) {
        PlotPlomPenguin(p);
        calls++;
    }
    EXPECT_EQ(calls, PenguinWakeCalls) << "expected the spin to start on the wake list's last call";
    EXPECT_EQ(d->state, PENGUIN_SPINNING);
    // The call that ends the waking only loads the countdown. The first step of the orbit comes
    // with the next call.
    EXPECT_EQ(penguin_countdown(p), PENGUIN_SPIN_START);
    EXPECT_EQ(SfxLastAsked, 1063);
}

// The radius is sine * 3 / 8, capped at 1280, which sines above 3413 reach. The orbit step is 40
// plus a 64th of what the radius lacks to 1280, so the penguin turns faster near the centre.
TEST_F(PlomHazard, SpinRadiusAndOrbitStep)
{
    // Sines of the table (x 4096, rounded): sin 2044 = 25, sin 512 = 2896, sin 600 = 3260,
    // sin 700 = 3600, sin 1024 = 4096.
    struct Case {
        // a is the spin's countdown used as an angle in a circle of 4096. Running from 2048 down
        // to 0 it covers half a circle, so the radius grows from nothing, peaks and shrinks back.
        int32_t a, radius, step;
    } cases[] = {
        {2044, 9, 59},    // 25 * 3 / 8 = 9; 40 + 1271 / 64
        {1024, 1280, 40}, // the full circle
        {700, 1280, 40},  // 3600 is above 3413
        {600, 1222, 40},  // 3260 * 3 / 8; 40 + 58 / 64
        {512, 1086, 43},  // 2896 * 3 / 8; 40 + 194 / 64
        {0, 0, 60},
    };
    for (const Case &c : cases) {
        const int32_t r = penguin_spin_radius(c.a);
        EXPECT_EQ(r, c.radius) << "countdown " << c.a << ": expected radius " << c.radius << ", got " << r;
        const int32_t s = penguin_orbit_step(r);
        EXPECT_EQ(s, c.step) << "countdown " << c.a << ": expected step " << c.step << ", got " << s;
    }
}

TEST_F(PlomHazard, SpinningPenguinOrbitsThenSettles)
{
    NasObject *p = make(PLOM_PENGUIN_TYPE);
    ASSERT_NE(p, nullptr);
    PlotPlomPenguin(p);
    CrateData *d = PlomPenguinObj;
    EngineRecord *e = p->first_engine;
    d->state = PENGUIN_SPINNING;
    // Both events are set beforehand to prove that settling clears them. Left over, they could
    // wake the penguin again at once.
    d->events = EVENT_HIT | EVENT_TOUCHED;
    penguin_countdown(p) = PENGUIN_SPIN_START;
    penguin_orbit(p) = 0;

    // First frame: a = 2044, r = 9, angle 59 (sin 370, cos 4079): x = 3330 >> 12, z = 36711 >> 12.
    PlotPlomPenguin(p);
    EXPECT_EQ(penguin_countdown(p), 2044);
    EXPECT_EQ(penguin_orbit(p), 59);
    EXPECT_EQ(e->position.x, 0);
    EXPECT_EQ(e->position.z, 8);
    // The body turns 455 a frame from its resting angle of 227, apart from the 59 by which the
    // orbit advances.
    EXPECT_EQ(e->rs.angles.y, 227 + 455);
    EXPECT_EQ(e->first_sub->frame, PENGUIN_SPIN_FRAME);

    // Halfway (a = 1024) it runs the full 1280 circle.
    while (penguin_countdown(p) > 1024)
        PlotPlomPenguin(p);
    const int32_t at = mode_xz_distance(e->position.x, e->position.z);
    // The tolerance takes up the fractions lost when the position is shifted down to whole units.
    EXPECT_NEAR(at, 1280, 12) << "expected the penguin on the 1280 circle";

    // 512 frames in all; on the last it is back at the centre and settles.
    int frames = 1 + (2044 - 1024) / 4;
    // 256 frames have passed here, the first one and 255 steps of 4 from 2044 to 1024. The other
    // 256 bring the countdown to 0.
    while (d->state == PENGUIN_SPINNING && frames < 600) {
        PlotPlomPenguin(p);
        frames++;
    }
    EXPECT_EQ(frames, 512);
    // The spin ends in the start state, not asleep, so one more call is needed before the penguin
    // can be hit again.
    EXPECT_EQ(d->state, PENGUIN_START);
    EXPECT_EQ(d->events & (EVENT_HIT | EVENT_TOUCHED), 0);
    EXPECT_EQ(e->position.x, 0);
    EXPECT_EQ(e->position.z, 0);
    PlotPlomPenguin(p);
    EXPECT_EQ(d->state, PENGUIN_ASLEEP) << "expected it asleep again, ready for the next hit";
}

TEST_F(PlomHazard, PenguinStopsWhenTheRoundIsDecided)
{
    NasObject *p = make(PLOM_PENGUIN_TYPE);
    ASSERT_NE(p, nullptr);
    PlotPlomPenguin(p);
    PlomPenguinObj->state = PENGUIN_SPINNING;
    penguin_countdown(p) = 1000;
    // The flag is raised in mid-spin. The next call must stop the penguin before it steps the
    // countdown or turns the body, so both keep their values.
    GameInfoState.ExitFlags |= 0x0800;
    PlotPlomPenguin(p);
    EXPECT_EQ(PlomPenguinObj->state, PENGUIN_STOPPED);
    EXPECT_EQ(penguin_countdown(p), 1000) << "a stopped penguin spins no further";
    EXPECT_EQ(p->first_engine->rs.angles.y, 227);
}

TEST_F(PlomHazard, PushKnocksHeroesBack)
{
    NasObject *p = make(PLOM_PENGUIN_TYPE);
    ASSERT_NE(p, nullptr);
    EngineRecord *e = p->first_engine;
    e->position = {1000, World_floor_level, 0};
    SetEngineColBox(e, 0, 0, 0, 200, -300, 0x400 | COLBOX_SOLID);
    park_hero(0, 1000, 150);   // 150 < 200 + 100: hit
    park_hero(1, 1000, -400);  // 400: out of reach
    park_hero(2, 1150, 0);     // in reach but high above the penguin
    // 800 above the floor is clear of the penguin's box, which is 300 high, so distance on the
    // ground alone must not count as contact.
    Heroes[2].model_engine->position.y = World_floor_level - 800;
    park_hero(3, 1200, 100);   // in reach, but not collidable
    // At (200, 100) from the penguin the hero is about 224 away, within the reach of 300, so this
    // status bit is what spares it.
    Heroes[3].status = 0x0800;

    PlomPenguinPush(e);
    ASSERT_NE(Heroes[0].motion, nullptr);
    // The direction comes from the penguin's offset from the arena's centre, (1000, 0), which is a
    // quarter of the 4096 circle. The line from the penguin to the hero runs along z and would
    // give another angle.
    EXPECT_EQ(Heroes[0].motion->push_direction, 1024) << "expected get_angle of the penguin's place";
    EXPECT_EQ(Heroes[0].motion->push_speed, 96);
    EXPECT_EQ(Heroes[0].hit_flags, 0x8005);
    EXPECT_EQ(Heroes[0].hit_sound, 1094);
    EXPECT_EQ(Heroes[0].hit_attacker, -1);
    for (int h = 1; h < 4; h++) {
        EXPECT_EQ(Heroes[h].hit_flags, 0) << "hero " << h << " was hit";
        EXPECT_EQ(Heroes[h].motion->push_speed, 0) << "hero " << h << " was pushed";
    }
}

// Solids within reach are moved straight out to the contact distance. The event they get depends
// on what they react to, so one solid takes hits, another takes touches and a third stands out of
// reach.
TEST_F(PlomHazard, PushMovesSolidsOutAndMarksThem)
{
    NasObject *p = make(PLOM_PENGUIN_TYPE);
    ASSERT_NE(p, nullptr);
    EngineRecord *e = p->first_engine;
    e->position = {1000, World_floor_level, 0};
    SetEngineColBox(e, 0, 0, 0, 200, -300, 0x400 | COLBOX_SOLID);
    NasObject *hit = solid(1100, 0, REACT_GRAB | REACT_HIT);
    NasObject *touched = solid(1000, -150, REACT_TOUCH);
    // 400 from the penguin is beyond the contact distance of 328, so this solid must keep its
    // place, events and holder.
    NasObject *far = solid(1400, 0, REACT_HIT);
    ASSERT_TRUE(hit && touched && far);

    PlomPenguinPush(e);
    // Contact distance 200 + 128 along the line from the penguin.
    EXPECT_EQ(hit->first_engine->position.x, 1328);
    EXPECT_EQ(hit->first_engine->position.z, 0);
    // 6 is no hero's number, since heroes run from 0 to 3, so the push isn't credited to a player.
    EXPECT_EQ(crate_data(hit)->holder, 6);
    EXPECT_EQ(crate_data(hit)->events, EVENT_HIT);
    EXPECT_EQ(touched->first_engine->position.x, 1000);
    // This solid lay 150 away on the negative z side and keeps that side: it goes to -328, not to
    // the nearer-looking positive one.
    EXPECT_EQ(touched->first_engine->position.z, -328);
    EXPECT_EQ(crate_data(touched)->holder, 6);
    EXPECT_EQ(crate_data(touched)->events, EVENT_TOUCHED);
    EXPECT_EQ(far->first_engine->position.x, 1400);
    EXPECT_EQ(crate_data(far)->events, 0);
    EXPECT_EQ(crate_data(far)->holder, -1);
}

TEST_F(PlomHazard, SnowMarksOnTheGrid)
{
    // Cleared before the penguin is made, because creating it already marks the sixteen cells
    // round the centre.
    std::memset(ArenaGrid, 0, sizeof ArenaGrid);
    NasObject *p = make(PLOM_PENGUIN_TYPE);
    ASSERT_NE(p, nullptr);
    for (int row = 8; row <= 11; row++)
        for (int col = 8; col <= 11; col++) {
            const int v = ArenaGrid[row * ARENA_GRID_SIDE + col];
            EXPECT_EQ(v & 0xFF, 240) << "cell " << col << ", " << row;
        }
    // Away from the centre, at (1000, 1000): the cells under (872..1128, 872..1128) are
    // columns 13 and 14, rows 5 and 6.
    std::memset(ArenaGrid, 0, sizeof ArenaGrid);
    PlomPenguinEng->position = {1000, World_floor_level, 1000};
    PlomPenguinMarkGrid();
    // The loops take in a ring of one cell round the expected two by two block, so a mark that is
    // too wide or shifted fails too.
    for (int row = 4; row <= 7; row++)
        for (int col = 12; col <= 15; col++) {
            const bool marked = (ArenaGrid[row * ARENA_GRID_SIDE + col] & 0x40) != 0;
            const bool expected = (row == 5 || row == 6) && (col == 13 || col == 14);
            EXPECT_EQ(marked, expected) << "cell " << col << ", " << row;
        }
    EXPECT_EQ(ArenaGrid[0], 0);
}

// --- Snow glints -----------------------------------------------------------------------------

TEST_F(PlomHazard, GlintTimingByHand)
{
    NasObject *g = make(PLOM_GLINT_TYPE);
    ASSERT_NE(g, nullptr);
    GlintRecord *r = glint_record(g);
    ASSERT_NE(r, nullptr);
    SubObject *sub = g->first_engine->first_sub;
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->flags & SUB_VISIBLE);
    // Each glint has its own countdown, and entry 0 belongs to the first sub-object. Two calls use
    // up the 2, and the third finds 0 and switches the glint on.
    r->countdown[0] = 2;
    PlotSnowGlint(g);
    PlotSnowGlint(g);
    EXPECT_FALSE(sub->flags & SUB_VISIBLE) << "a countdown of 2 hides it two frames more";
    PlotSnowGlint(g);
    EXPECT_TRUE(sub->flags & SUB_VISIBLE);
    EXPECT_EQ(sub->frame, 0x2001);
    // Random (3) gives 0 to 2, and the frame that switches the glint on counts as shown too, so a
    // run lasts 1 to 3 frames. Hidden runs reach 15 in the same way.
    EXPECT_LT(r->countdown[0], 3) << "shown for Random (3)";
    r->countdown[0] = 1;
    PlotSnowGlint(g);
    EXPECT_TRUE(sub->flags & SUB_VISIBLE);
    PlotSnowGlint(g);
    EXPECT_FALSE(sub->flags & SUB_VISIBLE);
    EXPECT_LT(r->countdown[0], 15) << "hidden for Random (15)";
}

TEST_F(PlomHazard, GlintsSparkleAllOverTheSnow)
{
    NasObject *g = make(PLOM_GLINT_TYPE);
    ASSERT_NE(g, nullptr);
    int subs = 0;
    for (SubObject *s = g->first_engine->first_sub; s; s = s->next)
        subs++;
    ASSERT_EQ(subs, 10);
    int shown_run[10] = {}, hidden_run[10] = {}, shows[10] = {};
    int longest_shown = 0, longest_hidden = 0;
    // A cycle averages 2 shown and 8 hidden frames, so 900 frames give each glint about 90
    // showings, well above the 40 asked for below.
    for (int f = 0; f < 900; f++) {
        PlotSnowGlint(g);
        int i = 0;
        for (SubObject *s = g->first_engine->first_sub; s; s = s->next, i++) {
            if (s->flags & SUB_VISIBLE) {
                if (shown_run[i] == 0)
                    shows[i]++;
                shown_run[i]++;
                if (hidden_run[i] > longest_hidden)
                    longest_hidden = hidden_run[i];
                hidden_run[i] = 0;
                EXPECT_TRUE(s->x >= -1920 && s->x <= 1919 && s->z >= -1920 && s->z <= 1919)
                    << "glint at " << s->x << ", " << s->z;
            } else {
                hidden_run[i]++;
                // A run is measured when it ends, so one still open at the last frame is left out.
                if (shown_run[i] > longest_shown)
                    longest_shown = shown_run[i];
                shown_run[i] = 0;
            }
        }
    }
    // Equality checks both ways: no run is too long, and the longest allowed length does turn up.
    EXPECT_EQ(longest_shown, 3) << "expected shown runs of 1 to 3 frames";
    EXPECT_EQ(longest_hidden, 15) << "expected hidden runs of 1 to 15 frames";
    for (int i = 0; i < 10; i++)
        EXPECT_GT(shows[i], 40) << "glint " << i << " showed only " << shows[i] << " times";
}

// --- The tumbler -----------------------------------------------------------------------------

struct TumblerCase {
    int32_t from_x, from_z, hero_x, hero_z;
};

TEST_F(PlomHazard, TumblerLandsOnAStillHero)
{
    // From the floor with 160 up and 6 a frame: 26 frames up (2054 units), the top, 26 down.
    const TumblerCase cases[] = {
        {0, 0, 0, -2120},       // 2120 / 53 = 40
        {-1792, 1792, 1500, -900},
        {1536, -1536, 1400, -1300},
        {0, 0, 1700, 1700},
    };
    for (const TumblerCase &c : cases) {
        NasObject *t = make(PLOM_TUMBLER_TYPE);
        ASSERT_NE(t, nullptr);
        EngineRecord *e = t->first_engine;
        e->position = {c.from_x, World_floor_level, c.from_z};
        park_hero(0, c.hero_x, c.hero_z);
        MotionRecord *m = (MotionRecord *)FindExtension(t, EXT_MOTION);
        ASSERT_NE(m, nullptr);
        PlomTumblerAim(e, m, 0);
        if (c.hero_z == -2120) {
            EXPECT_EQ(m->h_speed, 40) << "expected 2120 units over 53 frames";
        }
        int frames = 1;
        // GravitateNas returns true on the call that lands the tumbler. That call never reaches
        // the loop body, so the count starts at 1.
        while (!GravitateNas(t) && frames < 200)
            frames++;
        // After 52 frames the height is 160 * 52 - 6 * 1378 = 52, still in the air. The 53rd would
        // take it to -106, below the floor, so it lands.
        EXPECT_EQ(frames, 53);
        // The speed is a whole number of units a frame, so dividing by 53 can lose up to 52 units
        // over the flight. Rounded angles add a little more.
        EXPECT_LE(std::abs(e->position.x - c.hero_x), 64)
            << "from " << c.from_x << ", " << c.from_z << ": expected x " << c.hero_x << ", got " << e->position.x;
        EXPECT_LE(std::abs(e->position.z - c.hero_z), 64)
            << "from " << c.from_x << ", " << c.from_z << ": expected z " << c.hero_z << ", got " << e->position.z;
        KillNAS(t);
    }
}

// y grows downward, so +300 is under the floor. The flight time must still come out as 53 frames,
// or the speed for 2120 units would not be 40.
TEST_F(PlomHazard, TumblerBelowTheFloorAimsFromJustAboveIt)
{
    NasObject *t = make(PLOM_TUMBLER_TYPE);
    ASSERT_NE(t, nullptr);
    EngineRecord *e = t->first_engine;
    e->position = {0, World_floor_level + 300, 0};
    park_hero(0, 0, -2120);
    MotionRecord *m = (MotionRecord *)FindExtension(t, EXT_MOTION);
    PlomTumblerAim(e, m, 0);
    EXPECT_EQ(m->h_speed, 40) << "expected the 53 frames of a leap from the floor";
}

TEST_F(PlomHazard, TumblerStartsHiddenAtItsMapPoint)
{
    // Set before the tumbler is made, because creation takes its place from this map point and
    // ignores the 0, 0 that make passes.
    MapPoints[TUMBLER_MAP_POINT] = {640, World_floor_level, -384, {0, 0, 0}};
    NasObject *t = make(PLOM_TUMBLER_TYPE);
    ASSERT_NE(t, nullptr);
    EngineRecord *e = t->first_engine;
    EXPECT_EQ(e->position.x, 640);
    EXPECT_EQ(e->position.z, -384);
    EXPECT_FALSE(e->flags & ENG_VISIBLE);
    EXPECT_EQ(crate_data(t)->kind, CRATE_TOUCHY);
    EXPECT_EQ(crate_data(t)->holder, -1);
    // It leaps once its effect has gone.
    while (NasObject *fx = t->family_next)
        KillNAS(fx);
    // With the effects killed, the first call moves on to aiming, and the second aims, shows the
    // tumbler and launches it.
    PlotTumbler(t);
    EXPECT_EQ(tumbler_state(t), TUMBLER_AIMING);
    PlotTumbler(t);
    EXPECT_EQ(tumbler_state(t), TUMBLER_FLYING);
    EXPECT_TRUE(e->flags & ENG_VISIBLE);
    EXPECT_EQ(SfxLastAsked, 1033);
    const LongVector &h = Heroes[0].model_engine->position;
    // The angle is taken from the tumbler's place less the hero's: hero 0 stands at (-1800, 1800),
    // so the arguments are 2440 and -2184.
    EXPECT_EQ(e->rs.angles.y, get_angle(640 - h.x, -384 - h.z) & 0xFFF) << "expected it to leap at hero 0";
}

// The draw is between heroes 0 and 1, one from each pair. If the drawn hero is out (0x2000), its
// partner becomes the target. The parked heroes all lie at different angles from the origin, so
// the angle tells which one was chosen.
TEST_F(PlomHazard, TumblerTargetInATeamGame)
{
    GameInfoState.Teams = 1;
    Heroes[0].partner = 2, Heroes[2].partner = 0;
    Heroes[1].partner = 3, Heroes[3].partner = 1;
    struct Case {
        uint16_t status0, status1;
        int expect_partner; // 1: the drawn hero is out, its partner is the target
    } cases[] = {{0, 0, 0}, {0x2000, 0x2000, 1}};
    for (const Case &c : cases) {
        for (int draw = 0; draw < 6; draw++) {
            NasObject *t = make(PLOM_TUMBLER_TYPE);
            ASSERT_NE(t, nullptr);
            EngineRecord *e = t->first_engine;
            e->position = {0, World_floor_level, 0};
            tumbler_state(t) = TUMBLER_AIMING;
            Heroes[0].status = c.status0;
            Heroes[1].status = c.status1;
            // Draws the number PlotTumbler is about to draw, then puts the seeds back so that it
            // gets the same one. Another random draw between here and that call would break the
            // prediction.
            const uint32_t a = RandomSeedA, b = RandomSeedB;
            const int drawn = Random(2);
            SetRandomSeed(a, b);
            const int target = c.expect_partner ? Heroes[drawn].partner : drawn;
            PlotTumbler(t);
            const LongVector &h = Heroes[target].model_engine->position;
            EXPECT_EQ(e->rs.angles.y, get_angle(-h.x, -h.z) & 0xFFF)
                << "drawn " << drawn << ": expected it to leap at hero " << target;
            KillNAS(t);
        }
    }
}

TEST_F(PlomHazard, TumblerWithNoTargetBurstsAtOnce)
{
    // The other three heroes are still in play, but outside a team game the tumbler doesn't turn
    // to them when hero 0 is out.
    Heroes[0].status = 0x2000;
    NasObject *t = make(PLOM_TUMBLER_TYPE);
    ASSERT_NE(t, nullptr);
    tumbler_state(t) = TUMBLER_AIMING;
    PlotTumbler(t);
    EXPECT_FALSE(t->status & NAS_ALIVE) << "expected the tumbler to burst and end";
}

TEST_F(PlomHazard, TumblerBurstsWhereItLands)
{
    NasObject *t = make(PLOM_TUMBLER_TYPE);
    ASSERT_NE(t, nullptr);
    t->first_engine->position = {0, World_floor_level, 0};
    park_hero(0, 900, 900);
    tumbler_state(t) = TUMBLER_AIMING;
    int frames = 0;
    // The burst must come from the plot function itself. The limit of 200 only keeps a tumbler
    // that never lands from hanging the test.
    while ((t->status & NAS_ALIVE) && frames < 200) {
        PlotTumbler(t);
        frames++;
    }
    EXPECT_EQ(frames, 54) << "one frame to leap, 53 in the air";
    EXPECT_FALSE(t->status & NAS_ALIVE);
}

// --- The boing -------------------------------------------------------------------------------

TEST_F(PlomHazard, BoingPlaysAboveItsPlaceAndEnds)
{
    NasObject *b = make(PLOM_BOING_TYPE, 100, 200);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->first_engine->position.y, World_floor_level - 256);
    // The boing lives through eleven calls and ends on the twelfth. The assertion stops at the
    // first early end, so an ended object isn't plotted again.
    for (int i = 0; i < 11; i++) {
        PlotBoing(b);
        ASSERT_TRUE(b->status & NAS_ALIVE) << "ended after " << i + 1 << " frames";
    }
    PlotBoing(b);
    EXPECT_FALSE(b->status & NAS_ALIVE);
}

} // namespace

} // namespace plomtest

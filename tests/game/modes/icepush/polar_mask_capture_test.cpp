// The melting mask's catch on level 20, worked out by hand: who it catches and when, what each
// of its four effects does at the catch, in its first part and in its undo (the shrink back,
// the transmuted hero let go, the ring carried to the weight, the snowball sent to the centre),
// the drift home, and its marker, glow and ring.
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/modes/icepush/polar_melt.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "polar_fixture.h"

namespace polartest {

// Each corner is about 2121 from the centre, far outside the catch distance of 320, so a hero left
// here can't be caught by accident and a test moves in just the one it is about.
constexpr LongVector Corners[4] = {{-1500, 0, -1500}, {1500, 0, -1500}, {-1500, 0, 1500}, {1500, 0, 1500}};

// Puts a melting mask at the centre of level 20 and drives it by hand. The tests set the catch's
// state in b (victim, state, effect, countdowns) and the timer and goal in m, then call the catch,
// the hold or the whole frame directly and compare the heroes and records. The level is chosen in
// the constructor because that runs before SetUp.
struct PolarMaskCatch : PolarLevel {
    NasObject *mask = nullptr;
    EngineRecord *e = nullptr;
    BeamRecord *b = nullptr;
    MaskRecord *m = nullptr;
    PolarMaskCatch() { level = POLAR_LEVEL_MELT; }
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Corners);
        mask = CreateNAS(0, -600, 0, POLAR_MASK_TYPE, NAS_CREATE_DEFAULT);
        // A failed ASSERT here leaves SetUp at once and the test body is not run, so the pointers
        // below can be used without further checks.
        ASSERT_NE(mask, nullptr);
        e = mask->first_engine;
        m = polar_mask_record(mask);
        b = (BeamRecord *)FindExtension(mask, POLAR_BEAM_EXT_TYPE);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(b, nullptr);
        // A new mask starts out pausing with 90 frames to wait. Setting it flying with the
        // interval at -1 lets it catch from the first call; at 0 it would still count as cooling
        // down.
        b->state = MASK_FLYING;
        b->interval = -1;
    }
    void TearDown() override
    {
        // Cleared by hand before the base tears the level down, so that no later test reaches this
        // mask's segments through the global.
        PolarMeltSectors = nullptr;
        PolarLevel::TearDown();
    }
    // The heroes back in the corners, idle and still (the mask stays).
    static void reset()
    {
        // Mass, PolarHeroMass and scale are not put back here; a test that depends on one of them
        // sets it again after the call.
        for (int h = 0; h < 4; h++) {
            Heroes[h].status = 0;
            Heroes[h].model_engine->position = Corners[h];
            SetHeroAction(h, POLAR_ACT_IDLE);
            HeroMotion *mo = Heroes[h].motion;
            mo->x_velocity = mo->z_velocity = mo->x_target = mo->z_target = 0;
        }
    }
    // Height goes back to 0 as well, which undoes a snowball's raise left by an earlier case.
    static void put(int h, int32_t x, int32_t z) { Heroes[h].model_engine->position = {x, 0, z}; }
    // Hero v held with its effect's first part about to play (or done, phase -1).
    void held(int v, int32_t effect, int32_t phase_left, int32_t interval)
    {
        // Stands in for a catch that has already happened, with no delay, so the next hold acts at
        // once. The timer of 60 keeps the mask from drifting home during short tests. The ring's
        // carrier is not set: a test that starts in the middle of a carry must fill in carried and
        // carry itself.
        b->victim = v;
        b->state = MASK_HOLDING;
        b->effect = effect;
        // phase is the first part still owed and release the undo still owed; each holds the
        // effect's number, or -1 once it is done.
        b->phase[v] = phase_left ? effect : -1;
        b->release[v] = effect;
        b->delay = 0;
        b->interval = interval;
        m->meltTimer = 60;
    }
    // Reading x is enough, since set_scale gives all three axes the same value.
    int32_t scale(int h) const { return Heroes[h].model_engine->rs.scale.x; }
    void set_scale(int h, int32_t s)
    {
        Heroes[h].model_engine->rs.scale = {s, s, s};
        Heroes[h].model_engine->rs.scale_on = 1;
    }
};

// The catch distance is strict: 320 squared is 102400, so 319 off (101761) and 226, 226 off
// (102152) are caught while exactly 320 is not. The interval must also be below 0, the mask flying
// or pausing, the round undecided and the hero not out.
TEST_F(PolarMaskCatch, WhoIsCaughtAndWhen)
{
    struct Case {
        const char *what;
        int32_t x, z;     // hero 0 (the others in the corners, far off)
        int32_t interval, state, clock, out;
        int32_t caught;   // 1: hero 0 is
    } cases[] = {
        {"319 off", 319, 0, -1, MASK_FLYING, 0, 0, 1},
        {"320 off", 320, 0, -1, MASK_FLYING, 0, 0, 0},
        {"226, 226 off (102152)", 226, 226, -1, MASK_FLYING, 0, 0, 1},
        {"cooling down", 100, 0, 0, MASK_FLYING, 0, 0, 0},
        {"melting", 100, 0, -1, MASK_MELTING, 0, 0, 0},
        {"leaving", 100, 0, -1, MASK_LEAVING, 0, 0, 0},
        {"pausing with its pause run out", 100, 0, -5, MASK_PAUSING, 0, 0, 1},
        {"the round decided", 100, 0, -1, MASK_FLYING, 1, 0, 0},
        {"out", 100, 0, -1, MASK_FLYING, 0, 1, 0},
    };
    for (const Case &c : cases) {
        reset();
        put(0, c.x, c.z);
        Heroes[0].status = c.out ? HERO_OUT : 0;
        // A speed to lose, so that the check for 0 after the catch proves the hero was stopped.
        Heroes[0].motion->x_velocity = 40;
        // A catch in the case before leaves its victim and the holding state behind, so both are
        // set afresh each time.
        b->victim = -1;
        b->interval = c.interval;
        b->state = c.state;
        PolarClock = c.clock;
        // Returns the number of the hero caught, or -1 for nobody.
        const int32_t got = polar_mask_catch(mask, b, m);
        EXPECT_EQ(got, c.caught ? 0 : -1) << c.what;
        if (c.caught) {
            EXPECT_EQ(b->victim, 0) << c.what;
            EXPECT_EQ(b->state, MASK_HOLDING) << c.what;
            // Through action 79 (in the beam), whose enter stands the hero idle at once.
            EXPECT_EQ(Heroes[0].action, POLAR_ACT_IDLE) << c.what;
            EXPECT_EQ(Heroes[0].motion->x_velocity, 0) << c.what;
            EXPECT_EQ(b->delay, 15);
            EXPECT_EQ(m->meltTimer, 60);
            // Both parts are owed from the moment of the catch: the effect's first part once the
            // delay is over, and its undo once the interval has run out.
            EXPECT_EQ(b->phase[0], b->effect);
            EXPECT_EQ(b->release[0], b->effect);
        } else {
            EXPECT_EQ(b->victim, -1) << c.what;
        }
        // The clock is a global; left at 1 it would make the round look decided to whatever runs
        // next.
        PolarClock = 0;
    }
}

// The effect is drawn at random, so the catch is repeated over 79 seeds and each result is held
// against the row of the effect that came up.
TEST_F(PolarMaskCatch, EachEffectsCatch)
{
    struct Row {
        int32_t effect, low, high; // the cool-down's range
        int32_t mass, force;       // 0: left as they were
    } rows[] = {
        {BEAM_SHRINK, 150, 209, 80, 64},
        {BEAM_TRANSMUTE, 90, 149, 0, 0},
        {BEAM_WEIGHT, 330, 330, 0, 0},
        {MASK_SNOWBALL, 300, 359, 400, 16},
    };
    int seen[4] = {0, 0, 0, 0};
    for (uint32_t seed = 1; seed < 80; seed++) {
        reset();
        put(2, 100, 100);
        // 256 and 99 appear nowhere in the rows, so a value the effect should leave alone can be
        // told from one it wrote.
        Heroes[2].motion->mass = 256;
        PolarHeroMass[2] = 99;
        b->victim = -1;
        b->state = MASK_FLYING;
        b->interval = -1;
        SetRandomSeed(seed, seed * 7 + 3);
        ASSERT_EQ(polar_mask_catch(mask, b, m), 2);
        int r = 0;
        while (r < 4 && rows[r].effect != b->effect)
            r++;
        // An effect outside the table leaves r at 4; stopping here keeps the checks below from
        // reading past the rows.
        ASSERT_LT(r, 4) << "effect " << b->effect;
        EXPECT_EQ(b->effect, PazoMaskFrames[b->draw]);
        seen[r]++;
        EXPECT_GE(b->interval, rows[r].low) << b->effect;
        EXPECT_LE(b->interval, rows[r].high) << b->effect;
        EXPECT_EQ(Heroes[2].motion->mass, rows[r].mass ? rows[r].mass : 256) << b->effect;
        EXPECT_EQ(PolarHeroMass[2], rows[r].force ? rows[r].force : 99) << b->effect;
    }
    // Without this a row whose effect never came up would pass unchecked.
    for (int r = 0; r < 4; r++)
        EXPECT_GT(seen[r], 0) << "effect " << rows[r].effect << " never drawn";
    EXPECT_EQ(PazoMaskFrames[0], BEAM_SHRINK);
    EXPECT_EQ(PazoMaskFrames[1], MASK_SNOWBALL);
    EXPECT_EQ(PazoMaskFrames[2], BEAM_TRANSMUTE);
    EXPECT_EQ(PazoMaskFrames[3], BEAM_WEIGHT);
}

// Fourteen calls bring the delay from 15 to 1 with the first part still owed; the fifteenth uses
// up the last frame and plays the part in the same call.
TEST_F(PolarMaskCatch, TheFirstPartWaitsFifteenFrames)
{
    put(1, 0, 100);
    held(1, BEAM_TRANSMUTE, 1, 100);
    b->delay = 15;
    for (int i = 0; i < 14; i++)
        polar_mask_hold(mask, b, m);
    EXPECT_EQ(b->phase[1], BEAM_TRANSMUTE);
    polar_mask_hold(mask, b, m);
    EXPECT_EQ(b->phase[1], -1);
    EXPECT_EQ(Heroes[1].action, POLAR_ACT_TRANSMUTE);
}

TEST_F(PolarMaskCatch, TheFirstParts)
{
    // The shrink: 256 a frame from 4096; at 2560 (six frames) it is below 2561 and ends.
    put(0, 1000, 0);
    // With 100 frames of interval left the undo can't begin, so the scale shows the shrinking
    // alone.
    held(0, BEAM_SHRINK, 1, 100);
    set_scale(0, 4096);
    for (int i = 1; i <= 5; i++) {
        polar_mask_hold(mask, b, m);
        EXPECT_EQ(scale(0), 4096 - 256 * i);
    }
    // After five frames the scale is 2816, not yet below 2561, so the part is still owed.
    EXPECT_EQ(b->phase[0], BEAM_SHRINK);
    polar_mask_hold(mask, b, m);
    EXPECT_EQ(scale(0), 2560);
    EXPECT_EQ(b->phase[0], -1);
    EXPECT_EQ(Heroes[0].action, POLAR_ACT_IDLE);

    // The weight: the ring over the hero (768 up for most characters), carried 300 frames.
    reset();
    put(0, 1000, 0);
    held(0, BEAM_WEIGHT, 1, 100);
    polar_mask_hold(mask, b, m);
    EXPECT_EQ(b->carried, 0);
    // The frame that puts the ring on does not count against the 300.
    EXPECT_EQ(b->carry, 300);
    ASSERT_NE(b->ring, nullptr);
    EXPECT_TRUE(b->ring->flags & ENG_VISIBLE);
    EXPECT_EQ(b->ring->position.x, 1000);
    // Up is negative y, so the rise is negated.
    EXPECT_EQ(b->ring->position.y, -polar_ring_rise(polar_character(0)));
    EXPECT_EQ(Heroes[0].action, POLAR_ACT_IDLE);

    // The snowball: raised 332, facing and sliding towards the centre at 64 a frame.
    struct Ball {
        // A full turn is 4096 and yaw 0 faces -z. From (1000, 0) the centre lies towards -x, a
        // quarter turn, hence 1024 and a velocity of -64 on x.
        int32_t x, z, yaw, vx, vz;
    } balls[] = {{1000, 0, 1024, -64, 0}, {0, -1000, 2048, 0, 64}, {-1000, 0, 3072, 64, 0}};
    for (const Ball &c : balls) {
        reset();
        put(3, c.x, c.z);
        held(3, MASK_SNOWBALL, 1, 100);
        polar_mask_hold(mask, b, m);
        EXPECT_EQ(Heroes[3].action, POLAR_ACT_SNOWBALL);
        EXPECT_EQ(Heroes[3].model_engine->position.y, -332);
        EXPECT_EQ(Heroes[3].model_engine->rs.angles.y, c.yaw);
        EXPECT_EQ(Heroes[3].motion->direction, c.yaw);
        EXPECT_EQ(Heroes[3].motion->x_velocity, c.vx);
        // Target and velocity are equal, so the slide begins at full speed with nothing to build
        // up to.
        EXPECT_EQ(Heroes[3].motion->x_target, c.vx);
        EXPECT_EQ(Heroes[3].motion->z_velocity, c.vz);
        EXPECT_EQ(Heroes[3].motion->z_target, c.vz);
        EXPECT_EQ(b->phase[3], -1);
    }
}

// The undo waits for an interval below 0, judged before the frame's own countdown: a snowball at 0
// ends the call at -1 and is still held. A shrunk hero grows by 256 a frame and is let go once
// past 4095, so 2560 becomes 2816 and stays held, while 3840 becomes 4096 and is freed.
TEST_F(PolarMaskCatch, TheUndosFreeTheMask)
{
    struct Case {
        const char *what;
        int32_t effect, interval, action; // the hero's action before the frame
        int32_t scale;
        int32_t freed;                    // the mask flies again, the hero let go
        // Letting a snowball go adds 332 to y. The cases start at 0 and so end at 332; in play the
        // hero starts at -332 and comes back to the floor.
        int32_t action_after, y_after, scale_after;
    } cases[] = {
        {"transmuted, cooling down", BEAM_TRANSMUTE, 5, POLAR_ACT_TRANSMUTE, 4096, 0, POLAR_ACT_TRANSMUTE, 0, 4096},
        {"transmuted, cooled", BEAM_TRANSMUTE, -1, POLAR_ACT_TRANSMUTE, 4096, 1, POLAR_ACT_IDLE, 0, 4096},
        {"transmuted, already idle", BEAM_TRANSMUTE, -1, POLAR_ACT_IDLE, 4096, 1, POLAR_ACT_IDLE, 0, 4096},
        {"snowball, cooled", MASK_SNOWBALL, -1, POLAR_ACT_SNOWBALL, 4096, 1, POLAR_ACT_IDLE, 332, 4096},
        {"snowball, already idle: not lowered", MASK_SNOWBALL, -1, POLAR_ACT_IDLE, 4096, 1, POLAR_ACT_IDLE, 0, 4096},
        {"snowball, cooling down", MASK_SNOWBALL, 0, POLAR_ACT_SNOWBALL, 4096, 0, POLAR_ACT_SNOWBALL, 0, 4096},
        {"shrunk, growing", BEAM_SHRINK, -1, POLAR_ACT_IDLE, 2560, 0, POLAR_ACT_IDLE, 0, 2816},
        {"shrunk, grown back past 4095", BEAM_SHRINK, -1, POLAR_ACT_IDLE, 3840, 1, POLAR_ACT_IDLE, 0, 4096},
        {"shrunk, cooling down", BEAM_SHRINK, 3, POLAR_ACT_IDLE, 2560, 0, POLAR_ACT_IDLE, 0, 2560},
    };
    for (const Case &c : cases) {
        reset();
        put(1, 200, 0);
        SetHeroAction(1, c.action);
        // Zeroed after the action is set, so that y_after shows the hold's change and nothing from
        // entering the action.
        Heroes[1].model_engine->position.y = 0;
        set_scale(1, c.scale);
        // A value to be overwritten, so the restore checked below can be seen.
        PolarHeroMass[1] = 5;
        held(1, c.effect, 0, c.interval);
        polar_mask_hold(mask, b, m);
        EXPECT_EQ(b->victim, c.freed ? -1 : 1) << c.what;
        EXPECT_EQ(b->state, c.freed ? MASK_FLYING : MASK_HOLDING) << c.what;
        EXPECT_EQ(b->release[1], c.freed ? -1 : c.effect) << c.what;
        EXPECT_EQ(Heroes[1].action, c.action_after) << c.what;
        EXPECT_EQ(Heroes[1].model_engine->position.y, c.y_after) << c.what;
        EXPECT_EQ(scale(1), c.scale_after) << c.what;
        EXPECT_EQ(b->interval, c.interval - 1) << c.what;
        // The shrink and the snowball changed this value at the catch and must put the character's
        // own back, taken from every third entry of the table. The transmutation never touched it,
        // so there is nothing to restore.
        if (c.freed && c.effect != BEAM_TRANSMUTE) {
            EXPECT_EQ(PolarHeroMass[1], PolarHeroSfx[3 * polar_character(1)]) << c.what;
        }
    }
}

// The carry ends when its count runs out, the round is decided or the carrier is out. Just the
// first of these drops the weight and puts the hero out; all three free the mask and hide the
// ring.
TEST_F(PolarMaskCatch, TheRingIsCarriedToTheWeight)
{
    struct Case {
        const char *what;
        int32_t carry, clock, out_before;
        int32_t ended, out_after, action_after;
    } cases[] = {
        {"two frames left", 2, 0, 0, 0, 0, POLAR_ACT_IDLE},
        {"the last frame: the weight", 1, 0, 0, 1, 1, POLAR_ACT_WEIGHT},
        {"the round decided: no weight", 100, 1, 0, 1, 0, POLAR_ACT_IDLE},
        {"the carrier out: no weight", 100, 0, 1, 1, 1, POLAR_ACT_IDLE},
    };
    for (const Case &c : cases) {
        reset();
        put(2, -300, 400);
        held(2, BEAM_WEIGHT, 0, 50);
        // The first part is marked as done, so what it would have set up, the carrier, the count
        // and the visible ring, is filled in by hand.
        b->carried = 2;
        b->carry = c.carry;
        PolarClock = c.clock;
        Heroes[2].status = c.out_before ? HERO_OUT : 0;
        engine_show(b->ring, true);
        polar_mask_hold(mask, b, m);
        EXPECT_EQ(b->carried, c.ended ? BEAM_NOBODY : 2) << c.what;
        EXPECT_EQ(b->victim, c.ended ? -1 : 2) << c.what;
        EXPECT_EQ((Heroes[2].status & HERO_OUT) != 0, c.out_after == 1) << c.what;
        EXPECT_EQ(Heroes[2].action, c.action_after) << c.what;
        if (c.ended) {
            // Ending the carry starts a new cool-down of 210 in place of the 50 that was running.
            EXPECT_EQ(b->interval, 210) << c.what;
            EXPECT_EQ(b->state, MASK_FLYING) << c.what;
            EXPECT_FALSE(b->ring->flags & ENG_VISIBLE) << c.what;
        } else {
            EXPECT_EQ(b->carry, c.carry - 1);
            // The ring is moved onto its carrier on each frame of the carry.
            EXPECT_EQ(b->ring->position.x, -300);
            EXPECT_EQ(b->ring->position.z, 400);
            EXPECT_TRUE(b->ring->flags & ENG_VISIBLE);
        }
        PolarClock = 0;
    }
}

// The frame that takes the timer from 1 to 0 does not move the mask. After that each axis closes
// on 0 by 24 a frame: x goes 100, 76, 52, 28.
TEST_F(PolarMaskCatch, ItDriftsHomeOnceItsTimerHasRunOut)
{
    reset();
    put(1, 200, 0);
    SetHeroAction(1, POLAR_ACT_TRANSMUTE);
    held(1, BEAM_TRANSMUTE, 0, 50);
    e->position.x = 100;
    e->position.z = -50;
    m->meltTimer = 1;
    polar_mask_hold(mask, b, m);
    EXPECT_EQ(e->position.x, 100) << "the timer's last frame";
    polar_mask_hold(mask, b, m);
    EXPECT_EQ(e->position.x, 76);
    EXPECT_EQ(e->position.z, -26);
    polar_mask_hold(mask, b, m);
    polar_mask_hold(mask, b, m);
    EXPECT_EQ(e->position.x, 28);
    // z goes -50, -26, -2 and then stops at 0; a full step of 24 from -2 would have carried it
    // past the centre to 22.
    EXPECT_EQ(e->position.z, 0);
}

TEST_F(PolarMaskCatch, ItsMarkerGlowAndRing)
{
    NasObject *marker = polar_mask_marker(m);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(m->markerOnCamera, 1);
    bool listed = false;
    for (NasObject *o = HeadOfCameras; o; o = o->camera_next)
        listed |= o == marker;
    EXPECT_TRUE(listed);
    ASSERT_NE(b->ring, nullptr);
    // The ring exists from the start but stays hidden until a weight is put on a hero.
    EXPECT_FALSE(b->ring->flags & ENG_VISIBLE);
    EXPECT_EQ(b->ring->rs.scale.x, 512);
    EXPECT_EQ(b->ring->first_sub->frame, 0x2003);
    // Flying, the marker stands under the mask at 256 and the glow at 94.
    b->state = MASK_FLYING;
    b->interval = 10;
    e->position = {640, -600, -320};
    // x is already at its goal and z far from it, so the frame moves the mask by 32 along z alone
    // and can't bring it to its goal.
    m->goal_x = 640;
    m->goal_z = 2000;
    PlotPazoPolarMask(mask);
    ASSERT_NE(marker->first_engine, nullptr);
    EXPECT_EQ(marker->first_engine->position.x, 640);
    EXPECT_EQ(marker->first_engine->position.y, 256);
    // The marker is placed after the mask has moved, so it stands at -288 and not at the -320 the
    // frame began with.
    EXPECT_EQ(marker->first_engine->position.z, -320 + 32);
    // The glow may be missing, and its place is checked just when there is one.
    if (EngineRecord *g = polar_mask_glow(b)) {
        EXPECT_EQ(g->position.x, 640);
        EXPECT_EQ(g->position.y, 94);
    }
    // The round decided: off the camera list.
    PolarClock = 1;
    PlotPazoPolarMask(mask);
    EXPECT_EQ(m->markerOnCamera, 0);
    listed = false;
    for (NasObject *o = HeadOfCameras; o; o = o->camera_next)
        listed |= o == marker;
    EXPECT_FALSE(listed);
    PolarClock = 0;
}

} // namespace polartest

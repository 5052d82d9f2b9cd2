// Crates and pick-ups on an empty crate arena: placing, the census, the fuse, kicks, throws,
// touches and the floor giving way. The crates' steps are run directly (PlotCrate,
// PlotPickup), so the heroes and the mode's update don't move anything in between.
#include <gtest/gtest.h>

#include "../crate/plom_fixture.h"
#include "crate_fixture.h"

#include "game/core/maths.h"
#include "game/hero/heroai.h"
#include "game/level/level.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/objects/naslist.h"
#include "game/level/effects.h"
#include "game/shell/pads.h"
#include "sound/sound.h"

namespace plomtest {
namespace {

// The arena's edge as the crate mode keeps it: ±2048 less the engine's own radius.
int32_t keep_in(EngineRecord *e)
{
    // The radius counts only for an engine whose box has COLBOX_SOLID. A crate given its box by
    // box() has radius 128 and is held at ±1920, while one without a solid box may go out to
    // ±2048.
    const int32_t r = (e->box.flags & COLBOX_SOLID) ? e->box.radius : 0, lim = 2048 - r;
    int32_t moved = 0;
    for (int32_t *v : {&e->position.x, &e->position.z}) {
        // Both axes are held separately, so an engine past a corner is moved on both in one call.
        // The result tells the caller that the position was changed, not which side was passed.
        if (*v < -lim || *v > lim) {
            *v = *v < 0 ? -lim : lim;
            moved = 1;
        }
    }
    return moved;
}

// Stands in for the level's contour lookup and finds no floor under any engine, wherever it is.
int32_t no_floor(EngineRecord *) { return CONTOUR_NONE; }

// Gives each test a bare arena with the crate hooks in place. Tests put a crate in a chosen state,
// post events or motion by hand, then step it and read the state, the heroes' hit fields and the
// last sound asked for.
struct Crates : PlomLevel {
    void SetUp() override
    {
        PlomLevel::SetUp();
        load(0);
        bare();
        // Set after the base set-up and the load, so these hooks are the ones in force when a test
        // starts, whatever the earlier steps put there.
        HeroHooks.KeepInBounds = keep_in;
        HitHooks.kick_shapes = CrateHitShapes2;
        HitHooks.throw_shapes = CrateHitShapes;
        CrateAstType = nas_find_type(CRATE_TRIGGER_TYPE);
        // The heroes wait far outside the arena unless a test brings one in.
        for (int h = 0; h < 4; h++) {
            Heroes[h].model_engine->position = {8000 + 1000 * h, World_floor_level, 8000};
            // The tests read hit_flags as the proof of a blast, so it must start from zero.
            Heroes[h].hit_damage = 0;
            Heroes[h].hit_flags = 0;
        }
    }
    // Writes the position straight into the hero's engine at floor level. No hero step runs, so
    // the hero stays there until the test moves it again.
    static void hero_at(int h, int32_t x, int32_t z) { Heroes[h].model_engine->position = {x, World_floor_level, z}; }
    // The crates and pick-ups of the test data have no boxes yet: their engines get their own.
    static void box(NasObject *o)
    {
        // The 128 is the radius that keep_in takes off the arena's edge.
        SetEngineColBox(o->first_engine, 0, 0, 0, 128, -256, COLBOX_SOLID);
    }
    static bool alive(NasObject *o) { return (o->status & NAS_ALIVE) != 0; }
    static int count_type(uint32_t type)
    {
        // Walks the active list only. Callers compare a count before and after a step, so objects
        // of the type that were there already don't matter.
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->type_index == nas_find_type(type);
        return n;
    }
};

TEST_F(Crates, TriggerCratesOnOneCellCentreGetAFreeCell)
{
    // Cells are 256 wide with centres at 128 + 256 k, so 300 lies in 256..511 and its centre is
    // 384.
    NasObject *a = CreateNAS(300, 0, 300, CRATE_TRIGGER_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->first_engine->position.x, 384);
    EXPECT_EQ(a->first_engine->position.z, 384);
    EXPECT_EQ(crate_data(a)->state, 3);
    // Seeds 0x1234, 0x5678: A = 0x68AC = 26796, 26796 % 3072 = 2220, 2220 - 1536 = 684 -> x 640;
    // B = 48932, A = 75728, 75728 % 3072 = 2000, 2000 - 1536 = 464 -> z 384.
    SetRandomSeed(0x1234, 0x5678);
    // (400, 260) falls in the same cell as the first crate, whose centre (384, 384) is taken, so
    // the place comes from the random draws. The seed is set just before this call because the
    // draws must be the first two after it, x and then z.
    NasObject *b = CreateNAS(400, 0, 260, CRATE_TRIGGER_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->first_engine->position.x, 640) << "expected the first draw's cell";
    EXPECT_EQ(b->first_engine->position.z, 384);
    EXPECT_EQ(b->first_engine->position.y, World_floor_level);
    PlotCrate(b);
    PlotCrate(b);
    EXPECT_EQ(crate_data(b)->state, 1) << "state 3 restarts, state 0 comes to rest";
}

TEST_F(Crates, GrabbedFusedCrateTicksAndBlastsInTheHands)
{
    hero_at(0, 0, 200);
    NasObject *o = crate_at(0, 0, CRATE_FUSED);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    EXPECT_EQ(d->reacts & REACT_BLAST, REACT_BLAST);
    cratefix::hero_0_does(d, EVENT_GRABBED);
    // No sound has the number -1 in these tests, so a value left by an earlier step can't pass for
    // the one being checked.
    SfxLastAsked = -1;
    PlotCrate(o);
    ASSERT_EQ(d->kind, CRATE_BURNING);
    EXPECT_EQ(d->state, 2) << "held";
    EXPECT_EQ(d->reacts & 7, 6) << "hittable and held, no longer grabbable";
    EXPECT_EQ(Heroes[0].held_object, (void *)d);
    // The step that takes the grab also ticks the fuse: 90 less 1. After step n the timer is
    // therefore 90 - n.
    EXPECT_EQ(d->timer, 89);
    EXPECT_EQ(o->first_engine->first_sub->frame, 0x2012);
    EXPECT_EQ(SfxLastAsked, 1008) << "the fuse is lit with a beep";
    std::vector<int> beeps;
    // Starts at 2 because the grab's own step was the first. Step 30 leaves the timer at 60, still
    // frame 0x2012; step 31 leaves 59 and the frame drops to 0x2011.
    for (int step = 2; step <= 90; step++) {
        SfxLastAsked = -1;
        PlotCrate(o);
        // A fatal check, because the lines below read the timer and the frame of a crate that must
        // still exist.
        ASSERT_TRUE(alive(o)) << "blasted early, at step " << step;
        const int t = d->timer;
        const uint16_t want = t >= 60 ? 0x2012 : t >= 30 ? 0x2011 : 0x2010;
        EXPECT_EQ(o->first_engine->first_sub->frame, want) << "at timer " << t;
        if (SfxLastAsked == 1008)
            beeps.push_back(t);
    }
    EXPECT_EQ(beeps, (std::vector<int>{60, 30, 0}));
    // Step 91. The timer reached 0 on step 90 with a last beep, and the blast comes on the step
    // after that.
    PlotCrate(o);
    EXPECT_FALSE(alive(o)) << "expected the blast 90 steps after the grab";
    // The hero's pointer to the crate's data must be dropped when the crate ends, or it would
    // point at an object that is gone.
    EXPECT_EQ(Heroes[0].held_object, nullptr);
    EXPECT_EQ(Heroes[0].hit_flags, 0x208) << "the blast spares nobody, the holder neither";
}

// One way of setting the crate off: an event with its holder (-1 for nobody), or a hero standing
// on it, which posts no event at all.
struct TouchyCase {
    const char *name;
    uint16_t events;
    int16_t holder;
    bool stood_on;
};

TEST_F(Crates, TouchSensitiveCrateBlastsOnTouchKickOrStanding)
{
    const TouchyCase cases[] = {
        {"touched", EVENT_TOUCHED, -1, false},
        {"kicked by hero 1", EVENT_HIT, 1, false},
        {"stood on", 0, -1, true},
    };
    for (const TouchyCase &c : cases) {
        // Cleared for every case, otherwise the flags left by the first blast would satisfy the
        // check in the next two.
        Heroes[1].hit_flags = Heroes[1].hit_damage = 0;
        hero_at(1, 0, 300);
        NasObject *o = crate_at(0, 0, CRATE_TOUCHY, 0);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        // The first step brings the crate from state 0 to rest and sets what it reacts to. The
        // events are written after it, so that the second step is the one that answers them.
        PlotCrate(o);
        // The mask 0x0B covers grab (1), hit (2) and touch (8). 0x0A means the last two are set
        // and the first is clear.
        EXPECT_EQ(d->reacts & 0x0B, 0x0A) << c.name << ": hit and touch, no grab";
        d->events = c.events;
        d->holder = c.holder;
        // Standing is told through the crate engine's partner, which points at the engine of the
        // hero on top.
        if (c.stood_on)
            o->first_engine->partner = Heroes[1].model_engine;
        PlotCrate(o);
        EXPECT_FALSE(alive(o)) << c.name;
        EXPECT_EQ(Heroes[1].hit_flags, 0x208) << c.name << ": expected hero 1 hurt";
    }
}

// A kind of crate and whether it outlives running into the wall.
struct KickCase {
    uint16_t kind;
    bool stays;
};

TEST_F(Crates, KickTowardTheWallStopsAtTheLastCellCentre)
{
    // Hero 0 (character 1: kick 112, drag 4) stands on the +x side: heading 1024, toward -x.
    // Aim: 108 + 104 + ... + 4 = 1512 -> target cell -3200, past the wall. Steps of 110, 106:
    // -1774, -1880; then 102 reaches -1982, the wall holds it at -1920 (radius 128): its cell.
    for (const KickCase c : {KickCase{CRATE_FUSED, true}, KickCase{CRATE_ORDINARY, false}}) {
        Heroes[0].character = 1;
        // Only the side matters here: the hero at -1000 is to the +x of the crate at -1664, so the
        // kick sends it toward -x, away from the hero.
        hero_at(0, -1000, 128);
        NasObject *o = crate_at(-1664, 128, c.kind);
        ASSERT_NE(o, nullptr);
        box(o);
        CrateData *d = crate_data(o);
        cratefix::hero_0_does(d, EVENT_HIT);
        // The first step takes the kick and turns the crate to its heading in state 9; the next
        // one starts the slide, state 11.
        PlotCrate(o);
        ASSERT_EQ(d->state, 9) << "kind " << c.kind;
        EXPECT_EQ(o->first_engine->rs.angles.y, 1024);
        PlotCrate(o);
        ASSERT_EQ(d->state, 11);
        // The wall is met on the third sliding step at the latest, so four are enough. The crate's
        // life is tested before its state, since the ordinary crate ends at the wall.
        for (int i = 0; i < 4 && alive(o) && d->state == 11; i++)
            PlotCrate(o);
        EXPECT_EQ(alive(o), c.stays) << "kind " << c.kind;
        if (c.stays) {
            EXPECT_EQ(d->state, 0);
            // The speeds follow from the aim: -1664 to -3200 is 1536, which raises the kick from
            // 112 to 114, and the drag of 4 makes the first step 110. The position is set back to
            // -1920, which is both the wall's limit and a cell centre.
            EXPECT_EQ(o->first_engine->position.x, -1920) << "expected the last cell centre";
            EXPECT_EQ(o->first_engine->position.z, 128);
            EXPECT_EQ(d->kind, CRATE_BURNING) << "a kicked fused crate is lit";
        }
    }
}

// A heading, in 4096 units to the turn, and the cell centre where the slide should end.
struct AimCase {
    int16_t heading;
    int16_t tx, tz;
};

TEST(CrateAim, StopsOnTheCellCentreWhereTheDragEnds)
{
    // From (128, 128) with speed 112, drag 4: the run is 1512; -x: -1384 -> cell -1408, +z:
    // 1640 -> cell 1664. D = 1536 either way: 4 n (n + 1) / 2 >= 1536 first at n = 28 (27
    // gives 1512), speed 28 * 4 - (-4 >> 1) = 114.
    maths_init();
    for (const AimCase c : {AimCase{1024, -1408, 128}, AimCase{2048, 128, 1664}}) {
        // A bare engine and motion record are enough: the aim is worked out from position,
        // heading, speed and drag, with no crate or level behind them.
        EngineRecord e{};
        MotionRecord m{};
        e.position = {128, 0, 128};
        e.rs.angles.y = c.heading;
        m.h_speed = 112;
        m.h_top = 128;
        m.h_drag = 4;
        CrateAimAtGrid(&e, &m);
        EXPECT_EQ(m.spare[0], c.tx) << "heading " << c.heading;
        EXPECT_EQ(m.spare[1], c.tz) << "heading " << c.heading;
        // There is one pad entry for every 512 units of heading: 1024 takes entry 2 and 2048 takes
        // entry 4.
        EXPECT_EQ(m.spare[2], DirPadBits[c.heading / 512]);
        EXPECT_EQ(m.h_speed, 114) << "heading " << c.heading;
    }
    // No drag: it would never stop; the target is cut at the arena's width, the speed kept.
    EngineRecord e{};
    // h_drag stays 0 from the initialiser, which is the case under test. The sum of falling speeds
    // has no end then, so the speed can't be fitted to a distance.
    MotionRecord m{};
    m.h_speed = 96;
    m.h_top = 128;
    m.h_accel = 2;
    CrateAimAtGrid(&e, &m);
    EXPECT_EQ(m.h_speed, 96);
}

TEST_F(Crates, ThrownCrateFliesThroughALoosePickup)
{
    NasObject *p = CreateNAS(384, World_floor_level, 384, BOOTS_PICKUP_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(p, nullptr);
    CrateData *pd = crate_data(p);
    EXPECT_EQ(pd->state, 0);
    // The pick-up is put by hand into the state of one lying loose, touchable and letting things
    // pass, instead of being stepped there.
    pd->state = 1;
    pd->reacts |= REACT_TOUCH | REACT_PASS;
    box(p);
    NasObject *o = crate_at(384, 384, CRATE_ORDINARY, 8);
    ASSERT_NE(o, nullptr);
    box(o);
    CrateData *d = crate_data(o);
    d->holder = 0;
    // Up is toward smaller y, so this is 100 above the floor. With the crate still rising at 32,
    // one step can't bring it down to land.
    o->first_engine->position.y = World_floor_level - 100;
    MotionRecord *m = (MotionRecord *)FindExtension(o, EXT_MOTION);
    m->rising = 0xFF;
    m->v_speed = 32;
    m->v_top = 80;
    m->v_decel = 6;
    PlotCrate(o);
    EXPECT_TRUE(alive(o)) << "the pick-up lets the crate pass";
    EXPECT_EQ(d->state, 8);
    EXPECT_EQ(pd->events & EVENT_TOUCHED, EVENT_TOUCHED);
    // The touch is posted with no holder although the crate was thrown by hero 0. That is why the
    // pick-up's own step below rewards nobody.
    EXPECT_EQ(pd->holder, -1);
    // Counted after the crate's step and before the pick-up's, so the one puff more can only come
    // from the pick-up.
    const int puffs = count_type(BIG_POOF_TYPE);
    PlotPickup(p);
    EXPECT_FALSE(alive(p));
    EXPECT_EQ(count_type(BIG_POOF_TYPE), puffs + 1) << "it goes in a puff";
    for (int h = 0; h < 4; h++)
        EXPECT_EQ(Heroes[h].powerup, 0) << "nobody gets it: hero " << h;
}

// Two crates far apart never meet, however far (the square of their distance would pass 64
// bits); two far out but side by side still do.
TEST_F(Crates, CratesFarApartNeverMeet)
{
    // The first two gaps, 4000000000, don't fit in an int32 either (its top is 2147483647), so
    // both the difference and its square need care. The third is 100, well inside two radii of
    // 128.
    const struct {
        int32_t ax, bx;
        bool meet;
        const char *what;
    } cases[] = {
        {2000000000, -2000000000, false, "4e9 apart"},
        {-2000000000, 2000000000, false, "4e9 apart the other way"},
        {2000000000, 2000000100, true, "both far out, 100 apart"},
    };
    for (const auto &c : cases) {
        NasObject *a = crate_at(0, 0, CRATE_ORDINARY, CS_SLIDING);
        NasObject *b = crate_at(0, 0, CRATE_ORDINARY, CS_SLIDING);
        ASSERT_TRUE(a && b);
        box(a);
        box(b);
        // Only x is moved after the crates are made; z and height stay equal, so the distance
        // along x alone decides the case.
        a->first_engine->position.x = c.ax;
        b->first_engine->position.x = c.bx;
        crate_data(b)->reacts |= REACT_HIT;
        // The answer is compared with b itself: null or any other object counts as no meeting.
        EXPECT_EQ(CrateHitSolids(a->first_engine, -1) == b, c.meet) << c.what;
        // Both must go before the next case, or its search could find a crate left from this one.
        KillNAS(a);
        KillNAS(b);
    }
}

TEST_F(Crates, ThrownCrateLandingSparesTheThrower)
{
    hero_at(0, 200, 0);
    hero_at(1, -200, 0);
    NasObject *o = crate_at(0, 0, CRATE_ORDINARY, 8);
    ASSERT_NE(o, nullptr);
    crate_data(o)->holder = 0;
    // 10 above the floor and falling at 20, so this single step lands it. The heroes stand equally
    // far on both sides, which leaves the holder as the one difference between them.
    o->first_engine->position.y = World_floor_level - 10;
    MotionRecord *m = (MotionRecord *)FindExtension(o, EXT_MOTION);
    m->rising = 0;
    m->v_speed = 20;
    m->v_top = 80;
    PlotCrate(o);
    EXPECT_FALSE(alive(o)) << "expected the blast on landing";
    EXPECT_EQ(Heroes[0].hit_flags, 0) << "the thrower is spared";
    EXPECT_EQ(Heroes[1].hit_flags, 0x205) << "the ordinary crate's blast class";
}

TEST_F(Crates, KickedOpenCrateSendsItsContentsToTheKicker)
{
    for (const uint16_t contents : {KIND_HEALTH, KIND_EIGHTWAY}) {
        hero_at(0, 384, 128);
        Heroes[0].health = 19;
        NasObject *edge = crate_at(-1664, -1664, CRATE_OPENS);
        ASSERT_NE(edge, nullptr);
        // The list is emptied first so that it holds the edge crate alone. The crate being kicked
        // open isn't in it and can't be sent away with the edge.
        PlomCrateList = nullptr;
        AddToGroup(&PlomCrateList, edge);
        NasObject *o = crate_at(0, 0, CRATE_OPENS);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        d->contents = contents;
        cratefix::hero_0_does(d, EVENT_HIT);
        // The opening takes three steps: 9 for the kick, 12 for the opening and 13 when the
        // contents show with the pick-up model.
        PlotCrate(o);
        ASSERT_EQ(d->state, 9);
        PlotCrate(o);
        EXPECT_EQ(d->state, 12) << "contents " << contents;
        PlotCrate(o);
        EXPECT_EQ(d->state, 13);
        EXPECT_EQ(o->first_engine->first_sub->model, &HeroModelBank[PICKUP_MODEL_ENTRY]);
        cratefix::plot_until_gone(o);
        EXPECT_FALSE(alive(o)) << "contents " << contents << " never reached the kicker";
        if (contents == KIND_HEALTH) {
            EXPECT_EQ(Heroes[0].health, 20);
            EXPECT_EQ(crate_data(edge)->state, 1) << "health leaves the edge crates alone";
        } else {
            EXPECT_EQ(Heroes[0].health, 19);
            EXPECT_EQ(crate_data(edge)->state, 16) << "a weapon taken sends the edge crates away";
            // Six values pass, 60, 90, 120, 150, 180 and 210, since the time is drawn at random.
            EXPECT_TRUE(PlomPowerupTimer >= 60 && PlomPowerupTimer <= 210 && PlomPowerupTimer % 30 == 0)
                << "got " << PlomPowerupTimer;
        }
        KillNAS(edge);
        // The list still points at the edge crate just killed, so it must not be carried into the
        // next round.
        PlomCrateList = nullptr;
    }
}

// The crates give a weapon only through the placing mode's hook: with none the weapon goes
// with the crate and nothing of the crate mode's changes; with one, the hook gets the crate,
// the hero and the kind, once.
namespace {
// The hook is a plain function with no place for a context, so what it was given is kept here for
// the test to read.
int WeaponCalls = 0, WeaponHero = -1, WeaponKind = -1;
NasObject *WeaponCrate = nullptr;
void record_weapon(NasObject *crate, int32_t hero, int32_t kind)
{
    WeaponCalls++;
    WeaponCrate = crate;
    WeaponHero = hero;
    WeaponKind = kind;
}
} // namespace

TEST_F(Crates, AWeaponOutOfACrateGoesThroughThePlacingModesHook)
{
    // The same kick is run without a hook and then with the recorder.
    for (const CrateWeaponFn hook : {(CrateWeaponFn) nullptr, (CrateWeaponFn)record_weapon}) {
        CrateWeaponCollected = hook;
        WeaponCalls = 0;
        hero_at(0, 384, 128);
        Heroes[0].powerup = 0;
        // 77 isn't a multiple of 30, so it can't be mistaken for a time the crate mode would set.
        PlomPowerupTimer = 77;
        NasObject *o = crate_at(0, 0, CRATE_OPENS);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        d->contents = KIND_HOMER;
        cratefix::hero_0_does(d, EVENT_HIT);
        cratefix::plot_until_gone(o);
        EXPECT_FALSE(alive(o)) << "the weapon never reached the kicker";
        EXPECT_EQ(PlomPowerupTimer, 77) << "the crates set the crate mode's timer themselves";
        if (!hook) {
            EXPECT_EQ(Heroes[0].powerup, 0);
            EXPECT_EQ(WeaponCalls, 0);
        } else {
            EXPECT_EQ(WeaponCalls, 1);
            // Only the address is compared; the crate has already ended by now and must not be
            // read through this pointer.
            EXPECT_EQ(WeaponCrate, o);
            EXPECT_EQ(WeaponHero, 0);
            EXPECT_EQ(WeaponKind, KIND_HOMER);
        }
    }
    // The hook is global, so the crate mode's own is put back for the tests that follow.
    CrateWeaponCollected = PlomWeaponCollected;
}

TEST_F(Crates, CensusCountsByKindAndMarksTheGrid)
{
    ArenaGridReset();
    // A bit in the high byte of the cell at (0, 0), planted to see that the census writes only the
    // low one.
    ArenaGrid[190] = 0x8000;
    ASSERT_NE(crate_at(0, 0, CRATE_ORDINARY), nullptr);
    ASSERT_NE(crate_at(512, 512, CRATE_TOUCHY), nullptr);
    ASSERT_NE(CreateNAS(-512, World_floor_level, 0, BOOTS_PICKUP_TYPE, NAS_CREATE_DEFAULT), nullptr);
    ASSERT_NE(CreateNAS(256, World_floor_level, -256, HEALTH_PU_TYPE, NAS_CREATE_DEFAULT), nullptr);
    NasObject *plain = CreateNAS(-2000, World_floor_level, 2400, BIG_POOF_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(plain, nullptr);
    // Put on the object list by hand. It has no crate data, so the census counts it nowhere but
    // marks its cell 255.
    LinkObject(plain);
    // A stale count. The census must start from zero, so 0 is expected in this entry.
    CrateCounts[5] = 7;
    PlomCountObjects();
    const uint16_t crates[CRATE_COUNTERS] = {2, 1, 0, 0, 1, 0, 1};
    // Entries not listed are zero by the initialiser, so the loop also checks that nothing was
    // counted there.
    const uint16_t pickups[CRATE_COUNTERS] = {2, 1, 0, 1};
    for (int i = 0; i < CRATE_COUNTERS; i++) {
        EXPECT_EQ(CrateCounts[i], crates[i]) << "CrateCounts[" << i << "]";
        EXPECT_EQ(PickupCounts[i], pickups[i]) << "PickupCounts[" << i << "]";
    }
    // (0, 0) row 9 col 10; (512, 512) row 7 col 12; boots snapped to (-384, 128) row 9 col 8;
    // health (256, -256) row 10 col 11; the listed object without data row 0 col 2.
    EXPECT_EQ(ArenaGrid[190], 0x8004) << "the mark leaves the high byte";
    EXPECT_EQ(ArenaGrid[152], 6);
    EXPECT_EQ(ArenaGrid[188], 19);
    EXPECT_EQ(ArenaGrid[211], 17);
    EXPECT_EQ(ArenaGrid[2], 255);
}

TEST(CrateGrid, CellsClampToTheGrid)
{
    // The grid is 20 by 20 and the cell is row * 20 + column. Columns grow with x, (x + 2560) /
    // 256, while rows grow as z falls: 2304 is the last z of row 0 and 2303 is in row 1, giving 1
    // * 20 + 10 = 30 at x 0.
    const struct {
        int32_t x, z, cell;
    } cases[] = {{-3000, 2304, 0}, {3000, -3000, 399}, {0, 2303, 30}, {-2305, 0, 180}, {2559, 100, 199}};
    for (const auto &c : cases)
        EXPECT_EQ(crate_grid_cell(c.x, c.z), c.cell) << "(" << c.x << ", " << c.z << ")";
}

TEST_F(Crates, RestingCrateLosingItsFloorIsTossedUp)
{
    auto *const contour = LevelSpecs.GetContour;
    LevelSpecs.GetContour = no_floor;
    NasObject *o = crate_at(0, 0, CRATE_ORDINARY);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    // Three steps, one change each: the resting crate finds no floor (4), gets its upward speed
    // (8), and only then moves.
    PlotCrate(o);
    EXPECT_EQ(d->state, 4) << "no floor: dropped";
    PlotCrate(o);
    MotionRecord *m = (MotionRecord *)FindExtension(o, EXT_MOTION);
    EXPECT_EQ(d->state, 8);
    EXPECT_EQ(m->v_speed, 80);
    EXPECT_EQ(m->rising, 0xFF);
    PlotCrate(o);
    EXPECT_EQ(o->first_engine->position.y, World_floor_level - 74) << "80 less the deceleration 6";
    LevelSpecs.GetContour = contour;
}

TEST_F(Crates, GrowingSinkingAndVanishingCratesByTheirScale)
{
    // Growing: from 64 by 256 a step, shown; at 4096 (the 16th step) back to the start.
    SfxLastAsked = -1;
    NasObject *g = CreateCrate(0, World_floor_level - 300, 0, CRATE_ORDINARY, 7);
    ASSERT_NE(g, nullptr);
    EngineRecord *e = g->first_engine;
    EXPECT_EQ(SfxLastAsked, 1018);
    // It was asked for 300 above the floor; a growing crate is set down on the floor whatever
    // height it is given.
    EXPECT_EQ(e->position.y, World_floor_level);
    EXPECT_EQ(e->rs.scale.x, 64);
    EXPECT_FALSE(e->flags & ENG_VISIBLE);
    for (int step = 1; step <= 15; step++)
        PlotCrate(g);
    EXPECT_EQ(crate_data(g)->state, 7);
    EXPECT_EQ(e->rs.scale.x, 64 + 15 * 256);
    EXPECT_TRUE(e->flags & ENG_VISIBLE);
    PlotCrate(g);
    EXPECT_EQ(crate_data(g)->state, 0) << "grown on the 16th step";
    // 64 + 16 * 256 would be 4160, so the scale is cut to exactly 4096.
    EXPECT_EQ(e->rs.scale.y, 4096);
    KillNAS(g);

    // Sinking without a bounce: 4096 less 256 a step, ended at 256 (the 15th step).
    NasObject *s = crate_at(0, 0, CRATE_ORDINARY, 99);
    ASSERT_NE(s, nullptr);
    // High up and with all vertical motion zeroed below, so the crate can't land and only its
    // scale changes.
    s->first_engine->position.y = World_floor_level - 1000;
    MotionRecord *m = (MotionRecord *)FindExtension(s, EXT_MOTION);
    m->rising = 0, m->v_speed = 0, m->v_accel = 0, m->v_decel = 0;
    for (int step = 1; step <= 14; step++)
        PlotCrate(s);
    ASSERT_TRUE(alive(s));
    EXPECT_EQ(s->first_engine->rs.scale.z, 4096 - 14 * 256);
    PlotCrate(s);
    EXPECT_FALSE(alive(s)) << "expected the end at scale 256";

    // Vanishing: the height scale 512 less a step, ended at 64 or below (the 8th step).
    NasObject *v = crate_at(300, 300, CRATE_ORDINARY, 16);
    ASSERT_NE(v, nullptr);
    for (int step = 1; step <= 7; step++)
        PlotCrate(v);
    ASSERT_TRUE(alive(v));
    // 4096 - 7 * 512 = 512. The eighth step would leave 0, under the limit of 64.
    EXPECT_EQ(v->first_engine->rs.scale.y, 512);
    EXPECT_EQ(v->first_engine->position.x, 384) << "snapped to its cell centre";
    PlotCrate(v);
    EXPECT_FALSE(alive(v));
}

TEST_F(Crates, CrystalChallengeCratesOfTheChallenger)
{
    GameInfoState.GameKind = 0x80;
    GameInfoState.Teams = 0;
    // Kicking open a kind-2 crate costs the challenger: health 2, a kind-6 blast now and one
    // more on the next step, and nothing released.
    hero_at(0, 0, 300);
    Heroes[0].health = 20;
    Heroes[0].status = 0;
    NasObject *o = crate_at(0, 0, CRATE_OPENS, 9);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    d->holder = 0;
    d->contents = KIND_HEALTH;
    PlotCrate(o);
    ASSERT_TRUE(alive(o));
    EXPECT_EQ(Heroes[0].health, 2);
    EXPECT_EQ(d->kind, CRATE_TOUCHY);
    // It stays in state 9 but is now a touchy crate, so the next step blasts and ends it instead
    // of opening it.
    EXPECT_EQ(d->state, 9);
    EXPECT_EQ(Heroes[0].hit_flags, 0x208) << "the blast spares nobody";
    PlotCrate(o);
    EXPECT_FALSE(alive(o)) << "expected the second blast to end it";

    // On level 1 the challenger's fused crate burns 30 steps and stays only hittable.
    const int16_t level = GameInfoState.LevelNumber;
    GameInfoState.LevelNumber = 1;
    NasObject *f = crate_at(600, 600, CRATE_FUSED);
    ASSERT_NE(f, nullptr);
    CrateData *fd = crate_data(f);
    fd->events = EVENT_GRABBED;
    fd->holder = 0;
    PlotCrate(f);
    EXPECT_EQ(fd->kind, CRATE_BURNING);
    EXPECT_EQ(fd->timer, 29) << "30 less the step's tick";
    // Only the hit bit is left. In an ordinary game the same grab leaves 6, hit and held together.
    EXPECT_EQ(fd->reacts & 7, 2);
    // Done before the kill, because the data belongs to the crate.
    BC038Release(fd);
    KillNAS(f);
    GameInfoState.LevelNumber = level;
}

TEST_F(Crates, OpeningCrateLandingOutsideTheArenaSplintersAndEnds)
{
    auto *const contour = LevelSpecs.GetContour;
    // With no contour lookup at all, the landing must be judged by the floor level and the arena's
    // bounds: 2400 is beyond 2048.
    LevelSpecs.GetContour = nullptr;
    NasObject *o = crate_at(2400, 0, CRATE_OPENS, 8);
    ASSERT_NE(o, nullptr);
    box(o);
    o->first_engine->position.y = World_floor_level - 10;
    MotionRecord *m = (MotionRecord *)FindExtension(o, EXT_MOTION);
    m->rising = 0, m->v_speed = 20, m->v_top = 80, m->h_speed = 0;
    SfxLastAsked = -1;
    PlotCrate(o);
    EXPECT_FALSE(alive(o)) << "outside the arena an opened crate ends";
    // The opening picks one of three sounds, so any of them will do.
    EXPECT_TRUE(SfxLastAsked == 1013 || SfxLastAsked == 1015 || SfxLastAsked == 1016)
        << "expected the wood sound of its opening, got " << SfxLastAsked;
    LevelSpecs.GetContour = contour;
}

TEST_F(Crates, HeldCrateBetweenFarApartHandsTiltsByTheirTrueSpan)
{
    // A mod's hero model may put its hands anywhere a model point can be: 60000 apart here.
    HeroSlot &h = Heroes[0];
    hero_at(0, 0, 0);
    h.model_engine->rs.angles = {0, 0, 0, 0};
    // The angles were written by hand, so the record is marked as changed for the hands' places to
    // be worked out from them.
    h.model_engine->rs.dirty = 1;
    PointList *list = sub_point_list(h.model_part);
    ASSERT_NE(list, nullptr);
    ModelPoint *left = nullptr, *right = nullptr;
    // Takes the first point marked 0x10 as the left hand and the first marked 0x20 as the right.
    for (int i = 0; i < list->points; i++) {
        ModelPoint *p = point_list_point(list, i);
        if (!left && (p->mask & 0x10))
            left = p;
        else if (!right && (p->mask & 0x20))
            right = p;
    }
    ASSERT_TRUE(left && right) << "the test hero model names both hands";
    // The points belong to the loaded model, so they are kept here and written back straight after
    // the step, before any check.
    const ModelPoint l0 = *left, r0 = *right;
    // The square of 60000 is 3600000000, past the int32 range, so a span worked out in 32 bits
    // would come out wrong.
    left->x = -30000, left->y = -200, left->z = 0;
    right->x = 30000, right->y = -200, right->z = 0;
    NasObject *o = crate_at(0, 0, CRATE_ORDINARY, 2);
    ASSERT_NE(o, nullptr);
    crate_data(o)->holder = 0;
    // Hero and crate data point at each other, as a grab leaves them.
    h.held_object = crate_data(o);
    PlotCrate(o);
    *left = l0, *right = r0;
    EngineRecord *e = o->first_engine;
    EXPECT_EQ(crate_data(o)->state, 2);
    EXPECT_EQ(e->position.x, h.model_engine->position.x) << "midway between the hands";
    // 625 - 1024 is -399, which wraps to 3697 in the 4096-unit turn.
    EXPECT_EQ(e->rs.angles.x, (625 - 1024) & 0xFFF) << "hands level: the tilt of a flat span";
    BC038Release(crate_data(o));
    KillNAS(o);
}

} // namespace
} // namespace plomtest

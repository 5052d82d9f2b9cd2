// The first boss fight's crates: what a flying crate meets (the boss's circle widened while it
// isn't exposed), a resting crate's answers to being grabbed, kicked or blasted, and the
// burning fuse's frames.
#include <gtest/gtest.h>

#include <string>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/crate_local.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"

namespace mokkotest {

void give_box(EngineRecord &e, int16_t radius)
{
    e.box = CollisionBox{0, 0, 0, radius, -256, 0, COLBOX_BODY};
}

TEST(MokkoCrateCollide, TheBossIsStruckWithinItsCircleWiderWhileCovered)
{
    struct Case {
        int32_t dx, dy, flag;
        bool hit;
    } cases[] = {
        // crate radius 128 + boss radius 256 = 384 apart; 256 more while the flag is 0.
        {383, 0, 1, true}, {384, 0, 1, false}, {500, 0, 1, false},
        {500, 0, 0, true}, {639, 0, 0, true},  {640, 0, 0, false},
        {0, 256, 1, false}, {0, 255, 1, true}, // the crate's box just below the boss's, then overlapping
    };
    const MokkoBossRecord saved = MokkoBoss;
    const int32_t saved_flag = MokkoBossFlag;
    NasObject *saved_solids = HeadOfSolids;
    HeadOfSolids = nullptr;
    NasObject boss{};
    boss.status = NAS_ALIVE;
    EngineRecord be{}, ce{};
    give_box(be, 256);
    give_box(ce, 128);
    for (const Case &c : cases) {
        SCOPED_TRACE("dx " + std::to_string(c.dx) + " dy " + std::to_string(c.dy) + " flag " + std::to_string(c.flag));
        MokkoBoss = MokkoBossRecord{};
        MokkoBoss.object = &boss;
        MokkoBoss.engine = &be;
        MokkoBossFlag = c.flag;
        be.position = {1000, 0, -2000};
        ce.position = {1000 + c.dx, c.dy, -2000};
        EXPECT_EQ(MKCrateCollide(&ce, 0, 0), c.hit ? &boss : nullptr);
        EXPECT_EQ(MokkoBoss.hit != 0, c.hit);
    }
    MokkoBoss = saved;
    MokkoBossFlag = saved_flag;
    HeadOfSolids = saved_solids;
}

struct MokkoCrate : leveltest::ModeLevel {
    // A crate of the kind at the floor's centre, stepped until it rests.
    NasObject *resting(int32_t kind)
    {
        NasObject *o = CreateMKCrate(128, World_floor_level, 128, kind);
        if (!o)
            return nullptr;
        for (int32_t i = 0; i < 40 && crate_data(o)->state != CS_REST; i++)
            PlotMKCrate(o);
        return o;
    }
};

TEST_F(MokkoCrate, ARestingCrateAnswersItsEvents)
{
    load(MOKKO_LEVEL);
    struct Case {
        const char *what;
        uint16_t kind, events;
        int16_t holder;
        int16_t state, kind_after, timer;
        bool held_by_0;
    } cases[] = {
        {"grabbed by hero 0", 4, EVENT_GRABBED, 0, CS_HELD, 4, 0, true},
        // lit at the grab, and the same step's fuse burns one frame
        {"explosive grabbed", 5, EVENT_GRABBED, 0, CS_HELD, 7, 89, true},
        {"grabbed by nobody", 4, EVENT_GRABBED, 7, CS_REST, 4, 0, false},
        {"hit by nobody", 4, EVENT_HIT, -1, CS_REST, 4, 0, false},
        {"explosive hit by nobody", 5, EVENT_HIT, -1, CS_REST, 7, 89, false},
        {"kicked by hero 0", 4, EVENT_HIT, 0, CS_HIT, 4, 0, false},
        {"caught in a blast", 4, EVENT_BLAST, -1, CS_SET_OFF, 4, 10, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Heroes[0].held_object = nullptr;
        NasObject *o = resting(c.kind);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        ASSERT_EQ(d->state, CS_REST);
        EXPECT_EQ(d->reacts & (REACT_GRAB | REACT_HIT), REACT_GRAB | REACT_HIT);
        if (c.kind == 4)
            d->timer = 0;
        d->events = c.events;
        d->holder = c.holder;
        PlotMKCrate(o);
        EXPECT_EQ(d->state, c.state);
        EXPECT_EQ(d->kind, c.kind_after);
        EXPECT_EQ(d->timer, c.timer);
        EXPECT_EQ(Heroes[0].held_object == d, c.held_by_0);
        EXPECT_EQ(d->events & (EVENT_GRABBED | EVENT_HIT), 0);
        if (c.state == CS_HELD) {
            EXPECT_EQ(d->reacts & 0xFF, REACT_HELD);
        }
        Heroes[0].held_object = nullptr;
        KillNAS(o);
    }
}

TEST_F(MokkoCrate, AThrownCrateBreaksOnTheBossExposedOrNot)
{
    load(MOKKO_LEVEL);
    ASSERT_NE(MokkoBoss.engine, nullptr);
    EngineRecord &be = *MokkoBoss.engine;
    const CollisionBox saved_box = be.box;
    const int32_t saved_flag = MokkoBossFlag;
    be.box = CollisionBox{0, 0, 0, 256, -512, 0, COLBOX_BODY};
    // Apart by beyond the two circles' reach (the boss's 256 and the crate's own radius).
    struct Case {
        int32_t beyond, flag;
        bool strikes;
    } cases[] = {
        {-1, 1, true}, {-1, 0, true}, // exposed or covered, it breaks and sets the flag
        {255, 0, true},               // the covered boss's circle is 256 wider
        {0, 1, false}, {255, 1, false}, {256, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("beyond " + std::to_string(c.beyond) + " flag " + std::to_string(c.flag));
        NasObject *o = resting(4);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        const CollisionBox *box = FindCollisionBox(o->first_engine, COLBOX_BODY);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->cx | box->cz, 0);
        const int32_t reach = 256 + box->radius;
        o->first_engine->position = {be.position.x + reach + c.beyond, be.position.y - 1000, be.position.z};
        be.box.top = -2000; // the crate flies at the boss's head height
        d->state = CS_FLYING;
        d->holder = 0;
        MokkoBoss.hit = 0;
        MokkoBossFlag = c.flag;
        PlotMKCrate(o);
        EXPECT_EQ(MokkoBoss.hit != 0, c.strikes);
        EXPECT_EQ((o->status & NAS_ALIVE) == 0, c.strikes) << "a crate that strikes breaks";
        if (o->status & NAS_ALIVE)
            KillNAS(o);
    }
    MokkoBoss.hit = 0;
    be.box = saved_box;
    MokkoBossFlag = saved_flag;
}

TEST_F(MokkoCrate, AKickedCrateSlidesAwayFromTheKickerAndStopsOnACellCentre)
{
    load(MOKKO_LEVEL);
    bare(); // nothing in the slides' way: the boss stands on the far row
    MokkoBoss = MokkoBossRecord{};
    ASSERT_NE(Heroes[0].model_engine, nullptr);
    const LongVector saved = Heroes[0].model_engine->position;
    // The kicker stands on one side; the crate slides to the other (its heading is turned to
    // the nearest eighth, and a heading moves a crate against its sine and cosine).
    struct Case {
        int32_t kx, kz, sx, sz; // the kicker's offset; the slide's signs along x and z
    } cases[] = {{0, 300, 0, -1}, {0, -300, 0, 1}, {300, 0, -1, 0}, {-300, 0, 1, 0}, {290, 310, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kx) + ", " + std::to_string(c.kz));
        NasObject *o = resting(4);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        EngineRecord *e = o->first_engine;
        const LongVector from = e->position;
        Heroes[0].model_engine->position = {from.x + c.kx, from.y, from.z + c.kz};
        d->events = EVENT_HIT;
        d->holder = 0;
        PlotMKCrate(o);
        EXPECT_EQ(d->state, CS_HIT);
        PlotMKCrate(o);
        EXPECT_EQ(d->state, CS_SLIDING);
        for (int32_t i = 0; i < 200 && (o->status & NAS_ALIVE) && d->state == CS_SLIDING; i++)
            PlotMKCrate(o);
        ASSERT_TRUE(o->status & NAS_ALIVE);
        EXPECT_EQ(d->state, CS_START);
        EXPECT_EQ(e->position.x & 0xFF, 0x80);
        EXPECT_EQ(e->position.z & 0xFF, 0x80);
        const int32_t mx = e->position.x - from.x, mz = e->position.z - from.z;
        EXPECT_EQ((mx > 0) - (mx < 0), c.sx) << mx;
        EXPECT_EQ((mz > 0) - (mz < 0), c.sz) << mz;
        KillNAS(o);
    }
    Heroes[0].model_engine->position = saved;
}

TEST_F(MokkoCrate, ABurningFuseShowsItsLastThirtiesAndBlowsUpAtZero)
{
    load(MOKKO_LEVEL);
    struct Case {
        int16_t before;
        uint16_t frame;
    } cases[] = {{90, 8210}, {61, 8210}, {60, 8209}, {31, 8209}, {30, 8208}, {1, 8208}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.before));
        NasObject *o = resting(4);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        d->kind = CRATE_BURNING;
        d->timer = c.before;
        PlotMKCrate(o);
        EXPECT_EQ(d->timer, c.before - 1);
        EXPECT_EQ(o->first_engine->first_sub->frame, c.frame);
        KillNAS(o);
    }
    NasObject *o = resting(4);
    ASSERT_NE(o, nullptr);
    crate_data(o)->kind = CRATE_BURNING;
    crate_data(o)->timer = 0;
    PlotMKCrate(o);
    EXPECT_EQ(o->status & NAS_ALIVE, 0u) << "it blows up at 0";
}

} // namespace mokkotest

namespace mokkotest {

TEST_F(MokkoCrate, ACrateTheMapPlacesSettlesOnItsCellAndRests)
{
    load(MOKKO_LEVEL);
    bare();
    NasObject *o = CreateNAS(300, World_floor_level, -300, CRATE_BOSS_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 4; i++)
        PlotMKCrate(o);
    EXPECT_EQ(d->state, CS_REST);
    // (300, -300) lies in the cell whose centre is (384, -384).
    EXPECT_EQ(o->first_engine->position.x, 384);
    EXPECT_EQ(o->first_engine->position.z, -384);
}

} // namespace mokkotest

namespace mokkotest {

// The throw action empties the hero's hands on the same frame as it sets the release: the crate
// must read its release before it takes empty hands for a lost hold.
TEST_F(MokkoCrate, AHeldCrateFliesOnItsReleaseAndFallsWhenTheHoldIsLost)
{
    load(MOKKO_LEVEL);
    bare();
    MokkoBoss = MokkoBossRecord{};
    struct Case {
        const char *what;
        bool released, hands_emptied;
        int16_t state;
    } cases[] = {
        {"thrown", true, true, CS_FLYING},
        {"let go without a throw", false, true, CS_DROPPED},
        {"still held", false, false, CS_HELD},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NasObject *o = resting(4);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        d->holder = 0;
        d->events |= EVENT_GRABBED;
        PlotMKCrate(o);
        ASSERT_EQ(d->state, CS_HELD);
        ASSERT_EQ(Heroes[0].held_object, d);
        if (c.released)
            d->events |= EVENT_THROWN;
        if (c.hands_emptied)
            Heroes[0].held_object = nullptr;
        PlotMKCrate(o);
        EXPECT_EQ(d->state, c.state);
        if (c.state == CS_FLYING) {
            EXPECT_GT(crate_motion(o)->h_speed, 0) << "it flies off along the thrower's heading";
            EXPECT_EQ(d->events & EVENT_THROWN, 0);
        }
        Heroes[0].held_object = nullptr;
        KillNAS(o);
    }
}

} // namespace mokkotest

namespace mokkotest {

// A tile that drops away takes the floor from under a crate on it: a resting crate is dropped
// (state 4, the drop with an upward start), a sliding one falls (state 5), and either breaks
// where it lands. The crate at (128, 128) lies on tile column 3, row 4 (x and z from -256 to
// 255); a shut tile keeps it.
TEST_F(MokkoCrate, ACrateOnADroppedTileLosesItsFloor)
{
    load(MOKKO_LEVEL);
    bare();
    MokkoBoss = MokkoBossRecord{};
    ASSERT_NE(Heroes[0].model_engine, nullptr);
    const LongVector saved = Heroes[0].model_engine->position;
    const struct {
        const char *what;
        bool kicked, open, ends;
        int16_t then; // the state the first step over the tile leaves it in
    } cases[] = {
        {"resting, its tile shut", false, false, false, CS_REST},
        {"resting, its tile open", false, true, true, CS_DROPPED},
        {"sliding, its tile shut", true, false, false, CS_SLIDING},
        {"sliding, its tile open", true, true, true, CS_FALLS},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (auto &column : MokkoTiles)
            for (MokkoTile &t : column)
                t.pit = 0;
        NasObject *o = resting(MOKKO_CRATE_KIND);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        if (c.kicked) {
            const LongVector &at = o->first_engine->position;
            Heroes[0].model_engine->position = {at.x + 300, at.y, at.z};
            d->events = EVENT_HIT;
            d->holder = 0;
            PlotMKCrate(o);
            PlotMKCrate(o);
            ASSERT_EQ(d->state, CS_SLIDING);
        }
        MokkoTiles[3][4].pit = c.open ? MOKKO_PIT : 0;
        PlotMKCrate(o);
        EXPECT_EQ(d->state, c.then) << "expected state " << c.then << ", got " << d->state;
        for (int32_t i = 0; i < 60 && (o->status & NAS_ALIVE); i++)
            PlotMKCrate(o);
        EXPECT_EQ((o->status & NAS_ALIVE) == 0, c.ends);
        if (o->status & NAS_ALIVE)
            KillNAS(o);
    }
    MokkoTiles[3][4].pit = 0;
    Heroes[0].model_engine->position = saved;
}

} // namespace mokkotest

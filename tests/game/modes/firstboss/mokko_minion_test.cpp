// The boss's minions: their slots and start, the frames of their appearing, what they choose
// to fetch, the grab or the spin in front of a hero, the knock-back that ends them, and the
// blast that throws them off.
#include <gtest/gtest.h>

#include <string>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/mokko_minion_local.h"
#include "game/modes/shared/crate.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"

namespace mokkotest {

// Each test builds a small scene by hand on the boss's level and checks what the minion code makes
// of it. SetUp empties the arena, resets the boss record and the minion slots and puts the heroes
// far off, so a test adds just the minions, crates and hero it needs. The tests then set states
// directly, run MokkoMinionStep with a slot and an event, or another minion routine, and read the
// slot table, the minion and the crate. That table is shared, so the loops over cases reset it
// each time; the first minion made afterwards gets slot 0 and id 20.
struct MokkoMinion : leveltest::ModeLevel {
    void SetUp() override
    {
        leveltest::ModeLevel::SetUp();
        load(MOKKO_LEVEL);
        bare();
        MokkoBoss = MokkoBossRecord{};
        MokkoInitMinionSlots();
        AiPlayerSkill[3][0] = 31; // the jitter of the choices: 512 - 16 * 31 = 16 units
        for (int h = 0; h < 4; h++)
            park_hero(h, 0, 3000); // out of everyone's way, behind the floor
    }
    static void park_hero(int h, int32_t x, int32_t z)
    {
        if (Heroes[h].model_engine)
            Heroes[h].model_engine->position = {x, 0, z};
    }
    // A minion standing on the floor at (x, z), facing and heading `heading`, with a body.
    static NasObject *standing(int32_t x, int32_t z, int16_t heading)
    {
        NasObject *o = CreateMokkoMinion(x, 0, z, 0);
        if (!o)
            return nullptr;
        o->first_engine->box = CollisionBox{0, 0, 0, 128, -256, 0, COLBOX_BODY};
        o->first_engine->rs.angles.y = heading;
        motion(o)->heading = heading;
        // Creation leaves these bits clear until the minion has landed. A minion put straight on
        // the floor skips the fall, so they are set here; without them a blast would pass it by.
        mokko_minion_data(o)->reacts |= 0x102;
        return o;
    }
    // Goes through the minion's slot, so it serves only while the minion still holds one; read it
    // before the step that makes the minion leave.
    static MokkoMinionMotion *motion(NasObject *o)
    {
        return (MokkoMinionMotion *)MokkoMinionSlots[mokko_minion_slot(o)].motion;
    }
    static NasObject *resting(int32_t x, int32_t z, int32_t kind)
    {
        NasObject *o = CreateMKCrate(x, World_floor_level, z, kind);
        if (!o)
            return nullptr;
        // Runs the crate's own step until it rests, so the tests begin with a crate that can be
        // grabbed. The bound of 40 frames keeps a crate that doesn't settle from hanging the run.
        for (int i = 0; i < 40 && crate_data(o)->state != CS_REST; i++)
            PlotMKCrate(o);
        return o;
    }
};

TEST_F(MokkoMinion, SixSlotsTakeMinionsWithIdsTwentyOnAndASeventhIsNotMade)
{
    for (int i = 0; i < MOKKO_MINION_SLOTS; i++) {
        SCOPED_TRACE("minion " + std::to_string(i));
        // Start and delay differ from slot to slot, so values stored in the wrong one would show:
        // minion 3 must have z 768, a countdown of 21 and kind 23.
        NasObject *o = CreateMokkoMinion(-1536, -768, 256 * i, 7 * i);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(MokkoMinionSlots[i].object, o);
        MokkoMinionData *d = mokko_minion_data(o);
        EXPECT_EQ(d->kind, 20 + i);
        EXPECT_EQ(d->state, MINION_WAITING);
        EXPECT_EQ(d->countdown, 7 * i);
        EXPECT_EQ(d->reacts & 0x102, 0) << "not to be hit before it lands";
        EXPECT_EQ(MokkoMinionSlots[i].start[2], 256 * i);
        EXPECT_EQ(MokkoMinionSlots[i].recovery, 10);
        EXPECT_EQ(o->first_engine->flags & ENG_VISIBLE, 0u);
        EXPECT_NE(o->flags & NAS_PUSHING, 0u) << "a solid others meet";
    }
    // With all six slots taken the call gives null, and the count of living minions stays at six.
    EXPECT_EQ(CreateMokkoMinion(0, -768, 0, 0), nullptr);
    EXPECT_EQ(mokko_minions_alive(), 6);
}

TEST_F(MokkoMinion, AWavesRowsStartEachMinionOnItsOwnDelay)
{
    // x1 and z1 are the start of the wave's last minion: slot 0 in a wave of one, slot 1 in a wave
    // of two. In a wave of one the second delay isn't looked at.
    struct Case {
        int wave, count;
        int16_t delays[2];
        int32_t x1, z1;
    } cases[] = {
        {0, 1, {0, 0}, -1536, 768},
        {1, 1, {0, 0}, 1536, 512},
        {2, 2, {0, 20}, 1536, 512},
        {3, 2, {0, 20}, 1536, 512},
        {4, 2, {0, 20}, 1536, 1024},
        {5, 2, {0, 30}, 1536, 1024},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        // The old wave is killed while the slots still lead to its minions; the reset that follows
        // lets the next wave fill the table from slot 0.
        for (MokkoMinionSlot &s : MokkoMinionSlots)
            if (s.object)
                KillNAS(s.object);
        MokkoInitMinionSlots();
        MokkoSpawnWave(c.wave);
        ASSERT_EQ(mokko_minions_alive(), c.count);
        for (int i = 0; i < c.count; i++)
            EXPECT_EQ(mokko_minion_data(MokkoMinionSlots[i].object)->countdown, c.delays[i]);
        const MokkoMinionSlot &last = MokkoMinionSlots[c.count - 1];
        EXPECT_EQ(last.start[0], c.x1);
        EXPECT_EQ(last.start[1], -768);
        EXPECT_EQ(last.start[2], c.z1);
    }
}

TEST_F(MokkoMinion, AMinionWaitsItsDelayThenFiveFramesThenFalls)
{
    // Frames count from 1, the first step after creation. A delay of 20 reaches 0 on frame 20 and
    // the fall starts on frame 25. A delay of 0 can't end before the first step, so it gives the
    // same frames as a delay of 1.
    struct Case {
        int16_t delay;
        int appears_at, shown_at;
    } cases[] = {
        // The delay counts down to 0; then a count of 5 before it is shown and falls.
        {0, 1, 6}, {1, 1, 6}, {20, 20, 25}, {30, 30, 35},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay));
        MokkoInitMinionSlots();
        NasObject *o = CreateMokkoMinion(0, -768, 0, c.delay);
        ASSERT_NE(o, nullptr);
        MokkoMinionData *d = mokko_minion_data(o);
        int appears = 0, shown = 0;
        // Stops at the first falling frame. The limit of 40 lies above the longest case, 35, and a
        // minion that doesn't get there leaves shown at 0, which fails the check below.
        for (int f = 1; f <= 40 && !shown; f++) {
            MokkoMinionStep(0, 0);
            if (!appears && d->state == MINION_APPEARS)
                appears = f;
            if (d->state == MINION_FALLS) {
                shown = f;
                EXPECT_NE(o->first_engine->flags & ENG_VISIBLE, 0u);
            }
        }
        EXPECT_EQ(appears, c.appears_at);
        EXPECT_EQ(shown, c.shown_at);
        KillNAS(o);
    }
}

TEST_F(MokkoMinion, TheCheapestCrateIsFetchedByWeightDistanceAndCompany)
{
    struct Case {
        const char *what;
        int32_t plain_z, explosive_z; // the crates' distances from the minion's start (0, 0)
        bool taken_by_another;        // another minion already goes for the plain crate
        bool plain_wins;
    } cases[] = {
        // cost = weight * (distance / 64) * 4^k; the crates lie on cell centres, their distances
        // within 15 of the given ones: plain 1280 -> 19 or 20, explosive 512 -> 5 * 7 or 5 * 8.
        {"far plain against nearer explosive", 1280, 512, false, true},
        // plain 1536 -> 23 or 24; explosive 256 -> 5 * 3 or 5 * 4.
        {"near explosive", 1536, 256, false, false},
        // plain 768 -> 11 or 12, but another minion on it: 44 or 48, more than 40.
        {"a plain crate someone else fetches", 768, 512, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bare();
        MokkoInitMinionSlots();
        // Made first after the reset, so it has slot 0, the one asked about below.
        NasObject *me = standing(0, 0, 0);
        NasObject *plain = resting(128, c.plain_z + 128, MOKKO_CRATE_KIND);
        NasObject *boom = resting(128, -c.explosive_z + 128, MOKKO_EXPLOSIVE_KIND);
        ASSERT_TRUE(me && plain && boom);
        // The distances are taken from the slot's start, not from where the minion stands, so the
        // start is moved to the crates' column. With the jitter its z is 120 to 135; the explosive
        // crate for 512 lies at z -384, 504 to 519 away, which is 7 or 8 whole steps of 64.
        MokkoMinionSlots[0].start[0] = 128;
        MokkoMinionSlots[0].start[2] = 128 - 8; // the jitter adds 0..15 to each axis
        if (c.taken_by_another) {
            // Takes slot 1. Having the plain crate as its target makes it company there, which
            // multiplies that crate's cost by 4.
            NasObject *other = standing(1000, 1000, 0);
            mokko_minion_data(other)->target = plain;
        }
        EXPECT_EQ(MokkoMinionFindCrate(0), c.plain_wins ? plain : boom);
    }
}

TEST_F(MokkoMinion, AtItsCrateAMinionGrabsUnlessAHeroStandsInFront)
{
    struct Case {
        const char *what;
        int32_t hero_z; // the minion at z 428 faces -z (heading 0), its crate at z 128
        int16_t state;
        bool grabbed;
    } cases[] = {
        {"the hero behind it", 1400, MINION_PICKUP, true},
        {"the hero in front", -900, MINION_SPIN, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bare();
        MokkoInitMinionSlots();
        NasObject *crate = resting(128, 128, MOKKO_CRATE_KIND);
        NasObject *me = standing(128, 428, 0);
        ASSERT_TRUE(crate && me);
        // The crate is 300 ahead of the minion. A hero at z -900 is beyond it on the same line,
        // one at 1400 is at the minion's back.
        park_hero(0, 128, c.hero_z);
        MokkoMinionData *d = mokko_minion_data(me);
        // The walk is skipped: the minion already stands within reach, and one step without an
        // event must decide between the grab and the spin.
        d->state = MINION_FETCH;
        d->target = crate;
        MokkoMinionStep(0, 0);
        EXPECT_EQ(d->state, c.state);
        const CrateData *cd = crate_data(crate);
        // The minion asks for the crate by setting the event and its own id, 20, as holder. The
        // crate's own step, run below, turns that into the held state.
        EXPECT_EQ((cd->events & EVENT_GRABBED) != 0, c.grabbed);
        if (c.grabbed) {
            EXPECT_EQ(cd->holder, 20);
            PlotMKCrate(crate);
            EXPECT_EQ(cd->state, CS_HELD2);
            EXPECT_EQ(MokkoMinionSlots[0].crate, crate);
        }
    }
}

TEST_F(MokkoMinion, AStruckMinionDropsItsCrateIsKnockedBackAndLeaves)
{
    NasObject *crate = resting(128, 128, MOKKO_CRATE_KIND);
    NasObject *me = standing(128, 428, 0);
    ASSERT_TRUE(crate && me);
    park_hero(0, 128, 3000); // straight behind it: its carrying heading is 2048
    CrateData *cd = crate_data(crate);
    // The same request a grabbing minion leaves on the crate, followed by the crate's step, gives
    // a held crate without playing the pick-up.
    cd->holder = 20;
    cd->events |= EVENT_GRABBED;
    PlotMKCrate(crate);
    ASSERT_EQ(cd->state, CS_HELD2);
    MokkoMinionData *d = mokko_minion_data(me);
    d->state = MINION_CARRY;
    d->carry = 100;
    d->target = Heroes[0].object;
    // The hit is the event together with the holder, here hero 0 as the one who struck. Both must
    // be set before the step that reads them.
    d->events |= EVENT_HIT;
    d->holder = 0;
    MokkoMinionStep(0, 0);
    EXPECT_EQ(d->state, MINION_KNOCKED);
    EXPECT_EQ(d->reacts & 0x102, 0);
    EXPECT_EQ(motion(me)->knock_speed, 64);
    // Half a turn is 2048 of 4096, so 2048 + 2048 wraps to 0, which is toward -z and away from the
    // hero.
    EXPECT_EQ(motion(me)->knock_heading, 0) << "its heading turned about";
    EXPECT_EQ(cd->state, CS_DROPPED);
    EXPECT_EQ(cd->holder, 0) << "the crate falls as the hitter's";
    EXPECT_EQ(MokkoMinionSlots[0].crate, nullptr);
    // The end event closes the knock-back and the minion leaves. Its slot is emptied but keeps its
    // id, so 20 still belongs to slot 0.
    MokkoMinionStep(0, MOKKO_EVENT_END);
    EXPECT_EQ(MokkoMinionSlots[0].object, nullptr);
    EXPECT_EQ(MokkoMinionSlots[0].id, 20);
    EXPECT_EQ(me->status & NAS_ALIVE, 0u);
    EXPECT_EQ(mokko_minions_alive(), 0);
}

TEST_F(MokkoMinion, ABlastKnocksBackTheMinionsWithinItsRadius)
{
    // Holder 6 is no minion's id, those being 20 to 25, while 20 is the id of the minion made
    // here. At 640 the speed would come to 0, and the edge itself counts as outside the blast.
    struct Case {
        const char *what;
        int32_t dx; // from the blast, along +x
        int32_t holder;
        bool hit_able;
        bool knocked;
        int16_t speed; // (640 - distance) / 8
    } cases[] = {
        {"near", 320, 6, true, true, 40},
        {"at the edge", 640, 6, true, false, 0},
        {"beyond", 900, 6, true, false, 0},
        {"the blast's own minion", 320, 20, true, false, 0},
        {"not to be hit", 320, 6, false, false, 0},
    };
    // The blast is given only a place: an object and an engine record on the stack, not entered in
    // the game's object list.
    NasObject blast{};
    EngineRecord be{};
    blast.first_engine = &be;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bare();
        MokkoInitMinionSlots();
        NasObject *me = standing(c.dx, 0, 0);
        ASSERT_NE(me, nullptr);
        if (!c.hit_able)
            mokko_minion_data(me)->reacts &= (uint16_t)~0x102;
        be.position = {0, 0, 0};
        MokkoExploRange(&blast, 640, c.holder, 0x208);
        // The blast changes the state within the call, without waiting for the minion's next step.
        EXPECT_EQ(mokko_minion_data(me)->state == MINION_DROPS, c.knocked);
        if (c.knocked) {
            // A speed off by 1 stands for 8 units of distance, so a small rounding of the distance
            // passes.
            EXPECT_NEAR(motion(me)->knock_speed, c.speed, 1);
            // Away from the blast along +x: the heading that moves toward +x is 3072.
            EXPECT_EQ(motion(me)->knock_heading, 3072);
        }
    }
}

} // namespace mokkotest

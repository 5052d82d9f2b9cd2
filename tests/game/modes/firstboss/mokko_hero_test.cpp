// The boss fight's heroes: the grab's reach ahead of the hero, the attack and carry hooks'
// outcomes on the solids, the hit that drops a carried crate, the throw's release, the pick-up
// flash's rows, and the computer hero's choices.
#include <gtest/gtest.h>

#include <string>

#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/level_fixture.h"
#include "game/level/retry.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/mokko_minion_local.h"
#include "game/modes/shared/crate.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"

namespace mokkotest {

struct MokkoHero : leveltest::ModeLevel {
    void SetUp() override
    {
        leveltest::ModeLevel::SetUp();
        load(MOKKO_LEVEL);
        bare();
        MokkoBoss = MokkoBossRecord{};
        MokkoInitMinionSlots();
        for (int h = 1; h < 4; h++)
            if (Heroes[h].model_engine)
                Heroes[h].model_engine->position = {1536, 0, -1536 + 100 * h};
        place(0, 0, 0);
    }
    static void place(int32_t x, int32_t z, int32_t heading)
    {
        HeroSlot &h = Heroes[0];
        h.model_engine->position = {x, 0, z};
        h.model_engine->rs.angles.y = (int16_t)heading;
        h.model_engine->rs.dirty = 1;
        h.motion->direction = (uint16_t)heading;
        h.motion->speed = 0;
    }
    static NasObject *resting(int32_t x, int32_t z, int32_t kind = MOKKO_CRATE_KIND)
    {
        NasObject *o = CreateMKCrate(x, World_floor_level, z, kind);
        if (!o)
            return nullptr;
        for (int i = 0; i < 40 && (o->status & NAS_ALIVE) && crate_data(o)->state != CS_REST; i++)
            PlotMKCrate(o);
        if (!(o->status & NAS_ALIVE))
            return nullptr;
        // Exactly where the case puts it (a resting crate snaps to its cell's centre).
        o->first_engine->position = {x, World_floor_level, z};
        return o;
    }
};

TEST_F(MokkoHero, AGrabReachesACrateNearThePointAheadOfTheHero)
{
    // The hero at the centre heading 0 (it moves toward -z): the point ahead is (0, -256) and
    // a crate within 256 of it is grabbed; with a cone, the crate must also lie within it.
    struct Case {
        int32_t x, z, cone;
        bool grabbed;
    } cases[] = {
        {0, -256, 0, true},    {0, -500, 0, true},   {0, -520, 0, false}, {0, 256, 0, false},
        {200, -100, 0, true},  // 253 from the point ahead, 63 degrees off the heading
        {200, -100, 640, false}, {0, -300, 640, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("crate at " + std::to_string(c.x) + ", " + std::to_string(c.z) + " cone " + std::to_string(c.cone));
        NasObject *o = resting(c.x, c.z);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        EXPECT_EQ(MokkoHeroGrabObject(0, c.cone) == o, c.grabbed);
        EXPECT_EQ((d->events & EVENT_GRABBED) != 0, c.grabbed);
        if (c.grabbed) {
            EXPECT_EQ(d->holder, 0);
        }
        KillNAS(o);
    }
}

TEST_F(MokkoHero, TheAttackAndCarryHooksTouchTheSolidsAsTheirReactsAllow)
{
    const CollisionBox *body = FindCollisionBox(Heroes[0].model_engine, COLBOX_BODY);
    ASSERT_NE(body, nullptr);
    struct Case {
        const char *what;
        int32_t x;        // the crate's x; the hero at the centre
        int16_t state;    // the crate's state
        uint16_t reacts;  // what it answers
        bool kicked;      // the attack (event 0x02) reaches it
        bool pushed;      // the carry collision pushes the hero out of it
    } cases[] = {
        {"a resting crate on the hero", 60, CS_REST, REACT_GRAB | REACT_HIT, true, true},
        {"a crate that takes no kicks", 60, CS_REST, REACT_GRAB, false, true},
        {"a crate in flight", 60, CS_FLYING, REACT_HIT, true, false},
        {"a crate far off", 1500, CS_REST, REACT_GRAB | REACT_HIT, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        place(0, 0, 0);
        NasObject *o = resting(c.x, 0);
        ASSERT_NE(o, nullptr);
        CrateData *d = crate_data(o);
        d->state = c.state;
        d->reacts = c.reacts;
        d->events = 0;
        const bool attack_box = FindCollisionBox(Heroes[0].model_engine, 0x400) != nullptr;
        if (attack_box) {
            EXPECT_EQ(MokkoHero2ObjectCollision(0, EVENT_HIT, 0x400, 0) != 0, c.kicked);
            EXPECT_EQ((d->events & EVENT_HIT) != 0, c.kicked);
        }
        MokkoHeroCarryCollision(0);
        const LongVector &p = Heroes[0].model_engine->position;
        const CollisionBox *cb = FindCollisionBox(o->first_engine, COLBOX_BODY);
        ASSERT_NE(cb, nullptr);
        if (c.pushed) {
            // Out by the overlap and one more, the crate's circle widened by 120: to the left.
            EXPECT_LT(p.x, 0);
            EXPECT_NEAR(c.x - p.x, body->radius + cb->radius + 120 + 1, 2);
        } else {
            EXPECT_EQ(p.x, 0);
        }
        KillNAS(o);
    }
}

// A minion never stands closer to the hero than their two bodies allow (its own push keeps it
// out of the hero's circle), so the hero's attack must reach past its body to strike one: a
// minion just clear of the body in front is struck, one as near behind or far in front is not.
TEST_F(MokkoHero, TheAttackStrikesAMinionHeldOffByTheBodiesInFront)
{
    const CollisionBox *body = FindCollisionBox(Heroes[0].model_engine, COLBOX_BODY);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(FindCollisionBox(Heroes[0].model_engine, 0x400), nullptr) << "the hero model has an attack box";
    struct Case {
        const char *what;
        int32_t beyond; // the minion's distance ahead of the hero past the two bodies' touch (negative: behind)
        bool struck;
    } cases[] = {
        {"just clear in front", 1, true},
        {"clear by 120 in front (a moving hero's own push)", 120, true},
        {"just clear behind", -1, false},
        {"far in front", 600, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        place(0, 0, 0); // heading 0: the hero faces -z
        NasObject *o = CreateMokkoMinion(0, 0, 0, 0);
        ASSERT_NE(o, nullptr);
        const CollisionBox *mb = FindCollisionBox(o->first_engine, COLBOX_BODY);
        ASSERT_NE(mb, nullptr) << "the minion's model has a body";
        const int32_t apart = body->radius + mb->radius + (c.beyond < 0 ? -c.beyond : c.beyond);
        o->first_engine->position = {0, 0, c.beyond < 0 ? apart : -apart};
        MokkoMinionData *d = mokko_minion_data(o);
        d->reacts |= 0x102; // landed: it may be hit
        d->events = 0;
        EXPECT_EQ(MokkoHero2ObjectCollision(0, EVENT_HIT, 0x400, 0) != 0, c.struck);
        EXPECT_EQ((d->events & EVENT_HIT) != 0, c.struck);
        KillNAS(o);
        MokkoInitMinionSlots();
    }
}

TEST_F(MokkoHero, AHitDropsTheCarriedCrateAndTheThrowReleasesIt)
{
    NasObject *o = resting(0, -256);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    d->holder = 0;
    d->events |= EVENT_GRABBED;
    PlotMKCrate(o);
    ASSERT_EQ(Heroes[0].held_object, d);

    // The throw: the crate is marked being thrown, and on the sequence's event 19 it gets the
    // release as the hero's, the hands empty.
    SetHeroAction(0, HERO_ACT_MK_THROW);
    EXPECT_NE(d->reacts & REACT_THROWN, 0);
    int frames = 0;
    while (Heroes[0].held_object && frames < 40) {
        MKHeroThrow(0);
        frames++;
    }
    EXPECT_EQ(frames, 6) << "the throw's seventh frame (the enter shows its first) lets go";
    EXPECT_NE(d->events & EVENT_THROWN, 0);
    EXPECT_EQ(d->holder, 0);
    PlotMKCrate(o);
    EXPECT_EQ(d->state, CS_FLYING);
    KillNAS(o);

    // A hit while carrying: the crate falls as the attacker's; a hero without the shield gets
    // 30 frames of recovery, with it none.
    struct Case {
        int16_t powerup, recovery;
    } cases[] = {{0, 30}, {18, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("power-up " + std::to_string(c.powerup));
        NasObject *k = resting(0, -256);
        ASSERT_NE(k, nullptr);
        CrateData *kd = crate_data(k);
        kd->holder = 0;
        kd->events |= EVENT_GRABBED;
        PlotMKCrate(k);
        ASSERT_EQ(Heroes[0].held_object, kd);
        Heroes[0].powerup = c.powerup;
        hero_recovery(Heroes[0]) = 0;
        Heroes[0].hit_attacker = 2;
        SetHeroAction(0, HERO_ACT_MK_HIT);
        EXPECT_EQ(Heroes[0].held_object, nullptr);
        EXPECT_EQ(kd->state, CS_DROPPED);
        EXPECT_EQ(kd->holder, 2);
        EXPECT_EQ(hero_recovery(Heroes[0]), c.recovery);
        EXPECT_EQ(Heroes[0].sequence, 9);
        Heroes[0].powerup = 0;
        KillNAS(k);
    }
}

TEST_F(MokkoHero, ThePickUpFlashShowsOneRowAFrameAndHidesAtTheZeros)
{
    EngineRecord *fx = hero_effect_engine(Heroes[0]);
    ASSERT_TRUE(fx && fx->first_sub);
    struct Case {
        const char *what;
        int16_t step;  // the flash counter before the frames
        int frames;
        bool shown;
        int32_t sx, sy; // the scales shown after them
    } cases[] = {
        {"the first row", 0, 1, true, 20480, 12288},
        {"the fourth", 0, 4, true, 4096, 4096},
        {"the seventh, the first of the pairs", 0, 7, true, 4096, 2048},
        {"the ninth", 0, 9, true, 2048, 4096},
        {"a counter of -2 waits two frames", -2, 3, true, 20480, 12288},
        {"the row of zeros", 21, 1, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetHeroAction(0, HERO_ACT_MK_PICKUP);
        fx->first_sub->flags &= ~SUB_VISIBLE;
        fx->first_sub->rs.scale = {0, 0, 0};
        hero_flash_step(Heroes[0]) = c.step;
        for (int f = 0; f < c.frames; f++)
            MKHeroPickup(0);
        ASSERT_EQ(Heroes[0].action, HERO_ACT_MK_PICKUP) << "the pick-up sequence lasts 12 frames";
        EXPECT_EQ((fx->first_sub->flags & SUB_VISIBLE) != 0, c.shown);
        if (c.shown) {
            EXPECT_EQ(fx->first_sub->rs.scale.x, c.sx);
            EXPECT_EQ(fx->first_sub->rs.scale.y, c.sy);
        }
    }
}

TEST_F(MokkoHero, TheComputerHeroThrowsAtTheExposedBossOrANearMinion)
{
    NasObject *crate = resting(0, -256);
    ASSERT_NE(crate, nullptr);
    CrateData *d = crate_data(crate);
    d->holder = 0;
    d->events |= EVENT_GRABBED;
    PlotMKCrate(crate);
    ASSERT_EQ(Heroes[0].held_object, d);
    NasObject boss{};
    boss.status = NAS_ALIVE;
    EngineRecord be{};
    struct Case {
        const char *what;
        int32_t boss_z;   // the boss straight ahead (+z) of a hero heading 2048
        bool exposed;
        int16_t heading;  // the hero's
        bool throws, steers;
    } cases[] = {
        {"exposed, in range and aimed", 1000, true, 2048, true, false},
        {"exposed, aimed but too far", 1500, true, 2048, false, true},
        {"exposed, in range but turned away", 1000, true, 0, false, true},
        {"covered, no minion: nothing to throw at", 1000, false, 2048, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        place(0, 0, c.heading);
        be.position = {0, 0, c.boss_z};
        MokkoBoss = MokkoBossRecord{};
        MokkoBoss.object = &boss;
        MokkoBoss.engine = &be;
        MokkoBossCount = c.exposed ? MOKKO_EXPOSED : MOKKO_WAIT_MINIONS;
        MokkoBossFlag = c.exposed ? 1 : 0;
        int32_t pressed = 0, steered = 0;
        for (int f = 0; f < 2; f++) { // the button goes down every other frame
            Pads[0].forced = 0;
            MokkoHeroBot(0);
            pressed |= Pads[0].forced_buttons & 0x2000;
            steered |= Pads[0].forced_buttons & PAD_DPAD;
            GameFrameCount++;
        }
        EXPECT_EQ(pressed != 0, c.throws);
        EXPECT_EQ(steered != 0, c.steers);
        if (c.steers) {
            EXPECT_EQ(Pads[0].stick_angle, 0) << "the stick toward +z";
        }
    }
    MokkoBoss = MokkoBossRecord{};
    Heroes[0].held_object = nullptr;
    KillNAS(crate);
}

} // namespace mokkotest

namespace mokkotest {

// The floor's cases: the hero at (0, -300) stands on tile column 3, row 3 (x -256 to 255, z -768
// to -257; centre (0, -512)); the tile north of it (3, 4) has its centre at (0, 0), 300 away, the
// tiles beside it (2, 3) and (4, 3) theirs at (-512, -512) and (512, -512), 554 away. A hero walks
// about 40 a frame: 300 takes 7 frames, 554 takes 13. A floor-wave row with period 6 steps every
// 7 frames, and a tile it drops stays open for 25.
TEST_F(MokkoHero, TheComputerHeroRunsFromTheStompAndStepsOffADroppingTile)
{
    NasObject boss{};
    boss.status = NAS_ALIVE;
    EngineRecord be{};
    be.box = CollisionBox{0, 0, 0, 640, -200, 0, 0x400}; // the stomp's box
    be.position = {0, 0, 1536};
    MokkoWaveRow wave[2] = {};
    struct Case {
        const char *what;
        int32_t x, z;
        int16_t boss_state;
        int open_tile[3];  // column, row, drop step of a tile already open; step 0 none
        int wave_row[3];   // a wave row running down a column: column, current row, countdown; -1 none
        int32_t crate_z;   // a crate lying at (0, crate_z); 0 none
        int32_t stick;     // -1: the hero's stick is left alone
    } cases[] = {
        // Within the stomp's 640 and 300 more: the stick points away from the boss (-z).
        {"in the stomp's reach", 0, 1000, MOKKO_STOMP, {0, 0, 0}, {-1, 0, 0}, 0, 2048},
        {"beyond it", 0, 500, MOKKO_STOMP, {0, 0, 0}, {-1, 0, 0}, 0, -1},
        {"near the boss but no stomp", 0, 1000, MOKKO_WAIT_MINIONS, {0, 0, 0}, {-1, 0, 0}, 0, -1},
        // Its own tile open (22 frames left): the nearest shut tile is the one north (+z).
        {"on an open tile", 0, -300, MOKKO_WAIT_MINIONS, {3, 3, 3}, {-1, 0, 0}, 0, 0},
        // The row drops (3, 4) now and (3, 3) in 7 frames, before the hero could leave: north is
        // open when it gets there, so it goes west to (2, 3), the first of the two beside it:
        // the way to (-512, -512) from (0, -300) is 247.5 degrees, 2816.
        {"a wave coming down its column", 0, -300, MOKKO_WAIT_MINIONS, {0, 0, 0}, {3, 4, 0}, 0, 2816},
        // From row 7 with 6 frames to its first step, the row reaches row 3 in 34 frames.
        {"the wave still four tiles off", 0, -300, MOKKO_WAIT_MINIONS, {0, 0, 0}, {3, 7, 6}, 0, -1},
        // At x 600 the hero stands in column 4, beside the wave's column 3.
        {"beside the wave's column", 600, -300, MOKKO_WAIT_MINIONS, {0, 0, 0}, {3, 4, 0}, 0, -1},
        // A crate on (3, 5), straight north: the hero walks to it (stick 0) unless the tile it
        // would step onto next, (3, 4), is open; then it waits.
        {"a crate beyond shut tiles", 0, -300, MOKKO_WAIT_MINIONS, {0, 0, 0}, {-1, 0, 0}, 600, 0},
        {"a crate beyond an open tile", 0, -300, MOKKO_WAIT_MINIONS, {3, 4, 3}, {-1, 0, 0}, 600, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        place(c.x, c.z, 0);
        MokkoBoss = MokkoBossRecord{};
        MokkoBoss.object = &boss;
        MokkoBoss.engine = &be;
        MokkoBossCount = c.boss_state;
        MokkoBossFlag = 0;
        MokkoFloorWaveCur = nullptr;
        for (auto &column : MokkoTiles)
            for (MokkoTile &t : column)
                t.step = 0, t.pit = 0;
        if (c.open_tile[2]) {
            MokkoTiles[c.open_tile[0]][c.open_tile[1]].step = (uint16_t)c.open_tile[2];
            MokkoTiles[c.open_tile[0]][c.open_tile[1]].pit = MOKKO_PIT;
        }
        if (c.wave_row[0] >= 0) {
            wave[0] = MokkoWaveRow{(int16_t)c.wave_row[0], 7, 6, 0, 0, -1, (int16_t)c.wave_row[0],
                                   (int16_t)c.wave_row[1], (int16_t)c.wave_row[2], 1};
            wave[1] = MokkoWaveRow{};
            MokkoFloorWaveCur = wave;
        }
        NasObject *crate = c.crate_z ? resting(0, c.crate_z) : nullptr;
        if (c.crate_z) {
            ASSERT_NE(crate, nullptr);
        }
        Pads[0].stick_angle = -1;
        Pads[0].forced_buttons = 0;
        MokkoHeroBot(0);
        if (c.stick >= 0) {
            EXPECT_NEAR(Pads[0].stick_angle, c.stick, 8);
            EXPECT_NE(Pads[0].forced_buttons & PAD_DPAD, 0);
        } else {
            EXPECT_EQ(Pads[0].forced_buttons & PAD_DPAD, 0);
        }
        if (crate)
            KillNAS(crate);
    }
    for (auto &column : MokkoTiles)
        for (MokkoTile &t : column)
            t.step = 0, t.pit = 0;
    MokkoFloorWaveCur = nullptr;
    MokkoBoss = MokkoBossRecord{};
}

} // namespace mokkotest

namespace mokkotest {

// A crate a minion threw flies from (0, 1000) toward -z (heading 0: a crate moves against its
// sine and cosine). The empty-handed hero 1200 along its line steps square out of it, to the side
// it stands on: at x 100 toward +x (stick 1024), at x -100 toward -x (3072); running straight
// away would keep it on the line where the crate comes down.
TEST_F(MokkoHero, TheComputerHeroStepsOutOfAFlyingCratesLine)
{
    MokkoBoss = MokkoBossRecord{};
    MokkoBossCount = MOKKO_WAIT_MINIONS;
    MokkoFloorWaveCur = nullptr;
    const struct {
        int32_t x;
        int32_t stick;
    } cases[] = {{100, 1024}, {-100, 3072}};
    for (const auto &c : cases) {
        SCOPED_TRACE("hero at x " + std::to_string(c.x));
        NasObject *crate = resting(0, 1000);
        ASSERT_NE(crate, nullptr);
        CrateData *d = crate_data(crate);
        d->state = CS_FLYING;
        d->holder = 20;
        crate->first_engine->rs.angles.y = 0;
        place(c.x, -200, 0);
        Pads[0].stick_angle = -1;
        Pads[0].forced_buttons = 0;
        MokkoHeroBot(0);
        EXPECT_EQ(Pads[0].stick_angle, c.stick);
        EXPECT_NE(Pads[0].forced_buttons & PAD_DPAD, 0);
        KillNAS(crate);
    }
}

} // namespace mokkotest

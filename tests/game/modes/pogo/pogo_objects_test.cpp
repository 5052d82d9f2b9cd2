// The pogo objects and what a landing collects: power-ups (a held power traded, the quick
// bounce kept), zap arrows (one way, two ways), bankers (banked, gone and back elsewhere),
// mushrooms (the crystal for a human), the padlock's freeze, and rockets that daze (and steal).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/load/dbase.h"
#include "game/load/dbase_local.h"
#include "game/objects/anim.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "pogo_fixture.h"

namespace pogotest {
namespace {

using PogoObjects = PogoLevel;

// An object made on a tile and brought to its usable state 3.
NasObject *ready(NasObject *o)
{
    if (o)
        pogo_state(o) = 3;
    return o;
}

// A power-up falls from 4096 above the floor at 8 a frame more each frame (at most 256): after
// n frames it has fallen 4 n (n + 1), so it lands at frame 32 (1056 x 4 >= 4096), becomes
// usable there, and bounces up with half its speed (128, slowing by 8: 960 high at most).
TEST_F(PogoObjects, APowerUpFallsAndBounces)
{
    open(10);
    NasObject *o = CreatePowerupOnTile(2, 5, POWER_TAZER);
    ASSERT_NE(o, nullptr);
    EngineRecord *e = o->first_engine;
    ASSERT_EQ(e->position.y, World_floor_level - 4096);
    int landed = 0;
    for (int n = 1; n <= 40 && !landed; n++) {
        o->update(o);
        if (pogo_state(o) == 3)
            landed = n;
        else
            EXPECT_EQ(e->position.y, World_floor_level - 4096 + 4 * n * (n + 1)) << "frame " << n;
    }
    EXPECT_EQ(landed, 32);
    EXPECT_EQ(e->position.y, World_floor_level);
    int32_t highest = 0;
    for (int n = 0; n < 40; n++) {
        o->update(o);
        highest = std::max(highest, World_floor_level - e->position.y);
        EXPECT_LE(e->position.y, World_floor_level);
    }
    EXPECT_GT(highest, 900);
    EXPECT_LE(highest, 960);
    EXPECT_EQ(pogo_state(o), 3);
}

TEST_F(PogoObjects, ClaimingAPowerUpTakesItsPower)
{
    struct Case {
        int16_t held, kind, power_after, timer_after;
    } cases[] = {
        {POWER_NONE, POWER_ROCKET, POWER_ROCKET, 0},
        {POWER_ROCKET, POWER_FOUR_WAY, POWER_FOUR_WAY, 0},
        {POWER_NONE, POWER_QUICK, POWER_QUICK, 240},
        {POWER_QUICK, POWER_QUICK, POWER_QUICK, 240},
        {POWER_QUICK, POWER_TAZER, POWER_TAZER, 0},
    };
    open(10);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << " kind " << c.kind);
        PogoPlay[0].power = c.held;
        PogoPlay[0].power_timer = 0;
        number_of_powerups = 0;
        NasObject *o = ready(CreatePowerupOnTile(5, 5, c.kind));
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(pogo_tile(5, 5).object, o);
        EXPECT_EQ(number_of_powerups, 1);
        put(0, 5, 5);
        Pickup_Claim(5, 5, 0);
        EXPECT_EQ(PogoPlay[0].power, c.power_after);
        if (c.timer_after) {
            EXPECT_EQ(PogoPlay[0].power_timer, c.timer_after);
        }
        EXPECT_EQ(pogo_tile(5, 5).object, nullptr);
        EXPECT_EQ(number_of_powerups, 0);
        EXPECT_EQ(pogo_tile(5, 5).owner, 0) << "the tile is claimed first";
        pogo_tile(5, 5).owner = -1;
    }
}

TEST_F(PogoObjects, ZapArrowsFireInTheirDirection)
{
    struct Case {
        int16_t kind, dir;
        int owned; // tiles of the hero after, the start tile included
    } cases[] = {
        // From (2, 5): direction 0 is +z (rows 5..7: 3), 1 +x (columns 2..7: 6), 2 -z (rows
        // 5..0: 6), 3 -x (columns 2..0: 3). The two-way arrow takes the whole line (8).
        {KIND_ZAP, 0, 3}, {KIND_ZAP, 1, 6}, {KIND_ZAP, 2, 6}, {KIND_ZAP, 3, 3},
        {KIND_ZAP_TWO, 0, 8}, {KIND_ZAP_TWO, 1, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " direction " << c.dir);
        open(10);
        NasObject *o = ready(CreatePickupOnTile(2, 5, c.kind));
        ASSERT_NE(o, nullptr);
        pogo_dir(o) = c.dir;
        put(0, 2, 5);
        Pickup_Claim(2, 5, 0);
        EXPECT_EQ(PogoCountTiles(0), c.owned);
        EXPECT_EQ(number_of_pickups, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(PogoObjects, ABankerBanksAndComesBackElsewhere)
{
    open(10);
    NasObject *b = CreateNAS(0, 0, 0, POGO_BANKER_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(b, nullptr);
    // It waits 60..119 frames hidden, then stands on a free tile and grows in 16 frames.
    int frames = 0;
    while (pogo_state(b) != 3 && frames < 200) {
        b->update(b);
        frames++;
    }
    EXPECT_GE(frames, 60 + 1 + 16);
    EXPECT_LE(frames, 119 + 1 + 16 + 1);
    int c = -1, r = -1;
    for (int x = 0; x < 8; x++)
        for (int y = 0; y < 8; y++)
            if (pogo_tile(x, y).object == b) {
                c = x;
                r = y;
            }
    ASSERT_GE(c, 0) << "the banker's tile points at it";
    own(0, {{0, 0}, {1, 0}, {2, 0}});
    Heroes[0].score = 0;
    put(0, c, r);
    Pickup_Claim(c, r, 0);
    // The three tiles and the banker's own, claimed on the landing.
    EXPECT_EQ(Heroes[0].score, c == 0 || c == 1 || c == 2 ? (r == 0 ? 3 : 4) : 4);
    EXPECT_EQ(pogo_state(b), 4);
    EXPECT_EQ(pogo_tile(c, r).object, nullptr);
    b->update(b);
    EXPECT_EQ(pogo_state(b), 0) << "hidden again, not removed";
}

TEST_F(PogoObjects, AMushroomGivesAHumanTheCrystal)
{
    open(10, 0x80);
    humans();
    GameInfoState.CpuPlayers[1] = 1;
    for (int hero : {1, 0}) {
        NasObject *m = CreateNAS(0, 0, 0, POGO_MUSHROOM_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(m, nullptr);
        pogo_kind(m) = KIND_MUSHROOM;
        pogo_state(m) = 3;
        pogo_tile(6, 6).object = m;
        put(hero, 6, 6);
        Pickup_Claim(6, 6, hero);
        EXPECT_EQ(pogo_state(m), 5);
        EXPECT_EQ(PogoPlay[hero].flags & 1, hero == 0 ? 1 : 0) << "hero " << hero;
        put(hero, -9, -9);
    }
}

TEST_F(PogoObjects, ThePadlockFreezesTheHerosTiles)
{
    open(13);
    NasObject *p = CreateNAS(256, World_floor_level, 256, POGO_PADLOCK_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(PogoPadlockNas, p);
    // Shown on tile (4, 4) in its state 3.
    p->first_engine->position = {256, World_floor_level, 256};
    p->first_engine->flags |= 0x8000;
    pogo_state(p) = 3;
    EXPECT_EQ(PogoPadlock_IsHere(4, 4), 1);
    EXPECT_EQ(PogoPadlock_IsHere(3, 4), 0);
    own(0, {{0, 0}, {1, 1}});
    put(0, 4, 4);
    Pickup_Claim(4, 4, 0);
    EXPECT_EQ(PogoPlay[0].power, POWER_FREEZE);
    EXPECT_EQ(PogoPlay[0].power_timer, 240);
    EXPECT_EQ(pogo_tile(0, 0).state, TILE_LOCKED);
    EXPECT_EQ(pogo_tile(1, 1).state, TILE_LOCKED);
    EXPECT_EQ(pogo_state(p), 6);
    // The power's end unlocks them.
    PogoDropPower(0);
    EXPECT_EQ(pogo_tile(0, 0).state, TILE_NORMAL);
    EXPECT_EQ(pogo_tile(1, 1).owner, 0);
}

TEST_F(PogoObjects, RocketsDazeTheFirstHeroTheyReachButNeverTheShooter)
{
    struct Case {
        int16_t power;
        int stolen; // hero 0's tiles after the hit
    } cases[] = {{POWER_ROCKET, 1}, {POWER_STEAL, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.power);
        open(10);
        put(0, 1, 3);
        put(1, 5, 3);
        own(0, {{1, 3}});
        own(1, {{6, 6}, {7, 7}});
        Heroes[0].model_engine->rs.angles.y = 0;
        Heroes[0].motion->direction = 3072; // facing +x
        PogoPlay[0].power = c.power;
        Pads[0].game_pressed = POGO_PAD_FIRE;
        Pads[0].hero_held = 0;
        TestHeroPogoShoot(0);
        Pads[0].game_pressed = 0;
        EXPECT_EQ(PogoPlay[0].power, POWER_NONE);
        NasObject *rocket = nullptr;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (o->init == Init_PogoProjectile)
                rocket = o;
        ASSERT_NE(rocket, nullptr);
        for (int i = 0; i < 30 && pogo_state(rocket) == 1; i++)
            rocket->update(rocket);
        EXPECT_NE(Heroes[1].status & POGO_DAZED_BIT, 0);
        EXPECT_EQ(Heroes[0].status & POGO_DAZED_BIT, 0);
        EXPECT_EQ(PogoCountTiles(0), c.stolen);
        TearDown();
        SetUp();
    }
}

// A rocket's trail: one more piece every second frame of its flight (8 once it has flown 15
// frames), each behind the head by 144 more a frame and 256 smaller; started 256 inside the
// floor's far side, it flies 18 frames (2592) and more until it leaves the floor, bursts, and is
// gone once the last piece has shrunk away (16 steps at most).
TEST_F(PogoObjects, ARocketLeavesATrailThatShrinksAwayAfterItsBurst)
{
    struct Case {
        uint16_t direction;
        int32_t x, z;   // the start
        int32_t bx, bz; // the way back in the world
    } cases[] = {{3072, -2304, -256, -1, 0}, {1024, 1792, -256, 1, 0}, {2048, -256, -2304, 0, -1}, {0, -256, 1792, 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction);
        open(10);
        NasObject *rocket = Create_PogoProjectile(1, c.x, c.z, 384, 0, c.direction);
        ASSERT_NE(rocket, nullptr);
        EngineRecord *e = rocket->first_engine;
        auto shown = [e] {
            int n = 0;
            for (SubObject *s = e->first_sub->next; s; s = s->next)
                n += (s->flags & SUB_VISIBLE) != 0;
            return n;
        };
        const int expected[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8};
        for (int step = 0; step < 18; step++) {
            rocket->update(rocket);
            ASSERT_EQ(pogo_state(rocket), 1);
            EXPECT_EQ(shown(), expected[step]) << "step " << step;
        }
        // After 18 steps the newest piece (shown at step 16) has shrunk once, the oldest (shown at
        // step 2; step 0's hid at 16 and came back as the newest) 15 times, to 256.
        int32_t smallest = 4096, largest = 0;
        for (SubObject *s = e->first_sub->next; s; s = s->next) {
            const Matrix &m = e->rs.matrix;
            const int32_t wx = (m.m[0][0] * s->x + m.m[0][1] * s->y + m.m[0][2] * s->z) >> 12;
            const int32_t wz = (m.m[2][0] * s->x + m.m[2][1] * s->y + m.m[2][2] * s->z) >> 12;
            const int32_t back = 144 * (1 + (4096 - s->rs.scale.x) / 256);
            EXPECT_NEAR(wx, c.bx * back, 2);
            EXPECT_NEAR(wz, c.bz * back, 2);
            smallest = std::min(smallest, s->rs.scale.x);
            largest = std::max(largest, s->rs.scale.x);
        }
        EXPECT_EQ(largest, 4096 - 256);
        EXPECT_EQ(smallest, 256);
        int steps = 0;
        while (steps < 100 && (rocket->status & NAS_ALIVE) && pogo_state(rocket) == 1) {
            rocket->update(rocket);
            steps++;
        }
        ASSERT_NE(pogo_state(rocket), 1);
        EXPECT_EQ(e->first_sub->flags & SUB_VISIBLE, 0u) << "the head goes at the burst";
        EXPECT_GT(shown(), 0) << "the trail stays to shrink";
        int after = 0;
        while (after < 40 && (rocket->status & NAS_ALIVE)) {
            rocket->update(rocket);
            after++;
        }
        EXPECT_FALSE(rocket->status & NAS_ALIVE);
        EXPECT_LE(after, 17);
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace pogotest

namespace pogotest {
namespace {

TEST(PogoJev, TheEdgeRuleKeepsItsTargetOnTheRing)
{
    struct Case {
        int32_t x, z, dir;
        int32_t x_after, z_after, dir_after;
    } cases[] = {
        {3, 4, 2, 3, 4, 2},    // on the floor: unchanged
        {-1, 9, 2, 0, 8, 3},   // a row beyond: 8, then the column -1 becomes 0, heading +x
        {8, -3, 0, 7, -1, 1},  // a row beyond: -1, then the column 8 becomes 7, heading -x
        {-1, 8, 2, -1, 8, 3},  // corners: (-1, 8) 3 when it was 2, else 0
        {-1, 8, 1, -1, 8, 0},
        {-1, -1, 0, -1, -1, 3}, // (-1, -1): 3 when it was 0, else 2
        {-1, -1, 1, -1, -1, 2},
        {8, 8, 2, 8, 8, 1},    // (8, 8): 1 when it was 2, else 0
        {8, 8, 3, 8, 8, 0},
        {8, -1, 0, 8, -1, 1},  // (8, -1): 2 when it was not 0, else 1
        {8, -1, 3, 8, -1, 2},
        {10, 3, 3, 8, 3, 3},   // a column beyond: 8, the row left
        {9, -1, 3, 8, 0, 2},   // a column beyond: 8, then the row -1 becomes 0, heading +z
        {-2, 8, 1, -1, 7, 0},  // a column beyond: -1, then the row 8 becomes 7, heading -z
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.z << ") direction " << c.dir);
        JevTileX = c.x;
        JevTileZ = c.z;
        JevDir = c.dir;
        Jev_ChangeDirOnEdge();
        EXPECT_EQ(JevTileX, c.x_after);
        EXPECT_EQ(JevTileZ, c.z_after);
        EXPECT_EQ(JevDir, c.dir_after);
    }
}

} // namespace
} // namespace pogotest

namespace pogotest {
namespace {

using PogoEnemy = PogoLevel;

TEST_F(PogoEnemy, ItsSpinFiresARocketThatHitsAnyHero)
{
    open(12);
    NasObject *jev = CreateNAS(0, 0, 0, POGO_JEV_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(jev, nullptr);
    ASSERT_EQ(PogoJevNas, jev);
    EngineRecord *e = jev->first_engine;
    // Spinning on tile (3, 3), its yaw about 3072: the rocket flies along +x.
    e->position = {3 * 512 - 1792, World_floor_level, 3 * 512 - 1792};
    e->rs.angles.y = 3072 - 22;
    pogo_state(jev) = 5;
    pogo_timer(jev) = 140;
    put(0, 6, 3);
    // Its spin animation (label 2 of its cursor) fires when it shows picture 16402, and only
    // then: one rocket in the spin's first turn of 24 frames.
    AnimCursor *cursor = (AnimCursor *)FindExtension(jev, EXT_CURSOR);
    ASSERT_NE(cursor, nullptr);
    GotoLinkAnim(cursor, 2);
    NasObject *rocket = nullptr;
    int fired = 0;
    for (int step = 0; step < 24 && pogo_state(jev) == 5; step++) {
        e->rs.angles.y = 3072 - 22; // turned to 3072 by the step
        jev->update(jev);
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (o->init == Init_PogoProjectile && o != rocket && !rocket) {
                rocket = o;
                EXPECT_EQ(e->first_sub->frame, 16402);
            }
        int rockets = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            rockets += o->init == Init_PogoProjectile;
        fired = rockets;
    }
    EXPECT_EQ(fired, 1);
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(pogo_second(rocket), 5);
    EXPECT_EQ(pogo_dir(rocket), 3072);
    EXPECT_EQ(rocket->first_engine->position.y, World_floor_level - 512);
    for (int i = 0; i < 30 && pogo_state(rocket) == 1; i++)
        rocket->update(rocket);
    EXPECT_NE(Heroes[0].status & POGO_DAZED_BIT, 0);
}

} // namespace
} // namespace pogotest

namespace pogotest {
namespace {

using PogoTazer = PogoLevel;

TEST_F(PogoTazer, TheBeamDazesWhoStandsOnItsLineAhead)
{
    struct Case {
        uint16_t facing;
        Cell from;
        int segments; // tiles ahead to the floor's edge
        Cell in_line, off_line;
    } cases[] = {
        {3072, {1, 3}, 6, {5, 3}, {5, 4}},
        {1024, {6, 2}, 6, {0, 2}, {0, 3}},
        {2048, {4, 0}, 7, {4, 7}, {3, 7}},
        {0, {2, 5}, 5, {2, 1}, {1, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing);
        open(11);
        put(0, c.from.c, c.from.r);
        put(1, c.in_line.c, c.in_line.r);
        put(2, c.off_line.c, c.off_line.r);
        Heroes[0].motion->direction = c.facing;
        PogoPlay[0].power = POWER_TAZER;
        Pads[0].game_pressed = POGO_PAD_FIRE;
        Pads[0].hero_held = 0;
        EXPECT_EQ(TestHeroPogoShoot(0), 1);
        Pads[0].game_pressed = 0;
        EXPECT_EQ(Heroes[0].action, POGO_ACT_TAZING);
        NasObject *beam = PogoPlay[0].tazer_beam;
        ASSERT_NE(beam, nullptr);
        int segments = 0;
        for (EngineRecord *e = beam->first_engine; e; e = e->next_engine)
            segments++;
        EXPECT_EQ(segments, c.segments);
        beam->update(beam);
        EXPECT_NE(Heroes[1].status & POGO_DAZED_BIT, 0);
        EXPECT_EQ(Heroes[2].status & POGO_DAZED_BIT, 0);
        EXPECT_EQ(Heroes[0].status & POGO_DAZED_BIT, 0);
        TearDown();
        SetUp();
    }
}

// Every picture the mode's objects show of its effects model (entry 79) is one of its sub-models:
// the arrows, power-ups, bankers, rockets and shadow, and past the common 48 the stealing
// rocket (0x2040), the padlock (0x2041) and the freeze icon (0x2042).
TEST_F(PogoObjects, TheEffectsModelHoldsEveryPicture)
{
    open(13);
    const DbaseEntry &e = HeroModelBank[79];
    int32_t n = 0;
    ASSERT_NE(dbase_sub_records(block_span(e.model), &n), nullptr);
    for (uint16_t picture : {0x2001, 0x2002, 0x2005, 0x200B, 0x200C, 0x200D, 0x200E, 0x2018, 0x201B, 0x2029, 0x2040,
                             0x2041, 0x2042})
        EXPECT_LE(picture & 0xFFF, n) << "picture " << std::hex << picture;
}

} // namespace
} // namespace pogotest

// TOXIC DASH's barrels worked out by hand: the barrels the track holds, a touch (the hero put
// back to 384 from the barrel, its speed bumped off the barrel's, dazed unless off the track,
// the barrel gone), the barrel's return, and the computer player's steering round the nearest
// barrel ahead.
#include <gtest/gtest.h>

#include <cmath>

#include "game/hero/hero.h"
#include "game/modes/race/race.h"
#include "race_fixture.h"
#include "render/layer/subobject.h"
#include "tools/testdata/testdata.h"

namespace racetest {

using RaceBarrels_ = RaceLevel;

TEST_F(RaceBarrels_, TheTrackHoldsItsBarrels)
{
    race(RACE_LEVEL_TOXIC);
    ASSERT_EQ(RaceBarrelCount, TdRaceBarrelCount);
    for (int i = 0; i < TdRaceBarrelCount; i++) {
        const RaceBarrel &b = RaceBarrels[i];
        EXPECT_EQ(b.state, 1);
        EXPECT_EQ(b.mass, 128);
        EXPECT_EQ(b.home.x, TdRaceBarrels[i][0]);
        EXPECT_EQ(b.home.z, TdRaceBarrels[i][1]);
        ASSERT_NE(b.piece, nullptr);
        EXPECT_NE(b.piece->flags & SUB_VISIBLE, 0u) << "a barrel is no wall";
    }
}

// The pick-ups pop up at sixteen places 256 apart in angle, boosts at radius 2200 and weapons at
// 2200 to 2299: a barrel within 384 of such a place bursts on every hero that takes the pick-up
// there (and the computer heroes, chasing a pick-up without boosting, drive straight at it).
TEST(RaceBarrelPlaces, NoPickUpPlaceLiesWithinABarrelsReach)
{
    const double pi = std::acos(-1.0);
    for (int i = 0; i < TdRaceBarrelCount; i++)
        for (int slot = 0; slot < 16; slot++)
            for (int r : {2200, 2299}) {
                const double a = slot * 256 * 2 * pi / 4096;
                const double dx = TdRaceBarrels[i][0] - r * std::sin(a), dz = TdRaceBarrels[i][1] - r * std::cos(a);
                EXPECT_GE(std::hypot(dx, dz), 384.0) << "barrel " << i << " slot " << slot << " radius " << r;
            }
}

TEST_F(RaceBarrels_, ATouchBurstsTheBarrel)
{
    struct Case {
        int32_t z;      // hero 0 at (0, z) driving +z at 80 a frame, the barrel at (0, 2100)
        int32_t action; // before
        bool touched;
        int32_t z_after, vel_z, barrel_vel_z, action_after;
    } cases[] = {
        // (256·80 + 128·(0 − 80)) × 256 / 384 = 6826; the barrel keeps 6826 + 80 × 256.
        {1800, RACE_ACT_IDLE, true, 1716, 6826, 27306, RACE_ACT_DAZED},
        {1800, RACE_ACT_OFFTRACK, true, 1716, 6826, 27306, RACE_ACT_OFFTRACK},
        {1717, RACE_ACT_IDLE, true, 1716, 6826, 27306, RACE_ACT_DAZED},
        {1716, RACE_ACT_IDLE, false, 1716, 20480, 0, RACE_ACT_IDLE}, // 384 off: no touch
    };
    for (const Case &c : cases) {
        race(RACE_LEVEL_TOXIC);
        park();
        ASSERT_GE(RaceBarrelCount, 1);
        RaceBarrel &b = RaceBarrels[0];
        b.piece->x = 0;
        b.piece->z = 2100;
        b.state = 1;
        b.velX = b.velZ = 0;
        b.piece->flags |= SUB_VISIBLE;
        if (c.action != RACE_ACT_IDLE)
            SetHeroAction(0, c.action);
        place(0, 0, c.z);
        race_ext(0)->velZ = 80 * 256;
        RaceUpdateBarrels();
        const EngineRecord *e = Heroes[0].model_engine;
        EXPECT_EQ(e->position.x, 0) << c.z;
        EXPECT_EQ(e->position.z, c.z_after) << c.z;
        EXPECT_EQ(race_ext(0)->velZ, c.vel_z) << c.z;
        EXPECT_EQ(b.velZ, c.barrel_vel_z) << c.z;
        EXPECT_EQ(Heroes[0].action, c.action_after) << c.z;
        EXPECT_EQ(b.state, c.touched ? 2 : 1) << c.z;
        EXPECT_EQ((b.piece->flags & SUB_VISIBLE) == 0, c.touched) << c.z;
        if (c.touched) {
            EXPECT_GE(b.respawn, 180);
            EXPECT_LT(b.respawn, 240);
        }
    }
}

TEST_F(RaceBarrels_, ABarrelComesBackWhenItsTimerHasRunOut)
{
    race(RACE_LEVEL_TOXIC);
    park();
    RaceBarrel &b = RaceBarrels[0];
    b.state = 2;
    b.piece->flags &= ~SUB_VISIBLE;
    b.respawn = 5;
    // 5, 4 (the effect), 3, 2, 1, 0, -1: the seventh frame finds it below 0.
    for (int i = 0; i < 6; i++)
        RaceUpdateBarrels();
    EXPECT_EQ(b.state, 2);
    RaceUpdateBarrels();
    EXPECT_EQ(b.state, 1);
    EXPECT_NE(b.piece->flags & SUB_VISIBLE, 0u);
}

TEST_F(RaceBarrels_, TheComputerPlayerSteersRoundTheNearestBarrelAhead)
{
    struct Case {
        int32_t barrel_x; // barrel 1 at (barrel_x, 0); the hero at (barrel_x, -800)
        int16_t yaw;
        int32_t state;
        uint32_t set, clear; // pad bits after, from left and square held
    } cases[] = {
        {-2100, 2048, 1, RACE_PAD_RIGHT, RACE_PAD_LEFT | RACE_PAD_BOOST}, // 2100 out: pass inside
        {-1900, 2048, 1, RACE_PAD_LEFT, RACE_PAD_RIGHT | RACE_PAD_BOOST}, // 1900 out: pass outside
        {-2100, 1024, 1, RACE_PAD_LEFT | RACE_PAD_BOOST, RACE_PAD_RIGHT}, // heading away: no change
        {-2100, 2048, 2, RACE_PAD_LEFT | RACE_PAD_BOOST, RACE_PAD_RIGHT}, // gone: the next misses
    };
    for (const Case &c : cases) {
        race(RACE_LEVEL_TOXIC);
        park();
        for (int i = 0; i < RaceBarrelCount; i++)
            RaceBarrels[i].state = 1;
        RaceBarrel &b = RaceBarrels[1];
        b.piece->x = c.barrel_x;
        b.piece->z = 0;
        b.state = c.state;
        place(0, c.barrel_x, -800);
        Heroes[0].model_engine->rs.angles.y = c.yaw;
        race_bot_pad(0) = RACE_PAD_LEFT | RACE_PAD_BOOST;
        RaceAI_AvoidBarrels(0);
        const uint32_t pad = race_bot_pad(0);
        EXPECT_EQ(pad & c.set, c.set) << c.barrel_x << " yaw " << c.yaw << " state " << c.state;
        EXPECT_EQ(pad & c.clear, 0u) << c.barrel_x << " yaw " << c.yaw << " state " << c.state;
        b.piece->x = b.home.x;
        b.piece->z = b.home.z;
        b.state = 1;
    }
}

} // namespace racetest

// The tank mode's shots, rockets, bombs and explosions, by hand-worked positions: the shot
// mover's bounces off the arena's edges and off walls by the side it meets, a high shot over
// the walls, the step back out of a wall on the first frame, the hits (half on its own tank),
// the range, a METAL FOX pillar under a shot; rockets that spare their own tank, lobbed bombs
// that hurt their own tank too when they hit another in the air, and the nine-frame explosion.
#include <gtest/gtest.h>

#include "game/core/maths.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

struct TankShots : TankLevel {
    // A laser bolt of no owner at (x, y, z) flying (vx, vz), past its first frame.
    static NasObject *bolt(int32_t x, int32_t y, int32_t z, int32_t vx, int32_t vz, int32_t yaw = 0)
    {
        NasObject *o = CreateNAS(x, y, z, TANK_LASER_TYPE, NAS_CREATE_DEFAULT);
        if (!o)
            return nullptr;
        TankShotData *d = tank_shot_data(o);
        d->velX = vx;
        d->velZ = vz;
        d->owner = -1;
        d->live = 0;
        o->first_engine->rs.angles.y = (int16_t)yaw;
        return o;
    }
    void arena(int16_t level)
    {
        open(level);
        for (int h = 0; h < 4; h++)
            away(h);
    }
};

// DESERT FOX's wall cell (1, 1) has its centre at (768, 768) and spans 512..1023 both ways.
TEST_F(TankShots, TheMoverBouncesOffEdgesAndWallsBySide)
{
    const struct Case {
        const char *what;
        int32_t x, y, z, vx, vz, yaw;
        int32_t want_x, want_z, want_vx, want_vz, want_yaw, want_bounce;
    } cases[] = {
        {"open floor (row 2)", 1280, -275, 1280, 30, -40, 100, 1310, 1240, 30, -40, 100, 0},
        {"the -x edge: x turns back, z goes on", 100, -275, 2048, -200, 10, 1024, 100, 2058, 200, 10, 3072, 100},
        {"the +z edge (MaxZ + 256)", 2048, -275, 3900, 5, 300, 100, 2053, 3900, 5, -300, 1948, 3900},
        {"a wall ahead along z: z turns back", 768, -275, 480, 0, 74, 0, 768, 480, 0, -74, 2048, 32 * 1 + 2 * 1 + 17},
        {"a wall ahead along x: x turns back", 480, -275, 768, 74, 0, 3072, 480, 768, -74, 0, 1024, 32 * 1 + 2 * 1 + 17},
        {"higher than 400 it passes over", 768, -500, 480, 0, 74, 0, 768, 554, 0, 74, 0, 0},
    };
    arena(6);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NasObject *o = bolt(c.x, c.y, c.z, c.vx, c.vz, c.yaw);
        ASSERT_NE(o, nullptr);
        TankShotBounce = -7;
        EXPECT_EQ(MoveTankShot(o, 20, 0, 0), 0);
        const TankShotData *d = tank_shot_data(o);
        EXPECT_EQ(o->first_engine->position.x, c.want_x);
        EXPECT_EQ(o->first_engine->position.z, c.want_z);
        EXPECT_EQ(d->velX, c.want_vx);
        EXPECT_EQ(d->velZ, c.want_vz);
        EXPECT_EQ(o->first_engine->rs.angles.y & 4095, c.want_yaw);
        EXPECT_EQ(TankShotBounce, c.want_bounce);
        KillNAS(o);
    }
}

TEST_F(TankShots, AShotMadeInAWallStepsBackOnItsFirstFrame)
{
    arena(6);
    // From z 700 flying -74: back to 774, 848, 922, 996, 1070, 1144 (its next point, 1070, is in
    // row 2, free), then the move: 1070.
    NasObject *o = bolt(768, -275, 700, 0, -74);
    ASSERT_NE(o, nullptr);
    tank_shot_data(o)->live = 1;
    EXPECT_EQ(MoveTankShot(o, 20, 0, 0), 0);
    EXPECT_EQ(o->first_engine->position.z, 1070);
}

TEST_F(TankShots, AHitDamagesAndAShotOnItsOwnTankHalves)
{
    const struct Case {
        int owner, hit;
        int32_t want_health;
    } cases[] = {{1, 0, 79}, {0, 0, 89}, {-1, 0, 79}};
    for (const Case &c : cases) {
        arena(6); // row 2 is free of walls
        at(c.hit, 1500, 1280);
        SetHeroAction(c.hit, TANK_ACT_MOVE);
        NasObject *o = bolt(1500 + 270 - 11, -275, 1280, 10, 0);
        tank_shot_data(o)->owner = c.owner;
        EXPECT_EQ(MoveTankShot(o, 20, TANK_EXPLOSION_TYPE, 0), 2) << "within 270";
        EXPECT_EQ(TA_players[c.hit].health, c.want_health) << "owner " << c.owner;
        EXPECT_EQ(count(TANK_EXPLOSION_TYPE), 1) << "the spawn type at the end";
        TearDown();
        SetUp();
    }
    arena(6);
    at(0, 1500, 1280);
    NasObject *o = bolt(1500 + 270 - 9, -275, 1280, 10, 0);
    EXPECT_EQ(MoveTankShot(o, 20, 0, 0), 0) << "271 off misses";
}

TEST_F(TankShots, TheRangeEndsAShotAndATargetPropStopsIt)
{
    arena(6);
    NasObject *o = bolt(1280, -275, 1280, 10, 0);
    tank_shot_data(o)->range = 2;
    EXPECT_EQ(MoveTankShot(o, 20, 0, 0), 0);
    EXPECT_EQ(MoveTankShot(o, 20, 0, 0), 1);
    NasObject *prop = CreateNAS(2500, 0, 1280, 0x0004, NAS_CREATE_DEFAULT);
    AddTankObject(prop);
    NasObject *b = bolt(2500 - 224 - 10, -275, 1280, 10, 0);
    EXPECT_EQ(MoveTankShot(b, 20, 0, 0), 2) << "a prop within 224";
}

TEST_F(TankShots, OnMetalFoxAShotOverARisenPillarEnds)
{
    arena(8);
    NasObject *o = bolt(768, -275, 768, 10, 0); // column 1, row 1: a pillar cell
    EXPECT_EQ(MoveTankShot(o, 20, 0, 0), 1);
    NasObject *n = bolt(768, -275, 768, 10, 0);
    tank_shot_data(n)->live = 1;
    EXPECT_NE(MoveTankShot(n, 20, 0, 0), 1) << "not on the frame it was made";
}

TEST_F(TankShots, ARocketSparesItsTankAndHitsAnother)
{
    arena(6);
    // Column 2 is free of walls.
    at(0, 1280, 2048);
    at(1, 1280, 1400);
    SetHeroAction(1, TANK_ACT_MOVE);
    NasObject *r = CreateNAS(1280, -230, 2048, TANK_ROCKET_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(r, nullptr);
    TankShotData *d = tank_shot_data(r);
    d->velZ = -200;
    d->owner = 0;
    r->update(r);
    EXPECT_TRUE(alive(r)) << "its own tank, 200 off: spared; the other 448 off";
    EXPECT_EQ(TA_players[0].health, 99);
    r->update(r);
    EXPECT_FALSE(alive(r)) << "the other tank, within 270";
    EXPECT_EQ(TA_players[1].health, 99 - 60);
    EXPECT_EQ(count(TANK_EXPLOSION_TYPE), 1);
    // At the arena's edge it explodes.
    NasObject *e = CreateNAS(3800, -230, 300, TANK_ROCKET_TYPE, NAS_CREATE_DEFAULT);
    tank_shot_data(e)->velX = 295;
    tank_shot_data(e)->owner = 0;
    e->update(e);
    EXPECT_TRUE(alive(e)) << "next x 4095 is short of MaxX + 256";
    e->update(e);
    EXPECT_FALSE(alive(e)) << "next x 4390 is past it";
}

TEST_F(TankShots, ALobbedBombThatHitsAnotherInTheAirHurtsItsOwnTankToo)
{
    arena(6);
    at(0, 2048, 2048);
    at(1, 2048 + 300, 2048);
    SetHeroAction(0, TANK_ACT_MOVE);
    SetHeroAction(1, TANK_ACT_MOVE);
    NasObject *b = CreateNAS(2048 + 150, -300, 2048, TANK_LOBBER_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(b, nullptr);
    TankShotData *d = (TankShotData *)AllocExtension(b, sizeof(TankShotData), TANK_EXT_DATA, nullptr);
    ASSERT_NE(d, nullptr);
    d->velX = d->velZ = 0;
    d->velY = -91;
    d->owner = 0;
    b->update(b);
    EXPECT_FALSE(alive(b));
    EXPECT_EQ(TA_players[1].health, 39);
    EXPECT_EQ(TA_players[0].health, 39) << "its own tank, 150 off, too";
}

TEST_F(TankShots, AnExplosionLastsNineFrames)
{
    arena(6);
    NasObject *x = CreateNAS(2048, 0, 2048, TANK_EXPLOSION_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->first_engine->first_sub->frame, 8217);
    for (int i = 0; i < 8; i++) {
        x->update(x);
        EXPECT_TRUE(alive(x)) << i;
    }
    x->update(x);
    EXPECT_FALSE(alive(x));
}

// The effects the mode leaves (muzzle flashes, blasts, trails, splashes, a tank destroyed) play
// once and end: left running they would fill the arena's 160 object slots within a round.
TEST_F(TankShots, EveryEffectOfTheModePlaysOnceAndEnds)
{
    arena(6);
    for (int kind = 0; kind <= 18; kind++) {
        SCOPED_TRACE(kind);
        const LongVector at{2048, 0, 2048};
        NasObject *fx = TankSpawnBit1605Nas(&at, kind);
        ASSERT_NE(fx, nullptr);
        int frames = 0;
        for (; frames < 400 && alive(fx); frames++)
            fx->update(fx);
        EXPECT_FALSE(alive(fx)) << "still playing after " << frames << " frames";
    }
}

} // namespace

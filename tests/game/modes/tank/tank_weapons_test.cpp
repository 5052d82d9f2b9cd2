// The tank's weapons, by hand-worked values: where a shot leaves the gun and how fast, the one
// or two shots a character may keep alive, the swamp's faster shots, the rockets' pair, the
// lobbed bomb on the shell animation's fifth frame, the mines and their delay, the reload at
// double speed once the humans are out, and the turret's turns.
#include <gtest/gtest.h>

#include "game/core/maths.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

struct TankWeapons : TankLevel {
    // Hero 0 of the character at (2048, 0, 2048), its turret at yaw, ready to fire.
    void ready(int16_t level, uint16_t character, int32_t yaw)
    {
        open(level);
        others_away(0);
        Heroes[0].character = character;
        ResetToBasicWeapon(0);
        TankPlayer &p = TA_players[0];
        p.weaponNas[0] = nullptr;
        p.weaponNas[1] = character >= 7 ? nullptr : TANK_NO_SLOT;
        p.fireDelay = 0;
        p.firing = -1;
        p.velX = p.velZ = 0;
        SetHeroAction(0, TANK_ACT_MOVE);
        at(0, 2048, 2048);
        Heroes[0].model_engine->rs.angles.y = (int16_t)yaw;
    }
    static void fire() {
        press(0, TANK_PAD_SQUARE);
        UpdateTankHeroWeapons(0);
        press(0, 0);
    }
};

TEST_F(TankWeapons, AShotLeavesTheGun400OutAndFliesAlongIt)
{
    const struct Case {
        int16_t level;
        uint16_t character;
        int32_t yaw;
        uint32_t type;
        int32_t height, x, z, vx, vz, range, kind;
    } cases[] = {
        // The laser: 275 up, 74 a frame; yaw 0 fires along -z, yaw 1024 along -x.
        {6, 3, 0, TANK_LASER_TYPE, 275, 2048, 1648, 0, -74, 90, 11},
        {6, 4, 1024, TANK_LASER_TYPE, 275, 1648, 2048, -74, 0, 90, 11},
        // The swirl (characters 1, 2): 260 up, 44; the flubber (5, 6): 330 up, 44; the flame (7, 8): 250, 54.
        {6, 1, 0, TANK_SWIRL_TYPE, 260, 2048, 1648, 0, -44, 135, 9},
        {6, 5, 2048, TANK_FLUBBER_TYPE, 330, 2048, 2448, 0, 44, 75, 10},
        {6, 7, 3072, TANK_FLAME_TYPE, 250, 2448, 2048, 54, 0, 63, 8},
        // On the swamp half as fast again, for two thirds of the frames: -74 x 3 / 2 = -111, 90 -> 60.
        {5, 3, 0, TANK_LASER_TYPE, 275, 2048, 1648, 0, -111, 60, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " character " << c.character << " yaw " << c.yaw);
        ready(c.level, c.character, c.yaw);
        fire();
        NasObject *o = first(c.type);
        ASSERT_NE(o, nullptr);
        const TankShotData *d = tank_shot_data(o);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(o->first_engine->position.x, c.x);
        EXPECT_EQ(o->first_engine->position.y, -c.height);
        EXPECT_EQ(o->first_engine->position.z, c.z);
        EXPECT_EQ(d->velX, c.vx);
        EXPECT_EQ(d->velZ, c.vz);
        EXPECT_EQ(d->range, c.range);
        EXPECT_EQ(d->owner, 0);
        EXPECT_EQ(d->live, 1);
        EXPECT_EQ(TA_players[0].weaponNas[0], o);
        EXPECT_EQ(TA_players[0].firing, c.kind);
        EXPECT_EQ(TA_players[0].fireDelay, 10);
        TearDown();
        SetUp();
    }
}

TEST_F(TankWeapons, OneShotAliveAtATimeButTwoForCharacters7And8)
{
    const struct Case {
        uint16_t character;
        uint32_t type;
        int want_shots;
    } cases[] = {{3, TANK_LASER_TYPE, 1}, {7, TANK_FLAME_TYPE, 2}, {8, TANK_FLAME_TYPE, 2}};
    for (const Case &c : cases) {
        ready(6, c.character, 0);
        for (int shot = 0; shot < 3; shot++) {
            fire();
            // The firing animation runs out and the delay with it.
            for (int i = 0; i < 20; i++)
                AnimateTankTurret(0);
            TA_players[0].fireDelay = 0;
        }
        EXPECT_EQ(count(c.type), c.want_shots) << "character " << c.character;
        // Its end frees the slot.
        NasObject *o = TA_players[0].weaponNas[0];
        ASSERT_NE(o, nullptr);
        KillTankMainWeaponNas(o, 0);
        EXPECT_EQ(TA_players[0].weaponNas[0], nullptr);
        TearDown();
        SetUp();
    }
}

TEST_F(TankWeapons, RocketsLeaveInAPairAndAreNotKept)
{
    ready(6, 3, 0);
    TankPlayer &p = TA_players[0];
    p.weaponKind = TANK_ROCKETS;
    p.ammo = 2;
    fire();
    ASSERT_EQ(count(TANK_ROCKET_TYPE), 2);
    EXPECT_EQ(p.ammo, 1);
    EXPECT_EQ(p.weaponNas[0], nullptr) << "rockets take no slot";
    int32_t xs[2], n = 0;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (o->type_index == nas_find_type(TANK_ROCKET_TYPE)) {
            const LongVector &q = o->first_engine->position;
            const TankShotData *d = tank_shot_data(o);
            EXPECT_EQ(q.y, -230);
            EXPECT_EQ(d->velX, 0);
            EXPECT_EQ(d->velZ, -200);
            EXPECT_EQ(d->owner, 0);
            // 400 out (25 / 256 of 4096), 260 / 4096 of a turn to either side: z about 2048 - 370.
            const int64_t dx = q.x - 2048, dz = q.z - 2048;
            EXPECT_NEAR((double)(dx * dx + dz * dz), 400.0 * 400.0, 2 * 400.0 * 2);
            EXPECT_NEAR((double)dz, -370.0, 3.0);
            xs[n++] = q.x;
        }
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(xs[0] - 2048, -(xs[1] - 2048), 1) << "one to each side (the shifts round down)";
    // The last rocket's animation returns the basic weapon.
    for (int i = 0; i < 41; i++)
        AnimateTankTurret(0);
    EXPECT_EQ(p.weaponKind, TANK_ROCKETS) << "one rocket left";
    p.fireDelay = 0;
    fire();
    EXPECT_EQ(p.ammo, 0);
    for (int i = 0; i < 41; i++)
        AnimateTankTurret(0);
    TA_players[0].fireDelay = 0;
    EXPECT_EQ(p.ammo, 999);
    EXPECT_EQ(p.weaponKind, TANK_LASER);
}

TEST_F(TankWeapons, TheLobbedBombLeavesOnTheShellAnimationsFifthFrame)
{
    ready(6, 3, 0);
    TankPlayer &p = TA_players[0];
    p.weaponKind = TANK_LOBBER;
    p.ammo = 2;
    fire();
    EXPECT_EQ(p.fireDelay, 60);
    EXPECT_EQ(tank_sub(0, 1)->frame, 16383);
    EXPECT_EQ(count(TANK_LOBBER_TYPE), 0) << "not at the press";
    const int want[5] = {0, 0, 0, 0, 1};
    for (int k = 0; k < 5; k++) {
        AnimateTankTurret(0);
        EXPECT_EQ(tank_sub(0, 1)->frame, 16384 + k);
        EXPECT_EQ(count(TANK_LOBBER_TYPE), want[k]) << "frame " << k + 1;
    }
    NasObject *b = first(TANK_LOBBER_TYPE);
    ASSERT_NE(b, nullptr);
    const TankShotData *d = tank_shot_data(b);
    ASSERT_NE(d, nullptr);
    // 250 along the gun, up 300; velocity 250 / 2 along the gun and 91 up.
    EXPECT_EQ(b->first_engine->position.x, 2048);
    EXPECT_EQ(b->first_engine->position.y, -300);
    EXPECT_EQ(b->first_engine->position.z, 2048 - 250);
    EXPECT_EQ(d->velX, 0);
    EXPECT_EQ(d->velY, -91);
    EXPECT_EQ(d->velZ, -125);
    EXPECT_EQ(p.ammo, 1);
}

TEST_F(TankWeapons, MinesWaitTheirDelayAndSetOffOneBelow)
{
    ready(6, 3, 0);
    TankPlayer &p = TA_players[0];
    static NasObject *set_off[8];
    static int set_offs;
    set_offs = 0;
    TankMineTrigger = [](NasObject *m) { set_off[set_offs++] = m; };
    NasObject *near = CreateNAS(2048 + 256, 0, 2048 - 256, 0x0004, NAS_CREATE_DEFAULT);
    NasObject *far = CreateNAS(2048 + 257, 0, 2048, 0x0004, NAS_CREATE_DEFAULT);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    TankMines[0] = far;
    TankMines[1] = near;
    press(0, TANK_PAD_CIRCLE);
    UpdateTankHeroWeapons(0);
    EXPECT_EQ(p.mines, 2);
    EXPECT_EQ(p.mineDelay, 120);
    EXPECT_EQ(Heroes[0].sequence, TANK_SEQ_MINE);
    ASSERT_EQ(set_offs, 1) << "only the mine within 256 on both axes";
    EXPECT_EQ(set_off[0], near);
    // The laid mine registers itself and keeps the owner -1 of its init.
    NasObject *laid = nullptr;
    for (NasObject *m : TankMines)
        if (m && m != near && m != far)
            laid = m;
    ASSERT_NE(laid, nullptr) << "the laid mine is not in the registry";
    EXPECT_EQ(laid->general[0].l, -1) << "a land mine's owner word";
    // Not ready: nothing laid until the delay runs out.
    UpdateTankHeroWeapons(0);
    EXPECT_EQ(p.mines, 2);
    press(0, 0);
    for (int i = 0; i < 118; i++)
        UpdateTankHeroWeapons(0);
    EXPECT_EQ(p.mineDelay, 1);
    press(0, TANK_PAD_CIRCLE);
    UpdateTankHeroWeapons(0);
    EXPECT_EQ(p.mines, 1) << "ready as the delay reaches 0";
    p.mines = 0;
    p.mineDelay = 0;
    UpdateTankHeroWeapons(0);
    EXPECT_EQ(p.mines, 0);
    TankMineTrigger = nullptr;
}

TEST_F(TankWeapons, OnTheSwampASecondWaterMineWaitsForTheFirst)
{
    ready(5, 3, 0);
    TankPlayer &p = TA_players[0];
    NasObject *mine = CreateNAS(1000, 0, 1000, 0x0004, NAS_CREATE_DEFAULT);
    ASSERT_NE(mine, nullptr);
    mine->general[0].l = 0; // its owner, hero 0
    TankMines[3] = mine;
    p.mines = 3;
    p.mineDelay = 0;
    press(0, TANK_PAD_CIRCLE);
    UpdateTankHeroWeapons(0);
    EXPECT_EQ(p.mines, 3);
    mine->general[0].l = 1; // another hero's
    UpdateTankHeroWeapons(0);
    EXPECT_EQ(p.mines, 2);
    EXPECT_EQ(p.mineDelay, 30);
}

TEST_F(TankWeapons, TheReloadRunsTwiceAsFastOnceTheHumansAreOut)
{
    ready(6, 3, 0);
    const struct Case {
        int all_out;
        int32_t delay, want;
    } cases[] = {{0, 10, 9}, {1, 10, 8}, {1, 1, 0}, {0, 1, 0}};
    for (const Case &c : cases) {
        HeroesAllOut = c.all_out;
        TA_players[0].fireDelay = c.delay;
        UpdateTankHeroWeapons(0);
        EXPECT_EQ(TA_players[0].fireDelay, c.want) << c.all_out << " " << c.delay;
    }
    HeroesAllOut = 0;
}

TEST_F(TankWeapons, TheTurretTurnsByTheShouldersOrTowardsItsAim)
{
    ready(6, 3, 0);
    EngineRecord *e = Heroes[0].model_engine;
    SubObject *hull = tank_sub(0, 2);
    const struct Case {
        int32_t pad, aim, yaw, want_yaw, want_aim, want_frames;
    } cases[] = {
        {TANK_PAD_R1, -1, 0, 64, -1, 2},
        {TANK_PAD_L2, -1, 0, 4096 - 64, -1, 2},
        {0, 1000, 0, 250, 1000, 0},         // a quarter of the way
        {0, 4000, 0, 4096 - 24, 4000, 0},   // -96 / 4 = -24
        {0, 10, 0, 2, -1, 0},               // within 3: the aim is reached
        {0, 1, 0, 0, -1, 0},                // 1 / 4 rounds down to 0
    };
    for (const Case &c : cases) {
        e->rs.angles.y = (int16_t)c.yaw;
        hull->rs.angles.y = 0;
        TA_players[0].aimAngle = c.aim;
        TA_players[0].turretTurnFrames = 0;
        hold(0, c.pad);
        UpdateTankHeroWeapons(0);
        EXPECT_EQ(e->rs.angles.y & 4095, c.want_yaw) << c.pad << " " << c.aim;
        EXPECT_EQ((hull->rs.angles.y + e->rs.angles.y) & 4095, 0) << "the hull keeps its heading";
        EXPECT_EQ(TA_players[0].aimAngle, c.want_aim);
        EXPECT_EQ(TA_players[0].turretTurnFrames, c.want_frames);
    }
}

} // namespace

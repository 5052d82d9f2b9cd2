// The tank arenas' props and pick-ups by hand-worked values: METAL FOX's pillars that wait for a
// clear cell (and stay up that much less), rise, block the cell, destroy a pick-up and sink;
// DESERT FOX's periscope that registers as a target when it rises and once more after sinking
// on its own; the pick-ups' collection by kind; the totem's top part that waits for its landing
// spot to be clear.
#include <gtest/gtest.h>

#include "game/modes/tank/tank_objects.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

struct TankProps : TankLevel {
    static int registered(NasObject *o)
    {
        int n = 0;
        for (NasObject *t : TankObjects)
            n += t == o;
        return n;
    }
    // A free cell centre with a free cell on its +x side.
    static void free_cell(int32_t *x, int32_t *z)
    {
        for (int32_t cz = 1; cz < TankMapHeight - 1; cz++)
            for (int32_t cx = 1; cx < TankMapWidth - 2; cx++)
                if (!GetSandbagValueMiss(cx * 512 + 256, cz * 512 + 256) && !GetSandbagValueMiss(cx * 512 + 768, cz * 512 + 256)) {
                    *x = cx * 512 + 256;
                    *z = cz * 512 + 256;
                    return;
                }
        *x = *z = 256;
    }
    static void all_away()
    {
        for (int h = 0; h < 4; h++)
            away(h);
    }
};

TEST_F(TankProps, APillarWaitsForItsCellToClearAndStaysUpThatMuchLess)
{
    // Cell (4, 1) of METAL FOX is free. The pillar's counter runs out on its sixth frame; from
    // then on a tank within 511 / 510 holds it, its 180 frames up shrinking by one a frame.
    const struct Case {
        int32_t dx, dz;
        int held; // frames the tank stands there
        int up;   // frames it then stays up
    } cases[] = {{2000, 0, 0, 180}, {511, 0, 10, 170}, {0, 510, 25, 155}, {-511, -510, 1, 179}, {512, 0, 0, 180},
                 {0, 511, 0, 180}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dz << " for " << c.held);
        open(8);
        all_away();
        const int32_t x = 4 * 512 + 256, z = 1 * 512 + 256;
        ASSERT_EQ(GetSandbagValueMiss(x, z), 0);
        NasObject *p = tank_make(x, 0, z, TANK_PILLAR_TYPE);
        ASSERT_TRUE(alive(p));
        tank_word(p, 0) = 180;
        EXPECT_EQ(p->first_engine->position.y, 184);
        for (int f = 0; f < 5; f++)
            PlotPillar(p);
        at(0, x + c.dx, z + c.dz);
        for (int f = 0; f < c.held; f++)
            PlotPillar(p);
        if (c.held)
            all_away();
        PlotPillar(p); // rises: its cell blocked with its centre code
        EXPECT_EQ(GetSandbagValueMiss(x, z), (32 * 4 + 2 * 1 + 17) & 0xFF);
        // 184 up by 30 a frame: on the floor after 7 frames.
        for (int f = 0; f < 7; f++)
            PlotPillar(p);
        EXPECT_EQ(p->first_engine->position.y, 0);
        for (int f = 0; f < c.up - 1; f++)
            PlotPillar(p);
        EXPECT_EQ(p->first_engine->position.y, 0);
        PlotPillar(p); // sinks
        EXPECT_EQ(TankPillarSfxDelay, 2);
        for (int f = 0; f < 7; f++)
            PlotPillar(p);
        EXPECT_EQ(p->first_engine->position.y, 184);
        EXPECT_EQ(GetSandbagValueMiss(x, z), 0);
        EXPECT_EQ(count(TANK_COVER_TYPE), 1);
        for (int f = 0; f < 4; f++)
            PlotPillar(p);
        EXPECT_FALSE(alive(p));
        TearDown();
        SetUp();
    }
}

TEST_F(TankProps, ARisingPillarDestroysThePickUpOnItsCell)
{
    open(8);
    all_away();
    const int32_t x = 4 * 512 + 256, z = 1 * 512 + 256;
    NasObject *pu = tank_make_pickup(x, 0, z, 5);
    ASSERT_TRUE(alive(pu));
    NasObject *p = tank_make(x, 0, z, TANK_PILLAR_TYPE);
    tank_word(p, 0) = 180;
    for (int f = 0; f < 6; f++)
        PlotPillar(p);
    EXPECT_FALSE(alive(pu));
    EXPECT_EQ(PU_TA_list[0], nullptr);
}

TEST_F(TankProps, APillarOnAnAlreadyBlockedCellGoesAway)
{
    open(8);
    all_away();
    const int32_t x = 4 * 512 + 256, z = 1 * 512 + 256;
    SetTankMapCell(x, z);
    NasObject *p = tank_make(x, 0, z, TANK_PILLAR_TYPE);
    for (int f = 0; f < 6; f++)
        PlotPillar(p);
    EXPECT_FALSE(alive(p));
}

TEST_F(TankProps, ThePeriscopeRegistersWhenItRisesAndOnceMoreAfterSinkingOnItsOwn)
{
    open(6, 0x80);
    for (int h = 0; h < 4; h++)
        GameInfoState.CpuPlayers[h] = 1; // no person for it to fire at
    NasObject *s = tank_make(2048, -60, 2048, TANK_PERISCOPE_TYPE);
    ASSERT_TRUE(alive(s));
    // 300 frames submerged, then four rising: 8193, 8194, 8195, 8196 and registered.
    for (int f = 0; f < 300; f++)
        PlotPeriscope(s);
    EXPECT_EQ(registered(s), 0);
    const uint16_t rising[4] = {8193, 8194, 8195, 8196};
    for (uint16_t frame : rising) {
        PlotPeriscope(s);
        EXPECT_EQ(s->first_engine->first_sub->next->frame, frame);
    }
    EXPECT_EQ(registered(s), 1);
    // 210 frames watching, turning 30 a frame; then four sinking and 150 submerged, registered.
    const int32_t yaw = s->first_engine->rs.angles.y;
    for (int f = 0; f < 210; f++)
        PlotPeriscope(s);
    EXPECT_EQ(s->first_engine->rs.angles.y, (yaw + 210 * 30) & 4095);
    for (int f = 0; f < 4 + 150; f++)
        PlotPeriscope(s);
    EXPECT_EQ(registered(s), 1);
    for (int f = 0; f < 4; f++)
        PlotPeriscope(s);
    EXPECT_EQ(registered(s), 2);
    // The level's end clears every registration and ends it.
    TankLevelOver = 1;
    PlotPeriscope(s);
    EXPECT_EQ(registered(s), 0);
    EXPECT_FALSE(alive(s));
}

TEST_F(TankProps, APickUpGivesItsKindToTheTankThatMeetsIt)
{
    // Made 700 above hero 0's tank: on its first frame it falls 20 to 680 above the floor, lower
    // than 750, and the tank within 300 collects it.
    const struct Case {
        uint16_t game_kind;
        int32_t kind;
        int32_t weapon, ammo, mines, health; // before
        int32_t weapon2, ammo2, mines2, health2;
    } cases[] = {
        {0, 2, 2, 1, 0, 99, 2, 3, 0, 99},    // a second rocket pick-up adds 2
        {0, 2, 11, 5, 0, 99, 2, 2, 0, 99},   // another weapon gives 2 rockets
        {0, 3, 2, 3, 0, 99, 3, 2, 0, 99},    // the lobbed bomb replaces the rockets
        {0, 4, 11, 0, 0, 50, 11, 0, 0, 70},  // health + 20
        {0, 4, 11, 0, 0, 90, 11, 0, 0, 99},  // not above 99
        {0, 5, 11, 0, 2, 99, 11, 0, 3, 99},  // a mine
        {0, 6, 11, 0, 0, 99, 11, 0, 0, 69},  // a falling bomb hits for 30
        {0x80, 6, 11, 0, 0, 99, 11, 0, 0, 0}, // and kills a person on METAL FOX's crystal challenge
        {0, 7, 3, 1, 0, 99, 3, 2, 1, 99},    // a bomb more and a mine for hero 0
        {0, 7, 11, 4, 0, 99, 3, 1, 1, 99},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " weapon " << c.weapon << " game kind " << c.game_kind);
        open(8, c.game_kind);
        others_away(0);
        at(0, 2304, 2304);
        SetHeroAction(0, TANK_ACT_MOVE);
        TankPlayer &p = TA_players[0];
        p.weaponKind = c.weapon;
        p.ammo = c.ammo;
        p.mines = c.mines;
        p.health = c.health;
        NasObject *pu = tank_make_pickup(2304, -700, 2304, c.kind);
        ASSERT_TRUE(alive(pu));
        PlotPickupTA(pu);
        EXPECT_FALSE(alive(pu));
        EXPECT_EQ(PU_TA_list[0], nullptr);
        EXPECT_EQ(p.weaponKind, c.weapon2);
        EXPECT_EQ(p.ammo, c.ammo2);
        EXPECT_EQ(p.mines, c.mines2);
        EXPECT_EQ(p.health, c.health2);
        TearDown();
        SetUp();
    }
}

TEST_F(TankProps, AFallingBombOverAnEmptyCellBecomesAMineAndSetsOffTheMineItLandsOn)
{
    open(6);
    all_away();
    int32_t x, z;
    free_cell(&x, &z);
    NasObject *old = CreateNAS(x + 200, 20, z, TANK_MINE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_TRUE(alive(old));
    NasObject *pu = tank_make_pickup(x, -700, z, 6);
    // 20 a frame from 700 above: it lands (299 above or lower) on its 21st frame.
    for (int f = 0; f < 20; f++)
        PlotPickupTA(pu);
    ASSERT_TRUE(alive(pu));
    EXPECT_EQ(count(TANK_MINE_TYPE), 1);
    PlotPickupTA(pu);
    EXPECT_FALSE(alive(pu));
    EXPECT_EQ(count(TANK_MINE_TYPE), 2);
    EXPECT_EQ(tank_counter(old, 0), 1);
}

TEST_F(TankProps, PickUpsAreFoundByTheirManhattanDistance)
{
    open(6);
    all_away();
    NasObject *pu = tank_make_pickup(2304, 0, 2304, 5);
    ASSERT_TRUE(alive(pu));
    const struct Case {
        int32_t x, z, r;
        bool found;
    } cases[] = {{2304 + 700, 2304 + 835, 1536, true}, {2304 + 700, 2304 + 836, 1536, false},
                 {2304 - 1535, 2304, 1536, true},      {2304, 2304 - 1536, 1536, false}};
    for (const Case &c : cases)
        EXPECT_EQ(FindTankPickupNear(c.x, c.z, c.r) == pu, c.found) << c.x << ", " << c.z;
}

TEST_F(TankProps, TheTotemsTopPartWaitsWhileATankStandsWhereItWouldLand)
{
    open(7);
    all_away();
    NasObject *pole = tank_make(2048, 0, 2048, TANK_TOTEM_TYPE);
    ASSERT_TRUE(alive(pole));
    ASSERT_TRUE(alive(TankTotemParts[0]));
    ASSERT_TRUE(alive(TankTotemParts[1]));
    EXPECT_EQ(TankTotemParts[0]->first_engine->position.y, -660);
    EXPECT_EQ(TankTotemParts[1]->first_engine->position.y, -330);
    EXPECT_EQ(registered(TankTotemParts[0]), 1);
    EXPECT_EQ(registered(TankTotemParts[1]), 1);
    at(0, 1500, 1000); // in the box 912..1936 x 513..1535
    for (int f = 0; f < 950; f++) {
        PlotTotemPole(pole);
        PlotTotemTop(TankTotemParts[0]);
    }
    EXPECT_EQ(TankTotemParts[0]->first_engine->position.y, -660);
    all_away();
    PlotTotemPole(pole);
    PlotTotemTop(TankTotemParts[0]); // leaps
    PlotTotemTop(TankTotemParts[0]);
    // It flies: velocity y -90 + 12, x -30, z -45.
    EXPECT_EQ(TankTotemParts[0]->first_engine->position.y, -660 - 78);
    EXPECT_EQ(TankTotemParts[0]->first_engine->position.x, 2048 - 30);
    EXPECT_EQ(TankTotemParts[0]->first_engine->position.z, 2048 - 45);
}

} // namespace

namespace {

// METAL FOX's crystal challenge drops a bomb from 2300 up onto a person's tank that stood still
// 30 frames: it falls 20 a frame as a pick-up of the falling-bomb kind and, over the empty cell
// the tank has left, lands as a mine on its 101st frame (2300 - 20 x 101 = 280 above the floor).
TEST_F(TankProps, ASkyDropFallsAsABombAndLandsAsAMine)
{
    open(8, 0x80);
    others_away(0);
    int32_t x, z;
    free_cell(&x, &z);
    at(0, x, z);
    TA_players[0].idleFrames = 30;
    TankDropDelay = 0;
    TankLastPos[0] = Heroes[0].model_engine->position;
    TA_MoveHero(0);
    NasObject *drop = first(TANK_DROP_TYPE);
    ASSERT_TRUE(alive(drop));
    EXPECT_EQ(tank_pickup_kind(drop), 6);
    EXPECT_EQ(drop->first_engine->position.y, -2300);
    away(0);
    for (int f = 0; f < 100; f++)
        PlotPickupTA(drop);
    ASSERT_TRUE(alive(drop));
    EXPECT_EQ(drop->first_engine->position.y, -2300 + 2000);
    PlotPickupTA(drop);
    EXPECT_FALSE(alive(drop));
    EXPECT_EQ(count(TANK_MINE_TYPE), 1);
}

} // namespace

namespace {

// Facing a person's tank, the watching periscope fires: on the eighth frame of its firing
// frames it makes its gun, which on its first step lobs a bomb 620 out along its yaw, 200 up,
// flying (-sin · 620 >> 16, -150, -cos · 620 >> 16).
TEST_F(TankProps, ThePeriscopeLobsABombAtAPersonItFaces)
{
    open(6, 0x80);
    for (int h = 1; h < 4; h++) {
        GameInfoState.CpuPlayers[h] = 1;
        away(h);
    }
    NasObject *s = tank_make(2048, -60, 2048, TANK_PERISCOPE_TYPE);
    ASSERT_TRUE(alive(s));
    at(0, 2048, 1048); // on the -z side: the direction from it to the periscope is 0
    for (int f = 0; f < 304; f++)
        PlotPeriscope(s);
    s->first_engine->rs.angles.y = 4096 - 30; // its next turn brings it to 0
    PlotPeriscope(s);
    EXPECT_EQ(s->first_engine->rs.angles.y, 0);
    for (int f = 0; f < 8; f++)
        PlotPeriscope(s);
    EXPECT_EQ(count(TANK_PERISCOPE_GUN_TYPE), 0);
    PlotPeriscope(s);
    NasObject *gun = first(TANK_PERISCOPE_GUN_TYPE);
    ASSERT_TRUE(alive(gun));
    PlotPeriscopeGun(gun);
    NasObject *bomb = first(TANK_LOBBER_TYPE);
    ASSERT_TRUE(alive(bomb));
    EXPECT_EQ(bomb->first_engine->position.x, 2048);
    EXPECT_EQ(bomb->first_engine->position.y, -260);
    EXPECT_EQ(bomb->first_engine->position.z, 2048 - 620);
    const TankShotData *d = tank_shot_data(bomb);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->velX, 0);
    EXPECT_EQ(d->velY, -150);
    EXPECT_EQ(d->velZ, -39); // -4096 x 620 >> 16 = -38.75, toward minus infinity
    EXPECT_EQ(d->owner, -1);
}

// The test arenas' map scenes make their rocks and pick-up generators by trigger (METAL FOX's
// generator is its init's): once loaded each rock stands at a cell centre whose cell it has
// blocked in both maps with its own link, and its frame is its kind's (the test data's kinds 1
// and 4: 8208 and 8211). One level a test (a level is loaded once a test).
struct TriggerCase {
    int16_t level;
    int rocks, generators;
};
struct TankTriggers : TankProps, ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TankTriggers, TheArenasTriggersMakeRocksAndAGenerator)
{
    const TriggerCase c = GetParam();
    humans();
    load(c.level);
    EXPECT_EQ(count(0x130a), c.rocks);
    EXPECT_EQ(count(0x1309), c.generators);
    const int32_t row = nas_find_type(0x130a);
    for (NasObject *o = NASActiveHead; o; o = o->active_next) {
        if (o->type_index != row || !o->first_engine)
            continue;
        const LongVector &p = o->first_engine->position;
        EXPECT_EQ(p.x & 511, 256);
        EXPECT_EQ(p.z & 511, 256);
        const int32_t cell = tank_cell_index(p.x, p.z);
        ASSERT_GE(cell, 0);
        EXPECT_NE(TankGrid.move[cell], 0) << "rock at " << p.x << "," << p.z;
        EXPECT_NE(TankGrid.shot[cell], 0) << "rock at " << p.x << "," << p.z;
        EXPECT_EQ(GetTankMapCell(p.x, p.z), o);
        const uint16_t frame = o->first_engine->first_sub->frame;
        EXPECT_TRUE(frame == 8208 || frame == 8211) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TankTriggers,
                         ::testing::Values(TriggerCase{5, 0, 1}, TriggerCase{6, 2, 1}, TriggerCase{7, 2, 1},
                                           TriggerCase{8, 0, 1}, TriggerCase{9, 2, 1}));

} // namespace

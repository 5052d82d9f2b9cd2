// How a tank drives, by hand-worked positions: the cell movement's turns, reversals, moves,
// snaps, walls and bumps on DESERT and METAL FOX, the end of a quarter turn, free steering on
// JUNGLE FOX, the swamp boat's thrust, friction, edge bounce and ram, and the arena bounds.
#include <gtest/gtest.h>

#include "game/core/maths.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

constexpr int32_t U = TANK_PAD_UP, R = TANK_PAD_RIGHT, D = TANK_PAD_DOWN, L = TANK_PAD_LEFT;

// DESERT FOX's walls stand in columns 1, 3, 4 and 6 of rows 1, 3, 4 and 6; a cell's centre is
// 512 n + 256. With speed 24 a step is 24 and the snap reaches 12.
TEST_F(TankLevel, CellMovementTurnsReversesAndMovesByTheGrid)
{
    const struct Case {
        const char *what;
        int32_t x, z, facing, pad;
        int32_t want_x, want_z, want_facing, want_action, want_step;
    } cases[] = {
        {"on a centre facing +x, right: goes on and moves", 1280, 1280, 3, R, 1304, 1280, 3, TANK_ACT_MOVE, 0},
        {"facing +z, right: a quarter turn anticlockwise", 1280, 1280, 2, R, 1280, 1280, 3, TANK_ACT_TURN, 128},
        {"facing -z, right: a quarter turn clockwise", 1280, 1280, 0, R, 1280, 1280, 3, TANK_ACT_TURN, -128},
        {"facing -x, right: reverses at once, no move", 1280, 1280, 1, R, 1280, 1280, 3, TANK_ACT_MOVE, 0},
        {"facing +x, right and up: the up test turns it", 1280, 1280, 3, R | U, 1280, 1280, 2, TANK_ACT_TURN, -128},
        {"a wall to the right: no turn, no move", 1280, 1792, 3, R, 1280, 1792, 3, TANK_ACT_MOVE, 0},
        {"a wall to the right, facing +z: no turn, moves on +z", 1280, 1792, 2, R, 1280, 1792 + 24, 2, TANK_ACT_MOVE, 0},
        {"off a centre: left reverses and moves back", 1304, 1280, 3, L, 1280, 1280, 1, TANK_ACT_MOVE, 0},
        {"off a centre: up does nothing but move on", 1304, 1280, 3, U, 1328, 1280, 3, TANK_ACT_MOVE, 0},
        {"within 12 of a multiple of 256 it snaps", 1260, 1280, 3, R, 1280, 1280, 3, TANK_ACT_MOVE, 0},
        {"facing -z, down: moves 24 towards -z", 1280, 1280, 0, D, 1280, 1256, 0, TANK_ACT_MOVE, 0},
        {"at x 256 facing -x, left: the edge test skips", 256, 1280, 1, L, 256, 1280, 1, TANK_ACT_MOVE, 0},
    };
    open(6);
    others_away(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetHeroAction(0, TANK_ACT_MOVE);
        at(0, c.x, c.z);
        TankPlayer &p = TA_players[0];
        p.speed = 24;
        p.facing = c.facing;
        p.turnStep = 0;
        hold(0, c.pad);
        TankHeroCellMove(0);
        TA_KeepInBounds(Heroes[0].model_engine);
        EXPECT_EQ(Heroes[0].model_engine->position.x, c.want_x);
        EXPECT_EQ(Heroes[0].model_engine->position.z, c.want_z);
        EXPECT_EQ(p.facing, c.want_facing);
        EXPECT_EQ(Heroes[0].action, c.want_action);
        if (c.want_action == TANK_ACT_TURN) {
            EXPECT_EQ(p.turnStep, c.want_step);
            EXPECT_EQ(p.turnFrames, 8);
        }
    }
}

TEST_F(TankLevel, OnMetalFoxTheLastCentreBeforeTheNinthColumn)
{
    open(8);
    others_away(0);
    TankPlayer &p = TA_players[0];
    p.speed = 24;
    struct Case {
        int32_t x, z, facing, pad, want_x, want_z, want_facing;
    } cases[] = {
        // At x 3840 facing -x, right: no reversal towards +x there; it moves on along -x.
        {3840, 256, 1, R, 3840 - 24, 256, 1},
        // Facing +x it drives on into the last column (centre 4352).
        {3840, 256, 3, R, 3864, 256, 3},
        // At 3328 (the last row) facing +x, up turns it, but the bounds hold it in.
        {2304, 3328, 2, U, 2304, 3328, 2},
    };
    for (const Case &c : cases) {
        SetHeroAction(0, TANK_ACT_MOVE);
        at(0, c.x, c.z);
        p.facing = c.facing;
        hold(0, c.pad);
        TankHeroCellMove(0);
        TA_KeepInBounds(Heroes[0].model_engine);
        EXPECT_EQ(Heroes[0].model_engine->position.x, c.want_x) << c.x << ", " << c.z;
        EXPECT_EQ(Heroes[0].model_engine->position.z, c.want_z) << c.x << ", " << c.z;
        EXPECT_EQ(p.facing, c.want_facing) << c.x << ", " << c.z;
    }
}

TEST_F(TankLevel, AnotherTankInTheWayIsABump)
{
    // Facing +x from 1280 a step reaches 1304; the box ahead is 448 - 24 = 424 wide.
    const struct Case {
        int32_t other_x;
        bool bump;
    } cases[] = {{1304 + 424, true}, {1304 + 425, false}, {1304 - 424, true}};
    open(6);
    for (const Case &c : cases) {
        others_away(0);
        SetHeroAction(0, TANK_ACT_MOVE);
        at(0, 1280, 1280);
        at(1, c.other_x, 1280);
        TA_players[0].speed = 24;
        TA_players[0].facing = 3;
        TankCountdown = 0;
        hold(0, R);
        TankHeroCellMove(0);
        EXPECT_EQ(Heroes[0].model_engine->position.x, c.bump ? 1280 : 1304) << c.other_x;
        EXPECT_EQ(TankCountdown, c.bump ? -1 : 0) << c.other_x;
        if (c.bump) {
            EXPECT_EQ(TankCountdownEng, Heroes[0].model_engine);
            TankCountdown = 17; // a bump while the beep runs does not restart it
            TankHeroCellMove(0);
            EXPECT_EQ(TankCountdown, 17);
        }
    }
    // A hero out of the round (dead, status 0x6000) is no obstacle.
    others_away(0);
    at(1, 1304 + 100, 1280);
    Heroes[1].status |= 0x6000;
    at(0, 1280, 1280);
    hold(0, R);
    TankHeroCellMove(0);
    EXPECT_EQ(Heroes[0].model_engine->position.x, 1304);
}

TEST_F(TankLevel, AQuarterTurnEndsIntoAMoveAndAStepWhenTheNewWayIsHeld)
{
    open(6);
    others_away(0);
    const struct Case {
        int32_t pad;
        int32_t want_x;
    } cases[] = {{R, 1280 + 24}, {0, 1280}, {U, 1280}};
    for (const Case &c : cases) {
        at(0, 1280, 1280);
        TankPlayer &p = TA_players[0];
        p.speed = 24;
        p.facing = 2;
        SetHeroAction(0, TANK_ACT_MOVE);
        TankHeroTurnAnticlockwise(0, &p, 3);
        ASSERT_EQ(Heroes[0].action, TANK_ACT_TURN);
        const int32_t hull0 = tank_sub(0, 2)->rs.angles.y;
        hold(0, c.pad);
        for (int i = 0; i < 8; i++)
            TankHeroTurn(0);
        EXPECT_EQ(Heroes[0].action, TANK_ACT_MOVE) << c.pad;
        EXPECT_EQ((tank_sub(0, 2)->rs.angles.y - hull0) & 4095, 1024) << "eight frames of +128";
        EXPECT_EQ(Heroes[0].model_engine->position.x, c.want_x) << c.pad;
    }
}

TEST_F(TankLevel, FreeSteeringTurnsTheHullAQuarterOfTheWayAndDrivesAlongIt)
{
    open(7, 0x80); // the totem's parts block nothing in the 0x80 challenge
    others_away(0);
    TankPlayer &p = TA_players[0];
    p.speed = 24;
    EngineRecord *e = Heroes[0].model_engine;
    SubObject *hull = tank_sub(0, 2);
    // Model yaw 1024; hull relative 0, so the hull points at 1024 (+x).
    const struct Case {
        int32_t pad, hull_rel, want_rel;
    } cases[] = {
        {R, 0, 0},                  // wanted 1024: no turn
        {R | U, 0, (512 - 1024) / 4 & 4095},  // wanted 512: a quarter of -512
        {U, 0, -256 & 4095},        // wanted 0: a quarter of -1024
        {L, 0, 2048},               // wanted 3072 is 2048 off: the hull turns round, the rear leads
        {D, 0, 256},                // wanted 2048: +1024 / 4
    };
    for (const Case &c : cases) {
        e->rs.angles.y = 1024;
        hull->rs.angles.y = (int16_t)c.hull_rel;
        at(0, 1280, 1280);
        hold(0, c.pad);
        TankHeroGridMove(0);
        EXPECT_EQ(hull->rs.angles.y & 4095, c.want_rel) << c.pad;
        const int32_t a = (1024 + c.want_rel) & 4095;
        EXPECT_EQ(e->position.x, 1280 + ((24 * table_sin(a)) >> 12)) << c.pad;
        EXPECT_EQ(e->position.z, 1280 + ((24 * table_cos(a)) >> 12)) << c.pad;
    }
    // Pressing straight into a wall cell 256 ahead: no move (JUNGLE FOX's middle four).
    e->rs.angles.y = 1024;
    hull->rs.angles.y = 0;
    at(0, 1000, 1792);
    hold(0, R);
    TankHeroGridMove(0);
    EXPECT_EQ(e->position.x, 1000 + 24) << "the point 256 ahead (1280) is still in column 2";
    at(0, 1256, 1792);
    TankHeroGridMove(0);
    EXPECT_EQ(e->position.x, 1256) << "the point ahead (1536) is in column 3, a wall";
}

TEST_F(TankLevel, TheSwampBoatThrustsDriftsBouncesAndRams)
{
    open(5);
    others_away(0);
    TankPlayer &p = TA_players[0];
    EngineRecord *e = Heroes[0].model_engine;
    p.speed = 36;
    // Yaw 2048: the boat drives along 0 (+z). Thrust adds (-(cos 2048 * 36) >> 12) >> 2 = 9.
    e->rs.angles.y = 2048;
    at(0, 2048, 2048);
    p.velX = p.velZ = 0;
    hold(0, TANK_PAD_R1);
    TankHeroSteerMove(0);
    EXPECT_EQ(e->position.z, 2048 + 9);
    EXPECT_EQ(p.velZ, 8) << "friction: one less";
    EXPECT_EQ(p.velX, 0);
    // Released: friction alone.
    hold(0, 0);
    TankHeroSteerMove(0);
    EXPECT_EQ(e->position.z, 2048 + 9 + 8);
    EXPECT_EQ(p.velZ, 7);
    // The arena's edge: z past MaxZ (3840) is held there and the velocity turns back, less one.
    at(0, 2048, 3835);
    p.velZ = 20;
    TankHeroSteerMove(0);
    EXPECT_EQ(e->position.z, 3840);
    EXPECT_EQ(p.velZ, -19);
    // Clamped to the speed.
    p.velZ = 0;
    p.velX = 50;
    at(0, 2048, 2048);
    TankHeroSteerMove(0);
    EXPECT_EQ(p.velX, 35) << "clamped to 36, then friction";
    // Steering: right turns the yaw by 36 * 3 / 2 = 54 and leans by -20.
    p.velX = p.velZ = 0;
    p.lean = 0;
    e->rs.angles.y = 2048;
    hold(0, R);
    TankHeroSteerMove(0);
    EXPECT_EQ(e->rs.angles.y, 2048 + 54);
    EXPECT_EQ(p.lean, -20);
    EXPECT_EQ(e->rs.angles.z, -20 & 4095);
    // A ram: the other boat gains half the velocity, this one keeps a quarter; no move.
    hold(0, 0);
    at(0, 2048, 2048);
    at(1, 2048, 2048 + 300);
    p.velX = 0;
    p.velZ = 21;
    TA_players[1].velX = TA_players[1].velZ = 0;
    TankHeroSteerMove(0);
    EXPECT_EQ(e->position.z, 2048);
    EXPECT_EQ(TA_players[1].velZ, 10) << "(21 - 1) / 2";
    EXPECT_EQ(p.velZ, 5) << "(21 - 1) / 4";
}

TEST_F(TankLevel, TheBoundsHoldTheTankBetween256AndTheLastCentres)
{
    open(8);
    const struct Case {
        int32_t x, z, want_x, want_z, clamped;
    } cases[] = {{100, 100, 256, 256, 1}, {5000, 5000, 4352, 3328, 1}, {2000, 2000, 2000, 2000, 0}, {256, 3328, 256, 3328, 0}};
    for (const Case &c : cases) {
        EngineRecord e{};
        e.position = {c.x, 0, c.z};
        EXPECT_EQ(TA_KeepInBounds(&e), c.clamped);
        EXPECT_EQ(e.position.x, c.want_x);
        EXPECT_EQ(e.position.z, c.want_z);
    }
}

} // namespace

namespace {

using tanktest::TankLevel;

// JUNGLE FOX's totem: a part within 349 on both axes holds the tank back on each axis towards
// it (not in the 0x80 challenge); a step into the totem's base (1409 to 2687 both ways) from
// below 1472 is pushed out to 1408.
TEST_F(TankLevel, TheJungleTotemHoldsTanksBackAndPushesThemOffItsBase)
{
    const struct Case {
        uint16_t kind;
        int32_t part_x, part_z, pad;
        bool moves;
    } cases[] = {
        {0, 1280 + 349, 1280, TANK_PAD_RIGHT, false},        // right of the tank, within reach
        {0, 1280 + 350, 1280, TANK_PAD_RIGHT, true},         // just out of reach
        {0, 1280 - 100, 1280, TANK_PAD_RIGHT, true},         // behind it: right is not towards it
        {0x80, 1280 + 200, 1280, TANK_PAD_RIGHT, true},      // the challenge: nothing blocks
        {0, 1280, 1280 + 300, TANK_PAD_UP, false},           // +z (up) towards it
    };
    for (const Case &c : cases) {
        open(7, c.kind);
        others_away(0);
        NasObject *part = CreateNAS(c.part_x, 0, c.part_z, 0x0004, NAS_CREATE_DEFAULT);
        ASSERT_NE(part, nullptr);
        TankTotemParts[0] = part;
        TankTotemParts[1] = nullptr;
        TA_players[0].speed = 24;
        Heroes[0].model_engine->rs.angles.y = 1024;
        tank_sub(0, 2)->rs.angles.y = c.pad == TANK_PAD_UP ? -1024 & 4095 : 0; // already heading that way
        at(0, 1280, 1280);
        hold(0, c.pad);
        TankHeroGridMove(0);
        const LongVector &p = Heroes[0].model_engine->position;
        EXPECT_EQ(p.x != 1280 || p.z != 1280, c.moves) << c.part_x << ", " << c.part_z << " kind " << c.kind;
        TankTotemParts[0] = nullptr;
        TearDown();
        SetUp();
    }
    // The push-out: from (1450, 1300) heading +z (yaw 1024, hull -1024) a step lands at z 1324,
    // both in 1409..2687? x 1450 is, z 1324 is not: no push. From (1450, 1400) to z 1424: x
    // below 1472 goes to 1408, z below 1472 to 1408.
    open(7);
    others_away(0);
    TA_players[0].speed = 24;
    EngineRecord *e = Heroes[0].model_engine;
    const struct Push {
        int32_t x, z, want_x, want_z;
    } pushes[] = {{1450, 1300, 1450, 1324}, {1450, 1400, 1408, 1408}, {1500, 1400, 1500, 1408}};
    for (const Push &c : pushes) {
        e->rs.angles.y = 1024;
        tank_sub(0, 2)->rs.angles.y = -1024 & 4095;
        at(0, c.x, c.z);
        hold(0, TANK_PAD_UP);
        TankHeroGridMove(0);
        EXPECT_EQ(e->position.x, c.want_x) << c.x << ", " << c.z;
        EXPECT_EQ(e->position.z, c.want_z) << c.x << ", " << c.z;
    }
}

} // namespace

// The tank computer player's choices by hand-worked values: its chance to fire by skill, the
// dodge straight away from a point with its side step by the arena's edges, the lined-up person
// preferred as target on DESERT and METAL FOX, no shot into a wall 512 ahead of the gun nor
// across its partner, the swamp boat's steering towards its point, and the mine it dodges.
#include <gtest/gtest.h>

#include "game/core/maths.h"
#include "game/modes/tank/tank_ai.h"
#include "game/modes/tank/tank_objects.h"
#include "game/shell/gameinfo.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

struct TankBot : TankLevel {
    void bot(int16_t level, int h)
    {
        open(level);
        GameInfoState.CpuPlayers[h] = 1;
        TankBotReset(h);
        for (int k = 0; k < 4; k++)
            away(k);
    }
};

TEST_F(TankBot, ItsChanceToFireGrowsWithItsSkill)
{
    // skill x 85 / 32 + 5, rounded toward zero.
    const struct Case {
        int16_t skill;
        int16_t chance;
    } cases[] = {{0, 5}, {1, 7}, {16, 47}, {30, 84}, {32, 90}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.skill);
        bot(6, 1);
        AiPlayerSkill[1][0] = c.skill;
        at(1, 2304, 2304);
        TA_HeroBot(1);
        EXPECT_EQ(TankBotAI[1].fireChance, c.chance);
        TearDown();
        SetUp();
    }
}

TEST_F(TankBot, ItDodgesStraightAwayWithASideStepAwayFromTheEdge)
{
    // The octant of the direction from the point to the tank gives the pad bits; with the
    // humans out no side step is added. Near an edge (within 1024) the side step points away.
    const struct Case {
        int all_out;
        int32_t x, z, px, pz;
        uint32_t buttons;
    } cases[] = {
        {1, 2304, 2304, 2304, 1024, 0x10}, // away along +z: up
        {1, 2304, 2304, 3328, 2304, 0x80}, // along -x: left
        {1, 2304, 2304, 1280, 1304, 0x30}, // (1024, 1000): up-right
        {1, 2304, 2304, 2304, 3328, 0x40}, // down
        {0, 768, 2304, 768, 1280, 0x30},   // up, and right away from the -x edge
        {0, 768, 768, 1792, 768, 0x90},    // left, and up away from the -z edge
        {0, 768, 768, 768, 1792, 0x60},    // down, and right away from the -x edge
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z << " from " << c.px << ", " << c.pz);
        bot(8, 1);
        HeroesAllOut = c.all_out;
        at(1, c.x, c.z);
        TA_players[1].speed = 26;
        TankBotDodgeFrom(1, c.px, c.pz);
        EXPECT_EQ(TankBotAI[1].mode, TANK_BOT_DODGE);
        EXPECT_EQ(TankBotAI[1].countdown, (13 + 1024) / 26);
        EXPECT_EQ(TankBotAI[1].buttons, c.buttons);
        TearDown();
        SetUp();
    }
}

TEST_F(TankBot, OnTheCellArenasALinedUpPersonIsTheTarget)
{
    // Hero 0, a person, shares the bot's column band (999); heroes 2 and 3, computer players,
    // are far off both ways: whatever the draws, the person is taken.
    for (uint32_t seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(seed);
        bot(6, 1);
        GameInfoState.CpuPlayers[2] = GameInfoState.CpuPlayers[3] = 1;
        SetRandomSeed(seed * 7919u, seed * 104729u);
        at(1, 1280, 768);
        at(0, 1280 + 999, 3328);
        at(2, 3328, 3328);
        at(3, 3840, 2816);
        EXPECT_EQ(TankBotPickLinedUpTarget(1), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(TankBot, ItNeverFiresIntoAWallAheadNorAcrossItsPartner)
{
    bot(7, 1);
    HeroesAllOut = 1; // every chance is taken
    // A blocked cell and the free cell beside it, the tank one cell off.
    int32_t wx = -1, wz = -1;
    for (int32_t i = 0; i < TankMapWidth * TankMapHeight && wx < 0; i++) {
        const int32_t cx = i % TankMapWidth, cz = i / TankMapWidth;
        if (cz >= 2 && GetSandbagValueTank(cx * 512 + 256, cz * 512 + 256) &&
            !GetSandbagValueTank(cx * 512 + 256, cz * 512 - 256) && !GetSandbagValueTank(cx * 512 + 256, cz * 512 - 768)) {
            wx = cx * 512 + 256;
            wz = cz * 512 + 256;
        }
    }
    ASSERT_GE(wx, 0);
    // The tank below the wall, its turret aimed at it: the gun points +z (yaw 2048 fires along
    // +z) and the cell 512 ahead is the wall.
    at(1, wx, wz - 512);
    Heroes[1].model_engine->rs.angles.y = 2048;
    TA_players[1].aimAngle = -1;
    TankBotAI[1].target = 0;
    at(0, wx + 2000, wz - 512);
    TankBotAI[1].buttons = 0;
    EXPECT_EQ(TankBotTryFire(1), 0);
    Heroes[1].model_engine->rs.angles.y = 0; // along -z: free
    EXPECT_EQ(TankBotTryFire(1), 1);
    EXPECT_EQ(TankBotAI[1].buttons & TANK_PAD_SQUARE, (uint32_t)TANK_PAD_SQUARE);

    // In team play the partner (hero 3) nearer along the gun's line holds the fire.
    GameInfoState.Teams = 1;
    Heroes[1].partner = 3;
    Heroes[3].partner = 1;
    at(0, wx, wz - 512 - 2000);
    at(3, wx, wz - 512 - 1000);
    EXPECT_EQ(TankBotTryFire(1), 0);
    at(3, wx + 1500, wz - 512 - 1000); // off the line
    EXPECT_EQ(TankBotTryFire(1), 1);
    GameInfoState.Teams = 0;
}

TEST_F(TankBot, ASwampBoatSteersTowardsItsPointAndCoastsWhenFacingIt)
{
    // The difference d between the direction from the point to the boat and the boat's yaw:
    // above 40 right + R1, below -40 left + R1, else nothing.
    const struct Case {
        int32_t yaw;
        int32_t pad;
    } cases[] = {{0, 0}, {40, 0}, {4096 - 41, 0x820}, {41, 0x880}, {1024, 0x880}, {3072, 0x820}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.yaw);
        bot(5, 1);
        at(1, 2048, 2048);
        Heroes[1].model_engine->rs.angles.y = (int16_t)c.yaw;
        TankBotRecord &ai = TankBotAI[1];
        ai.mode = TANK_BOT_APPROACH;
        ai.countdown = 50;
        ai.target = -1;
        ai.pointX = 2048; // straight down the -z side of the boat: the direction is 0
        ai.pointZ = 1048;
        ai.fireChance = 1;
        Pads[1].forced = 0;
        TankBotSteer(1);
        EXPECT_EQ(Pads[1].forced, 1);
        EXPECT_EQ(Pads[1].forced_buttons & 0xFFF0, c.pad);
        TearDown();
        SetUp();
    }
}

TEST_F(TankBot, AMineLinedUpWithItIsWatchedAndDodged)
{
    bot(6, 1);
    AiPlayerSkill[1][0] = 30000; // the skill draw (below 8 of 30001) passes
    at(1, 2304, 2304);
    TA_players[1].speed = 26;
    NasObject *m = CreateNAS(2304 + 500, 20, 2304 + 1500, TANK_MINE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_TRUE(alive(m));
    TankBotRecord &ai = TankBotAI[1];
    ai.mineIndex = 0;
    EXPECT_EQ(TankBotAvoidMines(1), 1);
    EXPECT_EQ(ai.watchedMine, m);
    EXPECT_EQ(ai.mode, TANK_BOT_DODGE);
    // Away from the mine, (-500, -1500): angle in the down-left octant.
    // Away from the mine, (-500, -1500), is the down octant: down with a side step right or left.
    EXPECT_EQ(ai.buttons & (TANK_PAD_UP | TANK_PAD_DOWN), (uint32_t)TANK_PAD_DOWN);
    EXPECT_NE(ai.buttons & (TANK_PAD_RIGHT | TANK_PAD_LEFT), 0u);
    // A dodge runs: no new one.
    EXPECT_EQ(TankBotAvoidMines(1), 0);
    // Gone, it is dropped.
    ai.mode = TANK_BOT_APPROACH;
    KillNAS(m);
    EXPECT_EQ(TankBotAvoidMines(1), 0);
    EXPECT_EQ(ai.watchedMine, nullptr);
}

} // namespace

namespace {

// A tank boxed in on all four sides (rocks can do that) has no free direction: its wander step
// gives up after its tries and presses no direction rather than trying for ever.
TEST_F(TankBot, ABoxedInTankPressesNoDirection)
{
    bot(6, 1);
    for (int h = 0; h < 4; h++)
        if (h != 1)
            Heroes[h].status |= HERO_OUT; // no target
    int32_t x = 2304, z = 2304;
    ClearTankMapCell(x, z);
    SetTankMapCell(x + 512, z);
    SetTankMapCell(x - 512, z);
    SetTankMapCell(x, z + 512);
    SetTankMapCell(x, z - 512);
    at(1, x, z);
    TA_players[1].speed = 26;
    TA_players[1].mines = 0;
    for (int k = 0; k < 24; k++) {
        TankBotPlanGridMove(1);
        EXPECT_EQ(TankBotAI[1].buttons & TANK_PAD_DIRS, 0u);
    }
}

} // namespace

namespace {

// With the people out the computer players fire at every chance and skip the mine checks.
TEST_F(TankBot, WithThePeopleOutItAlwaysFiresAndSkipsTheMineChecks)
{
    const struct Case {
        int all_out;
        int fires_min, fires_max; // of 40 tries with a chance of 0 (a draw of 0 of 101 still fires)
        int dodges;               // of 40 mine checks with the skill draw passing
    } cases[] = {{1, 40, 40, 0}, {0, 0, 5, 40}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.all_out);
        bot(7, 1);
        HeroesAllOut = c.all_out;
        AiPlayerSkill[1][0] = 30000;
        at(1, 1280, 768);
        at(0, 1280, 2304);
        Heroes[1].model_engine->rs.angles.y = 2048; // towards +z: the cell ahead is free
        TA_players[1].aimAngle = -1;
        TA_players[1].speed = 26;
        NasObject *m = CreateNAS(1280 + 300, 20, 768 + 1500, TANK_MINE_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_TRUE(alive(m));
        int fires = 0, dodges = 0;
        for (int k = 0; k < 40; k++) {
            TankBotRecord &ai = TankBotAI[1];
            ai.target = 0;
            ai.fireChance = 0;
            ai.buttons = 0;
            fires += TankBotTryFire(1);
            ai.mode = TANK_BOT_APPROACH;
            ai.watchedMine = nullptr;
            ai.mineIndex = 0;
            dodges += TankBotAvoidMines(1);
        }
        EXPECT_GE(fires, c.fires_min);
        EXPECT_LE(fires, c.fires_max);
        EXPECT_EQ(dodges, c.dodges);
        TearDown();
        SetUp();
    }
}

} // namespace

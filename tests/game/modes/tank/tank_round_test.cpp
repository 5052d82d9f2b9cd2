// The tank round's smaller rules, by hand-worked values: the bump's beep and its count-down,
// METAL FOX's drop delay, the swamp force field and its delay by skill, a swamp computer
// player's dodge by its skill, the taunt on triangle and the computer players' taunt every 80
// animation loops, and the hull's tracks running on the cell arenas.
#include <gtest/gtest.h>

#include "game/hero/heroai.h"
#include "game/shell/gameinfo.h"
#include "game/modes/tank/tank_ai.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

TEST_F(TankLevel, TheBumpBeepsThenCountsDownASecondAndAHalfOfSteps)
{
    open(6);
    TankCountdown = 0;
    tank_bump(Heroes[0].model_engine);
    EXPECT_EQ(TankCountdown, -1);
    TA_UpdateLevel();
    EXPECT_EQ(TankCountdown, 60) << "the beep played, then 60";
    for (int i = 0; i < 59; i++)
        TA_UpdateLevel();
    EXPECT_EQ(TankCountdown, 1);
    tank_bump(Heroes[1].model_engine);
    EXPECT_EQ(TankCountdown, 1) << "no restart while it runs";
    TA_UpdateLevel();
    EXPECT_EQ(TankCountdown, 0);
}

TEST_F(TankLevel, MetalFoxCountsItsDropDelayDown)
{
    const struct Case {
        int16_t level;
        int32_t want;
    } cases[] = {{8, 80 - 3}, {6, 80}};
    for (const Case &c : cases) {
        open(c.level);
        TankDropDelay = 80;
        for (int i = 0; i < 3; i++)
            TA_UpdateLevel();
        EXPECT_EQ(TankDropDelay, c.want) << "level " << c.level;
        TearDown();
        SetUp();
    }
}

TEST_F(TankLevel, TheSwampForceFieldFlashesTheTankAndWaitsBySkill)
{
    const struct Case {
        int cpu;
        int16_t skill;
        int32_t want_delay;
    } cases[] = {{0, 16, 60}, {1, 16, (32 - 16) * 60 / 32 + 15}, {1, 30, (32 - 30) * 60 / 32 + 15}, {1, 0, 75}};
    for (const Case &c : cases) {
        open(5);
        others_away(0);
        GameInfoState.CpuPlayers[0] = (uint8_t)c.cpu;
        AiPlayerSkill[0][0] = c.skill;
        SetHeroAction(0, TANK_ACT_MOVE);
        TA_players[0].shieldDelay = 0;
        press(0, TANK_PAD_CROSS);
        UpdateTankHeroWeapons(0);
        EXPECT_EQ(Heroes[0].flash_timer, 10);
        EXPECT_EQ(TA_players[0].shieldDelay, c.want_delay) << c.cpu << " " << c.skill;
        press(0, 0);
        UpdateTankHeroWeapons(0);
        EXPECT_EQ(TA_players[0].shieldDelay, c.want_delay - 1);
        TearDown();
        SetUp();
    }
}

TEST_F(TankLevel, ASwampComputerPlayerDodgesByItsSkill)
{
    // Random(32) < skill: skill 32 always dodges, skill 0 never; a person never; a shielding
    // one (force field not ready) never.
    const struct Case {
        int cpu;
        int16_t skill;
        int32_t shield;
        bool dodge;
    } cases[] = {{1, 32, 0, true}, {1, 0, 0, false}, {0, 32, 0, false}, {1, 32, 5, false}};
    for (const Case &c : cases) {
        open(5);
        for (int h = 0; h < 4; h++)
            away(h);
        at(1, 2048, 2048);
        SetHeroAction(1, TANK_ACT_MOVE);
        GameInfoState.CpuPlayers[1] = (uint8_t)c.cpu;
        AiPlayerSkill[1][0] = c.skill;
        HeroesAllOut = 0;
        TA_players[1].shieldDelay = c.shield;
        TankBotForceField[1] = 0;
        NasObject *o = CreateNAS(2048 - 200, -275, 2048, TANK_LASER_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        TankShotData *d = tank_shot_data(o);
        d->velX = 10;
        d->velZ = 0;
        d->owner = 0;
        d->live = 0;
        EXPECT_EQ(MoveTankShot(o, 20, 0, 0), 2);
        const int32_t harm = c.cpu ? 20 * ((32 - c.skill) * 150 / 32 + 50) / 100 : 20;
        EXPECT_EQ(TA_players[1].health, c.dodge ? 99 : 99 - harm) << c.cpu << " " << c.skill << " " << c.shield;
        EXPECT_EQ(TankBotForceField[1], c.dodge ? 1 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(TankLevel, TheTauntOnTriangleAndEveryEightiethLoopOfAComputerPlayer)
{
    open(6);
    others_away(0);
    SetHeroAction(0, TANK_ACT_MOVE);
    TA_players[0].tauntDelay = 0;
    hold(0, TANK_PAD_TRIANGLE);
    UpdateTankHeroWeapons(0);
    EXPECT_EQ(TA_players[0].tauntDelay, 90);
    EXPECT_EQ(Heroes[0].sequence, TANK_SEQ_TAUNT);
    UpdateTankHeroWeapons(0);
    EXPECT_EQ(TA_players[0].tauntDelay, 89) << "counts down; no second taunt";

    GameInfoState.CpuPlayers[1] = 1;
    TA_players[1].tauntCount = 78;
    AnimateTank(1);
    EXPECT_EQ(TA_players[1].tauntCount, 79);
    EXPECT_EQ(Heroes[1].sequence, TANK_SEQ_DRIVE);
    AnimateTank(1);
    EXPECT_EQ(TA_players[1].tauntCount, 0) << "past 79: a taunt";
    EXPECT_EQ(Heroes[1].sequence, TANK_SEQ_TAUNT);
    GameInfoState.CpuPlayers[2] = 0;
    TA_players[2].tauntCount = 200;
    AnimateTank(2);
    EXPECT_EQ(TA_players[2].tauntCount, 200) << "a person's count stays";
}

TEST_F(TankLevel, TheHullsTracksRunOnTheCellArenas)
{
    open(6);
    SubObject *hull = tank_sub(0, 2);
    hull->frame = 17156;
    TA_players[0].firing = -1;
    AnimateTankTurret(0);
    EXPECT_EQ(hull->frame, 17157);
    AnimateTankTurret(0);
    EXPECT_EQ(hull->frame, 17152) << "from 17157 back to 17152";
}

} // namespace

namespace {

using tanktest::TankLevel;

// The stand-in computer player: towards the nearest tank, the longer way first, its gun aimed
// there (a gun fires along yaw + 2048), the square pressed every other frame while on aim.
TEST_F(TankLevel, TheComputerPlayerAimsAtItsTargetAndApproachesAlongItsOctant)
{
    // The turret's aim is the direction to the target with its top bit flipped; a plan that
    // approaches presses the pad bits of that direction's octant.
    const struct Case {
        int32_t tx, tz;
        int32_t want_dir, want_aim;
    } cases[] = {
        {1280, 2304, TANK_PAD_UP, 2048},    // +z: direction 0, aim 2048
        {3328, 256, TANK_PAD_RIGHT, 3072},  // +x: direction 1024
        {256, 256, TANK_PAD_LEFT, 1024},    // -x
    };
    for (const Case &c : cases) {
        open(6);
        for (int h = 0; h < 4; h++)
            away(h);
        at(0, 1280, 256);
        at(1, c.tx, c.tz);
        GameInfoState.CpuPlayers[0] = 1;
        SetHeroAction(0, TANK_ACT_MOVE);
        TankBotReset(0);
        TankBotAI[0].target = 1;
        TankBotAI[0].countdown = 10;
        TA_HeroBot(0);
        EXPECT_EQ(TA_players[0].aimAngle, c.want_aim) << c.tx << ", " << c.tz;
        TA_players[0].fireDelay = 0;
        int approached = 0;
        for (int k = 0; k < 64; k++) {
            TankBotPlanGridMove(0);
            if (TankBotAI[0].mode != TANK_BOT_APPROACH || TankBotAI[0].target != 1)
                continue;
            approached++;
            EXPECT_EQ((int32_t)TankBotAI[0].buttons & TANK_PAD_DIRS, c.want_dir) << c.tx << ", " << c.tz;
            TankBotAI[0].mode = TANK_BOT_PAUSE;
        }
        EXPECT_GT(approached, 0);
        TearDown();
        SetUp();
    }
}

} // namespace

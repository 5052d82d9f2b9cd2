// The tank mode's computer player (tank_ai.cpp): its record per hero and its steps. The hook is
// TA_HeroBot (tank.h); the rest is open for the tests and the boss level's brothers.
//
//   TankBotAI[4]                     the records, cleared at a computer hero's set-up
//   TankBotPlanGridMove, TankBotPlanSteerMove (hero)   the cell and the swamp planners
//   TankBotPickTarget, TankBotPickLinedUpTarget, TankBotChooseTarget (hero) -> hero or -1
//   TankBotTryFire (hero) -> 1 when it pressed fire
//   TankBotDodgeFrom (hero, x, z)    a dodge straight away from the point, maybe a side step
//   TankBotAvoidMines (hero) -> 1 when it started a dodge from a mine lined up with it
//   TankBotAimTurret (hero), TankBotSteer (hero)
#pragma once
#include <cstdint>

struct NasObject;

enum : int32_t {
    TANK_BOT_PAUSE = 0,
    TANK_BOT_DODGE = 2,
    TANK_BOT_APPROACH = 4, // cells: towards the target; swamp: towards the point
    TANK_BOT_WANDER = 5,
    TANK_BOT_FACE = 6,
    TANK_BOT_FLEE = 7,
};

struct TankBotRecord {
    int32_t mode;
    int32_t countdown;
    int32_t target; // -1 none
    NasObject *watchedMine;
    int32_t mineIndex;
    uint32_t buttons;
    int32_t pointX, pointZ;
    int16_t fireChance; // percent, set when first 0
};

extern TankBotRecord TankBotAI[4];

void TankBotPlanGridMove(int32_t hero);
void TankBotPlanSteerMove(int32_t hero);
int32_t TankBotPickTarget(int32_t hero);
int32_t TankBotPickLinedUpTarget(int32_t hero);
int32_t TankBotChooseTarget(int32_t hero);
int32_t TankBotTryFire(int32_t hero);
void TankBotDodgeFrom(int32_t hero, int32_t x, int32_t z);
int32_t TankBotAvoidMines(int32_t hero);
void TankBotAimTurret(int32_t hero);
void TankBotSteer(int32_t hero);

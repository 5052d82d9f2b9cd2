// The boss level's huge tank and its turrets (tank_boss.cpp) and the brothers Qel and Zuk
// (tank_brothers.cpp).
//
//   TankBossNas, TankBossEng       the boss tank's object and engine (null when none)
//   TankBossZibboTurrets[4]        the first deck's three guns; once the tank is gone entries 0
//                                  and 1 hold Qel's and Zuk's objects
//   TankBossVadrikTurrets[4], TankBossRocketTurrets[2]   the second and third decks
//   TankBossTargets[6]             the sight test's targets: heroes 0 and 1 (z -1 absent), the
//                                  fixed points (0, 1792) twice and (4608, 1792)
//   CheckMineToBoss (x, y, z)      the turrets of the deck being fought near the point take a hit
//   TankTurretSees (index, value, x, z, yaw) -> 1 when the target lies within 20 of the yaw
//   TankBossTurretFindTarget (engine) -> the target in the turret's sights, -1 none
#pragma once
#include <cstdint>

#include "game/objects/nas.h"

enum : uint32_t {
    TANK_ZIBBO_TYPE = 0x1315,
    TANK_VADRIK_TYPE = 0x1316,
    TANK_ROCKETEER_TYPE = 0x1317,
};

extern NasObject *TankBossNas;
extern EngineRecord *TankBossEng;
extern NasObject *TankBossZibboTurrets[4], *TankBossVadrikTurrets[4], *TankBossRocketTurrets[2];
extern int32_t TankBossTargets[6][2];

void InitTankBoss(NasObject *o);
void PlotTankBoss(NasObject *o);
void SpawnTankBossTurrets();
void InitTankBossZibboTurret(NasObject *o);
void PlotTankBossZibboTurret(NasObject *o);
void InitTankBossVadrikTurret(NasObject *o);
void PlotTankBossVadrikTurret(NasObject *o);
void InitTankBossRocketTurret(NasObject *o);
void PlotTankBossRocketTurret(NasObject *o);
void CheckMineToBoss(int32_t x, int32_t y, int32_t z);
int32_t TankTurretSees(int32_t index, int32_t value, int32_t x, int32_t z, int32_t yaw);
int32_t TankBossTurretFindTarget(EngineRecord *e);
void TankBossZibboTurretFire(EngineRecord *e);
void TankBossVadrikTurretFire(EngineRecord *e);
void TankBossRocketTurretFire(NasObject *o, EngineRecord *e);

// The brothers (types 0x131e Qel, 0x131f Zuk).
void InitQel(NasObject *o);
void InitZuk(NasObject *o);
void PlotQel(NasObject *o);
void PlotZuk(NasObject *o);

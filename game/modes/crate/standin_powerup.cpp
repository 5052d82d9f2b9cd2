// Stand-in bodies until this part of the crate mode lands: nothing happens, every answer is 0.
#include "game/core/ovlsection.h"
#include "game/load/engine.h"
#include "game/modes/crate/plom.h"

OVL_GAME int32_t RoundWinner;

void PlomGivePowerup(int32_t, int32_t) {}
int32_t PlomFirePowerup(int32_t) { return 0; }
void PlomHero_ExtraEffects(int32_t) {}
void PlomHeroesTouched(int32_t, int32_t) {}
int32_t PlomMissileHitTest(int32_t, int32_t, int32_t, int32_t, int32_t, uint16_t) { return 0; }
void InitPlom8way(NasObject *) {}
void PlotPlom8way(NasObject *) {}
void InitPlomHomer(NasObject *) {}
void PlotPlomHomer(NasObject *) {}
void InitPlomShox(NasObject *) {}
void PlotPlomShox(NasObject *) {}
void InitMissileExplode(NasObject *) {}
void PlotMissileExplode(NasObject *) {}

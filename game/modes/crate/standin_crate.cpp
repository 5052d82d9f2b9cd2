// Stand-in bodies until this part of the crate mode lands: nothing happens, every answer is 0.
#include "game/core/ovlsection.h"
#include "game/load/engine.h"
#include "game/modes/crate/plom.h"

// Supplies the crate tables and functions the mode links against, with zeroed data and empty
// bodies. Object makers and collision tests answer null or 0, and no function here writes the
// counters or changes an object passed to it.
OVL_GAME uint16_t CrateCounts[CRATE_COUNTERS];
OVL_GAME uint16_t PickupCounts[CRATE_COUNTERS];
OVL_GAME int32_t CrateAstType, CrateAstType2;
const HitShape HitShapes[10] = {};
// Each slot is a null pointer, so test an entry before dereferencing it.
const HitShape *const CrateHitShapes[10] = {};
const HitShape *const CrateHitShapes2[10] = {};
const HitShape *const PlomSnowKickVels[10] = {};
const uint16_t PlomPickupModels[4] = {};
const uint16_t PlomTickingCrateModels[3] = {};

// PlomMakeCrate points here by default; PlomDropCrates ignores the result, so null does not end
// its loop.
NasObject * CreateCrate(int32_t, int32_t, int32_t, int32_t, int32_t) { return nullptr; }
void InitCrate(NasObject *) {}
void PlotCrate(NasObject *) {}
void InitCratePickup(NasObject *) {}
void InitShieldPickup(NasObject *) {}
void InitBootsPickup(NasObject *) {}
void InitAnvilPickup(NasObject *) {}
void InitSlowmoPickup(NasObject *) {}
void PlotPickup(NasObject *) {}
void CrateBreak(EngineRecord *) {}
void BC038Release(CrateData *) {}
void CrateAimAtGrid(EngineRecord *, MotionRecord *) {}
// Null means no hit: the tumbler's fly() then carries on until GravitateNas reports a landing.
NasObject * CrateCollide(EngineRecord *, void *, int32_t, int32_t) { return nullptr; }
NasObject * CrateHitSolids(EngineRecord *, int32_t) { return nullptr; }
int32_t CrateHitHeroes(EngineRecord *, CrateData *, uint16_t) { return 0; }
void PlomCountObjects() {}
int32_t crate_grid_cell(int32_t, int32_t) { return 0; }

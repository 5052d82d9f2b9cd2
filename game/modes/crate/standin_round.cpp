// Stand-in bodies until this part of the crate mode lands: nothing happens, every answer is 0.
#include "game/core/ovlsection.h"
#include "game/load/engine.h"
#include "game/modes/crate/plom.h"

// Holds the round's state and its entry points, with bodies that neither read nor change that
// state. plom_round.cpp defines many of the same names, so one program cannot link both.
OVL_MODE(plom) int16_t PlomCrateTimer, PlomPickupTimer, PlomPowerupTimer, PlomRainCount, PlomRainDelay, PlomRainTimer;
OVL_MODE(plom) int32_t PlomTumblerTimer;
OVL_MODE(plom) int16_t PlomAIVictim;
OVL_MODE(plom) int32_t PlomDropPoints[256][2];
OVL_MODE(plom) uint16_t PlomDropPos;
OVL_MODE(plom) uint8_t PlomCrateMix[64];
OVL_MODE(plom) uint16_t PlomCrateMixPos;
OVL_MODE(plom) uint16_t PlomFirstCrates;
OVL_MODE(plom) uint16_t PlomMaxCrates[4], PlomMaxNitro[4];
OVL_MODE(plom) NasObject *PlomDrainsEdges[4];
OVL_MODE(plom) NasObject *PlomCrateList;
OVL_MODE(plom) uint16_t PlomDrainsEdgePos;
const uint8_t PlomDrainsEdgeCrates[18] = {};
OVL_MODE(plom) PlomSpaceTile PlomSpaceTiles[8][8];

void InitialisePLOM() {}
void UpdatePLOM() {}
int32_t GetPlomContour(EngineRecord *) { return 0; }
int32_t PLOM_KeepInBounds(EngineRecord *) { return 0; }
void FinishPlomLevel() {}
void PlomShuffleDropPoints() {}
// Null makes PlomDropCrates return at once without dealing from the mix, and the caller's position
// is not advanced.
int32_t * PlomFindDropPoint(uint16_t *) { return nullptr; }
void PlomDropCrates(int32_t) {}
void PlomCrateMaster() {}
void PlomSpaceBreakTile(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void PlomSnowMoveHero(int32_t) {}
// 0 reads as a round that is not running; plom_round.cpp answers 1 only while both bits of 0x801
// in ExitFlags are clear, so flags of 0x800 give 0 there too.
int32_t plom_round_running() { return 0; }

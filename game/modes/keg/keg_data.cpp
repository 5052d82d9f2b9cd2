// The keg mode's own data: the globals of its overlay, which the game puts back to their first
// values whenever it loads the overlay for a level of this mode, each defined with
// OVL_MODE(chase); InitialiseCHASE and the heroes' starts set what a round needs.
#include "game/core/ovlsection.h"
#include "game/modes/keg/chase.h"

OVL_MODE(chase) OverlayPlaceholder ChasePlaceholder = {"chase"};

OVL_MODE(chase) NasObject *ChaseGrid[CHASE_GRID_SIDE * CHASE_GRID_SIDE];
OVL_MODE(chase) NasObject *ChaseBarrels[CHASE_BARREL_SLOTS];
OVL_MODE(chase) int32_t ChaseBarrelCount;
OVL_MODE(chase) NasObject *ChasePickup;
OVL_MODE(chase) int32_t ChaseRoundOver;
OVL_MODE(chase) int32_t ChaseArenaRadius = CHASE_ARENA_RADIUS;
OVL_MODE(chase) int32_t ChaseArenaShrink = CHASE_ARENA_SHRINK;
OVL_MODE(chase) ChaseHeroRecord ChaseHeroState[4];
OVL_MODE(chase) NasObject *ChaseHeroCoal[4];
OVL_MODE(chase) LongVector ChaseHeroDropPoint[4];
OVL_MODE(chase) int32_t ChaseHeroSpeed[4];
OVL_MODE(chase) int32_t ChaseFlameObj[4];
OVL_MODE(chase) int32_t ChaseFlameState[4];
OVL_MODE(chase) int32_t ChaseFlameSfxHandle[4];
OVL_MODE(chase) EngineRecord *ChaseFlameTimer[4];
OVL_MODE(chase) ChaseBotRecord ChaseHeroSlots[4];
OVL_MODE(chase) int16_t ChaseRunSpeeds[30];

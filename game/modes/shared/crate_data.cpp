// The crates' and pick-ups' own state and tables: the census, the type rows, the hooks the
// placing mode fills, the anvil voice's owner (the common game data, which every mode that
// places crates reads), the hit shapes and the frames.
#include "game/core/ovlsection.h"
#include "game/modes/shared/crate.h"

// The census of the step (PlomCountObjects) and the rows of the crate types.
OVL_GAME uint16_t CrateCounts[CRATE_COUNTERS];
OVL_GAME uint16_t PickupCounts[CRATE_COUNTERS];
OVL_GAME int32_t CrateAstType, CrateAstType2;
OVL_GAME CrateWeaponFn CrateWeaponCollected;
OVL_GAME EngineRecord PlomSfxEngine;

// Ground speed, top, acceleration, drag; vertical speed, top, acceleration, deceleration;
// rising flag. 0..6 throws, 7..9 kicks (the ground half only).
const HitShape HitShapes[10] = {
    {96, 128, 0, 2, 32, 80, 0, 6, -1},
    {144, 128, 0, 5, 0, 80, 6, 0, 0},
    {144, 144, 0, 5, 18, 80, 0, 8, -1},
    {112, 128, 0, 5, 0, 80, 7, 0, 0},
    {128, 128, 0, 5, 0, 80, 7, 0, 0},
    {113, 128, 0, 6, 32, 80, 0, 9, -1},
    {128, 128, 0, 5, 40, 80, 0, 9, -1},
    {96, 128, 0, 3, 0, 0, 0, 0, 0},
    {112, 128, 0, 4, 0, 0, 0, 0, 0},
    {80, 128, 0, 3, 0, 0, 0, 0, 0},
};

// By the thrower's or kicker's character (1..8; rows 0 and 9 are the spares).
const HitShape *const CrateHitShapes[10] = {
    &HitShapes[0], &HitShapes[5], &HitShapes[6], &HitShapes[2], &HitShapes[2],
    &HitShapes[1], &HitShapes[1], &HitShapes[3], &HitShapes[4], &HitShapes[0],
};
const HitShape *const CrateHitShapes2[10] = {
    &HitShapes[7], &HitShapes[8], &HitShapes[8], &HitShapes[9], &HitShapes[9],
    &HitShapes[9], &HitShapes[9], &HitShapes[8], &HitShapes[8], &HitShapes[7],
};

// On snow a kicked crate keeps going longer: the same speeds with drag 2.
static const HitShape PlomSnowKickVelMid = {96, 128, 0, 2, 0, 0, 0, 0, 0};
static const HitShape PlomSnowKickVelFast = {112, 128, 0, 2, 0, 0, 0, 0, 0};
static const HitShape PlomSnowKickVelSlow = {80, 128, 0, 2, 0, 0, 0, 0, 0};
const HitShape *const PlomSnowKickVels[10] = {
    &PlomSnowKickVelMid,  &PlomSnowKickVelFast, &PlomSnowKickVelFast, &PlomSnowKickVelSlow,
    &PlomSnowKickVelSlow, &PlomSnowKickVelSlow, &PlomSnowKickVelSlow, &PlomSnowKickVelFast,
    &PlomSnowKickVelFast, &PlomSnowKickVelMid,
};

// Frames of the pick-up model for kinds 18..21 (shield, boots, anvil, slow motion).
const uint16_t PlomPickupModels[4] = {0x200D, 0x200A, 0x2011, 0x2009};
// The burning fuse's frame by the seconds left (t / 30).
const uint16_t PlomTickingCrateModels[3] = {0x2010, 0x2011, 0x2012};

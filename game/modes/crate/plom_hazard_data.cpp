// The arena hazards' scripts: the lists are in plom_hazard_data.inc.
#include "game/modes/crate/plom_hazard_local.h"

#include "game/objects/anim.h"

#include "game/modes/crate/plom_hazard_data.inc"

// Labels 0 rest, 1 wake, 2 settle; past the last, back to label 0.
const AnimLabel PenguinAnimList[5] = {
    {PenguinSteps0}, {PenguinSteps1}, {PenguinSteps2}, {nullptr}, {.index = PENGUIN_LABEL_REST},
};
const ScriptInit PenguinScriptInit = {PenguinSteps0, PenguinAnimList, ANIM_SET2};
const ScriptInit BoingScriptInit = {BoingSteps, nullptr, ANIM_SET2};
const int32_t PenguinWakeCalls = PENGUIN_WAKE_CALLS;
const int16_t TumblerShadowEntry = TUMBLER_SHADOW_ENTRY;
const uint16_t TumblerShadowFrame = TUMBLER_SHADOW_FRAME;

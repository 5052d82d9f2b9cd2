// Stand-ins for the modes' calls: until the final boss fight lands, its camera
// leaves the camera as it is (as the fight does without its path).
#include "game/level/modecalls.h"

#include "game/load/navigate.h"
#include "game/shell/shell.h"

void K7ZCameraFollow(CameraRecord *)
{
    standin_trace("K7ZCameraFollow");
}

// 128 streaks; the size of each one's record comes with the level's code.
const FxDef QXVSparkFxDef = {128, 128 * 16, nullptr, nullptr};

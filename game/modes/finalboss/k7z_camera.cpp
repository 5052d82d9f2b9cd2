// The final boss fight's camera, as a stand-in until the fight comes.
#include "game/modes/finalboss/k7z_camera.h"

#include "game/shell/shell.h"

void K7ZCameraFollow(CameraRecord *)
{
    standin_trace("K7ZCameraFollow");
}

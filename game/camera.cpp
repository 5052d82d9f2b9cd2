// Cameras. The camera modes come with the camera module; until then the main
// camera stays where it was put.
#include "game/camera.h"

#include "game/shell.h"

CameraRecord MainCamera;
CameraRecord MainGfxCamera;
CameraRecord HudCamera;

void UpdateCamera(int32_t)
{
    standin_trace("UpdateCamera");
}

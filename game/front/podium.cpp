// The podium. Its scene, scores and camera paths come with the menus.
#include "game/front/podium.h"

#include "game/camera/camera.h"
#include "game/shell/shell.h"
#include "render/view.h"

void PodiumCamera(CameraRecord *wanted, int32_t)
{
    standin_trace("PodiumCamera");
    wanted->projection = 512;
    GameViewport.centre_y = 350;
}

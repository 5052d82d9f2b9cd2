// The title screens. Their menus and the camera's path placement come with the menus.
#include "game/front/titles.h"

#include "game/shell/shell.h"
#include "render/view.h"

Viewport *TitlesCameraHook(CameraRecord *, int32_t)
{
    standin_trace("TitlesCameraHook");
    GameViewport.centre_y = 240;
    return &GameViewport;
}

// The title screens, as the level camera reaches them.
//
//   TitlesCameraHook (camera, first) -> &GameViewport   the camera of camera mode 3: on the
//                              first call it places the camera from the titles scene's path 1;
//                              every call sets the scene view's centre y to 240
//
// The titles come with the menus; until then the hook sets only the centre.
#pragma once
#include <cstdint>

struct CameraRecord;
struct Viewport;

Viewport *TitlesCameraHook(CameraRecord *camera, int32_t first);

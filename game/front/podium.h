// The podium, as the level camera reaches it.
//
//   PodiumCamera (wanted, first)   the camera of camera mode 4: fills the wanted camera (all
//                                  0 on entry) along the podium scene's paths, which the level
//                                  camera then eases toward; sets the scene view's centre y
//                                  to 350
//
// The podium comes with the menus; until then the wanted camera gets only its
// projection (512) and the centre is set.
#pragma once
#include <cstdint>

struct CameraRecord;

void PodiumCamera(CameraRecord *wanted, int32_t first);

// Calls the engine makes into the modes' own code, as stand-ins until the
// modes land (each goes to its mode's folder then).
//
//   K7ZCameraFollow (camera)   the camera of camera mode 8, the final boss fight's ball
//                              phase: follows the first hero (or its team-mate) along the
//                              scene's path 99
#pragma once

struct CameraRecord;

void K7ZCameraFollow(CameraRecord *camera);

// The final boss fight's camera.
//
//   K7ZCameraFollow (camera)   the camera of camera mode 8, the fight's ball phase: follows
//                              the first hero (or its team-mate) along the scene's path 99
//
// The fight comes later; until then its camera leaves the camera as it is (as the fight does
// without its path).
#pragma once

struct CameraRecord;

void K7ZCameraFollow(CameraRecord *camera);

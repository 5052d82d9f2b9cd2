// Calls the engine makes into the modes' own code, as stand-ins until the
// modes land (each goes to its mode's folder then).
//
//   K7ZCameraFollow (camera)   the camera of camera mode 8, the final boss fight's ball
//                              phase: follows the first hero (or its team-mate) along the
//                              scene's path 99
//   QXVSparkFxDef              the speed streaks of level 31 (a particle effect that the
//                              weather object takes there, game/effects.h); until the level
//                              lands its streaks are neither placed nor drawn
#pragma once

struct CameraRecord;
struct FxDef;

extern const FxDef QXVSparkFxDef;

void K7ZCameraFollow(CameraRecord *camera);

// Cameras: the record the scene is drawn through, and the level's cameras.
//
// Records
//   CameraRecord   view offsets, distance behind the position, position, projection, shake,
//                  flip, rotation and scale with the view matrix, scale matrix (184 bytes)
// Globals
//   MainCamera     the level's camera, moved once a step
//   MainGfxCamera  the camera of the full-screen overlay drawing (panel, labels)
//   HudCamera      the camera of the HUD's models
// Calls
//   UpdateCamera (first)   the main camera's step of a level; first non-zero on the level's
//                          first step makes it snap
//
// The camera modes, the framing of the heroes and the view building come with
// the camera module; for now the records exist and UpdateCamera leaves them be.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/engine.h"
#include "game/geometry.h"

struct CameraRecord {
    int32_t view_x, view_y;   // offset of the view along the camera's own axes
    int32_t distance;         // eye distance behind the position along the view axis
    LongVector position;      // the point the camera is about
    int32_t projection;       // projection distance
    uint8_t spare28[28];
    int32_t shake_count;      // steps of shaking left
    int32_t shake_amplitude;
    int32_t flip;             // non-zero turns the picture upside down
    uint8_t spare68[16];
    RotScale rs;              // pitch, heading, roll; the projection scale; the view matrix
    Matrix scale_matrix;      // the diagonal of the three scales
};
static_assert(sizeof(CameraRecord) == 184, "a camera record is 184 bytes");
static_assert(offsetof(CameraRecord, distance) == 8 && offsetof(CameraRecord, position) == 12 &&
                  offsetof(CameraRecord, projection) == 24 && offsetof(CameraRecord, shake_count) == 56 &&
                  offsetof(CameraRecord, flip) == 64 && offsetof(CameraRecord, rs) == 84 &&
                  offsetof(CameraRecord, scale_matrix) == 152,
              "camera field offsets");

extern CameraRecord MainCamera;
extern CameraRecord MainGfxCamera;
extern CameraRecord HudCamera;

void UpdateCamera(int32_t first);

// The record a scene is drawn through, as the drawing layer reads it: the camera's position,
// projection, flip and view matrix, and the window of the screen a view is built for. The
// cameras' moves, easing and framing are the game's (game/camera/camera.h).
//
//   CameraRecord    view offsets, distance, position, projection, shake, flip, rotation and
//                   scale with the view matrix, scale matrix (184 bytes)
//   CameraWindow    the game screen's window of a view, in frame-buffer pixels
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/core/geometry.h"
#include "render/engine.h"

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
    RotScale rs;              // pitch, heading, roll; the projection scales; the view matrix
    Matrix scale_matrix;      // the diagonal of the three scales, no translation
};
static_assert(sizeof(CameraRecord) == 184, "a camera record is 184 bytes");
static_assert(offsetof(CameraRecord, distance) == 8 && offsetof(CameraRecord, position) == 12 &&
                  offsetof(CameraRecord, projection) == 24 && offsetof(CameraRecord, shake_count) == 56 &&
                  offsetof(CameraRecord, flip) == 64 && offsetof(CameraRecord, rs) == 84 &&
                  offsetof(CameraRecord, scale_matrix) == 152,
              "camera field offsets");

// The window of the game screen a view is built for, in frame-buffer pixels.
struct CameraWindow {
    int32_t x, y, width, height;
};

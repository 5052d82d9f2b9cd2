// Placing engines and pieces: the rotation and translation that the projection uses, made
// from the camera, the object's position, rotation and scale and its placement flags, and
// the references between loaded blocks that lead to a piece's data.
//
// Placement flags (an engine's or piece's flags; SUB_* in subobject.h)
//   0x10000000 screen-fixed: x and y are 640 x 480 units from the view's screen offset
//   0x80000    the position is taken in the camera's frame (its view rotation and origin)
//   0x10000    the translation uses the piece's combined rotation
//   0x40000    rotation = the camera's view rotation x the piece's own
//   0x20000000 billboard: the camera's billboard matrix (scaled by the piece's scale when
//              its scaling is on)
//   0x200000   placed in the tilted map scene's frame (MapSceneMatrix)
//
// Transforms
//   gfx_object_matrix (flags, position, rs) -> the engine matrix in RenderState, for the
//                      engine's pieces; also sets the screen offset and the depth bias
//   gfx_setup_xform (piece, matrix, translation or null, -, out)
//                      out = the piece's rotation, its translation (or none) and its screen
//                      point (640 x 480 units); a null translation means the matrix's own
//   gfx_load_xform (piece, matrix, translation or null)
//                      gfx_setup_xform, then loads the screen point as the projection centre,
//                      the translation (when there is one) and the rotation
//   cam_origin (camera) the camera's origin: its view offsets and distance
// References
//   rel_ptr (row, in, target)
//                      for an entity-table row {i32 offset, i32 self-relative offset of a
//                      32-bit slot holding a block's HeapOffset} that lies in block `in`: the
//                      named block's address plus the offset; null when the slot holds 0 or
//                      any part of the way leads outside its block. target (may be null)
//                      receives the named block's span.
//
// Without a camera (none selected yet) the camera's rotation is the unit matrix and its
// position, origin and translation 0. Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/core/span.h"
#include "render/layer/subobject.h"

struct CameraRecord;

struct XformOut {
    Matrix matrix;             // the rotation; its t holds the translation when there is one
    LongVector translation;
    int32_t has_translation;
    int16_t screen_x, screen_y; // 640 x 480 units
};

extern Matrix MapSceneMatrix;

const Matrix *gfx_object_matrix(uint32_t flags, const LongVector *position, RotScale *rs);
void gfx_setup_xform(SubObject *sub, const Matrix *matrix, const LongVector *translation, const void *unused,
                     XformOut *out);
void gfx_load_xform(SubObject *sub, const Matrix *matrix, const LongVector *translation);
LongVector cam_origin(const CameraRecord *camera);
uint8_t *rel_ptr(const uint8_t *row, const BlockSpan *in, BlockSpan *target);

// The camera's view rotation (the unit matrix without a camera), translation and position.
const Matrix *cam_view(const CameraRecord *camera);
LongVector cam_position(const CameraRecord *camera);

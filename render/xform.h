// Placing pieces: the transforms that the drawing layer and the game's point
// lookups load into the geometry state, and the references between loaded
// blocks that lead to a piece's data.
//
// Transforms
//   gfx_load_xform(sub, matrix, position)
//                      loads the transform of a sub-object under an engine's
//                      matrix and position (view_set_rotation and, when the
//                      piece has one, view_set_translation_vector), so that
//                      view_transform maps the piece's model points to the world
//   gfx_object_matrix(flags, position, rs) -> view
//                      the view of a transform in the engine's form (flags,
//                      position, rotation and scale): its matrix (rebuilt when
//                      dirty) placed relative to the current camera's position,
//                      or at the position itself with 0x10000000 (a screen
//                      offset). A stand-in: the camera's own rotation joins in
//                      with the drawing layer. The result lives until the next call.
//   gfx_setup_xform(sub, matrix, position, unused, out)
//                      the view of a sub-object under a given matrix (and an
//                      extra position, may be null): matrix times the piece's
//                      own rotation, translated to where the piece lies
// References
//   rel_ptr(row, in, target)
//                      for an entity-table row {i32 offset, i32 self-relative
//                      offset of a 32-bit slot holding a block's HeapOffset} that
//                      lies in block `in`: the named block's address plus the
//                      offset; null when the slot holds 0 or any part of the way
//                      leads outside its block. target (may be null) receives the
//                      named block's span.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/core/span.h"
#include "render/subobject.h"

void gfx_load_xform(SubObject *sub, const Matrix *matrix, const LongVector *position);
const Matrix *gfx_object_matrix(uint32_t flags, const LongVector *position, RotScale *rs);
void gfx_setup_xform(SubObject *sub, const Matrix *matrix, const LongVector *position, const void *unused,
                     Matrix *out);
uint8_t *rel_ptr(const uint8_t *row, const BlockSpan *in, BlockSpan *target);

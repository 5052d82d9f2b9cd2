// Placing pieces and resolving references between loaded blocks.
#include "render/xform.h"

#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "render/view.h"

static LongVector add(const LongVector &a, const LongVector &b)
{
    return {wrap_add(a.x, b.x), wrap_add(a.y, b.y), wrap_add(a.z, b.z)};
}

// Only the placement that needs no view is here yet: the piece's position and
// own rotation under the given matrix and position. Still to come with the
// views and the camera: SUB_CAMERA_FRAME (the camera's view rotation and
// origin in place of the given matrix and position), SUB_CAMERA_ROT, the
// billboard matrices of SUB_BILLBOARD, and the screen point of the piece with
// its view_set_centre, none of which changes what view_transform gives for a
// piece without those flags.
void gfx_load_xform(SubObject *sub, const Matrix *matrix, const LongVector *position)
{
    const uint32_t f = sub->flags;
    const LongVector piece = {sub->x, sub->y, sub->z};
    LongVector t = {0, 0, 0};
    int have_t = 0;
    if (f & SUB_SCREEN) {
        // Screen-fixed pieces are placed from the screen point; only their depth counts here.
        t.z = wrap_add(sub->z, position->z);
        have_t = 1;
    } else if (!(f & SUB_ROTATED_POS)) {
        matrix_apply_long(matrix, &piece, &t);
        t = add(t, *position);
        have_t = 1;
    }
    Matrix out = *matrix;
    if (sub->rs.order != ROT_NONE) {
        if (sub->rs.dirty)
            rotscale_update(&sub->rs);
        matrix_mul(matrix, &sub->rs.matrix, &out);
        if ((f & SUB_ROTATED_POS) && !(f & SUB_SCREEN)) {
            matrix_apply_long(&out, &piece, &t);
            t = add(t, *position);
            have_t = 1;
        }
    }
    // A piece with SUB_ROTATED_POS and no own rotation gets no translation and
    // keeps the one loaded before, as the console's placement did.
    if (have_t)
        view_set_translation_vector(&t);
    view_set_rotation(&out);
}

// The drawing layer's views come later; until then a transform's view is its own matrix placed
// relative to the camera's position, which is what the game's own lookups need of it.
OVL_GAME static Matrix ObjectView;

const Matrix *gfx_object_matrix(uint32_t flags, const LongVector *position, RotScale *rs)
{
    if (rs->dirty)
        rotscale_update(rs);
    ObjectView = rs->matrix;
    LongVector p = *position;
    if (!(flags & 0x10000000) && CurrentCamera) {
        const LongVector &c = CurrentCamera->position;
        p = {wrap_sub(p.x, c.x), wrap_sub(p.y, c.y), wrap_sub(p.z, c.z)};
    }
    ObjectView.t[0] = p.x;
    ObjectView.t[1] = p.y;
    ObjectView.t[2] = p.z;
    return &ObjectView;
}

void gfx_setup_xform(SubObject *sub, const Matrix *matrix, const LongVector *position, const void *, Matrix *out)
{
    const LongVector piece = {sub->x, sub->y, sub->z};
    LongVector t;
    matrix_apply_long(matrix, &piece, &t);
    LongVector base = {matrix->t[0], matrix->t[1], matrix->t[2]};
    if (position)
        base = add(base, *position);
    t = add(t, base);
    Matrix m = *matrix;
    if (sub->rs.order != ROT_NONE) {
        if (sub->rs.dirty)
            rotscale_update(&sub->rs);
        matrix_mul(matrix, &sub->rs.matrix, &m);
    }
    *out = m;
    out->t[0] = t.x;
    out->t[1] = t.y;
    out->t[2] = t.z;
}

uint8_t *rel_ptr(const uint8_t *row, const BlockSpan *in, BlockSpan *target)
{
    // The row, its slot and the named block all come from loaded data: each
    // is checked before it is read (a bad one is a missing entity).
    if (!span_holds(in, row, 8))
        return nullptr;
    const uint8_t *slot = span_follow(in, row + 4, 4, 4);
    if (!slot)
        return nullptr;
    HeapOffset link;
    memcpy(&link, slot, 4);
    BlockSpan t;
    if (link == 0 || !block_span_at(link, &t))
        return nullptr;
    int32_t offset;
    memcpy(&offset, row, 4);
    if (offset < 0 || (uint32_t)offset >= t.bytes)
        return nullptr;
    if (target)
        *target = t;
    return t.base + offset;
}

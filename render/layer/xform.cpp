// Placing engines and pieces, and resolving references between loaded blocks.
#include "render/layer/xform.h"

#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "render/camera_record.h"
#include "render/layer/view.h"

// Builds the rotation, translation and screen point that the projection uses, in fixed point where
// 4096 is one. An engine goes first: gfx_object_matrix leaves its matrix, screen offset and depth
// bias in RenderState. Each piece is then combined with that matrix by gfx_setup_xform, and
// gfx_load_xform hands the result to the projection. Both steps read the camera and offsets from
// RenderState, so the view must be set before the engine and the engine before its pieces. Apart
// from this, rel_ptr resolves table rows that point into other loaded blocks.
static const Matrix UnitMatrix = {{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {0, 0, 0}};

OVL_GAME static LongVector ScreenTrans; // the translation of screen-fixed pieces: x 0, y 0

static LongVector add(const LongVector &a, const LongVector &b)
{
    return {wrap_add(a.x, b.x), wrap_add(a.y, b.y), wrap_add(a.z, b.z)};
}

static LongVector sub3(const LongVector &a, const LongVector &b)
{
    return {wrap_sub(a.x, b.x), wrap_sub(a.y, b.y), wrap_sub(a.z, b.z)};
}

// The result points into the camera record itself, so it follows later changes to the camera and
// must not outlive it.
const Matrix *cam_view(const CameraRecord *camera)
{
    return camera ? &camera->rs.matrix : &UnitMatrix;
}

LongVector cam_position(const CameraRecord *camera)
{
    return camera ? camera->position : LongVector{0, 0, 0};
}

LongVector cam_origin(const CameraRecord *camera)
{
    return camera ? LongVector{camera->view_x, camera->view_y, camera->distance} : LongVector{0, 0, 0};
}

static LongVector cam_translation(const CameraRecord *camera)
{
    const Matrix *v = cam_view(camera);
    return {v->t[0], v->t[1], v->t[2]};
}

static const Matrix *cam_billboard(const CameraRecord *camera)
{
    return camera ? &camera->scale_matrix : &UnitMatrix;
}

const Matrix *gfx_object_matrix(uint32_t flags, const LongVector *position, RotScale *rs)
{
    const CameraRecord *cam = RenderState.camera;
    Matrix *out = &RenderState.engine_matrix;
    const Matrix *r;
    LongVector t;
    if (!(flags & SUB_SCREEN)) {
        RenderState.offset_x = RenderState.centre_x;
        RenderState.offset_y = RenderState.centre_y;
        r = (flags & SUB_MAP_FRAME) ? &MapSceneMatrix : cam_view(cam);
        // The camera's position is taken off before rotating, and its translation is added after.
        // With a unit rotation, an engine at x 1100 and a camera at x 1000 give 100 plus the
        // camera's t[0].
        LongVector rel = sub3(*position, cam_position(cam));
        matrix_apply_long(r, &rel, &t);
        t = add(t, cam_translation(cam));
    } else {
        // Here the position moves the screen offset instead of the translation: centre 320 and
        // position x -100 give 220. Its z is not used.
        RenderState.offset_x = RenderState.centre_x + position->x;
        RenderState.offset_y = RenderState.centre_y + position->y;
        r = cam_view(cam);
        t = cam_translation(cam);
    }
    // The camera's scale alone fills the diagonal, so neither the engine's own rotation and scale
    // nor the view rotation chosen above takes part; the translation still does.
    if (flags & SUB_BILLBOARD) {
        memset(out->m, 0, sizeof out->m);
        const LongVector s = cam ? cam->rs.scale : LongVector{4096, 4096, 4096};
        out->m[0][0] = (int16_t)s.x;
        out->m[1][1] = (int16_t)s.y;
        out->m[2][2] = (int16_t)s.z;
    } else {
        // rs->matrix is a cached result and has to be rebuilt before the product reads it.
        if (rs->dirty)
            rotscale_update(rs);
        const Matrix rot = *r; // r may be the matrix that matrix_mul writes into
        matrix_mul(&rot, &rs->matrix, out);
    }
    out->t[0] = t.x;
    out->t[1] = t.y;
    out->t[2] = t.z;
    // Set anew for each engine, so a bias changed while drawing one does not carry over to the
    // next.
    RenderState.depth_bias = (int16_t)RenderState.depth_offset;
    return out;
}

// Works in two stages, because a SUB_ROTATED_POS translation needs the finished rotation: other
// translations are settled first, then the rotation, then that remaining case.
void gfx_setup_xform(SubObject *sub, const Matrix *matrix, const LongVector *translation, const void *,
                     XformOut *out)
{
    const CameraRecord *cam = RenderState.camera;
    const uint32_t f = sub->flags;
    const LongVector piece = {sub->x, sub->y, sub->z};
    const LongVector given = translation ? *translation : LongVector{matrix->t[0], matrix->t[1], matrix->t[2]};
    out->has_translation = 0;
    out->translation = {0, 0, 0};
    if (!(f & SUB_SCREEN)) {
        out->screen_x = (int16_t)RenderState.offset_x;
        out->screen_y = (int16_t)RenderState.offset_y;
    } else {
        // x and y go into the screen point, so only depth is left to translate: sub->z 50 and a
        // given z of 1000 make {0, 0, 1050}.
        ScreenTrans = {0, 0, wrap_add(sub->z, given.z)};
        out->translation = ScreenTrans;
        out->has_translation = 1;
        out->screen_x = (int16_t)(RenderState.offset_x + sub->x);
        out->screen_y = (int16_t)(RenderState.offset_y + sub->y);
    }
    if (!(f & (SUB_SCREEN | SUB_ROTATED_POS))) {
        LongVector t;
        // In the camera's frame the given translation is left out, so the engine's position has no
        // effect on the piece.
        if (f & SUB_CAMERA_FRAME) {
            matrix_apply_long(cam_view(cam), &piece, &t);
            t = add(t, cam_origin(cam));
        } else {
            matrix_apply_long(matrix, &piece, &t);
            t = add(t, given);
        }
        out->translation = t;
        out->has_translation = 1;
    }
    Matrix m;
    // Without a rotation of its own the piece takes a matrix whole, and sub->rs.matrix is never
    // read. The order of the tests counts when both flags are set: billboard wins here, while the
    // camera's rotation wins in the branch below.
    if (sub->rs.order == ROT_NONE) {
        m = (f & SUB_BILLBOARD) ? *cam_billboard(cam) : (f & SUB_CAMERA_ROT) ? *cam_view(cam) : *matrix;
    } else {
        if (sub->rs.dirty)
            rotscale_update(&sub->rs);
        if (f & SUB_CAMERA_ROT) {
            matrix_mul(cam_view(cam), &sub->rs.matrix, &m);
        } else if (f & SUB_BILLBOARD) {
            if (!sub->rs.scale_on) {
                m = *cam_billboard(cam);
            } else {
                // Only the diagonal changes; the rest stays as draw_init left it.
                const Matrix *b = cam_billboard(cam);
                const int32_t s[3] = {sub->rs.scale.x, sub->rs.scale.y, sub->rs.scale.z};
                // The 64-bit product keeps a large scale from overflowing before the division. A
                // camera diagonal of 4096 with a piece scale of 2048 gives 2048, half size.
                for (int32_t i = 0; i < 3; i++)
                    RenderState.billboard.m[i][i] = (int16_t)(((int64_t)b->m[i][i] * s[i]) / 4096);
                m = RenderState.billboard;
            }
        } else {
            matrix_mul(matrix, &sub->rs.matrix, &m);
        }
        // m already holds the piece's own rotation and scale, so the offset turns and stretches
        // with the piece. Screen-fixed pieces are excluded because their translation was settled
        // above.
        if ((f & SUB_ROTATED_POS) && !(f & SUB_SCREEN)) {
            LongVector t;
            matrix_apply_long(&m, &piece, &t);
            out->translation = add(t, (f & SUB_CAMERA_FRAME) ? cam_origin(cam) : given);
            out->has_translation = 1;
        }
    }
    out->matrix = m;
    // m may be a plain copy of the engine's or camera's matrix with that matrix's t still in it,
    // so the piece's translation is written over it.
    if (out->has_translation) {
        out->matrix.t[0] = out->translation.x;
        out->matrix.t[1] = out->translation.y;
        out->matrix.t[2] = out->translation.z;
    }
}

void gfx_load_xform(SubObject *sub, const Matrix *matrix, const LongVector *translation)
{
    XformOut x;
    gfx_setup_xform(sub, matrix, translation, nullptr, &x);
    // From 640 x 480 units to game pixels: on a screen 512 wide, the point (320, 240) becomes
    // (256, 120).
    view_set_centre(screen_width() * x.screen_x / 640, x.screen_y / 2);
    if (x.has_translation)
        view_set_translation_vector(&x.translation);
    view_set_rotation(&x.matrix);
}

uint8_t *rel_ptr(const uint8_t *row, const BlockSpan *in, BlockSpan *target)
{
    // The row, its slot and the named block all come from loaded data: each
    // is checked before it is read (a bad one is a missing entity).
    if (!span_holds(in, row, 8))
        return nullptr;
    // The slot's offset counts from its own field at row + 4, not from the start of the row.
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
    // The sign is tested before the unsigned comparison. In a block of 100 bytes, 99 is the last
    // offset accepted; only that first byte is known to lie inside, so callers reading more need
    // the span from target.
    if (offset < 0 || (uint32_t)offset >= t.bytes)
        return nullptr;
    // Written only once every check has passed; on a null result target keeps its old content.
    if (target)
        *target = t;
    return t.base + offset;
}

// The side filling's per-piece rules: the pieces a wide view hides, the faces it leaves out of
// others, the placed copies of scene pieces beyond the 4:3 frame (Extras, by level key) and the
// black cover of both strips.
#include <cmath>
#include <cstring>

#include "game/core/bytes.h"
#include "game/core/span.h"
#include "game/core/gameframes.h"
#include "render/dbase_entry.h"
#include "game/core/mal.h"
#include "render/screenrect.h"
#include "render/layer/draw.h"
#include "render/gpu/gfx.h"
#include "render/layer/mapscene.h"
#include "render/layer/navigate.h"
#include "render/layer/view.h"
#include "render/wide/wide_backdrops.h"
#include "render/wide/wide_local.h"
#include "render/wide/wide_sand.h"

// Face lists, as (first, last) pairs.
const int16_t BeachWallEnds[4] = {252, 253, 262, 263};
// Each pair is inclusive, so 517, 517 names a single face, and a count handed to draw_face_list is
// in pairs: 3 for these six numbers.
const int16_t BallismLeftOut[6] = {517, 517, 801, 858, 933, 982};
const int16_t BallismCrystalLeftOut[4] = {466, 523, 1048, 1097};
static const int16_t ZibboballRightPipeEnd[] = {24, 35, 62, 69};
// Four pairs for the copies of piece 10 in rows 106 and 107; these, unlike the lists above, are
// drawn by draw_extra through a row's faces field.
static const int16_t NebrinTowers[] = {0, 41, 73, 78, 84, 217, 382, 877};
static const int16_t BeachBallCrystalSky[] = {83, 102};

namespace {

// Row makers: the fields the table sets, the rest 0.
constexpr WideExtra beach(int32_t x, int32_t z, uint32_t entity)
{
    // The values are positional, so the order of WideExtra's fields matters to all four makers.
    // Here the pivot is the origin, x and z are offsets from piece 0, and in_front, face_outward
    // and on_sand are all set; the -20 is added to the sand height found at that spot.
    return {KeyBeachBall, 0, 0, 0, x, -20, z, 0, 1, 1, entity, 1, 0, nullptr, 0};
}
constexpr WideExtra turned(int16_t key, int16_t piece, int32_t px, int32_t pz, int32_t angle, int32_t mirrored = 0,
                           int32_t outward = 0)
{
    // With all offsets 0 the place comes from the pivot, the angle and the mirror alone. Angles
    // count 4096 to a full turn, so -100 is about -8.8 degrees.
    return {key, piece, px, pz, 0, 0, 0, angle, 0, outward, 0, 0, mirrored, nullptr, 0};
}
constexpr WideExtra moved(int16_t key, int16_t piece, int32_t x, int32_t y = 0, int32_t z = 0, int32_t in_front = 0)
{
    // With pivot and angle 0 the turn changes nothing, so the copy stands at the piece's own place
    // plus x, y, z.
    return {key, piece, 0, 0, x, y, z, 0, in_front, 0, 0, 0, 0, nullptr, 0};
}
constexpr WideExtra faced(int16_t key, int16_t piece, int32_t px, int32_t pz, int32_t x, int32_t angle,
                          int32_t mirrored, const int16_t *faces, int32_t count)
{
    // The count is in (first, last) pairs, not in array entries.
    return {key, piece, px, pz, x, 0, 0, angle, 0, 0, 0, 0, mirrored, faces, count};
}

} // namespace

// A row too few would leave a zeroed row at the end, so WideExtraRows must change with the table.
// Mirrored and moved rows join up: a piece at x mirrored about -15550 lands at -31100 - x, and
// mirroring about both -15550 and 14993 equals a shift of twice their distance, 2 * 30543 = 61086,
// which is the offset in rows 62-67. Rows 48-55 use one and two widths of 21169 and 26103, and
// rows 114-125 step by 1532.
const WideExtra Extras[WideExtraRows] = {
    // 0-13: the beach's palms on the sand, each its own animation frame.
    beach(-5641, 2999, 0x4100), beach(-5258, 2124, 0x4180), beach(-4829, 1115, 0x4280),
    beach(-5315, 93, 0x4200), beach(-5883, -722, 0x4180), beach(-5072, -894, 0x4300),
    beach(-6477, -2358, 0x4280), beach(5970, 3175, 0x4180), beach(5888, 1144, 0x4200),
    beach(6551, 0, 0x4180), beach(5209, 517, 0x4100), beach(5292, -1070, 0x4280),
    beach(4909, -317, 0x4300), beach(6344, -2309, 0x4180),
    // 14-27 and 28-39: pieces turned round the track's middle, facing outward.
    turned(KeyVornaDash, 15, 0, 0, -100, 0, 1), turned(KeyVornaDash, 16, 0, 0, -100, 0, 1),
    turned(KeyVornaDash, 15, 0, 0, -200, 0, 1), turned(KeyVornaDash, 16, 0, 0, -200, 0, 1),
    turned(KeyVornaDash, 15, 0, 0, -300, 0, 1), turned(KeyVornaDash, 16, 0, 0, -300, 0, 1),
    turned(KeyVornaDash, 15, 0, 0, -400, 0, 1), turned(KeyVornaDash, 16, 0, 0, -400, 0, 1),
    turned(KeyVornaDash, 15, 0, 0, -500, 0, 1), turned(KeyVornaDash, 16, 0, 0, -500, 0, 1),
    turned(KeyVornaDash, 15, 0, 0, -600, 0, 1), turned(KeyVornaDash, 16, 0, 0, -600, 0, 1),
    turned(KeyVornaDash, 15, 0, 0, -700, 0, 1), turned(KeyVornaDash, 16, 0, 0, -700, 0, 1),
    turned(KeyVornaDash, 6, 0, 0, 80, 0, 1), turned(KeyVornaDash, 7, 0, 0, 80, 0, 1),
    turned(KeyVornaDash, 6, 0, 0, 160, 0, 1), turned(KeyVornaDash, 7, 0, 0, 160, 0, 1),
    turned(KeyVornaDash, 6, 0, 0, 240, 0, 1), turned(KeyVornaDash, 7, 0, 0, 240, 0, 1),
    turned(KeyVornaDash, 6, 0, 0, 320, 0, 1), turned(KeyVornaDash, 7, 0, 0, 320, 0, 1),
    turned(KeyVornaDash, 6, 0, 0, 400, 0, 1), turned(KeyVornaDash, 7, 0, 0, 400, 0, 1),
    turned(KeyVornaDash, 6, 0, 0, 480, 0, 1), turned(KeyVornaDash, 7, 0, 0, 480, 0, 1),
    // 40-45
    moved(KeyJungleFox, 5, -1400, 0, -500), moved(KeyJungleFox, 8, -1900, 0, -1500),
    moved(KeyJungleFox, 4, -1800, 0, -300), moved(KeyJungleFox, 9, 1300, 0, -1000),
    moved(KeyJungleFox, 6, 3300, 0, -2000), moved(KeyJungleFox, 9, 2200, 0, -2300),
    // 46, 47
    moved(KeyRingDing, 4, 4712, 0, 0, 1), moved(KeyRingDingCrystal, 4, 4712, 0, 0, 1),
    // 48-55
    moved(KeyElPogoLoco, 70, -21169), moved(KeyElPogoLoco, 70, 21169), moved(KeyElPogoLoco, 70, -42338),
    moved(KeyElPogoLoco, 70, 42338), moved(KeyElPogoLoco, 72, -26103), moved(KeyElPogoLoco, 72, 26103),
    moved(KeyElPogoLoco, 72, -52206), moved(KeyElPogoLoco, 72, 52206),
    // 56-61 mirrored about a pivot, 62-67 moved
    turned(KeySkyBalls, 13, -15550, 0, 0, 1), turned(KeySkyBalls, 14, -15550, 0, 0, 1),
    turned(KeySkyBalls, 12, -15550, 0, 0, 1), turned(KeySkyBalls, 13, 14993, 0, 0, 1),
    turned(KeySkyBalls, 14, 14993, 0, 0, 1), turned(KeySkyBalls, 12, 14993, 0, 0, 1),
    moved(KeySkyBalls, 13, -61086), moved(KeySkyBalls, 14, -61086), moved(KeySkyBalls, 12, -61086),
    moved(KeySkyBalls, 13, 61086), moved(KeySkyBalls, 14, 61086), moved(KeySkyBalls, 12, 61086),
    // 68-75
    turned(KeyMokkoPummel, 51, 365, -10738, 532, 1), turned(KeyMokkoPummel, 51, 365, -10738, -513, 1),
    turned(KeyMokkoPummel, 51, 365, -10738, -1045), turned(KeyMokkoPummel, 51, 365, -10738, 1045),
    turned(KeyMokkoPummel, 53, 365, -10738, 532, 1), turned(KeyMokkoPummel, 53, 365, -10738, -513, 1),
    turned(KeyMokkoPummel, 53, 365, -10738, -1045), turned(KeyMokkoPummel, 53, 365, -10738, 1045),
    // 76-79
    turned(KeyDesertFox, 6, 1873, 358, 1203), turned(KeyDesertFox, 6, 1873, 358, -1203),
    turned(KeyDesertFoxCrystal, 6, 1873, 358, 1203), turned(KeyDesertFoxCrystal, 6, 1873, 358, -1203),
    // 80-85
    turned(KeyHulkrim, 0, 40, 0, 950), turned(KeyHulkrim, 0, 40, 0, -950), turned(KeyHulkrim, 3, 40, 0, 950),
    turned(KeyHulkrim, 3, 40, 0, -950), turned(KeyHulkrim, 1, 40, 0, 950), turned(KeyHulkrim, 1, 40, 0, -950),
    // 86-103
    turned(KeyPolar, 52, -10102, 0, 0, 1), turned(KeyPolar, 52, 10191, 0, 0, 1),
    moved(KeyPolar, 43, -14000), moved(KeyPolar, 44, -14000), moved(KeyPolar, 45, -14000),
    moved(KeyPolar, 46, -14000), moved(KeyPolar, 47, -14000), moved(KeyPolar, 48, -14000),
    moved(KeyPolar, 49, -14000), moved(KeyPolar, 50, -14000),
    moved(KeyPolar, 43, 14000), moved(KeyPolar, 44, 14000), moved(KeyPolar, 45, 14000),
    moved(KeyPolar, 46, 14000), moved(KeyPolar, 47, 14000), moved(KeyPolar, 48, 14000),
    moved(KeyPolar, 49, 14000), moved(KeyPolar, 50, 14000),
    // 104-107
    turned(KeyTilt, 1, -10678, 0, 0, 1), turned(KeyTilt, 1, 10486, 0, 0, 1),
    faced(KeyNebrin, 10, 0, 0, -13000, 0, 0, NebrinTowers, 4), faced(KeyNebrin, 10, 0, 0, 13000, 0, 0, NebrinTowers, 4),
    // 108-113
    turned(KeyJunglePlomCrystal, 2, 61, -4010, 965, 1), turned(KeyJunglePlomCrystal, 2, 61, -4010, -971, 1),
    turned(KeyPogoPainterCrystal, 6, 396, -31820, 328, 1), turned(KeyPogoPainterCrystal, 6, 396, -31820, -326, 1),
    turned(KeyPogoPainterCrystal, 7, 396, -31820, 328, 1), turned(KeyPogoPainterCrystal, 7, 396, -31820, -326, 1),
    // 114-125
    moved(KeyPogoPadlockCrystal, 83, -1532), moved(KeyPogoPadlockCrystal, 83, -3064),
    moved(KeyPogoPadlockCrystal, 83, -4596), moved(KeyPogoPadlockCrystal, 83, -6128),
    moved(KeyPogoPadlockCrystal, 83, -7660), moved(KeyPogoPadlockCrystal, 83, -9192),
    moved(KeyPogoPadlockCrystal, 83, 10719, 235), moved(KeyPogoPadlockCrystal, 83, 12251, 235),
    moved(KeyPogoPadlockCrystal, 83, 13783, 235), moved(KeyPogoPadlockCrystal, 83, 15315, 235),
    moved(KeyPogoPadlockCrystal, 83, 16847, 235), moved(KeyPogoPadlockCrystal, 83, 18379, 235),
    // 126-137
    faced(KeyBeachBallCrystal, 0, -10231, 11253, 0, 118, 1, BeachBallCrystalSky, 1),
    faced(KeyBeachBallCrystal, 0, 10222, 11063, 0, -121, 1, BeachBallCrystalSky, 1),
    turned(KeySkyBallsCrystal, 1, -15559, 21690, -1042, 1), turned(KeySkyBallsCrystal, 1, 15002, 21752, 1048, 1),
    turned(KeyPolarCrystal, 43, -10752, 0, 0, 1), turned(KeyPolarCrystal, 43, 10412, 0, 0, 1),
    turned(KeyTiltCrystal, 1, -11188, 11222, 214, 1), turned(KeyTiltCrystal, 1, 11263, 11235, -212, 1),
    turned(KeyDotDashCrystal, 18, 40, -859, 950), turned(KeyDotDashCrystal, 18, 40, -859, -950),
    turned(KeyDotDashCrystal, 12, 40, -859, 950), turned(KeyDotDashCrystal, 12, 40, -859, -950),
};

// Answers 1 for a piece the wide view must not draw. Without extra width it answers 0 before any
// list is read, so the 4:3 picture keeps all its pieces.
int32_t wide_scenery_hides(const MapSceneRecord *scene, const SubObject *piece)
{
    if (gfx_view_extra() < 1)
        return 0;
    // A negative count means the list has not been read yet; it is read at the first question
    // asked in a wide view.
    if (Wide.num_hidden < 0)
        wide_read_hide();
    const int32_t n = wide_piece_number(scene, piece);
    // The list holds bare piece numbers with no level key, so an entry hides that number whatever
    // level is loaded.
    for (int32_t i = 0; i < Wide.num_hidden; i++)
        if (Wide.hidden[i] == n)
            return 1;
    // This stands after the list and before the level rules: while a tried extra is in force the
    // list still hides pieces, but the built-in rules below are off.
    if (wide_tried_in_force())
        return 0;
    const int32_t key = wide_level_key(scene);
    if (key == KeyRingDing)
        return n == 13;
    // Pieces 5 and 6 lie between the two hidden groups and stay visible.
    if (key == KeyIzadaro || key == KeyIzadaroCrystal)
        return n == 3 || n == 4 || (n >= 7 && n <= 10);
    return 0;
}

// Sets the face list for the drawing of this piece and leaves it set on return. A piece without a
// rule leaves the current list untouched.
void wide_scenery_piece_faces(const MapSceneRecord *scene, const SubObject *piece)
{
    if (gfx_view_extra() < 1 || wide_tried_in_force())
        return;
    const int32_t key = wide_level_key(scene), n = wide_piece_number(scene, piece);
    if (key == KeyIzadaroCrystal && n == 0)
        draw_face_list(BallismCrystalLeftOut, 2, 0);
    else if (key == KeyIzadaro && n == 0)
        draw_face_list(BallismLeftOut, 3, 0);
    else if (key == KeyBeachBall && n == 0)
        draw_face_list(BeachWallEnds, 2, 0);
    else if (key == KeyZibboball && n == 8)
        draw_face_list(ZibboballRightPipeEnd, 2, 0);
}

// The frame count of an animated map entity's group, 0 when the map model has no such group.
static int32_t group_frames(const MapSceneRecord *scene, uint32_t entity)
{
    uint8_t *model = scene->entry ? scene->entry->model : nullptr;
    if (!model)
        return 0;
    // The model's offsets are followed through a span of its memory block, so a count or row that
    // does not fit ends in 0 frames instead of a stray read.
    BlockSpan span = block_span(model);
    const uint8_t *count = span_at(&span, MODEL_ANIM_COUNT, 8);
    // Bits 7-11 hold the group: 0x4100 gives 2 and 0x4300 gives 6.
    const uint32_t g = (entity >> 7) & 31;
    // Comparing in 64 bits keeps the sign of the count, so a negative count rejects every group.
    if (!count || (int64_t)g >= read_i32(count))
        return 0;
    uint8_t *rows = span_follow(&span, model + MODEL_ANIM_ROWS, ANIM_ROW_BYTES, 4);
    // The start of the rows was checked for four bytes only; the row of group g needs its own
    // check over its full length.
    const uint8_t *row =
        rows ? span_at(&span, (uint64_t)(rows - model) + (uint64_t)ANIM_ROW_BYTES * g, ANIM_ROW_BYTES) : nullptr;
    return row ? read_i32(row + 8) : 0;
}

// Draws one table row as a changed copy of a scene piece. The copy is built in Copies[slot], the
// scene's piece is only read, and the draw settings are put in force just before the draw call and
// cleared after it. The early returns all come before those settings, so they leave nothing to
// undo.
void draw_extra(const MapSceneRecord *scene, const WideExtra *row, int32_t slot, const Matrix *view)
{
    const float turn = 6.2831855f / 4096.0f;
    int16_t si, co;
    // The sine and cosine are scaled to 4096, which is why the products below are divided by 4096.
    wide_sincos((float)row->angle * turn, &si, &co);
    const SubObject *piece = wide_piece(scene, row->piece);
    if (!piece || slot < 0 || slot >= WideCopySlots)
        return;
    SubObject *s = &Copies[slot];
    wide_copy_piece(s, piece);
    s->flags |= SUB_NO_CULL;
    if (row->entity) {
        uint32_t frame = row->entity;
        // True only for an entity whose low seven bits, the frame within the group, are 0; an
        // entity that already names a later frame is kept as it is.
        if ((frame & 0x707F) == 0x4000) {
            const int32_t n = group_frames(scene, frame);
            // Slots run 11 frames apart so that copies of one group do not all move in step. In
            // slot 3 at game frame 100 with 30 frames, 133 % 30 = 13 turns 0x4100 into 0x410D. The
            // test on n also prevents a division by zero.
            if (n > 0)
                frame += (uint32_t)((11 * slot + GameFrameCount) % n);
        }
        s->frame = (uint16_t)frame;
    }
    // A tried extra's pivot and offsets may be any 32-bit numbers: the sums are formed in 64
    // bits and the place wraps to 32 bits only when it is stored.
    const int64_t dx = (int64_t)piece->x - row->pivot_x, dz = (int64_t)piece->z - row->pivot_z;
    // Turns the piece's distance from the pivot about the vertical axis. At angle 1024, a quarter
    // turn, a piece 100 along z from the pivot ends up 100 along x.
    int64_t tx = (dz * si + dx * co) / 4096;
    const int64_t tz = (dz * co - dx * si) / 4096;
    // The mirror follows the turn, as in the matrix below; swapping the two in one place only
    // would part the copy's position from its shape.
    if (row->mirrored)
        tx = -tx;
    // The offset is added last, so it is neither turned nor mirrored.
    const int64_t x = (int64_t)row->pivot_x + row->offset_x + tx, z = (int64_t)row->pivot_z + row->offset_z + tz;
    s->x = (int32_t)x;
    s->y = (int32_t)((int64_t)piece->y + row->offset_y);
    s->z = (int32_t)z;
    if (row->on_sand) {
        float h;
        // The sand is sampled relative to the piece, and where it has no height the copy is not
        // drawn at all.
        if (!wide_sand_height((float)(x - piece->x), (float)(z - piece->z), &h))
            return;
        s->y = (int32_t)((int64_t)h + piece->y + row->offset_y);
        s->fixed_depth = 512;
    }
    // Replaces the row's angle for the matrix only; the place was already worked out with it. The
    // new heading points the copy's z axis away from the pivot: a copy straight along x gets sine
    // 4096 and cosine 0.
    if (row->face_outward)
        wide_sincos(std::atan2((float)(x - row->pivot_x), (float)(z - row->pivot_z)), &si, &co);
    Matrix r = {};
    r.m[0][0] = co;
    r.m[0][2] = si;
    r.m[1][1] = 4096;
    r.m[2][0] = (int16_t)-si;
    r.m[2][2] = co;
    // Negating the row that yields x flips the shape across x after the turn.
    if (row->mirrored) {
        r.m[0][0] = (int16_t)-r.m[0][0];
        r.m[0][2] = (int16_t)-r.m[0][2];
    }
    Matrix m;
    matrix_mul(&r, &piece->rs.matrix, &m);
    // The translation is taken over unturned, because the turned place is already in the copy's x,
    // y and z.
    m.t[0] = piece->rs.matrix.t[0];
    m.t[1] = piece->rs.matrix.t[1];
    m.t[2] = piece->rs.matrix.t[2];
    s->rs.matrix = m;
    // The sense is reversed: a row without in_front is drawn behind.
    draw_behind(row->in_front ? 0 : 1);
    // A mirrored matrix reverses the winding of the faces, so the drawing code has to know.
    draw_mirrored(row->mirrored);
    draw_owner(s);
    // Passes 1 as the last argument, where wide_scenery_piece_faces passes 0 for the faces to
    // leave out.
    if (row->faces)
        draw_face_list(row->faces, row->face_count, 1);
    if (s->draw)
        s->draw(s, view, 0);
    // These settings outlast the call, so they are cleared even when the piece has no draw
    // function; otherwise the next piece would inherit them.
    draw_face_list(nullptr, 0, 0);
    draw_owner(nullptr);
    draw_mirrored(0);
    draw_behind(0);
}

// Lays one black quad over each strip, both at the depth of the current view's origin.
void wide_scenery_cover_sides()
{
    const int32_t e = gfx_view_extra();
    if (e < 1 || !ScreenRect)
        return;
    ShortVector origin = {0, 0, 0, 0};
    ProjectedPoint p;
    project_point(&origin, &p);
    // Giving the same point three times yields that point's own order. A negative sum turns into a
    // huge unsigned number, so the one test below rejects both ends of the range.
    const uint32_t depth = ((uint32_t)(RenderState.depth_bias + (int32_t)points_order(&p, &p, &p))) >> 1;
    if (depth >= (uint32_t)RenderState.key_count_1)
        return;
    const int32_t w = ScreenRect->width, h = ScreenRect->height;
    // x goes in the low half and y in the high half. The 16-bit cast keeps a negative x out of y:
    // -100 becomes 0xFF9C.
    auto pt = [](int32_t x, int32_t y) { return (uint32_t)(uint16_t)x | (uint32_t)(uint16_t)y << 16; };
    const uint32_t black[4] = {0, 0, 0, 0};
    // Corners run top left, top right, bottom left, bottom right. Each quad reaches 8 units into
    // the 4:3 frame, so no gap shows at the seam: with e = 100 the left one spans -100 to 8.
    const uint32_t left[4] = {pt(-e, 0), pt(8, 0), pt(-e, h), pt(8, h)};
    const uint32_t right[4] = {pt(w - 8, 0), pt(w + e, 0), pt(w - 8, h), pt(w + e, h)};
    draw_plain_quad(RenderState.first_key + (int32_t)depth, left, black, -1);
    draw_plain_quad(RenderState.first_key + (int32_t)depth, right, black, -1);
}

// The framing of the level camera: the things on the frame list (the heroes
// and a few points) are turned into the camera's axes, the four edges of the
// picture are pushed out until every one of them fits, and the place where
// those edges meet is where the camera has to stand.
//
// The edge lines run 0x3000 deep toward the eye from the point that reached
// each bound, with the slope of the picture's half width (320) or half height
// (240) over the projection distance. The rounding is the console game's.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "game/camera/camera.h"
#include "game/shell/gameinfo.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"

OVL_GAME CameraFrameEntry CameraFrameList[CAMERA_FRAME_MAX];
OVL_GAME int32_t camera_frame_list_size;
OVL_GAME int32_t CamBoundLeft;
OVL_GAME int32_t CamBoundRight;
OVL_GAME int32_t CamBoundBottom;
OVL_GAME int32_t CamBoundTop;
OVL_GAME CameraFramePoint camera_frame_left;
OVL_GAME CameraFramePoint camera_frame_right;
OVL_GAME CameraFramePoint camera_frame_bottom;
OVL_GAME CameraFramePoint camera_frame_top;

constexpr int32_t EDGE_DEPTH = 0x3000;  // how far toward the eye an edge line runs
constexpr int32_t HALF_WIDTH = 0x3C0000; // 320 << 12 over the projection: x per edge line
constexpr int32_t HALF_HEIGHT = 0x2D0000; // 240 << 12
constexpr int32_t DX_LIMIT = 1300;      // how far the view may slide sideways

// The main camera's projection as a divisor; 0 (never set) would divide by zero.
static int32_t projection()
{
    return MainCamera.projection != 0 ? MainCamera.projection : 1;
}

int32_t camera_add_frame_list(const int32_t *position, int32_t left, int32_t right, int32_t front,
                              int32_t back, int32_t height)
{
    if (camera_frame_list_size < 0)
        camera_frame_list_size = 0;
    if (camera_frame_list_size >= CAMERA_FRAME_MAX)
        return camera_frame_list_size;
    CameraFrameEntry *e = &CameraFrameList[camera_frame_list_size++];
    e->position = position;
    e->left = (int16_t)left;
    e->right = (int16_t)right;
    e->front = (int16_t)front;
    e->back = (int16_t)back;
    e->height = (int16_t)height;
    return camera_frame_list_size;
}

// Half the picture's width and height at a depth.
static int32_t half_width(int32_t depth)
{
    return wrap_add(wrap_mul(depth, 320), HALF_WIDTH) / projection();
}

static int32_t half_height(int32_t depth)
{
    return wrap_add(wrap_mul(depth, 240), HALF_HEIGHT) / projection();
}

void CamBoundLeftPoint(int32_t x, int32_t depth)
{
    int32_t bound = wrap_add(x, half_width(depth));
    if (bound < CamBoundLeft) {
        CamBoundLeft = bound;
        camera_frame_left = {x, 0, depth};
    }
}

void CamBoundRightPoint(int32_t x, int32_t depth)
{
    int32_t bound = wrap_sub(x, half_width(depth));
    if (bound > CamBoundRight) {
        CamBoundRight = bound;
        camera_frame_right = {x, 0, depth};
    }
}

void CamBoundBottomPoint(int32_t y, int32_t depth)
{
    int32_t bound = wrap_add(y, half_height(depth));
    if (bound < CamBoundBottom) {
        CamBoundBottom = bound;
        camera_frame_bottom = {0, y, depth};
    }
}

// The top bound (the name is the console game's).
void camera_count_bottom(int32_t y, int32_t depth)
{
    int32_t bound = wrap_sub(y, half_height(depth));
    if (bound > CamBoundTop) {
        CamBoundTop = bound;
        camera_frame_top = {0, y, depth};
    }
}

void CalcCameraFrame()
{
    CamBoundBottom = INT32_MAX;
    CamBoundLeft = INT32_MAX;
    CamBoundTop = INT32_MIN;
    CamBoundRight = INT32_MIN;
    Matrix turn;
    memset(&turn, 0, sizeof turn);
    matrix_rotation_xyz(&MainCamera.rs.angles, &turn);
    const LongVector at = MainCamera.position;
    int32_t count = camera_frame_list_size < CAMERA_FRAME_MAX ? camera_frame_list_size : CAMERA_FRAME_MAX;
    for (int32_t i = 0; i < count; i++) {
        const CameraFrameEntry *e = &CameraFrameList[i];
        if (!e->position)
            continue;
        LongVector rel = {wrap_sub(e->position[0], at.x), wrap_sub(e->position[1], at.y),
                          wrap_sub(e->position[2], at.z)};
        LongVector v;
        matrix_apply_long(&turn, &rel, &v);
        int32_t x = wrap_add(at.x, v.x);
        int32_t y = wrap_add(at.y, v.y);
        int32_t depth = wrap_add(at.z, v.z);
        const int32_t depths[2] = {wrap_sub(depth, e->front), wrap_add(depth, e->back)};
        for (int32_t d : depths) {
            CamBoundLeftPoint(wrap_sub(x, e->left), d);
            CamBoundRightPoint(wrap_add(x, e->right), d);
            CamBoundBottomPoint(wrap_sub(y, e->height), d);
            camera_count_bottom(wrap_add(y, e->height), d);
        }
    }
}

// Where two segments in a plane of one lateral coordinate (x or y) and depth
// meet. Differences are cut by 16 before they are multiplied, as the console
// game did to keep its products small; the products themselves are 64-bit.
static int32_t intersect(int32_t a1u, int32_t a1z, int32_t a2u, int32_t a2z, int32_t b1u, int32_t b1z,
                         int32_t b2u, int32_t b2z, int32_t *ou, int32_t *oz)
{
    // One segment wholly beyond the other, in depth and then sideways.
    if (a1z > b1z && a1z > b2z && a2z > b1z && a2z > b2z)
        return 0;
    if (a1z < b1z && a1z < b2z && a2z < b1z && a2z < b2z)
        return 0;
    if (a1u > b1u && a1u > b2u && a2u > b1u && a2u > b2u)
        return 0;
    if (a1u < b1u && a1u < b2u && a2u < b1u && a2u < b2u)
        return 0;
    const int64_t dau = wrap_sub(a2u, a1u) >> 4, daz = wrap_sub(a2z, a1z) >> 4;
    const int64_t dbu = wrap_sub(b2u, b1u) >> 4, dbz = wrap_sub(b2z, b1z) >> 4;
    const int64_t eu = wrap_sub(b1u, a1u) >> 4, ez = wrap_sub(b1z, a1z) >> 4;
    const int64_t denom = dau * dbz - daz * dbu;
    if (denom == 0)
        return 0; // parallel
    const int64_t na = eu * dbz - ez * dbu; // along a, over denom
    const int64_t nb = eu * daz - ez * dau; // along b, over denom
    if (denom > 0) {
        if (na < 0 || na > denom || nb < 0 || nb > denom)
            return 0;
    } else if (na > 0 || na < denom || nb > 0 || nb < denom) {
        return 0;
    }
    const int64_t t = na * 256 / denom;
    *ou = wrap_add(a1u, (int32_t)((int64_t)wrap_sub(a2u, a1u) * t >> 8));
    *oz = wrap_add(a1z, (int32_t)((int64_t)wrap_sub(a2z, a1z) * t >> 8));
    return 1;
}

int32_t line_intersect_xz(const LongVector *a1, const LongVector *a2, const LongVector *b1,
                          const LongVector *b2, LongVector *out)
{
    int32_t x, z;
    if (!intersect(a1->x, a1->z, a2->x, a2->z, b1->x, b1->z, b2->x, b2->z, &x, &z))
        return 0;
    *out = {x, 0, z};
    return 1;
}

int32_t line_intersect_zy(const LongVector *a1, const LongVector *a2, const LongVector *b1,
                          const LongVector *b2, LongVector *out)
{
    int32_t y, z;
    if (!intersect(a1->y, a1->z, a2->y, a2->z, b1->y, b1->z, b2->y, b2->z, &y, &z))
        return 0;
    *out = {0, y, z};
    return 1;
}

void CamEdgeIntersect(const CameraFramePoint *left, const CameraFramePoint *right, LongVector *out)
{
    const int32_t run = HALF_WIDTH / projection();
    const LongVector a1 = {left->x, 0, left->depth};
    const LongVector a2 = {wrap_add(left->x, run), 0, wrap_sub(left->depth, EDGE_DEPTH)};
    const LongVector b1 = {right->x, 0, right->depth};
    const LongVector b2 = {wrap_sub(right->x, run), 0, wrap_sub(right->depth, EDGE_DEPTH)};
    if (line_intersect_xz(&a1, &a2, &b1, &b2, out))
        return;
    // The edges don't meet within their run: stand a little in front of the
    // nearer of the two points.
    const CameraFramePoint *p = right->depth < left->depth ? right : left;
    *out = {p->x, 0, wrap_sub(p->depth, 1536)};
}

int32_t CamEdgeIntersectZY(const CameraFramePoint *bottom, const CameraFramePoint *top, LongVector *out)
{
    const int32_t run = HALF_HEIGHT / projection();
    const LongVector a1 = {0, bottom->y, bottom->depth};
    const LongVector a2 = {0, wrap_add(bottom->y, run), wrap_sub(bottom->depth, EDGE_DEPTH)};
    const LongVector b1 = {0, top->y, top->depth};
    const LongVector b2 = {0, wrap_sub(top->y, run), wrap_sub(top->depth, EDGE_DEPTH)};
    return line_intersect_zy(&a1, &a2, &b1, &b2, out);
}

int32_t cam_frame_hit(const CameraFramePoint *bottom, const CameraFramePoint *top,
                      const CameraFramePoint *left, const CameraFramePoint *right, LongVector *out)
{
    LongVector across, up;
    CamEdgeIntersect(left, right, &across);
    if (!CamEdgeIntersectZY(bottom, top, &up)) {
        *out = across;
        return 0;
    }
    *out = {across.x, up.y, up.z < across.z ? up.z : across.z};
    return 1;
}

// Adds a map point with a fixed frame of 128 around it. The list keeps the position's address
// until the framing reads it, so it is the map point's own x, y, z.
static void add_map_point(int32_t n)
{
    camera_add_frame_list(&MapPoints[n].x, 128, 128, 0, 0, 128);
}

void BuildCameraFrameList()
{
    const GameInfo *game = &GameInfoState;
    const bool decided = (game->ExitFlags & 0x0801) != 0;
    camera_frame_list_size = 0;
    for (NasObject *object = HeadOfCameras; object; object = object->camera_next) {
        EngineRecord *engine = object->first_engine;
        if (!engine || object->frame_mark >= 0)
            continue;
        const int32_t w = object->frame_half_width, s = object->frame_height, d = object->frame_lead;
        const int32_t *position = &engine->position.x;
        if (decided) {
            camera_add_frame_list(position, w / 2, w / 2, 0, 0, s - s / 4);
            continue;
        }
        // The room ahead of the object, along its heading, on the side it heads to.
        const SinCos sc = sin_cos_table[engine->rs.angles.y & 0xFFF];
        const int32_t dx = -(sc.sine * d) >> 12;
        const int32_t dz = -(sc.cosine * d) >> 12;
        const int32_t wide_x = std::max(std::abs(dx), w);
        const int32_t wide_z = std::max(std::abs(dz), w);
        camera_add_frame_list(position, dx < 0 ? wide_x : w, dx < 0 ? w : wide_x, (dz < 0 ? wide_z : w) / 2,
                              (dz < 0 ? w : wide_z) / 2, s);
    }
    if ((game->CheatFlags & 0x200) && !decided) {
        add_map_point(10);
        add_map_point(11);
    }
    if ((game->GameKind & 0x800) && !(game->ExitFlags & 0x800)) {
        add_map_point(12);
        add_map_point(13);
    }
}

void CameraFrameHeroes(int32_t snap)
{
    BuildCameraFrameList();
    // Nothing to keep in view: the camera stays where it is.
    if (camera_frame_list_size <= 0)
        return;
    CalcCameraFrame();
    LongVector hit;
    const int32_t met = cam_frame_hit(&camera_frame_bottom, &camera_frame_top, &camera_frame_left,
                                      &camera_frame_right, &hit);
    CameraRecord *c = &MainCamera;
    const GameInfo *game = &GameInfoState;
    const bool wide_level = game->LevelNumber == 31;
    int32_t dx = wrap_sub(c->position.x, hit.x);
    if (!wide_level && !(game->ExitFlags & 0x0801)) {
        if (dx < -DX_LIMIT)
            dx = -DX_LIMIT;
        if (dx > DX_LIMIT)
            dx = DX_LIMIT;
    }
    // When the top and bottom edges don't meet there is no height or depth to
    // go to: the camera keeps its own.
    const int32_t dy = met ? wrap_sub(c->position.y, hit.y) : c->view_y;
    const int32_t dz = met ? wrap_sub(c->position.z, hit.z) : c->distance;
    if (snap) {
        c->view_x = dx;
        c->view_y = dy;
        c->distance = dz;
        return;
    }
    // Backing away is quick, closing in is slow.
    const int32_t shift = (dz >= c->distance || wide_level) ? 2 : 4;
    c->view_x = wrap_add(c->view_x, wrap_sub(dx, c->view_x) >> shift);
    c->view_y = wrap_add(c->view_y, wrap_sub(dy, c->view_y) >> shift);
    c->distance = wrap_add(c->distance, wrap_sub(dz, c->distance) >> shift);
}

int32_t span_z(const LongVector *points, int32_t count)
{
    if (count < 1)
        return 1;
    int32_t lo = points[0].z, hi = points[0].z;
    for (int32_t i = 1; i < count; i++) {
        if (points[i].z < lo)
            lo = points[i].z;
        if (points[i].z > hi)
            hi = points[i].z;
    }
    return wrap_sub(hi, lo);
}

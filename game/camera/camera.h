// Cameras: the record the scene is drawn through, its view, easing between
// cameras, the level camera's modes and the framing that keeps the heroes in
// view.
//
// Records and globals
//   CameraRecord      view offsets, distance behind the position, position, projection,
//                     shake, flip, rotation and scale with the view matrix, scale matrix
//                     (184 bytes)
//   MainCamera        the level's camera, moved once a step by UpdateCamera
//   MainGfxCamera     the camera of the full-screen overlay drawing (panel, labels)
//   HudCamera         the camera of the HUD's models
//   CameraMode        what UpdateCamera does (CAM_MODE_*), set from the level record
//   CameraEase        the podium's easing divisors {2, 2, 2, 2, 2, 1, 4, 4, 4}
//   CameraFollows     the follows of the camera modes that a screen or mode owns, each
//                     (camera, first): titles (mode 3), podium (mode 4: fills the camera
//                     that the main camera eases toward, all 0 on entry), hub (mode 6) and
//                     final boss (mode 8). The owner's set-up fills them for its levels;
//                     the level load clears them with the level's hooks, and a mode whose
//                     follow is unset leaves the camera where it is
// Views
//   cam_init (camera)                 everything 0; scale 4096 on all axes, scaling on,
//                                     order x-y-z; projection 320; ease override off
//   cam_build_view (camera, screen)   one shake step; the projection scales for the
//                                     screen window; view matrix and its translation;
//                                     the scale matrix
//   cam_set_projection (camera, screen)   the scales and the scale matrix alone
// Easing
//   cam_ease_to (camera, target, rates)   rates null: the camera becomes the target (and
//                                     the override is dropped); else each field moves
//                                     toward the target by its divisor (9 divisors:
//                                     position x, y, z; pitch, heading, roll; offsets
//                                     x, y and distance). A divisor of 0 snaps its field.
//   cam_ramp_override (rates, count)  the next count eases use these rates instead
//   angle_diff (a, b)                 the signed turn from a to b, -2047..2048
// The level camera
//   UpdateCamera (first)              the main camera's step; first non-zero on the
//                                     level's first step makes it snap
//   CamFromPath1 (camera), CamFromPath9 (camera) -> &GameViewport
//                                     pitch from map path 1 or 9, heading and roll 0,
//                                     projection 512 (path 1: the levels' own values);
//                                     a missing path leaves the camera; centre y 350
// Framing
//   camera_add_frame_list (pos, left, right, front, back, height) -> the count; an
//                                     entry beyond CAMERA_FRAME_MAX is dropped.
//                                     pos names three i32 (x, y, z) that must outlive
//                                     the step
//   BuildCameraFrameList ()           fills the frame list with what the framing keeps
//                                     in view: the objects on HeadOfCameras, and the map
//                                     points of the cheat and of the round's second pair
//   CameraFrameHeroes (snap)          builds the frame list, finds where the camera must
//                                     stand to see all of it, and snaps or eases
//                                     MainCamera's offsets and distance there; an empty
//                                     list leaves the camera
//   CalcCameraFrame ()                the four bounds of the frame list seen from
//                                     MainCamera (a projection of 0 counts as 1 here)
//   CamBoundLeftPoint, CamBoundRightPoint, CamBoundBottomPoint, camera_count_bottom
//                                     one bound test each (the last one: the top bound)
//   cam_frame_hit (bottom, top, left, right, out) -> 1 with out's x, y and depth; 0
//                                     when the vertical edges don't meet (out's x only)
//   CamEdgeIntersect (left, right, out), CamEdgeIntersectZY (bottom, top, out)
//                                     the horizontal half (always answers an x and a
//                                     depth) and the vertical half (1 when they meet)
//   line_intersect_xz, line_intersect_zy (a1, a2, b1, b2, out) -> 1 when the segments
//                                     meet (out in x or y and z, the third 0), else 0
//   span_z (points, count)            largest minus smallest z; 1 below one point
//
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/engine.h"
#include "game/core/geometry.h"
#include "render/camera_record.h"

struct Viewport;

enum : uint16_t {
    CAM_MODE_FRAME = 1,      // frame the heroes
    CAM_MODE_FRAME_LOW = 2,  // frame the heroes from the fixed low angle
    CAM_MODE_TITLES = 3,
    CAM_MODE_PODIUM = 4,
    CAM_MODE_NONE = 5,
    CAM_MODE_HUB = 6,
    CAM_MODE_PATH = 7,       // fixed, from path 1
    CAM_MODE_FINAL_BOSS = 8,
};

constexpr int32_t CAMERA_EASE_RATES = 9;
constexpr int32_t CAMERA_FRAME_MAX = 16;

// One thing the framing keeps in view: a position and the room around it.
struct CameraFrameEntry {
    const int32_t *position; // x, y, z
    int16_t left, right;     // x extents
    int16_t front, back;     // depth extents, toward the eye and away from it
    int16_t height;
};

// A point where a bound was reached: x, y and depth (a bound records only the
// coordinate it tests and the depth; the other is 0).
struct CameraFramePoint {
    int32_t x, y, depth;
};

extern CameraRecord MainCamera;
extern CameraRecord MainGfxCamera;
extern CameraRecord HudCamera;
extern uint16_t CameraMode;
extern const int32_t CameraEase[CAMERA_EASE_RATES];

using CameraFollowFn = void (*)(CameraRecord *camera, int32_t first);
struct CameraFollowsRecord {
    CameraFollowFn titles, podium, hub, final_boss;
};
extern CameraFollowsRecord CameraFollows;

extern const int32_t *CamEaseOverride;   // the override's rates
extern int32_t cam_ramp_overide_count;   // eases left that use them

extern CameraFrameEntry CameraFrameList[CAMERA_FRAME_MAX];
extern int32_t camera_frame_list_size;
extern int32_t CamBoundLeft, CamBoundRight, CamBoundBottom, CamBoundTop;
extern CameraFramePoint camera_frame_left, camera_frame_right, camera_frame_bottom, camera_frame_top;

void cam_init(CameraRecord *camera);
void cam_build_view(CameraRecord *camera, const CameraWindow *screen);
void cam_set_projection(CameraRecord *camera, const CameraWindow *screen);
void cam_ease_to(CameraRecord *camera, const CameraRecord *target, const int32_t *rates);
void cam_ramp_override(const int32_t *rates, int32_t count);
int32_t angle_diff(int32_t a, int32_t b);

void UpdateCamera(int32_t first);
Viewport *CamFromPath1(CameraRecord *camera);
Viewport *CamFromPath9(CameraRecord *camera);

int32_t camera_add_frame_list(const int32_t *position, int32_t left, int32_t right, int32_t front,
                              int32_t back, int32_t height);
void BuildCameraFrameList();
void CameraFrameHeroes(int32_t snap);
void CalcCameraFrame();
void CamBoundLeftPoint(int32_t x, int32_t depth);
void CamBoundRightPoint(int32_t x, int32_t depth);
void CamBoundBottomPoint(int32_t y, int32_t depth);
void camera_count_bottom(int32_t y, int32_t depth);
int32_t cam_frame_hit(const CameraFramePoint *bottom, const CameraFramePoint *top,
                      const CameraFramePoint *left, const CameraFramePoint *right, LongVector *out);
void CamEdgeIntersect(const CameraFramePoint *left, const CameraFramePoint *right, LongVector *out);
int32_t CamEdgeIntersectZY(const CameraFramePoint *bottom, const CameraFramePoint *top, LongVector *out);
int32_t line_intersect_xz(const LongVector *a1, const LongVector *a2, const LongVector *b1,
                          const LongVector *b2, LongVector *out);
int32_t line_intersect_zy(const LongVector *a1, const LongVector *a2, const LongVector *b1,
                          const LongVector *b2, LongVector *out);
int32_t span_z(const LongVector *points, int32_t count);

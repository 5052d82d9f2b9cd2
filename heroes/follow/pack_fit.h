// Template fitting and the small inverse-kinematics tools of the retargeting.
//
// Template tests (installed in MapKind by map_kind; they read Map, MapReach and the follow state)
//   map_prop(points, count, textured, strip) -> 0 not prop, 1 prop, 2 prop with faces kept only
//       inside type-1 boxes, 3 prop with faces wholly inside type-2 boxes cut
//   map_frame (always 1), map_hips, map_chest, map_foot, map_grip, map_peg: strictly within
//       the fitted radius of the row's point (of the point's side, x > 0 or not); 0 when absent
//   map_in_box(row, point, type) -> 1 when the point is in one of the row's boxes of that type
//   keep_prop(context, points, count, textured), keep_prop_face(context, a, b, c): the strip
//       and face tests handed to the game-part reader over a KeepContext
//   map_reach(point, mode, side) -> a radius about one template point (mode 0 hero vertices,
//       1 prop vertices, 2 all; side -1 x <= -10, 1 x >= 10, 0 all); map_fit() fits the row
// Tools (3 x 3 matrices row-major)
//   two_bone(out, root, target, upper, lower, bend)   the middle joint of a two-bone limb
//   arm_reach(state, P, Q, side, target, bend)        side 0 the left arm, 1 the right
//   carry_clear(out, state, L, hand centre, hand position, head centre)
//   mat_arc(out, from, to)     the shortest turn of from onto to; opposite gives diag(-1, 1, -1)
//   pack_frame_at(context, move, frame, out), pack_points_at(context, move, frame, out, room)
//       the made-model writer's callbacks over the follow state
#pragma once
#include <cstdint>

#include "heroes/follow/pack_kinds.h"
#include "heroes/make/pack_made.h"

struct FollowState;

struct KeepContext {
    const PackKind *kind;
    const float *points; // the game part's points, x y z each
    int32_t next;        // first point of the next strip
    int32_t strips;
    int32_t last;        // the last strip's answer
    int32_t point_count;
};

int map_prop(const float *points, int32_t count, int32_t textured, int32_t strip);
int map_frame(const float *p);
int map_hips(const float *p);
int map_chest(const float *p);
int map_foot(const float *p);
int map_grip(const float *p);
int map_peg(const float *p);
int map_in_box(const TemplateMap *row, const float *p, int32_t type);
int keep_all(void *context, const float *points, int32_t count, int32_t textured);
int keep_prop(void *context, const float *points, int32_t count, int32_t textured);
int keep_prop_face(void *context, int32_t a, int32_t b, int32_t c);
int float_order(float a, float b);
float map_reach(const float *point, int32_t mode, int32_t side);
void map_fit();

void two_bone(float *out, const float *root, const float *target, float upper, float lower, const float *bend);
void arm_reach(const FollowState *state, float (*P)[3], float (*Q)[9], int32_t side, const float *target,
               const float *bend);
void carry_clear(float *out, const FollowState *state, const float (*L)[3], const float *hand_centre,
                 const float *hand_position, const float *head_centre);
void mat_arc(float *out, const float *from, const float *to);
void pack_frame_at(void *context, int32_t move, int32_t frame, float *out);
int32_t pack_points_at(void *context, int32_t move, int32_t frame, MadePoint *out, int32_t room);

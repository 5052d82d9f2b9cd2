// A pack's own corrections of the poses made for each kind of mode: hero.json's "adjust"
// list (PackAdjust) weighed for one frame of one move and applied to the bones of the pose.
//
//   pack_adjust_pose(adjusts, count, kind, move, frame, skeleton, hero_frame, positions, frames)
//       sums every adjustment for the kind and move at the frame per bone, then moves the
//       bones: whole-body reaches, then from the root outward each bone's reach and its turn
//       and scale of its subtree, last the two-bone reach of hands and feet. Positions
//       (float[3]) and frames (3 by 3, row-major) per bone are changed in place; 1 when an
//       adjustment acted on a bone, else 0 with nothing moved
//   pack_adjust_share(adjust, frame)     strength at a frame by its own range and spread,
//                                        0..1 (beyond only where the ease overshoots)
//   pack_adjust_share_among(adjusts, count, index, frame)
//                                        strength of adjusts[index], blending with the
//                                        neighbours on the same kind, move and bone
//   pack_adjust_for(adjust, kind, move)  1 when it is for that kind and move ("*" or the same
//                                        name, case ignored); 0 for a missing move
//   ease_curve(ease, x)                  the ease curve at x clamped to 0..1
//   pack_turn_under(skeleton, bone, matrix, positions, frames)
//                                        a 3 by 3 matrix applied to the bone's subtree about
//                                        the bone's position
//   m_arc(from, to, matrix)              the shortest turn of direction from onto to (the
//                                        identity for parallel, opposite or null vectors)
//
// The hero's frame (3 by 3, row-major) turns the hero's own axes into the pose's space; turn
// axes, reaches and scale axes of adjustments are in the hero's own axes.
#pragma once
#include <cstdint>

struct PackAdjust;

enum { PACK_ADJUST_BONES = 128 }; // bones of a pose; those past it are never adjusted

struct PackSkeleton {
    int32_t bone_count;       // 0..128
    const char *const *names; // one per bone, some possibly null
    const int32_t *parents;   // one per bone, -1 for a root
};

int32_t pack_adjust_pose(const PackAdjust *adjusts, int32_t count, int32_t kind, const char *move, int32_t frame,
                         const PackSkeleton *skeleton, const float *hero_frame, float (*positions)[3],
                         float (*frames)[9]);
float pack_adjust_share(const PackAdjust *adjust, int32_t frame);
float pack_adjust_share_among(const PackAdjust *adjusts, int32_t count, int32_t index, int32_t frame);
int32_t pack_adjust_for(const PackAdjust *adjust, int32_t kind, const char *move);
float ease_curve(int32_t ease, float x);
void pack_turn_under(const PackSkeleton *skeleton, int32_t bone, const float *matrix, float (*positions)[3],
                     float (*frames)[9]);
void m_arc(const float *from, const float *to, float *matrix);

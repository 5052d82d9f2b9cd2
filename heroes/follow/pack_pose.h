// Posing a HeroModel and moving its vertices with the pose: plain float arithmetic,
// no allocation.
//
//   pack_pose_local(model, clip, time, pose)  rest transforms of all nodes, overwritten by
//                                             the clip's channels sampled at time; a clip
//                                             outside 0..clip_count-1 gives the rest pose
//   pack_pose_world(model, pose, world)       one world matrix (float[16]) per node
//   pack_skin(model, world, positions)        the vertices moved from rest by the bind
//                                             to the posed world matrices; float[3] each
//   pack_skin_posed(mesh, bone_positions, bone_rotations, anchor, fit, positions)
//                                             the vertices moved by bone frames (3 by 3,
//                                             row-major, per node) with the seated
//                                             keep-out rules when fit is not 0
//   pack_bone_named(count, names, name)       first index whose name equals name (ASCII
//                                             case ignored; missing names skipped); -1 none
#pragma once
#include <cstdint>

struct HeroModel;

struct NodePose {
    float translation[3];
    float rotation[4]; // quaternion x, y, z, w
    float scale[3];
};

// Bone classes of pack_skin_posed's keep-out rules.
enum { PACK_BONE_ORDINARY = 0, PACK_BONE_SEAT = 1, PACK_BONE_TAIL = 2, PACK_BONE_ARM = 3 };

struct PackSkinMesh {
    int32_t vertex_count;
    const float (*positions)[3];   // rest positions
    const float (*origins)[3];     // each node's rest origin
    const uint8_t (*joints)[4];
    const float (*weights)[4];
    const uint8_t *classes;        // one per node
};

void pack_pose_local(const HeroModel *model, int clip, float time, NodePose *pose);
void pack_pose_world(const HeroModel *model, const NodePose *pose, float (*world)[16]);
void pack_skin(const HeroModel *model, const float (*world)[16], float (*positions)[3]);
void pack_skin_posed(const PackSkinMesh *mesh, const float (*bone_positions)[3], const float (*bone_rotations)[9],
                     const float *anchor, int fit, float (*positions)[3]);
int pack_bone_named(int count, const char *const *names, const char *name);

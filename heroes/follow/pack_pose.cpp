// Sampling clips, world matrices of a pose, and skinning by the model's bind or by
// bone frames with the keep-out rules of seated heroes.
#include "heroes/follow/pack_pose.h"

#include "heroes/read/pack_json.h"
#include "heroes/read/pack_mat.h"
#include "heroes/read/pack_model.h"

#include <cmath>
#include <cstring>

namespace {

// Keep-out rules of pack_skin_posed, in model units.
constexpr float kTailDrop = 8;   // below the anchor where tail vertices go
constexpr float kSeatLift = 4;   // the lowest a kept-out point sits below the anchor
constexpr float kSeatRadius = 55; // how far a kept-out point may stand from the anchor

// Writes four floats for a rotation and three for the other paths. It needs at least one key and
// times in rising order; times outside the keys hold the nearest end value.
void sample(const HeroChannel &ch, float time, float *out)
{
    int width = ch.path == PACK_PATH_ROTATION ? 4 : 3;
    const float *t = ch.times, *v = ch.values;
    int last = ch.key_count - 1;
    if (ch.key_count == 1 || time <= t[0]) {
        memcpy(out, v, (size_t)width * sizeof(float));
        return;
    }
    if (time >= t[last]) {
        memcpy(out, v + (size_t)last * (size_t)width, (size_t)width * sizeof(float));
        return;
    }
    int k = 0;
    // Stops at last - 1 so that key n always exists. With keys at 0, 1 and 2, time 1.5 gives k = 1
    // and e = 0.5.
    while (k < last - 1 && t[k + 1] < time)
        k++;
    int n = k + 1;
    float e = 0;
    // e stays 0 for stepped channels, which hold the earlier key, and for two keys at the same
    // time, which would divide by zero.
    if (!ch.step && t[n] > t[k])
        e = (time - t[k]) / (t[n] - t[k]);
    const float *a = v + (size_t)k * (size_t)width, *b = v + (size_t)n * (size_t)width;
    if (ch.path != PACK_PATH_ROTATION) {
        for (int i = 0; i < 3; i++)
            out[i] = a[i] * (1 - e) + b[i] * e;
        return;
    }
    float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    // A quaternion and its negative are the same rotation, so b is negated when the two point
    // apart, to turn the shorter way.
    float sign = dot < 0 ? -1.0f : 1.0f;
    float len = 0;
    for (int i = 0; i < 4; i++) {
        out[i] = a[i] * (1 - e) + sign * b[i] * e;
        len += out[i] * out[i];
    }
    // A straight mix of unit quaternions comes out shorter than 1, so it is scaled back; a zero
    // result is left as it is.
    len = std::sqrt(len);
    if (len > 0)
        for (int i = 0; i < 4; i++)
            out[i] /= len;
}

} // namespace

void pack_pose_local(const HeroModel *model, int clip, float time, NodePose *pose)
{
    // The rest values go in first, so nodes and paths the clip does not move keep them, and a clip
    // number out of range gives the plain rest pose.
    for (int i = 0; i < model->node_count; i++) {
        memcpy(pose[i].translation, model->nodes[i].translation, sizeof pose[i].translation);
        memcpy(pose[i].rotation, model->nodes[i].rotation, sizeof pose[i].rotation);
        memcpy(pose[i].scale, model->nodes[i].scale, sizeof pose[i].scale);
    }
    if (clip < 0 || clip >= model->clip_count)
        return;
    const HeroClip &c = model->clips[clip];
    for (int k = 0; k < c.channel_count; k++) {
        const HeroChannel &ch = c.channels[k];
        if (ch.node < 0 || ch.node >= model->node_count || ch.key_count <= 0)
            continue;
        NodePose &p = pose[ch.node];
        // Any path other than translation or rotation is written as scale. If two channels share a
        // node and path, the later one wins.
        float *dst = ch.path == PACK_PATH_TRANSLATION ? p.translation
                     : ch.path == PACK_PATH_ROTATION  ? p.rotation
                                                      : p.scale;
        sample(ch, time, dst);
    }
}

void pack_pose_world(const HeroModel *model, const NodePose *pose, float (*world)[16])
{
    int n = model->node_count;
    bool done[PACK_MAX_NODES] = {};
    int left = n;
    // Parents may come after their children in the node list, so nodes wait until the parent is
    // done. Each sweep finishes at least one node unless the rest hang on a loop or a parent out
    // of range; those keep whatever world held.
    for (int sweep = 0; sweep < n && left > 0; sweep++)
        for (int i = 0; i < n; i++) {
            if (done[i])
                continue;
            int p = model->nodes[i].parent;
            if (p >= 0 && (p >= n || !done[p]))
                continue;
            float local[16];
            pack_trs_matrix(pose[i].translation, pose[i].rotation, pose[i].scale, local);
            if (p < 0)
                memcpy(world[i], local, sizeof local);
            else
                pack_mat_mul(world[p], local, world[i]);
            done[i] = true;
            left--;
        }
}

void pack_skin(const HeroModel *model, const float (*world)[16], float (*positions)[3])
{
    static float skin[PACK_MAX_NODES][16];
    // Each matrix takes a model-space point into its node's bind space and out again by the posed
    // node. The buffer is static, so two calls must not overlap.
    for (int i = 0; i < model->node_count; i++)
        pack_mat_mul(world[i], model->nodes[i].inverse_world, skin[i]);
    for (int v = 0; v < model->vertex_count; v++) {
        float out[3] = {0, 0, 0};
        for (int k = 0; k < 4; k++) {
            float w = model->weights[v][k];
            int j = model->joints[v][k];
            // Written this way the test also drops a weight that is not a number. A skipped
            // joint's weight is not shared out among the others.
            if (!(w > 0) || j >= model->node_count)
                continue;
            float q[3];
            pack_mat_point(skin[j], model->positions[v], q);
            for (int a = 0; a < 3; a++)
                out[a] += w * q[a];
        }
        memcpy(positions[v], out, sizeof out);
    }
}

void pack_skin_posed(const PackSkinMesh *mesh, const float (*bone_positions)[3], const float (*bone_rotations)[9],
                     const float *anchor, int fit, float (*positions)[3])
{
    for (int v = 0; v < mesh->vertex_count; v++) {
        float point[3] = {0, 0, 0};
        float seat = 0, tail = 0, arm = 0;
        for (int k = 0; k < 4; k++) {
            float w = mesh->weights[v][k];
            if (!(w > 0))
                continue;
            int n = mesh->joints[v][k];
            // Joint numbers index the origins, bone frames and classes without a check, so the
            // mesh must fit the bones passed in.
            const float *rest = mesh->positions[v], *o = mesh->origins[n], *r = bone_rotations[n];
            float d[3] = {rest[0] - o[0], rest[1] - o[1], rest[2] - o[2]};
            // The offset from the bone's rest origin is turned by a row-major 3 by 3 matrix and
            // added to the bone's posed position.
            for (int a = 0; a < 3; a++)
                point[a] += w * (bone_positions[n][a] + r[a * 3] * d[0] + r[a * 3 + 1] * d[1] + r[a * 3 + 2] * d[2]);
            uint8_t cls = mesh->classes[n];
            if (cls == PACK_BONE_SEAT)
                seat += w;
            else if (cls == PACK_BONE_TAIL)
                tail += w;
            else if (cls == PACK_BONE_ARM)
                arm += w;
        }
        if (fit && tail > 0.5f) {
            // Vertices mostly weighted to tail bones all collapse to one point, so their triangles
            // have no area. This is tested before the seat rule.
            point[0] = anchor[0];
            point[1] = anchor[1] + kTailDrop;
            point[2] = anchor[2];
        } else if (fit && (seat > 0.5f || (arm < 0.5f && point[1] > anchor[1] + kSeatLift))) {
            // Reached by mostly seat vertices, and by those not mostly arm whose y is past the
            // anchor by more than kSeatLift. Only the horizontal distance is limited: 110 out
            // along x is pulled in to 55.
            float dx = point[0] - anchor[0], dz = point[2] - anchor[2];
            float dist = std::sqrt(dx * dx + dz * dz);
            if (dist > kSeatRadius) {
                point[0] = anchor[0] + dx * kSeatRadius / dist;
                point[2] = anchor[2] + dz * kSeatRadius / dist;
            }
            // Larger y is lower: with the anchor at 100, a point at 90 moves to 104 and one at 120
            // stays.
            if (point[1] < anchor[1] + kSeatLift)
                point[1] = anchor[1] + kSeatLift;
        }
        memcpy(positions[v], point, sizeof point);
    }
}

int pack_bone_named(int count, const char *const *names, const char *name)
{
    // A missing list or name gives -1, the same as no match; with duplicate names the lowest index
    // is returned.
    if (!names || !name)
        return -1;
    for (int i = 0; i < count; i++)
        if (jsame(names[i], name)) // a missing name is skipped
            return i;
    return -1;
}

// A pack hero seated on the polar bear: its model posed sitting astride, its hips put on the
// bear's seat, each vertex weighed by how much of it the legs and hips hold (they stay with the
// bear) and how much the head does (it leans most), and the ride model made from that.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "heroes/follow/pack_follow.h"
#include "heroes/read/pack_json.h"
#include "heroes/follow/pack_kinds.h"
#include "heroes/read/pack_model.h"
#include "heroes/follow/pack_pose.h"
#include "heroes/follow/pack_ride.h"

namespace {

// Builds a seated Rider out of a pack hero and passes it to ride_make. pack_ride gets the seat's
// height and depth, then pack_seat poses, skins and maps the hero into the bear's frame. The bone
// turns change local poses, so they run after pack_pose_local and before pack_pose_world. The
// Rider only borrows the seat's arrays, which are therefore freed after ride_make returns.
struct SeatTurn {
    const char *bone;
    float a, b;
};

// Thighs forward and apart, shins bent back down, feet flat on the bear, arms forward.
const SeatTurn SeatTurns[] = {
    {"thigh_l", -75, 35}, {"thigh_r", -75, -35}, {"shin_l", 85, 0},      {"shin_r", 85, 0},
    {"foot_l", -25, 0},   {"foot_r", -25, 0},    {"upperarm_l", -30, 0}, {"upperarm_r", -30, 0},
};

int node_named(const HeroModel *m, const char *name)
{
    const char *names[PACK_MAX_NODES];
    // Nodes past PACK_MAX_NODES are never found by name, because the array of names has no room
    // for them.
    const int count = m->node_count < PACK_MAX_NODES ? m->node_count : PACK_MAX_NODES;
    for (int i = 0; i < count; i++)
        names[i] = m->nodes[i].name;
    return pack_bone_named(count, names, name);
}

int low_bone(const char *n)
{
    return jbegins(n, "hips") || jbegins(n, "thigh") || jbegins(n, "shin") || jbegins(n, "foot") || jbegins(n, "tail");
}

int head_bone(const char *n)
{
    return jbegins(n, "neck") || jbegins(n, "head") || jbegins(n, "jaw") || jbegins(n, "ear");
}

// Hamilton product p x q with components in x y z w order. The result is built in r first, so out
// may be p or q itself.
void quat_mul(float *out, const float *p, const float *q)
{
    const float r[4] = {p[3] * q[0] + p[0] * q[3] + p[1] * q[2] - p[2] * q[1],
                        p[3] * q[1] - p[0] * q[2] + p[1] * q[3] + p[2] * q[0],
                        p[3] * q[2] + p[0] * q[1] - p[1] * q[0] + p[2] * q[3],
                        p[3] * q[3] - p[0] * q[0] - p[1] * q[1] - p[2] * q[2]};
    memcpy(out, r, sizeof r);
}

} // namespace

void turn_bone(const HeroModel *model, NodePose *poses, const char *name, float a, float b)
{
    const int node = node_named(model, name);
    // A model without the named bone is left as it was, so hands or feet a hero lacks don't stop
    // it from being seated.
    if (node < 0)
        return;
    // A quaternion takes half the angle, hence 360 and not 180: 85 degrees gives 0.742 radians
    // here.
    const float ha = a * (float)M_PI / 360, hb = b * (float)M_PI / 360;
    const float qx[4] = {std::sin(ha), 0, 0, std::cos(ha)}, qz[4] = {0, 0, std::sin(hb), std::cos(hb)};
    float r[4];
    // Multiplying on the right adds each turn in the bone's own axes on top of the rotation it
    // already has; b therefore goes about the z axis as a has left it.
    quat_mul(r, poses[node].rotation, qx);
    quat_mul(poses[node].rotation, r, qz);
}

void pack_seat_free(RiderSeat *seat)
{
    free(seat->points);
    free(seat->turn2);
    free(seat->turn1);
    // Clearing the pointers makes a second call harmless, and a partly allocated seat can be freed
    // here too.
    memset(seat, 0, sizeof *seat);
}

// On 0 the seat is all zero and owns nothing. On 1 the caller must free it. The poses and matrices
// are static, so calls must not overlap.
int pack_seat(const HeroModel *model, float scale, float height, float forward, RiderSeat *out)
{
    memset(out, 0, sizeof *out);
    const int hips = node_named(model, "hips"), spine = node_named(model, "spine"), neck = node_named(model, "neck");
    if (hips < 0 || spine < 0 || neck < 0 || model->vertex_count <= 0)
        return 0;
    const float s = 0.8f * scale;
    static NodePose poses[PACK_MAX_NODES];
    static float world[PACK_MAX_NODES][16];
    pack_pose_local(model, -1, 0, poses);
    for (const SeatTurn &t : SeatTurns)
        turn_bone(model, poses, t.bone, t.a, t.b);
    pack_pose_world(model, poses, world);
    const size_t n = (size_t)model->vertex_count;
    float (*skinned)[3] = (float (*)[3])malloc(n * sizeof(float[3]));
    out->points = (float *)malloc(n * sizeof(float[3]));
    out->turn2 = (float *)malloc(n * sizeof(float));
    out->turn1 = (float *)malloc(n * sizeof(float));
    if (!skinned || !out->points || !out->turn2 || !out->turn1) {
        free(skinned);
        pack_seat_free(out);
        return 0;
    }
    pack_skin(model, world, skinned);
    // Elements 12 to 14 of a world matrix are its translation, here the place of the hips.
    const float *h = &world[hips][12];
    // Moves the hips to the origin, scales, flips y and z and adds the seat. The hips land at (0,
    // height - 5, forward + 5); with s = 8, a point 1 above them in the model's y lands at height
    // - 13. Flipping two axes is a half turn about x, so the faces keep their winding.
    auto seat = [&](float *to, const float *p) {
        to[0] = s * (p[0] - h[0]);
        to[1] = -s * (p[1] - h[1]) + height - 5;
        to[2] = -s * (p[2] - h[2]) + forward + 5;
    };
    for (size_t v = 0; v < n; v++) {
        seat(out->points + 3 * v, skinned[v]);
        float low = 0, head = 0;
        for (int i = 0; i < 4; i++) {
            const int node = model->joints ? model->joints[v][i] : -1;
            const float w = model->weights ? model->weights[v][i] : 0;
            // Influences without a valid node count for nothing. A vertex left with none gets
            // turn2 = 1 and turn1 = 0, as if the trunk held it.
            if (node < 0 || node >= model->node_count || w == 0)
                continue;
            low += low_bone(model->nodes[node].name) ? w : 0;
            head += head_bone(model->nodes[node].name) ? w : 0;
        }
        // A vertex held 0.25 by a thigh and 0.75 by the spine gets turn2 = 0.75 and turn1 = 0; one
        // held by the head alone gets 1 in both.
        out->turn2[v] = 1 - low;
        out->turn1[v] = head;
    }
    // The pivots go through the same mapping as the points, or the turns would swing about a place
    // off the body.
    seat(out->turn2_pivot, &world[spine][12]);
    seat(out->turn1_pivot, &world[neck][12]);
    out->count = (int32_t)n;
    free(skinned);
    return 1;
}

int pack_ride(const HeroModel *model, float scale, const char *id, const MadeFace *faces, int32_t face_count,
              const MadeImage *images, int32_t image_count, MadeFiles *files)
{
    float height, forward;
    const int bones = node_named(model, "hips") >= 0 && node_named(model, "spine") >= 0 &&
                      node_named(model, "neck") >= 0;
    RiderSeat seat;
    if (!bones || !ride_seat(&height, &forward) || !pack_seat(model, scale, height, forward, &seat))
        return 0;
    Rider r;
    // The zeros matter: no pose callback, no sway weights, and no animation barred from leaning.
    memset(&r, 0, sizeof r);
    r.points = seat.points;
    r.point_count = seat.count;
    r.turn2_weights = seat.turn2;
    r.turn1_weights = seat.turn1;
    memcpy(r.turn2_pivot, seat.turn2_pivot, sizeof r.turn2_pivot);
    memcpy(r.turn1_pivot, seat.turn1_pivot, sizeof r.turn1_pivot);
    // The shares add up to 1: a head vertex has both weights at 1, while a spine vertex takes only
    // the 0.8.
    r.turn2_scale = 0.8f;
    r.turn1_scale = 0.2f;
    r.upright = 0.3f;
    r.length_source = -1;
    r.faces = faces;
    r.face_count = face_count;
    r.images = images;
    r.image_count = image_count;
    r.second_shade = 0.35f;
    MadeFileSet *set = &files->kinds[PACK_KIND_POLAR];
    const int ok = ride_make(&r, &set->texture, &set->texture_length, &set->model, &set->model_length);
    if (!ok)
        printf("hero packs: %s has no polar bear to ride\n", id);
    pack_seat_free(&seat);
    return ok;
}

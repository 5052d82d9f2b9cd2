// One frame of a made model that follows a game hero: the followed mesh measured in its prop
// frame, the pack's body turned and placed on the game hero's, its limbs reaching for the
// game hero's hands and feet (or seated), the held prop carried clear of the head and the
// body, the pack skinned by its bone frames and moved with the prop frame again.
#include <cmath>
#include <cstring>

#include "heroes/follow/pack_adjust.h"
#include "heroes/follow/pack_bear_cut.h"
#include "heroes/follow/pack_fit.h"
#include "heroes/follow/pack_follow.h"
#include "heroes/read/pack_model.h"
#include "heroes/follow/pack_pose.h"

namespace {

// Turns one moment of the game's mesh into the made model's vertices: the pack's body first, then
// the prop points in use, then the bear fill. frame_at samples the game mesh for frame_from, which
// undoes the prop frame's motion, takes the turn R and anchor A from follow_body, and fills the
// bone frames from the pack's own clip or through retarget_limbs. pose_finish adjusts and skins
// them, and place_prop carries the prop after the hand. These work arrays are shared by all calls
// and overwritten by the next, so frames must be built one at a time.
float F_[FOLLOW_MESH_VERTS][3], L_[FOLLOW_MESH_VERTS][3];
float P_[FOLLOW_BONES][3], Q_[FOLLOW_BONES][9];
float S_[FOLLOW_PACK_VERTS][3];
NodePose OwnLocal[PACK_MAX_NODES];
float OwnWorld[PACK_MAX_NODES][16];

float dot(const float *a, const float *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float len(const float *a) { return sqrtf(dot(a, a)); }
void sub(float *o, const float *a, const float *b)
{
    for (int k = 0; k < 3; k++)
        o[k] = a[k] - b[k];
}
float dist(const float *a, const float *b)
{
    float d[3];
    sub(d, a, b);
    return len(d);
}
void turn(float *o, const float *m, const float *v)
{
    // The three sums are finished before o is written, so o and v may be the same array.
    const float x = m[0] * v[0] + m[1] * v[1] + m[2] * v[2];
    const float y = m[3] * v[0] + m[4] * v[1] + m[5] * v[2];
    const float z = m[6] * v[0] + m[7] * v[1] + m[8] * v[2];
    o[0] = x;
    o[1] = y;
    o[2] = z;
}
void mul(float *o, const float *a, const float *b)
{
    // The product is built aside because o may be one of the inputs, as when follow_body turns B
    // in place.
    float r[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
    memcpy(o, r, sizeof r);
}
void mul_bt(float *o, const float *a, const float *b) // a times b transposed
{
    float r[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r[3 * i + j] = a[3 * i] * b[3 * j] + a[3 * i + 1] * b[3 * j + 1] + a[3 * i + 2] * b[3 * j + 2];
    memcpy(o, r, sizeof r);
}
void unit_or_up(float *v)
{
    const float l = len(v);
    // A vector too short to have a direction becomes (0, 1, 0) instead of being divided by almost
    // nothing.
    if (l <= 1e-6f) {
        v[0] = 0;
        v[1] = 1;
        v[2] = 0;
        return;
    }
    for (int k = 0; k < 3; k++)
        v[k] /= l;
}
// A + R (p - J[hips])
void on_body(const FollowState *s, const float *R, const float *A, const float *p, float *out)
{
    // Points are measured from the hips joint, so the hips themselves land exactly on A whatever R
    // is.
    float d[3];
    sub(d, p, s->pack_joints[s->bound[PB_HIPS]]);
    turn(out, R, d);
    for (int k = 0; k < 3; k++)
        out[k] += A[k];
}
const float *joint(const FollowState *s, int pb) { return s->pack_joints[s->bound[pb]]; }

void identity_fit(HmFit *T)
{
    memset(T, 0, sizeof *T);
    T->m[0] = T->m[4] = T->m[8] = 1;
}

// Poses one leg by choosing a foot target and a direction for the knee to bend, then solving thigh
// and shin. P[bt] must already hold the placed hip, which retarget_limbs sets in its first loop.
// Thigh, shin and foot are read as consecutive slots starting at pbt.
void leg_pose(FollowState *s, const float (*L)[3], const float *R, const float *A, float (*P)[3], float (*Q)[9],
              int side)
{
    const PackKind *k = s->kind;
    const int pbt = side == 0 ? PB_THIGH_L : PB_THIGH_R;
    const int32_t bt = s->bound[pbt], bs = s->bound[pbt + 1], bf = s->bound[pbt + 2];
    const int h = side == 0 ? 1 : 0; // corner lists are right then left
    const float thigh = dist(s->pack_joints[bs], s->pack_joints[bt]);
    const float shin = dist(s->pack_joints[bf], s->pack_joints[bs]);
    float target[3], pole[3];
    const float fwd0[3] = {0, 0, -1}, down0[3] = {0, 1, 0};
    float forward[3], down[3];
    turn(forward, R, fwd0);
    turn(down, R, down0);
    if (k->legs) {
        float t[3], n[3], a[3];
        corner_centre(&s->c.thigh[h], L, t);
        corner_centre(&s->c.knee[h], L, n);
        corner_centre(&s->c.ankle[h], L, a);
        const float game = dist(n, t) + dist(a, n);
        // The game's thigh-to-ankle step is scaled by the ratio of leg lengths. With a pack leg of
        // 80 and a game leg of 100, an ankle 90 below the game's thigh becomes a target 72 below
        // the pack's hip. A game leg of length 1 or less is not divided by.
        const float scale = game > 1 ? (thigh + shin) / game : 1;
        for (int i = 0; i < 3; i++) {
            target[i] = P[bt][i] + scale * (a[i] - t[i]);
            pole[i] = n[i] - (t[i] + a[i]) / 2;
        }
    } else if (k->peg || k->feet_down) {
        memcpy(pole, forward, sizeof pole);
        const CornerList *foot = &s->c.foot[h];
        if (foot->count == 0) {
            for (int i = 0; i < 3; i++)
                target[i] = A[i] + (s->pack_joints[bf][i] - joint(s, PB_HIPS)[i]);
        } else {
            float c[3];
            corner_centre(foot, L, c);
            target[0] = c[0];
            target[2] = c[2];
            if (k->peg) {
                float low = -1e30f;
                for (int32_t i = 0; i < foot->count; i++)
                    low = fmaxf(low, L[foot->v[i]][1]);
                // Y grows downwards, so the largest y is the lowest point. The foot joint stays
                // above it by its rest height over the pack's floor: with low 100, floor 60 and
                // joint 52, the target is 92 and the sole meets 100.
                target[1] = low - (s->pack_floor - s->pack_joints[bf][1]);
            } else {
                target[1] = c[1] - 0.5f * (s->pack_floor - s->pack_joints[bf][1]);
            }
        }
    } else {
        // Seated legs ignore the game's feet: the thigh points mostly forward and the shin mostly
        // down, both in the body's own turned axes, and the thigh's direction also serves as the
        // knee's pole.
        float d1[3], d2[3];
        for (int i = 0; i < 3; i++) {
            d1[i] = forward[i] + 0.25f * down[i];
            d2[i] = down[i] + 0.1f * forward[i];
        }
        unit_or_up(d1);
        unit_or_up(d2);
        for (int i = 0; i < 3; i++)
            target[i] = P[bt][i] + thigh * d1[i] + shin * d2[i];
        memcpy(pole, d1, sizeof pole);
    }
    float knee[3], to[3], foot[3];
    two_bone(knee, P[bt], target, thigh, shin, pole);
    sub(to, target, knee);
    unit_or_up(to);
    // The foot goes one shin length from the knee towards the target, not onto the target itself,
    // so the shin keeps its length when the target is out of reach.
    for (int i = 0; i < 3; i++)
        foot[i] = knee[i] + shin * to[i];
    float rest[3], now[3];
    sub(rest, s->pack_joints[bs], s->pack_joints[bt]);
    sub(now, knee, P[bt]);
    mat_arc(Q[bt], rest, now);
    sub(rest, s->pack_joints[bf], s->pack_joints[bs]);
    sub(now, foot, knee);
    mat_arc(Q[bs], rest, now);
    memcpy(Q[bf], Q[bs], sizeof Q[bf]);
    memcpy(P[bs], knee, sizeof knee);
    memcpy(P[bf], foot, sizeof foot);
}

// Slides the held prop sideways, away from the body's axis, until it overlaps the torso by no more
// than a small share of its own depth, then reaches the arm again so the hand follows. The prop's
// turn hp->m and its height stay as they were. It runs after carry_clear, since it needs both the
// turn and the origin.
void push_clear(FollowState *s, const float (*L)[3], const float *R, const float *A, float (*P)[3], float (*Q)[9],
                HeldProp *hp, int side, const float *pole)
{
    const GamePart *part = &s->part;
    if (part->used_count <= 0)
        return;
    float ymin = 1e30f, ymax = -1e30f, mean[3] = {0, 0, 0};
    int32_t n = 0;
    auto point = [&](int32_t i, float *q) {
        float d[3];
        sub(d, L[part->used_list[i]], hp->hc);
        turn(q, hp->m, d);
        for (int k = 0; k < 3; k++)
            q[k] += hp->origin[k];
    };
    for (int32_t i = 0; i < part->used_count; i++) {
        float q[3];
        point(i, q);
        ymin = fminf(ymin, q[1]);
        ymax = fmaxf(ymax, q[1]);
        for (int k = 0; k < 3; k++)
            mean[k] += q[k];
        n++;
    }
    const float dx = mean[0] / (float)n - A[0], dz = mean[2] / (float)n - A[2];
    const float off = sqrtf(dx * dx + dz * dz);
    // A prop centred almost on the body's axis gives no usable direction to push in, and dividing
    // by off would blow up.
    if (off < 1)
        return;
    const float dir[3] = {dx / off, 0, dz / off};
    float pmin = 1e30f, pmax = -1e30f;
    for (int32_t i = 0; i < part->used_count; i++) {
        float q[3], d[3];
        point(i, q);
        sub(d, q, A);
        pmin = fminf(pmin, dot(d, dir));
        pmax = fmaxf(pmax, dot(d, dir));
    }
    float yhead = -1e9f;
    if (s->head_radius > 0) {
        float h[3];
        on_body(s, R, A, s->head_centre, h);
        yhead = h[1] + 0.5f * s->head_radius;
    }
    const HeroModel *m = s->pack;
    int any = 0;
    float bmax = -1e30f;
    for (int32_t v = 0; v < s->pack_vertex_count; v++) {
        // Vertices carried at least half by seat, tail or arm bones are left out, so that the arm
        // holding the prop doesn't push it away.
        float limb = 0;
        for (int k = 0; k < 4; k++) {
            const int32_t j = m->joints[v][k];
            if (j < s->bone_count && s->bone_class[j] != PACK_BONE_ORDINARY)
                limb += m->weights[v][k];
        }
        if (limb >= 0.5f)
            continue;
        float w[3], d[3];
        on_body(s, R, A, s->pack_rest[v], w);
        // Just the torso beside the prop counts: within its height range and, y growing downwards,
        // below the head's lower part. Without a head radius yhead is so small that the head test
        // passes.
        if (w[1] < ymin || w[1] > ymax || !(w[1] > yhead))
            continue;
        sub(d, w, A);
        bmax = any ? fmaxf(bmax, dot(d, dir)) : dot(d, dir);
        any = 1;
    }
    if (!any)
        return;
    // An overlap of 12% of the prop's depth is allowed. With the body reaching 30 and the prop
    // spanning 10 to 60, need is 30 - 6 = 24, so the prop moves out by 14 and spans 24 to 74.
    const float need = bmax - 0.12f * (pmax - pmin);
    if (pmin < need) {
        const float shift = need - pmin;
        for (int k = 0; k < 3; k++)
            hp->origin[k] += shift * dir[k];
        arm_reach(s, P, Q, side, hp->origin, pole);
    }
}

} // namespace

// Gives -1 when nothing is held, which callers use to skip the hand steps; hold 1 means the right
// hand and other non-zero values the left.
int32_t held_hand_bone(const FollowState *s)
{
    if (!s->kind || s->kind->hold == 0)
        return -1;
    return s->bound[s->kind->hold == 1 ? PB_HAND_R : PB_HAND_L];
}

// Builds axes from the game mesh (side from right to left, up from hips to chest, and their cross
// product) as the columns of B. R then takes the pack's own body axes onto them, and A is the
// hips' centre, shifted for kinds that stand on their feet.
void follow_body(const FollowState *s, const float (*L)[3], float *R, float *A)
{
    const PackKind *k = s->kind;
    float hips[3], chest[3], up[3], side[3], a[3], b[3];
    corner_centre(&s->c.hips, L, hips);
    corner_centre(&s->c.chest, L, chest);
    sub(up, chest, hips);
    unit_or_up(up);
    if (k->chest_sides) {
        corner_centre(&s->c.chest_half[1], L, a);
        corner_centre(&s->c.chest_half[0], L, b);
    } else {
        corner_centre(&s->c.shoulder[1], L, a);
        corner_centre(&s->c.shoulder[0], L, b);
    }
    sub(side, a, b);
    // Removing the part of side that lies along up makes the two perpendicular, which B needs to
    // be a rotation.
    const float along = dot(side, up);
    for (int i = 0; i < 3; i++)
        side[i] -= along * up[i];
    unit_or_up(side);
    float B[9];
    auto columns = [&](const float *u) {
        const float c[3] = {side[1] * u[2] - side[2] * u[1], side[2] * u[0] - side[0] * u[2],
                            side[0] * u[1] - side[1] * u[0]};
        for (int r = 0; r < 3; r++) {
            B[3 * r] = side[r];
            B[3 * r + 1] = u[r];
            B[3 * r + 2] = c[r];
        }
    };
    columns(up);
    if (k->tilt > 0) {
        const float lean = acosf(fminf(1, fmaxf(-1, -up[1])));
        const float hl = sqrtf(up[0] * up[0] + up[2] * up[2]);
        if (lean > k->tilt && hl >= 0.0001f) {
            // The lean is cut to k->tilt while its compass direction stays. With up (0.6, -0.8, 0)
            // the lean is about 0.64; a tilt of 0.5 gives about (0.48, -0.88, 0). Turning the
            // whole of B by the same arc keeps side perpendicular to up.
            const float limited[3] = {sinf(k->tilt) * up[0] / hl, -cosf(k->tilt), sinf(k->tilt) * up[2] / hl};
            float turn_to[9];
            mat_arc(turn_to, up, limited);
            mul(B, turn_to, B);
        }
    }
    mul_bt(R, B, s->body);
    memcpy(A, hips, sizeof hips);
    // A pack whose hips stand higher than the game's is raised by the difference, since a smaller
    // y is higher: 70 against 55 lifts A by 15.
    if (k->peg || k->feet_down)
        A[1] -= s->pack_hips_height - s->game_hips_height;
    if (k->peg) {
        // Lowers the body until both feet can reach the ground points that leg_pose will aim for.
        // With reach 50 and a foot 30 away sideways, a leg covers 40 downwards; a foot 60 below
        // the hip leaves a deficit of 20. The larger deficit wins, and starting at 0 means the
        // body is not raised here.
        float grow = 0;
        for (int side_ = 0; side_ < 2; side_++) {
            const int pbt = side_ == 0 ? PB_THIGH_L : PB_THIGH_R;
            const CornerList *foot = &s->c.foot[side_ == 0 ? 1 : 0];
            const float reach = 0.95f * (dist(joint(s, pbt + 1), joint(s, pbt)) + dist(joint(s, pbt + 2), joint(s, pbt + 1)));
            if (foot->count == 0)
                continue;
            float low = -1e30f, c[3], hip[3];
            for (int32_t i = 0; i < foot->count; i++)
                low = fmaxf(low, L[foot->v[i]][1]);
            const float foot_y = low - (s->pack_floor - joint(s, pbt + 2)[1]);
            on_body(s, R, A, joint(s, pbt), hip);
            corner_centre(foot, L, c);
            const float d2 = (c[0] - hip[0]) * (c[0] - hip[0]) + (c[2] - hip[2]) * (c[2] - hip[2]);
            // A foot farther away sideways than the reach can't be helped by lowering, and its
            // square root would be of a negative number.
            if (d2 < reach * reach) {
                const float deficit = foot_y - hip[1] - sqrtf(reach * reach - d2);
                grow = fmaxf(grow, deficit);
            }
        }
        A[1] += grow;
    }
}

// Every bone is first placed rigidly with the body, then the arms, the held prop and the legs
// replace what they move. Bones without a slot come last, because they copy limbs that must be
// final by then.
void retarget_limbs(FollowState *s, const float (*L)[3], const float *R, const float *A, float (*P)[3],
                    float (*Q)[9], HeldProp *hp)
{
    const PackKind *k = s->kind;
    for (int32_t b = 0; b < s->bone_count; b++) {
        memcpy(Q[b], R, 9 * sizeof(float));
        on_body(s, R, A, s->pack_joints[b], P[b]);
    }
    float poles[2][3];
    for (int side = 0; side < 2; side++) {
        const int h = side == 0 ? 1 : 0;
        const int pbu = side == 0 ? PB_UPPERARM_L : PB_UPPERARM_R;
        float sc[3], e[3], hc[3], target[3];
        corner_centre(&s->c.shoulder[h], L, sc);
        corner_centre(&s->c.elbow[h], L, e);
        corner_centre(&s->c.hand[h], L, hc);
        const float pack = dist(joint(s, pbu + 1), joint(s, pbu)) + dist(joint(s, pbu + 2), joint(s, pbu + 1));
        const float game = dist(e, sc) + dist(hc, e);
        // A gripping kind with no carried prop must touch the game's hand position itself; others
        // copy the arm's step scaled to the pack's arm length.
        if (k->grip && k->hold == 0) {
            memcpy(target, hc, sizeof target);
        } else {
            const float ratio = game > 1 ? pack / game : 1;
            for (int i = 0; i < 3; i++)
                target[i] = P[s->bound[pbu]][i] + ratio * (hc[i] - sc[i]);
        }
        for (int i = 0; i < 3; i++)
            poles[side][i] = e[i] - (sc[i] + hc[i]) / 2;
        arm_reach(s, P, Q, side, target, poles[side]);
    }
    if (k->hold == 1 || k->hold == 2) {
        const int side = k->hold == 1 ? 1 : 0;
        const int32_t hand = held_hand_bone(s);
        corner_centre(&s->c.hand[k->hold == 1 ? 0 : 1], L, hp->hc);
        float head[3];
        on_body(s, R, A, s->head_centre, head);
        carry_clear(hp->m, s, L, hp->hc, P[hand], head);
        memcpy(hp->origin, P[hand], sizeof hp->origin);
        if (k->push_clear)
            push_clear(s, L, R, A, P, Q, hp, side, poles[side]);
    }
    leg_pose(s, L, R, A, P, Q, 0);
    leg_pose(s, L, R, A, P, Q, 1);
    for (int32_t b = 0; b < s->bone_count; b++) {
        if (s->bone_slot[b] != BONE_NO_SLOT)
            continue;
        int32_t a = s->parents[b];
        // Climbs to the nearest ancestor with a slot; the step limit ends the walk even if the
        // parents form a loop.
        for (int steps = 0; a >= 0 && a < s->bone_count && s->bone_slot[a] == BONE_NO_SLOT && steps < FOLLOW_BONES;
             steps++)
            a = s->parents[a];
        // Bones hanging from the hips or the chest keep the rigid body placement from the first
        // loop.
        if (a < 0 || a >= s->bone_count || s->bone_slot[a] == BONE_NO_SLOT || s->bone_slot[a] == PB_HIPS ||
            s->bone_slot[a] == PB_CHEST)
            continue;
        float d[3];
        sub(d, s->pack_joints[b], s->pack_joints[a]);
        memcpy(Q[b], Q[a], 9 * sizeof(float));
        turn(P[b], Q[a], d);
        for (int i = 0; i < 3; i++)
            P[b][i] += P[a][i];
    }
}

// Converts the pack's own animated world matrices into the same bone frames that retarget_limbs
// makes. Positions are taken relative to the hips, so the hips land on the anchor and the clip's
// own travel drops out; factor then sizes the remaining offsets.
void pose_from_world(const FollowState *s, const float (*world)[16], const float *anchor, float factor,
                     float (*P)[3], float (*Q)[9])
{
    const float *hw = world[s->bound[PB_HIPS]] + 12;
    const float h[3] = {hw[0] * s->scale, (hw[1] - s->floor) * s->scale, hw[2] * s->scale};
    // Flipping y and z is a half turn about x, so applying K on both sides of g changes axes
    // without mirroring the rotation.
    const float K[3] = {1, -1, -1};
    for (int32_t n = 0; n < s->bone_count; n++) {
        const float *w = world[n];
        const float o[3] = {w[12] * s->scale, (w[13] - s->floor) * s->scale, w[14] * s->scale};
        for (int i = 0; i < 3; i++)
            P[n][i] = anchor[i] + factor * K[i] * (o[i] - h[i]);
        const float *inv = s->pack->nodes[n].inverse_world;
        // G = upper 3 x 3 of world times inverse_world (column-major inputs).
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                float g = 0;
                for (int m = 0; m < 3; m++)
                    g += w[m * 4 + i] * inv[j * 4 + m];
                Q[n][3 * i + j] = K[i] * K[j] * g;
            }
    }
}

// The hand's frame is saved before pack_adjust_pose changes P and Q, because place_prop needs to
// know how far the adjustment moved and turned it. The dump also gets the pose before adjustment.
// With hand below 0, hand_turn and hand_position are left untouched.
void pose_finish(FollowState *s, const HmFit *T, const float *A, int fit, const float *R, float (*P)[3],
                 float (*Q)[9], float *out, int32_t hand, float *hand_turn, float *hand_position)
{
    pose_dump_frame(s, T, A, R, P, Q);
    float before[9];
    if (hand >= 0) {
        memcpy(before, Q[hand], sizeof before);
        memcpy(hand_position, P[hand], 3 * sizeof(float));
    }
    const PackSkeleton skeleton = {s->bone_count, s->bone_names, s->parents};
    pack_adjust_pose(Adjusts, NAdjusts, s->cur_kind, s->cur_move, s->cur_frame, &skeleton, R, P, Q);
    if (hand >= 0)
        mul_bt(hand_turn, Q[hand], before);
    const HeroModel *m = s->pack;
    const PackSkinMesh mesh = {s->pack_vertex_count, s->pack_rest, s->pack_joints, m->joints, m->weights,
                               s->bone_class};
    const int nofit = s->cur_kind >= 0 && s->cur_kind < 11 ? NoFit[s->cur_kind] : 0;
    pack_skin_posed(&mesh, P, Q, A, fit && !nofit, S_);
    for (int32_t v = 0; v < s->pack_vertex_count; v++)
        hm_moved(out + 3 * v, T, S_[v]);
}

void place_prop(const FollowState *s, const HmFit *T, const float (*L)[3], const HeldProp *hp, float *out)
{
    const GamePart *part = &s->part;
    float *o = out + 3 * s->pack_vertex_count;
    const int hold = s->kind->hold;
    float M2[9], origin2[3];
    if (hold) {
        float d[3], t[3];
        // The prop keeps its offset from the hand through the adjustment: the offset is measured
        // from the old hand, turned by hand_turn and added to the new hand. A hand moved by 5
        // without turning moves the prop by 5.
        sub(d, hp->origin, hp->hand_before);
        turn(t, hp->hand_turn, d);
        for (int i = 0; i < 3; i++)
            origin2[i] = hp->hand_after[i] + t[i];
        mul(M2, hp->hand_turn, hp->m);
    }
    for (int32_t i = 0; i < part->used_count; i++) {
        const int32_t v = part->used_list[i];
        float p[3];
        if (hold) {
            float d[3];
            sub(d, L[v], hp->hc);
            turn(p, M2, d);
            for (int k = 0; k < 3; k++)
                p[k] += origin2[k];
        } else {
            memcpy(p, L[v], sizeof p);
        }
        hm_moved(o + 3 * i, T, p);
    }
    // The fill over the bear's back follows the bear's points as the game moves them (a held
    // prop's row has no bear, but its points are given all the same).
    o += 3 * part->used_count;
    for (int32_t i = 0; i < BearFills && i < BearFill.point_count; i++) {
        float p[3];
        hm_fill_at(p, &BearFill, i, &s->rest[0][0], &L[0][0], part->used_list);
        hm_moved(o + 3 * i, T, p);
    }
}

void frame_from(FollowState *s, int32_t move, float time, const float *F, float *out)
{
    if (!s->kind || !s->pack)
        return;
    const PackKind *k = s->kind;
    const int32_t count = s->part.vertex_count < FOLLOW_MESH_VERTS ? s->part.vertex_count : FOLLOW_MESH_VERTS;
    memcpy(F_, F, (size_t)count * sizeof F_[0]);
    HmFit T;
    if (k->frame) {
        hm_fit(&s->rest[0][0], &F_[0][0], s->c.frame.v, s->c.frame.count, &T);
        for (int32_t v = 0; v < count; v++) {
            float d[3];
            sub(d, F_[v], T.to);
            // M^T (q - to) + from
            L_[v][0] = T.m[0] * d[0] + T.m[3] * d[1] + T.m[6] * d[2] + T.from[0];
            L_[v][1] = T.m[1] * d[0] + T.m[4] * d[1] + T.m[7] * d[2] + T.from[1];
            L_[v][2] = T.m[2] * d[0] + T.m[5] * d[1] + T.m[8] * d[2] + T.from[2];
        }
    } else {
        identity_fit(&T);
        memcpy(L_, F_, (size_t)count * sizeof L_[0]);
    }
    float R[9], A[3];
    follow_body(s, L_, R, A);
    HeldProp hp;
    memset(&hp, 0, sizeof hp);
    hp.m[0] = hp.m[4] = hp.m[8] = 1;
    hp.hand_turn[0] = hp.hand_turn[4] = hp.hand_turn[8] = 1;
    const int32_t hand = held_hand_bone(s);
    // A bad move number gives clip -1, so the branch below indexes anims with a valid move.
    const int32_t clip = move >= 0 && move < PACK_MAX_MOVES ? s->own_clip[move] : -1;
    if (clip >= 0 && clip < s->pack->clip_count) {
        const int32_t frames = s->anims[move].frames;
        // Maps the game's frames onto the whole clip: with 31 frames and a clip of length 2, time
        // 15 gives 1 and time 30 gives the end.
        const float t = frames >= 2 ? time * s->pack->clips[clip].length / (float)(frames - 1) : 0;
        pack_pose_local(s->pack, clip, t, OwnLocal);
        pack_pose_world(s->pack, OwnLocal, OwnWorld);
        pose_from_world(s, OwnWorld, A, s->height_factor, P_, Q_);
        // The clip's hips replace the game's turn, so the head position and the adjustments use
        // the body as it is really posed.
        memcpy(R, Q_[s->bound[PB_HIPS]], sizeof R);
        if (hand >= 0) {
            corner_centre(&s->c.hand[k->hold == 1 ? 0 : 1], L_, hp.hc);
            float head[3], d[3];
            sub(d, s->head_centre, s->pack_joints[s->bound[PB_HIPS]]);
            float r[3];
            turn(r, R, d);
            for (int i = 0; i < 3; i++)
                head[i] = A[i] + r[i];
            carry_clear(hp.m, s, L_, hp.hc, P_[hand], head);
            memcpy(hp.origin, P_[hand], sizeof hp.origin);
        }
    } else {
        retarget_limbs(s, L_, R, A, P_, Q_, &hp);
    }
    pose_finish(s, &T, A, k->seated > 0, R, P_, Q_, out, hand, hp.hand_turn, hp.hand_before);
    // Must follow pose_finish, which leaves the adjusted hand in P_; place_prop compares it with
    // hand_before.
    if (hand >= 0)
        memcpy(hp.hand_after, P_[hand], sizeof hp.hand_after);
    place_prop(s, &T, L_, &hp, out);
}

void frame_at(FollowState *s, int32_t move, float time, float *out)
{
    static float F[FOLLOW_MESH_VERTS][3];
    const int32_t anim = move >= 0 && move < PACK_MAX_MOVES ? s->move_anim[move] : -1;
    const int32_t count = s->part.vertex_count < FOLLOW_MESH_VERTS ? s->part.vertex_count : FOLLOW_MESH_VERTS;
    // A mesh too large for F is not sampled at all, and this or a failed sample falls back to the
    // rest points, so a frame is still made.
    if (s->part.vertex_count > FOLLOW_MESH_VERTS || !s->part.file || !hm_model_at(&s->part, anim, time, &F[0][0]))
        memcpy(F, s->rest, (size_t)count * sizeof F[0]);
    frame_from(s, move, time, &F[0][0], out);
}

// Points at the shared bone frames of the last frame built, adjustments included; the next frame
// overwrites them.
const float (*frame_bone_positions())[3] { return P_; }
const float (*frame_bone_rotations())[9] { return Q_; }

// Template tests, the fitting of their radii to the followed model, and the small
// inverse-kinematics tools of the retargeting (3 x 3 matrices row-major throughout).
#include "heroes/follow/pack_fit.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "heroes/follow/pack_follow.h"
#include "heroes/follow/pack_parts.h"

namespace {

// Decides which points and faces of a followed model belong to the prop or to a body part, and
// places arms and carried things. The map_ tests compare points with the boxes and centres of Map,
// using radii that map_fit stores in MapReach, so map_fit has to run before the tests by radius.
// keep_prop and keep_prop_face work as a pair over a strip list through one KeepContext. The rest
// solves joints: arm_reach combines two_bone with mat_arc, and carry_clear searches for a turn
// that keeps a prop out of the head.
float dot(const float *a, const float *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float len(const float *a) { return sqrtf(dot(a, a)); }
void sub(float *out, const float *a, const float *b)
{
    for (int k = 0; k < 3; k++)
        out[k] = a[k] - b[k];
}
void cross(float *out, const float *a, const float *b)
{
    // All three products are taken before out is written, so out may be one of the inputs.
    const float x = a[1] * b[2] - a[2] * b[1], y = a[2] * b[0] - a[0] * b[2], z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}
void identity(float *m)
{
    memset(m, 0, 9 * sizeof(float));
    m[0] = m[4] = m[8] = 1;
}
// Normalised, or (0, 1, 0) when not longer than limit.
void unit_or_up(float *out, const float *v, float limit)
{
    const float l = len(v);
    // A vector too short to have a direction must not be divided by its length. out may be v
    // itself, as carry_clear uses it.
    if (l <= limit) {
        out[0] = 0;
        out[1] = 1;
        out[2] = 0;
        return;
    }
    for (int k = 0; k < 3; k++)
        out[k] = v[k] / l;
}
void turn(float *out, const float *m, const float *v)
{
    const float x = m[0] * v[0] + m[1] * v[1] + m[2] * v[2];
    const float y = m[3] * v[0] + m[4] * v[1] + m[5] * v[2];
    const float z = m[6] * v[0] + m[7] * v[1] + m[8] * v[2];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// A template point at exactly the origin means it is not given; within and map_reach then answer 0
// for it.
int absent(const float *p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

int in_box(const MapBox &b, const float *p)
{
    // Zero x and y limits mark an unused box, which would otherwise still catch points on the line
    // x = y = 0.
    if (b.low[0] == 0 && b.high[0] == 0 && b.low[1] == 0 && b.high[1] == 0)
        return 0;
    // A mirrored box is tested against |x|, so one box on the +x side serves both sides.
    const float x = b.mirror ? fabsf(p[0]) : p[0];
    return x >= b.low[0] && x <= b.high[0] && p[1] >= b.low[1] && p[1] <= b.high[1] && p[2] >= b.low[2] &&
           p[2] <= b.high[2];
}

int within(const float *centre, float radius, const float *p)
{
    if (absent(centre))
        return 0;
    float d[3];
    sub(d, p, centre);
    // The comparison is strict, so a radius of 0 accepts no point.
    return dot(d, d) < radius * radius;
}

int side_of(const float *p) { return p[0] > 0 ? 1 : 0; }

} // namespace

int map_in_box(const TemplateMap *row, const float *p, int32_t type)
{
    if (!row)
        return 0;
    for (const MapBox &b : row->boxes)
        if (b.type == type && in_box(b, p))
            return 1;
    return 0;
}

// Judges a strip by how many of its points lie in each box type. 0 refuses it, 1 takes it whole, 2
// takes the faces inside type 1 boxes, and 3 takes it less the faces inside type 2 boxes;
// keep_prop_face carries out the last two.
int map_prop(const float *points, int32_t count, int32_t, int32_t strip)
{
    if (!Map)
        return 0;
    int32_t a = 0, d = 0, keep = 0, cut = 0;
    for (int32_t i = 0; i < count; i++) {
        const float *p = points + 3 * i;
        a += map_in_box(Map, p, 0);
        d += map_in_box(Map, p, 3);
        keep |= map_in_box(Map, p, 1);
        cut |= map_in_box(Map, p, 2);
    }
    // For the bear one point in a type 0 box is enough; bear_cut later drops the faces that are
    // not fur.
    if (MapKind.bear)
        return a > 0;
    // More than half the points in type 3 boxes refuse the strip: 3 of 5 do, as 5 < 6, but 2 of 4
    // do not.
    if (count < 2 * d)
        return 0;
    // The entry carrying MAP_SKIP_END ends the list and is not itself compared.
    if (Map->skip)
        for (const uint16_t *s = Map->skip; !(*s & MAP_SKIP_END); s++)
            if (*s == strip)
                return 0;
    if (count < 2 * a)
        return cut ? 3 : 1;
    return keep ? 2 : 0;
}

int map_frame(const float *) { return 1; }
int map_hips(const float *p) { return Map && within(Map->hips, MapReach[0], p); }
int map_chest(const float *p) { return Map && within(Map->chest, MapReach[1], p); }
int map_foot(const float *p) { return Map && within(Map->foot[side_of(p)], MapReach[2 + side_of(p)], p); }
int map_grip(const float *p) { return Map && within(Map->grip[side_of(p)], MapReach[4 + side_of(p)], p); }
int map_peg(const float *p) { return Map && within(Map->peg[side_of(p)], MapReach[6 + side_of(p)], p); }

int keep_all(void *, const float *, int32_t, int32_t) { return 1; }

// Called once per strip, in list order. The strip and point counters advance even for a refused
// strip, so the following strips still find their own points.
int keep_prop(void *context, const float *, int32_t count, int32_t textured)
{
    KeepContext *k = (KeepContext *)context;
    const int32_t strip = k->strips++;
    const int32_t first = k->next;
    k->next += count;
    // The sum is taken in 64 bits so that a large count cannot wrap round and pass the range
    // check.
    if (count < 0 || first < 0 || (int64_t)first + count > k->point_count || !k->kind || !k->kind->prop) {
        k->last = 0;
        return 0;
    }
    k->last = k->kind->prop(k->points + 3 * first, count, textured, strip);
    return k->last;
}

// Relies on k->last from keep_prop, so it has to be asked about a strip's faces before the next
// strip is begun.
int keep_prop_face(void *context, int32_t a, int32_t b, int32_t c)
{
    const KeepContext *k = (const KeepContext *)context;
    const int32_t v[3] = {a, b, c};
    int all_cut = 1;
    for (int32_t i : v) {
        if (i < 0 || i >= k->point_count)
            return 0;
        const float *p = k->points + 3 * i;
        // For result 2 a single corner outside the type 1 boxes drops the face, whereas the type 2
        // boxes drop it when all three corners are inside.
        if (k->last == 2 && !map_in_box(Map, p, 1))
            return 0;
        if (!map_in_box(Map, p, 2))
            all_cut = 0;
    }
    return !all_cut;
}

int float_order(float a, float b) { return a < b ? -1 : a > b ? 1 : 0; }

// Finds a radius around a point that takes in its six nearest vertices. Mode 0 looks at vertices
// outside the prop, mode 1 at the prop's and mode 2 at both; a negative or positive side keeps
// just x <= -10 or x >= 10. An absent point gives 0.
float map_reach(const float *point, int32_t mode, int32_t side)
{
    if (!Map)
        return 0;
    const float r = Map->reach;
    if (!point || absent(point))
        return 0;
    const FollowState *s = &ThePack;
    const int has_prop = s->kind && s->kind->prop;
    float best[6];
    int32_t n = 0;
    const int32_t count = s->part.vertex_count < FOLLOW_MESH_VERTS ? s->part.vertex_count : FOLLOW_MESH_VERTS;
    for (int32_t v = 0; v < count; v++) {
        if (mode != 2) {
            const int prop = has_prop && s->part.used && s->part.used[v];
            // Without a prop kind, mode 1 skips every vertex and so ends with the template's plain
            // reach.
            if (!has_prop ? mode == 1 : (mode == 0 ? prop : !prop))
                continue;
        }
        const float *p = s->rest[v];
        if ((side < 0 && p[0] > -10) || (side > 0 && p[0] < 10))
            continue;
        float d[3];
        sub(d, p, point);
        const float dist = len(d);
        // Keep the six smallest, sorted ascending.
        int32_t at = n < 6 ? n++ : 6;
        if (at == 6) {
            if (dist >= best[5])
                continue;
            at = 5;
        }
        // Larger distances shift up one place until dist fits. With six held, the largest is
        // overwritten.
        while (at > 0 && float_order(best[at - 1], dist) > 0) {
            best[at] = best[at - 1];
            at--;
        }
        best[at] = dist;
    }
    if (n == 0)
        return r;
    // One unit is added so that the strict test in within includes the sixth vertex. With r = 20,
    // a sixth distance of 33 gives 34, one of 5 gives 20, and one of 150 is held at 100.
    float out = best[n - 1] + 1;
    if (out < r)
        out = r;
    if (out > 5 * r)
        out = 5 * r;
    return out;
}

void map_fit()
{
    if (!Map)
        return;
    const float r = Map->reach;
    MapReach[0] = map_reach(Map->hips, 0, 0);
    MapReach[1] = 0;
    // The chest takes the largest of three searches, over all vertices and over each side, so that
    // vertices crowded on one side do not leave the other out.
    for (int32_t s : {0, -1, 1}) {
        const float c = map_reach(Map->chest, 0, s);
        if (c > MapReach[1])
            MapReach[1] = c;
    }
    // These radii serve both sides, so they start at the plain reach and grow to the largest
    // found. The MapReach slots are kept per side instead, in the order map_foot, map_grip and
    // map_peg read them.
    MapKind.shoulder_radius = MapKind.elbow_radius = MapKind.hand_radius = r;
    MapLegs.radius = r;
    for (int side = 0; side < 2; side++) {
        MapReach[2 + side] = map_reach(Map->foot[side], 0, 0);
        MapReach[4 + side] = map_reach(Map->grip[side], 1, 0);
        MapReach[6 + side] = map_reach(Map->peg[side], 1, 0);
        MapKind.shoulder_radius = fmaxf(MapKind.shoulder_radius, map_reach(Map->shoulder[side], 0, 0));
        MapKind.elbow_radius = fmaxf(MapKind.elbow_radius, map_reach(Map->elbow[side], 0, 0));
        MapKind.hand_radius = fmaxf(MapKind.hand_radius, map_reach(Map->hand[side], 2, 0));
        for (int leg = 0; leg < 3; leg++)
            MapLegs.radius = fmaxf(MapLegs.radius, map_reach(Map->legs[2 * leg + side], 0, 0));
    }
}

// Finds the middle joint of a two-bone limb by the law of cosines: a is the way along the line to
// the target, h the way off it towards bend. With upper 30, lower 20 and a target 40 away, a =
// (1600 + 900 - 400) / 80 = 26.25 and h is about 14.5.
void two_bone(float *out, const float *root, const float *target, float upper, float lower, const float *bend)
{
    float d[3];
    sub(d, target, root);
    const float l0 = len(d);
    const float shortest = fabsf(upper - lower) + 0.01f;
    // Distances the bones cannot span are pulled into range: for 30 and 20, a target 60 away
    // counts as 49.99 and one 5 away as 10.01. This also keeps reach above zero for the division
    // below.
    const float reach = l0 < shortest ? shortest : fminf(l0, upper + lower - 0.01f);
    float dir[3] = {0, 1, 0};
    if (l0 > 0.000001f)
        for (int k = 0; k < 3; k++)
            dir[k] = d[k] / l0;
    float b[3];
    const float along = dot(bend, dir);
    // Taking out the part of bend that runs along dir leaves the sideways direction. If next to
    // nothing is left, -z is used.
    for (int k = 0; k < 3; k++)
        b[k] = bend[k] - along * dir[k];
    const float bl = len(b);
    if (bl <= 0.0001f) {
        b[0] = 0;
        b[1] = 0;
        b[2] = -1;
    } else {
        for (float &x : b)
            x /= bl;
    }
    const float a = (reach * reach + upper * upper - lower * lower) / (2 * reach);
    const float h2 = upper * upper - a * a;
    // Rounding can take h2 just below zero when the limb is nearly straight, and the root would
    // then be NaN.
    const float h = h2 < 0 ? 0 : sqrtf(h2);
    for (int k = 0; k < 3; k++)
        out[k] = root[k] + dir[k] * a + b[k] * h;
}

// Makes the rotation that carries one direction onto another about their common normal, with k the
// cosine and s the sine of the angle. From x to y gives n = (0, 0, 1), k = 0 and s = 1, so the
// first column is (0, 1, 0).
void mat_arc(float *out, const float *from, const float *to)
{
    float a[3], b[3], n[3];
    unit_or_up(a, from, 0.000001f);
    unit_or_up(b, to, 0.000001f);
    const float k = dot(a, b);
    cross(n, a, b);
    const float s = len(n);
    identity(out);
    // Near-parallel directions have no usable normal, and dividing by s would blow up; equal ones
    // keep the identity.
    if (s < 0.000001f) {
        if (k < 0) {
            out[0] = -1;
            out[8] = -1;
        }
        return;
    }
    for (float &x : n)
        x /= s;
    const float c = 1 - k;
    out[0] = k + c * n[0] * n[0];
    out[1] = c * n[0] * n[1] - s * n[2];
    out[2] = c * n[0] * n[2] + s * n[1];
    out[3] = c * n[1] * n[0] + s * n[2];
    out[4] = k + c * n[1] * n[1];
    out[5] = c * n[1] * n[2] - s * n[0];
    out[6] = c * n[2] * n[0] - s * n[1];
    out[7] = c * n[2] * n[1] + s * n[0];
    out[8] = k + c * n[2] * n[2];
}

// Bends one arm to a target. P[up] must already be placed; the elbow and hand positions and the
// three rotations are written here. Bone lengths and rest directions come from pack_joints, so
// each rotation is the turn from the rest pose.
void arm_reach(const FollowState *state, float (*P)[3], float (*Q)[9], int32_t side, const float *target,
               const float *bend)
{
    const int32_t up = state->bound[side == 0 ? PB_UPPERARM_L : PB_UPPERARM_R];
    const int32_t fore = state->bound[side == 0 ? PB_FOREARM_L : PB_FOREARM_R];
    const int32_t hand = state->bound[side == 0 ? PB_HAND_L : PB_HAND_R];
    const float *J = &state->pack_joints[0][0];
    float d[3];
    sub(d, J + 3 * fore, J + 3 * up);
    const float upper = len(d);
    sub(d, J + 3 * hand, J + 3 * fore);
    const float lower = len(d);
    float elbow[3], rest[3], now[3];
    two_bone(elbow, P[up], target, upper, lower, bend);
    sub(rest, J + 3 * fore, J + 3 * up);
    sub(now, elbow, P[up]);
    mat_arc(Q[up], rest, now);
    float to[3], hp[3];
    sub(to, target, elbow);
    const float tl = len(to);
    // The hand is set one forearm length from the elbow towards the target, not on the target
    // itself, so the bone keeps its length when the target is out of reach.
    for (int k = 0; k < 3; k++)
        hp[k] = elbow[k] + lower * (tl <= 0.000001f ? (k == 1 ? 1.0f : 0.0f) : to[k] / tl);
    sub(rest, J + 3 * hand, J + 3 * fore);
    sub(now, hp, elbow);
    mat_arc(Q[fore], rest, now);
    memcpy(Q[hand], Q[fore], sizeof Q[hand]);
    memcpy(P[fore], elbow, sizeof elbow);
    memcpy(P[hand], hp, sizeof hp);
}

// Finds the smallest tried turn about the hand that takes the carried points out of the head's
// sphere, or failing that the one with the least overlap. out stays the identity when there is no
// head radius, no extent to the prop or no clear way to turn.
void carry_clear(float *out, const FollowState *state, const float (*L)[3], const float *hand_centre,
                 const float *hand_position, const float *head_centre)
{
    identity(out);
    const float radius = state->head_radius;
    if (radius <= 0)
        return;
    const GamePart *part = &state->part;
    float far = 0, m[3] = {0, 0, 0};
    for (int32_t i = 0; i < part->used_count; i++) {
        const int32_t v = part->used_list[i];
        if (v < 0 || v >= FOLLOW_MESH_VERTS)
            continue;
        float d[3];
        sub(d, L[v], hand_centre);
        const float l = len(d);
        // The farthest point from the hand gives the direction the prop is taken to point in.
        if (l > far) {
            far = l;
            memcpy(m, d, sizeof m);
        }
    }
    if (far <= 0)
        return;
    unit_or_up(m, m, 0.000001f);
    float f[3], w[3];
    sub(f, head_centre, hand_position);
    unit_or_up(f, f, 0.000001f);
    const float fm = dot(f, m);
    // w is at right angles to m and points away from the head. It vanishes when the head lies in
    // line with the prop, and then no side is better than another.
    for (int k = 0; k < 3; k++)
        w[k] = fm * m[k] - f[k];
    const float wl = len(w);
    if (wl < 0.0001f)
        return;
    for (float &x : w)
        x /= wl;
    float best = 0;
    int have = 0;
    for (int i = 0; i <= 30; i++) {
        // 31 steps of 0.04 radians up to 1.2. The first is no turn at all, so a prop already clear
        // of the head stays as it was.
        const float t = i * 1.2f / 30;
        float dir[3], R[9];
        for (int k = 0; k < 3; k++)
            dir[k] = cosf(t) * m[k] + sinf(t) * w[k];
        mat_arc(R, m, dir);
        float cost = 0;
        for (int32_t j = 0; j < part->used_count; j++) {
            const int32_t v = part->used_list[j];
            if (v < 0 || v >= FOLLOW_MESH_VERTS)
                continue;
            float d[3], q[3];
            sub(d, L[v], hand_centre);
            turn(q, R, d);
            for (int k = 0; k < 3; k++)
                q[k] += hand_position[k] - head_centre[k];
            // Each point inside the sphere adds its depth: with radius 30, a point 25 from the
            // centre adds 5.
            const float depth = radius - len(q);
            if (depth > 0)
                cost += depth;
        }
        // The strict comparison keeps the smaller turn when two cost the same.
        if (!have || cost < best) {
            best = cost;
            have = 1;
            memcpy(out, R, 9 * sizeof(float));
        }
        if (cost == 0)
            break;
    }
}

void pack_frame_at(void *context, int32_t move, int32_t frame, float *out)
{
    FollowState *state = (FollowState *)context;
    if (!state || move < 0 || move >= PACK_MAX_MOVES)
        return;
    // Kind, move name and frame are recorded before frame_at is called, so the state already
    // describes this frame while it runs.
    state->cur_kind = state->kind ? state->kind->kind : 0;
    state->cur_move = state->anims[move].name;
    state->cur_frame = frame;
    frame_at(state, move, (float)frame, out);
}

// Reads the points straight from the part's file, with move_anim turning the pack's move number
// into the file's animation number. A negative result is passed on as 0 points.
int32_t pack_points_at(void *context, int32_t move, int32_t frame, MadePoint *out, int32_t room)
{
    const FollowState *state = (const FollowState *)context;
    if (!state || !state->part.file || move < 0 || move >= PACK_MAX_MOVES)
        return 0;
    const int32_t n = hm_file_points(state->part.file, state->part.file_length, state->move_anim[move], frame, out,
                                     room);
    return n > 0 ? n : 0;
}

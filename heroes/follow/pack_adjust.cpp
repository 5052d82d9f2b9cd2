// Pose adjustments of hero packs, applied after the retargeting has placed the bones of one
// frame. The skeleton comes from a pack's file: a parent index outside the skeleton counts as
// none, and every walk up the tree stops after 128 steps, so a loop in the parents can't hang
// or read outside the tables.
#include "heroes/follow/pack_adjust.h"

#include "heroes/read/pack_info.h"
#include "heroes/read/pack_json.h"
#include "heroes/follow/pack_pose.h"

#include <cmath>
#include <cstring>

namespace {

// Weighs a pack's adjustments for one frame and bends an already placed pose with them.
// pack_adjust_pose picks entries with pack_adjust_for, takes their strengths from
// pack_adjust_share_among, sums them per bone and then edits positions and frames in place. Turns
// and scales go through pack_turn_under, which carries a whole subtree about its bone. Hands and
// feet come last: reach_limb measures the pose the earlier steps left and bends it with two turns
// from m_arc.
constexpr float kPi = 3.1415927f;
constexpr float kTinyTurn = 0.0001f;   // degrees of turn below which a bone isn't turned
constexpr float kTinyLength = 0.0001f; // bones shorter than this aren't bent
constexpr float kStraight = 0.01f;     // a reaching limb stays this much short of straight or folded

int32_t bones_of(const PackSkeleton *s)
{
    int32_t n = s->bone_count;
    // The clamp keeps bone indices inside the fixed arrays of pack_adjust_pose: a count of 200 is
    // treated as 128, a negative one as 0.
    return n < 0 ? 0 : n > PACK_ADJUST_BONES ? PACK_ADJUST_BONES : n;
}

int32_t parent_of(const PackSkeleton *s, int32_t bone)
{
    if (!s->parents)
        return -1;
    int32_t p = s->parents[bone];
    // A bone that names itself as parent also counts as a root.
    return p >= 0 && p < bones_of(s) && p != bone ? p : -1;
}

const char *name_of(const PackSkeleton *s, int32_t bone)
{
    return s->names ? s->names[bone] : nullptr;
}

// 1 when bone is top or has top among its ancestors.
bool under(const PackSkeleton *s, int32_t bone, int32_t top)
{
    if (bone == top)
        return true;
    int32_t c = parent_of(s, bone);
    // 127 steps are enough for any real tree, since a chain of 128 bones has at most 127 ancestors
    // above its last one.
    for (int32_t step = 0; step < PACK_ADJUST_BONES - 1 && c >= 0; step++) {
        if (c == top)
            return true;
        c = parent_of(s, c);
    }
    return false;
}

bool is_hips(const char *name) { return jsame(name, "hips"); }
bool is_limb_end(const char *name) { return jbegins(name, "hand") || jbegins(name, "foot"); }

bool nonzero(const float *v) { return v[0] != 0 || v[1] != 0 || v[2] != 0; }
float length(const float *v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
float dot(const float *a, const float *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void apply(const float *m, const float *v, float *out)
{
    // The result is built aside because callers pass the same array as v and out.
    float r[3];
    for (int a = 0; a < 3; a++)
        r[a] = m[3 * a] * v[0] + m[3 * a + 1] * v[1] + m[3 * a + 2] * v[2];
    memcpy(out, r, sizeof r);
}

void mul(const float *a, const float *b, float *out)
{
    // Built aside for the same reason: out is often a or b.
    float r[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
    memcpy(out, r, sizeof r);
}

void identity(float *m)
{
    static const float one[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    memcpy(m, one, sizeof one);
}

// The turn by angle (radians) about a unit axis.
void axis_angle(const float *axis, float angle, float *m)
{
    float k = std::cos(angle), s = std::sin(angle), c = 1 - k;
    float x = axis[0], y = axis[1], z = axis[2];
    m[0] = k + c * x * x;
    m[1] = c * x * y - z * s;
    m[2] = c * x * z + y * s;
    m[3] = c * x * y + z * s;
    m[4] = k + c * y * y;
    m[5] = c * y * z - x * s;
    m[6] = c * x * z - y * s;
    m[7] = c * y * z + x * s;
    m[8] = k + c * z * z;
}

// An until below at, such as one left at 0, makes the range the single frame at.
int32_t end_of(const PackAdjust &a) { return a.until > a.at ? a.until : a.at; }

bool same_channel(const PackAdjust &a, const PackAdjust &b)
{
    // Moves are compared as names, so an entry for "*" is no neighbour of one for a named move,
    // even though both act on it.
    return a.kind == b.kind && jsame(a.move, b.move) && jsame(a.bone, b.bone);
}

void add_to(float (*positions)[3], int32_t bone, const float *d)
{
    for (int a = 0; a < 3; a++)
        positions[bone][a] += d[a];
}

// Bends the limb that ends in bone so that its end moves by reach (in the hero's axes).
void reach_limb(const PackSkeleton *s, int32_t bone, const float *reach, const float *hero, float (*positions)[3],
                float (*frames)[9])
{
    // The limb needs two bones above its end, such as an elbow and a shoulder; with fewer it is
    // left alone.
    int32_t mid = parent_of(s, bone), top = mid >= 0 ? parent_of(s, mid) : -1;
    if (top < 0)
        return;
    float end[3], middle[3], root[3];
    memcpy(end, positions[bone], sizeof end);
    memcpy(middle, positions[mid], sizeof middle);
    memcpy(root, positions[top], sizeof root);
    float lower_arm[3] = {end[0] - middle[0], end[1] - middle[1], end[2] - middle[2]};
    float upper_arm[3] = {middle[0] - root[0], middle[1] - root[1], middle[2] - root[2]};
    float lower = length(lower_arm), upper = length(upper_arm);
    if (lower < kTinyLength || upper < kTinyLength)
        return;
    float bend[3];
    // Points from the middle of the line between root and end towards the middle joint, so the
    // limb keeps bending to the side it already bends to.
    for (int a = 0; a < 3; a++)
        bend[a] = middle[a] - (end[a] + root[a]) / 2;
    // A nearly straight limb shows no side, so the hero's own negative z axis is used, turned into
    // the pose's space.
    if (length(bend) < 0.001f) {
        const float ahead[3] = {0, 0, -1};
        apply(hero, ahead, bend);
    }
    float target[3], d[3];
    apply(hero, reach, target);
    for (int a = 0; a < 3; a++) {
        target[a] += end[a];
        d[a] = target[a] - root[a];
    }
    float l0 = length(d), l = l0;
    // Limits the distance from root to end to what the two bones can span. Lengths 3 and 2 allow
    // 1.01 to 4.99, which keeps the triangle below solvable.
    float shortest = std::fabs(upper - lower) + kStraight, longest = upper + lower - kStraight;
    if (l < shortest)
        l = shortest;
    if (l > longest)
        l = longest;
    // The negated comparison also returns when l is NaN.
    if (!(l > 0.000001f))
        return; // bones too short to reach with: laid out for no length the limb would divide by it
    float dir[3];
    for (int a = 0; a < 3; a++)
        dir[a] = l0 > 0.000001f ? d[a] / l0 : d[a];
    // Takes away the part of bend that lies along dir; what remains is square to the line from
    // root to target.
    float along = dot(bend, dir), side[3];
    for (int a = 0; a < 3; a++)
        side[a] = bend[a] - dir[a] * along;
    float side_length = length(side);
    if (side_length > kTinyLength)
        for (int a = 0; a < 3; a++)
            bend[a] = side[a] / side_length;
    else
        bend[0] = 0, bend[1] = 0, bend[2] = -1;
    // The law of cosines gives the middle joint's distance along dir, and Pythagoras its height
    // off that line. With both bones 5 long and l = 8, a_len is 64 / 16 = 4 and h is 3.
    float a_len = (l * l + upper * upper - lower * lower) / (2 * l);
    float h2 = upper * upper - a_len * a_len, h = h2 < 0 ? 0 : std::sqrt(h2);
    float new_upper[3], turn[9];
    for (int a = 0; a < 3; a++)
        new_upper[a] = dir[a] * a_len + bend[a] * h;
    m_arc(upper_arm, new_upper, turn);
    pack_turn_under(s, top, turn, positions, frames);
    // The first turn carried the middle joint and the end along, so the lower bone is measured
    // again from positions. It is aimed at the unclamped target: when that is out of reach, the
    // limb points at it and stops short.
    float now_lower[3], to_target[3];
    for (int a = 0; a < 3; a++) {
        now_lower[a] = positions[bone][a] - positions[mid][a];
        to_target[a] = target[a] - positions[mid][a];
    }
    m_arc(now_lower, to_target, turn);
    pack_turn_under(s, mid, turn, positions, frames);
}

} // namespace

float ease_curve(int32_t ease, float x)
{
    x = x < 0 ? 0 : x > 1 ? 1 : x;
    float a = x - 1;
    switch (ease) {
    case EASE_LINEAR:
        return x;
    case EASE_SLOW_START:
        return x * x;
    case EASE_SLOW_FINISH:
        return 1 - a * a;
    case EASE_SUDDEN:
        return x == 1 ? 1.0f : 0.0f;
    case EASE_OVERSHOOT:
        // Starts at 0, ends at 1 and rises above 1 on the way: x = 0.5 gives about 1.088.
        return 1 + 2.70158f * a * a * a + 1.70158f * a * a;
    case EASE_BOUNCE: {
        // Four parabolas that meet at 1; between the meetings the value dips to 0.75, 0.9375 and
        // 0.984375.
        const float k = 7.5625f;
        if (x < 0.36363637f)
            return k * x * x;
        if (x < 0.72727275f)
            return k * (x - 0.54545456f) * (x - 0.54545456f) + 0.75f;
        if (x < 0.90909094f)
            return k * (x - 0.8181818f) * (x - 0.8181818f) + 0.9375f;
        return k * (x - 0.95454544f) * (x - 0.95454544f) + 0.984375f;
    }
    case EASE_WOBBLE:
        // Returns an exact 0, so that pack_adjust_pose skips the entry instead of applying a
        // rounding remainder.
        if (x == 0)
            return 0;
        return std::pow(2.0f, -10 * x) * std::sin((10 * x - 0.75f) * 2.0943952f) + 1;
    default:
        // Unknown ease numbers land here too and get a smooth start and finish: x = 0.25 gives
        // about 0.146.
        return 0.5f - 0.5f * std::cos(kPi * x);
    }
}

float pack_adjust_share(const PackAdjust *adjust, int32_t frame)
{
    if (!adjust)
        return 0;
    // A negative at means the adjustment holds at full strength on every frame.
    if (adjust->at < 0)
        return 1;
    int32_t end = end_of(*adjust);
    // Worked out in 64 bits so that frames far apart can't overflow the subtraction.
    int64_t distance = frame < adjust->at ? (int64_t)adjust->at - frame : frame > end ? (int64_t)frame - end : 0;
    if (distance == 0)
        return 1;
    // Dividing by spread + 1 keeps the last frame of the spread above 0 for a linear ease. With at
    // = 10 and spread = 3, frame 8 gives 0.5, frame 7 gives 0.25 and frame 6 is outside.
    if (adjust->spread > 0 && adjust->ease != EASE_SUDDEN && distance <= adjust->spread)
        return ease_curve(adjust->ease, 1 - (float)distance / (float)(adjust->spread + 1));
    return 0;
}

float pack_adjust_share_among(const PackAdjust *adjusts, int32_t count, int32_t index, int32_t frame)
{
    if (!adjusts || index < 0 || index >= count)
        return 0;
    const PackAdjust &me = adjusts[index];
    if (me.at < 0)
        return 1;
    // Looks for the nearest ranges wholly after and wholly before this one. Overlapping ranges are
    // neither, so they don't blend with each other, and the list needn't be sorted.
    int32_t my_end = end_of(me), next = -1, previous = -1;
    for (int32_t i = 0; i < count; i++) {
        const PackAdjust &o = adjusts[i];
        if (i == index || o.at < 0 || !same_channel(me, o))
            continue;
        if (o.at > my_end && (next < 0 || o.at < adjusts[next].at))
            next = i;
        if (end_of(o) < me.at && (previous < 0 || end_of(o) > end_of(adjusts[previous])))
            previous = i;
    }
    // Fades out across the whole gap to the next range, in place of the entry's own spread. With
    // an end of 10, a next at of 20 and a linear ease, frame 15 gives 0.5 and frame 20 gives 0.
    if (frame > my_end && me.blend && next >= 0) {
        int32_t to = adjusts[next].at;
        if (frame >= to)
            return 0;
        return 1 - ease_curve(me.ease, (float)(frame - my_end) / (float)(to - my_end));
    }
    // The mirror of the fade above. It uses the previous entry's blend and ease, so when two
    // entries are each other's neighbours their strengths add up to 1 throughout the gap.
    if (frame < me.at && previous >= 0 && adjusts[previous].blend) {
        int32_t from = end_of(adjusts[previous]);
        if (frame <= from)
            return 0;
        return ease_curve(adjusts[previous].ease, (float)(frame - from) / (float)(me.at - from));
    }
    return pack_adjust_share(&me, frame);
}

int32_t pack_adjust_for(const PackAdjust *adjust, int32_t kind, const char *move)
{
    if (!adjust || !move || adjust->kind != kind)
        return 0;
    return strcmp(adjust->move, "*") == 0 || jsame(adjust->move, move);
}

void pack_turn_under(const PackSkeleton *skeleton, int32_t bone, const float *matrix, float (*positions)[3],
                     float (*frames)[9])
{
    if (!skeleton || !matrix || !positions || !frames || bone < 0 || bone >= bones_of(skeleton))
        return;
    // The bone is part of its own subtree, but its offset from the pivot is zero: it stays in
    // place and only its frame changes.
    float pivot[3];
    memcpy(pivot, positions[bone], sizeof pivot);
    for (int32_t b = 0; b < bones_of(skeleton); b++) {
        if (!under(skeleton, b, bone))
            continue;
        float d[3] = {positions[b][0] - pivot[0], positions[b][1] - pivot[1], positions[b][2] - pivot[2]};
        apply(matrix, d, d);
        for (int a = 0; a < 3; a++)
            positions[b][a] = pivot[a] + d[a];
        // The matrix multiplies from the left because it is given in the pose's space, not in the
        // bone's own axes.
        mul(matrix, frames[b], frames[b]);
    }
}

void m_arc(const float *from, const float *to, float *matrix)
{
    // Set first so that the early returns below leave a usable matrix.
    identity(matrix);
    float lf = length(from), lt = length(to);
    if (lf < 0.000001f || lt < 0.000001f)
        return;
    float u[3] = {from[0] / lf, from[1] / lf, from[2] / lf}, v[3] = {to[0] / lt, to[1] / lt, to[2] / lt};
    float c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float lc = length(c);
    if (lc < 0.000001f)
        return;
    float axis[3] = {c[0] / lc, c[1] / lc, c[2] / lc};
    // atan2 of the sine and cosine gives the right angle past 90 degrees as well, where the cross
    // product's length alone would be ambiguous.
    axis_angle(axis, std::atan2(lc, dot(u, v)), matrix);
}

int32_t pack_adjust_pose(const PackAdjust *adjusts, int32_t count, int32_t kind, const char *move, int32_t frame,
                         const PackSkeleton *skeleton, const float *hero_frame, float (*positions)[3],
                         float (*frames)[9])
{
    if (!adjusts || count <= 0 || !move || !skeleton || !hero_frame || !positions || !frames)
        return 0;
    int32_t n = bones_of(skeleton);
    float turn[PACK_ADJUST_BONES][3] = {}, reach[PACK_ADJUST_BONES][3] = {}, scale[PACK_ADJUST_BONES][3];
    // Scales are multiplied together and so start at 1, while turns and reaches are summed from 0.
    for (int32_t b = 0; b < PACK_ADJUST_BONES; b++)
        scale[b][0] = scale[b][1] = scale[b][2] = 1;
    bool acted = false;
    for (int32_t i = 0; i < count; i++) {
        const PackAdjust &a = adjusts[i];
        if (!pack_adjust_for(&a, kind, move))
            continue;
        float s = pack_adjust_share_among(adjusts, count, i, frame);
        if (s == 0)
            continue;
        int32_t b = pack_bone_named(n, skeleton->names, a.bone);
        if (b < 0)
            continue;
        // A scale is stored as the change from 1: 0.5 at strength 1 gives 1.5, at strength 0.5
        // gives 1.25, and two full ones on a bone give 2.25.
        for (int x = 0; x < 3; x++) {
            turn[b][x] += s * a.turn[x];
            reach[b][x] += s * a.reach[x];
            scale[b][x] *= 1 + s * a.scale[x];
        }
        acted = true;
    }
    if (!acted)
        return 0;

    // The depths allow a root-first order below even when the file lists children before their
    // parents.
    int32_t depth[PACK_ADJUST_BONES], deepest = 0;
    for (int32_t b = 0; b < n; b++) {
        int32_t d = 0;
        for (int32_t c = parent_of(skeleton, b); c >= 0 && d < PACK_ADJUST_BONES; c = parent_of(skeleton, c))
            d++;
        depth[b] = d;
        deepest = d > deepest ? d : deepest;
    }

    // Whole-body reaches move every bone.
    for (int32_t b = 0; b < n; b++) {
        // Roots and hips move all n bones, including those outside their own subtree.
        if (!(parent_of(skeleton, b) < 0 || is_hips(name_of(skeleton, b))) || !nonzero(reach[b]))
            continue;
        float d[3];
        apply(hero_frame, reach[b], d);
        for (int32_t o = 0; o < n; o++)
            add_to(positions, o, d);
    }

    // The transpose stands in for the inverse, which holds only while hero_frame is a pure
    // rotation.
    float frame_t[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            frame_t[3 * i + j] = hero_frame[3 * j + i];
    // Parents go before children so that each bone turns about the place its ancestors' turns have
    // already moved it to.
    for (int32_t level = 0; level <= deepest; level++)
        for (int32_t b = 0; b < n; b++) {
            if (depth[b] != level)
                continue;
            const char *name = name_of(skeleton, b);
            // Roots and hips had their reach applied above and limb ends get theirs last, so both
            // are left out here.
            if (parent_of(skeleton, b) >= 0 && !is_hips(name) && !is_limb_end(name) && nonzero(reach[b])) {
                float d[3];
                apply(hero_frame, reach[b], d);
                for (int32_t o = 0; o < n; o++)
                    if (under(skeleton, o, b))
                        add_to(positions, o, d);
            }
            // The turn is a vector whose direction is the axis and whose length is the angle in
            // degrees: (0, 90, 0) is a quarter turn about the hero's y axis.
            float t = length(turn[b]);
            bool scaled = scale[b][0] != 1 || scale[b][1] != 1 || scale[b][2] != 1;
            if (!(t > kTinyTurn) && !scaled)
                continue;
            float m[9];
            identity(m);
            if (t > kTinyTurn) {
                float axis[3] = {turn[b][0] / t, turn[b][1] / t, turn[b][2] / t};
                apply(hero_frame, axis, axis);
                axis_angle(axis, t * kPi / 180, m);
            }
            // Changes into the hero's axes, scales there and changes back. Because m multiplies
            // from the left, the subtree is scaled first and turned afterwards.
            if (scaled) {
                float s[9] = {scale[b][0], 0, 0, 0, scale[b][1], 0, 0, 0, scale[b][2]};
                mul(hero_frame, s, s);
                mul(s, frame_t, s);
                mul(m, s, m);
            }
            pack_turn_under(skeleton, b, m, positions, frames);
        }

    // Runs after the turns and scales above, which would otherwise carry a hand or foot away from
    // the place it had reached.
    for (int32_t b = 0; b < n; b++)
        if (is_limb_end(name_of(skeleton, b)) && nonzero(reach[b]))
            reach_limb(skeleton, b, reach[b], hero_frame, positions, frames);
    return 1;
}

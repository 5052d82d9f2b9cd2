// Binding a pack's skeleton, measuring it for a kind, and gathering the followed game model's
// corners from its rest pose. Everything is sized statically (1024 mesh vertices, 4096 pack
// vertices, 128 bones, 128 vertices a corner); a bone or joint number read from the pack is
// checked against the pack's own counts before it is used.
#include "heroes/follow/pack_follow.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "heroes/read/pack_model.h"
#include "heroes/follow/pack_pose.h"

// Turns a loaded pack model into measurements the frame code can use, and sorts a followed game
// mesh's rest vertices into lists by body region. pack_bind checks the pack, resets the shared
// ThePack and leaves the bind pose in statics; pack_prep then converts that pose to game space for
// one kind. Because it reads the statics and not its own earlier result, it can run again for
// another kind after a single bind. follow_corners works on the other half of the state and needs
// kind, part and rest filled first.
FollowState ThePack;
const PackAdjust *Adjusts;
int32_t NAdjusts;
int32_t NoFit[11];

namespace {

NodePose BindLocal[PACK_MAX_NODES];
float BindWorld[PACK_MAX_NODES][16];
float BindSkinned[FOLLOW_PACK_VERTS][3];

// The loop ends at the shorter name, so the final comparison rejects a mere prefix: "Hip" against
// "Hips" compares 0 with 's' and gives 0.
int same_name(const char *a, const char *b)
{
    for (; *a && *b; a++, b++)
        if (tolower((unsigned char)*a) != tolower((unsigned char)*b))
            return 0;
    return *a == *b;
}

// Only name is lowered, so prefix must be given in lower case. A name shorter than the prefix
// fails on its terminator, before anything past it is read.
int starts(const char *name, const char *prefix)
{
    for (; *prefix; name++, prefix++)
        if (tolower((unsigned char)*name) != *prefix)
            return 0;
    return 1;
}

void to_game(const FollowState *s, const float *p, float *out)
{
    out[0] = p[0] * s->scale;
    out[1] = -(p[1] - s->floor) * s->scale;
    out[2] = -p[2] * s->scale;
}

void normalise_or_up(float *v)
{
    const float l = sqrtf(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l <= 1e-6f) {
        v[0] = 0;
        v[1] = 1;
        v[2] = 0;
        return;
    }
    for (int k = 0; k < 3; k++)
        v[k] /= l;
}

// A full list drops the vertex and returns 0. The narrowing to int16_t loses nothing, since
// follow_corners passes indices below FOLLOW_MESH_VERTS (1024).
int add(CornerList *list, int32_t v)
{
    if (list->count >= FOLLOW_CORNER)
        return 0;
    list->v[list->count++] = (int16_t)v;
    return 1;
}

float dist2(const float *a, const float *b)
{
    const float x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
    return x * x + y * y + z * z;
}

// Climbs from the bone towards the root, so an upper arm and whatever hangs below it count as arm.
// The step limit ends the climb even if the pack's parents form a loop.
int is_arm_class(const FollowState *s, int32_t bone)
{
    for (int32_t steps = 0; bone >= 0 && bone < s->bone_count && steps < FOLLOW_BONES; steps++) {
        if (bone == s->bound[PB_UPPERARM_L] || bone == s->bound[PB_UPPERARM_R])
            return 1;
        bone = s->parents[bone];
    }
    return 0;
}

// Finds the head as the vertices above both upper arm joints that are less than half weighted to
// arm bones. The first pass averages them into a centre, the second measures distances from it. It
// relies on bone_class already marking the arms. With seven vertices or fewer the radius is 0 and
// head_centre isn't written.
void pack_head(FollowState *s)
{
    static float far[FOLLOW_PACK_VERTS];
    const HeroModel *m = s->pack;
    // Smaller Y is higher, so the minimum picks the higher of the two joints.
    const float top = fminf(s->pack_joints[s->bound[PB_UPPERARM_L]][1], s->pack_joints[s->bound[PB_UPPERARM_R]][1]);
    int32_t n = 0;
    float c[3] = {0, 0, 0};
    for (int pass = 0; pass < 2; pass++) {
        n = 0;
        for (int32_t v = 0; v < s->pack_vertex_count; v++) {
            if (!(s->pack_rest[v][1] < top))
                continue;
            float arm = 0;
            for (int k = 0; k < 4; k++) {
                const int32_t j = m->joints[v][k];
                // pack_bind checks only joints with a weight above 0, so an unweighted slot may
                // hold any number and must be tested before it indexes bone_class.
                if (j < s->bone_count && s->bone_class[j] == PACK_BONE_ARM)
                    arm += m->weights[v][k];
            }
            if (arm >= 0.5f)
                continue;
            if (pass == 0)
                for (int k = 0; k < 3; k++)
                    c[k] += s->pack_rest[v][k];
            else
                far[n] = sqrtf(dist2(s->pack_rest[v], c));
            n++;
        }
        if (n <= 7) {
            s->head_radius = 0;
            return;
        }
        if (pass == 0)
            for (float &x : c)
                x /= (float)n;
    }
    // Ascending; a short insertion sort is enough for a head's vertices.
    for (int32_t i = 1; i < n; i++) {
        const float x = far[i];
        int32_t j = i;
        for (; j > 0 && far[j - 1] > x; j--)
            far[j] = far[j - 1];
        far[j] = x;
    }
    memcpy(s->head_centre, c, sizeof c);
    // Taking the distance 85% of the way up the sorted list keeps a few far vertices, such as hair
    // or a hat, from inflating the radius. With 8 vertices the index is 7 * 0.85 = 5.95, cut to 5,
    // the sixth smallest.
    s->head_radius = far[(int32_t)((float)(n - 1) * 0.85f)];
}

} // namespace

// The table is borrowed, not copied, so it must outlive its use here. A null table forces the
// count to 0.
void pack_follow_adjusts(const PackAdjust *adjusts, int32_t count)
{
    Adjusts = adjusts;
    NAdjusts = adjusts ? count : 0;
}

// Copies eleven values, so the caller's array may go away afterwards; null sets them all to 0.
void pack_follow_fits(const int32_t *values)
{
    for (int k = 0; k < 11; k++)
        NoFit[k] = values ? values[k] : 0;
}

// Every check comes before ThePack is touched, so a refused pack leaves the earlier binding
// intact. The model and id are kept as pointers, as are the node names, and must outlive the
// binding.
int pack_bind(const char *id, const HeroModel *model, float scale, float floor)
{
    if (!model || model->vertex_count > FOLLOW_PACK_VERTS || model->vertex_count < 0 || model->node_count < 0 ||
        model->node_count > PACK_MAX_NODES || (model->vertex_count > 0 && (!model->joints || !model->weights)))
        return 0;
    // Every weighted joint must name one of the pack's nodes: the frames index per-node tables.
    for (int32_t v = 0; v < model->vertex_count; v++)
        for (int k = 0; k < 4; k++)
            if (model->weights[v][k] > 0 && model->joints[v][k] >= model->node_count)
                return 0;
    int32_t bound[PB_COUNT];
    for (int b = 0; b < PB_COUNT; b++) {
        bound[b] = -1;
        // The search doesn't stop at a match, so of several nodes with the same name the last one
        // is bound.
        for (int32_t n = 0; n < model->node_count; n++)
            if (same_name(model->nodes[n].name, PbNames[b]))
                bound[b] = n;
        if (bound[b] < 0) {
            printf("hero packs: %s has no %s bone, so it plays on foot where others ride\n", id ? id : "?",
                   PbNames[b]);
            return 0;
        }
    }
    FollowState *s = &ThePack;
    // The part's heap blocks must go before the memset, which would wipe the only pointers to
    // them.
    hm_part_free(&s->part);
    memset(s, 0, sizeof *s);
    s->pack = model;
    s->scale = scale;
    s->floor = floor;
    s->pack_vertex_count = model->vertex_count;
    s->id = id;
    memcpy(s->bound, bound, sizeof bound);
    s->bone_count = model->node_count;
    for (int32_t n = 0; n < model->node_count; n++) {
        s->bone_names[n] = model->nodes[n].name;
        const int32_t p = model->nodes[n].parent;
        // A parent outside the node range becomes -1, which makes that bone a root for anything
        // climbing the chain.
        s->parents[n] = p >= 0 && p < model->node_count ? p : -1;
    }
    // Each step feeds the next: local poses, world matrices, skinned points. pack_prep reads the
    // last two.
    pack_pose_local(model, -1, 0, BindLocal);
    pack_pose_world(model, BindLocal, BindWorld);
    pack_skin(model, BindWorld, BindSkinned);
    return 1;
}

// Scales points and joints about the hips by the kind's height factor, then derives classes,
// slots, floor, head and body axes from them. The later steps read what the earlier ones store, so
// the order matters. It returns 0 without a bound pack or a record.
float pack_prep(const PackKind *record)
{
    FollowState *s = &ThePack;
    const HeroModel *m = s->pack;
    if (!m || !record)
        return 0;
    const float f = record->height_factor;
    s->height_factor = f;
    float H[3];
    const float *hw = BindWorld[s->bound[PB_HIPS]];
    to_game(s, hw + 12, H);
    for (int32_t v = 0; v < s->pack_vertex_count; v++) {
        float p[3];
        to_game(s, BindSkinned[v], p);
        // The hips stay put while the rest moves towards or away from them: with hips at -90, a
        // point at -150 and a factor of 0.5, the result is -120.
        for (int k = 0; k < 3; k++)
            s->pack_rest[v][k] = H[k] + (p[k] - H[k]) * f;
    }
    for (int32_t n = 0; n < s->bone_count; n++) {
        float p[3];
        to_game(s, BindWorld[n] + 12, p);
        for (int k = 0; k < 3; k++)
            s->pack_joints[n][k] = H[k] + (p[k] - H[k]) * f;
    }
    for (int32_t n = 0; n < s->bone_count; n++) {
        const char *name = s->bone_names[n];
        // Only the first letters count, so "thumb" is classed like "thigh" here. The arm pass
        // further down overrides this for bones under an upper arm.
        s->bone_class[n] = starts(name, "sh") || starts(name, "th") || starts(name, "fo") ? PACK_BONE_SEAT
                           : starts(name, "ta")                                          ? PACK_BONE_TAIL
                                                                                         : PACK_BONE_ORDINARY;
        s->bone_slot[n] = BONE_NO_SLOT;
    }
    for (int b = 0; b < PB_COUNT; b++)
        s->bone_slot[s->bound[b]] = (uint8_t)b;
    // Must follow the prefix classes, which it overrides, and precede pack_head, which reads the
    // arm class.
    for (int32_t n = 0; n < s->bone_count; n++)
        if (is_arm_class(s, n))
            s->bone_class[n] = PACK_BONE_ARM;
    // The lowest point has the largest Y, hence the maximum and the very negative start.
    s->pack_floor = -1e30f;
    for (int32_t v = 0; v < s->pack_vertex_count; v++)
        s->pack_floor = fmaxf(s->pack_floor, s->pack_rest[v][1]);
    pack_head(s);
    const float *J[PB_COUNT];
    for (int b = 0; b < PB_COUNT; b++)
        J[b] = s->pack_joints[s->bound[b]];
    float up[3], side[3], c[3];
    for (int k = 0; k < 3; k++) {
        up[k] = J[PB_CHEST][k] - J[PB_HIPS][k];
        side[k] = J[PB_UPPERARM_L][k] - J[PB_UPPERARM_R][k];
    }
    normalise_or_up(up);
    // Removes the part of side that runs along up, so the two are at right angles and their cross
    // product has length 1 without normalising.
    const float along = side[0] * up[0] + side[1] * up[1] + side[2] * up[2];
    for (int k = 0; k < 3; k++)
        side[k] -= along * up[k];
    normalise_or_up(side);
    c[0] = side[1] * up[2] - side[2] * up[1];
    c[1] = side[2] * up[0] - side[0] * up[2];
    c[2] = side[0] * up[1] - side[1] * up[0];
    // The axes become the columns of a row-major matrix: side, up, then side x up. With side (1,
    // 0, 0) and up (0, -1, 0) the third column is (0, 0, -1).
    for (int r = 0; r < 3; r++) {
        s->body[3 * r] = side[r];
        s->body[3 * r + 1] = up[r];
        s->body[3 * r + 2] = c[r];
    }
    // Positive for a standing pack because Y grows downwards: feet at 0 and -10 with hips at -95
    // give -5 + 95 = 90.
    s->pack_hips_height = (J[PB_FOOT_L][1] + J[PB_FOOT_R][1]) / 2 - J[PB_HIPS][1];
    return s->pack_hips_height;
}

// An empty list gives the origin instead of dividing by zero, so a caller that must tell the two
// apart checks count first.
void corner_centre(const CornerList *list, const float (*points)[3], float *out)
{
    out[0] = out[1] = out[2] = 0;
    if (list->count <= 0)
        return;
    for (int32_t i = 0; i < list->count; i++)
        for (int k = 0; k < 3; k++)
            out[k] += points[list->v[i]][k];
    for (int k = 0; k < 3; k++)
        out[k] /= (float)list->count;
}

// Tests each rest vertex against the kind's regions; one vertex may land in several lists. Prop
// vertices go only to frame and grip in the first loop. The hands need a second loop because their
// centres can depend on finished grip lists.
int follow_corners(FollowState *s, int is_map)
{
    const PackKind *k = s->kind;
    if (!k)
        return 0;
    FollowCorners *c = &s->c;
    memset(c, 0, sizeof *c);
    const int32_t count = s->part.vertex_count < FOLLOW_MESH_VERTS ? s->part.vertex_count : FOLLOW_MESH_VERTS;
    int32_t prop_count = 0;
    s->model_floor = -1e30f;
    auto is_prop = [&](int32_t v) { return k->prop && s->part.used && s->part.used[v]; };
    for (int32_t v = 0; v < count; v++) {
        const float *p = s->rest[v];
        const int side = p[0] > 0 ? 1 : 0;
        if (is_prop(v)) {
            prop_count++;
            if (k->frame && k->frame(p))
                add(&c->frame, v);
            // A kind with a non-zero hold gathers its whole grip in list 0; otherwise the grip is
            // split by the sign of x.
            if (k->grip && k->grip(p))
                add(&c->grip[k->hold != 0 ? 0 : side], v);
            continue;
        }
        if (k->hips && k->hips(p))
            add(&c->hips, v);
        // The halves leave out a middle band: a chest vertex at x = 4 joins chest alone, one at x
        // = -25 also joins chest_half[0].
        if (k->chest && k->chest(p) && add(&c->chest, v) && fabsf(p[0]) > 10)
            add(&c->chest_half[side], v);
        for (int h = 0; h < 2; h++) {
            if (dist2(p, k->shoulder[h]) < k->shoulder_radius * k->shoulder_radius)
                add(&c->shoulder[h], v);
            if (dist2(p, k->elbow[h]) < k->elbow_radius * k->elbow_radius)
                add(&c->elbow[h], v);
            if (k->legs) {
                const float r2 = k->legs->radius * k->legs->radius;
                if (dist2(p, k->legs->thigh[h]) < r2)
                    add(&c->thigh[h], v);
                if (dist2(p, k->legs->knee[h]) < r2)
                    add(&c->knee[h], v);
                if (dist2(p, k->legs->ankle[h]) < r2)
                    add(&c->ankle[h], v);
            }
        }
        if (k->foot && k->foot(p))
            add(&c->foot[side], v);
        // Prop vertices never get this far, so the floor is that of the body, even when the prop
        // reaches lower.
        s->model_floor = fmaxf(s->model_floor, p[1]);
    }
    for (int h = 0; h < 2; h++) {
        float centre[3] = {k->hand[h][0], k->hand[h][1], k->hand[h][2]};
        // Outside the map, a prop gripped with hold 0 moves the search centre from the kind's
        // fixed hand point to the middle of that side's grip.
        if (k->grip && k->hold == 0 && !is_map && c->grip[h].count > 0)
            corner_centre(&c->grip[h], s->rest, centre);
        for (int32_t v = 0; v < count; v++) {
            if (!is_map && is_prop(v))
                continue;
            const float *p = s->rest[v];
            if (dist2(p, centre) < k->hand_radius * k->hand_radius && p[2] < k->hand_front)
                add(&c->hand[h], v);
        }
    }
    int ok = c->hips.count >= 4 && c->chest.count >= 4;
    for (int h = 0; h < 2; h++)
        ok = ok && c->shoulder[h].count >= 2 && c->elbow[h].count >= 2 && c->hand[h].count >= 2;
    if (ok && k->frame && c->frame.count < 8) {
        // Too small a frame isn't fatal for the map: its frame test is removed and following goes
        // on without one. k points at MapKind itself, so later reads of k->frame see the null too.
        if (is_map && k == &MapKind)
            MapKind.frame = nullptr;
        else
            ok = 0;
    }
    if (!ok) {
        printf("hero packs: the hero followed isn't with its %s as it was (corners: hips %d, chest %d, shoulders %d "
               "%d, elbows %d %d, hands %d %d, frame %d; prop %d of %d)\n",
               k->name, c->hips.count, c->chest.count, c->shoulder[0].count, c->shoulder[1].count,
               c->elbow[0].count, c->elbow[1].count, c->hand[0].count, c->hand[1].count, c->frame.count,
               k->prop ? prop_count : 0, count);
        return 0;
    }
    for (int h = 0; h < 2; h++) {
        if (c->foot[h].count > 0) {
            corner_centre(&c->foot[h], s->rest, s->feet[h]);
        } else {
            // With no foot vertices, the foot is put on the model's floor below the origin, so the
            // hips height still has a value.
            s->feet[h][0] = 0;
            s->feet[h][1] = s->model_floor;
            s->feet[h][2] = 0;
        }
    }
    float hips[3];
    corner_centre(&c->hips, s->rest, hips);
    s->game_hips_height = (s->feet[0][1] + s->feet[1][1]) / 2 - hips[1];
    return 1;
}

// The on-foot model of a pack hero: its animations (the template hero's moves, the pack's own
// clips, a bind-pose BREATHE), the frame source that poses them, and the faces with their
// texture coordinates and baked light. Everything read from the model was bounded when it was
// read (pack_model_read); indices into it are checked again here before use.
#include <SDL3/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "heroes/follow/pack_follow.h"
#include "heroes/follow/pack_kinds.h"
#include "heroes/make/pack_make_local.h"
#include "heroes/follow/pack_pose.h"
#include "heroes/make/pack_slots.h"

// TheFoot describes the animations to foot_frame and Work holds the storage behind them;
// TheFoot.names points into Work.names, so the two are refilled together for each hero.
FootSource TheFoot;
MakeWork Work;

namespace {

// Overwritten by each frame foot_frame poses without following.
NodePose Local[PACK_MAX_NODES];
float World[PACK_MAX_NODES][16];

// Ignores case and answers the first match, or -1.
int32_t named(const char *name)
{
    for (int32_t a = 0; a < Work.anim_count; a++)
        if (SDL_strcasecmp(Work.names[a], name) == 0)
            return a;
    return -1;
}

// A made model holds at most MADE_MAX_ANIMS animations (a frame number has 5 bits for one);
// more would fail the whole hero at the writer, so the on-foot model keeps the first ones, and
// BREATHE (the rest animation) takes the last place when the others fill it.
int32_t add_anim(const char *name, int32_t clip, float length, int32_t frames, int32_t move, int32_t step)
{
    int32_t a = Work.anim_count;
    if (a >= MADE_MAX_ANIMS) {
        if (SDL_strcasecmp(name, "BREATHE") != 0 || named("BREATHE") >= 0)
            return -1;
        // Entry 31 is overwritten and the count stays 32; each field is set again below, so
        // nothing of the old animation remains.
        a = MADE_MAX_ANIMS - 1;
    } else {
        Work.anim_count++;
    }
    // Names are cut to 47 characters and put in capitals, which last_named's exact compare relies
    // on.
    std::snprintf(Work.names[a], sizeof Work.names[a], "%s", name);
    for (char *c = Work.names[a]; *c; c++)
        if (*c >= 'a' && *c <= 'z')
            *c = (char)(*c - 'a' + 'A');
    TheFoot.clip[a] = clip;
    TheFoot.length[a] = length;
    TheFoot.frames[a] = frames;
    TheFoot.move[a] = move;
    TheFoot.names[a] = Work.names[a];
    Work.anims[a] = {Work.names[a], frames, 0, step};
    // 1 for the pack's own clips and the bind pose, 0 for template moves.
    Work.own_moves[a] = move < 0;
    return a;
}

// The name a clip gives on foot: the part after "foot/", or the whole name without a '/'.
const char *clip_name(const char *clip, bool prefixed)
{
    // Asked for prefixed names, "foot/Run" gives "Run" and "Run" gives null; asked for plain ones
    // it is the other way round. "podium/Win" gives null both times, and "foot/" gives an empty
    // name, which foot_anims skips.
    const char *slash = std::strchr(clip, '/');
    if (!slash)
        return prefixed ? nullptr : clip;
    if (!prefixed || slash - clip != 4 || SDL_strncasecmp(clip, "foot", 4) != 0)
        return nullptr;
    return slash + 1;
}

// Only prefixed clips replace a template move. A plain "RUN" doesn't: the template's RUN is added
// first, and the plain clip is then dropped as a duplicate name.
bool has_foot_clip(const HeroModel *m, const char *move)
{
    for (int32_t c = 0; c < m->clip_count; c++) {
        const char *n = clip_name(m->clips[c].name, true);
        if (n && SDL_strcasecmp(n, move) == 0)
            return true;
    }
    return false;
}

// 0 in the kind's setting means the hero's template, if it has one; a negative setting means none.
// The answer 0 means no hero to follow.
int32_t foot_template(const HeroPackInfo &info)
{
    const int32_t t = info.kinds[KIND_FOOT].template_hero;
    if (t >= 1)
        return t;
    return t == 0 && info.has_template ? info.template_hero : 0;
}

// The ends are tested while the value is still a float, so a huge one is never converted. The
// result is rounded and held inside the image: with size 64, 10.6 gives 11 and 64.0 gives 63.
int32_t clamp_uv(float value, int32_t size)
{
    if (value < 0)
        return 0;
    if (value > 255)
        return 255;
    const int32_t v = (int32_t)(value + 0.5f);
    return v < size - 1 ? v : size - 1;
}

// A full channel at k = 1 is 128, leaving room for brighter light: k = 1.3 gives 166. The negated
// test sends NaN to 0 as well.
uint8_t colour(float channel, float k)
{
    const float c = channel * 128.0f * k;
    if (!(c > 0))
        return 0;
    return c > 255 ? 255 : (uint8_t)(int32_t)c;
}

} // namespace

// Names are taken once, so the order decides who gets them: template moves, then "foot/" clips,
// then plain clips, and BREATHE last if still missing.
int foot_anims(const PackSlot *slot, float scale, float floor)
{
    const HeroModel *m = &Work.pm;
    std::memset(&TheFoot, 0, sizeof TheFoot);
    Work.anim_count = 0;
    TheFoot.model = m;
    TheFoot.scale = scale;
    TheFoot.floor = floor;
    const int32_t subframes = slot->info.kinds[KIND_FOOT].subframes >= 1 ? slot->info.kinds[KIND_FOOT].subframes : 1;
    TheFoot.subframes = subframes;
    int followed = 0;
    const int32_t t = foot_template(slot->info);
    // The conditions run left to right: following is begun only for a template that has an on-foot
    // map.
    if (t >= 1 && pack_template_map(t, KIND_FOOT) && pack_follow_foot(slot->info.id, m, scale, floor, t)) {
        followed = 1;
        TheFoot.following = 1;
        const char *moves[PACK_FOOT_MOVES];
        int32_t frames[PACK_FOOT_MOVES];
        const int32_t n = pack_follow_foot_moves(moves, frames);
        for (int32_t i = 0; i < n && i < PACK_FOOT_MOVES; i++) {
            // i stays the template's own move number even when earlier moves are skipped, since
            // foot_frame hands it back to pack_follow_foot_frame.
            if (frames[i] <= 0 || has_foot_clip(m, moves[i]))
                continue;
            // With 2 subframes a 40-frame move gets 80 frames; with 4 it would need 160 and is
            // held to 128.
            const int32_t f = subframes * frames[i] < MADE_MAX_FRAMES ? subframes * frames[i] : MADE_MAX_FRAMES;
            add_anim(moves[i], -1, 0, f, i, subframes);
        }
    } else {
        // following may be set here too, which sends clips through pack_follow_clip_frame, but
        // followed stays 0, so make_pack doesn't call pack_follow_foot_end.
        TheFoot.following = pack_follow_foot_bind(slot->info.id, m, scale, floor);
    }
    // Two passes let "foot/RUN" win over a plain "RUN" wherever each stands in the file.
    for (int pass = 0; pass < 2; pass++) {
        for (int32_t c = 0; c < m->clip_count; c++) {
            const char *n = clip_name(m->clips[c].name, pass == 0);
            if (!n || !n[0])
                continue;
            // Cut to the same 48 bytes as Work.names, so that two long names alike up to the cut
            // are seen as one.
            char upper[48];
            std::snprintf(upper, sizeof upper, "%s", n);
            if (named(upper) >= 0)
                continue;
            const float length = m->clips[c].length > 0 ? m->clips[c].length : 0;
            // Held to the frame limit while still a real number: a clip of any length (a file
            // may say 1e30 s) gets 128 frames, and no float beyond an int is ever converted.
            const float steps = (float)subframes * length * 30.0f + 0.5f;
            // A 1 s clip at 1 subframe gives 30.5 steps and so 31 frames, the last one at exactly
            // 1 s. The minimum of 2 covers a clip of no length.
            int32_t f = steps >= (float)(MADE_MAX_FRAMES - 1) ? MADE_MAX_FRAMES : (int32_t)steps + 1;
            f = f < 2 ? 2 : f;
            add_anim(upper, c, length, f, -1, subframes);
        }
    }
    if (named("BREATHE") < 0)
        add_anim("BREATHE", -1, 0, 2, -1, 1); // the bind pose
    // foot_faces takes its light from this animation's frame 0, and podium falls back on it.
    Work.rest_anim = named("BREATHE") >= 0 ? named("BREATHE") : 0;
    return followed;
}

// One of three sources fills out: a template move, a clip posed through the follow code, or the
// model's own skinning. Arguments it refuses leave out untouched.
void foot_frame(void *foot, int32_t anim, int32_t frame, float *out)
{
    FootSource *f = (FootSource *)foot;
    if (!f || !f->model || anim < 0 || anim >= PACK_FOOT_ANIMS || !out)
        return;
    // The last frame falls on the clip's end: of 31 frames over 1 s, frame 15 is at 0.5 s. Fewer
    // than 2 frames would divide by zero.
    const float time = f->frames[anim] < 2 ? 0.0f : f->length[anim] * (float)frame / (float)(f->frames[anim] - 1);
    if (f->move[anim] >= 0) {
        // Subframes become fractions of a template frame: frame 5 at 2 subframes asks for 2.5.
        pack_follow_foot_frame(f->move[anim], (float)frame / (float)f->subframes, f->names[anim], frame, out);
        return;
    }
    if (f->following) {
        pack_follow_clip_frame(f->clip[anim], time, f->names[anim], frame, out);
        return;
    }
    const HeroModel *m = f->model;
    pack_pose_local(m, f->clip[anim], time, Local);
    pack_pose_world(m, Local, World);
    pack_skin(m, World, Work.game);
    for (int32_t v = 0; v < m->vertex_count && v < PACK_MAX_VERTICES; v++) {
        out[3 * v] = Work.game[v][0] * f->scale;
        // Up is negative in the result, and the rest pose's lowest point lies at 0.
        out[3 * v + 1] = -(Work.game[v][1] - f->floor) * f->scale;
        out[3 * v + 2] = -Work.game[v][2] * f->scale;
    }
}

void foot_faces()
{
    const HeroModel *m = &Work.pm;
    const int32_t nv = m->vertex_count, nt = m->triangle_count;
    static float at[PACK_MAX_VERTICES * 3];
    static float sums[PACK_MAX_VERTICES][3];
    std::memset(at, 0, sizeof at);
    std::memset(sums, 0, sizeof sums);
    // The light is baked from this one pose, in game units, and stays the same in every animation.
    foot_frame(&TheFoot, Work.rest_anim, 0, at);
    for (int32_t t = 0; t < nt; t++) {
        const int32_t *c = m->triangles[t];
        if (c[0] < 0 || c[1] < 0 || c[2] < 0 || c[0] >= nv || c[1] >= nv || c[2] >= nv)
            continue;
        const float *a = at + 3 * c[0], *b = at + 3 * c[1], *d = at + 3 * c[2];
        const float e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, g[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
        // The cross product is left at its full length, twice the triangle's area, so large
        // triangles weigh more in the shared normals.
        const float n[3] = {e[1] * g[2] - e[2] * g[1], e[2] * g[0] - e[0] * g[2], e[0] * g[1] - e[1] * g[0]};
        for (int k = 0; k < 3; k++)
            for (int i = 0; i < 3; i++)
                sums[c[k]][i] += n[i];
    }
    // Seams: vertices at one place share their normals.
    for (int32_t v = 0; v < nv; v++) {
        // Adds from sums, not from the normals already written, so the result doesn't depend on
        // vertex order. Within 0.5 on each axis counts as one place. Every vertex is tested
        // against every other, about 16.8 million pairs at 4096.
        float n[3] = {sums[v][0], sums[v][1], sums[v][2]};
        for (int32_t w = 0; w < nv; w++)
            if (w != v && std::fabs(at[3 * w] - at[3 * v]) < 0.5f && std::fabs(at[3 * w + 1] - at[3 * v + 1]) < 0.5f &&
                std::fabs(at[3 * w + 2] - at[3 * v + 2]) < 0.5f)
                for (int i = 0; i < 3; i++)
                    n[i] += sums[w][i];
        std::memcpy(Work.normal[v], n, sizeof n);
    }
    // The length of the light direction used below: 0.35² + 0.75² + 0.55² = 0.9875. Dividing by it
    // and by len makes the product a cosine.
    const float root = std::sqrt(0.9875f);
    for (int32_t t = 0; t < nt; t++) {
        MadeFace &f = Work.faces[t];
        std::memset(&f, 0, sizeof f);
        const int32_t *c = m->triangles[t];
        const int32_t corner[3] = {c[0], c[2], c[1]}; // the mirror reverses the winding
        const int32_t image = m->triangle_images ? m->triangle_images[t] : -1;
        // From the model's image number to the made texture; an image that wasn't converted gives
        // -1.
        const int32_t tex = image >= 0 && image < PACK_MAX_IMAGES && image < m->image_count ? Work.image_number[image] : -1;
        f.texture = tex;
        f.flags = m->triangle_blend && m->triangle_blend[t] ? 0x8000 : 0;
        const bool unlit = m->triangle_unlit && m->triangle_unlit[t];
        for (int k = 0; k < 3; k++) {
            // A bad corner becomes point 0 instead of dropping the face, because the face count
            // given to the writer is the triangle count. Coordinates and colours are read by the
            // same v, so they stay with their point.
            const int32_t v = corner[k] >= 0 && corner[k] < nv ? corner[k] : 0;
            f.corners[k] = v;
            if (tex >= 0 && m->texcoords) {
                const MadeImage &im = Work.images[tex];
                // width counts 16-bit units, so 2 x width is the row's length in bytes: a width of
                // 32 gives u from 0 to 63.
                const int32_t u = clamp_uv(m->texcoords[v][0] * (float)(2 * im.width), 2 * im.width);
                const int32_t w = clamp_uv(m->texcoords[v][1] * (float)im.height, im.height);
                // u in the low byte, the row in the high one: 63 and 16 pack to 0x103F.
                f.uv[k] = (uint16_t)(u | w << 8);
            }
            const float *n = Work.normal[v];
            const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // 1 facing the light, 0 facing away, and 0.5 for a point without a normal, such as one
            // no triangle uses.
            const float l = len > 0 ? ((-0.35f * n[0] - 0.75f * n[1] - 0.55f * n[2]) / (len * root) + 1) * 0.5f : 0.5f;
            // Lit points range from 0.8 to 1.3, so a white corner runs from 102 to 166; an unlit
            // one is 128.
            const float kk = unlit ? 1.0f : 0.5f * l * l + 0.8f;
            for (int i = 0; i < 3; i++) {
                const float ch = m->colours ? m->colours[v][i] : 1.0f;
                f.colours[3 * k + i] = f.colours2[3 * k + i] = colour(ch, kk);
            }
        }
    }
}

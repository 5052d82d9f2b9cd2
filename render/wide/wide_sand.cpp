// Sand beyond the arena (see wide_sand.h). The floor triangles come from the floor piece's map
// entity, read with every offset checked against the model block (a mod may replace it); a
// field that can't be made is remembered as failed for its key. The buffers are ordinary
// allocations, made once per key and freed when another key asks. A restart puts the field
// state (with the buffers' addresses) back to its first values, so the addresses are also kept
// outside the game data, in SandHeld: the next field made after a restart frees the buffers the
// restart forgot, and at most one field's buffers are ever held.
#include "render/wide/wide_sand.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/core/span.h"
#include "platform/platform_host.h"
#include "game/core/ovlsection.h"
#include "render/screenrect.h"
#include "render/dbase_entry.h"
#include "render/layer/draw.h"
#include "render/gpu/gfx.h"
#include "render/layer/mapscene.h"
#include "render/layer/model.h"
#include "render/layer/navigate.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"
#include "render/wide/wide_local.h"

namespace {

// Distance between neighbouring grid points, in scene units along x and z.
constexpr int32_t Cell = 250;

// The per-point arrays hold width * depth entries, with point (i, j) at j * width + i. cells lists
// each drawn cell by its corner of lowest x and z, and used lists the points those cells touch. In
// detail, 255 is the full texture and 0 the plain texel; it is null when there's no fading.
// made_file is the key last asked for, even if making it failed.
struct Field {
    int32_t made_file = -1;
    uint8_t made = 0;
    int32_t min_x = 0, min_z = 0, width = 0, depth = 0;
    int16_t *heights = nullptr;
    uint32_t *colours = nullptr;
    ProjectedPoint *points = nullptr;
    uint8_t *detail = nullptr;
    int32_t plain_u = -1, plain_v = 0;
    int32_t *cells = nullptr, num_cells = 0;
    int32_t *used = nullptr, num_used = 0;
};
OVL_GAME Field F;

// The buffers last allocated, outside the game data so that a restart doesn't lose them.
struct SandHeldBuffers {
    void *heights, *colours, *points, *detail, *cells, *used;
};
SandHeldBuffers SandHeld;

// Mind the order when filling one from a list: z comes before y, and y is the height. Colours are
// 0..255.
struct Corner {
    float x, z, y, r, g, b;
};
struct Tri {
    Corner c[3];
};
struct Edge {
    Corner a, b;
};

// Per grid point while the field is made.
struct Work {
    float v[4]; // height, red, green, blue
    // The distance to the floor's outline, and a weight rising from 0 at the rim to 1 at 900 units
    // inside it, which flattens the bumps towards the rim.
    float d_edge, rim_weight;
    // A fixed point keeps its value while the rest are smoothed. A covered one needs no sand, but
    // its cell is left out only when all four corners are covered.
    uint8_t fixed, covered;
};

// Frees through SandHeld rather than F, since after a restart F's pointers are null while the
// buffers still exist. Clearing both makes a second call harmless. made_file is left alone so that
// a failed key stays remembered.
void free_field()
{
    free(SandHeld.heights);
    free(SandHeld.colours);
    free(SandHeld.points);
    free(SandHeld.detail);
    free(SandHeld.cells);
    free(SandHeld.used);
    SandHeld = {};
    F.heights = nullptr;
    F.colours = nullptr;
    F.points = nullptr;
    F.detail = nullptr;
    F.cells = F.used = nullptr;
    F.num_cells = F.num_used = 0;
    F.made = 0;
}

// Expects u in 0..1, so callers clamp first; it leaves and arrives with zero slope, which hides
// where a blend starts and ends.
float smoothstep(float u)
{
    return (3.0f - 2.0f * u) * u * u;
}
float clamp01(float u)
{
    return u < 0.0f ? 0.0f : u > 1.0f ? 1.0f : u;
}

// Reads word i of a table. A null base or a word outside the span gives 0 and clears *ok; success
// doesn't set *ok, so one flag can gather several reads. memcpy allows any alignment.
uint16_t u16_in(const BlockSpan &s, const uint8_t *base, int64_t i, int *ok)
{
    uint16_t w = 0;
    if (!base || i < 0 || !span_holds(&s, base + 2 * i, 2))
        *ok = 0;
    else
        memcpy(&w, base + 2 * i, 2);
    return w;
}

// The floor triangles of the piece's entity; count in *n (a malloc'd array, or null).
Tri *collect_floor(const MapSceneRecord *scene, const SubObject *piece, const SandFloor *floor, int32_t *n)
{
    *n = 0;
    // make_field has already checked that the entry and its model exist.
    uint8_t *model = scene->entry->model;
    BlockSpan in;
    uint8_t *record = model_frame_record(FRAME_ENTITY | (piece->frame & 0xFFF), model, &in);
    ModelPart part;
    if (!record || !model_part(record, &in, 1, &part) || part.tris <= 0)
        return nullptr;
    // Two spans are in play: the colour table is checked against the whole model block, the
    // texture and colour words against the span that came with the record.
    const BlockSpan ms = block_span(model);
    const uint8_t *colours = span_target(&ms, ms.base + 0x20, 4, 1);
    const uint8_t *tex_words = span_target(&in, record + 0x1C, 2, 1);
    const uint8_t *colour_words = span_target(&in, record + 0x20, 2, 1);
    Tri *out = (Tri *)malloc(sizeof(Tri) * (size_t)part.tris);
    if (!out)
        return nullptr;
    int32_t face = 0, first = 0, repeat = 0, next_word = 0;
    uint16_t word = 0;
    for (const uint8_t *s = part.strips; s[1] != 0xFF; s += 2) {
        const int32_t count = s[1];
        for (int32_t m = 0; m < count; m++, face++) {
            int ok = 1;
            // A texture word holds the texture in bits 0 to 8 and, in bits 9 to 14, how many
            // further faces reuse it: 0x0405 is texture 5 for this face and the next two. It has
            // to be followed for skipped faces as well, or later faces would read the wrong word.
            if (repeat == 0) {
                word = u16_in(in, tex_words, next_word++, &ok);
                repeat = word >> 9 & 0x3F;
            } else {
                repeat--;
            }
            if (!ok || (s[0] & 1) || (word & 0x8000))
                continue;
            const int32_t t = word & 0x1FF;
            // A second_texture of -1 turns the filter off and takes faces of any texture.
            if (floor->second_texture != -1 && t != floor->texture && t != floor->second_texture)
                continue;
            const uint16_t cw = u16_in(in, colour_words, face, &ok);
            Tri tri;
            for (int32_t k = 0; k < 3 && ok; k++) {
                const ShortVector &v = part.verts[first + m + k];
                uint32_t c = 0;
                // The low 13 bits of the face's colour word index the first of three consecutive
                // colours, one per corner.
                const int64_t ci = (int64_t)(cw & 0x1FFF) + k;
                if (!colours || !span_holds(&ms, colours + 4 * ci, 4))
                    ok = 0;
                else
                    memcpy(&c, colours + 4 * ci, 4);
                tri.c[k] = {(float)v.x, (float)v.z, (float)v.y, (float)(c & 0xFF), (float)(c >> 8 & 0xFF),
                            (float)(c >> 16 & 0xFF)};
            }
            if (ok)
                out[(*n)++] = tri;
        }
        first += count + 2;
    }
    return out;
}

// Exact comparison is right here because the floats come straight from 16-bit integers. Colours
// are ignored, so triangles that meet but are coloured differently still count as joined.
bool same_corner(const Corner &a, const Corner &b)
{
    return a.x == b.x && a.z == b.z && a.y == b.y;
}

// Squared distance from (x, z) to the segment a-b and the share t along it.
float seg_dist(float x, float z, float ax, float az, float bx, float bz, float *t)
{
    const float ex = bx - ax, ez = bz - az, l = ex * ex + ez * ez;
    // A segment of no length counts as its first point, which avoids dividing by zero. For (5, 3)
    // and the segment (0, 0) to (10, 0), u is 0.5 and the result 9.
    float u = l == 0.0f ? 0.0f : ((x - ax) * ex + (z - az) * ez) / l;
    u = clamp01(u);
    *t = u;
    const float dx = x - (ax + u * ex), dz = z - (az + u * ez);
    return dx * dx + dz * dz;
}

float lerp(float a, float b, float t)
{
    return a + t * (b - a);
}

// Expects free_field to have run, since cells and used points are appended from a count of 0. On
// failure it frees its own working arrays, but the field's buffers are left for the caller to
// free.
bool make_field(const MapSceneRecord *scene, const SandFloor *floor, const SandRimPoint *rim, int32_t n)
{
    // A tile_span of 0 means 4 cells, so a tile is then 1000 units wide.
    const int32_t span = floor->tile_span ? floor->tile_span : 4, tile = span * Cell;
    const SubObject *piece = wide_piece(scene, floor->piece);
    if (!piece || !scene->entry || !scene->entry->model || n < 3)
        return false;
    int32_t nt = 0;
    Tri *tris = collect_floor(scene, piece, floor, &nt);
    if (!tris || nt == 0) {
        free(tris);
        return false;
    }
    Edge *edges = (Edge *)malloc(sizeof(Edge) * (size_t)nt * 3);
    int32_t ne = 0;
    // Keeps the edges that no other triangle has, in either direction: together they're the
    // floor's outline. If the allocation failed the loop doesn't run, ne stays 0 and the check
    // further down fails.
    for (int32_t i = 0; edges && i < nt; i++)
        for (int32_t e = 0; e < 3; e++) {
            const Corner &a = tris[i].c[e], &b = tris[i].c[(e + 1) % 3];
            bool shared = false;
            for (int32_t j = 0; j < nt && !shared; j++)
                for (int32_t f = 0; f < 3 && !shared && j != i; f++) {
                    const Corner &c = tris[j].c[f], &d = tris[j].c[(f + 1) % 3];
                    shared = (same_corner(a, c) && same_corner(b, d)) || (same_corner(a, d) && same_corner(b, c));
                }
            if (!shared)
                edges[ne++] = {a, b};
        }
    int32_t lo_x = rim[0].x, hi_x = rim[0].x, lo_z = rim[0].z, hi_z = rim[0].z;
    for (int32_t k = 1; k < n; k++) {
        lo_x = rim[k].x < lo_x ? rim[k].x : lo_x;
        hi_x = rim[k].x > hi_x ? rim[k].x : hi_x;
        lo_z = rim[k].z < lo_z ? rim[k].z : lo_z;
        hi_z = rim[k].z > hi_z ? rim[k].z : hi_z;
    }
    // The grid reaches at least 1000 units past the rim, and its start is rounded down to a whole
    // tile so that the texture lines up. With lo_x = -5300 and tiles of 1000, min_x is -7000;
    // floor is needed because plain integer division would give -6000.
    F.min_x = (int32_t)std::floor((float)(lo_x - 1000) / (float)tile) * tile;
    F.min_z = (int32_t)std::floor((float)(lo_z - 1000) / (float)tile) * tile;
    // The + 2 counts the first point and one past the margin: with hi_x = 5300 and min_x = -7000,
    // 13300 / 250 + 2 = 55 points, the last at x = 6500.
    F.width = (hi_x + 1000 - F.min_x) / Cell + 2;
    F.depth = (hi_z + 1000 - F.min_z) / Cell + 2;
    const size_t np = (size_t)F.width * (size_t)F.depth;
    F.heights = (int16_t *)malloc(np * sizeof(int16_t));
    F.colours = (uint32_t *)malloc(np * sizeof(uint32_t));
    F.points = (ProjectedPoint *)malloc(np * sizeof(ProjectedPoint));
    F.cells = (int32_t *)malloc(np * sizeof(int32_t));
    F.used = (int32_t *)malloc(np * sizeof(int32_t));
    Work *w = (Work *)calloc(np, sizeof(Work));
    uint8_t *used = (uint8_t *)calloc(np, 1);
    if (floor->detail_start != 0 &&
        draw_texture_plain(&scene->entry->textures, floor->texture, &F.plain_u, &F.plain_v))
        F.detail = (uint8_t *)malloc(np);
    // Recorded before the results are checked, so that buffers from a partly failed set can still
    // be freed.
    SandHeld = {F.heights, F.colours, F.points, F.detail, F.cells, F.used};
    // A missing detail buffer is a failure only if fading was asked for and the texture has a
    // plain texel to fade to.
    const bool ok = ne > 0 && F.heights && F.colours && F.points && F.cells && F.used && w && used &&
                    (floor->detail_start == 0 || F.plain_u < 0 || F.detail);
    if (!ok) {
        free(tris);
        free(edges);
        free(w);
        free(used);
        return false;
    }
    const float rim_colour[3] = {(float)floor->red, (float)floor->green, (float)floor->blue};
    for (int32_t j = 0; j < F.depth; j++)
        for (int32_t i = 0; i < F.width; i++) {
            Work &p = w[j * F.width + i];
            const float X = (float)(F.min_x + Cell * i), Z = (float)(F.min_z + Cell * j);
            float best = 1e30f, t;
            // Each point starts with the height and colour of the nearest spot on the floor's
            // outline. ne > 0 was checked above, so this is always set.
            for (int32_t e = 0; e < ne; e++) {
                const Edge &g = edges[e];
                const float d = seg_dist(X, Z, g.a.x, g.a.z, g.b.x, g.b.z, &t);
                if (d < best) {
                    best = d;
                    p.v[0] = lerp(g.a.y, g.b.y, t);
                    p.v[1] = lerp(g.a.r, g.b.r, t);
                    p.v[2] = lerp(g.a.g, g.b.g, t);
                    p.v[3] = lerp(g.a.b, g.b.b, t);
                }
            }
            const float edge_v[4] = {p.v[0], p.v[1], p.v[2], p.v[3]};
            p.d_edge = std::sqrt(best);
            float rim_best = 1e30f, h = 0.0f;
            int32_t crossings = 0;
            for (int32_t k = 0; k < n; k++) {
                const SandRimPoint &a = rim[(k + n - 1) % n], &b = rim[k];
                const float d = seg_dist(X, Z, a.x, a.z, b.x, b.z, &t);
                if (d < rim_best) {
                    rim_best = d;
                    h = lerp(a.height, b.height, t);
                }
                // Counts the rim sides crossed by a ray towards +x; an odd count means inside. The
                // first test passes only if the ends lie on different sides of Z, so a.z - b.z
                // can't be 0 in the division.
                if (((float)b.z > Z) != ((float)a.z > Z) &&
                    X < (float)b.x + (Z - (float)b.z) * (float)(a.x - b.x) / (float)(a.z - b.z))
                    crossings++;
            }
            const float d_rim = std::sqrt(rim_best);
            const float rim_v[4] = {h, rim_colour[0], rim_colour[1], rim_colour[2]};
            // Outside the rim the sand holds the nearest rim height and the rim colour. More than
            // 500 units out it counts as covered, which ends the field there.
            if (!(crossings & 1)) {
                p.rim_weight = 0.0f;
                memcpy(p.v, rim_v, sizeof rim_v);
                p.fixed = 1;
                p.covered = d_rim > 500.0f;
                continue;
            }
            p.rim_weight = smoothstep(clamp01(d_rim / 900.0f));
            // Close to the rim the rim's values win, and also where the floor's outline is within
            // 375 units but the rim is nearer still.
            if (d_rim < 250.0f || (p.d_edge <= 375.0f && p.d_edge > d_rim)) {
                memcpy(p.v, rim_v, sizeof rim_v);
                p.fixed = 1;
                continue;
            }
            bool inside = false;
            for (int32_t q = 0; q < nt && !inside; q++) {
                const Corner *c = tris[q].c;
                const float det = (c[1].z - c[2].z) * (c[0].x - c[2].x) + (c[2].x - c[1].x) * (c[0].z - c[2].z);
                // A triangle with no area seen from above would divide by zero. Otherwise a, b and
                // 1 - a - b are the corner weights, all at least 0 inside or on an edge.
                if (det == 0.0f)
                    continue;
                const float a = ((c[1].z - c[2].z) * (X - c[2].x) + (c[2].x - c[1].x) * (Z - c[2].z)) / det;
                const float b = ((c[2].z - c[0].z) * (X - c[2].x) + (c[0].x - c[2].x) * (Z - c[2].z)) / det;
                if (a < 0.0f || b < 0.0f || 1.0f - a - b < 0.0f)
                    continue;
                inside = true;
                const float cv[3][4] = {{c[0].y, c[0].r, c[0].g, c[0].b},
                                        {c[1].y, c[1].r, c[1].g, c[1].b},
                                        {c[2].y, c[2].r, c[2].g, c[2].b}};
                for (int32_t k = 0; k < 4; k++)
                    p.v[k] = a * cv[0][k] + b * cv[1][k] + (1.0f - a - b) * cv[2][k];
                p.fixed = 1;
                // The sand runs on 625 units (two and a half cells) under the floor before it
                // counts as covered, so no gap shows along the outline.
                p.covered = p.d_edge > 625.0f;
            }
            if (!inside) {
                memcpy(p.v, edge_v, sizeof edge_v);
                // Points within one and a half cells of the floor keep the outline's values; those
                // farther off are left to the smoothing below.
                p.fixed = p.d_edge <= 375.0f;
            }
        }
    // Pulls every free point towards the mean of its four neighbours, which stretches a smooth
    // surface between floor and rim. The factor 1.9 overshoots on purpose to settle sooner: from 0
    // with a mean of 100 a point goes to 190. Border points can be skipped because the grid's
    // margin puts them outside the rim, where they're fixed.
    for (int32_t pass = 0; pass < 400; pass++)
        for (int32_t j = 1; j < F.depth - 1; j++)
            for (int32_t i = 1; i < F.width - 1; i++) {
                Work &p = w[j * F.width + i];
                if (p.fixed)
                    continue;
                const Work &l = w[j * F.width + i - 1], &r = w[j * F.width + i + 1];
                const Work &u = w[(j - 1) * F.width + i], &d = w[(j + 1) * F.width + i];
                for (int32_t k = 0; k < 4; k++)
                    p.v[k] += 1.9f * ((l.v[k] + r.v[k] + u.v[k] + d.v[k]) / 4.0f - p.v[k]);
            }
    const float far[3] = {(float)(floor->far_colour & 0xFF), (float)(floor->far_colour >> 8 & 0xFF),
                          (float)(floor->far_colour >> 16 & 0xFF)};
    for (int32_t j = 0; j < F.depth; j++)
        for (int32_t i = 0; i < F.width; i++) {
            const int32_t q = j * F.width + i;
            const Work &p = w[q];
            const float X = (float)(F.min_x + Cell * i), Z = (float)(F.min_z + Cell * j);
            // Stays 0 up to 375 units from the floor's outline and reaches 1 at 1275, so the bumps
            // and the shading leave the seam with the floor untouched.
            const float s = smoothstep(clamp01((p.d_edge - 375.0f) / 900.0f));
            const float na = facet_noise(X, Z, 1), nb = facet_noise(X + 400.0f, Z - 300.0f, 2);
            // Bumps of up to 110 units either way, faded out at both floor and rim. Adding 0.5 and
            // flooring rounds to the nearest, for negative heights too.
            F.heights[q] = (int16_t)std::floor(na * 110.0f * s * p.rim_weight + p.v[0] + 0.5f);
            const float bright = 1.0f + 0.42f * s * (0.6f * na + 0.4f * nb);
            // A far_colour of 0 means no blend towards a distant colour.
            const float k = floor->far_colour ? smoothstep(clamp01((p.d_edge - 375.0f) / 1200.0f)) : 0.0f;
            uint32_t c = 0;
            for (int32_t ch = 0; ch < 3; ch++) {
                const float v = (p.v[1 + ch] * (1.0f - k) + far[ch] * k) * bright;
                // Clamped before the conversion, because turning an out-of-range float into an
                // unsigned integer is undefined.
                const uint32_t b = v < 0.0f ? 0 : v > 255.0f ? 255 : (uint32_t)(v + 0.5f);
                c |= b << 8 * ch;
            }
            F.colours[q] = c;
            if (F.detail) {
                // Detail is 255 up to detail_start, 128 half-way and 0 from 4000 units beyond it.
                const float u = clamp01((p.d_edge - (float)floor->detail_start) / 4000.0f);
                F.detail[q] = (uint8_t)((1.0f - smoothstep(u)) * 255.0f + 0.5f);
            }
        }
    for (int32_t j = 0; j < F.depth - 1; j++)
        for (int32_t i = 0; i < F.width - 1; i++) {
            const int32_t q = j * F.width + i, c[4] = {q, q + 1, q + F.width, q + F.width + 1};
            if (w[c[0]].covered && w[c[1]].covered && w[c[2]].covered && w[c[3]].covered)
                continue;
            F.cells[F.num_cells++] = q;
            for (int32_t k = 0; k < 4; k++)
                used[c[k]] = 1;
        }
    // Listing the points that kept cells need lets wide_sand_draw project each of them once,
    // though up to four cells share it.
    for (size_t q = 0; q < np; q++)
        if (used[q])
            F.used[F.num_used++] = (int32_t)q;
    free(tris);
    free(edges);
    free(w);
    free(used);
    return true;
}

} // namespace

// Noise in -1..1 that depends on nothing but position and seed. Values at the corners of an
// 1100-unit lattice, turned so that it doesn't follow the sand grid, are joined by flat triangles,
// hence the facets.
float facet_noise(float x, float z, int32_t seed)
{
    const float a = (0.89f * z - 0.45f * x) / 1100.0f, b = (0.89f * x + 0.45f * z) / 1100.0f;
    const float fi = std::floor(a), fj = std::floor(b);
    const int32_t i = (int32_t)fi, j = (int32_t)fj;
    const float fa = a - fi, fb = b - fj;
    auto value = [seed](int32_t li, int32_t lj) {
        // Unsigned arithmetic lets the products wrap and accepts negative lattice numbers.
        uint32_t h = ((uint32_t)lj * 73856093u) ^ ((uint32_t)li * 19349663u) ^ ((uint32_t)seed * 83492791u);
        h ^= h >> 13;
        h *= 1274126177u;
        const uint32_t v = (h & 0xFFFF) ^ (h >> 16);
        return (float)v / 32767.5f - 1.0f;
    };
    // Each lattice square is split along a diagonal. Both formulas agree on it, since there they
    // depend on just the two corners they share, so the surface has no steps.
    if (fa + fb < 1.0f)
        return value(i, j) + fa * (value(i + 1, j) - value(i, j)) + fb * (value(i, j + 1) - value(i, j));
    return value(i + 1, j + 1) + (1.0f - fa) * (value(i, j + 1) - value(i + 1, j + 1)) +
           (1.0f - fb) * (value(i + 1, j) - value(i + 1, j + 1));
}

uint8_t wide_sand_ready(const MapSceneRecord *scene, int32_t key, const SandFloor *floor, const SandRimPoint *rim,
                        int32_t n)
{
    // The same key gets the earlier answer, 0 included, so a field that failed isn't tried again
    // on each call.
    if (F.made_file == key)
        return F.made;
    // F holds the buffers' addresses as part of the game data, so the save states are dropped
    // before those buffers are freed.
    HostCalls.savestate_drop();
    free_field();
    // Set before the attempt, so a failure below is remembered for this key.
    F.made_file = key;
    F.plain_u = -1;
    F.plain_v = 0;
    if (!scene || !floor || !rim)
        return 0;
    if (!make_field(scene, floor, rim, n)) {
        free_field();
        return 0;
    }
    F.made = 1;
    return 1;
}

void wide_sand_draw(const MapSceneRecord *scene, const SandFloor *floor, const SubObject *owner)
{
    const TextureSet *set = wide_textures(scene);
    if (!F.made || !set || floor->texture < 0 || floor->texture >= set->texture_count)
        return;
    const TextureRecord &t = set->textures[floor->texture];
    // The texture is laid forwards over one span and backwards over the next, so it repeats every
    // two spans without a seam.
    const int32_t span = floor->tile_span ? floor->tile_span : 4, period = 2 * span;
    // C++ gives a negative remainder for a negative start, hence the added period: with min_x =
    // -7000 and span 4, -28 % 8 is -4 and the phase is 4.
    const int32_t phase_x = ((F.min_x / Cell) % period + period) % period;
    const int32_t phase_z = ((F.min_z / Cell) % period + period) % period;
    FacePrim prim;
    memset(&prim, 0, sizeof prim);
    prim.image_id = t.image_id;
    prim.palette_id = t.palette_id;
    for (int32_t k = 0; k < F.num_used; k++) {
        const int32_t p = F.used[k];
        ShortVector v = {(int16_t)(F.min_x + Cell * (p % F.width)), F.heights[p],
                         (int16_t)(F.min_z + Cell * (p / F.width)), 0};
        project_point(&v, &F.points[p]);
    }
    const int32_t e = gfx_view_extra();
    const int32_t sw = ScreenRect ? ScreenRect->width : screen_width(), sh = ScreenRect ? ScreenRect->height : 240;
    const float left = (float)(-e - 64), right = (float)(sw + e + 64), top = -64.0f, bottom = (float)(sh + 64);
    for (int32_t c = 0; c < F.num_cells; c++) {
        const int32_t p = F.cells[c], q[4] = {p, p + 1, p + F.width, p + F.width + 1};
        int32_t l = 0, r = 0, u = 0, d = 0, near = 0;
        for (int32_t k = 0; k < 4; k++) {
            const ProjectedPoint &pt = F.points[q[k]];
            // Written as a negation so that a depth that isn't a number counts as near as well.
            // One near corner drops the whole cell.
            near |= !(pt.float_depth > 1.0f);
            l += pt.float_x < left;
            r += pt.float_x > right;
            u += pt.float_y < top;
            d += pt.float_y > bottom;
        }
        // Dropped only if all four corners lie past the same side; a cell with corners beyond
        // different sides may still cross the screen.
        if (near || l == 4 || r == 4 || u == 4 || d == 4)
            continue;
        for (int32_t k = 0; k < 4; k++) {
            int32_t U = (p % F.width + phase_x + (k & 1)) % period, V = (p / F.width + phase_z + (k >> 1)) % period;
            // Folds the second half of the period back: with span 4, positions 3, 4, 5 become 3,
            // 4, 3. Position 8 wraps to 0 just as 7 folds to 1, so the wrap doesn't show either.
            U = U > span ? period - U : U;
            V = V > span ? period - V : V;
            int32_t tu = (t.width - 1) * U / span, tv = (t.height - 1) * V / span;
            // Moves the texel towards the plain one as detail falls: tu = 60 with plain_u = 10 and
            // detail 51 (a fifth) gives 20. The buffer exists only if a plain texel was found.
            if (F.detail && F.detail[q[k]] != 255) {
                const float dd = (float)F.detail[q[k]];
                tu = (int32_t)std::floor((float)(tu - F.plain_u) * dd / 255.0f + (float)F.plain_u + 0.5f);
                tv = (int32_t)std::floor((float)(tv - F.plain_v) * dd / 255.0f + (float)F.plain_v + 0.5f);
            }
            // v goes in the high byte and u in the low one. The texture's own start is joined with
            // an OR, which equals adding only while their bits don't overlap.
            prim.uv[k] = (uint16_t)((tv * 256 + tu) | t.uv[0]);
            prim.colour[k] = wide_colour(F.colours[q[k]]);
        }
        draw_owner(owner);
        // The cell's index makes its part distinct from the others; the + 1 keeps cell 0 from
        // being passed as null.
        draw_owner_part((const void *)(uintptr_t)(p + 1));
        draw_mesh_quad(RenderState.first_key, &prim, &F.points[q[0]], &F.points[q[1]], &F.points[q[2]],
                       &F.points[q[3]]);
    }
}

// Returns 0 and leaves *out alone when there's no field or the point is off the grid. Covered
// parts of the grid still give a height.
int32_t wide_sand_height(float x, float z, float *out)
{
    const float gx = (x - (float)F.min_x) / (float)Cell, gz = (z - (float)F.min_z) / (float)Cell;
    const float fi = std::floor(gx), fj = std::floor(gz);
    // Stops one short of the last row and column so that the neighbours i + 1 and j + 1 exist. The
    // negated form also turns away coordinates that aren't numbers.
    if (!F.made || !(fi >= 0.0f && fi < (float)(F.width - 1) && fj >= 0.0f && fj < (float)(F.depth - 1)))
        return 0;
    const int32_t i = (int32_t)fi, j = (int32_t)fj;
    const float fx = gx - fi, fz = gz - fj;
    auto H = [](int32_t a, int32_t b) { return (float)F.heights[b * F.width + a]; };
    *out = (H(i, j + 1) * (1.0f - fx) + H(i + 1, j + 1) * fx) * fz + (1.0f - fz) * (H(i, j) * (1.0f - fx) + H(i + 1, j) * fx);
    return 1;
}

void wide_sand_reset()
{
    free_field();
    // Forgetting the key makes the next request build the field again, even for the same key or
    // one that failed.
    F.made_file = -1;
    F.plain_u = -1;
    F.plain_v = 0;
}

// The pointers are borrowed from the field: they hold until the field is freed by a reset or by a
// request for another key, and are null when nothing is made.
SandField wide_sand_field()
{
    return {F.made_file, F.made, F.min_x, F.min_z, F.width, F.depth, F.heights, F.colours, F.detail, F.num_cells,
            F.num_used, F.cells};
}

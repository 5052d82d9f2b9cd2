// Recolouring borrowed parts in HSV, and the superellipsoid that fills a cut-out hole.
#include "heroes/make/pack_recolour.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

// Recolours borrowed parts and builds a patch mesh for holes, two jobs that share no state.
// hm_paint splits the paint into HSV once and runs each face colour and table entry through
// paint_colour. hm_fill_make samples a closed surface, drops the triangles fill_covered finds
// hidden by the model, and ties the remaining points to nearby model points. hm_fill_at later uses
// those ties to move a fill point with a pose, so it needs a finished mesh and the same list.
const FillShape HmZibboFill = {{0, -112, -30}, {70, 68, 130}, -60, 1.0f, 0};

namespace {

// Hue comes out in degrees from 0 up to 360 and saturation as 0 to 1, while v stays in the input's
// own scale. That is why the same code serves 0..255 face colours and 0..31 table colours.
void hsv_of(const float *c, float *h, float *s, float *v)
{
    const float r = c[0], g = c[1], b = c[2];
    const float hi = fmaxf(r, fmaxf(g, b)), lo = fminf(r, fminf(g, b)), delta = hi - lo;
    *v = hi;
    *s = hi != 0 ? delta / hi : 0;
    // Greys are caught first because delta divides below. When red leads, adding 6 before the
    // fmodf keeps the hue positive: (255, 0, 51) gives 5.8 * 60 = 348.
    if (delta == 0)
        *h = 0;
    else if (hi == r)
        *h = 60 * fmodf((g - b) / delta + 6, 6);
    else if (hi == g)
        *h = 60 * ((b - r) / delta + 2);
    else
        *h = 60 * ((r - g) / delta + 4);
}

// Rounds to nearest by adding a half and truncating; the limits are applied before the cast, since
// converting an out-of-range float is undefined.
uint8_t byte_of(float x)
{
    const float r = x + 0.5f;
    return r <= 0 ? 0 : r >= 255 ? 255 : (uint8_t)r;
}

} // namespace

void paint_colour(float *c, float target, float hue, float saturation, float value)
{
    float h, s, v;
    hsv_of(c, &h, &s, &v);
    // Signed shortest way round the hue circle, -180 to 180: hue 350 against target 10 gives 880
    // mod 360 - 180 = -20.
    const float d = fmodf(h - target + 540, 360) - 180;
    if (s < 0.2f || fabsf(d) > 65)
        return;
    // Half of the distance from the target survives, so related hues stay distinct but move closer
    // together. With d -20 and paint hue 120, H is 110.
    const float H = fmodf(d / 2 + hue + 720, 360);
    s *= saturation;
    v *= value;
    const float i = floorf(H / 60), f = H / 60 - i;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    // Keeps the row index within 0..5 even if H came out negative.
    const int sector = ((int)i % 6 + 6) % 6;
    memcpy(c, rgb[sector], sizeof rgb[0]);
}

void hm_paint(MadeFace *faces, int32_t face_count, MadeImage *images, int32_t image_count, float target,
              uint32_t paint)
{
    // Red is the lowest byte of the paint. Dividing by 255 makes ps and pv factors of at most 1,
    // so painting can't raise a colour's saturation or value.
    const float pc[3] = {(float)(paint & 0xFF) / 255, (float)(paint >> 8 & 0xFF) / 255,
                         (float)(paint >> 16 & 0xFF) / 255};
    float ph, ps, pv;
    hsv_of(pc, &ph, &ps, &pv);
    for (int32_t f = 0; faces && f < face_count; f++)
        for (uint8_t *set : {faces[f].colours, faces[f].colours2})
            for (int k = 0; k < 3; k++) {
                float c[3] = {(float)set[3 * k], (float)set[3 * k + 1], (float)set[3 * k + 2]};
                paint_colour(c, target, ph, ps, pv);
                for (int a = 0; a < 3; a++)
                    set[3 * k + a] = byte_of(c[a]);
            }
    for (int32_t i = 0; images && i < image_count; i++) {
        const int32_t n = images[i].colour_count < 256 ? images[i].colour_count : 256;
        for (int32_t e = 0; e < n; e++) {
            const uint16_t w = images[i].colours[e];
            // Five bits per channel, red lowest. The values stay on the 0..31 scale through
            // paint_colour, which needs no rescaling.
            float c[3] = {(float)(w & 31), (float)(w >> 5 & 31), (float)(w >> 10 & 31)};
            paint_colour(c, target, ph, ps, pv);
            // The top bit is not part of the colour and is carried over unchanged.
            uint16_t out = w & 0x8000;
            for (int a = 0; a < 3; a++) {
                // Limited to 31 so that a channel can't spill into its neighbour's bits.
                const uint8_t b = byte_of(c[a]);
                out |= (uint16_t)((b > 31 ? 31 : b) << (5 * a));
            }
            images[i].colours[e] = out;
        }
    }
}

// Intersects a line with each triangle by the Möller-Trumbore method and stops at the first face
// within reach. The distance t is measured in lengths of d, so the limits are model units only
// when d has unit length, as hm_fill_make ensures.
int fill_covered(const float *points, const int16_t *list, const MadeFace *faces, int32_t face_count,
                 const float *o, const float *d, int32_t test)
{
    for (int32_t f = 0; f < face_count; f++) {
        const float *v[3];
        for (int k = 0; k < 3; k++)
            v[k] = points + 3 * list[faces[f].corners[k]];
        const float e1[3] = {v[1][0] - v[0][0], v[1][1] - v[0][1], v[1][2] - v[0][2]};
        const float e2[3] = {v[2][0] - v[0][0], v[2][1] - v[0][1], v[2][2] - v[0][2]};
        const float pv[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
        const float det = e1[0] * pv[0] + e1[1] * pv[1] + e1[2] * pv[2];
        // A determinant near zero means the line runs parallel to the face or the face has no
        // area; dividing by it would be meaningless.
        if (fabsf(det) < 1e-6f)
            continue;
        const float inv = 1 / det;
        const float tv[3] = {o[0] - v[0][0], o[1] - v[0][1], o[2] - v[0][2]};
        const float u = (tv[0] * pv[0] + tv[1] * pv[1] + tv[2] * pv[2]) * inv;
        if (u < 0 || u > 1)
            continue;
        const float qv[3] = {tv[1] * e1[2] - tv[2] * e1[1], tv[2] * e1[0] - tv[0] * e1[2], tv[0] * e1[1] - tv[1] * e1[0]};
        const float w = (d[0] * qv[0] + d[1] * qv[1] + d[2] * qv[2]) * inv;
        // u and w are barycentric coordinates: the hit is inside the triangle only when neither is
        // negative and their sum is at most 1.
        if (w < 0 || u + w > 1)
            continue;
        const float t = (e2[0] * qv[0] + e2[1] * qv[1] + e2[2] * qv[2]) * inv;
        // Negative t lies behind the origin. A face at t -8 covers under both tests, one at t 20
        // only under test 0.
        if (test == 0 ? fabsf(t) <= 45 : t >= -10 && t <= 0)
            return 1;
    }
    return 0;
}

namespace {

// Solves for the r at which the sum of |r * u / radius| to the power 2.5 equals 1, hence the outer
// power -1 / 2.5 = -0.4. Along an axis it returns that axis's radius. Radii must not be zero.
float radius_along(const FillShape *s, const float *u)
{
    float sum = 0;
    for (int k = 0; k < 3; k++)
        sum += powf(fabsf(u[k] / s->radii[k]), 2.5f);
    return powf(sum, -0.4f);
}

void normalise(float *n, const float *fallback)
{
    const float l = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (l == 0) {
        memcpy(n, fallback, 12);
        return;
    }
    for (int k = 0; k < 3; k++)
        n[k] /= l;
}

// S is the y part of the point's normal: zero or below blends toward up, above zero toward down.
// At scale 1, base 195 with 60 and -80 gives 255 at S -1 and 115 at S 1.
uint8_t shade(float base, float S, float up, float down, float scale)
{
    const float x = (base + fabsf(S) * (S <= 0 ? up : down)) * scale;
    return x > 255 ? 255 : byte_of(x);
}

} // namespace

int32_t hm_fill_make(FillMesh *out, const FillShape *shape, const float *points, const int16_t *list,
                     int32_t list_count, const MadeFace *faces, int32_t face_count)
{
    static float at[FILL_POINTS][3], facing[FILL_POINTS][3];
    static int16_t used[FILL_POINTS];
    static const float down[3] = {0, -1, 0};
    memset(out, 0, sizeof *out);
    for (int32_t i = 0; i < FILL_POINTS; i++) {
        float u[3];
        // The first and last points are the two poles on the z axis; between them lie 11 rings of
        // 16 points, 178 in all.
        if (i == 0 || i == FILL_POINTS - 1) {
            u[0] = u[1] = 0, u[2] = i == 0 ? 1.0f : -1.0f;
        } else {
            // Point 20 falls on ring 2 at step 3.
            const int32_t ring = 1 + (i - 1) / 16, j = (i - 1) % 16;
            const float pol = (float)ring * (float)M_PI / 12, az = (float)j * 2 * (float)M_PI / 16;
            u[0] = cosf(az) * sinf(pol), u[1] = sinf(az) * sinf(pol), u[2] = cosf(pol);
        }
        const float r = radius_along(shape, u);
        float n[3];
        for (int k = 0; k < 3; k++) {
            const float p = u[k] * r;
            at[i][k] = shape->centre[k] + p;
            // The surface gradient serves as the normal: the exponent 1.5 is 2.5 - 1, and the
            // constant factor is dropped because normalise follows.
            n[k] = (p > 0 ? 1.0f : p < 0 ? -1.0f : 0.0f) * powf(fabsf(p) / shape->radii[k], 1.5f) / shape->radii[k];
        }
        normalise(n, down);
        memcpy(facing[i], n, 12);
        // The table is static, so marks from an earlier fill must be wiped here.
        used[i] = -1;
    }
    // Each of 16 segments adds a cap triangle, 10 split quads and another cap: 16 * 22 = 352,
    // exactly FILL_FACES.
    int32_t tris[FILL_FACES][3], count = 0;
    for (int32_t t = 0; t < 16; t++) {
        const int32_t t1 = (t + 1) % 16;
        const int32_t top[3] = {0, 1 + t, 1 + t1};
        memcpy(tris[count++], top, 12);
        for (int32_t k = 0; k < 10; k++) {
            const int32_t a[3] = {1 + 16 * k + t, 1 + 16 * k + t1, 17 + 16 * k + t1};
            const int32_t b[3] = {1 + 16 * k + t, 17 + 16 * k + t1, 17 + 16 * k + t};
            memcpy(tris[count++], a, 12);
            memcpy(tris[count++], b, 12);
        }
        const int32_t bottom[3] = {161 + t, 177, 161 + t1};
        memcpy(tris[count++], bottom, 12);
    }
    for (int32_t i = 0; i < count; i++) {
        int32_t c[3] = {tris[i][0], tris[i][1], tris[i][2]};
        float centroid[3], mean[3];
        for (int k = 0; k < 3; k++) {
            centroid[k] = (at[c[0]][k] + at[c[1]][k] + at[c[2]][k]) / 3;
            mean[k] = (facing[c[0]][k] + facing[c[1]][k] + facing[c[2]][k]) / 3;
        }
        normalise(mean, down);
        int covered = fill_covered(points, list, faces, face_count, centroid, mean, shape->cover_test);
        // A triangle is dropped only if its centroid and all three corners are covered; one
        // exposed corner keeps it, so the patch overlaps the rim of the hole.
        for (int k = 0; k < 3 && covered; k++)
            covered = fill_covered(points, list, faces, face_count, at[c[k]], facing[c[k]], shape->cover_test);
        if (covered || out->face_count >= FILL_FACES)
            continue;
        const float e1[3] = {at[c[1]][0] - at[c[0]][0], at[c[1]][1] - at[c[0]][1], at[c[1]][2] - at[c[0]][2]};
        const float e2[3] = {at[c[2]][0] - at[c[0]][0], at[c[2]][1] - at[c[0]][1], at[c[2]][2] - at[c[0]][2]};
        const float x[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        // Gives every kept face the same winding, with its edge cross product pointing against the
        // outward normal.
        if (x[0] * mean[0] + x[1] * mean[1] + x[2] * mean[2] > 0) {
            const int32_t s = c[1];
            c[1] = c[2], c[2] = s;
        }
        MadeFace &face = out->faces[out->face_count++];
        face.texture = -1;
        for (int k = 0; k < 3; k++) {
            // A point is copied out at its first use, so neighbouring faces share it and dropped
            // triangles leave no stray points.
            if (used[c[k]] < 0) {
                used[c[k]] = (int16_t)out->point_count;
                memcpy(out->points[out->point_count++], at[c[k]], 12);
            }
            face.corners[k] = used[c[k]];
            const float S = facing[c[k]][1];
            const uint8_t rgb[3] = {shade(195, S, 60, -80, shape->colour_scale), shade(182, S, 68, -92, shape->colour_scale),
                                    shade(158, S, 64, -84, shape->colour_scale)};
            for (int a = 0; a < 3; a++) {
                face.colours[3 * k + a] = rgb[a];
                face.colours2[3 * k + a] = rgb[a] > 100 ? (uint8_t)(rgb[a] - 100) : 0;
            }
        }
    }
    // Anchors: the four nearest listed model points below the limit, ties to the earlier.
    for (int32_t p = 0; p < out->point_count; p++) {
        float best[4] = {0, 0, 0, 0};
        int32_t found = 0;
        for (int k = 0; k < 4; k++)
            out->anchors[p][k] = -1;
        for (int32_t i = 0; i < list_count; i++) {
            const float *m = points + 3 * list[i];
            if (m[1] >= shape->anchor_limit)
                continue;
            float d = 0;
            for (int k = 0; k < 3; k++)
                d += (m[k] - out->points[p][k]) * (m[k] - out->points[p][k]);
            // Insertion from the far end of a sorted list; the strict comparison leaves an equal
            // distance behind the earlier point. A slot of 4 means the list is full of nearer
            // points.
            int32_t slot = found;
            while (slot > 0 && d < best[slot - 1])
                slot--;
            if (slot >= 4)
                continue;
            for (int32_t k = (found < 4 ? found : 3); k > slot; k--) {
                best[k] = best[k - 1];
                out->anchors[p][k] = out->anchors[p][k - 1];
            }
            best[slot] = d;
            out->anchors[p][slot] = (int16_t)i;
            found += found < 4;
        }
        float sum = 0;
        // best holds squared distances, and the 100 keeps a weight finite when a model point
        // coincides. Squared distances 0 and 100 give 0.01 and 0.005, which become 2/3 and 1/3.
        for (int32_t k = 0; k < found; k++)
            sum += out->weights[p][k] = 1 / (best[k] + 100);
        for (int32_t k = 0; k < found; k++)
            out->weights[p][k] /= sum;
    }
    return out->point_count;
}

// Adds the weighted displacement of the anchors to the fill point's rest position. Both point
// arrays are indexed by model point number, reached through list. A point without anchors stays
// where it was made.
void hm_fill_at(float *out, const FillMesh *fill, int32_t point, const float *rest, const float *posed,
                const int16_t *list)
{
    float p[3] = {fill->points[point][0], fill->points[point][1], fill->points[point][2]};
    for (int k = 0; k < 4 && fill->anchors[point][k] >= 0; k++) {
        const int32_t m = list[fill->anchors[point][k]];
        for (int a = 0; a < 3; a++)
            p[a] += fill->weights[point][k] * (posed[3 * m + a] - rest[3 * m + a]);
    }
    memcpy(out, p, 12);
}

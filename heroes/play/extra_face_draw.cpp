// A bonus hero's face drawn from its made on-foot model by a small software rasteriser, for the
// portraits and panel faces of heroes whose pack has no card picture.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/core/maths.h"
#include "heroes/play/extra_faces.h"
#include "heroes/play/extra_play.h"
#include "heroes/follow/pack_parts.h"
#include "heroes/make/pack_slots.h"

namespace {

constexpr int32_t FACE_POINTS = 8192;
float Points[FACE_POINTS * 3];

uint32_t rgba(int32_t r, int32_t g, int32_t b, int32_t a)
{
    auto cut = [](int32_t c) { return (uint32_t)(c < 0 ? 0 : c > 255 ? 255 : c); };
    return cut(r) | cut(g) << 8 | cut(b) << 16 | cut(a) << 24;
}

// The texel's colour (R, G, B bytes) of image im at (u, v), or -1 when it is transparent.
int64_t texel(const MadeImage &im, int32_t u, int32_t v)
{
    const int32_t per = im.depth ? 2 : 4, w = im.width * per, h = im.height;
    if (!im.pixels || w <= 0 || h <= 0)
        return 0x808080;
    u = u < 0 ? 0 : u >= w ? w - 1 : u;
    v = v < 0 ? 0 : v >= h ? h - 1 : v;
    const uint8_t *row = im.pixels + (size_t)v * (size_t)(2 * im.width);
    const int32_t index = im.depth ? row[u] : (row[u / 2] >> (4 * (u & 1))) & 15;
    if (index >= im.colour_count)
        return 0x808080;
    const uint16_t c = im.colours[index];
    if (c == 0)
        return -1;
    const uint32_t r = (c & 31) * 2156535u >> 18, g = (c >> 5 & 31) * 2156535u >> 18, b = (c >> 10 & 31) * 2156535u >> 18;
    return (int64_t)(r | g << 8 | b << 16);
}

} // namespace

int draw_face(const HeroDef *def, const uint8_t *model, int32_t model_length, const uint8_t *texture,
              int32_t texture_length, uint32_t *out, int32_t width, int32_t height, float zoom, float share,
              int face_mode)
{
    if (!model || model_length <= 0 || !out || width <= 0 || height <= 0)
        return 0;
    int32_t anim = def && def->face ? xf_anim_find(model, model_length, string_hash(def->face)) : -1;
    anim = anim < 0 ? 0 : anim;
    int32_t frames = 0;
    uint32_t hash = 0;
    if (!xf_anim(model, model_length, anim, &frames, &hash) || frames <= 0)
        return 0;
    const int32_t n = file_frame(model, model_length, anim, 0, Points, FACE_POINTS);
    const int32_t mesh = hm_anim_mesh(model, model_length, anim);
    uint8_t *copy = (uint8_t *)malloc((size_t)model_length);
    if (n <= 0 || !copy)
        return free(copy), 0;
    memcpy(copy, model, (size_t)model_length);
    GamePart part = {};
    if (!hm_file_part_faces(copy, model_length, texture, texture_length, mesh < 0 ? 0 : mesh, ride_keep, nullptr,
                            nullptr, &part)) {
        hm_part_free(&part);
        return 0;
    }
    const int32_t count = n < FACE_POINTS ? n : FACE_POINTS;
    // Turned about the vertical axis; depth z' = z cos a - x sin a.
    const double a = (def ? def->face_turn : 0.0f) * 3.14159265358979323846 / 180.0;
    const float ca = (float)cos(a), sa = (float)sin(a);
    for (int32_t i = 0; i < count; i++) {
        float *p = &Points[3 * i];
        const float x = p[0], z = p[2];
        p[0] = x * ca + z * sa;
        p[2] = z * ca - x * sa;
    }
    float lo = 1e30f, hi = -1e30f;
    for (int32_t i = 0; i < count; i++) {
        lo = Points[3 * i + 1] < lo ? Points[3 * i + 1] : lo;
        hi = Points[3 * i + 1] > hi ? Points[3 * i + 1] : hi;
    }
    const float head = def && def->face_head > 0 ? def->face_head : 0.36f, cut = lo + head * (hi - lo);
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int32_t i = 0; i < count; i++)
        if (Points[3 * i + 1] <= cut) {
            const float x = Points[3 * i], y = Points[3 * i + 1];
            x0 = x < x0 ? x : x0, x1 = x > x1 ? x : x1, y0 = y < y0 ? y : y0, y1 = y > y1 ? y : y1;
        }
    const float fa = 0.92f * width / ((x1 - x0) * zoom + 1), fb = (share - 0.04f) * height / (y1 - y0 + 1);
    const float F = fa < fb ? fa : fb;
    const float ox = width / 2.0f - (x0 + x1) / 2 * F * zoom, oy = 0.04f * height - y0 * F;
    memset(out, 0, (size_t)width * (size_t)height * sizeof(uint32_t));
    float *depth = (float *)malloc((size_t)width * (size_t)height * sizeof(float));
    if (!depth) {
        hm_part_free(&part);
        return 0;
    }
    for (int32_t i = 0; i < width * height; i++)
        depth[i] = 1e30f;
    const int32_t last_row = face_mode ? (int32_t)(share * height) - 1 : height - 1;
    for (int32_t t = 0; t < part.face_count; t++) {
        const MadeFace &f = part.faces[t];
        float sx[3], sy[3], sz[3];
        int ok = 1;
        for (int32_t k = 0; k < 3; k++) {
            const int32_t c = f.corners[k];
            const int32_t v = c >= 0 && c < part.used_count ? part.used_list[c] : -1;
            if (v < 0 || v >= count) {
                ok = 0;
                break;
            }
            sx[k] = Points[3 * v] * F * zoom + ox;
            sy[k] = Points[3 * v + 1] * F + oy;
            sz[k] = Points[3 * v + 2];
        }
        const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
        if (!ok || fabsf(area) < 1e-6f)
            continue;
        const MadeImage *im = f.texture >= 0 && f.texture < part.image_count ? &part.images[f.texture] : nullptr;
        int32_t ra = (int32_t)floorf(fminf(sy[0], fminf(sy[1], sy[2]))), rb = (int32_t)ceilf(fmaxf(sy[0], fmaxf(sy[1], sy[2])));
        int32_t ca0 = (int32_t)floorf(fminf(sx[0], fminf(sx[1], sx[2]))), cb = (int32_t)ceilf(fmaxf(sx[0], fmaxf(sx[1], sx[2])));
        ra = ra < 0 ? 0 : ra, ca0 = ca0 < 0 ? 0 : ca0;
        rb = rb > last_row ? last_row : rb, cb = cb > width - 1 ? width - 1 : cb;
        for (int32_t y = ra; y <= rb; y++)
            for (int32_t x = ca0; x <= cb; x++) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
                const float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
                const float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                const float z = w0 * sz[0] + w1 * sz[1] + w2 * sz[2];
                float &d = depth[y * width + x];
                if (!(z < d))
                    continue;
                int64_t tex = 0x808080;
                if (im) {
                    const float u = w0 * (f.uv[0] & 255) + w1 * (f.uv[1] & 255) + w2 * (f.uv[2] & 255);
                    const float v = w0 * (f.uv[0] >> 8) + w1 * (f.uv[1] >> 8) + w2 * (f.uv[2] >> 8);
                    tex = texel(*im, (int32_t)u, (int32_t)v);
                    if (tex < 0)
                        continue; // a clear texel leaves the pixel and its depth
                }
                int32_t ch[3];
                for (int32_t k = 0; k < 3; k++) {
                    const float vc = w0 * f.colours[k] + w1 * f.colours[3 + k] + w2 * f.colours[6 + k];
                    ch[k] = (int32_t)(vc * (float)((tex >> (8 * k)) & 255) / 128.0f);
                }
                out[y * width + x] = rgba(ch[0], ch[1], ch[2], 255);
                d = z;
            }
    }
    free(depth);
    hm_part_free(&part);
    return 1;
}

void faces_halve(const uint32_t *in, int32_t width, int32_t height, uint32_t *out, int32_t stride)
{
    for (int32_t y = 0; y < height / 2; y++)
        for (int32_t x = 0; x < width / 2; x++) {
            uint32_t sum[3] = {}, alpha = 0;
            for (int32_t k = 0; k < 4; k++) {
                const uint32_t p = in[(2 * y + k / 2) * width + 2 * x + k % 2], a = p >> 24;
                for (int32_t c = 0; c < 3; c++)
                    sum[c] += (p >> (8 * c) & 255) * a;
                alpha += a;
            }
            out[y * stride + x] = alpha ? rgba((int32_t)(sum[0] / alpha), (int32_t)(sum[1] / alpha),
                                                (int32_t)(sum[2] / alpha), (int32_t)(alpha / 4))
                                        : 0;
        }
}

void faces_outline(uint32_t *pixels, int32_t width, int32_t height)
{
    uint8_t *seen = (uint8_t *)calloc((size_t)width * (size_t)height, 1);
    if (!seen)
        return;
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) {
            int near = 0;
            for (int32_t dy = -2; dy <= 2 && !near; dy++)
                for (int32_t dx = -2; dx <= 2 && !near; dx++) {
                    const int32_t u = x + dx, v = y + dy;
                    near = u >= 0 && v >= 0 && u < width && v < height && (pixels[v * width + u] >> 24) > 0;
                }
            seen[y * width + x] = (uint8_t)near;
        }
    for (int32_t i = 0; i < width * height; i++) {
        const uint32_t p = pixels[i], a = p >> 24;
        if (a >= 255 || !seen[i])
            continue;
        const int32_t d = (int32_t)(((255 - a) * 4) * 12339 >> 20);
        pixels[i] = rgba(d + (int32_t)((p & 255) * a / 255), d + (int32_t)((p >> 8 & 255) * a / 255),
                         d + (int32_t)((p >> 16 & 255) * a / 255), 255);
    }
    free(seen);
}

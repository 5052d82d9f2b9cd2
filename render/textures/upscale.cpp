// The edge-preserving 2x scaler and the 4x built on it. Integer-only: the same texels give the
// same picture on every machine.
#include "render/textures/upscale.h"

#include <cstdlib>

namespace {

inline int32_t chan(uint32_t t, int32_t shift)
{
    return (int32_t)((t >> shift) & 0xFF);
}

inline int32_t iabs(int32_t v)
{
    return v < 0 ? -v : v;
}

} // namespace

int32_t texels_similar(uint32_t a, uint32_t b)
{
    if (a == b)
        return 1;
    // Alpha has to match exactly, so a half-transparent texel (128) is never taken as like an
    // opaque one (255), whatever their colours.
    if ((a >> 24) != (b >> 24))
        return 0;
    if ((a >> 24) == 0)
        return 1; // fully transparent texels are all alike
    int32_t dr = chan(a, 0) - chan(b, 0);
    int32_t dg = chan(a, 8) - chan(b, 8);
    int32_t db = chan(a, 16) - chan(b, 16);
    // The luma weights add up to 256, so the shift brings y back to channel scale, while the
    // weights of u and v each add up to 0. A pure grey step of 40 in all three channels gives y =
    // 40, u = 0, v = 0 and passes; a step of 49 fails on y alone.
    int32_t y = (77 * dr + 150 * dg + 29 * db) >> 8;
    int32_t u = (128 * db - 43 * dr - 85 * dg) >> 8;
    int32_t v = (128 * dr - 107 * dg - 21 * db) >> 8;
    return iabs(y) <= 48 && iabs(u) <= 12 && iabs(v) <= 12;
}

void double_it(const uint32_t *texels, int32_t w, int32_t h, uint32_t *out)
{
    if (!texels || !out || w <= 0 || h <= 0)
        return;
    const int32_t ow = 2 * w;
    for (int32_t y = 0; y < h; y++) {
        const uint32_t *row = texels + (size_t)y * w;
        // At a border the texel itself stands in for the missing neighbour, so nothing outside the
        // picture is read.
        const uint32_t *above = y > 0 ? row - w : row;
        const uint32_t *below = y + 1 < h ? row + w : row;
        uint32_t *o0 = out + (size_t)(2 * y) * ow;
        uint32_t *o1 = o0 + ow;
        for (int32_t x = 0; x < w; x++) {
            uint32_t e = row[x];
            uint32_t b = above[x], hh = below[x];
            uint32_t d = x > 0 ? row[x - 1] : e;
            uint32_t f = x + 1 < w ? row[x + 1] : e;
            uint32_t r0 = e, r1 = e, r2 = e, r3 = e;
            // A texel whose opposite neighbours are alike lies in a flat area or on a straight
            // line and is simply repeated. Otherwise each corner takes a side neighbour's colour
            // where the two neighbours touching it agree: with left and above red, right and below
            // blue, r0 turns red, r3 blue, and r1 and r2 keep e.
            if (!texels_similar(b, hh) && !texels_similar(d, f)) {
                r0 = texels_similar(d, b) ? d : e;
                r1 = texels_similar(b, f) ? f : e;
                r2 = texels_similar(d, hh) ? d : e;
                r3 = texels_similar(hh, f) ? f : e;
            }
            o0[2 * x] = r0;
            o0[2 * x + 1] = r1;
            o1[2 * x] = r2;
            o1[2 * x + 1] = r3;
        }
    }
}

void upscale_texels(const uint32_t *texels, int32_t w, int32_t h, uint32_t *out, int32_t factor)
{
    if (!texels || !out || w <= 0 || h <= 0)
        return;
    if (factor == 2) {
        double_it(texels, w, h, out);
        return;
    }
    // Room for 2w x 2h texels; the size_t factor comes first so that the product isn't worked in
    // 32-bit int on a 64-bit build.
    uint32_t *half = (uint32_t *)malloc((size_t)4 * w * h * sizeof(uint32_t));
    if (!half)
        return;
    double_it(texels, w, h, half);
    double_it(half, 2 * w, 2 * h, out);
    free(half);
}

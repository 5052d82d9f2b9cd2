// Pack pictures into paletted textures: the box filter, then the median cut (palette_of).
//
// The cut: all used 15-bit colours start in one box; while there are fewer boxes than colours
// (and than 255), the box whose widest channel times its pixel count scores highest (the first
// on ties) is sorted along that channel and split where the running pixel count passes half
// of its pixels. Each box's entry is the pixel-weighed mean of its colours.
#include "heroes/make/pack_texture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

enum { COLOURS = 32768, MAX_BOXES = 255 };

struct Box {
    int32_t first, end; // a range of Colours
    int64_t pixels;
};

int32_t Counts[COLOURS];
uint16_t Colours[COLOURS];
uint16_t PaletteOf[COLOURS];
int by_axis;

int32_t channel(uint16_t c, int axis)
{
    return c >> (5 * axis) & 31;
}

int64_t box_pixels(const Box &b)
{
    int64_t n = 0;
    for (int32_t i = b.first; i < b.end; i++)
        n += Counts[Colours[i]];
    return n;
}

// The widest channel of a box (red, then green or blue only when strictly wider) and its range.
int widest(const Box &b, int32_t *range)
{
    int32_t lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    for (int32_t i = b.first; i < b.end; i++)
        for (int a = 0; a < 3; a++) {
            const int32_t v = channel(Colours[i], a);
            lo[a] = std::min(lo[a], v), hi[a] = std::max(hi[a], v);
        }
    int axis = 0;
    for (int a = 1; a < 3; a++)
        if (hi[a] - lo[a] > hi[axis] - lo[axis])
            axis = a;
    *range = hi[axis] - lo[axis];
    return axis;
}

int32_t palette_of(int32_t used, Box *boxes)
{
    if (used == 0)
        return 0;
    int32_t count = 1;
    boxes[0] = {0, used, 0};
    boxes[0].pixels = box_pixels(boxes[0]);
    const int32_t want = std::min(used, (int32_t)MAX_BOXES);
    while (count < want) {
        int32_t best = -1, best_axis = 0;
        int64_t best_score = 0;
        for (int32_t i = 0; i < count; i++) {
            if (boxes[i].end - boxes[i].first < 2)
                continue;
            int32_t range;
            const int axis = widest(boxes[i], &range);
            const int64_t score = (int64_t)range * boxes[i].pixels;
            if (score > best_score)
                best = i, best_score = score, best_axis = axis;
        }
        if (best < 0)
            break;
        Box &b = boxes[best];
        by_axis = best_axis;
        std::sort(Colours + b.first, Colours + b.end, [](uint16_t x, uint16_t y) { return cmp_axis(x, y) < 0; });
        const int64_t half = b.pixels / 2;
        int32_t split = b.end - 1;
        int64_t run = 0;
        for (int32_t i = b.first; i < b.end - 1; i++) {
            run += Counts[Colours[i]];
            if (run > half) {
                split = i == b.first ? i + 1 : i;
                break;
            }
        }
        boxes[count] = {split, b.end, 0};
        b.end = split;
        b.pixels = box_pixels(b);
        boxes[count].pixels = box_pixels(boxes[count]);
        count++;
    }
    return count;
}

uint16_t box_colour(const Box &b)
{
    int64_t sum[3] = {};
    for (int32_t i = b.first; i < b.end; i++)
        for (int a = 0; a < 3; a++)
            sum[a] += (int64_t)channel(Colours[i], a) * Counts[Colours[i]];
    const int64_t n = b.pixels > 0 ? b.pixels : 1;
    uint16_t c = 0x8000;
    for (int a = 0; a < 3; a++)
        c |= (uint16_t)((2 * sum[a] + n) / (2 * n)) << (5 * a);
    return c;
}

} // namespace

int cmp_axis(uint16_t a, uint16_t b)
{
    return channel(a, by_axis) - channel(b, by_axis);
}

int32_t pack_texture_size(int32_t side)
{
    int32_t s = 8;
    while (s < 256 && side >= 2 * s)
        s *= 2;
    return s;
}

int pack_texture_make(const uint32_t *pixels, int32_t w, int32_t h, MadeImage *out)
{
    memset(out, 0, sizeof *out);
    if (!pixels || w <= 0 || h <= 0)
        return 0;
    const int32_t W = pack_texture_size(w), H = pack_texture_size(h);
    uint32_t *small = (uint32_t *)malloc((size_t)W * H * 4);
    uint8_t *bytes = (uint8_t *)malloc((size_t)W * H);
    if (!small || !bytes) {
        free(small);
        free(bytes);
        return 0;
    }
    for (int32_t y = 0; y < H; y++) {
        const int32_t y0 = (int32_t)((int64_t)h * y / H);
        const int32_t y1 = std::min((int32_t)std::max((int64_t)h * (y + 1) / H, (int64_t)y0 + 1), h);
        for (int32_t x = 0; x < W; x++) {
            const int32_t x0 = (int32_t)((int64_t)w * x / W);
            const int32_t x1 = std::min((int32_t)std::max((int64_t)w * (x + 1) / W, (int64_t)x0 + 1), w);
            uint64_t sum[4] = {};
            for (int32_t sy = y0; sy < y1; sy++)
                for (int32_t sx = x0; sx < x1; sx++) {
                    const uint32_t p = pixels[(size_t)sy * w + sx];
                    for (int c = 0; c < 4; c++)
                        sum[c] += p >> (8 * c) & 0xFF;
                }
            const uint64_t n = (uint64_t)(y1 - y0) * (uint64_t)(x1 - x0);
            uint32_t p = 0;
            for (int c = 0; c < 4; c++)
                p |= (uint32_t)(sum[c] / n) << (8 * c);
            small[(size_t)y * W + x] = p;
        }
    }
    memset(Counts, 0, sizeof Counts);
    auto colour15 = [](uint32_t p) {
        return (uint16_t)((p & 0xFF) >> 3 | ((p >> 8 & 0xFF) >> 3) << 5 | ((p >> 16 & 0xFF) >> 3) << 10);
    };
    for (int32_t i = 0; i < W * H; i++)
        if ((small[i] >> 24) >= 128)
            Counts[colour15(small[i])]++;
    int32_t used = 0;
    for (int32_t c = 0; c < COLOURS; c++)
        if (Counts[c])
            Colours[used++] = (uint16_t)c;
    static Box boxes[MAX_BOXES + 1];
    const int32_t count = palette_of(used, boxes);
    for (int32_t b = 0; b < count; b++) {
        out->colours[b + 1] = box_colour(boxes[b]);
        for (int32_t i = boxes[b].first; i < boxes[b].end; i++)
            PaletteOf[Colours[i]] = (uint16_t)b;
    }
    for (int32_t i = 0; i < W * H; i++)
        bytes[i] = (small[i] >> 24) >= 128 ? (uint8_t)(PaletteOf[colour15(small[i])] + 1) : 0;
    free(small);
    out->width = W / 2;
    out->height = H;
    out->depth = 1;
    out->pixels = bytes;
    out->colour_count = 256;
    return 1;
}

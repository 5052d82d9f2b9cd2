// The game's texels in the atlas: their hash, their decoding into RGBA, the finishing of a
// rectangle (colours spread under transparent texels, the border) and the blending of the seams
// between pictures the game builds from several images side by side.
//
// Trusted: the makers have checked sizes (1..1024) and bits; texels and palettes come from
// loaded texture files, whose records the drawing layer checked against their blocks.
#include <cstddef>
#include <cstring>

#include "render/textures/atlas_local.h"

namespace atlas {

int32_t row_bytes(int32_t width, int32_t bits)
{
    if (bits == 4)
        return ((width + 3) / 2) & ~1;
    if (bits == 8)
        return (width + 1) & ~1;
    return width * 2;
}

uint64_t fnv(uint64_t hash, const uint8_t *bytes, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

uint64_t content_hash(const uint8_t *texels, int32_t w, int32_t h, int32_t bits, const uint16_t *palette)
{
    uint64_t hash = fnv(0xcbf29ce484222325ull, texels, (size_t)row_bytes(w, bits) * h);
    if (palette)
        hash = fnv(hash, (const uint8_t *)palette, bits == 8 ? 512 : 32);
    return hash;
}

namespace {

inline uint32_t five(uint32_t v)
{
    return v * 255 / 31;
}

inline uint16_t read16(const uint8_t *p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

inline uint32_t texel_at(const uint8_t *row, int32_t x, int32_t bits, const uint16_t *palette)
{
    if (bits == 16)
        return decode_colour(read16(row + 2 * x), 0);
    if (!palette)
        return 0xFFFFFFFFu; // no palette: white
    int32_t index = bits == 4 ? (x & 1 ? row[x >> 1] >> 4 : row[x >> 1] & 15) : row[x];
    return decode_colour(read16((const uint8_t *)(palette + index)), 1);
}

inline int32_t ch(uint32_t t, int32_t c)
{
    return (int32_t)((t >> (8 * c)) & 0xFF);
}

inline int32_t iabs(int32_t v)
{
    return v < 0 ? -v : v;
}

} // namespace

// A palette colour 0 is the console's transparent texel; a 16-bit texel of 0 is opaque black.
uint32_t decode_colour(uint16_t colour, int32_t indexed)
{
    if (colour == 0)
        return indexed ? 0 : 0xFF000000u;
    uint32_t alpha = indexed && (colour & 0x8000) ? 128 : 255;
    return five(colour & 31) | five((colour >> 5) & 31) << 8 | five((colour >> 10) & 31) << 16 | alpha << 24;
}

void decode_rows(const uint8_t *texels, int32_t w, int32_t h, int32_t bits, const uint16_t *palette,
                 uint32_t *out, int32_t pitch)
{
    const int32_t rb = row_bytes(w, bits);
    for (int32_t y = 0; y < h; y++) {
        const uint8_t *row = texels + (size_t)rb * y;
        uint32_t *o = out + (size_t)pitch * y;
        for (int32_t x = 0; x < w; x++)
            o[x] = texel_at(row, x, bits, palette);
    }
}

uint32_t edge_texel(const TextureNeighbour &n, int32_t x, int32_t y)
{
    return texel_at(n.texels + (size_t)row_bytes(n.width, n.bits) * y, x, n.bits, n.palette);
}

void atlas_finish(int32_t width, int32_t height)
{
    const int32_t pitch = AtlasSize;
    uint32_t *in = AtlasPixels + (size_t)(ShelfY + 1) * pitch + ShelfX + 1;
    // Transparent texels take the colour of an opaque neighbour, so that filtering never pulls
    // black into a shape's edge. Only opaque texels are read, and their colours never change here,
    // so the spread is one texel deep.
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) {
            uint32_t &t = in[(size_t)y * pitch + x];
            if (t >> 24)
                continue;
            uint32_t from = 0;
            const int32_t dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
            for (int32_t i = 0; i < 4; i++) {
                int32_t nx = x + dx[i], ny = y + dy[i];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                uint32_t n = in[(size_t)ny * pitch + nx];
                if (n >> 24) {
                    from = n & 0xFFFFFF;
                    break;
                }
            }
            t = from; // alpha stays 0
        }
    for (int32_t y = 0; y < height; y++) {
        in[(size_t)y * pitch - 1] = in[(size_t)y * pitch];
        in[(size_t)y * pitch + width] = in[(size_t)y * pitch + width - 1];
    }
    uint32_t *first = in - 1;
    memcpy(first - pitch, first, sizeof(uint32_t) * (size_t)(width + 2));
    memcpy(first + (size_t)height * pitch, first + (size_t)(height - 1) * pitch, sizeof(uint32_t) * (size_t)(width + 2));
}

uint32_t join_edges(const TextureNeighbour *neighbours, int32_t w, int32_t h, int32_t sw, int32_t sh,
                    int32_t factor)
{
    const int32_t pitch = AtlasSize;
    uint32_t *in = AtlasPixels + (size_t)(ShelfY + 1) * pitch + ShelfX + 1;
    auto at = [&](int32_t x, int32_t y) -> uint32_t & { return in[(ptrdiff_t)y * pitch + x]; };
    uint32_t joined = 0;
    for (int32_t j = 0; j < 4; j++) {
        const TextureNeighbour &n = neighbours[j];
        if (!n.texels || n.width <= 0 || n.height <= 0 || (n.bits != 4 && n.bits != 8 && n.bits != 16))
            continue;
        const bool across = j < 2; // left or right: the edge runs down a column
        if (across ? n.height != h : n.width != w)
            continue;
        const int32_t length = across ? sh : sw;
        const int32_t deep = across ? sw : sh;
        const int32_t unscaled = across ? h : w;
        int32_t d = 4 * (factor > 1 ? factor : 1);
        if (deep / 2 < d)
            d = deep / 2;
        const int32_t stepx = j == 0 ? 1 : j == 1 ? -1 : 0;
        const int32_t stepy = j == 2 ? 1 : j == 3 ? -1 : 0;
        for (int32_t i = 0; i < length; i++) {
            const int32_t s = unscaled * i / length;
            uint32_t p = j == 0   ? edge_texel(n, n.width - 1, s)
                         : j == 1 ? edge_texel(n, 0, s)
                         : j == 2 ? edge_texel(n, s, n.height - 1)
                                  : edge_texel(n, s, 0);
            const int32_t ex = j == 0 ? 0 : j == 1 ? sw - 1 : i;
            const int32_t ey = j == 2 ? 0 : j == 3 ? sh - 1 : i;
            const uint32_t q = at(ex, ey);
            if (!(p >> 24) || !(q >> 24))
                continue;
            if (iabs(ch(p, 0) - ch(q, 0)) + iabs(ch(p, 1) - ch(q, 1)) + iabs(ch(p, 2) - ch(q, 2)) > 240)
                continue;
            for (int32_t k = 0; k < d; k++) {
                uint32_t &t = at(ex + stepx * k, ey + stepy * k);
                if (!(t >> 24))
                    break;
                uint32_t out = t & 0xFF000000u;
                for (int32_t c = 0; c < 3; c++) {
                    int32_t v = ch(t, c) + (ch(p, c) - ch(q, c)) * (d - k) / (2 * d);
                    v = v < 0 ? 0 : v > 255 ? 255 : v;
                    out |= (uint32_t)v << (8 * c);
                }
                t = out;
            }
            at(ex - stepx, ey - stepy) = at(ex, ey); // the border follows the edge
        }
        joined |= 1u << j;
    }
    return joined;
}

} // namespace atlas

// Stand-in for the packing texture atlas: shelves at factor 1, decoding as the atlas decodes,
// a one-texel border copied from the edges, and the upload list. What it reads is bounded by
// the sizes the makers pass (at most 1024 texels a side; pictures no larger than the atlas).
#include "render/atlas.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t MaxDirty = 1024;
constexpr int32_t MaxSide = 1024;

uint32_t *Pixels;
int32_t Size;
int32_t ShelfX, ShelfY, ShelfH;
AtlasRect Dirty[MaxDirty];
int32_t NumDirty;

uint32_t channel(uint32_t five)
{
    return five * 255 / 31;
}

uint32_t decode_colour(uint16_t c, int32_t paletted)
{
    if (c == 0)
        return paletted ? 0u : 0xFF000000u; // a palette's 0 is see-through; a 16-bit 0 opaque black
    uint32_t alpha = paletted && (c & 0x8000) ? 128u : 255u;
    return channel(c & 31) | channel((c >> 5) & 31) << 8 | channel((c >> 10) & 31) << 16 | alpha << 24;
}

// A place of w x h texels with its border; 0 when even a new shelf doesn't take it.
int32_t take_place(int32_t w, int32_t h, int32_t *x, int32_t *y)
{
    if (!Pixels || w + 2 > Size || h + 2 > Size)
        return 0;
    if (ShelfX + w + 2 > Size) {
        ShelfY += ShelfH;
        ShelfX = 0;
        ShelfH = 0;
    }
    if (ShelfY + h + 2 > Size)
        return 0;
    *x = ShelfX + 1;
    *y = ShelfY + 1;
    ShelfX += w + 2;
    ShelfH = h + 2 > ShelfH ? h + 2 : ShelfH;
    return 1;
}

void queue(AtlasRect r)
{
    int32_t rows = 33554432 / (4 * r.width); // one upload carries at most 32 MiB
    if (r.height > rows) {
        for (int32_t y = 0; y < r.height; y += rows)
            queue({r.x, r.y + y, r.width, r.height - y < rows ? r.height - y : rows});
        return;
    }
    if (NumDirty < MaxDirty) {
        Dirty[NumDirty++] = r;
        return;
    }
    // Too many waiting: the whole atlas goes up in strips of at most 32 MiB.
    int32_t strip = 33554432 / (4 * Size);
    NumDirty = 0;
    for (int32_t y = 0; y < Size; y += strip)
        Dirty[NumDirty++] = {0, y, Size, Size - y < strip ? Size - y : strip};
}

// The border repeats the edge texels, so filtered sampling at an edge never reads a neighbour.
void finish(int32_t x, int32_t y, int32_t w, int32_t h)
{
    for (int32_t row = 0; row < h; row++) {
        uint32_t *line = Pixels + (size_t)(y + row) * (size_t)Size;
        line[x - 1] = line[x];
        line[x + w] = line[x + w - 1];
    }
    size_t bytes = (size_t)(w + 2) * 4;
    memcpy(Pixels + (size_t)(y - 1) * Size + x - 1, Pixels + (size_t)y * Size + x - 1, bytes);
    memcpy(Pixels + (size_t)(y + h) * Size + x - 1, Pixels + (size_t)(y + h - 1) * Size + x - 1, bytes);
    queue({x - 1, y - 1, w + 2, h + 2});
}

void set_rect(GfxTexRect *rect, int32_t x, int32_t y, float per_u, float per_v)
{
    rect->u_offset = (float)x / (float)Size;
    rect->v_offset = (float)y / (float)Size;
    rect->u_scale = per_u / (float)Size;
    rect->v_scale = per_v / (float)Size;
    rect->joined = 0;
}

} // namespace

int32_t atlas_row_bytes(int32_t w, int32_t bits)
{
    if (bits == 4)
        return ((w + 3) / 2) & ~1;
    if (bits == 8)
        return (w + 1) & ~1;
    return w * 2;
}

int32_t atlas_make(int32_t size)
{
    if (Pixels && Size == size)
        return 1;
    atlas_free();
    Pixels = (uint32_t *)calloc((size_t)size * (size_t)size, 4);
    if (!Pixels)
        return 0;
    Size = size;
    atlas_empty();
    return 1;
}

void atlas_free()
{
    free(Pixels);
    Pixels = nullptr;
    Size = 0;
    NumDirty = 0;
}

int32_t atlas_ready()
{
    return Pixels != nullptr;
}

int32_t atlas_size()
{
    return Size;
}

uint32_t *atlas_pixels()
{
    return Pixels;
}

void atlas_empty()
{
    ShelfX = ShelfY = ShelfH = 0;
}

int32_t atlas_place(GfxTexRect *rect, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                    const uint16_t *palette)
{
    int32_t x = 0, y = 0;
    if (!texels || w <= 0 || h <= 0 || w > MaxSide || h > MaxSide || !take_place(w, h, &x, &y))
        return 0;
    int32_t row_bytes = atlas_row_bytes(w, bits);
    for (int32_t row = 0; row < h; row++) {
        const uint8_t *src = texels + (size_t)row * (size_t)row_bytes;
        uint32_t *dst = Pixels + (size_t)(y + row) * (size_t)Size + x;
        for (int32_t i = 0; i < w; i++) {
            if (bits == 16) {
                dst[i] = decode_colour((uint16_t)(src[2 * i] | src[2 * i + 1] << 8), 0);
                continue;
            }
            int32_t index = bits == 4 ? (i & 1 ? src[i / 2] >> 4 : src[i / 2] & 15) : src[i];
            dst[i] = palette ? decode_colour(palette[index], 1) : 0xFFFFFFFFu;
        }
    }
    set_rect(rect, x, y, 1.0f, 1.0f);
    finish(x, y, w, h);
    return 1;
}

int32_t atlas_place_art(GfxTexRect *rect, const uint8_t *rgba, int32_t pixel_w, int32_t pixel_h, int32_t texel_w,
                        int32_t texel_h)
{
    int32_t x = 0, y = 0;
    if (!rgba || pixel_w <= 0 || pixel_h <= 0 || texel_w <= 0 || texel_h <= 0 || !take_place(pixel_w, pixel_h, &x, &y))
        return 0;
    for (int32_t row = 0; row < pixel_h; row++)
        memcpy(Pixels + (size_t)(y + row) * (size_t)Size + x, rgba + (size_t)row * (size_t)pixel_w * 4,
               (size_t)pixel_w * 4);
    set_rect(rect, x, y, (float)pixel_w / (float)texel_w, (float)pixel_h / (float)texel_h);
    finish(x, y, pixel_w, pixel_h);
    return 1;
}

int32_t atlas_pending()
{
    return NumDirty;
}

AtlasRect atlas_dirty(int32_t i)
{
    return i >= 0 && i < NumDirty ? Dirty[i] : AtlasRect{0, 0, 0, 0};
}

void atlas_uploaded(int32_t n)
{
    if (n <= 0)
        return;
    if (n >= NumDirty) {
        NumDirty = 0;
        return;
    }
    memmove(Dirty, Dirty + n, sizeof(AtlasRect) * (size_t)(NumDirty - n));
    NumDirty -= n;
}

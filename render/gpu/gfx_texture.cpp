// The renderer's texture makers. While the atlas exists (the renderer is up) each is the atlas's
// maker of the same name: the texels are decoded, upscaled and packed at once (the game's blocks
// move, so its texels are never read later) and the handle names the texture's rectangle there.
// Without a renderer each answers with a record of what it was asked for, cached by id and maker
// until the textures are forgotten, so that the same id gives the same handle; nothing is
// decoded (the draw bridge's tests read these records).
#include <cstddef>
#include <cstring>

#include "render/textures/atlas.h"
#include "render/gpu/gfx_record.h"

namespace {

constexpr int32_t MaxMade = 16384;
GfxTexMade Made[MaxMade];
int32_t NumMade;
int32_t Slots[MaxMade]; // index + 1 into Made by id, 0 free

TextureHandle handle(GfxTexMade *t)
{
    return t ? &t->rect : nullptr;
}

GfxTexMade *make(int32_t maker, uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                 const uint16_t *palette)
{
    if (!texels || w <= 0 || h <= 0)
        return nullptr;
    uint32_t slot = 0;
    if (id) {
        slot = (uint32_t)(((id + (uint64_t)maker) * 0x9E3779B97F4A7C15ull) >> 50);
        for (int32_t probe = 0; probe < MaxMade; probe++, slot = (slot + 1) & (MaxMade - 1)) {
            int32_t i = Slots[slot] - 1;
            if (i < 0)
                break;
            if (Made[i].id == id && Made[i].maker == maker)
                return &Made[i];
        }
    }
    if (NumMade >= MaxMade / 2)
        gfx_textures_reset(); // full: start again, as an emptied atlas does
    if (id)
        Slots[slot] = NumMade + 1;
    GfxTexMade &t = Made[NumMade++];
    memset(&t, 0, sizeof t);
    t.rect = {0.0f, 0.0f, 1.0f, 1.0f, maker == TEX_SHARP, w, h, 0};
    t.maker = maker;
    t.id = id;
    t.texels = texels;
    t.palette = palette;
    t.bits = bits;
    return &t;
}

} // namespace

int32_t GfxTexturesForgotten;

void gfx_textures_reset()
{
    NumMade = 0;
    memset(Slots, 0, sizeof Slots);
}

// Only a recorded handle has a record; an atlas handle (or none) gives null.
const GfxTexMade *gfx_texture_made(TextureHandle handle)
{
    const uintptr_t at = (uintptr_t)handle - offsetof(GfxTexMade, rect);
    const uintptr_t first = (uintptr_t)&Made[0];
    if (!handle || at < first || at >= (uintptr_t)&Made[MaxMade] || (at - first) % sizeof(GfxTexMade))
        return nullptr;
    return (const GfxTexMade *)at;
}

TextureHandle gfx_texture(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                          const uint16_t *palette)
{
    if (atlas_ready())
        return atlas_texture(id, texels, w, h, bits, palette);
    return handle(make(TEX_DEFAULT, id, texels, w, h, bits, palette));
}

TextureHandle gfx_texture_plain(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                const uint16_t *palette)
{
    if (atlas_ready())
        return atlas_texture_plain(id, texels, w, h, bits, palette);
    return handle(make(TEX_PLAIN_MAKER, id, texels, w, h, bits, palette));
}

TextureHandle gfx_texture_sharp(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                const uint16_t *palette)
{
    if (atlas_ready())
        return atlas_texture_sharp(id, texels, w, h, bits, palette);
    return handle(make(TEX_SHARP, id, texels, w, h, bits, palette));
}

TextureHandle gfx_texture_icon(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                               const uint16_t *palette)
{
    if (atlas_ready())
        return atlas_texture_icon(id, texels, w, h, bits, palette);
    return handle(make(TEX_ICON, id, texels, w, h, bits, palette));
}

TextureHandle gfx_texture_joined(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                 const uint16_t *palette, const TextureNeighbour neighbours[4])
{
    if (atlas_ready())
        return atlas_texture_joined(id, texels, w, h, bits, palette, neighbours);
    GfxTexMade *t = make(TEX_JOINED, id, texels, w, h, bits, palette);
    if (t && neighbours)
        memcpy(t->neighbours, neighbours, sizeof t->neighbours);
    return handle(t);
}

TextureHandle gfx_texture_scrolled(uint64_t id, const uint8_t *rows, const uint8_t *texels, int32_t scroll,
                                   int32_t w, int32_t h, int32_t bits, const uint16_t *palette,
                                   const TextureNeighbour *neighbours)
{
    if (atlas_ready())
        return atlas_texture_scrolled(id, rows, texels, scroll, w, h, bits, palette, neighbours);
    GfxTexMade *t = make(TEX_SCROLLED, id, texels, w, h, bits, palette);
    if (!t)
        return nullptr;
    t->rows = rows;
    t->scroll = scroll;
    if (neighbours)
        memcpy(t->neighbours, neighbours, sizeof t->neighbours);
    return &t->rect;
}

TextureHandle gfx_texture_art(uint64_t id, const uint8_t *rgba, int32_t pixel_w, int32_t pixel_h, int32_t texel_w,
                              int32_t texel_h)
{
    if (atlas_ready())
        return atlas_texture_art(id, rgba, pixel_w, pixel_h, texel_w, texel_h);
    GfxTexMade *t = make(TEX_ART, id, rgba, pixel_w, pixel_h, 32, nullptr);
    if (!t)
        return nullptr;
    t->rect.width = texel_w;
    t->rect.height = texel_h;
    return &t->rect;
}

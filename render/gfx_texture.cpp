// The renderer's texture makers: each answers with a record of what it was asked for, cached by
// id and maker until the textures are forgotten, so that the same id gives the same handle.
// While the renderer is up the texels are decoded into the atlas at once (the game's blocks
// move, so its texels are never read later), and a texture asked for under id 0 or a new id is
// found again by its content; without a renderer nothing is decoded.
#include <cstring>

#include "render/atlas.h"
#include "render/gfx_record.h"

void gfx_textures_reset();

namespace {

constexpr int32_t MaxMade = 16384;
GfxTexMade Made[MaxMade];
uint64_t MadeHash[MaxMade]; // content hash of each record, while the renderer is up
int32_t NumMade;
int32_t Slots[MaxMade]; // index + 1 into Made by id, 0 free

uint64_t fnv(uint64_t h, const uint8_t *bytes, size_t n)
{
    for (size_t i = 0; i < n; i++)
        h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

uint64_t content_hash(int32_t maker, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                      const uint16_t *palette)
{
    size_t bytes = maker == TEX_ART ? (size_t)w * (size_t)h * 4 : (size_t)atlas_row_bytes(w, bits) * (size_t)h;
    uint64_t hash = fnv(0xcbf29ce484222325ull, texels, bytes);
    if (palette)
        hash = fnv(hash, (const uint8_t *)palette, bits == 8 ? 512 : 32);
    return hash ^ (uint64_t)maker * 0x9E3779B97F4A7C15ull;
}

// Decodes the record's texels into the atlas: 0 when it is full.
int32_t place(GfxTexMade *t, const uint8_t *texels, int32_t w, int32_t h, int32_t texel_w, int32_t texel_h)
{
    if (t->maker == TEX_ART)
        return atlas_place_art(&t->rect, texels, w, h, texel_w, texel_h);
    return atlas_place(&t->rect, texels, w, h, t->bits, t->palette);
}

TextureHandle handle(GfxTexMade *t)
{
    return t ? &t->rect : nullptr;
}

uint32_t id_slot(uint64_t id, int32_t maker)
{
    return (uint32_t)(((id + (uint64_t)maker) * 0x9E3779B97F4A7C15ull) >> 50);
}

GfxTexMade *new_record(int32_t maker, uint64_t id, uint32_t slot, uint64_t hash, const uint8_t *texels,
                       int32_t bits, const uint16_t *palette)
{
    if (NumMade >= MaxMade / 2)
        gfx_textures_reset(); // full: start again, as an emptied atlas does
    if (id)
        Slots[slot] = NumMade + 1;
    MadeHash[NumMade] = hash;
    GfxTexMade *t = &Made[NumMade++];
    memset(t, 0, sizeof *t);
    t->maker = maker;
    t->id = id;
    t->texels = texels;
    t->palette = palette;
    t->bits = bits;
    return t;
}

// The record for (maker, id): the cached one, else, while the renderer is up, one with the same
// content, else a new one, decoded from pixels (the shown rows of a scrolled texture, else the
// texels). A picture (TEX_ART) is w x h RGBA pixels shown as texel_w x texel_h.
GfxTexMade *make(int32_t maker, uint64_t id, const uint8_t *texels, const uint8_t *pixels, int32_t w, int32_t h,
                 int32_t bits, const uint16_t *palette, int32_t texel_w, int32_t texel_h)
{
    if (!texels || !pixels || w <= 0 || h <= 0)
        return nullptr;
    uint32_t slot = 0;
    if (id) {
        slot = id_slot(id, maker);
        for (int32_t probe = 0; probe < MaxMade; probe++, slot = (slot + 1) & (MaxMade - 1)) {
            int32_t i = Slots[slot] - 1;
            if (i < 0)
                break;
            if (Made[i].id == id && Made[i].maker == maker)
                return &Made[i];
        }
    }
    uint64_t hash = 0;
    if (atlas_ready()) {
        if (maker != TEX_ART && ((bits != 4 && bits != 8 && bits != 16) || w > 1024 || h > 1024))
            return nullptr;
        hash = content_hash(maker, pixels, w, h, bits, palette);
        for (int32_t i = NumMade - 1; i >= 0; i--)
            if (MadeHash[i] == hash && Made[i].maker == maker && Made[i].rect.width == texel_w &&
                Made[i].rect.height == texel_h && Made[i].bits == bits) {
                if (id)
                    Slots[slot] = i + 1;
                return &Made[i];
            }
    }
    GfxTexMade *t = new_record(maker, id, slot, hash, texels, bits, palette);
    if (atlas_ready() && !place(t, pixels, w, h, texel_w, texel_h)) {
        // The atlas is full: it starts again empty, with this texture as its first.
        gfx_textures_reset();
        t = new_record(maker, id, id ? id_slot(id, maker) : 0, hash, texels, bits, palette);
        if (id)
            Slots[id_slot(id, maker)] = 1;
        if (!place(t, pixels, w, h, texel_w, texel_h)) {
            NumMade = 0;
            if (id)
                Slots[id_slot(id, maker)] = 0;
            return nullptr; // larger than the whole atlas
        }
    } else if (!atlas_ready()) {
        t->rect.u_scale = t->rect.v_scale = 1.0f;
    }
    t->rect.point_sampled = maker == TEX_SHARP;
    t->rect.width = texel_w;
    t->rect.height = texel_h;
    return t;
}

} // namespace

int32_t GfxTexturesForgotten;

void gfx_textures_reset()
{
    NumMade = 0;
    atlas_empty();
    memset(Slots, 0, sizeof Slots);
}

const GfxTexMade *gfx_texture_made(TextureHandle handle)
{
    return (const GfxTexMade *)handle;
}

TextureHandle gfx_texture(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                          const uint16_t *palette)
{
    return handle(make(TEX_DEFAULT, id, texels, texels, w, h, bits, palette, w, h));
}

TextureHandle gfx_texture_plain(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                const uint16_t *palette)
{
    return handle(make(TEX_PLAIN_MAKER, id, texels, texels, w, h, bits, palette, w, h));
}

TextureHandle gfx_texture_sharp(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                const uint16_t *palette)
{
    return handle(make(TEX_SHARP, id, texels, texels, w, h, bits, palette, w, h));
}

TextureHandle gfx_texture_icon(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                               const uint16_t *palette)
{
    return handle(make(TEX_ICON, id, texels, texels, w, h, bits, palette, w, h));
}

TextureHandle gfx_texture_joined(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                 const uint16_t *palette, const TextureNeighbour neighbours[4])
{
    GfxTexMade *t = make(TEX_JOINED, id, texels, texels, w, h, bits, palette, w, h);
    if (t && neighbours)
        memcpy(t->neighbours, neighbours, sizeof t->neighbours);
    return handle(t);
}

TextureHandle gfx_texture_scrolled(uint64_t id, const uint8_t *rows, const uint8_t *texels, int32_t scroll,
                                   int32_t w, int32_t h, int32_t bits, const uint16_t *palette,
                                   const TextureNeighbour *neighbours)
{
    GfxTexMade *t = make(TEX_SCROLLED, id, texels, rows ? rows : texels, w, h, bits, palette, w, h);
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
    if (texel_w <= 0 || texel_h <= 0)
        return nullptr;
    return handle(make(TEX_ART, id, rgba, rgba, pixel_w, pixel_h, 32, nullptr, texel_w, texel_h));
}

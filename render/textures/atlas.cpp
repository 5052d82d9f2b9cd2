// The atlas's memory copy, its records, the id cache, shelf packing and the upload list.
//
// Policy: the atlas only grows until it is full, then starts again. Textures go left to right on
// shelves, each shelf as tall as its tallest texture; every texture keeps one texel of border on
// each side (a copy of its edge), so filtered sampling never reads a neighbour. When the next
// texture fits neither at the right of the shelf nor on a new shelf below, or when the 16384
// records are used, the atlas empties: the generation counts up, so that every cached id misses
// and is made again. Handles given out before stay readable (the records are never freed) but
// may name other textures once the atlas has emptied.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/textures/atlas_local.h"

namespace atlas {

int32_t AtlasSize;
uint32_t *AtlasPixels;
GfxTexture Textures[AtlasMaxTextures];
int32_t NumTextures;
int32_t ShelfX, ShelfY, ShelfH;
IdCacheEntry IdCache[AtlasIdSlots];
int32_t IdGen = 1;
DirtyRect Dirty[AtlasMaxDirty];
int32_t NumDirty;
int32_t Upscale = 1, Smooth, Icons, PackGeneration;

namespace {

const AtlasPacks TexturePacks = {texpack_active, texpack_has, texpack_drop, texpack_load, texpack_dumping,
                                 texpack_dump};

} // namespace

const AtlasPacks *Packs = &TexturePacks;

uint32_t id_slot(uint64_t id)
{
    return (uint32_t)((id * 0x9e3779b97f4a7c15ull) >> 48);
}

TextureHandle cached(uint64_t id)
{
    if (!id)
        return nullptr;
    const IdCacheEntry &e = IdCache[id_slot(id)];
    if (e.id == id && e.generation == IdGen && e.index >= 0 && e.index < NumTextures)
        return &Textures[e.index].rect;
    return nullptr;
}

void remember(uint64_t id, int32_t index)
{
    if (id)
        IdCache[id_slot(id)] = {id, IdGen, index};
}

int32_t place(int32_t sw, int32_t sh)
{
    // Bigger than the atlas with its border (a crisp icon above 1022 texels, say): it never fits.
    if (!AtlasPixels || sw <= 0 || sh <= 0 || sw + 2 > AtlasSize || sh + 2 > AtlasSize)
        return 0;
    if (NumTextures >= AtlasMaxTextures)
        atlas_empty();
    if (ShelfX + sw + 2 > AtlasSize) {
        ShelfY += ShelfH;
        ShelfX = 0;
        ShelfH = 0;
    }
    if (ShelfY + sh + 2 > AtlasSize)
        atlas_empty();
    return 1;
}

void advance(int32_t sw, int32_t sh)
{
    ShelfX += sw + 2;
    if (sh + 2 > ShelfH)
        ShelfH = sh + 2;
}

namespace {

// The whole atlas in strips of at most one transfer buffer each.
void dirty_everything()
{
    const int32_t s = (int32_t)(AtlasXferBytes / (4u * (uint32_t)AtlasSize));
    NumDirty = 0;
    for (int32_t y = 0; y < AtlasSize && NumDirty < AtlasMaxDirty; y += s)
        Dirty[NumDirty++] = {0, y, AtlasSize, AtlasSize - y < s ? AtlasSize - y : s};
}

} // namespace

void add_dirty(DirtyRect r)
{
    const int32_t rows = (int32_t)(AtlasXferBytes / (4u * (uint32_t)r.width));
    for (int32_t y = 0; y < r.height; y += rows) {
        if (NumDirty >= AtlasMaxDirty) {
            dirty_everything();
            return;
        }
        Dirty[NumDirty++] = {r.x, r.y + y, r.width, r.height - y < rows ? r.height - y : rows};
    }
}

} // namespace atlas

using namespace atlas;

int32_t atlas_size_for(const AtlasConfig &config)
{
    return config.upscale == 4 || config.packs_active ? 8192 : 4096;
}

int32_t atlas_init(const AtlasConfig &config)
{
    atlas_quit();
    const int32_t size = atlas_size_for(config);
    AtlasPixels = (uint32_t *)calloc((size_t)size * size, sizeof(uint32_t));
    if (!AtlasPixels)
        return 0;
    AtlasSize = size;
    Upscale = config.upscale;
    Smooth = config.smooth;
    Icons = config.icons;
    PackGeneration = config.pack_generation;
    memset(IdCache, 0, sizeof IdCache);
    IdGen = 1;
    NumTextures = ShelfX = ShelfY = ShelfH = 0;
    NumDirty = 0;
    return 1;
}

int32_t atlas_configure(const AtlasConfig &config)
{
    Icons = config.icons;
    if (!AtlasPixels)
        return 0;
    if (config.upscale == Upscale && config.smooth == Smooth && config.pack_generation == PackGeneration)
        return 0;
    Upscale = config.upscale;
    Smooth = config.smooth;
    PackGeneration = config.pack_generation;
    NumDirty = 0;
    int32_t result = 1;
    const int32_t size = atlas_size_for(config);
    if (size != AtlasSize) {
        uint32_t *pixels = (uint32_t *)calloc((size_t)size * size, sizeof(uint32_t));
        if (pixels) {
            free(AtlasPixels);
            AtlasPixels = pixels;
            AtlasSize = size;
            result = 2;
        } else {
            fprintf(stderr, "gfx: no memory for a texture atlas of %d texels square, so it stays %d\n", size,
                    AtlasSize);
        }
    }
    atlas_empty();
    return result;
}

void texture_scratch_free(); // atlas_make.cpp

void atlas_quit()
{
    free(AtlasPixels);
    AtlasPixels = nullptr;
    AtlasSize = 0;
    NumTextures = ShelfX = ShelfY = ShelfH = 0;
    NumDirty = 0;
    IdGen++;
    texture_scratch_free();
}

int32_t atlas_size()
{
    return AtlasSize;
}

uint32_t *atlas_pixels()
{
    return AtlasPixels;
}

void atlas_free()
{
    atlas_quit();
}

int32_t atlas_ready()
{
    return AtlasPixels != nullptr;
}

int32_t atlas_row_bytes(int32_t w, int32_t bits)
{
    return row_bytes(w, bits);
}

int32_t atlas_smooth()
{
    return Smooth;
}

int32_t atlas_sharp_icons()
{
    return Icons;
}

int32_t atlas_upscale()
{
    return Upscale;
}

void atlas_forget()
{
    IdGen++;
}

void atlas_empty()
{
    IdGen++;
    NumTextures = ShelfX = ShelfY = ShelfH = 0;
}

const GfxTexture *atlas_texture_of(TextureHandle handle)
{
    const uintptr_t at = (uintptr_t)handle - offsetof(GfxTexture, rect);
    const uintptr_t first = (uintptr_t)&Textures[0];
    if (!handle || at < first || at >= (uintptr_t)&Textures[AtlasMaxTextures] || (at - first) % sizeof(GfxTexture))
        return nullptr;
    return (const GfxTexture *)at;
}

int32_t atlas_textures()
{
    return NumTextures;
}

int32_t atlas_generation()
{
    return IdGen;
}

int32_t atlas_pending()
{
    return NumDirty;
}

DirtyRect atlas_pending_at(int32_t index)
{
    return index >= 0 && index < NumDirty ? Dirty[index] : DirtyRect{0, 0, 0, 0};
}

DirtyRect atlas_dirty(int32_t index)
{
    return atlas_pending_at(index);
}

void atlas_uploaded(int32_t n)
{
    n = n < 0 ? 0 : n > NumDirty ? NumDirty : n;
    memmove(Dirty, Dirty + n, sizeof(DirtyRect) * (size_t)(NumDirty - n));
    NumDirty -= n;
}

int32_t atlas_stage(uint8_t *xfer, uint32_t capacity, AtlasUpload *out, int32_t max)
{
    if (!xfer || !out || !AtlasPixels)
        return 0;
    int32_t n = 0;
    uint64_t packed = 0;
    while (n < NumDirty && n < max) {
        const DirtyRect &r = Dirty[n];
        const uint64_t pitch = 4ull * (uint32_t)r.width;
        const uint64_t bytes = pitch * (uint32_t)r.height;
        if (packed + bytes > capacity)
            break;
        for (int32_t row = 0; row < r.height; row++)
            memcpy(xfer + packed + pitch * row, AtlasPixels + (size_t)(r.y + row) * AtlasSize + r.x, pitch);
        out[n] = {r.x, r.y, r.width, r.height, (uint32_t)packed};
        packed += bytes;
        n++;
    }
    atlas_uploaded(n);
    return n;
}

int32_t atlas_upload(uint8_t *xfer, uint32_t capacity, void (*copy)(void *user, const AtlasUpload &up), void *user)
{
    static AtlasUpload staged[AtlasMaxDirty];
    const int32_t n = atlas_stage(xfer, capacity, staged, AtlasMaxDirty);
    for (int32_t i = 0; copy && i < n; i++)
        copy(user, staged[i]);
    return n;
}

void atlas_use_packs(const AtlasPacks *packs)
{
    Packs = packs ? packs : &TexturePacks;
}

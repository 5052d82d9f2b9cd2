// What the atlas's files share: its state, under the names the renderer's documents use, and
// the steps of making a texture.
#pragma once
#include <cstdint>

#include "render/textures/atlas.h"
#include "render/textures/texpack.h"

namespace atlas {

struct IdCacheEntry {
    uint64_t id;
    int32_t generation;
    int32_t index;
};

extern int32_t AtlasSize;
extern uint32_t *AtlasPixels; // AtlasSize x AtlasSize texels, red in the low byte
extern GfxTexture Textures[AtlasMaxTextures];
extern int32_t NumTextures;
extern int32_t ShelfX, ShelfY, ShelfH;
extern IdCacheEntry IdCache[AtlasIdSlots];
extern int32_t IdGen;
extern DirtyRect Dirty[AtlasMaxDirty];
extern int32_t NumDirty;
extern int32_t Upscale, Smooth, Icons, PackGeneration;
extern const AtlasPacks *Packs;

// The id cache (atlas.cpp)
uint32_t id_slot(uint64_t id);
TextureHandle cached(uint64_t id);
void remember(uint64_t id, int32_t index);
// Placing and the upload list (atlas.cpp)
int32_t place(int32_t sw, int32_t sh); // 0 when it can never fit; ShelfX, ShelfY then name it
void add_dirty(DirtyRect r);
void advance(int32_t sw, int32_t sh);
// Texels (atlas_texels.cpp)
int32_t row_bytes(int32_t width, int32_t bits);
uint64_t fnv(uint64_t hash, const uint8_t *bytes, size_t count);
uint64_t content_hash(const uint8_t *texels, int32_t w, int32_t h, int32_t bits, const uint16_t *palette);
uint32_t decode_colour(uint16_t colour, int32_t indexed);
void decode_rows(const uint8_t *texels, int32_t w, int32_t h, int32_t bits, const uint16_t *palette,
                 uint32_t *out, int32_t pitch);
void atlas_finish(int32_t width, int32_t height);
uint32_t edge_texel(const TextureNeighbour &n, int32_t x, int32_t y);
uint32_t join_edges(const TextureNeighbour *neighbours, int32_t w, int32_t h, int32_t sw, int32_t sh,
                    int32_t factor);

} // namespace atlas

// The texture atlas, its memory side: every texture the game asks for, decoded from its console
// texels (4- and 8-bit palette indices, 16-bit colours), upscaled and packed once into one large
// RGBA texture, and named by a TextureHandle (its rectangle record). The GPU side, the texture
// `Atlas` itself and the copy into it, is the renderer's: it stages the pending rectangles
// through atlas_stage (or atlas_upload) into its transfer buffer and records the copies.
//
// Life
//   atlas_init (config) -> 1, or 0 when the memory copy can't be had (the makers then give none)
//   atlas_configure (config) -> 0 nothing changed; 1 emptied (upscale, smoothing or the pack
//                           generation changed; the upload list is cleared); 2 emptied and the
//                           size changed: the renderer remakes its GPU texture at atlas_size ()
//   atlas_quit ()           frees the memory copy and the scratch buffers; the makers give none
//   atlas_size_for (config) -> 8192 with upscale 4 or an active texture pack, else 4096
//   atlas_ready () -> 1 while the memory copy exists (the renderer is up); atlas_free () is
//                           atlas_quit
//   atlas_size (), atlas_pixels ()   the memory copy: atlas_size ()^2 texels, red in the low byte
//   atlas_smooth (), atlas_sharp_icons (), atlas_upscale ()   the settings in force
//   atlas_forget ()         every id is looked up again by content (the atlas stays)
//   atlas_empty ()          the generation counts up; no textures, the shelf at the corner
// Making textures (id 0 is never cached; none when the texture can't be made)
//   atlas_texture, atlas_texture_plain, atlas_texture_sharp, atlas_texture_icon,
//   atlas_texture_joined, atlas_texture_scrolled, atlas_texture_art: the renderer's
//                           gfx_texture* makers, with the same arguments
//   texture_scaled (id, texels, w, h, bits, palette, factor, point sampled, hash texels, scroll
//                           row, neighbours or null, icon) -> TextureHandle: the maker behind them
//   atlas_texture_of (handle) -> its GfxTexture record, or null for a handle not of this atlas
// Uploads (a rectangle of atlas texels, border included, waits from its making until staged)
//   atlas_pending () -> rectangles waiting; atlas_pending_at (i) -> the i-th, from the front
//   atlas_stage (xfer, capacity, out, max) -> n: copies the rows of the first n waiting
//                           rectangles, in list order while they fit in capacity bytes, packed
//                           one after the other (row pitch 4 x width) into xfer, and tells each
//                           one's place there in out; they leave the list. The renderer then
//                           uploads out[i] from xfer at out[i].offset to out[i] in the texture
//   atlas_upload (xfer, capacity, copy, user) -> n: the same, then copy (user, out[i]) for each
//   atlas_dirty (i) (the same as atlas_pending_at), atlas_uploaded (n): for a renderer that
//                           copies the rows itself: the first n rectangles have gone up
//   atlas_row_bytes (w, bits) -> bytes of one row of game texels (rows padded to 16-bit words)
//
// Limits: 16384 textures and a size of 1..1024 texels a side (a picture up to the atlas less its
// border); a full atlas empties itself and fills again, so handles live until it empties. An
// upload list of more than 1024 rectangles becomes strips over the whole atlas, each at most the
// 32 MiB of the transfer buffer. Game thread only.
#pragma once
#include <cstdint>

#include "render/gpu/gfx.h"

constexpr int32_t AtlasMaxTextures = 16384;
constexpr int32_t AtlasMaxSide = 1024;
constexpr int32_t AtlasIdSlots = 65536;
constexpr int32_t AtlasMaxDirty = 1024;
constexpr uint32_t AtlasXferBytes = 33554432; // the renderer's transfer buffer for texels

// The texture settings the renderer hands over (its GfxConfig's, and the texture packs' state).
struct AtlasConfig {
    int32_t upscale;         // 1, 2 or 4
    int32_t smooth;          // bilinear filtering: seams of joined pictures are blended
    int32_t icons;           // crisp HUD icons
    int32_t pack_generation; // the texture packs' generation
    int32_t packs_active;    // a texture pack or mod replaces textures
};

// One entry of Textures. The handle is the address of rect.
struct GfxTexture {
    const uint8_t *texels;    // null for pictures
    const uint16_t *palette;
    int32_t width, height;
    int32_t bits;             // 4, 8, 16; 32 for pictures
    int32_t scale_key;        // 1, 2 or 4; -1 a texture-pack picture; -2 a picture (art)
    int32_t icon;             // made by the icon upscaler
    uint64_t key_hash;
    GfxTexRect rect;
};

struct DirtyRect {
    int32_t x, y, width, height;
};
typedef DirtyRect AtlasRect;

struct AtlasUpload {
    int32_t x, y, width, height; // in atlas texels
    uint32_t offset;             // where its rows start in the transfer buffer
};

int32_t atlas_init(const AtlasConfig &config);
int32_t atlas_configure(const AtlasConfig &config);
void atlas_quit();
void atlas_free();
int32_t atlas_ready();
int32_t atlas_size_for(const AtlasConfig &config);
int32_t atlas_size();
uint32_t *atlas_pixels();
int32_t atlas_smooth();
int32_t atlas_sharp_icons();
int32_t atlas_upscale();
void atlas_forget();
void atlas_empty();

TextureHandle atlas_texture(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                            const uint16_t *palette);
TextureHandle atlas_texture_plain(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                  const uint16_t *palette);
TextureHandle atlas_texture_sharp(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                  const uint16_t *palette);
TextureHandle atlas_texture_icon(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                 const uint16_t *palette);
TextureHandle atlas_texture_joined(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                                   const uint16_t *palette, const TextureNeighbour neighbours[4]);
TextureHandle atlas_texture_scrolled(uint64_t id, const uint8_t *rows, const uint8_t *texels, int32_t scroll,
                                     int32_t w, int32_t h, int32_t bits, const uint16_t *palette,
                                     const TextureNeighbour *neighbours);
TextureHandle atlas_texture_art(uint64_t id, const uint8_t *rgba, int32_t pixel_w, int32_t pixel_h,
                                int32_t texel_w, int32_t texel_h);
TextureHandle texture_scaled(uint64_t id, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                             const uint16_t *palette, int32_t factor, int32_t point_sampled,
                             const uint8_t *hash_texels, int32_t scroll_row, const TextureNeighbour *neighbours,
                             int32_t icon);
const GfxTexture *atlas_texture_of(TextureHandle handle);

int32_t atlas_pending();
DirtyRect atlas_pending_at(int32_t index);
DirtyRect atlas_dirty(int32_t index);
void atlas_uploaded(int32_t n);
int32_t atlas_row_bytes(int32_t w, int32_t bits);
int32_t atlas_stage(uint8_t *xfer, uint32_t capacity, AtlasUpload *out, int32_t max);
int32_t atlas_upload(uint8_t *xfer, uint32_t capacity, void (*copy)(void *user, const AtlasUpload &up), void *user);

// Counters for the tests and the log.
int32_t atlas_textures();     // entries of Textures in use
int32_t atlas_generation();   // IdGen

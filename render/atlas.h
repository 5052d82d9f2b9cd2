// The texture atlas as the renderer uses it: one RGBA picture of atlas_size () texels square in
// memory, into which texture makers decode their textures, and the list of rectangles that are
// still to be uploaded to the GPU's copy (the next picture takes them, at most 32 MiB at a time).
//
//   atlas_make (size) -> 1 when the memory copy of size x size texels exists (4096 or 8192)
//   atlas_free ()             the memory copy and the list are gone (atlas_ready () is 0 again)
//   atlas_ready () -> 1 while a memory copy exists: the renderer is up and makers decode
//   atlas_size (), atlas_pixels ()   its side and its texels (red in the low byte)
//   atlas_place (rect, texels, w, h, bits, palette) -> 1: the game texels (4, 8 or 16 bits, rows
//                             padded to 16-bit words) decoded into a free place with a border of
//                             one texel, rect's offsets and scales set, the place queued for
//                             upload; 0 when the atlas is full (the caller empties and retries)
//   atlas_place_art (rect, rgba, pixel w, h, texel w, h) -> the same for a picture of RGBA pixels
//   atlas_empty ()            the places start again at the top left (handles given out before
//                             then name other texels)
//   atlas_pending () -> rectangles waiting; atlas_dirty (i) the i-th; atlas_uploaded (n) drops
//                             the first n
//
// This body is a stand-in for the packing atlas (its content search, upscaling, joined edges and
// texture packs come with it): it packs shelves at factor 1 and decodes the texels as the
// atlas does. Game thread only.
#pragma once
#include <cstdint>

#include "render/gfx.h"

struct AtlasRect {
    int32_t x, y, width, height;
};

int32_t atlas_make(int32_t size);
void atlas_free();
int32_t atlas_ready();
int32_t atlas_size();
uint32_t *atlas_pixels();
int32_t atlas_place(GfxTexRect *rect, const uint8_t *texels, int32_t w, int32_t h, int32_t bits,
                    const uint16_t *palette);
int32_t atlas_place_art(GfxTexRect *rect, const uint8_t *rgba, int32_t pixel_w, int32_t pixel_h, int32_t texel_w,
                        int32_t texel_h);
void atlas_empty();
int32_t atlas_pending();
AtlasRect atlas_dirty(int32_t i);
void atlas_uploaded(int32_t n);
int32_t atlas_row_bytes(int32_t w, int32_t bits);

// A pack's pictures as the game's textures: any R, G, B, A picture (bytes in that order, rows
// from the top) resized by a box filter to powers of two from 8 to 256 a side, its colours
// cut to at most 255 by a median cut over 15-bit colours, entry 0 kept for transparency.
//
//   pack_texture_size(side) -> the side it becomes: 8 below 16, then the power of two at or
//       below it, 256 from 256 up
//   pack_texture_make(pixels, width, height, out) -> 1 with out an 8-bit MadeImage (width in
//       16-bit units, 256 colours, its pixels heap-owned: made_images_free); 0 (out cleared)
//       when a side is not above 0 or memory runs out. Pixels of alpha 128 or more take
//       their colour's entry, the others 0.
//   cmp_axis(a, b)    the sort's comparison: the 5-bit channel by_axis of a minus that of b
// The cut works in static tables: game thread only, one picture at a time.
#pragma once
#include <cstdint>

#include "heroes/make/pack_made.h"

int32_t pack_texture_size(int32_t side);
int pack_texture_make(const uint32_t *pixels, int32_t width, int32_t height, MadeImage *out);
int cmp_axis(uint16_t a, uint16_t b);

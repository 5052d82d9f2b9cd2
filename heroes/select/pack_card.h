// A hero pack's card picture (card.png) and what is made of it: the character select's card
// and the in-level panel's portrait. Pictures are 32-bit pixels, bytes R, G, B, A in memory
// (0xAABBGGRR as a little-endian word), rows from the top.
//
//   pack_png_read(bytes, length, width, height)
//       a PNG held in memory as a new R, G, B, A picture (free()), decoded as hero.glb's
//       pictures are; *width and *height set; null (sizes untouched) when it doesn't decode
//   pack_card_face(source, source_width, source_height, target, stride, width, height,
//                  margin, row_scale, top, rows)
//       resamples the source into a window of width by height pixels at the start of the
//       target (stride pixels a row): 16 samples a pixel, weighed by their alpha; the source
//       fills the window's width but margin times width on each side; row_scale target rows
//       to a source row, starting top rows down; rows at or past rows stay transparent
//   pack_card_select(source, source_width, source_height, target, width, height)
//       the select card: the picture in a window of at most 56 by 38 at the top left, laid
//       over the card's gradient; outside the window transparent
//   pack_card_panel(source, source_width, source_height, target, width, height)
//       the panel portrait: the picture across the whole width, squeezed in height by 1.6,
//       the bottom six thirty-seconds transparent
//   pack_select_picture(target, width, height, picture_width, picture_height, picture)
//       a picture (width pixels a row; null counts as transparent; may be the target itself)
//       laid over the card's gradient in its own size at the top left of the target, the rest
//       transparent
// A missing source, or one of no size, counts as transparent everywhere.
#pragma once
#include <cstddef>
#include <cstdint>

enum { PACK_CARD_WIDTH = 56, PACK_CARD_HEIGHT = 38 }; // the select card's picture window at most

uint32_t *pack_png_read(const void *bytes, size_t length, int32_t *width, int32_t *height);
void pack_card_face(const uint32_t *source, int32_t source_width, int32_t source_height, uint32_t *target,
                    int32_t stride, int32_t width, int32_t height, float margin, float row_scale, float top,
                    int32_t rows);
void pack_card_select(const uint32_t *source, int32_t source_width, int32_t source_height, uint32_t *target,
                      int32_t width, int32_t height);
void pack_card_panel(const uint32_t *source, int32_t source_width, int32_t source_height, uint32_t *target,
                     int32_t width, int32_t height);
void pack_select_picture(uint32_t *target, int32_t width, int32_t height, int32_t picture_width,
                         int32_t picture_height, const uint32_t *picture);

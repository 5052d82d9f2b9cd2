// Screen items: the panels, frames, flat and shaded quads, texts and single-quad map tiles
// that the HUD, the menus, the labels and the tile-based modes are made of, and the draw
// callbacks of the sub-objects that show them.
//
// Records
//   ScreenRectItem  i16 x0, y0, z, x1, y1 (640 x 480 units when screen-fixed); an x0 whose
//                   top two bits are 10 centres the rectangle: x1 holds the width and the
//                   centre is x0's low 14 bits, or the screen's (320 less the view's screen
//                   offset) when they are 0
//   PanelItem       fill flags (0x8000 fill), rectangle, fill colour, frame colour, frame
//                   widths x and y, frame flags (0x8000 frame)
//   ShadedQuad      four corners {i16 x, y, z, -} (top-left, top-right, bottom-left,
//                   bottom-right) and four colours {u8 r, g, b, -}
//   PosFlashes      the nine flash entries of text pieces
// Items (flags: 0x8000 draw, 0x10000000 screen-fixed, bit 0 / bits 5-6 semi-transparency)
//   draw_gouraud_quad (quad, flags) -> 1 when drawn (0 without 0x8000)
//   draw_panel_rect (panel, flags), draw_panel_frame (rect, colour, flags, wx, wy),
//   draw_flat_rect (rect, colour, flags)
//   calc_rgbcode_packed (colour) -> the colour word (red in the low byte) dimmed by the fade
//                   as calc_rgbcode dims its three bytes; the top byte is dropped
// Pieces (draw callbacks; a piece's description lies in its model field and the bytes after)
//   draw_nas_model (sub, matrix, flags)        panel piece
//   draw_nas_model_flags (sub, matrix, flags)  shaded-quad piece
//   draw_nas_model_ret (sub, matrix, flags) -> the flags the piece would draw with
//   draw_text_nas (sub, matrix, flags), posdst_flash (sub, matrix, flags), posdst_flash_at
//   draw_model_quad (sub, matrix, flags)       single-quad map tile (sprite prims)
//   sub_use_quad_model (sub) -> 1 when the piece's entity is one strip of two triangles and
//                   became a single-quad tile; kill_sprim_sub (sub) its release callback
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "render/layer/subobject.h"

struct ScreenRectItem {
    int16_t x0, y0, z, x1, y1, spare;
};

struct PanelItem {
    uint32_t fill_flags;
    ScreenRectItem rect;
    uint32_t fill_colour;
    uint32_t frame_colour;
    int16_t frame_x, frame_y;
    uint32_t frame_flags;
};
static_assert(sizeof(PanelItem) == 32, "a panel is its fill flags and the 28 bytes after them");

struct ShadedQuad {
    struct {
        int16_t x, y, z, spare;
    } corner[4];
    struct {
        uint8_t r, g, b, spare;
    } colour[4];
};
static_assert(sizeof(ShadedQuad) == 48, "a shaded quad is 48 bytes");

struct PosFlash {
    int32_t page;
    uint32_t colour, colour2;
    int32_t mode; // 0 steady, 1 blinking with the B set every 4 frames, 2 pulsing
    int32_t page_b;
    uint32_t colour_b, colour2_b;
};
extern const PosFlash PosFlashes[9];

int32_t draw_gouraud_quad(const ShadedQuad *quad, uint32_t flags);
void draw_panel_rect(const PanelItem *panel, uint32_t flags);
void draw_panel_frame(const ScreenRectItem *rect, uint32_t colour, uint32_t flags, int32_t wx, int32_t wy);
void draw_flat_rect(const ScreenRectItem *rect, uint32_t colour, uint32_t flags);
uint32_t calc_rgbcode_packed(uint32_t colour);

void draw_nas_model(SubObject *sub, const Matrix *matrix, uint32_t flags);
void draw_nas_model_flags(SubObject *sub, const Matrix *matrix, uint32_t flags);
uint32_t draw_nas_model_ret(SubObject *sub, const Matrix *matrix, uint32_t flags);
void draw_text_nas(SubObject *sub, const Matrix *matrix, uint32_t flags);
void posdst_flash(SubObject *sub, const Matrix *matrix, uint32_t flags);
void posdst_flash_at(SubObject *sub, int32_t entry);
void draw_model_quad(SubObject *sub, const Matrix *matrix, uint32_t flags);
int32_t sub_use_quad_model(SubObject *sub);
void kill_sprim_sub(SubObject *sub);

// A piece's panel or shaded quad, read from its model field and the bytes after it.
void sub_panel(const SubObject *sub, PanelItem *out);
void sub_quad(const SubObject *sub, ShadedQuad *out);

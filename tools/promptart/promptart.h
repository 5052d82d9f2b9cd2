// The button-prompt pictures' painter (make-prompt-art): 128 x 128 RGBA canvases painted with
// antialiased shapes (16 samples a pixel) and the block font's letters.
//
//   font_glyph (c) -> seven rows of five cells ('#' lit) or null for a character it lacks
//   paint_* (canvas, ..., colour)   a shape laid over the canvas, by the share of it covering
//                            each pixel
//   paint_text (canvas, text, cx, cy, max w, max h, colour) -> 0 when a character is missing;
//                            the text centred, as large as fits; "@name" is a drawn sign
//                            (left, right, up, down, bksp, shift, tab, caps, space, enter)
#pragma once
#include <cstdint>

constexpr int ArtSize = 128;

struct Rgb {
    uint8_t r, g, b;
};

struct Canvas {
    uint8_t px[ArtSize * ArtSize * 4];
};

const char *const *font_glyph(char c);

void paint_rrect(Canvas &c, float x0, float y0, float x1, float y1, float radius, Rgb colour);
void paint_rrect_part(Canvas &c, float x0, float y0, float x1, float y1, float radius, float cx0, float cy0,
                     float cx1, float cy1, Rgb colour); // the part inside the clip box
void paint_circle(Canvas &c, float cx, float cy, float radius, Rgb colour);
void paint_ring(Canvas &c, float cx, float cy, float inner, float outer, Rgb colour);
void paint_polygon(Canvas &c, const float *xy, int n, Rgb colour);
void paint_line(Canvas &c, float x0, float y0, float x1, float y1, float width, Rgb colour);
int paint_text(Canvas &c, const char *text, float cx, float cy, float max_w, float max_h, Rgb colour);

// The drawing layer's frame: clearing the picture and handing a finished frame on.
//
//   draw_clear ()       forgets the full-screen picture and clears the frame being built
//   draw_end_frame ()   ends the frame's drawing and hands it to the renderer
// Primitives
//   calc_rgbcode (r, g, b) -> the colour code of a primitive: r | g << 8 | b << 16
//   draw_face_quad (depth, prim, points)   one quad at an ordering depth: its colour word and
//                       texture words from the prim, four packed screen points (x | y << 16);
//                       a depth of 4096 or more is dropped
//
// The renderer comes later; until then a frame holds nothing (a quad is only counted, in
// DrawFaceQuads). Game thread only.
#pragma once
#include <cstdint>

void draw_clear();
void draw_end_frame();

extern int32_t DrawFaceQuads; // quads handed over, until the renderer takes them
uint32_t calc_rgbcode(int32_t r, int32_t g, int32_t b);
void draw_face_quad(int32_t depth, const void *prim, const uint32_t points[4]);

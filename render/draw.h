// The drawing layer's frame: clearing the picture and handing a finished frame on.
//
//   draw_clear ()       forgets the full-screen picture and clears the frame being built
//   draw_end_frame ()   ends the frame's drawing and hands it to the renderer
// Primitives
//   calc_rgbcode (r, g, b) -> the colour code of a primitive: r | g << 8 | b << 16
//   draw_face_quad (depth, prim, points)   one quad at an ordering depth: its colour word and
//                       texture words from the prim, four packed screen points (x | y << 16);
//                       a depth of 4096 or more is dropped
//   texture_draw_quad (image, xy, depth, c0, c1, c2, c3) -> (image width - 1) * 640 / screen
//                       width: one image with a colour per corner (top left, top right, bottom
//                       left, bottom right; r | g << 8 | b << 16, c0's top byte the blending);
//                       xy packed (x 640-wide in the low 16 bits, y 480-line in the high); 0
//                       and nothing drawn without a screen or an image
// The full-screen picture
//   draw_picture (pixels)   copies a screen-size picture (ScreenRect's width x height, 15-bit)
//                       and makes it the background drawn under every frame; nothing without
//                       a screen
//
// The renderer comes later; until then a frame holds nothing (a quad is only counted, in
// DrawFaceQuads; image quads are kept in TextureQuads, the last picture's size in
// PictureWidth and PictureHeight). Game thread only.
#pragma once
#include <cstdint>

void draw_clear();
void draw_end_frame();

extern int32_t DrawFaceQuads; // quads handed over, until the renderer takes them
uint32_t calc_rgbcode(int32_t r, int32_t g, int32_t b);
void draw_face_quad(int32_t depth, const void *prim, const uint32_t points[4]);

struct TextureRecord;
int32_t texture_draw_quad(const TextureRecord *image, uint32_t xy, int32_t depth, uint32_t c0, uint32_t c1,
                          uint32_t c2, uint32_t c3);
void draw_picture(const uint16_t *pixels);

// Until the renderer takes them: the image quads handed over (kept up to TextureQuadRoom, then
// only counted; whoever looks at them sets the count back to 0) and the pictures shown.
struct TextureQuadCall {
    const TextureRecord *image;
    uint32_t xy;
    int32_t depth;
    uint32_t colours[4];
};
constexpr int32_t TextureQuadRoom = 64;
extern TextureQuadCall TextureQuads[TextureQuadRoom];
extern int32_t TextureQuadCount;
extern int32_t PicturesShown;
extern int32_t PictureWidth, PictureHeight;

// Stand-ins for the drawing calls that the intro, the scenes and the HUD make, until the
// drawing layer brings them: image quads and the full-screen picture are kept, not drawn, and
// the picture conversion is done in full (it is plain pixel work).
#include <cstring>

#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/shell/shell.h"
#include "render/draw.h"
#include "render/textureset.h"
#include "render/view.h"

// Full-screen viewports of the 640 by 480 virtual screen (the drawing layer brings its own).
OVL_GAME Viewport HudViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 0, 4096, 0, 0, 0, 0, 0};
OVL_GAME Viewport SceneViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 0, 4096, 0, 0, 0, 0, 0};

OVL_GAME TextureQuadCall TextureQuads[TextureQuadRoom];
OVL_GAME int32_t TextureQuadCount;
OVL_GAME int32_t PicturesShown;
OVL_GAME int32_t PictureWidth, PictureHeight;

int32_t texture_draw_quad(const TextureRecord *image, uint32_t xy, int32_t depth, uint32_t c0, uint32_t c1,
                          uint32_t c2, uint32_t c3)
{
    if (!image || !ScreenRect || ScreenRect->width <= 0)
        return 0;
    if (TextureQuadCount < TextureQuadRoom)
        TextureQuads[TextureQuadCount] = {image, xy, depth, {c0, c1, c2, c3}};
    TextureQuadCount++;
    return (image->width - 1) * 640 / ScreenRect->width;
}

void draw_picture(const uint16_t *pixels)
{
    if (!pixels || !ScreenRect)
        return;
    PicturesShown++;
    PictureWidth = ScreenRect->width;
    PictureHeight = ScreenRect->height;
}

// The picture file's header gives only its size (i16 width at 12, height at 14); 16-bit pixels
// follow from byte 18, bottom row first. The top 8 rows are skipped, so that a 256-row picture
// shows its middle 240 rows. A file too short for its pixels gives null: it comes from the
// archive, which a mod can replace.
uint16_t *tga_convert(const uint8_t *file, int32_t bytes, int32_t width, int32_t height)
{
    if (!file || bytes < 18 || width <= 0 || height <= 0)
        return nullptr;
    int16_t pw, ph;
    memcpy(&pw, file + 12, 2);
    memcpy(&ph, file + 14, 2);
    int32_t w = pw < width ? pw : width;
    int32_t rows = ph < height ? ph : height;
    // A picture of fewer than rows + 8 rows gives only the rows it has (not rows before its first).
    if (rows > ph - 8)
        rows = ph - 8;
    if (w <= 0 || rows <= 0)
        return nullptr;
    if (18 + (int64_t)pw * ph * 2 > bytes)
        return nullptr;
    uint16_t *out = (uint16_t *)mal_alloc((uint32_t)(w * rows * 2), &MainHeap);
    if (!out)
        return nullptr;
    for (int32_t k = 0; k < rows; k++) {
        const uint8_t *src = file + 18 + (int64_t)(ph - 9 - k) * pw * 2;
        for (int32_t x = 0; x < w; x++) {
            uint16_t p;
            memcpy(&p, src + 2 * x, 2);
            out[k * w + x] = (uint16_t)((p & 0x1F) << 10 | (p & 0x3E0) | (p >> 10 & 0x1F));
        }
    }
    return out;
}

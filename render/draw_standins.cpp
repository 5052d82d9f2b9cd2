// Stand-ins for the drawing calls that the HUD makes of the system font's layer, until it
// comes: image quads are kept, not drawn; and the HUD's and scenes' full-screen views.
#include <cstring>

#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/shell/shell.h"
#include "render/draw.h"
#include "render/draw_outside.h"
#include "render/textureset.h"
#include "render/view.h"

// Full-screen viewports of the 640 by 480 virtual screen (the drawing layer brings its own).
OVL_GAME Viewport HudViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 0, 4096, 0, 0, 0, 0, 0};
OVL_GAME Viewport SceneViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 0, 4096, 0, 0, 0, 0, 0};

OVL_GAME TextureQuadCall TextureQuads[TextureQuadRoom];
OVL_GAME int32_t TextureQuadCount;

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


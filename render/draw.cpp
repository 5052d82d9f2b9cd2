// The drawing layer's frame (the renderer comes later: nothing is drawn yet).
#include "render/draw.h"

#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

OVL_GAME int32_t DrawFaceQuads;

// No picture or frame exists yet.
void draw_clear()
{
    standin_trace("draw_clear");
}

// Handing the frame on comes with the renderer.
void draw_end_frame()
{
    standin_trace("draw_end_frame");
}

uint32_t calc_rgbcode(int32_t r, int32_t g, int32_t b)
{
    return (uint32_t)(r & 0xFF) | (uint32_t)(g & 0xFF) << 8 | (uint32_t)(b & 0xFF) << 16;
}

// Until the renderer takes quads they are only counted.
void draw_face_quad(int32_t depth, const void *, const uint32_t *)
{
    if (depth < 4096)
        DrawFaceQuads++;
}

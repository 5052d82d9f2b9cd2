// The drawing layer's frame (the renderer comes later: nothing is drawn yet).
#include "render/draw.h"

#include "game/shell.h"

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

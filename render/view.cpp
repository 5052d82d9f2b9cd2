// Viewports and the drawing state. The view built from the camera comes with
// the drawing layer; for now setting a viewport only makes it current.
#include "render/view.h"

#include "game/shell.h"

Viewport GameViewport;
Viewport MainViewport;
RenderStateRecord RenderState;
int32_t PrimDepthTest;
int32_t GameSceneCounts[2];
Viewport *CurrentViewport;
CameraRecord *CurrentCamera;

void gfx_set_viewport(Viewport *viewport, CameraRecord *camera)
{
    standin_trace("gfx_set_viewport");
    CurrentViewport = viewport;
    CurrentCamera = camera;
}

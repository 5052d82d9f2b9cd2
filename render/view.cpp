// Viewports and the drawing state. The view built from the camera comes with
// the drawing layer; for now setting a viewport only makes it current.
#include "render/view.h"

#include "game/core/geometry.h"
#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

OVL_GAME Viewport GameViewport;
OVL_GAME Viewport MainViewport;
OVL_GAME RenderStateRecord RenderState;
const LongVector FarColor = {0, 0, 0};
OVL_GAME int32_t PrimDepthTest;
OVL_GAME int32_t GameSceneCounts[2];
OVL_GAME Viewport *CurrentViewport;
OVL_GAME CameraRecord *CurrentCamera;

void gfx_set_viewport(Viewport *viewport, CameraRecord *camera)
{
    standin_trace("gfx_set_viewport");
    CurrentViewport = viewport;
    CurrentCamera = camera;
}

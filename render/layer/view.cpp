// Views: a rectangle of the 640 x 480 virtual screen with a camera and a band of keys,
// mapped onto the game screen.
#include "render/layer/view.h"

#include <cstring>

#include "game/core/geometry.h"
#include "game/core/ovlsection.h"
#include "render/camera_record.h"
#include "game/core/calltrace.h"
#include "render/screenrect.h"
#include "render/layer/draw.h"
#include "render/layer/draw_outside.h"

// The level's scene view and the full-screen view drawn over it: both the whole 640 x 480
// screen. The scene projects about the middle of the screen (the level's camera hooks move its
// centre down to 350) and takes the far band of keys, 1024..4094, so that its clear quad lands
// on key 4095, the last the bridge takes; the full-screen view places its pieces from the top
// left corner, as the pause box (x 124..516) and the hub's door sign (y 342..470) are given,
// and takes the near band, 0..1023, in front of every key of the scene.
constexpr int16_t SCREEN_W = 640, SCREEN_H = 480;
constexpr int32_t SCENE_FIRST_KEY = 1024, SCENE_KEY_COUNT = 3071, FRONT_KEY_COUNT = 1024;
OVL_GAME Viewport GameViewport = {0, 0, SCREEN_W, SCREEN_H, 0, 0, SCREEN_W, SCREEN_H, SCREEN_W / 2, SCREEN_H / 2,
                                  SCENE_FIRST_KEY, SCENE_KEY_COUNT, 0, 0, 0, 0, 0};
OVL_GAME Viewport MainViewport = {0, 0, SCREEN_W, SCREEN_H, 0, 0, SCREEN_W, SCREEN_H, 0, 0,
                                  0, FRONT_KEY_COUNT, 0, 0, 0, 0, 0};
// The HUD's view (the pause pages, the level's intro pages, the heroes-out message) is the whole
// screen too and places from the top left corner, so that a slot's items land at the screen
// places their lists give (a page's rows from the pause menu's top at y 112); it shares the
// near band of keys, in front of the scene it is drawn over.
OVL_GAME Viewport HudViewport = {0, 0, SCREEN_W, SCREEN_H, 0, 0, SCREEN_W, SCREEN_H, 0, 0,
                                 0, FRONT_KEY_COUNT, 0, 0, 0, 0, 0};
OVL_GAME RenderStateRecord RenderState;
const LongVector FarColor = {0, 0, 0};
OVL_GAME int32_t PrimDepthTest;
OVL_GAME int32_t GameSceneCounts[2];
OVL_GAME Viewport *CurrentViewport;
OVL_GAME CameraRecord *CurrentCamera;

int32_t screen_width()
{
    return ScreenRect && ScreenRect->width > 0 ? ScreenRect->width : 512;
}

int32_t gfx_set_viewport(Viewport *view, CameraRecord *camera)
{
    // The level tests follow the order of a frame's drawing through the trace.
    call_trace("gfx_set_viewport");
    CurrentViewport = view;
    CurrentCamera = camera;
    RenderState.view = view;
    if (!view)
        return 0;
    const int32_t w = screen_width();
    CameraWindow window = {view->view_x0 * w / 640, view->view_y0 / 2, (view->view_x1 - view->view_x0) * w / 640,
                           (view->view_y1 - view->view_y0) / 2};
    RenderState.left = 0;
    RenderState.right = (int16_t)(view->view_x1 * w / 640);
    RenderState.bottom = (int16_t)(view->view_y1 / 2);
    if (view->view_x0 <= 0 && view->view_x1 >= 640) {
        RenderState.left = (int16_t)-gfx_view_extra();
        RenderState.right = (int16_t)(RenderState.right + gfx_view_extra());
    }
    RenderState.camera = camera;
    if (camera)
        DrawAbove.cam_build_view(camera, &window);

    const uint32_t colour = (uint32_t)(view->clear_red & 0xFF) | (uint32_t)(view->clear_green & 0xFF) << 8 |
                            (uint32_t)view->clear_blue << 16;
    draw_viewport(view->ot_start + view->ot_length - 1, view->clip_x0 * w / 640, view->clip_y0 / 2,
                  (view->clip_x1 - view->clip_x0) * w / 640, (view->clip_y1 - view->clip_y0) / 2,
                  view->clear_flag, colour);

    RenderState.centre_x = RenderState.offset_x = view->centre_x;
    RenderState.centre_y = RenderState.offset_y = view->centre_y;
    view_set_centre(w * view->centre_x / 640, view->centre_y / 2);
    if (camera) {
        view_set_distance(camera->projection);
        view_set_rotation(&camera->rs.matrix);
        view_set_translation(&camera->rs.matrix);
    }
    RenderState.first_key = view->ot_start;
    RenderState.key_count_1 = (int16_t)(view->ot_length - 1);
    RenderState.depth_offset = (int32_t)view->depth_offset;
    RenderState.depth_bias = 0;
    RenderState.fade = 0;
    return (int32_t)view->depth_offset;
}

void draw_init()
{
    memset(&RenderState.billboard, 0, sizeof RenderState.billboard);
    RenderState.billboard.m[0][0] = RenderState.billboard.m[1][1] = RenderState.billboard.m[2][2] = 4096;
}

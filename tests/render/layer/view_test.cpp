// Views and transforms: the 640 x 480 view on a 512 x 240 screen, placement flags.
#include "layer_fixture.h"

using namespace layerfix;

namespace {

using Views = Drawing;

TEST_F(Views, AFullViewOnA512By240ScreenGivesTheWholeScreen)
{
    RenderState.fade = 2048;
    view.clear_flag = 1;
    view.clear_red = 10, view.clear_green = 20, view.clear_blue = 30;
    view.depth_offset = 7;
    EXPECT_EQ(gfx_set_viewport(&view, &camera), 7);
    // The camera's scales are those of the window (0, 0, 512, 240).
    EXPECT_EQ(camera.rs.scale.x, 3276);
    EXPECT_EQ(camera.rs.scale.y, 2048);
    EXPECT_EQ(RenderState.left, 0);
    EXPECT_EQ(RenderState.right, 512);
    EXPECT_EQ(RenderState.bottom, 240);
    EXPECT_EQ(RenderState.fade, 0) << "selecting a view resets the colour fade";
    EXPECT_EQ(RenderState.key_count_1, 2047);
    EXPECT_EQ(CentreX, 256 << 16);
    EXPECT_EQ(CentreY, 120 << 16);
    // The view's clip, and its clear: one opaque quad over it just behind the view's last key.
    const GfxClip &c = GfxClips[GfxCurClip];
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.width, 512);
    EXPECT_EQ(c.height, 240);
    ASSERT_EQ(Drawn.size(), 1u);
    const DrawnPrim &v = Drawn[0];
    EXPECT_EQ(v.kind, DRAW_PLAIN_QUAD);
    EXPECT_EQ(v.key, 100 + 2048 - 1 + 1);
    EXPECT_EQ(v.clip, GfxCurClip);
    EXPECT_EQ(v.x[3], 512.0f);
    EXPECT_EQ(v.y[3], 240.0f);
    EXPECT_EQ(v.colour[0], 0xFF000000u | 10u | 20u << 8 | 30u << 16);
}

TEST_F(Views, AHalfViewMapsItsRectangle)
{
    view.view_x0 = view.clip_x0 = 320;
    view.view_y0 = view.clip_y0 = 100;
    gfx_set_viewport(&view, &camera);
    // Window (256, 50, 256, 190): the horizontal scale is 3 * 4096 / 4 * 256 / 480.
    EXPECT_EQ(camera.rs.scale.x, 3072 * 256 / 480);
    EXPECT_EQ(camera.rs.scale.y, 190 * 4096 / 480);
    const GfxClip &c = GfxClips[GfxCurClip];
    EXPECT_EQ(c.x, 256);
    EXPECT_EQ(c.y, 50);
    EXPECT_EQ(c.width, 256);
    EXPECT_EQ(c.height, 190);
    EXPECT_TRUE(Drawn.empty()) << "a view without its clear flag draws nothing";
}

// A screen-fixed piece at (100, 50) in a view whose centre is (320, 240) lands at (420, 290)
// in 640 x 480 units: the projection centre (420 * 512 / 640, 290 / 2) = (336, 145).
TEST_F(Views, AScreenFixedPieceLandsFromTheViewsScreenOffset)
{
    select();
    engine.flags |= ENG_SCREEN;
    engine.position = {0, 0, 0};
    const Matrix *m = gfx_object_matrix(engine.flags, &engine.position, &engine.rs);
    sub.flags |= SUB_SCREEN;
    sub.x = 100, sub.y = 50, sub.z = 5;
    XformOut x;
    gfx_setup_xform(&sub, m, nullptr, nullptr, &x);
    EXPECT_EQ(x.screen_x, 420);
    EXPECT_EQ(x.screen_y, 290);
    EXPECT_TRUE(x.has_translation);
    EXPECT_EQ(x.translation.x, 0);
    EXPECT_EQ(x.translation.y, 0);
    EXPECT_EQ(x.translation.z, 1005) << "the piece's z plus the camera's translation";
    gfx_load_xform(&sub, m, nullptr);
    EXPECT_EQ(CentreX, 336 << 16);
    EXPECT_EQ(CentreY, 145 << 16);
}

TEST_F(Views, ABillboardWithScalingTakesThePiecesScale)
{
    select();
    draw_init();
    sub.flags |= SUB_BILLBOARD;
    sub.rs.order = ROT_XYZ;
    sub.rs.scale_on = 1;
    sub.rs.scale = {8192, 4096, 2048};
    sub.rs.dirty = 1;
    XformOut x;
    gfx_setup_xform(&sub, &camera.rs.matrix, nullptr, nullptr, &x);
    EXPECT_EQ(x.matrix.m[0][0], 2 * camera.scale_matrix.m[0][0]);
    EXPECT_EQ(x.matrix.m[1][1], camera.scale_matrix.m[1][1]);
    EXPECT_EQ(x.matrix.m[2][2], camera.scale_matrix.m[2][2] / 2);
    EXPECT_EQ(x.matrix.m[0][1], 0);
}

// An engine's translation is the camera's view of its position: R (p - camera) + t.
TEST_F(Views, AnEngineIsPlacedRelativeToTheCamera)
{
    camera.position = {100, 0, 0};
    select();
    const LongVector at = {500, 200, 300};
    const Matrix *m = gfx_object_matrix(0, &at, &engine.rs);
    // x: 400 * 3276 / 4096 = 319.9 -> 319; y: 200 * 2048 / 4096 = 100; z: 300 + 1000.
    EXPECT_EQ(m->t[0], 319);
    EXPECT_EQ(m->t[1], 100);
    EXPECT_EQ(m->t[2], 1300);
    EXPECT_EQ(RenderState.offset_x, 320);
    EXPECT_EQ(RenderState.offset_y, 240);
}

} // namespace

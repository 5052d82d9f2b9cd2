// Pictures of small scenes built through the bridge and drawn by the GPU renderer on Mesa's
// software Vulkan device: depth order, blending, texels, clips and pictures between steps.
#include <cstdlib>

#include "gpu_fixture.h"

namespace {

using gpufix::Gpu;
using gpufix::Picture;
using gpufix::quad;

const uint32_t Red = 0x0000C8, Green = 0x00C800, Grey = 0x808080;

TEST_F(Gpu, TheScreenshotIsThePictureAtTheTargetSize)
{
    quad(100, 0, 0, 512, 240, Grey);
    Picture p = step_picture();
    EXPECT_EQ(p.w, 640);
    EXPECT_EQ(p.h, 480);
    EXPECT_EQ(p.colour(256, 120), "128 128 128");
    EXPECT_EQ(gfx_target_height(), 480);
}

// Overlapping quads: red from x 50 to 150, green from 100 to 200; the smaller key is in front
// whichever was recorded first. With equal keys the first recorded is in front.
TEST_F(Gpu, TheSmallerKeyIsInFrontAndEqualKeysKeepTheFirstRecordedInFront)
{
    struct Case {
        int32_t red_key, green_key;
        bool red_first;
        const char *overlap;
    } cases[] = {
        {10, 20, true, "200 0 0"},
        {10, 20, false, "200 0 0"},
        {30, 20, true, "0 200 0"},
        {7, 7, true, "200 0 0"},
        {7, 7, false, "0 200 0"},
    };
    for (const Case &c : cases) {
        if (c.red_first)
            quad(c.red_key, 50, 50, 150, 100, Red);
        quad(c.green_key, 100, 50, 200, 100, Green);
        if (!c.red_first)
            quad(c.red_key, 50, 50, 150, 100, Red);
        Picture p = step_picture();
        std::string what = "red key " + std::to_string(c.red_key) + ", green key " + std::to_string(c.green_key) +
                           (c.red_first ? ", red first" : ", green first");
        EXPECT_EQ(p.colour(125, 75), c.overlap) << what;
        EXPECT_EQ(p.colour(75, 75), "200 0 0") << what;
        EXPECT_EQ(p.colour(175, 75), "0 200 0") << what;
        gfx_clear(0, 0, 0);
    }
}

// A quad of colour 100 over grey 128: half (128 + 100) / 2 = 114, add 228, subtract 28, a
// quarter added 128 + 25 = 153; an opaque quad is 100 itself.
TEST_F(Gpu, TheFourBlendModesOverGrey)
{
    struct Case {
        int32_t mode;
        int32_t expect;
    } cases[] = {{-1, 100}, {0, 114}, {1, 228}, {2, 28}, {3, 153}};
    for (const Case &c : cases) {
        quad(200, 0, 0, 512, 240, Grey);
        quad(10, 100, 100, 200, 150, 0x646464, c.mode);
        Picture p = step_picture();
        for (int32_t ch = 0; ch < 3; ch++)
            EXPECT_NEAR(p.at(150, 125, ch), c.expect, 2)
                << "mode " << c.mode << " channel " << ch << ": expected " << c.expect << ", got "
                << (int)p.at(150, 125, ch);
        EXPECT_EQ(p.colour(50, 50), "128 128 128") << "mode " << c.mode << ": the grey around it";
    }
}

// Texture 0 of the set is 4-bit, 8 x 4, palette colour k + 1 for index k (red only: k + 1 is
// below 32); its texel bytes are 0..15, so texel x of row r has index (r * 4 + x / 2) & 15 when x
// is even (low nibble) and 0 when odd. Drawn over (0, 0)-(70, 30) with corner uvs 0..7 and 0..3,
// game point (10 i + 5, 10 r + 5) shows texel (i, r). Vertex colour 128 leaves it unchanged.
TEST_F(Gpu, VertexColour128LeavesTheTexelUnchanged)
{
    static TextureSet set;
    textureset_clear(&set);
    load(&set, layerfix::texture_file({{2, 4, 0}}, {16}));
    FacePrim prim = layerfix::prim_of(set, 0, 0x808080);
    uint32_t points[4] = {layerfix::point(0, 0), layerfix::point(70, 0), layerfix::point(0, 30),
                          layerfix::point(70, 30)};
    draw_face_quad(10, &prim, points);
    ASSERT_EQ(GfxNumTris, 2) << "the textured quad reached the renderer";
    Picture p = step_picture();
    for (int32_t r = 0; r < 3; r++)
        for (int32_t i = 0; i < 7; i++) {
            int32_t index = i % 2 ? 0 : (r * 4 + i / 2) & 15;
            int32_t red = (index + 1) * 255 / 31;
            float gx = 10.0f * (float)i + 5.0f, gy = 10.0f * (float)r + 5.0f;
            EXPECT_NEAR(p.at(gx, gy, 0), red, 1) << "texel " << i << ", " << r << ": expected red " << red
                                                 << ", got " << p.colour(gx, gy);
            EXPECT_EQ(p.at(gx, gy, 1), 0) << "texel " << i << ", " << r;
        }
}

// A clip of (100, 50, 200, 100) on the 512 x 240 screen is the scissor (125, 100, 250, 200) on
// the 640 x 480 target: a full-screen quad drawn under it shows only there; clip 0 again
// draws anywhere.
TEST_F(Gpu, ClipsCutAsGiven)
{
    int32_t whole = gfx_current_clip();
    gfx_set_clip(100, 50, 200, 100);
    quad(20, 0, 0, 512, 240, Green);
    gfx_use_clip(whole);
    quad(20, 400, 10, 450, 30, Red);
    Picture p = step_picture();
    struct Probe {
        int32_t x, y; // target pixels
        const char *colour;
    } probes[] = {{125, 100, "0 200 0"}, {374, 299, "0 200 0"}, {124, 150, "0 0 0"}, {375, 150, "0 0 0"},
                  {200, 99, "0 0 0"},    {200, 300, "0 0 0"},   {520, 40, "200 0 0"}};
    for (const Probe &pr : probes) {
        const uint8_t *px = &p.rgba[((size_t)pr.y * 640 + (size_t)pr.x) * 4];
        std::string got = std::to_string(px[0]) + " " + std::to_string(px[1]) + " " + std::to_string(px[2]);
        EXPECT_EQ(got, pr.colour) << "target pixel " << pr.x << ", " << pr.y;
    }
}

// At 60 pictures a second: a quad of one owner moved from x 100 to x 200 between two steps; the
// picture at half a step shows it at 150..190. A quad that only the second step holds (another
// owner, new) is where that step put it, and one without an owner (mark 0) too. Each step
// starts with a black quad over the screen, as the game's own backgrounds do.
TEST_F(Gpu, APictureAtHalfAStepPlacesAMovingQuadHalfway)
{
    gfx_quit();
    start(60);
    ASSERT_EQ(gfx_stepping(), 1);
    static SubObject mover, newcomer;
    quad(4000, 0, 0, 512, 240, 0);
    draw_owner(&mover);
    quad(10, 100, 100, 140, 140, Red);
    draw_owner(nullptr);
    quad(10, 300, 20, 340, 60, Green);
    draw_end_frame();
    gfx_present();
    gfx_present();

    quad(4000, 0, 0, 512, 240, 0);
    draw_owner(&mover);
    quad(10, 200, 100, 240, 140, Red);
    draw_owner(&newcomer);
    quad(10, 300, 150, 340, 190, Green);
    draw_owner(nullptr);
    quad(10, 400, 20, 440, 60, Green);
    draw_end_frame();
    ASSERT_EQ(GfxNumShown, 8);
    EXPECT_EQ(GfxShown[2].matched, 1) << "the owner's quad is matched";
    EXPECT_EQ(GfxShown[4].matched, 0) << "the newcomer has no partner";
    EXPECT_EQ(GfxShown[6].matched, 0) << "a quad without a mark is never matched";

    Picture half = present_picture();
    EXPECT_EQ(half.colour(155, 120), "200 0 0") << "halfway from 100..140 to 200..240: 150..190";
    EXPECT_EQ(half.colour(185, 120), "200 0 0");
    EXPECT_EQ(half.colour(145, 120), "0 0 0") << "nothing left of 150";
    EXPECT_EQ(half.colour(195, 120), "0 0 0") << "nothing right of 190";
    EXPECT_EQ(half.colour(320, 170), "0 200 0") << "the newcomer is where the step put it";
    EXPECT_EQ(half.colour(420, 40), "0 200 0") << "the unmarked quad is where the step put it";
    EXPECT_EQ(half.colour(320, 40), "0 0 0") << "the unmarked quad is not between its places";
    Picture end = present_picture();
    EXPECT_EQ(end.colour(235, 120), "200 0 0") << "the step's own place at t = 1";
    EXPECT_EQ(end.colour(205, 120), "200 0 0");
    EXPECT_EQ(end.colour(155, 120), "0 0 0") << "the half picture's quad is gone";
}

} // namespace

namespace {

// Without a clear each step draws over the picture the step before ended with, also between
// steps and with antialiasing (where the base picture is drawn under the new triangles).
TEST_F(Gpu, WithoutAClearEveryStepDrawsOverThePictureBefore)
{
    for (int32_t antialias : {1, 4}) {
        gfx_quit();
        GfxConfig c = gpufix::config(60);
        c.antialias = antialias;
        ASSERT_EQ(gfx_init(window, &c), 1);
        gfx_set_screen(512, 240);
        gfx_begin_frame();
        EXPECT_EQ(gpu::Multisampled != nullptr, antialias > 1);
        quad(10, 0, 0, 100, 100, Red);
        draw_end_frame();
        gfx_present();
        gfx_present();
        quad(10, 200, 0, 300, 100, Green);
        draw_end_frame();
        for (int32_t picture = 0; picture < 2; picture++) {
            Picture p = present_picture();
            std::string what = "antialias " + std::to_string(antialias) + ", picture " + std::to_string(picture);
            EXPECT_EQ(p.colour(50, 50), "200 0 0") << what << ": the step before's quad stays";
            EXPECT_EQ(p.colour(250, 50), "0 200 0") << what;
            EXPECT_EQ(p.colour(450, 150), "0 0 0") << what;
        }
    }
}

} // namespace

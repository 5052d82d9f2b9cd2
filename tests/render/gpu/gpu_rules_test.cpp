// The renderer's rules that need no picture: target sizes, the wide view's extra, scissors, the
// sort's order, the window point; and a whole run's --shot.
#include <sys/stat.h>

#include "gpu_fixture.h"
#include "pc/program_fixture.h"

namespace {

using gpufix::Gpu;

TEST(GpuSizes, TargetSizesFollowTheWindowAsAsked)
{
    struct Case {
        int32_t asked_w, asked_h, window_w, window_h, wide;
        int32_t w, h, follows;
    } cases[] = {
        {0, 0, 1000, 500, 0, 666, 500, 1},     // 4:3 fitted into a wide window
        {0, 0, 1000, 500, 1, 1000, 500, 1},    // wide: the window's shape
        {0, 0, 200, 100, 0, 320, 240, 1},      // both minimums
        {1280, 960, 1920, 1080, 1, 1706, 960, 1},
        {1280, 960, 1920, 1080, 0, 1280, 960, 0}, // fixed, whatever the window does
        {0, 0, 600, 800, 0, 600, 450, 1},      // a tall window: the width fills it
    };
    for (const Case &c : cases) {
        int32_t area[4] = {0, 0, c.window_w, c.window_h};
        int32_t w = 0, h = 0, follows = -1;
        gpu::resolve_size(c.asked_w, c.asked_h, c.window_w, c.window_h, area, c.wide, &w, &h, &follows);
        EXPECT_EQ(w, c.w) << c.asked_w << " x " << c.asked_h << " in " << c.window_w << " x " << c.window_h
                          << " wide " << c.wide << ": expected " << c.w << " x " << c.h << ", got " << w << " x " << h;
        EXPECT_EQ(h, c.h) << c.window_w << " x " << c.window_h;
        EXPECT_EQ(follows, c.follows) << c.window_w << " x " << c.window_h;
    }
    EXPECT_FLOAT_EQ(gpu::view_extra_of(1, 1000, 500, 640), 160.0f) << "(3000 / 2000 - 1) x 320";
    EXPECT_FLOAT_EQ(gpu::view_extra_of(0, 1000, 500, 640), 0.0f);
    EXPECT_FLOAT_EQ(gpu::view_extra_of(1, 640, 480, 640), 0.0f);
}

// Equal keys: the one recorded last first; larger keys first.
TEST(GpuSort, LargerKeysFirstAndEqualKeysLastRecordedFirst)
{
    static GfxTri tris[6];
    const int32_t keys[6] = {5, 9, 5, 0, 9, 5};
    for (int32_t i = 0; i < 6; i++)
        tris[i].key = keys[i];
    int32_t order[6];
    gpu::sort_tris(tris, 6, order);
    const int32_t expected[6] = {4, 1, 5, 2, 0, 3};
    for (int32_t i = 0; i < 6; i++)
        EXPECT_EQ(order[i], expected[i]) << "place " << i;
}

TEST_F(Gpu, ScissorsOfClipsAndTheirList)
{
    // 640 x 480 target, 512 x 240 screen: x by 1.25, y by 2.
    int32_t first = gfx_set_clip(100, 50, 200, 100);
    ASSERT_GE(gpu::CurClip, 1);
    gpu::Scissor s = gpu::Clips[gpu::CurClip];
    EXPECT_EQ(s.x, 125);
    EXPECT_EQ(s.y, 100);
    EXPECT_EQ(s.width, 250);
    EXPECT_EQ(s.height, 200);
    int32_t count = gpu::NumClips;
    gfx_set_clip(100, 50, 200, 100);
    EXPECT_EQ(gpu::NumClips, count) << "the same clip twice in a row adds one";
    for (int32_t i = 0; i < 80; i++)
        gfx_set_clip(i, 0, 10, 10);
    EXPECT_EQ(gpu::NumClips, 64) << "at most 64 clips a frame";
    EXPECT_EQ(gpu::Clips[gpu::CurClip].x, 76) << "the 64th (x 61) stays current";
    gfx_use_clip(first);
    EXPECT_EQ(gpu::Clips[gpu::CurClip].x, 125) << "an earlier clip made current again";
}

TEST_F(Gpu, WindowPointsMapIntoTheGamesCentredSpace)
{
    float gx = 1, gy = 1;
    EXPECT_EQ(gfx_window_point(320, 240, &gx, &gy), 1);
    EXPECT_FLOAT_EQ(gx, 0.0f);
    EXPECT_FLOAT_EQ(gy, 0.0f);
    EXPECT_EQ(gfx_window_point(0, 0, &gx, &gy), 1);
    EXPECT_FLOAT_EQ(gx, -320.0f);
    EXPECT_FLOAT_EQ(gy, -240.0f);
    EXPECT_EQ(gfx_window_point(-10, 240, &gx, &gy), 0) << "off the picture";
}

TEST(GpuWithout, EveryCallIsASafeNoOpWithoutARenderer)
{
    float gx = 0, gy = 0;
    EXPECT_EQ(gfx_window_point(10, 10, &gx, &gy), 0);
    EXPECT_EQ(gfx_unlimited_rate(), 500);
    gfx_present();
    gfx_window_resized();
    GfxConfig c = gpufix::config(60);
    gfx_configure(&c);
    gfx_quit();
    EXPECT_EQ(gfx_stepping(), 0);
    EXPECT_EQ(gpu::Device, nullptr);
}

// A whole run with a window: its one "gfx: " line, and --shot's PNG at the target's size.
TEST(GpuProgram, AShotRunWritesThePictureAtTheTargetSize)
{
    progfix::Place place;
    ASSERT_TRUE(place.make());
    const char *display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr) << "runs under scripts/with-display";
    std::string shot = place.cwd + "/shot.png";
    progfix::Ended end = progfix::run(
        place, {"--data", ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT", "--window", "800", "600", "--shot", "20", shot, "--frames", "30"},
        0, {std::string("DISPLAY=") + display}, 60);
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.err;
    std::vector<std::string> gfx = progfix::starting_with(end.err, "gfx: ");
    ASSERT_EQ(gfx.size(), 1u) << end.err;
    EXPECT_EQ(gfx[0].rfind("gfx: vulkan on ", 0), 0u) << gfx[0];
    gpufix::Picture p;
    ASSERT_TRUE(gpufix::read_png(shot, &p)) << "no PNG at " << shot << "\n" << end.out;
    EXPECT_EQ(p.w, 800) << "the target follows the 800 x 600 window";
    EXPECT_EQ(p.h, 600);
}

} // namespace

namespace {

// Targets or pipelines that SDL refuses to make again (at a new size or sample count) are simply
// missing: the pictures stop, nothing is drawn with them, and a screenshot with nowhere to
// download to is dropped.
TEST_F(Gpu, AMissingTargetOrPipelineMeansNoPictureRatherThanACrash)
{
    SDL_WaitForGPUIdle(gpu::Device);
    SDL_ReleaseGPUTexture(gpu::Device, gpu::Depth);
    gpu::Depth = nullptr;
    gpufix::quad(10, 0, 0, 100, 100, 0x0000C8);
    gfx_screenshot(shot_path.c_str());
    draw_end_frame();
    EXPECT_NE(access(shot_path.c_str(), F_OK), 0) << "no picture without a depth target";

    gfx_quit();
    start(30);
    SDL_WaitForGPUIdle(gpu::Device);
    SDL_ReleaseGPUTransferBuffer(gpu::Device, gpu::ShotXfer);
    gpu::ShotXfer = nullptr;
    gpufix::quad(10, 0, 0, 100, 100, 0x0000C8);
    gfx_screenshot(shot_path.c_str());
    draw_end_frame();
    EXPECT_EQ(gpu::ShotPath, nullptr) << "the request is dropped";
    EXPECT_NE(access(shot_path.c_str(), F_OK), 0);

    gfx_quit();
    start(30);
    SDL_WaitForGPUIdle(gpu::Device);
    SDL_ReleaseGPUGraphicsPipeline(gpu::Device, gpu::PipeHalf);
    gpu::PipeHalf = nullptr;
    gpufix::quad(10, 0, 0, 100, 100, 0x0000C8, 0);
    gfx_screenshot(shot_path.c_str());
    draw_end_frame();
    EXPECT_NE(access(shot_path.c_str(), F_OK), 0) << "no picture without every pipeline";
}

} // namespace

namespace {

// A drawing size larger than the device makes is a renderer that can't be made: gfx_init says
// which resources are missing and answers 0, so the host takes its no-window path, rather than
// asking the driver for it (one crashed, another took it and never finished a frame).
TEST_F(Gpu, APictureLargerThanTheDeviceMakesIsARendererThatCantBeMade)
{
    gfx_quit();
    const struct {
        int32_t w, h;
    } sizes[] = {{100000, 100000}, {20000, 480}, {640, 70000}};
    for (const auto &size : sizes) {
        GfxConfig c = gpufix::config(30);
        c.render_w = size.w;
        c.render_h = size.h;
        testing::internal::CaptureStderr();
        const int32_t made = gfx_init(window, &c);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(made, 0) << size.w << " x " << size.h;
        EXPECT_NE(said.find("GPU resources: a " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                            " picture is larger than the device makes"),
                  std::string::npos)
            << said;
        EXPECT_EQ(gpu::Device, nullptr) << "everything made is released";
    }
    start(30); // a renderer of a size it makes comes afterwards
}

} // namespace

namespace {

using gpufix::Gpu;

// The benches' pictures are the program's: unpaced, shown in the window or not, the same
// pixels come out, and the picture counts its draw calls (a run for each pipeline in turn: the
// opaque background and red quad, then the half-blended green one). That no picture is dropped
// for a slow display can't be seen here: the test display reports no refresh rate.
TEST_F(Gpu, UnpacedPicturesShownOrNotAreThePacedPictureAndCountTheirDraws)
{
    auto scene = [] {
        gpufix::quad(4000, 0, 0, 512, 240, 0x000000);
        gpufix::quad(20, 100, 50, 200, 150, 0x0000C8);
        gpufix::quad(10, 150, 100, 250, 200, 0x00C800, 0);
    };
    scene();
    gpufix::Picture paced = step_picture();
    ASSERT_GT(paced.w, 0);
    for (int32_t shown : {1, 0}) {
        gfx_unpaced(1, shown);
        scene();
        gpufix::Picture unpaced = step_picture();
        EXPECT_EQ(gfx_picture_draws(), 2) << "shown " << shown;
        ASSERT_EQ(unpaced.rgba.size(), paced.rgba.size());
        size_t differ = 0;
        for (size_t i = 0; i < paced.rgba.size(); i++)
            differ += paced.rgba[i] != unpaced.rgba[i];
        EXPECT_EQ(differ, 0u) << "shown " << shown << ": bytes that differ from the paced picture";
        EXPECT_EQ(unpaced.colour(175, 125), "100 100 0") << "green half over red: expected \"100 100 0\"";
    }
    gfx_unpaced(0, 0);
}

} // namespace

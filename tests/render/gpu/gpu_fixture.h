// The GPU renderer's tests: a 640 x 480 window on the private X server, the renderer made on
// it (640 x 480 target, no wide view, no smoothing) and the drawing layer of the layer tests, so
// that small scenes are built through the real bridge on the 512 x 240 game screen; pictures
// come back through the renderer's own screenshots (PNG, read with libspng).
//
// A game point (x, y) lands on target pixel (x * 1.25, y * 2).
#pragma once
#include <SDL3/SDL.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "render/layer/layer_fixture.h"
#include "png_fixture.h"
#include "render/gpu/gfx.h"
#include "render/gpu/gpu_local.h"

namespace gpufix {

struct Picture : pngfix::Rgba {
    // The pixel at a game point, as "r g b".
    uint8_t at(float gx, float gy, int32_t channel) const
    {
        int32_t x = (int32_t)(gx * 1.25f), y = (int32_t)(gy * 2.0f);
        return rgba[((size_t)y * (size_t)w + (size_t)x) * 4 + (size_t)channel];
    }
    std::string colour(float gx, float gy) const
    {
        return std::to_string(at(gx, gy, 0)) + " " + std::to_string(at(gx, gy, 1)) + " " +
               std::to_string(at(gx, gy, 2));
    }
};

using pngfix::read_png;

inline GfxConfig config(int32_t fps)
{
    return {640, 480, 1, fps, 1, 0, 0, 1, 0};
}

struct Gpu : layerfix::Layer {
    inline static SDL_Window *window;
    std::string shot_path;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        window = SDL_CreateWindow("gpu test", 640, 480, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite()
    {
        SDL_DestroyWindow(window);
        window = nullptr;
        SDL_Quit();
    }
    void SetUp() override
    {
        Layer::SetUp();
        ASSERT_NE(window, nullptr);
        start(30);
        shot_path = "/tmp/zp-gpu-test-" + std::to_string(getpid()) + ".png";
    }
    void TearDown() override
    {
        gfx_quit();
        std::remove(shot_path.c_str());
        Layer::TearDown();
    }
    void start(int32_t fps)
    {
        GfxConfig c = config(fps);
        ASSERT_EQ(gfx_init(window, &c), 1);
        gfx_set_screen(512, 240);
        gfx_begin_frame();
    }
    // The picture that the next drawing makes: the end of this step (30 a second) or the next
    // gfx_present (between steps).
    Picture step_picture()
    {
        gfx_screenshot(shot_path.c_str());
        draw_end_frame();
        return read();
    }
    Picture present_picture()
    {
        gfx_screenshot(shot_path.c_str());
        gfx_present();
        return read();
    }
    Picture read()
    {
        Picture p;
        EXPECT_TRUE(read_png(shot_path, &p)) << "no screenshot at " << shot_path;
        std::remove(shot_path.c_str());
        return p;
    }
};

inline void quad(int32_t key, int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint32_t colour, int32_t mode = -1)
{
    uint32_t points[4] = {layerfix::point(x0, y0), layerfix::point(x1, y0), layerfix::point(x0, y1),
                          layerfix::point(x1, y1)};
    uint32_t colours[4] = {colour, colour, colour, colour};
    draw_plain_quad(key, points, colours, mode);
}

} // namespace gpufix

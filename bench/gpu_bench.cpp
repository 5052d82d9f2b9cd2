// Pictures a second of the GPU renderer itself, on the display's device (Mesa's software Vulkan
// under scripts/with-display; without a display or a device the benches skip themselves). The
// renderer runs unpaced: every picture is drawn when the program would draw it (none dropped
// for the display) and finished on the GPU before the next, so the real time a picture takes is
// all of the renderer's work on it: its vertices, the upload and the drawing (on a software
// device that is the driver's threads, which the process's CPU time counts too). A picture
// "shown" is also copied to the window when it has an image free (never waited for); the others
// leave the window, whose copy and pace are the window system's, out. "pictures" is pictures a
// second, "draws" the draw calls a picture makes.
//
//   BM_GpuPictures2000Triangles  a 2,000-triangle scene (1,000 marked quads that move a little
//                                every step, opaque and half-blended in turn, so every quad is
//                                a draw call of its own) at 640 x 480 and 120 pictures a second:
//                                each step matched and sorted, then drawn four times between
//                                steps (t = 0.25 .. 1). On the software device every draw call
//                                after a change of pipeline costs the driver about 20 us, so
//                                this scene is the driver's: it shows what batching can't join
//                                (the order is the picture's)
//   BM_GpuCrateLevelPicture      the jungle crate level of the test archive in play (four
//                                computer heroes, 300 steps in) at the program's 30 pictures a
//                                second: each picture is the level's whole drawing of its step
//                                (scene, heroes, crates and panel through the draw bridge, the
//                                step's end) and the renderer's picture of it, at 640 x 480 and
//                                1280 x 960, drawn and shown (the game's state held, so every
//                                picture is alike); the goal is 120 pictures a second shown at
//                                640 x 480 on the software device
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/level/retry.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "level_fixture.h"
#include "render/layer/draw.h"
#include "render/gpu/gfx.h"
#include "render/gpu/gfx_record.h"

namespace {

// A window of the render size and the renderer on it at that size, without vsync and unpaced,
// its pictures shown or not; null when there is no display or no renderer (the bench skipped).
SDL_Window *open_renderer(benchmark::State &state, int32_t w, int32_t h, int32_t rate, int32_t shown)
{
    if (!std::getenv("DISPLAY") || !SDL_Init(SDL_INIT_VIDEO)) {
        state.SkipWithError("no display: run under scripts/with-display");
        return nullptr;
    }
    SDL_Window *window = SDL_CreateWindow("gpu bench", w, h, 0);
    GfxConfig config = {w, h, 0, rate, 1, 0, 0, 1, 0};
    if (!window || !gfx_init(window, &config)) {
        state.SkipWithError("no renderer on this display");
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    gfx_unpaced(1, shown);
    return window;
}

void close_renderer(SDL_Window *window)
{
    gfx_unpaced(0, 0);
    gfx_quit();
    SDL_DestroyWindow(window);
    SDL_Quit();
    gfx_record_reset();
}

void count_pictures(benchmark::State &state, int64_t pictures, int64_t draws)
{
    state.counters["pictures"] = benchmark::Counter((double)pictures, benchmark::Counter::kIsRate);
    state.counters["draws"] = benchmark::Counter(pictures ? (double)draws / (double)pictures : 0.0);
}

void BM_GpuPictures2000Triangles(benchmark::State &state)
{
    SDL_Window *window = open_renderer(state, 640, 480, 120, 0);
    if (!window)
        return;
    gfx_set_screen(512, 240);
    gfx_begin_frame();
    int64_t pictures = 0, draws = 0;
    int32_t step = 0;
    for (auto _ : state) {
        float shift = (float)(step++ % 8);
        for (int32_t q = 0; q < 1000; q++) {
            float x = (float)(q % 40) * 12.0f + shift, y = (float)(q / 40) * 9.0f;
            uint32_t colour = 0xFF000000u | (uint32_t)(q * 2654435761u & 0xFFFFFFu);
            GfxVertex v[4] = {{x, y, 1.0f, 0, 0, colour}, {x + 16, y, 1.0f, 0, 0, colour},
                              {x, y + 12, 1.0f, 0, 0, colour}, {x + 16, y + 12, 1.0f, 0, 0, colour}};
            gfx_mark(0x1000 + (uint64_t)q, 0);
            gfx_quad(q % 4000, v, nullptr, q % 2 ? 0 : -1);
        }
        gfx_end_frame();
        for (int32_t i = 0; i < 4; i++) {
            gfx_present();
            draws += gfx_picture_draws();
        }
        pictures += 4;
    }
    count_pictures(state, pictures, draws);
    close_renderer(window);
}
BENCHMARK(BM_GpuPictures2000Triangles)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_GpuCrateLevelPicture(benchmark::State &state)
{
    const int32_t w = (int32_t)state.range(0), h = (int32_t)state.range(1), shown = (int32_t)state.range(2);
    benchfix::ready_for_levels();
    // The bench's window is not the host's: the platform is told there is none and to run
    // unpaced, so a vertical blank neither polls a host nor waits for real time.
    const uint8_t no_window = NoWindow, turbo = Turbo;
    const int32_t turbo_from = TurboFrom;
    NoWindow = 1;
    Turbo = 1;
    TurboFrom = 0;
    auto platform_back = [&] {
        NoWindow = no_window;
        Turbo = turbo;
        TurboFrom = turbo_from;
    };
    SDL_Window *window = open_renderer(state, w, h, 30, shown);
    if (!window) {
        platform_back();
        return;
    }
    if (!benchfix::load_level(0) || !Heroes[3].model_engine) {
        state.SkipWithError("the crate level or its heroes didn't load");
        close_renderer(window);
        platform_back();
        return;
    }
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    // The game's own steps, as the shell runs them: the level's processes take over from the
    // load, a CROSS now and then dismisses the round's start page, the crates rise and the
    // computer players get going.
    for (int32_t i = 0; i < 300; i++) {
        pads_update();
        if (i % 30 == 29)
            Pads[0].pad_pressed |= PAD_CROSS;
        UpdateProcess();
        RenderProcess();
        FlipScreen(2);
    }
    int64_t pictures = 0, draws = 0, triangles = 0;
    for (auto _ : state) {
        RenderProcess();
        FlipScreen(2);
        draws += gfx_picture_draws();
        triangles += GfxNumShown;
        pictures++;
    }
    count_pictures(state, pictures, draws);
    state.counters["triangles"] = benchmark::Counter((double)triangles, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
    close_renderer(window);
    platform_back();
}
BENCHMARK(BM_GpuCrateLevelPicture)
    ->ArgNames({"w", "h", "shown"})
    ->ArgsProduct({{640}, {480}, {0, 1}})
    ->ArgsProduct({{1280}, {960}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace

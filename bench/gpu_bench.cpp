// Pictures a second of the GPU renderer: a 2,000-triangle scene (1,000 marked quads that move a
// little every step, half of them blended) at 640 x 480 with 120 pictures a second asked, so
// each game step is matched, sorted and drawn four times between steps; presented without
// waiting for the display. Needs a display and a Vulkan device (Mesa's software one under
// scripts/with-display); without them it skips itself.
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "render/draw.h"
#include "render/gfx.h"
#include "render/gfx_record.h"

namespace {

void BM_GpuPictures2000Triangles(benchmark::State &state)
{
    if (!std::getenv("DISPLAY") || !SDL_Init(SDL_INIT_VIDEO)) {
        state.SkipWithError("no display: run under scripts/with-display");
        return;
    }
    SDL_Window *window = SDL_CreateWindow("gpu bench", 640, 480, 0);
    GfxConfig config = {640, 480, 0, 120, 1, 0, 0, 1, 0};
    if (!window || !gfx_init(window, &config)) {
        state.SkipWithError("no renderer on this display");
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    gfx_set_screen(512, 240);
    gfx_begin_frame();
    int64_t pictures = 0;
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
        for (int32_t i = 0; i < 4; i++)
            gfx_present();
        pictures += 4;
    }
    state.counters["pictures"] = benchmark::Counter((double)pictures, benchmark::Counter::kIsRate);
    gfx_quit();
    SDL_DestroyWindow(window);
    SDL_Quit();
    gfx_record_reset();
}
BENCHMARK(BM_GpuPictures2000Triangles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

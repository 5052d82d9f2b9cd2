// The draw bridge's speed: one frame's drawing of many primitives (screen quads and model
// triangles over the textures of a test-data texture set), ended and handed to the renderer's
// recording. "prims" is primitives a second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/core/mal.h"
#include "game/shell/shell.h"
#include "render/layer/draw.h"
#include "render/gpu/gfx_record.h"
#include "render/layer/view.h"
#include "tools/testdata/testdata.h"

namespace {

TextureSet Set;

// Runs at the start of each call of the bench and sets the main heap up anew, so the block for the
// texture set comes from a fresh heap each time. The block stays in use until textureset_release
// at the bench's end.
void load_set()
{
    static std::vector<uint8_t> buf(1 << 16);
    mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
    int32_t n = td_texture_write(buf.data(), (int32_t)buf.size(), 0, 0);
    uint8_t *block = (uint8_t *)mal_alloc((uint32_t)n, &MainHeap);
    memcpy(block, buf.data(), (size_t)n);
    textureset_init(&Set, block, (uint32_t)n);
    textureset_upload(&Set);
    ScreenRect = &vmode_512_ntsc;
    // The largest key the bench passes, as i & 4095 runs from 0 to 4095.
    RenderState.key_count_1 = 4095;
}

// n primitives a frame: half screen quads, half model triangles, on textures in turn.
void BM_DrawFrame(benchmark::State &state)
{
    int n = (int)state.range(0);
    load_set();
    draw_reset();
    gfx_record_reset();
    // One ready primitive for each texture, filled before the timed loop so that the loop measures
    // drawing and not this set-up.
    std::vector<FacePrim> prims((size_t)Set.texture_count);
    for (int32_t t = 0; t < Set.texture_count; t++) {
        FacePrim &p = prims[(size_t)t];
        memset(&p, 0, sizeof p);
        for (int k = 0; k < 4; k++) {
            p.colour[k] = 0x808080;
            p.uv[k] = Set.textures[t].uv[k];
        }
        p.image_id = Set.textures[t].image_id;
        p.palette_id = Set.textures[t].palette_id;
    }
    for (auto _ : state) {
        // With 1,000 primitives no key repeats; with 20,000 the keys wrap, and each gets four or
        // five.
        for (int i = 0; i < n; i++) {
            const FacePrim &p = prims[(size_t)(i % Set.texture_count)];
            if (!p.image_id)
                continue;
            // x stays within 0 to 499 and y within 0 to 229, so the far corners, 8 further on,
            // reach 507 and 237 at most. For i = 1234 the corner is (234, 84).
            int16_t x = (int16_t)(i % 500), y = (int16_t)(i % 230);
            if (i & 1) {
                ProjectedPoint a = {}, b = {}, c = {};
                a.float_x = x, a.float_y = y, a.float_depth = 2;
                b.float_x = x + 8, b.float_y = y, b.float_depth = 2;
                c.float_x = x, c.float_y = y + 8, c.float_depth = 2;
                draw_mesh_tri(i & 4095, &p, &a, &b, &c, i, 1, 0);
            } else {
                // Each point packs x in the low 16 bits and y in the high 16: (10, 20) becomes
                // 0x0014000A. The order is top left, top right, bottom left, bottom right.
                const uint32_t pts[4] = {(uint16_t)x | (uint32_t)y << 16, (uint16_t)(x + 8) | (uint32_t)y << 16,
                                         (uint16_t)x | (uint32_t)(y + 8) << 16,
                                         (uint16_t)(x + 8) | (uint32_t)(y + 8) << 16};
                draw_face_quad(i & 4095, &p, pts);
            }
        }
        draw_end_frame();
        benchmark::DoNotOptimize(GfxNumShown);
    }
    // The count for one iteration is enough here: the library multiplies it by the iterations and
    // divides by the time.
    state.counters["prims"] = benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate);
    textureset_release(&Set);
    ScreenRect = nullptr;
}
BENCHMARK(BM_DrawFrame)->Arg(1000)->Arg(20000);

} // namespace

// Making a hero's files: a model of 2,000 faces over 1,200 points with twelve animations of
// 30 frames written into the game's formats (made_write), a 512 x 512 picture made into a
// texture (box filter and median cut), and a fill's points following their anchors for one
// frame (hm_fill_at). A made hero writes some eleven such models and a few pictures once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "heroes/make/pack_made.h"
#include "heroes/make/pack_recolour.h"
#include "heroes/make/pack_texture.h"

namespace {

constexpr int32_t Points = 1200, Faces = 2000;

void wave(void *, int32_t a, int32_t f, float *out)
{
    for (int32_t p = 0; p < Points; p++) {
        out[3 * p] = 100 * std::sin(0.01f * (float)p + 0.2f * (float)f);
        out[3 * p + 1] = -2.0f * (float)(p % 200) - 10 * (float)a;
        out[3 * p + 2] = 100 * std::cos(0.01f * (float)p);
    }
}

void BM_WriteAMadeModel(benchmark::State &state)
{
    std::vector<MadeFace> faces((size_t)Faces);
    for (int32_t f = 0; f < Faces; f++) {
        faces[(size_t)f] = {};
        for (int k = 0; k < 3; k++)
            faces[(size_t)f].corners[k] = (f * 3 + k * 7) % Points;
        faces[(size_t)f].texture = f % 2 ? 0 : -1;
    }
    std::vector<MadeAnim> anims(12, MadeAnim{"MOVE", 30, 0, 1});
    MadeModel m = {};
    m.faces = faces.data(), m.face_count = Faces, m.mesh_count = 1, m.anims = anims.data();
    m.anim_count = 12, m.point_count = Points, m.frame = wave;
    for (auto _ : state) {
        uint8_t *tex, *file;
        int32_t tl, fl;
        benchmark::DoNotOptimize(made_write(&m, &tex, &tl, &file, &fl));
        free(tex);
        free(file);
    }
}
BENCHMARK(BM_WriteAMadeModel)->Unit(benchmark::kMillisecond);

void BM_PictureToTexture(benchmark::State &state)
{
    std::vector<uint32_t> px(512 * 512);
    for (size_t i = 0; i < px.size(); i++)
        px[i] = (uint32_t)((i * 2654435761u) & 0xFFFFFF) | 0xFF000000u;
    for (auto _ : state) {
        MadeImage im;
        benchmark::DoNotOptimize(pack_texture_make(px.data(), 512, 512, &im));
        made_images_free(&im, 1);
    }
}
BENCHMARK(BM_PictureToTexture)->Unit(benchmark::kMillisecond);

void BM_FillFollowsItsAnchors(benchmark::State &state)
{
    std::vector<float> rest(3 * 400), posed(3 * 400);
    std::vector<int16_t> list(400);
    for (int32_t i = 0; i < 400; i++) {
        rest[3 * i] = (float)(i % 20) * 10 - 100, rest[3 * i + 1] = -70 - (float)(i / 20) * 5, rest[3 * i + 2] = 0;
        posed[3 * i] = rest[3 * i] + 3, posed[3 * i + 1] = rest[3 * i + 1], posed[3 * i + 2] = 1;
        list[(size_t)i] = (int16_t)i;
    }
    static FillMesh fill;
    const int32_t n = hm_fill_make(&fill, &HmZibboFill, rest.data(), list.data(), 400, nullptr, 0);
    for (auto _ : state)
        for (int32_t p = 0; p < n; p++) {
            float out[3];
            hm_fill_at(out, &fill, p, rest.data(), posed.data(), list.data());
            benchmark::DoNotOptimize(out);
        }
}
BENCHMARK(BM_FillFollowsItsAnchors);

} // namespace

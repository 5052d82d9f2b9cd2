// The ride model at the sizes it allows: a polar model of 256 strips (the most; the writer makes
// one triangle a strip, so 768 mesh vertices: a bear of 200 triangles under its rider) with seven
// ride animations of 60 frames, and a rider of 4,096
// points and 2,000 triangles. ride_make measures every frame and writes the model (a made hero
// does it once, when its pack is made); ride_frame is one frame's points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "heroes/follow/pack_ride.h"
#include "tests/heroes/polar_model.h"

namespace {

struct BigRide {
    PolarModel polar;
    std::vector<float> points, turn1, turn2, sway;
    std::vector<MadeFace> faces;
    Rider r{};
    bool ok = false;
    BigRide()
    {
        for (int i = 0; i < 200; i++)
            polar.add(-100.0f + (float)(i % 20) * 10, -150 - (float)(i % 7), -80.0f + (float)(i / 20) * 10, 230, 230, 230);
        polar.rider();
        while (polar.faces.size() < 256)
            polar.add(0, -430, 0, 230, 30, 30);
        for (int &n : polar.frames)
            n = 60;
        polar.lift = 0.3f;
        polar.lean = 0.5f;
        const int took = polar.take();
        ok = took == 1;
        if (!ok)
            std::printf("the bench's polar model: %d\n", took);
        const int32_t n = 4096;
        for (int32_t i = 0; i < n; i++) {
            points.push_back(20 * std::sin(0.1f * (float)i));
            points.push_back(-170 - (float)(i % 100));
            points.push_back(20 * std::cos(0.1f * (float)i));
            turn1.push_back(i % 100 > 70 ? 1.0f : 0.0f);
            turn2.push_back((float)(i % 100) / 100);
            sway.push_back(i % 100 > 80 ? 1.0f : 0.0f);
        }
        for (int32_t f = 0; f < 2000; f++) {
            MadeFace face{};
            for (int k = 0; k < 3; k++)
                face.corners[k] = (f * 2 + k) % n;
            face.texture = -1;
            faces.push_back(face);
        }
        r.points = points.data(), r.point_count = n, r.turn1_weights = turn1.data(), r.turn2_weights = turn2.data();
        r.turn2_pivot[1] = -170, r.turn1_pivot[1] = -240;
        r.turn2_scale = 0.8f, r.turn1_scale = 0.2f, r.upright = 0.3f, r.length_source = -1;
        r.faces = faces.data(), r.face_count = 2000, r.second_shade = 0.35f;
        r.sway_weights = sway.data();
        r.sway[0] = 12, r.sway[1] = 0.3f, r.sway[2] = 1, r.sway[3] = 20;
    }
};

BigRide &ride()
{
    static BigRide b;
    return b;
}

void BM_RideMake(benchmark::State &state)
{
    BigRide &b = ride();
    if (!b.ok) {
        state.SkipWithError("no bear");
        return;
    }
    for (auto _ : state) {
        uint8_t *tex, *file;
        int32_t tl, fl;
        benchmark::DoNotOptimize(ride_make(&b.r, &tex, &tl, &file, &fl));
        free(tex);
        free(file);
    }
}
BENCHMARK(BM_RideMake)->Unit(benchmark::kMillisecond);

void BM_RideFrame(benchmark::State &state)
{
    BigRide &b = ride();
    uint8_t *tex, *file;
    int32_t tl, fl;
    if (!b.ok || !ride_make(&b.r, &tex, &tl, &file, &fl)) {
        state.SkipWithError("no ride");
        return;
    }
    free(tex);
    free(file);
    static std::vector<float> out((size_t)(4096 + BEAR_VERTS + FILL_POINTS) * 3);
    Ride.rider = &b.r;
    int32_t f = 0;
    for (auto _ : state) {
        ride_frame(&Ride, RIDE_RUN, f, out.data());
        f = (f + 1) % Ride.anims[RIDE_RUN].frames;
        benchmark::DoNotOptimize(out.data());
    }
    Ride.rider = nullptr;
}
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// The sound engine's mix with every voice sounding: 24 effect notes and 24 song notes, all
// sent to the reverb (the echo preset), in the audio device's chunks of 1024 frames.
// core_share is the share of one core the mix takes at 44100 frames a second. Before it times
// anything the bench mixes the scene's first 64 chunks and compares them with the output
// recorded for it: a faster mix must sound the same to the sample, or the bench fails and
// zp_bench ends with exit code 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_check.h"
#include "sound/engine.h"
#include "tools/testdata/sound_busy.h"
#include "tools/testdata/testdata.h"

namespace {

// The recorded output: FNV-1a over the first 64 chunks' samples, left then right.
constexpr uint64_t BusyMixPrint = 0x4d5799442b7da759ull;
constexpr int32_t PrintChunks = 64;

uint64_t busy_mix_print()
{
    std::vector<uint8_t> header, body, seq;
    td_busy_sound_start(header, body, seq);
    std::vector<int16_t> out(2048);
    uint64_t h = 14695981039346656037ull;
    for (int32_t c = 0; c < PrintChunks; c++) {
        audio_mix(out.data(), 1024);
        for (int16_t s : out)
            for (int32_t b = 0; b < 2; b++) {
                h ^= (uint8_t)((uint16_t)s >> (8 * b));
                h *= 1099511628211ull;
            }
    }
    audio_restart();
    return h;
}

void BM_Mix48VoicesWithReverb(benchmark::State &state)
{
    static const uint64_t print = busy_mix_print();
    if (print != BusyMixPrint) {
        char why[128];
        std::snprintf(why, sizeof why, "the mix's output changed: expected %016llx, got %016llx",
                      (unsigned long long)BusyMixPrint, (unsigned long long)print);
        bench_check_failed(state, why);
        return;
    }
    std::vector<uint8_t> header, body, seq;
    td_busy_sound_start(header, body, seq);
    std::vector<int16_t> out(2048);
    audio_mix(out.data(), 1);
    uint8_t states[24];
    audio_voice_states(states);
    for (auto _ : state) {
        audio_mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_share"] =
        benchmark::Counter((double)state.iterations() * 1024 / 44100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed((int64_t)state.iterations() * 1024);
    audio_restart();
}
BENCHMARK(BM_Mix48VoicesWithReverb);

} // namespace

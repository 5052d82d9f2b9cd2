// Encoding a hero pack's voice: three seconds of a changing tone at 22,050 Hz into ADPCM
// blocks, each trying all 65 filter and shift pairs. voice_seconds is how many seconds of
// voice one second of encoding gets through (a pack's eight voices are encoded once, when the
// pack is made).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "heroes/read/pack_voice.h"

namespace {

void BM_EncodeThreeSecondsOfVoice(benchmark::State &state)
{
    const int32_t count = 3 * PACK_VOICE_RATE;
    std::vector<int16_t> pcm((size_t)count);
    for (int32_t i = 0; i < count; i++)
        pcm[(size_t)i] = (int16_t)(12000 * std::sin(2 * M_PI * (200 + 0.01 * i) * i / (double)PACK_VOICE_RATE));
    for (auto _ : state) {
        int32_t size = 0;
        uint8_t *blocks = pack_adpcm_encode(pcm.data(), count, &size);
        benchmark::DoNotOptimize(blocks);
        free(blocks);
    }
    state.counters["voice_seconds"] =
        benchmark::Counter(3.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodeThreeSecondsOfVoice)->Unit(benchmark::kMillisecond);

} // namespace

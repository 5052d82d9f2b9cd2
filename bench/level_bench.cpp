// A whole level load from the test archive: the level-load process's init and every stage
// (quick load, as --skip-loading runs it) of the titles, with the heroes' models, the panel and
// the font read through the load queue. "heap_bytes" is the main heap in use once loaded.
#include <benchmark/benchmark.h>

#include "level_fixture.h"

namespace {

void BM_LevelLoad(benchmark::State &state)
{
    benchfix::ready_for_levels();
    int64_t used = 0;
    for (auto _ : state) {
        if (!benchfix::load_level((int16_t)state.range(0)))
            state.SkipWithError("the level didn't load");
        mal_count_free(&MainHeap);
        used = (int64_t)MAL_MAIN_BYTES - MalFreeBytes;
        QuitLevelLoad();
    }
    state.counters["heap_bytes"] = (double)used;
}
BENCHMARK(BM_LevelLoad)->Arg(5)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace

// One hero step of four heroes in a loaded level (level 5 of the test archive, quick load):
// the queued hits, the counting, the timers, the movement hooks and the shadows of heroes 0 to
// 3, and the winner rule. A hit is queued on each hero every 64 steps so that the hit path
// runs; the no-death cheat keeps all four in play.
#include <benchmark/benchmark.h>

#include "game/hero/herohooks.h"
#include "level_fixture.h"

namespace {

void BM_HeroStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(5) || !Heroes[3].model_engine) {
        state.SkipWithError("the level or its heroes didn't load");
        return;
    }
    GameInfoState.GameKind = 1;
    GameInfoState.CheatFlags = 0x0002;
    int32_t n = 0;
    for (auto _ : state) {
        if ((++n & 63) == 0)
            for (int32_t h = 0; h < 4; h++)
                HeroTakeHit(h, 0, (h + 1) & 3, 0x0001, 0);
        ProcessHeroes();
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    QuitLevelLoad();
}
BENCHMARK(BM_HeroStep)->Unit(benchmark::kNanosecond);

} // namespace

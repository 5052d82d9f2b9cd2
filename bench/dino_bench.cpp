// One step of a gem round (level 28 of the test archive, quick load) with four computer
// heroes: the goal's swing and the scoring, every object's step (gems, scratch marks, smoke)
// and the hero step with the computer players. The frozen clock keeps the round from running
// out, so that it never ends under the measurement; the counter shows the gems carried per
// measured step. A step is 33 ms of game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/gem/dino.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_GemRoundStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(DINO_LEVEL) || !Heroes[3].model_engine) {
        state.SkipWithError("the gem level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000042u; // no death, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (int32_t i = 0; i < 300; i++) { // the gems appear and are picked up
        pads_update();
        UpdateLevel();
    }
    int64_t carried = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        for (NasObject *g : DinoGems)
            carried += g && dino_gem(g)->state == GEM_CARRIED;
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["gems_carried"] = benchmark::Counter((double)carried, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_GemRoundStep)->Unit(benchmark::kMicrosecond);

} // namespace

// One step of a keg round (level 30 of the test archive, quick load) with four computer heroes:
// every object's step (barrels, coal, flames, fires, generators, pick-ups) and the hero step
// with the computer players. The frozen clock keeps the round from running out, so that it
// never ends under the measurement; the counters show the coal and flames per measured step.
// A step is 33 ms of game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/keg/chase.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_KegRoundStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(CHASE_LEVEL) || !Heroes[3].model_engine) {
        state.SkipWithError("the keg level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000042u; // no death, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (int32_t i = 0; i < 600; i++) { // barrels stand, coal lies, fires light it
        pads_update();
        UpdateLevel();
    }
    const int32_t coal_row = nas_find_type(CHASE_COAL_TYPE), flame_row = nas_find_type(CHASE_FLAME_TYPE);
    int64_t coal = 0, flames = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        for (NasObject *o = NASActiveHead; o; o = o->active_next) {
            coal += o->type_index == coal_row;
            flames += o->type_index == flame_row;
        }
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["coal"] = benchmark::Counter((double)coal, benchmark::Counter::kAvgIterations);
    state.counters["flames"] = benchmark::Counter((double)flames, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_KegRoundStep)->Unit(benchmark::kMicrosecond);

} // namespace

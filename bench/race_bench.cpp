// One step of a race (level 24 of the test archive, quick load) with four computer heroes: the
// pick-up spawners, every object's step (pick-ups, missiles, smoke) and the hero step with the
// computer drivers, their walls, bumps and laps. The frozen clock keeps the race from running
// out and the laps are taken back after each step, so that it never ends under the
// measurement; the counter shows the laps driven per measured step.
// A step is 33 ms of game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/race/race.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_RaceStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(RACE_LEVEL_TOXIC) || !Heroes[3].model_engine) {
        state.SkipWithError("the race level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000042u; // no death, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (int32_t i = 0; i < 300; i++) { // under way, the first pick-ups out
        pads_update();
        UpdateLevel();
    }
    int64_t laps = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        for (int32_t h = 0; h < 4; h++)
            if (RaceHeroExt *x = race_ext(h)) {
                laps += x->laps;
                x->laps = 0;
            }
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["laps"] = benchmark::Counter((double)laps, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_RaceStep)->Unit(benchmark::kMicrosecond);

} // namespace

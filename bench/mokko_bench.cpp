// One step of the first boss fight (level 4 of the test archive, quick load) with four computer
// heroes: the floor (ripple, waves, columns), the dealers, the boss's plan, every object's step
// and the hero step with the computer players. No death keeps the fight from ending under the
// measurement; the counter shows the crates on the floor per measured step.
// A step is 33 ms of game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/crate.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_FirstBossStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(MOKKO_LEVEL) || !Heroes[0].model_engine) { // the fight has hero 0 (and 1 in team play) alone
        state.SkipWithError("the first boss level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000042u; // no death, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (int32_t i = 0; i < 300; i++) { // the plan's first stomp and wave
        pads_update();
        UpdateLevel();
    }
    int64_t risen = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        risen += CrateCounts[0];
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["crates"] = benchmark::Counter((double)risen, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_FirstBossStep)->Unit(benchmark::kMicrosecond);

} // namespace

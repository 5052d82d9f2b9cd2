// One step of the first boss fight (level 4 of the test archive, quick load) with four computer
// heroes: the floor (ripple, waves, columns), the dealers, the boss's plan, every object's step
// and the hero step with the computer players, the minions fetching and throwing. No death
// keeps the fight from ending under the measurement; the counters show the crates on the floor
// and the minions about per measured step.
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
    GameInfoState.PauseBits &= ~0x4000000u; // the start's wait over: the plan runs
    for (int32_t i = 0; i < 300; i++) { // the plan's first stomp and wave, the first minions
        pads_update();
        UpdateLevel();
    }
    int64_t risen = 0, minions = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        risen += CrateCounts[0];
        minions += mokko_minions_alive();
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["crates"] = benchmark::Counter((double)risen, benchmark::Counter::kAvgIterations);
    state.counters["minions"] = benchmark::Counter((double)minions, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
// A fixed count of steps from the fight's first minutes: left to run on, the computer hero
// beats the boss and the steps measured would be those of a fight that is over.
BENCHMARK(BM_FirstBossStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace

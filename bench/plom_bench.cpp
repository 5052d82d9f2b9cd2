// One step of a crate round on the jungle arena (level 0 of the test archive, quick load) with
// four computer heroes: the mode's update (census, crate dropper, health rain), every object's
// step (crates, pick-ups, missiles) and the hero step with the computer players. The no-death
// cheat keeps the four in play and the frozen clock keeps the round from running out, so that
// the round never ends under the measurement; the counters show what the measured steps held.
// A step is 33 ms of game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/shared/crate.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_CrateRoundStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(0) || !Heroes[3].model_engine) {
        state.SkipWithError("the crate level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000042u; // no death, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    // Each step reads the pads first, as the shell does: the computer players' presses reach
    // their heroes only through that read.
    for (int32_t i = 0; i < 300; i++) { // the first crates rise and the computer players get going
        pads_update();
        UpdateLevel();
    }
    int64_t crates = 0, moved = 0;
    for (auto _ : state) {
        int32_t x[4];
        for (int32_t h = 0; h < 4; h++)
            x[h] = Heroes[h].model_engine ? Heroes[h].model_engine->position.x + Heroes[h].model_engine->position.z : 0;
        pads_update();
        UpdateLevel();
        crates += CrateCounts[0];
        for (int32_t h = 0; h < 4; h++)
            if (Heroes[h].model_engine &&
                Heroes[h].model_engine->position.x + Heroes[h].model_engine->position.z != x[h])
                moved++;
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    // What the measured steps held: crates in play and heroes that moved, per step.
    state.counters["crates"] = benchmark::Counter((double)crates, benchmark::Counter::kAvgIterations);
    state.counters["heroes_moving"] = benchmark::Counter((double)moved, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_CrateRoundStep)->Unit(benchmark::kMicrosecond);

} // namespace

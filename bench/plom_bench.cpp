// One step of a crate round on the jungle arena (level 0 of the test archive, quick load) with
// four computer heroes: the mode's update (census, crate dropper, health rain), every object's
// step (crates, pick-ups, missiles) and the hero step with the computer players. The no-death
// cheat keeps the four in play so that the round never ends under the measurement; a step is
// 33 ms of game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "level_fixture.h"

namespace {

void BM_CrateRoundStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(0) || !Heroes[3].model_engine) {
        state.SkipWithError("the crate level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000002u;
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (int32_t i = 0; i < 300; i++) // the first crates rise and the computer players get going
        UpdateLevel();
    for (auto _ : state) {
        UpdateLevel();
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    QuitLevelLoad();
}
BENCHMARK(BM_CrateRoundStep)->Unit(benchmark::kMicrosecond);

} // namespace

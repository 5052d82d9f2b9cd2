// One step of a mallet round (level 29 of the test archive, quick load) with four computer
// heroes: the stool master, every object's step (stools, crates, rings, flags) and the hero
// step with the computer players. The frozen clock keeps the round from running out, so that
// it never ends under the measurement; the counter shows the stools risen per measured step.
// A step is 33 ms of game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/mallet/bonk.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_MalletRoundStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(BONK_LEVEL) || !Heroes[3].model_engine) {
        state.SkipWithError("the mallet level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000042u; // no death, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (int32_t i = 0; i < 300; i++) { // the first stools and crates rise
        pads_update();
        UpdateLevel();
    }
    int64_t risen = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        for (const BonkEntry &e : BonkEntries)
            risen += e.object && bonk_stool_risen(e.object);
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["stools_up"] = benchmark::Counter((double)risen, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_MalletRoundStep)->Unit(benchmark::kMicrosecond);

} // namespace

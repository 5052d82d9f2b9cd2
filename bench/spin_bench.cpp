// One step of a ring round (level 27 of the test archive, quick load) with four computer
// heroes: the dropper, the turning floor carrying the heroes and the map's turning pieces,
// and the hero step. The frozen clock keeps the round from running out, so that it never
// ends under the measurement; the counter shows the floor's turn speed. A step is 33 ms of
// game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/ring/spin.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_RingRoundStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(SPIN_LEVEL) || !Heroes[3].model_engine) {
        state.SkipWithError("the ring level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000042u; // no death, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (int32_t i = 0; i < 300; i++) { // the floor up to speed
        pads_update();
        UpdateLevel();
    }
    int64_t turn = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        turn += SpinAngle;
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["turn"] = benchmark::Counter((double)turn, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_RingRoundStep)->Unit(benchmark::kMicrosecond);

} // namespace

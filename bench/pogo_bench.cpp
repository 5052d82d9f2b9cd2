// One step of a pogo round (levels 10 to 13 of the test archive, quick load) with four computer
// heroes: the tile timers and spawning, every object's step and the hero step with the hops
// and the computer players. The frozen clock keeps the round from running out; the counter
// shows the painted tiles per measured step. A step is 33 ms of game time, and the goal is
// well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/pogo/pogo.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_PogoRoundStep(benchmark::State &state)
{
    const int16_t level = (int16_t)state.range(0);
    benchfix::ready_for_levels();
    if (!benchfix::load_level(level) || !Heroes[3].model_engine) {
        state.SkipWithError("the pogo level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000042u; // no death, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (int32_t i = 0; i < 300; i++) { // the first tiles painted, the first objects out
        pads_update();
        UpdateLevel();
    }
    int64_t painted = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        for (const PogoTile &t : PogoGrid)
            painted += t.owner >= 0 && t.owner < 4;
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["painted"] = benchmark::Counter((double)painted, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_PogoRoundStep)->Arg(10)->Arg(11)->Arg(12)->Arg(13)->Unit(benchmark::kMicrosecond);

} // namespace

// One step of a ball round (level 14 of the test archive, quick load) with four computer
// heroes: the release pacer, the arena pieces, every ball's step and the hero step with the
// computer players. The no-death cheat keeps every hero in play, so that the round never
// ends under the measurement; the counter shows the balls in play per measured step. A step
// is 33 ms of game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/ball/ark.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_BallRoundStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level((int16_t)state.range(0)) || !Heroes[3].model_engine) {
        state.SkipWithError("the ball level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000002u; // no death
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (int32_t i = 0; i < 1500; i++) { // the pacer's first balls are out
        pads_update();
        UpdateLevel();
    }
    int64_t balls = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        balls += ark_ball_count();
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["balls"] = benchmark::Counter((double)balls, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_BallRoundStep)->Arg(ARK_LEVEL_BALLS)->Arg(ARK_LEVEL_VOBBO)->Arg(ARK_LEVEL_SKY)->Unit(benchmark::kMicrosecond);

} // namespace

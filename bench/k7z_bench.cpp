// One step of the final boss level's ball phase (level 31 of the test archive, quick load,
// switched to the ball phase at once) with four computer heroes: the slots, the pacer, the
// boss's program and controller, every ball, missile and wall, and the hero step. No death
// keeps the round from ending under the measurement; the counter shows the balls on the field
// per measured step. Also the flight course's step. A step is 33 ms of game time, and the goal
// is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/finalboss/k7z.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_FinalBossBallStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(K7Z_LEVEL) || !Heroes[0].model_engine) {
        state.SkipWithError("the final boss level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000043u; // no harm, no death, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    K7ZSwitchToBalls();
    for (int32_t i = 0; i < 900; i++) { // the heroes in, the balls and the missiles out
        pads_update();
        UpdateLevel();
    }
    int64_t out = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        out += k7z_ball_count();
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["balls"] = benchmark::Counter((double)out, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_FinalBossBallStep)->Unit(benchmark::kMicrosecond);

// The flight course's step (its walk over every piece of the map scene with the visibility,
// the drift, the orbits and the box and sphere tests against hero 0 and the lasers), with hero
// 0 held at the course's start so that the end marker stays out of reach.
void BM_FinalBossCourseStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(K7Z_LEVEL) || !Heroes[0].model_engine || K7ZBallPhase != 0) {
        state.SkipWithError("the final boss level's flight or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000043u; // no harm, no death, the clock stopped
    for (auto _ : state) {
        Heroes[0].model_engine->position = {0, -1152, 0};
        QXVUpdateAsteroids();
        benchmark::DoNotOptimize(QXVAsteroids[0]);
    }
    QuitLevelLoad();
}
BENCHMARK(BM_FinalBossCourseStep)->Unit(benchmark::kMicrosecond);

} // namespace

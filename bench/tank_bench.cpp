// One step of a tank round (each of the levels 5 to 9 of the test archive, quick load) with four
// computer heroes: the shots', rockets', explosions', mines' and pick-ups' steps, the arena's
// props (METAL FOX's pillars, JUNGLE FOX's totem) and the hero step with the computer players,
// which plan, dodge and fire at each other; on the boss level the one tank of a person's slot
// against the boss tank and its turrets (the brothers are heroes only once the tank is gone).
// No death and the frozen clock keep the round from ending under the measurement; the counter
// shows the shots alive per measured step.
// A step is 33 ms of game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/modes/tank/tank.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void BM_TankRoundStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level((int16_t)state.range(0)) || !Heroes[3].model_engine) {
        state.SkipWithError("the tank level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000042u; // no death, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    for (int32_t i = 0; i < 300; i++) { // the tanks drive out and start firing
        pads_update();
        UpdateLevel();
    }
    const int32_t rows[4] = {nas_find_type(TANK_LASER_TYPE), nas_find_type(TANK_SWIRL_TYPE),
                             nas_find_type(TANK_FLUBBER_TYPE), nas_find_type(TANK_FLAME_TYPE)};
    int64_t shots = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            for (int32_t r : rows)
                shots += o->type_index == r;
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["shots"] = benchmark::Counter((double)shots, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
}
BENCHMARK(BM_TankRoundStep)->DenseRange(TANK_LEVEL_SWAMP, TANK_LEVEL_BOSS)->Unit(benchmark::kMicrosecond);

} // namespace

// One step of an ice-push round (level 19 of the test archive, quick load) played by four
// computer heroes through the mode's own computer player: each hero's decision and action,
// then the floe's update and the hero step. The frozen clock and the winner rule turned off
// keep the round going; once fewer than two heroes are left on the ice all four are put back
// on their starts. A step is 33 ms of game time, and the goal is well under 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "render/engine.h"
#include "game/modes/icepush/polar.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void put_back()
{
    const LongVector starts[4] = {{-800, 0, -800}, {800, 0, -800}, {-800, 0, 800}, {800, 0, 800}};
    for (int32_t h = 0; h < 4; h++) {
        HeroSlot &s = Heroes[h];
        s.status = 0;
        s.model_engine->position = starts[h];
        s.model_engine->flags |= ENG_VISIBLE;
        s.motion->x_velocity = s.motion->z_velocity = 0;
        if (PolarHeroExt *x = polar_hero_ext(h)) {
            x->sinking = 0;
            x->onFoot = 0;
        }
        SetHeroAction(h, POLAR_ACT_IDLE);
        ResetMass(h);
    }
}

void BM_PolarComputerRoundStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(POLAR_LEVEL_PANIC) || !Heroes[3].model_engine) {
        state.SkipWithError("the ice-push level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000062u; // no death, no winners, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    HeroHooks.HeroBot = Polar_HeroBot;
    for (int32_t i = 0; i < 120; i++) {
        pads_update();
        UpdateLevel();
    }
    int64_t put_backs = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        int32_t left = 0;
        for (int32_t h = 0; h < 4; h++)
            left += !(Heroes[h].status & HERO_OUT);
        if (left < 2) {
            put_back();
            put_backs++;
        }
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["put_backs"] = benchmark::Counter((double)put_backs);
    QuitLevelLoad();
}
BENCHMARK(BM_PolarComputerRoundStep)->Unit(benchmark::kMicrosecond);

} // namespace

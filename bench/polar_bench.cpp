// One step of an ice-push round (level 19 of the test archive, quick load) with four computer
// heroes: the floe's update and the hero step with every hero's action, push, sliding and
// collision step. The heroes circle the floe's middle, come in from afar and lunge every 40
// steps, so that they meet and push each other; the frozen clock and the winner rule turned
// off keep the round from ending, and once fewer than two heroes are left on the ice all four
// are put back on their starts. The counter shows the heroes on the ice per measured step. A
// step is 33 ms of game time, and the goal is well under 1% of it. The same on level 21, whose
// bomb maker drops bombs that the heroes pick up on their way and throw every 25 steps, and on
// level 20, whose melting mask melts the floe's rim and catches the heroes it passes.
#include <benchmark/benchmark.h>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "render/engine.h"
#include "game/modes/icepush/polar.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

int32_t BenchStep;

// Toward the middle from beyond 900, round it within; the attack every 40 steps.
void circle_the_middle(int32_t hero)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return;
    Pad &p = Pads[hero];
    const int32_t in = get_angle(-e->position.x, -e->position.z);
    const int64_t r2 = (int64_t)e->position.x * e->position.x + (int64_t)e->position.z * e->position.z;
    p.hero_held = 0x20;
    p.stick_angle = (r2 > 900 * 900 ? in : in + 1024) & 4095;
    p.game_pressed = (BenchStep + 10 * hero) % 40 == 0 ? POLAR_ATTACK_BUTTON : 0;
    if ((BenchStep + 7 * hero) % 25 == 0)
        p.game_pressed |= POLAR_BOMB_BUTTON;
}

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

void round_step(benchmark::State &state, int16_t level)
{
    benchfix::ready_for_levels();
    if (!benchfix::load_level(level) || !Heroes[3].model_engine) {
        state.SkipWithError("the ice-push level or its heroes didn't load");
        return;
    }
    GameInfoState.CheatFlags = 0x80000062u; // no death, no winners, the clock stopped
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.CpuPlayers[p] = 1;
    HeroHooks.HeroBot = circle_the_middle;
    for (int32_t i = 0; i < 120; i++, BenchStep++) {
        pads_update();
        UpdateLevel();
    }
    int64_t on_ice = 0, put_backs = 0;
    for (auto _ : state) {
        pads_update();
        UpdateLevel();
        BenchStep++;
        int32_t left = 0;
        for (int32_t h = 0; h < 4; h++)
            left += !(Heroes[h].status & HERO_OUT);
        on_ice += left;
        if (left < 2) {
            put_back();
            put_backs++;
        }
        benchmark::DoNotOptimize(HeroesInPlay);
    }
    state.counters["on_ice"] = benchmark::Counter((double)on_ice, benchmark::Counter::kAvgIterations);
    state.counters["put_backs"] = benchmark::Counter((double)put_backs);
    QuitLevelLoad();
}
void BM_PolarRoundStep(benchmark::State &state) { round_step(state, POLAR_LEVEL_PANIC); }
void BM_PolarBombsRoundStep(benchmark::State &state) { round_step(state, POLAR_LEVEL_MANIC); }
void BM_PolarMeltRoundStep(benchmark::State &state) { round_step(state, POLAR_LEVEL_MELT); }
BENCHMARK(BM_PolarRoundStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolarBombsRoundStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolarMeltRoundStep)->Unit(benchmark::kMicrosecond);

} // namespace

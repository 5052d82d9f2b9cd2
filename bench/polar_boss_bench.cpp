// One step of the ice-push boss fight (level 22 of the test archive, quick load), played in
// teams so that two computer heroes ride the floe (the level empties the other two): the boss
// circling and throwing, its bears landing, aiming, firing, walking and charging, their
// missiles, the floe's tilt and the hero step. Whenever fewer than three bears are about the
// boss throws its biggest wave again (so it never comes to its big missiles, nor gloats for
// long); a hero out is put back on its start. The counter shows
// the bears about per measured step. A step is 33 ms of game time, and the goal is well under
// 1% of it.
#include <benchmark/benchmark.h>

#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "render/engine.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_boss.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "level_fixture.h"

namespace {

void put_back(int32_t h)
{
    const LongVector starts[2] = {{-800, 0, -800}, {800, 0, -800}};
    HeroSlot &s = Heroes[h];
    s.status = 0;
    s.model_engine->position = starts[h];
    s.model_engine->flags |= ENG_VISIBLE;
    s.motion->x_velocity = s.motion->z_velocity = 0;
    if (PolarHeroExt *x = polar_hero_ext(h))
        x->sinking = 0;
    SetHeroAction(h, POLAR_ACT_IDLE);
    ResetMass(h);
}

void BM_PolarBossFightStep(benchmark::State &state)
{
    benchfix::ready_for_levels();
    GameInfoState.Teams = 1;
    if (!benchfix::load_level(POLAR_LEVEL_BOSS) || !Heroes[1].model_engine || !polar_boss()) {
        state.SkipWithError("the boss level, its heroes or its boss didn't load");
        GameInfoState.Teams = 0;
        return;
    }
    GameInfoState.CheatFlags = 0x80000062u; // no death, no winners, the clock stopped
    for (int32_t p = 0; p < 2; p++)
        GameInfoState.CpuPlayers[p] = 1;
    HeroHooks.HeroBot = Polar_HeroBot;
    int64_t bears = 0;
    for (auto _ : state) {
        PolarBossRecord *b = polar_boss();
        if (b && b->state != PBOSS_ATTACKING && b->state != PBOSS_CIRCLING && CountBears() < 3) {
            b->state = PBOSS_ATTACKING;
            b->phase = 4;
            b->gloats = 0;
        }
        pads_update();
        UpdateLevel();
        for (int32_t h = 0; h < 2; h++)
            if (Heroes[h].status & HERO_OUT)
                put_back(h);
        bears += CountBears();
    }
    state.counters["bears"] = benchmark::Counter((double)bears, benchmark::Counter::kAvgIterations);
    QuitLevelLoad();
    GameInfoState.Teams = 0;
}
BENCHMARK(BM_PolarBossFightStep)->Unit(benchmark::kMicrosecond);

} // namespace

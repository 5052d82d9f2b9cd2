// One step of four heroes moving: each reads its pad, runs its action (run, with the floor
// snap and the footstep events, or the spin with its body test against the others) and moves.
// The frame's budget is 33 ms; four heroes should take a tiny share of it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"

namespace {

NasObject Objects[4];
EngineRecord Engines[4];
SubObject Parts[4];
HeroMotion Motions[4];
HeroAi Ais[4];
AnimCursor Cursors[4];

// Puts the heroes back to their start on each call of the bench, without loading a level: the
// defaults and hooks first, then each hero's engine, motion, slot and pad.
void build()
{
    maths_init();
    SetNasDefaults();
    SetDefaultHeroHooks();
    GameInfoState = {};
    World_floor_level = 0;
    std::memset(Heroes, 0, sizeof Heroes);
    for (int h = 0; h < 4; h++) {
        Engines[h] = EngineTemplate;
        Parts[h] = SubEngineTemplate;
        // The engine is a copy of a template, so it is linked here to the hero's own part, the
        // only one in its list.
        Engines[h].first_sub = Engines[h].last_sub = &Parts[h];
        Parts[h].next = Parts[h].prev = nullptr;
        // The heroes stand in a row along x, at 0, 300, 600 and 900.
        Engines[h].position = Engines[h].drawn = {300 * h, 0, 0};
        SetEngineColBox(&Engines[h], 0, 0, 0, 100, -300, COLBOX_BODY | 0x400);
        Motions[h] = {};
        Motions[h].speed_gear = 1;
        Motions[h].move_mode = 1;
        Motions[h].may_move = 1;
        HeroSlot &s = Heroes[h];
        s.object = &Objects[h];
        s.model_engine = &Engines[h];
        s.model_part = &Parts[h];
        s.motion = &Motions[h];
        s.ai = &Ais[h];
        s.anim_cursor = &Cursors[h];
        s.character = (uint16_t)(1 + 2 * h);
        // The memset left 0 here, which is also hero 0's index.
        s.hit_attacker = -1;
        Pads[h] = {};
        Pads[h].status = PAD_CONNECTED;
        SetHeroAction(h, HERO_ACT_IDLE);
    }
}

void BM_FourHeroesStep(benchmark::State &state)
{
    build();
    int32_t frame = 0;
    for (auto _ : state) {
        frame++;
        for (int h = 0; h < 4; h++) {
            Pad &p = Pads[h];
            // Each hero holds right for 48 frames, then 0x8000 for 16, with 8 frames between one
            // hero and the next. In frame 40 heroes 0 and 3 hold right while 1 and 2 hold 0x8000.
            const int32_t want = (frame + 8 * h) % 64 < 48 ? (int32_t)PAD_RIGHT : 0x8000;
            // Must come before game_held is overwritten: only buttons that were up in the last
            // frame count as pressed. When hero 0 changes over in frame 48 this is 0x8000, and in
            // frame 49 it is 0.
            p.game_pressed = want & ~p.game_held;
            p.game_held = p.hero_held = want;
            // The stick turns a full 4096 in 256 frames, with the heroes a quarter turn apart.
            p.stick_angle = (frame * 16 + 1024 * h) & 4095;
            HeroSlot &s = Heroes[h];
            // Fatigue falls only once the cooldown has reached 0: with 2 and 3 it takes five steps
            // to clear both.
            if (s.attack_cooldown)
                s.attack_cooldown--;
            else if (s.attack_fatigue)
                s.attack_fatigue--;
            HeroHooks.PreMoveHero(h);
            // The action is read after the hook above has run, so a change made there takes effect
            // in this same step.
            if (HeroActionTable[s.action].frame)
                HeroActionTable[s.action].frame(h);
            HeroHooks.MoveHero(h);
            Engines[h].drawn = Engines[h].position;
            // Cleared at the end of the hero's own turn, so flags that a later hero sets on it
            // last until its turn in the next frame.
            s.hit_flags = 0;
        }
        benchmark::DoNotOptimize(Engines[0].position);
    }
}
BENCHMARK(BM_FourHeroesStep);

} // namespace

// An ice-push level loaded from the test archive, for the ice-push mode's tests: the modes'
// level fixture (tests/game/level_fixture.h) and
//   place ()            the arena bare, every hero a person, riding, idle and still, at the
//                       given positions
//   frame (h)           one call of the hero's per-frame action
#pragma once
#include <gtest/gtest.h>

#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/level_fixture.h"
#include "game/modes/icepush/polar.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

namespace polartest {

struct PolarLevel : leveltest::ModeLevel {
    int16_t level = POLAR_LEVEL_PANIC;
    void SetUp() override
    {
        ModeLevel::SetUp();
        load(level);
    }
    static void place(const LongVector (&at)[4])
    {
        bare();
        humans();
        for (int h = 0; h < 4; h++) {
            HeroSlot &s = Heroes[h];
            s.status = 0;
            s.model_engine->position = at[h];
            SetHeroAction(h, POLAR_ACT_IDLE);
            HeroMotion *m = s.motion;
            m->x_velocity = m->z_velocity = 0;
            m->x_target = m->z_target = 0;
            m->direction = 0;
            m->facing_target = 0;
            hero_action_timer(s) = 0;
            Pads[h].hero_held = 0;
            Pads[h].game_pressed = 0;
            PolarHeroExt *x = polar_hero_ext(h);
            x->onFoot = 0;
            x->sinking = 0;
            x->offIce = 0;
            x->fallSpeed = 0;
            x->escapePresses = 0;
            x->meter = POLAR_FULL_METER;
            ResetMass(h);
        }
        PolarRoundState = 0;
        PolarClock = 0;
    }
    static void frame(int h) { HeroActionTable[Heroes[h].action].frame(h); }
};

} // namespace polartest

// A gem-mode level (28) loaded from the test archive, for the gem mode's tests: the modes'
// level fixture (tests/game/level_fixture.h) and
//   empty ()                the arena bare (the heroes alone, the mode's update off, no gems)
//   gem (i, x, z, state)    gem i made at (x, -64, z) in the state, into the mode's table
//   hero_at (h, x, z, f)    hero h placed at (x, z) with the model facing f, still, idle
//   hero_step (h)           the hero step's mode part: pre-move, action, move
//   press (h, buttons)      hero h's pad this frame (live, stick at rest unless d-pad bits)
#pragma once
#include <gtest/gtest.h>

#include "game/hero/herohooks.h"
#include "game/level_fixture.h"
#include "game/modes/gem/dino.h"
#include "game/objects/naslist.h"
#include "game/shell/pads.h"

namespace dinotest {

struct DinoLevel : leveltest::ModeLevel {
    void SetUp() override
    {
        ModeLevel::SetUp();
        load(DINO_LEVEL);
    }
    // The pads a test pressed are let go: the next test's level load runs without pad reads.
    void TearDown() override
    {
        for (Pad &p : Pads) {
            p.hero_held = p.game_pressed = 0;
            p.stick_magnitude = 0;
            p.stick_angle = 0;
        }
        ModeLevel::TearDown();
    }
    static void empty()
    {
        bare();
        for (NasObject *&g : DinoGems)
            g = nullptr;
        DinoGem0 = DinoGem1 = DinoGem2 = nullptr;
        for (int h = 0; h < 4; h++)
            if (DinoHero *d = dino_hero(h)) {
                d->carrying = 0;
                d->gem = nullptr;
                d->dash_cooldown = 0;
            }
    }
    static NasObject *gem(int i, int32_t x, int32_t z, int32_t state)
    {
        NasObject *o = CreateNAS(x, -64, z, DINO_GEM_TYPE, NAS_CREATE_DEFAULT);
        if (!o)
            return nullptr;
        dino_gem_set_state(o, state);
        DinoGems[i] = o;
        return o;
    }
    static void hero_at(int h, int32_t x, int32_t z, int16_t facing)
    {
        HeroSlot &hero = Heroes[h];
        hero.model_engine->position = {x, -16, z};
        hero.model_engine->rs.angles.y = facing;
        hero.motion->x_velocity = hero.motion->z_velocity = 0;
        hero.motion->x_target = hero.motion->z_target = 0;
        hero.motion->direction = (uint16_t)facing;
        hero.hold_timer = 0;
        hero.status &= (uint16_t)~0xFF00u;
        SetHeroAction(h, DINO_ACT_IDLE);
    }
    static void press(int h, int32_t buttons, int32_t stick = 0)
    {
        Pads[h].status |= PAD_CONNECTED;
        Pads[h].hero_held = buttons;
        Pads[h].stick_angle = stick;
        Pads[h].stick_magnitude = (buttons & PAD_DPAD) ? 64 : 0;
    }
    static void hero_step(int h)
    {
        DinoPreMoveHero(h);
        const uint16_t a = Heroes[h].action;
        if (a < HERO_ACTION_ROWS && HeroActionTable[a].frame)
            HeroActionTable[a].frame(h);
        DinoMoveHero(h);
    }
};

} // namespace dinotest

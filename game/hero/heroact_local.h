// Shared by the common actions' files: the building blocks of the per-frame functions.
#pragma once
#include <cstdint>

#include "game/hero/hero.h"

namespace heroact {

enum : int32_t {
    BUTTON_TAUNT = 0x1000,
    BUTTON_PICKUP = 0x2000,
    BUTTON_JUMP = 0x4000,
    BUTTON_ATTACK = 0x8000,
};

// Animation sequences the common actions start.
enum : int32_t {
    SEQ_NONE = 0, SEQ_BREATHE = 1, SEQ_TAUNT = 2, SEQ_RUN = 5, SEQ_JUMP = 6, SEQ_FALL = 7, SEQ_LAND = 8,
    SEQ_ATTACK = 10, SEQ_SLIDE = 14,
};

// Each returns 1 when it switched the action (the per-frame function then ends).
int32_t result_switch(int32_t hero, int32_t with_dead);
int32_t jump_test(int32_t hero);
int32_t taunt_test(int32_t hero);
int32_t move_test(int32_t hero);
// Both sides of the model engine's partner pairing undone.
void unpair(EngineRecord *engine);
// The common fall values: vertical speed 8, top 112, gravity 10, no rise.
void start_fall(HeroMotion *m);
// The model's y (engine y plus the model part's y offset).
int32_t model_y(const HeroSlot &h);
void stop_voice(EngineRecord *engine);
// The attack's enter: fatigue +15 (at most 40), cooldown := fatigue.
void attack_cooldown(HeroSlot &h);

} // namespace heroact

// The power-ups' and weapons' own helpers, shared by plom_powerup.cpp and plom_missiles.cpp.
//
// The hero fields are reached through game/hero/herofields.h (hero_shots, hero_pass_guard, ...).
// Helpers
//   plom_hero_near (x, y, z, reach, owner) -> the highest-numbered hero 0..3 other than owner, in
//                           play, whose body box grown by reach in height holds y and whose
//                           horizontal distance is below reach + its radius; -1 none
//   plom_spawn_explosion (x, y, z, owner, sound) -> the missile explosion 128 above the point, its
//                           owner set; sound 1: one of 1004..1007; null when none could be made
//   plom_signed_turn (from, to) -> to - from folded into -2047..2048
#pragma once
#include <cstdint>

#include "game/hero/hero.h"
#include "game/modes/crate/plom.h"

struct NasObject;


constexpr uint16_t PLOM_ARMED = HERO_NO_ATTACK; // a weapon is held: the common attack is off
constexpr int32_t PLOM_SFX_VOLUME = 4096, PLOM_SFX_PITCH = 7680;
constexpr int32_t PLOM_ANVIL_ACTION = 18;

int32_t plom_hero_near(int32_t x, int32_t y, int32_t z, int32_t reach, int32_t owner);
NasObject *plom_spawn_explosion(int32_t x, int32_t y, int32_t z, int32_t owner, int32_t sound);
int32_t plom_signed_turn(int32_t from, int32_t to);

// The power-ups' and weapons' own helpers, shared by plom_powerup.cpp and plom_missiles.cpp.
//
// Hero fields (HeroSlot, game/hero/hero.h) as the power-ups use them; each is reached through
// one accessor below so that the mode's hero code and this one agree in a single place:
//   plom_shots (h)          shots left of a weapon            powerup_words[0]
//   plom_pass_guard (h)     steps before the anvil may pass   powerup_words[1]
//   plom_flash_step (h)     the effect engine's flash step    powerup_words[2]
//   plom_shot_cooldown (h)  counted down by the hero step     attack_cooldown
//   plom_recovery (h)       the hit-recovery timer            stun_timer
//   plom_icon_engine (h)    the icon over the head            prop_engine
// Helpers
//   plom_xz_dist (dx, dz) -> int_sqrt (dx^2 + dz^2) >> 6, large distances saturated
//   plom_hero_near (x, y, z, reach, owner) -> the highest-numbered hero 0..3 other than owner, in
//                           play, whose body box grown by reach in height holds y and whose
//                           horizontal distance is below reach + its radius; -1 none
//   plom_spawn_explosion (x, y, z, owner, sound) -> the missile explosion 128 above the point, its
//                           owner set; sound 1: one of 1004..1007; null when none could be made
//   plom_signed_turn (from, to) -> to - from folded into -2047..2048
#pragma once
#include <cstdint>

#include "game/hero/hero.h"

struct NasObject;

inline int16_t &plom_shots(HeroSlot &h) { return h.powerup_words[0]; }
inline int16_t &plom_pass_guard(HeroSlot &h) { return h.powerup_words[1]; }
inline int16_t &plom_flash_step(HeroSlot &h) { return h.powerup_words[2]; }
inline int16_t &plom_shot_cooldown(HeroSlot &h) { return h.attack_cooldown; }
inline int16_t &plom_recovery(HeroSlot &h) { return h.stun_timer; }
inline EngineRecord *plom_icon_engine(HeroSlot &h) { return h.prop_engine; }

constexpr uint16_t PLOM_ARMED = HERO_NO_ATTACK; // a weapon is held: the common attack is off
constexpr int32_t PLOM_SFX_VOLUME = 4096, PLOM_SFX_PITCH = 7680;
constexpr int32_t PLOM_ANVIL_ACTION = 18;

int32_t plom_xz_dist(int64_t dx, int64_t dz);
int32_t plom_hero_near(int32_t x, int32_t y, int32_t z, int32_t reach, int32_t owner);
NasObject *plom_spawn_explosion(int32_t x, int32_t y, int32_t z, int32_t owner, int32_t sound);
int32_t plom_signed_turn(int32_t from, int32_t to);

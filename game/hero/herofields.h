// The hero record's fields under the names the modes' rules give them.
//
// The modes (the crate mode, the boss fights and the others that carry, throw and fire) speak
// of a hero's icon, flashes, recovery and shots; the record (game/hero/hero.h) keeps the
// console's field order, and these say which field each of those is:
//   icon engine        prop_engine: the power-up icon over the head (also the falling anvil)
//   effect engine      ghost_engine (its first sub-object): the pick-up and throw flashes
//   flash step         action_frame: negative frames of delay, from 0 the flash table's step
//   hit recovery       stun_timer (counted down by the hero step)
//   action timer       hold_timer (counted down by the hero step)
//   power-up, timer    powerup, powerup_timer (the record's own names)
//   pass guard         powerup_words[HERO_WORD_PASS_GUARD]: frames before a passed power-up
//                      may be passed on again
//   shot count         powerup_words[HERO_WORD_SHOTS]
//   shot cooldown      attack_cooldown (the engine's attack test waits for it; counted down)
//   mass               motion->mass
// Each accessor has a reading form for a const record. Game thread only.
#pragma once
#include <cstdint>

#include "game/hero/hero.h"

enum : int32_t { HERO_WORD_PASS_GUARD = 0, HERO_WORD_SHOTS = 1 };

inline EngineRecord *hero_icon_engine(const HeroSlot &h) { return h.prop_engine; }
inline EngineRecord *hero_effect_engine(const HeroSlot &h) { return h.ghost_engine; }
inline int16_t &hero_flash_step(HeroSlot &h) { return h.action_frame; }
inline int16_t hero_flash_step(const HeroSlot &h) { return h.action_frame; }
inline int16_t &hero_recovery(HeroSlot &h) { return h.stun_timer; }
inline int16_t hero_recovery(const HeroSlot &h) { return h.stun_timer; }
inline int16_t &hero_action_timer(HeroSlot &h) { return h.hold_timer; }
inline int16_t hero_action_timer(const HeroSlot &h) { return h.hold_timer; }
inline int16_t &hero_pass_guard(HeroSlot &h) { return h.powerup_words[HERO_WORD_PASS_GUARD]; }
inline int16_t hero_pass_guard(const HeroSlot &h) { return h.powerup_words[HERO_WORD_PASS_GUARD]; }
inline int16_t &hero_shots(HeroSlot &h) { return h.powerup_words[HERO_WORD_SHOTS]; }
inline int16_t hero_shots(const HeroSlot &h) { return h.powerup_words[HERO_WORD_SHOTS]; }
inline int16_t &hero_shot_cooldown(HeroSlot &h) { return h.attack_cooldown; }
inline int16_t hero_shot_cooldown(const HeroSlot &h) { return h.attack_cooldown; }

// Shared by the boss fight's hero files: the held crate, the flash at the hand, the bodies of
// the collision hooks.
#pragma once
#include <cstdint>

#include "game/hero/hero.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/nas.h"

namespace mokkohero {

enum : int32_t {
    BUTTON_GRAB = 0x2000,
    CHEAT_NO_DEATH = 0x0002,
    POWERUP_SHIELD = 18,
    POWERUP_STRAY = 20,
};

inline NasObject *owner_of(const void *record)
{
    return record ? ((const ExtBlock *)record - 1)->owner : nullptr;
}
inline CrateData *held_crate(const HeroSlot &h) { return (CrateData *)h.held_object; }
inline EngineRecord *held_engine(const HeroSlot &h)
{
    NasObject *o = owner_of(h.held_object);
    return o ? o->first_engine : nullptr;
}

void stop_voice(EngineRecord *engine);
// The held crate falls (holder := the queued hit's attacker, state 4); the hands are emptied.
void drop_held(HeroSlot &h);
void hide_effect(HeroSlot &h);
// The flash engine at the hand point (0x40; the hero's position without one), scaled.
void show_effect(HeroSlot &h, int32_t sx, int32_t sy, int32_t sz);

// A body in the world: centre x, z, its y extent (top < bottom), radius.
struct Body {
    int32_t x, z, top, bottom, radius;
};
int32_t engine_body(EngineRecord *e, uint32_t mask, Body *out);
int32_t hero_box(HeroSlot &h, uint32_t mask, Body *out); // centre through the model's transform
inline bool overlap_height(const Body &a, const Body &b) { return mode_heights_overlap(a.top, a.bottom, b.top, b.bottom); }
int32_t body_distance(const Body &a, const Body &b);
void move_along(EngineRecord *e, int32_t a, int32_t n); // by n along (sin a, cos a)

} // namespace mokkohero

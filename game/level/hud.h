// The level's HUD drawing and the common level effects that every mode shares.
//
// Drawing
//   DrawLevelHud ()   draws the panel; the panel's viewport is already set
// Thrown objects
//   GravitateNas (object) -> 1 when the object landed and bounced this step, else 0 (also
//                     without a first engine or a motion record): one step of the throw of
//                     the object's first engine by its motion record (horizontal along the
//                     engine's facing, backwards; vertical with gravity), bouncing on the floor
//                     with half its speeds
// Mode hooks
//   HitHooks          four slots a mode fills: the kicked-crate and thrown-crate shapes, a
//                     function called after every crate blast, and one called by the explosion
//                     damage (HurtHeroesInRadius, game/effects.h); null slots are not used
//
// The panel's drawing comes with the HUD module, once the panel exists.
#pragma once
#include <cstdint>

struct NasObject;

struct HitHooksRecord {
    const void *kick_shapes;   // by character, the crate mode's
    const void *throw_shapes;  // by character, the crate mode's
    void (*after_blast)(int32_t x, int32_t y, int32_t z, int32_t zero, int32_t hero, int32_t kind);
    void (*blast_range)(NasObject *object, int32_t radius, int32_t excluded_hero, uint32_t hit_flags);
};
extern HitHooksRecord HitHooks;

void DrawLevelHud();
int32_t GravitateNas(NasObject *object);

// The bodies the modes' collision hooks push and test: a box of an engine (or of a hero's model)
// placed in the world. A box's sides are added to the position in 64 bits and wrap back to 32,
// never overflowing (a mod's model may place a box far out).
//   ModeBody                        centre x, z, its y extent (top < bottom, y grows downward),
//                                   radius
//   mode_engine_body (e, mask, out) the engine's box of the mask around its own position (1), or
//                                   0 without an engine or such a box
//   mode_hero_box (h, mask, out)    the hero's box of the mask, its centre taken through the
//                                   model's transform (0 without a model, a part or the box)
//   mode_overlap_height (a, b)      the two bodies' heights overlap (touching is no overlap)
//   mode_body_distance (a, b)       the horizontal distance (mode_xz_distance, worked in 64 bits)
//   mode_move_along (e, a, n)       moves the engine by n along the bearing a (sin a, cos a)
// Game thread only.
#pragma once
#include <cstdint>

#include "game/hero/hero.h"
#include "game/modes/shared/mode_geometry.h"

struct EngineRecord;

struct ModeBody {
    int32_t x, z, top, bottom, radius;
};

int32_t mode_engine_body(EngineRecord *e, uint32_t mask, ModeBody *out);
int32_t mode_hero_box(HeroSlot &h, uint32_t mask, ModeBody *out);
inline bool mode_overlap_height(const ModeBody &a, const ModeBody &b)
{
    return mode_heights_overlap(a.top, a.bottom, b.top, b.bottom);
}
int32_t mode_body_distance(const ModeBody &a, const ModeBody &b);
void mode_move_along(EngineRecord *e, int32_t a, int32_t n);

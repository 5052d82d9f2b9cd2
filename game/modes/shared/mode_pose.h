// What the end poses of the crate fights and the ring share.
//   mode_character_model (h)   the model entry of the hero's character (1..8) from the hero
//                              hooks' model table; null outside 1..8, without a table, or for an
//                              entry past the model bank
//   mode_stand_on_floor (h)    the model engine 512 above the floor level, then lowered onto the
//                              floor under it; on no floor, at the floor level (h.model_engine set)
// Game thread only.
#pragma once

#include "game/hero/hero.h"
#include "game/load/dbase.h"

DbaseEntry *mode_character_model(const HeroSlot &h);
void mode_stand_on_floor(HeroSlot &h);

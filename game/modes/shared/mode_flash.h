// The flash a hero's effect engine shows at the hand (the crate fights' hits and throws).
//   mode_show_effect (h, sx, sy, sz)  the effect engine's flash at the model's hand point (0x40;
//                                     the hero's position without one), scaled by sx, sy, sz
//   mode_hide_effect (h)              hides the flash again
// Nothing is done for a hero without an effect engine, its flash part or a model.
// Game thread only.
#pragma once
#include <cstdint>

#include "game/hero/hero.h"

void mode_show_effect(HeroSlot &h, int32_t sx, int32_t sy, int32_t sz);
void mode_hide_effect(HeroSlot &h);

// Shared by the crate mode's hero files: the flashes and the end poses' floor
// (the collision hooks' bodies are game/modes/shared/mode_contact.h).
#pragma once
#include <cstdint>

#include "game/hero/hero.h"
#include "game/modes/crate/plom.h"
#include "game/modes/shared/mode_flash.h"
#include "game/modes/shared/mode_held.h"
#include "game/objects/nas.h"

namespace plomhero {

enum : int32_t {
    BUTTON_GRAB = 0x2000,
    CHEAT_NO_DEATH = 0x0002,
};


int32_t no_death();     // the no-death cheat
void stop_voice(EngineRecord *engine);
void stop_model_sound(HeroSlot &h);
// The held crate falls (holder := the queued hit's hitter, state 4); the hands are emptied.
void drop_held(HeroSlot &h);
void clear_velocities(HeroSlot &h);
void hide_icon(HeroSlot &h);

} // namespace plomhero

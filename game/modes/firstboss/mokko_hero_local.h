// Shared by the boss fight's hero files: the held crate and the flash at the hand (the
// collision hooks' bodies are game/modes/shared/mode_contact.h).
#pragma once
#include <cstdint>

#include "game/hero/hero.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_flash.h"
#include "game/modes/shared/mode_held.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/nas.h"

namespace mokkohero {

enum : int32_t {
    BUTTON_GRAB = 0x2000,
    CHEAT_NO_DEATH = 0x0002,
    POWERUP_SHIELD = 18,
    POWERUP_STRAY = 20,
};


void stop_voice(EngineRecord *engine);
// The held crate falls (holder := the queued hit's attacker, state 4); the hands are emptied.
void drop_held(HeroSlot &h);

} // namespace mokkohero

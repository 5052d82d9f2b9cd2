// The sound interface's calls into the game around it, through the table filled at start-up.
// Each empty entry answers "nothing here".
#include "sound/sound_calls.h"

#include "game/core/geometry.h"
#include "game/core/ovlsection.h"

// Forwards the sound code's questions about the game through a table of function pointers, testing
// the entry before each call, so the sound code runs even with the table empty.
OVL_GAME SoundCallsRecord SoundCalls;

void sound_call_listener()
{
    if (SoundCalls.listener)
        SoundCalls.listener();
}

// Never returns null: an empty entry and an entry that answers null both give the static origin,
// so callers can use the result unchecked. The pointer is borrowed and must not be freed.
const LongVector *sound_call_listener_at()
{
    static const LongVector origin = {};
    const LongVector *at = SoundCalls.listener_at ? SoundCalls.listener_at() : nullptr;
    return at ? at : &origin;
}

LoadNode *sound_call_load(const DatEntry *file, void (*callback)(void *data, void *arg), void *arg)
{
    return SoundCalls.load ? SoundCalls.load(file, callback, arg) : nullptr;
}

int32_t sound_call_level() { return SoundCalls.level ? SoundCalls.level() : 0; }

int32_t sound_call_game_kind() { return SoundCalls.game_kind ? SoundCalls.game_kind() : 0; }

int32_t sound_call_hero_choice(int32_t player)
{
    return SoundCalls.hero_choice ? SoundCalls.hero_choice(player) : 0;
}

int32_t sound_call_mode_kind(int32_t level) { return SoundCalls.mode_kind ? SoundCalls.mode_kind(level) : 0; }

int32_t sound_call_extra_sound(int32_t number)
{
    return SoundCalls.extra_sound ? SoundCalls.extra_sound(number) : 0;
}

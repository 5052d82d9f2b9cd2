// What the sound interface asks of the game around it, which sits above it: the listener (the
// main camera), the loader, the game's state and the extra heroes. One table, SoundCalls, filled
// at start-up from above (extra_heroes_hook_up, heroes/play/extra_hooks.h). Call through the
// sound_call_* functions: an entry left empty (a program or test without the game around the
// sound) answers "nothing here", as given after each.
//
//   listener ()                 lays the view the effects are heard through (the main camera's,
//                               on the screen); nothing, the view stays as it is
//   listener_at ()              where the listener is; the origin
//   load (file, callback, arg)  the whole file asked to load for good, the callback given the
//                               data; null (no load pending; the callback is never called)
//   level ()                    the level being played; 0
//   game_kind ()                the game's kind bits; 0
//   hero_choice (player)        the hero player 0..3 chose; 0
//   mode_kind (level)           the mode kind of a level (257 titles, 258 hub, ...); 0
//   extra_sound (number)        1 when an extra hero in play owns that effect; 0
// Game thread only.
#pragma once
#include <cstdint>

struct DatEntry;
struct LoadNode;
struct LongVector;

struct SoundCallsRecord {
    void (*listener)();
    const LongVector *(*listener_at)();
    LoadNode *(*load)(const DatEntry *file, void (*callback)(void *data, void *arg), void *arg);
    int32_t (*level)();
    int32_t (*game_kind)();
    int32_t (*hero_choice)(int32_t player);
    int32_t (*mode_kind)(int32_t level);
    int32_t (*extra_sound)(int32_t number);
};
// Filled at start-up before the overlay sections are copied, so a restart puts it back filled.
extern SoundCallsRecord SoundCalls;

void sound_call_listener();
const LongVector *sound_call_listener_at();
LoadNode *sound_call_load(const DatEntry *file, void (*callback)(void *data, void *arg), void *arg);
int32_t sound_call_level();
int32_t sound_call_game_kind();
int32_t sound_call_hero_choice(int32_t player);
int32_t sound_call_mode_kind(int32_t level);
int32_t sound_call_extra_sound(int32_t number);

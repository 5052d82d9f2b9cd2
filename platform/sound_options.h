// The own sound options of online play. In online play every machine runs the same game, so
// the game's own options record is shared state; each machine keeps its own sound options in
// the settings (online_music, online_sfx, online_stereo) and the game's sound code asks here
// which to use.
//
//   own_options () -> 1 / 0      1 while online play or a replay runs (the menus then show
//                                the own options)
//   own_press (pad) -> 1 / 0     whether a pad may change them: online only this machine's pads
//   heard_music (), heard_sfx () -> 0..100, heard_stereo () -> 1 / 0   the volumes and stereo
//                                to play with: online the settings', offline the game's options
//   own_sound_change (pad, which, direction)   which 0 toggles stereo (the engine switches at
//                                once), 1 music and 2 effects step by 5 up (direction above 0)
//                                or down (below 0), nothing for 0; then the settings are saved;
//                                nothing offline or for another machine's pad
//   StripNet                     the online layer's answers (tests put their own); offline
//                                until start-up fills it
//   OwnSoundGame                 the game's options and the sound engine's stereo switch, filled
//                                at start-up; until then 0 and nothing
//
// Game thread only.
#pragma once
#include <cstdint>

struct StripOnline {
    int32_t (*on)();
    int32_t (*machines)();
    int32_t (*me)();
    int32_t (*machine)(int32_t index, int32_t *first_pad, int32_t *pads);
    int32_t (*own_pad)(int32_t player);
};
extern StripOnline StripNet;
extern const StripOnline StripOffline; // every answer offline: no machines, no own pad

struct GameSoundOptions {
    int32_t (*music)();   // the game's options: music volume 0..100
    int32_t (*effects)(); // effects volume 0..100
    int32_t (*stereo)();  // 1 stereo, 0 mono
    void (*set_mono)();   // the sound engine switched at once
    void (*set_stereo)();
};
extern GameSoundOptions OwnSoundGame;

int32_t own_options();
int32_t own_press(int32_t pad);
int32_t heard_music();
int32_t heard_sfx();
int32_t heard_stereo();
void own_sound_change(int32_t pad, int32_t which, int32_t direction);

// The game's sound interface: the sound machine, effect voices and level music.
//
// Machine
//   audio_reset ()           closes every open bank and silences every voice
//   machine_init_sound ()    starts the sound machine (reverb, per-vblank tick); marks it running
//   machine_quit_sound ()    when it runs: stops music and engine; marks it stopped
//   sound_init ()            engine, music state, the 24 effect voices and the effect table
//                            reset; at each engine start and before each level load
//   sound_stop ()            stops the music and deletes every effect voice
//   sound_set_mono (), sound_set_stereo ()   the game's sound output in mono or stereo
// Effects
//   PlaySfx (index, owner, position, volume, pitch, flags) -> voice, or null when none is free
//   StopSfx (voice)          stops the voice and clears its owner's handle
//   sfx_update_all ()        once per step: steps every playing effect, frees the ended ones
//   sfx_delete_all ()        keys off and frees every effect voice, clearing owners' handles
// Music
//   music_request (song)     the next song (-1 silence), carried out by music_update
//   music_update ()          once per step
// State the fingerprint hashes
//   AudioVoiceStates         24 bytes of voice state
//
// The sound engine comes later: until then no bank is open, no voice ever plays and the music
// only remembers what was asked. Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct SfxVoice;

extern uint8_t AudioVoiceStates[24];
extern int32_t SoundMachineRunning; // 1 between machine_init_sound and machine_quit_sound
extern int32_t MusicRequest;        // the song last asked for, -1 for silence

void audio_reset();
void machine_init_sound();
void machine_quit_sound();
void sound_init();
void sound_stop();
void sound_set_mono();
void sound_set_stereo();

// owner: a voice slot (an older voice held there is stopped first), or null; position: the
// sound's place in the world, or null. Volume 0..4096; pitch note * 128 + fine (7680 as sampled).
// Until the sound engine exists: the number of the last effect asked for, -1 before any.
extern int32_t SfxLastAsked;
SfxVoice *PlaySfx(int32_t index, SfxVoice **owner, const LongVector *position, int32_t volume, int32_t pitch,
                  int32_t flags);
void StopSfx(SfxVoice *voice);
void sfx_update_all();
void sfx_delete_all();

void music_request(int32_t song);
void music_update();

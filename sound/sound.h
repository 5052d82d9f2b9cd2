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
// Banks (the scenes stream their speech through the first two slots)
//   SfxBanks[SFX_BANK_SLOTS]   {data, handle (-1 none), pending load} each
//   machine_load_sfx (file, slot)   queues the load of a sound bank into a slot (0..5); the
//                            slot's handle becomes valid (not -1) once the bank is loaded;
//                            nothing for a slot out of range or a load the queue refuses
//   sfx_bank_close (slot)    removes the bank's sounds, closes it and frees its block
//   sfx_all_off ()           releases every held voice and keys off every voice
//   sound_reinit ()          closes every effect bank, resets the engine and frees the music
// Scene cues
//   VabCueTimer, VabCuePending   sound_cue_tick, run by the sound engine's tick of every vblank,
//                            counts the timer down and makes one more cue due when it reaches 0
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

struct DatEntry;
struct SfxBank {
    void *data;      // the bank's block while it is uploaded
    int32_t handle;  // -1 none
    int32_t pending; // 1 while its load is queued
};
constexpr int32_t SFX_BANK_SLOTS = 6;
extern SfxBank SfxBanks[SFX_BANK_SLOTS];
extern int32_t VabCueTimer;
extern int32_t VabCuePending;
void machine_load_sfx(const DatEntry *file, int32_t slot);
void sfx_bank_close(int32_t slot);
void sfx_all_off();
void sound_reinit();
void sound_cue_tick();

void music_request(int32_t song);
void music_update();

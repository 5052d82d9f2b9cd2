// The sound engine's calls that the platform makes around the game.
//
//   snd_vblank ()       the engine's tick of every vertical blank (from platform_wait_vblanks,
//                       after the pad tick): the game's sound tick, and with the settings'
//                       clock_sound one vblank's mix (735 or 736 frames) for host_audio_queue
//   audio_restart ()    at a restart of the game: every song and voice stopped, the engine's
//                       state reset
//   audio_finish ()     at the program's end: a WAV recording's final header written
//   audio_mix (frames, count)   mixes count stereo 16-bit frames at 44100 a second into frames
//                       (the audio device's thread calls it with the audio stream locked)
//
// The sound engine comes later: until then there is nothing to tick, reset or close, the mix
// is silence, and on the game clock (the settings' clock_sound) each vblank pushes its 735 or
// 736 silent frames, so the audio stream's pacing runs as it will with sound. Game thread
// only, except audio_mix.
#pragma once
#include <cstdint>

void snd_vblank();
void audio_restart();
void audio_finish();
void audio_mix(int16_t *frames, int32_t count);

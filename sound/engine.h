// The sound engine's calls that the platform makes around the game.
//
//   snd_vblank ()       the engine's tick of every vertical blank (from platform_wait_vblanks,
//                       after the pad tick): the game's sound tick, and with the settings'
//                       clock_sound one vblank's mix (735 or 736 frames) for host_audio_queue
//   audio_restart ()    at a restart of the game: every song and voice stopped, the engine's
//                       state reset
//   audio_finish ()     at the program's end: a WAV recording's final header written
//
// The sound engine comes later: until then there is nothing to tick, mix, reset or close.
// Game thread only.
#pragma once

void snd_vblank();
void audio_restart();
void audio_finish();

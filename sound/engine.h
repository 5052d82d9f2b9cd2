// The sound engine: the console sound chip and sound library as the game used them. 16 bank
// slots (VAB banks: programs, tones, ADPCM waveforms) each with a language variant, 48 voices
// (0..23 effects and samples, 24..47 song notes) plus 16 language voices, 16 song players (SEQ
// songs; song slot n plays bank slot n), reverb, and a mix of 44100 Hz signed 16-bit stereo.
//
// Banks, songs and waveforms are outside input (a mod can replace any of them): every count,
// offset and length is checked against the bytes given before it is used; a damaged bank or
// song is refused with a "sound: " log line and plays nothing.
//
// Banks (slots 0..15; -1 is failure)
//   audio_bank_open (header, bytes, slot) -> slot or -1   slot 0x8000 / 0xFFFF: the first free
//                         one; refused: a header shorter than its tables, no "pBAV", more than
//                         128 programs, a slot in use (close it first)
//   audio_bank_load (body, bytes, slot) -> slot or -1     the bank's samples; refused when the
//                         body holds fewer bytes than the waveform sizes add up to
//   audio_bank_heard (slot, header, header bytes, body, body bytes)   the slot's language
//                         variant (same program and waveform counts), or null to empty it
//   audio_bank_close (slot)  song voices of the bank stop; effect voices play on
//   audio_bank_program (slot, program, out16), audio_bank_tone (slot, program, tone, out32)
//                         -> 0, or -1 when out of range or not in use
// Effect voices (0..23; 0xFFFF is failure)
//   audio_note_on (bank, program, tone, note, fine, left, right) -> voice     left/right 0..127
//   audio_play_sample (data, bytes, step, left, right) -> voice    raw ADPCM, volumes 0..16383
//   audio_sample_playing (voice, data), audio_voice_off (voice), audio_voices_all_off ()
//   audio_voice_pitch (voice, bank, program, old note, old fine, note, fine)
//   audio_voice_volume (voice, left, right), audio_voice_states (out24), audio_hold_voices (mask)
// Songs (slot 0..15)
//   audio_song_open (seq, bytes, slot) -> slot or 0xFFFF   needs "pQES" and its 15-byte header;
//                         the engine reads no byte of the song at or past bytes
//   audio_song_play (slot, mode, count)  count 0 plays for ever; audio_song_pause / _resume /
//   _close (slot); audio_song_volume (slot, l, r); audio_song_tempo (slot, bpm, ticks);
//   audio_song_fade (slot, amount, ticks)
// Life
//   audio_reset ()        every bank closed, every voice off
//   audio_restart ()      at a restart of the game: the engine emptied (the device stays)
//   audio_start (tick), audio_stop ()   the per-vblank tick callback on and off
//   audio_set_mono (on), audio_set_mute (on)
// Save states
//   audio_state_save () -> snapshot or null; audio_state_load (snapshot); audio_state_free (s)
// Mix (mix.cpp, mix_wav.cpp)
//   audio_mix (out, frames)   frames of interleaved stereo; takes the engine lock, so the
//                         audio device's callback calls it as it is
//   snd_vblank ()         once per vblank of the game clock: the tick callback, then one
//                         vblank's mix (735 or 736 frames) when recording or on the game clock
//   audio_record (path) -> 1 when the recording is open (0 with errno: ELOOP for a link at
//                            the name, which is never written through); audio_finish ()   header and close
//   audio_reverb_type (type 1..9, other = off), audio_reverb_depth (left, right)
//
// The engine lock: every public operation that touches shared state holds it; it is
// re-entrant, and the mix takes it too. audio_lock / audio_unlock are for the host, which
// holds it around changes of its stream. The engine needs no audio device.
#pragma once
#include <cstdint>

struct AudioSnapshot;

void audio_lock();
void audio_unlock();

int32_t audio_bank_open(const uint8_t *header, int32_t bytes, int32_t slot);
int32_t audio_bank_load(const uint8_t *body, int32_t bytes, int32_t slot);
void audio_bank_heard(int32_t slot, const uint8_t *header, int32_t header_bytes, const uint8_t *body,
                      int32_t body_bytes);
void audio_bank_close(int32_t slot);
int32_t audio_bank_program(int32_t slot, int32_t program, uint8_t *out);
int32_t audio_bank_tone(int32_t slot, int32_t program, int32_t tone, uint8_t *out);

uint16_t audio_note_on(int32_t bank, int32_t program, int32_t tone, int32_t note, int32_t fine, int32_t left,
                       int32_t right);
uint16_t audio_play_sample(const uint8_t *data, int32_t bytes, int32_t step, int32_t left, int32_t right);
int32_t audio_sample_playing(int32_t voice, const uint8_t *data);
int32_t audio_voice_off(int32_t voice);
void audio_voices_all_off();
int32_t audio_voice_pitch(int32_t voice, int32_t bank, int32_t program, int32_t old_note, int32_t old_fine,
                          int32_t note, int32_t fine);
int32_t audio_voice_volume(int32_t voice, int32_t left, int32_t right);
void audio_voice_states(uint8_t *out);
void audio_hold_voices(uint32_t mask);

uint16_t audio_song_open(const uint8_t *seq, int32_t bytes, int32_t slot);
void audio_song_play(int32_t slot, int32_t mode, int32_t count);
void audio_song_pause(int32_t slot);
void audio_song_resume(int32_t slot);
void audio_song_close(int32_t slot);
void audio_song_volume(int32_t slot, int32_t left, int32_t right);
void audio_song_tempo(int32_t slot, int32_t bpm, int32_t ticks);
void audio_song_fade(int32_t slot, int32_t amount, int32_t ticks);

void audio_reset();
void audio_restart();
void audio_start(void (*tick)());
void audio_stop();
void audio_set_mono(int32_t on);
void audio_set_mute(int32_t on);

AudioSnapshot *audio_state_save();
void audio_state_load(const AudioSnapshot *snapshot);
void audio_state_free(AudioSnapshot *snapshot);

void audio_mix(int16_t *out, int32_t frames);
void snd_vblank();
int audio_record(const char *path);
void audio_finish();
void audio_reverb_type(int32_t type);
void audio_reverb_depth(int32_t left, int32_t right);

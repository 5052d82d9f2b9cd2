// Voice samples of made heroes: console-ADPCM lines held in memory, played on a free effect
// voice at the player's effects volume, and samples cut out of the game's own sound banks.
//
//   hm_play (sample or null, voice slot or null) -> the voice number, 0xFFFF when none was free
//       or nothing played (no sample, or one under 16 bytes: the slot is left as it is); with a
//       slot, a voice still playing this very sample is switched off first and the slot then
//       names the new voice
//   hm_game_sound (archive file, tone key, out) -> 1 with a new heap sample, else 0 (out cleared)
//   hm_bank_sample (bank file, length, tone key, out)   the same over a sound-bank file in hand:
//       the first tone of that key (programs and tones in order), its sample copied out, its
//       pitch such that note 60 sounds at the tone's centre
//   hm_voice_volume (effects volume 0..100) -> 0..16383, the left and right volume hm_play uses
// Game thread only.
#pragma once
#include <cstdint>

struct VoiceSample {
    uint8_t *data;         // console ADPCM
    int32_t size;          // bytes
    int32_t pitch;         // 4096 plays at the recorded rate; at most 16383
};

uint16_t hm_play(const VoiceSample *sample, uint16_t *slot);
int hm_game_sound(int32_t file, int32_t key, VoiceSample *out);
int hm_bank_sample(const uint8_t *file, int32_t length, int32_t key, VoiceSample *out);
int32_t hm_voice_volume(int32_t sfx);

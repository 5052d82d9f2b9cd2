// A hero pack's voices: a WAV file read into the game's sample rate, and samples encoded into
// the sound processor's ADPCM blocks, the one format the sound engine plays for them
// (audio_play_sample).
//
//   pack_wav_read(bytes, length, count)
//       a WAV held in memory (any encoding the platform's reader takes) as signed 16-bit mono
//       at 22,050 Hz; the samples and *count set to their number, or null (count untouched)
//       when it isn't a WAV the reader takes, the conversion fails, or the voice would be
//       longer than PACK_VOICE_MAX_SAMPLES
//   pack_samples_free(samples)       frees what pack_wav_read returned; null allowed
//   pack_adpcm_encode(samples, count, size)
//       a new zero-filled array of max(1, ceil(count / 28)) 16-byte blocks (free()), the last
//       flagged 1 and no other flag set, and *size set to ceil(count / 28) * 16 (0 for no
//       samples); the last block is filled up with zeros. Null when memory runs out (size
//       untouched)
#pragma once
#include <cstddef>
#include <cstdint>

enum {
    PACK_VOICE_RATE = 22050,
    PACK_VOICE_MAX_BYTES = 8388608,                  // the largest voice file a pack may bring
    PACK_VOICE_MAX_SAMPLES = PACK_VOICE_MAX_BYTES / 2, // what such a file holds at 16 bits
};

int16_t *pack_wav_read(const void *bytes, size_t length, int32_t *count);
void pack_samples_free(int16_t *samples);
uint8_t *pack_adpcm_encode(const int16_t *samples, int32_t count, int32_t *size);

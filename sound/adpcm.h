// The sound processor's ADPCM blocks: the filters the chip predicts with, and an encoder that
// chooses each block's filter and shift by trying them all.
//
// A block is 16 bytes holding 28 samples: byte 0 is shift (0..12) | filter (0..4) << 4,
// byte 1 the flags (bit 0 loop end, 1 repeat, 2 loop start), bytes 2..15 the 4-bit codes,
// sample 2i in the low half of byte 2 + i and sample 2i + 1 in the high half.
//
//   adpcm_encode_block(pcm, history, block)
//       encodes 28 samples into bytes 0 and 2..15 of block (byte 1 is the caller's), from the
//       decoder's history, which it carries on; the filter and shift with the smallest sum of
//       squared errors as the chip would decode them (on equal sums the lower filter, then the
//       lower shift); returns that sum
#pragma once
#include <cstdint>

enum { ADPCM_BLOCK_BYTES = 16, ADPCM_BLOCK_SAMPLES = 28, ADPCM_FILTERS = 5, ADPCM_MAX_SHIFT = 12 };

// Prediction coefficients of each filter, in 64ths of the last and the one-before sample.
extern const int32_t AdpcmFilter0[ADPCM_FILTERS];
extern const int32_t AdpcmFilter1[ADPCM_FILTERS];

struct AdpcmHistory {
    int32_t s1, s2; // the last decoded sample and the one before
};

int64_t adpcm_encode_block(const int16_t *pcm, AdpcmHistory *history, uint8_t *block);

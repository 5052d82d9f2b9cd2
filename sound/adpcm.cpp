// Encoding ADPCM blocks by the chip's own decoding rule: every filter and shift is tried on the
// block, decoded exactly as the mix decodes it (mix.cpp, decode_block), and the pair that comes
// closest wins. Rounding is to the nearest code, halves away from zero, in integers only, so a
// voice encodes the same on every machine.
#include "sound/adpcm.h"

const int32_t AdpcmFilter0[ADPCM_FILTERS] = {0, 60, 115, 98, 122};
const int32_t AdpcmFilter1[ADPCM_FILTERS] = {0, 0, -52, -55, -60};

namespace {
int32_t clamp16(int32_t x)
{
    return x < -32768 ? -32768 : x > 32767 ? 32767 : x;
}

// One block with filter f and shift k from the history h (carried on): the codes and the
// sum of squared errors of the decoded values.
int64_t try_pair(const int16_t *pcm, int32_t f, int32_t k, AdpcmHistory *h, int8_t *codes)
{
    int64_t error = 0;
    int32_t down = 12 - k, half = k == 12 ? 0 : 1 << (11 - k);
    for (int32_t i = 0; i < ADPCM_BLOCK_SAMPLES; i++) {
        int32_t x = pcm[i];
        int32_t p = (h->s1 * AdpcmFilter0[f] + h->s2 * AdpcmFilter1[f] + 32) >> 6;
        int32_t d = x - p;
        int32_t q = d >= 0 ? (d + half) >> down : -((half - d) >> down);
        q = q < -8 ? -8 : q > 7 ? 7 : q;
        int32_t y = clamp16((q * 4096 >> k) + p);
        error += (int64_t)(x - y) * (x - y);
        h->s2 = h->s1;
        h->s1 = y;
        codes[i] = (int8_t)q;
    }
    return error;
}
} // namespace

int64_t adpcm_encode_block(const int16_t *pcm, AdpcmHistory *history, uint8_t *block)
{
    int64_t best = -1;
    int32_t best_f = 0, best_k = 0;
    int8_t codes[ADPCM_BLOCK_SAMPLES];
    for (int32_t f = 0; f < ADPCM_FILTERS; f++)
        for (int32_t k = 0; k <= ADPCM_MAX_SHIFT; k++) {
            AdpcmHistory h = *history;
            int64_t e = try_pair(pcm, f, k, &h, codes);
            if (best < 0 || e < best) {
                best = e;
                best_f = f;
                best_k = k;
            }
        }
    try_pair(pcm, best_f, best_k, history, codes); // the chosen pair again, carrying the history
    block[0] = (uint8_t)(best_k | best_f << 4);
    for (int32_t i = 0; i < ADPCM_BLOCK_SAMPLES / 2; i++)
        block[2 + i] = (uint8_t)((codes[2 * i] & 15) | (codes[2 * i + 1] & 15) << 4);
    return best;
}

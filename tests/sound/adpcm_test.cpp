// The ADPCM encoder: blocks worked out by hand from the chip's decoding rule, and whatever it
// writes decodes through the mix's own decoder to the values its choice was measured on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sound/adpcm.h"
#include "sound/mix_local.h"

namespace {

int32_t code_of(const uint8_t *block, int i)
{
    int32_t n = block[2 + i / 2] >> (i & 1 ? 4 : 0) & 15;
    return n >= 8 ? n - 16 : n;
}

// Each case: the block's first samples (the rest 0 unless fill), the history it starts from,
// and the filter and shift, first codes and first decoded samples worked out by hand.
TEST(SoundAdpcmEncode, HandWorkedBlocks)
{
    struct Case {
        const char *what;
        int16_t first[3];
        int16_t fill;              // every sample after the first three
        AdpcmHistory in;
        uint8_t head;              // filter << 4 | shift
        int32_t codes[3];
        int16_t decoded[3];
        int64_t error;
    } cases[] = {
        {"silence from silence: the first pair with no error", {0, 0, 0}, 0, {0, 0}, 0x00, {0, 0, 0}, {0, 0, 0}, 0},
        // shift 0 steps by 4096 and 7 is the largest code: 28672 is as near to 32767 as one
        // step comes, and every other pair is further off on the first sample or after it.
        {"a lone full-scale sample", {32767, 0, 0}, 0, {0, 0}, 0x00, {7, 0, 0}, {28672, 0, 0}, 4095LL * 4095},
        // Only shift 12 steps by 1, so only it is exact; filter 0 comes first of the exact ones.
        {"a run of ones: the finest shift", {1, 1, 1}, 1, {0, 0}, 0x0C, {1, 1, 1}, {1, 1, 1}, 0},
        // The same run after a history of ones: filter 1 predicts (60 + 32) >> 6 = 1, code 0.
        // Filter 0 with shift 12 is exact too and comes first.
        {"ones after ones: still filter 0", {1, 1, 1}, 1, {1, 1}, 0x0C, {1, 1, 1}, {1, 1, 1}, 0},
        // Halves round away from zero: -2048 with shift 1 (steps of 2048) is code -1 exactly.
        {"steps of -2048", {-2048, -4096, -2048}, 0, {0, 0}, 0x01, {-1, -2, -1}, {-2048, -4096, -2048}, 0},
    };
    for (const Case &c : cases) {
        int16_t pcm[28];
        for (int i = 0; i < 28; i++)
            pcm[i] = i < 3 ? c.first[i] : c.fill;
        uint8_t block[16];
        memset(block, 0xEE, sizeof block);
        AdpcmHistory h = c.in;
        int64_t error = adpcm_encode_block(pcm, &h, block);
        EXPECT_EQ(block[0], c.head) << c.what << ": expected filter and shift " << (int)c.head << ", got "
                                    << (int)block[0];
        EXPECT_EQ(block[1], 0xEE) << c.what << ": the flags byte is the caller's";
        EXPECT_EQ(error, c.error) << c.what;
        int16_t out[28];
        AdpcmHistory d = c.in;
        decode_block(block, out, &d);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(code_of(block, i), c.codes[i]) << c.what << ", code " << i;
            EXPECT_EQ(out[i], c.decoded[i]) << c.what << ", decoded sample " << i;
        }
        EXPECT_EQ(h.s1, d.s1) << c.what << ": the history carried on is the decoder's";
        EXPECT_EQ(h.s2, d.s2) << c.what;
    }
}

// Signals of different kinds, block after block with the history carried: the mix decodes
// them to values whose squared error is what the encoder measured, and close to the input.
TEST(SoundAdpcmEncode, DecodesThroughTheMixAsMeasured)
{
    struct Case {
        const char *what;
        double (*wave)(int i);
        double rms_at_most; // of the decoded values against the input
    } cases[] = {
        {"a 441 Hz tone at half scale", [](int i) { return 16384 * std::sin(2 * M_PI * 441 * i / 22050); }, 25},
        {"a quiet 100 Hz tone", [](int i) { return 300 * std::sin(2 * M_PI * 100 * i / 22050); }, 1},
        {"a rising sweep", [](int i) { return 12000 * std::sin(2 * M_PI * (50 + 0.2 * i) * i / 22050); }, 70},
        {"a clipped square wave", [](int i) { return (i / 50) % 2 ? 40000.0 : -40000.0; }, 2500},
        {"noise", [](int i) { return (double)((int32_t)((uint32_t)i * 2654435761u) >> 20); }, 100},
    };
    for (const Case &c : cases) {
        const int blocks = 200;
        std::vector<int16_t> pcm(28 * blocks);
        for (int i = 0; i < 28 * blocks; i++) {
            double v = c.wave(i);
            pcm[i] = (int16_t)(v > 32767 ? 32767 : v < -32768 ? -32768 : std::lround(v));
        }
        AdpcmHistory enc = {0, 0}, dec = {0, 0};
        double sum = 0;
        for (int b = 0; b < blocks; b++) {
            uint8_t block[16] = {};
            int64_t measured = adpcm_encode_block(&pcm[28 * b], &enc, block);
            ASSERT_LE(block[0] & 15, 12) << c.what;
            ASSERT_LE(block[0] >> 4, 4) << c.what;
            int16_t out[28];
            decode_block(block, out, &dec);
            int64_t error = 0;
            for (int i = 0; i < 28; i++)
                error += (int64_t)(pcm[28 * b + i] - out[i]) * (pcm[28 * b + i] - out[i]);
            ASSERT_EQ(error, measured) << c.what << ", block " << b;
            ASSERT_EQ(enc.s1, dec.s1) << c.what << ", block " << b;
            ASSERT_EQ(enc.s2, dec.s2) << c.what << ", block " << b;
            sum += (double)error;
        }
        double rms = std::sqrt(sum / (28.0 * blocks));
        EXPECT_LE(rms, c.rms_at_most) << c.what;
    }
}

} // namespace

// Voices of hero packs: WAV files made by sox in several encodings read at the game's rate,
// damaged and foreign files refused, and the ADPCM blocks of pack_adpcm_encode worked out by
// hand and played through the sound engine.
#include "heroes/read/pack_voice.h"

#include "sound/engine.h"
#include "sound/mix_local.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> slurp(const std::string &name)
{
    std::vector<uint8_t> bytes;
    FILE *f = fopen((std::string(ZP_TESTVOICES_DIR) + "/" + name).c_str(), "rb");
    if (!f)
        return bytes;
    uint8_t buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    fclose(f);
    return bytes;
}

// Rises through zero per second of samples at rate, each counted once it has come up from
// below -1000 to 0 (a lossy encoding's noise about zero counts no extra rise).
double frequency(const int16_t *s, int32_t n, double rate)
{
    int32_t first = -1, last = -1, count = 0;
    bool low = false;
    for (int32_t i = 0; i < n; i++) {
        if (s[i] < -1000)
            low = true;
        if (low && s[i] >= 0) {
            low = false;
            if (first < 0)
                first = i;
            last = i;
            count++;
        }
    }
    return count > 1 ? (count - 1) * rate / (last - first) : 0;
}

int32_t peak(const int16_t *s, int32_t n, int32_t from = 0)
{
    int32_t p = 0;
    for (int32_t i = from; i < n; i++)
        p = std::max(p, std::abs((int32_t)s[i]));
    return p;
}

// Every file is half a second of 441 Hz at half scale (16384), made by make_voices.sh.
TEST(PackVoice, WavsOfEveryEncodingAtTheGamesRate)
{
    struct Case {
        const char *file;
        int32_t peak_within; // of 16384, the encoding's own loss
    } cases[] = {
        {"s16-22050-mono.wav", 40},      {"s16-44100-stereo.wav", 300}, {"u8-11025-mono.wav", 400},
        {"f32-48000-mono.wav", 300},    {"ima-22050-mono.wav", 800},   {"ms-22050-mono.wav", 800},
        {"alaw-8000-mono.wav", 700},     {"ulaw-8000-mono.wav", 700},    {"s24-44100-mono.wav", 40},
        {"s16-96000-six.wav", 300},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> wav = slurp(c.file);
        ASSERT_FALSE(wav.empty()) << c.file << " not made";
        int32_t count = -1;
        int16_t *s = pack_wav_read(wav.data(), wav.size(), &count);
        ASSERT_NE(s, nullptr) << c.file;
        EXPECT_NEAR(count, 11025, 120) << c.file << ": half a second at 22,050 a second (and a block's padding)";
        EXPECT_NEAR(frequency(s, count, PACK_VOICE_RATE), 441, 1.5) << c.file;
        EXPECT_NEAR(peak(s, count, 100), 16384, c.peak_within) << c.file;
        pack_samples_free(s);
    }
    pack_samples_free(nullptr);
}

void put16(std::vector<uint8_t> &b, uint32_t v)
{
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
}
void put32(std::vector<uint8_t> &b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A RIFF WAVE of one fmt chunk and one data chunk, each field given.
std::vector<uint8_t> wav_of(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t data_claim,
                            uint32_t data_bytes)
{
    std::vector<uint8_t> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put32(b, 36 + data_bytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, (uint16_t)(channels * bits / 8));
    put16(b, bits);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, data_claim);
    for (uint32_t i = 0; i < data_bytes; i++)
        b.push_back((uint8_t)(i * 37));
    return b;
}

TEST(PackVoice, ForeignAndDamagedFilesAreRefused)
{
    std::vector<uint8_t> aiff = slurp("tone.aiff");
    ASSERT_FALSE(aiff.empty());
    const uint8_t png[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"four bytes of RIFF", {'R', 'I', 'F', 'F'}},
        {"a PNG", std::vector<uint8_t>(png, png + sizeof png)},
        {"an AIFF", aiff},
        {"no channels", wav_of(1, 0, 22050, 16, 200, 200)},
        {"no sample rate", wav_of(1, 1, 0, 16, 200, 200)},
        {"an encoding nobody reads", wav_of(0x1234, 1, 22050, 16, 200, 200)},
        {"12-bit samples", wav_of(1, 1, 22050, 12, 200, 200)},
        {"cut inside the fmt chunk", std::vector<uint8_t>(30, 0)},
        {"a data chunk of no samples", wav_of(1, 1, 22050, 16, 0, 0)},
    };
    memcpy(cases[8].bytes.data(), wav_of(1, 1, 22050, 16, 0, 0).data(), 30);
    for (const Case &c : cases) {
        int32_t count = 77;
        int16_t *s = pack_wav_read(c.bytes.data(), c.bytes.size(), &count);
        EXPECT_EQ(s, nullptr) << c.what;
        EXPECT_EQ(count, 77) << c.what << ": the count is left alone";
        pack_samples_free(s);
    }
    int32_t count = 0;
    EXPECT_EQ(pack_wav_read(nullptr, 100, &count), nullptr);

    // A data chunk that claims more than the file holds gives at most what is there.
    std::vector<uint8_t> claims = wav_of(1, 1, 22050, 16, 0x7FFFFFF0, 400);
    int16_t *s = pack_wav_read(claims.data(), claims.size(), &count);
    if (s) {
        EXPECT_LE(count, 200) << "only the 200 samples the file holds";
    }
    pack_samples_free(s);
}

// A voice is at most as long as the largest voice file a pack may bring holds as 16-bit samples
// at the game's rate: 8,388,608 / 2 = 4,194,304. A file of a few hundred bytes at a rate of
// 1 Hz would otherwise come back as millions of samples, and forty kilobytes of it as almost a
// billion (1.7 GB to convert, minutes to encode). The length is known before converting: the
// file's frames times 22,050 over its rate.
TEST(PackVoice, VoicesLongerThanAFullFileHoldsAreRefused)
{
    struct Case {
        const char *what;
        uint32_t rate;
        uint16_t channels, bits;
        uint32_t bytes;
        bool read;
    } cases[] = {
        {"400 bytes at 1 Hz: 8,820,000 samples", 1, 1, 8, 400, false},
        {"190 bytes at 1 Hz: 4,189,500", 1, 1, 8, 190, true},
        {"100 Hz, 19,021 frames: 4,194,130", 100, 1, 8, 19021, true},
        {"100 Hz, 19,022 frames: 4,194,351", 100, 1, 8, 19022, false},
        {"100 Hz stereo, 19,022 frames of 16 bits", 100, 2, 16, 19022 * 4, false},
        {"a full file at the game's rate: exactly 4,194,304", PACK_VOICE_RATE, 1, 16, 8388608, true},
        {"two bytes more", PACK_VOICE_RATE, 1, 16, 8388610, false},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> wav = wav_of(1, c.channels, c.rate, c.bits, c.bytes, c.bytes);
        int32_t count = 77;
        int16_t *s = pack_wav_read(wav.data(), wav.size(), &count);
        EXPECT_EQ(s != nullptr, c.read) << c.what;
        if (s) {
            double want = (double)c.bytes / (c.channels * c.bits / 8) * (double)PACK_VOICE_RATE / c.rate;
            EXPECT_NEAR(count, want, want * 0.001 + 2) << c.what;
        } else {
            EXPECT_EQ(count, 77) << c.what << ": the count is left alone";
        }
        pack_samples_free(s);
    }
}

// Cuts and changed bytes of sox's files, most of all the ADPCM ones whose decoders read block
// headers: nothing is read outside the bytes (the sanitizer build), and whatever is read back
// is at most what the file can hold.
TEST(PackVoice, FuzzedWavsEndCleanly)
{
    uint32_t seed = 12345;
    auto rnd = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (const char *file : {"ima-22050-mono.wav", "ms-22050-mono.wav", "s16-44100-stereo.wav", "alaw-8000-mono.wav",
                             "s24-44100-mono.wav"}) {
        std::vector<uint8_t> wav = slurp(file);
        ASSERT_FALSE(wav.empty()) << file;
        for (int round = 0; round < 150; round++) {
            std::vector<uint8_t> bytes = wav;
            if (round % 3 == 0)
                bytes.resize(rnd((uint32_t)bytes.size()));
            int changes = 1 + (int)rnd(6);
            for (int i = 0; i < changes && !bytes.empty(); i++)
                bytes[rnd(round % 2 ? 64 : (uint32_t)bytes.size()) % bytes.size()] = (uint8_t)rnd(256);
            // exactly the bytes given, so the sanitizer sees a read even one past them
            uint8_t *exact = (uint8_t *)malloc(bytes.empty() ? 1 : bytes.size());
            memcpy(exact, bytes.data(), bytes.size());
            int32_t count = 0;
            int16_t *s = pack_wav_read(exact, bytes.size(), &count);
            if (s) {
                EXPECT_GE(count, 0) << file << " round " << round;
                uint8_t *blocks = nullptr;
                int32_t size = 0;
                blocks = pack_adpcm_encode(s, count, &size);
                EXPECT_NE(blocks, nullptr);
                free(blocks);
            }
            pack_samples_free(s);
            free(exact);
        }
    }
}

int32_t code_of(const uint8_t *block, int i)
{
    int32_t n = block[2 + i / 2] >> (i & 1 ? 4 : 0) & 15;
    return n >= 8 ? n - 16 : n;
}

// Each case: how many samples (all 0 but those named), the blocks' size and flags, and the
// first block's filter and shift byte, first code and first decoded value, worked out by hand.
TEST(PackVoice, AdpcmBlocksOfAVoice)
{
    struct Case {
        const char *what;
        int32_t count;
        int32_t loud_at;   // this sample is loud (-1 none)
        int16_t loud;
        int32_t size;
        uint8_t flags[3];
        int32_t block;     // the block looked at
        uint8_t head;
        int32_t code0;
        int16_t decoded0;
    } cases[] = {
        {"28 samples: one block, the last", 28, -1, 0, 16, {1}, 0, 0x00, 0, 0},
        {"29 samples: two, the second filled up with zeros", 29, 28, 4096, 32, {0, 1}, 1, 0x00, 1, 4096},
        {"one sample", 1, 0, -4096, 16, {1}, 0, 0x00, -1, -4096},
        {"57 samples: three blocks", 57, -1, 0, 48, {0, 0, 1}, 2, 0x00, 0, 0},
        {"a lone full-scale sample", 28, 0, 32767, 16, {1}, 0, 0x00, 7, 28672},
        {"a lone one: the finest shift", 28, 0, 1, 16, {1}, 0, 0x0C, 1, 1},
    };
    for (const Case &c : cases) {
        std::vector<int16_t> pcm((size_t)c.count, 0);
        if (c.loud_at >= 0)
            pcm[(size_t)c.loud_at] = c.loud;
        int32_t size = -5;
        uint8_t *blocks = pack_adpcm_encode(pcm.data(), c.count, &size);
        ASSERT_NE(blocks, nullptr) << c.what;
        EXPECT_EQ(size, c.size) << c.what;
        int32_t n = size / 16;
        for (int b = 0; b < n; b++)
            EXPECT_EQ(blocks[16 * b + 1], c.flags[b]) << c.what << ": flags of block " << b;
        const uint8_t *blk = blocks + 16 * c.block;
        EXPECT_EQ(blk[0], c.head) << c.what;
        EXPECT_EQ(code_of(blk, 0), c.code0) << c.what;
        AdpcmHistory h = {0, 0};
        int16_t out[28] = {};
        for (int b = 0; b <= c.block; b++)
            decode_block(blocks + 16 * b, out, &h);
        EXPECT_EQ(out[0], c.decoded0) << c.what;
        for (int i = 1; i < 28; i++)
            EXPECT_EQ(out[i], 0) << c.what << ": sample " << i << " of the filled-up block";
        free(blocks);
    }

    // No samples: size 0, and still one empty block to hand.
    int32_t size = -5;
    uint8_t *none = pack_adpcm_encode(nullptr, 0, &size);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(size, 0);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(none[i], 0) << "byte " << i;
    free(none);
    size = -5;
    none = pack_adpcm_encode(nullptr, 40, &size);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(size, 0) << "no samples to read counts as none";
    free(none);
}

// sox's tone read, encoded and played by the sound engine at half the mix's rate: heard at
// 441 Hz for as long as the voice, at the level the engine gives a half-scale sample: the
// sample voice's envelope (0x000F, 0x1F00) rises to full, its first decay step halves it and
// then it holds; three quarters for an effect voice and 0.7 in the mix-down: about 4300.
TEST(PackVoice, AnEncodedVoicePlaysThroughTheEngine)
{
    std::vector<uint8_t> wav = slurp("s16-22050-mono.wav");
    int32_t count = 0;
    int16_t *s = pack_wav_read(wav.data(), wav.size(), &count);
    ASSERT_NE(s, nullptr);
    int32_t size = 0;
    uint8_t *blocks = pack_adpcm_encode(s, count, &size);
    ASSERT_NE(blocks, nullptr);

    // The mix's own decoding of every block stays within a few steps of the input.
    AdpcmHistory h = {0, 0};
    double sum = 0;
    for (int32_t b = 0; b < size / 16; b++) {
        int16_t out[28];
        decode_block(blocks + 16 * b, out, &h);
        for (int i = 0; i < 28 && 28 * b + i < count; i++)
            sum += (double)(out[i] - s[28 * b + i]) * (out[i] - s[28 * b + i]);
    }
    EXPECT_LT(std::sqrt(sum / count), 25) << "root-mean-square error of the decoded voice";

    audio_restart();
    uint16_t voice = audio_play_sample(blocks, size, 2048, 16383, 16383);
    ASSERT_NE(voice, 0xFFFF);
    std::vector<int16_t> mixed(2 * 2 * (size_t)count);
    for (int32_t at = 0; at < 2 * count; at += 1024)
        audio_mix(mixed.data() + 2 * at, std::min(1024, 2 * count - at));
    EXPECT_EQ(audio_sample_playing(voice, blocks), 1) << "still playing on its last samples";
    std::vector<int16_t> left(mixed.size() / 2);
    for (size_t i = 0; i < left.size(); i++)
        left[i] = mixed[2 * i];
    EXPECT_NEAR(frequency(left.data(), (int32_t)left.size(), 44100), 441, 1.5);
    EXPECT_NEAR(peak(left.data(), (int32_t)left.size(), 2000), 16384 * 0.5 * 0.75 * 0.7, 100);
    std::vector<int16_t> after(2 * 4096);
    audio_mix(after.data(), 4096);
    EXPECT_EQ(audio_sample_playing(voice, blocks), 0) << "ended with its last block";
    audio_restart();
    free(blocks);
    pack_samples_free(s);
}

} // namespace

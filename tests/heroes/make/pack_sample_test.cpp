// Voice samples of made heroes: the volume of the effects setting, samples cut out of a sound
// bank by tone key with their pitch, and one voice slot restarting its own line.
#include "heroes/make/pack_sample.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/shell/gameinfo.h"
#include "heroes/make/pack_made.h"
#include "sound/engine.h"
#include "sound/mix_local.h"

#include <gtest/gtest.h>

namespace {

// The expected volumes are multiples of 129: 100 gives 127 x 129 = 16383, 50 gives 63 x 129 = 8127
// (50 x 127 / 100 = 63.5, cut down) and 1 gives a single 129. Settings outside 0 to 100 count as
// the nearer end.
TEST(HmVoice, VolumeOfTheEffectsSetting)
{
    struct Case {
        int32_t sfx, volume;
    } cases[] = {{100, 16383}, {50, 8127}, {0, 0}, {1, 129}, {120, 16383}, {-5, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(hm_voice_volume(c.sfx), c.volume) << "effects volume " << c.sfx;
}

// A bank file: sample data from byte 8, the header after it: two programs (the first with no
// tones, the second with two), three samples of 2, 3 and 4 blocks of 8 bytes.
struct Tone {
    uint8_t centre, fine;
    uint16_t key, sample;
};
std::vector<uint8_t> bank(const Tone (&tones)[2], int32_t samples = 3)
{
    // Sizes count blocks of 8 bytes and samples are numbered from 1, so sample 1 starts at data
    // offset 0, sample 2 at 16 and sample 3 at 40.
    const int32_t data = 8, sizes_8[4] = {0, 2, 3, 4};
    const int32_t head = data + 8 * (2 + 3 + 4);
    // The header is at 80, the tone rows at 2160 (16 rows of 32 bytes for each program) and the
    // size table at 3184, so the file is 3192 bytes long.
    const int32_t table = head + 2080 + 2 * 16 * 32;
    std::vector<uint8_t> f((size_t)table + 2 * 4, 0);
    hm_wr32(&f[0], data);
    hm_wr32(&f[4], head);
    // Each data byte is its offset plus 1, so a cut sample's first byte tells where the cut began:
    // 1, 17 or 41.
    for (int32_t i = 0; i < 72; i++)
        f[data + i] = (uint8_t)(i + 1);
    hm_wr16(&f[head + 18], 2);
    hm_wr16(&f[head + 22], (uint32_t)samples);
    f[head + 32 + 16] = 2; // program 1: two tones
    for (int32_t t = 0; t < 2; t++) {
        uint8_t *r = &f[head + 2080 + (16 + t) * 32];
        r[4] = tones[t].centre, r[5] = tones[t].fine;
        hm_wr16(r + 6, tones[t].key);
        hm_wr16(r + 22, tones[t].sample);
    }
    for (int32_t i = 1; i < 4; i++)
        hm_wr16(&f[table + 2 * i], (uint32_t)sizes_8[i]);
    return f;
}

// The pitch doubles for every 12 semitones the centre lies below 60, and fine counts 128ths of a
// semitone: 64 gives 4096 x 2^(0.5 / 12) = 4216.
TEST(HmVoice, SamplesCutOutOfABank)
{
    struct Case {
        Tone tones[2];
        int32_t key, ok, pitch, size, first_byte;
        const char *what;
    } cases[] = {
        {{{60, 0, 7, 1}, {48, 0, 9, 3}}, 7, 1, 4096, 16, 1, "centre 60: the recorded rate"},
        {{{60, 0, 7, 1}, {48, 0, 9, 3}}, 9, 1, 8192, 32, 41, "centre 48: an octave up, sample 3"},
        {{{36, 0, 7, 2}, {48, 0, 9, 3}}, 7, 1, 16383, 24, 17, "centre 36 would be 16384: capped"},
        {{{60, 64, 7, 2}, {48, 0, 7, 3}}, 7, 1, 4216, 24, 17, "half a semitone up; the first tone of the key"},
        {{{60, 0, 7, 0}, {48, 0, 9, 3}}, 7, 0, 0, 0, 0, "sample 0"},
        {{{60, 0, 7, 4}, {48, 0, 9, 3}}, 7, 0, 0, 0, 0, "a sample past the count"},
        {{{60, 0, 7, 1}, {48, 0, 9, 3}}, 8, 0, 0, 0, 0, "no tone of that key"},
    };
    for (const Case &c : cases) {
        const std::vector<uint8_t> f = bank(c.tones);
        // The junk start values show that a refusal clears all three fields instead of leaving
        // them as they were.
        VoiceSample s = {reinterpret_cast<uint8_t *>(1), 5, 5};
        EXPECT_EQ(hm_bank_sample(f.data(), (int32_t)f.size(), c.key, &s), c.ok) << c.what;
        EXPECT_EQ(s.pitch, c.pitch) << c.what;
        EXPECT_EQ(s.size, c.size) << c.what;
        if (c.ok && s.data) {
            EXPECT_EQ(s.data[0], c.first_byte) << c.what;
        }
        if (!c.ok) {
            EXPECT_EQ(s.data, nullptr) << c.what;
        }
        free(s.data);
    }
}

TEST(HmVoice, DamagedBanksAreRefused)
{
    const Tone tones[2] = {{60, 0, 7, 3}, {48, 0, 9, 3}};
    const std::vector<uint8_t> whole = bank(tones);
    // The tone of key 7 uses sample 3, whose size is the last two bytes of the file, so even the
    // longest cut, 3185 of 3192 bytes, loses it.
    for (size_t cut = 0; cut < whole.size(); cut += 7) {
        std::vector<uint8_t> f(whole.begin(), whole.begin() + (long)cut);
        VoiceSample s;
        EXPECT_EQ(hm_bank_sample(f.data(), (int32_t)f.size(), 7, &s), 0) << "cut at " << cut;
        EXPECT_EQ(s.data, nullptr);
    }
    std::vector<uint8_t> f = whole;
    // Added up in 32 bits this offset wraps: 0xFFFFFFF0 + 18 is 2, back inside the file.
    hm_wr32(&f[4], 0xFFFFFFF0u);
    VoiceSample s;
    EXPECT_EQ(hm_bank_sample(f.data(), (int32_t)f.size(), 7, &s), 0) << "a header past the file";
    f = whole;
    hm_wr16(&f[8 + 72 + 18], 0);
    EXPECT_EQ(hm_bank_sample(f.data(), (int32_t)f.size(), 7, &s), 0) << "no programs";
}

TEST(HmVoice, OneSlotRestartsItsOwnLine)
{
    audio_restart();
    GameOptions.effects_volume = 100;
    static uint8_t a[64], b[64];
    for (int32_t i = 0; i < 64; i += 16)
        a[i + 1] = b[i + 1] = 0x02; // a block that goes on
    // The two full samples have the same bytes but separate arrays, because the checks below tell
    // samples apart by data address.
    const VoiceSample first = {a, 64, 4096}, second = {b, 64, 4096}, tiny = {a, 15, 4096};
    uint16_t slot = 0xFFFF;
    const uint16_t v1 = hm_play(&first, &slot);
    ASSERT_NE(v1, 0xFFFF);
    EXPECT_EQ(slot, v1);
    EXPECT_EQ(hm_play(&tiny, &slot), 0xFFFF) << "under 16 bytes nothing plays";
    EXPECT_EQ(hm_play(nullptr, &slot), 0xFFFF);
    EXPECT_EQ(slot, v1) << "and the slot is left";
    const uint16_t v2 = hm_play(&second, &slot);
    EXPECT_EQ(slot, v2);
    EXPECT_EQ(audio_sample_playing(v1, a), 1) << "another sample through the slot lets the first go on";
    // The slot now holds v2, which plays this very sample: the line starts again under a new voice
    // value, and v1, no longer in the slot, is untouched.
    const uint16_t v3 = hm_play(&second, &slot);
    EXPECT_EQ(slot, v3);
    EXPECT_NE(v3, v2);
    EXPECT_EQ(audio_sample_playing(v1, a), 1);
    audio_restart();
}

} // namespace

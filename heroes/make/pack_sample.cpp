// Voice samples of made heroes: playing one on a free effect voice, and cutting one out of a
// game sound-bank file. The bank file comes from the archive (a mod can replace it), so every
// table, record and sample is checked to lie in the file before it is read.
#include "heroes/make/pack_sample.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "heroes/make/pack_made.h"
#include "platform/data/archive.h"
#include "platform/sound_options.h"
#include "sound/engine.h"

namespace {

enum {
    BANK_PROGRAMS = 18,     // u16 program count, in the bank header
    BANK_SAMPLES = 22,      // u16 sample count
    BANK_PROGRAM_AT = 32,   // 128 program records of 16 bytes (byte 0: tone count)
    BANK_TONES_AT = 2080,   // per program 16 tone records of 32 bytes
    PROGRAM_ROOM = 128,
    TONES_PER_PROGRAM = 16,
    TONE_BYTES = 32,
    TONE_CENTRE = 4,
    TONE_FINE = 5,
    TONE_KEY = 6,
    TONE_SAMPLE = 22,
    MIN_SAMPLE = 16,        // one ADPCM block
    MAX_PITCH = 16383,
};

} // namespace

int32_t hm_voice_volume(int32_t sfx)
{
    int32_t v = sfx * 127 / 100;
    v = v < 0 ? 0 : v > 127 ? 127 : v;
    return v * 129;
}

uint16_t hm_play(const VoiceSample *sample, uint16_t *slot)
{
    if (!sample || !sample->data || sample->size < MIN_SAMPLE)
        return 0xFFFF;
    const int32_t volume = hm_voice_volume(heard_sfx());
    if (slot && audio_sample_playing(*slot, sample->data))
        audio_voice_off(*slot);
    const uint16_t voice = audio_play_sample(sample->data, sample->size, sample->pitch, volume, volume);
    if (slot)
        *slot = voice;
    return voice;
}

int hm_bank_sample(const uint8_t *file, int32_t length, int32_t key, VoiceSample *out)
{
    *out = {};
    const int64_t len = length;
    if (!file || len < 8)
        return 0;
    const int64_t data = hm_rd32(file), head = hm_rd32(file + 4);
    if (head + BANK_TONES_AT > len)
        return 0;
    const int32_t programs = (int32_t)hm_rd16(file + head + BANK_PROGRAMS);
    const int32_t samples = (int32_t)hm_rd16(file + head + BANK_SAMPLES);
    if (programs == 0)
        return 0;
    const uint8_t *tone = nullptr;
    for (int32_t p = 0; p < programs && p < PROGRAM_ROOM && !tone; p++) {
        int32_t tones = file[head + BANK_PROGRAM_AT + 16 * p];
        tones = tones < TONES_PER_PROGRAM ? tones : TONES_PER_PROGRAM;
        for (int32_t t = 0; t < tones; t++) {
            const int64_t at = head + BANK_TONES_AT + (int64_t)(p * TONES_PER_PROGRAM + t) * TONE_BYTES;
            if (at + TONE_BYTES > len)
                return 0;
            if ((int32_t)hm_rd16(file + at + TONE_KEY) == key) {
                tone = file + at;
                break;
            }
        }
    }
    if (!tone)
        return 0;
    const int32_t n = (int32_t)hm_rd16(tone + TONE_SAMPLE);
    const int64_t sizes = head + BANK_TONES_AT + (int64_t)programs * TONES_PER_PROGRAM * TONE_BYTES;
    if (n < 1 || n > samples || sizes + 2 * ((int64_t)samples + 1) > len)
        return 0;
    int64_t start = data;
    for (int32_t i = 1; i < n; i++)
        start += 8 * (int64_t)hm_rd16(file + sizes + 2 * i);
    const int64_t size = 8 * (int64_t)hm_rd16(file + sizes + 2 * n);
    if (size < MIN_SAMPLE || start < 0 || start + size > len)
        return 0;
    out->data = (uint8_t *)malloc((size_t)size);
    if (!out->data)
        return 0;
    std::memcpy(out->data, file + start, (size_t)size);
    out->size = (int32_t)size;
    const double semis = tone[TONE_FINE] / 128.0 + 60 - tone[TONE_CENTRE];
    const double pitch = std::floor(4096 * std::pow(2.0, semis / 12));
    out->pitch = pitch > (double)MAX_PITCH ? (int32_t)MAX_PITCH : (int32_t)pitch;
    return 1;
}

int hm_game_sound(int32_t file, int32_t key, VoiceSample *out)
{
    if (out)
        *out = {};
    int32_t length = 0;
    uint8_t *bytes = out ? archive_own_file(file, &length) : nullptr;
    if (!bytes)
        return 0;
    const int ok = hm_bank_sample(bytes, length, key, out);
    free(bytes);
    return ok;
}

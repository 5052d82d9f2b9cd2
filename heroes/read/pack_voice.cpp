// Voices of hero packs: WAV decoding and conversion by SDL, ADPCM by the sound layer's encoder.
// The WAV is outside input; SDL's reader checks its chunks against the bytes given, and nothing
// here reads the file's bytes itself. Its rate is outside input too: a few bytes at 1 Hz would
// convert to millions of samples, so the voice's length at the game's rate is worked out from
// the file's frames before converting, and a voice longer than a full-sized file at 16 bits
// holds is refused.
#include "heroes/read/pack_voice.h"

#include "sound/adpcm.h"

#include <SDL3/SDL.h>

#include <climits>
#include <cstdlib>
#include <cstring>

int16_t *pack_wav_read(const void *bytes, size_t length, int32_t *count)
{
    if (!bytes || length == 0 || !count)
        return nullptr;
    SDL_IOStream *io = SDL_IOFromConstMem(bytes, length);
    if (!io)
        return nullptr;
    SDL_AudioSpec spec;
    Uint8 *wav = nullptr;
    Uint32 wav_bytes = 0;
    if (!SDL_LoadWAV_IO(io, true, &spec, &wav, &wav_bytes))
        return nullptr;
    int32_t frame_bytes = SDL_AUDIO_FRAMESIZE(spec);
    const double rate = PACK_VOICE_RATE, longest = PACK_VOICE_MAX_SAMPLES;
    if (frame_bytes <= 0 || spec.freq <= 0 || (double)(wav_bytes / (Uint32)frame_bytes) * rate / spec.freq > longest) {
        SDL_free(wav);
        return nullptr;
    }
    SDL_AudioSpec want = {SDL_AUDIO_S16LE, 1, PACK_VOICE_RATE};
    Uint8 *out = nullptr;
    int out_bytes = 0;
    bool made = wav_bytes <= (Uint32)INT_MAX &&
                SDL_ConvertAudioSamples(&spec, wav, (int)wav_bytes, &want, &out, &out_bytes) && out;
    SDL_free(wav);
    if (!made) {
        SDL_free(out);
        return nullptr;
    }
    *count = out_bytes / 2;
    return (int16_t *)out;
}

void pack_samples_free(int16_t *samples)
{
    SDL_free(samples);
}

uint8_t *pack_adpcm_encode(const int16_t *samples, int32_t count, int32_t *size)
{
    if (count < 0 || (count > 0 && !samples))
        count = 0;
    int64_t blocks = ((int64_t)count + ADPCM_BLOCK_SAMPLES - 1) / ADPCM_BLOCK_SAMPLES;
    uint8_t *out = (uint8_t *)calloc((size_t)(blocks > 0 ? blocks : 1), ADPCM_BLOCK_BYTES);
    if (!out)
        return nullptr;
    AdpcmHistory history = {0, 0};
    for (int64_t b = 0; b < blocks; b++) {
        int16_t pcm[ADPCM_BLOCK_SAMPLES] = {};
        int64_t first = b * ADPCM_BLOCK_SAMPLES, n = count - first;
        memcpy(pcm, samples + first, (size_t)(n < ADPCM_BLOCK_SAMPLES ? n : (int64_t)ADPCM_BLOCK_SAMPLES) * sizeof *pcm);
        uint8_t *block = out + b * ADPCM_BLOCK_BYTES;
        adpcm_encode_block(pcm, &history, block);
        block[1] = b == blocks - 1 ? 1 : 0;
    }
    if (size)
        *size = (int32_t)(blocks * ADPCM_BLOCK_BYTES);
    return out;
}

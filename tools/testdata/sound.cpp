// Sound banks, songs and music files in the console SDK's formats, for the sound tests: VAB
// banks whose waveforms are sine tones of known period and amplitude, ADPCM-encoded by the
// sound layer's encoder, and SEQ songs from raw track bytes.
#include <cmath>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "sound/adpcm.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {
// The blocks of one pass over the samples, from the decoder history *h, which it leaves as the
// pass ends. The blocks are the sound layer's own encoding; only the flags are the banks'.
int32_t encode_pass(const int16_t *pcm, int32_t samples, uint8_t *out, int32_t loop, AdpcmHistory *h)
{
    int32_t blocks = samples / 28;
    for (int32_t b = 0; b < blocks; b++) {
        uint8_t *blk = out + 16 * b;
        adpcm_encode_block(pcm + 28 * b, h, blk);
        blk[1] = 0;
        if (b == 0 && loop)
            blk[1] |= 4;
        if (b == blocks - 1)
            blk[1] |= loop ? 3 : 1;
    }
    return blocks * 16;
}
} // namespace

int32_t td_adpcm_encode(const int16_t *pcm, int32_t samples, uint8_t *out, int32_t loop)
{
    AdpcmHistory h = {0, 0};
    return encode_pass(pcm, samples, out, loop, &h);
}

// A short loop starts each round from its own end, not from silence: encoded from the history
// its previous round leaves (a few rounds settle it), its first block predicts from that end
// instead of standing alone with a coarse shift (whose rounding, repeated every round, would be
// heard as a tone's offset from zero). Only the note's first round starts a little off.
int32_t td_adpcm_encode_loop(const int16_t *pcm, int32_t samples, uint8_t *out)
{
    AdpcmHistory h = {0, 0};
    int32_t bytes = 0;
    for (int32_t round = 0; round < 4; round++)
        bytes = encode_pass(pcm, samples, out, 1, &h);
    return bytes;
}

int32_t td_wave_bytes(const TdWave &w)
{
    return w.blocks * 16;
}

int32_t td_wave_write(const TdWave &w, uint8_t *out)
{
    int32_t n = w.blocks * 28;
    if (w.pcm)
        return w.loop ? td_adpcm_encode_loop(w.pcm, n, out) : td_adpcm_encode(w.pcm, n, out, 0);
    int16_t *pcm = new int16_t[(size_t)n];
    for (int32_t i = 0; i < n; i++)
        pcm[i] = (int16_t)std::lround(w.amplitude * std::sin(2 * M_PI * i / w.period));
    int32_t bytes = td_adpcm_encode(pcm, n, out, w.loop);
    delete[] pcm;
    return bytes;
}

int32_t td_vab_header_bytes(int32_t programs)
{
    return 2080 + programs * 512 + 512;
}

int32_t td_vab_body_bytes(const TdBank &b)
{
    int32_t n = 0;
    for (int32_t i = 0; i < b.wave_count; i++)
        n += td_wave_bytes(b.waves[i]);
    return n;
}

void td_vab_write(const TdBank &b, uint8_t *header, uint8_t *body)
{
    std::memset(header, 0, (size_t)td_vab_header_bytes(b.programs));
    std::memcpy(header, "pBAV", 4);
    td_put16(header, 18, b.programs);
    td_put16(header, 22, b.wave_count);
    header[24] = (uint8_t)b.master;
    uint8_t counts[128] = {};
    for (int32_t i = 0; i < b.tone_count; i++) {
        const TdTone &t = b.tones[i];
        uint8_t *r = header + 2080 + (t.program * 16 + counts[t.program]++) * 32;
        r[1] = (uint8_t)(t.reverb ? 4 : 0);
        r[2] = (uint8_t)t.volume;
        r[3] = (uint8_t)t.pan;
        r[4] = (uint8_t)t.centre;
        r[5] = (uint8_t)t.fine;
        if (t.sound) {
            td_put16(r, 6, t.sound);
        } else {
            r[6] = (uint8_t)t.low;
            r[7] = (uint8_t)t.high;
        }
        r[12] = (uint8_t)t.bend_down;
        r[13] = (uint8_t)t.bend_up;
        td_put16(r, 16, t.adsr1);
        td_put16(r, 18, t.adsr2);
        td_put16(r, 22, t.wave);
    }
    for (int32_t p = 0; p < b.programs && p < 128; p++) {
        uint8_t *r = header + 32 + p * 16;
        r[0] = counts[p];
        r[1] = (uint8_t)b.program_volume;
        r[4] = 64;
    }
    uint8_t *sizes = header + 2080 + b.programs * 512;
    int32_t at = 0;
    for (int32_t i = 0; i < b.wave_count; i++) {
        td_put16(sizes, 2 * (i + 1), td_wave_bytes(b.waves[i]) / 8);
        at += td_wave_write(b.waves[i], body + at);
    }
}

int32_t td_bank_file_bytes(const TdBank &b)
{
    return 8 + td_vab_body_bytes(b) + td_vab_header_bytes(b.programs);
}

int32_t td_bank_file_write(const TdBank &b, uint8_t *buf, int32_t room)
{
    int32_t bytes = td_bank_file_bytes(b), body = td_vab_body_bytes(b);
    if (room < bytes)
        return 0;
    td_put32(buf, 0, 8);
    td_put32(buf, 4, 8 + body);
    td_vab_write(b, buf + 8 + body, buf + 8);
    return bytes;
}

int32_t td_varlen(uint8_t *out, uint32_t value)
{
    uint8_t tmp[5];
    int32_t n = 0;
    do {
        tmp[n++] = (uint8_t)(value & 0x7F);
        value >>= 7;
    } while (value && n < 5);
    for (int32_t i = 0; i < n; i++)
        out[i] = (uint8_t)(tmp[n - 1 - i] | (i < n - 1 ? 0x80 : 0));
    return n;
}

int32_t td_seq_write(uint8_t *buf, int32_t room, int32_t resolution, int32_t tempo, const uint8_t *track,
                     int32_t track_bytes)
{
    int32_t bytes = 15 + track_bytes;
    if (room < bytes)
        return 0;
    std::memset(buf, 0, 15);
    std::memcpy(buf, "pQES", 4);
    buf[7] = 1;
    buf[8] = (uint8_t)(resolution >> 8);
    buf[9] = (uint8_t)resolution;
    buf[10] = (uint8_t)(tempo >> 16);
    buf[11] = (uint8_t)(tempo >> 8);
    buf[12] = (uint8_t)tempo;
    buf[13] = 4;
    buf[14] = 2;
    if (track_bytes > 0)
        std::memcpy(buf + 15, track, (size_t)track_bytes);
    return bytes;
}

int32_t td_music_file_write(const TdBank &b, const uint8_t *const *songs, const int32_t *song_bytes,
                            int32_t count, uint8_t *buf, int32_t room)
{
    int32_t body = td_vab_body_bytes(b), header = td_vab_header_bytes(b.programs);
    int32_t at = 28 + body + header, bytes = at;
    for (int32_t i = 0; i < count && i < 5; i++)
        bytes += song_bytes[i];
    if (room < bytes)
        return 0;
    std::memset(buf, 0, 28);
    td_put32(buf, 0, 28);
    td_put32(buf, 4, 28 + body);
    td_vab_write(b, buf + 28 + body, buf + 28);
    for (int32_t i = 0; i < count && i < 5; i++) {
        td_put32(buf, 8 + 4 * i, at);
        std::memcpy(buf + at, songs[i], (size_t)song_bytes[i]);
        at += song_bytes[i];
    }
    return bytes;
}

// The standard test bank: program 0 with one tone of a looping 441 Hz sine (100 samples a
// period at one sample a frame) on note 60, and programs 1 and 2 for effect sounds 1 to 3.
const TdWave TdSineWaves[2] = {
    {100, 16000, 25, 1}, // 441 Hz at step 4096, 700 samples: 7 whole periods, loops
    {50, 8000, 50, 0},   // 882 Hz, 1400 samples, plays once
};
const TdTone TdBankTones[4] = {
    {0, 0, 127, 60, 0, 127, 64, 0, 0x00FF, 0x1FC0, 0, 1, 2, 2},
    {1, 0, 127, 60, 0, 127, 64, 0, 0x00FF, 0x1FC0, 1, 1, 0, 0},
    {1, 0, 127, 60, 0, 127, 64, 0, 0x00FF, 0x1FC0, 2, 2, 0, 0},
    {2, 0, 127, 60, 0, 127, 64, 1, 0x00FF, 0x1FC0, 3, 2, 0, 0},
};
const TdBank TdTestBank = {TdBankTones, 4, 3, TdSineWaves, 2, 127, 127};

int32_t td_test_song(uint8_t *buf, int32_t room)
{
    const uint8_t track[] = {0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x83, 0x60, 0xFF, 0x2F, 0x00};
    return td_seq_write(buf, room, 480, 500000, track, sizeof track);
}

// OUTDIR/sound/test.bank (TdTestBank as a bank file) and OUTDIR/sound/test.music (the bank
// and one song: note 60 for a quarter note at 120 beats a minute, resolution 480, for ever).
int td_write_sound_set(const char *outdir)
{
    char path[1100];
    std::snprintf(path, sizeof path, "%s/sound", outdir);
    mkdir(path, 0755);
    static uint8_t buf[1 << 16];
    uint8_t seq[64];
    int32_t seq_bytes = td_test_song(seq, sizeof seq);
    const uint8_t *songs[1] = {seq};
    struct {
        const char *name;
        int32_t bytes;
    } files[2] = {{"test.bank", td_bank_file_write(TdTestBank, buf, sizeof buf)}, {"test.music", 0}};
    for (int32_t i = 0; i < 2; i++) {
        if (i == 1)
            files[1].bytes = td_music_file_write(TdTestBank, songs, &seq_bytes, 1, buf, sizeof buf);
        std::snprintf(path, sizeof path, "%s/sound/%s", outdir, files[i].name);
        TdPart part;
        if (!files[i].bytes || !td_part_open(&part, path))
            return 0;
        if (!td_part_finish(&part, path, td_write_at(part.fd, buf, (size_t)files[i].bytes, 0)))
            return 0;
    }
    return 1;
}

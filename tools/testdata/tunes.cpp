// The music files of the test archive: the project's own four short tunes, played by one small
// bank (a melody and a bass instrument looping one period each, and three drums) as SEQ songs.
//
// Every music row holds the bank and songs 0 to 2 (3 and 4 repeat song 1): song 0, the level's
// lead-in, is its tune's first half without drums; song 1 its tune in full; song 2 the next
// tune. A row's tune follows its place among the music rows, its tempo the base tempo of the
// first level that names it in MusicTable (so the clock's speed-up starts from the song's own
// pace). Songs loop for ever by their end of track. A row too small for three songs holds song
// 1 alone under every number.
#include <cstring>

#include "sound/music.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

// A tune: eight bars of 4/4 in eighths; the melody as {key, eighths} (key 0 a rest) and the bass
// as one root a half bar.
struct Tune {
    uint8_t melody[64][2];
    uint8_t roots[16];
};

// C major, A minor: keys 60 C4, 69 A4, 72 C5, 84 C6; every note on the white keys but the
// last tune's G sharp.
const Tune Tunes[4] = {
    {{{72, 1}, {76, 1}, {79, 2}, {76, 1}, {79, 1}, {84, 2}, {81, 2}, {79, 1}, {76, 1}, {72, 2}, {76, 2},
      {77, 1}, {81, 1}, {84, 2}, {81, 1}, {77, 1}, {72, 2}, {79, 3}, {77, 1}, {76, 2}, {74, 2}, {72, 1},
      {76, 1}, {79, 2}, {84, 2}, {83, 1}, {84, 1}, {81, 2}, {84, 2}, {81, 1}, {79, 1}, {76, 2}, {77, 2},
      {81, 2}, {79, 2}, {74, 2}, {72, 4}, {0, 4}},
     {48, 48, 45, 45, 41, 41, 43, 43, 48, 48, 45, 45, 41, 43, 48, 48}},
    {{{76, 2}, {72, 1}, {76, 1}, {81, 2}, {79, 2}, {77, 2}, {76, 1}, {74, 1}, {72, 4}, {76, 2}, {79, 2},
      {84, 2}, {83, 1}, {81, 1}, {79, 4}, {74, 2}, {0, 2}, {81, 1}, {83, 1}, {84, 2}, {83, 1}, {81, 1},
      {79, 2}, {77, 1}, {79, 1}, {81, 2}, {77, 2}, {72, 2}, {76, 1}, {77, 1}, {79, 2}, {76, 2}, {72, 2},
      {71, 2}, {74, 2}, {69, 4}},
     {45, 45, 41, 41, 48, 48, 43, 43, 45, 45, 41, 41, 48, 48, 43, 43}},
    {{{79, 1}, {79, 1}, {79, 1}, {76, 1}, {72, 2}, {76, 2}, {77, 1}, {77, 1}, {77, 1}, {81, 1}, {84, 4},
      {83, 1}, {81, 1}, {79, 1}, {77, 1}, {74, 2}, {79, 2}, {76, 2}, {72, 2}, {79, 4}, {84, 2}, {79, 2},
      {76, 2}, {79, 2}, {81, 2}, {77, 2}, {72, 2}, {77, 2}, {79, 1}, {81, 1}, {83, 1}, {84, 1}, {86, 2},
      {83, 2}, {84, 6}, {0, 2}},
     {48, 48, 41, 41, 43, 43, 48, 48, 48, 48, 41, 41, 43, 43, 48, 48}},
    {{{69, 3}, {72, 1}, {76, 4}, {74, 3}, {77, 1}, {81, 4}, {80, 2}, {76, 2}, {71, 2}, {74, 2}, {72, 2},
      {71, 2}, {69, 4}, {77, 3}, {76, 1}, {77, 2}, {81, 2}, {74, 3}, {72, 1}, {74, 2}, {77, 2}, {76, 2},
      {80, 2}, {83, 2}, {80, 2}, {81, 6}, {0, 2}},
     {45, 45, 38, 38, 40, 40, 45, 45, 41, 41, 38, 38, 40, 40, 45, 45}},
};

constexpr int32_t Resolution = 480, Eighth = Resolution / 2, Bar = 8 * Eighth;
enum Channel { LEAD = 0, BASS = 1, DRUMS = 9 };
enum Drum { KICK = 36, SNARE = 38, HAT = 42 };

struct Event {
    int32_t tick, order; // order: 0 set-up, 1 note off, 2 note on
    uint8_t bytes[3];
};

struct Song {
    Event events[600];
    int32_t count = 0;
    void add(int32_t tick, int32_t order, uint8_t a, uint8_t b, uint8_t c)
    {
        if (count < 600)
            events[count++] = Event{tick, order, {a, b, c}};
    }
    void note(int32_t channel, int32_t key, int32_t velocity, int32_t at, int32_t length)
    {
        add(at, 2, (uint8_t)(0x90 | channel), (uint8_t)key, (uint8_t)velocity);
        add(at + length, 1, (uint8_t)(0x90 | channel), (uint8_t)key, 0);
    }
};

// The SEQ of a tune's first `bars` bars, with or without drums, at tempo (microseconds a beat).
int32_t write_song(uint8_t *buf, int32_t room, const Tune &t, int32_t bars, int drums, int32_t tempo)
{
    static Song s;
    s.count = 0;
    const uint8_t setup[][3] = {
        {0xC0 | LEAD, 0, 0},  {0xB0 | LEAD, 7, 108},  {0xB0 | LEAD, 10, 56},  {0xC0 | BASS, 1, 0},
        {0xB0 | BASS, 7, 98}, {0xB0 | BASS, 10, 72},  {0xC0 | DRUMS, 2, 0}, {0xB0 | DRUMS, 7, 92},
        {0xB0 | DRUMS, 10, 64}, {0xB0 | LEAD, 99, 16}, {0xB0 | LEAD, 6, 30}, // a little room echo
    };
    for (const auto &e : setup)
        s.add(0, 0, e[0], e[1], e[2]);
    const int32_t end = bars * Bar;
    int32_t at = 0;
    for (const auto &n : t.melody) {
        if (n[1] == 0 || at >= end)
            break;
        if (n[0])
            s.note(LEAD, n[0], 100, at, n[1] * Eighth - Eighth / 8);
        at += n[1] * Eighth;
    }
    for (int32_t h = 0; h < 2 * bars; h++) {
        s.note(BASS, t.roots[h], 110, h * 4 * Eighth, 2 * Eighth - Eighth / 4);
        s.note(BASS, t.roots[h] + 7, 96, h * 4 * Eighth + 2 * Eighth, 2 * Eighth - Eighth / 4);
    }
    for (int32_t b = 0; drums && b < bars; b++)
        for (int32_t e = 0; e < 8; e++) {
            const int32_t tick = b * Bar + e * Eighth;
            if (e == 0 || e == 4 || e == 5)
                s.note(DRUMS, KICK, e == 5 ? 90 : 120, tick, Eighth);
            if (e == 2 || e == 6)
                s.note(DRUMS, SNARE, 100, tick, Eighth);
            if (e & 1)
                s.note(DRUMS, HAT, 70, tick, Eighth / 2);
        }
    // In time order, note-offs before note-ons of the same tick; running status.
    for (int32_t i = 1; i < s.count; i++)
        for (int32_t j = i; j > 0; j--) {
            const Event &a = s.events[j - 1], &b = s.events[j];
            if (a.tick < b.tick || (a.tick == b.tick && a.order <= b.order))
                break;
            Event x = s.events[j];
            s.events[j] = s.events[j - 1];
            s.events[j - 1] = x;
        }
    static uint8_t track[4096];
    int32_t n = 0, last = 0, status = -1;
    for (int32_t i = 0; i < s.count && n < (int32_t)sizeof track - 16; i++) {
        const Event &e = s.events[i];
        n += td_varlen(track + n, (uint32_t)(e.tick - last));
        last = e.tick;
        if (e.bytes[0] != status)
            track[n++] = e.bytes[0];
        status = e.bytes[0];
        track[n++] = e.bytes[1];
        if ((e.bytes[0] & 0xF0) != 0xC0)
            track[n++] = e.bytes[2];
    }
    n += td_varlen(track + n, (uint32_t)(end - last));
    track[n++] = 0xFF;
    track[n++] = 0x2F;
    track[n++] = 0x00;
    return td_seq_write(buf, room, Resolution, tempo, track, n);
}

const TdTone MusicTones[5] = {
    // program, keys, centre and tuning (filled in), volume, pan, reverb, ADSR, sound, wave
    {0, 0, 127, 0, 0, 127, 64, 1, 0x00C9, 0xCF0A, 0, 1, 2, 2}, // lead: quick decay to a held tone
    {1, 0, 127, 0, 0, 127, 64, 0, 0x00B8, 0xCE0A, 0, 2, 2, 2}, // bass
    {2, KICK, KICK, 0, 0, 127, 64, 0, 0x00FF, 0x1FC0, 0, 3, 0, 0},
    {2, SNARE, SNARE, 0, 0, 110, 64, 0, 0x00FF, 0x1FC0, 0, 4, 0, 0},
    {2, HAT, HAT, 0, 0, 100, 64, 0, 0x00FF, 0x1FC0, 0, 5, 0, 0},
};
const int32_t MusicWaves[5] = {TdWaveLead, TdWaveBass, TdWaveKick, TdWaveSnare, TdWaveHat};

// The row's place among the distinct music rows and its base tempo; -1 when not a music row.
int32_t music_row(int32_t row, int32_t *tempo)
{
    int32_t place = 0;
    for (int32_t i = 0; i < MUSIC_LEVELS; i++) {
        bool first = true;
        for (int32_t j = 0; j < i; j++)
            first &= MusicTable[j].music != MusicTable[i].music;
        if (MusicTable[i].music == row) {
            *tempo = MusicTable[i].tempo;
            return place;
        }
        place += first;
    }
    return -1;
}

} // namespace

int32_t td_music_tempo(int32_t row)
{
    int32_t tempo = 0;
    return music_row(row, &tempo) < 0 ? 0 : tempo;
}

int32_t td_music_row_write(uint8_t *buf, int32_t room, int32_t row)
{
    int32_t bpm = 0, place = music_row(row, &bpm);
    if (place < 0 || bpm < 1)
        return 0;
    TdTone tones[5];
    TdWave waves[5];
    for (int32_t i = 0; i < 5; i++) {
        tones[i] = MusicTones[i];
        waves[i] = td_voice_wave(MusicWaves[i]);
        int32_t centre = 0, fine = 0;
        td_voice_tuning(MusicWaves[i], tones[i].low == tones[i].high ? tones[i].low : 60,
                        tones[i].low == tones[i].high ? (int32_t)TdVoiceWaves[MusicWaves[i]].key : 60, &centre,
                        &fine);
        tones[i].centre = centre;
        tones[i].fine = fine;
    }
    const TdBank bank = {tones, 5, 3, waves, 5, 127, 127};
    const int32_t tempo = 60000000 / bpm;
    static uint8_t seqs[3][4096];
    int32_t sizes[3];
    const Tune &tune = Tunes[place % 4], &next = Tunes[(place + 1) % 4];
    sizes[0] = write_song(seqs[0], sizeof seqs[0], tune, 4, 0, tempo);
    sizes[1] = write_song(seqs[1], sizeof seqs[1], tune, 8, 1, tempo);
    sizes[2] = write_song(seqs[2], sizeof seqs[2], next, 8, 1, tempo);
    const uint8_t *songs[3] = {seqs[0], seqs[1], seqs[2]};
    int32_t bytes = td_music_file_write(bank, songs, sizes, 3, buf, room);
    if (!bytes && (bytes = td_music_file_write(bank, songs + 1, sizes + 1, 1, buf, room)))
        for (int32_t i = 0; i < 5; i++)
            td_put32(buf, 8 + 4 * i, (int32_t)(buf[8] | buf[9] << 8 | buf[10] << 16 | buf[11] << 24));
    else if (bytes)
        for (int32_t i = 3; i < 5; i++)
            td_put32(buf, 8 + 4 * i, (int32_t)(buf[12] | buf[13] << 8 | buf[14] << 16 | buf[15] << 24));
    return bytes;
}

// The mix's output kept sample for sample: whole scenes (effect notes through every envelope
// shape, one-shots that end, key-offs and glides, songs with bends, loops, fades and tempo
// ramps, language voices and raw samples, mono, mute and both reverbs) mixed in device chunks
// of uneven sizes, each fingerprinted against the output recorded when it was last checked by
// ear. A change to how the mix is computed must leave every one of these fingerprints alone.
#include "sound_fixture.h"

namespace {
using namespace sndfix;

// FNV-1a over the frames as written, left then right.
uint64_t fingerprint(const std::vector<int16_t> &m)
{
    uint64_t h = 14695981039346656037ull;
    for (int16_t s : m)
        for (int32_t b = 0; b < 2; b++) {
            h ^= (uint8_t)((uint16_t)s >> (8 * b));
            h *= 1099511628211ull;
        }
    return h;
}

// The next of the chunk sizes below; each scene starts from the first.
int32_t ChunkAt;

// Mixes frames in chunks that cycle through sizes that end on and off the sequencer's ticks
// and the reverb's half steps, appending them to out.
void mix_uneven(std::vector<int16_t> &out, int32_t frames)
{
    static const int32_t sizes[] = {1, 1024, 13, 735, 736, 500, 2, 1023, 97};
    while (frames > 0) {
        int32_t n = sizes[ChunkAt++ % (int32_t)(sizeof sizes / sizeof *sizes)];
        n = n < frames ? n : frames;
        size_t at = out.size();
        out.resize(at + (size_t)n * 2);
        audio_mix(out.data() + at, n);
        frames -= n;
    }
}

// Program 0's tones, one per envelope shape: {program, low, high, centre, fine, volume, pan,
// reverb, adsr1, adsr2, sound, wave, bend down, bend up}.
const TdTone ShapeTones[6] = {
    {0, 0, 127, 60, 0, 127, 64, 1, 0x00FF, 0x1FC0, 0, 1, 2, 2},        // fast linear, holds
    {0, 0, 127, 60, 0, 110, 30, 1, 0xD168, 0xD26C, 0, 2, 0, 0},        // exponential, shift 20
    {0, 0, 127, 60, 20, 127, 100, 0, 0x2234, 0x0A88, 0, 1, 0, 0},      // linear, rising sustain
    {0, 0, 127, 60, 0, 90, 64, 1, 0xA8F9, 0x5F2A, 0, 2, 0, 0},         // exponential, shift 10
    {0, 0, 127, 62, 100, 127, 10, 0, 0x9240, 0xC7E3, 0, 1, 0, 0},      // exponential, shift 4
    {0, 0, 127, 60, 0, 127, 64, 1, 0x7FFF, 0x1FC0, 0, 1, 0, 0},        // an attack that never moves
};

// Effects: six envelope shapes at several pitches (one over the step's cap), glides and pitch
// changes, key-offs, one-shots running out, a second wave of notes taking released voices,
// and the room reverb changed to the hall midway.
std::vector<int16_t> effects_scene()
{
    TdBank b = TdTestBank;
    b.tones = ShapeTones;
    b.tone_count = 6;
    b.programs = 1;
    BankBytes bank(b);
    open_bank(bank, 0);
    audio_reverb_type(1);
    audio_reverb_depth(100, 70);
    std::vector<int16_t> out;
    uint16_t v[6];
    const int32_t notes[6] = {60, 72, 55, 84, 48, 60};
    for (int32_t t = 0; t < 6; t++)
        v[t] = audio_note_on(0, 0, t, notes[t], t * 20, 127 - t * 15, 40 + t * 15);
    mix_uneven(out, 3000);
    audio_voice_volume(v[0], 30, 90);
    audio_voice_pitch(v[2], 0, 0, 55, 0, 67, 64);
    mix_uneven(out, 3000);
    audio_voice_off(v[0]);
    audio_voice_off(v[2]);
    audio_voice_off(v[4]);
    mix_uneven(out, 2500);
    for (int32_t t = 0; t < 5; t++)
        audio_note_on(0, 0, t, 50 + 7 * t, 0, 100, 100);
    audio_reverb_type(5);
    audio_reverb_depth(127, 127);
    mix_uneven(out, 9000);
    for (int32_t i = 0; i < 24; i++)
        audio_voice_off(i);
    mix_uneven(out, 6000);
    return out;
}

// Program 0: a held tone over every key and a one-shot layered over keys 60 to 80; program 1:
// a tone with bend ranges of 2 down and 12 up.
const TdTone SongTones[3] = {
    {0, 0, 127, 60, 0, 127, 64, 1, 0x00FF, 0x1FC0, 0, 1, 2, 2},
    {0, 60, 80, 60, 0, 100, 20, 0, 0xD168, 0xD26C, 0, 2, 0, 0},
    {1, 0, 127, 60, 10, 120, 100, 1, 0x2234, 0x0A88, 0, 1, 2, 12},
};

// A song: layered notes, running status, volume, pan and pitch-bend changes, a program change,
// a section looped twice, a reverb depth entry and a tempo change, played twice; faded, ramped
// and turned down from outside, through the echo, then in mono and muted.
std::vector<int16_t> song_scene()
{
    TdBank b = TdTestBank;
    b.tones = SongTones;
    b.tone_count = 3;
    b.programs = 2;
    BankBytes bank(b);
    open_bank(bank, 0);
    const std::vector<uint8_t> track = {
        0x00, 0x90, 60, 100,       // layered: both tones
        0x10, 48, 90,              // running status
        0x00, 0xB0, 99, 20,        // loop start, two more times
        0x00, 0xB0, 6, 2,
        0x40, 0x90, 64, 110,
        0x20, 0xB0, 7, 80,
        0x20, 0xB0, 10, 20,
        0x20, 0xE0, 0x00, 0x70,    // bend up
        0x30, 0x80, 64, 0,
        0x00, 0xE0, 0x00, 0x40,
        0x00, 0xB0, 99, 30,        // loop end
        0x00, 0xC1, 1,             // program 1
        0x00, 0x91, 67, 120,
        0x20, 0xE1, 0x00, 0x10,    // bend down
        0x10, 0xB1, 99, 16,        // reverb depth
        0x00, 0xB1, 6, 90,
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, // the same tempo, then a faster one
        0x00, 0xFF, 0x51, 0x03, 0x04, 0x93, 0xE0,
        0x40, 0x91, 67, 0,         // velocity 0: off
        0x20, 0x80, 60, 0,
        0x00, 0x80, 48, 0,
        0x60, 0xFF, 0x2F, 0x00,
    };
    std::vector<uint8_t> seq(15 + track.size());
    td_seq_write(seq.data(), (int32_t)seq.size(), 96, 500000, track.data(), (int32_t)track.size());
    audio_song_open(seq.data(), (int32_t)seq.size(), 0);
    audio_song_play(0, 1, 2);
    audio_reverb_type(7);
    audio_reverb_depth(60, 110);
    std::vector<int16_t> out;
    mix_uneven(out, 20000);
    audio_song_tempo(0, 200, 30);
    audio_song_volume(0, 100, 60);
    mix_uneven(out, 20000);
    audio_song_fade(0, 100, 40);
    audio_set_mono(1);
    mix_uneven(out, 20000);
    audio_set_mono(0);
    audio_set_mute(1);
    mix_uneven(out, 1500);
    audio_set_mute(0);
    audio_song_close(0);
    mix_uneven(out, 4000);
    return out;
}

// Language voices in place of effect voices (one keyed off, one pitched), hero-pack samples
// beside them (one looping by its block flags, one played once), no reverb.
std::vector<int16_t> language_scene()
{
    BankBytes bank(TdTestBank);
    open_bank(bank, 0);
    TdWave waves[2] = {TdSineWaves[0], TdSineWaves[1]};
    waves[0].period = 50;
    waves[1].period = 77;
    TdBank variant = TdTestBank;
    variant.waves = waves;
    BankBytes heard(variant);
    audio_bank_heard(0, heard.header, heard.header_bytes, heard.body, heard.body_bytes);
    std::vector<int16_t> pcm(2800);
    for (size_t i = 0; i < pcm.size(); i++)
        pcm[i] = (int16_t)((int32_t)(i * 37 % 200) * 90 - 9000);
    std::vector<uint8_t> once(pcm.size() / 28 * 16 + 16), looped(once.size());
    int32_t once_bytes = td_adpcm_encode(pcm.data(), (int32_t)pcm.size(), once.data(), 0);
    int32_t looped_bytes = td_adpcm_encode(pcm.data(), 1400, looped.data(), 1);
    std::vector<int16_t> out;
    uint16_t a = audio_note_on(0, 0, 0, 60, 0, 127, 90);
    uint16_t c = audio_note_on(0, 1, 1, 67, 0, 90, 127);
    audio_play_sample(once.data(), once_bytes, 5000, 12000, 8000);
    audio_play_sample(looped.data(), looped_bytes, 3000, 6000, 16383);
    mix_uneven(out, 4000);
    audio_voice_pitch(a, 0, 0, 60, 0, 64, 30);
    audio_voice_volume(c, 20, 100);
    mix_uneven(out, 4000);
    audio_voice_off(a);
    mix_uneven(out, 8000);
    audio_voices_all_off();
    mix_uneven(out, 100);
    return out;
}

// Every voice sounding: 24 effect notes and 24 held song notes, all sent to the echo.
std::vector<int16_t> busy_scene()
{
    TdTone tone = TdBankTones[0];
    tone.reverb = 1;
    TdBank b = TdTestBank;
    b.tones = &tone;
    b.tone_count = 1;
    b.programs = 1;
    BankBytes bank(b);
    open_bank(bank, 0);
    open_bank(bank, 1);
    for (int32_t i = 0; i < 24; i++)
        audio_note_on(0, 0, 0, 48 + i, 0, 100, 100);
    std::vector<uint8_t> track;
    for (int32_t k = 0; k < 24; k++)
        track.insert(track.end(), {0x00, 0x91, (uint8_t)(40 + k), 100});
    track.insert(track.end(), {0x83, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> seq(15 + track.size());
    td_seq_write(seq.data(), (int32_t)seq.size(), 480, 500000, track.data(), (int32_t)track.size());
    audio_song_open(seq.data(), (int32_t)seq.size(), 1);
    audio_song_play(1, 1, 0);
    audio_reverb_type(7);
    audio_reverb_depth(100, 100);
    std::vector<int16_t> out;
    mix_uneven(out, 30000);
    audio_bank_close(1);
    mix_uneven(out, 5000);
    return out;
}

TEST_F(Engine, WholeScenesMixAsRecorded)
{
    struct Scene {
        const char *name;
        std::vector<int16_t> (*play)();
        size_t frames;
        uint64_t expected;
    } scenes[] = {
        {"effects", effects_scene, 23500, 0x4aef2bfedecae9b7},
        {"song", song_scene, 65500, 0x08633756a88e9293},
        {"language voices and samples", language_scene, 16100, 0x46e9016f07841098},
        {"every voice", busy_scene, 35000, 0xd9df71a5334b4c3d},
    };
    for (const Scene &s : scenes) {
        audio_restart();
        ChunkAt = 0;
        std::vector<int16_t> m = s.play();
        EXPECT_EQ(m.size(), s.frames * 2) << s.name;
        EXPECT_GT(peak(m, 0), 1000) << s.name << ": audible";
        uint64_t got = fingerprint(m);
        EXPECT_EQ(got, s.expected) << s.name << ": expected 0x" << std::hex << s.expected << ", got 0x" << got;
    }
}

} // namespace

// The mix's output kept sample for sample: whole scenes (effect notes through every envelope
// shape, one-shots that end, key-offs and glides, songs with bends, loops, fades and tempo
// ramps, language voices and raw samples, mono, mute and both reverbs) mixed in device chunks
// of uneven sizes, each fingerprinted against the output recorded when it was last checked by
// ear. A change to how the mix is computed must leave every one of these fingerprints alone.
#include "sound_fixture.h"
#include "tools/testdata/sound_busy.h"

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

// Every voice sounding: 24 effect notes and 24 held song notes, all sent to the echo; the song's
// bank closed after 30000 frames.
std::vector<int16_t> busy_scene()
{
    std::vector<uint8_t> header, body, seq;
    td_busy_sound_start(header, body, seq);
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

// Scripts of changes made between sequencer ticks (at frames that are no tick's), each mixed in
// chunks of 1, 97, 735 and 1024 frames: the chunk only decides where a call to the mix ends, so
// every size must give the one output recorded for the script with the frame-by-frame mix.
struct Change {
    int32_t at; // the frame before which it is made
    void (*make)();
};

uint16_t Voice[4];
AudioSnapshot *Saved;
std::vector<uint8_t> Noise, Seq;
BankBytes *ShapeBank, *SongBank;

void open_shapes()
{
    TdBank b = TdTestBank;
    b.tones = ShapeTones;
    b.tone_count = 6;
    b.programs = 1;
    ShapeBank = new BankBytes(b);
    open_bank(*ShapeBank, 0);
}

const Change KeyedBetweenTicks[] = {
    {0, [] {
         open_shapes();
         audio_reverb_type(1);
         audio_reverb_depth(90, 60);
         Voice[0] = audio_note_on(0, 0, 0, 60, 0, 127, 100);
     }},
    {301, [] { Voice[1] = audio_note_on(0, 0, 3, 67, 0, 100, 127); }},
    {1000, [] { audio_voice_off(Voice[0]); }},
    {1499, [] { Voice[2] = audio_note_on(0, 0, 4, 55, 30, 127, 60); }},
    {1500, [] { Voice[3] = audio_note_on(0, 0, 1, 72, 0, 80, 80); }},
    {2203, [] { audio_voice_off(Voice[1]); }},
    {2950, [] { audio_voices_all_off(); }},
    {3500, [] { Voice[0] = audio_note_on(0, 0, 2, 64, 0, 127, 127); }},
};

const Change PitchedBetweenTicks[] = {
    {0, [] {
         open_shapes();
         Voice[0] = audio_note_on(0, 0, 0, 60, 0, 127, 127);
         Voice[1] = audio_note_on(0, 0, 3, 48, 0, 127, 40);
     }},
    {123, [] { audio_voice_pitch(Voice[0], 0, 0, 60, 0, 72, 50); }},
    {900, [] { audio_voice_volume(Voice[1], 10, 120); }},
    {1601, [] { audio_voice_pitch(Voice[0], 0, 0, 72, 50, 127, 127); }}, // over the step's cap
    {2222, [] { audio_voice_pitch(Voice[1], 0, 0, 48, 0, 30, 0); }},
    {3001, [] { audio_voice_volume(Voice[0], 127, 0); }},
};

// Bytes from a fixed linear congruential source: every shift and filter a block can hold, with
// loop starts here and there, no block ending the sound and the 101st looping back.
const Change NoiseBetweenTicks[] = {
    {0, [] {
         Noise.resize(4800);
         uint32_t x = 12345;
         for (uint8_t &b : Noise) {
             x = x * 1103515245u + 12345u;
             b = (uint8_t)(x >> 16);
         }
         for (size_t at = 1; at < Noise.size(); at += 16)
             Noise[at] &= 6;
         Noise[100 * 16 + 1] = 3;
         Voice[0] = audio_play_sample(Noise.data(), (int32_t)Noise.size(), 4096, 16383, 16383);
     }},
    {77, [] { Voice[1] = audio_play_sample(Noise.data() + 1600, 3200, 16383, 9000, 3000); }},
    {810, [] { Voice[2] = audio_play_sample(Noise.data() + 160, 1600, 777, 5000, 16000); }},
    {2001, [] { audio_voice_off(Voice[0]); }},
};

const Change SongTicksInsideChunks[] = {
    {0, [] {
         TdBank b = TdTestBank;
         b.tones = SongTones;
         b.tone_count = 3;
         b.programs = 2;
         SongBank = new BankBytes(b);
         open_bank(*SongBank, 0);
         const std::vector<uint8_t> track = {
             0x00, 0x90, 60, 100, 0x07, 0x90, 64, 90, 0x05, 0xE0, 0x00, 0x60, 0x0B, 0x80, 60, 0,
             0x03, 0xC1, 1,  0x00, 0x91, 67, 127, 0x09, 0xB0, 7,  70,   0x0D, 0x80, 64, 0,
             0x02, 0x81, 67, 0,  0x11, 0xFF, 0x2F, 0x00,
         };
         Seq.assign(15 + track.size(), 0);
         td_seq_write(Seq.data(), (int32_t)Seq.size(), 24, 300000, track.data(), (int32_t)track.size());
         audio_song_open(Seq.data(), (int32_t)Seq.size(), 0);
         audio_song_play(0, 1, 0);
         audio_reverb_type(7);
         audio_reverb_depth(100, 100);
     }},
    {2900, [] { audio_song_tempo(0, 300, 20); }},
    {5555, [] { audio_song_volume(0, 60, 127); }},
};

const Change ReverbSwitchedBetweenTicks[] = {
    {0, [] {
         open_shapes();
         Voice[0] = audio_note_on(0, 0, 0, 60, 0, 127, 127);
         Voice[1] = audio_note_on(0, 0, 3, 64, 0, 127, 127);
         audio_reverb_type(5);
         audio_reverb_depth(127, 127);
     }},
    {1111, [] { audio_reverb_type(0); }},
    {2501, [] { audio_reverb_type(3); }},
    {2502, [] { audio_reverb_depth(40, 127); }},
    {3003, [] { audio_voice_off(Voice[0]); }},
    {4444, [] { audio_reverb_type(0); }},
};

const Change RestoredBetweenTicks[] = {
    {0, [] {
         open_shapes();
         audio_reverb_type(1);
         audio_reverb_depth(100, 100);
         Voice[0] = audio_note_on(0, 0, 3, 60, 0, 127, 127);
     }},
    {500, [] { Saved = audio_state_save(); }},
    {1234, [] { audio_voice_off(Voice[0]); }},
    {1800, [] {
         audio_state_load(Saved);
         audio_state_free(Saved);
         Saved = nullptr;
     }},
};

TEST_F(Engine, ChangesBetweenTicksMixAsRecordedInChunksOfAnySize)
{
    struct Script {
        const char *name;
        const Change *changes;
        size_t count;
        int32_t frames;
        uint64_t expected;
    } scripts[] = {
        {"voices keyed on and off", KeyedBetweenTicks, std::size(KeyedBetweenTicks), 5000, 0x1719a10dd0cd45cc},
        {"pitch and volume changes", PitchedBetweenTicks, std::size(PitchedBetweenTicks), 4000, 0xfbe259bade4a020a},
        {"noise samples", NoiseBetweenTicks, std::size(NoiseBetweenTicks), 4000, 0xcb1f8ca5cff2067e},
        {"a song's ticks inside chunks", SongTicksInsideChunks, std::size(SongTicksInsideChunks), 9000, 0xd56840c5b4907601},
        {"reverb switched off and on", ReverbSwitchedBetweenTicks, std::size(ReverbSwitchedBetweenTicks), 6000, 0x76cc788c4d0963de},
        {"a state saved and restored", RestoredBetweenTicks, std::size(RestoredBetweenTicks), 3000, 0x5a1659f68c26bdd9},
    };
    for (const Script &s : scripts)
        for (int32_t chunk : {1, 97, 735, 1024}) {
            audio_restart();
            std::vector<int16_t> out;
            size_t next = 0;
            for (int32_t at = 0; at < s.frames;) {
                while (next < s.count && s.changes[next].at <= at)
                    s.changes[next++].make();
                int32_t until = next < s.count ? s.changes[next].at : s.frames;
                int32_t n = until - at < chunk ? until - at : chunk;
                out.resize(out.size() + (size_t)n * 2);
                audio_mix(out.data() + out.size() - (size_t)n * 2, n);
                at += n;
            }
            audio_restart();
            delete ShapeBank;
            delete SongBank;
            ShapeBank = SongBank = nullptr;
            EXPECT_GT(peak(out, 0) + peak(out, 1), 1000) << s.name << ": audible";
            uint64_t got = fingerprint(out);
            EXPECT_EQ(got, s.expected) << s.name << " in chunks of " << chunk << ": expected 0x" << std::hex
                                       << s.expected << ", got 0x" << got;
        }
}

} // namespace

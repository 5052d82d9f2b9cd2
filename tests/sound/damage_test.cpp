// Damaged banks, songs and waveforms, each in a buffer of exactly its size: refused, or played
// only as far as their data goes. Under the sanitizer build a read past any of them fails.
#include "sound_fixture.h"

namespace {
using namespace sndfix;

struct Exact {
    uint8_t *p;
    int32_t n;
    Exact(const uint8_t *from, int32_t bytes, int32_t copy) : p((uint8_t *)std::calloc(1, bytes > 0 ? bytes : 1)), n(bytes)
    {
        std::memcpy(p, from, (size_t)std::min(bytes, copy));
    }
    ~Exact() { std::free(p); }
    Exact(const Exact &) = delete;
    Exact &operator=(const Exact &) = delete;
};

enum Damage { CutTables, CutSizes, NoMagic, Programs129, ProgramsHuge, BodyShort, WaveZero, WavePastCount,
              WaveNegative, WavesAbove256 };

TEST_F(Engine, DamagedBanksAreRefused)
{
    struct Case {
        const char *what;
        Damage damage;
        int32_t open, load; // expected results: 0 the slot, -1 refused
        int note;           // 1 when a note of tone 0 still plays
    } cases[] = {
        {"a header shorter than its program table", CutTables, -1, -1, 0},
        {"a header cut before its waveform sizes", CutSizes, -1, -1, 0},
        {"no \"pBAV\"", NoMagic, -1, -1, 0},
        {"129 programs", Programs129, -1, -1, 0},
        {"65535 programs", ProgramsHuge, -1, -1, 0},
        {"a body shorter than its waveforms", BodyShort, 0, -1, 0},
        {"a tone of waveform 0", WaveZero, 0, 0, 0},
        {"a tone of a waveform past the count", WavePastCount, 0, 0, 0},
        {"a tone of waveform -1", WaveNegative, 0, 0, 0},
        {"more than 256 waveforms: capped", WavesAbove256, 0, 0, 1},
    };
    BankBytes good(TdTestBank);
    for (const Case &c : cases) {
        audio_restart();
        int32_t hbytes = good.header_bytes, bbytes = good.body_bytes;
        if (c.damage == CutTables)
            hbytes = 2079;
        if (c.damage == CutSizes)
            hbytes -= 1;
        if (c.damage == BodyShort)
            bbytes -= 16;
        if (c.damage == Programs129)
            hbytes = 2080 + 129 * 512 + 512;
        Exact h(good.header, hbytes, good.header_bytes), b(good.body, bbytes, good.body_bytes);
        uint8_t *tone0 = h.p + 2080;
        switch (c.damage) {
        case NoMagic: h.p[0] = 'X'; break;
        case Programs129: h.p[18] = 129; break;
        case ProgramsHuge: h.p[18] = h.p[19] = 0xFF; break;
        case WaveZero: tone0[22] = 0; break;
        case WavePastCount: tone0[22] = 3; break;
        case WaveNegative: tone0[22] = tone0[23] = 0xFF; break;
        case WavesAbove256: h.p[22] = 0x2C; h.p[23] = 1; break;
        default: break;
        }
        testing::internal::CaptureStdout();
        int32_t open = audio_bank_open(h.p, h.n, 0x8000);
        int32_t load = audio_bank_load(b.p, b.n, 0);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(open, c.open) << c.what;
        EXPECT_EQ(load, c.load) << c.what;
        if (c.open < 0 || c.load < 0) {
            EXPECT_EQ(log.rfind("sound: ", 0), 0u) << c.what << ": a log line says why; got " << log;
        }
        uint16_t v = audio_note_on(0, 0, 0, 60, 0, 127, 127);
        EXPECT_EQ(v != 0xFFFF, c.note == 1) << c.what;
        if (v == 0xFFFF) {
            EXPECT_EQ(Voices[0].state, V_OFF) << c.what << ": no voice taken";
        }
        mix(2000);
        audio_restart();
    }
}

TEST_F(Engine, DamagedSongsAreRefusedOrEndWhereTheirDataEnds)
{
    BankBytes bank(TdTestBank);
    ASSERT_EQ(open_bank(bank), 0);
    struct Case {
        const char *what;
        std::vector<uint8_t> track;
        bool opens, ends; // ends: stops playing where its data ends, with a log line
        int32_t resolution = 480;
    } cases[] = {
        {"a note on missing its velocity", {0x00, 0x90, 60}, true, true},
        {"a meta event longer than the song", {0x00, 0xFF, 0x01, 0x7F, 'a'}, true, true},
        {"no end of track", {0x00, 0x90, 60, 100, 0x10, 0x80, 60, 0}, true, true},
        {"a delta of more than four bytes", {0x00, 0x90, 60, 100, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, true, true},
        {"data before any status", {0x00, 0x3C, 0x40}, true, true},
        {"a first delta cut short", {0x80}, true, true},
        // Each tick reads a bounded number of events, so the mix goes on.
        {"a loop for ever with no time in it",
         {0x00, 0xB0, 99, 20, 0x00, 6, 127, 0x00, 0xB0, 99, 30, 0x00, 0xFF, 0x2F, 0x00}, true, false},
        {"a header alone", {}, false, false},
        {"resolution 0", {0x00, 0xFF, 0x2F, 0x00}, false, false, 0},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> bytes(15 + c.track.size());
        td_seq_write(bytes.data(), (int32_t)bytes.size(), c.resolution, 500000, c.track.data(), (int32_t)c.track.size());
        Exact song(bytes.data(), (int32_t)bytes.size(), (int32_t)bytes.size());
        testing::internal::CaptureStdout();
        uint16_t slot = audio_song_open(song.p, song.n, 0);
        audio_song_play(0, 1, 0);
        mix(735 * 40);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(slot != 0xFFFF, c.opens) << c.what;
        if (c.ends) {
            EXPECT_EQ(Seqs[0].playing, 0) << c.what << ": it ends there";
            EXPECT_NE(log.find("sound: song 0 runs past its data"), std::string::npos) << c.what << ": " << log;
        }
        audio_song_close(0);
        mix(10);
    }
    uint8_t header[15];
    td_seq_write(header, 15, 480, 500000, nullptr, 0);
    header[0] = 'X';
    Exact bad(header, 16, 15);
    EXPECT_EQ(audio_song_open(bad.p, bad.n, 0), 0xFFFF) << "no \"pQES\"";
    EXPECT_EQ(audio_song_open(header, 15, 0), 0xFFFF) << "a header alone";
    EXPECT_EQ(audio_song_open(nullptr, 100, 0), 0xFFFF);
    EXPECT_EQ(audio_song_open(bank.header, 100, 16), 0xFFFF) << "slot 16";
}

// Data bytes of a channel event are 7 bits; a damaged song may carry bytes of 0x80 and above
// where a volume, pan or velocity belongs. They count as their low 7 bits, so the note sounds
// within the engine's volume range (and no volume sum overflows).
TEST_F(Engine, SongDataBytesAbove127CountAsTheirLow7Bits)
{
    BankBytes bank(TdTestBank);
    ASSERT_EQ(open_bank(bank), 0);
    // Volume 0xFF, pan 0xC0, then note 60 with velocity 0xFF: read as 127, 64 and 127.
    std::vector<uint8_t> track = {0x00, 0xB0, 7, 0xFF, 0x00, 10, 0xC0, 0x00, 0x90, 60, 0xFF,
                                  0x83, 0x60, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> bytes(15 + track.size());
    td_seq_write(bytes.data(), (int32_t)bytes.size(), 480, 500000, track.data(), (int32_t)track.size());
    Exact song(bytes.data(), (int32_t)bytes.size(), (int32_t)bytes.size());
    ASSERT_EQ(audio_song_open(song.p, song.n, 0), 0);
    audio_song_play(0, 1, 1);
    mix(1);
    const MixVoice &v = Voices[24];
    ASSERT_EQ(v.state, V_ATTACK);
    EXPECT_EQ(v.velocity, 127) << "expected velocity 127, got " << v.velocity;
    // Channel volume 127, velocity 127, base volume 16383, centred: 16383 squared over 16383.
    EXPECT_EQ(v.target_l, 16383) << "expected 16383, got " << v.target_l;
    EXPECT_EQ(v.target_r, 16383) << "expected 16383, got " << v.target_r;
    EXPECT_EQ(Seqs[0].channels[0].pan, 64);
    mix(735 * 10);
}

// Volumes and pans are 7-bit values in a bank; a damaged one may hold 255 in each. An effect
// note and a song note from it sound no louder than a bank of 127s would (base volume 16383),
// on the side its pans of 127 give.
TEST_F(Engine, BankVolumesAndPansAbove127PlayAsTheLoudestAndFarthest)
{
    BankBytes good(TdTestBank);
    Exact h(good.header, good.header_bytes, good.header_bytes);
    h.p[24] = 255;             // master volume
    h.p[32 + 1] = 255;         // program 0's volume
    h.p[32 + 4] = 255;         // program 0's pan
    h.p[2080 + 2] = 255;       // tone 0's volume
    h.p[2080 + 3] = 255;       // tone 0's pan
    ASSERT_EQ(audio_bank_open(h.p, h.n, 0), 0);
    ASSERT_EQ(audio_bank_load(good.body, good.body_bytes, 0), 0);
    uint16_t v = audio_note_on(0, 0, 0, 60, 0, 127, 127);
    ASSERT_EQ(v, 0);
    EXPECT_EQ(Voices[v].base_volume, 16383) << "expected 16383, got " << Voices[v].base_volume;
    // Pans of 127 leave the right side whole and silence the left.
    EXPECT_EQ(Voices[v].cur_r, 16383) << "expected 16383, got " << Voices[v].cur_r;
    EXPECT_EQ(Voices[v].cur_l, 0) << "expected 0, got " << Voices[v].cur_l;
    std::vector<uint8_t> track = {0x00, 0x90, 60, 127, 0x83, 0x60, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> bytes(15 + track.size());
    td_seq_write(bytes.data(), (int32_t)bytes.size(), 480, 500000, track.data(), (int32_t)track.size());
    ASSERT_EQ(audio_song_open(bytes.data(), (int32_t)bytes.size(), 0), 0);
    audio_song_play(0, 1, 1);
    std::vector<int16_t> m = mix(4410);
    ASSERT_NE(Voices[24].state, V_OFF);
    EXPECT_EQ(Voices[24].target_r, 16383) << "expected 16383, got " << Voices[24].target_r;
    EXPECT_EQ(Voices[24].target_l, 0) << "expected 0, got " << Voices[24].target_l;
    EXPECT_EQ(peak(m, 0), 0) << "nothing on the left";
    EXPECT_GT(peak(m, 1), 8000) << "both notes on the right";
}

TEST_F(Engine, ASampleEndingInAPartBlockStopsBeforeIt)
{
    Exact sample((const uint8_t *)"\x0C\x00", 40, 2); // two whole blocks and 8 bytes
    sample.p[16] = 0x0C;
    uint16_t v = audio_play_sample(sample.p, sample.n, 16383, 16383, 16383);
    ASSERT_EQ(v, 0);
    mix(100);
    EXPECT_EQ(Voices[v].state, V_OFF);
    EXPECT_EQ(Voices[v].pos, 32u) << "the part block is never read";
    EXPECT_EQ(audio_play_sample(sample.p, 15, 4096, 1, 1), 0xFFFF) << "less than one block";
    EXPECT_EQ(audio_play_sample(nullptr, 64, 4096, 1, 1), 0xFFFF);
}

} // namespace

namespace {
using namespace sndfix;

// Random damage: banks with bytes changed and lengths cut, songs of random events, samples of
// random blocks, all played and snapshotted together. Nothing is checked but that the engine
// reads only within the bytes given, overflows nothing (the sanitizer build) and goes on.
TEST_F(Engine, RandomlyDamagedBanksSongsAndSamplesPlayWithinTheirData)
{
    uint32_t seed = 20240611;
    auto rnd = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    BankBytes good(TdTestBank);
    static const uint8_t statuses[] = {0x80, 0x90, 0xB0, 0xC0, 0xE0, 0xFF, 0xA0, 0xD0};
    for (int round = 0; round < 300; round++) {
        audio_restart();
        testing::internal::CaptureStdout();
        audio_reverb_type((int32_t)rnd(10));
        audio_reverb_depth((int32_t)rnd(128), (int32_t)rnd(128));
        int32_t hn = rnd(4) ? good.header_bytes : (int32_t)rnd((uint32_t)good.header_bytes);
        Exact h(good.header, hn, good.header_bytes);
        // Most changes fall on the counts, the programs and the first tones.
        for (uint32_t m = rnd(48); m > 0 && hn > 24; m--) {
            uint32_t at = rnd(3) ? 24 + rnd(64) : rnd(2) ? 2080 + rnd(96) : rnd((uint32_t)hn);
            if ((int32_t)at < hn)
                h.p[at] = (uint8_t)rnd(256);
        }
        if (rnd(4) == 0 && hn > 23)
            h.p[18 + 4 * rnd(2)] = (uint8_t)rnd(256);
        int32_t bn = good.body_bytes - (int32_t)rnd(40);
        Exact b(good.body, bn, good.body_bytes);
        for (uint32_t m = rnd(8); m > 0; m--)
            b.p[rnd((uint32_t)bn)] = (uint8_t)rnd(256);
        int32_t slot = audio_bank_open(h.p, h.n, 0x8000);
        audio_bank_load(b.p, b.n, slot < 0 ? 0 : slot);
        audio_bank_heard(0, h.p, h.n, b.p, b.n);
        for (int n = 0; n < 6; n++)
            audio_note_on(0, (int32_t)rnd(3), (int32_t)rnd(16), (int32_t)rnd(128), (int32_t)rnd(128),
                          (int32_t)rnd(128), (int32_t)rnd(128));
        std::vector<uint8_t> track(1 + rnd(64));
        for (size_t i = 0; i < track.size(); i++)
            track[i] = rnd(4) == 0 ? (uint8_t)(statuses[rnd(8)] | rnd(16)) : (uint8_t)rnd(rnd(2) ? 128 : 256);
        std::vector<uint8_t> bytes(15 + track.size());
        td_seq_write(bytes.data(), (int32_t)bytes.size(), 1 + (int32_t)rnd(960), 1 + (int32_t)rnd(1000000),
                     track.data(), (int32_t)track.size());
        Exact song(bytes.data(), (int32_t)bytes.size(), (int32_t)bytes.size());
        audio_song_open(song.p, song.n, 0);
        audio_song_play(0, 1, (int32_t)rnd(3));
        audio_song_tempo(0, 1 + (int32_t)rnd(400), (int32_t)rnd(60));
        std::vector<uint8_t> raw(16 + rnd(100));
        for (uint8_t &x : raw)
            x = (uint8_t)rnd(256);
        Exact sample(raw.data(), (int32_t)raw.size(), (int32_t)raw.size());
        audio_play_sample(sample.p, sample.n, (int32_t)rnd(16384), (int32_t)rnd(16384), (int32_t)rnd(16384));
        mix(735 * 4);
        AudioSnapshot *snap = audio_state_save();
        audio_state_load(snap);
        audio_state_free(snap);
        mix(735);
        testing::internal::GetCapturedStdout();
        audio_restart();
    }
}

} // namespace

// Songs: their tempo, ends and loops, layered tones, song-voice stealing, fades and tempo ramps.
#include "sound_fixture.h"

namespace {
using namespace sndfix;

struct Song {
    std::vector<uint8_t> bytes;
    Song(const std::vector<uint8_t> &track, int32_t resolution = 480, int32_t tempo = 500000)
    {
        bytes.resize(15 + track.size());
        td_seq_write(bytes.data(), (int32_t)bytes.size(), resolution, tempo, track.data(), (int32_t)track.size());
    }
};

// Counts song-voice note-ons (voices that enter their attack) over ticks of 735 frames.
int32_t count_notes(int32_t ticks)
{
    int32_t notes = 0;
    int32_t was[48] = {};
    for (int32_t t = 0; t < ticks; t++) {
        mix(735);
        for (int32_t i = 24; i < 48; i++) {
            if (Voices[i].state != V_OFF && Voices[i].state != V_RELEASE && !was[i])
                notes++;
            was[i] = Voices[i].state != V_OFF && Voices[i].state != V_RELEASE;
        }
    }
    return notes;
}

class Songs : public Engine {
protected:
    void SetUp() override
    {
        Engine::SetUp();
        ASSERT_EQ(open_bank(bank), 0);
    }
    BankBytes bank{TdTestBank};
};

// Resolution 480 at 500000 microseconds a quarter: each tick of 735 frames takes 16 song ticks
// off the count, before the tick's events are read. The first tick (frame 0) takes the note on
// at -16, so the quarter note's 480 run out at tick 29 (frame 21315), and the end of track, 480
// later, comes at tick 59 (frame 43365), where the second play starts at once.
TEST_F(Songs, ASongPlaysAtItsTempoAndEndsAfterItsPlays)
{
    Song song({0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x83, 0x60, 0xFF, 0x2F, 0x00});
    ASSERT_EQ(audio_song_open(song.bytes.data(), (int32_t)song.bytes.size(), 0), 0);
    audio_song_play(0, 1, 2);
    mix(1);
    MixVoice &v = Voices[24];
    EXPECT_EQ(v.state, V_ATTACK) << "the first tick comes on the first frame";
    EXPECT_EQ(v.key, 60);
    EXPECT_EQ(v.step, 4096);
    mix(21315 - 1);
    EXPECT_NE(v.state, V_RELEASE) << "frame 21314: the quarter note still holds";
    EXPECT_NE(v.state, V_OFF);
    mix(1);
    EXPECT_EQ(v.state, V_RELEASE) << "tick 29 keys it off";
    mix(43365 - 21316);
    EXPECT_EQ(v.state, V_OFF);
    mix(1);
    EXPECT_EQ(v.state, V_ATTACK) << "end of track at tick 59: the second play starts";
    EXPECT_EQ(Seqs[0].playing, 1);
    mix(735 * 59);
    EXPECT_EQ(Seqs[0].playing, 1) << "tick 118: the second play's end is one tick away";
    mix(735);
    EXPECT_EQ(Seqs[0].playing, 0) << "two plays, then it stops";
    std::vector<int16_t> m = mix(735 * 5);
    EXPECT_EQ(peak(m, 0), 0);
}

TEST_F(Songs, NrpnLoopsRepeatASectionAndVelocityZeroReleases)
{
    struct Case {
        int32_t loops;
        int32_t notes;
    } cases[] = {{2, 3}, {0, 1}, {127, 13}}; // for ever: ticks 0, 5, 11, ... 71 in 72 ticks
    for (const Case &c : cases) {
        // Loop start with the count, a note of 3 ticks (48 song ticks), a rest, the loop end.
        Song song({0x00, 0xB0, 99, 20, 0x00, 6, (uint8_t)c.loops, 0x00, 0x90, 60, 100, 48, 60, 0, 48, 0xB0, 99, 30,
                   0x00, 0xFF, 0x2F, 0x00});
        ASSERT_EQ(audio_song_open(song.bytes.data(), (int32_t)song.bytes.size(), 0), 0);
        audio_song_play(0, 1, 1);
        EXPECT_EQ(count_notes(6 * 12), c.notes) << "loop count " << c.loops;
        audio_song_close(0);
        mix(10);
    }
}

TEST_F(Songs, LayeredTonesSoundTogetherAndTheQuietestVoiceIsTaken)
{
    TdTone tones[2] = {TdBankTones[0], TdBankTones[0]};
    tones[1].low = 50;
    tones[1].high = 70;
    TdBank b = TdTestBank;
    b.tones = tones;
    b.tone_count = 2;
    b.programs = 1;
    BankBytes layered(b);
    ASSERT_EQ(open_bank(layered), 1);
    Song two({0x00, 0x91, 60, 100, 0x00, 0x91, 80, 100, 0x60, 0xFF, 0x2F, 0x00});
    ASSERT_EQ(audio_song_open(two.bytes.data(), (int32_t)two.bytes.size(), 1), 1);
    audio_song_play(1, 1, 1);
    mix(1);
    EXPECT_EQ(Voices[24].key, 60);
    EXPECT_EQ(Voices[25].key, 60) << "both tones hold key 60";
    EXPECT_EQ(Voices[26].key, 80) << "only the first holds key 80";
    EXPECT_EQ(Voices[27].state, V_OFF);
    audio_song_close(1);
    audio_voices_all_off();

    // 24 notes at once, then one more 30 ticks later, when every voice still sounds.
    std::vector<uint8_t> track;
    for (int k = 0; k < 24; k++)
        track.insert(track.end(), {0x00, 0x90, (uint8_t)(30 + k), 100});
    track.insert(track.end(), {0x83, 0x60, 0x90, 99, 100, 0x00, 0xFF, 0x2F, 0x00});
    Song many(track);
    ASSERT_EQ(audio_song_open(many.bytes.data(), (int32_t)many.bytes.size(), 0), 0);
    audio_song_play(0, 1, 1);
    mix(735);
    for (int i = 24; i < 48; i++) {
        Voices[i].state = V_SUSTAIN; // the test tone's sustain holds its level
        Voices[i].env_level = 30000 - (i == 37 ? 20000 : i);
    }
    mix(735 * 30);
    EXPECT_EQ(Voices[37].key, 99) << "the quietest of 24 busy voices takes the new note";
}

TEST_F(Songs, FadesAndTempoRampsStepOncePerTick)
{
    Song song({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00});
    ASSERT_EQ(audio_song_open(song.bytes.data(), (int32_t)song.bytes.size(), 0), 0);
    audio_song_play(0, 1, 0);
    mix(1);
    audio_song_fade(0, 127, 20);
    mix(735 * 19);
    EXPECT_GT(Seqs[0].fade_level, 0.0) << "19 ticks of 20";
    mix(735);
    EXPECT_NEAR(Seqs[0].fade_level, 0.0, 1e-9) << "silent after exactly 20 ticks";
    EXPECT_EQ(Seqs[0].fade_ticks, 0);

    EXPECT_DOUBLE_EQ(Seqs[0].bpm, 120.0);
    audio_song_tempo(0, 169, 240);
    mix(735 * 240);
    EXPECT_NEAR(Seqs[0].bpm, 169.0, 1e-6) << "ramped over 240 ticks";
    EXPECT_NEAR(Seqs[0].tempo, 60000000.0 / 169, 1e-3);
}


// Channel events before a note (all at delta 0, so on the first tick), and the note's pitch
// step and volume targets, worked out by hand. The test tone: centre 60, bend ranges 2 and 2,
// base volume 16383, pans 64. Velocity 100 at channel volume 127: v = 12900, target 12900^2 /
// 16383 = 10157 (song volumes follow a square law).
TEST_F(Songs, ChannelEventsSetPitchBendVolumePanAndProgram)
{
    struct Case {
        const char *what;
        std::vector<uint8_t> events; // each begins with its delta
        int32_t song_left;           // audio_song_volume's left, 127 when untouched
        int32_t step, target_l, target_r; // -1: no note sounds
    } cases[] = {
        {"no events", {}, 127, 4096, 10157, 10157},
        {"bend 16383: up 2 x 8191/8192 semitones", {0x00, 0xE0, 0x7F, 0x7F}, 127, 4597, 10157, 10157},
        {"bend 0: down 2 semitones", {0x00, 0xE0, 0x00, 0x00}, 127, 3649, 10157, 10157},
        {"bend 4096: down 1 semitone", {0x00, 0xE0, 0x00, 0x20}, 127, 3866, 10157, 10157},
        {"volume 64: (64 x 100 / 127) x 16383 / 127 = 6450", {0x00, 0xB0, 7, 64}, 127, 4096, 2539, 2539},
        {"pan 0: the right side silent", {0x00, 0xB0, 10, 0}, 127, 4096, 10157, 0},
        {"pan 127: the left side silent", {0x00, 0xB0, 10, 127}, 127, 4096, 0, 10157},
        {"song volume 64 on the left: 6500", {}, 64, 4096, 2578, 10157},
        {"program 5: past the bank's 3 programs", {0x00, 0xC0, 5}, 127, -1, 0, 0},
        {"on another channel than the program change", {0x00, 0xC1, 5}, 127, 4096, 10157, 10157},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> track = c.events;
        track.insert(track.end(), {0x00, 0x90, 60, 100, 0x83, 0x60, 0xFF, 0x2F, 0x00});
        Song song(track);
        ASSERT_EQ(audio_song_open(song.bytes.data(), (int32_t)song.bytes.size(), 0), 0) << c.what;
        audio_song_volume(0, c.song_left, 127);
        audio_song_play(0, 1, 1);
        mix(735); // the sequencer's next tick comes within one tick's frames
        const MixVoice &v = Voices[24];
        if (c.step < 0) {
            EXPECT_EQ(v.state, V_OFF) << c.what << ": no note";
        } else {
            EXPECT_TRUE(v.state >= V_ATTACK && v.state <= V_SUSTAIN) << c.what << ": state " << v.state;
            EXPECT_EQ(v.step, c.step) << c.what << ": expected step " << c.step << ", got " << v.step;
            EXPECT_EQ(v.target_l, c.target_l) << c.what << ": expected left " << c.target_l << ", got " << v.target_l;
            EXPECT_EQ(v.target_r, c.target_r) << c.what << ": expected right " << c.target_r << ", got " << v.target_r;
        }
        audio_song_close(0);
        audio_voices_all_off();
    }
}

// A tempo event of 250000 microseconds a quarter doubles the pace from the next tick on: 32
// song ticks a tick, so a quarter note's 480 run out after 15 more ticks instead of 30.
TEST_F(Songs, ATempoEventChangesThePace)
{
    Song song({0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF,
               0x2F, 0x00});
    ASSERT_EQ(audio_song_open(song.bytes.data(), (int32_t)song.bytes.size(), 0), 0);
    audio_song_play(0, 1, 1);
    mix(1);
    EXPECT_DOUBLE_EQ(Seqs[0].tempo, 250000.0);
    EXPECT_DOUBLE_EQ(Seqs[0].bpm, 240.0);
    // The first tick (frame 0) takes 16 at the old tempo, then reads the tempo event and the
    // note on: -16 + 480 = 464. 464 - 32 k <= 0 at k = 15: the tick on frame 15 x 735.
    mix(15 * 735 - 1);
    EXPECT_TRUE(Voices[24].state >= V_ATTACK && Voices[24].state <= V_SUSTAIN)
        << "still held before frame 15 x 735: state " << Voices[24].state;
    mix(1);
    EXPECT_EQ(Voices[24].state, V_RELEASE) << "released on the 16th tick";
}

} // namespace

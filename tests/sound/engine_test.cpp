// The engine's tables, ADPCM decoding, notes at their pitch and level, envelopes, voice
// stealing and the hold mask, and snapshots.
#include "sound_fixture.h"

namespace {
using namespace sndfix;

// Folds n 16-bit values, the starts of which lie stride bytes apart, into a hash that wraps at 32
// bits. Each step multiplies by 31 before adding, so a swapped pair changes the result as well as
// a wrong value. The values are read in the host's byte order.
uint32_t checksum16(const void *p, int n, int stride)
{
    uint32_t h = 0;
    for (int i = 0; i < n; i++) {
        // Copying the two bytes out keeps the read valid at any alignment and for any element
        // type.
        uint16_t v;
        std::memcpy(&v, (const uint8_t *)p + i * stride, 2);
        h = h * 31 + v;
    }
    return h;
}

// A few entries are checked by value so that a failure points at a place; the checksum then covers
// the entire table.
TEST(SoundTables, GaussAndReverbPresetsAreThePublishedOnes)
{
    EXPECT_EQ(Gauss[0], -1);
    EXPECT_EQ(Gauss[15], -1);
    EXPECT_EQ(Gauss[511], 22963);
    EXPECT_EQ(checksum16(Gauss, 512, 2), 0x541C1622u) << "the Gaussian table as published";
    const uint16_t room[5] = {0x007D, 0x005B, 0x6D80, 0x54B8, 0xBED0};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(ReverbPresets[0][i], room[i]) << "room register " << i;
    // The hash runs straight across the rows: 9 presets of 32 registers are 288 consecutive 16-bit
    // values.
    EXPECT_EQ(checksum16(ReverbPresets, 9 * 32, 2), 0x71D9E42Au) << "the nine presets as published";
}

// Each block: byte 0 (filter << 4 | shift), data bytes 2 and 3, the history carried in, and
// the first samples worked out by hand from the decoding rule.
TEST(SoundAdpcm, BlocksDecodeByFilterAndShift)
{
    // Nibbles decode low half first, so 0x71 gives 1 then 7. A nibble is worth its signed value <<
    // 12 >> shift, plus the filter's weighted history over 64. For filter 2 after 4096 and 7360:
    // (7360 * 115 - 4096 * 52) / 64 = 9897.
    struct Case {
        const char *what;
        uint8_t head, d2, d3;
        // The newer sample comes first: {4096, 0} under filter 1 gives 4096 * 60 / 64 = 3840.
        AdpcmHistory in;
        // How many entries of want are compared; the zeros after them are padding, not expected
        // samples.
        int n;
        int16_t want[4];
    } cases[] = {
        {"filter 0 shift 12: the nibbles", 0x0C, 0x71, 0x8F, {0, 0}, 4, {1, 7, -1, -8}},
        {"filter 0 shift 0", 0x00, 0x71, 0x8F, {0, 0}, 4, {4096, 28672, -4096, -32768}},
        {"shift 13 acts as 9", 0x0D, 0x71, 0x8F, {0, 0}, 4, {8, 56, -8, -64}},
        {"shift 15 acts as 9", 0x0F, 0x71, 0x8F, {0, 0}, 4, {8, 56, -8, -64}},
        {"filter 1 (60, 0)", 0x10, 0x01, 0x00, {0, 0}, 4, {4096, 3840, 3600, 3375}},
        {"filter 1, negative: shifts round down", 0x10, 0x0F, 0x00, {0, 0}, 4, {-4096, -3840, -3600, -3375}},
        {"filter 2 (115, -52)", 0x20, 0x01, 0x00, {0, 0}, 3, {4096, 7360, 9897, 0}},
        {"filter 3 (98, -55)", 0x30, 0x01, 0x00, {0, 0}, 3, {4096, 6272, 6084, 0}},
        {"filter 4 (122, -60)", 0x40, 0x01, 0x00, {0, 0}, 3, {4096, 7808, 11044, 0}},
        {"filter 7 acts as 4", 0x70, 0x01, 0x00, {0, 0}, 3, {4096, 7808, 11044, 0}},
        {"clamped to 16 bits", 0x40, 0x77, 0x00, {0, 0}, 2, {28672, 32767, 0, 0}},
        {"history carried from the block before", 0x10, 0x00, 0x00, {4096, 0}, 4, {3840, 3600, 3375, 3164}},
    };
    for (const Case &c : cases) {
        // The flag byte and the remaining data stay 0, so samples after the fourth come from the
        // filter's history alone.
        uint8_t block[16] = {c.head, 0, c.d2, c.d3};
        int16_t out[28];
        AdpcmHistory h = c.in;
        decode_block(block, out, &h);
        for (int i = 0; i < c.n; i++)
            EXPECT_EQ(out[i], c.want[i]) << c.what << ", sample " << i << ": expected " << c.want[i] << ", got "
                                         << out[i];
        // These hold after all 28 samples, well past the few listed in want; the next block's
        // filter starts from this pair.
        EXPECT_EQ(h.s1, out[27]) << c.what << ": the history is the last sample";
        EXPECT_EQ(h.s2, out[26]) << c.what;
    }
}

// A raw sample of blocks with the given flags, played at one sample a frame: the frame after
// which its voice is off (0: still on after 400 frames), and where it reads then.
TEST_F(Engine, BlockFlagsLoopEndAndStopAVoice)
{
    struct Case {
        const char *what;
        uint8_t flags[3];
        int32_t length;
        // A block holds 28 samples, so three blocks last 84 frames and the voice is found off
        // after frame 85; two blocks give 56 and 57.
        int32_t off_after;
    } cases[] = {
        {"end flag on the last block: off once it is played", {0, 0, 1}, 48, 85},
        {"no end flag: off at the end position", {0, 0, 0}, 32, 57},
        {"end flag with repeat, loop start on block 1: plays on", {0, 4, 3}, 48, 0},
        {"repeat without a loop start: back to the first block", {0, 0, 3}, 48, 0},
    };
    for (const Case &c : cases) {
        // Frees the voice the last case left playing, since each case expects to be given voice 0.
        audio_restart();
        uint8_t *data = (uint8_t *)std::calloc(1, (size_t)c.length);
        for (int b = 0; b < c.length / 16; b++) {
            // Filter 0 with shift 12 over zero data: the sound is silent, and just the flags and
            // the length matter.
            data[16 * b] = 0x0C;
            data[16 * b + 1] = c.flags[b];
        }
        uint16_t v = audio_play_sample(data, c.length, 4096, 16383, 16383);
        ASSERT_EQ(v, 0) << c.what;
        int32_t off = 0;
        // Mixing a frame at a time pins the exact frame of the stop. The 400 frames are more than
        // four passes over three blocks, enough for a loop to be taken repeatedly.
        for (int32_t f = 1; f <= 400 && !off; f++) {
            mix(1);
            if (Voices[v].state == V_OFF)
                off = f;
        }
        EXPECT_EQ(off, c.off_after) << c.what << ": expected off after frame " << c.off_after << ", got " << off;
        if (!c.off_after) {
            // The position may equal the length but not pass it, or a looping voice would read
            // beyond the buffer.
            EXPECT_LE(Voices[v].pos, (uint32_t)c.length) << c.what << ": reads within the sample";
        }
        if (c.flags[1] == 4) {
            EXPECT_EQ(Voices[v].loop, 16u) << c.what << ": the loop start is block 1";
        }
        // The voice reads straight from data, so it has to be stopped before the buffer is freed.
        audio_restart();
        std::free(data);
    }
}

// A raw sample's voice takes the envelope words 0x000F and 0x1F00: a linear attack of
// 7 << 11 a frame (0, 14336, 28672, then the top), a decay with shift 0 whose one step takes
// 8 << 11 times the level over 32768, so 32767 - 16384, after which its target of sustain
// level 15, 32767, is already met; the sustain rises 7 every 32768 frames (shift 31, step
// bits 0, whose increment of 0 counts as 1). Such a voice holds at half level.
TEST_F(Engine, ASampleVoiceHoldsAtHalfLevel)
{
    // 4000 blocks are 112000 samples, so at one sample a frame the sound can't run out during the
    // roughly 32800 frames mixed here.
    std::vector<uint8_t> data(16 * 4000, 0);
    for (size_t b = 0; b < data.size(); b += 16)
        data[b] = 0x0C;
    uint16_t v = audio_play_sample(data.data(), (int32_t)data.size(), 4096, 16383, 16383);
    ASSERT_EQ(v, 0);
    // A reference to the live voice, so each check below sees the state after the latest mix.
    const MixVoice &voice = Voices[v];
    struct Step {
        int32_t level, state;
    } steps[] = {{14336, V_ATTACK}, {28672, V_ATTACK}, {32767, V_DECAY}, {16383, V_SUSTAIN}, {16383, V_SUSTAIN}};
    for (const Step &s : steps) {
        mix(1);
        EXPECT_EQ(voice.env_level, s.level) << "frame " << (&s - steps + 1);
        EXPECT_EQ(voice.state, s.state) << "frame " << (&s - steps + 1);
    }
    // The counter starts again from 0 at the decay's step (frame 4) and comes round at 32768.
    mix(4 + 32768 - 5 - 1);
    EXPECT_EQ(voice.env_level, 16383) << "no rise before the sustain's counter comes round";
    // This is frame 5 + 32766 + 1 = 32772, which is 32768 after the decay's step in frame 4.
    mix(1);
    EXPECT_EQ(voice.env_level, 16390) << "7 a round of the counter";
    // Stops the voice before the vector it reads from is destroyed.
    audio_restart();
}

// First the step arithmetic alone, then the same pitches measured in mixed output, with one side
// silenced in turn to show that left and right are independent.
TEST_F(Engine, NotesPlayAtTheirPitchAndLevel)
{
    // The arguments are centre and its fine tuning, then note and its fine tuning; a step of 4096
    // is one sample a frame.
    EXPECT_EQ(note_step(60, 0, 60, 0), 4096) << "the centre note plays one sample a frame";
    EXPECT_EQ(note_step(60, 0, 72, 0), 8192) << "an octave up";
    // Two octaves would be 4 * 4096 = 16384, one more than the cap.
    EXPECT_EQ(note_step(60, 0, 84, 0), 16383) << "two octaves up is capped";
    // Fine tuning counts 128 to a semitone and both tunings raise the pitch: 59 + 64/128 + 64/128
    // = 60, the centre.
    EXPECT_EQ(note_step(60, 64, 59, 64), 4096) << "two half-semitone tunings make one semitone";

    BankBytes bank(TdTestBank);
    ASSERT_EQ(open_bank(bank), 0);
    struct Case {
        int32_t note, left, right;
        // 44100 frames a second over a period of 100 samples is 441 Hz; a step of 8192 halves the
        // period in frames.
        double hz;
        int32_t peak_l, peak_r;
    } cases[] = {
        // 100 samples a period at one sample a frame; levels: 16000 * 16383 >> 14, three quarters
        // for an effect voice, then 0.7 in the mix-down: about 8400.
        {60, 127, 127, 441.0, 8400, 8400},
        {72, 127, 127, 882.0, 8400, 8400},
        {60, 127, 0, 441.0, 8400, 0},
        {60, 0, 127, 441.0, 0, 8400},
    };
    for (const Case &c : cases) {
        uint16_t v = audio_note_on(0, 0, 0, c.note, 0, c.left, c.right);
        ASSERT_NE(v, 0xFFFF);
        EXPECT_EQ(Voices[v].cur_l, c.left ? 16383 : 0) << "note " << c.note << ": base volume 127 127 127";
        std::vector<int16_t> m = mix(22050);
        for (int side = 0; side < 2; side++) {
            int32_t want = side ? c.peak_r : c.peak_l;
            // A silent side has no frequency to measure, so just its peak is checked.
            if (want) {
                EXPECT_NEAR(frequency(m, side), c.hz, c.hz * 0.005) << "note " << c.note << ", side " << side;
            }
            // The added 1 leaves a tolerance on the silent side, where 3 percent of 0 would allow
            // none.
            EXPECT_NEAR(peak(m, side, 100), want, want * 0.03 + 1) << "note " << c.note << ", side " << side;
        }
        // The note is ended within the case so that it can't add to the next one's peak and
        // frequency.
        audio_voice_off(v);
        mix(10);
        EXPECT_EQ(Voices[v].state, V_OFF) << "the release of the test tone takes 2 frames";
    }
}

// Attack +14 a frame (linear, shift 10), exponential decay with shift 4 to the sustain level
// 7 ((7 + 1) * 2048), a sustain that never moves (shift 31, step 3), release -16 a frame.
TEST_F(Engine, ANoteFollowsItsEnvelopeAndStops)
{
    TdTone tone = TdBankTones[0];
    // Attack shift from bit 10, with its step bits 8 and 9 at 0, decay shift from bit 4, sustain
    // level in the low four bits. The attack adds 7 << (11 - 10) = 14 a frame.
    tone.adsr1 = 10 << 10 | 4 << 4 | 7;
    // Sustain shift from bit 8 and its step from bit 6, release shift in the low bits. The release
    // takes 8 << (11 - 10) = 16 a frame.
    tone.adsr2 = 31 << 8 | 3 << 6 | 10;
    TdBank b = TdTestBank;
    // The bank is cut down to the one altered tone, and the program count has to follow the tones
    // left in it.
    b.tones = &tone;
    b.tone_count = 1;
    b.programs = 1;
    BankBytes bank(b);
    ASSERT_EQ(open_bank(bank), 0);
    uint16_t v = audio_note_on(0, 0, 0, 60, 0, 127, 127);
    ASSERT_EQ(v, 0);
    MixVoice &voice = Voices[v];
    mix(1000);
    EXPECT_EQ(voice.state, V_ATTACK);
    EXPECT_EQ(voice.env_level, 14000) << "attack: 14 a frame";
    // 2340 * 14 = 32760, still 7 short of the top; the next step would overshoot and is clamped to
    // 32767.
    mix(1340);
    EXPECT_EQ(voice.state, V_ATTACK) << "2340 frames: 32760";
    mix(1);
    EXPECT_EQ(voice.state, V_DECAY) << "frame 2341 reaches the top";
    EXPECT_EQ(voice.env_level, 32767);
    int32_t frames = 0;
    // The limit of 100 makes a decay that never ends fail the checks below instead of hanging the
    // test.
    while (voice.state == V_DECAY && frames < 100) {
        mix(1);
        frames++;
    }
    EXPECT_EQ(voice.state, V_SUSTAIN);
    EXPECT_GE(frames, 20) << "each step takes a 32nd: about 22 steps to halve";
    EXPECT_LE(frames, 24);
    EXPECT_LE(voice.env_level, 16384);
    // No decay step is larger than 1024, the one taken from the top, so the level can't land
    // further than that below the target.
    EXPECT_GT(voice.env_level, 16384 - 1024);
    // The stopping level depends on the rounding of the decay steps, so it is read back and the
    // later expectations are derived from it.
    int32_t sustain = voice.env_level;
    std::vector<int16_t> m = mix(4410);
    EXPECT_EQ(voice.env_level, sustain) << "a sustain with shift 31 and step 3 never moves";
    EXPECT_NEAR(peak(m, 0), 8400.0 * sustain / 32767, 8400.0 * 0.03) << "the mix follows the level";
    audio_voice_off(v);
    EXPECT_EQ(voice.state, V_RELEASE);
    // Rounded up, because a last partial step also takes a frame: a level of 33 would need 3
    // frames, 16 + 16 + 1.
    int32_t release = (sustain + 15) / 16;
    mix(release - 1);
    EXPECT_EQ(voice.state, V_RELEASE) << "release: 16 a frame";
    mix(1);
    EXPECT_EQ(voice.state, V_OFF) << "off when the level reaches 0, after " << release << " frames";
    std::vector<int16_t> after = mix(100);
    EXPECT_EQ(peak(after, 0), 0) << "silent once off";
}

// Step bits 3 are what stop the envelope: with shift 31 and step bits 0 the level still moves once
// every 32768 frames, as the sustain of a raw sample's voice does.
TEST_F(Engine, AttackWithShift31AndStep3NeverMoves)
{
    TdTone tone = TdBankTones[0];
    tone.adsr1 = 0x7F00 | 0x00FF; // linear attack, shift 31, step bits 3
    TdBank b = TdTestBank;
    b.tones = &tone;
    b.tone_count = 1;
    b.programs = 1;
    BankBytes bank(b);
    ASSERT_EQ(open_bank(bank), 0);
    uint16_t v = audio_note_on(0, 0, 0, 60, 0, 127, 127);
    mix(5000);
    EXPECT_EQ(Voices[v].state, V_ATTACK);
    EXPECT_EQ(Voices[v].env_level, 0);
}

// No frames are mixed in this test, so a released voice stays in release and the order of choice
// depends on the calls alone.
TEST_F(Engine, EffectVoicesAreTakenOffFirstThenInReleaseAndHeldOnesNever)
{
    BankBytes bank(TdTestBank);
    ASSERT_EQ(open_bank(bank), 0);
    for (int i = 0; i < 24; i++)
        ASSERT_EQ(audio_note_on(0, 0, 0, 60, 0, 100, 100), i) << "the first voice off";
    EXPECT_EQ(audio_note_on(0, 0, 0, 60, 0, 100, 100), 0xFFFF) << "24 sound: none left";
    // Voice 9 is released before voice 5, yet 5 is taken first: the choice goes by voice number,
    // not by time of release.
    audio_voice_off(9);
    audio_voice_off(5);
    EXPECT_EQ(audio_note_on(0, 0, 0, 60, 0, 100, 100), 5) << "the first voice in release";
    // Bit n of the mask holds voice n. Voice 9 is now the one voice in release, so holding it
    // leaves nothing to take.
    audio_hold_voices(1u << 9);
    EXPECT_EQ(audio_note_on(0, 0, 0, 60, 0, 100, 100), 0xFFFF) << "a held voice is never taken";
    // Each call replaces the whole mask, so 0 lets go of every voice.
    audio_hold_voices(0);
    EXPECT_EQ(audio_note_on(0, 0, 0, 60, 0, 100, 100), 9);

    audio_voices_all_off();
    audio_hold_voices(0xFFFFFF);
    uint8_t sample[32] = {0x0C, 1};
    EXPECT_EQ(audio_note_on(0, 0, 0, 60, 0, 100, 100), 0xFFFF) << "all held, though all are off";
    EXPECT_EQ(audio_play_sample(sample, 32, 4096, 100, 100), 0xFFFF);
    // Leaves voice 17 alone unheld, which shows that raw samples obey the mask as notes do.
    audio_hold_voices(0xFFFFFF & ~(1u << 17));
    EXPECT_EQ(audio_play_sample(sample, 32, 4096, 100, 100), 17);
    EXPECT_EQ(audio_sample_playing(17, sample), 1);
    uint8_t states[24];
    audio_voice_states(states);
    EXPECT_EQ(states[17], 1);
    audio_voice_off(17);
    audio_voice_states(states);
    EXPECT_EQ(states[17], 2) << "in release";
    // The state is already 2 here: a sample in release no longer counts as playing, though its
    // voice isn't off yet.
    EXPECT_EQ(audio_sample_playing(17, sample), 0);
}

TEST_F(Engine, BanksOpenInFreeSlotsAndCloseSafely)
{
    BankBytes bank(TdTestBank);
    // The same bytes can be open in several slots at once; the slots are handed out in ascending
    // order.
    for (int i = 0; i < 16; i++)
        ASSERT_EQ(open_bank(bank), i);
    EXPECT_EQ(audio_bank_open(bank.header, bank.header_bytes, 0x8000), -1) << "a 17th bank";
    EXPECT_EQ(audio_bank_open(bank.header, bank.header_bytes, 3), -1) << "a slot in use is closed first";
    // Slots run from 0 to 15, so 16 is out of range.
    EXPECT_EQ(audio_bank_open(bank.header, bank.header_bytes, 16), -1);
    uint16_t v = audio_note_on(3, 0, 0, 60, 0, 127, 127);
    ASSERT_NE(v, 0xFFFF);
    // Kept to show below that closing the bank neither moves nor replaces the samples under a
    // sounding voice.
    const uint8_t *samples = Voices[v].data;
    audio_bank_close(3);
    mix(100);
    EXPECT_NE(Voices[v].state, V_OFF) << "an effect voice plays on from a closed bank";
    EXPECT_EQ(Voices[v].data, samples);
    EXPECT_EQ(audio_note_on(3, 0, 0, 60, 0, 127, 127), 0xFFFF) << "the closed bank plays no new note";
    // The voice has to finish its release before the next close, as that call frees the queued
    // buffer once no voice plays it.
    audio_voice_off(v);
    mix(10);
    audio_bank_close(4); // frees the queued buffer: nothing plays it any more (the sanitizer sees a leak else)
}

TEST_F(Engine, ASnapshotPlaysOnAsItWasTakenAndDropsOutsideSamples)
{
    BankBytes bank(TdTestBank);
    ASSERT_EQ(open_bank(bank), 0);
    audio_note_on(0, 0, 0, 64, 0, 127, 90);
    // The sample data is all zero, so this voice adds nothing to the mix. That is why the output
    // can match exactly after loading, although this voice is dropped.
    uint8_t *outside = (uint8_t *)std::calloc(1, 64);
    outside[0] = outside[48] = 0x0C;
    outside[1] = 4;  // loop start
    outside[49] = 3; // loop end, repeat: it plays until stopped
    uint16_t sv = audio_play_sample(outside, 64, 4096, 100, 100);
    mix(3000);
    AudioSnapshot *snap = audio_state_save();
    ASSERT_NE(snap, nullptr);
    // The reference run, mixed on from the very state that was saved.
    std::vector<int16_t> first = mix(5000);
    // The note's bank is closed after the snapshot was taken, so the match below also shows that
    // loading brings the note back despite that.
    audio_bank_close(0);
    audio_state_load(snap);
    EXPECT_EQ(Voices[sv].state, V_OFF) << "a sample outside the banks and the arena is left off";
    std::vector<int16_t> again = mix(5000);
    EXPECT_EQ(first, again) << "the mix goes on as it did after the snapshot";
    audio_state_load(snap);
    std::vector<int16_t> third = mix(5000);
    EXPECT_EQ(again, third) << "a snapshot may be loaded again";
    // Guards against an empty success, since two silent mixes would also be equal.
    EXPECT_GT(peak(again, 0), 1000);
    // Loading leaves the snapshot with the caller, who frees it once after the last load. The
    // outside buffer can go too, because its voice is off.
    audio_state_free(snap);
    std::free(outside);
}

} // namespace

namespace {
using namespace sndfix;

// A language variant with the same programs and waveform count sounds in the effect voice's
// place; a variant that doesn't match is not used.
TEST_F(Engine, ALanguageVariantSoundsInPlaceOfItsBank)
{
    BankBytes bank(TdTestBank);
    ASSERT_EQ(open_bank(bank), 0);
    // The waves are copied so that the change of period doesn't reach the shared test bank.
    TdWave waves[2] = {TdSineWaves[0], TdSineWaves[1]};
    waves[0].period = 50; // the variant's voice: an octave up
    TdBank variant = TdTestBank;
    variant.waves = waves;
    BankBytes heard(variant);
    audio_bank_heard(0, heard.header, heard.header_bytes, heard.body, heard.body_bytes);
    ASSERT_EQ(Heard[0].in_use, 1);
    uint16_t v = audio_note_on(0, 0, 0, 60, 0, 127, 127);
    EXPECT_EQ(Voices[v].replaced, 1);
    std::vector<int16_t> m = mix(22050);
    // The bank's own waveform would give 441 Hz here; half the period gives 882, so the pitch
    // tells which of the two is heard.
    EXPECT_NEAR(frequency(m, 0), 882.0, 5.0) << "the variant's waveform is heard";
    audio_voice_off(v);
    mix(10);
    EXPECT_EQ(HeardVoices()[0].state, V_OFF) << "keyed off with its effect voice";

    TdBank other = TdTestBank;
    other.programs = 2;
    other.tone_count = 3;
    BankBytes mismatch(other);
    audio_bank_heard(0, mismatch.header, mismatch.header_bytes, mismatch.body, mismatch.body_bytes);
    // The slot was in use until this call, so a variant that doesn't match also removes the one
    // set before it.
    EXPECT_EQ(Heard[0].in_use, 0) << "another program count";
    // The matching variant again, cut short by 16 bytes, the size of one ADPCM block.
    audio_bank_heard(0, heard.header, heard.header_bytes, heard.body, heard.body_bytes - 16);
    EXPECT_EQ(Heard[0].in_use, 0) << "a body too short";
}

} // namespace

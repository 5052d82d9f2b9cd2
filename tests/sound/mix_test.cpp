// The mix-down, mono, the reverb's answer to an impulse, the frames of a vertical blank, and
// the WAV recording (read back, checked with sox, and made by a test run of the program).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pc/program_fixture.h"
#include "platform/settings.h"
#include "sound_fixture.h"

namespace {
using namespace sndfix;

TEST(SoundMixDown, ScalesAndSoftensLoudSums)
{
    struct Case {
        int32_t in, out;
    } cases[] = {
        {0, 0},       {1000, 700},   {-1000, -700},
        {31428, 21999}, // 0.7 x 31428 = 21999.6: below the knee, truncated
        {40000, 25852}, // 28000 compressed to 22000 + 10767 (1 - 10767 / 16767) = 25852.9
        {-40000, -25852},
        {1000000, 32598}, // 22000 + 10767 (1 - 10767 / 688767) = 32598.7: approaching 32767
    };
    for (const Case &c : cases)
        EXPECT_EQ(mix_down(c.in), c.out) << c.in << ": expected " << c.out << ", got " << mix_down(c.in);
}

TEST_F(Engine, MonoHalvesOneSideOnBothAndMuteSilences)
{
    BankBytes bank(TdTestBank);
    ASSERT_EQ(open_bank(bank), 0);
    audio_note_on(0, 0, 0, 60, 0, 127, 0);
    std::vector<int16_t> stereo = mix(4410);
    audio_set_mono(1);
    std::vector<int16_t> mono = mix(4410);
    int32_t left = peak(stereo, 0, 100);
    EXPECT_EQ(peak(stereo, 1), 0);
    for (size_t i = 0; i < mono.size(); i += 2)
        ASSERT_EQ(mono[i], mono[i + 1]) << "frame " << i / 2 << ": both sides alike";
    EXPECT_NEAR(peak(mono, 0), left / 2, 2) << "half the left on both sides";
    audio_set_mute(1);
    EXPECT_EQ(peak(mix(1000), 0), 0);
}

// An impulse of 10000 on the left send, room preset, full depth. Nothing reaches the output
// until the first comb tap reads what the same-side reflection wrote: (mLSAME - mLCOMB1) * 4 =
// 920 reverb steps later. That step's pair is vCOMB1 * w0 through both all-passes (whose taps
// are still 0), w0 = vLIN * 10000 * 0.5 * vIIR; it comes out on frame 1842 and, interpolated,
// at half on frame 1841. The right side hears nothing by then.
TEST_F(Engine, TheReverbAnswersAnImpulseAfterItsCombDelay)
{
    audio_reverb_type(1);
    audio_reverb_depth(127, 127);
    const uint16_t *r = ReverbPresets[0];
    auto vol = [&](int i) { return (int16_t)r[i] / 32768.0f; };
    float w0 = (vol(30) * 10000.0f * 0.5f + 0.0f * vol(7) - 0.0f) * vol(2) + 0.0f;
    float pair = vol(3) * w0;
    pair = pair * vol(8);
    pair = pair * vol(9);
    ASSERT_EQ((r[10] - r[12]) * 4, 920);
    int32_t first = -1, right = 0, at1841 = 0, at1842 = 0;
    for (int32_t f = 0; f < 1843; f++) {
        int32_t l, rr;
        reverb_frame(f == 0 ? 10000.0f : 0.0f, 0.0f, &l, &rr);
        if (l && first < 0)
            first = f;
        right |= rr;
        if (f == 1841)
            at1841 = l;
        if (f == 1842)
            at1842 = l;
    }
    EXPECT_EQ(first, 1841) << "the first output frame";
    EXPECT_EQ(right, 0);
    EXPECT_EQ(at1842, (int32_t)pair) << "expected " << pair;
    EXPECT_EQ(at1841, (int32_t)((0.0f + pair) * 0.5f));
    audio_reverb_type(0);
    int32_t l, rr;
    reverb_frame(10000.0f, 10000.0f, &l, &rr);
    EXPECT_EQ(l | rr, 0) << "reverb off";
}

struct Wav {
    std::string riff, wave_fmt, data;
    uint32_t riff_size = 0, fmt_size = 0, rate = 0, byte_rate = 0, data_size = 0;
    uint16_t format = 0, channels = 0, block = 0, bits = 0;
    long file_bytes = 0;
};

Wav read_wav(const std::string &path)
{
    Wav w;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return w;
    uint8_t h[44] = {};
    if (std::fread(h, 1, 44, f) == 44) {
        auto u32 = [&](int at) { return (uint32_t)(h[at] | h[at + 1] << 8 | h[at + 2] << 16 | (uint32_t)h[at + 3] << 24); };
        auto u16 = [&](int at) { return (uint16_t)(h[at] | h[at + 1] << 8); };
        w.riff.assign((const char *)h, 4);
        w.wave_fmt.assign((const char *)h + 8, 8);
        w.data.assign((const char *)h + 36, 4);
        w.riff_size = u32(4);
        w.fmt_size = u32(16);
        w.format = u16(20);
        w.channels = u16(22);
        w.rate = u32(24);
        w.byte_rate = u32(28);
        w.block = u16(32);
        w.bits = u16(34);
        w.data_size = u32(40);
    }
    std::fseek(f, 0, SEEK_END);
    w.file_bytes = std::ftell(f);
    std::fclose(f);
    return w;
}

void expect_wav(const std::string &path, uint32_t frames)
{
    Wav w = read_wav(path);
    EXPECT_EQ(w.riff, "RIFF");
    EXPECT_EQ(w.wave_fmt, "WAVEfmt ");
    EXPECT_EQ(w.data, "data");
    EXPECT_EQ(w.riff_size, frames * 4 + 36);
    EXPECT_EQ(w.fmt_size, 16u);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 44100u);
    EXPECT_EQ(w.byte_rate, 176400u);
    EXPECT_EQ(w.block, 4);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.data_size, frames * 4);
    EXPECT_EQ(w.file_bytes, 44L + frames * 4L);
    // sox reads it as 44100 Hz 16-bit stereo of that many samples.
    std::string out;
    for (const char *field : {"-r", "-c", "-b", "-s"}) {
        std::string cmd = std::string("soxi ") + field + " '" + path + "' 2>&1";
        std::FILE *p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        EXPECT_EQ(pclose(p), 0) << out;
    }
    EXPECT_EQ(out, "44100\n2\n16\n" + std::to_string(frames) + "\n") << "soxi: rate, channels, bits, samples";
}

// One name per process: two builds' tests may run side by side on one machine.
std::string temp_path(const char *name)
{
    return std::string(testing::TempDir()) + std::to_string(getpid()) + "-" + name;
}

// 100 vertical blanks from a fraction of 0: 735 frames each and 48217 / 65536 more, 73 in all.
TEST_F(Engine, ARecordingHoldsEveryVblanksFrames)
{
    BankBytes bank(TdTestBank);
    ASSERT_EQ(open_bank(bank), 0);
    audio_note_on(0, 0, 0, 60, 0, 127, 127);
    std::string path = temp_path("sound-record.wav");
    ASSERT_EQ(audio_record(path.c_str()), 1);
    EXPECT_EQ(read_wav(path).data_size, 0u) << "the header says 0 frames until the finish";
    for (int i = 0; i < 100; i++)
        snd_vblank();
    audio_finish();
    expect_wav(path, 100 * 735 + 73);
    std::remove(path.c_str());
    EXPECT_EQ(audio_record("/nonexistent-folder/x.wav"), 0) << "a file that can't be opened: no recording";
    audio_finish();
}

// What is at the recording's name already: a plain file is written over; a link, to a file or
// to nothing, is left alone with what it names (a link planted at the name would have emptied
// its target, or made it).
TEST_F(Engine, ARecordingNeverGoesThroughALink)
{
    const std::string victim = temp_path("sound-victim.txt"), link = temp_path("sound-link.wav"),
                      dangling = temp_path("sound-dangling.wav"), nowhere = temp_path("sound-nowhere.txt"),
                      plain = temp_path("sound-plain.wav");
    for (const std::string *p : {&link, &dangling, &nowhere})
        std::remove(p->c_str());
    {
        std::FILE *f = std::fopen(victim.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("the player's own file", f);
        std::fclose(f);
        f = std::fopen(plain.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("an old recording, longer than a header of 44 bytes, written over", f);
        std::fclose(f);
    }
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    ASSERT_EQ(symlink(nowhere.c_str(), dangling.c_str()), 0);
    struct Case {
        const char *what;
        const std::string &path;
        int opened;
    } cases[] = {
        {"a link to a file", link, 0},
        {"a link to nothing yet", dangling, 0},
        {"a plain file", plain, 1},
    };
    for (const Case &c : cases) {
        const int got = audio_record(c.path.c_str());
        EXPECT_EQ(got, c.opened) << c.what << ": expected " << c.opened << ", got " << got;
        audio_finish();
    }
    std::FILE *f = std::fopen(victim.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char text[64] = {};
    std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_STREQ(text, "the player's own file") << "the link's target was written";
    struct stat st;
    EXPECT_NE(lstat(nowhere.c_str(), &st), 0) << "a file was made where the link points";
    expect_wav(plain, 0);
    for (const std::string *p : {&victim, &link, &dangling, &plain})
        std::remove(p->c_str());
}

TEST(SoundProgram, WavRecordsATestRunsMix)
{
    progfix::Place place;
    ASSERT_TRUE(place.make());
    std::string wav = place.cwd + "/mix.wav";
    progfix::Ended end = progfix::run(place, {"--no-window", "--frames", "60", "--wav", wav, "--data",
                                              ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT"});
    ASSERT_FALSE(end.timed_out);
    EXPECT_EQ(end.code, 0) << end.err;
    std::string last = progfix::last_line(end.out);
    int vblanks = std::atoi(last.c_str());
    ASSERT_GT(vblanks, 0) << "last line: " << last;
    expect_wav(wav, (uint32_t)(735 * vblanks + (int64_t)48217 * vblanks / 65536));
}

} // namespace

// A recording of a whole crate round from the test archive, played by computer players: it is
// heard from the level's start to its result (the level's music under the effects), the
// countdown sounds its three counts and then its start, heroes' hits ring out, the music is in
// tune, and nothing clips. Tones are found with a Goertzel filter over Hann-windowed tenths of a
// second, against the quarter tones beside them (so noise bursts and chords don't count).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
constexpr double Rate = 44100.0;
constexpr double FramesPerVblank = 44100.0 / 59.94;
constexpr int Window = 4410, Hop = 2205; // a tenth of a second, every twentieth
constexpr int LongWindow = 17640;       // four tenths, fine enough for the low notes

// The left and right channels averaged, of a 16-bit stereo WAV; empty when unreadable.
std::vector<float> read_mid(const std::string &path, int *peak)
{
    std::vector<float> mid;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return mid;
    uint8_t h[44];
    if (std::fread(h, 1, 44, f) == 44) {
        int16_t frame[2];
        while (std::fread(frame, 2, 2, f) == 2) {
            mid.push_back(0.5f * (frame[0] + frame[1]));
            *peak = std::max({*peak, std::abs((int)frame[0]), std::abs((int)frame[1])});
        }
    }
    std::fclose(f);
    return mid;
}

double key_hz(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }

// The amplitude of frequency hz in the Hann-windowed window of `length` samples at sample `at`.
double tone(const std::vector<float> &s, size_t at, double hz, int length = Window)
{
    const double w = 2.0 * std::cos(2.0 * M_PI * hz / Rate);
    double q1 = 0, q2 = 0;
    for (int i = 0; i < length; i++) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (length - 1));
        const double q0 = w * q1 - q2 + hann * s[at + i];
        q2 = q1;
        q1 = q0;
    }
    return std::sqrt(std::max(0.0, q1 * q1 + q2 * q2 - w * q1 * q2)) * 4.0 / length;
}

// Whether the window holds key as a clear tone: loud, and well above the quarter tones beside it.
bool holds(const std::vector<float> &s, size_t at, double key)
{
    const double a = tone(s, at, key_hz(key));
    return a > 300.0 && a > 4.0 * std::max(tone(s, at, key_hz(key - 0.5)), tone(s, at, key_hz(key + 0.5)));
}

// The windows' start times (seconds) of each run of windows holding key, from sample `from` to `to`.
std::vector<double> sounding(const std::vector<float> &s, size_t from, size_t to, double key)
{
    std::vector<double> starts;
    bool was = false;
    for (size_t at = from; at + Window <= to; at += Hop) {
        const bool is = holds(s, at, key);
        if (is && !was)
            starts.push_back(at / Rate);
        was = is;
    }
    return starts;
}

int vblank_after(const std::string &out, const std::string &prefix, const char *format)
{
    const size_t at = out.find(prefix);
    int v = -1;
    if (at == std::string::npos || std::sscanf(out.c_str() + at, format, &v) != 1)
        return -1;
    return v;
}

std::string list(const std::vector<double> &times)
{
    std::string text;
    for (double t : times)
        text += std::to_string(t).substr(0, 5) + " ";
    return text;
}

TEST(RoundSoundRun, ACrateRoundIsHeardWithItsMusicCountdownAndHits)
{
    Place place;
    ASSERT_TRUE(place.make());
    const std::string wav = place.cwd + "/round.wav";
    Ended end = run(place, {"--no-window", "--frames", "6000", "--turbo", "--skip-intro", "--bot", "--mode", "0",
                            "--wav", wav, "--data", Archive});
    ASSERT_FALSE(end.timed_out);
    ASSERT_EQ(end.code, 0) << end.err;
    const int loaded = vblank_after(end.out, "mode 0 loaded at vblank", "mode 0 loaded at vblank %d");
    const int decided = vblank_after(end.out, "exit flags 800", "exit flags 800, boss health %*d, at vblank %d");
    ASSERT_GT(loaded, 0) << end.out;
    ASSERT_GT(decided, loaded + 600) << "expected a round of ten seconds or more\n" << end.out;
    int peak = 0;
    const std::vector<float> mid = read_mid(wav, &peak);
    const size_t from = (size_t)(loaded * FramesPerVblank), to = (size_t)(decided * FramesPerVblank);
    ASSERT_GE(mid.size(), to) << "the recording ends before the round's result";

    // Loudness: every second of the round is above silence (-50 dB) but for a few.
    int quiet = 0, seconds = 0;
    for (size_t at = from; at + 44100 <= to; at += 44100, seconds++) {
        double sum = 0;
        for (size_t i = at; i < at + 44100; i++)
            sum += (double)mid[i] * mid[i];
        quiet += std::sqrt(sum / 44100) < 100.0;
    }
    EXPECT_LE(quiet, seconds / 10) << quiet << " of the round's " << seconds << " seconds are silent";

    // The countdown, in the round's first seven seconds: three counts, then the start.
    const size_t count_end = std::min(to, from + (size_t)(7 * Rate));
    const std::vector<double> counts = sounding(mid, from, count_end, TdCountdownKey);
    const std::vector<double> starts = sounding(mid, from, count_end, TdStartKey);
    ASSERT_EQ(counts.size(), 3u) << "expected the three counts' tone, heard at " << list(counts);
    ASSERT_EQ(starts.size(), 1u) << "expected the start's tone once, heard at " << list(starts);
    EXPECT_GT(starts[0], counts[2]) << "the start sounds after the counts";
    for (int i = 1; i < 3; i++)
        EXPECT_NEAR(counts[i] - counts[i - 1], 28 / 30.0, 0.1) << "a count every 28 game steps";

    // Heroes hitting crates and each other, after the start (the counts are in seconds from the
    // recording's start), in this round or the next ones of the run.
    const std::vector<double> hits = sounding(mid, (size_t)((starts[0] + 0.3) * Rate), mid.size(), TdHitKey);
    EXPECT_GE(hits.size(), 3u) << "expected heroes' hits, heard at " << list(hits);

    // The music is in tune: in most tenths of the round its notes from A3 to A6 hold more than
    // the quarter tones between them (the effects' noise and sweeps hold both alike).
    std::vector<double> ratios;
    for (size_t at = from; at + LongWindow <= to; at += LongWindow) {
        double on = 0, between = 0;
        for (int key = 57; key < 93; key++) {
            on += tone(mid, at, key_hz(key), LongWindow);
            between += tone(mid, at, key_hz(key + 0.5), LongWindow);
        }
        ratios.push_back(on / std::max(between, 1.0));
    }
    std::sort(ratios.begin(), ratios.end());
    ASSERT_FALSE(ratios.empty());
    EXPECT_GT(ratios[ratios.size() / 2], 1.5) << "semitones over quarter tones, the median window";

    // Nothing clips: the mix's compression keeps the loudest moment below full scale.
    EXPECT_LT(peak, 32000) << "the recording reaches full scale";
}

} // namespace

// Whole runs of the ring mode's level (27) from the test archive with computer players: two
// runs play the same round to a result with the same fingerprints, print no refusal and no
// "out of range" line, and the recording holds the arena's running sound from the round's
// start to its result (a looping tone at TdRingHumKey) and the balloons' bursts (held tones
// at TdRingPopKey), each found with a Goertzel filter over Hann-windowed stretches against the
// quarter tones beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
constexpr double Rate = 44100.0;
constexpr double FramesPerVblank = 44100.0 / 59.94;
constexpr int Window = 17640;    // four tenths of a second: fine enough for a low note
constexpr int PopWindow = 4410;  // a tenth of a second, every twentieth, for the bursts

std::vector<float> read_mid(const std::string &path)
{
    std::vector<float> mid;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return mid;
    uint8_t h[44];
    if (std::fread(h, 1, 44, f) == 44) {
        int16_t frame[2];
        while (std::fread(frame, 2, 2, f) == 2)
            mid.push_back(0.5f * (frame[0] + frame[1]));
    }
    std::fclose(f);
    return mid;
}

double key_hz(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }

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

bool holds(const std::vector<float> &s, size_t at, double key, int length = Window)
{
    const double a = tone(s, at, key_hz(key), length);
    return a > 300.0 &&
           a > 3.0 * std::max(tone(s, at, key_hz(key - 0.5), length), tone(s, at, key_hz(key + 0.5), length));
}

int vblank_after(const std::string &out, const std::string &prefix)
{
    const size_t at = out.find(prefix);
    int v = -1;
    if (at == std::string::npos || std::sscanf(out.c_str() + at + prefix.size(), "%d", &v) != 1)
        return -1;
    return v;
}

// The vblank of the round's result: the first exit-flags line with a winner (0x800) or a
// draw (1) after the level loaded; -1 none.
int result_vblank(const std::string &out)
{
    std::istringstream lines(out);
    std::string line;
    bool loaded = false;
    while (std::getline(lines, line)) {
        loaded |= line.rfind("mode 27 loaded at vblank", 0) == 0;
        unsigned flags = 0;
        int v = 0;
        if (loaded && std::sscanf(line.c_str(), "exit flags %x, boss health %*d, at vblank %d", &flags, &v) == 2 &&
            (flags & 0x801))
            return v;
    }
    return -1;
}

std::vector<std::string> fingerprints(const std::string &out)
{
    std::vector<std::string> fps;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("fp ", 0) == 0)
            fps.push_back(line);
    return fps;
}

TEST(RingRun, TwoRoundsPlayAlikeToAResultAndTheArenaIsHeard)
{
    Place place;
    ASSERT_TRUE(place.make());
    Ended ends[2];
    for (int k = 0; k < 2; k++) {
        const std::string wav = place.cwd + "/ring" + std::to_string(k) + ".wav";
        ends[k] = run(place, {"--no-window", "--turbo", "--skip-intro", "--frames", "7000", "--mode", "27", "--bot",
                              "--fingerprints", "300", "--wav", wav, "--data", Archive});
        ASSERT_FALSE(ends[k].timed_out);
        ASSERT_EQ(ends[k].code, 0) << ends[k].err;
        EXPECT_EQ(ends[k].out.find("out of range"), std::string::npos) << ends[k].out;
        EXPECT_EQ(ends[k].out.find("refused"), std::string::npos) << ends[k].out;
    }
    const std::vector<std::string> a = fingerprints(ends[0].out), b = fingerprints(ends[1].out);
    ASSERT_GE(a.size(), 10u) << ends[0].out;
    EXPECT_EQ(a, b) << "the two runs' fingerprints differ";

    const std::string &out = ends[0].out;
    const int loaded = vblank_after(out, "mode 27 loaded at vblank ");
    const int decided = result_vblank(out);
    ASSERT_GT(loaded, 0) << out;
    ASSERT_GT(decided, loaded + 5000) << "expected the round's 1:30 to run out\n" << out;

    // The running sound from the round's start (after the countdown's first second) to its
    // result, in all but a few stretches; never in the titles before the level.
    const std::vector<float> mid = read_mid(place.cwd + "/ring0.wav");
    const size_t from = (size_t)((loaded + 60) * FramesPerVblank), to = (size_t)(decided * FramesPerVblank);
    ASSERT_GE(mid.size(), to) << "the recording ends before the round's result";
    int heard = 0, stretches = 0;
    for (size_t at = from; at + Window <= to; at += 10 * Window, stretches++)
        heard += holds(mid, at, TdRingHumKey);
    EXPECT_GE(heard, stretches * 9 / 10) << "the arena's sound in " << heard << " of " << stretches << " stretches";
    // The balloons' bursts: runs of stretches holding the burst tone, through the round.
    int bursts = 0;
    bool was = false;
    for (size_t at = from; at + PopWindow <= to; at += PopWindow / 2) {
        const bool is = holds(mid, at, TdRingPopKey, PopWindow);
        bursts += is && !was;
        was = is;
    }
    EXPECT_GE(bursts, 10) << "balloons' bursts heard in the round";
    const size_t titles_end = (size_t)(vblank_after(out, "mode 40 loaded at vblank ") * FramesPerVblank);
    for (size_t at = 0; at + Window <= titles_end; at += Window)
        EXPECT_FALSE(holds(mid, at, TdRingHumKey)) << "the arena's sound before the level, at " << at / Rate << " s";
}

} // namespace

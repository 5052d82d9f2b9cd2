// The project's own instrument and effect waveforms, synthesised here: short effect shapes (a
// blip, a beep, a noise burst, a thud, a chirp), the music's two looping instruments and its
// three drums. Each is whole 28-sample blocks of 16-bit samples for td_adpcm_encode, recorded
// at its own sample rate; TdVoiceWaves says what key each sounds at when played at that rate.
#include <cmath>

#include "tools/testdata/testdata.h"

namespace {

// A small deterministic noise source (the same bytes on every run).
struct Noise {
    uint32_t state = 0x1234567u;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return (double)(int32_t)(state >> 8 & 0xFFFF) / 32768.0 - 1.0;
    }
};

constexpr double Tau = 6.283185307179586;

// One instrument loop: one period over two blocks, a fundamental and three overtones.
void loop_wave(int16_t *pcm, int32_t samples, double h2, double h3, double h4, double amp)
{
    const double norm = 1.0 + h2 + h3 + h4;
    for (int32_t i = 0; i < samples; i++) {
        double x = Tau * i / samples;
        double s = std::sin(x) + h2 * std::sin(2 * x) + h3 * std::sin(3 * x) + h4 * std::sin(4 * x);
        pcm[i] = (int16_t)std::lround(amp * s / norm);
    }
}

double fade(double t, double in, double length, double out)
{
    double g = t < in ? t / in : 1.0;
    return t > length - out ? g * (length - t) / out : g;
}

// Sample i of effect wave w at rate r (tonal ones sound A 440 at their rate).
double effect_sample(int32_t w, int32_t i, double r, Noise &noise, double &phase, double &low)
{
    const double t = i / r, f = 440.0;
    switch (w) {
    case TdWaveBlip:
        return fade(t, 0.003, 1.0, 1.0) * std::exp(-t / 0.035) *
               (std::sin(Tau * f * t) + 0.25 * std::sin(2 * Tau * f * t)) / 1.25;
    case TdWaveBeep:
        return fade(t, 0.005, 0.22, 0.03) * (std::sin(Tau * f * t) + 0.2 * std::sin(3 * Tau * f * t)) / 1.2;
    case TdWaveNoise:
        low += 0.45 * (noise.next() - low);
        return std::exp(-t / 0.08) * fade(t, 0.002, 1.0, 1.0) * low * 2.2;
    case TdWaveThud:
        phase += Tau * f * (0.25 + 0.75 * std::exp(-t / 0.03)) / r;
        return std::exp(-t / 0.05) * fade(t, 0.002, 1.0, 1.0) * (std::sin(phase) + 0.15 * noise.next()) / 1.15;
    case TdWaveChirp:
        phase += Tau * f * std::pow(2.0, t / 0.16) / r;
        return fade(t, 0.005, 1.0, 1.0) * std::exp(-t / 0.08) * std::sin(phase);
    case TdWaveKick:
        phase += Tau * (45.0 + 105.0 * std::exp(-t / 0.025)) / r;
        return std::exp(-t / 0.07) * fade(t, 0.001, 1.0, 1.0) * std::sin(phase);
    case TdWaveSnare:
        return std::exp(-t / 0.04) * fade(t, 0.001, 1.0, 1.0) *
               (0.7 * noise.next() + 0.4 * std::sin(Tau * 180.0 * t)) / 1.1;
    case TdWaveHat: {
        double n = noise.next(), d = n - low;
        low = n;
        return std::exp(-t / 0.012) * d * 0.5;
    }
    default:
        return 0;
    }
}

struct Made {
    int16_t pcm[TdVoiceWaveCount][TdVoiceWaveMaxBlocks * 28];
    TdWave waves[TdVoiceWaveCount];
};

const Made &made()
{
    static Made m;
    static int done = 0;
    if (done)
        return m;
    for (int32_t w = 0; w < TdVoiceWaveCount; w++) {
        const TdVoiceWave &v = TdVoiceWaves[w];
        const int32_t n = v.blocks * 28;
        if (w == TdWaveLead)
            loop_wave(m.pcm[w], n, 0.35, 0.15, 0.0, v.amplitude);
        else if (w == TdWaveBass)
            loop_wave(m.pcm[w], n, 0.5, 0.25, 0.12, v.amplitude);
        else {
            // A DC blocker (a pole near 9 Hz) keeps the sweeps' first half-waves from pushing
            // the mix off centre.
            Noise noise;
            double phase = 0, low = 0, in = 0, out = 0;
            for (int32_t i = 0; i < n; i++) {
                double s = effect_sample(w, i, v.rate, noise, phase, low);
                out = s - in + 0.995 * out;
                in = s;
                s = out > 1 ? 1 : out < -1 ? -1 : out;
                m.pcm[w][i] = (int16_t)std::lround(v.amplitude * s);
            }
        }
        m.waves[w] = TdWave{0, 0, v.blocks, v.loop, m.pcm[w]};
    }
    done = 1;
    return m;
}

} // namespace

// {rate, blocks, loop, amplitude, key}: the key the wave sounds at, played at its rate. The
// instruments' loop is one period of 56 samples at 44100 a second, 787.5 Hz: key 79.08.
const TdVoiceWave TdVoiceWaves[TdVoiceWaveCount] = {
    {11025, 40, 0, 14000, 69.0},  // blip, 0.10 s
    {11025, 87, 0, 12000, 69.0},  // beep, 0.22 s
    {11025, 119, 0, 14000, 69.0}, // noise burst, 0.30 s
    {11025, 60, 0, 15000, 69.0},  // thud, 0.15 s
    {11025, 63, 0, 12000, 69.0},  // chirp, 0.16 s, an octave up
    {44100, 2, 1, 12000, 69.0 + 12.0 * std::log2(787.5 / 440.0)}, // lead
    {44100, 2, 1, 14000, 69.0 + 12.0 * std::log2(787.5 / 440.0)}, // bass
    {11025, 71, 0, 16000, 36.0},  // kick, 0.18 s
    {11025, 48, 0, 12000, 38.0},  // snare, 0.12 s
    {22050, 32, 0, 9000, 42.0},   // hi-hat, 0.04 s
};

const TdWave &td_voice_wave(int32_t wave) { return made().waves[wave]; }

void td_voice_tuning(int32_t wave, int32_t note, int32_t key, int32_t *centre, int32_t *fine)
{
    const TdVoiceWave &v = TdVoiceWaves[wave];
    const double x = note - key + v.key + 12.0 * std::log2(44100.0 / v.rate);
    int32_t c = (int32_t)std::ceil(x), f = (int32_t)std::lround((c - x) * 128.0);
    if (f >= 128) {
        c--;
        f -= 128;
    }
    *centre = c;
    *fine = f;
}

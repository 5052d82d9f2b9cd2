// The mix: the sequencer's tick every 735 frames, every voice rendered through the chip's
// Gaussian interpolation and ADSR envelope from its ADPCM blocks, the reverb, and the mix-down
// with its soft limit, frame by frame as the chip does (worked voice by voice between ticks).
//
// A voice reads whole 16-byte blocks only while a block fits before its end position, which the
// engine set from the checked waveform sizes (or the sample's length): a loop flag can move the
// read position back only to a block the voice already read.
#include "sound/engine_local.h"
#include "sound/mix_local.h"

namespace {
int32_t clamp16(int32_t x)
{
    return x < -32768 ? -32768 : x > 32767 ? 32767 : x;
}

// The envelope's rate in the voice's state at its level: what a step adds to the level, what
// each frame adds to the counter, and the decay's target. It changes only when the state or
// the level does.
struct EnvRate {
    int32_t value, inc, target;
};

EnvRate env_rate(const MixVoice *v)
{
    int32_t mode_exp, decreasing, shift, step, bits, target = -1;
    switch (v->state) {
    case V_ATTACK:
        mode_exp = v->adsr1 >> 15 & 1;
        decreasing = 0;
        shift = v->adsr1 >> 10 & 31;
        bits = v->adsr1 >> 8 & 3;
        step = 7 - bits;
        break;
    case V_DECAY:
        mode_exp = 1;
        decreasing = 1;
        shift = v->adsr1 >> 4 & 15;
        bits = 0;
        step = -8;
        target = (v->adsr1 & 15) * 2048;
        target = (target < 0x77FF ? target : 0x77FF) + 0x800;
        break;
    case V_SUSTAIN:
        mode_exp = v->adsr2 >> 15 & 1;
        decreasing = v->adsr2 >> 14 & 1;
        shift = v->adsr2 >> 8 & 31;
        bits = v->adsr2 >> 6 & 3;
        step = decreasing ? bits - 8 : 7 - bits;
        break;
    case V_RELEASE:
        mode_exp = v->adsr2 >> 5 & 1;
        decreasing = 1;
        shift = v->adsr2 & 31;
        bits = 0;
        step = -8;
        break;
    default:
        return {0, 0, -1};
    }
    int32_t value = step * (1 << (shift < 11 ? 11 - shift : 0));
    int32_t inc = 0x8000 >> (shift > 11 ? shift - 11 : 0);
    if (mode_exp && !decreasing && v->env_level > 0x6000) {
        if (shift < 10)
            value = (int16_t)value / 4;
        else if (shift == 10) {
            value /= 2;
            inc = 0x4000;
        } else
            inc = 0x2000 >> (shift - 11);
    }
    if (mode_exp && decreasing)
        value = value * v->env_level >> 15;
    if (inc == 0 && !(v->state != V_DECAY && v->state != V_RELEASE && bits + shift * 4 == 127))
        inc = 1;
    return {value, inc, target};
}

// One frame of the envelope at the rate of its state and level.
void env_step(MixVoice *v, const EnvRate &rate)
{
    if (v->state == V_OFF)
        return;
    v->env_counter += rate.inc;
    if (!(v->env_counter & 0x8000))
        return;
    v->env_counter = 0;
    int32_t level = v->env_level + rate.value;
    v->env_level = level < 0 ? 0 : level > 32767 ? 32767 : level;
    if (v->state == V_ATTACK && level >= 32767)
        v->state = V_DECAY;
    else if (v->state == V_DECAY && v->env_level <= rate.target)
        v->state = V_SUSTAIN;
    else if (v->state == V_RELEASE && level <= 0)
        v->state = V_OFF;
}

// The next block of a voice whose decoded block is used up: 1 once decoded (index 0), or 0
// when the voice ends here (switched off).
int32_t next_block(MixVoice *v)
{
    if (v->end_flag) {
        v->state = V_OFF;
        v->env_level = 0;
        return 0;
    }
    if (v->end < v->pos + 16 || v->pos + 16 < v->pos) {
        v->state = V_OFF;
        v->index = 0;
        return 0;
    }
    AdpcmHistory h = {v->s1, v->s2};
    int32_t flags = decode_block(v->data + v->pos, v->decoded, &h);
    v->s1 = h.s1;
    v->s2 = h.s2;
    if (flags & 4)
        v->loop = v->pos;
    v->pos += 16;
    v->end_flag = 0;
    if (flags & 1) {
        if (flags & 2)
            v->pos = v->loop;
        else
            v->end_flag = 1;
    }
    v->index = 0;
    return 1;
}
} // namespace

int32_t decode_block(const uint8_t *block, int16_t *out, AdpcmHistory *h)
{
    int32_t shift = block[0] & 15, filter = block[0] >> 4 & 7;
    if (shift > 12)
        shift = 9;
    if (filter > 4)
        filter = 4;
    int32_t f0 = AdpcmFilter0[filter], f1 = AdpcmFilter1[filter];
    // Each sample waits on the one before, so that path is kept short: the history stays in
    // locals, and the nibble's part goes in before the shift, scaled by 64 (adding 64 y before
    // an arithmetic shift by 6 adds exactly y after it), where it is ready in advance. A
    // sample seldom needs clamping, so the clamp is a branch rather than on the path.
    int32_t s1 = h->s1, s2 = h->s2;
    for (int32_t i = 0; i < 28; i++) {
        int32_t nibble = block[2 + i / 2] >> (i & 1 ? 4 : 0) & 15;
        int32_t signed_nibble = nibble >= 8 ? nibble - 16 : nibble;
        int32_t ahead = (signed_nibble * 4096 >> shift) * 64 + s2 * f1 + 32;
        int32_t sample = (s1 * f0 + ahead) >> 6;
        if ((uint32_t)(sample + 32768) > 65535u) [[unlikely]]
            sample = clamp16(sample);
        s2 = s1;
        s1 = sample;
        out[i] = (int16_t)sample;
    }
    h->s1 = s1;
    h->s2 = s2;
    return block[1];
}

int32_t mix_down(int32_t x)
{
    float f = (float)x * 0.7f;
    float m = f < 0 ? -f : f;
    if (m > 22000.0f)
        m = 22000.0f + 10767.0f * (1.0f - 10767.0f / (m - 22000.0f + 10767.0f));
    return (int32_t)(f < 0 ? -m : m);
}

namespace {
// The four Gaussian weights of each interpolation point g side by side, for the history from
// the oldest sample on: Gauss[255 - g], Gauss[511 - g], Gauss[256 + g], Gauss[g].
struct GaussRow {
    int16_t w[4];
};
struct GaussRows {
    GaussRow row[256];
    GaussRows()
    {
        for (int32_t g = 0; g < 256; g++)
            row[g] = {{Gauss[255 - g], Gauss[511 - g], Gauss[256 + g], Gauss[g]}};
    }
};
const GaussRows Weights;

// The frames between two sequencer ticks are mixed voice by voice: nothing a voice does in
// them touches another voice, so each voice runs through the whole stretch in a local copy
// (kept in registers, not reread from the engine's table every frame) and adds its frames
// into these sums.
//
// The reverb's sends are summed as integers and made floats once a frame. That is the float
// sum of the voices' values to the bit: each value is an integer below 2^17 in size (its
// product of volume and sample fits 32 bits), so 64 of them stay below 2^24, where every
// partial float sum is exact.
constexpr int32_t SPAN = 735; // the most frames between two ticks
struct FrameSums {
    int32_t dry_l, dry_r, send_l, send_r;
};
FrameSums Sums[SPAN];

// Frames [0, frames) of one voice that is not off, until it goes off. Each frame: the sample
// between the last four decoded ones (the chip's Gaussian weights), the envelope and the
// volume glide applied, then the envelope's step and the sample's advance by the pitch step,
// which decodes a block every 28 samples. What changes every frame is held in locals.
template <bool Heard, bool Reverb, bool Scaled>
void render_span_as(MixVoice *voice, int32_t frames)
{
    MixVoice v = *voice;
    const uint32_t step = (uint32_t)v.step;
    uint32_t counter = v.counter;
    int32_t index = v.index, env_counter = v.env_counter;
    int32_t h0 = v.hist[0], h1 = v.hist[1], h2 = v.hist[2], h3 = v.hist[3];
    int32_t cur_l = v.cur_l, cur_r = v.cur_r;
    EnvRate rate = env_rate(&v);
    for (int32_t f = 0; f < frames; f++) {
        if (Heard) {
            const int16_t *w = Weights.row[counter >> 4 & 0xFF].w;
            int32_t s = (h3 * w[3] >> 15) + (h2 * w[2] >> 15) + (h1 * w[1] >> 15) + (h0 * w[0] >> 15);
            s = clamp16(s);
            s = s * v.env_level >> 15;
            cur_l += (v.target_l - cur_l) >> 6;
            cur_r += (v.target_r - cur_r) >> 6;
            int32_t l = cur_l * s >> 14, r = cur_r * s >> 14;
            if (Scaled) {
                l = l * 192 >> 8;
                r = r * 192 >> 8;
            }
            Sums[f].dry_l += l;
            Sums[f].dry_r += r;
            if (Reverb) {
                Sums[f].send_l += l;
                Sums[f].send_r += r;
            }
        }
        // The counter runs on at the same rate until it carries into bit 15: only then does
        // the level (and perhaps the state) move, and the rate with it.
        if ((env_counter + rate.inc) & 0x8000) {
            v.env_counter = env_counter;
            env_step(&v, rate);
            env_counter = v.env_counter;
            if (v.state == V_OFF)
                break;
            rate = env_rate(&v);
        } else
            env_counter += rate.inc;
        counter += step;
        while (counter >= 4096) {
            counter -= 4096;
            if (index > 27) {
                v.index = index;
                int32_t more = next_block(&v);
                index = v.index;
                if (!more)
                    break;
            }
            h0 = h1;
            h1 = h2;
            h2 = h3;
            h3 = v.decoded[index++];
        }
        if (v.state == V_OFF)
            break;
    }
    v.counter = counter;
    v.index = index;
    v.env_counter = env_counter;
    v.hist[0] = (int16_t)h0;
    v.hist[1] = (int16_t)h1;
    v.hist[2] = (int16_t)h2;
    v.hist[3] = (int16_t)h3;
    v.cur_l = cur_l;
    v.cur_r = cur_r;
    *voice = v;
}

// A voice's three switches hold for the whole stretch: each combination has its own loop, so
// the frame loop tests none of them.
void render_span(MixVoice *v, int32_t n, int32_t frames)
{
    static void (*const kinds[8])(MixVoice *, int32_t) = {
        render_span_as<false, false, false>, render_span_as<false, false, true>,
        render_span_as<false, true, false>,  render_span_as<false, true, true>,
        render_span_as<true, false, false>,  render_span_as<true, false, true>,
        render_span_as<true, true, false>,   render_span_as<true, true, true>,
    };
    int32_t scaled = n < EFFECT_VOICES || n >= ENGINE_VOICES; // effects at three quarters
    kinds[(v->replaced ? 0 : 4) + (v->reverb ? 2 : 0) + scaled](v, frames);
}
} // namespace

void mix_frames(int16_t *out, int32_t frames)
{
    while (frames > 0) {
        if (--ToNextStep < 1) {
            ToNextStep = 735;
            sequencer_tick();
        }
        // This frame and the ones before the next tick (a snapshot's count could be farther).
        int32_t span = frames < ToNextStep ? frames : ToNextStep;
        span = span < SPAN ? span : SPAN;
        ToNextStep -= span - 1;
        for (int32_t f = 0; f < span; f++)
            Sums[f] = {0, 0, 0, 0};
        for (int32_t n = 0; n < ALL_VOICES; n++)
            if (Voices[n].state != V_OFF)
                render_span(&Voices[n], n, span);
        for (int32_t f = 0; f < span; f++) {
            int32_t wet_l = 0, wet_r = 0;
            reverb_frame((float)Sums[f].send_l, (float)Sums[f].send_r, &wet_l, &wet_r);
            int32_t l = mix_down(Sums[f].dry_l + wet_l), r = mix_down(Sums[f].dry_r + wet_r);
            if (Mute)
                l = r = 0;
            if (Mono)
                l = r = (l + r) / 2;
            out[2 * f] = (int16_t)clamp16(l);
            out[2 * f + 1] = (int16_t)clamp16(r);
        }
        out += 2 * span;
        frames -= span;
    }
}

void audio_mix(int16_t *out, int32_t frames)
{
    if (!out || frames <= 0)
        return;
    audio_lock();
    mix_frames(out, frames);
    audio_unlock();
}

// The mix: one output frame at a time, the sequencer's tick every 735 frames, every voice
// rendered through the chip's Gaussian interpolation and ADSR envelope from its ADPCM blocks,
// the reverb, and the mix-down with its soft limit.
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

void env_step(MixVoice *v)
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
        return;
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
    v->env_counter += inc;
    if (!(v->env_counter & 0x8000))
        return;
    v->env_counter = 0;
    int32_t level = v->env_level + value;
    v->env_level = level < 0 ? 0 : level > 32767 ? 32767 : level;
    if (v->state == V_ATTACK && level >= 32767)
        v->state = V_DECAY;
    else if (v->state == V_DECAY && v->env_level <= target)
        v->state = V_SUSTAIN;
    else if (v->state == V_RELEASE && level <= 0)
        v->state = V_OFF;
}

void advance(MixVoice *v)
{
    v->counter += (uint32_t)v->step;
    while (v->counter >= 4096) {
        v->counter -= 4096;
        if (v->index > 27) {
            if (v->end_flag) {
                v->state = V_OFF;
                v->env_level = 0;
                return;
            }
            if (v->end < v->pos + 16 || v->pos + 16 < v->pos) {
                v->state = V_OFF;
                v->index = 0;
                return;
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
        }
        v->hist[0] = v->hist[1];
        v->hist[1] = v->hist[2];
        v->hist[2] = v->hist[3];
        v->hist[3] = v->decoded[v->index++];
    }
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
    for (int32_t i = 0; i < 28; i++) {
        int32_t nibble = block[2 + i / 2] >> (i & 1 ? 4 : 0) & 15;
        int32_t signed_nibble = nibble >= 8 ? nibble - 16 : nibble;
        int32_t sample = (signed_nibble * 4096 >> shift) + ((h->s1 * f0 + h->s2 * f1 + 32) >> 6);
        sample = clamp16(sample);
        h->s2 = h->s1;
        h->s1 = sample;
        out[i] = (int16_t)sample;
    }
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

static void render_voice(MixVoice *v, int32_t n, int32_t *dry_l, int32_t *dry_r, float *send_l, float *send_r)
{
    if (!v->replaced) {
        int32_t g = v->counter >> 4 & 0xFF;
        int32_t s = (v->hist[3] * Gauss[g] >> 15) + (v->hist[2] * Gauss[256 + g] >> 15) +
                    (v->hist[1] * Gauss[511 - g] >> 15) + (v->hist[0] * Gauss[255 - g] >> 15);
        s = clamp16(s);
        s = s * v->env_level >> 15;
        v->cur_l += (v->target_l - v->cur_l) >> 6;
        v->cur_r += (v->target_r - v->cur_r) >> 6;
        int32_t l = v->cur_l * s >> 14, r = v->cur_r * s >> 14;
        if (n < EFFECT_VOICES || n >= ENGINE_VOICES) {
            l = l * 192 >> 8;
            r = r * 192 >> 8;
        }
        *dry_l += l;
        *dry_r += r;
        if (v->reverb) {
            *send_l += (float)l;
            *send_r += (float)r;
        }
    }
    env_step(v);
    if (v->state != V_OFF)
        advance(v);
}

void mix_frames(int16_t *out, int32_t frames)
{
    for (int32_t f = 0; f < frames; f++) {
        if (--ToNextStep < 1) {
            ToNextStep = 735;
            sequencer_tick();
        }
        int32_t dry_l = 0, dry_r = 0;
        float send_l = 0, send_r = 0;
        for (int32_t n = 0; n < ALL_VOICES; n++)
            if (Voices[n].state != V_OFF)
                render_voice(&Voices[n], n, &dry_l, &dry_r, &send_l, &send_r);
        int32_t wet_l = 0, wet_r = 0;
        reverb_frame(send_l, send_r, &wet_l, &wet_r);
        int32_t l = mix_down(dry_l + wet_l), r = mix_down(dry_r + wet_r);
        if (Mute)
            l = r = 0;
        if (Mono)
            l = r = (l + r) / 2;
        out[2 * f] = (int16_t)clamp16(l);
        out[2 * f + 1] = (int16_t)clamp16(r);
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

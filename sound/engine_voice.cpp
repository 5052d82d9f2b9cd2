// Effect voices: notes keyed on from a bank's tones, raw samples, their pitch, volume and
// key-off, and the language voices that sound in place of an effect voice.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sound/engine_local.h"

namespace {
// Starts and steers the effect voices 0..23. A note claims a free voice, start_voice fills it from
// the bank's tone, and the caller then sets pitch and volume; the returned voice number is the
// handle for later pitch, volume and key-off calls. If the language bank of the same number is in
// use, a second voice starts from it and follows those calls, tied to the first by voice number
// and VoiceGen. The audio_ functions take the engine's lock, while the helpers count on it being
// held already.
const uint8_t *tone_of(const SoundBank *b, int32_t program, int32_t tone)
{
    return b->tones + (program * PROGRAM_TONES + tone) * TONE_BYTES;
}

// The tone's waveform, when the bank can play it: 1..wave count, with sample data.
int32_t playable_wave(const SoundBank *b, int32_t program, int32_t tone)
{
    if (!b->in_use || !b->tones || !b->samples || program < 0 || program >= b->program_count || tone < 0 ||
        tone > 15)
        return 0;
    // Read as signed, so a stored 0xFFFF becomes -1 and is refused along with 0.
    int32_t w = (int16_t)read_u16(tone_of(b, program, tone) + TONE_WAVE);
    // Refuses a waveform whose end lies beyond the sample bytes the bank holds so far.
    if (w < 1 || w > b->wave_count || b->wave_end[w] > b->held)
        return 0;
    return w;
}

int32_t seven(int32_t value)
{
    return value > 127 ? 127 : value;
}

// Looks for a stopped voice first, then for one in release. A voice still in attack, decay or
// sustain is never taken, and one whose bit is set in VoiceMask is passed over; -1 means none was
// left.
int32_t take_effect_voice()
{
    for (int32_t pass = 0; pass < 2; pass++)
        for (int32_t i = 0; i < EFFECT_VOICES; i++)
            if (!(VoiceMask >> i & 1) && Voices[i].state == (pass ? V_RELEASE : V_OFF))
                return i;
    return -1;
}

// The language voice playing for effect voice i, or null.
MixVoice *heard_for(int32_t i)
{
    // The generation must match as well as the number: once voice i has been given to a newer
    // sound, a language voice from the old one no longer answers to it.
    for (int32_t h = 0; h < HEARD_VOICES; h++)
        if (HeardVoices()[h].state != V_OFF && HeardOwner[h] == i && HeardGen[h] == VoiceGen[i])
            return &HeardVoices()[h];
    return nullptr;
}

// Must run after the effect voice has its levels and its new VoiceGen, as both are copied here. On
// any early return the effect voice simply plays on with replaced still 0.
void start_heard(int32_t i, int32_t bank, int32_t program, int32_t tone, int32_t note, int32_t fine)
{
    const SoundBank *hb = &Heard[bank];
    int32_t w = playable_wave(hb, program, tone);
    if (!w)
        return;
    int32_t h = -1;
    for (int32_t pass = 0; pass < 2 && h < 0; pass++)
        for (int32_t k = 0; k < HEARD_VOICES && h < 0; k++)
            if (HeardVoices()[k].state == (pass ? V_RELEASE : V_OFF))
                h = k;
    if (h < 0)
        return;
    uint32_t size = (uint32_t)(hb->wave_end[w] - hb->wave_end[w - 1]);
    // The buffer belongs to slot h and only ever grows. If realloc fails, the old buffer and its
    // recorded size stay valid.
    if (HeardRoom[h] < size || !HeardOwn[h]) {
        uint8_t *grown = (uint8_t *)std::realloc(HeardOwn[h], size ? size : 1);
        if (!grown)
            return;
        HeardOwn[h] = grown;
        HeardRoom[h] = size;
    }
    std::memcpy(HeardOwn[h], hb->samples + hb->wave_end[w - 1], size);
    MixVoice *v = &HeardVoices()[h];
    if (!start_voice(v, hb, program, tone))
        return;
    // start_voice set offsets into the whole bank; the private copy holds just this waveform, so
    // they become 0 and size.
    v->data = HeardOwn[h];
    v->pos = v->loop = 0;
    v->end = size;
    v->step = note_step(v->centre, v->fine, note, fine);
    // Levels come from the effect voice, so the language tone's own volume and pan do not count
    // here.
    v->cur_l = Voices[i].cur_l;
    v->cur_r = Voices[i].cur_r;
    v->target_l = Voices[i].target_l;
    v->target_r = Voices[i].target_r;
    HeardOwner[h] = i;
    HeardGen[h] = VoiceGen[i];
    Voices[i].replaced = 1;
}
} // namespace

// Tuning and fine are 128ths of a semitone. With both 0 and centre 60, note 72 gives 8192, double
// speed, and note 84 would give 16384 but is held to 16383.
int32_t note_step(int32_t centre, int32_t tuning, int32_t note, int32_t fine)
{
    double step = 4096.0 * std::pow(2.0, (tuning / 128.0 + note + fine / 128.0 - centre) / 12.0);
    return step > 16383.0 ? 16383 : (int32_t)step;
}

// Pan p (0..127, 64 the centre) scales the far side: 63 and 64 leave both as they are.
void apply_pan(int32_t p, int32_t *l, int32_t *r)
{
    // With p = 32 a right level of 1000 becomes 32 * 1000 / 63 = 507; with p = 96 a left level of
    // 1000 becomes 31 * 1000 / 63 = 492. The ends 0 and 127 silence the far side.
    if (p < 64)
        *r = p * *r / 63;
    else
        *l = (127 - p) * *l / 63;
}

// Keeps env_level, so the release starts from the present level. It does not look at the old
// state: a stopped voice would become a releasing one, so callers test for V_OFF first.
void voice_release(MixVoice *v)
{
    v->state = V_RELEASE;
    v->env_counter = 0;
}

// Returns 0 with v untouched when the tone has no playable waveform. On success everything is
// reset, leaving step and the left and right levels at 0 for the caller to set.
int start_voice(MixVoice *v, const SoundBank *b, int32_t program, int32_t tone)
{
    int32_t w = playable_wave(b, program, tone);
    if (!w)
        return 0;
    const uint8_t *t = tone_of(b, program, tone);
    const uint8_t *p = b->programs[program];
    std::memset(v, 0, sizeof *v);
    v->data = b->samples;
    v->pos = v->loop = (uint32_t)b->wave_end[w - 1];
    v->end = (uint32_t)b->wave_end[w];
    // 28 marks the decoded block as used up, so no sample is taken from the zeroed buffer.
    v->index = 28;
    v->centre = t[TONE_CENTRE];
    v->fine = t[TONE_FINE];
    v->bend_down = t[TONE_BEND_DOWN];
    v->bend_up = t[TONE_BEND_UP];
    v->adsr1 = read_u16(t + TONE_ADSR1);
    v->adsr2 = read_u16(t + TONE_ADSR2);
    // Volumes and pans are 0..127 in a sound bank; a damaged bank's larger bytes play as 127,
    // so the volume arithmetic stays within 0..16383 (and its products within 32 bits).
    v->base_volume = seven(t[TONE_VOLUME]) * (seven(p[PRG_VOLUME]) * seven(b->master) * 129 / 127) / 127;
    v->tone_pan = seven(t[TONE_PAN]);
    v->program_pan = seven(p[PRG_PAN]);
    // The cleared value 0 would name song slot 0.
    v->song = -1;
    v->reverb = t[TONE_MODE] >> 2 & 1;
    v->state = V_ATTACK;
    return 1;
}

uint16_t audio_note_on(int32_t bank, int32_t program, int32_t tone, int32_t note, int32_t fine, int32_t left,
                       int32_t right)
{
    EngineLocked lock;
    if (bank < 0 || bank >= BANK_SLOTS || !Banks[bank].in_use || program < 0 ||
        program >= Banks[bank].program_count || tone < 0 || tone > 15)
        return 0xFFFF;
    // Checked before a voice is claimed, so start_voice below cannot fail on the same tone.
    if (!playable_wave(&Banks[bank], program, tone))
        return 0xFFFF;
    int32_t i = take_effect_voice();
    if (i < 0)
        return 0xFFFF;
    MixVoice *v = &Voices[i];
    start_voice(v, &Banks[bank], program, tone);
    v->step = note_step(v->centre, v->fine, note, fine);
    // Turns the two volumes into one pan: 127 and 64 give 64 * 64 / 127 = 32, and 64 and 127 give
    // 127 - 32 = 95. The equal case comes first and also keeps 0 and 0 from dividing by zero.
    int32_t pan = left == right ? 64 : right < left ? right * 64 / left : 127 - left * 64 / right;
    int32_t vol = (left > right ? left : right) * v->base_volume / 127;
    int32_t l = vol, r = vol;
    if (v->tone_pan < 64)
        r = v->tone_pan * vol / 63;
    else
        l = (127 - v->tone_pan) * vol / 63;
    apply_pan(v->program_pan, &l, &r);
    apply_pan(pan, &l, &r);
    // Current and target levels start out equal, so the note begins at its full level and not at
    // 0.
    v->cur_l = v->target_l = l;
    v->cur_r = v->target_r = r;
    VoiceGen[i]++;
    if (Heard[bank].in_use)
        start_heard(i, bank, program, tone, note, fine);
    return (uint16_t)i;
}

// Plays straight from the caller's memory without a copy, so data must stay in place while the
// voice sounds.
uint16_t audio_play_sample(const uint8_t *data, int32_t bytes, int32_t step, int32_t left, int32_t right)
{
    EngineLocked lock;
    if (!data || bytes < 16)
        return 0xFFFF;
    int32_t i = take_effect_voice();
    if (i < 0)
        return 0xFFFF;
    MixVoice *v = &Voices[i];
    std::memset(v, 0, sizeof *v);
    v->data = data;
    v->end = (uint32_t)bytes;
    v->index = 28;
    v->adsr1 = 0x000F;
    v->adsr2 = 0x1F00;
    v->base_volume = 16383;
    v->song = -1;
    v->step = step < 0 ? 0 : step > 16383 ? 16383 : step;
    v->cur_l = v->target_l = left < 0 ? 0 : left > 16383 ? 16383 : left;
    v->cur_r = v->target_r = right < 0 ? 0 : right > 16383 ? 16383 : right;
    v->state = V_ATTACK;
    // Cuts the tie to a language voice still sounding from this voice's earlier note.
    VoiceGen[i]++;
    return (uint16_t)i;
}

int32_t audio_sample_playing(int32_t voice, const uint8_t *data)
{
    EngineLocked lock;
    if (voice < 0 || voice >= EFFECT_VOICES || !data)
        return 0;
    const MixVoice *v = &Voices[voice];
    // Comparing data tells whether the voice has since gone to another sound; a voice in release
    // already counts as not playing.
    return v->state >= V_ATTACK && v->state <= V_SUSTAIN && v->data == data;
}

int32_t audio_voice_off(int32_t voice)
{
    EngineLocked lock;
    if (voice < 0 || voice >= EFFECT_VOICES)
        return -1;
    MixVoice *h = heard_for(voice);
    if (Voices[voice].state != V_OFF)
        voice_release(&Voices[voice]);
    if (h)
        voice_release(h);
    return 0;
}

// Stops all 64 voices at once, song and language voices included, with no release phase.
void audio_voices_all_off()
{
    EngineLocked lock;
    for (MixVoice &v : Voices)
        v.state = V_OFF;
}

// The unnamed parameters are ignored: centre and tuning come from the voice itself. The language
// voice uses its own, so both reach the same note even if their tones differ.
int32_t audio_voice_pitch(int32_t voice, int32_t, int32_t, int32_t, int32_t, int32_t note, int32_t fine)
{
    EngineLocked lock;
    if (voice < 0 || voice >= EFFECT_VOICES)
        return -1;
    MixVoice *v = &Voices[voice];
    v->step = note_step(v->centre, v->fine, note, fine);
    if (MixVoice *h = heard_for(voice))
        h->step = note_step(h->centre, h->fine, note, fine);
    return 0;
}

int32_t audio_voice_volume(int32_t voice, int32_t left, int32_t right)
{
    EngineLocked lock;
    if (voice < 0 || voice >= EFFECT_VOICES)
        return -1;
    MixVoice *v = &Voices[voice];
    // 129 maps 0..127 onto 0..16383, as 127 * 129 = 16383. The result replaces the level worked
    // out at note-on, base volume and pans included.
    v->target_l = left * 129;
    v->target_r = right * 129;
    if (MixVoice *h = heard_for(voice)) {
        h->target_l = v->target_l;
        h->target_r = v->target_r;
    }
    return 0;
}

// Writes one byte per effect voice, so out needs room for 24: 0 stopped, 1 sounding, 2 in release.
void audio_voice_states(uint8_t *out)
{
    EngineLocked lock;
    for (int32_t i = 0; i < EFFECT_VOICES; i++)
        out[i] = Voices[i].state == V_OFF ? 0 : Voices[i].state == V_RELEASE ? 2 : 1;
}

// A set bit keeps that voice from being given to new sounds; one already playing on it goes on.
void audio_hold_voices(uint32_t mask)
{
    EngineLocked lock;
    VoiceMask = mask;
}

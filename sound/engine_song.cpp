// Song players: SEQ songs stepped 60 times a second by the sequencer tick, their notes on the
// song voices 24..47 with the instruments of the bank slot of the same number.
//
// A song comes from the archive, where a mod can replace it, and is given with its length:
// every read is checked against that length. A song that runs out of bytes before its end of
// track (or whose meta event claims more bytes than are left) ends there as if it had ended,
// with a log line, instead of reading past its data.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "sound/engine_local.h"

namespace {
SongPlayer *song_at(int32_t slot)
{
    return slot >= 0 && slot < SONG_SLOTS ? &Seqs[slot] : nullptr;
}

// One byte of the song, or -1 past its end.
int32_t next_byte(SongPlayer *s)
{
    return s->pos < s->size ? s->data[s->pos++] : -1;
}

// A variable-length number (7 bits a byte, high bit = more follow), or -1 past the end. More
// than four bytes is no number the format knows: also -1.
int32_t read_varlen(SongPlayer *s)
{
    int32_t value = 0;
    for (int32_t n = 0; n < 4; n++) {
        int32_t b = next_byte(s);
        if (b < 0)
            return -1;
        value = value << 7 | (b & 0x7F);
        if (!(b & 0x80))
            return value;
    }
    return -1;
}

int32_t pitch_with_bend(const MixVoice *v, int32_t bend)
{
    double x = (bend - 8192) / 8192.0;
    double range = x >= 0 ? v->bend_up : v->bend_down;
    double step = 4096.0 * std::pow(2.0, (v->fine / 128.0 + v->key + range * x - v->centre) / 12.0);
    return step > 16383.0 ? 16383 : (int32_t)step;
}

void channel_refresh(SongPlayer *s, int32_t slot, int32_t ch)
{
    for (int32_t i = EFFECT_VOICES; i < ENGINE_VOICES; i++) {
        MixVoice *v = &Voices[i];
        if (v->state != V_OFF && v->song == slot && v->channel == ch) {
            update_voice_volume(v, s);
            v->step = pitch_with_bend(v, s->channels[ch].bend);
        }
    }
}

void note_off(int32_t slot, int32_t ch, int32_t key)
{
    for (int32_t i = EFFECT_VOICES; i < ENGINE_VOICES; i++) {
        MixVoice *v = &Voices[i];
        if (v->song == slot && v->channel == ch && v->key == key && v->state >= V_ATTACK && v->state <= V_SUSTAIN)
            voice_release(v);
    }
}

MixVoice *take_song_voice()
{
    MixVoice *best = nullptr;
    for (int32_t i = EFFECT_VOICES; i < ENGINE_VOICES; i++)
        if (Voices[i].state == V_OFF)
            return &Voices[i];
    for (int32_t i = EFFECT_VOICES; i < ENGINE_VOICES; i++)
        if (Voices[i].state == V_RELEASE && (!best || Voices[i].env_level < best->env_level))
            best = &Voices[i];
    if (best)
        return best;
    for (int32_t i = EFFECT_VOICES; i < ENGINE_VOICES; i++)
        if (!best || Voices[i].env_level < best->env_level)
            best = &Voices[i];
    return best;
}

void note_on(SongPlayer *s, int32_t slot, int32_t ch, int32_t key, int32_t velocity)
{
    const SoundBank *b = &Banks[s->bank];
    int32_t program = s->channels[ch].program;
    if (!b->in_use || !b->tones || program >= b->program_count || b->programs[program][PRG_TONES] == 0)
        return;
    int32_t tones = b->programs[program][PRG_TONES];
    for (int32_t t = 0; t < tones && t <= 15; t++) {
        const uint8_t *tone = b->tones + (program * PROGRAM_TONES + t) * TONE_BYTES;
        if (key < tone[TONE_LOW_KEY] || key > tone[TONE_HIGH_KEY])
            continue;
        MixVoice *v = take_song_voice();
        if (!start_voice(v, b, program, t))
            continue;
        v->song = slot;
        v->channel = ch;
        v->key = key;
        v->velocity = velocity;
        v->step = pitch_with_bend(v, s->channels[ch].bend);
        update_voice_volume(v, s);
        v->cur_l = v->target_l;
        v->cur_r = v->target_r;
    }
}

void end_of_track(SongPlayer *s, int32_t slot, int *stopped)
{
    song_release_voices(slot);
    if (s->forever || --s->plays_left > 0) {
        rewind_seq(s);
        return;
    }
    s->playing = 0;
    *stopped = 1;
}

// Reads and acts on one event. Sets *stopped when the song stopped; *rewound when it rewound.
void song_event(SongPlayer *s, int32_t slot, int *stopped, int *rewound)
{
    uint32_t at = s->pos;
    int32_t b = at < s->size ? s->data[at] : -1;
    if (b >= 0x80) {
        s->status = b;
        s->pos++;
    }
    int32_t status = s->status, ch = status & 15;
    int32_t d1 = 0, d2 = 0;
    switch (status & 0xF0) {
    case 0x80:
    case 0x90:
    case 0xA0:
    case 0xB0:
    case 0xE0:
        d1 = next_byte(s);
        d2 = next_byte(s);
        break;
    case 0xC0:
    case 0xD0:
        d1 = next_byte(s);
        break;
    case 0xF0: {
        int32_t type = next_byte(s);
        if (type == 0x2F) {
            end_of_track(s, slot, stopped);
            *rewound = !*stopped;
            return;
        }
        int32_t length = type < 0 ? -1 : read_varlen(s);
        if (length < 0 || (uint32_t)length > s->size - s->pos) {
            d1 = -1;
            break;
        }
        if (type == 0x51 && length == 3) {
            const uint8_t *p = s->data + s->pos;
            int32_t us = p[0] << 16 | p[1] << 8 | p[2];
            if (us > 0) {
                s->tempo = us;
                s->bpm = 60000000.0 / us;
            }
        }
        s->pos += (uint32_t)length;
        return;
    }
    default: // no status yet: the track is no song
        d1 = -1;
    }
    if (d1 < 0 || d2 < 0) {
        std::printf("sound: song %d runs past its data at byte %u and ends there\n", slot, at);
        song_release_voices(slot);
        s->playing = 0;
        *stopped = 1;
        return;
    }
    // Data bytes are 7 bits: a damaged song's byte of 0x80 or more counts as its low 7 bits,
    // so volumes, pans and velocities stay within the ranges the voice arithmetic is made for.
    d1 &= 0x7F;
    d2 &= 0x7F;
    SongChannel *c = &s->channels[ch];
    switch (status & 0xF0) {
    case 0x90:
        if (d2 != 0) {
            note_on(s, slot, ch, d1, d2);
            break;
        }
        [[fallthrough]];
    case 0x80:
        note_off(slot, ch, d1);
        break;
    case 0xB0:
        if (d1 == 7) {
            c->volume = d2;
            channel_refresh(s, slot, ch);
        } else if (d1 == 10) {
            c->pan = d2;
            channel_refresh(s, slot, ch);
        } else if (d1 == 99) {
            c->nrpn = d2;
            if (d2 == 30 && s->loop >= 0 && s->loops_left > 0) {
                if (s->loops_left != 127)
                    s->loops_left--;
                s->pos = (uint32_t)s->loop;
            }
        } else if (d1 == 6) {
            if (c->nrpn == 20) {
                s->loop = (int32_t)s->pos;
                s->loops_left = d2;
            } else if (c->nrpn == 16) {
                audio_reverb_depth(d2, d2);
            }
            c->nrpn = -1;
        }
        break;
    case 0xC0:
        c->program = d1;
        break;
    case 0xE0:
        c->bend = d2 * 128 + d1;
        channel_refresh(s, slot, ch);
        break;
    default:
        break;
    }
}
} // namespace

void rewind_seq(SongPlayer *s)
{
    s->pos = 15;
    s->status = 0;
    s->loop = -1;
    s->loops_left = 0;
    for (SongChannel &c : s->channels)
        c = {0, 127, 64, 8192, -1};
    int32_t delta = read_varlen(s);
    s->ticks = delta < 0 ? 0 : delta;
}

void update_voice_volume(MixVoice *v, const SongPlayer *s)
{
    const SongChannel *c = &s->channels[v->channel];
    int32_t vol = (c->volume * v->velocity / 127) * v->base_volume / 127;
    int32_t l = (int32_t)(s->vol_l * (double)vol * s->fade_level / 127);
    int32_t r = (int32_t)((double)vol * s->vol_r * s->fade_level / 127);
    apply_pan(v->tone_pan, &l, &r);
    apply_pan(v->program_pan, &l, &r);
    apply_pan(c->pan, &l, &r);
    v->target_l = l * l / 16383;
    v->target_r = r * r / 16383;
}

void song_release_voices(int32_t slot)
{
    for (int32_t i = EFFECT_VOICES; i < ENGINE_VOICES; i++)
        if (Voices[i].state != V_OFF && Voices[i].song == slot)
            voice_release(&Voices[i]);
}

void sequencer_tick()
{
    for (int32_t slot = 0; slot < SONG_SLOTS; slot++) {
        SongPlayer *s = &Seqs[slot];
        if (!s->open || !s->playing)
            continue;
        if (s->ramp_ticks > 0) {
            s->ramp_ticks--;
            s->bpm += s->ramp_step;
            if (s->bpm > 0)
                s->tempo = 60000000.0 / s->bpm;
        }
        if (s->fade_ticks > 0) {
            s->fade_ticks--;
            s->fade_level -= s->fade_step;
            if (s->fade_level < 0)
                s->fade_level = 0;
            for (int32_t ch = 0; ch < 16; ch++)
                channel_refresh(s, slot, ch);
        }
        s->ticks += -s->resolution * 16666.666666666668 / s->tempo;
        // A song whose deltas are all 0 and that loops without end would hold the mix here for
        // ever; a tick reads at most one pass over its bytes' worth of events.
        for (uint32_t guard = 0; s->ticks <= 0 && guard <= s->size; guard++) {
            int stopped = 0, rewound = 0;
            song_event(s, slot, &stopped, &rewound);
            if (stopped)
                break;
            if (rewound)
                continue;
            int32_t delta = read_varlen(s);
            if (delta < 0) {
                std::printf("sound: song %d runs past its data and ends there\n", slot);
                song_release_voices(slot);
                s->playing = 0;
                break;
            }
            s->ticks += delta;
        }
    }
}

uint16_t audio_song_open(const uint8_t *seq, int32_t bytes, int32_t slot)
{
    EngineLocked lock;
    if (!seq || slot < 0 || slot >= SONG_SLOTS)
        return 0xFFFF;
    if (bytes < 16 || std::memcmp(seq, "pQES", 4) != 0) {
        std::printf("sound: a song was refused: %s\n", bytes < 16 ? "it is cut short" : "it is no SEQ song");
        return 0xFFFF;
    }
    int32_t resolution = seq[8] << 8 | seq[9], tempo = seq[10] << 16 | seq[11] << 8 | seq[12];
    if (resolution == 0 || tempo == 0) {
        std::printf("sound: a song was refused: its resolution or tempo is 0\n");
        return 0xFFFF;
    }
    SongPlayer *s = &Seqs[slot];
    std::memset(s, 0, sizeof *s);
    s->open = 1;
    s->bank = slot;
    s->data = seq;
    s->size = (uint32_t)bytes;
    s->resolution = resolution;
    s->tempo = tempo;
    s->bpm = 60000000.0 / tempo;
    s->vol_l = s->vol_r = 127;
    s->fade_level = 1.0;
    rewind_seq(s);
    return (uint16_t)slot;
}

void audio_song_play(int32_t slot, int32_t, int32_t count)
{
    EngineLocked lock;
    SongPlayer *s = song_at(slot);
    if (!s || !s->open)
        return;
    s->playing = 1;
    s->forever = count == 0;
    s->plays_left = count;
}

void audio_song_pause(int32_t slot)
{
    EngineLocked lock;
    if (SongPlayer *s = song_at(slot)) {
        s->playing = 0;
        song_release_voices(slot);
    }
}

void audio_song_resume(int32_t slot)
{
    EngineLocked lock;
    SongPlayer *s = song_at(slot);
    if (s && s->open)
        s->playing = 1;
}

void audio_song_close(int32_t slot)
{
    EngineLocked lock;
    if (SongPlayer *s = song_at(slot)) {
        song_release_voices(slot);
        s->open = s->playing = 0;
    }
}

void audio_song_volume(int32_t slot, int32_t left, int32_t right)
{
    EngineLocked lock;
    SongPlayer *s = song_at(slot);
    if (!s)
        return;
    s->vol_l = left;
    s->vol_r = right;
    for (int32_t ch = 0; ch < 16; ch++)
        channel_refresh(s, slot, ch);
}

void audio_song_tempo(int32_t slot, int32_t bpm, int32_t ticks)
{
    EngineLocked lock;
    SongPlayer *s = song_at(slot);
    if (!s || bpm < 1)
        return;
    s->ramp_ticks = ticks > 1 ? ticks : 1;
    s->ramp_step = (bpm - s->bpm) / s->ramp_ticks;
}

void audio_song_fade(int32_t slot, int32_t amount, int32_t ticks)
{
    EngineLocked lock;
    SongPlayer *s = song_at(slot);
    if (!s)
        return;
    s->fade_ticks = ticks > 1 ? ticks : 1;
    s->fade_step = amount / 127.0 / s->fade_ticks;
}

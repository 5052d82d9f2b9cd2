// Engine snapshots for save states: the banks with copies of their tones and samples, the
// voices with their sample pointers made relative to the bank that holds them, the song
// players and the switches. A snapshot lives in memory only and may be loaded many times.
#include <cstdlib>
#include <cstring>

#include "game/core/mal.h"
#include "sound/engine_local.h"

// Saves the engine's state into one heap block and puts it back. Saving gives the snapshot its own
// copy of each bank's tones and samples, and stores each engine voice with a reference telling
// where its sample data lives. Loading frees the live banks, copies them anew from the snapshot,
// and only then points the voices at the new copies, so the banks must come before the voices.
// Both directions hold the audio lock throughout, since the mix uses the same records.
struct AudioSnapshot {
    SoundBank banks[BANK_SLOTS], heard[BANK_SLOTS];
    MixVoice voices[ENGINE_VOICES];
    int32_t bank_ref[ENGINE_VOICES]; // -2 stopped, -1 in the game's arena, else the bank
    int32_t gen[EFFECT_VOICES];
    SongPlayer seqs[SONG_SLOTS];
    uint32_t mask;
    int32_t mute, mono, tick_on, to_next_step;
    uint16_t recording_frac;
    void (*tick)();
    int32_t reverb;
    float depth_l, depth_r;
};

namespace {
// Asks for at least one byte, so an empty block still gives a pointer and null means no source or
// no memory.
uint8_t *copy_of(const uint8_t *p, int32_t bytes)
{
    if (!p)
        return nullptr;
    uint8_t *c = (uint8_t *)std::malloc(bytes > 0 ? (size_t)bytes : 1);
    if (c)
        std::memcpy(c, p, (size_t)bytes);
    return c;
}

// Three programs take 3 * 16 * 32 = 1536 bytes; a count of 0 still has one program's 512.
int32_t tone_bytes(const SoundBank *b)
{
    return (b->program_count ? b->program_count : 1) * PROGRAM_TONES * TONE_BYTES;
}

void copy_bank(SoundBank *to, const SoundBank *from)
{
    *to = *from;
    // The struct copy brought over the source's pointers; unless both are replaced, two banks
    // would own the same memory.
    to->tones = copy_of(from->tones, tone_bytes(from));
    to->samples = copy_of(from->samples, from->held);
    if (!to->samples)
        to->held = 0;
}

// Clearing leaves null pointers behind, so freeing an empty bank or the same bank twice does no
// harm.
void free_bank(SoundBank *b)
{
    std::free(b->tones);
    std::free(b->samples);
    std::memset(b, 0, sizeof *b);
}

bool in_arena(const uint8_t *p)
{
    return p >= HeapArena && p < HeapArena + MAL_ARENA_BYTES;
}
} // namespace

AudioSnapshot *audio_state_save()
{
    AudioSnapshot *s = (AudioSnapshot *)std::calloc(1, sizeof(AudioSnapshot));
    if (!s)
        return nullptr;
    audio_lock();
    for (int32_t i = 0; i < BANK_SLOTS; i++) {
        copy_bank(&s->banks[i], &Banks[i]);
        copy_bank(&s->heard[i], &Heard[i]);
    }
    for (int32_t i = 0; i < ENGINE_VOICES; i++) {
        MixVoice v = Voices[i];
        int32_t ref = -2;
        // A bank voice's data is the start of the bank's samples, with the waveform's place held
        // in pos and end, so comparing start pointers finds the bank.
        for (int32_t b = 0; b < BANK_SLOTS && ref == -2; b++)
            if (v.data && v.data == Banks[b].samples)
                ref = b;
        if (ref == -2 && in_arena(v.data))
            ref = -1;
        if (ref == -2) {
            v.state = V_OFF;
            v.data = nullptr;
        } else if (ref >= 0) {
            v.data = nullptr; // offsets are already relative to the bank's samples
        }
        s->voices[i] = v;
        s->bank_ref[i] = ref;
    }
    std::memcpy(s->gen, VoiceGen, sizeof s->gen);
    std::memcpy(s->seqs, Seqs, sizeof s->seqs);
    s->mask = VoiceMask;
    s->mute = Mute;
    s->mono = Mono;
    s->tick_on = TickOn;
    s->to_next_step = ToNextStep;
    s->recording_frac = RecordingFrac;
    s->tick = TickCb;
    reverb_snapshot(&s->reverb, &s->depth_l, &s->depth_r);
    audio_unlock();
    return s;
}

void audio_state_load(const AudioSnapshot *s)
{
    if (!s)
        return;
    audio_lock();
    for (int32_t i = 0; i < BANK_SLOTS; i++) {
        free_bank(&Banks[i]);
        free_bank(&Heard[i]);
        copy_bank(&Banks[i], &s->banks[i]);
        copy_bank(&Heard[i], &s->heard[i]);
    }
    for (int32_t i = 0; i < ENGINE_VOICES; i++) {
        MixVoice v = s->voices[i];
        int32_t ref = s->bank_ref[i];
        if (ref >= 0)
            v.data = Banks[ref].samples;
        // A bank voice is stopped when its samples could not be copied or end short of the voice's
        // own end. For an arena voice the last test compares end with itself, so it never stops
        // one.
        if (ref == -2 || (ref >= 0 && !v.data) || (v.data && v.end > (ref >= 0 ? (uint32_t)Banks[ref].held : v.end))) {
            v.state = V_OFF;
            v.data = nullptr;
        }
        Voices[i] = v;
    }
    // Language voices are not in the snapshot. One left running could match a restored VoiceGen
    // and be taken for an effect voice's partner.
    for (int32_t h = 0; h < HEARD_VOICES; h++)
        HeardVoices()[h].state = V_OFF;
    std::memcpy(VoiceGen, s->gen, sizeof VoiceGen);
    std::memcpy(Seqs, s->seqs, sizeof Seqs);
    VoiceMask = s->mask;
    Mute = s->mute;
    Mono = s->mono;
    TickOn = s->tick_on;
    ToNextStep = s->to_next_step;
    RecordingFrac = s->recording_frac;
    TickCb = s->tick;
    reverb_restore(s->reverb, s->depth_l, s->depth_r);
    audio_unlock();
}

void audio_state_free(AudioSnapshot *s)
{
    if (!s)
        return;
    for (int32_t i = 0; i < BANK_SLOTS; i++) {
        free_bank(&s->banks[i]);
        free_bank(&s->heard[i]);
    }
    std::free(s);
}

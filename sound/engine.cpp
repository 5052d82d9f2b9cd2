// The sound engine's state, its lock, the bank slots and the engine's life.
//
// A bank header and body come from the archive, where a mod can replace them: the header must
// hold every table its counts announce (programs, their tones, the waveform sizes) and the body
// every byte the sizes add up to, or the bank is refused with a log line; a tone's waveform
// number is checked when a note starts. Nothing past the bytes given is ever read.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/platform_base.h"
#include "sound/engine_local.h"

SoundBank Banks[BANK_SLOTS];
SoundBank Heard[BANK_SLOTS];
MixVoice Voices[ALL_VOICES];
SongPlayer Seqs[SONG_SLOTS];
uint32_t VoiceMask;
int32_t VoiceGen[EFFECT_VOICES];
uint32_t HeardRoom[HEARD_VOICES];
uint8_t *HeardOwn[HEARD_VOICES];
int32_t HeardOwner[HEARD_VOICES];
int32_t HeardGen[HEARD_VOICES];
int32_t Mono, Mute;
void (*TickCb)();
int32_t TickOn;
int32_t ToNextStep;

// Sample buffers of closed banks that effect voices still play.
static uint8_t *CloseQueue[8];

static std::recursive_mutex EngineLock;

void audio_lock()
{
    EngineLock.lock();
}

void audio_unlock()
{
    EngineLock.unlock();
}

namespace {
void bank_free(SoundBank *b)
{
    std::free(b->tones);
    std::free(b->samples);
    std::memset(b, 0, sizeof *b);
}

int voice_reads(const uint8_t *buffer)
{
    for (int i = 0; i < ENGINE_VOICES; i++)
        if (Voices[i].state != V_OFF && Voices[i].data == buffer)
            return 1;
    return 0;
}

// Checks a VAB header of `bytes` bytes and fills the record from it: 1, or 0 with the reason.
int bank_from_header(SoundBank *b, const uint8_t *h, int32_t bytes, const char **why)
{
    if (!h || bytes < VAB_TONE_TABLE) {
        *why = "its header is cut short";
        return 0;
    }
    if (std::memcmp(h, "pBAV", 4) != 0) {
        *why = "it is no VAB bank";
        return 0;
    }
    int32_t programs = read_u16(h + VAB_PROGRAMS), waves = read_u16(h + VAB_WAVES);
    if (programs > 128) {
        *why = "it has more than 128 programs";
        return 0;
    }
    int32_t tone_bytes = programs * PROGRAM_TONES * TONE_BYTES;
    if (bytes < VAB_TONE_TABLE + tone_bytes + VAB_SIZE_TABLE_BYTES) {
        *why = "its tone or waveform tables are cut short";
        return 0;
    }
    if (waves > MAX_WAVES)
        waves = MAX_WAVES;
    uint8_t *tones = (uint8_t *)std::calloc(1, programs ? tone_bytes : PROGRAM_TONES * TONE_BYTES);
    std::memset(b, 0, sizeof *b);
    b->in_use = 1;
    b->program_count = programs;
    b->wave_count = waves;
    b->master = h[VAB_MASTER];
    std::memcpy(b->programs, h + VAB_PROGRAM_TABLE, sizeof b->programs);
    b->tones = tones; // a failed allocation leaves the bank without tones: its notes can't start
    if (tones)
        std::memcpy(tones, h + VAB_TONE_TABLE, (size_t)tone_bytes);
    const uint8_t *sizes = h + VAB_TONE_TABLE + tone_bytes;
    // The size table has 256 entries and entry 0 is not a waveform's, so a 256th waveform has
    // no size in it: it is taken as empty rather than read from past the table.
    for (int32_t w = 1; w <= waves; w++)
        b->wave_end[w] = b->wave_end[w - 1] + (w < 256 ? read_u16(sizes + 2 * w) * 8 : 0);
    b->expected = b->wave_end[waves];
    return 1;
}
} // namespace

// A slot in use is refused rather than opened over: voices may still read its samples.
int32_t audio_bank_open(const uint8_t *header, int32_t bytes, int32_t slot)
{
    EngineLocked lock;
    if (slot & 0x8000) {
        slot = -1;
        for (int32_t i = 0; i < BANK_SLOTS && slot < 0; i++)
            if (!Banks[i].in_use)
                slot = i;
        if (slot < 0)
            return -1;
    }
    if (slot < 0 || slot >= BANK_SLOTS)
        return -1;
    if (Banks[slot].in_use) {
        std::printf("sound: bank slot %d is still open\n", slot);
        return -1;
    }
    bank_free(&Heard[slot]);
    const char *why = nullptr;
    SoundBank b;
    if (!bank_from_header(&b, header, bytes, &why)) {
        std::printf("sound: a bank was refused: %s\n", why);
        return -1;
    }
    Banks[slot] = b;
    return slot;
}

int32_t audio_bank_load(const uint8_t *body, int32_t bytes, int32_t slot)
{
    EngineLocked lock;
    if (slot < 0 || slot >= BANK_SLOTS || !Banks[slot].in_use)
        return -1;
    SoundBank *b = &Banks[slot];
    if (!body || bytes < b->expected) {
        std::printf("sound: bank %d's samples were refused: %d bytes where its waveforms need %d\n", slot,
                    bytes, b->expected);
        return -1;
    }
    std::free(b->samples);
    b->held = 0;
    b->samples = (uint8_t *)std::malloc(b->expected > 0 ? (size_t)b->expected : 1);
    if (!b->samples)
        return -1;
    std::memcpy(b->samples, body, (size_t)b->expected);
    b->held = b->expected;
    return slot;
}

void heard_close(int32_t slot)
{
    bank_free(&Heard[slot]);
}

void audio_bank_heard(int32_t slot, const uint8_t *header, int32_t header_bytes, const uint8_t *body,
                      int32_t body_bytes)
{
    EngineLocked lock;
    if (slot < 0 || slot >= BANK_SLOTS)
        return;
    heard_close(slot);
    if (!header || !body || !Banks[slot].in_use)
        return;
    SoundBank v;
    const char *why = nullptr;
    if (!bank_from_header(&v, header, header_bytes, &why))
        return;
    if (v.program_count != Banks[slot].program_count || v.wave_count != Banks[slot].wave_count ||
        body_bytes < v.expected || !v.tones) {
        std::free(v.tones);
        return;
    }
    v.samples = (uint8_t *)std::malloc(v.expected > 0 ? (size_t)v.expected : 1);
    if (!v.samples) {
        std::free(v.tones);
        return;
    }
    std::memcpy(v.samples, body, (size_t)v.expected);
    v.held = v.expected;
    Heard[slot] = v; // in use (set by bank_from_header) only now that it is whole
}

void audio_bank_close(int32_t slot)
{
    EngineLocked lock;
    if (slot < 0 || slot >= BANK_SLOTS)
        return;
    SoundBank *b = &Banks[slot];
    uint8_t *samples = b->samples;
    for (int i = 0; i < ENGINE_VOICES; i++)
        if (Voices[i].state != V_OFF && samples && Voices[i].data == samples && Voices[i].song >= 0)
            Voices[i].state = V_OFF;
    Seqs[slot].open = Seqs[slot].playing = 0;
    heard_close(slot);
    b->samples = nullptr;
    bank_free(b);
    for (uint8_t *&q : CloseQueue)
        if (q && !voice_reads(q)) {
            std::free(q);
            q = nullptr;
        }
    if (!samples)
        return;
    if (!voice_reads(samples)) {
        std::free(samples);
        return;
    }
    for (uint8_t *&q : CloseQueue)
        if (!q) {
            q = samples;
            return;
        }
    for (int i = 0; i < ENGINE_VOICES; i++)
        if (Voices[i].data == samples)
            Voices[i].state = V_OFF;
    std::free(samples);
}

int32_t audio_bank_program(int32_t slot, int32_t program, uint8_t *out)
{
    if (slot < 0 || slot >= BANK_SLOTS || program < 0 || program > 127 || !Banks[slot].in_use)
        return -1;
    std::memcpy(out, Banks[slot].programs[program], PROGRAM_BYTES);
    return 0;
}

int32_t audio_bank_tone(int32_t slot, int32_t program, int32_t tone, uint8_t *out)
{
    const SoundBank *b = slot >= 0 && slot < BANK_SLOTS ? &Banks[slot] : nullptr;
    if (!b || !b->in_use || !b->tones || program < 0 || program >= b->program_count || tone < 0 || tone > 15)
        return -1;
    std::memcpy(out, b->tones + (program * PROGRAM_TONES + tone) * TONE_BYTES, TONE_BYTES);
    return 0;
}

void audio_reset()
{
    EngineLocked lock;
    for (int32_t i = 0; i < BANK_SLOTS; i++)
        if (Banks[i].in_use)
            audio_bank_close(i);
    audio_voices_all_off();
}

void audio_restart()
{
    host_trace("audio_restart");
    EngineLocked lock;
    for (int32_t i = 0; i < SONG_SLOTS; i++)
        if (Seqs[i].open)
            audio_song_close(i);
    audio_reset();
    // Closed banks' buffers still queued: no voice plays them once every voice is off.
    for (uint8_t *&q : CloseQueue) {
        std::free(q);
        q = nullptr;
    }
    for (int32_t i = 0; i < BANK_SLOTS; i++) {
        bank_free(&Banks[i]);
        bank_free(&Heard[i]);
    }
    std::memset(Voices, 0, sizeof Voices);
    std::memset(VoiceGen, 0, sizeof VoiceGen);
    std::memset(Seqs, 0, sizeof Seqs);
    reverb_reset();
    VoiceMask = 0;
    Mono = Mute = 0;
    TickCb = nullptr;
    TickOn = 0;
    ToNextStep = 0;
    RecordingFrac = 0;
}

void audio_start(void (*tick)())
{
    TickCb = tick;
    TickOn = 1;
}

void audio_stop()
{
    TickOn = 0;
}

// The mix reads both switches on the device's thread: set under the lock, so that the write
// never races with it.
void audio_set_mono(int32_t on)
{
    EngineLocked lock;
    Mono = on;
}

void audio_set_mute(int32_t on)
{
    EngineLocked lock;
    Mute = on;
}

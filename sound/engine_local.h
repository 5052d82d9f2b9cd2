// The sound engine's records, shared by its files (engine*.cpp, mix*.cpp). Not for the game.
#pragma once
#include <cstdint>

#include "game/core/bytes.h"
#include "sound/engine.h"

constexpr int32_t BANK_SLOTS = 16;
constexpr int32_t EFFECT_VOICES = 24;
constexpr int32_t SONG_VOICES = 24;
constexpr int32_t ENGINE_VOICES = 48;  // effects 0..23, song notes 24..47
constexpr int32_t HEARD_VOICES = 16;   // language voices, after the engine's 48
constexpr int32_t ALL_VOICES = 64;
constexpr int32_t SONG_SLOTS = 16;
constexpr int32_t MAX_WAVES = 256;
constexpr int32_t TONE_BYTES = 32;
constexpr int32_t PROGRAM_BYTES = 16;
constexpr int32_t PROGRAM_TONES = 16;

// VAB header fields as read.
constexpr int32_t VAB_PROGRAMS = 18;     // u16
constexpr int32_t VAB_WAVES = 22;        // u16
constexpr int32_t VAB_MASTER = 24;       // u8
constexpr int32_t VAB_PROGRAM_TABLE = 32;
constexpr int32_t VAB_TONE_TABLE = 2080;
constexpr int32_t VAB_SIZE_TABLE_BYTES = 512;
// Program record: tone count, volume, pan. Tone record fields.
constexpr int32_t PRG_TONES = 0, PRG_VOLUME = 1, PRG_PAN = 4;
constexpr int32_t TONE_MODE = 1, TONE_VOLUME = 2, TONE_PAN = 3, TONE_CENTRE = 4, TONE_FINE = 5;
constexpr int32_t TONE_LOW_KEY = 6, TONE_HIGH_KEY = 7, TONE_BEND_DOWN = 12, TONE_BEND_UP = 13;
constexpr int32_t TONE_ADSR1 = 16, TONE_ADSR2 = 18, TONE_WAVE = 22;

struct SoundBank {
    int32_t in_use;
    uint8_t programs[128][PROGRAM_BYTES];
    uint8_t *tones;            // program count * 16 records of 32 bytes (one program's room when 0)
    int32_t program_count;
    int32_t wave_count;        // at most 256
    int32_t master;
    int32_t wave_end[MAX_WAVES + 1]; // waveform w occupies [wave_end[w - 1], wave_end[w])
    uint8_t *samples;
    int32_t expected;          // wave_end[wave_count]
    int32_t held;
};

enum VoiceState : int32_t { V_OFF = 0, V_ATTACK = 1, V_DECAY = 2, V_SUSTAIN = 3, V_RELEASE = 4 };

struct MixVoice {
    int32_t state;
    const uint8_t *data;
    uint32_t pos, end, loop;   // byte offsets into data
    int32_t step;              // 4096 = one sample per output frame, at most 16383
    uint32_t counter;          // 12 bits of fraction
    int16_t decoded[28];
    int16_t hist[4];           // interpolation history, oldest first
    int32_t s1, s2;            // decoder history
    int32_t index;             // next decoded sample; 28 = block used up
    int32_t end_flag;
    int32_t env_level, env_counter;
    int32_t cur_l, cur_r, target_l, target_r;
    int32_t adsr1, adsr2;
    int32_t centre, fine, bend_down, bend_up;
    int32_t base_volume;
    int32_t tone_pan, program_pan;
    int32_t song, channel, key, velocity;
    int32_t reverb;
    int32_t replaced;
};

struct SongChannel {
    int32_t program, volume, pan, bend, nrpn;
};

struct SongPlayer {
    int32_t open, playing;
    int32_t bank;
    const uint8_t *data;       // the caller's; size bytes long
    uint32_t size;
    uint32_t pos;              // read position
    int32_t loop;              // loop start, -1 none
    int32_t loops_left, forever, plays_left;
    int32_t resolution;
    double tempo;              // microseconds per quarter note
    double ticks;              // until the next event; due at 0 or below
    int32_t status;
    int32_t vol_l, vol_r;
    SongChannel channels[16];
    int32_t fade_ticks;
    double fade_step, fade_level;
    int32_t ramp_ticks;
    double ramp_step, bpm;
};

extern SoundBank Banks[BANK_SLOTS];
extern SoundBank Heard[BANK_SLOTS];
extern MixVoice Voices[ALL_VOICES]; // 48..63 are the language voices (HeardVoices)
extern SongPlayer Seqs[SONG_SLOTS];
extern uint32_t VoiceMask;
extern int32_t VoiceGen[EFFECT_VOICES];
extern uint32_t HeardRoom[HEARD_VOICES];
extern uint8_t *HeardOwn[HEARD_VOICES];
extern int32_t HeardOwner[HEARD_VOICES];
extern int32_t HeardGen[HEARD_VOICES];
extern int32_t Mono, Mute;
extern void (*TickCb)();
extern int32_t TickOn;
extern int32_t ToNextStep;
extern uint16_t RecordingFrac;

inline MixVoice *HeardVoices()
{
    return Voices + ENGINE_VOICES;
}
// The engine's lock held for a scope: what the game calls and the mix never run at once.
struct EngineLocked {
    EngineLocked() { audio_lock(); }
    ~EngineLocked() { audio_unlock(); }
    EngineLocked(const EngineLocked &) = delete;
    EngineLocked &operator=(const EngineLocked &) = delete;
};

void heard_close(int32_t slot);

// Voices (engine_voice.cpp).
int start_voice(MixVoice *v, const SoundBank *bank, int32_t program, int32_t tone);
int32_t note_step(int32_t centre, int32_t tuning, int32_t note, int32_t fine);
void apply_pan(int32_t pan, int32_t *l, int32_t *r);
void voice_release(MixVoice *v);

// Songs (engine_song.cpp).
void rewind_seq(SongPlayer *s);
void update_voice_volume(MixVoice *v, const SongPlayer *s);
void song_release_voices(int32_t slot);
void sequencer_tick();

// The mix (mix.cpp, mix_reverb.cpp).
void reverb_clear();
void reverb_reset();
void reverb_frame(float in_l, float in_r, int32_t *out_l, int32_t *out_r);
void reverb_snapshot(int32_t *type, float *depth_l, float *depth_r);
void reverb_restore(int32_t type, float depth_l, float depth_r);
extern const int16_t Gauss[512];
extern const uint16_t ReverbPresets[9][32];

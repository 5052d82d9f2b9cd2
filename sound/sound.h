// The game's sound effects: 24 effect instances keyed on in the sound engine, followed by the
// listener (the main camera) for distance and stereo, muted by the pause menu.
//
// Effects
//   PlaySfx (number, owner, position, volume, pitch, flags) -> instance, or null: number with
//                            bit 15 set, an extra hero's sound, no sound loaded for it, or all 24
//                            busy (then an owner's older instance is left as it was). owner: the
//                            caller's slot (an instance already there is stopped first; the
//                            position is followed live); position without owner is copied.
//                            Volume 0..4096; pitch note * 128 + fine (7680 as recorded). Keyed
//                            on at the next sfx_update_all.
//   StopSfx (instance or null)   clears the owner's slot, keys off, frees
//   sfx_set_pitch (instance or null, pitch)   at the next update
//   sfx_update_all ()        once per step: uploads, voice states, listener; keys new instances
//                            on, follows positions, frees the ended ones
//   sfx_delete_all (), sfx_pause_all (), sfx_resume_all (), sfx_all_off ()
//   sfx_position_volume (position) -> left | right << 16 (0..4096 each)
//   sfx_distance_volume (view, curve) -> 0..4096
//   view_project (point, object, view out, screen out), view_project_volume (point, object),
//   sfx_pan (screen x, volume) -> left | right << 16
// Key-on records (the instances' engine voices)
//   sfx_key_on (record, number, pitch, left, right) -> voice or -1, sfx_key_off (record),
//   sfx_change_pitch (record, pitch), sfx_set_voice_volume (record, left, right)
// Pool
//   sfx_pool_init ()         all 24 free in pool order, none active
// State the fingerprint hashes
//   AudioVoiceStates         the engine's 24 voice states as of this step's update
//
// Game thread only; every engine call takes the engine's lock itself.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct SfxKeyOn {
    int32_t voice;         // -1 once keyed off
    const uint8_t *entry;  // the sound's SfxTable entry
};

enum : uint32_t { SFX_PITCH = 1, SFX_MUTED = 2, SFX_UNMUTE = 4, SFX_VOLUME = 8 };

struct SfxInstance {
    SfxInstance **owner;
    LongVector copied;
    const LongVector *position;
    SfxInstance *prev, *next;
    uint32_t flags;
    int32_t volume, pitch;
    int32_t voice;         // returned by the key-on; -1 until keyed on or when it failed
    SfxKeyOn key;
    int32_t sound;
};
typedef SfxInstance SfxVoice; // the name older callers use

constexpr int32_t SFX_INSTANCES = 24;
constexpr int32_t SFX_SOUNDS = 2001;

struct SfxPool {
    SfxInstance records[SFX_INSTANCES];
    SfxInstance *free_head, *active_head;
};

extern SfxPool SfxVoicePool;
extern uint8_t SfxTable[SFX_SOUNDS][2]; // bank; program * 16 + tone (0xFF: no sound)
extern uint32_t SfxVoiceMask;
extern uint8_t AudioVoiceStates[24];
extern const int32_t SfxDistanceCurve[6];
extern int32_t SfxLastAsked; // the last sound number PlaySfx was asked for, -1 before any

SfxInstance *PlaySfx(int32_t number, SfxInstance **owner, const LongVector *position, int32_t volume,
                     int32_t pitch, int32_t flags);
void StopSfx(SfxInstance *sfx);
void sfx_set_pitch(SfxInstance *sfx, int32_t pitch);
void sfx_update_all();
void sfx_delete_all();
void sfx_pause_all();
void sfx_resume_all();
void sfx_all_off();
void sfx_pool_init();

int32_t sfx_key_on(SfxKeyOn *key, int32_t number, int32_t pitch, int32_t left, int32_t right);
void sfx_key_off(SfxKeyOn *key);
void sfx_change_pitch(SfxKeyOn *key, int32_t pitch);
void sfx_set_voice_volume(SfxKeyOn *key, int32_t left, int32_t right);

uint32_t sfx_position_volume(const LongVector *position);
int32_t sfx_distance_volume(const LongVector *view, const int32_t *curve);
void view_project(const LongVector *point, const LongVector *object, LongVector *view, uint32_t *screen);
int32_t view_project_volume(const LongVector *point, const LongVector *object);
uint32_t sfx_pan(int32_t screen_x, int32_t volume);

// The rest of the game's sound interface: the music, bank loading and the sound system's life.
#include "sound/engine.h"
#include "sound/music.h"
#include "sound/vab.h"

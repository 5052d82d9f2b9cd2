// Script effects: a game object that plays the model and emitter tracks of a
// timed script (game/script.h) on the sub-objects of its own main engine, with
// its own clock in 24.8 frames, a rate and a repeat count, instead of running
// a Script. Levels place them through triggers; mode code creates them at run
// time, fills the effect record and runs the init again. The object types
// 0x1605 and 0x020D both use InitScriptFX and PlotScriptFX.
//
// Records
//   ScriptFxRecord     the object's data extension (type 0x10000000, 1232 bytes): script
//                      number, sub-object count, time, rate, end frame, flags, repeats, 16
//                      track records, track count, model entry, depth value, size (256 the
//                      script's own; the engine is scaled by size / 256)
//   ScriptFxTrack      one track's record (72 bytes); an emitter's two blocks (particle
//                      states, rates) are low main-heap blocks owned by its two fields
// Object type
//   InitScriptFX (object)   the type's init: once at creation, and again after a creator
//                      without a trigger has filled the record. Kills the object when the
//                      script can't be set up (no engine, no record, no entry, a number out
//                      of range, more than 16 or no tracks, too few sub-objects, a model
//                      track without keys, no room for an emitter's blocks). An entry
//                      without a model block leaves a placed effect idle and kills one
//                      made at run time (it could never end)
//   PlotScriptFX (object)   the type's per-frame function. Ends the step at once when the
//                      effect kills its object (repeats spent, an emitter done)
//   KillScriptFx (engine)   the engine's release: every track's blocks, then
//                      eng_release_subs_sfx
// Helpers
//   UpdateFxEmitter (record, first, track, state) -> the sub-object after the particles
//                      one step of an emitter; *state 1 in: the effect's end (all particles
//                      die); 2 out: the last emission frame was reached
//   emit_script_particle (sub, block, state, rates, track)   emit_particle and its rates
//   script_track_keys (entry, track), script_track_data (entry, track)
//                      the record's track + 36 (the keys) and + 20 (the emission block),
//                      or null
//   ScriptFxOn         level 44 sets it once an effect has run through; effects then freeze
//
// Messages go to standard output (the log): "script dbase NULL (probably not loaded)\n",
// "requested script %d out of range\n", "must define more than one keyframe\n".
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/engine.h"
#include "game/objects/nas.h"
#include "game/script/script.h"

struct DbaseEntry;

enum : uint32_t {
    EXT_SCRIPT_FX = 0x10000000,
    SCRIPT_FX_TYPE = 0x1605,
    SCRIPT_FX_TYPE_COMMON = 0x020D,
};

// Effect flags.
enum : uint32_t {
    FX_REPEATS = 0x01,    // a limited number of repeats
    FX_OWN_MODEL = 0x04,  // keep the model the creator set on the engine's first sub-object
    FX_QUATERNION = 0x08, // rotate by quaternions (else by angles)
};

// The rate block of an emitter track (48 bytes).
struct ScriptFxRates {
    int32_t fade_in, fade_out, grow, shrink;
    int32_t emitting;     // particles emitted in this step (cleared before each step's emission)
    int32_t spare[5];
    SubObject *after;     // the first sub-object after the emitter's particles
};
static_assert(sizeof(ScriptFxRates) == 48, "a rate block is 48 bytes");

struct ScriptFxTrack {
    int32_t type;         // TRACK_MODEL or TRACK_EMITTER (others are kept but not played)
    int32_t number;
    int32_t key;          // current key
    int32_t key_count;
    uint8_t *keys;        // looked up again each step: the model block moves
    int32_t x, y, z;      // the engine's position at set-up
    int32_t end;          // the track's end frame
    int32_t script;
    int32_t particles;    // emitters: the particles set up (a spare word in the console's record)
    int32_t emitted;
    ParticleState *state; // owned low block, null when none
    ScriptFxRates *rates; // owned low block, null when none
};
static_assert(sizeof(ScriptFxTrack) == 72, "a track record is 72 bytes");

constexpr int32_t SCRIPT_FX_TRACKS = 16;

struct ScriptFxRecord {
    NasExtension header;  // EXT_SCRIPT_FX
    int32_t script;
    int32_t sub_count;
    int32_t time;         // 24.8 frames
    int32_t rate;         // added each step; 256 = one frame a step
    int32_t end;          // the end frame of the last track set up
    uint32_t flags;       // FX_*
    int32_t repeats;
    int32_t repeat_limit;
    ScriptFxTrack tracks[SCRIPT_FX_TRACKS];
    int32_t track_count;
    DbaseEntry *model;    // the entry whose model block holds the script
    int32_t depth;        // given to every sub-object's depth offset
    int32_t size;         // 256 the script's own size (0 taken as 256): the engine's scale / 16
};
static_assert(sizeof(ScriptFxRecord) == 1232, "an effect record is 1232 bytes");

extern int32_t ScriptFxOn;

void InitScriptFX(NasObject *object);
void PlotScriptFX(NasObject *object);
void KillScriptFx(EngineRecord *engine);
SubObject *UpdateFxEmitter(ScriptFxRecord *record, SubObject *first, ScriptFxTrack *track, int32_t *state);
void emit_script_particle(SubObject *sub, const EmissionBlock *block, ParticleState *state, ScriptFxRates *rates,
                          const ScriptFxTrack *track);
uint8_t *script_track_keys(DbaseEntry *entry, const ScriptFxTrack *track);
uint8_t *script_track_data(DbaseEntry *entry, const ScriptFxTrack *track);

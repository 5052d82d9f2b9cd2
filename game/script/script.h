// Timed scripts: cut-scenes, loading scenes, scripted effects and menu
// decorations, kept as sets of keyed tracks inside a model block of the asset
// database and played on a common 16.16 frame clock.
//
// A running script is a Script; each of its tracks runs in a ScriptThread
// whose type (model, emitter, camera, entity, fade, sub) picks its row of
// ScriptCommands. Scripts run free (on the active list, stepped by
// scripts_update and drawn by scripts_render) or inside a sub-object, which
// steps its script each time it is drawn (sub_play_script).
//
// Script data comes from model files that a mod may replace: the script
// table, every header, track and key is checked against the model's block
// (game/span.h) each time it is read; a script, track or key that doesn't fit
// is missing (play_script refuses, a track is skipped or holds still). The
// model block moves with compaction, so nothing keeps a pointer into it from
// one step to the next: threads look their track up again by number.
//
// Pools (laid out in the main heap; the heap being laid again forgets them)
//   init_scripts (scripts, threads)   both pools, free lists chained, no active script,
//                                     ScriptTimeStep = 0x10000; a count of 0 (or no room)
//                                     gives an empty pool
//   scripts_release ()                ends every active script, frees both pools
//   script_alloc () -> script         a free Script pushed in front of the active list; null none
//   script_unlink (script)            off the active list, onto the free list
//   script_thread_alloc (head)        a free thread pushed in front of the script's threads;
//                                     null none
//   script_list_pop () / script_list_push (thread)   the free thread list
// Playing
//   play_script (dbase, n, matrix, position, flags, handle) -> script
//                                     script n on a free Script placed by the matrix and
//                                     position, stepped once; null without the model block,
//                                     script n or a free Script. handle (may be null) holds
//                                     the script while it runs and null once it ends.
//   script_attach (dbase, n, script, flags, handle)   the same on the caller's own record,
//                                     which is not put on the active list; returns script
//   sub_play_script (dbase, n, sub, flags)   script n played inside a sub-object, whose draw
//                                     and release become plot_script_nas / kill_nas_script
//   update_script (script) / update_script_head (head)
//                                     one step; 0 when it ended and freed its threads
//                                     (SCRIPT_FREE_AT_END), else 1
//   scripts_update ()                 steps every active script; those that end go free
//   scripts_render ()                 draws every active script
//   render_script (script, view)      draws one script with the given view (null: its own)
//   scripts_kill_all ()               ends every active script at once
//   kill_script (script)              ends a pooled script at once and frees it
//   kill_script_threads (script)      ends a script's threads only (script_attach records)
//   plot_script_nas (sub, matrix, flags), kill_nas_script (sub)
//                                     draw and release of a sub-object that plays a script
// The camera
//   ScriptCamera                      how the scenes' camera tracks drive the level's camera
//                                     (MainCamera), filled at start-up (game/front/frontscreens.h);
//                                     while a slot is null a camera track moves no camera:
//     frame (projection)              a track's frame: view offsets and distance 0, its projection
//     place (eye, pitch, heading)     the key's eye and the angles toward its target
// Particles (shared with the script effects)
//   emit_particle (sub, state, block)     starts one particle from an emission block
//   vel_update (sub, block, state)        moves and ages one live particle; clears its
//                                         SUB_VISIBLE when it outlives the block's life
// Track lookup (each result lies in the model block with its type's fixed part)
//   get_script_header (dbase, n)      script n's header, or null
//   get_script_track (dbase, n, i)    track i of script n, or null (also for unknown types)
//   offset_table_entry (span, header, i)   track i of a header within span, or null
//   script_track_at (script, i)       track i when the script's frame lies in its frames
//   find_range (span, keys, frame, stride)   the key whose [start, start + length) holds
//                                     frame, else the final key (length 0); null when the
//                                     keys run out of the block first
//   find_range_24 / find_range_1c / find_range_30 (span, track, frame)
//                                     the same for model, camera and entity tracks
// Interpolation (bit-exact fixed point; q are x, y, z, w in 4.12, t in 4096ths)
//   quat_slerp (q1, q2, t, out), quat_slerp_frac (q1, q2, out, count, step)
//   quat_slerp_ex (q1, q2, t, out, slerp), quat_slerp_ex_frac (q1, q2, out, count, step, slerp)
//                                     slerp: a key's {spare, angle, 2^24 / sine of the angle}
//   interp3, interp3_s16, lerp_angles3  three interp / lerp_angle values
//   interp_window (a, b, rise, hold_end, fall_end, step)
//   cos_interp (x)                    table sine of x >> 16
//   cos_half (x)                      table sine of x / 2 (the mean of two neighbours for odd x)
//
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/engine.h"
#include "game/core/geometry.h"
#include "game/core/span.h"
#include "render/layer/subobject.h"

struct DbaseEntry;
struct Script;
struct ScriptThread;

// Script flags.
enum : uint32_t {
    SCRIPT_LOOP = 0x02,        // back to the start frame at the end (the fraction stays)
    SCRIPT_FREE_AT_END = 0x04, // end and free the script at the end
    SCRIPT_HOLD = 0x08,        // hold the last frame at the end
    SCRIPT_ENDED = 0x10,       // set once the end was reached
};

// Track types.
enum : int32_t {
    TRACK_MODEL = 0,
    TRACK_EMITTER = 1,
    TRACK_CAMERA = 2,
    TRACK_ENTITY = 3,
    TRACK_FADE = 4,
    TRACK_SUB = 5,
    TRACK_TYPES = 6,
};

// Script data offsets (bytes).
enum : uint32_t {
    MODEL_SCRIPT_COUNT = 0x48, // i32 number of scripts
    MODEL_SCRIPTS = 0x4C,      // i32 offset, counted from here, of the script table
    SCRIPT_TRACK_COUNT = 0x00,
    SCRIPT_SUB_COUNT = 0x04,   // sub-objects the script's effect form needs
    SCRIPT_END = 0x08,
    SCRIPT_START = 0x0C,       // i16
    SCRIPT_TRACKS = 0x1C,      // i32 self-relative offsets of the tracks
    TRACK_TYPE = 0x00,
    TRACK_FIRST = 0x04,        // first and last frame, inclusive
    TRACK_LAST = 0x08,
    TRACK_END = 0x0C,          // end frame as the script effects read it
    TRACK_KEY_COUNT = 0x10,    // key count as the script effects read it
    TRACK_EMISSION = 0x14,     // emitter tracks: the emission block
    MODEL_KEY_BYTES = 80,
    ENTITY_KEY_BYTES = 76,
    CAMERA_KEY_BYTES = 40,
    MODEL_KEYS = 0x24,
    CAMERA_KEYS = 0x1C,
    ENTITY_KEYS = 0x30,
};

// The first fields of a script: the part that a sub-object playing a script
// holds in place of its fields from `model` on.
struct ScriptHead {
    DbaseEntry *dbase;        // the entry whose model block holds the script
    int32_t number;           // the script's number in that block
    ScriptThread *threads;    // in reverse track order
    int32_t time;             // 16.16 frames
    int32_t end;              // end frame
    uint32_t flags;           // SCRIPT_*
    Script **handle;          // the caller's slot, or null
};
static_assert(sizeof(ScriptHead) == 48, "a script's first seven fields are 48 bytes");
static_assert(offsetof(SubObject, model) + sizeof(ScriptHead) <= sizeof(SubObject),
              "a sub-object holds a script's first fields from its model field on");

// A draw transform in the engine's form (flags, position, RotScale).
struct ScriptXform {
    uint32_t flags;           // 0x8000
    LongVector position;
    RotScale rs;              // the matrix as given, ROT_NONE, scaling off
};

struct Script {
    ScriptHead head;
    ScriptXform xform;
    uint8_t spare[12];
    Script *prev;             // the active list
    Script *next;             // the active list, or the free list
};
static_assert(sizeof(Script) == 160, "a script is 160 bytes");

// One particle's state: 40 bytes.
struct ParticleState {
    int32_t age;              // steps since it was emitted
    int32_t spare;
    int32_t vx, vy, vz;       // 24.8
    int32_t spare_words[5];
};
static_assert(sizeof(ParticleState) == 40, "a particle state is 40 bytes");

struct EmitterThread {
    int32_t count;            // particle sub-objects taken
    SubObject *first, *last;  // the particles, a bare list from the sub pool
    ParticleState *state;     // count states, a low main-heap block owned by this slot
    int32_t budget;           // particles left to emit
};

struct FadeThread {
    int32_t first_level, last_level;
};

struct ScriptThread {
    int32_t track;            // track number in the script
    int32_t type;             // TRACK_*
    union {
        SubObject sub;        // model, entity and sub threads
        EmitterThread emitter;
        FadeThread fade;
    };
    int32_t entity;           // -1 for entity threads
    ScriptThread *next;       // the script's threads, or the free list
};
static_assert(sizeof(ScriptThread) == 232, "a script thread is 232 bytes");

// The emission block: an emitter track from TRACK_EMISSION on, read as i32
// words (the effects of script effects use the same block).
struct EmissionBlock {
    int32_t flags;            // read by the script effects only
    int32_t origin[3];        // relative to the script
    int32_t count;            // particle sub-objects, and the budget at the first frame
    int32_t per_step;
    int32_t life;             // steps
    int32_t last_emit;        // last frame at which particles are emitted
    int32_t speed_low, speed_high;
    int32_t frame;            // low 16 bits: the particles' model frame
    int32_t radius;
    int32_t heading_low, heading_high;
    int32_t vertical_low, vertical_high;
    int32_t accel_x, damp_x;  // damping in 256ths, 256 none
    int32_t accel_y, damp_y;
    int32_t accel_z, damp_z;
    int32_t fade_in, fade_out;
    int32_t grow_in, shrink;
    int32_t spin;             // per step; non-zero also gives a random start angle
    int32_t continuous;       // emit even after the budget is spent
};
static_assert(sizeof(EmissionBlock) == 0x70, "the emission block is 112 bytes");

struct ScriptCommandRow {
    ScriptThread *(*init)(const uint8_t *track, ScriptHead *script, int32_t number);
    void (*update)(ScriptThread *thread, ScriptHead *script);
    void (*render)(ScriptThread *thread, const Matrix *view);
    void (*kill)(ScriptThread *thread, ScriptHead *script);
};
extern const ScriptCommandRow ScriptCommands[TRACK_TYPES];
struct ScriptCameraCalls {
    void (*frame)(int32_t projection);
    void (*place)(const LongVector *eye, int16_t pitch, int16_t heading);
};
extern ScriptCameraCalls ScriptCamera;

extern Script *ScriptPool;
extern ScriptThread *ScriptThreadPool;
extern Script *free_scripts;
extern Script *active_scripts;
extern ScriptThread *ScriptList;     // free threads
extern int32_t ScriptTimeStep;       // 16.16 frames a step
extern int32_t ScriptFade;           // of the script being stepped or drawn: 0 none, 4096 full
extern DbaseEntry *ScriptTrackDbase; // the last track looked up
extern int32_t ScriptTrackIndex;
extern ScriptThread *ScriptTrackThread;

void init_scripts(int32_t scripts, int32_t threads);
void scripts_release();
Script *script_alloc();
void script_unlink(Script *script);
ScriptThread *script_thread_alloc(ScriptHead *script);
ScriptThread *script_list_pop();
void script_list_push(ScriptThread *thread);

Script *play_script(DbaseEntry *dbase, int32_t n, const Matrix *matrix, const LongVector *position, uint32_t flags,
                    Script **handle);
Script *script_attach(DbaseEntry *dbase, int32_t n, Script *script, uint32_t flags, Script **handle);
void sub_play_script(DbaseEntry *dbase, int32_t n, SubObject *sub, uint32_t flags);
int32_t update_script(Script *script);
int32_t update_script_head(ScriptHead *script);
void scripts_update();
void scripts_render();
void render_script(Script *script, const Matrix *view);
void scripts_kill_all();
void kill_script(Script *script);
void kill_script_threads(Script *script);
void kill_script_head_threads(ScriptHead *script);
void plot_script_nas(SubObject *sub, const Matrix *matrix, uint32_t flags);
void kill_nas_script(SubObject *sub);

void emit_particle(SubObject *sub, ParticleState *state, const EmissionBlock *block);
void vel_update(SubObject *sub, const EmissionBlock *block, ParticleState *state);
// The emission block of an emitter track (which must lie in its block), copied out.
EmissionBlock emission_block(const uint8_t *track);

uint8_t *get_script_header(DbaseEntry *dbase, int32_t n);
uint8_t *get_script_track(DbaseEntry *dbase, int32_t n, int32_t i);
uint8_t *offset_table_entry(const BlockSpan *span, const uint8_t *header, int32_t i);
uint8_t *script_track_at(ScriptHead *script, int32_t i);
uint8_t *find_range(const BlockSpan *span, const uint8_t *keys, int32_t frame, uint32_t stride);
uint8_t *find_range_24(const BlockSpan *span, const uint8_t *track, int32_t frame);
uint8_t *find_range_1c(const BlockSpan *span, const uint8_t *track, int32_t frame);
uint8_t *find_range_30(const BlockSpan *span, const uint8_t *track, int32_t frame);

void quat_slerp(const int32_t q1[4], const int32_t q2[4], int32_t t, int32_t out[4]);
void quat_slerp_frac(const int32_t q1[4], const int32_t q2[4], int32_t out[4], int32_t count, int32_t step);
void quat_slerp_ex(const int32_t q1[4], const int32_t q2[4], int32_t t, int32_t out[4], const int32_t slerp[3]);
void quat_slerp_ex_frac(const int32_t q1[4], const int32_t q2[4], int32_t out[4], int32_t count, int32_t step,
                        const int32_t slerp[3]);
void interp3(const int32_t a[3], const int32_t b[3], int32_t count, int32_t step, int32_t out[3]);
void interp3_s16(const int32_t a[3], const int32_t b[3], int32_t count, int32_t step, int16_t out[3]);
void lerp_angles3(const int32_t a[3], const int32_t b[3], int32_t count, int32_t step, int16_t out[3]);
int32_t interp_window(int32_t a, int32_t b, int32_t rise, int32_t hold_end, int32_t fall_end, int32_t step);
int32_t cos_interp(int32_t x);
int32_t cos_half(int32_t x);

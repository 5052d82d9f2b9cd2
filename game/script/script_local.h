// What the timed script's files share: checked reads of script data, the
// taking of a thread and the thread players (with game/maths.h's wrapping
// arithmetic).
#pragma once
#include <cstdint>

#include "game/core/maths.h"
#include "game/script/script.h"
#include "game/core/span.h"

// A track found again by its script and number, with the block it lies in.
struct TrackRef {
    BlockSpan span;
    uint8_t *track; // null when missing
};

// Bytes of each type's fixed part, before its keys.
extern const uint32_t TrackFixedBytes[TRACK_TYPES];

// Track i of the script, with its fixed part inside the block; track = null when missing.
TrackRef script_track_ref(DbaseEntry *dbase, int32_t n, int32_t i);

inline int32_t rd32(const uint8_t *p, uint32_t at) { return read_i32(p + at); }
inline int16_t rd16(const uint8_t *p, uint32_t at) { return read_i16(p + at); }
inline void rd32n(const uint8_t *p, uint32_t at, int32_t *out, int n)
{
    for (int i = 0; i < n; i++)
        out[i] = read_i32(p + at + 4 * (uint32_t)i);
}

// A free thread pushed in front of the script's, for track number of the type, with entity
// 0; null when none is free (script_tracks.cpp).
ScriptThread *take_thread(ScriptHead *script, int32_t number, int32_t type);

// Thread players (script_tracks.cpp, script_particles.cpp).
ScriptThread *init_model_thread(const uint8_t *track, ScriptHead *script, int32_t number);
void update_model_thread(ScriptThread *thread, ScriptHead *script);
void render_model_thread(ScriptThread *thread, const Matrix *view);
ScriptThread *init_emitter_thread(const uint8_t *track, ScriptHead *script, int32_t number);
void update_emitter_thread(ScriptThread *thread, ScriptHead *script);
void render_emitter_thread(ScriptThread *thread, const Matrix *view);
void kill_emitter_thread(ScriptThread *thread, ScriptHead *script);
ScriptThread *init_camera_thread(const uint8_t *track, ScriptHead *script, int32_t number);
void update_camera_thread(ScriptThread *thread, ScriptHead *script);
ScriptThread *init_entity_thread(const uint8_t *track, ScriptHead *script, int32_t number);
void update_entity_thread(ScriptThread *thread, ScriptHead *script);
void render_entity_thread(ScriptThread *thread, const Matrix *view);
ScriptThread *init_fade_thread(const uint8_t *track, ScriptHead *script, int32_t number);
void update_fade_thread(ScriptThread *thread, ScriptHead *script);
ScriptThread *init_sub_thread(const uint8_t *track, ScriptHead *script, int32_t number);
void update_sub_thread(ScriptThread *thread, ScriptHead *script);
void render_sub_thread(ScriptThread *thread, const Matrix *view);
void kill_sub_thread(ScriptThread *thread, ScriptHead *script);

// Timed scripts: the pools, finding scripts and tracks in their model block,
// starting, stepping, drawing and ending scripts. The thread players are in
// script_tracks.cpp and script_particles.cpp, the interpolation in
// script_interp.cpp.
#include "game/script/script.h"

#include <cstring>

#include "game/load/dbase.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/script/script_local.h"
#include "game/shell/shell.h"
#include "render/layer/view.h"
#include "render/layer/xform.h"

// Runs keyed scripts out of two free-list pools, one of scripts and one of threads. Starting a
// script finds its header in the model block and runs each usable track's init; a step then runs
// the threads' updates, moves the clock and handles the end, and drawing runs the threads'
// renders. Free-running scripts sit on the active list and are stepped and drawn in separate
// passes, while a script inside a sub-object is stepped and drawn in a single draw call. Both
// kinds share the thread pool and ScriptFade, and init_scripts must lay the pools before any
// script can start.
OVL_GAME Script *ScriptPool;
OVL_GAME ScriptThread *ScriptThreadPool;
OVL_GAME Script *free_scripts;
OVL_GAME Script *active_scripts;
OVL_GAME ScriptThread *ScriptList;
// 0x10000 is one frame a step; 0x8000 would take two steps for each frame.
OVL_GAME int32_t ScriptTimeStep = 0x10000;
OVL_GAME int32_t ScriptFade;
// Set on every lookup through script_track_ref, including those that find no track.
OVL_GAME DbaseEntry *ScriptTrackDbase;
OVL_GAME int32_t ScriptTrackIndex;
OVL_GAME ScriptThread *ScriptTrackThread;

// Indexed by track type, so the rows must stay in TRACK_* order. A null slot means that type has
// nothing to do there, and callers test the slot before calling.
const ScriptCommandRow ScriptCommands[TRACK_TYPES] = {
    {init_model_thread, update_model_thread, render_model_thread, nullptr},
    {init_emitter_thread, update_emitter_thread, render_emitter_thread, kill_emitter_thread},
    {init_camera_thread, update_camera_thread, nullptr, nullptr},
    {init_entity_thread, update_entity_thread, render_entity_thread, nullptr},
    {init_fade_thread, update_fade_thread, nullptr, nullptr},
    {init_sub_thread, update_sub_thread, render_sub_thread, kill_sub_thread},
};

// The fixed part of each track type: every field the players read before the keys.
const uint32_t TrackFixedBytes[TRACK_TYPES] = {
    MODEL_KEYS,                              // model: flags at 0x18, depth at 0x1C
    TRACK_EMISSION + sizeof(EmissionBlock),  // emitter
    CAMERA_KEYS,                             // camera: projection at 0x18
    ENTITY_KEYS,                             // entity: animation and depth up to 0x2A
    0x1C,                                    // fade: two levels
    0x6C,                                    // sub: scale x, y, z at 0x60
};

// ---- pools ----

void init_scripts(int32_t scripts, int32_t threads)
{
    // The old pointers are dropped without being freed; scripts_release is what gives the blocks
    // back to a heap that is still in use.
    ScriptPool = nullptr;
    ScriptThreadPool = nullptr;
    free_scripts = nullptr;
    active_scripts = nullptr;
    ScriptList = nullptr;
    if (scripts > 0)
        ScriptPool = (Script *)mal_alloc((uint32_t)scripts * sizeof(Script), &MainHeap);
    if (threads > 0)
        ScriptThreadPool = (ScriptThread *)mal_alloc((uint32_t)threads * sizeof(ScriptThread), &MainHeap);
    if (ScriptPool) {
        std::memset((void *)ScriptPool, 0, (size_t)scripts * sizeof(Script));
        // Pushed from last to first so that the list hands out the lowest index first: three
        // scripts go on as 2, 1, 0 and come off as 0, 1, 2.
        for (int32_t i = scripts - 1; i >= 0; i--) {
            ScriptPool[i].next = free_scripts;
            free_scripts = &ScriptPool[i];
        }
    }
    if (ScriptThreadPool) {
        std::memset((void *)ScriptThreadPool, 0, (size_t)threads * sizeof(ScriptThread));
        for (int32_t i = threads - 1; i >= 0; i--) {
            ScriptThreadPool[i].next = ScriptList;
            ScriptList = &ScriptThreadPool[i];
        }
    }
    ScriptTimeStep = 0x10000;
}

void scripts_release()
{
    // Must come before the frees: it walks the pooled records, runs the threads' kill calls and
    // clears the callers' handles. It also empties the active list, which is why active_scripts
    // isn't reset below.
    scripts_kill_all();
    if (ScriptPool)
        mal_free(ScriptPool, &MainHeap);
    if (ScriptThreadPool)
        mal_free(ScriptThreadPool, &MainHeap);
    ScriptPool = nullptr;
    ScriptThreadPool = nullptr;
    free_scripts = nullptr;
    ScriptList = nullptr;
}

// The record keeps its old head and transform, so the caller must fill both. As it goes in front
// of the list, a script started during scripts_update isn't reached by that pass.
Script *script_alloc()
{
    Script *s = free_scripts;
    if (!s)
        return nullptr;
    free_scripts = s->next;
    s->prev = nullptr;
    s->next = active_scripts;
    if (active_scripts)
        active_scripts->prev = s;
    active_scripts = s;
    return s;
}

// The script must be on the active list. Called again on the script just freed, this would link it
// to itself in the free list.
void script_unlink(Script *script)
{
    if (script->prev)
        script->prev->next = script->next;
    else if (active_scripts == script)
        active_scripts = script->next;
    if (script->next)
        script->next->prev = script->prev;
    script->prev = nullptr;
    script->next = free_scripts;
    free_scripts = script;
}

// The popped thread still carries its old next and contents; the taker has to relink it.
ScriptThread *script_list_pop()
{
    ScriptThread *t = ScriptList;
    if (t)
        ScriptList = t->next;
    return t;
}

void script_list_push(ScriptThread *thread)
{
    thread->next = ScriptList;
    ScriptList = thread;
}

// Pushing in front means threads taken for tracks 0, 1, 2 are stepped and drawn as 2, 1, 0.
ScriptThread *script_thread_alloc(ScriptHead *script)
{
    ScriptThread *t = script_list_pop();
    if (!t)
        return nullptr;
    t->next = script->threads;
    script->threads = t;
    return t;
}

// ---- finding scripts and tracks ----

// Script n's header with its span; null when the block, the table or the header is missing.
static uint8_t *header_of(DbaseEntry *dbase, int32_t n, BlockSpan *span)
{
    if (!dbase || !dbase->model)
        return nullptr;
    *span = block_span(dbase->model);
    uint8_t *m = span->base;
    // Covers the block up to the end of the table offset, and so the script count just before it
    // too.
    if (!span_holds(span, m, MODEL_SCRIPTS + 4))
        return nullptr;
    // The count is what the script effects check a number against; a number it
    // doesn't cover has no header here either.
    if (n < 0 || n >= read_i32(m + MODEL_SCRIPT_COUNT))
        return nullptr;
    uint8_t *table = span_follow(span, m + MODEL_SCRIPTS, 4, 4);
    if (!table)
        return nullptr;
    // Each slot is 4 bytes: with the table at 0x100 in the block, script 3 has its slot at 0x10C.
    uint8_t *slot = span_at(span, (uint64_t)(table - m) + 4u * (uint32_t)n, 4);
    if (!slot)
        return nullptr;
    return span_follow(span, slot, SCRIPT_TRACKS, 4);
}

// Tracks of a header that lie in the block.
static int32_t track_count(const BlockSpan *span, const uint8_t *header)
{
    return span_rows(span, header + SCRIPT_TRACKS, read_i32(header + SCRIPT_TRACK_COUNT), 4);
}

uint8_t *get_script_header(DbaseEntry *dbase, int32_t n)
{
    BlockSpan span;
    return header_of(dbase, n, &span);
}

uint8_t *offset_table_entry(const BlockSpan *span, const uint8_t *header, int32_t i)
{
    if (!span_holds(span, header, SCRIPT_TRACKS) || i < 0 || i >= track_count(span, header))
        return nullptr;
    uint8_t *track = span_follow(span, header + SCRIPT_TRACKS + 4u * (uint32_t)i, TRACK_LAST + 4, 4);
    if (!track)
        return nullptr;
    // The size a track needs depends on its type, so the type is read from the common fields
    // first, then range-checked before it indexes TrackFixedBytes. A model track must then have
    // 0x24 bytes in the block.
    int32_t type = read_i32(track + TRACK_TYPE);
    if (type < 0 || type >= TRACK_TYPES || !span_holds(span, track, TrackFixedBytes[type]))
        return nullptr;
    return track;
}

TrackRef script_track_ref(DbaseEntry *dbase, int32_t n, int32_t i)
{
    TrackRef r = {{nullptr, 0}, nullptr};
    ScriptTrackDbase = dbase;
    ScriptTrackIndex = i;
    // Also fills the span in the result, so the caller can bound its key reads by the same block.
    uint8_t *header = header_of(dbase, n, &r.span);
    if (header)
        r.track = offset_table_entry(&r.span, header, i);
    return r;
}

uint8_t *get_script_track(DbaseEntry *dbase, int32_t n, int32_t i)
{
    return script_track_ref(dbase, n, i).track;
}

uint8_t *script_track_at(ScriptHead *script, int32_t i)
{
    uint8_t *track = get_script_track(script->dbase, script->number, i);
    if (!track)
        return nullptr;
    // The fraction is dropped: with a last frame of 20, time 0x14FFFF is still frame 20 and
    // inside, while 0x150000 is frame 21 and outside.
    int32_t frame = script->time >> 16;
    if (frame < rd32(track, TRACK_FIRST) || frame > rd32(track, TRACK_LAST))
        return nullptr;
    return track;
}

uint8_t *find_range(const BlockSpan *span, const uint8_t *keys, int32_t frame, uint32_t stride)
{
    // The walk ends at the final key (length 0); keys that run out of the
    // block before one are a missing part.
    for (const uint8_t *k = keys; span_holds(span, k, stride); k += stride) {
        int32_t start = read_i32(k), length = read_i32(k + 4);
        // With keys {0, 10}, {10, 5}, {15, 0}, frame 12 gives the second key and frame 40 the
        // third. A frame before the first key or in a gap also falls through to the final key.
        if (length == 0 || (frame >= start && frame < wrap_add(start, length)))
            return (uint8_t *)k;
    }
    return nullptr;
}

// The hex number in these three names is the offset of the first key in the track, not the key
// size: model keys start at 0x24 and are 80 bytes apart.
uint8_t *find_range_24(const BlockSpan *span, const uint8_t *track, int32_t frame)
{
    return find_range(span, track + MODEL_KEYS, frame, MODEL_KEY_BYTES);
}

uint8_t *find_range_1c(const BlockSpan *span, const uint8_t *track, int32_t frame)
{
    return find_range(span, track + CAMERA_KEYS, frame, CAMERA_KEY_BYTES);
}

uint8_t *find_range_30(const BlockSpan *span, const uint8_t *track, int32_t frame)
{
    return find_range(span, track + ENTITY_KEYS, frame, ENTITY_KEY_BYTES);
}

// ---- starting ----

// Entry to handle slot, then every track's thread.
static void start_head(ScriptHead *head, DbaseEntry *dbase, int32_t n, uint32_t flags, Script **handle,
                       Script *script)
{
    BlockSpan span;
    uint8_t *header = header_of(dbase, n, &span);
    head->dbase = dbase;
    head->number = n;
    head->threads = nullptr;
    // The start frame is signed, and the shift is done unsigned so that a negative one is well
    // defined: -2 becomes 0xFFFE0000, which time >> 16 reads back as -2.
    head->time = header ? (int32_t)((uint32_t)(int32_t)rd16(header, SCRIPT_START) << 16) : 0;
    head->end = header ? rd32(header, SCRIPT_END) : 0;
    head->flags = flags;
    head->handle = handle;
    if (handle)
        *handle = script;
    if (!header)
        return;
    int32_t tracks = track_count(&span, header);
    for (int32_t i = 0; i < tracks; i++) {
        // Looked up afresh each time: an init may allocate, and the block may move.
        uint8_t *track = get_script_track(dbase, n, i);
        if (!track)
            continue;
        // The index is in range because the lookup refuses a track of unknown type.
        const ScriptCommandRow &row = ScriptCommands[rd32(track, TRACK_TYPE)];
        if (row.init)
            ScriptTrackThread = row.init(track, head, i);
    }
}

static void set_xform(Script *script, const Matrix *matrix, const LongVector *position)
{
    std::memset(&script->xform, 0, sizeof script->xform);
    script->xform.flags = 0x8000;
    if (position)
        script->xform.position = *position;
    if (matrix)
        script->xform.rs.matrix = *matrix;
    script->xform.rs.order = ROT_NONE;
    script->xform.rs.scale_on = 0;
}

Script *play_script(DbaseEntry *dbase, int32_t n, const Matrix *matrix, const LongVector *position, uint32_t flags,
                    Script **handle)
{
    // Checked before a record is taken, so a refusal leaves the pools and the caller's handle
    // untouched.
    if (!get_script_header(dbase, n))
        return nullptr;
    Script *s = script_alloc();
    if (!s)
        return nullptr;
    set_xform(s, matrix, position);
    start_head(&s->head, dbase, n, flags, handle, s);
    // The clock is already one step past the start on return. A script that ends in this first
    // step has lost its threads and handle but stays on the active list until a later
    // scripts_update unlinks it.
    update_script(s);
    return s;
}

// The transform isn't set here, so the caller fills it or draws with a view of its own. Unlike
// play_script, a missing script n still returns the record, with no threads.
Script *script_attach(DbaseEntry *dbase, int32_t n, Script *script, uint32_t flags, Script **handle)
{
    // Without the model block only the first fields are set.
    if (!dbase || !dbase->model) {
        script->head = {dbase, n, nullptr, 0, 0, flags, handle};
        if (handle)
            *handle = script;
        return script;
    }
    start_head(&script->head, dbase, n, flags, handle, script);
    update_script(script);
    return script;
}

// The script's first fields live in the sub-object's bytes from `model` on.
static ScriptHead head_of(const SubObject *sub)
{
    // Works on a copy because these bytes belong to other SubObject fields; put_head must follow
    // any change, or the new time and thread list are lost.
    ScriptHead h;
    std::memcpy(&h, (const uint8_t *)sub + offsetof(SubObject, model), sizeof h);
    return h;
}

static void put_head(SubObject *sub, const ScriptHead *h)
{
    std::memcpy((uint8_t *)sub + offsetof(SubObject, model), h, sizeof *h);
}

void sub_play_script(DbaseEntry *dbase, int32_t n, SubObject *sub, uint32_t flags)
{
    ScriptHead h;
    // Nothing is stepped here; the first step comes with the first visible draw.
    start_head(&h, dbase, n, flags, nullptr, nullptr);
    put_head(sub, &h);
    sub->draw = plot_script_nas;
    sub->release = kill_nas_script;
}

// ---- stepping ----

void kill_script_head_threads(ScriptHead *script)
{
    if (script->handle)
        *script->handle = nullptr;
    // Forgotten once cleared, so a second kill can't write to a slot the caller has since reused
    // for another script.
    script->handle = nullptr;
    ScriptThread *t = script->threads;
    // Detached before the kill calls, so a repeated call finds no threads and none goes to the
    // free list twice.
    script->threads = nullptr;
    while (t) {
        ScriptThread *next = t->next; // read first: the thread goes back to the free list
        if (t->type >= 0 && t->type < TRACK_TYPES && ScriptCommands[t->type].kill)
            ScriptCommands[t->type].kill(t, script);
        script_list_push(t);
        t = next;
    }
}

int32_t update_script_head(ScriptHead *script)
{
    // Starts at none in each step, so a fade from an earlier step or another script doesn't carry
    // over.
    ScriptFade = 0;
    for (ScriptThread *t = script->threads; t; t = t->next)
        if (t->type >= 0 && t->type < TRACK_TYPES && ScriptCommands[t->type].update)
            ScriptCommands[t->type].update(t, script);
    // Moved after the updates, so the first step plays the start frame itself.
    script->time = wrap_add(script->time, ScriptTimeStep);
    BlockSpan span;
    uint8_t *header = header_of(script->dbase, script->number, &span);
    // The end frame isn't played: from 0 to 30 at one frame a step, the updates see frames 0 to
    // 29. Without a header the script never ends by itself and runs until it is killed.
    if (!header || (script->time >> 16) < script->end)
        return 1;
    script->flags |= SCRIPT_ENDED;
    // With end 30 the time goes back to 29.0, so the next step plays frame 29 again and returns
    // here.
    if (script->flags & SCRIPT_HOLD)
        script->time = (int32_t)((uint32_t)wrap_sub(script->end, 1) << 16);
    // Comes after the hold, so a loop wins when both are set. Start 5 and time 0x1E8000 (30.5)
    // give 0x058000 (5.5), which keeps the pace even with fractional steps.
    if (script->flags & SCRIPT_LOOP)
        script->time = (int32_t)(((uint32_t)(int32_t)rd16(header, SCRIPT_START) << 16) | ((uint32_t)script->time & 0xFFFF));
    // Tested last, so it ends the script even when it also loops or holds. The record itself is
    // left to the owner, which the 0 tells to let go of it.
    if (script->flags & SCRIPT_FREE_AT_END) {
        kill_script_head_threads(script);
        return 0;
    }
    return 1;
}

int32_t update_script(Script *script)
{
    return update_script_head(&script->head);
}

void scripts_update()
{
    // The in-level process's tests follow the order of a step through this.
    call_trace("scripts_update");
    for (Script *s = active_scripts; s;) {
        Script *next = s->next; // read first: an ended script goes to the free list
        if (!update_script(s))
            script_unlink(s);
        s = next;
    }
}

void kill_script_threads(Script *script)
{
    kill_script_head_threads(&script->head);
}

// For scripts from the pool; a script_attach record given to this would put the caller's memory on
// the free list.
void kill_script(Script *script)
{
    kill_script_head_threads(&script->head);
    script_unlink(script);
}

void scripts_kill_all()
{
    call_trace("scripts_kill_all");
    for (Script *s = active_scripts; s;) {
        Script *next = s->next;
        kill_script(s);
        s = next;
    }
}

// ---- drawing ----

// Each thread's render with the view, under the script's fade; the screen offset is the
// script's before each thread.
static void render_threads(ScriptThread *threads, const Matrix *view)
{
    const int32_t fade = RenderState.fade;
    const int32_t ox = RenderState.offset_x, oy = RenderState.offset_y;
    // What is left visible is multiplied: an outer fade of 1024 leaves 3072 of 4096, a script fade
    // of 2048 halves that to 1536, so the threads draw at fade 2560.
    RenderState.fade = 4096 - (int32_t)(((int64_t)(4096 - fade) * (4096 - ScriptFade)) >> 12);
    for (ScriptThread *t = threads; t; t = t->next) {
        RenderState.offset_x = ox;
        RenderState.offset_y = oy;
        if (t->type >= 0 && t->type < TRACK_TYPES && ScriptCommands[t->type].render)
            ScriptCommands[t->type].render(t, view);
    }
    RenderState.fade = fade;
}

void render_script(Script *script, const Matrix *view)
{
    if (!view)
        view = gfx_object_matrix(script->xform.flags, &script->xform.position, &script->xform.rs);
    render_threads(script->head.threads, view);
}

void scripts_render()
{
    call_trace("scripts_render");
    for (Script *s = active_scripts; s; s = s->next)
        render_script(s, nullptr);
}

void plot_script_nas(SubObject *sub, const Matrix *matrix, uint32_t)
{
    // A hidden sub-object isn't stepped either, so its script's clock stands still until it is
    // shown.
    if (!(sub->flags & SUB_VISIBLE))
        return;
    ScriptHead h = head_of(sub);
    int32_t live = update_script_head(&h);
    // Written back even when the script has ended; otherwise the sub-object would keep pointing at
    // freed threads and its release would free them again.
    put_head(sub, &h);
    if (!live) {
        sub->flags &= ~SUB_VISIBLE;
        return;
    }
    XformOut x;
    gfx_setup_xform(sub, matrix, nullptr, nullptr, &x);
    Matrix view = x.matrix;
    // When the transform gives no translation of its own, the parent matrix's is used.
    if (!x.has_translation)
        for (int32_t i = 0; i < 3; i++)
            view.t[i] = matrix->t[i];
    render_threads(h.threads, &view);
}

void kill_nas_script(SubObject *sub)
{
    ScriptHead h = head_of(sub);
    kill_script_head_threads(&h);
    // Stores the emptied thread list, so releasing the sub-object again does nothing.
    put_head(sub, &h);
}

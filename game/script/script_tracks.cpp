// The timed scripts' track players: model parts, the main camera, animated
// models (entities), the script's fade level and nested scripts. Emitters are
// in script_particles.cpp.
//
// Every update finds its track again by number (the model block moves with
// compaction); a track or key that is missing leaves its sub-object hidden
// or the camera where it is.
#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/objects/nas.h"
#include "game/script/script.h"
#include "game/script/script_local.h"
#include "render/layer/subpool.h"

namespace {

// Where a key's fields lie: model keys and entity keys differ.
struct KeyLayout {
    uint32_t stride, pos, quat, slerp, scale, opacity;
};
constexpr KeyLayout ModelKey = {MODEL_KEY_BYTES, 0x0C, 0x24, 0x34, 0x40, 0x4C};
constexpr KeyLayout EntityKey = {ENTITY_KEY_BYTES, 0x08, 0x20, 0x30, 0x3C, 0x48};

struct Pose {
    int32_t pos[3];
    int32_t quat[4];
    int32_t scale[3];
    int32_t opacity;
};

void read_pose(const uint8_t *key, const KeyLayout &l, Pose *p)
{
    rd32n(key, l.pos, p->pos, 3);
    rd32n(key, l.quat, p->quat, 4);
    rd32n(key, l.scale, p->scale, 3);
    p->opacity = rd32(key, l.opacity);
}

// Position within a key: (time >> 8) - start * 256, out of length * 256.
int32_t key_step(const uint8_t *key, int32_t time)
{
    return wrap_sub(time >> 8, wrap_mul(rd32(key, 0), 256));
}

// The pose at the script's time: interpolated toward the next key over the key's length,
// or the key's own values for the final key (length 0) or when the next key is missing.
void pose_at(const BlockSpan *span, const uint8_t *key, const KeyLayout &l, int32_t time, Pose *out)
{
    read_pose(key, l, out);
    const int32_t count = wrap_mul(rd32(key, 4), 256);
    const uint8_t *next = key + l.stride;
    if (count == 0 || !span_holds(span, next, l.stride))
        return;
    Pose a = *out, b;
    read_pose(next, l, &b);
    const int32_t step = key_step(key, time);
    interp3(a.pos, b.pos, count, step, out->pos);
    interp3(a.scale, b.scale, count, step, out->scale);
    out->opacity = interp(a.opacity, b.opacity, count, step);
    int32_t slerp[3];
    rd32n(key, l.slerp, slerp, 3);
    quat_slerp_ex(a.quat, b.quat, (int32_t)((int64_t)step * 4096 / count), out->quat, slerp);
}

void apply_pose(SubObject *s, const Pose &p)
{
    s->x = p.pos[0];
    s->y = p.pos[1];
    s->z = p.pos[2];
    for (int i = 0; i < 4; i++)
        s->rs.quat[i] = p.quat[i];
    s->rs.scale = {p.scale[0], p.scale[1], p.scale[2]};
    s->rs.order = ROT_QUAT;
    s->rs.scale_on = 1;
    s->rs.dirty = 1;
    if (p.opacity != 4096) {
        s->cue = (int16_t)(4096 - p.opacity);
        s->flags |= SUB_DEPTH_CUE;
    }
}

// The thread's track when it still is one of the thread's type, else null.
TrackRef thread_track(const ScriptThread *t, ScriptHead *script)
{
    TrackRef r = script_track_ref(script->dbase, script->number, t->track);
    if (r.track && rd32(r.track, TRACK_TYPE) != t->type)
        r.track = nullptr;
    return r;
}

int within(const uint8_t *track, int32_t frame)
{
    return frame >= rd32(track, TRACK_FIRST) && frame <= rd32(track, TRACK_LAST);
}

void template_sub(SubObject *s)
{
    std::memcpy((void *)s, &SubEngineTemplate, sizeof *s);
    s->flags = 0;
    s->next = s->prev = nullptr;
}

// A model or entity part: the template with the script's model, frame 0, fixed depth when
// the track gives a depth offset.
ScriptThread *init_part(const uint8_t *track, ScriptHead *script, int32_t number, int32_t type, uint32_t depth_at)
{
    ScriptThread *t = take_thread(script, number, type);
    if (!t)
        return nullptr;
    template_sub(&t->sub);
    t->sub.model = script->dbase;
    t->sub.frame = 0;
    t->sub.fixed_depth = rd16(track, depth_at);
    if (t->sub.fixed_depth)
        t->sub.flags |= SUB_FIXED_DEPTH;
    return t;
}

// A script's sub-objects are drawn with the flags of the script's transform.
constexpr uint32_t ScriptOwnerFlags = 0x8000;

} // namespace

ScriptThread *take_thread(ScriptHead *script, int32_t number, int32_t type)
{
    ScriptThread *t = script_thread_alloc(script);
    if (!t)
        return nullptr;
    t->track = number;
    t->type = type;
    t->entity = 0;
    return t;
}

// ---- model parts ----

ScriptThread *init_model_thread(const uint8_t *track, ScriptHead *script, int32_t number)
{
    return init_part(track, script, number, TRACK_MODEL, 0x1C);
}

void update_model_thread(ScriptThread *thread, ScriptHead *script)
{
    SubObject *s = &thread->sub;
    TrackRef r = thread_track(thread, script);
    const int32_t frame = script->time >> 16;
    const uint8_t *key = r.track && within(r.track, frame) ? find_range_24(&r.span, r.track, frame) : nullptr;
    if (!key) {
        s->flags &= ~SUB_VISIBLE;
        return;
    }
    Pose p;
    pose_at(&r.span, key, ModelKey, script->time, &p);
    apply_pose(s, p);
    s->flags |= (uint32_t)rd32(r.track, 0x18) | SUB_VISIBLE;
    s->frame = (uint16_t)rd16(key, 8);
}

void render_model_thread(ScriptThread *thread, const Matrix *view)
{
    draw_object(&thread->sub, view, ScriptOwnerFlags);
}

// ---- entities ----

ScriptThread *init_entity_thread(const uint8_t *track, ScriptHead *script, int32_t number)
{
    ScriptThread *t = init_part(track, script, number, TRACK_ENTITY, 0x28);
    if (t)
        t->entity = -1;
    return t;
}

// The animation's 16.16 frame at the script's time.
static int32_t entity_anim(const uint8_t *track, int32_t time)
{
    const int32_t first = rd32(track, 0x18), last = rd32(track, 0x1C);
    const int32_t a = wrap_sub(time, (int32_t)((uint32_t)wrap_add(rd32(track, TRACK_FIRST), rd32(track, 0x20)) << 16));
    const int32_t first16 = (int32_t)((uint32_t)first << 16);
    const int32_t hold = (int32_t)((uint32_t)wrap_sub(last, 1) << 16);
    if (a < 0)
        return first16;
    if (rd32(track, 0x24)) // play once
        return a < (int32_t)((uint32_t)wrap_sub(last, first) << 16) ? wrap_add(a, first16) : hold;
    const int32_t loop = (int32_t)((uint32_t)wrap_add(wrap_sub(last, first), 1) << 16);
    if (loop <= 0)
        return first16;
    const int32_t v = wrap_add(a % loop, first16);
    return v > hold ? hold : v;
}

void update_entity_thread(ScriptThread *thread, ScriptHead *script)
{
    SubObject *s = &thread->sub;
    TrackRef r = thread_track(thread, script);
    const int32_t frame = script->time >> 16;
    if (!r.track || !within(r.track, frame)) {
        s->flags = 0;
        return;
    }
    const int32_t first = rd32(r.track, 0x18);
    s->anim_pos = wrap_sub(entity_anim(r.track, script->time), (int32_t)((uint32_t)first << 16));
    s->frame = (uint16_t)wrap_add((uint16_t)rd16(r.track, 0x14), first);
    const uint8_t *key = find_range_30(&r.span, r.track, frame);
    if (key) {
        Pose p;
        pose_at(&r.span, key, EntityKey, script->time, &p);
        apply_pose(s, p);
    }
    s->flags |= SUB_OWN_FRAME | SUB_VISIBLE;
}

void render_entity_thread(ScriptThread *thread, const Matrix *view)
{
    draw_object(&thread->sub, view, ScriptOwnerFlags);
}

// ---- the main camera ----

OVL_GAME ScriptCameraCalls ScriptCamera; // filled at start-up by the front, before the sections are copied

ScriptThread *init_camera_thread(const uint8_t *, ScriptHead *script, int32_t number)
{
    return take_thread(script, number, TRACK_CAMERA);
}

void update_camera_thread(ScriptThread *thread, ScriptHead *script)
{
    TrackRef r = thread_track(thread, script);
    const int32_t frame = script->time >> 16;
    if (!r.track || !within(r.track, frame))
        return;
    if (ScriptCamera.frame)
        ScriptCamera.frame(rd32(r.track, 0x18));
    const uint8_t *key = find_range_1c(&r.span, r.track, frame);
    if (!key)
        return;
    int32_t target[3], eye[3];
    rd32n(key, 0x08, target, 3);
    rd32n(key, 0x14, eye, 3);
    const int32_t count = wrap_mul(rd32(key, 4), 256);
    const uint8_t *next = key + CAMERA_KEY_BYTES;
    if (count != 0 && span_holds(&r.span, next, CAMERA_KEY_BYTES)) {
        int32_t t2[3], e2[3];
        rd32n(next, 0x08, t2, 3);
        rd32n(next, 0x14, e2, 3);
        const int32_t step = key_step(key, script->time);
        interp3(target, t2, count, step, target);
        interp3(eye, e2, count, step, eye);
    }
    const LongVector e = {eye[0], eye[1], eye[2]}, t = {target[0], target[1], target[2]};
    int16_t angles[2];
    get_dist_angles(&e, &t, angles);
    if (ScriptCamera.place)
        ScriptCamera.place(&e, angles[0], angles[1]);
}

// ---- the fade level ----

ScriptThread *init_fade_thread(const uint8_t *track, ScriptHead *script, int32_t number)
{
    ScriptThread *t = take_thread(script, number, TRACK_FADE);
    if (t) {
        t->fade.first_level = rd32(track, 0x14);
        t->fade.last_level = rd32(track, 0x18);
    }
    return t;
}

void update_fade_thread(ScriptThread *thread, ScriptHead *script)
{
    TrackRef r = thread_track(thread, script);
    const int32_t frame = script->time >> 16;
    if (!r.track || !within(r.track, frame))
        return;
    const int32_t first = rd32(r.track, TRACK_FIRST), last = rd32(r.track, TRACK_LAST);
    ScriptFade = interp(thread->fade.first_level, thread->fade.last_level, wrap_mul(wrap_sub(last, first), 256),
                        wrap_sub(script->time >> 8, wrap_mul(first, 256)));
}

// ---- nested scripts ----

ScriptThread *init_sub_thread(const uint8_t *, ScriptHead *script, int32_t number)
{
    ScriptThread *t = take_thread(script, number, TRACK_SUB);
    if (t)
        template_sub(&t->sub);
    return t;
}

void update_sub_thread(ScriptThread *thread, ScriptHead *script)
{
    SubObject *s = &thread->sub;
    if (s->flags & SUB_VISIBLE)
        return; // started: the nested script steps whenever the sub-object is drawn
    TrackRef r = thread_track(thread, script);
    const int32_t frame = script->time >> 16;
    if (!r.track || !within(r.track, frame) ||
        script->time < (int32_t)((uint32_t)rd32(r.track, TRACK_FIRST) << 16))
        return;
    s->x = rd32(r.track, 0x2C);
    s->y = rd32(r.track, 0x30);
    s->z = rd32(r.track, 0x34);
    s->rs.angles = {rd16(r.track, 0x38), rd16(r.track, 0x3C), rd16(r.track, 0x40), 0};
    s->rs.order = ROT_XYZ;
    s->rs.scale = {rd32(r.track, 0x60), rd32(r.track, 0x64), rd32(r.track, 0x68)};
    s->rs.scale_on = 1;
    s->rs.dirty = 1;
    s->fixed_depth = (int16_t)rd16(r.track, 0x18);
    sub_play_script(script->dbase, rd32(r.track, 0x14), s, 0);
    s->flags |= SUB_VISIBLE;
}

void render_sub_thread(ScriptThread *thread, const Matrix *view)
{
    SubObject *s = &thread->sub;
    if (!(s->flags & SUB_VISIBLE) || !s->draw)
        return;
    const int32_t fade = ScriptFade; // the nested script's step sets its own
    s->draw(s, view, ScriptOwnerFlags);
    ScriptFade = fade;
}

void kill_sub_thread(ScriptThread *thread, ScriptHead *)
{
    SubObject *s = &thread->sub;
    if (s->release)
        s->release(s);
    s->release = nullptr;
}

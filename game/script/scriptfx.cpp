// Script effects: objects that play a timed script's model and emitter tracks
// on their own engine's sub-objects.
#include "game/script/scriptfx.h"

#include <cstdio>
#include <cstring>

#include "game/load/dbase.h"
#include "game/shell/gameinfo.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/objects/naslist.h"
#include "game/core/ovlsection.h"
#include "game/script/script_local.h"
#include "game/objects/trigger.h"
#include "render/layer/mapscene.h"
#include "render/layer/subpool.h"

OVL_GAME int32_t ScriptFxOn;

namespace {

// The level whose scripted scenes play each effect once and then freeze it.
constexpr int16_t FrozenFxLevel = 44;

int frozen_level()
{
    return GameInfoState.LevelNumber == FrozenFxLevel;
}

void free_blocks(ScriptFxRecord *rec)
{
    for (ScriptFxTrack &t : rec->tracks) {
        // mal_free clears the owner field, so freeing twice is harmless.
        if (t.state)
            mal_free(t.state, &MainHeap);
        if (t.rates)
            mal_free(t.rates, &MainHeap);
        t.state = nullptr;
        t.rates = nullptr;
    }
}

// Model keys as the effects read them (80 bytes each).
struct FxKey {
    int32_t start;
    uint16_t frame;
    int32_t pos[3], angle[3], quat[4], scale[3], opacity;
};

FxKey read_key(const uint8_t *k)
{
    FxKey f;
    f.start = rd32(k, 0);
    f.frame = (uint16_t)rd16(k, 8);
    rd32n(k, 0x0C, f.pos, 3);
    rd32n(k, 0x18, f.angle, 3);
    rd32n(k, 0x24, f.quat, 4);
    rd32n(k, 0x40, f.scale, 3);
    f.opacity = rd32(k, 0x4C);
    return f;
}

// The keys of a model track that lie in the block; 0 when none.
int32_t model_keys(ScriptFxRecord *rec, const ScriptFxTrack *tr, uint8_t **keys)
{
    *keys = script_track_keys(rec->model, tr);
    if (!*keys)
        return 0;
    const BlockSpan span = block_span(rec->model->model);
    return span_rows(&span, *keys, tr->key_count, MODEL_KEY_BYTES);
}

void place_sub(SubObject *s, const ScriptFxRecord *rec)
{
    s->model = rec->model;
    s->fixed_depth = (int16_t)rec->depth;
    s->rs.order = (rec->flags & FX_QUATERNION) ? ROT_QUAT : ROT_ZYX;
    s->rs.scale_on = 1;
}

// One model track's step; 0 when it killed the object (the caller stops at once).
int model_step(NasObject *object, ScriptFxRecord *rec, ScriptFxTrack *tr, SubObject *s)
{
    uint8_t *keys;
    const int32_t n = model_keys(rec, tr, &keys);
    if (n <= 0)
        return 1;
    tr->keys = keys;
    if (tr->key < 0 || tr->key >= n)
        tr->key = 0;
    const FxKey k = read_key(keys + MODEL_KEY_BYTES * (uint32_t)tr->key);
    const FxKey nk = tr->key + 1 < n ? read_key(keys + MODEL_KEY_BYTES * (uint32_t)(tr->key + 1)) : k;
    const int32_t first = rd32(keys, 0), last = rd32(keys + MODEL_KEY_BYTES * (uint32_t)(n - 1), 0);
    const int32_t time = rec->time, frame = time >> 8;
    if (frame >= first && frame <= last) {
        s->flags |= SUB_VISIBLE;
        int32_t h = wrap_sub(time, wrap_mul(k.start, 256));
        if (h < 0)
            h = 0;
        const int32_t span = wrap_sub(nk.start, k.start), l = wrap_mul(span, 256);
        s->x = interp(k.pos[0], nk.pos[0], l, h);
        s->y = interp(k.pos[1], nk.pos[1], l, h);
        s->z = interp(k.pos[2], nk.pos[2], l, h);
        s->rs.scale = {interp(k.scale[0], nk.scale[0], l, h), interp(k.scale[1], nk.scale[1], l, h),
                       interp(k.scale[2], nk.scale[2], l, h)};
        const int32_t opacity = interp(k.opacity, nk.opacity, l, h);
        if (rec->flags & FX_QUATERNION) {
            const int32_t t = span ? (int32_t)(((int64_t)h * 4096 / span) >> 8) : 4096;
            quat_slerp(k.quat, nk.quat, t, s->rs.quat);
        } else {
            int16_t a[3];
            lerp_angles3(k.angle, nk.angle, l, h, a);
            s->rs.angles = {a[0], a[1], a[2], 0};
        }
        s->cue = (int16_t)(4096 - opacity);
        s->flags |= SUB_DEPTH_CUE;
        s->rs.dirty = 1;
    } else {
        s->flags &= ~SUB_VISIBLE;
    }
    if (tr->key + 1 < n && time >= wrap_mul(nk.start, 256))
        tr->key++;
    if (time >= wrap_mul(tr->end, 256)) {
        if (rec->flags & FX_REPEATS) {
            rec->repeats++;
            if (rec->repeats > rec->repeat_limit) {
                free_blocks(rec);
                KillTriggerNas(object);
                return 0;
            }
        }
        s->rs.scale = {4096, 4096, 4096};
        s->cue = 0;
        if (frozen_level())
            s->flags &= ~SUB_VISIBLE;
        tr->key = 0;
    }
    return 1;
}

SubObject *skip(SubObject *s, int32_t n)
{
    for (int32_t i = 0; i < n && s; i++)
        s = s->next;
    return s;
}

// The set-up of one track record on the sub-objects from s; the sub-object after them, or
// null with *ok 0 when the object must be killed.
SubObject *setup_track(ScriptFxRecord *rec, EngineRecord *eng, int32_t i, SubObject *s, int *ok)
{
    *ok = 0;
    uint8_t *track = get_script_track(rec->model, rec->script, i);
    if (!track)
        return nullptr;
    ScriptFxTrack *tr = &rec->tracks[i];
    tr->type = rd32(track, TRACK_TYPE);
    tr->number = i;
    tr->key = 0;
    tr->key_count = rd32(track, TRACK_KEY_COUNT);
    tr->keys = track + MODEL_KEYS;
    tr->end = rd32(track, TRACK_END);
    tr->script = rec->script;
    tr->x = eng->position.x;
    tr->y = eng->position.y;
    tr->z = eng->position.z;
    rec->end = tr->end;
    if (tr->type == TRACK_MODEL) {
        if (tr->key_count == 0) {
            std::printf("must define more than one keyframe\n");
            return nullptr;
        }
        uint8_t *keys;
        if (!s || model_keys(rec, tr, &keys) != tr->key_count)
            return nullptr;
        const FxKey k = read_key(keys);
        place_sub(s, rec);
        s->flags = ((uint32_t)rd32(track, 0x18) & 0xBDFF7FFFu) | 0x42000000u;
        s->x = k.pos[0];
        s->y = k.pos[1];
        s->z = k.pos[2];
        if (rec->flags & FX_QUATERNION)
            std::memcpy(s->rs.quat, k.quat, sizeof k.quat);
        else
            s->rs.angles = {(int16_t)k.angle[0], (int16_t)k.angle[1], (int16_t)k.angle[2], 0};
        s->rs.scale = {k.scale[0], k.scale[1], k.scale[2]};
        s->frame = k.frame;
        *ok = 1;
        return s->next;
    }
    if (tr->type == TRACK_EMITTER) {
        const EmissionBlock b = emission_block(track);
        const int32_t n = b.count > 0 ? b.count : 0;
        const uint32_t bytes = (uint32_t)n * sizeof(ParticleState);
        // Room is looked for first (which may compact the heap); the track is not read again.
        if (!mal_can_alloc(n ? bytes : (uint32_t)sizeof(ScriptFxRates)))
            return nullptr;
        if (n && !mal_alloc_owned_low(bytes, &tr->state, &MainHeap, 0))
            return nullptr;
        if (!mal_alloc_owned_low(sizeof(ScriptFxRates), &tr->rates, &MainHeap, 0))
            return nullptr;
        if (n)
            std::memset((void *)tr->state, 0, bytes);
        std::memset((void *)tr->rates, 0, sizeof(ScriptFxRates));
        tr->emitted = b.per_step;
        tr->particles = n;
        for (int32_t p = 0; p < n; p++, s = s->next) {
            if (!s)
                return nullptr;
            place_sub(s, rec);
            s->flags = ((uint32_t)b.flags & 0x20000000u) | 0x42000000u;
            s->x = s->y = s->z = 0;
            s->rs.scale = {4096, 4096, 4096};
            s->cue = 0;
            s->frame = (uint16_t)b.frame;
        }
        tr->rates->after = s;
    }
    *ok = 1;
    return s;
}

} // namespace

uint8_t *script_track_keys(DbaseEntry *entry, const ScriptFxTrack *track)
{
    uint8_t *t = get_script_track(entry, track->script, track->number);
    return t && rd32(t, TRACK_TYPE) == TRACK_MODEL ? t + MODEL_KEYS : nullptr;
}

uint8_t *script_track_data(DbaseEntry *entry, const ScriptFxTrack *track)
{
    uint8_t *t = get_script_track(entry, track->script, track->number);
    return t && rd32(t, TRACK_TYPE) == TRACK_EMITTER ? t + TRACK_EMISSION : nullptr;
}

void InitScriptFX(NasObject *object)
{
    EngineRecord *eng = object->first_engine;
    if (!eng) {
        KillNAS(object);
        return;
    }
    eng->flags |= ENG_VISIBLE;
    eng->rs.order = ROT_XYZ;
    eng->rs.scale_on = 1;
    eng->rs.scale = {4096, 4096, 4096};
    SubObject *first = eng->first_sub;
    if (first)
        first->flags = 0x42008000u;

    ScriptFxRecord *rec = (ScriptFxRecord *)FindExtension(object, EXT_SCRIPT_FX);
    if (!rec) {
        rec = (ScriptFxRecord *)AddExt(object, sizeof(ScriptFxRecord), EXT_SCRIPT_FX);
        if (!rec) {
            KillNAS(object);
            return;
        }
        // The heap hands the body over uncleared; a set-up that fails part-way would
        // otherwise free blocks through whatever the heap held there.
        std::memset((uint8_t *)rec + sizeof(NasExtension), 0, sizeof *rec - sizeof(NasExtension));
        object->data_ext = rec;
        if (!object->trigger)
            return; // the creator fills the record and runs the init again
    }

    if (!(rec->flags & FX_OWN_MODEL) && first)
        first->model = MapScene ? MapScene->entry : nullptr;
    rec->model = first ? first->model : nullptr;
    if (!rec->model) {
        std::printf("script dbase NULL (probably not loaded)\n");
        KillNAS(object);
        return;
    }
    // Without a model block (or, below, a readable script header) there is nothing to play. A
    // level's placed effect stays idle; one made at run time could never end and would keep
    // its object, record and sub-objects for good, one more for every hit, so it is killed.
    if (!rec->model->model) {
        if (!object->trigger)
            KillNAS(object);
        return;
    }

    rec->repeats = 0;
    rec->time = 0;
    // The effect's size: 256 plays the script as it is, 512 twice as big. Held within 1..4096
    // (a creator's word; 0 is the plain 256).
    const int32_t size = rec->size <= 0 ? 256 : rec->size > 4096 ? 4096 : rec->size;
    eng->rs.scale = {size * 16, size * 16, size * 16};
    if (object->trigger) {
        const uint8_t *p = trigger_params(object->trigger, 14);
        rec->script = p ? read_i32(p + 4) : -1;
        rec->rate = p ? read_i32(p + 8) : 0;
        if (rec->rate == 0)
            rec->rate = 256;
        rec->depth = p ? (uint16_t)read_i16(p + 12) : 0;
        rec->flags = 0;
        rec->repeat_limit = 0;
    }

    const BlockSpan span = block_span(rec->model->model);
    const int32_t count = span_holds(&span, span.base, MODEL_SCRIPTS + 4) ? read_i32(span.base + MODEL_SCRIPT_COUNT) : 0;
    // A negative number from a trigger is out of range too.
    if (rec->script < 0 || rec->script >= count) {
        std::printf("requested script %d out of range\n", rec->script);
        KillNAS(object);
        return;
    }
    const uint8_t *header = get_script_header(rec->model, rec->script);
    if (!header) {
        if (!object->trigger)
            KillNAS(object);
        return;
    }
    const int32_t tracks = rd32(header, SCRIPT_TRACK_COUNT), subs = rd32(header, SCRIPT_SUB_COUNT);
    // More tracks than the record holds are refused.
    if (tracks <= 0 || tracks > SCRIPT_FX_TRACKS) {
        KillNAS(object);
        return;
    }
    rec->track_count = tracks;
    rec->sub_count = subs;
    if (subs > 0 && eng_add_subs(eng, subs) < subs) {
        free_blocks(rec);
        KillNAS(object);
        return;
    }
    eng->release = KillScriptFx;

    SubObject *s = eng->first_sub;
    for (int32_t i = 0; i < tracks; i++) {
        int ok;
        s = setup_track(rec, eng, i, s, &ok);
        if (!ok) {
            KillNAS(object); // KillScriptFx frees the blocks taken so far
            return;
        }
    }
}

void PlotScriptFX(NasObject *object)
{
    if (frozen_level() && ScriptFxOn)
        return;
    ScriptFxRecord *rec = (ScriptFxRecord *)FindExtension(object, EXT_SCRIPT_FX);
    EngineRecord *eng = object->first_engine;
    if (!rec || !eng || !rec->model || rec->track_count <= 0)
        return;
    rec->time = wrap_add(rec->time, rec->rate);
    const int at_end = rec->time >= wrap_mul(rec->end, 256);
    SubObject *s = eng->first_sub;
    const int32_t tracks = rec->track_count < SCRIPT_FX_TRACKS ? rec->track_count : SCRIPT_FX_TRACKS;
    for (int32_t i = 0; i < tracks; i++) {
        ScriptFxTrack *tr = &rec->tracks[i];
        if (tr->type == TRACK_MODEL) {
            if (!s)
                break;
            // A kill here ends the step: the record, engine and sub-objects are gone.
            if (!model_step(object, rec, tr, s))
                return;
            s = s->next;
        } else if (tr->type == TRACK_EMITTER) {
            int32_t state = at_end ? 1 : 0;
            s = UpdateFxEmitter(rec, s, tr, &state);
            if (state == 2 && !object->trigger) {
                free_blocks(rec);
                KillTriggerNas(object);
                return;
            }
        }
    }
    if (rec->time >= wrap_mul(rec->end, 256)) {
        rec->time = 0;
        if (frozen_level())
            ScriptFxOn = 1;
    }
}

void emit_script_particle(SubObject *sub, const EmissionBlock *b, ParticleState *state, ScriptFxRates *rates,
                          const ScriptFxTrack *track)
{
    emit_particle(sub, state, b);
    const int32_t life = b->life ? b->life : track->end;
    // A particle emitted again into a dead one starts fresh: opaque and at full size unless
    // it fades or grows in. Left as its last life ended (faded out, shrunk to 0), every later
    // life of a continuous emitter's particle would be invisible.
    sub->cue = 0;
    sub->rs.scale = {4096, 4096, 4096};
    if (b->fade_in) {
        rates->fade_in = 4096 / b->fade_in;
        sub->cue = 4096;
    }
    const int32_t out = wrap_sub(life, b->fade_out);
    rates->fade_out = out ? 4096 / out : 0;
    if (b->grow_in) {
        rates->grow = 4096 / b->grow_in;
        sub->rs.scale = {0, 0, 0};
    }
    const int32_t shrink = wrap_sub(life, b->shrink);
    rates->shrink = shrink ? 4096 / shrink : 0;
}

SubObject *UpdateFxEmitter(ScriptFxRecord *rec, SubObject *first, ScriptFxTrack *tr, int32_t *state)
{
    const int32_t n = tr->particles;
    const uint8_t *data = script_track_data(rec->model, tr);
    // Blocks already given back (a kill that the trigger refused) leave nothing to step.
    if (!data || (n && !tr->state) || !tr->rates)
        return skip(first, n);
    EmissionBlock b;
    std::memcpy(&b, data, sizeof b);
    ScriptFxRates *rates = tr->rates;

    if (tr->emitted <= n) {
        rates->emitting = 0;
        SubObject *s = first;
        for (int32_t i = 0; i < n && s && rates->emitting < b.per_step; i++, s = s->next) {
            if (s->flags & SUB_VISIBLE)
                continue;
            emit_script_particle(s, &b, &tr->state[i], rates, tr);
            rates->emitting++;
            tr->emitted++;
        }
    }

    SubObject *s = first;
    for (int32_t i = 0; i < n && s; i++, s = s->next) {
        if (!(s->flags & SUB_VISIBLE))
            continue;
        ParticleState *st = &tr->state[i];
        const int32_t age = st->age;
        int32_t cue = s->cue;
        if (age < b.fade_in) {
            cue -= rates->fade_in;
            if (cue < 0)
                cue = 0;
        }
        if (age > b.fade_out) {
            cue += rates->fade_out;
            if (cue > 4096)
                cue = 4096;
        }
        s->cue = (int16_t)cue;
        int32_t scale = s->rs.scale.x;
        if (age <= b.grow_in)
            scale += rates->grow;
        if (age >= b.shrink)
            scale -= rates->shrink;
        if (scale < 0)
            scale = 0;
        s->rs.scale = {scale, scale, scale};
        vel_update(s, &b, st);
        if (b.continuous && !(s->flags & SUB_VISIBLE)) {
            if (tr->emitted > 0)
                tr->emitted--;
            st->age = 0;
        }
    }

    if (*state == 1) {
        s = first;
        for (int32_t i = 0; i < n && s; i++, s = s->next) {
            s->flags &= ~SUB_VISIBLE;
            s->rs.scale = {4096, 4096, 4096};
            s->cue = 0;
        }
        tr->emitted = b.per_step;
        *state = 0;
    }
    if (rec->time >= wrap_mul(b.last_emit, 256))
        *state = 2;
    return skip(first, n);
}

void KillScriptFx(EngineRecord *engine)
{
    // The engine's extension block names its object.
    if ((uint8_t *)engine > ExtHeapLow && (uint8_t *)engine < ExtHeapHigh) {
        NasObject *object = ((ExtBlock *)((uint8_t *)engine - sizeof(ExtBlock)))->owner;
        ScriptFxRecord *rec = object ? (ScriptFxRecord *)FindExtension(object, EXT_SCRIPT_FX) : nullptr;
        if (rec)
            free_blocks(rec);
    }
    eng_release_subs_sfx(engine);
}

// Particle emitters of the timed scripts, and the emission and movement of
// one particle that the script effects share.
#include <cstring>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/script/script.h"
#include "game/script/script_local.h"
#include "render/layer/subpool.h"

// Runs a pool of particles for an emitter track: init_emitter_thread takes sub-objects and a
// parallel array of ParticleState, update_emitter_thread moves, fades and refills them, and
// kill_emitter_thread gives both back. SUB_VISIBLE marks a live particle: emit_particle sets it,
// vel_update clears it at the end of life, and a hidden slot is free for reuse. Emission settings
// are copied out of the track, so they stay usable if an allocation moves the block the track lies
// in.
EmissionBlock emission_block(const uint8_t *track)
{
    EmissionBlock b;
    std::memcpy(&b, track + TRACK_EMISSION, sizeof b);
    return b;
}

// The random part of an angle range; a highest below the lowest wraps through 0 (the
// difference read as a signed 12-bit number, taken positive).
static int32_t angle_spread(int32_t low, int32_t high)
{
    // With low 4000 and high 100, d is -3900, whose low 12 bits are 196: the range is the 196
    // units up through 0.
    int32_t d = wrap_sub(high, low);
    if (high < low) {
        d = ((d & 0xFFF) ^ 0x800) - 0x800;
        if (d < 0)
            d = -d;
    }
    return d ? Random(d) : 0;
}

void emit_particle(SubObject *sub, ParticleState *state, const EmissionBlock *b)
{
    int32_t speed = b->speed_low;
    if (b->speed_high != b->speed_low)
        speed = wrap_add(speed, Random(wrap_sub(b->speed_high, b->speed_low)));
    state->age = 0;
    if (b->spin)
        sub->rs.angles.z = (int16_t)Random(4096);
    const int32_t h = wrap_add(b->heading_low, angle_spread(b->heading_low, b->heading_high));
    const int32_t v = wrap_add(b->vertical_low, angle_spread(b->vertical_low, b->vertical_high));
    const SinCos sh = sin_cos_table[h & 0xFFF], sv = sin_cos_table[v & 0xFFF];
    // Velocities carry 8 fraction bits: speed 10 with a sine of 4096 gives 40960 >> 4 = 2560,
    // which vel_update's >> 8 turns into 10 units a step. The heading alone sets x and z, the
    // vertical angle alone y.
    state->vx = wrap_mul(speed, sh.sine) >> 4;
    state->vz = wrap_mul(speed, sh.cosine) >> 4;
    state->vy = -(wrap_mul(speed, sv.cosine) >> 4);
    sub->x = wrap_add(b->origin[0], wrap_mul(b->radius, sh.sine) >> 12);
    sub->z = wrap_add(b->origin[2], wrap_mul(b->radius, sh.cosine) >> 12);
    sub->y = wrap_sub(b->origin[1], wrap_mul(b->radius, sv.cosine) >> 12);
    sub->flags |= SUB_VISIBLE;
}

static int32_t damp(int32_t v, int32_t d)
{
    // 256 stands for 1.0, so 192 turns 1000 into 750. The shift rounds down: -1 stays -1 under a
    // factor of 1 to 255, while 1 drops to 0.
    return d == 256 ? v : (int32_t)(((int64_t)v * d) >> 8);
}

void vel_update(SubObject *sub, const EmissionBlock *b, ParticleState *state)
{
    sub->x = wrap_add(sub->x, state->vx >> 8);
    sub->y = wrap_add(sub->y, state->vy >> 8);
    sub->z = wrap_add(sub->z, state->vz >> 8);
    // Changed after the move, so acceleration and damping first show in the next step's position.
    state->vx = damp(wrap_add(state->vx, b->accel_x), b->damp_x);
    state->vy = damp(wrap_add(state->vy, b->accel_y), b->damp_y);
    state->vz = damp(wrap_add(state->vz, b->accel_z), b->damp_z);
    sub->rs.angles.z = (int16_t)wrap_add(sub->rs.angles.z, b->spin);
    sub->rs.dirty = 1;
    // The age before the increment is tested: with life 30 a particle survives 31 updates and the
    // 32nd hides it.
    const int32_t before = state->age;
    state->age = wrap_add(state->age, 1);
    if (before > b->life)
        sub->flags &= ~SUB_VISIBLE;
}

// A value over a particle's life: edge before age 0, eased to mid over the first ages up to
// in, mid until out, eased back to edge by the end of life, edge after it.
static int32_t life_ramp(int32_t age, int32_t in, int32_t out, int32_t life, int32_t edge, int32_t mid)
{
    if (age < 0)
        return edge;
    // interp never gets a count of 0: this branch needs in above a non-negative age, the later one
    // an age above out but not above life. With out 20 and life 30, age 25 is step 5 of 10 back to
    // edge.
    if (age < in)
        return interp(edge, mid, in, age);
    if (age > out)
        return age > life ? edge : interp(mid, edge, wrap_sub(life, out), wrap_sub(age, out));
    return mid;
}

// Translucency and scale of a live particle by its age.
static void particle_looks(SubObject *s, const ParticleState *st, const EmissionBlock *b)
{
    const int32_t a = st->age, life = b->life;
    const int32_t f = b->fade_in, o = b->fade_out;
    // Both fades at 0 mean no fading; without this test an out of 0 would start the fade at age 1.
    const int32_t tr = f == 0 && o == 0 ? 0 : life_ramp(a, f, o, life, 4096, 0);
    s->cue = (int16_t)tr;
    if (tr)
        s->flags |= SUB_DEPTH_CUE;
    else
        s->flags &= ~SUB_DEPTH_CUE;
    const int32_t sc = life_ramp(a, b->grow_in, b->shrink, life, 0, 4096);
    s->rs.scale = {sc, sc, sc};
    s->rs.scale_on = 1;
}

static void drop_thread(ScriptHead *script, ScriptThread *t)
{
    // Unlinks the head of the list, so t must still be the thread take_thread has just put in
    // front.
    script->threads = t->next;
    script_list_push(t);
}

ScriptThread *init_emitter_thread(const uint8_t *track, ScriptHead *script, int32_t number)
{
    const EmissionBlock b = emission_block(track);
    if (b.count <= 0)
        return nullptr;
    ScriptThread *t = take_thread(script, number, TRACK_EMITTER);
    if (!t)
        return nullptr;
    EmitterThread *e = &t->emitter;
    std::memset((void *)e, 0, sizeof *e);
    const int32_t taken = subs_alloc_list(&e->first, &e->last, b.count);
    // The state block is owned by the thread's slot: compaction may move it.
    if (taken == 0 || !mal_alloc_owned_low((uint32_t)taken * sizeof(ParticleState), &e->state, &MainHeap, 0)) {
        if (taken)
            subs_release(e->first, e->last);
        drop_thread(script, t);
        return nullptr;
    }
    std::memset((void *)e->state, 0, (size_t)taken * sizeof(ParticleState));
    // The state array has this many entries, not b.count, so the loops over it are bounded by
    // this.
    e->count = taken;
    for (SubObject *s = e->first; s; s = s->next) {
        s->flags = 0;
        s->model = script->dbase;
        s->rs.order = ROT_XYZ;
        s->rs.dirty = 1;
        s->frame = (uint16_t)b.frame;
    }
    return t;
}

void update_emitter_thread(ScriptThread *thread, ScriptHead *script)
{
    EmitterThread *e = &thread->emitter;
    const uint8_t *track = get_script_track(script->dbase, script->number, thread->track);
    if (!track || rd32(track, TRACK_TYPE) != TRACK_EMITTER)
        return;
    const EmissionBlock b = emission_block(track);
    const int32_t frame = script->time >> 16, first = rd32(track, TRACK_FIRST);
    if (frame < first)
        return;
    // This frame only arms the budget; emission starts on a later one. If time steps past it, the
    // budget stays 0 from init and only a continuous emitter emits.
    if (frame == first) {
        e->budget = b.count;
        return;
    }
    // With count 10 and per_step 4 the budget runs 10, 6, 2, 0, and each of those three steps may
    // emit 4. It is charged even when no hidden slot is left to fill.
    int32_t emit = (e->budget != 0 || b.continuous) && b.per_step > 0 ? b.per_step : 0;
    if (frame > b.last_emit)
        emit = 0;
    // Not cut down to what is left of the budget.
    e->budget = e->budget > emit ? e->budget - emit : 0;
    SubObject *s = e->first;
    for (int32_t i = 0; i < e->count && s; i++, s = s->next) {
        ParticleState *st = &e->state[i];
        // Movement comes first, so a slot whose particle dies in this step can be refilled below
        // in the same step.
        if (s->flags & SUB_VISIBLE) {
            vel_update(s, &b, st);
            if (s->flags & SUB_VISIBLE)
                particle_looks(s, st, &b);
        }
        if (!(s->flags & SUB_VISIBLE) && emit > 0) {
            s->flags |= SUB_VISIBLE;
            emit_particle(s, st, &b);
            emit--;
        }
    }
}

void render_emitter_thread(ScriptThread *thread, const Matrix *view)
{
    EmitterThread *e = &thread->emitter;
    if (!e->first)
        return;
    // Read once, so all particles are drawn with the same owner flags, those of the first
    // sub-object.
    const uint32_t owner = e->first->flags;
    SubObject *s = e->first;
    for (int32_t i = 0; i < e->count && s; i++, s = s->next)
        if (s->draw)
            s->draw(s, view, owner);
}

void kill_emitter_thread(ScriptThread *thread, ScriptHead *)
{
    EmitterThread *e = &thread->emitter;
    if (e->first)
        subs_release(e->first, e->last);
    if (e->state)
        mal_free(e->state, &MainHeap);
    // Cleared so that a second kill releases nothing and a later render returns at once.
    e->first = e->last = nullptr;
    e->state = nullptr;
    e->count = 0;
}

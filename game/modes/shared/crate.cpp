// Crates: making them, the census and grid marks of the step, breaking, the kicked crate's
// aim, and the collision tests of flying and sliding crates.
//
// What it trusts and checks: a crate's kind comes from a level trigger (a map a mod may
// replace), so it may be any u16; every table indexed by kind is indexed only inside its
// rows, and any other kind looks like the ordinary crate. Holders outside 0..4 name no hero.
#include "game/modes/shared/crate.h"

#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/shared/crate_local.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "game/shell/pads.h"
#include "sound/sound.h"

namespace {

struct KindLook {
    uint16_t frame, reacts, extras;
};
// Kinds 0..7 (0 is no kind a crate is made with; it looks like the ordinary crate).
const KindLook CrateKinds[8] = {
    {0x2013, 0x03, 0},     {0x2014, 0x03, 0}, {0x2014, 0x03, 0}, {0x2008, 0x03, 0},
    {0x2013, 0x03, 0},     {0x2009, 0x03, REACT_BLAST}, {0x2001, 0x0A, REACT_BLAST},
    {0x2013, 0x03, 0},
};

const KindLook &look(int32_t kind)
{
    return CrateKinds[(kind >= 1 && kind <= 7) ? kind : 0];
}

// Another solid crate of the trigger crates' row whose engine stands on (x, z).
bool cell_taken(NasObject *self, int32_t x, int32_t z)
{
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        EngineRecord *e = o->first_engine;
        if (o == self || !e || o->type_index != CrateAstType || CrateAstType <= 0)
            continue;
        if (e->position.x == x && e->position.z == z)
            return true;
    }
    return false;
}

// The common part of CreateCrate and InitCrate; 0 when an extension could not be had.
int32_t crate_setup(NasObject *o, int32_t kind, int16_t state)
{
    EngineRecord *e = o->first_engine;
    CrateData *d = (CrateData *)AddObject(o);
    o->data_ext = d;
    MotionRecord *m = AddMotion(o);
    if (!e || !d || !m || o->error)
        return 0;
    LinkObject(o);
    AddSolid(o, NAS_SOLID_BITS);
    d->kind = (uint16_t)kind;
    d->holder = -1;
    d->state = state;
    d->reacts |= crate_kind_extras(kind);
    if (kind == CRATE_FUSED)
        d->timer = 90;
    crate_set_frame(e, CRATE_MODEL_ENTRY, crate_kind_frame(kind));
    if (state == CS_RESTART || state == CS_RISES || state == CS_GROWS)
        e->position.y = World_floor_level;
    if (state == CS_GROWS) {
        crate_set_scale(e, 64, 64, 64);
        crate_show(e, false);
        crate_play(SFX_CRATE_GROWS, e);
    } else if (state == CS_RISES) {
        crate_set_scale(e, FULL_SCALE, 0, FULL_SCALE);
        crate_show(e, false);
    }
    crate_count(d->kind);
    crate_mark_grid(e, d->kind);
    return 1;
}

// Strictly overlapping heights, and centres nearer than the two radii.
bool boxes_meet(const EngineRecord *a, const CollisionBox *ab, const EngineRecord *b, const CollisionBox *bb)
{
    const int64_t atop = (int64_t)a->position.y + ab->top, abottom = (int64_t)a->position.y + ab->bottom;
    const int64_t btop = (int64_t)b->position.y + bb->top, bbottom = (int64_t)b->position.y + bb->bottom;
    if (atop >= bbottom || btop >= abottom)
        return false;
    const int64_t dx = (int64_t)a->position.x - b->position.x, dz = (int64_t)a->position.z - b->position.z;
    const int64_t r = (int64_t)ab->radius + bb->radius;
    return mode_xz_square(dx, dz) < r * r;
}

// The solid-list half of the collision tests; skip_resting leaves crates at rest alone.
NasObject *hit_solids(EngineRecord *engine, bool skip_resting)
{
    const CollisionBox *box = FindCollisionBox(engine, CRATE_BOX_MASK);
    if (!box)
        return nullptr;
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        EngineRecord *e = o->first_engine;
        if (!(o->flags & NAS_PUSHING) || !e || e == engine)
            continue;
        CrateData *d = crate_data(o);
        const CollisionBox *b = FindCollisionBox(e, CRATE_BOX_MASK);
        if (!d || !b || !boxes_meet(engine, box, e, b))
            continue;
        if (skip_resting && d->state == CS_REST && d->kind >= 1 && d->kind <= 7)
            continue;
        if (d->reacts & REACT_TOUCH) {
            d->holder = -1;
            d->events |= EVENT_TOUCHED;
        }
        if (d->reacts & REACT_HIT) {
            d->events |= EVENT_HIT;
            if (d->state != CS_HELD)
                d->holder = -1;
        }
        return (d->reacts & REACT_PASS) ? nullptr : o;
    }
    return nullptr;
}

} // namespace

uint16_t crate_kind_frame(int32_t kind) { return look(kind).frame; }
uint16_t crate_kind_reacts(int32_t kind) { return look(kind).reacts; }
uint16_t crate_kind_extras(int32_t kind) { return look(kind).extras; }

int32_t crate_grid_cell(int32_t x, int32_t z)
{
    int32_t c = x >> 8;
    c = (c < -10 ? -10 : c > 9 ? 9 : c) + 10;
    int32_t r = z >= 2304 ? 0 : 9 - (z >> 8);
    if (r > ARENA_GRID_SIDE - 1)
        r = ARENA_GRID_SIDE - 1;
    return r * ARENA_GRID_SIDE + c;
}

void crate_mark_grid(EngineRecord *engine, uint16_t kind)
{
    uint16_t &cell = ArenaGrid[crate_grid_cell(engine->position.x, engine->position.z)];
    cell = (uint16_t)((cell & 0xFF00) | (kind & 0xFF));
}

void crate_count(uint16_t kind)
{
    if (kind >= 1 && kind < CRATE_COUNTERS) {
        CrateCounts[0]++;
        CrateCounts[kind]++;
    } else if (kind >= KIND_HEALTH && kind <= 28) {
        PickupCounts[0]++;
        PickupCounts[kind - 16]++;
        if (kind >= KIND_SHIELD && kind <= KIND_SLOWMO)
            CrateCounts[1]++;
    }
}

void PlomCountObjects()
{
    for (int32_t i = 0; i < CRATE_COUNTERS; i++)
        CrateCounts[i] = PickupCounts[i] = 0;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        EngineRecord *e = o->first_engine;
        if (!e)
            continue;
        const CrateData *d = crate_data(o);
        const uint16_t kind = d ? d->kind : 0xFF;
        crate_mark_grid(e, kind);
        if (d)
            crate_count(kind);
    }
}

MotionRecord *crate_motion(NasObject *object)
{
    return (MotionRecord *)FindExtension(object, EXT_MOTION);
}

void crate_snap(EngineRecord *engine)
{
    engine->rs.angles.y = 0;
    engine->rs.dirty = 1;
    engine->position.x = cell_centre(engine->position.x);
    engine->position.z = cell_centre(engine->position.z);
}

void crate_play(int32_t sound, EngineRecord *at)
{
    PlaySfx(sound, nullptr, at ? &at->position : nullptr, 4096, 7680, 0);
}

void crate_play_own(int32_t sound, EngineRecord *engine)
{
    PlaySfx(sound, (SfxInstance **)&engine->sound_voice, &engine->position, 4096, 7680, 0);
}

void crate_set_frame(EngineRecord *engine, int16_t entry, uint16_t frame)
{
    if (SubObject *sub = engine->first_sub) {
        sub->model = &HeroModelBank[entry];
        sub->frame = frame;
    }
}

void crate_show(EngineRecord *engine, bool shown)
{
    if (shown)
        engine->flags |= ENG_VISIBLE;
    else
        engine->flags &= ~ENG_VISIBLE;
}

void crate_set_scale(EngineRecord *engine, int32_t x, int32_t y, int32_t z)
{
    engine->rs.scale = {x, y, z};
    engine->rs.scale_on = 1;
    engine->rs.dirty = 1;
}

int32_t crate_out_of_arena(EngineRecord *engine)
{
    return HeroHooks.KeepInBounds ? HeroHooks.KeepInBounds(engine) : 0;
}

NasObject *CreateCrate(int32_t x, int32_t y, int32_t z, int32_t kind, int32_t flags)
{
    NasObject *o = CreateNAS(x, y, z, CRATE_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    const int16_t state = (flags & 0x8000) ? (int16_t)CS_RISES : (int16_t)(flags & 0xFFFF);
    if (!crate_setup(o, kind, state)) {
        KillNAS(o);
        return nullptr;
    }
    return o;
}

void InitCrate(NasObject *object)
{
    int32_t kind = 0;
    if (object->trigger) {
        if (const uint8_t *p = trigger_params(object->trigger, 2))
            kind = p[0] | p[1] << 8;
    }
    if (!crate_setup(object, kind, CS_RESTART)) {
        KillNAS(object);
        return;
    }
    EngineRecord *e = object->first_engine;
    int32_t x = cell_centre(e->position.x), z = cell_centre(e->position.z);
    // A full arena would have the console draw for ever: after this many tries the crate
    // stays where the last draw put it.
    for (int32_t tries = 0; tries < 256 && cell_taken(object, x, z); tries++) {
        x = cell_centre(Random(3072) - 1536);
        z = cell_centre(Random(3072) - 1536);
    }
    e->position = {x, World_floor_level, z};
    crate_mark_grid(e, crate_data(object)->kind);
}

void CrateBreak(EngineRecord *engine)
{
    if (!engine)
        return;
    crate_play(HitSfx[3][Random(4)], nullptr);
    const LongVector at = engine->position;
    SpawnModelFx(2, &at, &HeroModelBank[CRATE_MODEL_ENTRY]);
    if (crate_out_of_arena(engine) != 1)
        CreateNAS(at.x, at.y, at.z, CRATE_PICKUP_TYPE, NAS_CREATE_DEFAULT);
}

void BC038Release(CrateData *data)
{
    if (!data || !is_hero(data->holder))
        return;
    HeroSlot &h = Heroes[data->holder];
    if (h.held_object != data)
        return;
    h.held_object = nullptr;
    if (h.model_engine)
        StopSfx((SfxInstance *)h.model_engine->sound_voice);
}

void CrateAimAtGrid(EngineRecord *engine, MotionRecord *motion)
{
    if (!engine || !motion)
        return;
    const int32_t accel = motion->h_accel, drag = motion->h_drag, k = drag - accel;
    // Where the crate's own drag stops it. A shape without drag would never stop: its run is
    // cut at the arena's width, and its speed is left as it is.
    int32_t run = 0;
    for (int32_t v = motion->h_speed; run < 4096;) {
        v += accel - drag;
        if (v > motion->h_top)
            v = motion->h_top;
        if (v <= 0)
            break;
        run += v;
    }
    const int32_t heading = engine->rs.angles.y & 0xFFF;
    const SinCos sc = sin_cos_table[heading];
    const int32_t tx = cell_centre(engine->position.x - ((run * sc.sine) >> 12));
    const int32_t tz = cell_centre(engine->position.z - ((run * sc.cosine) >> 12));
    slide_target_x(motion) = (int16_t)tx;
    slide_target_z(motion) = (int16_t)tz;
    slide_direction(motion) = (int16_t)DirPadBits[heading >> 9];
    if (k <= 0)
        return;
    const int32_t distance = mode_xz_distance(tx - engine->position.x, tz - engine->position.z);
    int32_t n = 0;
    while ((int64_t)k * n * (n + 1) / 2 < distance)
        n++;
    motion->h_speed = (int16_t)(n * k - ((accel - drag) >> 1));
}

NasObject *CrateCollide(EngineRecord *engine, void *, int32_t holder, int32_t with_heroes)
{
    if (!engine)
        return nullptr;
    if (with_heroes) {
        const CollisionBox *box = FindCollisionBox(engine, CRATE_BOX_MASK);
        for (int32_t h = 0; box && h < 4; h++) {
            const HeroSlot &hero = Heroes[h];
            if (h == holder || hero.status > 0x07FF || !hero.model_engine || !hero.object)
                continue;
            const CollisionBox *body = FindCollisionBox(hero.model_engine, COLBOX_BODY);
            if (body && boxes_meet(engine, box, hero.model_engine, body))
                return hero.object;
        }
    }
    return hit_solids(engine, false);
}

NasObject *CrateHitSolids(EngineRecord *engine, int32_t)
{
    return engine ? hit_solids(engine, true) : nullptr;
}

int32_t CrateHitHeroes(EngineRecord *engine, CrateData *data, uint16_t bits)
{
    if (!engine)
        return -1;
    const CollisionBox *box = FindCollisionBox(engine, CRATE_BOX_MASK);
    if (!box)
        return -1;
    for (int32_t h = 0; h < 4; h++) {
        if (!mode_hero_in_play(h))
            continue;
        const CollisionBox *body = FindCollisionBox(Heroes[h].model_engine, COLBOX_BODY);
        if (!body || !boxes_meet(engine, box, Heroes[h].model_engine, body))
            continue;
        if (data && (data->reacts & bits)) {
            data->holder = (int16_t)h;
            data->events |= bits;
        }
        return h;
    }
    return -1;
}

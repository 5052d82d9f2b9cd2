// A hazard box's life after CreateHazard: it grows out of the floor, lies there carried by the
// turning floor until a hero's attack strikes it, then its prize (the magnet or the grip) hops
// out and flies to the striker, who gets it as a power-up. Also the touch of a flying object on
// a hero's body.
#include <cstddef>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "sound/sound.h"

#include "game/modes/ring/ring_premap.inc"

namespace {

constexpr int32_t FULL = 4096, GROW_STEP = 512;
constexpr int32_t HOP_SPEED = 96, HOP_TOP = 240, HOP_FALL = 4; // the fall's pull, 256ths of 1024
constexpr int32_t HOMING_LIFT = 384, PRIZE_TURN = 113;
constexpr uint16_t GRIP_FRAME = 0x2014, MAGNET_FRAME = 0x2015;
constexpr int32_t SFX_GRIP = 1523, SFX_MAGNET = 1522, SFX_GRIP_TAKEN = 1052;

uint16_t prize_frame(int32_t prize) { return prize == SPIN_MAGNET ? MAGNET_FRAME : GRIP_FRAME; }

// The sub-object may be absent; the engine is marked dirty either way.
void set_frame(EngineRecord *e, int32_t entry, uint16_t frame)
{
    if (SubObject *s = e->first_sub) {
        s->model = &HeroModelBank[entry];
        s->frame = frame;
    }
    e->rs.dirty = 1;
}

void grow(EngineRecord *e, SpinObject *r)
{
    e->rs.angles.y = 0;
    // Adds an eighth of full height per step: from 3584 the next step reaches 4096, is clamped
    // there, and moves the state on to START.
    int32_t y = e->rs.scale.y + GROW_STEP;
    if (y >= FULL) {
        y = FULL;
        r->state = SPIN_ST_START;
    }
    e->rs.scale.y = y;
    e->rs.dirty = 1;
}

void prize_out(EngineRecord *e, MotionRecord *m, SpinObject *r)
{
    // While the prize hops up, SpinHitHeroes ignores it because its react bits are off; fly sets
    // the body bit again once it stops rising.
    r->react &= (uint16_t)~(SPIN_HIT_GRAB | SPIN_HIT_STRUCK | SPIN_HIT_BODY);
    m->rising = 0xFF;
    m->v_speed = HOP_SPEED;
    m->v_accel = 0;
    m->v_decel = HOP_FALL;
    m->v_top = HOP_TOP;
    // With no sideways speed the hop goes straight up from where the box stood.
    m->h_speed = m->h_accel = m->h_drag = 0;
    e->rs.angles.x = e->rs.angles.z = 0;
    // From here on owner holds the prize number, not a hero: set_frame, fly and give all read it
    // that way. The frame must be set after this choice so that the model shown is the prize that
    // will be given.
    if (r->toucher >= 0 && r->toucher <= 4)
        r->owner = (int16_t)SpinPrizeFor(r->toucher, r->owner, Random(32));
    set_frame(e, SpinBalloonEntry, prize_frame(r->owner));
    r->state = SPIN_ST_FLYING;
}

// The caller must have checked that toucher is a hero with a model, as fly does. The object is
// killed last, so r and e must not be used after this returns.
void give(NasObject *o, EngineRecord *e, SpinObject *r)
{
    const int32_t h = r->toucher;
    SpinGivePrize(h, r->owner);
    HeroSlot &hero = Heroes[h];
    const bool grip = r->owner == SPIN_GRIP;
    if (EngineRecord *fx = hero_effect_engine(hero)) {
        if (fx->first_sub) {
            fx->first_sub->model = &HeroModelBank[SpinBalloonEntry];
            fx->first_sub->frame = prize_frame(r->owner);
        }
        // The voice handle is stored in the effect engine, so the hero code can stop this sound
        // when the power-up ends. The grip's second sound below keeps no handle.
        PlaySfx(grip ? SFX_GRIP : SFX_MAGNET, (SfxInstance **)&fx->sound_voice, &fx->position, 4096, 7680, 0);
    }
    if (grip)
        PlaySfx(SFX_GRIP_TAKEN, nullptr, &e->position, 4096, 7680, 0);
    KillTriggerNas(o);
}

void fly(NasObject *o, EngineRecord *e, MotionRecord *m, SpinObject *r, int32_t at_rim)
{
    const int32_t h = r->toucher;
    // Reaching the rim, or losing the hero it flies to, destroys the prize without giving it.
    if (at_rim || h < 0 || h > 4 || !Heroes[h].model_engine) {
        KillTriggerNas(o);
        return;
    }
    int32_t landed = 0, near = 0;
    if (!m->rising) {
        r->react |= SPIN_HIT_BODY;
        HeroSlot &hero = Heroes[h];
        LongVector t = hero.model_engine->position;
        // Aims at a point on the hero's model part when one is found, otherwise 384 units above
        // his position.
        if (!hero.model_part || !sub_find_point(hero.model_engine, hero.model_part, 0x80, &t))
            t.y -= HOMING_LIFT;
        // Covers a quarter of what is left each step, so 400 units off moves 100, then 75. A gap
        // of 3 or less gives no move, and the flight then ends through the tests below, not by
        // exact arrival.
        e->position.x += (int32_t)(((int64_t)t.x - e->position.x) / 4);
        e->position.y += (int32_t)(((int64_t)t.y - e->position.y) / 4);
        e->position.z += (int32_t)(((int64_t)t.z - e->position.z) / 4);
        SpinHitHeroes(e, r, SPIN_HIT_BODY, h);
        // Each of x and z 0..7 beyond the target (the difference taken unsigned).
        const int64_t dx = (int64_t)e->position.x - t.x, dz = (int64_t)e->position.z - t.z;
        near = dx >= 0 && dx <= 7 && dz >= 0 && dz <= 7;
    } else {
        landed = GravitateNas(o);
    }
    // Three ways to finish: the hop came down, the prize is next to its target in x and z, or its
    // body touched the hero's. Height plays no part in the nearness test.
    if (landed || near || (r->hit & SPIN_HIT_BODY)) {
        give(o, e, r);
        return;
    }
    e->rs.angles.y = (int16_t)((e->rs.angles.y + PRIZE_TURN) & 4095);
    e->rs.dirty = 1;
}

} // namespace

// Tests the one hero given, and only if the object reacts to one of the bits. It records the touch
// in hit and leaves the response to the caller; hit is never cleared here.
void SpinHitHeroes(EngineRecord *engine, SpinObject *o, uint16_t bits, int32_t hero)
{
    if (!engine || !o || hero < 0 || hero > 4 || !(o->react & bits))
        return;
    EngineRecord *he = Heroes[hero].model_engine;
    const CollisionBox *hb = he ? FindCollisionBox(he, COLBOX_BODY) : nullptr;
    const CollisionBox *ob = FindCollisionBox(engine, COLBOX_BODY);
    if (!hb || !ob)
        return;
    if (!mode_heights_overlap((int64_t)he->position.y + hb->top, (int64_t)he->position.y + hb->bottom,
                              (int64_t)engine->position.y + ob->top, (int64_t)engine->position.y + ob->bottom))
        return;
    // The distance is taken between the centres of the two boxes, not the engines' positions. The
    // sums are 64-bit so that large coordinates can't overflow.
    const int64_t dx = (int64_t)he->position.x + hb->cx - engine->position.x - ob->cx;
    const int64_t dz = (int64_t)he->position.z + hb->cz - engine->position.z - ob->cz;
    const int64_t reach = (int64_t)hb->radius + ob->radius;
    // Compares squares to avoid a root. Radii 200 and 100 give a reach of 300; an offset of 180
    // and 240 is exactly 300 away, and since the test is strict it is not a hit.
    if (mode_xz_square(dx, dz) < reach * reach)
        o->hit |= bits;
}

void PlotHazardType(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    SpinObject *r = spin_object(object);
    MotionRecord *m = (MotionRecord *)FindExtension(object, EXT_MOTION);
    if (!e || !r || !m)
        return;
    // Called in every state, since it also keeps a lying box within the ring; its result matters
    // to the flying prize alone.
    const int32_t at_rim = SPIN_KeepInBounds(e);
    switch (r->state) {
    // SpinHazardStep does not run while the box grows, so its state logic starts at full height.
    // The solid box is likewise fetched in START, after the growth.
    case SPIN_ST_HAZARD_IN:
        grow(e, r);
        break;
    case SPIN_ST_START:
        SpinHazardStep(r);
        e->rs.dirty = 1;
        FetchDefaultColBox(e, COLBOX_SOLID);
        break;
    case SPIN_ST_FLOAT:
        SpinHazardStep(r);
        break;
    // The striker lets go before the box turns into a prize. BURST and PRIZE take one step each,
    // so the prize begins its hop two steps after the strike is acted on.
    case SPIN_ST_BURST:
        SpinDropHazard(r);
        PlayHitEffect(&e->position, (ObjectData *)(void *)((uint8_t *)r - offsetof(SpinObjectData, ring)), 0);
        r->state = SPIN_ST_PRIZE;
        break;
    case SPIN_ST_PRIZE:
        prize_out(e, m, r);
        break;
    case SPIN_ST_FLYING:
        fly(object, e, m, r, at_rim);
        break;
    default:
        break;
    }
}

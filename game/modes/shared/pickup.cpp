// The power-up pick-ups: a random one left by a broken crate, or one of the four the crate
// mode drops. A pick-up floats down, waits and gives the hero that touches it a timed
// power-up; touched by nobody (a crate flew through it) or left alone, it goes in a puff.
#include "game/core/maths.h"
#include "game/hero/herofields.h"
#include "game/level/levelfx.h"
#include "game/modes/shared/crate_local.h"
#include "game/objects/collide.h"
#include "game/level/effects.h"
#include "game/objects/naslist.h"
#include "sound/sound.h"

namespace {

void init_pickup(NasObject *o, int32_t kind, bool announce)
{
    EngineRecord *e = o->first_engine;
    CrateData *d = (CrateData *)AddObject(o);
    o->data_ext = d;
    if (!e || !d || o->error) {
        KillNAS(o);
        return;
    }
    d->kind = (uint16_t)kind;
    d->holder = -1;
    crate_set_frame(e, PICKUP_MODEL_ENTRY, PlomPickupModels[kind - KIND_SHIELD]);
    e->position.x = cell_centre(e->position.x);
    e->position.z = cell_centre(e->position.z);
    LinkObject(o);
    AddSolid(o, NAS_PUSHING);
    d->timer = 120;
    FetchDefaultColBox(e, CRATE_BOX_MASK);
    crate_mark_grid(e, d->kind);
    if (e->position.y == World_floor_level) {
        d->state = 0;
    } else {
        d->state = 4;
        AddPowerupFloat(o);
    }
    if (announce)
        crate_play(SFX_PICKUP_APPEARS, e);
    if (o->error)
        KillNAS(o);
}

void puff_and_end(NasObject *o, int32_t above)
{
    const LongVector &p = o->first_engine->position;
    CreateNAS(p.x, p.y - above, p.z, BIG_POOF_TYPE, NAS_CREATE_DEFAULT);
    KillTriggerNas(o);
}

// The hero takes the pick-up's power-up; its icon shows the pick-up.
void give(NasObject *o, CrateData *d, int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = o->first_engine;
    const uint16_t frame = e->first_sub ? e->first_sub->frame : 0;
    // The power-up it replaces goes with its tick (the anvil), or its shots and the armed
    // bit that keeps the common attack off (a weapon): nothing else would end them now.
    if (h.powerup == KIND_ANVIL)
        StopSfx((SfxInstance *)PlomSfxEngine.sound_voice);
    if (h.powerup == KIND_EIGHTWAY || h.powerup == KIND_HOMER || h.powerup == KIND_SHOCK) {
        hero_shots(h) = 0;
        h.status &= (uint16_t)~HERO_NO_ATTACK;
        if (h.prop_engine && h.prop_engine->sound_voice)
            StopSfx((SfxInstance *)h.prop_engine->sound_voice);
    }
    h.powerup = (int16_t)d->kind;
    if (h.prop_engine && h.prop_engine->first_sub) {
        h.prop_engine->first_sub->model = e->first_sub ? e->first_sub->model : nullptr;
        h.prop_engine->first_sub->frame = frame;
        h.prop_engine->flags |= ENG_VISIBLE;
    }
    switch (d->kind) {
    case KIND_SHIELD:
        h.powerup_timer = 300;
        if (h.prop_engine && h.prop_engine->first_sub)
            h.prop_engine->first_sub->frame = ICON_SHIELD;
        crate_play(SFX_SHIELD, e);
        h.hit_source = 0;
        h.hit_attacker = -1;
        h.hit_damage = 0;
        h.hit_flags = 0;
        h.hit_sound = 0;
        puff_and_end(o, 256);
        return;
    case KIND_BOOTS:
        h.powerup_timer = 240;
        crate_play(SFX_BOOTS, e);
        break;
    case KIND_ANVIL:
        h.powerup_timer = 240;
        if (h.prop_engine && h.prop_engine->first_sub)
            h.prop_engine->first_sub->frame = ICON_ANVIL;
        PlaySfx(SFX_ANVIL_TICK, (SfxInstance **)&PlomSfxEngine.sound_voice, nullptr, 4096, 7680, 0);
        crate_play(SFX_ANVIL, e);
        break;
    default:
        h.powerup_timer = 240;
        crate_play(SFX_SLOWMO, e);
        break;
    }
    puff_and_end(o, 0);
}

} // namespace

void InitCratePickup(NasObject *object)
{
    init_pickup(object, KIND_SHIELD + Random(4), false);
}

void InitShieldPickup(NasObject *object) { init_pickup(object, KIND_SHIELD, true); }
void InitBootsPickup(NasObject *object) { init_pickup(object, KIND_BOOTS, true); }
void InitAnvilPickup(NasObject *object) { init_pickup(object, KIND_ANVIL, true); }
void InitSlowmoPickup(NasObject *object) { init_pickup(object, KIND_SLOWMO, true); }

void PlotPickup(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    CrateData *d = crate_data(object);
    if (!e || !d)
        return;
    e->rs.angles.y = (int16_t)((e->rs.angles.y + CRATE_SPIN) & 0xFFF);
    e->rs.dirty = 1;
    if (d->state == 4 || d->state == 5) {
        if (GravitateNas(object)) {
            if (d->state == 4)
                crate_play(SFX_PICKUP_LANDS, e);
            d->state = 1;
            d->reacts |= REACT_TOUCH | REACT_PASS;
        }
        return;
    }
    UpdateBounceMotion(object);
    if (d->events & EVENT_TOUCHED) {
        d->events &= (uint16_t)~EVENT_TOUCHED;
        if (is_hero(d->holder))
            give(object, d, d->holder);
        else
            puff_and_end(object, 0); // a crate flew through it: nobody gets it
        return;
    }
    if (--d->timer <= 0)
        puff_and_end(object, 0);
}

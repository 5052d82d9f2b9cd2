// An opened crate's step: its contents rise out of it and fly to the hero who kicked it open,
// or float where it landed until a hero touches them; collecting them; and the vanishing and
// sinking crates.
#include "game/core/maths.h"
#include "game/level/levelfx.h"
#include "render/layer/navigate.h"
#include "game/modes/shared/crate_local.h"
#include "game/objects/naslist.h"
#include "sound/sound.h"

namespace {

// Takes over a crate's step once it is opened: open_up swaps the crate for the frame of its
// contents and starts them rising, then to_hitter or floating moves them step by step until
// crate_collect or crate_end finishes the object. CrateData's timer, reacts and holder carry the
// time left, whether it can be touched and who is to get it. PlotCrate has checked the engine,
// data and motion before it calls in here.
void spin(EngineRecord *e)
{
    e->rs.angles.y = (int16_t)((e->rs.angles.y + CRATE_SPIN) & 0xFFF);
    e->rs.dirty = 1;
}

// States 12 and 14: the contents show and start rising.
void open_up(NasObject *o, CrateData *d, EngineRecord *e, MotionRecord *m)
{
    // Read once at the start, because the state is overwritten below while the choice is still
    // needed.
    const bool to_hitter = d->state == CS_OPEN_TO_HITTER;
    d->timer = to_hitter ? 120 : 150;
    d->reacts &= 0xF4;
    e->position.x = cell_centre(e->position.x);
    e->position.z = cell_centre(e->position.z);
    e->rs.angles.x = 0;
    e->rs.dirty = 1;
    m->h_speed = 0;
    m->h_accel = 0;
    m->rising = 0xFF;
    m->v_speed = to_hitter ? 0x60 : 0x80;
    m->v_top = to_hitter ? 0xF0 : 0x50;
    m->v_accel = 0;
    m->v_decel = 4;
    uint16_t frame;
    switch (d->contents) {
    case KIND_HEALTH:
        if (to_hitter) {
            frame = (uint16_t)(FRAME_FRUIT + Random(14));
        } else {
            // Two neighbouring values share a fruit, so 27 gives the last frame, FRAME_FRUIT + 13.
            // The full value is kept in the object.
            const int32_t r = Random(28);
            o->general[0].s[0] = (int16_t)r;
            frame = (uint16_t)(FRAME_FRUIT + (r / 2) % 14);
        }
        break;
    case KIND_EIGHTWAY: frame = FRAME_EIGHTWAY; break;
    case KIND_HOMER: frame = FRAME_HOMER; break;
    case KIND_SHOCK: frame = FRAME_SHOCK; break;
    default:
        // A crate with no known contents ends here, after its opening effect has already played.
        crate_end(o);
        return;
    }
    crate_set_frame(e, PICKUP_MODEL_ENTRY, frame);
    if (to_hitter) {
        d->state = CS_TO_HITTER;
        if (d->contents == KIND_HEALTH) {
            UnlinkObject(o);
            RemoveSolid(o);
        }
    } else {
        d->state = CS_FLOATING;
    }
}

// State 13: to the hitter's head while falling, else up and down, spinning.
void to_hitter(NasObject *o, CrateData *d, EngineRecord *e, MotionRecord *m)
{
    if (crate_out_of_arena(e)) {
        crate_end(o);
        return;
    }
    const int32_t h = d->holder;
    // Homing waits until the contents have stopped rising. Without a hero 0..3 to fly to, they
    // just rise and fall under GravitateNas below.
    if (h >= 0 && h < 4 && Heroes[h].model_engine && !m->rising) {
        d->reacts |= REACT_TOUCH;
        HeroSlot &hero = Heroes[h];
        LongVector t = hero.model_engine->position;
        if (!hero.model_part || !sub_find_point(hero.model_engine, hero.model_part, 0x80, &t))
            t.y -= 384;
        // Each step covers a quarter of what is left: 100 units away becomes 75, then 57 as the
        // division drops the fraction.
        e->position.x += (t.x - e->position.x) / 4;
        e->position.y += (t.y - e->position.y) / 4;
        e->position.z += (t.z - e->position.z) / 4;
        // Another hero in the way takes the contents before the hitter does. Otherwise arrival
        // looks at x and z only, not at height.
        const int32_t toucher = CrateHitHeroes(e, d, REACT_TOUCH);
        // The quarter steps leave it up to 3 units short of the target on either side.
        const int32_t dx = e->position.x - t.x, dz = e->position.z - t.z;
        if (toucher >= 0)
            crate_collect(o, d, toucher);
        else if (dx >= -7 && dx <= 7 && dz >= -7 && dz <= 7)
            crate_collect(o, d, h);
        return;
    }
    // Landing hands the contents to the hitter; if that is no hero 0..3, crate_collect gives
    // nothing and only ends the crate.
    if (GravitateNas(o))
        crate_collect(o, d, h);
    else
        spin(e);
}

// State 15: floating where it opened until touched or timed out.
void floating(NasObject *o, CrateData *d, EngineRecord *e, MotionRecord *m)
{
    // Starting from 150, the contents vanish on the 150th floating step.
    if (crate_out_of_arena(e) || --d->timer <= 0) {
        crate_end(o);
        return;
    }
    GravitateNas(o);
    if (d->contents == KIND_HEALTH) {
        e->rs.angles.y = 0;
        e->rs.dirty = 1;
    } else {
        spin(e);
    }
    // Nobody can collect the contents while they rise; once set, the bit stays.
    if (!m->rising)
        d->reacts |= REACT_TOUCH;
    if (!(d->reacts & REACT_TOUCH))
        return;
    const int32_t toucher = CrateHitHeroes(e, d, REACT_TOUCH);
    if (toucher >= 0)
        crate_collect(o, d, toucher);
    else if ((d->events & EVENT_TOUCHED) && d->holder >= 0 && d->holder < 4)
        crate_collect(o, d, d->holder); // touched through the hero's collision hook
}

} // namespace

// Ends the crate in every case, even when the hero is out of range or no weapon hook is set, so
// callers must not touch the object afterwards.
void crate_collect(NasObject *object, CrateData *data, int32_t hero)
{
    if (hero >= 0 && hero < 4) {
        HeroSlot &h = Heroes[hero];
        if (data->contents == KIND_HEALTH) {
            // At full health the fruit is still used up and its sound played.
            h.health = (int16_t)(h.health + 1 > HERO_FULL_HEALTH ? HERO_FULL_HEALTH : h.health + 1);
            crate_play(SFX_HEALTH, object->first_engine);
        } else if (data->contents == KIND_EIGHTWAY || data->contents == KIND_HOMER || data->contents == KIND_SHOCK) {
            if (CrateWeaponCollected)
                CrateWeaponCollected(object, hero, data->contents);
        }
    }
    crate_end(object);
}

// Returns 1 for a state it knows, even if the object ended in this step, and 0 with nothing
// changed for others.
int32_t crate_plot_open(NasObject *object, CrateData *d)
{
    EngineRecord *e = object->first_engine;
    MotionRecord *m = crate_motion(object);
    switch (d->state) {
    case CS_OPEN_TO_HITTER:
    case CS_OPEN_FLOATING:
        open_up(object, d, e, m);
        return 1;
    case CS_TO_HITTER:
        to_hitter(object, d, e, m);
        return 1;
    case CS_FLOATING:
        floating(object, d, e, m);
        return 1;
    case CS_VANISHING:
        crate_snap(e);
        // From full scale, 4096, this takes eight steps.
        crate_set_scale(e, e->rs.scale.x, e->rs.scale.y - 512, e->rs.scale.z);
        if (e->rs.scale.y <= 64)
            crate_end(object);
        return 1;
    case CS_SINKING:
        if (GravitateNas(object)) {
            crate_end(object);
            return 1;
        }
        crate_set_scale(e, e->rs.scale.x - 256, e->rs.scale.y - 256, e->rs.scale.z - 256);
        // The three scales shrink together, so x stands for all. From 4096 the crate ends on the
        // fifteenth step, or sooner if it lands.
        if (e->rs.scale.x <= 256)
            crate_end(object);
        return 1;
    }
    return 0;
}

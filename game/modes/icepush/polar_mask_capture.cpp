// The melting mask's catch: a hero within 320 of it, while its cool-down has run out, is held in
// its beam and shrunk, transmuted, marked for a falling weight or rolled into a snowball sent
// towards the floe's centre; the undo lets the hero go, and the mask flies on.
#include <initializer_list>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_melt.h"
#include "game/objects/nas.h"
#include "sound/sound.h"

namespace {

// 320 * 320 - 1, tested with a plain greater-than: a squared distance of 102399 is still caught,
// while a hero exactly 320 away (102400) is not.
constexpr int64_t REACH_SQ = 102399; // within 320
// Six steps of 256 take 4096 down to 2560, the first value below SHRUNK, and six more bring it
// back to FULL.
constexpr int32_t SCALE_STEP = 256, FULL = 4096, SHRUNK = 2561, SNOWBALL_RISE = 332;
constexpr int32_t CARRY_FRAMES = 300, WEIGHT_DROP = 2200, DRIFT = 24, DELAY = 15, AFTER_CATCH = 60;
constexpr int32_t SFX_OPEN = 1100, SFX_RING = 1106;

bool out(int32_t h) { return (Heroes[h].status & HERO_OUT) != 0; }

void play(int32_t sound, const LongVector *at) { PlaySfx(sound, nullptr, at, 4096, 7680, 0); }

// The slot keeps a single voice, so the one still in it is stopped before the new sound takes its
// place.
void play_on(SfxInstance **voice, int32_t sound, const LongVector *at)
{
    polar_beam_stop(voice);
    PlaySfx(sound, voice, at, 4096, 7680, 0);
}

void still(int32_t hero)
{
    if (HeroMotion *m = Heroes[hero].motion) {
        m->x_velocity = m->z_velocity = 0;
        m->x_target = m->z_target = 0;
    }
}

// Model and shadow are scaled together so that the shadow keeps fitting the hero; either engine
// may be null.
void set_scale(int32_t hero, int32_t s)
{
    for (EngineRecord *e : {Heroes[hero].model_engine, Heroes[hero].shadow_engine})
        if (e) {
            e->rs.scale = {s, s, s};
            e->rs.scale_on = 1;
            e->rs.dirty = 1;
        }
}

// Without a model this reads FULL, which lets the growing back in undo() finish at its first step.
int32_t scale_of(int32_t hero) { return Heroes[hero].model_engine ? Heroes[hero].model_engine->rs.scale.x : FULL; }

// Height grows towards negative y, hence the minus; undo() passes a negative amount to let the
// hero down again.
void raise(int32_t hero, int32_t by)
{
    if (EngineRecord *e = Heroes[hero].model_engine)
        polar_move_by(e->position.y, -by);
}

// An action already running is not set a second time.
void enter(int32_t hero, int32_t action)
{
    if (Heroes[hero].action != action)
        SetHeroAction(hero, action);
}

// The base value is the first of the three table entries kept per character; it replaces the 64 or
// 16 written by the catch.
void base_force(int32_t hero) { PolarHeroMass[hero] = PolarHeroSfx[3 * polar_character(hero)]; }

// The carry's end: with the weight dropped on the carrier, or without it.
void end_carry(BeamRecord *b, int32_t v, int32_t carrier, bool weight)
{
    if (weight && carrier >= 0) {
        // Marked out while the weight is still in the air, so polar_mask_catch already passes this
        // hero over.
        Heroes[carrier].status |= HERO_OUT;
        if (EngineRecord *e = Heroes[carrier].model_engine) {
            const LongVector p = e->position;
            NasObject *w = CreateNAS(p.x, p.y - WEIGHT_DROP, p.z, POLAR_WEIGHT_TYPE, NAS_CREATE_DEFAULT);
            if (WeightRecord *r = w ? (WeightRecord *)FindExtension(w, POLAR_WEIGHT_EXT_TYPE) : nullptr) {
                r->ground = p.y;
                r->hero = carrier;
            }
        }
        polar_beam_stop(polar_mask_ring_voice(b));
        SetHeroAction(carrier, POLAR_ACT_WEIGHT);
    } else {
        polar_beam_stop(polar_mask_ring_voice(b));
    }
    engine_show(b->ring, false);
    b->interval = 210;
    b->release[v] = -1;
    b->frame = 0;
    b->victim = -1;
    b->state = MASK_FLYING;
    b->carried = BEAM_NOBODY;
}

// The effect's first part on the victim, after the delay; 1 once it has ended.
int32_t phase(BeamRecord *b, int32_t v)
{
    switch (b->phase[v]) {
    case BEAM_SHRINK:
        set_scale(v, scale_of(v) - SCALE_STEP);
        if (scale_of(v) >= SHRUNK)
            return 0;
        SetHeroAction(v, POLAR_ACT_IDLE);
        return 1;
    case BEAM_TRANSMUTE:
        enter(v, POLAR_ACT_TRANSMUTE);
        still(v);
        return 1;
    case BEAM_WEIGHT:
        b->carried = v;
        polar_beam_place(b->ring, v, polar_ring_rise(polar_character(v)), true, 0);
        b->carry = CARRY_FRAMES;
        SetHeroAction(v, POLAR_ACT_IDLE);
        return 1;
    // The angle is that of the hero's position seen from the origin, so the negated sine and
    // cosine point back to the centre. Velocity and target get the same value, replacing the zeros
    // that still() left at the catch.
    case MASK_SNOWBALL: {
        enter(v, POLAR_ACT_SNOWBALL);
        raise(v, SNOWBALL_RISE);
        EngineRecord *e = Heroes[v].model_engine;
        const int32_t t = e ? get_angle(e->position.x, e->position.z) : 0;
        if (e) {
            e->rs.angles.y = (int16_t)t;
            e->rs.dirty = 1;
        }
        if (HeroMotion *m = Heroes[v].motion) {
            m->direction = (uint16_t)t;
            m->x_velocity = m->x_target = -table_sin(t) / 64;
            m->z_velocity = m->z_target = -table_cos(t) / 64;
        }
        return 1;
    }
    default:
        return 1;
    }
}

// was_negative is the interval's sign before this frame's decrement. With an interval of 150, the
// first 151 calls wait and the 152nd starts the release. The weight ignores it and goes by its own
// carry count.
void undo(BeamRecord *b, MaskRecord *m, int32_t v, int32_t was_negative)
{
    switch (b->release[v]) {
    case BEAM_SHRINK:
        if (!was_negative)
            break;
        // One step a call; the slot, masses and victim are released only when FULL is reached, so
        // the mask stays holding during the growth.
        set_scale(v, scale_of(v) + SCALE_STEP);
        if (scale_of(v) <= FULL - 1)
            break;
        b->release[v] = -1;
        base_force(v);
        ResetMass(v);
        b->victim = -1;
        b->state = MASK_FLYING;
        set_scale(v, FULL);
        break;
    case BEAM_TRANSMUTE:
        if (!was_negative)
            break;
        b->state = MASK_FLYING;
        b->release[v] = -1;
        enter(v, POLAR_ACT_IDLE);
        b->victim = -1;
        break;
    case BEAM_WEIGHT: {
        if (b->carried == BEAM_NOBODY)
            break;
        // Anything outside 0 to 3 becomes -1, and the test for it comes first below, before
        // Heroes[c] is read.
        const int32_t c = b->carried >= 0 && b->carried < 4 ? b->carried : -1;
        if (c < 0 || PolarClock || Heroes[c].action == POLAR_ACT_OUT || out(c)) {
            end_carry(b, v, c, false);
            break;
        }
        polar_mask_close_beam(b, m);
        // The pitch climbs as the carry runs down: 7680 at 300 frames left, 9600 at 150, just
        // under 11520 at the last.
        if (SfxInstance *ring = *polar_mask_ring_voice(b))
            sfx_set_pitch(ring, 7680 + (CARRY_FRAMES - b->carry) * 3840 / CARRY_FRAMES);
        b->carry--;
        polar_beam_place(b->ring, c, polar_ring_rise(polar_character(c)), true, 128);
        if (b->carry <= 0 && Heroes[c].action != POLAR_ACT_WEIGHT)
            end_carry(b, v, c, true);
        break;
    }
    case MASK_SNOWBALL:
        if (!was_negative)
            break;
        ResetMass(v);
        b->state = MASK_FLYING;
        base_force(v);
        b->release[v] = -1;
        // The rise is taken back only if the hero has not already gone idle by another way.
        if (Heroes[v].action != POLAR_ACT_IDLE) {
            SetHeroAction(v, POLAR_ACT_IDLE);
            raise(v, -SNOWBALL_RISE);
        }
        b->victim = -1;
        break;
    default: // nothing to undo: the mask is free again
        b->victim = -1;
        b->state = MASK_FLYING;
        break;
    }
}

// Each axis moves by 24 and stops at zero instead of crossing it: 100 becomes 76, and 10 becomes
// 0.
void drift_home(EngineRecord *e)
{
    for (int32_t *c : {&e->position.x, &e->position.z}) {
        if (*c > 0)
            *c = *c - DRIFT < 0 ? 0 : *c - DRIFT;
        else if (*c < 0)
            *c = *c + DRIFT > 0 ? 0 : *c + DRIFT;
    }
}

} // namespace

// Returns the caught hero's index, or -1 when the mask may not catch or finds nobody in reach.
int32_t polar_mask_catch(NasObject *mask, BeamRecord *b, MaskRecord *m)
{
    EngineRecord *e = mask->first_engine;
    // Nor while leaving: once the floe is melted through it catches nobody more.
    if (b->interval >= 0 || b->state == MASK_MELTING || b->state == MASK_LEAVING || PolarClock || b->victim >= 0)
        return -1;
    // A random start keeps low indices from being favoured when several heroes are in reach; a 2
    // tries 2, 3, 0, 1.
    const int32_t first = Random(4);
    for (int32_t k = 0; k < 4; k++) {
        const int32_t h = (first + k) & 3;
        EngineRecord *he = Heroes[h].model_engine;
        if (out(h) || !he)
            continue;
        // Widened to 64 bits before subtracting, so that the squares cannot overflow.
        const int64_t dx = (int64_t)he->position.x - e->position.x, dz = (int64_t)he->position.z - e->position.z;
        if (dx * dx + dz * dz > REACH_SQ)
            continue;
        still(h);
        b->draw = Random(4);
        b->effect = PazoMaskFrames[b->draw];
        b->victim = h;
        b->state = MASK_HOLDING;
        play_on(polar_mask_voice(mask), SFX_OPEN, &e->position);
        polar_mask_open_beam(mask, b, m);
        HeroMotion *mo = Heroes[h].motion;
        switch (b->effect) {
        case BEAM_SHRINK:
            b->interval = 150 + Random(60);
            play(1102, &he->position);
            if (mo)
                mo->mass = 80;
            PolarHeroMass[h] = 64;
            break;
        case BEAM_TRANSMUTE:
            b->interval = 90 + Random(60);
            play(1104, &he->position);
            break;
        case BEAM_WEIGHT:
            // Not what ends the carry: CARRY_FRAMES does that, and end_carry() then overwrites
            // this value.
            b->interval = 330;
            play(1105, &he->position);
            play_on(polar_mask_ring_voice(b), SFX_RING, b->ring ? &b->ring->position : &he->position);
            break;
        default: // the snowball
            b->interval = 300 + Random(60);
            play(1162, &he->position);
            if (mo)
                mo->mass = 400;
            PolarHeroMass[h] = 16;
            break;
        }
        b->hold[h] = 0;
        // Both slots start with the effect: phase is cleared to -1 when the first part ends,
        // release when the undo is done.
        b->phase[h] = b->release[h] = b->effect;
        b->delay = DELAY;
        SetHeroAction(h, POLAR_ACT_IN_BEAM);
        m->meltTimer = AFTER_CATCH;
        return h;
    }
    return -1;
}

// Run once a frame while a hero is held: first the delay, then phase(), then undo(). The interval
// counts down only in the last stage, so the delay and the shrinking do not shorten the effect.
void polar_mask_hold(NasObject *mask, BeamRecord *b, MaskRecord *m)
{
    const int32_t v = b->victim;
    if (v < 0 || v > 3) {
        b->state = MASK_FLYING;
        return;
    }
    if (b->phase[v] >= 0) {
        // A delay of 15 swallows 14 calls; the 15th brings it to zero and goes on to phase().
        if (b->delay > 0 && --b->delay > 0)
            return;
        if (phase(b, v)) {
            b->phase[v] = -1;
            polar_beam_stop(polar_mask_voice(mask));
        }
        return;
    }
    // The mask stays put for 60 frames after the first part, then drifts towards the centre while
    // the effect lasts.
    if (m->meltTimer > 0)
        m->meltTimer--;
    else
        drift_home(mask->first_engine);
    const int32_t was_negative = b->interval < 0;
    b->interval--;
    undo(b, m, v, was_negative);
}

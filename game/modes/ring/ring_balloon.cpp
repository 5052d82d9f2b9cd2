// A balloon's life after CreateBalloon: its state step, the drift outward against the turn and
// along the rim, the magnet's pull and the push between balloons, its colour, bob, height and
// shadow, and its burst (the colour balloon's score or knock-down, the special balloon's
// effect), with the "burst the others" of the special balloon.
#include <cstddef>
#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/level/levelfx.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "sound/sound.h"

#include "game/modes/ring/ring_premap.inc"

namespace {

// Heights here grow downwards: a smaller y is higher, so the float height and the magnet's lift
// are subtracted. Angles have 4096 steps to the turn.
constexpr int32_t DRIFT_OUT = 4;
constexpr int32_t FLOAT_HEIGHT = 768, HEIGHT_SLACK = 16;
constexpr int32_t MAGNET_REACH = 5632, MAGNET_NEAR = 639, MAGNET_LIFT = 512, MAGNET_SLACK = 15;
constexpr int32_t PUSH_FAR = 1023, PUSH_NEAR = 255, PUSH_ROOM = 256;
constexpr int32_t SPECIAL_BURST = 4;

// Moves opposite to the heading, so callers pass the direction of what the balloon must leave: the
// centre in drift, the neighbour in SpinBalloonCollide. The sine is in 4096ths, hence the shift by
// 12: speed 4 with a sine of 4096 subtracts 4 units.
void move_against(EngineRecord *e, int32_t speed, int32_t heading)
{
    e->position.x -= (speed * table_sin(heading)) >> 12;
    e->position.z -= (speed * table_cos(heading)) >> 12;
}

int32_t direction(int64_t x, int64_t z)
{
    // Both parts are halved together, which keeps their ratio and so the angle while bringing them
    // within 20 bits. For example 4194304 and 1048576 take three halvings, to 524288 and 131072,
    // still 4 to 1.
    while (x > 1048575 || x < -1048575 || z > 1048575 || z < -1048575) {
        x /= 2;
        z /= 2;
    }
    return get_angle((int32_t)x, (int32_t)z) & 4095;
}

bool pulls(int32_t h, const SpinObject *r)
{
    const HeroSlot &hero = Heroes[h];
    if (hero.status > 0x7FF || hero.powerup != SPIN_MAGNET || !hero.model_engine)
        return false;
    // While SpinBalloonTimer runs, the hero in SpinBalloonOwner leaves the ordinary rule: from a
    // count of 30 up he pulls balloons of every owner, and below 30 none, not even his own. Any
    // other magnet holder pulls just the balloons he owns.
    const bool claim = SpinBalloonTimer != 0;
    if ((!claim || h != SpinBalloonOwner) && h == r->owner)
        return true;
    return h == SpinBalloonOwner && (uint16_t)SpinBalloonTimer >= 30;
}

void magnet_pull(EngineRecord *e, const SpinObject *r)
{
    for (int32_t h = 0; h < 4; h++) {
        if (!pulls(h, r))
            continue;
        const LongVector &at = Heroes[h].model_engine->position;
        const int64_t dx = (int64_t)at.x - e->position.x, dz = (int64_t)at.z - e->position.z;
        const int32_t d = mode_xz_distance(dx, dz);
        if (d > MAGNET_REACH)
            continue;
        // Each pull closes an eighth of the gap, so 800 units away gives a move of 100, and a gap
        // under 8 gives none. The loop goes on, so a second magnet measures from the position the
        // first one left.
        e->position.x += (int32_t)(dx / 8);
        e->position.z += (int32_t)(dz / 8);
        const EngineRecord *fx = hero_effect_engine(Heroes[h]);
        const int32_t target = (fx ? fx->position.y : at.y) - MAGNET_LIFT;
        const int32_t dy = target - e->position.y;
        // Height follows only when d is 5119 or less, nearer than the reach for x and z. A balloon
        // pulled from farther off slides sideways first.
        if (d / 8 <= MAGNET_NEAR && std::abs(dy) > MAGNET_SLACK)
            e->position.y += dy / 8;
    }
}

void drift(NasObject *o, EngineRecord *e, MotionRecord *m, SpinObject *r)
{
    SpinDrift *d = spin_drift(m);
    // The second motion is reset to the outward drift on every step, before SpinBalloonCollide may
    // replace it with a push. A push therefore lasts one step unless the neighbour is still near.
    // Setting these values after the collision would cancel it.
    d->speed2 = DRIFT_OUT;
    d->heading2 = (uint16_t)((direction(-(int64_t)e->position.x, -(int64_t)e->position.z) + SpinAngle) & 4095);
    move_against(e, d->speed, d->heading);
    // At the rim the main heading turns back by an eighth of a turn per unit of SpinSpeed. With
    // SpinSpeed 1, heading 100 becomes -412, which the mask wraps to 3684.
    if (SPIN_KeepInBounds(e))
        d->heading = (uint16_t)((d->heading - 512 * SpinSpeed) & 4095);
    SpinBalloonCollide(e, m, r);
    move_against(e, d->speed2, d->heading2);
    (void)o;
}

void show_colour(EngineRecord *e, const SpinObject *r)
{
    if (r->kind < 8 || r->kind > 11 || !e->first_sub)
        return;
    // SpinBalloonModel reports through blink a sound to play with this frame; zero means silence.
    int32_t blink = 0;
    e->first_sub->frame = (uint16_t)SpinBalloonModel(r->owner, &blink);
    if (blink)
        PlaySfx(blink, nullptr, &e->position, 4096, 7680, 0);
}

void bob(EngineRecord *e, const SpinObject *r)
{
    if (!e->first_sub)
        return;
    // A slow cosine, one turn in 256 frames, carries a sine four times as fast; the object's own
    // angle keeps balloons out of step. Just the sub-object moves, so keep_height and the
    // collision, which read the engine's position, don't see the bob.
    const int32_t t = 16 * GameFrameCount + r->angle;
    e->first_sub->y = (table_sin(4 * t) + table_cos(t)) / 64;
    e->rs.dirty = 1;
}

void keep_height(EngineRecord *e)
{
    const int32_t target = World_floor_level - FLOAT_HEIGHT;
    const int32_t d = target - e->position.y;
    // Closes a sixty-fourth of the gap each step: 640 units off moves 10. The division drops
    // fractions, so a gap under 64 moves nothing and the balloon rests there.
    if (std::abs(d) > HEIGHT_SLACK)
        e->position.y += d / 64;
}

void place_shadow(EngineRecord *e)
{
    EngineRecord *s = e->next_engine;
    if (!s)
        return;
    s->position = e->position;
    // CONTOUR_NONE is a marker and not a distance, so it must be tested before the subtraction;
    // the shadow then stays at the balloon's own height.
    const int32_t c = ApplyContour(s);
    if (c != CONTOUR_NONE)
        s->position.y -= c;
}

void burst(NasObject *o, EngineRecord *e, SpinObject *r)
{
    // A copy, because the effects and sounds take the place by address and the object is killed at
    // the end.
    const LongVector at = e->position;
    if (r->kind == SPIN_SPECIAL_KIND) {
        SpinScoreBalloon(r);
        SpinDropHazard(r);
        SpawnModelFx(SPECIAL_BURST, &at, &HeroModelBank[SpinBalloonEntry]);
    } else {
        const SpinBurst b = SpinBurstColour(r->toucher, r->owner);
        SpawnModelFx(SpinBalloonAnims[b.colour >= 0 && b.colour <= 3 ? b.colour : 0], &at,
                     &HeroModelBank[SpinBalloonEntry]);
        if (r->kind >= 8 && r->kind <= 11)
            PlaySfx(SpinBalloonSfx[r->kind - 8] + Random(4), nullptr, &at, 4096, 7680, 0);
        // The striker's hold must be released before KillTriggerNas, or his held_object would
        // still point at this record.
        SpinDropHazard(r);
    }
    KillTriggerNas(o);
}

} // namespace

NasObject *spin_object_owner(SpinObject *o)
{
    if (!o)
        return nullptr;
    // Steps back from the ring member to the start of its SpinObjectData, then over the ExtBlock
    // that lies just before it. The pointer must therefore be to a ring member inside such a
    // block, not to a loose copy.
    const ExtBlock *block = (const ExtBlock *)(void *)((uint8_t *)o - offsetof(SpinObjectData, ring)) - 1;
    return block->owner;
}

void SpinBurstOthers(int32_t toucher)
{
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        SpinObject *r = spin_object(o);
        if (!r || r->kind < 8 || r->kind > 11 || r->owner == toucher)
            continue;
        // This marks the balloons and leaves the burst to their own steps. A toucher of -1 means
        // no hero is behind it, which SpinDropHazard takes as nothing to release.
        r->toucher = -1;
        r->hit |= SPIN_HIT_BODY;
    }
}

void SpinScoreBalloon(SpinObject *o)
{
    const int32_t t = o->toucher;
    // For this kind the owner field holds an effect number. A toucher from 0 to 3 has one picked
    // for him; otherwise the number already there is used. The result is written back before it is
    // applied.
    const int32_t effect = t >= 0 && t <= 3 ? SpinPickEffect(t, o->owner) : o->owner;
    o->owner = (int16_t)effect;
    SpinApplyEffect(effect, t);
}

int32_t SpinBalloonCollide(EngineRecord *engine, MotionRecord *motion, SpinObject *o)
{
    // The pull comes before the box test, so it works even when the function returns 0 for want of
    // a body box. It also changes the height that low and high are built from.
    magnet_pull(engine, o);
    SpinDrift *d = spin_drift(motion);
    const CollisionBox *box = FindCollisionBox(engine, COLBOX_BODY);
    if (!box || !d)
        return 0;
    const int64_t low = (int64_t)engine->position.y + box->top;
    const int64_t high = (int64_t)engine->position.y + box->bottom + PUSH_ROOM;
    int32_t pushed = 0;
    for (NasObject *s = HeadOfSolids; s; s = s->solid_next) {
        EngineRecord *e = s->first_engine;
        SpinObject *r = spin_object(s);
        if (!e || e == engine || !r || r == o || r->kind < 8 || r->kind > 12)
            continue;
        if (!(e->position.y > low && e->position.y < high))
            continue;
        const int64_t dx = (int64_t)e->position.x - engine->position.x;
        const int64_t dz = (int64_t)e->position.z - engine->position.z;
        const int32_t dist = mode_xz_distance(dx, dz);
        const int32_t toward = direction(dx, dz);
        // Farther neighbours set a gentle second motion: 512 away gives speed 8, 256 gives 12,
        // 1023 gives 0. The last such neighbour in the list wins. At 255 or nearer the balloon is
        // moved at once by the shortfall, so 200 away shifts it 55 units. Only this balloon moves;
        // the neighbour answers in its own step.
        if (dist > PUSH_NEAR && dist <= PUSH_FAR) {
            d->speed2 = (int16_t)((1024 - dist) / 64);
            d->heading2 = (uint16_t)toward;
        } else if (dist <= PUSH_NEAR) {
            move_against(engine, PUSH_NEAR - dist, toward);
            pushed = 1;
        }
    }
    return pushed;
}

void SpinDropHazard(SpinObject *o)
{
    const int32_t t = o ? o->toucher : -1;
    if (t < 0 || t > 4)
        return;
    HeroSlot &h = Heroes[t];
    void *record = (uint8_t *)o - offsetof(SpinObjectData, ring);
    // The hero holds the address of the whole SpinObjectData, so that is what is compared. A hero
    // who holds something else keeps it, and his voice plays on.
    if (h.held_object != record)
        return;
    h.held_object = nullptr;
    if (h.model_engine && h.model_engine->sound_voice)
        StopSfx((SfxInstance *)h.model_engine->sound_voice);
}

void PlotBalloon(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e)
        return;
    SPIN_KeepInBounds(e);
    SpinObject *r = spin_object(object);
    MotionRecord *m = (MotionRecord *)FindExtension(object, EXT_MOTION);
    if (!r || !m)
        return;
    // Tested before the state step, so a balloon whose state turns to burst below still drifts for
    // the rest of this call and is destroyed on the next.
    if (r->state == SPIN_ST_BURST) {
        burst(object, e, r);
        return;
    }
    const uint16_t was = r->state;
    SpinBalloonStep(r);
    if (was == SPIN_ST_START)
        FetchDefaultColBox(e, COLBOX_SOLID);
    // Once the round is decided the balloon is marked as hit with no toucher. The mark comes after
    // SpinBalloonStep, so the next call's step is the first to see it.
    if (spin_round_decided()) {
        r->toucher = -1;
        r->hit |= SPIN_HIT_BODY;
    }
    // Order matters: drift and magnet move the balloon, keep_height corrects it, and the shadow
    // copies the finished position last.
    drift(object, e, m, r);
    show_colour(e, r);
    bob(e, r);
    keep_height(e);
    place_shadow(e);
}

// The ring's collision hooks: heroes' bodies pushing each other, their bodies against the
// ring's objects (the touch that bursts a balloon), their attacks (the strike that opens a
// hazard box), the grab (nothing in the ring takes one) and the carry collision.
//
// Boxes come from the models (or an engine's own box); an engine without the box asked for
// takes part in nothing. Distances are int_sqrt / 64 of 64-bit squares.
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/mode_contact.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/modes/shared/mode_held.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "render/layer/xform.h"

namespace {

// Takes the place of the hero's own radius against solid objects: a body of radius 128 is touched
// from closer than 128 + 120 = 248, whatever the hero's box measures.
constexpr int32_t OBJECT_REACH = 120;
constexpr int32_t GRAB_AHEAD = 256, GRAB_REACH = 256;
constexpr uint32_t ATTACK_BOX = 0x400, BUMP_BOX = 0x01;

// Both parts are halved together, so the direction survives while the values shrink to the range
// passed to get_angle: (3000000, 1000000) becomes (750000, 250000). The mask keeps the result
// within one turn of 4096.
int32_t bearing(int64_t x, int64_t z)
{
    while (x > 1048575 || x < -1048575 || z > 1048575 || z < -1048575) {
        x /= 2;
        z /= 2;
    }
    return get_angle((int32_t)x, (int32_t)z) & 4095;
}

bool moving(const HeroSlot &h) { return h.motion && h.motion->speed != 0; }

// A null r is a solid without a ring record and is passed over. The hit bits add up, while toucher
// keeps only the last hero to arrive.
void touch(SpinObject *r, int32_t hero)
{
    if (r && (r->react & SPIN_HIT_BODY)) {
        r->toucher = (int16_t)hero;
        r->hit |= SPIN_HIT_BODY;
    }
}

// A pusher of h's against i's body: the one that gives way moves out by the overlap + 1.
bool bump(HeroSlot &h, const ModeBody &pusher, HeroSlot &i, const ModeBody &body, bool push_back)
{
    if (!mode_overlap_height(pusher, body))
        return false;
    const int32_t d = mode_body_distance(pusher, body), r = pusher.radius + body.radius;
    if (d >= r || r - d == 0)
        return false;
    const int32_t a = bearing((int64_t)body.x - pusher.x, (int64_t)body.z - pusher.z);
    // With radii 100 and 120 at distance 200 the overlap is 20 and the move 21, which ends one
    // unit past contact. Angle a runs from pusher to body, so i moves along it and h half a turn
    // the other way.
    if (push_back)
        mode_move_along(i.model_engine, a, r - d + 1);
    else
        mode_move_along(h.model_engine, a + 2048, r - d + 1);
    return true;
}

// The solid objects against h's body (the kick and the carry collisions); states_only takes
// only objects in state 1 or 11. Returns 1 when anything was touched.
int32_t solids(int32_t hero, bool states_only, bool slip)
{
    HeroSlot &h = Heroes[hero];
    // Read once, so each object in the walk is measured against the place the hero had on entry,
    // even after an earlier object has pushed it.
    ModeBody me;
    if (!mode_hero_box(h, COLBOX_BODY, &me))
        return 0;
    NasObject *held = mode_owner_of(h.held_object);
    // With slip, a hero standing still is touched but not shifted unless VelocityCalc is 2 or 3.
    // Without slip the push is unconditional.
    const bool pushes = VelocityCalc == 2 || VelocityCalc == 3 || moving(h) || !slip;
    int32_t touched = 0;
    for (NasObject *o = HeadOfSolids, *next; o; o = next) {
        next = o->solid_next;
        if (!(o->flags & NAS_PUSHING) || o == held || o == h.object)
            continue;
        SpinObject *r = spin_object(o);
        if (states_only && !(r && (r->state == 1 || r->state == 11)))
            continue;
        ModeBody body;
        if (!mode_engine_body(o->first_engine, COLBOX_BODY, &body) || !mode_overlap_height(me, body))
            continue;
        const int32_t reach = body.radius + OBJECT_REACH, d = mode_body_distance(me, body);
        if (d >= reach)
            continue;
        touched = 1;
        if (pushes) {
            int32_t a = bearing((int64_t)me.x - body.x, (int64_t)me.z - body.z);
            // A bearing on an exact multiple of 256 is turned by -8 to 7, so a hero pressing
            // squarely against an object is not sent straight back along the same line every time.
            if (slip && (a & 0xFF) == 0)
                a += Random(16) - 8;
            mode_move_along(h.model_engine, a, reach - d + 1);
        }
        touch(r, hero);
    }
    return touched;
}

} // namespace

void SpinTouched(int32_t, int32_t) {}

// Tries three pushers against each other hero in turn: the body, the bump box and the carried
// object. A move made by one shifts what the next hero is tested against.
int32_t SpinHeroKickCollision(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    ModeBody me;
    if (!mode_hero_box(h, COLBOX_BODY, &me))
        return 0;
    int32_t touched = 0;
    for (int32_t i = 0; i < 4; i++) {
        HeroSlot &o = Heroes[i];
        ModeBody body;
        if (i == hero || o.status > 0x7FF || !mode_hero_box(o, COLBOX_BODY, &body))
            continue;
        // Clearing the lowest bit makes 2 and 3 both compare as 2, so in either setting h is the
        // one that gives way. Otherwise a standing h holds its ground against a moving o.
        const bool push_back = !moving(h) && moving(o) && (VelocityCalc & ~1) != 2;
        mode_hero_box(h, COLBOX_BODY, &me); // h may have moved
        if (mode_overlap_height(me, body)) {
            const int32_t d = mode_body_distance(me, body), r = me.radius + body.radius;
            if (d < r && r - d != 0) {
                // Moves by the bare overlap, ending exactly at r, where the d < r test no longer
                // holds. With push_back this contact moves nobody, and only the two bumps below
                // can shift o.
                if (!push_back)
                    mode_move_along(h.model_engine, bearing((int64_t)me.x - body.x, (int64_t)me.z - body.z), r - d + 1);
                // The holder of the powerup goes first in the call, so when both heroes have one
                // the hook runs twice with the arguments swapped.
                if (h.powerup && HeroHooks.HeroesTouched)
                    HeroHooks.HeroesTouched(hero, i);
                if (o.powerup && HeroHooks.HeroesTouched)
                    HeroHooks.HeroesTouched(i, hero);
                touched = 1;
            }
        }
        ModeBody bumper;
        if (mode_hero_box(h, BUMP_BOX, &bumper) && bump(h, bumper, o, body, push_back))
            touched = 1;
        if (EngineRecord *ce = mode_owner_of(h.held_object) ? mode_owner_of(h.held_object)->first_engine : nullptr) {
            // The carried object has no box read here: it counts as a cylinder of radius 128
            // reaching 256 units up from its position, since smaller y is higher.
            const ModeBody carried = {ce->position.x, ce->position.z, (int32_t)((int64_t)ce->position.y - 256),
                                  ce->position.y, 128};
            if (bump(h, carried, o, body, push_back))
                touched = 1;
        }
    }
    // The bitwise or makes solids run even when a hero was already touched.
    return solids(hero, false, true) | touched;
}

// Only ring objects in state 1 or 11 count, and they push a standing hero too, with no random turn
// added to the bearing.
void SpinHeroCarryCollision(int32_t hero) { solids(hero, true, false); }

// The first solid in list order that passes the tests takes the strike, not the nearest, and the
// walk ends there, so one call marks at most one object.
int32_t SpinHero2ObjectCollision(int32_t hero, int32_t bits, int32_t, int32_t angle)
{
    HeroSlot &h = Heroes[hero];
    ModeBody attack;
    if (!mode_hero_box(h, ATTACK_BOX, &attack))
        return 0;
    const LongVector &p = h.model_engine->position;
    const int32_t facing = h.model_engine->rs.angles.y & 0xFFF;
    NasObject *held = mode_owner_of(h.held_object);
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        if (!(o->flags & NAS_PUSHING) || o == held || o == h.object)
            continue;
        ModeBody body;
        if (!mode_engine_body(o->first_engine, COLBOX_BODY, &body) || !mode_overlap_height(attack, body))
            continue;
        if (mode_body_distance(attack, body) >= attack.radius + body.radius)
            continue;
        SpinObject *r = spin_object(o);
        if (!r || !(r->react & bits))
            continue;
        // An angle of 0 switches this test off. With 512, a difference of 511 between the
        // object-to-hero bearing and the hero's yaw passes and 512 does not.
        if (angle && angle_diff_abs(bearing((int64_t)p.x - body.x, (int64_t)p.z - body.z), facing) >= angle)
            continue;
        r->toucher = (int16_t)hero;
        r->hit |= (uint16_t)bits;
        return 1;
    }
    return 0;
}

SpinObject *SpinHeroGrabObject(int32_t hero, int32_t angle)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion)
        return nullptr;
    const int32_t dir = h.motion->direction;
    // The point searched round lies 256 units from the hero along its movement direction, with
    // sine and cosine subtracted. The facing test further down uses the model's yaw instead.
    const int64_t ax = e->position.x - ((table_sin(dir) * GRAB_AHEAD) >> 12);
    const int64_t az = e->position.z - ((table_cos(dir) * GRAB_AHEAD) >> 12);
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        SpinObject *r = spin_object(o);
        EngineRecord *oe = o->first_engine;
        if (!r || !(r->react & SPIN_HIT_GRAB) || !oe || oe->partner)
            continue;
        // Compared as squares in 64 bits, which spares the root; an object exactly 256 away is
        // still in reach.
        if (mode_xz_square(oe->position.x - ax, oe->position.z - az) > (int64_t)GRAB_REACH * GRAB_REACH)
            continue;
        if (angle && angle_diff_abs(bearing((int64_t)e->position.x - oe->position.x,
                                            (int64_t)e->position.z - oe->position.z),
                                    e->rs.angles.y & 0xFFF) >= angle)
            continue;
        r->toucher = (int16_t)hero;
        r->hit |= SPIN_HIT_GRAB;
        return r;
    }
    return nullptr;
}

// Reduces the found object to a yes or no; the grab mark and toucher are already on the object by
// then.
int32_t SpinGrabHook(int32_t hero, int32_t angle) { return SpinHeroGrabObject(hero, angle) ? 1 : 0; }

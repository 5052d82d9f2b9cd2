// The crate mode's collision hooks: the attack against objects, the grab, the bodies that push
// each other (heroes, held crates, solids) with the velocity sharing of the sliding floors, and
// the carry collision.
//
// Everything here reads boxes the models (or the engines' own boxes) give; an engine without
// the box asked for takes part in nothing. Distances are int_sqrt / 64 of squared distances
// worked in 64 bits, so far-apart objects never overflow.
#include <cstdlib>

#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/modes/crate/plom_hero_local.h"
#include "game/modes/shared/mode_contact.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "render/layer/xform.h"

using namespace plomhero;

namespace {

constexpr int32_t OBJECT_REACH = 120; // a solid's radius is extended by this for a hero's body
constexpr int32_t CRATE_BODY_RADIUS = 128, CRATE_BODY_HEIGHT = 256;
constexpr int32_t GRAB_AHEAD = 256, GRAB_REACH_SQ = 65535;

int32_t sliding_rules()
{
    return VelocityCalc == 2 || VelocityCalc == 3;
}

int32_t moving(const HeroSlot &h)
{
    return h.motion && h.motion->speed != 0;
}

// The elastic exchange of one axis, in 256ths: v1' = ((m1 - m2) v1 + 2 m2 v2) / (m1 + m2),
// v2' = v1' + v1 - v2.
void exchange_axis(int32_t &v1, int32_t &v2, int64_t m1, int64_t m2)
{
    const int64_t a = (int64_t)v1 * 256, b = (int64_t)v2 * 256;
    const int64_t a2 = ((m1 - m2) * a + 2 * m2 * b) / (m1 + m2);
    const int64_t b2 = a2 + a - b;
    v1 = (int32_t)(a2 / 256);
    v2 = (int32_t)(b2 / 256);
}

void share_velocities(HeroSlot &a, HeroSlot &b)
{
    if (!sliding_rules() || !a.motion || !b.motion)
        return;
    const int32_t m1 = a.motion->mass, m2 = b.motion->mass;
    if (m1 <= 0 || m2 <= 0)
        return;
    exchange_axis(a.motion->x_velocity, b.motion->x_velocity, m1, m2);
    exchange_axis(a.motion->z_velocity, b.motion->z_velocity, m1, m2);
}

// A pushing body of h's (its bump box or the crate it holds) against i's body: 1 when they met.
int32_t bump(HeroSlot &h, const ModeBody &pusher, HeroSlot &i, const ModeBody &body, int32_t gives_way)
{
    if (!mode_overlap_height(pusher, body))
        return 0;
    const int32_t d = mode_body_distance(pusher, body), r = pusher.radius + body.radius;
    if (d >= r)
        return 0;
    const int32_t a = get_angle(body.x - pusher.x, body.z - pusher.z); // from h's pusher toward i
    if (gives_way)
        mode_move_along(h.model_engine, a + 2048, r - d + 1);
    else
        mode_move_along(i.model_engine, a, r - d + 1);
    share_velocities(h, i);
    return 1;
}

// Solid objects of the list against h's body (shared by the kick and the carry collisions);
// only the objects in `states` (null: all) are taken. Returns 1 when anything was touched,
// and adds to *pushed when h was moved. `slip`: a push along an exact multiple of 256 slips
// a little to one side (the kick collision's; the carry collision pushes straight back).
int32_t solids(int32_t hero, const ModeBody &me, int32_t push, const int16_t *states, int32_t *pushed, int32_t slip)
{
    HeroSlot &h = Heroes[hero];
    NasObject *held = mode_owner_of(h.held_object);
    int32_t touched = 0;
    for (NasObject *o = HeadOfSolids, *next; o; o = next) {
        next = o->solid_next;
        if (o == held || o == h.object)
            continue;
        CrateData *d = crate_data(o);
        if (states && !(d && (d->state == states[0] || d->state == states[1])))
            continue;
        ModeBody body;
        if (!mode_engine_body(o->first_engine, COLBOX_BODY, &body) || !mode_overlap_height(me, body))
            continue;
        const int32_t reach = body.radius + OBJECT_REACH;
        const int32_t dist = mode_body_distance(me, body);
        if (dist >= reach)
            continue;
        touched = 1;
        if (push) {
            int32_t a = get_angle(me.x - body.x, me.z - body.z);
            if (slip && (a & 0xFF) == 0)
                a += Random(16) - 8; // a head-on bump along an axis slips to one side
            mode_move_along(h.model_engine, a, reach - dist + 1);
            if (pushed)
                (*pushed)++;
        }
        if (d && (d->reacts & REACT_TOUCH)) {
            d->holder = (int16_t)hero;
            d->events |= EVENT_TOUCHED;
        }
    }
    return touched;
}

} // namespace

int32_t PlomHero2ObjectCollision(int32_t hero, int32_t bits, int32_t, int32_t cone)
{
    HeroSlot &h = Heroes[hero];
    ModeBody attack;
    if (!mode_hero_box(h, 0x400, &attack))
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
        CrateData *d = crate_data(o);
        if (!d || !(d->reacts & bits))
            continue;
        if (cone && angle_diff_abs(get_angle(p.x - body.x, p.z - body.z), facing) >= cone)
            continue;
        d->holder = (int16_t)hero;
        d->events |= (uint16_t)bits;
        return 1;
    }
    return 0;
}

CrateData *PlomHeroGrabObject(int32_t hero, int32_t cone)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion)
        return nullptr;
    const int32_t dir = h.motion->direction;
    const int64_t ax = e->position.x - ((table_sin(dir) * GRAB_AHEAD) >> 12);
    const int64_t az = e->position.z - ((table_cos(dir) * GRAB_AHEAD) >> 12);
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        CrateData *d = crate_data(o);
        EngineRecord *oe = o->first_engine;
        if (!d || !(d->reacts & REACT_GRAB) || !oe || oe->partner)
            continue;
        const int64_t dx = oe->position.x - ax, dz = oe->position.z - az;
        if (mode_xz_square(dx, dz) > GRAB_REACH_SQ)
            continue;
        if (cone) {
            const int32_t a = get_angle(e->position.x - oe->position.x, e->position.z - oe->position.z);
            if (angle_diff_abs(a, e->rs.angles.y & 0xFFF) >= cone)
                continue;
            e->rs.angles.y = (int16_t)a;
            e->rs.dirty = 1;
            h.motion->direction = (uint16_t)a;
            h.motion->facing_target = (uint16_t)a;
        }
        d->holder = (int16_t)hero;
        d->events |= EVENT_GRABBED;
        return d;
    }
    return nullptr;
}

int32_t PlomGrabHook(int32_t hero, int32_t cone)
{
    return PlomHeroGrabObject(hero, cone) ? 1 : 0;
}

int32_t PlomHeroKickCollision(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    ModeBody me;
    if (!mode_hero_box(h, COLBOX_BODY, &me))
        return 0;
    ModeBody bumper;
    const int32_t has_bump = mode_hero_box(h, 0x01, &bumper);
    ModeBody crate{};
    EngineRecord *ce = mode_held_engine(h);
    if (ce)
        crate = {ce->position.x, ce->position.z, ce->position.y - CRATE_BODY_HEIGHT, ce->position.y, CRATE_BODY_RADIUS};
    const int32_t rules = sliding_rules(), h_moves = moving(h);
    int32_t pushed = 0;
    for (int32_t i = 0; i < 4; i++) {
        if (i == hero)
            continue;
        HeroSlot &o = Heroes[i];
        ModeBody body;
        if (o.status > 0x07FF || !mode_hero_box(o, COLBOX_BODY, &body))
            continue;
        // A still hero is not pushed about by a running one, except on the sliding floors.
        const int32_t gives_way = rules || h_moves || !moving(o);
        mode_hero_box(h, COLBOX_BODY, &me); // h may have moved
        if (gives_way && mode_overlap_height(me, body)) {
            const int32_t d = mode_body_distance(me, body), r = me.radius + body.radius;
            if (d < r) {
                mode_move_along(h.model_engine, get_angle(me.x - body.x, me.z - body.z), r + 1 - d);
                if (h.powerup)
                    HeroHooks.HeroesTouched(hero, i);
                if (o.powerup)
                    HeroHooks.HeroesTouched(i, hero);
                share_velocities(h, o);
                pushed = 1;
            }
        }
        if (has_bump) {
            mode_hero_box(h, 0x01, &bumper);
            pushed |= bump(h, bumper, o, body, gives_way);
        }
        if (ce)
            pushed |= bump(h, crate, o, body, gives_way);
    }
    mode_hero_box(h, COLBOX_BODY, &me);
    int32_t moved = 0;
    solids(hero, me, h_moves || rules, nullptr, &moved, 1);
    return pushed || moved ? 1 : 0;
}

void PlomHeroCarryCollision(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    ModeBody me;
    if (!mode_hero_box(h, COLBOX_BODY, &me))
        return;
    static const int16_t resting_or_sliding[2] = {1, 11};
    solids(hero, me, 1, resting_or_sliding, nullptr, 0);
}

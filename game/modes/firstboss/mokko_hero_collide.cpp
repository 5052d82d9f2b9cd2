// The boss fight's collision hooks: the hero's attack against the solids (crates, minions), the
// grab, the bodies that push each other (heroes, the carried crate, solids) and the carry
// collision. Everything reads the boxes the models (or the engines' own boxes) give; an engine
// without the box asked for takes part in nothing. Distances are worked in 64 bits.
#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/mokko_hero_local.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "render/xform.h"

namespace mokkohero {

int32_t engine_body(EngineRecord *e, uint32_t mask, Body *out)
{
    const CollisionBox *box = e ? FindCollisionBox(e, mask) : nullptr;
    if (!box)
        return 0;
    *out = {e->position.x + box->cx, e->position.z + box->cz, e->position.y + box->top, e->position.y + box->bottom,
            box->radius};
    return 1;
}

int32_t hero_box(HeroSlot &h, uint32_t mask, Body *out)
{
    EngineRecord *e = h.model_engine;
    if (!e || !h.model_part)
        return 0;
    const CollisionBox *box = FindCollisionBox(e, mask);
    if (!box)
        return 0;
    if (e->rs.dirty)
        rotscale_update(&e->rs);
    gfx_load_xform(h.model_part, &e->rs.matrix, &e->position);
    const ShortVector ref = {box->cx, box->bottom, box->cz, 0};
    LongVector world;
    view_transform(&ref, &world);
    *out = {world.x, world.z, e->position.y + box->top, e->position.y + box->bottom, box->radius};
    return 1;
}

int32_t body_distance(const Body &a, const Body &b)
{
    return mode_xz_distance((int64_t)a.x - b.x, (int64_t)a.z - b.z);
}

void move_along(EngineRecord *e, int32_t a, int32_t n)
{
    e->position.x += (table_sin(a) * n) >> 12;
    e->position.z += (table_cos(a) * n) >> 12;
}

} // namespace mokkohero

using namespace mokkohero;

namespace {

constexpr int32_t OBJECT_REACH = 120;
constexpr int32_t CRATE_BODY_RADIUS = 128, CRATE_BODY_HEIGHT = 256;
constexpr int32_t GRAB_AHEAD = 256, GRAB_REACH = 256;

bool sliding_rules() { return VelocityCalc == 2 || VelocityCalc == 3; }
bool moving(const HeroSlot &h) { return h.motion && h.motion->speed != 0; }
bool meets(const Body &a, const Body &b, int32_t extra)
{
    return overlap_height(a, b) && body_distance(a, b) < a.radius + b.radius + extra;
}

// A pushing body of h's (its kick circle or its crate) against i's body: the other hero is
// pushed away, or h is pushed back when it gives way. 1 when they met.
int32_t bump(HeroSlot &h, const Body &pusher, HeroSlot &i, const Body &body, bool gives_way)
{
    if (!meets(pusher, body, 0))
        return 0;
    const int32_t d = body_distance(pusher, body), r = pusher.radius + body.radius;
    const int32_t a = get_angle(body.x - pusher.x, body.z - pusher.z);
    if (gives_way)
        move_along(h.model_engine, a + 2048, r - d + 1);
    else
        move_along(i.model_engine, a, r - d + 1);
    return 1;
}

} // namespace

int32_t MokkoHero2ObjectCollision(int32_t hero, int32_t event, int32_t, int32_t angle)
{
    HeroSlot &h = Heroes[hero];
    Body attack;
    if (!hero_box(h, 0x400, &attack))
        return 0;
    const LongVector &p = h.model_engine->position;
    const int32_t facing = h.model_engine->rs.angles.y & 0xFFF;
    NasObject *held = owner_of(h.held_object);
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        if (!(o->flags & NAS_PUSHING) || o == held || o == h.object)
            continue;
        Body body;
        if (!engine_body(o->first_engine, COLBOX_BODY, &body) || !meets(attack, body, 0))
            continue;
        CrateData *d = crate_data(o);
        if (!d || !(d->reacts & event))
            continue;
        if (angle && angle_diff_abs(get_angle(p.x - body.x, p.z - body.z), facing) >= angle)
            continue;
        d->holder = (int16_t)hero;
        d->events |= (uint16_t)event;
        return 1;
    }
    return 0;
}

NasObject *MokkoHeroGrabObject(int32_t hero, int32_t angle)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion)
        return nullptr;
    const int32_t dir = h.motion->direction & 0xFFF;
    const int64_t ax = e->position.x - ((table_sin(dir) * GRAB_AHEAD) >> 12);
    const int64_t az = e->position.z - ((table_cos(dir) * GRAB_AHEAD) >> 12);
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        CrateData *d = crate_data(o);
        EngineRecord *oe = o->first_engine;
        if (!d || !(d->reacts & REACT_GRAB) || !oe || oe->partner)
            continue;
        if (mode_xz_square(oe->position.x - ax, oe->position.z - az) >= (int64_t)GRAB_REACH * GRAB_REACH)
            continue;
        if (angle && angle_diff_abs(get_angle(e->position.x - oe->position.x, e->position.z - oe->position.z), dir) >= angle)
            continue;
        d->holder = (int16_t)hero;
        d->events |= EVENT_GRABBED;
        return o;
    }
    return nullptr;
}

int32_t MokkoGrabHook(int32_t hero, int32_t angle) { return MokkoHeroGrabObject(hero, angle) ? 1 : 0; }

int32_t MokkoHeroKickCollision(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    Body me;
    if (!hero_box(h, COLBOX_BODY, &me))
        return 0;
    Body kick;
    const int32_t has_kick = hero_box(h, 0x01, &kick);
    EngineRecord *ce = held_engine(h);
    const Body crate = ce ? Body{ce->position.x, ce->position.z, ce->position.y - CRATE_BODY_HEIGHT, ce->position.y,
                                 CRATE_BODY_RADIUS}
                          : Body{};
    const bool rules = sliding_rules(), h_moves = moving(h);
    int32_t pushed = 0;
    for (int32_t i = 0; i < 4; i++) {
        HeroSlot &o = Heroes[i];
        Body body;
        if (i == hero || !mode_hero_in_play(i) || !hero_box(o, COLBOX_BODY, &body))
            continue;
        // A still hero is not pushed about by a moving one (but on the sliding floors).
        const bool gives_way = rules || h_moves || !moving(o);
        hero_box(h, COLBOX_BODY, &me);
        if (gives_way && meets(me, body, 0)) {
            const int32_t d = body_distance(me, body), r = me.radius + body.radius;
            move_along(h.model_engine, get_angle(me.x - body.x, me.z - body.z), r + 1 - d);
            if (h.powerup)
                HeroHooks.HeroesTouched(hero, i);
            if (o.powerup)
                HeroHooks.HeroesTouched(i, hero);
            pushed = 1;
        }
        if (has_kick && hero_box(h, 0x01, &kick))
            pushed |= bump(h, kick, o, body, gives_way);
        if (ce)
            pushed |= bump(h, crate, o, body, gives_way);
    }
    hero_box(h, COLBOX_BODY, &me);
    NasObject *held = owner_of(h.held_object);
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        if (!(o->flags & NAS_PUSHING) || o == held || o == h.object)
            continue;
        Body body;
        if (!engine_body(o->first_engine, COLBOX_BODY, &body) || !meets(me, body, OBJECT_REACH))
            continue;
        if (h_moves || rules) {
            int32_t a = get_angle(me.x - body.x, me.z - body.z);
            if ((a & 0xFF) == 0)
                a += Random(16) - 8; // a head-on push along an axis slips to one side
            move_along(h.model_engine, a, me.radius + body.radius + OBJECT_REACH - body_distance(me, body) + 1);
            hero_box(h, COLBOX_BODY, &me);
            pushed = 1;
        }
        CrateData *d = crate_data(o);
        if (d && (d->reacts & REACT_TOUCH)) {
            d->holder = (int16_t)hero;
            d->events |= EVENT_TOUCHED;
        }
    }
    return pushed;
}

void MokkoHeroCarryCollision(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    Body me;
    if (!hero_box(h, COLBOX_BODY, &me))
        return;
    NasObject *held = owner_of(h.held_object);
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        CrateData *d = crate_data(o);
        if (!(o->flags & NAS_PUSHING) || o == held || o == h.object || !d ||
            (d->state != CS_REST && d->state != CS_SLIDING))
            continue;
        Body body;
        if (!engine_body(o->first_engine, COLBOX_BODY, &body) || !meets(me, body, OBJECT_REACH))
            continue;
        move_along(h.model_engine, get_angle(me.x - body.x, me.z - body.z),
                   body.radius + OBJECT_REACH + me.radius - body_distance(me, body) + 1);
        hero_box(h, COLBOX_BODY, &me);
        if (d->reacts & REACT_TOUCH) {
            d->holder = (int16_t)hero;
            d->events |= EVENT_TOUCHED;
        }
    }
}

// The boss fight's collision hooks: the hero's attack against the solids (crates, minions), the
// grab, the bodies that push each other (heroes, the carried crate, solids) and the carry
// collision. Everything reads the boxes the models (or the engines' own boxes) give; an engine
// without the box asked for takes part in nothing. Distances are worked in 64 bits.
#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/mokko_hero_local.h"
#include "game/modes/shared/mode_contact.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "render/layer/xform.h"

using namespace mokkohero;

namespace {

// Settles contact either by leaving a request on an object or by moving engines apart. The attack,
// grab and touch paths put the hero's index in the object's holder and set a bit in its events,
// and the object is left to act on them. The push paths move a hero at once and then read its box
// again, because a box holds world positions and is stale after a move. Angles run 4096 to the
// turn and a heading moves against sine and cosine, so the heading from A to B is get_angle(A -
// B).
constexpr int32_t OBJECT_REACH = 120;
constexpr int32_t CRATE_BODY_RADIUS = 128, CRATE_BODY_HEIGHT = 256;
constexpr int32_t GRAB_AHEAD = 256, GRAB_REACH = 256;

bool sliding_rules() { return VelocityCalc == 2 || VelocityCalc == 3; }
bool moving(const HeroSlot &h) { return h.motion && h.motion->speed != 0; }
// Bodies that exactly touch do not meet, because the comparison is strict. The extra widens the
// horizontal reach only, not the heights.
bool meets(const ModeBody &a, const ModeBody &b, int32_t extra)
{
    return mode_overlap_height(a, b) && mode_body_distance(a, b) < a.radius + b.radius + extra;
}

// A pushing body of h's (its kick circle or its crate) against i's body: the other hero is
// pushed away, or h is pushed back when it gives way. 1 when they met.
int32_t bump(HeroSlot &h, const ModeBody &pusher, HeroSlot &i, const ModeBody &body, bool gives_way)
{
    if (!meets(pusher, body, 0))
        return 0;
    // The shift is the overlap plus 1, so that the pair no longer meets afterwards: radii 100 and
    // 120 at distance 200 give a shift of 21. The angle points from the pusher to the body, so
    // adding 2048, half a turn, sends h back.
    const int32_t d = mode_body_distance(pusher, body), r = pusher.radius + body.radius;
    const int32_t a = get_angle(body.x - pusher.x, body.z - pusher.z);
    if (gives_way)
        mode_move_along(h.model_engine, a + 2048, r - d + 1);
    else
        mode_move_along(i.model_engine, a, r - d + 1);
    return 1;
}

} // namespace

int32_t MokkoHero2ObjectCollision(int32_t hero, int32_t event, int32_t, int32_t angle)
{
    HeroSlot &h = Heroes[hero];
    ModeBody attack;
    if (!mode_hero_box(h, 0x400, &attack))
        return 0;
    const LongVector &p = h.model_engine->position;
    const int32_t facing = h.model_engine->rs.angles.y & 0xFFF;
    NasObject *held = mode_owner_of(h.held_object);
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        // Only pushing solids count, and the hero's own object and the one in its hands are passed
        // over, or an attack could land on what it carries.
        if (!(o->flags & NAS_PUSHING) || o == held || o == h.object)
            continue;
        ModeBody body;
        if (!mode_engine_body(o->first_engine, COLBOX_BODY, &body) || !meets(attack, body, 0))
            continue;
        CrateData *d = crate_data(o);
        if (!d || !(d->reacts & event))
            continue;
        // An angle of 0 switches the cone off. Otherwise the body must lie less than angle to
        // either side of the facing.
        if (angle && angle_diff_abs(get_angle(p.x - body.x, p.z - body.z), facing) >= angle)
            continue;
        d->holder = (int16_t)hero;
        d->events |= (uint16_t)event;
        // The first match in list order takes the hit, so one call marks one solid at most.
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
    // The search centre lies 256 units ahead along the motion's direction, not the model's facing.
    // With the reach of 256 around it, a crate straight ahead is found from just over 0 to just
    // under 512 units away. Positions alone are compared, with no boxes and no height test.
    const int64_t ax = e->position.x - ((table_sin(dir) * GRAB_AHEAD) >> 12);
    const int64_t az = e->position.z - ((table_cos(dir) * GRAB_AHEAD) >> 12);
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        CrateData *d = crate_data(o);
        EngineRecord *oe = o->first_engine;
        // A crate whose engine has a partner is not lying free, so it cannot be grabbed.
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
    ModeBody me;
    if (!mode_hero_box(h, COLBOX_BODY, &me))
        return 0;
    ModeBody kick;
    const int32_t has_kick = mode_hero_box(h, 0x01, &kick);
    EngineRecord *ce = mode_held_engine(h);
    // Y grows downward, so the crate's top is its position less the height and its bottom is the
    // position itself.
    const ModeBody crate = ce ? ModeBody{ce->position.x, ce->position.z, ce->position.y - CRATE_BODY_HEIGHT, ce->position.y,
                                 CRATE_BODY_RADIUS}
                          : ModeBody{};
    const bool rules = sliding_rules(), h_moves = moving(h);
    int32_t pushed = 0;
    for (int32_t i = 0; i < 4; i++) {
        HeroSlot &o = Heroes[i];
        ModeBody body;
        if (i == hero || !mode_hero_in_play(i) || !mode_hero_box(o, COLBOX_BODY, &body))
            continue;
        // A still hero is not pushed about by a moving one (but on the sliding floors).
        const bool gives_way = rules || h_moves || !moving(o);
        // An earlier pass of this loop may have moved h, so its box is read again before each
        // test.
        mode_hero_box(h, COLBOX_BODY, &me);
        if (gives_way && meets(me, body, 0)) {
            const int32_t d = mode_body_distance(me, body), r = me.radius + body.radius;
            // Here the angle runs from the other body to h, the way h has to go to get clear.
            mode_move_along(h.model_engine, get_angle(me.x - body.x, me.z - body.z), r + 1 - d);
            if (h.powerup)
                HeroHooks.HeroesTouched(hero, i);
            if (o.powerup)
                HeroHooks.HeroesTouched(i, hero);
            pushed = 1;
        }
        if (has_kick && mode_hero_box(h, 0x01, &kick))
            pushed |= bump(h, kick, o, body, gives_way);
        if (ce)
            pushed |= bump(h, crate, o, body, gives_way);
    }
    mode_hero_box(h, COLBOX_BODY, &me);
    NasObject *held = mode_owner_of(h.held_object);
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        if (!(o->flags & NAS_PUSHING) || o == held || o == h.object)
            continue;
        ModeBody body;
        if (!mode_engine_body(o->first_engine, COLBOX_BODY, &body) || !meets(me, body, OBJECT_REACH))
            continue;
        // A still hero off the sliding floors is not moved and pushed stays as it was, but the
        // touch below is still reported.
        if (h_moves || rules) {
            int32_t a = get_angle(me.x - body.x, me.z - body.z);
            // Matches sixteen directions, the multiples of 256, so the diagonals are caught as
            // well as the axes.
            if ((a & 0xFF) == 0)
                a += Random(16) - 8; // a head-on push along an axis slips to one side
            mode_move_along(h.model_engine, a, me.radius + body.radius + OBJECT_REACH - mode_body_distance(me, body) + 1);
            // The next solid must be tested against the place the hero was pushed to.
            mode_hero_box(h, COLBOX_BODY, &me);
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

// Keeps a hero out of crates that rest or slide. Unlike the kick collision it moves the hero even
// when it stands still, leaves the angle as it is and reports nothing to the caller.
void MokkoHeroCarryCollision(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    ModeBody me;
    if (!mode_hero_box(h, COLBOX_BODY, &me))
        return;
    NasObject *held = mode_owner_of(h.held_object);
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        CrateData *d = crate_data(o);
        if (!(o->flags & NAS_PUSHING) || o == held || o == h.object || !d ||
            (d->state != CS_REST && d->state != CS_SLIDING))
            continue;
        ModeBody body;
        if (!mode_engine_body(o->first_engine, COLBOX_BODY, &body) || !meets(me, body, OBJECT_REACH))
            continue;
        mode_move_along(h.model_engine, get_angle(me.x - body.x, me.z - body.z),
                   body.radius + OBJECT_REACH + me.radius - mode_body_distance(me, body) + 1);
        mode_hero_box(h, COLBOX_BODY, &me);
        if (d->reacts & REACT_TOUCH) {
            d->holder = (int16_t)hero;
            d->events |= EVENT_TOUCHED;
        }
    }
}

// The hero collision step the mallet and keg modes share (mode_kick.h).
//
// A body is the box of the collision mask the engine or its model gives; an engine without
// the box asked for takes part in nothing.
#include "game/modes/shared/mode_kick.h"

#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "render/engine.h"
#include "render/layer/navigate.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_contact.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "render/layer/xform.h"

namespace {

constexpr int32_t SOLID_REACH = 120, CARRIED_RADIUS = 128, CARRIED_HEIGHT = 256;
constexpr uint32_t MALLET_MASK = 0x01;

// Sides are worked in 64 bits: a mod's model may place a box far out.
struct Body {
    int64_t x, z;
    int64_t top, bottom; // top < bottom: y grows downward
    int32_t radius;
};

bool overlap(const Body &a, const Body &b) { return mode_heights_overlap(a.top, a.bottom, b.top, b.bottom); }
int32_t distance(const Body &a, const Body &b) { return mode_xz_distance(a.x - b.x, a.z - b.z); }

int32_t sliding() { return VelocityCalc == 2 || VelocityCalc == 3; }

// The engine's box of the mask around its own position.
int32_t engine_body(EngineRecord *e, uint32_t mask, Body *out)
{
    const CollisionBox *box = e ? FindCollisionBox(e, mask) : nullptr;
    if (!box)
        return 0;
    *out = {(int64_t)e->position.x + box->cx, (int64_t)e->position.z + box->cz, (int64_t)e->position.y + box->top,
            (int64_t)e->position.y + box->bottom, box->radius};
    return 1;
}

// The hero's box of the mask; the mallet's centre through the model's transform.
int32_t hero_body(HeroSlot &h, uint32_t mask, Body *out)
{
    EngineRecord *e = h.model_engine;
    if (!e || !h.model_part)
        return 0;
    if (mask != MALLET_MASK)
        return engine_body(e, mask, out);
    const CollisionBox *box = FindCollisionBox(e, mask);
    if (!box)
        return 0;
    // The matrix is rebuilt even when it isn't marked changed (mode_hero_box rebuilds it only then).
    rotscale_update(&e->rs);
    gfx_load_xform(h.model_part, &e->rs.matrix, &e->position);
    const ShortVector ref = {box->cx, box->bottom, box->cz, 0};
    LongVector world;
    view_transform(&ref, &world);
    *out = {world.x, world.z, (int64_t)e->position.y + box->top, (int64_t)e->position.y + box->bottom, box->radius};
    return 1;
}

int32_t direction(const Body &from, const Body &to) { return get_angle((int32_t)(to.x - from.x), (int32_t)(to.z - from.z)); }

NasObject *carried_object(const HeroSlot &h)
{
    return h.held_object ? ((const ExtBlock *)h.held_object - 1)->owner : nullptr;
}

// A box of n's (its mallet or what it carries) against i's body; the push goes to i when
// `standing`, else back to n. 1 when they met.
int32_t press(HeroSlot &n, const Body &box, HeroSlot &i, const Body &body, int32_t standing)
{
    if (!overlap(box, body))
        return 0;
    const int32_t d = distance(box, body), r = box.radius + body.radius;
    if (d >= r)
        return 0;
    const int32_t a = direction(box, body);
    if (standing)
        mode_move_along(i.model_engine, a, r - d + 1);
    else
        mode_move_along(n.model_engine, a + 2048, r - d + 1);
    return 1;
}

} // namespace

int32_t mode_kick_collision(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return 0;
    HeroSlot &n = Heroes[hero];
    Body me;
    if (!hero_body(n, COLBOX_BODY, &me))
        return 0;
    Body mallet, carried;
    const int32_t has_mallet = hero_body(n, MALLET_MASK, &mallet);
    NasObject *held = carried_object(n);
    const int32_t has_carried = held && held->first_engine;
    if (has_carried) {
        const LongVector &c = held->first_engine->position;
        carried = {c.x, c.z, (int64_t)c.y - CARRIED_HEIGHT, c.y, CARRIED_RADIUS};
    }
    const int32_t n_moves = n.motion && n.motion->speed != 0;
    int32_t touched = 0;
    for (int32_t k = 0; k < 4; k++) {
        if (k == hero)
            continue;
        HeroSlot &i = Heroes[k];
        Body body;
        if (i.status >= 0x800 || !hero_body(i, COLBOX_BODY, &body))
            continue;
        const int32_t standing = !n_moves && i.motion && i.motion->speed != 0 && !sliding();
        hero_body(n, COLBOX_BODY, &me); // n may have been moved
        if (!standing && overlap(me, body)) {
            const int32_t d = distance(me, body), r = me.radius + body.radius;
            if (d < r) {
                mode_move_along(n.model_engine, direction(body, me), r - d + 1);
                if (n.powerup)
                    HeroHooks.HeroesTouched(hero, k);
                if (i.powerup)
                    HeroHooks.HeroesTouched(k, hero);
                touched = 1;
            }
        }
        if (has_mallet)
            touched |= press(n, mallet, i, body, standing);
        if (has_carried)
            touched |= press(n, carried, i, body, standing);
    }
    // A hero moves on its own speed or on a knock-back (the hit action runs this step only while
    // the knock-back lasts): either way the solids stop it, so a knocked hero doesn't slide
    // through a risen stool or crate.
    const int32_t pushes = n_moves || (n.motion && n.motion->push_speed != 0) || sliding();
    for (NasObject *o = HeadOfSolids, *next; o; o = next) {
        next = o->solid_next;
        if (!(o->flags & NAS_PUSHING) || o == held || o->first_engine == n.model_engine)
            continue;
        Body body;
        if (!engine_body(o->first_engine, COLBOX_BODY, &body))
            continue;
        hero_body(n, COLBOX_BODY, &me);
        if (!overlap(me, body))
            continue;
        const int32_t d = distance(me, body), reach = body.radius + SOLID_REACH;
        if (d >= reach)
            continue;
        touched = 1;
        if (pushes) {
            int32_t a = direction(body, me);
            if ((a & 0xFF) == 0)
                a += Random(16) - 8;
            mode_move_along(n.model_engine, a, reach - d + 1);
        }
        CrateData *data = crate_data(o);
        if (data && (data->reacts & REACT_TOUCH)) {
            data->holder = (int16_t)hero;
            data->events |= EVENT_TOUCHED;
        }
    }
    return touched;
}

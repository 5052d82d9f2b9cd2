// The tumbler (0x1107) of the jungle arena in the crystal challenge: it waits at a map point
// while its appearing effect plays, then leaps at the human hero (or, in a team game, at one of
// the first team), timed to land on the spot where the hero stood, and bursts like a
// touch-sensitive crate where it lands or on the hero it meets in flight.
#include <cstdint>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/crate/plom.h"
#include "game/modes/crate/plom_hazard_local.h"
#include "game/objects/collide.h"
#include "game/level/effects.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

namespace {

constexpr uint16_t TUMBLER_FRAME = 0x200A;
constexpr int32_t APPEAR_EFFECT = 9;
constexpr int32_t SFX_LEAP = 1033;
constexpr int32_t LANDING_PROBE = 32;  // the solids are tested this much lower on landing
constexpr int32_t HERO_DROP = 128;     // a tumbler that meets a hero bursts this much lower
constexpr int32_t SHADOW_SMALLEST = 16;
// A fall that never comes down (no gravity) is counted this far and no further.
constexpr int32_t MOST_FALL_FRAMES = 1024;

MotionRecord *motion_of(NasObject *object)
{
    return (MotionRecord *)FindExtension(object, EXT_MOTION);
}

SubObject *shadow_of(EngineRecord *e)
{
    return e->first_sub ? e->first_sub->next : nullptr;
}

// A kind-6 blast where the tumbler is; with_hero spares its holder (none: it has no holder).
void burst(NasObject *object, int32_t with_hero)
{
    if (CrateData *d = crate_data(object)) {
        const LongVector at = object->first_engine->position;
        PlayHitEffect(&at, (ObjectData *)d, with_hero);
    }
    tumbler_state(object) = TUMBLER_ENDED;
    // Its appearing effect ends with it.
    while (NasObject *child = object->family_next)
        if (!KillNAS(child))
            RemoveFamily(child);
    KillNAS(object);
}

// The hero it leaps at: hero 0, or in a team game one of heroes 0 and 1 (its partner when it
// is out); -1 when that hero is not in play.
int32_t pick_target()
{
    int32_t t = 0;
    if (GameInfoState.Teams) {
        t = Random(2);
        if (!HeroIsActive(t))
            t = Heroes[t].partner;
    }
    return HeroIsActive(t) ? t : -1;
}

void place_shadow(EngineRecord *e)
{
    SubObject *shadow = shadow_of(e);
    if (!shadow)
        return;
    const int32_t contour = ApplyContour(e);
    if (contour == CONTOUR_NONE) {
        shadow->flags &= ~SUB_VISIBLE;
        return;
    }
    // The contour is negative while the tumbler is above the floor.
    shadow->flags |= SUB_VISIBLE;
    shadow->y = -contour;
    int32_t size = 4096 + contour;
    if (size < SHADOW_SMALLEST)
        size = SHADOW_SMALLEST;
    shadow->rs.scale = {size, 4096, size};
    shadow->rs.scale_on = 1;
    shadow->rs.dirty = 1;
}

void leap(NasObject *object, EngineRecord *e)
{
    const int32_t target = pick_target();
    if (target < 0) {
        burst(object, 0);
        return;
    }
    PlomTumblerAim(e, motion_of(object), target);
    if (NasObject *boing = CreateNAS(e->position.x, e->position.y, e->position.z, PLOM_BOING_TYPE,
                                     NAS_CREATE_DEFAULT)) {
        if (EngineRecord *be = boing->first_engine) {
            be->rs.angles.y = e->rs.angles.y;
            be->rs.dirty = 1;
        }
    }
    e->flags |= ENG_VISIBLE;
    tumbler_state(object) = TUMBLER_FLYING;
    PlaySfx(SFX_LEAP, nullptr, nullptr, 4096, 7680, 0);
}

void fly(NasObject *object, EngineRecord *e)
{
    if (GravitateNas(object)) {
        e->position.y += LANDING_PROBE;
        CrateCollide(e, nullptr, -1, 0);
        e->position.y -= LANDING_PROBE;
        burst(object, 0);
        return;
    }
    if (CrateCollide(e, nullptr, -1, 1)) {
        e->position.y += HERO_DROP;
        burst(object, 1);
        return;
    }
    place_shadow(e);
}

} // namespace

void InitTumbler(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    CrateData *d = (CrateData *)AddObject(object);
    object->data_ext = d;
    MotionRecord *m = AddMotion(object);
    if (!e || !e->first_sub || !d || !m || object->error) {
        KillNAS(object);
        return;
    }
    const MapPoint &p = MapPoints[TUMBLER_MAP_POINT];
    e->position = {p.x, p.y, p.z};
    e->flags &= ~ENG_VISIBLE;
    e->first_sub->model = hazard_scene_model();
    e->first_sub->frame = TUMBLER_FRAME;
    if (eng_add_subs_n(e, 1) == 1) {
        SubObject *shadow = shadow_of(e);
        shadow->model = &HeroModelBank[TumblerShadowEntry];
        shadow->frame = TumblerShadowFrame;
        shadow->flags &= ~SUB_VISIBLE;
    }
    d->kind = CRATE_TOUCHY;
    d->holder = -1;
    d->state = 0;
    d->reacts = 0;
    d->events = 0;
    m->h_speed = 128, m->h_accel = 0, m->h_drag = 0, m->h_top = 128;
    m->v_speed = 160, m->v_accel = 0, m->v_decel = 6, m->v_top = 160;
    m->rising = 0xFF;
    tumbler_state(object) = TUMBLER_WAITING;
    const LongVector at = e->position;
    if (NasObject *fx = SpawnModelFx(APPEAR_EFFECT, &at, nullptr))
        AppendExtension(object, fx);
}

void PlotTumbler(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e)
        return;
    switch (tumbler_state(object)) {
    case TUMBLER_WAITING:
        // Its effect is its only child: once the effect has ended the family is empty.
        if (!object->family_next)
            tumbler_state(object) = TUMBLER_AIMING;
        break;
    case TUMBLER_AIMING:
        leap(object, e);
        break;
    case TUMBLER_FLYING:
        fly(object, e);
        break;
    default:
        KillNAS(object);
        break;
    }
}

// The frames of the fall from the tumbler's height to the floor level by its vertical motion,
// as GravitateNas moves it, and the ground speed that covers the distance to the hero in them.
void PlomTumblerAim(EngineRecord *engine, MotionRecord *motion, int32_t hero)
{
    if (!engine || !motion || hero < 0 || hero > 3 || !Heroes[hero].model_engine)
        return;
    const LongVector &to = Heroes[hero].model_engine->position;
    const int32_t floor = World_floor_level;
    int64_t y = engine->position.y;
    if (y >= floor)
        y = floor - 1; // from just above the floor when it starts on or below it
    int32_t v = motion->v_speed, accel = motion->v_accel, decel = motion->v_decel;
    bool rising = motion->rising != 0;
    int32_t frames = 0;
    while (frames < MOST_FALL_FRAMES) {
        frames++;
        v += accel - decel;
        v = v < 0 ? 0 : v > motion->v_top ? motion->v_top : v;
        y += rising ? -v : v;
        if (v == 0) {
            accel = decel;
            decel = 0;
            rising = false;
        } else if (rising) {
            continue;
        }
        if (y >= floor)
            break;
    }
    const int32_t dx = engine->position.x - to.x, dz = engine->position.z - to.z;
    engine->rs.angles.y = (int16_t)(get_angle(dx, dz) & 0xFFF);
    engine->rs.dirty = 1;
    motion->h_speed = (int16_t)(mode_xz_distance(dx, dz) / frames);
}

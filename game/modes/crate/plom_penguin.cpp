// The snow arena's penguin (0x1102): it sleeps at the centre; hit, it wakes, spins out in a
// widening and then narrowing circle for 512 frames, knocking heroes and crates aside, and
// settles at the centre again. Hitting it also stops the health rain for a while.
#include <cstdint>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/hero/heroai.h"
#include "game/load/dbase.h"
#include "game/modes/crate/plom.h"
#include "game/modes/crate/plom_hazard_local.h"
#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "sound/sound.h"

// Runs the penguin as a small state machine in PlotPlomPenguin, which goes from start to sleep,
// waking and spinning and back to start, or to a stopped state when the round ends. In the spin
// one countdown drives the motion: its sine gives the circle's radius, and the radius gives the
// turn a frame. PlomPenguinPush then strikes heroes and shoves solids from the new place, telling
// crates through their holder and events. InitPlomPenguin sets these globals only once the set-up
// has succeeded, just before it marks the grid.
OVL_MODE(plom) EngineRecord *PlomPenguinEng;
OVL_MODE(plom) CrateData *PlomPenguinObj;

namespace {

constexpr int16_t PENGUIN_HEADING = 227;
constexpr int32_t PENGUIN_TURN = 455;        // a frame while spinning
constexpr int32_t SPIN_STEP = 4;             // off the countdown a frame
constexpr int32_t SPIN_RADIUS = 1280, SPIN_FULL_SINE = 3413;
constexpr int16_t WAKE_TIMER = 60;
constexpr int16_t RAIN_PUT_OFF = 600;
constexpr int32_t SFX_WAKE = 1062, SFX_SPIN = 1063, SFX_PUSH_HIT = 1094;
constexpr uint32_t HIT_PENGUIN = 0x8005;
constexpr int32_t PUSH_SPEED = 96;
constexpr uint32_t ATTACK_BOX = 0x400, BODY_BOX = 0x40;
constexpr int16_t PUSHED_BY_PENGUIN = 6; // a holder that is no hero: the crate slides outward
constexpr uint16_t HERO_COLLIDABLE_MAX = 2047;
constexpr int32_t GRID_MARK_REACH = 128;
constexpr uint16_t GRID_PENGUIN_BIT = 0x40, GRID_SNOW_CENTRE = 240;

// Without an owner the voice isn't kept and stop_sound can't end it, so the spin sound passes the
// engine.
void play(int32_t sound, EngineRecord *owner)
{
    PlaySfx(sound, owner ? (SfxVoice **)&owner->sound_voice : nullptr, nullptr, 4096, 7680, 0);
}

void stop_sound(EngineRecord *e)
{
    if (e->sound_voice)
        StopSfx((SfxVoice *)e->sound_voice);
}

void go_label(NasObject *object, int32_t label)
{
    if (AnimCursor *c = (AnimCursor *)FindExtension(object, EXT_CURSOR))
        GotoLinkAnim(c, label);
}

void set_heading(EngineRecord *e, int32_t heading)
{
    e->rs.angles.y = (int16_t)(heading & 0xFFF);
    e->rs.dirty = 1;
}

void mark_cell(int32_t x, int32_t z, uint16_t bits)
{
    const int32_t cell = arena_grid_cell(x, z);
    if (cell >= 0)
        ArenaGrid[cell] |= bits;
}

// The heights of two boxes at their engines overlap (y grows downward).
bool heights_overlap(const EngineRecord *a, const CollisionBox *ab, const EngineRecord *b, const CollisionBox *bb)
{
    return mode_heights_overlap((int64_t)a->position.y + ab->top, (int64_t)a->position.y + ab->bottom,
                                (int64_t)b->position.y + bb->top, (int64_t)b->position.y + bb->bottom);
}

void push_heroes(EngineRecord *e, const CollisionBox *box)
{
    // The penguin's bearing from the arena's centre, not from each hero, so heroes struck in one
    // frame get the same push direction.
    const int32_t away = get_angle(e->position.x, e->position.z) & 0xFFF;
    for (int32_t h = 0; h < 4; h++) {
        HeroSlot &hero = Heroes[h];
        EngineRecord *he = hero.model_engine;
        // A range test on a word of bits: a status bit from 0x800 up takes the hero out of the
        // penguin's reach.
        if (hero.status > HERO_COLLIDABLE_MAX || !he)
            continue;
        const CollisionBox *hb = FindCollisionBox(he, BODY_BOX);
        if (!hb || !heights_overlap(e, box, he, hb))
            continue;
        const int32_t d = mode_xz_distance(he->position.x - e->position.x, he->position.z - e->position.z);
        if (d >= box->radius + hb->radius)
            continue;
        if (HeroMotion *m = hero.motion) {
            m->push_direction = (uint16_t)away;
            m->push_speed = PUSH_SPEED;
        }
        HeroTakeHit(h, 0, -1, HIT_PENGUIN, SFX_PUSH_HIT);
    }
}

void push_solids(EngineRecord *e, const CollisionBox *box)
{
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        EngineRecord *oe = o->first_engine;
        // The penguin is in this list itself, through AddSolid, and must not push itself.
        if (!oe || oe == e)
            continue;
        const CollisionBox *ob = FindCollisionBox(oe, COLBOX_SOLID);
        if (!ob)
            continue;
        const int32_t dx = oe->position.x - e->position.x, dz = oe->position.z - e->position.z;
        const int32_t reach = box->radius + ob->radius;
        if (mode_xz_distance(dx, dz) >= reach)
            continue;
        const int32_t a = get_angle(dx, dz) & 0xFFF;
        // Puts the solid on the rim of the combined radii along its own bearing: with a reach of
        // 200, one 50 away straight along x ends 200 away.
        oe->position.x = e->position.x + ((table_sin(a) * reach) >> 12);
        oe->position.z = e->position.z + ((table_cos(a) * reach) >> 12);
        if (CrateData *d = crate_data(o)) {
            // Only events the crate reacts to are raised; if it takes neither, its holder stays as
            // it was.
            if (d->reacts & REACT_TOUCH) {
                d->holder = PUSHED_BY_PENGUIN;
                d->events |= EVENT_TOUCHED;
            }
            if (d->reacts & REACT_HIT) {
                d->holder = PUSHED_BY_PENGUIN;
                d->events |= EVENT_HIT;
            }
        }
    }
}

// One frame of the spin; answers 1 when it has ended.
int32_t spin(NasObject *object, EngineRecord *e)
{
    int32_t &a = penguin_countdown(object);
    if (a > 0) {
        a -= SPIN_STEP;
        if (a < 0)
            a = 0;
        const int32_t r = penguin_spin_radius(a);
        int32_t &angle = penguin_orbit(object);
        angle = (angle + penguin_orbit_step(r)) & 0xFFF;
        // Worked out from the origin, not added to the old place, so no drift builds up and the
        // last step, with radius 0, lands on the centre.
        e->position.x = (r * table_sin(angle)) >> 12;
        e->position.z = (r * table_cos(angle)) >> 12;
        if (e->first_sub)
            e->first_sub->frame = PENGUIN_SPIN_FRAME;
        PlomPenguinPush(e);
        set_heading(e, e->rs.angles.y + PENGUIN_TURN);
    }
    return a <= 0;
}

} // namespace

// The countdown is read as an angle: 0 gives 0, 512 gives 2896 * 3 / 8 = 1086 and 1024 the full
// 1280. The cap joins without a jump, as a sine of 3413 still gives 1279.
int32_t penguin_spin_radius(int32_t a)
{
    const int32_t s = table_sin(a);
    return s > SPIN_FULL_SINE ? SPIN_RADIUS : s * 3 / 8;
}

// Wider circles turn through less angle a frame: 40 at radius 1280, 60 at the centre.
int32_t penguin_orbit_step(int32_t radius)
{
    const int32_t r = radius < 0 ? -radius : radius;
    return 40 + (SPIN_RADIUS - r) / 64;
}

void PlomPenguinMarkGrid()
{
    for (int32_t row = 8; row <= 11; row++)
        for (int32_t column = 8; column <= 11; column++) {
            uint16_t &cell = ArenaGrid[row * ARENA_GRID_SIDE + column];
            cell = (uint16_t)((cell & 0xFF00) | GRID_SNOW_CENTRE);
        }
    if (!PlomPenguinEng)
        return;
    const LongVector &p = PlomPenguinEng->position;
    // Nine points 128 apart stand for the penguin's extent; mark_cell drops those off the grid,
    // and several in one cell do no more than one.
    for (int32_t dz = -GRID_MARK_REACH; dz <= GRID_MARK_REACH; dz += GRID_MARK_REACH)
        for (int32_t dx = -GRID_MARK_REACH; dx <= GRID_MARK_REACH; dx += GRID_MARK_REACH)
            mark_cell(p.x + dx, p.z + dz, GRID_PENGUIN_BIT);
}

void InitPlomPenguin(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    CrateData *d = (CrateData *)AddObject(object);
    object->data_ext = d;
    if (!e || !e->first_sub || !d) {
        KillNAS(object);
        return;
    }
    e->first_sub->model = &HeroModelBank[PENGUIN_MODEL_ENTRY];
    e->first_sub->frame = PENGUIN_FRAME;
    d->kind = KIND_PENGUIN;
    d->holder = -1;
    d->state = PENGUIN_START;
    d->reacts = REACT_HIT;
    d->events = 0;
    d->timer = 0;
    penguin_countdown(object) = 0;
    penguin_orbit(object) = 0;
    LinkObject(object);
    AddSolid(object, NAS_PUSHING);
    FetchDefaultColBox(e, COLBOX_SOLID);
    ScriptCursorFirst(object, &PenguinScriptInit);
    // One test covers the set-up calls above it, so the globals are not pointed at a penguin that
    // failed.
    if (object->error) {
        KillNAS(object);
        return;
    }
    PlomPenguinEng = e;
    PlomPenguinObj = d;
    PlomPenguinMarkGrid();
}

void PlotPlomPenguin(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    CrateData *d = crate_data(object);
    if (!e || !d)
        return;
    // Checked before the switch, so a hit after the round's end can still start the waking, but
    // the next frame stops it. A sleeping penguin is left alone, and no case below leads out of
    // the stopped state.
    if (!plom_round_running() && (d->state == PENGUIN_WAKING || d->state == PENGUIN_SPINNING)) {
        go_label(object, PENGUIN_LABEL_REST);
        d->state = PENGUIN_STOPPED;
        stop_sound(e);
    }
    switch (d->state) {
    case PENGUIN_START:
        // Also reached after a spin, to put heading and place right; it lasts one frame.
        d->state = PENGUIN_ASLEEP;
        d->reacts |= REACT_HIT | REACT_TOUCH;
        set_heading(e, PENGUIN_HEADING);
        e->position.x = 0;
        e->position.z = 0;
        RunNasAnim(object);
        break;
    case PENGUIN_ASLEEP:
        if (d->events & EVENT_HIT) {
            d->state = PENGUIN_WAKING;
            d->timer = WAKE_TIMER;
            go_label(object, PENGUIN_LABEL_WAKE);
            play(SFX_WAKE, nullptr);
            // The delay is added to what is left, so a timer at 100 becomes 700.
            PlomRainCount = 0;
            PlomRainTimer = (int16_t)(PlomRainTimer + RAIN_PUT_OFF);
        }
        RunNasAnim(object);
        break;
    case PENGUIN_WAKING:
        if (RunNasAnim(object) == 8) {
            d->state = PENGUIN_SPINNING;
            // Must be set before the first spin frame: a countdown still at 0 would end the spin
            // at once.
            penguin_countdown(object) = PENGUIN_SPIN_START;
            play(SFX_SPIN, e);
        }
        break;
    case PENGUIN_SPINNING:
        if (spin(object, e)) {
            go_label(object, PENGUIN_LABEL_SETTLE);
            d->state = PENGUIN_START;
            // Hits taken while waking or spinning are dropped here, or the old EVENT_HIT would
            // wake the penguin again as soon as it slept.
            d->events &= (uint16_t)~(EVENT_HIT | EVENT_TOUCHED);
            stop_sound(e);
        }
        break;
    case PENGUIN_STOPPED:
        set_heading(e, PENGUIN_HEADING);
        RunNasAnim(object);
        break;
    default:
        break;
    }
}

void PlomPenguinPush(EngineRecord *engine)
{
    if (!engine)
        return;
    const CollisionBox *box = FindCollisionBox(engine, ATTACK_BOX);
    if (!box)
        return;
    push_heroes(engine, box);
    push_solids(engine, box);
}

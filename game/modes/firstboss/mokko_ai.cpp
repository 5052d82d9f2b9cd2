#include <initializer_list>

// The boss fight's computer heroes (the HeroBot hook; they only write their hero's pad). A
// computer hero fetches the nearest crate lying free and throws it: at the boss while it stands
// exposed, else at the nearest minion that may be hit. While the boss is exposed a crate lying
// between the hero and the boss is kicked at it instead, and a minion close by is knocked back
// with the attack button. It runs from the boss's stomp and throws a burning crate off before
// its fuse runs out; with empty hands it runs from a minion about to throw and from a crate a
// minion threw, and steps out of a column of tiles a floor wave drops.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/retry.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/mokko_minion_local.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/naslist.h"
#include "game/shell/pads.h"

namespace {

constexpr int32_t BUTTON_GRAB = 0x2000, BUTTON_ATTACK = 0x8000;
constexpr int32_t THROW_RANGE = 1100, AIMED = 96, GRAB_NEAR = 320, KICK_NEAR = 300, KICK_LINE = 160;
constexpr int32_t MINION_CLOSE = 360, STOMP_MARGIN = 300, FUSE_SHORT = 40, THREAT_NEAR = 1500, FLIGHT_NEAR = 1300;

int32_t distance(const LongVector &a, const LongVector &b)
{
    return mode_xz_distance((int64_t)a.x - b.x, (int64_t)a.z - b.z);
}

// The stick's angle that walks from `me` toward `to` (the hero moves along the stick turned
// about).
int32_t stick_to(const LongVector &me, const LongVector &to) { return get_angle(to.x - me.x, to.z - me.z) & 0xFFF; }

// The minion that may be hit nearest to the hero, or null.
EngineRecord *nearest_minion(const LongVector &me)
{
    EngineRecord *best = nullptr;
    int32_t best_d = 0;
    for (const MokkoMinionSlot &s : MokkoMinionSlots) {
        const MokkoMinionData *d = s.object ? mokko_minion_data(s.object) : nullptr;
        if (!d || !s.engine || !(d->reacts & REACT_HIT))
            continue;
        const int32_t dist = distance(me, s.engine->position);
        if (!best || dist < best_d) {
            best = s.engine;
            best_d = dist;
        }
    }
    return best;
}

// The crate lying free nearest to the hero, or null; an explosive one counts twice as far (it
// burns in the hands).
NasObject *nearest_crate(const LongVector &me)
{
    NasObject *best = nullptr;
    int32_t best_d = 0;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *d = crate_data(o);
        const EngineRecord *e = o->first_engine;
        if (!d || !e || e->partner || d->state != CS_REST || !(d->reacts & REACT_GRAB) || mokko_minion_slot(o) >= 0)
            continue;
        const int32_t dist = distance(me, e->position) * (d->kind == MOKKO_CRATE_KIND ? 1 : 2);
        if (!best || dist < best_d) {
            best = o;
            best_d = dist;
        }
    }
    return best;
}

// What threatens the hero: a minion about to throw (picking up, carrying, throwing) within
// THREAT_NEAR, or a crate a minion threw within FLIGHT_NEAR; the nearest, or null.
const EngineRecord *threat(const LongVector &me)
{
    const EngineRecord *best = nullptr;
    int32_t best_d = 0;
    auto take = [&](const EngineRecord *e, int32_t near) {
        const int32_t dist = distance(me, e->position);
        if (dist < near && (!best || dist < best_d)) {
            best = e;
            best_d = dist;
        }
    };
    for (const MokkoMinionSlot &s : MokkoMinionSlots) {
        const MokkoMinionData *d = s.object ? mokko_minion_data(s.object) : nullptr;
        if (d && s.engine && (d->state == MINION_PICKUP || d->state == MINION_CARRY || d->state == MINION_THROW))
            take(s.engine, THREAT_NEAR);
    }
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *d = crate_data(o);
        if (d && o->first_engine && d->state == CS_FLYING && d->holder >= 20 && d->holder <= 25)
            take(o->first_engine, FLIGHT_NEAR);
    }
    return best;
}

// A column of tiles a floor wave runs down, or with a tile dropping or open.
bool column_busy(int32_t c)
{
    for (int32_t r = 1; r <= 7; r++)
        if (MokkoTiles[c][r].step != 0 || (MokkoTiles[c][r].pit & MOKKO_PIT))
            return true;
    for (const MokkoWaveRow *w = MokkoFloorWaveCur; w && w->row != 0; w++)
        if (w->running && w->cur_column == c)
            return true;
    return false;
}

// Where the hero steps aside to from a busy column: the nearest quiet column's centre at its
// own depth; false when its column is quiet (or it is off the floor, or every column is busy).
bool step_aside(const LongVector &me, LongVector *to)
{
    int32_t c, r;
    if (!mokko_tile_index(me.x, me.z, &c, &r) || !column_busy(c))
        return false;
    for (int32_t d = 1; d < 7; d++)
        for (int32_t side : {-1, 1}) {
            const int32_t k = c + side * d;
            if (k >= 0 && k <= 6 && !column_busy(k)) {
                *to = {MOKKO_TILE_SIZE * k - 1536, 0, me.z};
                return true;
            }
        }
    return false;
}

bool boss_exposed() { return MokkoBossCount == MOKKO_EXPOSED && MokkoBossFlag == 1 && MokkoBoss.engine; }

// The hero's facing is within AIMED of the way to `to`.
bool faces(const HeroSlot &h, const LongVector &to)
{
    const LongVector &me = h.model_engine->position;
    const int32_t facing = h.motion ? h.motion->direction & 0xFFF : h.model_engine->rs.angles.y & 0xFFF;
    return angle_diff_abs(facing, get_angle(me.x - to.x, me.z - to.z) & 0xFFF) < AIMED;
}

} // namespace

void MokkoHeroBot(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return;
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || !h.ai || !mode_hero_in_play(hero))
        return;
    const LongVector &me = h.model_engine->position;
    const bool press = (GameFrameCount & 1) == 0; // a button goes down every other frame
    int32_t pad = 0, stick = -1;
    EngineRecord *aim = boss_exposed() ? MokkoBoss.engine : nearest_minion(me);
    int32_t sx = 0, sz = 0, sr = 0;
    const CrateData *held = (const CrateData *)h.held_object;

    const EngineRecord *danger = held ? nullptr : threat(me);
    LongVector aside{};
    if (MokkoStompPoint(&sx, &sz, &sr) && distance(me, {sx, 0, sz}) < sr + STOMP_MARGIN) {
        stick = stick_to({sx, 0, sz}, me); // away from the stomp
    } else if (step_aside(me, &aside)) {
        stick = stick_to(me, aside); // out of a column the floor drops away in
    } else if (danger) {
        stick = stick_to(danger->position, me); // away from a throw to come
    } else if (held && held->kind == CRATE_BURNING && held->timer < FUSE_SHORT) {
        if (press) // rid of it before it blows up in the hands, wherever the hero faces
            pad |= BUTTON_GRAB;
    } else if (held) {
        if (aim) {
            stick = stick_to(me, aim->position);
            if (distance(me, aim->position) <= THROW_RANGE && faces(h, aim->position)) {
                stick = -1;
                if (press)
                    pad |= BUTTON_GRAB;
            }
        }
    } else if (EngineRecord *m = nearest_minion(me); m && distance(me, m->position) < MINION_CLOSE) {
        stick = stick_to(me, m->position);
        if (press && faces(h, m->position))
            pad |= BUTTON_ATTACK;
    } else if (NasObject *c = nearest_crate(me)) {
        const LongVector &at = c->first_engine->position;
        stick = stick_to(me, at);
        const int32_t dist = distance(me, at);
        const bool in_line = boss_exposed() && angle_diff_abs(stick, stick_to(me, MokkoBoss.engine->position)) < KICK_LINE;
        if (in_line && dist < KICK_NEAR && faces(h, at)) {
            if (press)
                pad |= BUTTON_ATTACK;
        } else if (dist < GRAB_NEAR && faces(h, at)) {
            stick = -1;
            if (press)
                pad |= BUTTON_GRAB;
        }
    }
    if (stick >= 0) {
        pad |= DirPadBits[((stick + 256) >> 9) & 7];
        Pads[hero].stick_angle = stick;
    }
    h.ai->drive = 1;
    set_joypad(hero, pad);
}

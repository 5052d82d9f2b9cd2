#include <initializer_list>

// The boss fight's computer heroes (the HeroBot hook; they only write their hero's pad). A
// computer hero fetches the nearest crate lying free and throws it: at the boss while it stands
// exposed, else at the nearest minion that may be hit. While the boss is exposed a crate lying
// between the hero and the boss is kicked at it instead, and a minion close by is knocked back
// with the attack button. It runs from the boss's stomp and throws a burning crate off before
// its fuse runs out; with empty hands it runs from a minion about to throw and steps out of the
// line of a crate a minion threw. It steps off a tile that is open or that a floor wave will drop before it could
// leave, to the nearest tile that stays shut, and waits rather than walk onto a dropping tile.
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
// The floor: a hero walks about 40 units a frame, so it leaves its tile within some 12 frames
// and crosses one in about as many; a dropped tile stays open for 25.
constexpr int32_t WALK_SPEED = 40, LEAVE_FRAMES = 12, ARRIVE_EARLY = 6, STAY_FRAMES = 30, LOOK_AHEAD = 256,
                  CROSS_FRAMES = 16, TILE_OPEN = MOKKO_TILE_FRAMES - 1;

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
const EngineRecord *threat(const LongVector &me, bool *flying)
{
    const EngineRecord *best = nullptr;
    int32_t best_d = 0;
    auto take = [&](const EngineRecord *e, int32_t near, bool in_flight) {
        const int32_t dist = distance(me, e->position);
        if (dist < near && (!best || dist < best_d)) {
            best = e;
            best_d = dist;
            *flying = in_flight;
        }
    };
    for (const MokkoMinionSlot &s : MokkoMinionSlots) {
        const MokkoMinionData *d = s.object ? mokko_minion_data(s.object) : nullptr;
        if (d && s.engine && (d->state == MINION_PICKUP || d->state == MINION_CARRY || d->state == MINION_THROW))
            take(s.engine, THREAT_NEAR, false);
    }
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *d = crate_data(o);
        if (d && o->first_engine && d->state == CS_FLYING && d->holder >= 20 && d->holder <= 25)
            take(o->first_engine, FLIGHT_NEAR, true);
    }
    return best;
}

// Whether the tile (c, r) is open at some frame from `from` to `to` frames from now: its own
// drop runs now, or a running floor-wave row reaches it (a row steps when its countdown has
// run out, then every period + 1 frames, and a tile it drops stays open for 25 frames).
bool tile_open_between(int32_t c, int32_t r, int32_t from, int32_t to)
{
    const MokkoTile &t = MokkoTiles[c][r];
    if ((t.step != 0 || (t.pit & MOKKO_PIT)) && from <= (t.step ? MOKKO_TILE_FRAMES - t.step : 1))
        return true;
    for (const MokkoWaveRow *w = MokkoFloorWaveCur; w && w->row != 0; w++) {
        if (!w->running)
            continue;
        int32_t cc = w->cur_column, rr = w->cur_row, at = w->countdown;
        for (int32_t k = 0; k < 8 && at <= to && cc >= 0 && cc <= 6 && rr >= 1 && rr <= 7; k++) {
            if (cc == c && rr == r && at + TILE_OPEN >= from)
                return true;
            cc += w->column_step;
            rr += w->row_step;
            at += w->period + 1;
        }
    }
    return false;
}

LongVector tile_centre(int32_t c, int32_t r)
{
    return {MOKKO_TILE_SIZE * c - MOKKO_FLOOR_HALF + MOKKO_TILE_SIZE / 2, 0,
            MOKKO_TILE_SIZE * (r - 1) - MOKKO_FLOOR_HALF + MOKKO_TILE_SIZE / 2};
}

// Where the hero steps to when its tile is open or opens before it could leave: the centre of
// the nearest tile (two at most away) that is shut when the hero gets there and for a while
// after, crossing no tile that is open on the way; false when its tile is safe (or it is off
// the floor, or no tile near is safe).
bool step_aside(const LongVector &me, LongVector *to)
{
    int32_t c, r;
    if (!mokko_tile_index(me.x, me.z, &c, &r) || !tile_open_between(c, r, 0, LEAVE_FRAMES))
        return false;
    int32_t best = -1;
    for (int32_t dc = -2; dc <= 2; dc++)
        for (int32_t dr = -2; dr <= 2; dr++) {
            const int32_t k = c + dc, l = r + dr;
            if ((!dc && !dr) || k < 0 || k > 6 || l < 1 || l > 7)
                continue;
            const LongVector at = tile_centre(k, l);
            const int32_t dist = distance(me, at), frames = dist / WALK_SPEED;
            if (tile_open_between(k, l, frames > ARRIVE_EARLY ? frames - ARRIVE_EARLY : 0, frames + STAY_FRAMES))
                continue;
            // Two tiles away: the tile between must be shut while the hero crosses it.
            const int32_t mc = c + dc / 2 + (dc % 2), ml = r + dr / 2 + (dr % 2);
            if ((dc < -1 || dc > 1 || dr < -1 || dr > 1) && !(mc == k && ml == l) &&
                tile_open_between(mc, ml, 0, frames))
                continue;
            if (best < 0 || dist < best) {
                best = dist;
                *to = at;
            }
        }
    return best >= 0;
}

// The hero walking along `stick` would step next onto a tile (not its own) that is open or
// opens before it has crossed it.
bool walks_into_pit(const LongVector &me, int32_t stick)
{
    int32_t c, r, k, l;
    const int32_t ax = me.x + ((table_sin(stick) * LOOK_AHEAD) >> 12), az = me.z + ((table_cos(stick) * LOOK_AHEAD) >> 12);
    if (!mokko_tile_index(ax, az, &k, &l))
        return false;
    if (mokko_tile_index(me.x, me.z, &c, &r) && c == k && r == l)
        return false;
    return tile_open_between(k, l, 0, CROSS_FRAMES);
}

// The stick that leaves a flying crate's line square to it, on the side the hero stands: the
// crate breaks, and its blast reaches, wherever along that line it comes down.
int32_t off_the_line(const EngineRecord *crate, const LongVector &me)
{
    const int32_t fly = (crate->rs.angles.y + 2048) & 0xFFF; // a crate moves against its heading
    const int64_t cross = (int64_t)table_sin(fly) * ((int64_t)me.z - crate->position.z) -
                          (int64_t)table_cos(fly) * ((int64_t)me.x - crate->position.x);
    return (fly + (cross >= 0 ? -1024 : 1024)) & 0xFFF;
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

    bool flying = false;
    const EngineRecord *danger = held ? nullptr : threat(me, &flying);
    LongVector aside{};
    const bool stomped = MokkoStompPoint(&sx, &sz, &sr) && distance(me, {sx, 0, sz}) < sr + STOMP_MARGIN;
    const bool escaping = stomped || step_aside(me, &aside);
    if (stomped) {
        stick = stick_to({sx, 0, sz}, me); // away from the stomp
    } else if (escaping) {
        stick = stick_to(me, aside); // off a tile that drops away
    } else if (danger) {
        // Away from a throw to come, or out of the line of a crate in flight.
        stick = flying ? off_the_line(danger, me) : stick_to(danger->position, me);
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
    // Bound elsewhere, the hero waits rather than walk onto a tile about to drop away.
    if (stick >= 0 && !escaping && walks_into_pit(me, stick))
        stick = -1;
    if (stick >= 0) {
        pad |= DirPadBits[((stick + 256) >> 9) & 7];
        Pads[hero].stick_angle = stick;
    }
    h.ai->drive = 1;
    set_joypad(hero, pad);
}

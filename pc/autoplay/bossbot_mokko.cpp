// The boss-fight bot on level 4, the crate fight on a floor of 7 by 7 tiles: off a tile that
// drops away, out of the stomp and the flying crates' landing points, clear of burning
// crates, then minions first and the boss once it stands open, with crates fetched from the
// floor; an unstick step and a last look at the tile ahead. Its progress part and log lines.
#include "pc/autoplay/bossbot_local.h"

#include <cstdio>
#include <cstdlib>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "render/engine.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/mokko_minion_local.h"
#include "game/modes/shared/crate.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "pc/autoplay/bossbot_state.h"

namespace {

// The neighbour steps a hero leaving its tile tries, in order.
constexpr int32_t Around[8][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

constexpr int32_t EDGE = 1663;          // beyond this from the centre on an axis a flight turns
constexpr int32_t STOMP_MARGIN = 384;   // fled within the stomp's radius plus this
constexpr int32_t LANDING_NEAR = 768;   // a flying crate landing this close is fled
constexpr int32_t BURNING_NEAR = 1024;  // a burning crate this close is fled
constexpr int32_t MINION_NEAR = 384;    // an empty-handed hero strikes a minion this close
constexpr int32_t CRATE_HOLD = 90, CRATE_GIVE_UP = 150, CRATE_SKIP = 600;
constexpr int32_t LINED_UP = 64, CRATE_REACH = 448;
// A held crate is thrown once lined up within THROW_RANGE: a throw comes down some 900 units on
// (the thrown crate's row of player 1's character), so from farther it falls short of the boss.
constexpr int32_t THROW_LINE = 384, THROW_RANGE = 1000;
constexpr int32_t UNSTICK_EVERY = 32, UNSTICK_MOVED = 64, UNSTICK_TICKS = 40;
constexpr int32_t LOOK_AHEAD = 256;
constexpr int32_t FLIGHT_FRAMES = 400;

int32_t tile_of(int32_t v) { return (int32_t)(((int64_t)v + MOKKO_FLOOR_HALF) >> 9); }
int32_t tile_centre(int32_t t) { return t * MOKKO_TILE_SIZE - 1536; }
bool on_floor(int32_t c, int32_t r) { return c >= 0 && c <= 6 && r >= 0 && r <= 6; }

// Away from (px, pz), or toward the centre when a quarter of that flight would leave the floor.
int32_t flee_from(int32_t x, int32_t z, int32_t px, int32_t pz)
{
    const int64_t fx = (int64_t)x - px, fz = (int64_t)z - pz;
    if (std::llabs(x + fx / 4) > EDGE || std::llabs(z + fz / 4) > EDGE)
        return aim_at(-x, -z);
    return aim_at((int32_t)fx, (int32_t)fz);
}

// Where a crate in flight comes down to the floor, stepping a copy of its motion as the
// game's gravity does; false when it stays up for all of FLIGHT_FRAMES.
bool landing_point(const EngineRecord *e, const MotionRecord *m, int32_t *lx, int32_t *lz)
{
    int64_t x = e->position.x, y = e->position.y, z = e->position.z;
    int32_t h = m->h_speed, v = m->v_speed, va = m->v_accel, vd = m->v_decel;
    bool rising = m->rising != 0;
    const int32_t sine = table_sin(e->rs.angles.y), cosine = table_cos(e->rs.angles.y);
    for (int32_t k = 0; k < FLIGHT_FRAMES; k++) {
        h += m->h_accel - m->h_drag;
        h = h > m->h_top ? m->h_top : h < 0 ? 0 : h;
        x -= (h * sine) >> 12;
        z -= (h * cosine) >> 12;
        v += va - vd;
        v = v > m->v_top ? m->v_top : v < 0 ? 0 : v;
        y += rising ? -v : v;
        if (v == 0) {
            va = vd;
            vd = 0;
            rising = false;
        } else if (rising) {
            continue;
        }
        if (y >= World_floor_level) {
            *lx = (int32_t)x;
            *lz = (int32_t)z;
            return true;
        }
    }
    return false;
}

// A crate in flight that hurts player 1 where it comes down: one a minion threw (moving, the
// data word after the kind above 19), and one falling with no holder (dropped by a minion that
// a crate struck, or thrown up by the stomp), which breaks on landing and hits every hero near.
bool hurts_where_it_lands(const CrateData *d, const EngineRecord *e, const MotionRecord *m)
{
    if (d->state != CS_FLYING || e->partner)
        return false;
    return (m->h_speed > 32 && d->holder > 19) || d->holder < 0;
}

// The first crate in flight that hurts where it lands and comes down within LANDING_NEAR of (x, z).
bool crate_landing_near(int32_t x, int32_t z, int32_t *lx, int32_t *lz)
{
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *d = crate_data(o);
        const EngineRecord *e = o->first_engine;
        const MotionRecord *m = (const MotionRecord *)FindExtension(o, EXT_MOTION);
        if (!d || !e || !m || !hurts_where_it_lands(d, e, m))
            continue;
        if (landing_point(e, m, lx, lz) && bot_distance((int64_t)*lx - x, (int64_t)*lz - z) <= LANDING_NEAR)
            return true;
    }
    return false;
}

// The burning crate within BURNING_NEAR of (x, z) (not the one player 1 holds), or null.
const EngineRecord *burning_near(int32_t x, int32_t z, const void *held)
{
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *d = crate_data(o);
        const EngineRecord *e = o->first_engine;
        if (d && e && d != held && d->kind == CRATE_BURNING &&
            bot_distance((int64_t)e->position.x - x, (int64_t)e->position.z - z) <= BURNING_NEAR)
            return e;
    }
    return nullptr;
}

bool minion_live(const MokkoMinionSlot &s)
{
    const MokkoMinionData *d = s.object ? mokko_minion_data(s.object) : nullptr;
    return d && s.engine && d->state != MINION_WAITING && d->state != MINION_APPEARS && d->state != MINION_FALLS &&
           d->state != MINION_KNOCKED;
}

// The live minion nearest to (x, z), by squared distances in units of 16.
const EngineRecord *nearest_minion(int32_t x, int32_t z)
{
    const EngineRecord *best = nullptr;
    int64_t best_d = 0;
    for (const MokkoMinionSlot &s : MokkoMinionSlots) {
        if (!minion_live(s))
            continue;
        const int64_t dx = ((int64_t)s.engine->position.x - x) >> 4, dz = ((int64_t)s.engine->position.z - z) >> 4;
        const int64_t d = dx * dx + dz * dz;
        if (!best || d < best_d) {
            best = s.engine;
            best_d = d;
        }
    }
    return best;
}

bool crate_candidate(NasObject *o)
{
    const CrateData *d = crate_data(o);
    return d && o->first_engine && (d->reacts & REACT_GRAB) && d->kind != CRATE_FUSED && d->kind != CRATE_BURNING &&
           o != MokkoBoss.object && !(o == MokkoBot.left && (int64_t)BotTicks < MokkoBot.left_until);
}

bool crate_listed(const NasObject *crate)
{
    for (NasObject *o = HeadOfObjects; o; o = o->object_next)
        if (o == crate)
            return true;
    return false;
}

// The grab: a few ticks turned toward it, then standing with Circle on tick 8 of every 16.
int32_t grab_or(int32_t toward)
{
    const int32_t t = (int32_t)(BotTicks & 15);
    if (t >= 4)
        return t == 8 ? BOT_CIRCLE : 0;
    return toward;
}

int32_t fetch(int32_t dx, int32_t dz)
{
    const int64_t ax = std::llabs(dx), az = std::llabs(dz);
    const int32_t along_x = dx > 0 ? BOT_RIGHT : BOT_LEFT, along_z = dz > 0 ? BOT_UP : BOT_DOWN;
    if (az < ax) {
        if (az > LINED_UP)
            return along_z;
        return ax <= CRATE_REACH ? grab_or(along_x) : along_x;
    }
    if (ax > LINED_UP)
        return along_x;
    return az <= CRATE_REACH ? grab_or(along_z) : along_z;
}

// The unstick: a hero that pressed a direction for 32 ticks and moved less than 64 grabs for 20
// ticks, then steps sideways to the way it wanted for 20.
int32_t unstick(int32_t x, int32_t z, int32_t buttons)
{
    MokkoBotState &b = MokkoBot;
    const int64_t now = BotTicks;
    if (now >= b.check_at) {
        const int64_t moved = std::llabs((int64_t)x - b.last_x) + std::llabs((int64_t)z - b.last_z);
        if (moved < UNSTICK_MOVED && (buttons & BOT_DIRECTIONS) && now >= b.unstick_until) {
            b.unstick_until = (int32_t)(now + UNSTICK_TICKS);
            b.side += 1;
        }
        b.last_x = x;
        b.last_z = z;
        b.check_at = (int32_t)(now + UNSTICK_EVERY);
    }
    if (now >= b.unstick_until)
        return buttons;
    if (b.unstick_until - now > UNSTICK_TICKS / 2)
        return now % 8 == 0 ? BOT_CIRCLE : 0;
    const bool odd = b.side & 1;
    int32_t side;
    if (buttons & (BOT_UP | BOT_DOWN))
        side = odd ? BOT_LEFT : BOT_RIGHT;
    else
        side = odd ? BOT_UP : BOT_DOWN;
    return (buttons & ~BOT_DIRECTIONS) | side;
}

// The last look: no step onto a tile that is off the floor, open or about to drop, unless the
// hero's own tile is already lost; a step that stays on the hero's own tile is never stopped.
int32_t last_check(int32_t x, int32_t z, int32_t buttons)
{
    const int32_t c = tile_of(x), r = tile_of(z);
    if (!on_floor(c, r) || !mokko_standable(c, r) || mokko_wave_covers(c, r, 0))
        return buttons;
    const int32_t ax = x + (buttons & BOT_RIGHT ? LOOK_AHEAD : buttons & BOT_LEFT ? -LOOK_AHEAD : 0);
    const int32_t az = z + (buttons & BOT_UP ? LOOK_AHEAD : buttons & BOT_DOWN ? -LOOK_AHEAD : 0);
    // The tiles a step enters: the one ahead, and on a slant the ones beside it that it may
    // cross first. The hero's own tile is entered by no step (it is left by the rules above).
    const int32_t cells[3][2] = {{tile_of(ax), tile_of(az)}, {tile_of(ax), r}, {c, tile_of(az)}};
    for (const auto &cell : cells) {
        const int32_t k = cell[0], l = cell[1];
        if (k == c && l == r)
            continue;
        if (!on_floor(k, l) || !mokko_standable(k, l) || mokko_wave_covers(k, l, 2))
            return buttons & ~BOT_DIRECTIONS;
    }
    return buttons;
}

int32_t choose(const HeroSlot &h)
{
    const EngineRecord *me = h.model_engine;
    const int32_t x = me->position.x, z = me->position.z;
    int32_t buttons = 0;
    if (mokko_dodge(x, z, &buttons))
        return buttons;

    int32_t sx, sz, sr;
    if (MokkoStompPoint(&sx, &sz, &sr) && bot_distance((int64_t)x - sx, (int64_t)z - sz) <= sr + STOMP_MARGIN)
        return flee_from(x, z, sx, sz);

    int32_t lx, lz;
    if (crate_landing_near(x, z, &lx, &lz)) {
        const int64_t fx = (int64_t)x - lx, fz = (int64_t)z - lz;
        if (std::llabs(x + fx / 4) <= EDGE && std::llabs(z + fz / 4) <= EDGE)
            return aim_at((int32_t)fx, (int32_t)fz);
        if (std::llabs(x) > std::llabs(z))
            return aim_at(0, (int32_t)fz);
        return aim_at((int32_t)fx, 0);
    }

    if (const EngineRecord *b = burning_near(x, z, h.held_object))
        return flee_from(x, z, b->position.x, b->position.z);

    const CrateData *held = (const CrateData *)h.held_object;
    if (held && (held->kind == CRATE_FUSED || held->kind == CRATE_BURNING))
        return BotTicks % 2 == 0 ? BOT_CIRCLE : 0;

    if (const EngineRecord *m = nearest_minion(x, z)) {
        const int32_t dx = m->position.x - x, dz = m->position.z - z;
        buttons = held && BotTicks % 8 == 0 ? BOT_CIRCLE : aim_at(dx, dz);
        if (!held && bot_distance(dx, dz) <= MINION_NEAR && BotTicks % 4 == 0)
            buttons |= BOT_SQUARE;
        return buttons;
    }

    if (held)
        return throw_at(me, MokkoBoss.engine, MokkoBossFlag);

    if (NasObject *c = mokko_choose_crate(x, z))
        return fetch(c->first_engine->position.x - x, c->first_engine->position.z - z);
    return 0;
}

} // namespace

int32_t mokko_standable(int32_t column, int32_t row)
{
    if (!on_floor(column, row))
        return 0;
    const MokkoTile &t = MokkoTiles[column][row + 1];
    return !(t.pit & MOKKO_PIT) && t.step == 0;
}

int32_t mokko_wave_covers(int32_t column, int32_t row, int32_t steps)
{
    for (const MokkoWaveRow *w = MokkoFloorWaveCur; w && w->row != 0; w++) {
        if (!w->running)
            continue;
        for (int32_t k = 0; k <= steps; k++)
            if (w->cur_column + k * w->column_step == column && w->cur_row + k * w->row_step == row + 1)
                return 1;
    }
    return 0;
}

int32_t mokko_dodge(int32_t x, int32_t z, int32_t *buttons)
{
    const int32_t c = tile_of(x), r = tile_of(z);
    if (!on_floor(c, r) || (mokko_standable(c, r) && !mokko_wave_covers(c, r, 2)))
        return 0;
    for (int32_t pass = 0; pass < 2; pass++)
        for (const auto &step : Around) {
            const int32_t k = c + step[0], l = r + step[1];
            if (!mokko_standable(k, l) || mokko_wave_covers(k, l, pass == 0 ? 6 : 0))
                continue;
            *buttons = aim_at(tile_centre(k) - x, tile_centre(l) - z);
            return 1;
        }
    return 0;
}

NasObject *mokko_choose_crate(int32_t x, int32_t z)
{
    MokkoBotState &b = MokkoBot;
    const int64_t now = BotTicks;
    if (!(b.crate && crate_listed(b.crate) && crate_candidate(b.crate) && now < b.crate_until)) {
        NasObject *best = nullptr;
        int64_t best_d = 0;
        for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
            if (!crate_candidate(o))
                continue;
            const int64_t dx = (int64_t)o->first_engine->position.x - x, dz = (int64_t)o->first_engine->position.z - z;
            const int64_t d = dx * dx + dz * dz;
            if (!best || d < best_d) {
                best = o;
                best_d = d;
            }
        }
        if (best != b.crate)
            b.crate_since = (int32_t)now;
        b.crate = best;
        b.crate_until = (int32_t)(now + CRATE_HOLD);
    }
    if (b.crate && now - b.crate_since > CRATE_GIVE_UP) {
        b.left = b.crate;
        b.left_until = (int32_t)(now + CRATE_SKIP);
        b.crate = nullptr;
    }
    return b.crate;
}

int32_t throw_at(const EngineRecord *hero, const EngineRecord *target, int32_t open)
{
    if (!hero || !target)
        return 0;
    const int32_t dx = target->position.x - hero->position.x, dz = target->position.z - hero->position.z;
    const int64_t ax = std::llabs(dx), az = std::llabs(dz);
    const int32_t along_x = dx > 0 ? BOT_RIGHT : BOT_LEFT, along_z = dz > 0 ? BOT_UP : BOT_DOWN;
    const int32_t t = (int32_t)(BotTicks & 15);
    const int32_t shot = t == 8 && open ? BOT_CIRCLE : 0;
    if (az < ax) {
        if (az > THROW_LINE)
            return along_z;
        if (ax < THROW_RANGE && t > 2)
            return shot;
        return along_x;
    }
    if (ax >= THROW_LINE + 1)
        return along_x;
    if (az < THROW_RANGE && t > 2)
        return shot;
    return along_z;
}

int32_t bossbot_mokko_minion_alive()
{
    for (const MokkoMinionSlot &s : MokkoMinionSlots)
        if (minion_live(s))
            return 1;
    return 0;
}

int32_t bossbot_mokko()
{
    const HeroSlot &h = Heroes[0];
    if (!h.model_engine || !MokkoBoss.engine)
        return 0;
    const int32_t x = h.model_engine->position.x, z = h.model_engine->position.z;
    return last_check(x, z, unstick(x, z, choose(h)));
}

int32_t bossbot_mokko_progress()
{
    uint32_t p = 0;
    for (int32_t k = 0; k < MOKKO_MINION_SLOTS; k++)
        if (MokkoMinionSlots[k].object)
            p += (uint32_t)(k + 1) * 0x10000u;
    return (int32_t)p;
}

void bossbot_mokko_log()
{
    int32_t shown = 0;
    for (NasObject *o = HeadOfObjects; o && shown < 3; o = o->object_next) {
        const CrateData *d = crate_data(o);
        const EngineRecord *e = o->first_engine;
        if (!d || !e || !(d->reacts & REACT_GRAB))
            continue;
        // The platform as an offset in the game's arena, so that two runs log alike.
        const void *platform = e->partner ? (const void *)((const uint8_t *)e->partner - HeapArena) : nullptr;
        printf("  crate at %d,%d can_do %X platform %p\n", e->position.x, e->position.z, d->reacts, platform);
        shown++;
    }
    const HeroSlot &h = Heroes[0];
    const int32_t facing = h.motion ? h.motion->direction : h.model_engine ? h.model_engine->rs.angles.y & 0xFFF : 0;
    printf("  hero mode %X facing %X frozen %d\n", h.action, facing, h.hold_timer);
    if (MokkoBot.crate && crate_listed(MokkoBot.crate) && MokkoBot.crate->first_engine)
        printf("  after crate at %d,%d\n", MokkoBot.crate->first_engine->position.x,
               MokkoBot.crate->first_engine->position.z);
    const CrateData *held = (const CrateData *)h.held_object;
    const EngineRecord *boss = MokkoBoss.engine;
    printf("  mokko hero at %d,%d carrying %d; mokko at %d,%d open %d; minions %d\n",
           h.model_engine ? h.model_engine->position.x : 0, h.model_engine ? h.model_engine->position.z : 0,
           held ? held->kind : 0, boss ? boss->position.x : 0, boss ? boss->position.z : 0, MokkoBossFlag,
           mokko_minions_alive());
}

// The boss-fight bot on level 22, the ice-push boss: player 1 rides its bear on a floe that
// shrinks by stages, takes up the sniper rifle the boss drops and shoots the boss with it,
// dodges the bears' missiles and the bears about to fire, pushes the bears it can and keeps away
// from the floe's edge.
//
// In order of priority: the rifle, the way back onto the ice, the missiles, the bears about to
// fire, the push attack's aim, the edge, the bears (push one in reach, back off from one too
// near, or guard between the centre and the nearest), and last the centre.
//
// It reads the fight through the mode's own questions (polar_boss.h, polar_sniper.h) and
// trusts none of the pointers beyond them: a missing model, boss or record gives no buttons.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/icepush/polar_boss.h"
#include "game/modes/icepush/polar_sniper.h"
#include "game/objects/nas.h"
#include "pc/autoplay/bossbot_state.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "pc/autoplay/bossbot_local.h"
#include "pc/autoplay/bossbot_polar.h"
#include "render/layer/subobject.h"

namespace {

constexpr int32_t FLOE_FROM = -3584, FLOE_TO = 3328, FLOE_STEP = 256;
constexpr int32_t SNIPER_FRESH = 3; // frames the rifle counts as there after its last frame
constexpr int32_t LEAD = 24;        // frames the boss's sideways motion is led by
constexpr int32_t SIGHT_X = 96, SIGHT_Y = 128;
constexpr int32_t FIRE_SOON = 12;   // a bear whose shot comes sooner is dodged
constexpr int32_t PUSH_REACH = 767, TOO_NEAR = 639;
constexpr int32_t GUARD_FAR = 1984, GUARD_BACK = 704, GUARD_STEP = 128, GUARD_AT = 128, CENTRE_AT = 256;
constexpr int32_t EDGE = 640, EDGE_NEAR = 452, EDGE_FAR = 453; // 640 at 45 degrees: +452, -453
constexpr int32_t DODGE_BEHIND = 256, DODGE_SIDE = 512, DODGE_STEP = 640, DODGE_AXIS = 1536;

int32_t distance(int64_t dx, int64_t dz)
{
    const int64_t sq = dx * dx + dz * dz;
    return int_sqrt(sq > INT32_MAX ? INT32_MAX : (int32_t)sq) >> 6;
}

int32_t off_ice(int64_t x, int64_t z)
{
    if (x < INT32_MIN || x > INT32_MAX || z < INT32_MIN || z > INT32_MAX)
        return 1;
    return HulkrimOffIce((int32_t)x, 0, (int32_t)z);
}

int32_t floe_stage() { return bossmapsub ? (int32_t)bossmapsub->frame : (int32_t)POLAR_STAGE_WHOLE; }

// An object's way of travel: objects move against their yaw (x -= sin, z -= cos).
void travel(const EngineRecord *e, int32_t *fx, int32_t *fz)
{
    *fx = -table_sin(e->rs.angles.y);
    *fz = -table_cos(e->rs.angles.y);
}

int32_t head_for(const LongVector &from, int64_t x, int64_t z)
{
    const int64_t dx = x - from.x, dz = z - from.z;
    return aim_at((int32_t)(dx > INT32_MAX ? INT32_MAX : dx < -INT32_MAX ? -INT32_MAX : dx),
                  (int32_t)(dz > INT32_MAX ? INT32_MAX : dz < -INT32_MAX ? -INT32_MAX : dz));
}

// The rifle's record and its sight, null without either.
SniperRecord *sniper_record()
{
    NasObject *o = PolarSniperNas;
    if (!o || !(o->status & NAS_ALIVE) || FrameCount - PolarSniperSeen > SNIPER_FRESH)
        return nullptr;
    return (SniperRecord *)FindExtension(o, POLAR_SNIPER_EXT_TYPE);
}

int64_t square_to(const LongVector &a, const LongVector &b)
{
    const int64_t dx = (int64_t)a.x - b.x, dz = (int64_t)a.z - b.z;
    return dx * dx + dz * dz;
}

} // namespace

void polar_bot_floe_centre()
{
    const int32_t stage = floe_stage();
    if (stage == BearBot.map_seen)
        return;
    int64_t sx = 0, sz = 0, n = 0;
    for (int32_t x = FLOE_FROM; x <= FLOE_TO; x += FLOE_STEP)
        for (int32_t z = FLOE_FROM; z <= FLOE_TO; z += FLOE_STEP)
            if (!HulkrimOffIce(x, 0, z)) {
                sx += x >> 4;
                sz += z >> 4;
                n++;
            }
    BearBot.mid_x = n ? (int32_t)(sx / n) * 16 : 0;
    BearBot.mid_z = n ? (int32_t)(sz / n) * 16 : 0;
    BearBot.map_seen = stage;
    // The mean of a floe that has broken round a hole lies in the water, and the bot would ride
    // into it on its way to the middle: it takes the grid point on the ice nearest the mean
    // instead (the first of equals in the scan).
    if (!n || !HulkrimOffIce(BearBot.mid_x, 0, BearBot.mid_z))
        return;
    int64_t best = -1;
    int32_t bx = 0, bz = 0;
    for (int32_t x = FLOE_FROM; x <= FLOE_TO; x += FLOE_STEP)
        for (int32_t z = FLOE_FROM; z <= FLOE_TO; z += FLOE_STEP) {
            const int64_t dx = (int64_t)x - BearBot.mid_x, dz = (int64_t)z - BearBot.mid_z, d = dx * dx + dz * dz;
            if ((best < 0 || d < best) && !HulkrimOffIce(x, 0, z)) {
                best = d;
                bx = x;
                bz = z;
            }
        }
    BearBot.mid_x = bx;
    BearBot.mid_z = bz;
}

int32_t near_edge(int32_t x, int32_t z)
{
    const int32_t around[8][2] = {{EDGE, 0},           {-EDGE, 0},          {0, EDGE},           {0, -EDGE},
                                  {EDGE_NEAR, EDGE_NEAR}, {EDGE_NEAR, -EDGE_FAR}, {-EDGE_FAR, EDGE_NEAR},
                                  {-EDGE_FAR, -EDGE_FAR}};
    for (const auto &a : around)
        if (off_ice((int64_t)x + a[0], (int64_t)z + a[1]))
            return 1;
    return 0;
}

int32_t bear_dodge(const EngineRecord *hero, const EngineRecord *object)
{
    if (!hero || !object)
        return 0;
    int32_t fx, fz;
    travel(object, &fx, &fz);
    const int64_t dx = (int64_t)hero->position.x - object->position.x, dz = (int64_t)hero->position.z - object->position.z;
    const int64_t ahead = (dx * fx + dz * fz) / 4096, aside = (dx * fz - dz * fx) / 4096;
    if (ahead < -DODGE_BEHIND || aside > DODGE_SIDE || aside < -DODGE_SIDE)
        return 0;
    // Side +1 is the travel turned a quarter one way, (fz, -fx); side -1 the other.
    auto step_x = [&](int32_t side) { return (int64_t)side * fz; };
    auto step_z = [&](int32_t side) { return -(int64_t)side * fx; };
    auto clear = [&](int32_t side) {
        return !off_ice(hero->position.x + step_x(side) * DODGE_STEP / 4096,
                        hero->position.z + step_z(side) * DODGE_STEP / 4096);
    };
    int32_t side = BearBot.side;
    if (!(side == 1 || side == -1) || !clear(side)) {
        const int64_t cx = (int64_t)BearBot.mid_x - hero->position.x, cz = (int64_t)BearBot.mid_z - hero->position.z;
        side = step_x(1) * cx + step_z(1) * cz >= 0 ? 1 : -1;
        if (!clear(side))
            side = -side;
    }
    BearBot.side = side;
    int32_t b = 0;
    if (step_x(side) > DODGE_AXIS)
        b |= BOT_RIGHT;
    else if (step_x(side) < -DODGE_AXIS)
        b |= BOT_LEFT;
    if (step_z(side) > DODGE_AXIS)
        b |= BOT_UP;
    else if (step_z(side) < -DODGE_AXIS)
        b |= BOT_DOWN;
    return b;
}

int32_t polar_bot_sight(int32_t aim_x, int32_t aim_y, int32_t moved, int32_t sight_x, int32_t sight_y)
{
    const int64_t h = (int64_t)aim_x + (int64_t)moved * LEAD - sight_x, v = (int64_t)aim_y - sight_y;
    int32_t b = 0;
    if (h > SIGHT_X)
        b |= BOT_RIGHT;
    else if (h < -SIGHT_X)
        b |= BOT_LEFT;
    if (v < -SIGHT_Y)
        b |= BOT_UP;
    else if (v > SIGHT_Y)
        b |= BOT_DOWN;
    if (!b && !(BotTicks & 1))
        b = BOT_SQUARE;
    return b;
}

int32_t polar_bot_guard(const LongVector &hero, const LongVector &bear)
{
    const int64_t mx = BearBot.mid_x, mz = BearBot.mid_z;
    const int64_t bx = bear.x - mx, bz = bear.z - mz;
    const int32_t d = distance(bx, bz);
    int32_t n = (d < GUARD_FAR ? d : GUARD_FAR) - GUARD_BACK;
    auto at_x = [&] { return d ? mx + bx * n / d : mx; };
    auto at_z = [&] { return d ? mz + bz * n / d : mz; };
    if (d > GUARD_BACK)
        while (n > 0 && near_edge((int32_t)at_x(), (int32_t)at_z()))
            n -= GUARD_STEP;
    if (n < 0 && d > GUARD_BACK)
        n = 0;
    const int64_t gx = at_x(), gz = at_z();
    if (std::llabs(gx - hero.x) + std::llabs(gz - hero.z) <= GUARD_AT)
        return 0;
    return head_for(hero, gx, gz);
}

int32_t bossbot_polar()
{
    EngineRecord *me = Heroes[0].model_engine;
    NasObject *boss = polarbossnas;
    EngineRecord *be = boss && (boss->status & NAS_ALIVE) ? boss->first_engine : nullptr;
    if (!me || !be)
        return 0;
    const LongVector &p = me->position;
    polar_bot_floe_centre();
    const int32_t moved = be->position.x - BearBot.last_x;
    BearBot.last_x = be->position.x;

    // The rifle: aim its sight at the boss, or fetch it.
    if (SniperRecord *r = sniper_record()) {
        if (r->state == SNIPER_AIMING) {
            if (!r->crosshair)
                return 0;
            int32_t aim_y = 0;
            const int32_t aim_x = PolarBossBodyAim(&aim_y);
            return polar_bot_sight(aim_x, aim_y, moved, r->crosshair->position.x, r->crosshair->position.y);
        }
        if (r->state == SNIPER_LYING && PolarSniperNas->first_engine)
            return head_for(p, PolarSniperNas->first_engine->position.x, PolarSniperNas->first_engine->position.z);
        return 0;
    }

    // In the water: back toward the centre, the attack button to climb out.
    if (Heroes[0].action == POLAR_ACT_OFF_ICE)
        return head_for(p, BearBot.mid_x, BearBot.mid_z) | (BotTicks & 1 ? 0 : BOT_SQUARE);

    for (NasObject *m : PolarMissiles)
        if (m && (m->status & NAS_ALIVE) && m->first_engine)
            if (int32_t b = bear_dodge(me, m->first_engine))
                return b;

    const EngineRecord *nearest = nullptr;
    int64_t nearest_sq = 0;
    int32_t guard = 0;
    for (NasObject *o = PolarFirstBear(); o && guard < 1000; o = o->group_next, guard++) {
        const EngineRecord *e = o->first_engine;
        if (!e)
            continue;
        const int32_t state = PolarBearState(o);
        if (state == BEAR_AIMING && PolarBearFireIn(o) < FIRE_SOON)
            if (int32_t b = bear_dodge(me, e))
                return b;
        if (state == BEAR_WAITING || state == BEAR_FLYING || state == BEAR_SINKING || state == BEAR_IN_WATER)
            continue;
        const int64_t sq = square_to(e->position, p);
        if (!nearest || sq < nearest_sq) {
            nearest = e;
            nearest_sq = sq;
        }
    }
    BearBot.side = 0;

    if (Heroes[0].action == POLAR_ACT_ATTACK)
        return nearest ? head_for(p, nearest->position.x, nearest->position.z) : 0;
    if (near_edge(p.x, p.z))
        return head_for(p, BearBot.mid_x, BearBot.mid_z);
    if (nearest) {
        const int32_t d = distance((int64_t)nearest->position.x - p.x, (int64_t)nearest->position.z - p.z);
        const bool charged = PolarHeroMeter(0) >= PolarHeroAttackPower(0);
        if (charged && d <= PUSH_REACH)
            return head_for(p, nearest->position.x, nearest->position.z) | (BotTicks & 3 ? 0 : BOT_SQUARE);
        if (!charged && d <= TOO_NEAR)
            return aim_at(BearBot.mid_x - nearest->position.x, BearBot.mid_z - nearest->position.z);
        return polar_bot_guard(p, nearest->position);
    }
    if (std::llabs((int64_t)BearBot.mid_x - p.x) + std::llabs((int64_t)BearBot.mid_z - p.z) <= CENTRE_AT)
        return 0;
    return head_for(p, BearBot.mid_x, BearBot.mid_z);
}

int32_t bossbot_polar_progress()
{
    int32_t n = CountBears() * 0x10000;
    if (PolarSniperNas && FrameCount - PolarSniperSeen <= SNIPER_FRESH)
        n += 0x100000;
    return n;
}

void bossbot_polar_log()
{
    const HeroSlot &h = Heroes[0];
    const Pad &pad = Pads[0];
    std::printf("  dir %X held %X frozen %d ctrl %X status %X speed %d; ", (unsigned)pad.game_held,
                (unsigned)pad.hero_held, h.hold_timer, (unsigned)GameInfoState.CpuPlayers[0], (unsigned)h.status,
                h.motion ? h.motion->speed : 0);
    LongVector bear = {0, 0, 0};
    if (NasObject *o = PolarFirstBear(); o && o->first_engine)
        bear = o->first_engine->position;
    std::printf("  bears %d at %d,%d,%d; meter %d mode %X; ", CountBears(), bear.x, bear.y, bear.z, PolarHeroMeter(0),
                (unsigned)h.action);
    const LongVector me = h.model_engine ? h.model_engine->position : LongVector{0, 0, 0};
    const LongVector boss = polarbossnas && polarbossnas->first_engine ? polarbossnas->first_engine->position
                                                                     : LongVector{0, 0, 0};
    std::printf("bear hero at %d,%d y %d; boss at %d,%d,%d", me.x, me.z, me.y, boss.x, boss.y, boss.z);
    if (SniperRecord *r = sniper_record()) {
        const LongVector at = r->crosshair ? r->crosshair->position : LongVector{0, 0, 0};
        std::printf("; sniper state %d aim %d,%d at %d,%d", r->state, r->aimX, r->aimY, at.x, at.y);
    }
    std::printf("\n");
}

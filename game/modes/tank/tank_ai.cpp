// The tank mode's computer player, a plain stand-in until its own rules come: it drives
// towards the nearest other tank (the larger distance first), keeps its gun turned on it and
// fires when the gun points its way; stuck against a wall it tries another direction for a
// while; a swamp boat steers and thrusts towards it and raises its force field when asked.
// It only writes its hero's pad and the tank's aim.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/modes/tank/tank.h"
#include "game/shell/pads.h"

namespace {

struct BotRecord {
    int32_t press;      // the square was pressed last frame
    int32_t stuck;      // frames without moving
    int32_t detour;     // frames left of the detour
    int32_t detour_bits;
    LongVector last;
};

int32_t signed12(int32_t a) { return ((a & 4095) ^ 2048) - 2048; }

int32_t nearest(int32_t hero, const LongVector &at)
{
    int32_t best = -1;
    int64_t best_d = 0;
    for (int32_t h = 0; h < 4; h++) {
        if (h == hero || !tank_hero_in_play(h) || !tank_hero_present(h))
            continue;
        const LongVector &p = Heroes[h].model_engine->position;
        const int64_t dx = (int64_t)p.x - at.x, dz = (int64_t)p.z - at.z, d = dx * dx + dz * dz;
        if (best < 0 || d < best_d) {
            best = h;
            best_d = d;
        }
    }
    return best;
}

} // namespace

OVL_MODE(tank) BotRecord TankBotAI[4];

void TankBotReset(int32_t hero)
{
    if (hero >= 0 && hero < 4)
        TankBotAI[hero] = BotRecord{};
}

void TA_HeroBot(int32_t hero)
{
    if (hero < 0 || hero >= 4)
        return;
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e || !tank_hero_in_play(hero) || TankLevelOver) {
        set_joypad(hero, 0);
        return;
    }
    BotRecord &r = TankBotAI[hero];
    TankPlayer &p = TA_players[hero];
    const LongVector at = e->position;
    int32_t pad = 0;
    const int32_t target = nearest(hero, at);
    if (target >= 0) {
        const LongVector &t = Heroes[target].model_engine->position;
        const int64_t dx = (int64_t)t.x - at.x, dz = (int64_t)t.z - at.z;
        const int32_t a = get_angle(dx, dz);
        const int32_t aim = (a + 2048) & 4095;
        if (tank_level() == TANK_LEVEL_SWAMP) {
            const int32_t d = signed12(aim - e->rs.angles.y);
            pad |= d > 64 ? TANK_PAD_RIGHT : d < -64 ? TANK_PAD_LEFT : 0;
            pad |= TANK_PAD_R1;
            if (TankBotForceField[hero]) {
                TankBotForceField[hero] = 0;
                pad |= TANK_PAD_CROSS;
            }
        } else {
            p.aimAngle = aim;
            const int32_t ax = dx < 0 ? -dx : dx, az = dz < 0 ? -dz : dz;
            if (ax > az)
                pad |= dx > 0 ? TANK_PAD_RIGHT : TANK_PAD_LEFT;
            else
                pad |= dz > 0 ? TANK_PAD_UP : TANK_PAD_DOWN;
        }
        const int32_t off = signed12(aim - e->rs.angles.y);
        if (!r.press && off > -128 && off < 128)
            pad |= TANK_PAD_SQUARE;
    }
    if (at.x == r.last.x && at.z == r.last.z && Heroes[hero].action == TANK_ACT_MOVE)
        r.stuck++;
    else
        r.stuck = 0;
    r.last = at;
    if (r.stuck > 20 && r.detour == 0) {
        static const int32_t Dirs[4] = {TANK_PAD_UP, TANK_PAD_RIGHT, TANK_PAD_DOWN, TANK_PAD_LEFT};
        r.detour = 30;
        r.detour_bits = Dirs[Random(4)];
    }
    if (r.detour > 0) {
        r.detour--;
        pad = (pad & ~TANK_PAD_DIRS) | r.detour_bits;
    }
    r.press = (pad & TANK_PAD_SQUARE) != 0;
    set_joypad(hero, pad);
}

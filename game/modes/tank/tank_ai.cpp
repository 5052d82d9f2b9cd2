// The tank mode's computer player: it only decides pad bits. On the cell arenas it picks a
// target, keeps its turret on it, plans a move every few frames (approach, dodge, pause, lay a
// mine, fetch a pick-up or wander), dodges mines lined up with it and fires when it may; on
// SWAMP FOX it steers its boat towards points (a pick-up, a wander spot, the corner away from a
// crowd) or turns to face its target, and raises its force field when asked.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/modes/tank/tank_ai.h"
#include "game/modes/tank/tank_objects.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

// Turns each computer hero's situation into one pad word a frame, with a small record per hero
// kept between frames. TA_HeroBot is the entry: on the swamp level it hands over to TankBotSteer;
// elsewhere it aims the turret, plans anew or avoids mines and tries to fire, then sends the
// buttons with set_joypad. A planner runs once the countdown drops below 1 and picks a target and
// the next move, which then drives the following frames. TankBotReset puts target at -1 because 0
// names a hero.
OVL_MODE(tank) TankBotRecord TankBotAI[4];

namespace {

constexpr int32_t TankBotTargetOrder[8] = {0, 1, 2, 3, 0, 1, 2, 0};
constexpr int32_t TankBotWanderPoints[9][2] = {{512, 512},   {2048, 512},  {3584, 512},  {512, 2048}, {2048, 2048},
                                               {3584, 2048}, {512, 3584},  {2048, 3584}, {3584, 3584}};
constexpr uint32_t RESULT_RUNS = 0x4000000;
constexpr int32_t LINED_UP = 999, PICKUP_REACH = 1536, PICKUP_NEAR = 112, RANDOM_TRIES = 64;

// Wraps an angle difference into -2048 to 2047, so its sign tells the shorter way round: 4000 ^
// 2048 is 1952, giving -96.
int32_t signed12(int32_t a) { return ((a & 4095) ^ 2048) - 2048; }
int32_t abs32(int64_t v) { return (int32_t)(v < 0 ? -v : v); }

const LongVector &pos(int32_t hero) { return Heroes[hero].model_engine->position; }

int32_t partner_of(int32_t hero)
{
    const int32_t p = Heroes[hero].partner;
    return GameInfoState.Teams && p >= 0 && p < 4 ? p : -1;
}

int32_t candidate(int32_t hero, int32_t c)
{
    return c != hero && c != partner_of(hero) && tank_hero_in_play(c) && TA_players[c].health > 0 &&
           Heroes[c].model_engine;
}

int32_t weight(int32_t hero) { return AiPlayerSkill[hero][2]; }

// Frames to cross one 512 cell, rounded to the nearest: speed 30 gives (15 + 512) / 30 = 17. A
// speed of 0 gives 1, which avoids the division and brings a new plan on the next frame.
int32_t cell_time(int32_t speed) { return speed > 0 ? (speed / 2 + 512) / speed : 1; }

// A move one cell that way is inside the arena and free: then it is the plan's buttons.
int32_t try_dir(int32_t hero, int32_t dir)
{
    // Buttons are written only on success, so after a refusal the caller must try another way or
    // clear them. Directions 0 to 3 are right, left, up and down, with up towards larger z.
    const LongVector &p = pos(hero);
    static const int32_t Bits[4] = {TANK_PAD_RIGHT, TANK_PAD_LEFT, TANK_PAD_UP, TANK_PAD_DOWN};
    static const int32_t Dx[4] = {512, -512, 0, 0}, Dz[4] = {0, 0, 512, -512};
    const int32_t x = p.x + Dx[dir], z = p.z + Dz[dir];
    if (x > TankArenaMaxX || x < 0 || z > TankArenaMaxZ || z < 0 || GetSandbagValueMiss(x, z))
        return 0;
    TankBotAI[hero].buttons = (uint32_t)Bits[dir];
    return 1;
}

void random_tries(int32_t hero)
{
    for (int32_t k = 0; k < RANDOM_TRIES; k++)
        if (try_dir(hero, Random(4)))
            return;
    TankBotAI[hero].buttons = 0; // boxed in: it stays put this plan
}

void pickup_or_wander(int32_t hero, TankBotRecord &ai, int32_t speed)
{
    const LongVector &p = pos(hero);
    NasObject *pu = FindTankPickupNear(p.x, p.z, PICKUP_REACH);
    if (pu && pu->first_engine) {
        const int64_t dx = (int64_t)pu->first_engine->position.x - p.x, dz = (int64_t)pu->first_engine->position.z - p.z;
        int32_t tried = 0;
        // The x axis goes first; z is looked at only once x is within 112. A blocked step leads to
        // a random one, not to the other axis. Mode and countdown stay untouched here, so the
        // planner's 30 frames apply.
        if (abs32(dx) > PICKUP_NEAR) {
            tried = 1;
            if (try_dir(hero, dx > 0 ? 0 : 1))
                return;
        } else if (abs32(dz) > PICKUP_NEAR) {
            tried = 1;
            if (try_dir(hero, dz > 0 ? 2 : 3))
                return;
        }
        if (tried) {
            random_tries(hero);
            return;
        }
    }
    ai.mode = TANK_BOT_WANDER;
    ai.countdown = cell_time(speed);
    random_tries(hero);
}

void approach(int32_t hero, TankBotRecord &ai, int32_t speed)
{
    const LongVector &p = pos(hero), &t = pos(ai.target);
    ai.mode = TANK_BOT_APPROACH;
    ai.countdown = cell_time(speed);
    ai.buttons = (uint32_t)DirPadBits[(get_angle(t.x - p.x, t.z - p.z) & 4095) >> 9];
}

int32_t weighted_pick(int32_t hero, const int32_t *order, int32_t n)
{
    // A lottery by weight: with candidates weighing 10 and 30, draws 0 to 9 pick the first and 10
    // to 39 the second. Both loops must use the same candidate test, or the total would not match
    // the subtractions. No candidate, or a total of 0, gives -1.
    int32_t total = 0;
    for (int32_t i = 0; i < n; i++)
        if (candidate(hero, order[i]))
            total += weight(order[i]);
    if (total <= 0)
        return -1;
    int32_t r = Random(total);
    for (int32_t i = 0; i < n; i++) {
        if (!candidate(hero, order[i]))
            continue;
        r -= weight(order[i]);
        if (r < 0)
            return order[i];
    }
    return -1;
}

void steer_point(int32_t hero, TankBotRecord &ai)
{
    const LongVector &p = pos(hero);
    NasObject *pu = FindTankPickupNear(p.x, p.z, PICKUP_REACH);
    if (pu && pu->first_engine) {
        ai.pointX = pu->first_engine->position.x;
        ai.pointZ = pu->first_engine->position.z;
    } else {
        const int32_t *w = TankBotWanderPoints[Random(9)];
        ai.pointX = w[0];
        ai.pointZ = w[1];
    }
    ai.mode = TANK_BOT_APPROACH;
    ai.countdown = 90;
}

void face(TankBotRecord &ai)
{
    ai.mode = TANK_BOT_FACE;
    ai.countdown = 90;
}

// The swamp planner's crowd check. Its fall-back, facing the target, checks the crowd once
// more (70 in 100) when there is no target: bounded here, then it heads for a point.
void steer_crowd(int32_t hero, TankBotRecord &ai)
{
    for (int32_t k = 0; k < 8; k++) {
        int64_t sx = 0, sz = 0;
        int32_t n = 0;
        for (int32_t h = 0; h < 4; h++) {
            if (h == hero || !Heroes[h].model_engine || (Heroes[h].status & 0xB000) ||
                Heroes[h].character == HERO_NOT_PLAYED_CHARACTER)
                continue;
            sx += pos(h).x;
            sz += pos(h).z;
            n++;
        }
        if (n >= 2) {
            // The point lies in the corner opposite the others' average position: an average x of
            // 1500 gives 3584, one of 2500 gives 512.
            ai.pointX = sx / n < 2048 ? 3584 : 512;
            ai.pointZ = sz / n < 2048 ? 3584 : 512;
            ai.mode = TANK_BOT_FLEE;
            ai.countdown = 180;
            return;
        }
        if (Random(100) < 30)
            break;
        if (ai.target >= 0) {
            face(ai);
            return;
        }
        if (Random(100) >= 70)
            break;
    }
    steer_point(hero, ai);
}

void steer_face(int32_t hero, TankBotRecord &ai)
{
    if (ai.target >= 0)
        face(ai);
    else if (Random(100) < 70)
        steer_crowd(hero, ai);
    else
        steer_point(hero, ai);
}

} // namespace

void TankBotReset(int32_t hero)
{
    if (hero < 0 || hero >= 4)
        return;
    TankBotRecord &ai = TankBotAI[hero];
    ai.mode = 0;
    ai.countdown = 0;
    // A fireChance of 0 makes the next frame work it out again from the skill. mineIndex is left
    // as it is, since its user masks it to 0 to 7.
    ai.target = -1;
    ai.watchedMine = nullptr;
    ai.buttons = 0;
    ai.fireChance = 0;
}

int32_t TankBotPickTarget(int32_t hero)
{
    static const int32_t Order[4] = {0, 1, 2, 3};
    return weighted_pick(hero, Order, 4);
}

int32_t TankBotPickLinedUpTarget(int32_t hero)
{
    const int32_t s = Random(4);
    const int32_t *order = TankBotTargetOrder + s;
    const LongVector &p = pos(hero);
    for (int32_t i = 0; i < 4; i++) {
        const int32_t c = order[i];
        if (!candidate(hero, c))
            continue;
        // A human candidate is always considered, a computer one on 45 draws of 256 (211 to 255).
        // Being near on one axis is enough, however far off on the other.
        if (tank_human(c) || Random(256) > 210) {
            const LongVector &t = pos(c);
            if (abs32((int64_t)t.x - p.x) <= LINED_UP || abs32((int64_t)t.z - p.z) <= LINED_UP)
                return c;
        }
    }
    return weighted_pick(hero, order, 4);
}

int32_t TankBotChooseTarget(int32_t hero)
{
    const int32_t level = tank_level();
    return level == TANK_LEVEL_DESERT || level == TANK_LEVEL_METAL ? TankBotPickLinedUpTarget(hero)
                                                                    : TankBotPickTarget(hero);
}

void TankBotDodgeFrom(int32_t hero, int32_t x, int32_t z)
{
    TankBotRecord &ai = TankBotAI[hero];
    const TankPlayer &tp = TA_players[hero];
    const LongVector &p = pos(hero);
    ai.mode = TANK_BOT_DODGE;
    // Frames for about two cells: speed 32 gives (16 + 1024) / 32 = 32.
    ai.countdown = tp.speed > 0 ? (tp.speed / 2 + 1024) / tp.speed : 2;
    // Own position minus the point gives the direction away from it. Odd eighths are diagonals and
    // get no side step.
    const int32_t oct = (get_angle(p.x - x, p.z - z) & 4095) >> 9;
    ai.buttons = (uint32_t)DirPadBits[oct];
    if (HeroesAllOut)
        return;
    const int32_t r = Random(4);
    if (oct & 1)
        return;
    if (oct == 0 || oct == 4) { // up or down: a side step right or left
        int32_t right;
        // Within 1024 of an edge the side step goes inwards. Elsewhere an even r looks right and
        // steps there if it is free, else left; an odd r looks left first in the same way. The
        // side it falls back to is not checked.
        if (p.x < 1024)
            right = 1;
        else if (p.x > TankArenaMaxX - 1024)
            right = 0;
        else if (!(r & 1))
            right = !GetSandbagValueMiss(p.x + 256, p.z);
        else
            right = GetSandbagValueMiss(p.x - 256, p.z) != 0;
        ai.buttons |= right ? TANK_PAD_RIGHT : TANK_PAD_LEFT;
    } else { // right or left: a side step up or down
        int32_t down;
        if (p.z < 1024)
            down = 0;
        else if (p.z > TankArenaMaxZ - 1024)
            down = 1;
        else if (!(r & 1))
            down = !GetSandbagValueMiss(p.x, p.z - 256);
        else
            down = GetSandbagValueMiss(p.x, p.z + 256) != 0;
        ai.buttons |= down ? TANK_PAD_DOWN : TANK_PAD_UP;
    }
}

int32_t TankBotAvoidMines(int32_t hero)
{
    TankBotRecord &ai = TankBotAI[hero];
    // A skill below 8 can only draw values under 8, so such a bot never dodges a mine. A dodge
    // under way is left alone, as restarting it would set its countdown back each time.
    if (HeroesAllOut || Random(tank_skill(hero) + 1) < 8 || ai.mode == TANK_BOT_DODGE)
        return 0;
    NasObject *m = ai.watchedMine;
    if (!m) {
        // One slot is looked at per call, in turn through eight, so a new mine can take several
        // calls to be noticed.
        const int32_t i = ai.mineIndex & 7;
        ai.mineIndex = (i + 1) & 7;
        m = TankMines[i];
        if (!m)
            return 0;
    }
    const int32_t row = nas_find_type(TANK_MINE_TYPE);
    // The remembered pointer can outlive its mine, so life, type and engine are checked before the
    // position is read.
    if (!(m->status & NAS_ALIVE) || m->type_index != row || !m->first_engine) {
        ai.watchedMine = nullptr;
        return 0;
    }
    const LongVector &p = pos(hero), &mp = m->first_engine->position;
    if (abs32((int64_t)mp.x - p.x) <= LINED_UP || abs32((int64_t)mp.z - p.z) <= LINED_UP) {
        // The mine stays watched until the check above fails, and the round through the slots
        // rests meanwhile.
        ai.watchedMine = m;
        TankBotDodgeFrom(hero, mp.x, mp.z);
        return 1;
    }
    return 0;
}

int32_t TankBotTryFire(int32_t hero)
{
    TankBotRecord &ai = TankBotAI[hero];
    // Skill 16 gives a fireChance of 16 * 85 / 32 + 5 = 47, which passes on draws 0 to 47 out of 0
    // to 100.
    if (!HeroesAllOut && ai.fireChance < Random(101))
        return 0;
    if (ai.target < 0 || ai.target > 3 || !Heroes[ai.target].model_engine)
        return 0;
    const EngineRecord *e = Heroes[hero].model_engine;
    const LongVector &p = e->position, &t = pos(ai.target);
    const int32_t yaw = e->rs.angles.y;
    if (tank_level() == TANK_LEVEL_SWAMP) {
        // A yaw faces along minus sin and minus cos, so it is compared with the angle from the
        // target to the boat. Values above 3996 are small differences on the other side of zero.
        const int32_t d = (yaw - get_angle(p.x - t.x, p.z - t.z)) & 4095;
        if (d >= 100 && d <= 3996)
            return 0;
    } else {
        const TankPlayer &tp = TA_players[hero];
        // The shot is judged a quarter of the way from the yaw to aimAngle: yaw 0 and aim 400 give
        // 100. A sandbag 512 ahead on that line holds the fire.
        const int32_t turret = tp.aimAngle == -1 ? yaw : yaw + (signed12(tp.aimAngle - yaw) >> 2);
        const int32_t ax = p.x + ((-table_sin(turret) * 512) >> 12), az = p.z + ((-table_cos(turret) * 512) >> 12);
        if (GetSandbagValueTank(ax, az))
            return 0;
        const int32_t mate = partner_of(hero);
        if ((tank_level() == TANK_LEVEL_BOSS || GameInfoState.Teams) && mate >= 0 && Heroes[mate].model_engine) {
            const LongVector &m = pos(mate);
            const int32_t dt = (abs32((int64_t)t.x - p.x) + abs32((int64_t)t.z - p.z)) >> 8;
            int32_t dm = (abs32((int64_t)m.x - p.x) + abs32((int64_t)m.z - p.z)) >> 8;
            if (dm < 1)
                dm = 1;
            // The blocked angle narrows with distance: a mate 8 steps of 256 away stops the shot
            // when less than 256 off the line, one 2 steps away when less than 1024 off. A mate
            // farther off than the target does not count.
            const int32_t off = signed12(get_angle(m.x - p.x, m.z - p.z) - (turret + 2048));
            if (dm <= dt && (off < 0 ? -off : off) * dm < 2048)
                return 0;
        }
    }
    ai.buttons |= TANK_PAD_SQUARE;
    return 1;
}

void TankBotPlanGridMove(int32_t hero)
{
    TankBotRecord &ai = TankBotAI[hero];
    TankPlayer &tp = TA_players[hero];
    ai.target = TankBotChooseTarget(hero);
    // Holds for the branches that set no countdown of their own, such as a step towards a pick-up.
    ai.countdown = 30;
    if (ai.watchedMine && TankBotAvoidMines(hero))
        return;
    const int32_t r = Random(8);
    // With skill 12 or less the second draw is always below 13, so r 0 then means a pause of 15 to
    // 44 frames unless HeroesAllOut is set.
    if (r == 0 && !HeroesAllOut && Random(tank_skill(hero) + 1) < 13) {
        ai.countdown = 15 + Random(30);
        ai.buttons = 0;
        ai.mode = TANK_BOT_PAUSE;
        return;
    }
    if (r == 1) {
        pickup_or_wander(hero, ai, tp.speed);
        return;
    }
    if (r == 2 && tp.mines > 0) {
        // Added to the buttons, not put in their place, so the last move goes on while the mine is
        // laid.
        ai.buttons |= TANK_PAD_CIRCLE;
        ai.countdown = cell_time(tp.speed);
        return;
    }
    if (ai.target < 0) {
        pickup_or_wander(hero, ai, tp.speed);
        return;
    }
    if (tp.fireDelay < 5) {
        approach(hero, ai, tp.speed);
    } else if (HeroesAllOut) {
        tp.fireDelay--;
        if (Random(256) > 64)
            approach(hero, ai, tp.speed);
        else
            TankBotDodgeFrom(hero, pos(ai.target).x, pos(ai.target).z);
    } else {
        TankBotDodgeFrom(hero, pos(ai.target).x, pos(ai.target).z);
    }
}

void TankBotPlanSteerMove(int32_t hero)
{
    TankBotRecord &ai = TankBotAI[hero];
    ai.target = TankBotChooseTarget(hero);
    if (ai.target < 0) {
        steer_crowd(hero, ai);
        return;
    }
    if (TA_players[hero].firing >= 0) {
        steer_point(hero, ai);
        return;
    }
    // The target is valid here, so steer_face always ends in face. Of eight draws four face the
    // target, two check the crowd, one heads for a point and one pauses, or faces if HeroesAllOut
    // or a high skill draw says so.
    const int32_t r = Random(8);
    if (r >= 1 && r <= 4) {
        steer_face(hero, ai);
    } else if (r == 5 || r == 6) {
        steer_crowd(hero, ai);
    } else if (r == 7) {
        steer_point(hero, ai);
    } else if (HeroesAllOut || Random(tank_skill(hero) + 1) > 12) {
        steer_face(hero, ai);
    } else {
        ai.countdown = 15 + Random(30);
        ai.buttons = 0;
        ai.mode = TANK_BOT_PAUSE;
    }
}

void TankBotAimTurret(int32_t hero)
{
    const TankBotRecord &ai = TankBotAI[hero];
    if (tank_level() == TANK_LEVEL_SWAMP || ai.target < 0 || ai.target > 3 || !Heroes[ai.target].model_engine)
        return;
    const LongVector &p = pos(hero), &t = pos(ai.target);
    // Flipping 2048 turns the angle half round to suit the yaw: 100 becomes 2148. The result stays
    // in 0 to 4095 and cannot be taken for the -1 that means no aim.
    TA_players[hero].aimAngle = (get_angle(t.x - p.x, t.z - p.z) & 4095) ^ 2048;
}

void TankBotSteer(int32_t hero)
{
    TankBotRecord &ai = TankBotAI[hero];
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!ai.fireChance)
        ai.fireChance = (int16_t)(tank_skill(hero) * 85 / 32 + 5);
    if (--ai.countdown < 1)
        TankBotPlanSteerMove(hero);
    const LongVector &p = e->position;
    const int32_t yaw = e->rs.angles.y;
    int32_t steer = 0;
    if (ai.mode == TANK_BOT_APPROACH || ai.mode == TANK_BOT_FLEE) {
        // Only x is compared: within 99 of the point's x the trip ends, whatever z is, and the
        // next frame plans again.
        if (abs32((int64_t)p.x - ai.pointX) <= 99)
            ai.countdown = 0;
        const int32_t d = signed12(get_angle(p.x - ai.pointX, p.z - ai.pointZ) - yaw);
        steer = d > 40 ? TANK_PAD_RIGHT | TANK_PAD_R1 : d < -40 ? TANK_PAD_LEFT | TANK_PAD_R1 : 0;
    } else if (ai.mode == TANK_BOT_FACE && ai.target >= 0 && ai.target < 4 && Heroes[ai.target].model_engine) {
        const LongVector &t = pos(ai.target);
        const int32_t d = signed12(get_angle(p.x - t.x, p.z - t.z) - yaw);
        steer = d > 70 ? TANK_PAD_RIGHT : d < -70 ? TANK_PAD_LEFT : 0;
    }
    // Last frame's shot is dropped first, so SQUARE reaches the pad only when TankBotTryFire
    // agrees anew.
    ai.buttons &= ~(uint32_t)TANK_PAD_SQUARE;
    TankBotTryFire(hero);
    int32_t pad = steer | (int32_t)(ai.buttons & TANK_PAD_SQUARE);
    if (TankBotForceField[hero]) {
        // Each request is used up by a single frame's press.
        TankBotForceField[hero] = 0;
        pad |= TANK_PAD_CROSS;
    }
    set_joypad(hero, pad);
}

void TA_HeroBot(int32_t hero)
{
    if (hero < 0 || hero >= 4 || !Heroes[hero].model_engine)
        return;
    if (GameInfoState.PauseBits & RESULT_RUNS)
        return;
    if (tank_level() == TANK_LEVEL_SWAMP) {
        TankBotSteer(hero);
        return;
    }
    TankBotRecord &ai = TankBotAI[hero];
    const LongVector &p = pos(hero);
    if (!ai.fireChance)
        ai.fireChance = (int16_t)(tank_skill(hero) * 85 / 32 + 5);
    TankBotAimTurret(hero);
    // A wandering bot plans again as soon as both coordinates are multiples of 512, such as (1024,
    // 1536), without waiting for the countdown.
    if (ai.mode == TANK_BOT_WANDER && (p.x & 511) == 0 && (p.z & 511) == 0)
        TankBotPlanGridMove(hero);
    if (--ai.countdown < 1) {
        TankBotPlanGridMove(hero);
    } else {
        TankBotAvoidMines(hero);
        TankBotTryFire(hero);
    }
    // Only a skill of 9 or more can pass. Each axis is judged alone, so a mine 300 to the right
    // takes RIGHT away whatever its z. The bits leave the record itself and stay off until pressed
    // again. Coming after the planner, this trims a fresh move too.
    if (!HeroesAllOut && Random(tank_skill(hero) + 1) > 8)
        for (NasObject *m : TankMines) {
            if (!m || !m->first_engine)
                continue;
            const int64_t dx = (int64_t)m->first_engine->position.x - p.x, dz = (int64_t)m->first_engine->position.z - p.z;
            if (dx >= 251 && dx <= 499)
                ai.buttons &= ~(uint32_t)TANK_PAD_RIGHT;
            if (dx <= -251 && dx >= -499)
                ai.buttons &= ~(uint32_t)TANK_PAD_LEFT;
            if (dz >= 251 && dz <= 499)
                ai.buttons &= ~(uint32_t)TANK_PAD_UP;
            if (dz <= -251 && dz >= -499)
                ai.buttons &= ~(uint32_t)TANK_PAD_DOWN;
        }
    set_joypad(hero, (int32_t)ai.buttons);
}

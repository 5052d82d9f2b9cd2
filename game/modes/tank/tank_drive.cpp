// How a tank drives: cell by cell on DESERT and METAL FOX, free steering on JUNGLE FOX and the
// boss level, a drifting boat on SWAMP FOX; the quarter turn (action 111), the bump between
// tanks, the arena bounds, the engine sounds of the move hook and METAL FOX's sky drops.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/modes/tank/tank.h"
#include "game/modes/tank/tank_objects.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "sound/sound.h"

// Where each tank was left at the end of its last step (the move hook's still test).
OVL_MODE(tank) LongVector TankLastPos[4];

namespace {

// A quarter turn is 8 frames of 128, which makes 1024 of the 4096 units in a circle. 3840 is 7 *
// 512 + 256, the centre of cell 7 counted from 0.
constexpr int32_t BUMP_BOX = 448, TURN_FRAMES = 8, TURN_STEP = 128, LAST_CENTRE = 3840;
// The blocked middle cells of the jungle map span 1536 to 2559 on both axes; 1409 to 2687 is that
// square widened by about 128 on each side, and 1408 is the first coordinate outside it on the low
// side.
constexpr int32_t TOTEM_REACH = 349, TOTEM_LOW = 1409, TOTEM_HIGH = 2687, TOTEM_EDGE = 1472, TOTEM_OUT = 1408;
constexpr int32_t DROP_KIND = 6, DROP_FRAME = 8235, DROP_HEIGHT = -2300;

int32_t held(int32_t hero) { return Pads[hero].hero_held; }

// Brings an angle into -2048..2047, so its sign gives the shorter way round: 3072 becomes -1024,
// and exactly half a circle comes out as -2048.
int32_t signed12(int32_t a) { return ((a & 4095) ^ 2048) - 2048; }

// The move map's cell of column i in the tank's row, of row j in the tank's column; a cell
// beyond the grid's bytes counts as blocked.
int32_t cell_blocked(int32_t index) { return index < 0 || index >= TANK_MAP_CELLS || TankGrid.move[index] != 0; }
// Cells are 512 units wide, so >> 9 gives the row. With z = 1300 and i = 3 on 8 columns the index
// is 2 * 8 + 3 = 19.
int32_t column_blocked(int32_t z, int32_t i) { return cell_blocked((z >> 9) * TankMapWidth + i); }
int32_t row_blocked(int32_t x, int32_t j) { return cell_blocked(j * TankMapWidth + (x >> 9)); }

// The moved coordinate lands on a multiple of 256 when within h of one.
int32_t snap(int32_t v, int32_t h)
{
    // The remainder becomes a signed distance to the nearest multiple. With h = 14, 1034 is 10
    // past 1024 and lands on 1024, while 1270 is 10 short of 1280 and lands there. Without this a
    // speed such as 28 would step over the exact cell centres that TankHeroCellMove tests for.
    int32_t r = v & 255;
    if (r > 128)
        r -= 256;
    return r >= -h && r <= h ? v - r : v;
}

// Facings 0 to 3 drive towards -z, -x, +z and +x, so the opposite is two further round.
int32_t reverse_of(int32_t facing) { return (facing + 2) & 3; }

SubObject *hull(int32_t hero) { return tank_sub(hero, 2); }

int32_t hull_world_yaw(int32_t hero)
{
    // The hull's angle is relative to the engine's, so its direction on the arena is the sum of
    // both. A missing engine or hull counts as angle 0.
    const EngineRecord *e = Heroes[hero].model_engine;
    const SubObject *s = hull(hero);
    return ((e ? e->rs.angles.y : 0) + (s ? s->rs.angles.y : 0)) & 4095;
}

void add_hull_yaw(int32_t hero, int32_t d)
{
    if (SubObject *s = hull(hero)) {
        s->rs.angles.y = (int16_t)((s->rs.angles.y + d) & 4095);
        s->rs.dirty = 1;
    }
}

// A hero other than self that is present within the free-steering box around (x, z).
int32_t box_hero(int32_t self, int32_t x, int32_t z)
{
    for (int32_t h = 0; h < 4; h++) {
        if (h == self || !tank_hero_present(h) || !Heroes[h].model_engine)
            continue;
        // The differences are taken in 64 bits so that they can't overflow. The box includes 448
        // on x but stops at 447 on z, the same limits TankMoveFindHero gives for r = 448.
        const int64_t dx = (int64_t)Heroes[h].model_engine->position.x - x, dz = (int64_t)Heroes[h].model_engine->position.z - z;
        if (dx >= -BUMP_BOX && dx <= BUMP_BOX && dz >= -(BUMP_BOX - 1) && dz <= BUMP_BOX - 1)
            return h;
    }
    return -1;
}

void loop_on_engine(int32_t &current, int32_t sound, EngineRecord *e)
{
    // The caller's `current` remembers which loop is running, so calling this on each frame starts
    // the sound once and not again and again.
    if (current == sound)
        return;
    current = sound;
    PlaySfx(sound, (SfxInstance **)&e->sound_voice, &e->position, 4096, 7680, 0);
}

void stop_engine_loop(int32_t &current, EngineRecord *e)
{
    // Cleared even when there is no voice to stop, so the next loop_on_engine starts the loop
    // afresh.
    current = 0;
    if (e->sound_voice)
        StopSfx((SfxInstance *)e->sound_voice);
}

} // namespace

// --- Presence, bounds, the bump -------------------------------------------------------------

int32_t tank_hero_present(int32_t hero)
{
    if (hero < 0 || hero >= 4 || !Heroes[hero].model_engine)
        return 0;
    const HeroSlot &h = Heroes[hero];
    // SetTankHeroDead raises the status by 0x6000, which puts a dead tank past this limit and lets
    // others drive through it.
    if (h.status >= 0x4000)
        return 0;
    if (h.character != HERO_NOT_PLAYED_CHARACTER)
        return 1;
    // On the boss level slots 2 and 3 hold the brothers, who count as present without a played
    // character for as long as TankBossStatus is 0.
    return hero >= 2 && tank_level() == TANK_LEVEL_BOSS && TankBossStatus == 0;
}

int32_t TankMoveFindHero(int32_t self, int32_t x, int32_t z, int32_t r)
{
    // Gives the lowest hero number in the box, or -1. The x limits are inclusive and the z limits
    // are not.
    for (int32_t h = 0; h < 4; h++) {
        if (h == self || !tank_hero_present(h))
            continue;
        const LongVector &p = Heroes[h].model_engine->position;
        const int64_t dx = (int64_t)x - p.x, dz = (int64_t)z - p.z;
        if (dx >= -r && dx <= r && dz > -r && dz < r)
            return h;
    }
    return -1;
}

int32_t TA_KeepInBounds(EngineRecord *engine)
{
    if (!engine)
        return 0;
    LongVector &p = engine->position;
    // Half a cell, 256, is the lowest coordinate, so the tank's centre stays that far from the
    // arena's edge. The result is 1 when either axis had to be moved.
    const int32_t x = p.x < 256 ? 256 : p.x > TankArenaMaxX ? TankArenaMaxX : p.x;
    const int32_t z = p.z < 256 ? 256 : p.z > TankArenaMaxZ ? TankArenaMaxZ : p.z;
    const int32_t clamped = x != p.x || z != p.z;
    p.x = x;
    p.z = z;
    // The still test of the move hook compares with where the tank was left last frame.
    for (int32_t h = 0; h < 4; h++)
        if (Heroes[h].model_engine == engine)
            TankLastPos[h] = p;
    return clamped;
}

void tank_bump(EngineRecord *engine)
{
    // The countdown starts from 0 alone: while it runs, further bumps change nothing and the
    // engine of the first one is kept.
    if (TankCountdown == 0) {
        TankCountdown = -1;
        TankCountdownEng = engine;
    }
}

void TA_PreMoveHero(int32_t) {}

// --- Cell movement --------------------------------------------------------------------------

void TankHeroTurnAnticlockwise(int32_t hero, TankPlayer *p, int32_t facing)
{
    SetHeroAction(hero, TANK_ACT_TURN);
    // The facing changes at once, but the hull follows over the next 8 calls of TankHeroTurn.
    // Anticlockwise is facing + 1 and a positive yaw step; the clockwise turn is the mirror of
    // this.
    p->turnFrames = TURN_FRAMES;
    p->turnStep = TURN_STEP;
    p->facing = facing;
}

void TankHeroTurnClockwise(int32_t hero, TankPlayer *p, int32_t facing)
{
    SetHeroAction(hero, TANK_ACT_TURN);
    p->turnFrames = TURN_FRAMES;
    p->turnStep = -TURN_STEP;
    p->facing = facing;
}

void TankHeroCellMove(int32_t hero)
{
    EngineRecord *e = Heroes[hero].model_engine;
    TankPlayer &p = TA_players[hero];
    const int32_t pad = held(hero) & TANK_PAD_DIRS;
    if (!e || !pad)
        return;
    // Half a step is the snap distance: wide enough that a passing tank lands on the centre, yet
    // smaller than the step, so a tank leaving a centre isn't pulled back to it.
    const int32_t s = p.speed, h = s / 2;
    const int32_t x = e->position.x, z = e->position.z;

    // Cell centres lie at 256, 768, 1280 and so on. Quarter turns begin only there; between
    // centres the tank can go on or reverse.
    if ((x & 511) == 256 && (z & 511) == 256) {
        // Each test: the pad bit, the edge, the cell, then the facing that reverses, the ones
        // that turn anticlockwise and clockwise, and the one that goes on.
        struct Test {
            int32_t bit, edge_ok, free, target;
        };
        // On the low sides the probe takes s off as well: from x = 768, 768 - 256 = 512 is still
        // the tank's own column 1, but with s = 28 it gives 484, column 0.
        const Test tests[4] = {
            {TANK_PAD_RIGHT, x != LAST_CENTRE, !column_blocked(z, (x + 256) >> 9), 3},
            {TANK_PAD_LEFT, x != 256, !column_blocked(z, (x - s - 256) >> 9), 1},
            {TANK_PAD_UP, z != LAST_CENTRE, !row_blocked(x, (z + 256) >> 9), 2},
            {TANK_PAD_DOWN, z != 256, !row_blocked(x, (z - s - 256) >> 9), 0},
        };
        // With several directions held the first open one in this order wins. The present facing
        // is skipped, so a tank holding forward and sideways takes the side opening as soon as it
        // reaches one.
        for (const Test &t : tests) {
            if (!(pad & t.bit) || !t.edge_ok || !t.free || p.facing == t.target)
                continue;
            // Reversing changes the facing alone: the hull keeps its yaw and the tank backs away
            // without a turn. Either way the frame ends here with no step.
            if (p.facing == reverse_of(t.target))
                p.facing = t.target;
            else if (((p.facing + 1) & 3) == t.target)
                TankHeroTurnAnticlockwise(hero, &p, t.target);
            else if (((p.facing + 3) & 3) == t.target)
                TankHeroTurnClockwise(hero, &p, t.target);
            else
                continue; // a facing outside 0..3
            return;
        }
    } else {
        static const int32_t Reverses[4] = {TANK_PAD_UP, TANK_PAD_RIGHT, TANK_PAD_DOWN, TANK_PAD_LEFT};
        // Indexed by facing, these are the pad bits pointing the other way. Unlike a reversal at a
        // centre, this one goes on to move in the same frame.
        if (p.facing >= 0 && p.facing < 4 && (pad & Reverses[p.facing]))
            p.facing = reverse_of(p.facing);
    }

    // The step follows the facing, not the pad: with any direction held, a tank between centres
    // keeps going along its lane. A blocked cell ahead just leaves it standing.
    switch (p.facing) {
    case 0:
        if (TankMoveFindHero(hero, x, z - s, BUMP_BOX) >= 0)
            tank_bump(e);
        else if (!row_blocked(x, (z - h - 256) >> 9))
            e->position.z = snap(z - s, h);
        break;
    case 1:
        if (TankMoveFindHero(hero, x - s, z, BUMP_BOX) >= 0)
            tank_bump(e);
        else if (!column_blocked(z, (x - h - 256) >> 9))
            e->position.x = snap(x - s, h);
        break;
    case 2:
        // Towards the high side the box shrinks by the step, because the point tested is already
        // moved by it: a tank ahead is then met at less than 448 from the present z, not from the
        // new one.
        if (TankMoveFindHero(hero, x, z + s, BUMP_BOX - s) >= 0)
            tank_bump(e);
        else if (!row_blocked(x, (z + 256) >> 9))
            e->position.z = snap(z + s, h);
        break;
    case 3:
        if (TankMoveFindHero(hero, x + s, z, BUMP_BOX - s) >= 0)
            tank_bump(e);
        else if (!column_blocked(z, (x + 256) >> 9))
            e->position.x = snap(x + s, h);
        break;
    default:
        break;
    }
}

void SetTankHeroTurn(int32_t hero)
{
    // A win has already switched the action to the victory, which the drive sequence set here
    // would otherwise overwrite. The same check opens the other action steps for that reason.
    if (CheckTankHeroWon(hero))
        return;
    SetHeroSeq(hero, TANK_SEQ_DRIVE);
    tank_play_at(TankTurnSfx[hero & 3], Heroes[hero].model_engine);
}

void TankHeroTurn(int32_t hero)
{
    if (CheckTankHeroWon(hero))
        return;
    UpdateTankHeroWeapons(hero);
    // The action is tested again because the weapon and animation steps can change it, and a tank
    // that has left the turn must not turn its hull any further.
    if (ProcessHeroAnim(hero) == 2 && Heroes[hero].action == TANK_ACT_TURN)
        AnimateTank(hero);
    if (Heroes[hero].action != TANK_ACT_TURN)
        return;
    TankPlayer &p = TA_players[hero];
    add_hull_yaw(hero, p.turnStep);
    if (--p.turnFrames > 0)
        return;
    SetHeroAction(hero, TANK_ACT_MOVE);
    EngineRecord *e = Heroes[hero].model_engine;
    // If the new direction is still held, the first step follows at once. The cell was tested when
    // the turn began, and the step takes the tank off the centre, so a second held direction can't
    // start another turn there.
    static const int32_t Bits[4] = {TANK_PAD_DOWN, TANK_PAD_LEFT, TANK_PAD_UP, TANK_PAD_RIGHT};
    if (!e || p.facing < 0 || p.facing > 3 || !(held(hero) & Bits[p.facing]))
        return;
    static const int32_t Dx[4] = {0, -1, 0, 1}, Dz[4] = {-1, 0, 1, 0};
    e->position.x += Dx[p.facing] * p.speed;
    e->position.z += Dz[p.facing] * p.speed;
}

// --- Free steering --------------------------------------------------------------------------

void TankHeroGridMove(int32_t hero)
{
    EngineRecord *e = Heroes[hero].model_engine;
    TankPlayer &p = TA_players[hero];
    int32_t pad = held(hero) & TANK_PAD_DIRS;
    if (!e || !pad)
        return;
    const int32_t x = e->position.x, z = e->position.z, s = p.speed;
    if (tank_level() == TANK_LEVEL_JUNGLE && !tank_crystal()) {
        // Near a totem part the pad bits that lead towards it are dropped, on both axes. A part at
        // dx = -100, dz = 50 takes away left and up, leaving right and down to drive off with.
        for (NasObject *part : TankTotemParts) {
            if (!part || !part->first_engine)
                continue;
            const int64_t dx = (int64_t)part->first_engine->position.x - x, dz = (int64_t)part->first_engine->position.z - z;
            if (dx < -TOTEM_REACH || dx > TOTEM_REACH || dz < -TOTEM_REACH || dz > TOTEM_REACH)
                continue;
            pad &= ~(dx < 0 ? TANK_PAD_LEFT : TANK_PAD_RIGHT);
            pad &= ~(dz > 0 ? TANK_PAD_UP : TANK_PAD_DOWN);
        }
        if (!pad)
            return;
    }
    // Right, 0x20, gives index 0 and left+down, 0xC0, gives 10. Up alone gives -1 and falls
    // outside the table, which leaves angle 0, the one wanted for up.
    const int32_t index = (pad >> 4) - 2;
    const int32_t want = index >= 0 && index < 11 ? TankSteerAngles[index] : 0;
    int32_t d = signed12(want - hull_world_yaw(hero));
    // More than a quarter circle off, the hull is flipped by half a circle and the tank drives the
    // other way at once: a d of 1500 becomes -548. One flip is enough; the count ends the loop
    // when there is no hull to turn.
    for (int32_t k = 0; k < 2 && (d < -1024 || d > 1024); k++) {
        add_hull_yaw(hero, 2048);
        d = signed12(want - hull_world_yaw(hero));
    }
    // Each frame closes a quarter of the gap: 512 off turns by 128, then 384 by 96. The division
    // drops fractions, so the hull settles up to 3 units from the wanted angle.
    add_hull_yaw(hero, d / 4);

    // The tank moves along the yaw the hull has reached, not the one wanted, so it curves into a
    // new direction. The shift by 12 takes out the tables' scale of 4096.
    const int32_t a = hull_world_yaw(hero);
    const int32_t nx0 = x + ((s * table_sin(a)) >> 12), nz0 = z + ((s * table_cos(a)) >> 12);
    int32_t nx = nx0, nz = nz0;
    if (tank_level() == TANK_LEVEL_JUNGLE && nx >= TOTEM_LOW && nx <= TOTEM_HIGH && nz >= TOTEM_LOW &&
        nz <= TOTEM_HIGH) {
        // A move into the outer strip on a low side is put back to its edge and can slide along
        // it: (1450, 2000) becomes (1408, 2000).
        if (nx < TOTEM_EDGE)
            nx = TOTEM_OUT;
        if (nz < TOTEM_EDGE)
            nz = TOTEM_OUT;
    }
    if (box_hero(hero, nx, nz) >= 0) {
        tank_bump(e);
        return;
    }
    // The arena is probed 256 units ahead of the new point, along the hull, and from the point
    // before the totem's correction. When the move is refused the hull keeps the turn made above.
    if (GetSandbagValueMiss(nx0 + (table_sin(a) >> 4), nz0 + (table_cos(a) >> 4)))
        return;
    e->position.x = nx;
    e->position.z = nz;
}

// --- The boat -------------------------------------------------------------------------------

void TankHeroSteerMove(int32_t hero)
{
    EngineRecord *e = Heroes[hero].model_engine;
    TankPlayer &p = TA_players[hero];
    if (!e)
        return;
    const int32_t s = p.speed, pad = held(hero);
    if (p.lean) {
        // The lean falls by 10 a frame and goes straight to 0 from within 12, so it can't swing
        // past. Steering then adds 20, a net gain of 10 a frame up to 200.
        p.lean = p.lean > 12 ? p.lean - 10 : p.lean < -12 ? p.lean + 10 : 0;
        e->rs.dirty = 1;
    }
    if (pad & TANK_PAD_DIRS) {
        int32_t yaw = e->rs.angles.y;
        if (pad & TANK_PAD_RIGHT) {
            p.lean = p.lean - 20 < -200 ? -200 : p.lean - 20;
            // The yaw changes by one and a half times the speed: a boat at 42 turns 63 units a
            // frame. Left and right together cancel out.
            yaw += s * 3 / 2;
        }
        if (pad & TANK_PAD_LEFT) {
            p.lean = p.lean + 20 > 200 ? 200 : p.lean + 20;
            yaw -= s * 3 / 2;
        }
        e->rs.angles.y = (int16_t)(yaw & 4095);
        e->rs.angles.z = (int16_t)(p.lean & 4095);
        e->rs.dirty = 1;
    }
    const int32_t yaw = e->rs.angles.y;
    if (pad & (TANK_PAD_R1 | TANK_PAD_R2)) {
        // The thrust runs against the yaw, hence the minus sign, and adds about a quarter of the
        // speed each frame, so the boat gathers way over several frames.
        p.velX += (-(table_sin(yaw) * s) >> 12) >> 2;
        p.velZ += (-(table_cos(yaw) * s) >> 12) >> 2;
    }
    // Each axis is limited on its own, so a diagonal drift can be faster than s overall. The limit
    // also takes in pushes received from other boats.
    p.velX = p.velX < -s ? -s : p.velX > s ? s : p.velX;
    p.velZ = p.velZ < -s ? -s : p.velZ > s ? s : p.velZ;

    // Moves one axis, takes 1 off the speed as drag and bounces at the arena's edge. With v = 10
    // and a point past max, the boat stops at max and v becomes -9; at 256 a v of -10 becomes 9.
    auto axis = [](int32_t pos, int32_t &v, int32_t max) {
        int32_t n = pos + v;
        if (v > 0) {
            const int32_t old = v;
            v = old - 1;
            if (n > max) {
                n = max;
                v = 1 - old;
            }
        } else if (v < 0) {
            const int32_t old = v;
            v = old + 1;
            if (n < 256) {
                n = 256;
                v = -(old + 1);
            }
        } else if (n < 256) {
            n = 256;
        }
        return n;
    };
    const int32_t nx = axis(e->position.x, p.velX, TankArenaMaxX);
    const int32_t nz = axis(e->position.z, p.velZ, TankArenaMaxZ);
    const int32_t other = box_hero(hero, nx, nz);
    if (other >= 0) {
        tank_bump(e);
        // The boat hit takes on half of this one's speed and this one keeps a quarter, without
        // moving. At 20 that is 10 passed on and 5 kept.
        TA_players[other].velX += p.velX / 2;
        TA_players[other].velZ += p.velZ / 2;
        p.velX /= 4;
        p.velZ /= 4;
        return;
    }
    e->position.x = nx;
    e->position.z = nz;
}

// --- The move hook --------------------------------------------------------------------------

void TA_MoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || hero < 0 || hero >= 4)
        return;
    TankPlayer &p = TA_players[hero];
    AnimateTankTurret(hero);
    const int32_t level = tank_level(), pad = held(hero);
    if (level == TANK_LEVEL_SWAMP) {
        if (pad & TANK_PAD_R1)
            loop_on_engine(p.hullSfx, TankHoverSfx[hero], e);
        else if (p.hullSfx)
            stop_engine_loop(p.hullSfx, e);
    } else {
        const LongVector &last = TankLastPos[hero];
        // TankLastPos was stored by TA_KeepInBounds after clamping, so a tank pressing against the
        // arena's edge counts as still.
        if (e->position.x == last.x && e->position.y == last.y && e->position.z == last.z) {
            if (tank_hero_in_play(hero))
                p.idleFrames++;
            if (p.hullSfx)
                stop_engine_loop(p.hullSfx, e);
        } else {
            // Driving takes single frames off the count instead of clearing it: after 25 still
            // frames and 10 of driving it stands at 15.
            if (p.idleFrames)
                p.idleFrames--;
            loop_on_engine(p.hullSfx, TankHullSfx[hero], e);
        }
        // The turret's sound runs for as long as this count lasts. turretSfx marks it as started,
        // so the voice is requested once and both are cleared when the count reaches 0.
        if (p.turretTurnFrames) {
            if (--p.turretTurnFrames == 0) {
                p.turretSfx = 0;
                if (p.turretVoice)
                    StopSfx(p.turretVoice);
                p.turretVoice = nullptr;
            } else if (p.turretSfx != TankTurretSfx[hero]) {
                p.turretSfx = TankTurretSfx[hero];
                PlaySfx(p.turretSfx, &p.turretVoice, nullptr, 4096, 7680, 0);
            }
        }
    }
    // TA_InitHero starts idleFrames at -90, so a tank that never moves waits 120 frames for its
    // first drop. The position test leaves out the two corners of the arena at low z.
    if (level == TANK_LEVEL_METAL && tank_crystal() && tank_human(hero) && p.idleFrames >= 30 &&
        TankLevelOver == 0 && TankDropDelay <= 0 &&
        ((e->position.x >= 769 && e->position.x <= 4351) || e->position.z >= 1025)) {
        if (NasObject *drop = tank_make(e->position.x, DROP_HEIGHT, e->position.z, TANK_DROP_TYPE)) {
            tank_pickup_kind(drop) = DROP_KIND;
            if (drop->first_engine && drop->first_engine->first_sub)
                drop->first_engine->first_sub->frame = DROP_FRAME;
            // The delay is shared by all tanks, while the idle count is the tank's own. Both
            // change only when the drop was made, so a failed tank_make is tried again on the next
            // frame.
            TankDropDelay = 60;
            p.idleFrames = 0;
        }
    }
}

// The boss level's huge tank: a tower of three decks of turrets that rises out of the arena's
// far end; each deck (three guns, four guns, two rocket launchers) must be destroyed before the
// tank sinks a deck and the next comes down to the floor. Its phase machine, the turrets' aim,
// sight test and fire, the hits that bombs and mines give them, and the level's checkpoint.
#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/level/retry.h"
#include "game/modes/tank/tank_boss.h"
#include "game/modes/tank/tank_objects.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/tank/tank_premap.inc"

// Runs the boss fight as a numbered phase kept in the tank's record and copied to TankBossStatus
// at the end of PlotTankBoss; the turrets, the hit test and the target search read that copy.
// InitTankBoss empties the turret lists, hooks in the bomb and mine tests and, unless the tank is
// already beaten, spawns the decks. Each turret then runs its own states and takes its height from
// the tank. Two hits on every turret of the open deck let deck_down move the phase on.
// TankBossStartStatus carries the checkpoint to the next InitTankBoss.
OVL_MODE(tank) NasObject *TankBossNas;
OVL_MODE(tank) EngineRecord *TankBossEng;
OVL_MODE(tank) NasObject *TankBossZibboTurrets[4], *TankBossVadrikTurrets[4], *TankBossRocketTurrets[2];
// Rows 0 and 1 are rewritten with the heroes' positions by the target search; rows 2 to 4 stay
// fixed points at z 1792. A z of -1 marks a row with no target.
OVL_MODE(tank) int32_t TankBossTargets[6][2] = {{0, -1}, {0, -1}, {0, 1792}, {0, 1792}, {4608, 1792}, {0, 0}};

namespace {

// Shake offsets, picked by the low four bits of the countdown. A full round adds up to 20, not 0,
// but the sinking phase that follows ends on an exact height.
constexpr int32_t TankBossBob[16] = {10, -20, 10, -20, 10, 0, 20, -10, 20, -20, 30, 0, -20, 20, -10, 0};
// y grows downwards, so 2000 lies under the floor. DECK2 and DECK3 serve twice, as the depth the
// tank sinks to and as the deck's height above the tank: 694 - 694 puts the second deck at y 0.
constexpr int32_t BOSS_LOW = 2000, DECK2 = 694, DECK3 = 1215;
constexpr uint16_t BOSS_FRAME = 0x2002, ZIBBO_FRAME = 0x2003, ZIBBO_HIT = 0x2006, VADRIK_FRAME = 0x2004,
                   ROCKET_FRAME = 0x2024, ROCKET_HIT = 0x2025, CHARGE_FRAME = 0x2021, CHARGE_HIT = 0x2022;

struct BossTankRecord {
    NasExtension header;
    int32_t countdown, phase;
    uint8_t spare[72 - 24 - 8];
};
static_assert(sizeof(BossTankRecord) == 72, "the boss tank's record is 72 bytes");

BossTankRecord *record(NasObject *o) { return o ? (BossTankRecord *)FindExtension(o, TANK_EXT_DATA) : nullptr; }

// A turret's words: its state, hit count (the first kind's roll-out before its first shot),
// shot counter; its timer.
int16_t &t_state(NasObject *o) { return o->general[0].s[0]; }
int16_t &t_hits(NasObject *o) { return o->general[0].s[1]; }
int16_t &t_shots(NasObject *o) { return o->general[0].s[2]; }
int64_t &t_timer(NasObject *o) { return o->general[1].l; }

DbaseEntry *boss_model() { return &HeroModelBank[TankBossEntry]; }
int32_t signed12(int32_t a) { return ((a & 4095) ^ 2048) - 2048; }

void fixed_depth(NasObject *o)
{
    if (o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->flags |= SUB_FIXED_DEPTH;
}

void set_frame(NasObject *o, uint16_t frame)
{
    if (o && o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->frame = frame;
}

int16_t &yaw_of(NasObject *o) { return o->first_engine->rs.angles.y; }
void turned(NasObject *o) { o->first_engine->rs.dirty = 1; }

int32_t deck_down(NasObject *const *list, int32_t n)
{
    // A missing or dead entry counts as not beaten, so destroyed turrets must stay in the list
    // until kill_deck removes them at the end of the sinking.
    for (int32_t i = 0; i < n; i++)
        if (!list[i] || !(list[i]->status & NAS_ALIVE) || t_hits(list[i]) != 2)
            return 0;
    return 1;
}

void kill_deck(NasObject **list, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        if (list[i] && (list[i]->status & NAS_ALIVE))
            KillNAS(list[i]);
        list[i] = nullptr;
    }
}

void follow(NasObject *o, int32_t above)
{
    if (TankBossEng && o->first_engine)
        o->first_engine->position.y = TankBossEng->position.y - above;
}

void boss_sound(int32_t sound, int32_t on_voice)
{
    if (!TankBossEng)
        return;
    if (on_voice)
        tank_play_on(sound, TankBossEng);
    else
        tank_play_at(sound, TankBossEng);
}

void stop_boss_voice()
{
    if (TankBossEng && TankBossEng->sound_voice)
        StopSfx((SfxInstance *)TankBossEng->sound_voice);
}

// A turret turning toward a fixed direction by `by` a frame: 1 once within 19 of it.
int32_t turn_to(NasObject *o, int32_t to, int32_t by)
{
    // The wrapped difference gives the short way: from 4000 to 200 is +296, not -3800. The window
    // from -19 to 19 is 39 wide, so a step above 39 could jump over it and swing to and fro.
    const int32_t d = signed12(to - yaw_of(o));
    if (d >= -19 && d <= 19)
        return 1;
    yaw_of(o) = (int16_t)((yaw_of(o) + (d > 0 ? by : -by)) & 4095);
    turned(o);
    return 0;
}

// The shot a gun fires: made above the gun, moved 400 along it, flying at `speed` along it.
void gun_shot(EngineRecord *e, uint32_t type, int32_t height, int32_t speed, int32_t vy, int32_t sound, int32_t muzzle)
{
    NasObject *s = CreateNAS(e->position.x, e->position.y - height, e->position.z, type, NAS_CREATE_DEFAULT);
    TankShotData *d = tank_shot_data(s);
    if (!s || !d || !s->first_engine)
        return;
    EngineRecord *se = s->first_engine;
    // Yaw 0 faces lower z: sin 0 and cos 4096 turn a speed of 58 into a velZ of -58.
    const int32_t yaw = e->rs.angles.y & 4095, sn = table_sin(yaw), cs = table_cos(yaw);
    tank_play_on(sound, se);
    se->position.x -= (400 * sn) >> 12;
    se->position.z -= (400 * cs) >> 12;
    se->rs.angles.y = (int16_t)yaw;
    se->rs.dirty = 1;
    d->velX = (-sn * speed) >> 12;
    d->velZ = (-cs * speed) >> 12;
    d->velY = vy;
    d->owner = -1;
    d->live = 1;
    // A shot that starts more than 256 past the far edge is drawn back in steps of 16, with x
    // unchanged. It comes before the muzzle puff, which takes the final position.
    for (int32_t k = 0; k < 4096 && se->position.z > TankArenaMaxZ + 256; k++)
        se->position.z -= 16;
    if (NasObject *fx = TankSpawnBit1605Nas(&se->position, muzzle))
        SetPuffAngle(fx, yaw);
}

void sweep_end(NasObject *o)
{
    // The parity of the shot counter makes the sweep start on alternate sides. From yaw 0 an even
    // count steps down by 16 to 3184, the first value inside 900 to 3196, and goes on in state 16.
    const int32_t odd = t_shots(o) & 1;
    const int32_t y = yaw_of(o) & 4095;
    if (y >= 900 && y <= 3196) {
        t_state(o) = (int16_t)(odd ? 15 : 16);
        t_timer(o) = 0;
        return;
    }
    yaw_of(o) = (int16_t)((y + (odd ? 16 : -16)) & 4095);
    turned(o);
}

// States 0, 14, 15 and 16 of the two gun kinds; 1 when the state was one of them.
int32_t gun_common(NasObject *o, void (*fire)(EngineRecord *))
{
    switch (t_state(o)) {
    case 0: {
        // A destroyed gun stays here for good; the 1 keeps the caller from running its own states.
        if (t_hits(o) == 2)
            return 1;
        const int32_t y = yaw_of(o) & 4095;
        if (y <= 16 || y >= 4096 - 16) {
            t_state(o) = 14;
            t_timer(o) = 0;
        } else {
            yaw_of(o) = (int16_t)((y < 2048 ? y - 16 : y + 16) & 4095);
            turned(o);
        }
        return 1;
    }
    case 14:
        sweep_end(o);
        return 1;
    case 15:
    case 16: {
        const int32_t by = t_state(o) == 15 ? -16 : 16;
        // The sweep covers the front arc. A step that would enter 900 to 3196 is not taken and
        // only swaps states 15 and 16: at 896 going up, 912 is refused and the next frame goes
        // down.
        const int32_t next = (yaw_of(o) + by) & 4095;
        if (next >= 900 && next <= 3196) {
            t_state(o) = (int16_t)(t_state(o) == 15 ? 16 : 15);
            return 1;
        }
        yaw_of(o) = (int16_t)next;
        turned(o);
        if (TankBossTurretFindTarget(o->first_engine) >= 0) {
            // Counted here for sweep_end's parity. State 13 is left to the caller, as each gun
            // kind ends its shot differently.
            t_shots(o)++;
            fire(o->first_engine);
            t_timer(o) = 0;
            t_state(o) = 13;
        }
        return 1;
    }
    default:
        return 0;
    }
}

void hit(NasObject *o, int32_t kind, uint16_t first, uint16_t second)
{
    // State 0 breaks off whatever the turret was doing, a launcher's charging included. The caller
    // has ruled out a count of 2, so it goes no higher.
    t_hits(o)++;
    t_timer(o) = 60;
    t_state(o) = 0;
    set_frame(o, t_hits(o) == 1 ? first : second);
    tank_effect(&o->first_engine->position, kind, boss_model());
}

void hit_list(NasObject *const *list, int32_t n, int32_t kind, uint16_t first, uint16_t second, int32_t x, int32_t y,
              int32_t z)
{
    for (int32_t i = 0; i < n; i++) {
        NasObject *o = list[i];
        if (!o || !(o->status & NAS_ALIVE) || !o->first_engine || t_hits(o) == 2)
            continue;
        const LongVector &p = o->first_engine->position;
        // Every turret inside the box is hit, not just the nearest: a bomb at x 1280 is 512 from
        // the guns at 768 and 1792, so both count it.
        const int64_t dx = (int64_t)p.x - x, dy = (int64_t)p.y - y, dz = (int64_t)p.z - z;
        if (dx >= -592 && dx <= 592 && dy >= -512 && dy <= 512 && dz >= -1280 && dz <= 1280)
            hit(o, kind, first, second);
    }
}

void bomb_to_boss(NasObject *bomb)
{
    if (bomb && bomb->first_engine)
        CheckMineToBoss(bomb->first_engine->position.x, bomb->first_engine->position.y, bomb->first_engine->position.z);
}

void make_turret(int32_t x, int32_t z, uint32_t type, NasObject **slot)
{
    *slot = tank_make(x, BOSS_LOW, z, type);
}

} // namespace

void CheckMineToBoss(int32_t x, int32_t y, int32_t z)
{
    if (tank_level() != TANK_LEVEL_BOSS)
        return;
    // Only the deck whose fighting phase runs can be hurt. 8198 is 0x2006, the same as ZIBBO_HIT,
    // to which a damaged gun returns after its firing frames.
    if (TankBossStatus == 47)
        hit_list(TankBossZibboTurrets, 3, 0, 8198, 8200, x, y, z);
    else if (TankBossStatus == 51)
        hit_list(TankBossVadrikTurrets, 4, 1, 8199, 8197, x, y, z);
    else if (TankBossStatus == 55)
        hit_list(TankBossRocketTurrets, 2, 2, 8229, 8230, x, y, z);
}

int32_t TankTurretSees(int32_t index, int32_t value, int32_t x, int32_t z, int32_t yaw)
{
    const int32_t tx = TankBossTargets[index][0], tz = TankBossTargets[index][1];
    if (tz < 0 || TankLevelOver)
        return 0;
    // The angle runs from the target to the turret because a yaw faces along minus sin and minus
    // cos.
    const int32_t d = signed12(yaw - get_angle(x - tx, z - tz));
    if (d < -20 || d > 20)
        return 0;
    TankBossSightedHero = value;
    return 1;
}

int32_t TankBossTurretFindTarget(EngineRecord *e)
{
    // A skill value of 8 drops 8 searches in 32; 32 or more drops them all.
    if (!e || TankLevelOver || Random(32) < AiPlayerSkill[3][0])
        return -1;
    const int32_t x = e->position.x, z = e->position.z, yaw = e->rs.angles.y, last = TankBossSightedHero;
    for (int32_t h = 0; h < 2; h++) {
        TankBossTargets[h][0] = 0;
        TankBossTargets[h][1] = -1;
        // Hero 1 counts only with Teams. One who is out of play keeps z -1, which fails both the
        // test against 1536 and TankTurretSees.
        if ((h == 0 || GameInfoState.Teams) && Heroes[h].model_engine && TA_players[h].health > 0 && tank_hero_in_play(h)) {
            TankBossTargets[h][0] = Heroes[h].model_engine->position.x;
            TankBossTargets[h][1] = Heroes[h].model_engine->position.z;
        }
    }
    if (TankBossStatus == 55) {
        if (TankTurretSees(0, 0, x, z, yaw))
            return 0;
        return TankTurretSees(1, 1, x, z, yaw) ? 1 : -1;
    }
    // Once a hero is past z 1536 the guns look only for such heroes, even if none is in line. The
    // fixed points are tried when no hero is that far up.
    if (TankBossTargets[0][1] > 1536 || TankBossTargets[1][1] > 1536) {
        if (TankBossTargets[0][1] > 1536 && TankTurretSees(0, 0, x, z, yaw))
            return 0;
        if (TankBossTargets[1][1] > 1536 && TankTurretSees(1, 1, x, z, yaw))
            return 1;
        return -1;
    }
    // r and the last sighted row decide which fixed rows are tried and in what order. With r 0 and
    // last 3 it is row 3, then 4; with r 0 and last 4 it is 3, then 2, and no more.
    const int32_t r = Random(3);
    auto last_step = [&]() { return TankTurretSees(4, 4, x, z, yaw) ? 4 : -1; };
    if (r == 1 && last == 4) {
        if (TankTurretSees(2, 2, x, z, yaw))
            return 2;
        return last == 2 ? -1 : last_step();
    }
    if (r == 0 || r == 1) {
        if (r == 1 || last != 2) {
            if (TankTurretSees(3, 3, x, z, yaw))
                return 3;
            if (last == 3)
                return last_step();
        }
        if (TankTurretSees(2, 2, x, z, yaw))
            return 2;
        if (r == 0 ? last == 4 : last == 2)
            return -1;
        return last_step();
    }
    if (last != 3) {
        if (TankTurretSees(3, 3, x, z, yaw))
            return 3;
        if (last == 2)
            return last_step();
    }
    if (TankTurretSees(2, 2, x, z, yaw))
        return 2;
    return last == 4 ? -1 : last_step();
}

void TankBossZibboTurretFire(EngineRecord *e) { gun_shot(e, TANK_FLUBBER_TYPE, 240, 58, -16, 1230, 6); }
void TankBossVadrikTurretFire(EngineRecord *e) { gun_shot(e, TANK_LASER_TYPE, 275, 74, 0, 1228, 7); }

void TankBossRocketTurretFire(NasObject *o, EngineRecord *e)
{
    static const int32_t Angles[2] = {-260, 260};
    const int32_t yaw = e->rs.angles.y;
    for (int32_t i = 0; i < 2; i++) {
        NasObject *r = CreateNAS(e->position.x, e->position.y - 250, e->position.z, TANK_ROCKET_TYPE, NAS_CREATE_DEFAULT);
        TankShotData *d = tank_shot_data(r);
        if (!r || !d || !r->first_engine)
            continue;
        EngineRecord *re = r->first_engine;
        // Adding 2048 turns the yaw to the way the launcher faces, and 260 either way sets the
        // rockets apart; the shift by 11 doubles 245 to 490. The velocity uses f, so both fly on
        // parallel lines.
        const int32_t a = (yaw - Angles[i] + 2048) & 4095, f = (yaw + 2048) & 4095;
        re->position.x += (table_sin(a) * 245) >> 11;
        re->position.z += (table_cos(a) * 245) >> 11;
        re->rs.angles.y = (int16_t)(yaw & 4095);
        re->rs.dirty = 1;
        d->velX = (table_sin(f) * 200) >> 12;
        d->velZ = (table_cos(f) * 200) >> 12;
        d->owner = -1;
        d->live = 1;
        tank_play_on(1314, re);
        TankSpawnBit1605(&re->position, 7);
    }
    t_timer(o) = 120;
    t_state(o) = 13;
    set_frame(o, t_hits(o) ? ROCKET_HIT : ROCKET_FRAME);
}

void SpawnTankBossTurrets()
{
    // A gun's first aim is chosen by its exact x in state 39 of the plot routines, so a change to
    // these or to the 1024 spacing below must be made there too.
    static const int32_t ZibboX[3] = {873, 2304, 3735};
    for (int32_t i = 0; i < 3; i++)
        make_turret(ZibboX[i], 4320, TANK_ZIBBO_TYPE, &TankBossZibboTurrets[i]);
    TankBossZibboTurrets[3] = nullptr;
    for (int32_t i = 0; i < 4; i++)
        make_turret(768 + 1024 * i, 4320, TANK_VADRIK_TYPE, &TankBossVadrikTurrets[i]);
    make_turret(768, 4608, TANK_ROCKETEER_TYPE, &TankBossRocketTurrets[0]);
    make_turret(3840, 4608, TANK_ROCKETEER_TYPE, &TankBossRocketTurrets[1]);
}

// --- The boss tank ---------------------------------------------------------------------------

void InitTankBoss(NasObject *o)
{
    ResetHeroGlobals();
    TankBossNas = o;
    TankBossEng = o->first_engine;
    TankMineToBoss = CheckMineToBoss;
    TankBombToBoss = bomb_to_boss;
    BossTankRecord *r = (BossTankRecord *)AllocExtension(o, sizeof(BossTankRecord), TANK_EXT_DATA, nullptr);
    if (!r || o->error || !tank_set_model(o, boss_model(), BOSS_FRAME, 1)) {
        if (o->status & NAS_ALIVE)
            KillNAS(o);
        TankBossNas = nullptr;
        TankBossEng = nullptr;
        return;
    }
    memset((uint8_t *)r + sizeof(NasExtension), 0, sizeof(BossTankRecord) - sizeof(NasExtension));
    o->data_ext = r;
    fixed_depth(o);
    o->first_engine->position.y = BOSS_LOW;
    TankBossStatus = TankBossStartStatus;
    r->phase = TankBossStartStatus;
    // Emptied before any spawning, so that a start at 58, which makes no turrets, leaves no old
    // pointers behind.
    for (NasObject *&t : TankBossZibboTurrets)
        t = nullptr;
    for (NasObject *&t : TankBossVadrikTurrets)
        t = nullptr;
    for (NasObject *&t : TankBossRocketTurrets)
        t = nullptr;
    // A start at 58 means the tank is beaten: no turrets, just 60 frames to the end. A start at 44
    // brings it up after 60 frames. Any other value keeps its own phase for this run and moves the
    // checkpoint to 44; from phase 1 that means waits of 90 and 150 frames.
    if (TankBossStartStatus == 58) {
        r->countdown = 60;
    } else if (TankBossStartStatus == 44) {
        r->countdown = 60;
        SpawnTankBossTurrets();
    } else {
        r->countdown = 90;
        TankBossStartStatus = 44;
        SpawnTankBossTurrets();
    }
}

void PlotTankBoss(NasObject *o)
{
    BossTankRecord *r = record(o);
    EngineRecord *e = o->first_engine;
    if (!r || !e || TankLevelOver || r->phase > 58)
        return;
    int32_t &c = r->countdown, &phase = r->phase;
    LongVector &p = e->position;
    switch (phase) {
    case 1:
        if (--c <= 0) {
            phase = 44;
            c = 150;
        }
        break;
    case 44:
        if (--c <= 0) {
            phase = 45;
            boss_sound(600, 1);
        }
        break;
    case 45:
        // From 2000 the rise takes 67 frames: 67 * 30 is 2010, and the -10 left over is set to 0.
        p.y -= 30;
        if (p.y <= 0) {
            stop_boss_voice();
            boss_sound(601, 0);
            p.y = 0;
            phase = 46;
            c = 30;
            boss_sound(603, 1);
            boss_sound(605, 0);
        }
        break;
    case 46:
        if (--c <= 0) {
            phase = 47;
            stop_boss_voice();
        }
        break;
    case 47:
        if (deck_down(TankBossZibboTurrets, 3)) {
            phase = 48;
            c = 45;
            boss_sound(602, 0);
        }
        break;
    case 48:
    case 52:
    case 56:
        // Each shaking phase steps to the sinking phase numbered one higher, so the pairs must
        // stay adjacent.
        p.y += TankBossBob[c & 15];
        if (--c <= 0) {
            phase += 1;
            if (phase == 57)
                c = 90;
        }
        break;
    case 49:
    case 53:
    case 57: {
        p.y += 10;
        const int32_t to = phase == 49 ? DECK2 : phase == 53 ? DECK3 : BOSS_LOW;
        if (p.y < to)
            break;
        // Cuts the overshoot so that the next deck stands exactly level with the floor. The beaten
        // deck is removed only now, having gone down with the tank.
        p.y = to;
        if (phase == 49) {
            kill_deck(TankBossZibboTurrets, 3);
            phase = 50;
            // Tied to the next deck's tilt of 20 a frame during phase 50: 51 * 20 is 1020, nearly
            // the quarter turn of 1024. Change one and the other must follow.
            c = 51;
        } else if (phase == 53) {
            kill_deck(TankBossVadrikTurrets, 4);
            phase = 54;
            // At 10 a frame, 60 frames take back the 600 that InitTankBossRocketTurret added to z.
            c = 60;
        } else {
            kill_deck(TankBossRocketTurrets, 2);
            // The checkpoint is set before the closing 90 frames, so an InitTankBoss from now on
            // finds the tank beaten.
            TankBossStartStatus = 58;
            GameInfoState.LevelTuning[TANK_LEVEL_BOSS] = 0;
            c = 90;
            phase = 58;
            boss_sound(605, 0);
            break;
        }
        boss_sound(604, 1);
        boss_sound(605, 0);
        break;
    }
    case 50:
    case 54:
        if (--c <= 0) {
            phase += 1;
            stop_boss_voice();
            TankPendingSfx = 605;
        }
        break;
    case 51:
        if (deck_down(TankBossVadrikTurrets, 4)) {
            phase = 52;
            c = 45;
            boss_sound(602, 0);
        }
        break;
    case 55:
        if (deck_down(TankBossRocketTurrets, 2)) {
            phase = 56;
            c = 90;
            boss_sound(602, 0);
        }
        break;
    case 58:
        // The test for exactly 0 works because this phase is entered with 60 or 90.
        if (--c == 0) {
            e->flags &= ~ENG_VISIBLE;
            phase = 0;
            ResetToBasicWeapon(0);
            if (GameInfoState.Teams)
                ResetToBasicWeapon(1);
        }
        break;
    case 0:
        if (QelState == 38 && ZukState == 38)
            BossState.status |= 0x8000;
        break;
    default:
        break;
    }
    TankBossStatus = (uint32_t)phase;
}

// --- The turrets -----------------------------------------------------------------------------

void InitTankBossZibboTurret(NasObject *o)
{
    if (!tank_set_model(o, boss_model(), ZIBBO_FRAME, 1))
        return;
    fixed_depth(o);
    o->first_engine->position.z += 256;
    t_timer(o) = 360;
    t_state(o) = 4;
    // The hit word first holds the roll-out distance: six steps of 48 take 256 to -32, then it is
    // set to 0. That fits into the 30 frames of phase 46, so it is a true hit count before phase
    // 47 lets bombs in.
    t_hits(o) = 256;
}

void PlotTankBossZibboTurret(NasObject *o)
{
    if (!o->first_engine)
        return;
    follow(o, 70);
    if (gun_common(o, TankBossZibboTurretFire))
        return;
    EngineRecord *e = o->first_engine;
    switch (t_state(o)) {
    case 4:
        t_timer(o)--;
        if (TankBossStatus == 46)
            t_state(o) = 1;
        break;
    case 1:
        e->position.z -= 48;
        t_hits(o) = (int16_t)(t_hits(o) - 48);
        if (t_hits(o) < 0) {
            t_state(o) = 39;
            t_hits(o) = 0;
            t_shots(o) = 0;
            t_timer(o) = 0;
        }
        break;
    case 39: {
        // The opening shot goes in a fixed direction for each gun, with no sight test.
        const int32_t to = e->position.x == 2304 ? 512 : e->position.x == 3735 ? 3896 : 200;
        if (turn_to(o, to, 20)) {
            TankBossZibboTurretFire(e);
            t_state(o) = 13;
        }
        break;
    }
    case 13: {
        static const struct Frames {
            uint16_t plain[19], alt[19];
            constexpr Frames() : plain{}, alt{}
            {
                for (int32_t i = 0; i < 18; i++) {
                    plain[i] = (uint16_t)(0x4000 + i);
                    alt[i] = (uint16_t)(0x4080 + i);
                }
            }
        } F;
        const uint16_t *list = t_hits(o) ? F.alt : F.plain;
        // Every second entry is shown: from timer 0 the index runs 1, 3 and so on to 17, and 19
        // ends the shot. State 0 then turns the gun back to the front.
        const int64_t i = t_timer(o) + 1;
        t_timer(o) += 2;
        if (i < 0 || i >= 18 || list[i] == 0) {
            set_frame(o, t_hits(o) ? ZIBBO_HIT : ZIBBO_FRAME);
            t_timer(o) = 60;
            t_state(o) = 0;
            yaw_of(o) = (int16_t)(yaw_of(o) & 4095);
        } else {
            set_frame(o, list[i]);
        }
        break;
    }
    default:
        break;
    }
}

void InitTankBossVadrikTurret(NasObject *o)
{
    if (!tank_set_model(o, boss_model(), VADRIK_FRAME, 1))
        return;
    fixed_depth(o);
    t_state(o) = 17;
}

void PlotTankBossVadrikTurret(NasObject *o)
{
    if (!o->first_engine)
        return;
    follow(o, DECK2);
    if (gun_common(o, TankBossVadrikTurretFire))
        return;
    EngineRecord *e = o->first_engine;
    switch (t_state(o)) {
    case 17:
        if (TankBossStatus == 50) {
            e->rs.angles.x = (int16_t)((e->rs.angles.x + 20) & 4095);
            e->rs.dirty = 1;
        } else if (TankBossStatus == 51) {
            t_state(o) = 39;
            t_shots(o) = 0;
        }
        break;
    case 39: {
        const int32_t x = e->position.x;
        const int32_t to = x == 768 ? 300 : x == 1792 ? 3896 : x == 2816 ? 200 : 3796;
        if (turn_to(o, to, 16)) {
            TankBossVadrikTurretFire(e);
            t_state(o) = 13;
        }
        break;
    }
    case 13:
        // This kind shows no firing frames and goes straight on to turn to the front.
        t_timer(o) = 60;
        t_state(o) = 0;
        break;
    default:
        break;
    }
}

void InitTankBossRocketTurret(NasObject *o)
{
    if (!tank_set_model(o, boss_model(), ROCKET_FRAME, 1))
        return;
    fixed_depth(o);
    o->first_engine->position.y += 200;
    o->first_engine->position.z += 600;
    t_state(o) = 17;
    // Keeps the launcher unseen until phase 54 sets ENG_VISIBLE.
    o->first_engine->flags = 0;
}

void PlotTankBossRocketTurret(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    follow(o, DECK3);
    if ((TankBossStatus != 54 && TankBossStatus != 55) || t_hits(o) == 2)
        return;
    int16_t &yaw = e->rs.angles.y;
    switch (t_state(o)) {
    case 17:
        if (TankBossStatus == 54) {
            e->flags |= ENG_VISIBLE;
            e->position.z -= 10;
            // Set again on each frame of phase 54, so the wait of 30 starts only with phase 55.
            t_timer(o) = 30;
        } else if (--t_timer(o) <= 0) {
            t_state(o) = 19;
            t_timer(o) = 0;
        }
        break;
    case 0:
        t_state(o) = 18;
        t_timer(o)--;
        break;
    case 18:
        // Each launcher comes back from the side it swings to, the left from negative yaw and the
        // right from positive. From -930, 47 steps of 20 reach 10, which then snaps to 0.
        if (e->position.x <= 2304 && yaw < 0) {
            yaw = (int16_t)(yaw + 20);
        } else if (e->position.x > 2304 && (yaw & 4095) <= 4046 && (yaw & 4095) != 0) {
            yaw = (int16_t)((yaw - 20) & 4095);
        } else {
            yaw = 0;
            t_state(o) = 19;
            t_timer(o) = 0;
        }
        e->rs.dirty = 1;
        break;
    case 19: {
        const int64_t t = ++t_timer(o);
        // The swing turns round every 32 ticks, mirrored for the right launcher. The left one
        // falls by 30 up to tick 31, reaching -930, then climbs to 30 by tick 63. The yaw is not
        // wrapped here, because state 18 reads the left one's sign.
        const int32_t flip = ((t >> 5) & 1) != (e->position.x > 2304 ? 1 : 0);
        yaw = (int16_t)(yaw + (flip ? 30 : -30));
        e->rs.dirty = 1;
        if (t > 30 && TankBossTurretFindTarget(e) >= 0) {
            t_state(o) = 10;
            t_timer(o) = TankBossRocketDelay;
        }
        break;
    }
    case 10:
        // The yaw holds still while charging, so the rockets go where the target was sighted, even
        // if it has moved since.
        t_timer(o)--;
        if (t_timer(o) == TankBossRocketDelay / 2)
            set_frame(o, t_hits(o) ? CHARGE_HIT : CHARGE_FRAME);
        if (t_timer(o) <= 0) {
            TankBossRocketTurretFire(o, e);
            // Replaces the 120 that TankBossRocketTurretFire left, so state 13 waits 30 frames.
            t_timer(o) = 30;
        }
        break;
    case 13:
        if (--t_timer(o) <= 0)
            t_state(o) = 18;
        break;
    default:
        break;
    }
}

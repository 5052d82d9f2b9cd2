// The tank's weapons: the weapon step that every driving action runs (the turret, the gun, the
// mines, the swamp force field, the taunt), the basic weapon of each character, the gun's frame
// animation that the move hook runs, the script effects the weapons leave and the end of a
// main-weapon object.
#include "game/core/extra_calls.h"
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/hero/heromove.h"
#include "game/load/dbase.h"
#include "game/modes/tank/tank.h"
#include "game/script/scriptfx.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/tank/tank_premap.inc"

namespace {

// FIRE_FRAME is the entry in a firing animation at which AnimateTankTurret shows the muzzle effect
// and, for the lobber, makes the bomb. An animation without it runs through with neither.
constexpr int32_t FIRE_FRAME = 16388, FIRING_GUN = 16383, ROCKET_GUN = 8204;
constexpr int32_t SFX_NOT_READY = 1265, SFX_NO_MINES = 1266, SFX_ROCKET = 1314, SFX_BOMB = 1267;
constexpr int32_t SFX_WATER_MINE = 1290, SFX_MINE = 1257;
constexpr uint32_t MUZZLE_FLAG = 0x20000000;

// A weapon's shot: the object type, its height above the tank, its speed, the gun frame while
// firing (and on SWAMP FOX), its firing animations and the muzzle effect.
struct Shot {
    uint32_t type;
    int32_t height, speed;
    uint16_t gun, swamp_gun;
    const int32_t *anim, *swamp_anim;
    int32_t muzzle;
};

// Kinds without an entry of their own get the laser's, the same fallback that fire uses.
const Shot *shot_of(int32_t kind)
{
    static const Shot Flamer = {TANK_FLAME_TYPE, 250, 54, 16895, 16767, TankFlamerFireAnim, TankSwampFlamerFireAnim, 8};
    static const Shot Swirly = {TANK_SWIRL_TYPE, 260, 44, 16767, 17279, TankSwirlyFireAnim, TankSwampSwirlyFireAnim, 15};
    static const Shot Flubber = {TANK_FLUBBER_TYPE, 330, 44, 16639, 16511, TankFlubberFireAnim,
                                 TankSwampFlubberFireAnim, 6};
    static const Shot Laser = {TANK_LASER_TYPE, 275, 74, 17023, 17023, TankLaserFireAnim, TankSwampLaserFireAnim, 7};
    switch (kind) {
    case TANK_FLAMER:
        return &Flamer;
    case TANK_SWIRLY:
        return &Swirly;
    case TANK_FLUBBER:
        return &Flubber;
    default:
        return &Laser;
    }
}

// The basic weapon of a behaviour character: kind, gun frame, swamp hull frame and loop.
struct Basic {
    int32_t kind;
    uint16_t gun, hull;
    const int32_t *loop;
};

Basic basic_of(int32_t like)
{
    switch (like) {
    case 1:
    case 2:
        return {TANK_SWIRLY, 8208, 17152, TankSwampSwirlyTurret};
    case 5:
    case 6:
        return {TANK_FLUBBER, 8210, 16384, TankSwampFlubberTurret};
    case 7:
    case 8:
        return {TANK_FLAMER, 8201, 16640, TankSwampFlamerTurret};
    default:
        return {TANK_LASER, 8209, 16896, TankSwampLaserTurret};
    }
}

// The swamp hull's loop by the kind that fired.
Basic swamp_hull_of(int32_t kind)
{
    // Picks one character of each pair that has the kind as its basic weapon, to reuse basic_of's
    // table. Kinds that are nobody's basic weapon, such as the rockets, get the swirly hull.
    switch (kind) {
    case TANK_FLAMER:
        return basic_of(7);
    case TANK_FLUBBER:
        return basic_of(5);
    case TANK_LASER:
        return basic_of(3);
    default:
        return basic_of(1);
    }
}

// The gun's resting frame for the kind just fired. For the four basic weapons it equals the gun
// frame in basic_of, so the two tables have to be changed together.
uint16_t after_firing_frame(int32_t kind)
{
    switch (kind) {
    case TANK_SHELL:
    case TANK_LOBBER:
        return 8200;
    case TANK_ROCKETS:
        return 8203;
    case TANK_FLAMER:
        return 8201;
    case TANK_FLUBBER:
        return 8210;
    case TANK_LASER:
        return 8209;
    default:
        return 8208;
    }
}

int32_t shot_sound(int32_t kind, int32_t like)
{
    switch (kind) {
    case TANK_SWIRLY:
        return like == 1 ? 1226 : 1227;
    case TANK_FLAMER:
        return like == 2 ? 1227 : 1232;
    case TANK_FLUBBER:
        return like == 5 ? 1230 : 1231;
    default:
        return like == 3 ? 1228 : 1229;
    }
}

int32_t behaviour(int32_t hero)
{
    const int32_t c = extra_call_like(hero, Heroes[hero].character);
    // Characters outside 1 to 8 act as 3, which gives them the laser.
    return c >= 1 && c <= 8 ? c : 3;
}

int32_t signed12(int32_t a) { return ((a & 4095) ^ 2048) - 2048; }

void set_frame(SubObject *s, int32_t frame)
{
    if (s)
        s->frame = (uint16_t)frame;
}

// The engine's yaw is the turret's aim, and the hull is a part of that engine. Turning the hull
// back by the same amount keeps it pointing where it did while the turret swings.
void turn(EngineRecord *e, SubObject *hull, int32_t d)
{
    e->rs.angles.y = (int16_t)((e->rs.angles.y + d) & 4095);
    e->rs.dirty = 1;
    if (hull) {
        hull->rs.angles.y = (int16_t)((hull->rs.angles.y - d) & 4095);
        hull->rs.dirty = 1;
    }
}

// The muzzle effect at a point, turned with the turret, its pieces flagged.
void muzzle(const LongVector *at, int32_t kind, int32_t yaw)
{
    NasObject *fx = TankSpawnBit1605Nas(at, kind);
    if (!fx || !fx->first_engine)
        return;
    fx->first_engine->rs.angles.y = (int16_t)yaw;
    fx->first_engine->rs.dirty = 1;
    for (SubObject *s = fx->first_engine->first_sub; s; s = s->next)
        s->flags |= MUZZLE_FLAG;
}

// A shot out of the gun: made at the tank's height less `height`, moved 400 along the gun (and
// by a moving boat's velocity), flying along the gun at `speed`.
NasObject *fire_shot(int32_t hero, uint32_t type, int32_t height, int32_t speed, int32_t swamp)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    const TankPlayer &p = TA_players[hero];
    NasObject *o = CreateNAS(e->position.x, e->position.y - height, e->position.z, type, NAS_CREATE_DEFAULT);
    if (!o || !o->first_engine)
        return nullptr;
    TankShotData *d = tank_shot_data(o);
    // A shot without its data has no speed or owner to fly by, so it is removed and the caller is
    // told that none was made.
    if (!d) {
        KillNAS(o);
        return nullptr;
    }
    const int32_t yaw = e->rs.angles.y & 4095, sn = table_sin(yaw), cs = table_cos(yaw);
    // The shot's start is shifted by the tank's velocity, but its own speed is not: it flies
    // equally fast from a moving tank.
    o->first_engine->position.x += ((-sn * 400) >> 12) + p.velX;
    o->first_engine->position.z += ((-cs * 400) >> 12) + p.velZ;
    o->first_engine->rs.angles.y = (int16_t)yaw;
    o->first_engine->rs.dirty = 1;
    d->velX = (-sn * speed) >> 12;
    d->velZ = (-cs * speed) >> 12;
    if (swamp) {
        // In the swamp shots fly half as fast again and their range is cut to two thirds, so speed
        // times range stays about the same: a flame's 54 becomes 81, and a range of 30 would
        // become 20.
        d->velX = (int16_t)(d->velX * 3) / 2;
        d->velZ = (int16_t)(d->velZ * 3) / 2;
        d->range = d->range * 2 / 3;
    }
    d->owner = hero;
    d->live = 1;
    return o;
}

void play_on(int32_t sound, NasObject *o, const LongVector *at)
{
    if (o && o->first_engine)
        PlaySfx(sound, (SfxInstance **)&o->first_engine->sound_voice, at, 4096, 7680, 0);
}

// Starts a shot for the weapon held. The caller has checked that the delay is over, that no firing
// animation runs and that `slot` is free. Setting p.firing starts the animation, and
// AnimateTankTurret sets it back to -1 at its end, which is what allows the next shot.
void fire(int32_t hero, int32_t slot)
{
    HeroSlot &h = Heroes[hero];
    TankPlayer &p = TA_players[hero];
    EngineRecord *e = h.model_engine;
    const int32_t swamp = tank_level() == TANK_LEVEL_SWAMP, yaw = e->rs.angles.y & 4095;
    // On land the gun part shows the firing; in the swamp that part is the propeller, so the hull
    // shows it instead.
    SubObject *gun = tank_sub(hero, 1), *shows = swamp ? tank_sub(hero, 2) : gun;
    Random(4);
    SetHeroSeq(hero, TANK_SEQ_FIRE);
    p.fireDelay = p.weaponKind == TANK_LOBBER ? 60 : 10;
    switch (p.weaponKind) {
    case TANK_SHELL:
    case TANK_LOBBER:
        // No object is made yet: the lobber's bomb leaves, and its ammo is counted, when the
        // animation reaches FIRE_FRAME.
        set_frame(gun, FIRING_GUN);
        p.firing = p.weaponKind;
        p.fireAnim = TankShellFireAnim;
        return;
    case TANK_ROCKETS:
        for (int32_t k = 0; k < 2; k++) {
            NasObject *r = CreateNAS(e->position.x, e->position.y - 230, e->position.z, TANK_ROCKET_TYPE,
                                     NAS_CREATE_DEFAULT);
            TankShotData *d = r ? tank_shot_data(r) : nullptr;
            if (!d || !r->first_engine)
                continue;
            // Each rocket starts 400 from the tank (4096 * 25 >> 8) at its own angle to the gun,
            // but both fly along the gun's yaw, so their paths stay parallel.
            const int32_t a = yaw - TankRocketAngles[k];
            r->first_engine->position.x += -((table_sin(a) * 25) >> 8);
            r->first_engine->position.z += -((table_cos(a) * 25) >> 8);
            r->first_engine->rs.angles.y = (int16_t)yaw;
            r->first_engine->rs.dirty = 1;
            d->velX = (-table_sin(yaw) * 200) >> 12;
            d->velZ = (-table_cos(yaw) * 200) >> 12;
            d->live = 1;
            d->owner = hero;
            play_on(SFX_ROCKET, r, nullptr);
        }
        set_frame(gun, ROCKET_GUN);
        p.firing = TANK_ROCKETS;
        p.fireAnim = TankRocketFireAnim;
        // One unit of ammo pays for the pair. The rockets are not entered in weaponNas and so
        // never hold a slot.
        p.ammo--;
        return;
    default:
        break;
    }
    // A kind that is not handled above and is not one of these three fires as a laser, with the
    // laser's sound and animation too.
    const int32_t kind = p.weaponKind == TANK_FLAMER || p.weaponKind == TANK_SWIRLY || p.weaponKind == TANK_FLUBBER
                             ? p.weaponKind
                             : TANK_LASER;
    const Shot *s = shot_of(kind);
    NasObject *o = fire_shot(hero, s->type, s->height, s->speed, swamp);
    if (!o)
        return;
    // The shot holds this slot until KillTankMainWeaponNas clears it, which limits a hero to three
    // of these shots at a time. Without a shot the return above leaves p.firing alone, so the hero
    // can try again after the delay.
    p.weaponNas[slot] = o;
    p.firing = kind;
    set_frame(shows, swamp ? s->swamp_gun : s->gun);
    p.fireAnim = swamp ? s->swamp_anim : s->anim;
    play_on(shot_sound(kind, behaviour(hero)), o, nullptr);
    if (kind == TANK_FLAMER)
        p.flameTag = 4;
    muzzle(&o->first_engine->position, s->muzzle, yaw);
}

void lay_mine(int32_t hero)
{
    TankPlayer &p = TA_players[hero];
    EngineRecord *e = Heroes[hero].model_engine;
    const int32_t x = e->position.x, y = e->position.y, z = e->position.z;
    if (tank_level() == TANK_LEVEL_SWAMP) {
        // One water mine to a hero: while an earlier one is listed, the press costs no mine, sets
        // no delay and makes no sound.
        for (NasObject *m : TankMines)
            if (m && m->general[0].l == hero)
                return;
        NasObject *m = tank_make(x, y + 20, z, TANK_WATER_MINE_TYPE);
        if (m) {
            m->general[0].l = hero;
            tank_list_add(TankMines, TANK_MINES, m);
        }
        p.mineDelay = 30;
        tank_play_at(SFX_WATER_MINE, e);
    } else {
        for (NasObject *m : TankMines) {
            if (!m || !m->first_engine)
                continue;
            const int32_t mx = m->first_engine->position.x, mz = m->first_engine->position.z;
            // Laying a land mine sets off the mines within 256 on both axes, edges included. The
            // sums are made in 64 bits so that they can't overflow.
            if ((int64_t)mx >= (int64_t)x - 256 && (int64_t)mx <= (int64_t)x + 256 && (int64_t)mz >= (int64_t)z - 256 &&
                (int64_t)mz <= (int64_t)z + 256 && TankMineTrigger)
                TankMineTrigger(m);
        }
        // A land mine keeps the owner -1 its init gives it: nothing asks who laid it, and the
        // swamp's one-water-mine rule reads the owner only of water mines.
        tank_make(x, y + 20, z, TANK_MINE_TYPE);
        p.mineDelay = 120;
        tank_play_at(SFX_MINE, e);
    }
    tank_play_at(TankMineSfx[hero], e);
    p.mines--;
    SetHeroSeq(hero, TANK_SEQ_MINE);
}

} // namespace

// Null for a bad hero, a missing engine or a part the model lacks. In this file part 1 is the gun,
// or the propeller in the swamp, and part 2 the hull; set_frame accepts the null.
SubObject *tank_sub(int32_t hero, int32_t n)
{
    if (hero < 0 || hero >= 4)
        return nullptr;
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e || !e->first_sub || n < 0 || n >= e->sub_count)
        return nullptr;
    return sub_nth(n, e->first_sub);
}

// Gives the hero the basic weapon of the character it behaves as. It also runs from
// AnimateTankTurret when a firing animation ends with no ammo left, so the last shot is still
// shown in full.
void ResetToBasicWeapon(int32_t hero)
{
    TankPlayer &p = TA_players[hero];
    const Basic b = basic_of(behaviour(hero));
    p.ammo = 999;
    p.fireDelay = 30;
    p.weaponKind = b.kind;
    SubObject *gun = tank_sub(hero, 1);
    if (tank_level() == TANK_LEVEL_SWAMP) {
        // The swamp hull is animated even when idle, so it needs its loop at once; on land the
        // animation pointer is left as it was.
        p.fireAnim = b.loop;
        set_frame(tank_sub(hero, 2), b.hull);
        set_frame(gun, TankBoatGunFrame);
        return;
    }
    set_frame(gun, b.gun);
    if (tank_level() != TANK_LEVEL_BOSS)
        return;
    // The boss level replaces the weapon chosen above: lasers for the computer's tanks, rockets or
    // the lobber for humans. Kind and gun frame are set in pairs, since nothing else makes them
    // agree.
    p.ammo = 99999;
    if (!tank_human(hero)) {
        p.weaponKind = TANK_LASER;
        set_frame(gun, 8209);
    } else if (TankBossStartStatus == 58) {
        p.weaponKind = TANK_ROCKETS;
        set_frame(gun, 8203);
    } else {
        p.weaponKind = TANK_LOBBER;
        set_frame(gun, 8200);
    }
}

// Runs the weapon step from the pad. The turret goes first, so a shot fired in the same call
// leaves along the new yaw.
void UpdateTankHeroWeapons(int32_t hero)
{
    if (hero < 0 || hero >= 4 || !tank_hero_in_play(hero) || TankLevelOver)
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    TankPlayer &p = TA_players[hero];
    const Pad &pad = Pads[hero];
    const int32_t swamp = tank_level() == TANK_LEVEL_SWAMP, human = tank_human(hero);
    SubObject *hull = tank_sub(hero, 2);

    if (p.aimAngle != -1) {
        // Covers a quarter of the remaining angle a call: 1000 away turns 250, then 187. The aim
        // is dropped once the quarter is within -3..3, which leaves it up to 12 units off. While
        // an aim is set the shoulder buttons don't turn the turret.
        const int32_t d = signed12(p.aimAngle - e->rs.angles.y) >> 2;
        turn(e, hull, d);
        if (d >= -3 && d <= 3)
            p.aimAngle = -1;
    } else if (!swamp) {
        if (pad.hero_held & (TANK_PAD_R1 | TANK_PAD_R2)) {
            turn(e, hull, 64);
            p.turretTurnFrames = 2;
        } else if (pad.hero_held & (TANK_PAD_L1 | TANK_PAD_L2)) {
            turn(e, hull, -64);
            p.turretTurnFrames = 2;
        }
    }

    const int32_t square = pad.game_pressed & TANK_PAD_SQUARE;
    if (p.fireDelay) {
        p.fireDelay--;
        // With HeroesAllOut the delay runs at double speed, 10 being over in 5 calls. The second
        // test stops a delay of 1 from passing 0, where it would count as still running.
        if (HeroesAllOut && p.fireDelay)
            p.fireDelay--;
    } else if (p.firing < 0) {
        int32_t slot = -1;
        for (int32_t k = 0; k < 3 && slot < 0; k++)
            if (!p.weaponNas[k])
                slot = k;
        if (slot < 0) {
            if (human && square)
                tank_play_at(SFX_NOT_READY, e);
        } else if (square) {
            fire(hero, slot);
        }
    }

    const int32_t level = tank_level();
    // Relies on the order of the level constants: mines work on the levels from the swamp to the
    // boss.
    if (level >= TANK_LEVEL_SWAMP && level <= TANK_LEVEL_BOSS) {
        // Counted down before the button is read, so a press in the call that reaches 0 already
        // lays a mine.
        if (p.mineDelay > 0)
            p.mineDelay--;
        if (pad.game_pressed & TANK_PAD_CIRCLE) {
            if (p.mines == 0) {
                if (human)
                    tank_play_at(SFX_NO_MINES, e);
            } else if (p.mineDelay != 0) {
                if (human)
                    tank_play_at(SFX_NOT_READY, e);
            } else {
                lay_mine(hero);
            }
        }
    }

    if (swamp) {
        if (p.shieldDelay) {
            p.shieldDelay--;
        } else if (pad.game_pressed & TANK_PAD_CROSS) {
            if (NasObject *f = tank_make(e->position.x, e->position.y, e->position.z, TANK_FORCE_FIELD_TYPE))
                f->general[0].l = hero;
            tank_play_at(TankForceFieldSfx[hero], e);
            h.flash_timer = 10;
            // A computer's tank waits longer the lower its skill: 75 frames at 0, 45 at 16 and 15
            // at 32.
            p.shieldDelay = human ? 60 : ((32 - tank_skill(hero)) * 60 / 32) + 15;
        }
    }

    if (p.tauntDelay > 0) {
        p.tauntDelay--;
        return;
    }
    // Only from these three actions, so that a taunt doesn't cut off the firing or mine sequence.
    if ((pad.hero_held & TANK_PAD_TRIANGLE) && (h.action == TANK_ACT_IDLE || h.action == TANK_ACT_MOVE ||
                                                h.action == TANK_ACT_TURN)) {
        p.tauntDelay = 90;
        SetHeroSeq(hero, TANK_SEQ_TAUNT);
        // Indexes the sounds by the character itself, not by the one it behaves as; one outside 1
        // to 8 uses the first sound.
        const int32_t c = h.character >= 1 && h.character <= 8 ? h.character - 1 : 0;
        tank_play_at(TankTauntSfx[c], e);
    }
}

// Moves the gun, hull and propeller on by one frame. While p.firing is set it steps through the
// animation that fire chose; otherwise the swamp hull runs its idle loop.
void AnimateTankTurret(int32_t hero)
{
    if (hero < 0 || hero >= 4)
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    TankPlayer &p = TA_players[hero];
    const int32_t swamp = tank_level() == TANK_LEVEL_SWAMP;
    SubObject *gun = tank_sub(hero, 1), *hull = tank_sub(hero, 2);
    if (swamp && gun) {
        const int32_t thrust = (Pads[hero].hero_held & (TANK_PAD_R1 | TANK_PAD_R2)) != 0;
        gun->frame = thrust ? TankBoatPropFrame : TankBoatGunFrame;
        gun->rs.angles.z = (int16_t)((gun->rs.angles.z + (thrust ? -679 : -179)) & 4095);
        gun->rs.dirty = 1;
    }
    if (p.firing >= 0 && p.fireAnim) {
        const int32_t frame = *p.fireAnim;
        SubObject *shows = swamp ? hull : gun;
        if (frame) {
            p.fireAnim++;
            set_frame(shows, frame);
        } else {
            // The zero entry ends the firing. The swamp hull goes on with the loop of the kind
            // that fired, and this has to be done before p.firing is cleared.
            if (swamp) {
                const Basic b = swamp_hull_of(p.firing);
                set_frame(hull, b.hull);
                p.fireAnim = b.loop;
            } else {
                set_frame(gun, after_firing_frame(p.firing));
            }
            p.firing = -1;
            if (p.ammo < 1)
                ResetToBasicWeapon(hero);
        }
        if (frame == FIRE_FRAME) {
            muzzle(&e->position, 0, e->rs.angles.y);
            // p.firing still holds the kind here, because it is cleared only on a zero entry and
            // this frame is not zero.
            if (p.firing == TANK_LOBBER) {
                NasObject *b = CreateNAS(e->position.x, e->position.y - 300, e->position.z, TANK_LOBBER_TYPE,
                                         NAS_CREATE_DEFAULT);
                TankShotData *d = b ? (TankShotData *)AllocExtension(b, sizeof(TankShotData), TANK_EXT_DATA, nullptr)
                                    : nullptr;
                if (b && (!d || !b->first_engine)) {
                    KillNAS(b);
                } else if (b) {
                    b->data_ext = d;
                    const int32_t yaw = e->rs.angles.y & 4095, sn = table_sin(yaw), cs = table_cos(yaw);
                    b->first_engine->position.x += (-sn * 250) >> 12;
                    b->first_engine->position.z += (-cs * 250) >> 12;
                    // The shift by 13 halves the 250 used for the start: the bomb begins 250 ahead
                    // of the tank and flies at 125 a frame, rising at first, since y grows
                    // downwards.
                    d->velX = (-sn * 250) >> 13;
                    d->velY = -91;
                    d->velZ = (-cs * 250) >> 13;
                    d->range = 0;
                    d->owner = hero;
                    d->live = 1;
                    // Counted only when the bomb was made, so a failed one costs nothing.
                    p.ammo--;
                    play_on(SFX_BOMB, b, &b->first_engine->position);
                }
            }
        }
        if (swamp)
            return;
    } else if (swamp) {
        if (p.fireAnim && hull) {
            // The loop is restarted before its entry is read, so the end mark is never shown as a
            // frame. It follows the weapon now held, which may not be the one last fired.
            if (*p.fireAnim == 0)
                p.fireAnim = swamp_hull_of(p.weaponKind).loop;
            set_frame(hull, *p.fireAnim);
            p.fireAnim++;
        }
        return;
    }
    // Runs on land whether or not the gun is firing. A frame outside the hull's range, or its last
    // one, goes back to the first.
    if (hull)
        hull->frame = hull->frame >= TankHullFrame && hull->frame < TankHullLastFrame ? hull->frame + 1 : TankHullFrame;
}

// Makes a script effect and returns it, or null if it could not be made or is no longer alive
// after its init.
NasObject *TankSpawnBit1605Nas(const LongVector *position, int32_t kind)
{
    if (!position)
        return nullptr;
    NasObject *o = CreateNAS(position->x, position->y, position->z, SCRIPT_FX_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    ScriptFxRecord *rec = (ScriptFxRecord *)FindExtension(o, EXT_SCRIPT_FX);
    if (!rec || !(o->status & NAS_ALIVE))
        return nullptr;
    rec->script = kind;
    rec->rate = 256;
    rec->flags = FX_REPEATS | FX_OWN_MODEL;
    rec->repeat_limit = 0;
    if (o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->model = &HeroModelBank[TankEffectsEntry];
    // Called only after the script number, flags and model are in place, so that the init works
    // with this effect's values.
    if (o->init)
        o->init(o);
    return (o->status & NAS_ALIVE) ? o : nullptr;
}

void TankSpawnBit1605(const LongVector *position, int32_t kind) { TankSpawnBit1605Nas(position, kind); }

// Ends a shot and frees its slot. Shots removed without this would leave their slots filled, and
// after three the hero could no longer fire these weapons. A hero outside 0 to 3 has no slots, but
// the object is still killed.
void KillTankMainWeaponNas(NasObject *object, int32_t hero)
{
    if (!object)
        return;
    if (hero >= 0 && hero < 4)
        for (NasObject *&slot : TA_players[hero].weaponNas)
            if (slot == object) {
                slot = nullptr;
                break;
            }
    KillNAS(object);
}

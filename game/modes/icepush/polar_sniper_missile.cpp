// The sniper missile (object type 0x1624): fired from the rifle's view, it flies 256 a frame
// from its aim end through the aim start and on, trailing smoke. The boss machine's box 0 or
// 60 frames of flight make it miss; the bear boss's box 1 is a hit that costs the boss 7 of its
// health and hero 3's meter 85, and beats it once its health is gone.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar_sniper.h"
#include "game/objects/nas.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"
#include "game/modes/shared/mode_geometry.h"

namespace {

// PlotSniperMissile spends its first frame turning the two aim points into angles, and later
// frames move the missile, leave smoke and test for contact. Each flight ends in miss or hit,
// which report through the pointers the boss hook filled in and finish with end_missile. Those
// pointers are fetched anew each flying frame, and a missing one skips its own effect only.
constexpr uint16_t MISSILE_FRAME = 0x2006;
constexpr int32_t MISSILE_SCALE = 11000, BOSS_SPEED = 12, BEATEN_DEPTH = 568;
constexpr int32_t SFX_FLY = 1314, SFX_BLAST = 559, SFX_LAUGH = 571, SFX_HURT = 570;
constexpr int32_t LABEL_HIT = 3, LABEL_BEATEN = 5, LABEL_LAUGH = 8, LABEL_MACHINE_HIT = 9;
constexpr uint16_t FIGHT_OVER = 0x8000;

void play(int32_t sound, const LongVector *at) { PlaySfx(sound, nullptr, at, 4096, 7680, 0); }

// Tolerates a missing object or callback, so miss and hit need no tests of their own.
void label(const PolarSniperBoss &boss, NasObject *o, int32_t l)
{
    if (o && boss.label)
        boss.label(o, l);
}

EngineRecord *engine_of(NasObject *o) { return o ? o->first_engine : nullptr; }

// The voice handle lives in the engine, so it is stopped before KillNAS. Callers do this last, as
// the object is finished afterwards.
void end_missile(NasObject *o)
{
    if (EngineRecord *e = o->first_engine; e && e->sound_voice)
        StopSfx((SfxInstance *)e->sound_voice);
    KillNAS(o);
}

// Still shows the blast and plays both sounds when no boss is reported, since boss is then all
// null.
void miss(NasObject *o, const PolarSniperBoss &boss)
{
    EngineRecord *e = o->first_engine;
    PolarMissileBlast(o, 1);
    play(SFX_BLAST, &e->position);
    if (boss.speed)
        *boss.speed = BOSS_SPEED;
    label(boss, boss.bearBoss, LABEL_LAUGH);
    play(SFX_LAUGH, &e->position);
    end_missile(o);
}

void hit(NasObject *o, const PolarSniperBoss &boss)
{
    EngineRecord *e = o->first_engine;
    PolarMissileBlast(o, 1);
    label(boss, boss.bearBoss, LABEL_HIT);
    if (boss.hit)
        *boss.hit = 1;
    if (boss.speed)
        *boss.speed = BOSS_SPEED;
    label(boss, boss.machine, LABEL_MACHINE_HIT);
    play(SFX_BLAST, &e->position);
    play(SFX_HURT, &e->position);
    // A boss at 5 drops to -2 and is set to 0 below; one at exactly 7 reaches 0 and is beaten as
    // well.
    BossState.health = (int16_t)(BossState.health - SNIPER_DAMAGE);
    if (PolarHeroExt *x = polar_hero_ext(3))
        x->meter -= SNIPER_METER_COST;
    if (BossState.health < 1) {
        BossState.health = 0;
        BossState.status |= FIGHT_OVER;
        // The last hit gives the bear boss both labels, LABEL_HIT first and this one after it.
        label(boss, boss.bearBoss, LABEL_BEATEN);
        if (EngineRecord *be = engine_of(boss.bearBoss); be && be->first_sub) {
            // The depth is paired with SUB_FIXED_DEPTH, set in the next step.
            be->first_sub->fixed_depth = BEATEN_DEPTH;
            be->first_sub->flags |= SUB_FIXED_DEPTH;
        }
        if (boss.state)
            *boss.state = POLAR_BOSS_BEATEN;
    }
    end_missile(o);
}

} // namespace

void InitSniperMissile(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    SniperMissileRecord *r = (SniperMissileRecord *)AddExt(object, sizeof(SniperMissileRecord), POLAR_SNIPER_EXT_TYPE);
    if (!e || !r || !e->first_sub) {
        KillNAS(object);
        return;
    }
    const NasExtension h = r->header;
    *r = {};
    r->header = h;
    e->first_sub->model = &HeroModelBank[POLAR_BOSS_SET_ENTRY];
    e->first_sub->frame = MISSILE_FRAME;
    e->rs.scale = {MISSILE_SCALE, MISSILE_SCALE, MISSILE_SCALE};
    e->rs.scale_on = 1;
    e->rs.order = ROT_ZYX;
    e->rs.dirty = 1;
    e->flags |= ENG_VISIBLE;
    // A harmless default until aim writes the real points, which it does right after creating the
    // missile.
    r->aimStart = r->aimEnd = e->position;
    PlaySfx(SFX_FLY, (SfxInstance **)&e->sound_voice, &e->position, 4096, 7680, 0);
}

void PlotSniperMissile(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    SniperMissileRecord *r = (SniperMissileRecord *)FindExtension(object, POLAR_SNIPER_EXT_TYPE);
    if (!e || !r)
        return;
    // The angles wait for the first frame because the aim points are not known yet in
    // InitSniperMissile. This frame does not move the missile or count toward SNIPER_FLIGHT.
    if (r->state == 0) {
        const int64_t dx = (int64_t)r->aimEnd.x - r->aimStart.x, dz = (int64_t)r->aimEnd.z - r->aimStart.z;
        // The angles point from aimStart to aimEnd, against the flight, which is why the movement
        // below is subtracted.
        r->yaw = mode_angle64(dx, dz);
        r->pitch = mode_angle64((int64_t)r->aimEnd.y - r->aimStart.y, mode_root64(dx * dx + dz * dz));
        e->rs.angles.y = (int16_t)r->yaw;
        e->rs.angles.x = (int16_t)(-r->pitch & 4095);
        e->rs.dirty = 1;
        r->state = 1;
        return;
    }
    r->frames++;
    // table_sin peaks at 4096, so 1/16 gives 256. Pitch does not shorten the x and z step: at 45
    // degrees the missile covers 256 along the ground and about 181 in height.
    polar_move_by(e->position.x, -table_sin(r->yaw) / 16);
    polar_move_by(e->position.z, -table_cos(r->yaw) / 16);
    polar_move_by(e->position.y, -table_sin(r->pitch) / 16);
    if (++r->smoke >= 2) {
        r->smoke = 0;
        SpawnModelFx(0, &e->position, &HeroModelBank[POLAR_BOSS_SET_ENTRY]);
    }
    PolarSniperBoss boss{};
    // A hook that returns 0 may have written some fields, so the record is cleared again.
    if (!PolarSniperHooks.boss || !PolarSniperHooks.boss(&boss))
        boss = {};
    EngineRecord *machine = engine_of(boss.machine), *bear = engine_of(boss.bearBoss);
    // The machine is tested first, so touching both in one frame is a miss, and so is frame 60
    // even at the bear boss. Contact with box 0 also shifts the missile, which places the blast
    // there.
    if ((machine && PolarXZBoxToSphere(machine, e, 0)) || r->frames >= SNIPER_FLIGHT)
        miss(object, boss);
    else if (bear && PolarXZBoxToSphere(bear, e, 1))
        hit(object, boss);
}

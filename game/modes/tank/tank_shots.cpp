// The tank mode's moving hazards: the shots the weapons fire (laser bolt, flame, swirl, flubber
// blob and the trigger-made shell), the rockets, the lobbed bombs and the small explosions; the
// shared shot mover with its wall and edge bounces, and the look-ups of what a shot hits.
#include <cstring>

#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/modes/tank/tank.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subpool.h"
#include "game/core/ovlsection.h"
#include "sound/sound.h"

#include "game/modes/tank/tank_premap.inc"

// The last MoveTankShot bounced off an edge or a wall (its bounce sound).
OVL_MODE(tank) int32_t TankShotBounced;

namespace {

// The ranges are half-widths of boxes around a point, not radii. Height grows downwards with the
// floor at 0, so LOW_SHOT means 400 units above the floor.
constexpr int32_t HIT_RANGE = 270, PROP_RANGE = 224, PICKUP_RANGE = 255, LOW_SHOT = -400, BOMB_BOX = 384;
constexpr int32_t SFX_HIT = 1210, SFX_ROCKET_BLAST = 1085, SFX_PICKUP_HIT = 1208;
constexpr int32_t FX_PICKUP_HIT = 16, FX_ROCKET_TRAIL = 17, FX_SPLASH = 18, FX_BOUNCE = 9, FX_BLAST = 1;
// Sizes in bytes, with the NasExtension header included.
constexpr int32_t SHOT_RECORD = 72, BIG_RECORD = 1232;
constexpr int32_t BACK_STEPS = 64; // a shot made deep inside a wall steps back at most this often

// With count 3 and first 1240 the result is one of 1240, 1241 and 1242.
int32_t random_of(int32_t first, int32_t count) { return first + Random(count); }

void play_at(int32_t sound, const EngineRecord *e) { tank_play_at(sound, e); }

void play_on(int32_t sound, EngineRecord *e)
{
    if (e)
        PlaySfx(sound, (SfxInstance **)&e->sound_voice, nullptr, 4096, 7680, 0);
}

void stop_voice(EngineRecord *e)
{
    if (e && e->sound_voice)
        StopSfx((SfxInstance *)e->sound_voice);
}

// Returns null when the engine or its nth piece is missing, and then nothing has been changed.
SubObject *show(EngineRecord *e, int32_t n, int32_t entry, uint16_t frame)
{
    SubObject *s = e ? sub_nth(n, e->first_sub) : nullptr;
    if (!s)
        return nullptr;
    s->model = &HeroModelBank[entry];
    s->frame = frame;
    s->flags |= SUB_VISIBLE;
    return s;
}

// The object's main engine shows frame of entry; `more` further pieces of `more_frame`; with a
// shadow, a partner engine on the floor. 0 (the object killed) when a piece could not be had.
int32_t set_model(NasObject *o, int32_t entry, uint16_t frame, int32_t more, uint16_t more_frame, int32_t shadow)
{
    // On failure the object is already killed, so a caller that gets 0 must return without
    // touching it again. Piece 0 belongs to the main engine, and the extra pieces are numbered
    // from 1 to more.
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub || (more && eng_add_subs(e, more) < more)) {
        KillNAS(o);
        return 0;
    }
    e->flags |= ENG_VISIBLE;
    show(e, 0, entry, frame);
    for (int32_t k = 1; k <= more; k++)
        if (SubObject *s = show(e, k, entry, more_frame)) {
            s->rs.order = ROT_XYZ;
            s->rs.dirty = 1;
        }
    if (shadow) {
        // The shadow lies at height 0 under the object. The partner links go both ways, and
        // shadow_follow finds the shadow through the main engine's link.
        EngineRecord *s = AddExtEngine(o, 2);
        if (!s || o->error) {
            KillNAS(o);
            return 0;
        }
        s->flags |= ENG_VISIBLE;
        show(s, 0, TankShadowEntry, TankShadowFrame);
        s->position = {e->position.x, 0, e->position.z};
        e->partner = s;
        s->partner = e;
    }
    return 1;
}

TankShotData *add_record(NasObject *o, int32_t bytes)
{
    NasExtension *x = AllocExtension(o, bytes, TANK_EXT_DATA, nullptr);
    if (!x || o->error) {
        KillNAS(o);
        return nullptr;
    }
    // Only the bytes after the header are cleared, since wiping the header would destroy what
    // AllocExtension set up there.
    memset((uint8_t *)x + sizeof(NasExtension), 0, (size_t)bytes - sizeof(NasExtension));
    o->data_ext = x;
    TankShotData *d = (TankShotData *)x;
    // Zero is a valid hero number, so "no owner" has to be written as -1 after the clearing.
    d->owner = -1;
    return d;
}

void shadow_follow(NasObject *o, int32_t y)
{
    EngineRecord *e = o->first_engine, *s = e ? e->partner : nullptr;
    if (!s)
        return;
    s->position = {e->position.x, y, e->position.z};
    s->rs.angles.y = e->rs.angles.y;
    s->rs.dirty = 1;
}

void spin(EngineRecord *e, int32_t dx, int32_t dy, int32_t dz)
{
    // A full turn is 4096 units and the mask wraps the sum: 4000 + 150 gives 4150, which becomes
    // 54. Negative sums wrap the same way.
    e->rs.angles.x = (int16_t)((e->rs.angles.x + dx) & 4095);
    e->rs.angles.y = (int16_t)((e->rs.angles.y + dy) & 4095);
    e->rs.angles.z = (int16_t)((e->rs.angles.z + dz) & 4095);
    e->rs.dirty = 1;
}

int32_t outside_arena(int32_t x, int32_t z) { return x < 0 || x > TankArenaMaxX + 256 || z < 0 || z > TankArenaMaxZ + 256; }

// A shot ends: its voice stops, its end sound, its slot and the object.
void end_shot(NasObject *o, int32_t sound, int32_t at_shot)
{
    // The order matters: the voice, the sound position and the owner are all read from the object,
    // so the kill comes last. Without a record the owner is passed as -1.
    EngineRecord *e = o->first_engine;
    stop_voice(e);
    if (sound)
        PlaySfx(sound, nullptr, at_shot && e ? &e->position : nullptr, 4096, 7680, 0);
    const TankShotData *d = tank_shot_data(o);
    KillTankMainWeaponNas(o, d ? d->owner : -1);
}

// The laser, flame, swirl and flubber: move, bounce sound, end.
void fly(NasObject *o, int32_t damage, uint32_t spawn, int32_t effect, int32_t bounce_sound, int32_t bounce_count,
         int32_t on_voice, int32_t end_sound, int32_t end_at_shot)
{
    const int32_t r = MoveTankShot(o, damage, spawn, effect);
    EngineRecord *e = o->first_engine;
    // A shot that bounced and ended in the same frame plays only its end sound.
    if (TankShotBounced && r == 0) {
        const int32_t s = random_of(bounce_sound, bounce_count);
        if (on_voice)
            play_on(s, e);
        else
            play_at(s, e);
    }
    // MoveTankShot treats live == 1 as a newly made shot, so the flag may be cleared only after
    // the first move. It also has to happen before end_shot kills the object.
    if (TankShotData *d = tank_shot_data(o))
        d->live = 0;
    if (r)
        end_shot(o, end_sound, end_at_shot);
}

// The flubber's and the shell's gravity: 1 when it bounced this frame.
int32_t fall(EngineRecord *e, TankShotData *d, int32_t floor, int32_t bounce_y, int32_t bounce_v)
{
    // Speed is added before position, 12 units more each frame. The bounce puts the object back at
    // bounce_y instead of on the floor, with a fixed new speed, so every bounce after the first
    // has the same height.
    d->velY += 12;
    e->position.y += d->velY;
    if (e->position.y < floor)
        return 0;
    e->position.y = bounce_y;
    d->velY = bounce_v;
    return 1;
}

void explode_rocket(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    // The position is copied because the blast sound is started after KillNAS, when the engine can
    // no longer be relied on.
    const LongVector at = e->position;
    CreateNAS(at.x, at.y, at.z, TANK_EXPLOSION_TYPE, NAS_CREATE_DEFAULT);
    stop_voice(e);
    KillNAS(o);
    PlaySfx(SFX_ROCKET_BLAST, nullptr, &at, 4096, 7680, 0);
}

void bomb_blast(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    const LongVector at = e->position;
    static const int32_t Blasts[4] = {1168, 1168, 1169, 1169};
    PlaySfx(Blasts[Random(4)], nullptr, &at, 4096, 7680, 0);
    TankSpawnBit1605(&at, FX_BLAST);
    KillNAS(o);
}

int32_t in_bomb_box(int32_t h, int32_t x, int32_t z, int32_t rz)
{
    const EngineRecord *he = Heroes[h].model_engine;
    if (!he)
        return 0;
    // The differences are taken in 64 bits so that far apart coordinates cannot overflow. The x
    // half-width is fixed, while the caller picks the one for z.
    const int64_t dx = (int64_t)he->position.x - x, dz = (int64_t)he->position.z - z;
    return dx >= -BOMB_BOX && dx <= BOMB_BOX && dz >= -rz && dz <= rz;
}

DbaseEntry *map_model()
{
    // Null when no level records are loaded, the variant is out of range or the entry is not a
    // usable bank index; entry 0 counts as none.
    const int32_t v = GameInfoState.LevelVariant;
    if (!LevelRecs || v < 0 || v >= LevelRecordCount)
        return nullptr;
    const int32_t e = LevelRecs[v].map_entry;
    return e > 0 && e < HeroModelCount ? &HeroModelBank[e] : nullptr;
}

} // namespace

TankShotData *tank_shot_data(NasObject *object)
{
    return object ? (TankShotData *)FindExtension(object, TANK_EXT_DATA) : nullptr;
}

// --- Look-ups -------------------------------------------------------------------------------

int32_t TankRocketFindHero(int32_t x, int32_t z, int32_t r)
{
    // The lowest-numbered hero in the box wins, not the nearest, and the shooter is not left out.
    // The x limit is inclusive and the z limit is not: with r 270, a dx of 270 hits and a dz of
    // 270 misses.
    for (int32_t h = 0; h < 4; h++) {
        if (!tank_hero_present(h))
            continue;
        const LongVector &p = Heroes[h].model_engine->position;
        const int64_t dx = (int64_t)x - p.x, dz = (int64_t)z - p.z;
        if (dx >= -r && dx <= r && dz > -r && dz < r)
            return h;
    }
    return -1;
}

NasObject *TankRocketNear(int32_t x, int32_t z) { return FindTankObjectNear(x, z, PROP_RANGE); }

void TankRocketKillCell(int32_t x, int32_t z) { KillTankMapCell(x, z); }

// Destroys at most one pick-up per call. The shot and rocket movers ignore the result, so a
// pick-up does not stop them.
int32_t MissileCollideWithPickup(EngineRecord *engine)
{
    if (!engine)
        return 0;
    for (NasObject *&p : PU_TA_list) {
        if (!p || !p->first_engine)
            continue;
        const LongVector &a = p->first_engine->position, &b = engine->position;
        const int64_t dx = (int64_t)a.x - b.x, dy = (int64_t)a.y - b.y, dz = (int64_t)a.z - b.z;
        if (dx < -PICKUP_RANGE || dx > PICKUP_RANGE || dy < -PICKUP_RANGE || dy > PICKUP_RANGE ||
            dz < -PICKUP_RANGE || dz > PICKUP_RANGE)
            continue;
        // p is a reference to the list slot, so the object is kept in hit before the slot is
        // emptied. Emptying it before the kill means the list never holds a dead object.
        NasObject *hit = p;
        TankSpawnBit1605(&hit->first_engine->position, FX_PICKUP_HIT);
        play_at(SFX_PICKUP_HIT, engine);
        p = nullptr;
        KillNAS(hit);
        return 1;
    }
    return 0;
}

// --- The shot mover -------------------------------------------------------------------------

int32_t MoveTankShot(NasObject *object, int32_t damage, uint32_t spawnType, int32_t effectKind)
{
    // Cleared before any early return, so fly cannot see a bounce left over from another shot. The
    // function returns 0 while the shot flies, 1 when it has run out or has no record, and 2 when
    // it hit a hero or an object.
    TankShotBounced = 0;
    EngineRecord *e = object ? object->first_engine : nullptr;
    TankShotData *d = tank_shot_data(object);
    if (!e || !d)
        return 1;
    LongVector &p = e->position;
    int32_t result = 0;
    // In the metal arena a shot found inside a wall ends at once, unless it is new; a new one gets
    // the chance to back out below.
    if (tank_level() == TANK_LEVEL_METAL && GetSandbagValueTank(p.x, p.z) && d->live != 1) {
        TankShotBounce = 0;
        result = 1;
    } else {
        // A shot higher than 400 units passes over walls, and only the arena's edges turn it.
        const int32_t low = p.y >= LOW_SHOT;
        // Backs a new shot out along its own path until its next step is clear. A shot without
        // sideways speed is skipped, as stepping back would not move it.
        for (int32_t k = 0; d->live == 1 && k < BACK_STEPS && (d->velX || d->velZ); k++) {
            const int32_t nx = p.x + d->velX, nz = p.z + d->velZ;
            if (!outside_arena(nx, nz) && !(low && GetSandbagValueTank(nx, nz)))
                break;
            p.x -= d->velX;
            p.z -= d->velZ;
        }
        const int32_t ox = p.x, oz = p.z, nx = p.x + d->velX, nz = p.z + d->velZ;
        int16_t &yaw = e->rs.angles.y;
        // Mirrors the heading in x, so a yaw of 1024 becomes 3072. Only z advances this frame; x
        // stays put, which keeps the shot out of what it struck.
        auto flip_x = [&]() {
            d->velX = -d->velX;
            yaw = (int16_t)((4096 - yaw) & 4095);
            p.z = nz;
        };
        // The same for z: a yaw of 0 becomes 2048, and only x advances.
        auto flip_z = [&]() {
            d->velZ = -d->velZ;
            yaw = (int16_t)((2048 - yaw) & 4095);
            p.x = nx;
        };
        const int32_t wall = low ? GetSandbagValueTank(nx, nz) : 0;
        // Edges are tested before walls. TankShotBounce receives the old coordinate at an edge,
        // the wall value at a wall and 0 after a free move.
        if (nx < 0 || nx > TankArenaMaxX + 256) {
            TankShotBounce = ox;
            flip_x();
            TankShotBounced = 1;
        } else if (nz < 0 || nz > TankArenaMaxZ + 256) {
            TankShotBounce = oz;
            flip_z();
            TankShotBounced = 1;
        } else if (wall) {
            TankShotBounce = wall;
            TankShotBounced = 1;
            // The wall value packs a cell position, x in the high four bits and z in the low four,
            // in cells of 256 units. A value of 0x35 gives cx 768 and cz 1280.
            const int32_t cx = (wall & 0xF0) * 16, cz = (wall & 0x0F) * 256;
            const int32_t adz = oz - cz < 0 ? cz - oz : oz - cz, adx = ox - cx < 0 ? cx - ox : ox - cx;
            // Decides which side was struck. From x 700, z 1290 against the cell above, adx is 68
            // and adz 10, so the z step alone is tried: if that is blocked z flips, otherwise x
            // flips. With the larger offset in z, the x step is tried instead.
            if (adz < adx) {
                if (GetSandbagValueTank(ox, nz))
                    flip_z();
                else
                    flip_x();
            } else {
                if (GetSandbagValueTank(nx, oz))
                    flip_x();
                else
                    flip_z();
            }
        } else {
            TankShotBounce = 0;
            p.x = nx;
            p.z = nz;
        }
        e->rs.dirty = 1;

        MissileCollideWithPickup(e);
        const int32_t hit = TankRocketFindHero(p.x, p.z, HIT_RANGE);
        if (hit >= 0) {
            play_at(random_of(SFX_HIT, 4), e);
            // Only computer players in the swamp can dodge. The random draw comes last, so it is
            // made only when the other conditions hold; a skill of 16 succeeds in about half the
            // cases. The shot ends whether it was dodged or not.
            const int32_t dodge = tank_level() == TANK_LEVEL_SWAMP && !tank_human(hit) &&
                                  TA_players[hit].shieldDelay == 0 && HeroesAllOut == 0 &&
                                  Random(32) < tank_skill(hit);
            if (dodge)
                TankBotForceField[hit] = 1;
            else
                DamageTankHero(hit, hit == d->owner ? damage / 2 : damage);
            result = 2;
        } else if (TankRocketNear(p.x, p.z)) {
            // range counts moves, not distance: a range of 90 ends the shot on its ninetieth move
            // if nothing is struck earlier.
            result = 2;
        } else if (--d->range <= 0) {
            result = 1;
        }
    }
    // The object itself is left alive here. Killing it is the caller's job, and must follow when
    // the result is not 0.
    if (result) {
        if (effectKind)
            TankSpawnBit1605(&p, effectKind);
        if (spawnType)
            CreateNAS(p.x, p.y, p.z, spawnType, NAS_CREATE_DEFAULT);
    }
    return result;
}

// --- The shots ------------------------------------------------------------------------------

void InitLaserBitTA(NasObject *o)
{
    if (!set_model(o, TankEffectsEntry, TankLaserFrame, 1, TankLaserGlowFrame, 0))
        return;
    if (TankShotData *d = add_record(o, SHOT_RECORD))
        d->range = 90;
}

void PlotLaserBitTA(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    if (SubObject *glow = sub_nth(1, e->first_sub)) {
        glow->rs.angles.z = (int16_t)((glow->rs.angles.z + 50) & 4095);
        // The piece gets the opposite of the shot's yaw: 1000 gives 3096, and the two add up to a
        // full turn.
        glow->rs.angles.y = (int16_t)(-e->rs.angles.y & 4095);
        glow->rs.angles.x = 0;
        glow->rs.dirty = 1;
    }
    fly(o, 20, 0, 10, 1240, 3, 1, 1255, 1);
}

void InitFlamerBitTA(NasObject *o)
{
    if (!set_model(o, TankEffectsEntry, TankFlameFrame, 0, 0, 0))
        return;
    if (TankShotData *d = add_record(o, SHOT_RECORD))
        d->range = 63;
}

void PlotFlamerBitTA(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    spin(e, 0, 0, 150);
    // A puff every eighth game frame, placed before fly because the shot may be gone afterwards.
    if ((GameFrameCount & 7) == 0)
        TankSpawnBit1605(&e->position, 2);
    fly(o, 20, TANK_EXPLOSION_TYPE, 12, 1249, 3, 1, 1252, 0);
}

void InitSwirlyTA(NasObject *o)
{
    if (!set_model(o, TankEffectsEntry, TankSwirlFrame, 2, TankSwirlBitFrame, 0))
        return;
    if (TankShotData *d = add_record(o, BIG_RECORD))
        d->range = 135;
}

void PlotSwirlyTA(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    spin(e, 380, 280, 180);
    // Just the first of the two extra pieces gets a spin of its own on top of the engine's.
    if (SubObject *s = sub_nth(1, e->first_sub)) {
        s->rs.angles.x = (int16_t)((s->rs.angles.x + 70) & 4095);
        s->rs.angles.y = (int16_t)((s->rs.angles.y + 140) & 4095);
        s->rs.angles.z = (int16_t)((s->rs.angles.z + 210) & 4095);
        s->rs.dirty = 1;
    }
    fly(o, 20, TANK_EXPLOSION_TYPE, 13, 1243, 3, 0, 1254, 1);
}

void InitFlubberTA(NasObject *o)
{
    if (!set_model(o, TankEffectsEntry, TankFlubberFrame, 0, 0, 1))
        return;
    if (TankShotData *d = add_record(o, BIG_RECORD)) {
        d->range = 75;
        // A negative speed is upwards, so the blob rises a little before it falls.
        d->velY = -30;
    }
}

void PlotFlubberTA(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    TankShotData *d = tank_shot_data(o);
    if (!e || !d)
        return;
    spin(e, 85, 0, 0);
    // From -160 with speed -60 the blob climbs to -280, is back at -160 on the ninth frame and
    // reaches -100 on the tenth, where it bounces again.
    if (fall(e, d, -100, -160, -60)) {
        // The swamp is wet everywhere; the desert is wet only with tank_crystal set and a non-zero
        // look-up at this spot.
        const int32_t wet = tank_level() == TANK_LEVEL_SWAMP ||
                            (tank_level() == TANK_LEVEL_DESERT && tank_crystal() &&
                             GetSandbagValueMiss(e->position.x, e->position.z));
        play_on(wet ? random_of(1271, 4) : random_of(1234, 6), e);
        TankSpawnBit1605(&e->position, wet ? FX_SPLASH : FX_BOUNCE);
    }
    // Must come before fly, which may kill the object together with its shadow.
    shadow_follow(o, 0);
    fly(o, 30, TANK_EXPLOSION_TYPE, 11, 1246, 3, 0, 1253, 1);
}

// The trigger-made shell has no record of its own here: a zero one, so it falls, bounces and
// ends after its first frame.
void InitShell(NasObject *o)
{
    if (!set_model(o, TankEffectsEntry, TankShotFrame, 0, 0, 1))
        return;
    add_record(o, SHOT_RECORD);
}

void PlotShell(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    TankShotData *d = tank_shot_data(o);
    if (!e || !d)
        return;
    if (fall(e, d, 1, -84, -84))
        TankSpawnBit1605(&e->position, FX_BOUNCE);
    shadow_follow(o, 0);
    const int32_t r = MoveTankShot(o, 60, TANK_EXPLOSION_TYPE, 4);
    // The shell ends through KillNAS and not end_shot, so no owner's weapon slot is involved. The
    // record is written while the object still exists.
    d->live = 0;
    if (!r)
        return;
    static const int32_t Ends[4] = {1168, 1168, 1169, 1169};
    play_at(Ends[Random(4)], e);
    KillNAS(o);
}

// --- Rockets, bombs, explosions -------------------------------------------------------------

void InitRocketTA(NasObject *o)
{
    if (!set_model(o, TankGunEntry, TankRocketFrame, 0, 0, 0))
        return;
    // range stays 0 and is not read for rockets; they fly until they strike something or leave the
    // arena.
    add_record(o, SHOT_RECORD);
}

void PlotRocketTA(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    TankShotData *d = tank_shot_data(o);
    if (!e || !d)
        return;
    const int32_t boss = tank_level() == TANK_LEVEL_BOSS;
    // The next position is tested before the rocket moves, so it explodes at its last free spot
    // and not inside the obstacle.
    const int32_t nx = e->position.x + d->velX, nz = e->position.z + d->velZ;
    const int32_t z_out = boss ? nz < 0 || nz > 4735 : nz < 0 || nz > TankArenaMaxZ + 255;
    if (nx < 0 || nx >= TankArenaMaxX + 256 || TankRocketNear(nx, nz) || z_out) {
        explode_rocket(o);
        return;
    }
    // The boss level lets rockets fly on to z 4735, and the wall look-up is skipped there beyond
    // the arena's maximum.
    const int32_t tested = !boss || (nx <= TankArenaMaxX && nz <= TankArenaMaxZ);
    if (tested && GetSandbagValueTank(nx, nz)) {
        const int32_t level = tank_level();
        // Jungle and boss walls can hold an object in the map cell, which the rocket destroys. The
        // debris effect reads the position of that object, so it has to be made before the cell is
        // cleared.
        if ((level == TANK_LEVEL_JUNGLE || boss) && nz < TankArenaMaxZ && GetTankMapCell(nx, nz)) {
            NasObject *rock = GetTankMapCell(nx, nz);
            if (rock->first_engine) {
                DbaseEntry *m = map_model();
                if (NasObject *fx = TankSpawnBit1605Nas(&rock->first_engine->position, 0))
                    if (fx->first_engine && fx->first_engine->first_sub && m)
                        fx->first_engine->first_sub->model = m;
            }
            TankRocketKillCell(nx, nz);
        }
        explode_rocket(o);
        return;
    }
    e->position.x = nx;
    e->position.z = nz;
    MissileCollideWithPickup(e);
    for (int32_t h = 0; h < 4; h++) {
        // The owner is skipped, so a rocket does not hurt the hero who fired it.
        if (h == d->owner || !tank_hero_present(h))
            continue;
        const LongVector &p = Heroes[h].model_engine->position;
        const int64_t dx = (int64_t)nx - p.x, dz = (int64_t)nz - p.z;
        if (dx < -HIT_RANGE || dx > HIT_RANGE || dz <= -HIT_RANGE || dz >= HIT_RANGE)
            continue;
        int32_t amount = 60;
        if (boss && d->owner >= 0) {
            const int32_t b = GameInfoState.LevelTuning[TANK_LEVEL_BOSS];
            // Integer steps throughout: a tuning of 16 gives 3040 >> 5 = 95, then 5700 + 600 =
            // 6300, and finally 63 damage.
            amount = ((b * 190 >> 5) * 60 + 600) / 100;
        }
        DamageTankHero(h, amount);
        explode_rocket(o);
        return;
    }
    d->live = 0;
    if ((GameFrameCount & 1) == 0)
        TankSpawnBit1605(&e->position, FX_ROCKET_TRAIL);
}

// No record is added here, and PlotLobber_TA kills a bomb without one, so whoever launches the
// bomb must attach the record before its first plot.
void InitLobber_TA(NasObject *o) { set_model(o, TankEffectsEntry, TankShotFrame, 0, 0, 1); }

void PlotLobber_TA(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    TankShotData *d = tank_shot_data(o);
    if (!e || !d) {
        KillNAS(o);
        return;
    }
    LongVector &p = e->position;
    p.x += d->velX;
    p.z += d->velZ;
    d->velY += 12;
    p.y += d->velY;
    // The bomb flies while it rises or is still above -259: falling at -300 it goes on, at -250 it
    // lands. In the boss level, passing z 4096 ends the flight at any height.
    const int32_t flying = (d->velY < 1 || p.y < -259) && (tank_level() != TANK_LEVEL_BOSS || p.z <= 4096);
    if (flying) {
        for (int32_t h = 0; h < 4; h++) {
            // Another hero within the box sets the bomb off in the air. The owner cannot do so,
            // but the inner loop then hurts everyone in the slightly deeper box, the owner
            // included.
            if (h == d->owner || !tank_hero_present(h) || !in_bomb_box(h, p.x, p.z, BOMB_BOX - 1))
                continue;
            for (int32_t k = 0; k < 4; k++)
                if (in_bomb_box(k, p.x, p.z, BOMB_BOX))
                    DamageTankHero(k, 60);
            stop_voice(e);
            play_at(random_of(SFX_HIT, 4), e);
            bomb_blast(o);
            return;
        }
        d->live = 0;
        // Over a wall the shadow is lifted by 256 to lie on top of it.
        shadow_follow(o, GetSandbagValueTank(p.x, p.z) ? -256 : 0);
        return;
    }
    p.y = -260;
    // The hook may be null. It is called while the bomb still exists, because bomb_blast kills it.
    if (tank_level() == TANK_LEVEL_BOSS && d->owner >= 0 && TankBombToBoss)
        TankBombToBoss(o);
    // On landing only the lowest-numbered hero in the box is hurt, and here the owner counts too.
    for (int32_t h = 0; h < 4; h++)
        if (tank_hero_present(h) && in_bomb_box(h, p.x, p.z, BOMB_BOX - 1)) {
            DamageTankHero(h, 60);
            stop_voice(e);
            play_at(random_of(SFX_HIT, 4), e);
            break;
        }
    bomb_blast(o);
}

void InitShellExplosion(NasObject *o) { set_model(o, TankGunEntry, TankExplosionFrame, 0, 0, 0); }

void PlotShellExplosion(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    SubObject *s = e ? e->first_sub : nullptr;
    if (!s) {
        KillNAS(o);
        return;
    }
    // One frame per call, and the kill comes once the last frame is passed: if it lies 7 above the
    // first, the eighth call removes the object.
    s->frame++;
    if (s->frame > TankExplosionLast)
        KillNAS(o);
}

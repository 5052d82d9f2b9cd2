// The flight's boss (0x1C02): it rides the map scene's path 2 ahead of the heroes, waiting for
// them while they are far behind, and reacts to its path's events: it fires homing missiles
// (0x1C04), drops mines (0x1C05), meets its end (the heroes climb and stop firing) and shrinks
// away. The missiles and the mines.
#include <cstdlib>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/finalboss/k7z.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/anim.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/finalboss/finalboss_premap.inc"

// Runs the boss, its missiles and its mines as Init and Plot pairs: Init sets the model, frame and
// starting words, Plot advances the object by one frame. Each frame the boss moves along its path,
// then the event of the key it has reached switches it between cruising, missiles and mines.
// Weapons made by fire run on their own, find the heroes through Heroes and take health through
// strike; mines also search QXVLasers. State lives in each object's general words, whose meaning
// depends on the object's type, so an accessor must match the type.
OVL_MODE(k7z) int32_t QXVBossPathPos, QXVSparkAlpha;

namespace {

constexpr int32_t PATH = 2;
constexpr int32_t SFX_END = 697, SFX_BURST = 741;
const int16_t MissileSfx[4] = {675, 676, 677, 678};
const int16_t PassSfx[4] = {667, 668, 669, 670};
const int16_t NitroHitSfx[4] = {679, 680, 681, 682};
const int16_t MineSfx[4] = {1009, 1010, 1011, 1012};

// The boss's words: path time, state (0 cruising, 1 missiles, 2 mines), the two countdowns.
int32_t &path_time(NasObject *o) { return o->general[1].i[0]; }
int32_t &boss_state(NasObject *o) { return o->general[1].i[1]; }
int16_t &missile_count(NasObject *o) { return o->general[2].s[0]; }
int16_t &mine_count(NasObject *o) { return o->general[2].s[1]; }
// A missile's or mine's words: its target hero, its state, its age.
int32_t &target_of(NasObject *o) { return o->general[1].i[0]; }
int32_t &state_of(NasObject *o) { return o->general[1].i[1]; }
int16_t &smoke_count(NasObject *o) { return o->general[2].s[0]; }

int32_t read32(const uint8_t *p) { return (int32_t)(p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24); }

// The boss's own animation: its body's frame, held (a stand-in: the disc's script isn't known
// here).
const uint16_t BossSteps[3] = {0x0004, K7ZNitroBossFrame, ACMD_RESTART};
const AnimLabel BossAnimList[3] = {{BossSteps}, {nullptr}, {.index = 0}};
const ScriptInit QXVBossScriptInit = {BossSteps, BossAnimList, ANIM_SET1};

// The key after `key`, or the one before it when it holds (false when there is none): the
// neighbour whose direction the boss faces.
bool key_neighbour(const uint8_t *track, const uint8_t *key, const uint8_t **older, const uint8_t **newer)
{
    // A held key doesn't lead to the next one, so its direction comes from the key before. Keys
    // start 76 bytes into the track, so a held first key gives none.
    if ((uint32_t)read32(key + 20) & KEY_HOLD) {
        if (key - PATH_KEY_BYTES < track + 76)
            return false;
        *older = key - PATH_KEY_BYTES;
        *newer = key;
        return true;
    }
    // The key it interpolated toward lies in the block (the scene's lookup checked it).
    *older = key;
    *newer = key + PATH_KEY_BYTES;
    return true;
}

// The event of the key the path time has reached (0 none).
int32_t current_event(int32_t time)
{
    // The event is the top 16 bits of the word at byte 20: 0x00040000 is event 4. Path time
    // carries 8 fraction bits, hence the shift. The same event comes back each frame until the
    // lookup lands on another key.
    const uint8_t *track = path_get(PATH);
    const uint8_t *key = track ? key_find(track, time >> 8) : nullptr;
    return key ? (int32_t)((uint32_t)read32(key + 20) >> 16) : 0;
}

bool harmless() { return (GameInfoState.CheatFlags & K7Z_NO_HARM) != 0; }

void strike(int32_t hero)
{
    // A hero still in QXV_ACT_HIT loses nothing, so repeated contact costs health once per such
    // action. Health stops at 0: 30 taken from 20 leaves 0.
    HeroSlot &h = Heroes[hero];
    if (h.action == QXV_ACT_HIT)
        return;
    const int32_t d = qxv_damage_small(k7z_tweak());
    h.health = (int16_t)(h.health - d < 0 ? 0 : h.health - d);
    SetHeroAction(hero, QXV_ACT_HIT);
}

// In team play a hero 0 who is out doesn't end the chase; the missile flies on, though its hit
// test ignores that hero. False also guarantees the target's model_engine, which PlotNitroMissile
// then uses without a check.
bool target_gone(int32_t hero)
{
    return (hero == 0 && !k7z_teams() && (Heroes[0].status & HERO_OUT)) || qxv_heroes_gone() ||
           !Heroes[hero & 1].model_engine;
}

void burst_at(const LongVector &p, int32_t kind) { SpawnModelFx(kind, &p, &HeroModelBank[K7ZModelSet]); }

// A weapon of the boss at it, aimed at hero 0 and, in team play, hero 1 (unless out).
void fire(NasObject *boss, uint32_t type)
{
    const LongVector &p = boss->first_engine->position;
    for (int32_t k = 0; k < (k7z_teams() ? 2 : 1); k++) {
        if (Heroes[k].status & HERO_OUT)
            continue;
        if (NasObject *o = CreateNAS(p.x, p.y, p.z, type, NAS_CREATE_DEFAULT))
            target_of(o) = k;
    }
}

} // namespace

int32_t qxv_turn_toward(int32_t angle, int32_t to, int32_t part)
{
    // The add, mask and subtract bring the difference into -2048..2047, so the turn takes the
    // short way round. From 100 to 4000 with part 8 the difference is -196 and the step -24,
    // giving 76. Differences smaller than part divide to 0, so the angle may rest slightly off.
    return (angle + ((((to - angle) + 2048) & 0xfff) - 2048) / part) & 0xfff;
}

// The result is older minus newer, so it points back along the path, just as the missile's dx and
// dz point from target to missile. Keys at the same place give false, and the boss keeps its
// angles.
bool qxv_path_way(const uint8_t *track, const uint8_t *key, LongVector *way)
{
    const uint8_t *older, *newer;
    if (!track || !key || !key_neighbour(track, key, &older, &newer))
        return false;
    *way = {read32(older) - read32(newer), read32(older + 4) - read32(newer + 4), read32(older + 8) - read32(newer + 8)};
    return way->x || way->y || way->z;
}

void InitNitroBoss(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    e->first_sub->model = &HeroModelBank[K7ZModelSet];
    e->first_sub->frame = K7ZNitroBossFrame;
    e->rs.scale = {6192, 6192, 6192};
    e->rs.scale_on = 1;
    e->rs.order = ROT_ZYX;
    if (!ScriptCursorFirst(o, &QXVBossScriptInit) || o->error) {
        KillNAS(o);
        return;
    }
    RunNasAnim(o);
    ResetHeroGlobals();
    BossState.health = 255;
    QXVBossPathPos = 0;
    o->spare = 0;
    // 12800 >> 8 starts the boss at path time 50. It is put straight onto that point below, while
    // later frames only ease toward the path.
    path_time(o) = 12800;
    boss_state(o) = 0;
    missile_count(o) = mine_count(o) = 0;
    const uint8_t *track = path_get(PATH);
    LongVector at;
    if (track && key_interp_pos(track, path_time(o) >> 8, &at))
        e->position = at;
}

void QXVBossFollowPath(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !qxv_level_running())
        return;
    EngineRecord *ref = Heroes[qxv_reference_hero()].model_engine;
    // Path time stands still while the reference hero is more than 8191 away in z, which is how
    // the boss waits. Nearer, it gains 1024, or 4 whole units, a frame; with the heroes gone it
    // runs on at any distance.
    if (qxv_heroes_gone())
        path_time(o) += QXVSpeedScale;
    else if (ref && std::abs(ref->position.z - e->position.z) <= 8191)
        path_time(o) += 1024;
    const uint8_t *track = path_get(PATH);
    LongVector to;
    const uint8_t *key = track ? key_interp_pos(track, path_time(o) >> 8, &to) : nullptr;
    if (!key)
        return;
    // Closes a sixteenth of the gap each frame, so the boss trails its path point smoothly: a gap
    // of 160 shrinks by 10. Gaps under 16 divide to 0 and stay.
    e->position.x += (to.x - e->position.x) / 16;
    e->position.y += (to.y - e->position.y) / 16;
    e->position.z += (to.z - e->position.z) / 16;
    LongVector way;
    if (qxv_path_way(track, key, &way)) {
        e->rs.angles.y = (int16_t)qxv_turn_toward(e->rs.angles.y, get_angle(way.x, way.z), 8);
        const int32_t climb = get_angle(way.y, mode_xz_distance(way.x, way.z));
        e->rs.angles.x = (int16_t)qxv_turn_toward(e->rs.angles.x, -climb, 8);
    }
    e->rs.dirty = 1;
}

void PlotNitroBoss(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    // The burst and the sound read e->position, so they come before KillNAS; clearing K7ZBossNas
    // keeps it from pointing at a killed object.
    if (BossState.status & K7Z_FIGHT_OVER) {
        burst_at(e->position, QXV_FX_BURST);
        PlaySfx(SFX_BURST, nullptr, &e->position, 4096, 7680, 0);
        KillNAS(o);
        K7ZBossNas = nullptr;
        return;
    }
    QXVBossFollowPath(o);
    const int32_t event = current_event(path_time(o));
    switch (boss_state(o)) {
    case 1:
    case 2:
        // Firing missiles (1) or dropping mines (2); the path's end and its back-to-cruising
        // event only return the boss to cruising, where the end's effects come a frame later.
        if (boss_state(o) == 1 && missile_count(o)-- < 0) {
            // The count is tested before it is lowered, so a reset to 30 runs through 0 to -1 and
            // the next missile comes 32 frames later; mines, reset to 3, come every 5 frames. The
            // state is tested first, so only the active weapon's count runs.
            fire(o, QXV_NITRO_MISSILE_TYPE);
            missile_count(o) = 30;
        } else if (boss_state(o) == 2 && mine_count(o)-- < 0) {
            fire(o, QXV_NITRO_MINE_TYPE);
            mine_count(o) = 3;
        }
        if (event == 4) {
            QXVBossDead = 1;
            boss_state(o) = 0;
        } else if (event == 3) {
            boss_state(o) = 0;
        }
        break;
    default:
        if (event == 1) {
            boss_state(o) = 2;
        } else if (event == 2) {
            boss_state(o) = 1;
        } else if (event == 4) {
            // Repeats every frame while event 4 is current. QXVBossPathPos, 0 since init, is the
            // latch that lets the end sound play only once.
            QXVBossDead = 1;
            QXVBossHitTimer = 1;
            QXVSparkAlpha = 1024;
            if (!QXVBossPathPos) {
                PlaySfx(SFX_END, nullptr, &e->position, 4096, 7680, 0);
                QXVBossPathPos = 1;
            }
        } else if (event == 5) {
            // Repeats while event 5 is current: from 6192 the scale is 48 after 8 frames and 0
            // after the 9th, where the clamp holds it.
            const int32_t s = e->rs.scale.x - 768 < 0 ? 0 : e->rs.scale.x - 768;
            e->rs.scale = {s, s, s};
            e->rs.dirty = 1;
        }
        break;
    }
    RunNasAnim(o);
}

void InitNitroMissile(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    e->first_sub->model = &HeroModelBank[K7ZModelSet];
    e->first_sub->frame = K7ZNitroMissileFrame;
    e->rs.order = ROT_ZYX;
    target_of(o) = 0;
    state_of(o) = 0;
    smoke_count(o) = 1;
    PlaySfx(MissileSfx[Random(4)], nullptr, &e->position, 4096, 7680, 0);
}

int32_t qxv_missile_state(NasObject *o) { return o ? state_of(o) : 0; }

void PlotNitroMissile(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    const int32_t t = target_of(o) & 1;
    if (!e) {
        KillNAS(o);
        return;
    }
    if (target_gone(t)) {
        qxv_smoke_at(e->position.x, e->position.y, e->position.z);
        KillNAS(o);
        return;
    }
    // Starting from 1, the first puff comes on the second frame; the reset to 2 then gives one
    // every third frame.
    if (smoke_count(o)-- == 0) {
        qxv_smoke_at(e->position.x, e->position.y, e->position.z);
        smoke_count(o) = 2;
    }
    const LongVector &h = Heroes[t].model_engine->position;
    if (state_of(o) == 0) {
        const int32_t dx = e->position.x - h.x, dz = e->position.z - h.z;
        const int32_t yaw = get_angle(dx, dz) & 0xfff;
        const int32_t flat = mode_xz_distance(dx, dz);
        // Y grows downward, so the 256 aims above the hero's position, at the same point the hit
        // test measures to.
        const int32_t pitch = get_angle(h.y - e->position.y - 256, flat) & 0xfff;
        e->rs.angles.y = (int16_t)yaw;
        e->rs.angles.x = (int16_t)pitch;
        // Sines are scaled to 4096, so the step is at most 4096 * 55 >> 10 = 220 units. The level
        // step isn't shortened by the pitch, so climbing or diving adds to the speed.
        e->position.x -= (table_sin(yaw) * 55) >> 10;
        e->position.z -= (table_cos(yaw) * 55) >> 10;
        e->position.y += (table_sin(pitch) * 55) >> 10;
        // Once past the hero in z the missile stops homing for good. The hit test below still runs
        // in this frame, but state 1 has none, so this is the last chance to strike.
        if (e->position.z < h.z) {
            state_of(o) = 1;
            PlaySfx(PassSfx[Random(4)], nullptr, &e->position, 4096, 7680, 0);
        }
        const int64_t ddx = (int64_t)e->position.x - h.x, ddy = (int64_t)e->position.y - (h.y - 256),
                      ddz = (int64_t)e->position.z - h.z;
        // 0x3ffff is 512 * 512 - 1, so a hit needs a distance under 512; 64-bit differences keep
        // the squares from overflowing.
        if (!(Heroes[t].status & (HERO_OUT | HERO_WINNER)) && ddx * ddx + ddy * ddy + ddz * ddz <= 0x3ffff) {
            burst_at(e->position, QXV_FX_BURST);
            if (!harmless()) {
                PlaySfx(NitroHitSfx[Random(4)], nullptr, &e->position, 4096, 7680, 0);
                strike(t);
            }
            KillNAS(o);
        }
    } else {
        e->position.x -= (table_sin(e->rs.angles.y) * 55) >> 10;
        e->position.z -= (table_cos(e->rs.angles.y) * 55) >> 10;
        if (e->position.z < h.z - 4096)
            KillNAS(o);
    }
    e->rs.dirty = 1;
}

void InitNitroMine(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    e->first_sub->model = &HeroModelBank[K7ZModelSet];
    e->first_sub->frame = K7ZNitroMineFrame;
    e->rs.order = ROT_ZYX;
    e->rs.angles.x = (int16_t)Random(4096);
    e->rs.angles.y = (int16_t)Random(4096);
    e->rs.angles.z = (int16_t)Random(4096);
}

void PlotNitroMine(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !Heroes[0].model_engine) {
        KillNAS(o);
        return;
    }
    e->rs.angles.x = (int16_t)((e->rs.angles.x + 32) & 0xfff);
    e->rs.angles.y = (int16_t)((e->rs.angles.y + 32) & 0xfff);
    e->rs.dirty = 1;
    auto d2 = [&](const LongVector &p) {
        const int64_t dx = (int64_t)p.x - e->position.x, dy = (int64_t)p.y - e->position.y,
                      dz = (int64_t)p.z - e->position.z;
        return dx * dx + dy * dy + dz * dz;
    };
    int32_t guard = 0;
    // Lasers are tested before heroes, so a mine shot in the frame it would strike does no harm.
    // The reach is under 768 (0x8ffff is 768 * 768 - 1). Returning right after the kills matters:
    // the loop step would otherwise read group_next of a killed laser.
    for (NasObject *l = QXVLasers; l && guard < 1000; l = l->group_next, guard++)
        if (l->first_engine && d2(l->first_engine->position) <= 0x8ffff) {
            burst_at(l->first_engine->position, QXV_FX_LASER);
            burst_at(e->position, QXV_FX_MINE);
            KillNAS(l);
            KillNAS(o);
            return;
        }
    for (int32_t k = 0; k < (k7z_teams() ? 2 : 1); k++) {
        const HeroSlot &h = Heroes[k];
        if (!h.model_engine || (h.status & (HERO_OUT | HERO_WINNER)))
            continue;
        // Hero 0 is struck within 768, hero 1 only within 512. The return below spends the mine on
        // the first hero reached, so it never harms both.
        if (d2(h.model_engine->position) > (k == 0 ? 0x8ffff : 0x3ffff))
            continue;
        burst_at(e->position, QXV_FX_MINE);
        if (!harmless())
            strike(k);
        PlaySfx(MineSfx[Random(4)], nullptr, &e->position, 4096, 7680, 0);
        KillNAS(o);
        return;
    }
    // The heroes fly toward rising z, so a positive value means the mine has been passed. In team
    // play either hero getting more than 4596 beyond it removes it.
    const int32_t behind0 = Heroes[0].model_engine->position.z - e->position.z;
    const int32_t behind1 = k7z_teams() && Heroes[1].model_engine ? Heroes[1].model_engine->position.z - e->position.z : 0;
    if (behind0 > 4596 || behind1 > 4596)
        KillNAS(o);
}

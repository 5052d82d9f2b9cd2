// The ball phase's boss: it stands in hero record 3 on the far side of the arena, runs a
// fixed step program that raises and lowers the two missile slots and fires missiles, moves
// sideways by the pad word its controller writes, shoots a ring that throws balls back, and
// ends the fight when its health is gone. Also the phase's camera (camera mode 8).
#include <cstdlib>
#include <initializer_list>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/panel/panel.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/finalboss/k7z.h"
#include "game/modes/shared/mode_body.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/finalboss/finalboss_premap.inc"

// Rows read {kind, flag, frames}. Flag 1 lowers the slots, 2 raises them and 0 leaves them alone.
// The 99 row is a jump whose frames field is a row number, so rows 0 to 4 run once and rows 5 to
// 20 repeat; that number must follow when rows are added or removed.
const K7ZStep K7ZBossSteps[22] = {
    {0, 0, 360}, {10, 2, 120}, {4, 0, 120}, {0, 0, 30}, {0, 1, 300}, {10, 2, 60}, {4, 0, 180}, {0, 0, 30},
    {0, 1, 300}, {10, 2, 90},  {3, 0, 120}, {0, 0, 30}, {0, 1, 450}, {10, 2, 60}, {4, 0, 120}, {0, 0, 30},
    {0, 1, 300}, {10, 2, 90},  {3, 0, 120}, {0, 0, 30}, {0, 1, 300}, {99, 0, 5},
};

#define K7Z_BOSS_SKILLS 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, \
                        16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16
// Indexed by the tweak value, which must stay within 0 to 31. Skill falls from 32 at index 0 to 16
// from index 16 on, and a higher skill holds back fewer shots.
const int16_t K7ZBossAiSkill[32] = {K7Z_BOSS_SKILLS};
const int16_t K7ZBossAiSkillAlt[32] = {K7Z_BOSS_SKILLS};
#undef K7Z_BOSS_SKILLS

// Aim spread on a circle of 4096 units, read at 32 minus the skill: skill 32 gives 256, a
// sixteenth of a turn, and skill 16 gives 1280.
const int16_t K7ZAimAngles[32] = {256,  320,  384,  448,  640,  576,  640,  704,  768,  832,  896,
                                  960,  1152, 1088, 1152, 1216, 1280, 1344, 1408, 1472, 1664, 1600,
                                  1664, 1728, 1792, 1856, 1920, 1984, 2176, 2112, 2176, 2240};

OVL_MODE(k7z) int16_t K7ZBossStep, K7ZBossStepKind, K7ZBossStepFlag, K7ZBossStepTimer;
OVL_MODE(k7z) int16_t K7ZMissileCount, K7ZMissileDelay, K7ZBossShooting, K7ZBossAnimTimer, K7ZBossAimDelay;
OVL_MODE(k7z) int32_t K7ZBossClock;
OVL_MODE(k7z) uint16_t K7ZBossPad;

namespace {

constexpr int32_t SFX_SHOT = 706, SFX_GONE = 1414;
// A missile from slot i: launched when the raised slot holds one, else a new one.
void fire(int32_t i)
{
    K7ZSlot &slot = K7ZSlots[i];
    if (!slot.sub)
        return;
    const K7ZPillar &p = K7ZPillars[i];
    if (slot.state == K7Z_SLOT_UP) {
        if (slot.missile) {
            k7z_missile_launched(slot.missile) = 1;
            return;
        }
        if (NasObject *o = CreateNAS(p.x, slot.sub->y, p.z, K7Z_MISSILE_TYPE, NAS_CREATE_DEFAULT)) {
            k7z_missile_slot(o) = i;
            slot.missile = o;
        }
    } else if (!slot.missile) {
        if (NasObject *o = CreateNAS(p.x, slot.sub->y, p.z, K7Z_FIRST_MISSILE_TYPE, NAS_CREATE_DEFAULT)) {
            k7z_missile_slot(o) = i;
            slot.missile = o;
        }
    }
}

// Called on every update of a kind 10 row, yet creates nothing while the slot holds a missile. The
// type follows the slot state, so a slot that is still raising gets K7Z_FIRST_MISSILE_TYPE.
void load(int32_t i)
{
    K7ZSlot &slot = K7ZSlots[i];
    if (!slot.sub || slot.missile)
        return;
    const K7ZPillar &p = K7ZPillars[i];
    const uint32_t type = slot.state == K7Z_SLOT_UP ? K7Z_MISSILE_TYPE : K7Z_FIRST_MISSILE_TYPE;
    if (NasObject *o = CreateNAS(p.x, slot.sub->y, p.z, type, NAS_CREATE_DEFAULT)) {
        k7z_missile_slot(o) = i;
        slot.missile = o;
    }
}

// The boss's sideways speed by the pad, as the heroes' without pillars or the move flag.
int32_t boss_speed(int32_t speed, uint32_t pad)
{
    if (!(pad & (PAD_RIGHT | PAD_LEFT))) {
        K7ZHeroSpeed[K7Z_BOSS] = 0;
        // Without left or right the boss glides to a stop, and anything within 18 of zero becomes
        // 0 so that it can't swing past: 50, 32, 14, 0. K7ZHeroSpeed already reads 0 during the
        // glide.
        return speed > 18 ? speed - 18 : speed < -18 ? speed + 18 : 0;
    }
    const int32_t v = k7z_side_speed(speed, pad, 0);
    K7ZHeroSpeed[K7Z_BOSS] = (int16_t)v;
    return v;
}

} // namespace

void k7z_step_program()
{
    // A row stays in force for frames + 1 calls: one loads the timer, the next ones count it down,
    // and the call that finds it at 0 moves on. A 30 frame row lasts 31 updates.
    if (K7ZBossStepTimer != 0) {
        K7ZBossStepTimer--;
        return;
    }
    K7ZBossStep = (int16_t)(K7ZBossStep + 1);
    if (K7ZBossStep < 0 || K7ZBossStep >= 22)
        K7ZBossStep = 0;
    // The jump is resolved before the row is read, so K7ZBossStepKind gets the kind of the row
    // jumped to, not 99.
    if (K7ZBossSteps[K7ZBossStep].kind == 99)
        K7ZBossStep = K7ZBossSteps[K7ZBossStep].frames;
    const K7ZStep &row = K7ZBossSteps[K7ZBossStep];
    K7ZBossStepKind = row.kind;
    K7ZBossStepFlag = row.flag;
    K7ZBossStepTimer = row.frames;
    if (row.flag != 0) {
        const int16_t state = row.flag == 1 ? K7Z_SLOT_LOWERING : K7Z_SLOT_RAISING;
        K7ZSlots[0].state = state;
        K7ZSlots[2].state = state;
    }
}

void K7ZInitBoss()
{
    GameInfo &g = GameInfoState;
    InitBossHealthIcons();
    AiSkillTable = g.Teams ? K7ZBossAiSkillAlt : K7ZBossAiSkill;
    // All four records get the same skill, and the equal weight of 16 makes PickK7ZPlayer favour
    // nobody. With a tweak of 4 the skill is 28.
    if (g.GameKind & K7Z_BOSS_KIND) {
        const int32_t t = k7z_tweak();
        for (int32_t i = 0; i < 4; i++) {
            g.Handicap[i] = (uint8_t)t;
            AiPlayerSkill[i][0] = AiSkillTable[t];
            AiPlayerSkill[i][1] = 16;
        }
    }
    ResetHeroGlobals();
    HeroSlot &h = Heroes[K7Z_BOSS];
    if (EngineRecord *e = h.model_engine) {
        e->position = {K7ZHeroStarts[3].x, World_floor_level, K7ZHeroStarts[3].z};
        // Snaps the yaw to a quarter turn: 1921 + 127 masks to 2048, while 1920 + 127 is 2047 and
        // falls to 1024. It is taken from the position, which must be set first.
        const int16_t yaw = (int16_t)((get_angle(e->position.x, e->position.z) + 127) & 0xc00);
        e->rs.angles.y = yaw;
        if (h.motion) {
            h.motion->direction = (uint16_t)yaw;
            h.motion->facing_target = (uint16_t)yaw;
        }
        e->rs.order = ROT_XYZ;
        if (SubObject *body = e->first_sub) {
            body->model = &HeroModelBank[K7ZModelSet];
            body->frame = K7ZBossBody;
            body->flags |= SUB_VISIBLE;
        }
        FetchDefaultColBox(e, 0x50);
        K7ZHeroEngineUpdate(K7Z_BOSS);
        e->position.x = e->position.x < -2176 ? -2176 : e->position.x > 2176 ? 2176 : e->position.x;
        e->position.z = e->position.z < -2176 ? -2176 : e->position.z > 2176 ? 2176 : e->position.z;
        if (SubObject *piece = mode_nth_sub(e, 2)) {
            piece->model = &HeroModelBank[K7ZModelSet];
            piece->frame = K7ZBossPiece;
        }
        if (SubObject *ring = mode_nth_sub(e, 3)) {
            ring->model = &HeroModelBank[K7ZBoardSet];
            ring->frame = K7ZRingFrame;
            ring->flags &= ~SUB_VISIBLE;
        }
        e->rs.dirty = 1;
    }
    K7ZBossAnimTimer = 15;
    K7ZBossClock = 0;
    // With the timer at 0 and the step at -1, the first k7z_step_program call advances straight
    // onto row 0.
    K7ZBossStepTimer = 0;
    K7ZBossStep = -1;
    BossState.health = 255;
    CreateNAS(4, World_floor_level - 32, 0, K7Z_DEAD_WALL_TYPE, NAS_CREATE_DEFAULT);
    CreateNAS(5, World_floor_level - 32, 0, K7Z_DEAD_WALL_TYPE, NAS_CREATE_DEFAULT);
    CameraMode = CAM_MODE_FINAL_BOSS;
}

void K7ZUpdateBoss()
{
    if (BossState.status & K7Z_FIGHT_OVER)
        return;
    HeroSlot &h = Heroes[K7Z_BOSS];
    EngineRecord *e = h.model_engine;
    if (h.attack_cooldown > 0)
        h.attack_cooldown--;
    // Must come before the beaten branch, which clears the flags; the early return above then
    // keeps later updates from showing the boss again.
    if (e)
        e->flags |= ENG_VISIBLE;
    k7z_step_program();
    // The controller ORs its buttons in, so the last update's presses have to be cleared first.
    K7ZBossPad = 0;
    if (BossState.status & K7Z_BEATEN) {
        // Placed after the step program so that a row raising the slots can't win over the
        // lowering; kind 0 stops further missiles.
        K7ZBossStepFlag = 1;
        K7ZSlots[0].state = K7Z_SLOT_LOWERING;
        K7ZSlots[2].state = K7Z_SLOT_LOWERING;
        K7ZBossStepKind = 0;
        if (h.attack_cooldown == 0) {
            if (e) {
                e->flags = 0;
                PlaySfx(SFX_GONE, nullptr, &e->position, 4096, 7680, 0);
                SpawnModelFx(0, &e->position, &HeroModelBank[K7ZModelSet]);
            }
            BossState.status |= K7Z_FIGHT_OVER;
        }
    } else if (e && h.motion) {
        K7Z_HeroBot(&K7ZBossPad);
        if (k7z_decided())
            K7ZBossPad = 0;
        h.motion->speed = boss_speed(h.motion->speed, K7ZBossPad);
        if (K7ZBossPad & PAD_SQUARE) {
            h.attack_cooldown = 10;
            h.action_frame = 0;
            PlaySfx(SFX_SHOT, nullptr, &e->position, 4096, 7680, 0);
            K7ZBossShooting = 1;
        }
        if (K7ZBossShooting) {
            const int32_t k = h.action_frame;
            if (SubObject *r = mode_nth_sub(e, 3)) {
                // The ring grows over four updates: k from 0 to 3 gives scales 4096, 5632, 7168
                // and 8704, and the hit radius below goes 512, 704, 896 and 1088.
                const int32_t scale = (k * 1536 + 4096) & 0xfe00;
                r->frame = K7ZExplodeFrame;
                r->model = &HeroModelBank[K7ZModelSet];
                r->rs.scale = {scale, scale, scale};
                r->rs.scale_on = 1;
                r->rs.dirty = 1;
                r->cue = (int16_t)(k * 512 + 2048);
                r->flags |= 0x40008021u;
            }
            // A hit clears the cooldown of 10, so the controller may shoot again on the next
            // update; after a miss it has to wait.
            if (K7ZHeroRad2ObjectCollision(K7Z_BOSS, (k * 192 + 512) & 0x1fff))
                h.attack_cooldown = 0;
            h.action_frame = (int16_t)(k + 1);
            if (h.action_frame > 3) {
                K7ZBossShooting = 0;
                if (SubObject *r = mode_nth_sub(e, 3))
                    r->flags &= ~SUB_VISIBLE;
            }
        }
        K7Z_KeepInBounds(e);
        // The clock times 128 makes one full wave every 32 updates, and a sine of 4096 becomes a
        // hover of 30 units either way.
        e->position.y = World_floor_level - 128 + ((table_sin((K7ZBossClock * 128) & 0xfff) * 15) >> 11);
        e->position.x += h.motion->speed;
        const int32_t roll = -h.motion->speed;
        e->rs.angles.z = (int16_t)(e->rs.angles.z + angle_diff(e->rs.angles.z & 0xfff, roll & 0xfff) / 4);
        e->rs.dirty = 1;
    }
    if (!k7z_decided()) {
        switch (K7ZBossStepKind) {
        case 3:
            // The delay counts down only in kinds 3 and 4, so a remainder carries over into the
            // next firing row. Reloading it with 15 gives one shot every 16 updates.
            if (K7ZMissileDelay > 0) {
                K7ZMissileDelay--;
            } else {
                // Alternates the slots: count 0 fires slot 0, 1 fires slot 2, 2 fires slot 0
                // again. Kind 4 advances the same count once per pair.
                fire((K7ZMissileCount * 2) & 2);
                K7ZMissileDelay = 15;
                K7ZMissileCount++;
            }
            break;
        case 4:
            if (K7ZMissileDelay > 0) {
                K7ZMissileDelay--;
            } else {
                fire(0);
                fire(2);
                K7ZMissileDelay = 30;
                K7ZMissileCount++;
            }
            break;
        case 10:
            load(0);
            load(2);
            break;
        default:
            break;
        }
    }
    K7ZBossClock++;
    K7ZHeroBallCollision(K7Z_BOSS);
}

void K7ZCameraFollow(CameraRecord *camera)
{
    call_trace("K7ZCameraFollow");
    if (!camera)
        return;
    const uint8_t *path = path_get(99);
    const uint16_t s0 = Heroes[0].status;
    int32_t z;
    // Follows hero 0 until that hero has a result, then hero 1 in a team game while still in play;
    // otherwise the camera keeps its last place.
    if (!(s0 & HERO_RESULT_BITS))
        z = Heroes[0].model_engine ? Heroes[0].model_engine->position.z : 0;
    else if (k7z_teams() && k7z_in_play(1) && Heroes[1].model_engine)
        z = Heroes[1].model_engine->position.z;
    else
        return;
    LongVector a, b;
    if (!path || !key_interp_pos(path, 0, &a))
        return;
    // Bytes 4 to 7 hold the last key's time, low byte first. Both keys must resolve before the
    // camera is touched.
    const int32_t last = (int32_t)(path[4] | path[5] << 8 | path[6] << 16 | (uint32_t)path[7] << 24);
    if (!key_interp_pos(path, last, &b))
        return;
    int16_t angles[2];
    camera->view_x = camera->view_y = 0; // no offsets left from the flight's framing
    camera->distance = get_dist_angles(&b, &a, angles);
    camera->rs.angles.x = angles[0];
    camera->rs.angles.y = angles[1];
    camera->rs.dirty = 1;
    // Only the depth follows the hero. The angles come from the two keys alone, so the view
    // doesn't turn as the hero moves.
    camera->position = {a.x, a.y, a.z + z + 2560};
    camera->projection = 512;
}

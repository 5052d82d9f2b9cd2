// The four attacks of the common actions: spin (characters 1, 2), shoot (3, 4), whip (7, 8)
// and kick (the others), and the body hit they land on other heroes.
#include <cstdint>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/heroact.h"
#include "game/hero/heroact_local.h"
#include "game/hero/heroanim.h"
#include "game/hero/heromove.h"
#include "render/layer/navigate.h"
#include "game/objects/nas.h"
#include "render/layer/subobject.h"

using namespace heroact;

const uint16_t HeroSquashCycle[12] = {3686, 3839, 3993, 4146, 4300, 4453, 4608, 4453, 4300, 4146, 3993, 3839};
const uint16_t HeroSpinScale[12] = {4096, 3942, 3788, 3635, 3481, 3328, 3174, 3328, 3481, 3635, 3788, 3942};

const int16_t ThrowArcs[6][3] = {
    {20480, 20480, 20480}, {16384, 8192, 16384}, {6144, 4096, 6144}, {2048, 2560, 2048}, {512, 512, 512}, {0, 0, 0},
};

// The hit of an attack on the first hero its box 0x400 touches. cone: only a hero within 511
// of the attacker's direction, which is turned to face the attacker and pushed along that
// direction; otherwise the victim is pushed along the way from it to the attacker.
static void body_hit(int32_t hero, int32_t cone)
{
    const int32_t v = HeroTestBox(hero, 0x400);
    if (v < 0)
        return;
    HeroSlot &h = Heroes[hero], &victim = Heroes[v];
    if (victim.stun_timer != 0 || victim.flash_timer != 0 || !victim.motion || !h.motion)
        return;
    const LongVector &a_pos = h.model_engine->position, &v_pos = victim.model_engine->position;
    const int32_t a = get_angle(a_pos.x - v_pos.x, a_pos.z - v_pos.z);
    int32_t p = a;
    if (cone) {
        if (angle_diff_abs(h.motion->direction, a) > 511)
            return;
        victim.motion->direction = (uint16_t)(h.motion->direction ^ 2048);
        p = h.motion->direction;
    }
    HeroMotion *m = victim.motion;
    if (m->move_mode == 2 || m->move_mode == 3) {
        m->x_velocity -= (table_cos(p + 3072) * 3) >> 8;
        m->z_velocity -= (table_cos(p) * 3) >> 8;
    }
    m->push_direction = (uint16_t)p;
    m->push_speed = 48;
    HeroTakeHit(v, 0, hero, 0x8001, 1094);
}

// The shoot's flash on the ghost engine's first sub-object, from the model's point 0x40.
static void shoot_flash(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *ghost = h.ghost_engine, *e = h.model_engine;
    if (!ghost || !ghost->first_sub || !e || !h.model_part)
        return;
    LongVector point;
    if (!sub_find_point(e, h.model_part, 0x40, &point))
        return;
    ghost->position = e->position;
    if (h.action_frame < 0) {
        h.action_frame++;
        return;
    }
    SubObject *flash = ghost->first_sub;
    const int32_t row = h.action_frame < 5 ? h.action_frame : 5;
    if (ThrowArcs[row][0] == 0) {
        flash->flags &= ~SUB_VISIBLE;
        return;
    }
    flash->rs.scale = {ThrowArcs[row][0], ThrowArcs[row][1], ThrowArcs[row][2]};
    flash->x = point.x - e->position.x;
    flash->y = point.y - e->position.y;
    flash->z = point.z - e->position.z;
    flash->flags |= 0x20008000;
    flash->rs.dirty = 1;
    h.action_frame++;
}

static void enter_attack(int32_t hero, uint8_t may_move)
{
    HeroSlot &h = Heroes[hero];
    if (h.motion)
        h.motion->may_move = may_move;
    SetHeroSeq(hero, SEQ_ATTACK);
    attack_cooldown(h);
}

// The tests every attack's frame starts with; 1 when the action changed.
static int32_t attack_tests(int32_t hero)
{
    return result_switch(hero, 0) || jump_test(hero) || taunt_test(hero);
}

// The end every attack's frame shares: objects, kicks, the animation (and the flash).
static void attack_end(int32_t hero, int32_t range, int32_t flash)
{
    HeroHooks.Hero2ObjectCollision(hero, 2, 0x400, range);
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
    if (flash)
        shoot_flash(hero);
    HeroTestFall(hero);
}

void SetHeroSpin(int32_t hero)
{
    enter_attack(hero, 1);
    if (Heroes[hero].object)
        Heroes[hero].object->frame_lead = Heroes[hero].object->frame_half_width;
}

void HeroSpin(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion || attack_tests(hero))
        return;
    e->rs.angles.y = (int16_t)(e->rs.angles.y - 341);
    int32_t n = (e->rs.angles.y & 4095) / 341;
    if (n == 12)
        n = 0;
    e->rs.scale = {HeroSquashCycle[n], HeroSpinScale[n], HeroSquashCycle[n]};
    e->rs.dirty = 1;
    h.pose_flags |= POSE_NO_TURN | POSE_SCALED;
    body_hit(hero, 0);
    attack_end(hero, 0, 0);
}

void SetHeroWhip(int32_t hero) { enter_attack(hero, 0); }

void HeroWhip(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || !h.motion || attack_tests(hero))
        return;
    body_hit(hero, 0);
    attack_end(hero, 0, 0);
}

void SetHeroShoot(int32_t hero)
{
    enter_attack(hero, 0);
    Heroes[hero].action_frame = Heroes[hero].character == 3 ? -2 : 0;
}

void HeroShoot(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || !h.motion || attack_tests(hero))
        return;
    body_hit(hero, 1);
    attack_end(hero, 640, 1);
}

void SetHeroKick(int32_t hero) { enter_attack(hero, 0); }

void HeroKick(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || !h.motion || attack_tests(hero))
        return;
    body_hit(hero, 1);
    attack_end(hero, 640, 0);
}

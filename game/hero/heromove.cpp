// The heroes' default movement.
#include "game/hero/heromove.h"

#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/extra_calls.h"
#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "render/layer/xform.h"

// By character row: normal run, run while holding an object... (columns by speed gear).
const int16_t DefaultRunSpeeds[30] = {
    0, 0, 0,                                     // 0
    30, 45, 20, 30, 45, 20, 30, 45, 20, 30, 45, 20, // 1..4
    40, 45, 20, 40, 45, 20, 40, 45, 20, 40, 45, 20, // 5..8
    0, 0, 0,                                     // 9
};

// {take-off speed, top fall speed, gravity, rise slowing}.
const uint16_t DefaultJumpEnts[36] = {
    108, 114, 8, 10,                                                 // computer heroes
    108, 114, 8, 10, 108, 114, 8, 10, 108, 114, 8, 10, 108, 114, 8, 10, // 1..4
    72, 114, 10, 6, 72, 114, 10, 6, 72, 114, 10, 6, 72, 114, 10, 6,     // 5..8
};

enum : int32_t { BUTTON_TURN_LEFT = 0x0100, BUTTON_TURN_RIGHT = 0x0200, BUTTON_JUMP = 0x4000 };

// Turns the hero's pad into a direction, a speed and axis targets, which DefMoveHero then applies.
// Speed starts at 0 each step, so a hero without a held direction gets none. Angles count 4096 to
// a full turn.
void DefPreMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (!m)
        return;
    Pad &pad = Pads[hero];
    m->speed = 0;
    // Clearing the input sends a held hero through the branch without a direction below, which
    // zeroes both targets.
    if (h.hold_timer != 0) {
        pad.hero_held = 0;
        pad.game_pressed = 0;
    }
    if ((pad.status & PAD_CONNECTED) || (h.ai && h.ai->drive)) {
        if (pad.hero_held & PAD_DPAD) {
            m->direction = (uint16_t)(pad.stick_angle + 2048);
            if (m->may_move) {
                // The object lowers the gear before the cap at 2, so gear 3 with an object still
                // runs in column 2. For character 1, gear 1 gives 45, with an object 30, and with
                // power-up 19 it gives 45 + 20 = 65.
                int32_t gear = m->speed_gear;
                if (gear != 0 && h.held_object)
                    gear--;
                int32_t base = extra_call_like(hero, h.character);
                if (base < 0 || base > 9)
                    base = 0; // a character outside the table's rows runs nowhere
                if (gear > 2)
                    gear = 2;
                const int16_t *row = HeroHooks.RunSpeeds + base * 3;
                int32_t s = row[gear];
                if (h.powerup == 19)
                    s += row[2];
                // These modes move by velocity per axis, so the speed is split here. Flipping bit
                // 2048 is half a turn: direction 0 aims at negative z, the same way the default
                // mode moves.
                if (m->move_mode == 2 || m->move_mode == 3) {
                    m->x_target = (table_cos(m->direction + 1024) * s) >> 12;
                    m->z_target = (table_cos(m->direction ^ 2048) * s) >> 12;
                }
                m->speed = s;
            }
        } else {
            if (GameInfoState.CpuPlayers[hero & 3]) {
                if (pad.hero_held & BUTTON_TURN_LEFT)
                    m->direction = (uint16_t)(m->direction - 256);
                if (pad.hero_held & BUTTON_TURN_RIGHT)
                    m->direction = (uint16_t)(m->direction + 256);
            }
            m->x_target = 0;
            m->z_target = 0;
            // Masked before it is copied, so the two angles agree and the snap at the end leaves a
            // standing hero alone.
            m->direction &= 4095;
            m->facing_target = m->direction;
        }
    }
    m->direction &= 4095;
    // Snaps to the nearest of eight directions, 512 apart: 700 gives 512, and 4000 wraps to 0. The
    // limit lies 17 past the halfway mark of 256, so a stick wavering between two directions
    // doesn't flip the target.
    if (std::abs(angle_diff(m->direction, m->facing_target)) >= 273)
        m->facing_target = (uint16_t)((m->direction + 256) & 0xE00);
}

void DefHeroFacing(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion || h.hold_timer != 0)
        return;
    // Closes a quarter of the remaining angle per step, so the turn slows as it nears the
    // direction: 400 off turns 100, then 75.
    if (!(h.pose_flags & POSE_NO_TURN))
        e->rs.angles.y = (int16_t)(e->rs.angles.y + (angle_diff(e->rs.angles.y, h.motion->direction) >> 2));
    // The flag holds for one step only; whoever wants the model kept from turning sets it again
    // each step.
    h.pose_flags &= (uint16_t)~POSE_NO_TURN;
    e->rs.dirty = 1;
}

// Steps the velocity towards the target without passing it: 90 with target 100 and step 20 becomes
// 100, not 110.
void hero_ease_velocity(int32_t &velocity, int32_t target, int32_t step)
{
    if (velocity < target)
        velocity = velocity + step > target ? target : velocity + step;
    else if (velocity > target)
        velocity = velocity - step < target ? target : velocity - step;
}

// One axis of move mode 3: the step up while there is a target, the step down to a stop.
static void ease(int32_t &velocity, int32_t target, int32_t step_up, int32_t step_down)
{
    hero_ease_velocity(velocity, target, target == 0 ? step_down : step_up);
}

// One axis of move mode 2: a speed of 0 to the target, with a sign.
static int32_t axis_speed(int32_t &speed, int32_t most, int32_t step_up, int32_t step_down, uint16_t reverse)
{
    speed = speed + step_up - step_down;
    if (speed > most)
        speed = most;
    if (speed < 0)
        speed = 0;
    // The stored speed stays free of a sign; only the returned step carries it, so the next call
    // can clamp again from 0.
    return reverse ? -speed : speed;
}

void DefMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    if (!m || !e)
        return;
    // Turning and jumping come first. The jump may switch the action, and the move mode is read
    // after that, so a mode set by the new action's enter function counts in this same step.
    HeroHooks.HeroFacing(hero);
    HeroApplyJump(hero);
    LongVector &p = e->position;
    switch (m->move_mode) {
    case 9:
        break;
    case 3:
        ease(m->x_velocity, m->x_target, m->x_step_up, m->x_step_down);
        ease(m->z_velocity, m->z_target, m->z_step_up, m->z_step_down);
        p.z += m->z_velocity;
        p.x += m->x_velocity;
        break;
    case 2:
        p.x += axis_speed(m->x_velocity, m->x_target, m->x_step_up, m->x_step_down, m->x_reverse);
        p.z += axis_speed(m->z_velocity, m->z_target, m->z_step_up, m->z_step_down, m->z_reverse);
        break;
    default:
        p.x -= (table_cos(m->direction + 3072) * m->speed) >> 12;
        p.z -= (table_cos(m->direction) * m->speed) >> 12;
        // The push is added to the hero's own movement and fades by 4 per step: 10 moves 10, 6, 2
        // and then ends.
        if (m->push_speed != 0) {
            p.x -= (table_cos(m->push_direction + 3072) * m->push_speed) >> 12;
            p.z -= (table_cos(m->push_direction) * m->push_speed) >> 12;
            m->push_speed = m->push_speed > 4 ? m->push_speed - 4 : 0;
        }
        break;
    }
}

// Vertical movement, with y growing downwards. While rising, vertical_speed is the upward speed;
// afterwards it is the falling speed. A top fall speed of 0 switches all of it off.
void HeroApplyJump(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    if (!m || !e || m->top_fall_speed == 0)
        return;
    if (m->rising) {
        int32_t slowing = m->rise_slowing;
        // Letting go of the jump button early brakes a human hero by 40 instead. From 65 upwards
        // the result is still at least 25, so the rise shortens without stopping dead.
        if ((m->motion_flags & MOTION_JUMP_CUT) && !GameInfoState.CpuPlayers[hero & 3] &&
            !(Pads[hero].hero_held & BUTTON_JUMP) && m->vertical_speed >= 65)
            slowing = 40;
        m->vertical_speed -= slowing;
        // Take-off at 108 with slowing 10 rises 98, 88 .. 8, which is 530 in ten steps; the
        // eleventh would be -2 and starts the fall.
        if (m->vertical_speed < 0) {
            m->vertical_speed = 0;
            m->rising = 0;
            // Some rows of the modes' own blocks keep their action at the top of the jump or go on
            // to another row of their block; the rest take the common fall.
            switch (h.action) {
            case 51: case 57: case 59: case 60: case 63:
                break;
            case 52:
                SetHeroAction(hero, 53);
                break;
            case 120:
                SetHeroAction(hero, 122);
                break;
            default:
                SetHeroAction(hero, HERO_ACT_FALL);
                break;
            }
        } else {
            e->position.y -= m->vertical_speed;
        }
        return;
    }
    m->vertical_speed += m->gravity;
    if (m->vertical_speed > m->top_fall_speed)
        m->vertical_speed = m->top_fall_speed;
    e->position.y += m->vertical_speed;
    // Below the floor level the engine stays on the floor and the model part takes over the
    // excess, so only the model sinks: 30 too deep moves the part down by 30.
    if ((m->motion_flags & MOTION_SINK) && e->position.y > World_floor_level) {
        if (h.model_part)
            h.model_part->y += e->position.y - World_floor_level;
        e->position.y = World_floor_level;
    }
}

// Fits the hero to the ground after a move. Answers 1 if the height was corrected and 0 otherwise,
// not a distance.
int32_t HeroMovedDist(int32_t hero)
{
    EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return 0;
    // In 64 bits: a hero brought in from the far ends of 32 bits moved further than 2^31.
    const int64_t dx = std::llabs((int64_t)e->position.x - e->drawn.x), dz = std::llabs((int64_t)e->position.z - e->drawn.z);
    const int32_t h = ApplyContour(e);
    // No ground here: the whole move is taken back to the drawn position.
    if (h == CONTOUR_NONE) {
        e->position = e->drawn;
        return 0;
    }
    // A height step is followed only if it is no larger than the move plus 64. After 30 in x and
    // 40 in z the limit is 134; a larger step leaves the height as it is.
    const int64_t reach = dx + dz + 64;
    if (h < -reach || h > reach)
        return 0;
    e->position.y -= h;
    return 1;
}

// Tests one of the hero's collision boxes against the other heroes' bodies. Answers the lowest
// hero number touched, or -1 for none or when the engine, model part or box is absent.
int32_t HeroTestBox(int32_t hero, uint32_t kind)
{
    EngineRecord *e = Heroes[hero].model_engine;
    if (!e || !Heroes[hero].model_part)
        return -1;
    const CollisionBox *box = FindCollisionBox(e, kind);
    if (!box)
        return -1;
    // Changed angles only mark the matrix as dirty, so it is rebuilt before the box centre is
    // turned with it.
    if (e->rs.dirty)
        rotscale_update(&e->rs);
    gfx_load_xform(Heroes[hero].model_part, &e->rs.matrix, &e->position);
    const ShortVector ref = {box->cx, box->bottom, box->cz, 0};
    LongVector world;
    view_transform(&ref, &world);
    const int64_t cx = world.x, cz = world.z;
    const int32_t y = e->position.y;
    for (int32_t i = 0; i < 4; i++) {
        if (i == hero)
            continue;
        HeroSlot &o = Heroes[i];
        if (o.status > 0x07FF || !o.model_engine)
            continue;
        const CollisionBox *body = FindCollisionBox(o.model_engine, COLBOX_BODY);
        if (!body)
            continue;
        const LongVector &q = o.model_engine->position;
        // The height ranges must truly overlap; edges that just meet are no hit. The box's height
        // comes from the engine's y, and only its centre follows the model part.
        if (!(y + box->top < q.y + body->bottom && q.y + body->top < y + box->bottom))
            continue;
        // Circles seen from above, compared squared in 64 bits so that far positions can't
        // overflow. Radii 50 and 30 with offsets 48 and 64 give 6400 against 6400: no hit.
        const int64_t dx = q.x - cx, dz = q.z - cz, r = (int64_t)box->radius + body->radius;
        if (dx * dx + dz * dz >= r * r)
            continue;
        if (Heroes[hero].powerup)
            HeroHooks.HeroesTouched(hero, i);
        // Read after the first call, so a power-up which that hook gave or took already counts
        // here.
        if (o.powerup)
            HeroHooks.HeroesTouched(i, hero);
        return i;
    }
    return -1;
}

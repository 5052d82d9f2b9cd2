// The race heroes' driving: the first action, the pre-move step that turns the pad into a wanted
// facing and a target velocity, and the move that accelerates, moves, pushes off the walls,
// drops heroes off the track and counts the laps; and each hero's set-up at the race's start.
#include <cstdio>
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"

// Drives the race heroes in two stages that share HeroMotion and RaceHeroExt. RacePreMoveHero
// turns pad or computer input into a facing, target velocities and step sizes; RaceMoveHero then
// eases the stored velocity towards those targets, tests the walls and the track edge, and counts
// laps. Targets are whole units, while velX and velZ hold 1/256 units. race_hero_setup must have
// made the hero's record first, and it copies the tuning globals into it.
extern LongVector RacePrevPos[4];

// A computer hero's acceleration bonus and the boost fuel it saves a frame, by skill - 22.
const int32_t RaceSteerSpeeds[11] = {384, 414, 444, 474, 504, 584, 634, 684, 734, 784, 896};
const int32_t RaceSteerAngles[11] = {0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 256};

namespace {

constexpr int32_t LEAN_MAX = 968;
constexpr int64_t OFF_TRACK_TOXIC = 3072, OFF_TRACK_LAVA = 3328;
constexpr int32_t DROP_EDGE = 200;

// True just when toxicTick stands at 0 while toxicTimer is still running, so the callers' cut to
// an eighth of the speed does not fall on every frame. Computer heroes are exempt.
bool toxic_slow(int32_t hero, const RaceHeroExt *x)
{
    return race_level() == RACE_LEVEL_TOXIC && (GameInfoState.GameKind & 0x80) && !race_is_cpu(hero) &&
           x->toxicTick == 0 && x->toxicTimer > 0;
}

void aim(HeroMotion *m, int32_t yaw, int32_t speed)
{
    // Forward is the negative direction: yaw 0 with speed 62 gives a z target of -62. race_ahead
    // uses the same sign.
    m->x_target = -(table_sin(yaw) * speed) / 4096;
    m->z_target = -(table_cos(yaw) * speed) / 4096;
}

int32_t skill_of(int32_t hero)
{
    const int32_t s = AiPlayerSkill[hero][0];
    return s < 0 ? 0 : s;
}

int32_t approach(int32_t v, int32_t target, int32_t step)
{
    // Stops exactly on the target instead of stepping past it, so a coasting hero comes to rest:
    // 100 towards 0 by 125 gives 0. The step must not be negative.
    if (v < target)
        return v + step > target ? target : v + step;
    return v - step < target ? target : v - step;
}

int32_t clamp_vel(int32_t v) { return v < -RACE_VEL_LIMIT ? -RACE_VEL_LIMIT : v > RACE_VEL_LIMIT ? RACE_VEL_LIMIT : v; }

int32_t speed_of(const RaceHeroExt *x)
{
    // The squares are summed in 64 bits and capped before the 32-bit root; adding 32 ahead of the
    // shift rounds to nearest.
    const int64_t s = (int64_t)x->velX * x->velX + (int64_t)x->velZ * x->velZ;
    return s <= 0 ? 0 : (int_sqrt(s > INT32_MAX ? INT32_MAX : (int32_t)s) + 32) >> 6;
}

void steer_and_drive(int32_t hero, RaceHeroExt *x, HeroMotion *m)
{
    HeroSlot &h = Heroes[hero];
    const int32_t held = Pads[hero].hero_held;
    const int32_t yaw = h.model_engine->rs.angles.y;
    if (held & (RACE_PAD_LEFT | RACE_PAD_RIGHT)) {
        // The lean grows with speed: 12800 (50 units a frame) gives 484, and from 25600 upwards it
        // is the full 968.
        int32_t g = (speed_of(x) * LEAN_MAX / 100) / 256;
        g = g > LEAN_MAX ? LEAN_MAX : g;
        if (held & RACE_PAD_LEFT) {
            m->direction = (uint16_t)((m->direction - x->turnStep) & 4095);
            RaceSteer[hero] = g;
        }
        // With left and right both held the two turns cancel, but this later write decides the
        // lean.
        if (held & RACE_PAD_RIGHT) {
            m->direction = (uint16_t)((m->direction + x->turnStep) & 4095);
            RaceSteer[hero] = -g;
        }
    }
    const int32_t cpu = race_is_cpu(hero), skill = skill_of(hero);
    if ((held & RACE_PAD_BOOST) && x->boostMeter > 0) {
        if (toxic_slow(hero, x)) {
            x->velX >>= 3;
            x->velZ >>= 3;
        }
        m->x_step_up = m->z_step_up = (int16_t)x->boostAccel;
        aim(m, yaw, x->boostSpeed);
        // Computer heroes of skill 23 and up get part of the cost back, 25 at skill 23, and pay
        // even off the track. The others pay nothing while off it.
        if (cpu && skill >= 23) {
            x->boostMeter += RaceSteerAngles[skill - 22 > 10 ? 10 : skill - 22];
            x->boostMeter -= RACE_BOOST_COST;
        } else if (h.action != RACE_ACT_OFFTRACK) {
            x->boostMeter -= RACE_BOOST_COST;
        }
        // While fuel remains the boost settles the frame. When it runs out the meter is held at 0
        // and control falls through, so a held drive button replaces the boost's targets.
        if (x->boostMeter >= 0)
            return;
        x->boostMeter = 0;
    }
    if (held & RACE_PAD_DRIVE) {
        int32_t accel = x->driveAccel;
        if (cpu) {
            if (skill < 22) {
                // Skill 10 gives RaceAccel - 384, which from the water track's 600 would be 216
                // and is raised to 512. Skill 22 starts the table at the +384 this formula would
                // reach, so there is no jump between the two.
                accel = RaceAccel + skill * 64 - 1024;
                accel = accel < 512 ? 512 : accel;
            } else {
                accel = RaceAccel + RaceSteerSpeeds[skill - 22 > 10 ? 10 : skill - 22];
            }
        }
        m->x_step_up = m->z_step_up = (int16_t)accel;
        if (toxic_slow(hero, x)) {
            x->velX >>= 3;
            x->velZ >>= 3;
        }
        aim(m, yaw, x->driveSpeed);
    }
}

// The bounce off the DOT DASH bumper of normal angle n.
void bumper_bounce(int32_t hero, RaceHeroExt *x, HeroMotion *m, int32_t n)
{
    const int32_t ma = get_angle(x->velX / 256, x->velZ / 256) & 4095;
    const int32_t rel = (ma - n) & 4095;
    // The hero leaves 824 units, about 72 degrees, to one side of the normal. For n = 0, travel at
    // 1900 leaves at 824 and travel at 2200 leaves at 3272.
    const int32_t u = (rel <= 2048 ? n + 824 : n - 824) & 4095;
    const int32_t speed = speed_of(x) * 200 / 256;
    x->velX = (speed * table_sin(u)) >> 12;
    x->velZ = (speed * table_cos(u)) >> 12;
    // Heroes travel opposite to their yaw vector, so the facing is half a turn from the travel
    // angle.
    m->direction = (uint16_t)((u + 2048) & 4095);
    const int32_t r = Random(4);
    // Sounds for hits within about 45 degrees of head-on; glancing ones bounce silently.
    if (rel >= 1537 && rel <= 2559 && (x->velX || x->velZ))
        race_sfx(1612 + r);
    (void)hero;
}

bool off_track(const LongVector &p)
{
    const int32_t level = race_level();
    // These two tracks are discs around the origin, so the squared distance is enough; other
    // tracks ask the track's collision with a drop margin.
    const int64_t d2 = race_sq(p.x, p.z);
    if (level == RACE_LEVEL_TOXIC)
        return d2 > OFF_TRACK_TOXIC * OFF_TRACK_TOXIC;
    if (level == RACE_LEVEL_LAVA)
        return d2 > OFF_TRACK_LAVA * OFF_TRACK_LAVA;
    LongVector q = p, out;
    return RaceTrackCollide(&q, &out, DROP_EDGE, 1, 0) != 0;
}

} // namespace

void race_ahead(int32_t hero, int32_t distance, LongVector *out)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    const int32_t yaw = e->rs.angles.y;
    out->x = race_sat((int64_t)e->position.x - (((int64_t)table_sin(yaw) * distance) >> 12));
    out->y = e->position.y;
    out->z = race_sat((int64_t)e->position.z - (((int64_t)table_cos(yaw) * distance) >> 12));
}

void RaceInitHero(int32_t hero)
{
    SetHeroAction(hero, RACE_ACT_IDLE);
    if (EngineRecord *e = Heroes[hero].model_engine) {
        e->rs.angles.y = 0;
        e->rs.dirty = 1;
    }
}

void RaceInitHeroMove(int32_t hero)
{
    HeroMotion *m = hero >= 0 && hero < 4 ? Heroes[hero].motion : nullptr;
    if (!m)
        return;
    // These are globals shared by all heroes, and race_hero_setup copies them later, so they must
    // be set before that copy.
    if (race_level() == RACE_LEVEL_WATER) {
        RaceAccel = 600;
        RaceMoveTune1 = 1600;
        RaceDecel = 125;
        RaceMoveTune4 = 100;
        RaceJumpVel = 62;
        RaceMoveTune5 = 125;
    }
    m->mass = 256;
    m->x_step_up = m->z_step_up = (int16_t)RaceAccel;
    m->x_step_down = m->z_step_down = (int16_t)RaceDecel;
    // RaceMoveHero moves a hero in this mode and no other.
    m->move_mode = 3;
}

void race_hero_setup(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    std::printf("hero status %d\n", h.status);
    RaceInitHeroMove(hero);
    EngineRecord *e = h.model_engine;
    if (!h.object || !e)
        return;
    e->owner_byte = 1;
    RaceHeroExt *x = (RaceHeroExt *)AllocExtension(h.object, sizeof(RaceHeroExt), RACE_HERO_EXT_TYPE, nullptr);
    if (!x)
        return;
    e->rs.angles.y = 0;
    if (h.motion)
        h.motion->direction = 0;
    e->rs.dirty = 1;
    if (e->first_sub)
        e->first_sub->flags |= SUB_VISIBLE;
    if (RaceBotExt *b = (RaceBotExt *)AllocExtension(h.object, sizeof(RaceBotExt), RACE_BOT_EXT_TYPE, nullptr)) {
        std::memset((uint8_t *)b + sizeof(NasExtension), 0, sizeof(RaceBotExt) - sizeof(NasExtension));
        b->steer = RaceAI_SteerAhead;
    }
    h.object->data_ext = x;
    // Clears everything behind the header, which has to survive for lookups by type. It must
    // precede the field settings below.
    std::memset((uint8_t *)x + sizeof(NasExtension), 0, sizeof(RaceHeroExt) - sizeof(NasExtension));
    x->lastCross = -1;
    x->fireCount = 1;
    if ((GameInfoState.GameKind & KIND_RELIC) && race_is_cpu(hero))
        x->laps = 2;
    e->position.y = RaceFloorLevel;
    // The sources' names don't match their use here: on the water track this gives a drive speed
    // of 62, a boost speed of 125 and a turn step of 100.
    x->driveSpeed = RaceJumpVel;
    x->coastDecel = RaceDecel;
    x->boostSpeed = RaceMoveTune5;
    x->boostAccel = RaceMoveTune1;
    x->driveAccel = RaceAccel;
    x->turnStep = RaceMoveTune4;
    x->restitution = 256;
    RacePickupTimer = 0;
    RaceTimer = 0;
    RacePrevPos[hero] = e->position;
    if (EngineRecord *icon = AddExtEngine(h.object, 8)) {
        icon->flags = 0;
        icon->rs.scale = {2048, 2048, 2048};
        icon->rs.dirty = 1;
        x->itemIcon = icon;
    }
}

void RacePreMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    if (!m || !e)
        return;
    if (RaceHeroExt *x = race_ext(hero)) {
        // Zero targets are the default, so a hero with no input coasts: RaceMoveHero then slows it
        // by coastDecel.
        m->x_target = m->z_target = 0;
        RaceSteer[hero] = 0;
        const int32_t controlled = (Pads[hero].status & PAD_CONNECTED) || (h.ai && h.ai->drive);
        if (h.action != RACE_ACT_OILED && h.hold_timer == 0 && controlled)
            steer_and_drive(hero, x, m);
        RaceHeroCollide(hero);
        // Placed after the collision call so that a push from it can't set a winner moving again.
        if (h.status & HERO_WINNER) {
            m->speed = 0;
            m->x_target = m->z_target = 0;
            x->velX = x->velZ = 0;
        }
        m->push_direction = m->direction;
    }
    if (h.hold_timer != 0)
        return;
    if (!(h.pose_flags & POSE_NO_TURN)) {
        int16_t &yaw = e->rs.angles.y, &roll = e->rs.angles.z;
        // Closes a quarter of the gap per call: 400 away turns 100, then 75. The mask keeps the
        // yaw within one turn.
        yaw = (int16_t)((yaw + (angle_diff(yaw, m->direction) >> 2)) & 4095);
        const int32_t lean = angle_diff(roll, RaceSteer[hero & 3]);
        roll = (int16_t)((roll + (race_is_cpu(hero) ? lean >> 3 : lean >> 2)) & 4095);
    }
    // The flag blocks turning for one call and has to be set again to last longer.
    h.pose_flags &= (uint16_t)~POSE_NO_TURN;
    e->rs.dirty = 1;
}

void RaceMoveHero(int32_t hero)
{
    RaceHeroExt *x = race_ext(hero);
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    HeroMotion *m = h.motion;
    if (!x || !e)
        return;
    // The wall test uses the floor's height, not the hero's own, so a jump does not lift a hero
    // over a wall.
    LongVector p = {e->position.x, RaceFloorLevel, e->position.z};
    int32_t n = -1;
    RaceFloorHeight(&p, &n);
    if (!m || m->move_mode != 3)
        return;
    // Each axis picks its own rate. A target of -62 becomes -15872, and steps of 600 reach it from
    // rest in 27 calls; an axis whose target is 0 slows by coastDecel.
    x->velX = approach(x->velX, m->x_target * 256, m->x_target ? m->x_step_up : x->coastDecel);
    x->velZ = approach(x->velZ, m->z_target * 256, m->z_target ? m->z_step_up : x->coastDecel);
    RacePrevPos[hero] = e->position;
    if (race_level() == RACE_LEVEL_WATER)
        race_piston_pushes(hero, &p);
    // Clamped after the pistons have had their say, so their pushes are limited too.
    x->velX = clamp_vel(x->velX);
    x->velZ = clamp_vel(x->velZ);
    p.x = race_sat((int64_t)p.x + x->velX / 256);
    p.z = race_sat((int64_t)p.z + x->velZ / 256);
    if (RaceFloorHeight(&p, &n)) {
        m->x_target = m->z_target = 0;
        if (n != -1)
            bumper_bounce(hero, x, m, n);
    }
    e->position.x = p.x;
    e->position.z = p.z;
    // The action test keeps a fall in progress from being restarted each call, and winners are
    // left on the track.
    if (!(h.status & HERO_WINNER) && h.action != RACE_ACT_OFFTRACK && off_track(p))
        SetHeroAction(hero, RACE_ACT_OFFTRACK);
    RaceCountLaps(hero);
}

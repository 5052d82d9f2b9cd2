// The race heroes' small tests and steps that the actions are built from: the switches of the
// driving action (the jump on the water track, the winner), the switches to driving, the run and
// the oil that no rule makes, the bounce of pick-ups and falls, the vertical steps of a daze and
// a jump, the pad's arrow angle and the eased velocity of a motion record.
#include "game/hero/herohooks.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/level/effects.h"
#include "game/shell/pads.h"

namespace {

// Provides the small steps that hero actions are put together from. The tests read the pad, status
// or position and switch the action themselves, returning 1 when their condition holds. The
// vertical steps add gravity first and then move, with y growing downwards and RaceFloorLevel as
// the ground. Positions are saturated so that extreme values can't wrap.
constexpr int32_t ARROWS = 0xF0, UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80;

int32_t approach(int32_t v, int32_t target, int32_t step)
{
    if (v < target)
        return v + step > target ? target : v + step;
    return v - step < target ? target : v - step;
}

} // namespace

int32_t RaceHeroTestJump(int32_t hero)
{
    if (race_level() != RACE_LEVEL_WATER)
        return 0;
    Pad &pad = Pads[hero];
    // A person needs a fresh press, while a computer hero's held bit is enough.
    const int32_t jump = race_is_cpu(hero) ? (pad.hero_held & RACE_PAD_JUMP) : (pad.game_pressed & RACE_PAD_JUMP);
    if (jump) {
        SetHeroAction(hero, RACE_ACT_JUMP);
        return 1;
    }
    if (!race_is_cpu(hero))
        pad.hero_held &= ~RACE_PAD_JUMP;
    return 0;
}

int32_t TestRaceHeroWon(int32_t hero)
{
    // The second test makes the switch happen once; without it the winner's action would restart
    // on each call.
    if (!(Heroes[hero].status & HERO_WINNER) || Heroes[hero].action == RACE_ACT_WINNER)
        return 0;
    SetHeroAction(hero, RACE_ACT_WINNER);
    return 1;
}

int32_t RaceHeroTestIdle(int32_t hero)
{
    if (Pads[hero].hero_held & ARROWS)
        return 0;
    SetHeroAction(hero, RACE_ACT_IDLE);
    return 1;
}

int32_t RaceHeroTestRun(int32_t hero)
{
    if (!(Pads[hero].game_pressed & RACE_PAD_BOOST))
        return 0;
    SetHeroAction(hero, RACE_ACT_RUN);
    return 1;
}

int32_t RaceHeroTestOil(int32_t hero)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e || (!PointInZone(&e->position, 2) && !PointInZone(&e->position, 3)))
        return 0;
    // Returns 1 for as long as the hero is in the oil, but sets the action on entry alone, so it
    // isn't restarted.
    if (Heroes[hero].action != RACE_ACT_OILED)
        SetHeroAction(hero, RACE_ACT_OILED);
    return 1;
}

int32_t RaceBounceObject(EngineRecord *e, RaceBounce *b)
{
    if (!e || !b)
        return 0;
    // Speed is in 1/256 units, so 512 moves the object by 2.
    b->speed += b->gravity;
    e->position.y = race_sat((int64_t)e->position.y + b->speed / 256);
    if (e->position.y <= b->floor)
        return 0;
    e->position.y = b->floor;
    // The flags are applied in turn. Bit 2 with factor 128 turns 1024 into -512; bits 1 and 2
    // together flip the sign twice; bit 4 overrides both with a fixed rebound.
    if (b->flags & 1)
        b->speed = -b->speed;
    if (b->flags & 2)
        b->speed = -(int32_t)((int64_t)b->speed * b->factor / 256);
    if (b->flags & 4)
        b->speed = -b->reset;
    return 1;
}

int32_t RaceJumpUp(int32_t hero)
{
    HeroMotion *m = Heroes[hero].motion;
    EngineRecord *e = Heroes[hero].model_engine;
    if (!m || !e)
        return 0;
    // Rising and falling use separate rates, and this speed is in whole units. The position is not
    // put back on the floor here.
    m->vertical_speed += m->vertical_speed < 0 ? m->rise_slowing : m->gravity;
    e->position.y = race_sat((int64_t)e->position.y + m->vertical_speed);
    return m->vertical_speed > 0 && e->position.y > RaceFloorLevel;
}

int32_t RaceFallToFloor(int32_t hero)
{
    HeroMotion *m = Heroes[hero].motion;
    EngineRecord *e = Heroes[hero].model_engine;
    if (!m || !e)
        return 0;
    RaceJumpUp(hero);
    if (m->vertical_speed < 0 && e->position.y < RaceFloorLevel) {
        e->position.y = RaceFloorLevel;
        return 1;
    }
    return 0;
}

int32_t RaceFloorY() { return RaceFloorLevel; }

int32_t RacePadAngle(int32_t pad)
{
    static const struct {
        // Diagonals must stand before single arrows, since the first match wins and UP alone would
        // also match UP with RIGHT. No arrow gives 0, the same as UP, so callers have to tell
        // those apart.
        int32_t bits, angle;
    } Arrows[] = {
        {DOWN | RIGHT, 1536}, {UP | RIGHT, 512}, {DOWN | LEFT, 2560}, {UP | LEFT, 3584},
        {DOWN, 2048},         {UP, 0},           {RIGHT, 1024},       {LEFT, 3072},
    };
    for (const auto &a : Arrows)
        if ((pad & a.bits) == a.bits)
            return a.angle;
    return 0;
}

void RaceEaseCamStep(HeroMotion *m, LongVector *point)
{
    if (!m || !point)
        return;
    // Targets are compared unscaled, so they must already be in 1/256 units, unlike those
    // RaceMoveHero reads.
    m->x_velocity = approach(m->x_velocity, m->x_target, m->x_target ? m->x_step_up : m->x_step_down);
    m->z_velocity = approach(m->z_velocity, m->z_target, m->z_target ? m->z_step_up : m->z_step_down);
    point->x = race_sat((int64_t)point->x + m->x_velocity / 256);
    point->z = race_sat((int64_t)point->z + m->z_velocity / 256);
}

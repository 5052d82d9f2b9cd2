// The crate mode's carrying actions: pick-up (14), hold (15), carry (16) and throw (17).
//
// A grab only asks the crate (holder and events); the crate takes itself into the hero's hands
// in its own next step, and the pick-up sequence ends in the hold action, which forgets a crate
// that is no longer held. The throw leaves the hands on the throw sequence's event 19.
#include "game/core/maths.h"
#include "game/hero/heroact.h"
#include "game/hero/herohooks.h"
#include "game/modes/crate/plom_hero_local.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/level/retry.h"

using namespace plomhero;

// Steps of the pick-up flash: 4 steps, then three that repeat six times; a 0 row ends it.
const uint8_t PlomPickupScales[23][3] = {
    {80, 48, 80}, {56, 48, 56}, {24, 32, 24}, {16, 16, 16}, {8, 10, 8},  {10, 10, 10}, {16, 8, 16}, {8, 10, 8},
    {10, 10, 10}, {16, 8, 16},  {8, 10, 8},   {10, 10, 10}, {16, 8, 16}, {8, 10, 8},   {10, 10, 10}, {16, 8, 16},
    {8, 10, 8},   {10, 10, 10}, {16, 8, 16},  {8, 10, 8},   {10, 10, 10}, {16, 8, 16}, {0, 0, 0},
};

namespace {

enum : int32_t { SEQ_PICKUP = 15, SEQ_HOLD = 16, SEQ_CARRY = 17, SEQ_THROW = 18 };
constexpr int32_t THROW_EVENT = 19;
constexpr int32_t THROW_ARC_LAST = 5; // ThrowArcs' closing 0 row

void set_may_move(HeroSlot &h, uint8_t may)
{
    if (h.motion)
        h.motion->may_move = may;
}

// The flash of a table step, or hidden at a 0 row (the step stays there).
void flash_step(HeroSlot &h, int32_t width, int32_t height, int32_t last_row)
{
    int16_t &step = hero_flash_step(h);
    if (step < 0) {
        step++;
        return;
    }
    if (width == 0) {
        mode_hide_effect(h);
        return;
    }
    mode_show_effect(h, width, height, width);
    if (step < last_row)
        step++;
}

// The held crate, forgotten when it is no longer in the hands; null when there is none.
CrateData *still_held(HeroSlot &h)
{
    CrateData *d = mode_held_crate(h);
    if (d && d->state != 2) {
        h.held_object = nullptr;
        stop_model_sound(h);
        d = nullptr;
    }
    return d;
}

// What hold and carry share; returns 1 when the frame is over (the action changed).
int32_t holding_frame(int32_t hero, int32_t carrying)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return 1;
    if (HeroIsWinnerOrLoser(hero)) {
        SetHeroAction(hero, HeroActThrow);
        return 1;
    }
    if (!h.held_object) {
        stop_model_sound(h);
        mode_hide_effect(h);
        SetHeroAction(hero, HERO_ACT_IDLE);
        return 1;
    }
    CrateData *d = still_held(h);
    const Pad &pad = Pads[hero];
    const int32_t human = GameInfoState.CpuPlayers[hero] == 0;
    const int32_t wants = (carrying || !human) ? (pad.hero_held & BUTTON_GRAB) : (pad.game_pressed & BUTTON_GRAB);
    if (d && (d->reacts & REACT_HELD) && wants) {
        SetHeroAction(hero, HeroActThrow);
        return 1;
    }
    if (carrying ? HeroTestStop(hero) : HeroTestMove(hero))
        return 1;
    return 0;
}

// The pulse of the effect engine while holding.
void holding_end(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
    if (h.action != HERO_ACT_CRATE_HOLD && h.action != HERO_ACT_CRATE_CARRY)
        return;
    const int32_t pulse = 4096 + table_sin(GameFrameCount * 256) / 8;
    mode_show_effect(h, pulse, pulse, 4096);
    HeroTestFall(hero);
}

} // namespace

void SetPlomHeroPickup(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    set_may_move(h, 0);
    SetHeroSeq(hero, SEQ_PICKUP);
    hero_flash_step(h) = 0;
}

void PlomHeroPickup(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    ProcessHeroAnim(hero);
    if (h.action != HERO_ACT_CRATE_PICKUP)
        return;
    const int32_t n = hero_flash_step(h) < 0 ? 0 : hero_flash_step(h) > 22 ? 22 : hero_flash_step(h);
    flash_step(h, PlomPickupScales[n][2] << 8, PlomPickupScales[n][1] << 8, 22);
    if (PlomPickupScales[n][0] == 0)
        mode_hide_effect(h);
    if (HeroTestFall(hero))
        return;
    HeroHooks.HeroKickCollision(hero);
}

void SetPlomHeroHold(int32_t hero)
{
    set_may_move(Heroes[hero], 1);
    SetHeroSeq(hero, SEQ_HOLD);
}

void PlomHeroHold(int32_t hero)
{
    if (holding_frame(hero, 0))
        return;
    holding_end(hero);
}

void SetPlomHeroCarry(int32_t hero)
{
    set_may_move(Heroes[hero], 1);
    SetHeroSeq(hero, SEQ_CARRY);
}

void PlomHeroCarry(int32_t hero)
{
    if (holding_frame(hero, 1))
        return;
    holding_end(hero);
}

void SetPlomHeroThrow(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    set_may_move(h, 0);
    SetHeroSeq(hero, SEQ_THROW);
    if (CrateData *d = mode_held_crate(h))
        d->reacts |= REACT_THROWN;
    hero_flash_step(h) = 0;
}

void PlomHeroThrow(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    const int32_t event = ProcessHeroAnim(hero);
    if (event == THROW_EVENT) {
        if (CrateData *d = mode_held_crate(h)) {
            d->holder = (int16_t)hero;
            d->events |= EVENT_THROWN;
        }
        h.held_object = nullptr;
        stop_model_sound(h);
    }
    if (h.action != HERO_ACT_CRATE_THROW)
        return;
    const int32_t n = hero_flash_step(h) < 0 ? 0 : hero_flash_step(h) > THROW_ARC_LAST ? THROW_ARC_LAST
                                                                                          : hero_flash_step(h);
    flash_step(h, ThrowArcs[n][2], ThrowArcs[n][1], THROW_ARC_LAST);
    if (HeroTestFall(hero))
        return;
    HeroHooks.HeroKickCollision(hero);
}

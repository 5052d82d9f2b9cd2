// The boss fight's hero actions (rows 21 to 27): hit, pick-up, hold, carry, throw, dead and
// winner. A grab only asks the crate; the crate takes itself into the hands in its own step,
// and the pick-up sequence ends in the hold action, which forgets a crate no longer held. The
// throw leaves the hands on the throw sequence's event 19.
#include "game/core/maths.h"
#include "game/hero/heroact.h"
#include "game/hero/heroanim.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/level/retry.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/mokko_hero_local.h"
#include "game/modes/shared/mode_pose.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

using namespace mokkohero;

// The pick-up flash: one row a frame, ended by the row of zeros.
const int16_t MKHeroThrowVecs[MK_THROW_VEC_ROWS][3] = {
    {20480, 12288, 20480}, {14336, 12288, 14336}, {6144, 8192, 6144}, {4096, 4096, 4096},
    {2048, 2560, 2048},    {2560, 2560, 2560},    {4096, 2048, 4096}, {2560, 2560, 2560},
    {2048, 4096, 2048},    {2560, 2560, 2560},    {4096, 2048, 4096}, {2560, 2560, 2560},
    {2048, 4096, 2048},    {2560, 2560, 2560},    {4096, 2048, 4096}, {2560, 2560, 2560},
    {2048, 4096, 2048},    {2560, 2560, 2560},    {4096, 2048, 4096}, {2560, 2560, 2560},
    {2048, 4096, 2048},    {0, 0, 0},
};

namespace mokkohero {

void stop_voice(EngineRecord *engine)
{
    if (engine && engine->sound_voice)
        StopSfx((SfxInstance *)engine->sound_voice);
}

void drop_held(HeroSlot &h)
{
    if (CrateData *d = mode_held_crate(h)) {
        d->holder = h.hit_attacker;
        d->state = CS_DROPPED;
    }
    h.held_object = nullptr;
}

} // namespace mokkohero

namespace {

constexpr int32_t VOLUME = 4096, PITCH = 0x1E00;
constexpr int16_t HIT_RECOVERY = 30, DYING_RECOVERY = 40;
enum : int32_t { SEQ_HIT = 9, SEQ_WIN = 12, SEQ_PICKUP = 20, SEQ_HOLD = 21, SEQ_CARRY = 22, SEQ_THROW = 23, SEQ_DIE = 24 };
constexpr int32_t THROW_EVENT = 19, THROW_ARC_LAST = 5;
// Fall sounds by character 1..8 at the hit's end (event 8); 3 and 4 fall on event 9 instead.
constexpr int16_t FallSfx[9] = {0, 13, 63, 0, 0, 313, 363, 263, 213};
constexpr int16_t FallSfxEarly[9] = {0, 0, 0, 113, 163, 0, 0, 0, 0};

int32_t no_death() { return (GameInfoState.CheatFlags & CHEAT_NO_DEATH) != 0; }
bool result_set() { return (GameInfoState.ExitFlags & 0x801) != 0; }

void play_at(int32_t sound, HeroSlot &h)
{
    if (sound > 0)
        PlaySfx(sound, nullptr, h.model_engine ? &h.model_engine->position : nullptr, VOLUME, PITCH, 0);
}

void set_may_move(HeroSlot &h, uint8_t may)
{
    if (h.motion)
        h.motion->may_move = may;
}

void stop_motion(HeroSlot &h)
{
    if (HeroMotion *m = h.motion)
        m->speed = m->push_speed = 0;
    set_may_move(h, 0);
}

void stop_stray(HeroSlot &h)
{
    if (h.powerup == POWERUP_STRAY && MokkoStraySfx) {
        StopSfx(MokkoStraySfx);
        MokkoStraySfx = nullptr;
    }
}

void hide_engine(EngineRecord *e)
{
    if (e && e->first_sub)
        e->first_sub->flags &= ~SUB_VISIBLE;
}

// One row of a flash table a frame (a negative step waits), hidden at the row of zeros.
void flash_row(HeroSlot &h, const int16_t (*rows)[3], int32_t last)
{
    int16_t &step = hero_flash_step(h);
    if (step < 0) {
        step++;
        return;
    }
    const int32_t n = step > last ? last : step;
    if (rows[n][0] == 0) {
        mode_hide_effect(h);
        return;
    }
    mode_show_effect(h, rows[n][0], rows[n][1], rows[n][2]);
    if (step < last)
        step++;
}

// The held crate, forgotten when it is no longer in the hands.
CrateData *still_held(HeroSlot &h)
{
    CrateData *d = mode_held_crate(h);
    if (d && d->state != CS_HELD) {
        h.held_object = nullptr;
        stop_voice(h.model_engine);
        d = nullptr;
    }
    return d;
}

// What hold and carry share; 1 when the action changed.
int32_t holding_frame(int32_t hero, int32_t carrying)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return 1;
    if (HeroCheckResult(hero))
        return 1;
    if (!h.held_object) {
        mode_hide_effect(h);
        SetHeroAction(hero, HERO_ACT_IDLE);
        return 1;
    }
    CrateData *d = still_held(h);
    // People and computer players throw alike: on the held button.
    if (d && (Pads[hero].hero_held & BUTTON_GRAB)) {
        SetHeroAction(hero, HeroActThrow);
        return 1;
    }
    if (carrying ? HeroTestStop(hero) : HeroTestMove(hero))
        return 1;
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
    if (h.action != HERO_ACT_MK_HOLD && h.action != HERO_ACT_MK_CARRY)
        return 1;
    // Between 3584 and 4608 in a 16-frame cycle.
    const int32_t pulse = 4096 + table_sin((GameFrameCount & 15) * 256) / 8;
    mode_show_effect(h, pulse, pulse, pulse);
    HeroTestFall(hero);
    return 0;
}

} // namespace

void SetMKHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.powerup != POWERUP_SHIELD)
        hero_recovery(h) = HIT_RECOVERY;
    stop_motion(h);
    drop_held(h);
    stop_voice(h.model_engine);
    const int32_t c = h.character <= 9 ? h.character : 0;
    play_at(HeroHitSfx[c][Random(4) & 3], h);
    SetHeroSeq(hero, SEQ_HIT);
}

void MKHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    // A hero whose last health went as the fight was decided for it (the finishing column
    // landing while it falls) takes its win: its dying sequence would end in the dead action,
    // which shows no result and finishes nothing, and the round would stand decided for good.
    if ((h.status & HERO_WINNER) && h.health < 1 && !no_death()) {
        SetHeroAction(hero, HeroActWinner);
        return;
    }
    if (h.motion && (h.motion->speed != 0 || h.motion->push_speed != 0))
        HeroHooks.HeroKickCollision(hero);
    const int32_t event = ProcessHeroAnim(hero);
    if (h.action != HERO_ACT_MK_HIT)
        return;
    const int32_t c = h.character <= 8 ? h.character : 0;
    if (event == 9)
        play_at(FallSfxEarly[c], h);
    if (event == 8) {
        play_at(FallSfx[c], h);
        if (h.health < 1 && !no_death()) {
            h.flash_timer = 0;
            hero_recovery(h) = (int16_t)(hero_recovery(h) + DYING_RECOVERY);
            SetHeroSeq(hero, SEQ_DIE);
        }
    }
    HeroHooks.HeroKickCollision(hero);
    HeroTestFall(hero);
}

void SetMKHeroPickup(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    stop_motion(h);
    SetHeroSeq(hero, SEQ_PICKUP);
    hero_flash_step(h) = 0;
}

void MKHeroPickup(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    ProcessHeroAnim(hero);
    if (h.action != HERO_ACT_MK_PICKUP)
        return;
    flash_row(h, MKHeroThrowVecs, MK_THROW_VEC_ROWS - 1);
    HeroTestFall(hero);
}

void SetMKHeroHold(int32_t hero)
{
    set_may_move(Heroes[hero], 1);
    SetHeroSeq(hero, SEQ_HOLD);
}

void MKHeroHold(int32_t hero) { holding_frame(hero, 0); }

void SetMKHeroCarry(int32_t hero)
{
    set_may_move(Heroes[hero], 1);
    SetHeroSeq(hero, SEQ_CARRY);
}

void MKHeroCarry(int32_t hero) { holding_frame(hero, 1); }

void SetMKHeroThrow(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    stop_motion(h);
    SetHeroSeq(hero, SEQ_THROW);
    if (CrateData *d = mode_held_crate(h))
        d->reacts |= REACT_THROWN;
    hero_flash_step(h) = 0;
}

void MKHeroThrow(int32_t hero)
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
        stop_voice(h.model_engine);
    }
    if (h.action != HERO_ACT_MK_THROW)
        return;
    flash_row(h, ThrowArcs, THROW_ARC_LAST);
    HeroTestFall(hero);
}

void SetMKHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    stop_stray(h);
    hero_recovery(h) = 0;
    hero_action_timer(h) = 0;
    h.flash_timer = 0;
    stop_motion(h);
    h.health = 0;
    h.status |= HERO_OUT;
    hide_engine(hero_icon_engine(h));
    hide_engine(hero_effect_engine(h));
    h.powerup = 0;
    h.powerup_timer = 0;
    drop_held(h);
    stop_voice(h.model_engine);
    HeroBecomeAngel(hero);
}

void MKHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!result_set()) {
        HeroGhost(hero);
        return;
    }
    if (h.model_part)
        h.model_part->model = mode_character_model(h);
}

void SetMKHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    stop_stray(h);
    stop_motion(h);
    hero_action_timer(h) = 1;
    hide_engine(hero_icon_engine(h));
    h.pose_flags |= 0x0001;
    e->flags &= ~0x21u;
    h.status &= (uint16_t)~HERO_OUT;
    drop_held(h);
    stop_voice(h.model_engine);
    stop_voice(hero_icon_engine(h));
    if (h.model_part) {
        h.model_part->model = mode_character_model(h);
        h.model_part->y = 0;
    }
    mode_stand_on_floor(h);
    RequestHeroAnim(hero, 0);
    SetHeroSeq(hero, SEQ_WIN);
    StartHeroVictory(hero);
}

void MKHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.health < 2)
        h.health = 2;
    if (h.model_engine)
        mode_stand_on_floor(h);
    CheckHeroAnim(hero);
    if (UpdateHeroVictory(hero))
        FinishLevel();
    ProcessHeroAnim(hero);
}

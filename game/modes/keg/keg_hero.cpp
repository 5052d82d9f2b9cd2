// The keg mode's eleven hero actions (rows 113..123): idle, run, hit, lose, winner, die, dead,
// jump, drop (through a hole), fall and land, and the floor test the ground actions share.
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/heroact.h"
#include "game/hero/heroanim.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/hero/heromove.h"
#include "game/hero/herowin.h"
#include "game/load/dbase.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/challenge.h"
#include "game/modes/shared/crate.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/keg/keg_premap.inc"

namespace {

enum : int32_t {
    SEQ_BREATHE = 97, SEQ_RUN = 100, SEQ_JUMP = 101, SEQ_FALL = 102, SEQ_LAND = 103, SEQ_HIT = 104,
    SEQ_VICTORY = 107,
};
// HIT_EVENT and STEP_EVENT_A share the number 8 without clashing, since one is tested in the hit
// action and the other in the run.
constexpr int32_t HIT_EVENT = 8, STEP_EVENT_A = 8, STEP_EVENT_B = 9;
constexpr int32_t SFX_DROP = 1040, SFX_STEP_FAST = 1054;
constexpr int32_t DROP_DEPTH = 384, WINNER_LIFT = 512, LOSE_SHRINK = 300;
constexpr uint32_t CHEAT_NO_DEATH = 0x0002, MODEL_FLAG_BITS = 0x21;
constexpr uint8_t MOTION_DROP = 0x10;
// Both step tables are indexed by character - 1, so callers must first check that the character is
// 1 to 8.
const int32_t StepSfxA[8] = {10, 60, 110, 160, 310, 360, 260, 210};
const int32_t StepSfxB[8] = {11, 61, 111, 161, 311, 361, 261, 211};

// A sound number of 0 or less plays nothing, and a null engine plays the sound without a position.
void play_at(int32_t sound, const EngineRecord *e)
{
    if (sound > 0)
        PlaySfx(sound, nullptr, e ? &e->position : nullptr, 4096, 0x1E00, 0);
}

void stop_voice(EngineRecord *e)
{
    if (e && e->sound_voice)
        StopSfx((SfxInstance *)e->sound_voice);
}

void may_move(HeroSlot &h, uint8_t may)
{
    if (h.motion)
        h.motion->may_move = may;
}

// Pairs are links in both directions. The other side is cleared just when it still points back
// here, so a partner that has since paired with another engine keeps that newer link.
void unpair(EngineRecord *e)
{
    if (!e || !e->partner)
        return;
    if (e->partner->partner == e)
        e->partner->partner = nullptr;
    e->partner = nullptr;
}

// A top_fall_speed other than 0 is what marks the hero as airborne for ChaseHeroTestDrop; the
// ground actions set it back to 0.
void start_fall(HeroMotion *m)
{
    if (!m)
        return;
    m->vertical_speed = 8;
    m->top_fall_speed = 112;
    m->gravity = 10;
    m->rise_slowing = 0;
    m->rising = 0;
}

// Height is the engine's y plus the model part's own offset. Y grows downward, so a larger result
// is lower. The engine must not be null.
int32_t model_y(const HeroSlot &h) { return h.model_engine->position.y + (h.model_part ? h.model_part->y : 0); }

void part_height(HeroSlot &h, int32_t y)
{
    if (h.model_part)
        h.model_part->y = y;
}

int32_t human(int32_t hero) { return GameInfoState.CpuPlayers[hero] == 0; }

// Null for a character outside 1 to 8, and callers store that null as the model.
DbaseEntry *keg_model(const HeroSlot &h)
{
    const int32_t c = h.character;
    return c >= 1 && c <= 8 ? &HeroModelBank[HeroHooks.HeroModels[c]] : nullptr;
}

// A winner or loser mark switches to its action.
int32_t result_marks(int32_t hero)
{
    // The winner mark is tested first, so it wins if both are set.
    const uint16_t s = Heroes[hero].status;
    if (s & HERO_WINNER) {
        SetHeroAction(hero, CHASE_ACT_WINNER);
        return 1;
    }
    if (s & HERO_LOSER) {
        SetHeroAction(hero, CHASE_ACT_LOSE);
        return 1;
    }
    return 0;
}

// The four switches of a standing hero: the marks, a jump, a move (or a stop when running).
int32_t ground_switches(int32_t hero, int32_t running)
{
    if (result_marks(hero) || HeroHooks.TestJump(hero))
        return 1;
    if (running) {
        if (Heroes[hero].motion->speed == 0) {
            SetHeroAction(hero, CHASE_ACT_IDLE);
            return 1;
        }
        // A hero already running skips TestMove, which would otherwise enter the run again and
        // restart its sequence.
        return 0;
    }
    return HeroHooks.TestMove(hero);
}

// The hero put 512 above the floor level and settled onto the contour below it.
void settle(HeroSlot &h)
{
    EngineRecord *e = h.model_engine;
    e->position.y = World_floor_level - WINNER_LIFT;
    // The contour's answer is an offset to subtract: with the floor level at 0 the hero starts at
    // -512, and an answer of -400 puts him at -112. With no contour below he stands at the floor
    // level itself.
    const int32_t c = ApplyContour(e);
    e->position.y = c == CONTOUR_NONE ? World_floor_level : e->position.y - c;
}

// What the winner and the loser share on entering.
void result_enter(int32_t hero, int16_t timer)
{
    HeroSlot &h = Heroes[hero];
    may_move(h, 0);
    if (h.motion)
        h.motion->top_fall_speed = 0;
    // While this timer is not 0, ChasePreMoveHero drops the pad's input, so the hero cannot walk
    // out of the result.
    hero_action_timer(h) = timer;
    if (EngineRecord *icon = hero_icon_engine(h))
        icon->flags = 0;
    h.pose_flags |= POSE_NO_TURN;
    h.model_engine->flags &= ~MODEL_FLAG_BITS;
    h.status &= (uint16_t)~HERO_OUT;
    stop_voice(h.model_engine);
    stop_voice(hero_icon_engine(h));
    if (h.model_part)
        h.model_part->model = keg_model(h);
    settle(h);
    part_height(h, 0);
    h.powerup = 0;
}

} // namespace

void chase_hide_icon(int32_t hero)
{
    if (EngineRecord *icon = hero_icon_engine(Heroes[hero])) {
        icon->flags &= ~ENG_VISIBLE;
        if (icon->first_sub)
            icon->first_sub->flags &= ~SUB_VISIBLE;
    }
}

// The floor test of the ground actions and the hit; 1 when it switched the action.
static int32_t ChaseHeroTestDrop(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    // A hero who is not falling just has his moved distance handled; the contour and hole tests
    // below are for one in the air.
    if (m->top_fall_speed == 0) {
        HeroMovedDist(hero);
        return 0;
    }
    if (ApplyContourMoved(e)) {
        m->top_fall_speed = 0;
        m->vertical_speed = 0;
        part_height(h, 0);
        return 0;
    }
    // Still above the floor level, or held by POSE_FLOOR_STOP: the fall goes on and nothing is
    // switched.
    if ((h.pose_flags & POSE_FLOOR_STOP) || model_y(h) <= World_floor_level)
        return 0;
    // Past the floor level with no contour underneath means a hole, so the hero drops. With a
    // contour he is put back at the floor level instead.
    if (ContourHeight == CONTOUR_NONE) {
        SetHeroAction(hero, CHASE_ACT_DROP);
        return 1;
    }
    e->position.y = World_floor_level;
    part_height(h, 0);
    return 0;
}

// --- Idle and run ---------------------------------------------------------------------------

void SetChaseHeroIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.motion)
        h.motion->top_fall_speed = 0;
    may_move(h, 1);
    SetHeroSeq(hero, SEQ_BREATHE);
}

void ChaseHeroIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.motion || !h.model_engine || ground_switches(hero, 0))
        return;
    if (h.motion->move_mode == 3)
        SetHeroSeq(hero, SEQ_BREATHE);
    ProcessHeroAnim(hero);
    if (VelocityCalc == 2 || VelocityCalc == 3)
        HeroHooks.HeroKickCollision(hero);
    // The animation or the collision step may have switched the action by now, and the floor test
    // must not run for, or overrule, the new one.
    if (h.action == CHASE_ACT_IDLE)
        ChaseHeroTestDrop(hero);
    hero_recovery(h) = 0;
}

void SetChaseHeroRun(int32_t hero)
{
    may_move(Heroes[hero], 1);
    SetHeroSeq(hero, SEQ_RUN);
}

void ChaseHeroRun(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.motion || !h.model_engine || ground_switches(hero, 1))
        return;
    may_move(h, 1);
    HeroHooks.HeroKickCollision(hero);
    const int32_t event = ProcessHeroAnim(hero);
    const int32_t c = h.character;
    // Character 3, for example, plays 110 on one foot and 111 on the other. With power-up 21 the
    // first foot plays SFX_STEP_FAST and the second is silent.
    if (c >= 1 && c <= 8) {
        if (event == STEP_EVENT_A)
            h.powerup == 21 ? play_at(SFX_STEP_FAST, nullptr) : play_at(StepSfxA[c - 1], h.model_engine);
        else if (event == STEP_EVENT_B && h.powerup != 21)
            play_at(StepSfxB[c - 1], nullptr);
    }
    if (h.action == CHASE_ACT_RUN)
        ChaseHeroTestDrop(hero);
}

// --- Hit, die and dead ----------------------------------------------------------------------

void SetChaseHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    pad_rumble_big(hero, 10, 240);
    chase_hide_icon(hero);
    // A hit hero loses the pick-up he holds, so ChaseMoveHero can no longer detonate it; the icon
    // is hidden just above to match.
    ChaseHeroState[hero].pickup = 0;
    may_move(h, 0);
    stop_voice(h.model_engine);
    SetHeroSeq(hero, SEQ_HIT);
    // A character outside 1 to 8 borrows the first row of hit sounds, which keeps the index inside
    // the table.
    const int32_t c = h.character >= 1 && h.character <= 8 ? h.character - 1 : 0;
    play_at(ChaseHitSfx[c][Random(4)], h.model_engine);
}

void ChaseHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.motion || !h.model_engine)
        return;
    const int32_t event = ProcessHeroAnim(hero);
    if (h.action != CHASE_ACT_HIT)
        return;
    // This early end of the hit is for human heroes in the crystal challenge without the cheat
    // flag. The alive field then decides between standing again and dying.
    if (event == HIT_EVENT && ChallengeIs(CHALLENGE_CRYSTAL) && human(hero) &&
        !(GameInfoState.CheatFlags & CHEAT_NO_DEATH)) {
        h.flash_timer = 0;
        hero_recovery(h) = (int16_t)(hero_recovery(h) + 40);
        SetHeroSeq(hero, SEQ_BREATHE);
        SetHeroAction(hero, ChaseHeroState[hero].alive ? CHASE_ACT_IDLE : CHASE_ACT_DIE);
        return;
    }
    ChaseHeroTestDrop(hero);
}

// Starts the wait before death: the recovery field serves as the countdown that ChaseHeroDie runs,
// and HERO_OUT is set already at this point.
void SetChaseHeroDie(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    may_move(h, 0);
    if (h.motion)
        h.motion->top_fall_speed = 0;
    hero_action_timer(h) = 5;
    chase_hide_icon(hero);
    h.pose_flags |= POSE_NO_TURN;
    if (h.model_engine)
        h.model_engine->flags &= ~MODEL_FLAG_BITS;
    stop_voice(hero_icon_engine(h));
    stop_voice(h.model_engine);
    part_height(h, 0);
    h.powerup = 0;
    SetHeroSeq(hero, SEQ_BREATHE);
    hero_recovery(h) = 60;
    h.status |= HERO_OUT;
}

void ChaseHeroDie(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    // Written afresh each frame so that the pad stays ignored for the whole wait.
    hero_action_timer(h) = 5;
    if (hero_recovery(h) > 0)
        hero_recovery(h)--;
    // From 60 the count reaches 0 on the 60th frame, and the switch to dead happens in that frame
    // without another animation step.
    if (hero_recovery(h) <= 0) {
        SetHeroAction(hero, CHASE_ACT_DEAD);
        return;
    }
    ProcessHeroAnim(hero);
}

// Reached after the wait in ChaseHeroDie or straight from a drop through a hole, so it sets
// health, marks and timers itself and does not rely on SetChaseHeroDie having run.
void SetChaseHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    hero_recovery(h) = 0;
    h.flash_timer = 0;
    may_move(h, 0);
    if (h.motion)
        h.motion->top_fall_speed = 0;
    hero_action_timer(h) = 2;
    h.health = 0;
    h.status |= HERO_OUT;
    if (EngineRecord *icon = hero_icon_engine(h))
        icon->flags = 0;
    if (h.shadow_engine)
        h.shadow_engine->flags = 0;
    h.powerup = 0;
    stop_voice(h.model_engine);
    ChaseHeroState[hero].alive = 0;
    HeroBecomeAngel(hero);
}

void ChaseHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    // A dead hero can still be marked when the round ends; he then leaves the ghost behind, gets
    // his character's model back and plays the result like the others.
    if (h.status & (HERO_WINNER | HERO_LOSER)) {
        if (h.model_part)
            h.model_part->model = keg_model(h);
        result_marks(hero);
        return;
    }
    HeroGhost(hero);
}

// --- Jump, fall, drop and land --------------------------------------------------------------

void SetChaseHeroJump(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    may_move(h, 1);
    // SetChaseHeroLand pairs the hero with the platform he stands on; the link must go before he
    // leaves it.
    unpair(h.model_engine);
    SetHeroSeq(hero, SEQ_JUMP);
    HeroTakeJump(hero);
}

// Neither the result marks nor the floor are tested in this step itself; the ground actions test
// the marks once he is down.
void ChaseHeroJump(int32_t hero)
{
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
}

void SetChaseHeroFall(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    may_move(h, 1);
    unpair(h.model_engine);
    start_fall(h.motion);
    stop_voice(h.model_engine);
    SetHeroSeq(hero, SEQ_FALL);
}

// The two rows passed are the keg mode's own actions for landing and for dropping through a hole.
void ChaseHeroFall(int32_t hero) { HeroFallStep(hero, CHASE_ACT_LAND, CHASE_ACT_DROP); }

void SetChaseHeroDrop(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (e) {
        // Moves the hero to the middle of his 512-unit square, so that he falls through the centre
        // of the hole: 1300 becomes 1024 + 256 = 1280, and -100 becomes -512 + 256 = -256.
        e->position.x = (e->position.x & ~0x1FF) + 256;
        e->position.z = (e->position.z & ~0x1FF) + 256;
    }
    if (HeroMotion *m = h.motion) {
        m->may_move = 0;
        m->speed = 0;
        m->motion_flags |= MOTION_DROP;
        start_fall(m);
    }
    unpair(e);
    h.status |= HERO_DROPPING;
    // A hero knocked into the hole keeps his hit sequence while he falls.
    if (h.previous_action != CHASE_ACT_HIT)
        SetHeroSeq(hero, SEQ_FALL);
    play_at(SFX_DROP, e);
}

void ChaseHeroDrop(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    hero_action_timer(h) = 2;
    // More than 384 below the floor level he goes directly to dead, without the 60-frame wait of
    // the die action.
    if (h.model_engine && model_y(h) - World_floor_level > DROP_DEPTH) {
        SetHeroAction(hero, CHASE_ACT_DEAD);
        return;
    }
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
}

void SetChaseHeroLand(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    may_move(h, 1);
    if (h.motion) {
        h.motion->top_fall_speed = 0;
        h.motion->vertical_speed = 0;
    }
    part_height(h, 0);
    SetHeroSeq(hero, SEQ_LAND);
    NasObject *platform = ContourPlatform;
    if (platform && platform->first_engine && h.model_engine) {
        // Both old pairs are broken before the new one is made, so no third engine is left
        // pointing at either. A hero already paired with this platform loses his link to the
        // newcomer.
        unpair(h.model_engine);
        unpair(platform->first_engine);
        h.model_engine->partner = platform->first_engine;
        platform->first_engine->partner = h.model_engine;
        CrateData *d = crate_data(platform);
        // The touch is recorded just for crates that react to it.
        if (d && (d->reacts & REACT_TOUCH))
            d->events |= EVENT_TOUCHED;
    }
}

void ChaseHeroLand(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.motion || !h.model_engine || ground_switches(hero, 0))
        return;
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
    // As in idle and run, the floor test is skipped if this frame has already switched the action.
    if (h.action == CHASE_ACT_LAND)
        ChaseHeroTestDrop(hero);
}

// --- Winner and lose ------------------------------------------------------------------------

void SetChaseHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    result_enter(hero, 1);
    SetHeroSeq(hero, SEQ_VICTORY);
    StartHeroVictory(hero);
    CameraMode = CAM_MODE_FRAME;
    // From here on CoalFlameSpread does nothing, so fire no longer travels along the coal.
    ChaseRoundOver = 1;
}

void ChaseHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    // Held at 2 or more to keep the pad ignored for as long as the victory lasts.
    if (hero_action_timer(h) < 2)
        hero_action_timer(h) = 2;
    // Settled anew each frame, so the hero follows the contour if its height changes under him.
    settle(h);
    CheckHeroAnim(hero);
    if (UpdateHeroVictory(hero))
        FinishLevel();
    ProcessHeroAnim(hero);
}

void SetChaseHeroLose(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    result_enter(hero, 8);
    SetHeroSeq(hero, SEQ_BREATHE);
    chase_puff(h.model_engine->position, 0, &HeroModelBank[ChasePropEntry]);
    // The shrinking in ChaseHeroLose starts from this full scale, and equal axes let it test x
    // alone.
    h.model_engine->rs.scale = {4096, 4096, 4096};
    h.model_engine->rs.dirty = 1;
    // The partner's first part is hidden too, so it does not stay in view beside a vanishing hero.
    if (EngineRecord *linked = h.model_engine->partner)
        if (linked->first_sub)
            linked->first_sub->flags = 0;
    if (h.object)
        RemoveCamera(h.object);
}

void ChaseHeroLose(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    if (hero_action_timer(h) < 2)
        hero_action_timer(h) = 2;
    settle(h);
    ProcessHeroAnim(hero);
    LongVector &s = e->rs.scale;
    s = {s.x - LOSE_SHRINK, s.y - LOSE_SHRINK, s.z - LOSE_SHRINK};
    // From 4096 the scale is 496 after 12 frames; the 13th would give 196, so it becomes 3. Later
    // frames fall below 301 again and return to 3, which keeps the scale from reaching 0 or
    // turning negative.
    if (s.x < 301)
        s = {3, 3, 3};
    e->rs.dirty = 1;
}

// The mallet mode's heroes: actions 64 to 72 (idle, run, hit, backswing, extended backswing,
// swing, swing recoil, winner, loser), the movement, facing and arena hooks, the swing button
// test and the set-up of every hero at the start of a round.
//
// A swing runs 67 -> (68) -> 69 -> 70 -> 64. The backswing aims at the closest risen stool or
// crate ahead; the swing's blow (event 8 of its sequence) scores or smashes that target, and
// after a held backswing (68) also sends out a shockwave. A result mark interrupts a swing at
// its next frame.
#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/heroact.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/shared/challenge.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "sound/sound.h"

namespace {

enum : int32_t { SEQ_IDLE = 51, SEQ_RUN = 52, SEQ_BACKSWING = 53, SEQ_EXT_BACKSWING = 54, SEQ_SWING = 55 };
enum : int32_t { SEQ_HIT = 56, SEQ_WINNER = 57 };
// Event numbers belong to the sequence being played: 8 ends both backswings, lands the blow in the
// swing and is a footfall in the run, while 9 is the other footfall and the end of the recoil.
enum : int32_t { EVENT_END = 8, EVENT_STEP_B = 9, EVENT_WHOOSH = 12 };
// The swing and end timers are set again on each update of their actions, so they hold the hero
// for as long as the action lasts.
constexpr int32_t SWING_TIMER = 10, HIT_TIMER = 30, END_TIMER = 2;
// The computer player's tables start from the same two speeds. At 128 a step, a full-size loser is
// gone after 32 updates.
constexpr int32_t HUMAN_RUN = 45, HUMAN_FAST_RUN = 80, SHRINK_STEP = 128, FULL = 4096;
constexpr int16_t SLOW_POWERUP = 21;
constexpr int32_t SFX_SLOW_STEP = 1054;
constexpr int32_t PUFF_LOSER = 1;

// Footfalls by character 1..8 (events 8 and 9 of the run).
constexpr int16_t StepSfxA[9] = {0, 10, 60, 110, 160, 310, 360, 260, 210};
// Entry 0 is silent, because play_at skips a sound of 0.
constexpr int16_t StepSfxB[9] = {0, 11, 61, 111, 161, 311, 361, 261, 211};

bool hero_index(int32_t hero) { return hero >= 0 && hero < 4; }

void play_at(int32_t sound, const HeroSlot &h)
{
    if (sound > 0)
        PlaySfx(sound, nullptr, h.model_engine ? &h.model_engine->position : nullptr, 4096, 7680, 0);
}

void set_may_move(HeroSlot &h, uint8_t may)
{
    if (h.motion)
        h.motion->may_move = may;
}

void clear_velocities(HeroSlot &h)
{
    if (h.motion) {
        h.motion->x_velocity = 0;
        h.motion->z_velocity = 0;
    }
}

int32_t character(const HeroSlot &h) { return h.character <= 8 ? h.character : 0; }

// The result marks lead a swinging hero to idle, loser or winner; otherwise the action timer
// holds the hero in place. 1 when the action changed.
int32_t swing_result(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    // The order decides when several marks are set: idle comes before loser, and loser before
    // winner. Callers must stop on 1, as the hero is then in another action.
    if (h.status & 0x100) {
        SetHeroAction(hero, BONK_ACT_IDLE);
        return 1;
    }
    if (h.status & HERO_LOSER) {
        SetHeroAction(hero, BONK_ACT_LOSER);
        return 1;
    }
    if (h.status & HERO_WINNER) {
        SetHeroAction(hero, BONK_ACT_WINNER);
        return 1;
    }
    // Renewed on each update so that BonkPreMoveHero keeps stripping the direction buttons until
    // the recoil clears the timer.
    hero_action_timer(h) = SWING_TIMER;
    return 0;
}

int32_t swing_held(int32_t hero) { return (Pads[hero].hero_held & BONK_SWING_BUTTON) != 0; }

// The blow of a swing on its target: a crate gives a power-up, a stool scores.
void strike_target(int32_t hero)
{
    // The target was picked during the backswing, so it is tested again here; by now the slot may
    // be empty or its stool no longer risen.
    BonkEntry *target = BonkSlots[hero].target;
    if (!target || !target->object || !bonk_stool_risen(target->object))
        return;
    if (target->kind == BONK_CRATE_KIND)
        BonkSmashCrate(hero, target->object);
    else
        BonkScoreStool(hero, target->object);
}

int32_t makes_shockwave(int32_t hero)
{
    const HeroSlot &h = Heroes[hero];
    // The action before the swing tells whether it was charged, so the swing must be entered
    // directly from the extended backswing.
    if (h.previous_action == BONK_ACT_EXT_BACKSWING || BonkSlots[hero].powerup == BONK_POWERUP_SHOCKWAVE)
        return 1;
    return GameInfoState.CpuPlayers[hero] && ChallengeIs(CHALLENGE_CRYSTAL);
}

} // namespace

// --- Hooks ----------------------------------------------------------------------------------

void BonkPreMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (!m || !hero_index(hero))
        return;
    Pad &pad = Pads[hero];
    // Cleared on each call and set again at the end, so any early return below leaves the hero
    // standing. Idle and run switch between each other on this value.
    m->speed = 0;
    // While the timer runs only the swing button gets through. It has to, because the backswings
    // read it to tell whether the player is still holding.
    if (hero_action_timer(h)) {
        pad.hero_held &= BONK_SWING_BUTTON;
        pad.game_pressed &= BONK_SWING_BUTTON;
    }
    const int32_t cpu = GameInfoState.CpuPlayers[hero] != 0;
    // A hero may be driven by a connected pad, by the computer player, or by an AI record whose
    // drive word is set.
    if (!(pad.status & PAD_CONNECTED) && !cpu && !(h.ai && h.ai->drive))
        return;
    if (!(pad.hero_held & PAD_DPAD)) {
        clear_velocities(h);
        return;
    }
    // Direction is stored half a turn from the stick: 3000 becomes 5048, which wraps to 952. Code
    // that compares or sets it must use the same convention.
    m->direction = (uint16_t)((pad.stick_angle + 2048) & 4095);
    // A hero that may not move still takes the new direction, with its speed left at 0.
    if (!m->may_move)
        return;
    const int32_t fast = BonkSlots[hero].powerup == BONK_POWERUP_SPEED;
    if (cpu)
        m->speed = fast ? BonkSteerB[BonkSkill] : BonkSteerA[BonkSkill];
    else
        m->speed = fast ? HUMAN_FAST_RUN : HUMAN_RUN;
}

void BonkHeroFacing(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion)
        return;
    // A held hero keeps its facing, except in the backswing, where it has to turn towards the
    // target it aims at.
    if (hero_action_timer(h) != 0 && h.action != BONK_ACT_BACKSWING)
        return;
    // Turns by a quarter of what remains, so the turn slows as it nears its goal: 400 off gives a
    // step of 100, then 75. The division drops fractions, so a difference under 4 is left alone.
    if (!(h.pose_flags & POSE_NO_TURN))
        e->rs.angles.y = (int16_t)((e->rs.angles.y + angle_diff(e->rs.angles.y, h.motion->direction) / 4) & 4095);
    // The flag holds back a single turn and must be set again to hold back the next.
    h.pose_flags &= (uint16_t)~POSE_NO_TURN;
    e->rs.dirty = 1;
}

void BonkHeroPostMove(int32_t) {}

// Keeps an engine inside a circle around the origin and returns 1 when it had to be moved. Height
// is not touched.
int32_t BONK_KeepInBounds(EngineRecord *engine)
{
    if (!engine)
        return 0;
    int32_t r = BONK_ARENA_RADIUS;
    // Takes off the body's own radius so that its edge, not its centre, stops at the arena's
    // limit.
    if (engine->box.flags & 0x40)
        r -= engine->box.radius;
    const int32_t x = engine->position.x, z = engine->position.z;
    if (mode_xz_distance(x, z) < r)
        return 0;
    // Puts the engine back on the limit along the same bearing. With a limit of 1000, a position
    // of x 0, z 1200 becomes x 0, z 1000.
    const int32_t a = get_angle(x, z);
    engine->position.x = (r * table_sin(a)) >> 12;
    engine->position.z = (r * table_cos(a)) >> 12;
    return 1;
}

int32_t BonkHeroTestSwing(int32_t hero)
{
    // A held button is enough, with no fresh press needed. A hero already in the backswing is
    // refused, or holding the button would restart it.
    if (!hero_index(hero) || !swing_held(hero) || Heroes[hero].action == BONK_ACT_BACKSWING)
        return 0;
    SetHeroAction(hero, BONK_ACT_BACKSWING);
    return 1;
}

void BonkHeroBounce(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.object || !h.model_engine)
        return;
    // Going idle also restores the size of a hero that shrank as a loser in the round before.
    SetHeroAction(hero, BONK_ACT_IDLE);
    BonkSlots[hero].powerup = BONK_POWERUP_NONE;
    BonkSlots[hero].target = nullptr;
    // Reuses the object's motion extension when it has one. Adding one can fail, in which case the
    // bounce is skipped but the rest of the set-up still runs.
    MotionRecord *m = (MotionRecord *)FindExtension(h.object, EXT_MOTION);
    if (!m)
        m = AddMotion(h.object);
    if (m) {
        m->rising = 0xFF;
        m->v_speed = 0;
        m->v_accel = 0;
        m->v_decel = 14;
        m->v_top = 160;
    }
    // The position is corrected before the shadow copies it, so the two start together.
    BONK_KeepInBounds(h.model_engine);
    if (h.shadow_engine)
        h.shadow_engine->position = h.model_engine->position;
    BonkAI_Reset(hero);
}

void BonkBounceAll()
{
    for (int32_t h = 0; h < 4; h++)
        BonkHeroBounce(h);
}

// --- Actions --------------------------------------------------------------------------------

void SetBonkHeroIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    clear_velocities(h);
    set_may_move(h, 1);
    SetHeroSeq(hero, SEQ_IDLE);
    // Undoes the shrinking done by BonkHeroLoser, which sets this flag. Clearing it means later
    // entries into idle leave the scale alone.
    if ((h.pose_flags & POSE_SCALED) && h.model_engine) {
        h.model_engine->rs.scale = {FULL, FULL, FULL};
        h.model_engine->rs.dirty = 1;
        h.pose_flags &= (uint16_t)~POSE_SCALED;
    }
}

// What idle and run share before their own part: 1 when the action changed.
static int32_t idle_tests(int32_t hero)
{
    // The first test that changes the action ends the chain, so a result goes before an action and
    // an action before a move.
    if (HeroCheckResult(hero) || HeroTestActions(hero))
        return 1;
    return HeroHooks.TestMove && HeroHooks.TestMove(hero) ? 1 : 0;
}

void BonkHeroIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || idle_tests(hero))
        return;
    if (h.motion && h.motion->speed > 0) {
        SetHeroAction(hero, BONK_ACT_RUN);
        return;
    }
    ProcessHeroAnim(hero);
    // Playing the sequence can change the action, so the rest runs only if the hero is still idle.
    // The other actions repeat this check for the same reason.
    if (h.action != BONK_ACT_IDLE)
        return;
    // swing_result sends a hero with this mark here, so the camera change also follows an
    // interrupted swing.
    if (h.status & 0x100) {
        clear_velocities(h);
        CameraMode = 1;
    }
    HeroTestFall(hero);
}

void SetBonkHeroRun(int32_t hero)
{
    set_may_move(Heroes[hero], 1);
    SetHeroSeq(hero, SEQ_RUN);
}

void BonkHeroRun(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || idle_tests(hero))
        return;
    if (!h.motion || h.motion->speed == 0) {
        SetHeroAction(hero, BONK_ACT_IDLE);
        return;
    }
    set_may_move(h, 1);
    if (HeroHooks.HeroKickCollision)
        HeroHooks.HeroKickCollision(hero);
    const int32_t event = ProcessHeroAnim(hero);
    if (h.action != BONK_ACT_RUN)
        return;
    const int32_t c = character(h);
    // This compares the hero's own power-up, not the mallet mode's slot. With it, one sound
    // replaces the first footfall and the second is left out.
    if (event == EVENT_END)
        play_at(h.powerup == SLOW_POWERUP ? SFX_SLOW_STEP : StepSfxA[c], h);
    else if (event == EVENT_STEP_B && h.powerup != SLOW_POWERUP)
        play_at(StepSfxB[c], h);
    HeroTestFall(hero);
}

void SetBonkHeroBackswing(int32_t hero)
{
    // Forgets the last swing's target, so a swing that finds nothing to aim at strikes nothing.
    BonkSlots[hero].target = nullptr;
    play_at(BonkBackswingSfx[hero & 3], Heroes[hero]);
    SetHeroSeq(hero, SEQ_BACKSWING);
}

void BonkHeroBackswing(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || swing_result(hero))
        return;
    BonkEntry *aim = nullptr;
    // Slots still waiting are accepted, unlike in the bot's search. The aim is repeated on each
    // update, but a search that finds nothing keeps the earlier target.
    if (BonkAI_FindClosest(hero, &aim, BONK_AI_STOOLS | BONK_AI_CRATES | BONK_AI_IN_RANGE | BONK_AI_AHEAD) && aim &&
        aim->object && aim->object->first_engine && h.motion) {
        BonkSlots[hero].target = aim;
        const LongVector &p = h.model_engine->position, &t = aim->object->first_engine->position;
        // Taken from the target to the hero, in the reversed convention of motion direction. The
        // next search's cone is then centred on this target.
        h.motion->direction = (uint16_t)(get_angle(p.x - t.x, p.z - t.z) & 4095);
    }
    // The button's state at this one event chooses the path: still held charges the swing,
    // released swings at once.
    if (ProcessHeroAnim(hero) == EVENT_END && h.action == BONK_ACT_BACKSWING)
        SetHeroAction(hero, swing_held(hero) ? BONK_ACT_EXT_BACKSWING : BONK_ACT_SWING);
}

void SetBonkHeroExtBackswing(int32_t hero)
{
    SetHeroSeq(hero, SEQ_EXT_BACKSWING);
    hero_action_timer(Heroes[hero]) = SWING_TIMER;
    // Cleared on entry because an interrupted charge leaves the mark set.
    BonkSlots[hero].charged = 0;
}

void BonkHeroExtBackswing(int32_t hero)
{
    if (!Heroes[hero].model_engine || swing_result(hero))
        return;
    BonkSlot &s = BonkSlots[hero];
    if (ProcessHeroAnim(hero) == EVENT_END)
        s.charged = 1;
    if (Heroes[hero].action != BONK_ACT_EXT_BACKSWING)
        return;
    // Letting go early does not cancel the charge: the swing waits until the sequence has reached
    // its end once. After that, the hero can hold the pose for as long as the button is down.
    if (s.charged && !swing_held(hero)) {
        s.charged = 0;
        SetHeroAction(hero, BONK_ACT_SWING);
    }
}

void SetBonkHeroSwing(int32_t hero)
{
    hero_action_timer(Heroes[hero]) = SWING_TIMER;
    SetHeroSeq(hero, SEQ_SWING);
}

void BonkHeroSwing(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || swing_result(hero))
        return;
    const int32_t event = ProcessHeroAnim(hero);
    if (h.action != BONK_ACT_SWING)
        return;
    if (event == EVENT_WHOOSH)
        play_at(BonkSwingSfx[hero & 3], h);
    if (event != EVENT_END)
        return;
    // Decided before the target is struck, because a smashed crate gives a power-up that could
    // otherwise turn this same swing into a shockwave.
    if (makes_shockwave(hero))
        BonkSpawnShockwave(hero);
    strike_target(hero);
    play_at(BonkSwingHitSfx[hero & 3], h);
    // Leaving the swing here keeps its blow from landing twice.
    SetHeroAction(hero, BONK_ACT_RECOIL);
}

// Sets no sequence of its own, so the swing's sequence plays on until its event 9 ends the recoil.
void SetBonkHeroSwingRecoil(int32_t hero) { hero_action_timer(Heroes[hero]) = SWING_TIMER; }

void BonkHeroSwingRecoil(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || swing_result(hero))
        return;
    if (ProcessHeroAnim(hero) == EVENT_STEP_B && h.action == BONK_ACT_RECOIL) {
        SetHeroAction(hero, BONK_ACT_IDLE);
        // swing_result has just renewed the timer in this update. Without clearing it, the idle
        // hero would still have its direction buttons stripped.
        hero_action_timer(h) = 0;
    }
}

void SetBonkHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    set_may_move(h, 0);
    if (h.model_engine && h.model_engine->sound_voice)
        StopSfx((SfxInstance *)h.model_engine->sound_voice);
    SetHeroSeq(hero, SEQ_HIT);
    // While this count runs, BonkMalletHit passes over the hero.
    hero_recovery(h) = HIT_TIMER;
}

void BonkHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    // Collisions are worked out only while the hero is still being pushed.
    if (h.motion && h.motion->push_speed != 0 && HeroHooks.HeroKickCollision)
        HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
    if (h.action != BONK_ACT_HIT)
        return;
    HeroTestFall(hero);
}

void SetBonkHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    BonkHidePowerup(hero);
    StartHeroVictory(hero);
    SetHeroSeq(hero, SEQ_WINNER);
    set_may_move(h, 0);
    hero_action_timer(h) = END_TIMER;
    CameraMode = 1;
}

void BonkHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    // Renewed on each update, which keeps the direction buttons stripped for the whole victory.
    hero_action_timer(h) = END_TIMER;
    clear_velocities(h);
    ProcessHeroAnim(hero);
    if (UpdateHeroVictory(hero))
        FinishLevel();
}

void SetBonkHeroLoser(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    BonkHidePowerup(hero);
    set_may_move(h, 0);
    hero_action_timer(h) = END_TIMER;
    SetHeroSeq(hero, SEQ_IDLE);
    if (h.object)
        RemoveCamera(h.object);
}

void BonkHeroLoser(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    // Runs until the scale reaches 0, so the puff appears once and the icon is hidden with it. A
    // scale that is not a multiple of the step ends just below 0, which stops it as well.
    if (e->rs.scale.x > 0) {
        const int32_t s = e->rs.scale.x - SHRINK_STEP;
        e->rs.scale = {s, s, s};
        e->rs.scale_on = 1;
        e->rs.dirty = 1;
        // Tells SetBonkHeroIdle to bring back the full size.
        h.pose_flags |= POSE_SCALED;
        if (s <= 0) {
            Bonk_SpawnPuff(&e->position, PUFF_LOSER);
            if (EngineRecord *icon = hero_icon_engine(h))
                icon->flags &= ~ENG_VISIBLE;
        }
    }
    hero_action_timer(h) = END_TIMER;
    ProcessHeroAnim(hero);
}

// The common hero actions that stand, run, jump and fall, and the shared tests.
#include "game/hero/heroact.h"

#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/heroact_local.h"
#include "game/hero/heroanim.h"
#include "game/objects/collide.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

using namespace heroact;

// idle_slide plays one of these, picked at random, when a standing hero begins to slide.
const int16_t HeroIdleSfx[6] = {1110, 1111, 1112, 1113, 1114, 1115};
// Indexed by character - 1. The run animation's event 8 plays list A and event 9 list B, so
// character 3 alternates 110 and 111.
const int32_t RunStepSfxA[8] = {10, 60, 110, 160, 310, 360, 260, 210};
const int32_t RunStepSfxB[8] = {11, 61, 111, 161, 311, 361, 261, 211};

namespace heroact {

// Returns 1 once the action has been switched, and the caller must then stop its own step. Out
// ranks above winner, and winner above loser: status 0x2200 leads to HeroActDead when with_dead is
// set, but to HeroActWinner when it is 0.
int32_t result_switch(int32_t hero, int32_t with_dead)
{
    const uint16_t s = Heroes[hero].status;
    int32_t to = -1;
    if (with_dead && (s & HERO_OUT))
        to = HeroActDead;
    else if (s & HERO_WINNER)
        to = HeroActWinner;
    else if (s & HERO_LOSER)
        to = HeroActLoser;
    if (to < 0)
        return 0;
    SetHeroAction(hero, to);
    return 1;
}

// A TestJump hook replaces the button test altogether. When it returns nonzero nothing here sets
// an action, so the hook must have done that itself.
int32_t jump_test(int32_t hero)
{
    if (HeroHooks.TestJump)
        return HeroHooks.TestJump(hero) != 0;
    if (Pads[hero].game_pressed & BUTTON_JUMP) {
        SetHeroAction(hero, HERO_ACT_JUMP);
        return 1;
    }
    return 0;
}

int32_t taunt_test(int32_t hero)
{
    if (HeroHooks.TestKick)
        return HeroHooks.TestKick(hero) != 0;
    // This reads the held word where the jump reads the pressed one, so a button kept down from an
    // earlier step still starts the taunt.
    if ((Pads[hero].hero_held & BUTTON_TAUNT) && !(Heroes[hero].status & HERO_RESULT_BITS)) {
        SetHeroAction(hero, HERO_ACT_TAUNT);
        return 1;
    }
    return 0;
}

int32_t move_test(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.motion || h.motion->speed == 0)
        return 0;
    // Actions 15 and 23 go to the carrying move instead of the plain run. HeroCheckStopped makes
    // the opposite choice for 16 and 24.
    SetHeroAction(hero, h.action == 15 || h.action == 23 ? (int32_t)HeroActCarry : (int32_t)HERO_ACT_RUN);
    return 1;
}

// Cuts a pairing at both ends. The other engine's link is cleared only if it points back here, so
// a partner that has since been paired with a third engine keeps its new link.
void unpair(EngineRecord *engine)
{
    if (!engine || !engine->partner)
        return;
    if (engine->partner->partner == engine)
        engine->partner->partner = nullptr;
    engine->partner = nullptr;
}

// The nonzero top_fall_speed is what marks the hero as airborne for HeroTestFall; the landing
// paths set it back to 0.
void start_fall(HeroMotion *m)
{
    m->vertical_speed = 8;
    m->top_fall_speed = 112;
    m->gravity = 10;
    m->rise_slowing = 0;
    m->rising = 0;
}

// Height of the visible model; y grows downward, so a larger value is lower. The part's own offset
// counts because in a MOTION_SINK fall the engine stays at the floor and only the part goes down.
int32_t model_y(const HeroSlot &h)
{
    return h.model_engine->position.y + (h.model_part ? h.model_part->y : 0);
}

void stop_voice(EngineRecord *engine)
{
    if (engine && engine->sound_voice)
        StopSfx((SfxInstance *)engine->sound_voice);
}

// Attacks in quick succession cost more: from a fatigue of 0 the cooldowns are 15, 30, then 40 at
// the cap. HeroTestActions starts no default attack until the cooldown is back at 0.
void attack_cooldown(HeroSlot &h)
{
    h.attack_fatigue = (int16_t)(h.attack_fatigue + 15 > 40 ? 40 : h.attack_fatigue + 15);
    h.attack_cooldown = h.attack_fatigue;
}

} // namespace heroact

void DefHeroSetIdle(int32_t hero)
{
    Heroes[hero].idle_countdown = (int16_t)(90 + Random(150));
}

// HeroIdle never refills the countdown itself. At 0 it calls the HeroTouched hook on every
// breathing step until something sets a new value, as this does.
void DefHeroTouched(int32_t hero)
{
    Heroes[hero].idle_countdown = (int16_t)(300 + Random(600));
}

// Takes the button out of both pad words, so code that reads the pad later in the step sees no
// jump either. The 0 means "no jump started", as in jump_test.
int32_t HeroNoJump(int32_t hero)
{
    Pads[hero].hero_held &= ~BUTTON_JUMP;
    Pads[hero].game_pressed &= ~BUTTON_JUMP;
    return 0;
}

int32_t HeroCheckPad1000(int32_t hero) { return taunt_test(hero); }

// The counterpart of move_test: a running hero whose ground speed is 0 goes to idle, or to
// HeroActHold from actions 16 and 24. A hero without a motion record never counts as stopped.
int32_t HeroCheckStopped(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.motion || h.motion->speed != 0)
        return 0;
    SetHeroAction(hero, h.action == 16 || h.action == 24 ? (int32_t)HeroActHold : (int32_t)HERO_ACT_IDLE);
    return 1;
}

int32_t HeroTestStop(int32_t hero) { return HeroCheckStopped(hero); }

int32_t HeroTestMove(int32_t hero)
{
    // Unlike TestJump and TestKick, this hook is called without a null test, so the table must
    // hold a function here.
    if (HeroHooks.TestMove(hero))
        return 1;
    return move_test(hero);
}

int32_t HeroCheckResult(int32_t hero) { return result_switch(hero, 0); }

int32_t HeroCheckDying(int32_t hero)
{
    if (!(Heroes[hero].status & HERO_OUT))
        return 0;
    SetHeroAction(hero, HeroActDead);
    return 1;
}

int32_t HeroIsWinnerOrLoser(int32_t hero)
{
    return (Heroes[hero].status & (HERO_WINNER | HERO_LOSER)) ? 1 : 0;
}

// Returns 1 when an action was started. The mode's hook goes first, then the attack, then the
// pick-up, so an attack that starts wins over a pick-up pressed in the same step, while one still
// cooling down lets the pick-up through.
int32_t HeroTestActions(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    Pad &pad = Pads[hero];
    if (HeroHooks.TestActions(hero))
        return 1;
    if (!(h.status & HERO_NO_ATTACK) && (pad.game_pressed & BUTTON_ATTACK)) {
        if (h.attack_cooldown == 0) {
            switch (h.character) {
            case 1: case 2: SetHeroAction(hero, HERO_ACT_SPIN); break;
            case 3: case 4: SetHeroAction(hero, HERO_ACT_SHOOT); break;
            case 7: case 8: SetHeroAction(hero, HERO_ACT_WHIP); break;
            default: SetHeroAction(hero, HERO_ACT_KICK); break;
            }
            return 1;
        }
        // Still cooling down: the held button counts as newly pressed again next step.
        pad.game_held &= ~BUTTON_ATTACK;
    }
    if (GameInfoState.LevelNumber == 30)
        return 0;
    if (pad.game_pressed & BUTTON_PICKUP) {
        // The hook runs first, even when grab_wait is 0. While grab_wait is still 0 from the level
        // start, a press starts the pick-up action although the hook reported nothing grabbed.
        if (HeroHooks.HeroGrabObject(hero, 640) || h.grab_wait == 0) {
            SetHeroAction(hero, HeroActPickup);
            return 1;
        }
        // As with the attack, a failed try repeats while the button stays down.
        pad.game_held &= ~BUTTON_PICKUP;
        return 0;
    }
    h.grab_wait = 5;
    return 0;
}

// Returns 1 only if it switched the action. A 0 doesn't mean the hero is on the floor: it may be
// in mid-air, or have just begun to fall while keeping its action.
int32_t HeroTestFall(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    if (!m || !e)
        return 0;
    if (m->top_fall_speed != 0) {
        if (ApplyContourMoved(e)) {
            // Landed: no speed is left over to read as still falling (the computer players
            // take a non-zero vertical speed for a hero in the air).
            m->top_fall_speed = 0;
            m->vertical_speed = 0;
            if (h.model_part)
                h.model_part->y = 0;
            return 0;
        }
        // The model is below the floor level. With no contour there the hero drops out of the
        // arena; otherwise it is lifted back to the floor level.
        if (!(h.pose_flags & POSE_FLOOR_STOP) && model_y(h) > World_floor_level) {
            if (ContourHeight == CONTOUR_NONE) {
                SetHeroAction(hero, HERO_ACT_DROP);
                return 1;
            }
            e->position.y = World_floor_level;
            if (h.model_part)
                h.model_part->y = 0;
        }
        return 0;
    }
    // In 64 bits: a hero brought in from the far ends of 32 bits moved further than 2^31.
    const int64_t dx = std::llabs((int64_t)e->position.x - e->drawn.x), dz = std::llabs((int64_t)e->position.z - e->drawn.z);
    // On the ground, a height difference up to the distance moved plus 64 is followed as a slope
    // or step. A move of 30 in x and 40 in z allows 134 up or down; anything more counts as
    // leaving the floor.
    const int32_t height = ApplyContour(e);
    if (height == CONTOUR_NONE) {
        // No floor here: the move is undone back to the drawn position, but the hero still goes on
        // to the switch below.
        e->position = e->drawn;
    } else if (std::llabs((int64_t)height) <= dx + dz + 64) {
        e->position.y -= height;
        return 0;
    }
    // The hero has left the floor.
    switch (h.action) {
    case 0: case 2: case 3: case 4: case 7: case 8: case 9: case 10: case 11:
    case 14: case 15: case 16: case 17: case 22: case 23: case 24: case 25:
        // SetHeroFall sets the falling speeds and cuts the pairing itself, so these actions
        // needn't reach the lines after the switch.
        SetHeroAction(hero, HERO_ACT_FALL);
        return 1;
    case 13:
        if (!(h.pose_flags & POSE_FLOOR_STOP) && model_y(h) > World_floor_level && height == CONTOUR_NONE) {
            SetHeroAction(hero, HERO_ACT_DROP);
            return 1;
        }
        break;
    default:
        break;
    }
    // Actions that weren't switched carry on, but now with falling speeds, so the next call takes
    // the airborne branch above.
    unpair(e);
    start_fall(m);
    return 0;
}

// Idle: the slide on a sliding floor (move mode 3).
static void idle_slide(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    if (m->move_mode != 3)
        return;
    // A smaller y is above the floor level: up there the slide sequence ends whatever the
    // velocity.
    if (e->position.y < World_floor_level) {
        if (h.sequence == SEQ_SLIDE)
            SetHeroSeq(hero, SEQ_BREATHE);
    } else if (m->x_velocity != 0 || m->z_velocity != 0) {
        // Starting only from the breathing sequence plays the sound once per slide and leaves
        // other sequences alone.
        if (h.sequence == SEQ_BREATHE) {
            PlaySfx(HeroIdleSfx[Random(6)], (SfxInstance **)&e->sound_voice, nullptr, 4096, 0x1E00, 0);
            SetHeroSeq(hero, SEQ_SLIDE);
        }
    } else if (h.sequence == SEQ_SLIDE) {
        stop_voice(e);
        SetHeroSeq(hero, SEQ_BREATHE);
    }
}

// The tests a standing hero makes each step, in order: an action, a jump, a move.
static int32_t leaves_standing(int32_t hero)
{
    // Each test that succeeds has already set the action. The short circuit keeps a later one from
    // replacing it.
    return HeroTestActions(hero) || jump_test(hero) || HeroHooks.TestMove(hero) || move_test(hero);
}

void SetHeroIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    // At the level start build_hero can call this before the motion record exists, so null is a
    // normal case here.
    if (h.motion) {
        h.motion->top_fall_speed = 0;
        h.motion->may_move = 1;
    }
    HeroHooks.HeroSetIdle(hero);
    SetHeroSeq(hero, SEQ_BREATHE);
    if (h.object)
        h.object->frame_lead = 1024;
    // Clearing the flag makes this a single restore; later entries leave the scale alone.
    if ((h.pose_flags & POSE_SCALED) && h.model_engine) {
        h.model_engine->rs.scale = {4096, 4096, 4096};
        h.model_engine->rs.dirty = 1;
        h.pose_flags &= (uint16_t)~POSE_SCALED;
    }
}

void HeroIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.motion || !h.model_engine)
        return;
    // Once the action has changed the step must end, or the old action's animation and collision
    // would run on the new one.
    if (result_switch(hero, 1) || leaves_standing(hero) || HeroCheckPad1000(hero))
        return;
    idle_slide(hero);
    if (h.sequence == SEQ_BREATHE) {
        // The countdown runs only in the breathing sequence, so sliding or an idle animation holds
        // it.
        if (h.idle_countdown == 0)
            HeroHooks.HeroTouched(hero);
        else
            h.idle_countdown--;
    }
    ProcessHeroAnim(hero);
    if (VelocityCalc == 2 || VelocityCalc == 3)
        HeroHooks.HeroKickCollision(hero);
    else if (HeroHooks.CarryCollision)
        HeroHooks.CarryCollision(hero);
    HeroTestFall(hero);
}

// The hero stops where it stands and plays `seq`.
static void stand_still(int32_t hero, int32_t seq)
{
    HeroSlot &h = Heroes[hero];
    // may_move stays 0 until another action's enter function, such as SetHeroIdle or SetHeroRun,
    // sets it again.
    if (h.motion) {
        h.motion->top_fall_speed = 0;
        h.motion->may_move = 0;
    }
    SetHeroSeq(hero, seq);
}

void SetHeroQuiet(int32_t hero) { stand_still(hero, SEQ_NONE); }

// Makes no tests of its own, so the hero stays in this action until code elsewhere changes it.
void HeroQuiet(int32_t hero)
{
    ProcessHeroAnim(hero);
}

void SetHeroTaunt(int32_t hero) { stand_still(hero, SEQ_TAUNT); }

void HeroTaunt(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.motion || !h.model_engine)
        return;
    // The same exits as HeroIdle except the taunt test, which would start the taunt afresh on each
    // step the button is held.
    if (result_switch(hero, 1) || leaves_standing(hero))
        return;
    ProcessHeroAnim(hero);
    if (VelocityCalc == 2 || VelocityCalc == 3)
        HeroHooks.HeroKickCollision(hero);
    HeroTestFall(hero);
}

void SetHeroRun(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.motion)
        h.motion->may_move = 1;
    SetHeroSeq(hero, SEQ_RUN);
    HeroHooks.HeroKickCollision(hero);
}

void HeroRun(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.motion || !h.model_engine)
        return;
    if (result_switch(hero, 1) || HeroTestActions(hero) || jump_test(hero) || taunt_test(hero) ||
        HeroCheckStopped(hero))
        return;
    h.motion->may_move = 1;
    HeroHooks.HeroKickCollision(hero);
    const int32_t event = ProcessHeroAnim(hero);
    const int32_t c = h.character;
    int32_t sound = 0;
    // With power-up 21 the run has one sound, 1054 on event 8, and event 9 is silent.
    if (event == 8)
        sound = h.powerup == 21 ? 1054 : c >= 1 && c <= 8 ? RunStepSfxA[c - 1] : 0;
    else if (event == 9 && h.powerup != 21)
        sound = c >= 1 && c <= 8 ? RunStepSfxB[c - 1] : 0;
    if (sound)
        PlaySfx(sound, nullptr, &h.model_engine->position, 4096, 0x1E00, 0);
    HeroTestFall(hero);
}

void SetHeroJump(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (m)
        m->may_move = 1;
    // Ends a pairing with a platform made by SetHeroLand.
    unpair(h.model_engine);
    SetHeroSeq(hero, SEQ_JUMP);
    HeroTakeJump(hero);
    if (h.object)
        h.object->frame_lead = 1024;
}

void HeroTakeJump(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (!m || !HeroHooks.JumpEnts)
        return;
    // Computer players share row 0 whatever their character. A character outside 0 to 8, such as 9
    // for not played, falls back to it too.
    int32_t row = GameInfoState.CpuPlayers[hero & 3] ? 0 : h.character;
    if (row < 0 || row > 8)
        row = 0;
    // Four words a row: rising speed, top falling speed, gravity and slowing of the rise.
    // Character 3 starts at word 12.
    const uint16_t *j = HeroHooks.JumpEnts + row * 4;
    m->vertical_speed = j[0];
    m->top_fall_speed = j[1];
    m->gravity = (int16_t)j[2];
    m->rise_slowing = (int16_t)j[3];
    m->rising = 0xFFFF;
}

void HeroJump(int32_t hero)
{
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
}

void SetHeroFall(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.motion) {
        h.motion->may_move = 1;
        start_fall(h.motion);
    }
    unpair(h.model_engine);
    // A falling hero loses what it holds. The object is put down to the queued hit's attacker, or
    // to -1 if there is none, before the link is cleared.
    if (h.held_object) {
        ObjectData *held = (ObjectData *)h.held_object;
        held->hero = h.hit_attacker;
        held->state = 4;
        h.held_object = nullptr;
    }
    stop_voice(h.model_engine);
    SetHeroSeq(hero, SEQ_FALL);
}

void HeroFall(int32_t hero) { HeroFallStep(hero, HERO_ACT_LAND, HERO_ACT_DROP); }

// The two actions are parameters so that another kind of fall can share this step and end
// differently. Either switch returns before the collision and animation of the fall run.
void HeroFallStep(int32_t hero, int32_t land_action, int32_t drop_action)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    if (ApplyContourMoved(e)) {
        SetHeroAction(hero, land_action);
        return;
    }
    if (!(h.pose_flags & POSE_FLOOR_STOP) && model_y(h) > World_floor_level) {
        if (ContourHeight == CONTOUR_NONE) {
            SetHeroAction(hero, drop_action);
            return;
        }
        e->position.y = World_floor_level;
        if (h.model_part)
            h.model_part->y = 0;
    }
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
}

void SetHeroDrop(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (e) {
        // Moves the hero to the centre of its 512-unit cell: x = 1300 gives 1024 + 256 = 1280. The
        // mask rounds toward minus infinity, so -100 gives -256, which is also a cell centre.
        e->position.x = (e->position.x & ~511) + 256;
        e->position.z = (e->position.z & ~511) + 256;
    }
    if (h.motion) {
        h.motion->may_move = 0;
        h.motion->speed = 0;
        h.motion->motion_flags |= MOTION_SINK;
        start_fall(h.motion);
    }
    unpair(e);
    h.status |= HERO_DROPPING;
    // A hero coming from action 13 keeps the sequence it is already playing.
    if (h.previous_action != 13)
        SetHeroSeq(hero, SEQ_FALL);
    PlaySfx(1040, nullptr, e ? &e->position : nullptr, 4096, 0x1E00, 0);
}

void HeroDrop(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    // Renewed on each step, so the pad stays ignored for the whole drop.
    h.hold_timer = 2;
    // The drop ends once the model is more than 384 units below the floor level; at exactly 384 it
    // continues.
    if (h.model_engine && model_y(h) - World_floor_level > 384) {
        SetHeroAction(hero, HeroActDead);
        return;
    }
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
}

void SetHeroLand(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.motion) {
        h.motion->may_move = 1;
        h.motion->top_fall_speed = 0;
        h.motion->vertical_speed = 0;
    }
    if (h.model_part)
        h.model_part->y = 0;
    SetHeroSeq(hero, SEQ_LAND);
    NasObject *platform = ContourPlatform;
    if (platform && platform->first_engine && h.model_engine) {
        // Both engines leave their old pairs first. Otherwise a third engine once paired with
        // either would keep a link that no longer points both ways.
        unpair(h.model_engine);
        unpair(platform->first_engine);
        h.model_engine->partner = platform->first_engine;
        platform->first_engine->partner = h.model_engine;
        // The platform's data record: words after its header; the fifth's flag 0x08 is
        // copied into the sixth.
        if (platform->data_ext) {
            uint16_t *words = (uint16_t *)((uint8_t *)platform->data_ext + sizeof(NasExtension));
            if (words[4] & 0x08)
                words[5] |= 0x08;
        }
    }
}

void HeroLand(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.motion || !h.model_engine)
        return;
    // With 0 passed, a hero that is out isn't sent to HeroActDead from here, as it would be from
    // HeroIdle or HeroRun; only a win or loss switches it.
    if (result_switch(hero, 0) || leaves_standing(hero))
        return;
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
    HeroTestFall(hero);
}

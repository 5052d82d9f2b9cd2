// The ring's heroes: actions 51 to 56 (knocked down, flip, fall, winner, loser, dead), the
// pre-move hook that turns the pad into a facing and a run, the flip test, the power-up's
// upkeep and the shadow.
//
// A burst of another hero's balloon knocks a hero down (51), back to idle when its long hit
// ends, or through the dying sequence to 56 when its health had run out; the cross button
// flips (52, ending in land); the result marks lead to 54 (the victory, which finishes the
// level) and 55 (the loser shrinks and bursts like a balloon once the round is decided).
#include <cstddef>
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/ovlsection.h"
#include "game/hero/heroact.h"
#include "game/hero/heroanim.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/mode_pose.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "sound/sound.h"

#include "game/modes/ring/ring_premap.inc"

// The shadow models and hit sounds are indexed by hero, 0 to 3; the landing sounds and effect
// heights by character minus 1, so those readers check the character's range first.
const int16_t SpinShadowModels[4] = {0x2013, 0x2012, 0x2010, 0x2011};
const int16_t SpinHitSfx[4] = {1094, 1095, 1096, 1097};
const int32_t SpinLandSfx[8] = {17, 67, 117, 167, 317, 367, 267, 217};
const int16_t SpinEffectHeights[4] = {-384, -384, -512, -512};

// Set when the long hit's landing event comes, and cleared once the landing sound's turn has
// passed. It makes the sound wait for the ground and play once per fall.
OVL_MODE(spin) int16_t SpinHitDone[4];
// Bit 0 is set when the hero enters his winning or losing action.
OVL_MODE(spin) uint8_t SpinHeroMarks[4];

namespace {

enum : int32_t { SEQ_STAND = 1, SEQ_WIN = 12, SEQ_LONG_HIT = 43, SEQ_FLIP = 44, SEQ_DIE = 45 };
enum : int32_t { EVENT_LANDS = 8, EVENT_HIT_SOUND = 9 };
constexpr uint32_t CHEAT_NO_DEATH = 0x0002;
constexpr int32_t HIT_GUARD = 30, DYING_GUARD = 40;
constexpr int32_t SHRINK_STEP = 96, SHRINK_LAST = 769, FULL = 4096;
constexpr int32_t OTHER_EFFECT_HEIGHT = -640, EFFECT_TURN = 170;
constexpr int32_t SHADOW_SCALE = 3584;
constexpr uint32_t SHADOW_FLAGS = 0x8021;
constexpr uint16_t DPAD = 0x00F0, TURN_LEFT = 0x0100, TURN_RIGHT = 0x0200, FLIP_BUTTON = 0x4000;

bool valid(int32_t hero) { return hero >= 0 && hero < 4; }

void play_at(int32_t sound, const HeroSlot &h)
{
    if (sound > 0)
        PlaySfx(sound, nullptr, h.model_engine ? &h.model_engine->position : nullptr, 4096, 7680, 0);
}

void stop_voice(EngineRecord *e)
{
    if (e && e->sound_voice)
        StopSfx((SfxInstance *)e->sound_voice);
}

void set_may_move(HeroSlot &h, uint8_t may)
{
    if (h.motion)
        h.motion->may_move = may;
}

// The engine and its first sub-object each carry a visible flag, and show and hide change both
// together so that they stay in step.
void hide(EngineRecord *e)
{
    if (!e)
        return;
    e->flags &= ~ENG_VISIBLE;
    if (e->first_sub)
        e->first_sub->flags &= ~SUB_VISIBLE;
}

void show(EngineRecord *e)
{
    if (!e)
        return;
    e->flags |= ENG_VISIBLE;
    if (e->first_sub)
        e->first_sub->flags |= SUB_VISIBLE;
}

// The held object falls: its toucher the attacker of the queued hit, its state 4.
void drop_held(HeroSlot &h)
{
    // held_object points to the whole SpinObjectData, and its ring part is changed directly.
    // hit_attacker must still be that of the current hit when this runs.
    if (h.held_object) {
        SpinObject *r = &((SpinObjectData *)h.held_object)->ring;
        r->toucher = h.hit_attacker;
        r->state = 4;
    }
    h.held_object = nullptr;
}

void unpair(EngineRecord *e)
{
    if (!e || !e->partner)
        return;
    // The partner's link is cleared only if it points back here; if it has since been paired with
    // another engine, that pair is left alone.
    if (e->partner->partner == e)
        e->partner->partner = nullptr;
    e->partner = nullptr;
}

// What the winner's and the loser's enters share, up to the floor placement.
void enter_end(int32_t hero, int16_t timer)
{
    // The caller must have checked that the model engine exists, as it is used here without a
    // test.
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    set_may_move(h, 0);
    if (h.motion)
        h.motion->top_fall_speed = 0;
    // Any timer but zero makes SpinPreMoveHero empty the held buttons, so the pad no longer turns
    // or moves the hero.
    hero_action_timer(h) = timer;
    hide(hero_effect_engine(h));
    SpinHeroMarks[hero] |= 1;
    e->flags &= ~0x21u;
    h.status &= (uint16_t)~HERO_OUT;
    drop_held(h);
    stop_voice(hero_effect_engine(h));
    stop_voice(e);
    if (h.model_part) {
        // A hero can arrive here from the dead action, so his character's model and the part's
        // height are put back before he is stood on the floor.
        h.model_part->model = mode_character_model(h);
        h.model_part->y = 0;
    }
    mode_stand_on_floor(h);
    if (h.motion)
        h.motion->vertical_speed = 0;
    h.powerup = 0;
    h.powerup_timer = 0;
}

void keep_alive_pose(HeroSlot &h)
{
    // Repeated on each step of both end actions, so a hero whose health had run out, or who is
    // hurt meanwhile, is kept at 2 or more.
    if (h.health < 2)
        h.health = 2;
    mode_stand_on_floor(h);
}

} // namespace

// --- Hooks ----------------------------------------------------------------------------------

void SpinPreMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (!m || !valid(hero))
        return;
    // Speed starts at zero each time, so a hero runs only if the pad asks for it again in this
    // call.
    m->speed = 0;
    const int32_t c = h.character <= 8 ? h.character : 0;
    // Each character has three speeds in a row, and the third is rebuilt from the second: 40 with
    // a skill of 20 gives 45. Heroes with the same character share the row, so it must be
    // rewritten for this hero before it is read below.
    SpinRunSpeeds[c * 3 + 2] = (int16_t)(SpinRunSpeeds[c * 3 + 1] + AiPlayerSkill[hero][0] / 4);
    Pad &pad = Pads[hero];
    // Has to come before the buttons are read; it holds for computer heroes too, since they are
    // driven through the same pad.
    if (hero_action_timer(h))
        pad.hero_held = 0;
    int32_t facing = m->direction;
    const bool driven = GameInfoState.CpuPlayers[hero] || (h.ai && h.ai->drive);
    if ((pad.status & PAD_CONNECTED) || driven) {
        const int32_t b = pad.hero_held;
        if (b & DPAD) {
            // The facing is half a turn from the stick's angle: 3000 becomes 5048, which the mask
            // below brings to 952. It changes even when the hero may not move, so he can turn on
            // the spot.
            facing = pad.stick_angle + 2048;
            if (m->may_move) {
                int32_t level = m->speed_gear;
                // Carrying something costs one gear. The clamp then keeps the index within the
                // three speeds of the row.
                if (h.held_object && level > 0)
                    level--;
                level = level < 0 ? 0 : level > 2 ? 2 : level;
                m->speed = SpinRunSpeeds[c * 3 + level];
            }
        } else {
            // Turning without the directions goes by a sixteenth of a turn per call; both buttons
            // together cancel out. The velocities are cleared so that no earlier run carries on.
            if ((b & TURN_LEFT) && !(b & TURN_RIGHT))
                facing -= 256;
            else if ((b & TURN_RIGHT) && !(b & TURN_LEFT))
                facing += 256;
            m->x_velocity = 0;
            m->z_velocity = 0;
        }
    }
    // The target is set along with the direction, so the hero faces the new way at once with no
    // turn left to make.
    m->direction = (uint16_t)(facing & 0xFFF);
    m->facing_target = (uint16_t)(facing & 0xFFF);
}

int32_t SpinHeroTestFlip(int32_t hero)
{
    if (!valid(hero) || !(Pads[hero].game_pressed & FLIP_BUTTON))
        return 0;
    // Returns 1 when the action has been changed, telling the caller that the press was used.
    SetHeroAction(hero, HERO_ACT_RING + 1);
    return 1;
}

int32_t SpinNoAttack(int32_t) { return 0; }

void SpinHero_ExtraEffects(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    // The timers run down even with no power-up. Because the count comes before the test further
    // down, a timer of 1 ends the power-up in this same call.
    if (h.powerup_timer)
        h.powerup_timer--;
    if (h.powerup_words[0])
        h.powerup_words[0]--;
    if (!h.powerup)
        return;
    EngineRecord *fx = hero_effect_engine(h), *e = h.model_engine;
    if (fx && e) {
        fx->position = e->position;
        LongVector point;
        if (fx->first_sub) {
            // Places the effect 64 units above the found point, measured from the hero's position.
            // Without a point it falls back on a fixed height by character.
            if (h.model_part && sub_find_point(e, h.model_part, 0x80, &point))
                fx->first_sub->y = (int32_t)((int64_t)point.y - e->position.y - 64);
            else
                fx->first_sub->y = h.character >= 1 && h.character <= 4 ? SpinEffectHeights[h.character - 1]
                                                                         : OTHER_EFFECT_HEIGHT;
        }
    }
    // While a hero has the magnet, SpinBigDrop is held to 30 at most.
    if (h.powerup == SPIN_MAGNET && SpinBigDrop > 30)
        SpinBigDrop = 30;
    if (hero_action_timer(h) == 0)
        h.status &= (uint16_t)~HERO_NO_ATTACK;
    // This is the one place where a power-up runs out. Code that wants to end it early, such as
    // SetSpinHeroHit, can just zero the timer, and the next call here hides the effect and stops
    // its voice.
    if (h.powerup_timer) {
        show(fx);
    } else {
        h.powerup = 0;
        hide(fx);
        stop_voice(fx);
    }
    if (fx) {
        fx->rs.angles.y = (int16_t)((fx->rs.angles.y + EFFECT_TURN) & 4095);
        fx->rs.dirty = 1;
    }
}

void SpinCreateShadow(int32_t hero)
{
    if (!valid(hero))
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *s = h.shadow_engine;
    if (!s || !s->first_sub)
        return;
    // Uses the ring's own shadow model, a different one for each hero, at seven eighths of full
    // scale (3584 of 4096).
    s->first_sub->model = &HeroModelBank[SpinBalloonEntry];
    s->first_sub->frame = (uint16_t)SpinShadowModels[hero];
    if (h.model_engine)
        s->position = h.model_engine->position;
    s->flags |= SHADOW_FLAGS;
    s->rs.scale = {SHADOW_SCALE, SHADOW_SCALE, SHADOW_SCALE};
    s->rs.dirty = 1;
}

// --- Actions --------------------------------------------------------------------------------

void SetSpinHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (valid(hero))
        SpinHitDone[hero] = 0;
    hero_recovery(h) = HIT_GUARD;
    // The power-up itself is cleared by SpinHero_ExtraEffects on its next run. What the hero
    // carries is dropped now, and is charged to his attacker.
    h.powerup_timer = 0;
    set_may_move(h, 0);
    drop_held(h);
    stop_voice(h.model_engine);
    SetHeroSeq(hero, SEQ_LONG_HIT);
}

void SpinHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !valid(hero))
        return;
    if (h.motion && h.motion->speed)
        HeroHooks.HeroKickCollision(hero);
    const int32_t event = ProcessHeroAnim(hero);
    // Playing the animation can end the hit and change the action. The rest must then be skipped,
    // or a hero already in another action would be handled as still knocked down.
    if (h.action != HERO_ACT_RING)
        return;
    if (event == EVENT_HIT_SOUND)
        play_at(SpinHitSfx[hero], h);
    if (event == EVENT_LANDS) {
        SpinHitDone[hero] = 1;
        // A hero who lands with no health goes on to the dying sequence, with 40 added to what is
        // left of his recovery: 10 becomes 50. His health is refilled either way, so a further
        // landing event doesn't start the dying again.
        if (h.health < 1 && !(GameInfoState.CheatFlags & CHEAT_NO_DEATH)) {
            h.flash_timer = 0;
            hero_recovery(h) = (int16_t)(hero_recovery(h) + DYING_GUARD);
            SetHeroSeq(hero, SEQ_DIE);
        }
        h.health = HERO_FULL_HEALTH;
    }
    if (SpinHitDone[hero]) {
        const int32_t c = ApplyContour(e);
        // The landing event may come while he is still in the air, so the sound waits until the
        // ground is within 31 units. The flag drops even for a character without a sound.
        if (c != CONTOUR_NONE && std::abs(c) <= 31) {
            SpinHitDone[hero] = 0;
            if (h.character >= 1 && h.character <= 8)
                play_at(SpinLandSfx[h.character - 1], h);
        }
    }
    if (HeroHooks.CarryCollision)
        HeroHooks.CarryCollision(hero);
    HeroTestFall(hero);
}

void SetSpinHeroFlip(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    set_may_move(h, 1);
    // The link to a partner engine is cut before the jump, so neither side goes on pointing at the
    // other.
    unpair(h.model_engine);
    SetHeroSeq(hero, SEQ_FLIP);
    HeroTakeJump(hero);
}

void SpinHeroFlip(int32_t hero)
{
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
}

void SetSpinHeroFall(int32_t hero) { set_may_move(Heroes[hero], 1); }

void SpinHeroFall(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    // Meeting the contour comes first and ends the fall at once; the floor-level test below is for
    // a hero who hasn't met it.
    if (ApplyContourMoved(e)) {
        SetHeroAction(hero, HERO_ACT_LAND);
        return;
    }
    const int32_t fall = h.motion ? h.motion->vertical_speed : 0;
    // Looks one step ahead: with the floor at 0, a hero at -20 falling by 30 would end at 10,
    // below it. With no ground there he goes on to the drop; otherwise he is set on the floor and
    // his fall speed cleared. The 64-bit sum avoids an overflow.
    if ((int64_t)e->position.y + fall > World_floor_level) {
        if (ContourHeight == CONTOUR_NONE) {
            SetHeroAction(hero, HERO_ACT_DROP);
            return;
        }
        e->position.y = World_floor_level;
        if (h.motion)
            h.motion->vertical_speed = 0;
    }
    HeroHooks.HeroKickCollision(hero);
    ProcessHeroAnim(hero);
}

void SetSpinHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || !valid(hero))
        return;
    // The common entry comes first, since it restores the model and stands the hero on the floor
    // before the victory sequence starts.
    enter_end(hero, 1);
    RequestHeroAnim(hero, 0);
    SetHeroSeq(hero, SEQ_WIN);
    StartHeroVictory(hero);
    CameraMode = 1;
}

void SpinHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine)
        return;
    keep_alive_pose(h);
    CheckHeroAnim(hero);
    // The victory is advanced on every step, and the level is finished when it reports that it is
    // done.
    if (UpdateHeroVictory(hero))
        FinishLevel();
    ProcessHeroAnim(hero);
}

void SetSpinHeroLose(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !valid(hero))
        return;
    enter_end(hero, 8);
    e->rs.scale_on = 1;
    // The shrink in SpinHeroLose starts from this scale and reads x alone, so all three must begin
    // equal.
    e->rs.scale = {FULL, FULL, FULL};
    e->rs.dirty = 1;
    SetHeroSeq(hero, SEQ_STAND);
    if (h.object)
        RemoveCamera(h.object);
}

void SpinHeroLose(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    // HERO_GONE is set at the burst, so a loser who has burst does nothing more and can't burst
    // twice.
    if (!e || !valid(hero) || (h.status & HERO_GONE))
        return;
    keep_alive_pose(h);
    ProcessHeroAnim(hero);
    stop_voice(hero_effect_engine(h));
    stop_voice(e);
    // Until the exit flag is raised the loser just stands there.
    if (!(GameInfoState.ExitFlags & 0x800))
        return;
    const int32_t next = e->rs.scale.x - SHRINK_STEP;
    // From 4096, 34 steps of 96 bring the scale to 832. The next would be 736, under the limit of
    // 769, so on the 35th step the hero bursts at his last size instead.
    if (next < SHRINK_LAST) {
        const LongVector at = e->position;
        SpawnModelFx(SpinBalloonAnims[hero], &at, &HeroModelBank[SpinBalloonEntry]);
        h.status |= HERO_GONE;
        return;
    }
    e->rs.scale = {next, next, next};
    e->rs.scale_on = 1;
    e->rs.dirty = 1;
}

void SetSpinHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    hero_recovery(h) = 0;
    h.flash_timer = 0;
    set_may_move(h, 0);
    if (h.motion)
        h.motion->top_fall_speed = 0;
    // Set to a value other than zero so that SpinPreMoveHero ignores the pad.
    hero_action_timer(h) = 2;
    h.health = 0;
    h.status |= HERO_OUT;
    hide(hero_effect_engine(h));
    hide(h.shadow_engine);
    // Cleared here directly, with the timer and the voice, so nothing of the power-up is left for
    // SpinHero_ExtraEffects to wind down.
    h.powerup = 0;
    h.powerup_timer = 0;
    stop_voice(hero_effect_engine(h));
    HeroBecomeAngel(hero);
}

void SpinHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    stop_voice(hero_effect_engine(h));
    stop_voice(h.model_engine);
    // A dead hero can still be given a result. His character's model is put back before the change
    // of action, and the winner's mark takes precedence if both are set. Until then he carries on
    // as a ghost.
    if (h.status & (HERO_WINNER | HERO_LOSER)) {
        if (h.model_part)
            h.model_part->model = mode_character_model(h);
        SetHeroAction(hero, (h.status & HERO_WINNER) ? HeroActWinner : HeroActLoser);
        return;
    }
    HeroGhost(hero);
}

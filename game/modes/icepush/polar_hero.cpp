// The ice-push heroes' actions 73 to 90: riding and running on the bear, the attack's lunge,
// falling in and the climb back, losing the bear, being dazed, transmuted, pinned or hit,
// blown up and squashed, and winning.
//
// The frame counts of the fall, the attack and the run are the actions' own (the extension's
// animFrame): the fall is out past frame 32, the attack ends after its 12 frames, and the
// run's step sound plays at frame 4 of each 22.
#include "game/core/extra_calls.h"
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/objects/naslist.h"
#include "game/script/scriptfx.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace {

// Runs a hero through the mode's actions, with a Set function on entry and a frame function after
// it. Standing and running go through common_frame, which collides, animates, and tests the ice
// and then the lumps. Several frame functions save h.action and break off when it changes, because
// the calls in between may set another action. PolarHeroExt carries what outlives an action, above
// all onFoot, which picks between the riding and walking forms. From POLAR_ACT_OFF_ICE the hero
// climbs back, wins or sinks into POLAR_ACT_OUT.
enum : int32_t {
    SEQ_IDLE = 58, SEQ_RUN = 59, SEQ_DAZED = 60, SEQ_FALL = 61, SEQ_ATTACK = 62, SEQ_HIT = 63,
    SEQ_FOOT_IDLE = 66, SEQ_FOOT_RUN = 67, SEQ_FOOT_DAZED = 68, SEQ_FOOT_ATTACK = 69,
};
constexpr int32_t SHADOW_STAND = 0x4000, SHADOW_RUN = 0x4100, SHADOW_ATTACK = 0x4080;
constexpr uint32_t FX_FLAG = 0x400000;
// The fall is over once animFrame passes 32, so setting it to FALL_GONE ends the fall in one step.
// CLIMB_PRESSES is compared with >, so the climb takes five presses.
constexpr int32_t FALL_LIMIT = 32, FALL_GONE = 33, SLOW_FALL = 73, CLIMB_PRESSES = 4, CLIMB_SPEED = 74;
constexpr int32_t DAZE_FX_SIZE = 512, DAZE_FX_REPEATS = 6; // the daze's stars: twice their size, seven plays
// The state lasts 182 frames. A riding dazed hero turns at counts 31 to 181, which is 151 steps of
// 16, or 2416 of the 4096 in a turn.
constexpr int32_t STATE_FRAMES = 182, SPIN_AFTER = 30, SPIN_STEP = 16, FROZEN_TIMER = 2;
constexpr int32_t ATTACK_FRAMES = 12, HIT_FRAMES = 16, RUN_FRAMES = 22, RUN_STEP_FRAME = 4;
// From height 0 the hero passes 1024 on the 11th step of 96, at 1056.
constexpr int32_t SINK_STEP = 96, SUNK = 1024;
constexpr int32_t SFX_IDLE = 1110, SFX_DAZED = 1127, SFX_SPLASH = 1116, SFX_OUT = 1117;
constexpr int32_t SFX_STEP_LIGHT = 1184, SFX_STEP = 1180;
constexpr int32_t DEAD_FRAMES = 60;

HeroSlot &slot(int32_t hero) { return Heroes[hero]; }

void play_at(int32_t sound, const HeroSlot &h, int32_t pitch = 0x1E00)
{
    PlaySfx(sound, nullptr, h.model_engine ? &h.model_engine->position : nullptr, 4096, pitch, 0);
}

void stop_sound(HeroSlot &h)
{
    if (h.model_engine && h.model_engine->sound_voice)
        StopSfx((SfxInstance *)h.model_engine->sound_voice);
}

void stop_motion(HeroSlot &h)
{
    if (HeroMotion *m = h.motion) {
        m->speed = 0;
        m->x_velocity = m->z_velocity = 0;
        m->x_target = m->z_target = 0;
    }
}

// The whole part of the speed, with the floating-point root corrected by the loops; 0 without a
// motion record.
int32_t speed_of(const HeroSlot &h)
{
    if (!h.motion)
        return 0;
    const int64_t s = (int64_t)h.motion->x_velocity * h.motion->x_velocity +
                      (int64_t)h.motion->z_velocity * h.motion->z_velocity;
    int64_t r = (int64_t)__builtin_sqrt((double)s);
    while (r * r > s)
        r--;
    while ((r + 1) * (r + 1) <= s)
        r++;
    return (int32_t)r;
}

// An extra hero (from a hero pack) makes no attack effect.
int32_t extra_hero(int32_t hero) { return extra_call_of(hero) != 0; }

int32_t on_foot(int32_t hero)
{
    const PolarHeroExt *x = polar_hero_ext(hero);
    return x && x->onFoot;
}

// A winner keeps its status: HERO_OUT isn't added here once HERO_WINNER is set.
void put_out(HeroSlot &h)
{
    if (!(h.status & HERO_WINNER))
        h.status |= HERO_OUT;
}

// A puff of smoke (the engine's) `side` along x from the hero and `up` above it.
void poof(HeroSlot &h, int32_t side, int32_t up)
{
    if (const EngineRecord *e = h.model_engine)
        CreateNAS(e->position.x + side, e->position.y - up, e->position.z, SMOKE_POOF_TYPE, NAS_CREATE_DEFAULT);
}

void clear_pad(int32_t hero)
{
    Pads[hero].hero_held = 0;
    Pads[hero].game_pressed = 0;
}

void set_shadow(int32_t hero, int32_t base) { PolarShadowState[hero] = base; }

// The winner's status leads to action 88; 1 when it did.
int32_t winner_check(int32_t hero)
{
    // Callers leave their own work on 1, since the hero then belongs to another action. The test
    // on the current action keeps the win from being entered twice.
    HeroSlot &h = slot(hero);
    if ((h.status & HERO_WINNER) && h.action != POLAR_ACT_WINNER) {
        SetHeroAction(hero, POLAR_ACT_WINNER);
        return 1;
    }
    return 0;
}

void ice_hit(int32_t hero)
{
    if (slot(hero).model_engine)
        PolarIceHit(&slot(hero).model_engine->position, hero);
}

// Two puffs either side of the hero.
void smoke_pair(int32_t hero, int32_t side, int32_t up, int32_t fade_in, int32_t fade_out)
{
    const EngineRecord *e = slot(hero).model_engine;
    if (!e)
        return;
    polar_smoke(e->position.x + side, e->position.y - up, e->position.z, fade_in, fade_out);
    polar_smoke(e->position.x - side, e->position.y - up, e->position.z, fade_in, fade_out);
}

// The frame of an active action; 1 when the action changed on the way.
int32_t common_frame(int32_t hero, int32_t regrow)
{
    // The action is saved first and compared after the steps that may change it: carrying on would
    // run the old action's tests on a hero that has already fallen or been dazed. The meter is
    // refilled even in a frame that ends this way.
    HeroSlot &h = slot(hero);
    const uint16_t action = h.action;
    PolarHeroExt *x = polar_hero_ext(hero);
    if (regrow && x)
        x->meter = x->meter + POLAR_METER_STEP > POLAR_FULL_METER ? POLAR_FULL_METER : x->meter + POLAR_METER_STEP;
    PolarHeroCollisions(hero);
    ProcessHeroAnim(hero);
    if (x)
        x->animFrame++;
    if (h.action != action)
        return 1;
    TestPolarHeroMelted(hero);
    if (h.action != action)
        return 1;
    ice_hit(hero);
    return h.action != action;
}

// The pad rules of the standing actions (idle, run and their on-foot forms).
void pad_rules(int32_t hero, int32_t foot)
{
    HeroSlot &h = slot(hero);
    Pad &pad = Pads[hero];
    const uint16_t action = h.action;
    const int32_t run = foot ? POLAR_ACT_FOOT_RUN : POLAR_ACT_RUN, stand = foot ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE;
    // Standing or running is settled first, then the attack, then the bomb, so an attack that
    // starts takes precedence over a bomb asked for in the same frame.
    if (pad.hero_held & PAD_DPAD) {
        if (h.action != run)
            SetHeroAction(hero, run);
    } else if (h.action != stand) {
        SetHeroAction(hero, stand);
    }
    // SetHeroAction may lead elsewhere, as when the run's entry finds a winner; the pad then has
    // no more say.
    if (h.action != action && h.action != run && h.action != stand)
        return;
    if (PolarTestAttack(hero))
        return;
    const PolarHeroExt *x = polar_hero_ext(hero);
    if (x && x->hasBomb && (pad.game_pressed & POLAR_BOMB_BUTTON)) {
        SetHeroAction(hero, POLAR_ACT_THROW_BOMB);
        return;
    }
    pad.hero_held &= ~POLAR_BOMB_BUTTON;
}

// ResetMass takes off the POLAR_DAZED_MASS of a daze, and gives a hero who has just lost the bear
// the lower on-foot mass.
void restore(int32_t hero)
{
    ResetMass(hero);
    SetHeroAction(hero, on_foot(hero) ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE);
}

void idle_enter(int32_t hero, int32_t foot)
{
    HeroSlot &h = slot(hero);
    const int32_t r = Random(6);
    PolarHeroExt *x = polar_hero_ext(hero);
    stop_sound(h);
    if (h.model_engine) {
        // Undoes what other actions left behind, such as the snowball's roll about x and the fixed
        // depth set by a fall.
        h.model_engine->flags &= ~FX_FLAG;
        h.model_engine->rs.angles.x = 0;
        h.model_engine->rs.dirty = 1;
        if (h.model_engine->first_sub)
            h.model_engine->first_sub->fixed_depth = 0;
    }
    if (x) {
        // Presses from an earlier fall mustn't count toward the next climb.
        x->escapePresses = 0;
        if (foot)
            x->onFoot = 1;
    }
    if (HeroMotion *m = h.motion) {
        m->speed = 0;
        // The steps up are 4 on foot, 2 riding and 4 riding on the boss level; the steps down are
        // 2 on foot and 1 riding. This also replaces the 6 and 3 that characters 3 and 4 get for
        // their lunge.
        const int16_t up = foot ? 4 : polar_level() == POLAR_LEVEL_BOSS ? 4 : 2, down = foot ? 2 : 1;
        m->x_step_up = m->z_step_up = up;
        m->x_step_down = m->z_step_down = down;
    }
    SetHeroSeq(hero, foot ? SEQ_FOOT_IDLE : SEQ_IDLE);
    if (!foot)
        set_shadow(hero, SHADOW_STAND);
    if (speed_of(h) > 32)
        play_at(SFX_IDLE + r, h, 7552 + Random(256));
}

void run_enter(int32_t hero, int32_t foot)
{
    HeroSlot &h = slot(hero);
    if (h.motion)
        h.motion->speed = 0;
    stop_sound(h);
    // Starts the count anew, so the first step sounds at frame 4 and the next ones at 26 and 48.
    if (PolarHeroExt *x = polar_hero_ext(hero))
        x->animFrame = 0;
    SetHeroSeq(hero, foot ? SEQ_FOOT_RUN : SEQ_RUN);
    set_shadow(hero, SHADOW_RUN);
}

void run_frame(int32_t hero, int32_t foot)
{
    HeroSlot &h = slot(hero);
    if (winner_check(hero) || common_frame(hero, 1))
        return;
    const PolarHeroExt *x = polar_hero_ext(hero);
    // Below a mass of 81 the heroes share SFX_STEP_LIGHT; from there on the sound goes by hero
    // number, 1180 for hero 0 up to 1183 for hero 3.
    if (x && x->animFrame % RUN_FRAMES == RUN_STEP_FRAME && h.motion)
        play_at(h.motion->mass < 81 ? SFX_STEP_LIGHT : SFX_STEP + hero, h);
    pad_rules(hero, foot);
    if (h.status & HERO_WINNER)
        stop_sound(h);
}

// The dazed and challenge states' frame; `spin_from` the frame from which a riding hero spins,
// `round_check` whether a decided round puts the dazed hero out.
void frozen_frame(int32_t hero, int32_t spin_from, int32_t round_check)
{
    HeroSlot &h = slot(hero);
    PolarHeroExt *x = polar_hero_ext(hero);
    const uint16_t action = h.action;
    ProcessHeroAnim(hero);
    if (!x)
        return;
    // The timer starts at 0, so the first pair of puffs comes in the first frame.
    if (--x->smokeTimer < 0) {
        x->smokeTimer = round_check ? 24 + Random(8) : 1 + Random(20);
        smoke_pair(hero, 96, 384, 256, 80);
    }
    if (h.motion) {
        clear_pad(hero);
        PolarHeroCollisions(hero);
        TestPolarHeroMelted(hero);
        if (h.action != action)
            return;
        ice_hit(hero);
        hero_action_timer(h) = FROZEN_TIMER;
    }
    if (!x->onFoot && x->stateTimer > spin_from && h.model_engine) {
        h.model_engine->rs.angles.y = (int16_t)((h.model_engine->rs.angles.y + SPIN_STEP) & 4095);
        h.model_engine->rs.dirty = 1;
        // This sits inside the spin's test, so a dazed hero on foot, or one still in its first 31
        // frames, isn't taken out by a decided round.
        if (round_check && PolarRoundState == 1 && !(h.status & HERO_WINNER)) {
            h.model_engine->flags &= ~ENG_VISIBLE;
            if (h.shadow_engine)
                h.shadow_engine->flags &= ~ENG_VISIBLE;
            SetHeroAction(hero, POLAR_ACT_OUT);
            return;
        }
    }
    if (++x->stateTimer == STATE_FRAMES)
        restore(hero);
}

void frozen_enter(int32_t hero)
{
    HeroSlot &h = slot(hero);
    PlaySfx(SFX_DAZED, nullptr, nullptr, 4096, 0x1E00, 0);
    if (const int32_t c = polar_character(hero))
        play_at(PolarFirstCall[c], h);
    if (PolarHeroExt *x = polar_hero_ext(hero)) {
        x->smokeTimer = 0;
        x->stateTimer = 0;
    }
}

} // namespace

int32_t PolarHeroThrowPower(int32_t hero)
{
    const PolarHeroExt *x = polar_hero_ext(hero);
    if (!x)
        return 0;
    if (x->onFoot)
        return 70;
    return PolarThrowPower[polar_character(hero)];
}

void PolarHeroSlideFromCentre(int32_t hero)
{
    HeroSlot &h = slot(hero);
    if (!h.model_engine || !h.motion)
        return;
    LongVector &p = h.model_engine->position;
    // Despite the name the hero moves inward, while direction is set to the outward angle. At 1700
    // along x from the centre, out is 1024 and in is 3072, which gives an x_velocity of -74; one
    // step of it is taken at once.
    const int32_t out = get_angle(p.x - PolarCentre.x, p.z - PolarCentre.z) & 4095;
    const int32_t in = (out + 2048) & 4095;
    h.motion->x_velocity = (table_sin(in) * CLIMB_SPEED) >> 12;
    h.motion->z_velocity = (table_cos(in) * CLIMB_SPEED) >> 12;
    polar_move_by(p.x, h.motion->x_velocity);
    polar_move_by(p.z, h.motion->z_velocity);
    h.motion->x_target = h.motion->z_target = 0;
    h.motion->direction = (uint16_t)out;
}

// Puts back what an effect changed. Leaving effect 2 leads to idle; leaving effect 0 or 1 restores
// the sizes, the mass and the hero's PolarHeroMass entry. When old and new are the same nothing
// happens.
void PolarBeamRelease(int32_t hero, int32_t old_effect, int32_t new_effect)
{
    HeroSlot &h = slot(hero);
    if (old_effect == 2) {
        if (new_effect != 2 && h.action != POLAR_ACT_IDLE)
            SetHeroAction(hero, POLAR_ACT_IDLE);
        return;
    }
    if ((old_effect == 0 && new_effect != 0) || (old_effect == 1 && new_effect != 1)) {
        if (!h.model_engine || !h.shadow_engine)
            return;
        h.model_engine->rs.scale = {4096, 4096, 4096};
        h.model_engine->rs.dirty = 1;
        h.shadow_engine->rs.scale = {4096, 4096, 4096};
        h.shadow_engine->rs.dirty = 1;
        ResetMass(hero);
        const int32_t c = polar_character(hero);
        PolarHeroMass[hero] = HeroHooks.RunSpeeds ? HeroHooks.RunSpeeds[3 * c] : PolarHeroSfx[3 * c];
    }
}

void PolarHeroAttackThrow(int32_t hero)
{
    HeroSlot &h = slot(hero);
    PolarHeroExt *x = polar_hero_ext(hero);
    HeroMotion *m = h.motion;
    if (!x || !m)
        return;
    // PolarHeroAttack has already stepped animFrame, so 1 is the attack's first frame.
    const int32_t frame = x->animFrame;
    const int32_t p = PolarHeroThrowPower(hero);
    const int32_t w = m->direction;
    // These are minus the sine and minus the cosine of direction: direction 0 with power 70 gives
    // 0 and -70. PolarHeroSlideFromCentre likewise moves the hero against its direction angle.
    const int32_t vx = (table_cos(w + 1024) * p) >> 12, vz = (table_cos(w + 2048) * p) >> 12;
    // A hero on foot counts as character 0 and so lunges on frame 1, whatever its character.
    const int32_t c = x->onFoot ? 0 : polar_character(hero);
    if (c == 3 || c == 4) {
        hero_action_timer(h) = 0;
        // Characters 3 and 4 lunge late, on frame 10 of 12, with steps of 6 and 3 that last until
        // idle_enter sets its own.
        if (frame == 10) {
            m->x_velocity = vx;
            m->z_velocity = vz;
            m->x_target = m->z_target = 0;
            m->x_step_up = m->z_step_up = 6;
            m->x_step_down = m->z_step_down = 3;
            hero_action_timer(h) = 2;
            if (!extra_hero(hero))
                x->attackFx = polar_attack_fx(hero, POLAR_PACK_TYPE, 420, -1, 0);
        }
    } else if (c == 5 || c == 6) {
        // Characters 5 and 6 are held still for five frames and lunge on the sixth.
        if (frame < 6) {
            m->x_velocity = m->z_velocity = 0;
            m->x_target = m->z_target = 0;
        } else if (frame == 6) {
            m->x_velocity = vx;
            m->z_velocity = vz;
            m->x_target = m->z_target = 0;
        }
    } else if (frame == 1) {
        // The others lunge at once, with the targets set as well; PolarHeroAttack clears these
        // when the attack ends.
        m->x_velocity = m->x_target = vx;
        m->z_velocity = m->z_target = vz;
    }
    // Kept outside the chain above, because characters 7 and 8 have already lunged on frame 1 and
    // get their effect on frame 7.
    if ((c == 7 || c == 8) && frame == 7 && !extra_hero(hero)) {
        const int32_t melt = polar_level() == POLAR_LEVEL_MELT;
        const int32_t entry = c == 7 ? (melt ? 157 : -1) : (melt ? 159 : 146);
        x->attackFx = polar_attack_fx(hero, POLAR_TAIL_TYPE, c == 7 ? 420 : 180, entry, c == 7 ? 0x2002 : 0x2003);
    }
}

void SetPolarHeroIdle(int32_t hero)
{
    if (!winner_check(hero))
        idle_enter(hero, 0);
}

void PolarHeroIdle(int32_t hero)
{
    if (winner_check(hero) || common_frame(hero, 1))
        return;
    pad_rules(hero, 0);
}

void SetPolarHeroRun(int32_t hero)
{
    if (!winner_check(hero))
        run_enter(hero, 0);
}

void PolarHeroRun(int32_t hero) { run_frame(hero, 0); }

void SetPolarHeroDazed(int32_t hero)
{
    HeroSlot &h = slot(hero);
    frozen_enter(hero);
    if (polar_level() != POLAR_LEVEL_BOSS && h.model_engine)
        SpawnScriptFx(0, &h.model_engine->position, &HeroModelBank[POLAR_EFFECTS_ENTRY], DAZE_FX_SIZE, FX_REPEATS, DAZE_FX_REPEATS);
    stop_motion(h);
    if (h.motion)
        h.motion->mass = POLAR_DAZED_MASS;
    SetHeroSeq(hero, on_foot(hero) ? SEQ_FOOT_DAZED : SEQ_DAZED);
    set_shadow(hero, SHADOW_STAND);
}

void PolarHeroDazed(int32_t hero) { frozen_frame(hero, SPIN_AFTER, 1); }

void SetPolarHeroTransmute(int32_t hero)
{
    if (slot(hero).motion)
        slot(hero).motion->speed = 0;
}

// Has no frame count of its own, so it lasts until another action is set. Only the targets are
// cleared here; a velocity the hero already has isn't touched.
void PolarHeroTransmute(int32_t hero)
{
    HeroSlot &h = slot(hero);
    const uint16_t action = h.action;
    clear_pad(hero);
    PolarHeroCollisions(hero);
    TestPolarHeroMelted(hero);
    if (h.action != action)
        return;
    ice_hit(hero);
    hero_action_timer(h) = FROZEN_TIMER;
    if (h.model_engine) {
        h.model_engine->rs.angles.y = (int16_t)((h.model_engine->rs.angles.y + SPIN_STEP) & 4095);
        h.model_engine->rs.dirty = 1;
    }
    if (h.motion)
        h.motion->x_target = h.motion->z_target = 0;
}

void SetPolarHeroWeight(int32_t hero)
{
    if (polar_level() != POLAR_LEVEL_BOSS)
        winner_check(hero);
}

// On the boss level the pad is left alone and a win isn't looked for; the hero is held still on
// either kind of level.
void PolarHeroWeight(int32_t hero)
{
    const int32_t boss = polar_level() == POLAR_LEVEL_BOSS;
    if (!boss)
        clear_pad(hero);
    stop_motion(slot(hero));
    if (!boss)
        winner_check(hero);
}

void SetPolarHeroOffice(int32_t hero)
{
    HeroSlot &h = slot(hero);
    PolarHeroExt *x = polar_hero_ext(hero);
    if (!x)
        return;
    // A hero that was a snowball or transmuted sinks at once, with no time to climb back.
    const uint16_t prev = h.previous_action;
    if (prev == POLAR_ACT_SNOWBALL || prev == POLAR_ACT_TRANSMUTE)
        x->sinking = 1;
    x->animFrame = 0;
    if (prev != POLAR_ACT_DAZED && prev != POLAR_ACT_TRANSMUTE && prev != POLAR_ACT_SNOWBALL) {
        if (h.motion)
            h.motion->speed = 0;
        if (!x->onFoot)
            SetHeroSeq(hero, SEQ_FALL);
        // Read now, because PolarHeroOffice zeroes the velocity. Above 73 animFrame jumps to 33,
        // which PolarHeroOffice takes as the fall being over, so there is no climb back.
        x->fallSpeed = speed_of(h);
        if (x->fallSpeed > SLOW_FALL || x->offIce) {
            x->animFrame = FALL_GONE;
            put_out(h);
        } else if (!x->onFoot) {
            play_at(SFX_SPLASH, h);
        }
    }
    // On level 18 a fall inside a body's wide margin (the walrus's, on the bear list) has no
    // climbing back: the box pushes the hero out of it and the fall is over at once.
    if (polar_level() == POLAR_LEVEL_TILT && h.model_engine) {
        int32_t n = 0;
        for (NasObject *b = PolarBears; b && n < 1 << 20; b = b->group_next, n++)
            if (b->first_engine && b->first_engine != h.model_engine && PolarBoxOverlap(b->first_engine, 1, h.model_engine))
                x->animFrame = FALL_GONE;
    }
    // In the melt level's crystal challenge a human player gets no climb back; computer players
    // may still have one.
    if (polar_level() == POLAR_LEVEL_MELT && polar_crystal() && !GameInfoState.CpuPlayers[hero])
        x->animFrame = FALL_GONE;
    // idle_enter sets this depth back to 0 after a climb.
    if (h.model_engine && h.model_engine->position.z >= -999 && h.model_engine->first_sub)
        h.model_engine->first_sub->fixed_depth = (int16_t)(polar_level() == POLAR_LEVEL_BOSS ? 800 : 512);
}

void PolarHeroOffice(int32_t hero)
{
    HeroSlot &h = slot(hero);
    PolarHeroExt *x = polar_hero_ext(hero);
    // The hero step counts a hero in play before it moves, so the last one left can be named
    // the winner in the frame it goes in, or while it falls: it wins from the water.
    if (winner_check(hero) || !x || !h.model_engine)
        return;
    if (polar_level() == POLAR_LEVEL_BOSS)
        PolarHeroCollisions(hero);
    const uint16_t prev = h.previous_action;
    // x->sinking keeps the hero in this branch, so a fall that has run out joins it from the next
    // frame on, whatever the previous action was.
    if (prev == POLAR_ACT_DAZED || prev == POLAR_ACT_TRANSMUTE || prev == POLAR_ACT_SNOWBALL ||
        prev == POLAR_ACT_CHALLENGE || x->onFoot || x->sinking) {
        polar_move_by(h.model_engine->position.y, SINK_STEP);
        x->sinking = 1;
        if (h.object)
            RemoveCamera(h.object);
        put_out(h);
        if (h.model_engine->position.y > SUNK)
            SetHeroAction(hero, POLAR_ACT_OUT);
        return;
    }
    // A riding hero that slid off: it faces outward and may climb back.
    const LongVector &p = h.model_engine->position;
    if (h.motion) {
        h.motion->direction = (uint16_t)(get_angle(p.x - PolarCentre.x, p.z - PolarCentre.z) & 4095);
        h.motion->x_velocity = h.motion->z_velocity = 0;
        h.motion->x_target = h.motion->z_target = 0;
    }
    if (Pads[hero].game_pressed & POLAR_ATTACK_BUTTON)
        x->escapePresses++;
    // Comes before the climb test, so the fifth press has to come while animFrame is still 32 or
    // less.
    if (x->animFrame > FALL_LIMIT) {
        // Fallen in: the hero is out and goes under.
        put_out(h);
        x->sinking = 1;
        return;
    }
    if (x->fallSpeed <= SLOW_FALL && x->escapePresses > CLIMB_PRESSES) {
        // The slide comes before the idle action: its speed of about 74 is above the 32 from which
        // idle_enter plays its sound.
        PolarHeroSlideFromCentre(hero);
        x->fallSpeed = 0;
        stop_sound(h);
        SetHeroAction(hero, POLAR_ACT_IDLE);
        return;
    }
    ProcessHeroAnim(hero);
    x->animFrame++;
}

void SetPolarHeroInBeam(int32_t hero)
{
    HeroSlot &h = slot(hero);
    if (h.model_engine)
        h.model_engine->flags &= ~FX_FLAG;
    // The entry passes the hero straight on to idle. The full stop comes after it, as idle_enter
    // clears just the speed and leaves the velocity and targets.
    SetHeroAction(hero, on_foot(hero) ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE);
    set_shadow(hero, SHADOW_STAND);
    stop_motion(h);
}

void PolarHeroInBeam(int32_t hero)
{
    clear_pad(hero);
    ProcessHeroAnim(hero);
}

void SetPolarHeroPoll(int32_t hero)
{
    HeroSlot &h = slot(hero);
    if (h.shadow_engine) {
        h.shadow_engine->flags &= ~ENG_VISIBLE;
        if (h.shadow_engine->first_sub)
            h.shadow_engine->first_sub->flags &= ~SUB_VISIBLE;
    }
    if (PolarRoundState != 1)
        play_at(SFX_OUT, h);
    if (h.object)
        RemoveCamera(h.object);
    if (h.model_engine)
        h.model_engine->flags &= ~ENG_VISIBLE;
    // These bits fail the in_play test of the floe's scene, so the hero no longer weighs on the
    // tilt.
    if (!(h.status & HERO_WINNER))
        h.status |= HERO_GONE | HERO_OUT;
}

void PolarHeroPoll(int32_t hero)
{
    HeroSlot &h = slot(hero);
    if (winner_check(hero))
        return;
    if (h.motion)
        h.motion->x_velocity = h.motion->z_velocity = 0;
    hero_action_timer(h) = 4;
}

void SetPolarHeroAttack(int32_t hero)
{
    HeroSlot &h = slot(hero);
    if (winner_check(hero))
        return;
    PolarHeroExt *x = polar_hero_ext(hero);
    stop_sound(h);
    const int32_t foot = x && x->onFoot;
    if (const int32_t c = polar_character(hero))
        play_at(foot ? PolarFootAttackCall[c] : PolarAttackCall[c], h);
    SetHeroSeq(hero, foot ? SEQ_FOOT_ATTACK : SEQ_ATTACK);
    set_shadow(hero, SHADOW_ATTACK);
    if (x) {
        // A cost above what is left empties the meter instead of taking it below 0.
        x->meter -= PolarHeroAttackPower(hero);
        if (x->meter < 0)
            x->meter = 0;
        x->animFrame = 0;
        x->attackFx = nullptr;
    }
    if (HeroMotion *m = h.motion) {
        // The hero starts from rest, so the lunge doesn't add to the speed of a run.
        m->x_velocity = m->z_velocity = 0;
        m->x_target = m->z_target = 0;
    }
}

void PolarHeroAttack(int32_t hero)
{
    HeroSlot &h = slot(hero);
    PolarHeroExt *x = polar_hero_ext(hero);
    if (winner_check(hero) || !x)
        return;
    const uint16_t action = h.action;
    PolarHeroCollisions(hero);
    // Stepped before the throw, so the lunge sees frames 1 to 12 and the attack ends after the
    // twelfth.
    x->animFrame++;
    PolarHeroAttackThrow(hero);
    x->attackWord = x->attackWord > 15 ? x->attackWord - 15 : 0;
    ProcessHeroAnim(hero);
    TestPolarHeroMelted(hero);
    if (h.action != action)
        return;
    ice_hit(hero);
    if (h.action == action && x->animFrame >= ATTACK_FRAMES) {
        // The targets go but the velocity is left, so the hero isn't stopped dead after the lunge.
        if (h.motion)
            h.motion->x_target = h.motion->z_target = 0;
        x->attackFx = nullptr; // it ends with the attack (it reads the action itself)
        SetHeroAction(hero, x->onFoot ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE);
    }
}

void SetPolarHeroSnowball(int32_t hero)
{
    if (slot(hero).motion)
        slot(hero).motion->speed = 0;
    set_shadow(hero, SHADOW_RUN);
}

void PolarHeroSnowball(int32_t hero)
{
    HeroSlot &h = slot(hero);
    if (winner_check(hero))
        return;
    const uint16_t action = h.action;
    if (PolarHeroExt *x = polar_hero_ext(hero))
        x->meter = x->meter + POLAR_METER_STEP > POLAR_FULL_METER ? POLAR_FULL_METER : x->meter + POLAR_METER_STEP;
    PolarHeroCollisions(hero);
    if (h.model_engine) {
        // The roll follows the speed: at 64 a full turn takes 64 frames. idle_enter sets the angle
        // back to 0.
        h.model_engine->rs.angles.x = (int16_t)((h.model_engine->rs.angles.x + speed_of(h)) & 4095);
        h.model_engine->rs.dirty = 1;
    }
    TestPolarHeroMelted(hero);
    if (h.action == action)
        ice_hit(hero);
}

void SetPolarHeroThrowBomb(int32_t hero)
{
    // The throw itself belongs to the hook; with or without one, the action's first frame asks for
    // idle again.
    if (PolarHooks.throw_bomb)
        PolarHooks.throw_bomb(hero);
}

void PolarHeroThrowBomb(int32_t hero) { SetHeroAction(hero, on_foot(hero) ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE); }

void SetPolarHeroFootIdle(int32_t hero)
{
    if (!winner_check(hero))
        idle_enter(hero, 1);
}

void PolarHeroFootIdle(int32_t hero)
{
    if (PolarHeroExt *x = polar_hero_ext(hero))
        x->onFoot = 1;
    if (winner_check(hero) || common_frame(hero, 1))
        return;
    pad_rules(hero, 1);
}

void SetPolarHeroFootRun(int32_t hero)
{
    if (!winner_check(hero))
        run_enter(hero, 1);
}

void PolarHeroFootRun(int32_t hero) { run_frame(hero, 1); }

void SetPolarHeroHit(int32_t hero)
{
    HeroSlot &h = slot(hero);
    PolarHeroExt *x = polar_hero_ext(hero);
    if (h.model_engine)
        h.model_engine->flags &= ~FX_FLAG;
    if (x) {
        // Tested before onFoot is set: a first hit costs the hero its bear, a hit on foot puts it
        // out. The other way round, the first hit would already put it out.
        if (x->onFoot)
            put_out(h);
        x->onFoot = 1;
        x->animFrame = 0;
    }
    SetHeroSeq(hero, SEQ_HIT);
    pad_rumble_small(hero, 10);
    pad_rumble_big(hero, 10, 255);
}

void PolarHeroHit(int32_t hero)
{
    HeroSlot &h = slot(hero);
    PolarHeroExt *x = polar_hero_ext(hero);
    const uint16_t action = h.action;
    clear_pad(hero);
    ProcessHeroAnim(hero);
    TestPolarHeroMelted(hero);
    if (h.action != action)
        return;
    PolarHeroCollisions(hero);
    ice_hit(hero);
    if (x && ++x->animFrame >= HIT_FRAMES) {
        // HERO_OUT was set on entry for a hero hit on foot. One that has just lost its bear goes
        // through restore, which now gives the on-foot mass and idle.
        if (h.status & HERO_OUT)
            SetHeroAction(hero, POLAR_ACT_OUT);
        else
            restore(hero);
    }
}

void SetPolarHeroDead(int32_t hero)
{
    HeroSlot &h = slot(hero);
    if (PolarHeroExt *x = polar_hero_ext(hero)) {
        x->smokeTimer = 0;
        x->deadTimer = 0;
    }
    put_out(h);
    poof(h, 128, 512);
}

void PolarHeroDead(int32_t hero)
{
    HeroSlot &h = slot(hero);
    if (h.motion)
        h.motion->x_velocity = h.motion->z_velocity = 0;
    PolarHeroExt *x = polar_hero_ext(hero);
    if (!x)
        return;
    if (--x->smokeTimer < 0) {
        x->smokeTimer = 1 + Random(7);
        smoke_pair(hero, 64, 64, 1024, 600);
    }
    ++x->deadTimer;
    // The blast is spread out: a poof on entry, a lower one at frame 2, and the lowest together
    // with the explosion at frame 4. The hero itself goes out at frame 60.
    if (x->deadTimer == 2)
        poof(h, 128, 384);
    if (x->deadTimer == 4 && h.model_engine) {
        poof(h, -128, 256);
        const LongVector &p = h.model_engine->position;
        CreateNAS(p.x, p.y - 256, p.z, POLAR_EXPLOSION_TYPE, NAS_CREATE_DEFAULT);
    }
    if (x->deadTimer == DEAD_FRAMES)
        SetHeroAction(hero, POLAR_ACT_OUT);
}

void SetPolarHeroWinner(int32_t hero)
{
    HeroSlot &h = slot(hero);
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    // Both tests have to come before the height is set to 0. More than 96 is deeper than one sink
    // step, so the hero won from the water, and RemoveCamera is called as for one off the floe.
    const int32_t was_low = e->position.y > 96;
    const int32_t off = !CheckMelted(&e->position, 0);
    e->position.y = 0;
    e->rs.scale = {4096, 4096, 4096};
    e->rs.dirty = 1;
    e->flags &= ~FX_FLAG;
    if (h.shadow_engine) {
        h.shadow_engine->rs.scale = {4096, 4096, 4096};
        h.shadow_engine->rs.dirty = 1;
    }
    if ((off || was_low) && h.object)
        RemoveCamera(h.object);
    stop_motion(h);
    SetHeroSeq(hero, on_foot(hero) ? SEQ_FOOT_IDLE : SEQ_IDLE);
    StartHeroVictory(hero);
}

void PolarHeroWinner(int32_t hero)
{
    HeroSlot &h = slot(hero);
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    e->rs.scale = {4096, 4096, 4096};
    e->rs.angles.x = 0;
    e->rs.angles.z = 0;
    e->rs.dirty = 1;
    hero_action_timer(h) = 20;
    if (h.motion)
        h.motion->x_velocity = h.motion->z_velocity = 0;
    ProcessHeroAnim(hero);
    // UpdateHeroVictory decides when the level ends; until it answers non-zero the hero is held
    // upright and still.
    if (UpdateHeroVictory(hero))
        FinishLevel();
}

void SetPolarHeroSquashed(int32_t hero) { put_out(slot(hero)); }

void PolarHeroSquashed(int32_t hero)
{
    HeroSlot &h = slot(hero);
    if (h.motion)
        h.motion->x_velocity = h.motion->z_velocity = 0;
    // The action lasts a single frame: the hero is marked out on entry and sent on here.
    SetHeroAction(hero, POLAR_ACT_OUT);
}

void SetPolarHeroChallenge(int32_t hero)
{
    // Unlike the daze, this leaves the motion, the mass and the sequence as they are.
    frozen_enter(hero);
    set_shadow(hero, SHADOW_STAND);
}

// A start of -1 lets a riding hero spin from count 0, and the 0 keeps a decided round from taking
// it out.
void PolarHeroChallenge(int32_t hero) { frozen_frame(hero, -1, 0); }

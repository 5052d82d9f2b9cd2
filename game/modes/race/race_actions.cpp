// The race heroes' actions 91 to 98: driving (idle), run, dazed, jump, kick, oiled, off the
// track and winner, and the puffs and effects they leave behind.
#include "game/core/extra_calls.h"
#include "game/core/maths.h"
#include "game/core/mal.h"
#include "game/hero/hero_calls.h"
#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/load/dbase.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/objects/naslist.h"
#include "game/script/scriptfx.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/prims.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace {

// Land sequences run from 72 to 75 and water ones from 82 to 84. Water has no dazed sequence, so
// the dazed action leaves the swimmer's current one in place.
enum : int32_t {
    SEQ_DRIVE = 72,
    SEQ_BOOST = 73,
    SEQ_DAZED = 74,
    SEQ_FALL = 75,
    SEQ_SWIM = 82,
    SEQ_SWIM_BOOST = 83,
    SEQ_SWIM_FALL = 84,
};

// The three tables are indexed by character(), so slot 0 serves every hero whose character is
// above 8. DazeSfx holds the base of a group to which Random(4) is added, while the other two hold
// finished sound numbers. A 0 in BoostSwimVoice means no shout.
constexpr int16_t DazeSwimSfx[9] = {0, 1671, 1670, 1672, 1669, 1676, 1674, 1675, 1673};
constexpr int16_t DazeSfx[9] = {0, 3, 53, 103, 153, 303, 353, 253, 203};
constexpr int16_t BoostSwimVoice[9] = {0, 1661, 0, 1663, 0, 1665, 0, 1668, 0};

bool water() { return race_level() == RACE_LEVEL_WATER; }
bool crystal() { return (GameInfoState.GameKind & 0x80) != 0; }
// Characters above 8 fall back to 0, which keeps the index inside the nine-entry tables.
int32_t character(int32_t hero) { return Heroes[hero].character <= 8 ? Heroes[hero].character : 0; }

// A winner goes to its own action; 1 when it did.
int32_t to_winner(int32_t hero)
{
    // Callers must return at once on 1, because the hero's action has then changed under them.
    if (!(Heroes[hero].status & HERO_WINNER))
        return 0;
    SetHeroAction(hero, RACE_ACT_WINNER);
    return 1;
}

void stop_model_voice(EngineRecord *e)
{
    if (e && e->sound_voice)
        StopSfx((SfxInstance *)e->sound_voice);
}

void stop_boost(RaceHeroExt *x)
{
    if (x->boostVoice)
        StopSfx(x->boostVoice);
}

// One vertical step of the dazed action; 1 on the floor.
int32_t vertical_step(int32_t hero)
{
    // RaceJumpUp reports the landing but may leave the hero past the floor, so the height is set
    // to RaceFloorLevel here.
    if (!RaceJumpUp(hero))
        return 0;
    Heroes[hero].model_engine->position.y = RaceFloorLevel;
    return 1;
}

bool toxic_smoke(int32_t hero, const RaceHeroExt *x)
{
    // Green smoke is for human players on the crystal run of the toxic track, while the timer set
    // by going off the track is still at 1 or more.
    return race_level() == RACE_LEVEL_TOXIC && crystal() && !race_is_cpu(hero) && x->toxicTimer >= 1;
}

} // namespace

// Starts a scripted effect and returns it, or null if it could not be made or is no longer alive
// after its init. An entry of 0 keeps the model the object was created with.
NasObject *race_effect(int32_t effect, const LongVector &at, uint32_t flags, int32_t entry)
{
    NasObject *o = CreateNAS(at.x, at.y, at.z, SCRIPT_FX_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    ScriptFxRecord *rec = (ScriptFxRecord *)FindExtension(o, EXT_SCRIPT_FX);
    if (!rec || !(o->status & NAS_ALIVE))
        return nullptr;
    // The record has to be complete before init is called below, so that init finds the script,
    // rate and flags in place.
    rec->script = effect;
    rec->rate = 256;
    rec->flags = flags;
    rec->repeat_limit = 0;
    // The effect points into HeroModelBank and does not own the model. The bounds test keeps a bad
    // entry from giving a pointer outside the bank.
    if ((flags & FX_OWN_MODEL) && entry > 0 && entry < HeroModelCount && o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->model = &HeroModelBank[entry];
    if (o->init)
        o->init(o);
    return (o->status & NAS_ALIVE) ? o : nullptr;
}

// Drops an object behind the hero. Forward motion in these actions uses minus sine and cosine of
// the yaw, so adding them goes backward. The tables are scaled by 4096, hence the shift by 12: at
// yaw 0 a distance of 200 adds 200 to z and nothing to x.
void race_make_behind(int32_t hero, uint32_t type, int32_t distance)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return;
    const int32_t yaw = e->rs.angles.y;
    CreateNAS(race_sat((int64_t)e->position.x + ((table_sin(yaw) * distance) >> 12)), e->position.y,
              race_sat((int64_t)e->position.z + ((table_cos(yaw) * distance) >> 12)), type, NAS_CREATE_DEFAULT);
}

void race_daze(int32_t hero)
{
    // A hero who is already dazed is left alone, so repeated hits do not restart the timer, the
    // hop and the sound.
    if (hero >= 0 && hero < 4 && Heroes[hero].action != RACE_ACT_DAZED)
        SetHeroAction(hero, RACE_ACT_DAZED);
}

// --- 91 driving ------------------------------------------------------------------------------

void SetRaceHeroIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    SetHeroSeq(hero, water() ? SEQ_SWIM : SEQ_DRIVE);
    if (h.motion)
        h.motion->x_target = h.motion->z_target = 0;
    // With both flags cleared, a button still held on entry starts its sound again on the next
    // frame.
    if (RaceHeroExt *x = race_ext(hero))
        x->boostSoundOn = x->driveSoundOn = 0;
}

// The driving frame: puffs and sounds from the held buttons first, then the height, then pickups,
// and last the tests that may hand the hero to another action.
void RaceHeroIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    RaceHeroExt *x = race_ext(hero);
    if (!e || !x)
        return;
    // Halves the tilt each frame. Subtracting the truncated half stops at 1 and not at 0: 5, 3, 2,
    // 1, 1.
    e->rs.angles.x = (int16_t)(e->rs.angles.x - e->rs.angles.x / 2);
    if (race_level() == RACE_LEVEL_TOXIC) {
        if (x->toxicTimer > 0)
            x->toxicTimer--;
        // The reload value grows as the timer runs down, from 0 at 149 to 30 at 0. The test reads
        // the tick before lowering it, so a reload of n comes round again after n + 2 frames.
        if (crystal() && !race_is_cpu(hero) && x->toxicTick-- < 0)
            x->toxicTick = (150 - x->toxicTimer) / 5;
    }
    if (!h.motion)
        return;
    e->rs.dirty = 1;
    Pad &pad = Pads[hero];
    const uint32_t boost_type = water() ? RACE_WATER_BOOST_TYPE : RACE_BOOST_SMOKE_TYPE;
    // While oilTimer is not 0, boost and drive input make no sounds or smoke; the hero just leaves
    // a puff every fourth frame (3, 2, 1, 0).
    if (x->oilTimer != 0) {
        if (x->poofDelay-- <= 0) {
            race_make_behind(hero, boost_type, 200);
            x->poofDelay = 3;
        }
    } else {
        // Set when boost smoke was made this frame, so that the drive puff below is not added on
        // top of it.
        bool smoked = false;
        if (!(pad.hero_held & RACE_PAD_BOOST)) {
            stop_boost(x);
            x->boostSoundOn = 0;
        } else if (x->boostMeter < 1) {
            // An empty meter silences the boost but leaves boostSoundOn set. If the meter refills
            // while the button stays down, smoke returns without the starting sounds and sequence;
            // letting go of the button clears the flag.
            stop_boost(x);
            pad.game_pressed &= ~RACE_PAD_BOOST;
        } else {
            // This block runs on the first frame of a boost, and boostSoundOn keeps it from
            // repeating while the button is held.
            if (!x->boostSoundOn) {
                if (water())
                    race_sfx(1657 + hero);
                SetHeroSeq(hero, water() ? SEQ_SWIM_BOOST : SEQ_BOOST);
                // The table is tested before the extra hero's call, so an extra hero standing in
                // for a character with a 0 entry is silent too.
                if (water() && BoostSwimVoice[character(hero)]) {
                    // An extra hero in a base hero's place shouts with its own voice (its 4).
                    const int32_t extra = extra_call_of(hero);
                    if (extra && ExtraHeroCalls.voice)
                        ExtraHeroCalls.voice(extra, 4);
                    else
                        race_sfx(BoostSwimVoice[character(hero)]);
                }
                // The handle is kept in boostVoice so that stop_boost can end this sound later,
                // also from the off-track action.
                PlaySfx(1608 + hero, &x->boostVoice, nullptr, 4096, 7680, 0);
                x->boostSoundOn = 1;
            }
            if (x->boostSmokeDelay-- <= 0) {
                race_make_behind(hero, toxic_smoke(hero, x) ? RACE_GREEN_BOOST_TYPE : boost_type, 200);
                x->boostSmokeDelay = 4;
                smoked = true;
            }
        }
        if (!smoked) {
            if (pad.hero_held & RACE_PAD_DRIVE) {
                if (!x->driveSoundOn) {
                    race_sfx_at(1604 + hero, e);
                    x->driveSoundOn = 1;
                }
                // A delay of 6 gives one puff every seven frames; the boost smoke's 4 gives one
                // every five.
                if (x->poofDelay-- <= 0) {
                    const uint32_t t = water() ? RACE_WATER_BOOST_TYPE
                                       : toxic_smoke(hero, x) ? RACE_GREEN_POOF_TYPE
                                                              : RACE_POOF_TYPE;
                    race_make_behind(hero, t, 200);
                    x->poofDelay = 6;
                }
            } else {
                stop_model_voice(e);
                x->driveSoundOn = 0;
            }
        }
    }
    // RaceFloorLevel is shared by all heroes and actions here, so the lava height must be written
    // before the hero is placed on it.
    if (race_level() == RACE_LEVEL_LAVA)
        RaceFloorLevel = -180;
    e->position.y = RaceFloorLevel;
    if (pad.hero_held & (RACE_PAD_CIRCLE | RACE_PAD_R2))
        RaceHeroUsePickup(hero);
    // Either test may have started a new action, so the frame ends here before the driving
    // sequence could overwrite that action's own.
    if (RaceHeroTestJump(hero) || TestRaceHeroWon(hero))
        return;
    // When the boost sequence has played out on land, the hero goes back to the driving one. The
    // action is checked again in case something above changed it.
    if (ProcessHeroAnim(hero) && !water() && h.action == RACE_ACT_IDLE)
        SetHeroSeq(hero, SEQ_DRIVE);
}

// --- 92 run (no rule enters it) ----------------------------------------------------------------

void SetRaceHeroRun(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.motion && h.model_engine && HeroHooks.RunSpeeds) {
        const int32_t c = character(hero), yaw = h.model_engine->rs.angles.y;
        // RunSpeeds has three values per character and the first is used, so character 2 reads
        // entry 3. Fallback character 0 gets no speed.
        const int32_t s = c >= 1 && c <= 8 ? HeroHooks.RunSpeeds[3 * (c - 1)] : 0;
        h.motion->x_velocity = -(table_sin(yaw) * s) / 4096;
        h.motion->z_velocity = -(table_cos(yaw) * s) / 4096;
    }
    if (RaceHeroExt *x = race_ext(hero))
        x->runFrames = 0;
}

void RaceHeroRun(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    RaceHeroExt *x = race_ext(hero);
    if (!x || !h.model_engine || !h.motion)
        return;
    h.model_engine->position.y = 0;
    // The boost button pushes the hero on the first 21 calls; the 22nd brings the counter to 22
    // and ends the run below.
    if (x->runFrames++ < 21 && (Pads[hero].hero_held & RACE_PAD_BOOST)) {
        const int32_t yaw = h.model_engine->rs.angles.y;
        h.motion->x_step_up = h.motion->z_step_up = 12;
        h.motion->x_target = -(table_sin(yaw) * RaceJumpVel) / 4096;
        h.motion->z_target = -(table_cos(yaw) * RaceJumpVel) / 4096;
    }
    ProcessHeroAnim(hero);
    RaceHeroUsePickup(hero);
    if (x->runFrames > 21) {
        SetHeroAction(hero, RACE_ACT_IDLE);
        if (water())
            SetHeroSeq(hero, SEQ_SWIM);
    }
}

// --- 93 dazed ------------------------------------------------------------------------------------

void SetRaceHeroDazed(int32_t hero)
{
    if (to_winner(hero))
        return;
    HeroSlot &h = Heroes[hero];
    if (!water())
        SetHeroSeq(hero, SEQ_DAZED);
    pad_rumble_small(hero, 10);
    pad_rumble_big(hero, 10, 255);
    // The timer is tested before it is lowered and must be below 0, so 60 lets the daze end on its
    // 62nd frame.
    if (RaceHeroExt *x = race_ext(hero))
        x->dazeTimer = 60;
    if (h.motion) {
        // Negative is up, so this throws the hero into a hop that vertical_step carries out frame
        // by frame.
        h.motion->vertical_speed = -160;
        h.motion->rise_slowing = 10;
        h.motion->gravity = 20;
    }
    const int32_t c = character(hero);
    if (water())
        race_sfx(DazeSwimSfx[c]);
    else if (c)
        race_sfx(Random(4) + DazeSfx[c]);
}

void RaceHeroDazed(int32_t hero)
{
    if (to_winner(hero))
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    RaceHeroExt *x = race_ext(hero);
    // The input is wiped every frame, ahead of the null checks, so a dazed hero cannot act on held
    // buttons.
    Pads[hero].hero_held = 0;
    Pads[hero].game_pressed = 0;
    if (!e || !x || !h.motion)
        return;
    if (!water())
        ProcessHeroAnim(hero);
    h.hold_timer = 2;
    e->rs.dirty = 1;
    // In the air the hero tumbles by 128 a frame. On the floor the tilt is halved and the hero
    // spins by 256, a full turn of 4096 in 16 frames.
    if (vertical_step(hero)) {
        e->rs.angles.x = (int16_t)(e->rs.angles.x / 2);
        e->rs.angles.y = (int16_t)((e->rs.angles.y + 256) & 4095);
    } else {
        e->rs.angles.x = (int16_t)(e->rs.angles.x + 128);
    }
    if (x->dazeTimer-- < 0)
        SetHeroAction(hero, RACE_ACT_IDLE);
}

// --- 94 jump (the water track) -----------------------------------------------------------------------

void SetRaceHeroJump(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (RaceHeroExt *x = race_ext(hero))
        x->jumpPhase = 0;
    if (h.motion) {
        h.motion->rise_slowing = 5;
        h.motion->gravity = 10;
        h.motion->vertical_speed = -68;
    }
    if (water())
        race_sfx(1677 + hero);
}

void RaceHeroJump(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    RaceHeroExt *x = race_ext(hero);
    if (!x || !h.motion || !h.model_engine)
        return;
    ProcessHeroAnim(hero);
    // RaceJumpUp is called directly because vertical_step would put the hero on the floor between
    // the two hops.
    if (!RaceJumpUp(hero))
        return;
    if (x->jumpPhase == 0) {
        // The second, small hop starts where the first one ends (below the floor, not put back
        // on it), and its first step is taken in the same frame.
        h.motion->vertical_speed = -32;
        x->jumpPhase = 1;
        RaceJumpUp(hero);
        return;
    }
    h.model_engine->position.y = RaceFloorLevel;
    SetHeroAction(hero, RACE_ACT_IDLE);
}

// --- 95 kick (no rule enters it) -------------------------------------------------------------------------

void SetRaceHeroKick(int32_t hero)
{
    if (RaceHeroExt *x = race_ext(hero))
        x->kickTimer = 8;
}

void RaceHeroKick(int32_t hero)
{
    RaceHeroExt *x = race_ext(hero);
    EngineRecord *e = Heroes[hero].model_engine;
    if (!x || !e)
        return;
    // A timer of 8 gives eight kicking frames, and the ninth returns to driving.
    if (x->kickTimer-- > 0) {
        for (int32_t o = 0; o < 4; o++) {
            EngineRecord *f = Heroes[o].model_engine;
            if (o == hero || !f || !Heroes[o].motion)
                continue;
            const int64_t dx = (int64_t)e->position.x - f->position.x, dz = (int64_t)e->position.z - f->position.z;
            // The square test comes first and the circle of radius 400 decides. With dx and dz
            // both 300 the hero passes the square, but 180000 is over 160000, so there is no hit.
            if (dx > 400 || dx < -400 || dz > 400 || dz < -400 || dx * dx + dz * dz >= 400 * 400)
                continue;
            const int32_t k = get_angle((int32_t)dx, (int32_t)dz) & 4095;
            // Angles within 512 of 0, an eighth of a turn to either side, give no push. The loop
            // still stops there, so one hero at most is handled per frame.
            if (k > 512 && k < 4096 - 512) {
                Heroes[o].motion->x_velocity = -3 * table_sin(k) / 128;
                Heroes[o].motion->z_velocity = -3 * table_cos(k) / 128;
            }
            break;
        }
        return;
    }
    SetHeroAction(hero, RACE_ACT_IDLE);
}

// --- 96 oiled (no rule enters it) -------------------------------------------------------------------------

void SetRaceHeroOiled(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    RaceHeroExt *x = race_ext(hero);
    if (!x || !h.model_engine)
        return;
    x->oilTimer = 45;
    // Two random draws are subtracted so the heading can swing to either side of the current one.
    x->oilHeading = h.model_engine->rs.angles.y + Random(768) - Random(768);
    if (h.motion) {
        // The squares are summed in 64 bits and capped, since int_sqrt is given a 32-bit value.
        // Adding 32 before the shift rounds to the nearest: a root of 1000 gives 16, not 15.
        const int64_t vx = h.motion->x_velocity, vz = h.motion->z_velocity, s = vx * vx + vz * vz;
        x->oilSpeed = s > 0 ? (int_sqrt(s > INT32_MAX ? INT32_MAX : (int32_t)s) + 32) >> 6 : 0;
    }
}

void RaceHeroOiled(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    RaceHeroExt *x = race_ext(hero);
    if (!x || !h.model_engine)
        return;
    ProcessHeroAnim(hero);
    RaceHeroUsePickup(hero);
    h.hold_timer = 1000;
    // From 45 the hero spins for 46 frames, then stands still for 15 while the timer runs on below
    // 0.
    if (x->oilTimer-- >= 0) {
        h.model_engine->rs.angles.y = (int16_t)((h.model_engine->rs.angles.y + 256) & 4095);
        return;
    }
    if (h.motion)
        h.motion->x_velocity = h.motion->z_velocity = 0;
    if (x->oilTimer < -15) {
        // The timer must go back to exactly 0, because driving treats any other value, negative
        // ones included, as still oiled. The hold of 1000 renewed each frame also has to be
        // lifted.
        x->oilTimer = 0;
        h.hold_timer = 0;
        SetHeroAction(hero, RACE_ACT_IDLE);
    }
}

// --- 97 off the track ---------------------------------------------------------------------------------------

void SetRaceHeroOffTrack(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    RaceHeroExt *x = race_ext(hero);
    if (!e || !x)
        return;
    e->rs.angles.x = 0;
    if (to_winner(hero))
        return;
    // The bearing is taken from the world's origin, and is kept because both the return position
    // and the facing are worked out from it later.
    x->fallAngle = get_angle(e->position.x, e->position.z) & 4095;
    x->fallGravity = 768;
    x->fallVel = 0;
    x->bounceFactor = 100;
    x->bounceFlags = 2;
    x->bounceCount = 0;
    x->oilTimer = 0;
    x->driveSoundOn = 0;
    // Phase 0 plays the fall where the hero left the track; phase 1 drops the hero back in from
    // above.
    x->fallPhase = 0;
    x->fallFloor = RaceFloorLevel;
    stop_model_voice(e);
    stop_boost(x);
    x->items = 0;
    race_sfx(1616 + hero);
    SetHeroSeq(hero, water() ? SEQ_SWIM_FALL : SEQ_FALL);
    if (h.shadow_engine && h.shadow_engine->first_sub)
        h.shadow_engine->first_sub->flags &= ~SUB_VISIBLE;
    // The model is drawn at a fixed depth during the fall; phase 1 sets the depth back to 0 and
    // shows the shadow again.
    if (e->first_sub) {
        e->first_sub->fixed_depth = 512;
        e->first_sub->flags |= SUB_FIXED_DEPTH;
    }
    if (race_level() == RACE_LEVEL_TOXIC && crystal())
        x->toxicTimer = 150;
}

void RaceHeroOffTrack(int32_t hero)
{
    if (to_winner(hero))
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    RaceHeroExt *x = race_ext(hero);
    if (!e || !x)
        return;
    // Speeds and targets are cleared every frame, so nothing left over moves the hero sideways
    // during the fall or the drop.
    if (HeroMotion *m = h.motion) {
        m->x_velocity = m->z_velocity = 0;
        m->x_target = m->z_target = 0;
    }
    x->velX = x->velZ = 0;
    if (x->fallPhase == 0) {
        if (ProcessHeroAnim(hero)) {
            x->fallPhase = 1;
            SetHeroSeq(hero, water() ? SEQ_SWIM : SEQ_DRIVE);
            // The old position is saved for race_moved, which is called after the sideways move of
            // up to 512 but before the hero is lifted to -1400. The effect then appears at the
            // lifted position.
            const LongVector from = e->position;
            e->position.x = race_sat((int64_t)e->position.x - table_sin(x->fallAngle) / 8);
            e->position.z = race_sat((int64_t)e->position.z - table_cos(x->fallAngle) / 8);
            race_moved(hero, from);
            e->position.y = -1400;
            e->rs.angles.z = 0;
            race_effect(water() ? 5 : 9, e->position, FX_REPEATS, 0);
            race_sfx(1621);
        }
    } else {
        if (h.shadow_engine && h.shadow_engine->first_sub)
            h.shadow_engine->first_sub->flags |= SUB_VISIBLE;
        if (e->first_sub)
            e->first_sub->fixed_depth = 0;
        ProcessHeroAnim(hero);
        // The hero faces an eighth of a turn off the bearing. The mask wraps negative results: 100
        // - 512 becomes 3684.
        const int32_t facing = (x->fallAngle - 512) & 4095;
        if (h.motion)
            h.motion->direction = (uint16_t)facing;
        e->rs.angles.y = (int16_t)facing;
        e->rs.angles.z = 0;
        h.hold_timer = 2;
        e->rs.angles.x = (int16_t)(e->rs.angles.x / 2);
        if (RaceBounceObject(e, race_fall_bounce(x))) {
            // The first landing lets the hero bounce, and the second gives control back.
            if (++x->bounceCount >= 2) {
                SetHeroAction(hero, RACE_ACT_IDLE);
                if (race_level() == RACE_LEVEL_TOXIC && crystal() && !race_is_cpu(hero))
                    race_sfx(1642);
                return;
            }
        }
        // Between the two landings the boost button already brings engine sound and smoke, though
        // the hero cannot move yet.
        if (x->bounceCount >= 1) {
            if (Pads[hero].hero_held & RACE_PAD_BOOST) {
                if (!x->driveSoundOn) {
                    race_sfx_at(1604 + hero, e);
                    x->driveSoundOn = 1;
                }
                if (x->boostSmokeDelay-- <= 0) {
                    race_make_behind(hero, RACE_POOF_TYPE, 256);
                    x->boostSmokeDelay = 4;
                }
            } else {
                stop_model_voice(e);
            }
        }
    }
    e->rs.dirty = 1;
}

// --- 98 winner --------------------------------------------------------------------------------------------

void SetRaceHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    // RaceOver is shared, so one winner ends the race for everybody.
    RaceOver = 1;
    StartHeroVictory(hero);
    SetHeroSeq(hero, SEQ_DRIVE);
    if (e) {
        e->rs.angles.z = 0;
        e->rs.angles.x = 0;
        e->position.y = RaceFloorLevel;
        e->rs.dirty = 1;
    }
    RequestHeroAnim(hero, water() ? 1 : 0);
    prims_empty_back();
    mal_compact_step(&MainHeap);
}

void RaceHeroWinner(int32_t hero)
{
    CheckHeroAnim(hero);
    // A nonzero result means the victory has run its course and the level can finish; the
    // animation is still advanced in that frame.
    if (UpdateHeroVictory(hero))
        FinishLevel();
    ProcessHeroAnim(hero);
}

// The transmuter (object type 0x1601), the machine that circles over the floe on a looping
// path and every few seconds opens a beam straight down: the first hero caught is shrunk,
// grown, transmuted, marked for a falling weight or charged with sparks that daze every rival
// when they run out; and the falling weight (0x1602) that puts a marked hero out.
#include <initializer_list>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/objects/naslist.h"
#include "game/script/scriptfx.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"
#include "game/modes/shared/mode_geometry.h"

// Runs the machine in two states, roaming and firing, stepped by PlotTransmuterBeam. A call moves
// and aims the machine, counts toward the shot or its close, tests for a capture, then lets
// polar_beam_play work on the victim. A capture copies the drawn effect into phase, which drives
// the change, and release, which drives its reversal or the countdown of the ring or sparks. The
// victim stays set until the reversal lets go of it, and meanwhile nobody else can be caught.
// InitTransmuterBeam must run first, as it fills the record and globals the update reads.
OVL_MODE(polar) int32_t BeamState;
OVL_MODE(polar) int32_t BeamTimer;
OVL_MODE(polar) int32_t BeamTarget;
// While nonzero, polar_chase_move steers the machine, the path phase in BeamState stands still and
// the shot's timer is held.
OVL_MODE(polar) int32_t BeamCount;
OVL_MODE(polar) int32_t BeamDelay;
OVL_MODE(polar) int32_t PolarBeamTimer;
// Holds effects, indexed by Random(4), so its length has to match that draw. BEAM_TRANSMUTE is not
// among them, though the capture and the phases handle it.
const int32_t BeamFrames[4] = {BEAM_SHRINK, BEAM_GROW, BEAM_SPARKS, BEAM_WEIGHT};

namespace {

// 320 squared is 102400; the test uses <=, so a hero at exactly 320 is out of reach.
constexpr int32_t REACH_SQ = 102399; // within 320
constexpr int32_t SCALE_STEP = 256, FULL = 4096;
constexpr int32_t SFX_WARN = 1123, SFX_OPEN = 1100, SFX_CLOSE = 1101, SFX_DAZE_ALL = 1126;
constexpr int32_t SFX_WEIGHT_FALL = 1107, SFX_WEIGHT_LAND = 1109;
constexpr int32_t BEAM_HEIGHT = 94, WEIGHT_DROP = 2200, CARRY_FRAMES = 300;
constexpr int32_t FLASH_SIZE = 128; // the capture's flash: half its script's size
constexpr uint16_t MACHINE_FRAME = 0x2013, WEIGHT_FRAME = 0x2003;

// Brings an angle difference into -2048..2047, with 4096 a full turn, so the machine turns the
// short way round: 3900 becomes -196.
int32_t sign12(int32_t a)
{
    a &= 4095;
    return a >= 2048 ? a - 4096 : a;
}

void play(int32_t sound, const LongVector *at) { PlaySfx(sound, nullptr, at, 4096, 7680, 0); }

// A sound on one of the machine's voices (the last one there stopped first).
void play_on(SfxInstance **voice, int32_t sound, const LongVector *at)
{
    polar_beam_stop(voice);
    PlaySfx(sound, voice, at, 4096, 7680, 0);
}

bool out(int32_t h) { return (Heroes[h].status & HERO_OUT) != 0; }

// Measures on the floe's plane and ignores height. Widening before the subtraction keeps large
// coordinates from overflowing a 32-bit difference or square.
int64_t dist_sq(const LongVector &a, const LongVector &b)
{
    const int64_t dx = (int64_t)a.x - b.x, dz = (int64_t)a.z - b.z;
    return dx * dx + dz * dz;
}

// Model and shadow are scaled together so that they keep matching; either engine may be null and
// is then skipped.
void set_scale(int32_t hero, int32_t s)
{
    HeroSlot &h = Heroes[hero];
    for (EngineRecord *e : {h.model_engine, h.shadow_engine})
        if (e) {
            e->rs.scale = {s, s, s};
            e->rs.scale_on = 1;
            e->rs.dirty = 1;
        }
}

int32_t scale_of(int32_t hero) { return Heroes[hero].model_engine ? Heroes[hero].model_engine->rs.scale.x : FULL; }

void back_to_idle(int32_t hero)
{
    const PolarHeroExt *x = polar_hero_ext(hero);
    SetHeroAction(hero, x && x->onFoot ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE);
}

// The shot is an effect played once: it ends by itself when its script has run, and its
// object may then be another's. Only a shot still playing is ended.
void kill_shot(BeamRecord *b)
{
    if (b->shot && (b->shot->status & NAS_ALIVE) && b->shot->update == PlotScriptFX)
        KillNAS(b->shot);
    // Cleared even when nothing was ended, so a later call cannot act on an object that has since
    // passed to another use.
    b->shot = nullptr;
}

// The undo's common end: the hero's mass and pad force back, the victim let go.
void undone(BeamRecord *b, int32_t v)
{
    // With release and victim both at -1, polar_beam_play leaves this hero alone and the beam can
    // catch again; frame at 0 starts the wait for the next shot afresh.
    b->release[v] = -1;
    // The table holds three values per character, and the first is the one restored.
    PolarHeroMass[v] = PolarHeroSfx[3 * polar_character(v)];
    b->frame = 0;
    ResetMass(v);
    b->victim = -1;
    set_scale(v, FULL);
}

// Common end of the ring and the sparks, whether the countdown ran out or was cut short. The
// caller picks the wait before the next shot: 330 frames after the sparks have dazed the rivals,
// 210 otherwise.
void end_carry(BeamRecord *b, int32_t v, int32_t interval)
{
    polar_beam_stop(&b->ringVoice);
    b->interval = interval;
    b->release[v] = -1;
    b->frame = 0;
    b->victim = -1;
    b->carried = BEAM_NOBODY;
}

// Smaller y is higher, so the weight starts 2200 above the hero. Ground and hero are written after
// CreateNAS because InitWeightDeath sets them to 0 and -1; a hero without a model gets no weight.
void drop_weight(int32_t carrier)
{
    HeroSlot &h = Heroes[carrier];
    if (!h.model_engine)
        return;
    const LongVector &p = h.model_engine->position;
    NasObject *w = CreateNAS(p.x, p.y - WEIGHT_DROP, p.z, POLAR_WEIGHT_TYPE, NAS_CREATE_DEFAULT);
    if (WeightRecord *r = w ? (WeightRecord *)FindExtension(w, POLAR_WEIGHT_EXT_TYPE) : nullptr) {
        r->ground = p.y;
        r->hero = carrier;
    }
}

// The phase of an effect on the victim, once its delay has run out.
void play_phase(BeamRecord *b, int32_t v)
{
    // A phase of -1 marks the change as done. The release entry keeps its value, so play_undo
    // still knows which effect to reverse.
    switch (b->phase[v]) {
    case BEAM_SHRINK:
        set_scale(v, scale_of(v) - SCALE_STEP);
        // Shrinking takes six steps, from 4096 to 2560, the first value under 2561.
        if (scale_of(v) < 2561) {
            b->phase[v] = -1;
            back_to_idle(v);
        }
        break;
    case BEAM_GROW:
        set_scale(v, scale_of(v) + SCALE_STEP);
        // Growing takes eight steps: the seventh gives 5888, the eighth 6144, which passes 6000
        // and ends it.
        if (scale_of(v) > 6000) {
            b->phase[v] = -1;
            back_to_idle(v);
        }
        break;
    case BEAM_TRANSMUTE:
        if (Heroes[v].action != POLAR_ACT_TRANSMUTE)
            SetHeroAction(v, POLAR_ACT_TRANSMUTE);
        if (HeroMotion *m = Heroes[v].motion) {
            m->x_velocity = m->z_velocity = 0;
            m->x_target = m->z_target = 0;
        }
        b->phase[v] = -1;
        break;
    case BEAM_WEIGHT:
        // Setting carried starts the countdown. Until now play_undo has run for this effect too,
        // but left at its BEAM_NOBODY test.
        b->carried = v;
        polar_beam_place(b->ring, v, polar_ring_rise(polar_character(v)), true, 0);
        b->carry = CARRY_FRAMES;
        b->phase[v] = -1;
        back_to_idle(v);
        break;
    case BEAM_SPARKS:
        b->carried = v;
        if (!out(v))
            polar_beam_place(b->spark[v], v, polar_spark_rise(polar_character(v)), true, 0);
        b->carry = CARRY_FRAMES;
        b->phase[v] = -1;
        back_to_idle(v);
        break;
    default:
        break;
    }
}

// Runs once hold is zero. Shrinking, growing and transmuting are reversed here; for the weight and
// the sparks this is the countdown itself, since their hold is zero from the capture on.
void play_undo(BeamRecord *b, int32_t v)
{
    switch (b->release[v]) {
    case BEAM_SHRINK:
        set_scale(v, scale_of(v) + SCALE_STEP);
        if (scale_of(v) > 4095)
            undone(b, v);
        break;
    case BEAM_GROW:
        if (scale_of(v) > FULL)
            set_scale(v, scale_of(v) - SCALE_STEP);
        // Tested apart from the step above, so a hero already at full size or below is released
        // without being shrunk further.
        if (scale_of(v) <= FULL)
            undone(b, v);
        break;
    case BEAM_TRANSMUTE: {
        const int32_t back = polar_hero_ext(v) && polar_hero_ext(v)->onFoot ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE;
        if (Heroes[v].action != back) {
            SetHeroAction(v, back);
            b->interval = 210;
            b->victim = -1;
        } else {
            b->release[v] = -1;
            b->frame = 0;
            b->victim = -1;
        }
        break;
    }
    case BEAM_WEIGHT: {
        if (b->carried == BEAM_NOBODY)
            break;
        // The carrier comes from carried, not from victim, so the two may differ, while release
        // and victim are still cleared under v. An index outside 0..3 becomes -1 and ends the
        // carry.
        const int32_t c = b->carried >= 0 && b->carried < 4 ? b->carried : -1;
        if (c < 0 || PolarClock || Heroes[c].action == POLAR_ACT_OUT || out(c)) {
            polar_beamfx_hide_all(b);
            end_carry(b, v, 210);
            break;
        }
        // The sound climbs as time runs out: polar_ring_pitch gives 7692 at a carry of 300 and
        // 11520 at 1.
        if (b->ringVoice)
            sfx_set_pitch(b->ringVoice, polar_ring_pitch(b->carry));
        polar_beam_place(b->ring, c, polar_ring_rise(polar_character(c)), !PolarRoundState, 128);
        if (--b->carry <= 0 && Heroes[c].action != POLAR_ACT_WEIGHT) {
            // The hero counts as out when the weight is released, not when it lands, so the tests
            // on HERO_OUT pass over it from here on.
            Heroes[c].status |= HERO_OUT;
            drop_weight(c);
            SetHeroAction(c, POLAR_ACT_WEIGHT);
            polar_beamfx_hide_all(b);
            end_carry(b, v, 210);
        }
        break;
    }
    case BEAM_SPARKS: {
        if (b->carried == BEAM_NOBODY)
            break;
        const int32_t c = b->carried >= 0 && b->carried < 4 ? b->carried : -1;
        // POLAR_ACT_HIT ends the sparks too, which the weight's test does not include: a carrier
        // knocked off its bear by a bomb dazes nobody.
        if (c < 0 || PolarClock || Heroes[c].action == POLAR_ACT_OUT || Heroes[c].action == POLAR_ACT_HIT || out(c)) {
            polar_beamfx_hide_all(b);
            end_carry(b, v, 210);
            break;
        }
        if (b->ringVoice)
            sfx_set_pitch(b->ringVoice, polar_ring_pitch(b->carry));
        // There is a spark per hero, so if carried has moved on, the former carrier's must be
        // hidden. The ring is a single drawable and simply moves.
        for (int32_t o = 0; o < 4; o++)
            if (o != c && b->spark[o])
                b->spark[o]->flags &= ~ENG_VISIBLE;
        polar_beam_place(b->spark[c], c, polar_spark_rise(polar_character(c)), !PolarRoundState, 128);
        if (--b->carry <= 0) {
            // Heroes already dazed are passed over so that their action is not started again, and
            // the carrier's team mates are spared.
            for (int32_t o = 0; o < 4; o++)
                if (o != c && !out(o) && Heroes[o].action != POLAR_ACT_OUT && Heroes[o].action != POLAR_ACT_DAZED &&
                    !TestForTeamMate(c, o))
                    SetHeroAction(o, POLAR_ACT_DAZED);
            polar_beamfx_hide_all(b);
            // This voice holds the sound begun when the sparks were given; end_carry stops just
            // the ring's.
            polar_beam_stop(&b->voice);
            play(SFX_DAZE_ALL, nullptr);
            end_carry(b, v, 330);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

BeamRecord *polar_beam_record()
{
    return PolarBeamOwner ? (BeamRecord *)FindExtension(PolarBeamOwner, POLAR_BEAM_EXT_TYPE) : nullptr;
}

void InitTransmuterBeam(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    BeamRecord *b = (BeamRecord *)AddExt(object, sizeof(BeamRecord), POLAR_BEAM_EXT_TYPE);
    if (!e || !b) {
        KillNAS(object);
        return;
    }
    BeamCount = BeamDelay = BeamState = BeamTimer = BeamTarget = 0;
    // A new round's machine counts toward its shots again (the last round's end held it).
    PolarBeamTimer = 0;
    PolarBeamOwner = object;
    b->effect = BEAM_WEIGHT;
    b->victim = -1;
    b->state = BEAM_ROAMING;
    for (int32_t h = 0; h < 4; h++) {
        // -1 means nothing pending. Zero would not do, because polar_beam_play takes a phase of 0
        // or more as work.
        b->phase[h] = b->release[h] = -1;
        b->hold[h] = b->passWait[h] = 0;
    }
    b->frame = 0;
    b->draw = 0;
    b->shotLength = 120;
    // The first shot comes after 210 to 299 counted frames.
    b->interval = 210 + Random(90);
    b->carry = -1;
    b->carried = BEAM_NOBODY;
    b->delay = 0;
    b->centre = e->position;
    b->radius = 1500;
    b->bob = 0;
    b->step = 8;
    b->shot = nullptr;
    b->challengeWait = 480;
    polar_chase_start(object);
    if (e->first_sub) {
        e->first_sub->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
        e->first_sub->frame = MACHINE_FRAME;
    }
    e->rs.order = ROT_ZYX; // the machine turns in z-y-x order
    e->rs.dirty = 1;
    e->flags |= ENG_VISIBLE;
    // Also nulls the two voices, which polar_beam_stop reads, so it must come before the first
    // shot or capture.
    polar_beamfx_init(object, b);
}

// Closes the beam and starts the effect on the hero. The interval set here outlasts the effect:
// for the weight and the sparks, 15 frames of delay and 300 of carry make 315 against 360; for
// shrinking, 180 of hold and 6 of regrowth make 186 against at least 210.
void polar_beam_capture(NasObject *machine, BeamRecord *b, int32_t hero)
{
    b->victim = hero;
    b->state = BEAM_ROAMING;
    b->frame = 0;
    polar_beam_stop(&b->voice);
    kill_shot(b);
    const int32_t level = polar_level();
    const int32_t flash = level == POLAR_LEVEL_MANIC ? 2 : level == POLAR_LEVEL_TILT && polar_crystal() ? 7 : 3;
    if (machine && machine->first_engine) {
        const LongVector at = {machine->first_engine->position.x, BEAM_HEIGHT, machine->first_engine->position.z};
        SpawnScriptFx(flash, &at, nullptr, FLASH_SIZE, FX_REPEATS, 0); // the map scene's effect
    }
    // Takes the hero's previous release value, so it has to come before that entry is overwritten
    // below.
    PolarBeamRelease(hero, b->release[hero], b->effect);
    const LongVector *at = Heroes[hero].model_engine ? &Heroes[hero].model_engine->position : nullptr;
    HeroMotion *m = Heroes[hero].motion;
    switch (b->effect) {
    case BEAM_SHRINK:
    case BEAM_GROW:
    case BEAM_TRANSMUTE:
        play(b->effect == BEAM_SHRINK ? 1102 : b->effect == BEAM_GROW ? 1103 : 1104, at);
        b->hold[hero] = 180;
        // With no delay, shrinking and growing begin in this same frame, as polar_beam_play runs
        // right after the capture.
        b->delay = b->effect == BEAM_TRANSMUTE ? 15 : 0;
        b->interval = 210 + Random(60);
        if (b->effect != BEAM_TRANSMUTE && m) {
            m->mass = (int16_t)(b->effect == BEAM_SHRINK ? 80 : 600);
            PolarHeroMass[hero] = b->effect == BEAM_SHRINK ? 64 : 32;
        }
        break;
    default: // the weight and the sparks
        play(b->effect == BEAM_WEIGHT ? 1105 : 1124, at);
        if (b->effect == BEAM_SPARKS && machine && machine->first_engine)
            play_on(&b->voice, 1125, &machine->first_engine->position);
        play_on(&b->ringVoice, 1106, b->ring ? &b->ring->position : at);
        b->hold[hero] = 0;
        b->delay = 15;
        b->interval = 360;
        // Takes away a bomb already carried: PlotBombGFX sees the zero and ends the bomb over the
        // hero's head.
        if (PolarHeroExt *x = polar_hero_ext(hero))
            x->hasBomb = 0;
        break;
    }
    b->phase[hero] = b->release[hero] = b->effect;
    b->shotLength = 120;
    SetHeroAction(hero, POLAR_ACT_IN_BEAM);
}

// The order is count down, change, reverse. Counters drop before they are tested, so a delay of 15
// lets the change happen in the 15th call, the capture's own frame included.
void polar_beam_play(BeamRecord *b)
{
    const int32_t v = b->victim;
    if (v < 0 || v > 3)
        return;
    // The voices are silenced once the round's state is set, but a victim still in play goes on
    // being processed, so a changed size is still brought back.
    if (PolarRoundState) {
        polar_beam_stop(&b->voice);
        polar_beam_stop(&b->ringVoice);
        if (out(v))
            return;
    }
    if (b->hold[v] > 0)
        b->hold[v]--;
    if (b->delay > 0)
        b->delay--;
    if (b->delay == 0 && b->phase[v] >= 0)
        play_phase(b, v);
    if (b->hold[v] == 0 && b->victim == v)
        play_undo(b, v);
}

void PlotTransmuterBeam(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    BeamRecord *b = (BeamRecord *)FindExtension(object, POLAR_BEAM_EXT_TYPE);
    if (!e || !b)
        return;
    // Locks the shot's timer and ends an open shot; the firing branch below returns the state to
    // roaming in the same call.
    if (PolarClock) {
        PolarBeamTimer = 1;
        kill_shot(b);
        polar_beamfx_hide_glow_b(b);
    }
    // The nearest hero in play (the lower index on a tie); the pass waits count down.
    int32_t nearest = -1;
    int64_t best = 0;
    for (int32_t h = 0; h < 4; h++) {
        if (out(h) || !Heroes[h].model_engine)
            continue;
        const int64_t d = dist_sq(Heroes[h].model_engine->position, e->position);
        if (nearest < 0 || d < best) {
            nearest = h;
            best = d;
        }
        // Reached just by heroes that pass the test above, so a hero out of play keeps its wait.
        if (b->passWait[h] > 0)
            b->passWait[h]--;
    }
    const int32_t chase = polar_chase_level();
    if (chase)
        polar_chase_step(object, b);
    // The loop of the path (it crosses its centre), the bob, the rise once the round is over;
    // in the crystal challenge the chase leaves the path and comes back to it.
    if (b->state == BEAM_ROAMING) {
        // The sine and cosine of the phase serve as angles in their turn, which bends a circle
        // into the crossing loop. At BeamState 0, s is 0 and c is 4096, a full turn, so the
        // machine is at the centre's x and 1500 beyond its z.
        const int32_t half = BeamState / 2;
        const int32_t s = table_sin(half), c = table_cos(half);
        LongVector path = b->centre;
        polar_move_by(path.x, ((int64_t)b->radius * table_sin(s)) / 4096);
        polar_move_by(path.z, ((int64_t)b->radius * table_cos(c)) / 4096);
        if (BeamCount) {
            polar_chase_move(object, b, path);
        } else {
            e->position.x = path.x;
            e->position.z = path.z;
            BeamTimer = 0;
        }
        if (PolarClock)
            polar_move_by(e->position.y, -16);
        else {
            // Height is reset from the centre before the bob is added, so the bob does not pile
            // up. It swings 64 either way and, with a step of 8, repeats every 32 frames.
            e->position.y = b->centre.y;
            polar_move_by(e->position.y, table_cos((16 * b->bob + 3072) & 0xFF0) / 64);
        }
        b->bob += b->step;
        // The path repeats every 8192, so the wrap at 65536 falls on a whole number of loops and
        // the machine does not jump.
        if (!BeamCount)
            BeamState = (BeamState + b->step) & 0xFFFF;
    }
    polar_beamfx_follow(object, b, chase);
    // Aim at the nearest hero; straight down while firing.
    int32_t yaw = e->rs.angles.y, pitch = e->rs.angles.x;
    if (nearest >= 0) {
        const LongVector &p = Heroes[nearest].model_engine->position;
        yaw = mode_angle64((int64_t)e->position.x - p.x, (int64_t)e->position.z - p.z);
        // Aims at a point 450 above the hero's position; best is the squared flat distance, hence
        // the root.
        pitch = mode_angle64((int64_t)p.y - e->position.y - 450, mode_root64(best));
    }
    // The shot's timer and the open beam.
    if (b->state == BEAM_ROAMING && !BeamCount && !PolarBeamTimer) {
        b->frame++;
        // In the crystal challenge the warning and the shot wait for the hazard's first 30 frames.
        const int32_t clear = !chase || polar_chase_hazard_frame(object) > 30;
        // Equality sounds the warning once, 15 frames ahead. If the hazard blocks that very frame
        // it is not made up later, while the shot's >= fires in the first clear frame.
        if (clear && b->frame == b->interval - 15)
            play(SFX_WARN, &e->position);
        if (clear && b->frame >= b->interval) {
            b->draw = Random(4);
            b->effect = BeamFrames[b->draw];
            if (HeroesAllOut && b->effect == BEAM_SHRINK)
                b->effect = BEAM_SPARKS;
            else if (HeroesAllOut && b->effect == BEAM_GROW)
                b->effect = BEAM_WEIGHT;
            b->frame = 0;
            const LongVector at = {e->position.x, BEAM_HEIGHT, e->position.z};
            b->shot = SpawnModelFx(polar_level() == POLAR_LEVEL_TILT ? 1 : 0, &at, nullptr); // the map scene's
            b->state = BEAM_FIRING;
            play_on(&b->voice, SFX_OPEN, &e->position);
        }
    } else if (b->state == BEAM_FIRING) {
        if (PolarClock) {
            b->state = BEAM_ROAMING;
            polar_beam_stop(&b->voice);
        } else if (++b->frame >= b->shotLength) {
            b->state = BEAM_ROAMING;
            play(SFX_CLOSE, &e->position);
            polar_beam_stop(&b->voice);
            b->frame = 0;
            kill_shot(b);
        }
        pitch = 1024;
    }
    // Closes a quarter of the remaining angle per frame. From 4000 toward 100 the short way is
    // 196, the step 49, and the result 4049.
    e->rs.angles.x = (int16_t)((e->rs.angles.x + (sign12(pitch - e->rs.angles.x) >> 2)) & 4095);
    e->rs.angles.y = (int16_t)((e->rs.angles.y + (sign12(yaw - e->rs.angles.y) >> 2)) & 4095);
    e->rs.angles.z = 0;
    e->rs.dirty = 1;
    // The capture, while the beam is open and nobody is held.
    if (b->state == BEAM_FIRING && b->victim < 0)
        for (int32_t h = 0; h < 4; h++)
            if (!out(h) && Heroes[h].model_engine && dist_sq(Heroes[h].model_engine->position, e->position) <= REACH_SQ) {
                // The lowest index in reach is caught, not the nearest hero. The break keeps it to
                // one, since the loop does not test victim again.
                polar_beam_capture(object, b, h);
                break;
            }
    polar_beam_play(b);
    // Comes after polar_beam_play because play_phase shows the ring or a spark whatever the
    // round's state.
    if (PolarRoundState)
        polar_beamfx_hide_all(b);
}

void InitWeightDeath(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    WeightRecord *r = (WeightRecord *)AddExt(object, sizeof(WeightRecord), POLAR_WEIGHT_EXT_TYPE);
    if (!e || !r) {
        KillNAS(object);
        return;
    }
    r->ground = 0;
    r->speed = 64;
    r->gravity = 8;
    r->bounces = 0;
    // Until drop_weight fills this in, the weight belongs to nobody; left at -1 it falls without
    // changing a hero.
    r->hero = -1;
    r->frames = 0;
    r->wait = 0;
    if (e->first_sub) {
        e->first_sub->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
        e->first_sub->frame = WEIGHT_FRAME;
    }
    e->flags |= ENG_VISIBLE;
    play(SFX_WEIGHT_FALL, &e->position);
}

void PlotWeightDeath(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    WeightRecord *r = (WeightRecord *)FindExtension(object, POLAR_WEIGHT_EXT_TYPE);
    if (!e || !r)
        return;
    if (!r->wait) {
        r->wait = 1;
        return;
    }
    polar_move_by(e->position.y, r->speed);
    // Speed starts at 64 and gains 8 per move. From 2200 up, 17 moves cover 2176 and the 18th
    // passes the ground.
    r->speed += r->gravity;
    if (e->position.y > r->ground) {
        e->position.y = r->ground;
        if (++r->bounces == 1)
            play(SFX_WEIGHT_LAND, &e->position);
        if (r->bounces <= 4) {
            // Rebounds at an eighth of the speed: landing at 208 gives -26. After four bounces the
            // speed is no longer reversed, and the clamp above holds the weight on the ground.
            const int32_t up = -r->speed;
            r->speed = up >= 0 ? up / 8 : -((-up + 7) / 8);
        }
    }
    if (r->frames < 121)
        r->frames++;
    if (r->hero < 0 || r->hero > 3)
        return;
    HeroSlot &h = Heroes[r->hero];
    const bool winner = (h.status & HERO_WINNER) != 0;
    // At frame 16 the weight is still 216 above the ground, so the hero vanishes just before the
    // landing at 18. A winner stays visible.
    if (r->frames >= 16 && !winner) {
        if (h.model_engine)
            h.model_engine->flags &= ~ENG_VISIBLE;
        if (h.shadow_engine)
            h.shadow_engine->flags &= ~ENG_VISIBLE;
    }
    if (r->frames >= 61) {
        if (!winner)
            h.status |= HERO_OUT;
        e->flags &= ~ENG_VISIBLE;
    }
    if (r->frames >= 121)
        h.status |= HERO_GONE;
}

// A crate's step: the state machine from its start to resting, held, thrown, kicked, set off
// and destroyed (the opened crate's states are in crate_plot_open.cpp), then its floor and
// its fuse.
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "render/layer/navigate.h"
#include "game/modes/shared/challenge.h"
#include "game/modes/shared/crate_local.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace {

// Steps one crate per call of PlotCrate: a switch on the state in CrateData runs one handler,
// which reads and clears the event bits, changes speeds in the MotionRecord and picks the next
// state. A new state is acted on in the next step, but the floor check and the fuse after the
// switch already see it. A grab leads from rest to held and flying, a hit from rest through CS_HIT
// to sliding, and crates that survive come back through CS_START, which forgets the holder.
// Handlers may end the object, so nothing may use it afterwards without the alive test.
constexpr int32_t HERO_ACT_BIGWEIGHT = 18; // the anvil falling on the hero

bool alive(const NasObject *o) { return (o->status & NAS_ALIVE) != 0; }

bool crystal() { return ChallengeIs(CHALLENGE_CRYSTAL); }

// Hero 0, or hero 1 in a team game: the crystal challenge's own player.
bool challenger(int32_t h) { return h == 0 || (h == 1 && GameInfoState.Teams); }

// Gives a row from 0 to 9 for the ten-entry shape tables. A holder that is no hero, such as -1 or
// 6, borrows hero 0's character, and a character outside 0..9 takes row 0.
int32_t shape_row(int32_t hero)
{
    const int32_t c = is_hero(hero) ? Heroes[hero].character : Heroes[0].character;
    return (c >= 0 && c <= 9) ? c : 0;
}

// Copies the ground half only. A kick leaves the vertical speeds alone, and a throw fills them in
// itself afterwards.
void set_ground(MotionRecord *m, const HitShape &s)
{
    m->h_speed = s.h_speed;
    m->h_top = s.h_top;
    m->h_accel = s.h_accel;
    m->h_drag = s.h_drag;
}

// The holder stays set until CS_START runs in the next step, so a blast right after this call
// still knows who kicked the crate.
void stop_at_cell(EngineRecord *e, MotionRecord *m, CrateData *d)
{
    m->h_speed = 0;
    crate_snap(e);
    d->state = CS_START;
}

// Sets the vertical motion only: a crate that still has ground speed keeps it while it is in the
// air.
void toss(EngineRecord *e, MotionRecord *m, CrateData *d, int16_t speed)
{
    m->rising = 0xFF;
    m->v_speed = speed;
    m->v_accel = 0;
    m->v_decel = 6;
    m->v_top = 80;
    e->rs.angles.x = 0;
    e->rs.dirty = 1;
    d->state = CS_FLYING;
}

// A range test, so it relies on the blasting kinds having consecutive numbers.
bool kind_blasts(int32_t kind) { return kind >= CRATE_BLAST_203 && kind <= CRATE_BURNING; }

// Follows the holder's hands; false when there is no holder or no hand to follow.
bool follow_holder(EngineRecord *e, CrateData *d)
{
    if (!is_hero(d->holder))
        return false;
    HeroSlot &h = Heroes[d->holder];
    if (!h.model_engine || !h.model_part)
        return false;
    LongVector a, b;
    // With both hand points the crate sits halfway between them: hands at x 100 and 140 put it at
    // 120. Its yaw and pitch come from the line joining the hands, with 4096 units to a full turn.
    if (sub_find_point(h.model_engine, h.model_part, 0x10, &a) && sub_find_point(h.model_engine, h.model_part, 0x20, &b)) {
        const int32_t dx = b.x - a.x, dz = b.z - a.z;
        e->position = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
        e->rs.angles.y = (int16_t)((get_angle(dx, dz) - 512) & 0xFFF);
        // Hand points come from the hero's model (a mod's may put them anywhere).
        const int32_t across = mode_xz_distance(dx, dz);
        // A model with only the single point gives a place and the hero's own yaw; the pitch stays
        // as it was.
        e->rs.angles.x = (int16_t)((625 - get_angle(across, b.y - a.y)) & 0xFFF);
    } else if (sub_find_point(h.model_engine, h.model_part, 0x01, &a)) {
        e->position = a;
        e->rs.angles.y = h.model_engine->rs.angles.y;
    } else {
        return false;
    }
    e->rs.dirty = 1;
    return true;
}


// A grab is taken into the hands only by a hero in play with empty hands that wasn't hit,
// knocked out or ended the round since it grabbed: such a hero would keep the crate for ever.
bool still_grabbing(const CrateData *d)
{
    // Holder 4 passes is_hero but skips the checks below.
    if (d->holder > 3)
        return true;
    const HeroSlot &h = Heroes[d->holder];
    // A hero whose held_object is already this crate still passes; only a different object in the
    // hands refuses the grab.
    if ((h.status & HERO_OUT) || (h.held_object && h.held_object != d))
        return false;
    return h.action != HeroActHit && h.action != HeroActDead && h.action != HeroActWinner &&
           h.action != HeroActLoser && h.action != HERO_ACT_BIGWEIGHT;
}

// The order of the tests is the priority: blast, grab, hit, touch, then a hero standing on it.
// Each of the first four returns once handled, so a later event waits or is dropped with the bits
// cleared here.
void plot_rest(NasObject *o, CrateData *d, EngineRecord *e)
{
    if (d->events & EVENT_BLAST) {
        d->state = CS_SET_OFF;
        // CS_SET_OFF counts this down before testing it, so the crate blasts on the tenth step
        // after this one. That state reads no events, so a grab or hit can't cancel the wait.
        d->timer = 10;
        d->events &= (uint16_t)~0x103;
        d->reacts &= (uint16_t)~0x103;
        return;
    }
    if ((d->events & 3) == EVENT_GRABBED && is_hero(d->holder) && !still_grabbing(d)) {
        d->events &= (uint16_t)~EVENT_GRABBED; // the grabber was hit or knocked out meanwhile
        return;
    }
    // Both low bits are compared, so a grab counts only when it is the only one of the two set;
    // otherwise the hit branch below decides.
    if ((d->events & 3) == EVENT_GRABBED && is_hero(d->holder)) {
        d->state = CS_HELD;
        // The low three bits become 6 whatever they were before; the other bits stay, with
        // REACT_HELD added.
        d->reacts = (uint16_t)(((d->reacts | REACT_HELD) & ~7) | 6);
        Heroes[d->holder].held_object = d;
        e->rs.angles.y = CrateHeading(d->holder);
        e->rs.dirty = 1;
        d->events &= (uint16_t)~3;
        // Lighting the fuse turns the kind into CRATE_BURNING, so the end of this same PlotCrate
        // call already takes the first count: 90 becomes 89.
        if (d->kind == CRATE_FUSED) {
            if (crystal() && GameInfoState.LevelNumber == 1 && challenger(d->holder)) {
                crate_start_fuse(d, 30);
                d->reacts = (uint16_t)((d->reacts & ~7) | 2);
            } else {
                crate_start_fuse(d, 90);
            }
            crate_play(SFX_FUSE_TICK, e);
        }
        return;
    }
    if (d->events & EVENT_HIT) {
        if (d->kind == CRATE_TOUCHY) {
            crate_explode(o, d, 0);
            return;
        }
        // A hit with no holder behind it has no direction to slide in: it lights a fused crate and
        // is otherwise dropped.
        if (d->holder < 0) {
            if (d->kind == CRATE_FUSED) {
                crate_start_fuse(d, 90);
                crate_play(SFX_FUSE_TICK, e);
            }
            d->events &= (uint16_t)~EVENT_HIT;
            return;
        }
        int32_t dx = -e->position.x, dz = -e->position.z; // away from the arena's centre
        if (d->holder <= 4 && Heroes[d->holder].model_engine) {
            if (d->holder < 4)
                crate_play(PlayerHitSfx[d->holder], e);
            // The heading points at the hitter, and crate_slide_step subtracts along the heading,
            // so the crate moves away from the hero.
            dx = Heroes[d->holder].model_engine->position.x - e->position.x;
            dz = Heroes[d->holder].model_engine->position.z - e->position.z;
        }
        // Rounds to the nearest of eight headings, 512 apart: 700 gives 956 and so 512, while 800
        // gives 1056 and so 1024. The slide's arrival test depends on these eight directions.
        e->rs.angles.y = (int16_t)((get_angle(dx, dz) + 256) & 0xE00);
        e->rs.dirty = 1;
        d->state = CS_HIT;
        d->reacts &= (uint16_t)~3;
        d->events &= (uint16_t)~3;
        return;
    }
    if ((d->events & EVENT_TOUCHED) && d->kind == CRATE_TOUCHY) {
        crate_explode(o, d, 0);
        return;
    }
    if (e->partner) { // a hero stands on it
        if (d->kind == CRATE_FUSED) {
            crate_start_fuse(d, 90);
            crate_play(SFX_FUSE_TICK, e);
        } else if (d->kind == CRATE_TOUCHY) {
            crate_explode(o, d, 0);
        }
    }
}

// A held crate that has to go: kinds 3..7 blast, 1 breaks, 2 opens, others stop.
void held_crate_ends(NasObject *o, CrateData *d)
{
    // Blasting and breaking release the crate through crate_end; the two branches where it lives
    // on must call BC038Release themselves.
    if (kind_blasts(d->kind)) {
        crate_explode(o, d, 1);
    } else if (d->kind == CRATE_BREAKS) {
        crate_break(o, d);
    } else if (d->kind == CRATE_OPENS) {
        BC038Release(d);
        crate_open(o, d);
    } else {
        BC038Release(d);
        d->state = CS_START;
    }
}

void plot_held(NasObject *o, CrateData *d, EngineRecord *e, MotionRecord *m)
{
    if (!follow_holder(e, d)) {
        d->state = CS_DROPPED;
        return;
    }
    if (d->events & EVENT_HIT) {
        BC038Release(d);
        // Cleared before the crate ends, so that the blast or the opened contents belong to no
        // hero. The collision case below keeps the holder.
        d->holder = -1;
        d->events &= (uint16_t)~EVENT_HIT;
        held_crate_ends(o, d);
        return;
    }
    if ((d->reacts & REACT_THROWN) && CrateHitSolids(e, d->holder)) {
        held_crate_ends(o, d);
        return;
    }
    if (d->events & EVENT_THROWN) {
        d->reacts &= (uint16_t)~0x24;
        d->events &= (uint16_t)~EVENT_THROWN;
        // The holder is left in the data, because the collision tests in flight are passed it.
        CrateThrowFrom(d, e, m);
        d->state = CS_FLYING;
    }
}

void plot_flying(NasObject *o, CrateData *d, EngineRecord *e, MotionRecord *m)
{
    if (SubObject *sub = e->first_sub) {
        // Y grows downwards, so this is a crate below floor level. It gets the fixed depth until
        // it is above the level again.
        if (e->position.y > World_floor_level) {
            sub->fixed_depth = 400;
            sub->flags |= SUB_FIXED_DEPTH;
        } else {
            sub->flags &= ~SUB_FIXED_DEPTH;
        }
    }
    if (GravitateNas(o)) {
        // Lowered for this one collision call and put back before the crate breaks, opens or
        // blasts, since those effects take their place from the engine.
        e->position.y += 32;
        CrateCollide(e, nullptr, d->holder, 0);
        e->position.y -= 32;
        if (d->kind == CRATE_BREAKS)
            crate_break(o, d);
        else if (d->kind == CRATE_OPENS) {
            crate_open(o, d); // its sound and splinters even where it then ends
            if (crate_out_of_arena(e))
                crate_end(o);
        }
        else if (kind_blasts(d->kind))
            crate_explode(o, d, 1);
        else {
            if (d->kind >= KIND_SHIELD && d->kind <= KIND_SLOWMO)
                crate_play(SFX_PICKUP_LANDS, e);
            d->state = CS_START;
        }
        return;
    }
    if (d->events & EVENT_HIT) {
        // 6 is no hero to is_hero, so a crate hit in the air blasts without belonging to its
        // thrower, whatever its kind.
        d->holder = 6;
        crate_explode(o, d, 1);
        return;
    }
    if (!CrateCollide(e, nullptr, d->holder, 1))
        return;
    // Pick-ups survive a collision in the air: they lose their ground speed and drop straight down
    // until they land.
    if (d->kind >= KIND_HEALTH)
        m->h_speed = 0;
    else if (d->kind == CRATE_BREAKS)
        crate_break(o, d);
    else if (d->kind == CRATE_OPENS)
        crate_open(o, d);
    else
        crate_explode(o, d, 1);
}

void plot_hit(NasObject *o, CrateData *d, EngineRecord *e, MotionRecord *m)
{
    const int32_t hitter = d->holder;
    switch (d->kind) {
    case CRATE_BREAKS:
        crate_explode(o, d, 1);
        return;
    case CRATE_OPENS:
        BC038Release(d);
        if (crystal() && challenger(hitter)) {
            // The challenge's player pays for opening it: it blasts now as a kind-6 crate,
            // and once more on the next step, when it ends.
            Heroes[hitter].health = 2;
            // The state stays CS_HIT, so the next step enters by the CRATE_TOUCHY case and ends
            // the crate there.
            d->kind = CRATE_TOUCHY;
            const LongVector at = e->position;
            PlayHitEffect(&at, (ObjectData *)d, 0);
            return;
        }
        {
            const LongVector at = e->position;
            PlayHitEffect(&at, (ObjectData *)d, 1);
        }
        d->state = CS_OPEN_TO_HITTER;
        return;
    case CRATE_FUSED:
        // The fuse burns on during the slide, because PlotCrate counts it by kind and not by
        // state.
        crate_start_fuse(d, 90);
        crate_play(SFX_FUSE_TICK, e);
        [[fallthrough]];
    case CRATE_BLAST_203:
    case CRATE_ORDINARY:
    case CRATE_BURNING: {
        crate_play_own(SFX_KICKED, e);
        d->state = CS_SLIDING;
        // plot_sliding counts this down before its collision test: 1 on the first slide step, 0 on
        // the second. Until it is 0, a crate of kind 5 or 7 that meets something only stops, while
        // kinds 3 and 4 blast at once.
        d->ignore_frames = 2;
        CrateKickAway(e, m, hitter);
        return;
    }
    case CRATE_TOUCHY:
        crate_explode(o, d, 0);
        return;
    default:
        d->state = CS_START;
    }
}

void plot_sliding(NasObject *o, CrateData *d, EngineRecord *e, MotionRecord *m)
{
    // Arrival is tested before collision, so a crate that reaches its target stops there without
    // blasting.
    if (crate_slide_step(e, m)) {
        stop_at_cell(e, m, d);
        return;
    }
    if (d->ignore_frames > 0)
        d->ignore_frames--;
    if (CrateCollide(e, nullptr, d->holder, 1)) {
        stop_at_cell(e, m, d);
        const int32_t k = d->kind;
        const bool blasts = d->ignore_frames == 0 ? (k == 3 || k == 4 || k == 5 || k == 7) : (k == 3 || k == 4);
        if (blasts)
            crate_explode(o, d, 1);
        return;
    }
    if (crate_out_of_arena(e)) {
        if (d->kind == CRATE_BLAST_203 || d->kind == CRATE_ORDINARY)
            crate_explode(o, d, 1);
        else if (d->kind == CRATE_TOUCHY)
            crate_explode(o, d, 0);
        else
            stop_at_cell(e, m, d);
    }
}

} // namespace

void crate_end(NasObject *object)
{
    BC038Release(crate_data(object));
    KillTriggerNas(object);
}

void crate_explode(NasObject *object, CrateData *data, int32_t spare_holder)
{
    // Effect first, end second: PlayHitEffect is handed the crate's data, which must still be in
    // use then.
    const LongVector at = object->first_engine->position;
    PlayHitEffect(&at, (ObjectData *)data, spare_holder);
    crate_end(object);
}

void crate_break(NasObject *object, CrateData *)
{
    CrateBreak(object->first_engine);
    crate_end(object);
}

// The object lives on: crate_plot_open carries on from the new state in the next step, so a caller
// must not set another state after this.
void crate_open(NasObject *object, CrateData *data)
{
    const LongVector at = object->first_engine->position;
    PlayHitEffect(&at, (ObjectData *)data, 1); // kind 2's: the wood sound and splinters
    data->state = CS_OPEN_FLOATING;
}

void crate_start_fuse(CrateData *data, int32_t fuse)
{
    // Kind and timer must change together. The timer also serves other states, and a burning crate
    // whose timer is 0 or less explodes in the same step.
    data->kind = CRATE_BURNING;
    data->timer = (int16_t)fuse;
}

void PlotCrate(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    CrateData *d = crate_data(object);
    MotionRecord *m = crate_motion(object);
    if (!e || !d || !m)
        return;
    switch (d->state) {
    case CS_START:
        d->state = CS_REST;
        // Clears bits 0, 1, 3 and 5 (0x2B), then adds those of the kind, so what a hold or throw
        // changed there doesn't last into rest.
        d->reacts = (uint16_t)((d->reacts & 0xFFD4) | crate_kind_reacts(d->kind));
        crate_snap(e);
        d->holder = -1;
        FetchDefaultColBox(e, CRATE_BOX_MASK);
        break;
    case CS_REST:
        plot_rest(object, d, e);
        break;
    case CS_HELD:
    case CS_HELD2:
        plot_held(object, d, e, m);
        break;
    case CS_RESTART:
        d->state = CS_START;
        break;
    case CS_DROPPED:
        toss(e, m, d, 80);
        break;
    case CS_FALLS:
        // Cells are 256 wide: 700 goes to 640, and -10 to -128.
        e->position.x = cell_centre(e->position.x);
        e->position.z = cell_centre(e->position.z);
        toss(e, m, d, 0);
        break;
    case CS_RISES:
        crate_snap(e);
        // An eighth of the full height a step; the clamp keeps the last step from overshooting.
        e->rs.scale.y += 512;
        if (e->rs.scale.y >= FULL_SCALE) {
            e->rs.scale.y = FULL_SCALE;
            d->state = CS_START;
        }
        crate_set_scale(e, e->rs.scale.x, e->rs.scale.y, e->rs.scale.z);
        crate_show(e, true);
        break;
    case CS_GROWS: {
        int32_t s = e->rs.scale.x + 256;
        if (s >= FULL_SCALE) {
            s = FULL_SCALE;
            d->state = CS_START;
            e->flags &= ~0x21u;
        }
        crate_set_scale(e, s, s, s);
        crate_show(e, true);
        break;
    }
    case CS_FLYING:
        plot_flying(object, d, e, m);
        break;
    case CS_HIT:
        plot_hit(object, d, e, m);
        break;
    case CS_SET_OFF:
        if (--d->timer <= 0)
            crate_explode(object, d, 1);
        break;
    case CS_SLIDING:
        plot_sliding(object, d, e, m);
        break;
    default:
        crate_plot_open(object, d);
        break;
    }
    // The handler may have ended the crate; going on could blast it a second time through its
    // fuse.
    if (!alive(object))
        return;
    // When FollowContour returns true, a resting crate is tossed with speed 80 and a sliding one
    // is centred on its cell and falls from speed 0, both from the next step.
    if ((d->state == CS_REST || d->state == CS_SLIDING) && FollowContour(e))
        d->state = d->state == CS_REST ? CS_DROPPED : CS_FALLS;
    if (d->kind == CRATE_BURNING) {
        if (d->timer <= 0) {
            crate_explode(object, d, 0);
            return;
        }
        // A fuse of 90 shows the third frame for 89..60, the second for 59..30 and the first for
        // 29..0, ticking at 60, 30 and 0; the step after 0 explodes. Longer fuses stay on the
        // third frame until then.
        const int32_t t = --d->timer;
        crate_set_frame(e, CRATE_MODEL_ENTRY, PlomTickingCrateModels[t / 30 > 2 ? 2 : t / 30]);
        if (t % 30 == 0)
            crate_play(SFX_FUSE_TICK, e);
    }
}

// The motion's direction comes before the model's yaw, and a hero with neither gives 0. The index
// isn't checked, so callers must pass a hero's.
int16_t CrateHeading(int32_t hero)
{
    const HeroSlot &h = Heroes[hero];
    if (h.motion)
        return (int16_t)(h.motion->direction & 0xFFF);
    return h.model_engine ? h.model_engine->rs.angles.y : 0;
}

void CrateThrowFrom(CrateData *d, EngineRecord *e, MotionRecord *m)
{
    e->rs.angles.y = CrateHeading(d->holder);
    e->rs.angles.x = 0;
    e->rs.dirty = 1;
    // A mode's own table replaces the default one whole, so it needs all ten rows that shape_row
    // can pick.
    const HitShape *const *rows = HitHooks.throw_shapes ? (const HitShape *const *)HitHooks.throw_shapes : CrateHitShapes;
    const HitShape &s = *rows[shape_row(d->holder)];
    set_ground(m, s);
    m->v_speed = s.v_speed;
    m->v_top = s.v_top;
    m->v_accel = s.v_accel;
    m->v_decel = s.v_decel;
    m->rising = s.rising ? 0xFF : 0;
    BC038Release(d);
}

// The crate's yaw must already be set, as plot_rest does when it takes the hit.
void CrateKickAway(EngineRecord *e, MotionRecord *m, int32_t hitter)
{
    const HitShape *const *rows = HitHooks.kick_shapes ? (const HitShape *const *)HitHooks.kick_shapes : CrateHitShapes2;
    set_ground(m, *rows[shape_row(hitter)]);
    CrateAimAtGrid(e, m);
}

// Reached or passed the target along the heading's axis.
static bool slide_arrived(const EngineRecord *e, MotionRecord *m)
{
    const int32_t x = e->position.x, z = e->position.z, tx = slide_target_x(m), tz = slide_target_z(m);
    // Yaw 1024 gives case 2: the crate moves towards lower x, so it has arrived once x is at or
    // below the target. Diagonals are judged by z alone. Passing counts too, since a step can jump
    // over the target.
    switch (((e->rs.angles.y & 0xFFF) + 256) >> 9 & 7) {
    case 2: return x <= tx;
    case 6: return x >= tx;
    case 3:
    case 4:
    case 5: return z >= tz;
    default: return z <= tz;
    }
}

bool crate_slide_step(EngineRecord *e, MotionRecord *m)
{
    // With speed 96, no acceleration and drag 3 the crate moves 93 units in this step. The clamp
    // at 0 keeps drag from driving it backwards, and a speed of 0 ends the slide even short of the
    // target.
    const int32_t v = m->h_accel + m->h_speed - m->h_drag;
    m->h_speed = (int16_t)(v < 0 ? 0 : v > m->h_top ? m->h_top : v);
    const SinCos sc = sin_cos_table[e->rs.angles.y & 0xFFF];
    e->position.x -= (m->h_speed * sc.sine) >> 12;
    e->position.z -= (m->h_speed * sc.cosine) >> 12;
    return m->h_speed == 0 || slide_arrived(e, m);
}

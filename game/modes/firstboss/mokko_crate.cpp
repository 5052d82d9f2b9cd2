// The first boss fight's dealt crates (type 0x204) and the crates its map places (0x203): made
// small at a drop point, they grow to full size, settle on their cell and rest; a crate whose
// floor opens into a pit drops (a resting one with an upward start) and breaks where it lands.
// A hero grabs, carries and throws one (it breaks where it
// lands, or on what it strikes in flight: the boss, a hero, a solid) or kicks it into a slide
// that stops on a cell centre; an explosive crate burns a 90-frame fuse and blows up.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/crate_local.h"
#include "game/modes/shared/mode_held.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace {

// Runs each crate as a state machine that PlotMKCrate advances by one step a call. Heroes, minions
// and blasts act on a crate by setting event bits and a holder number, and the crate's own step
// turns these into a new state. The holder is 0 to 3 for a hero, 20 to 25 for a minion and
// negative for nobody; it also keeps a thrown crate from striking the hero who threw it.
// MKCrateCollide is the shared contact test, and it marks what it meets as well as returning it.
// After the state's step come the check for a lost floor and the burning fuse.
constexpr int32_t SFX_APPEARS = 1018, FULL = 4096, GROW = 256, SHRINK = 256, GONE = 513;
constexpr uint16_t CRATE_FRAME = 8211, EXPLOSIVE_FRAME = 8201;
// The computer heroes compare the same state field with CS_REST and CS_FLYING, so these numbers
// cannot be changed here alone.
enum : int16_t { SET_UP = 0, RESTING = 1, APPEARING = 7, SINKING = 99 };

CrateData *data_of(NasObject *o) { return (CrateData *)o->data_ext; }

void set_scale(EngineRecord *e, int32_t s)
{
    e->rs.scale = {s, s, s};
    e->rs.scale_on = 1;
    e->rs.dirty = 1;
}

// Cells are 256 units wide, half a floor tile. The shift rounds down for negative values too: 300
// gives 384 and -10 gives -128. A centre maps to itself, so snapping twice does no harm.
int32_t mk_cell_centre(int32_t v) { return (int32_t)((((int64_t)v >> 8) << 8) + 128); }

constexpr int32_t FUSE = 90, BREAK_COUNT = 10;
enum : int16_t { HELD = 2, DROPPED = 4, FALLS = 5, FLYING = 8, KICKED = 9, BREAKING = 10, SLIDING = 11, MINION_HELD = 19 };

bool alive(const NasObject *o) { return (o->status & NAS_ALIVE) != 0; }
// Kinds outside this list survive a landing or a strike and go back to rest.
bool breaks(int32_t kind) { return kind == MOKKO_CRATE_KIND || kind == MOKKO_EXPLOSIVE_KIND || kind == CRATE_BURNING; }
bool hero_holder(int32_t h) { return h >= 0 && h <= 3; }
bool minion_holder(int32_t h) { return h >= 20 && h <= 25; }

void light_fuse(CrateData *d, EngineRecord *e)
{
    crate_start_fuse(d, FUSE);
    crate_play(SFX_FUSE_TICK, e);
}

// Between the hero's hands (points 16 and 32), or at its point 1; false without either.
bool follow_hands(EngineRecord *e, int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || !h.model_part)
        return false;
    // Both hand points must be found for the midpoint, which is summed in 64 bits so that it
    // cannot overflow. A false result makes plot_held let go of the crate.
    LongVector a, b;
    if (sub_find_point(h.model_engine, h.model_part, 0x10, &a) && sub_find_point(h.model_engine, h.model_part, 0x20, &b))
        e->position = {(int32_t)(((int64_t)a.x + b.x) / 2), (int32_t)(((int64_t)a.y + b.y) / 2),
                       (int32_t)(((int64_t)a.z + b.z) / 2)};
    else if (sub_find_point(h.model_engine, h.model_part, 0x01, &a))
        e->position = a;
    else
        return false;
    e->rs.angles.y = h.model_engine->rs.angles.y;
    e->rs.dirty = 1;
    return true;
}

// Starts a flight or a fall, with speed as the upward start. It leaves h_speed as it was, so
// sideways motion is the caller's concern.
void toss(EngineRecord *e, MotionRecord *m, CrateData *d, int16_t speed)
{
    m->rising = 0xFF;
    m->v_speed = speed;
    m->v_accel = 0;
    m->v_decel = 6;
    m->v_top = 80;
    e->rs.angles.x = 0;
    e->rs.dirty = 1;
    d->state = FLYING;
}

// Ends in SET_UP and not RESTING, because the set-up step gives back the grab and hit reactions
// that a kick took away.
void crate_stop(EngineRecord *e, MotionRecord *m, CrateData *d)
{
    m->h_speed = 0;
    e->position.x = mk_cell_centre(e->position.x);
    e->position.z = mk_cell_centre(e->position.z);
    e->rs.dirty = 1;
    d->state = SET_UP;
}

// Takes one event a frame, in the order blast, grab, hit. Each branch returns, so a blast wins
// over a grab that arrives in the same frame.
void plot_rest(NasObject *o, CrateData *d, EngineRecord *e)
{
    (void)o;
    if (d->events & EVENT_BLAST) {
        d->state = BREAKING;
        d->timer = BREAK_COUNT;
        // The same bits leave events and reacts, so the crate cannot be grabbed or kicked during
        // its ten-frame countdown.
        d->events &= (uint16_t)~0x103;
        d->reacts &= (uint16_t)~0x103;
        return;
    }
    if (d->events & EVENT_GRABBED) {
        if (!hero_holder(d->holder) && !minion_holder(d->holder)) {
            d->events &= (uint16_t)~EVENT_GRABBED;
            return;
        }
        // The comparison with d lets a hero whose hands already hold this very crate pass.
        if (hero_holder(d->holder) && Heroes[d->holder].held_object && Heroes[d->holder].held_object != d) {
            d->events &= (uint16_t)~EVENT_GRABBED; // its hands are full
            return;
        }
        if (d->kind == MOKKO_EXPLOSIVE_KIND)
            light_fuse(d, e);
        if (hero_holder(d->holder)) {
            d->state = HELD;
            Heroes[d->holder].held_object = d;
            e->rs.angles.y = CrateHeading(d->holder);
        } else {
            d->state = MINION_HELD;
            // The slot must name this crate before the next frame, when plot_minion_held compares
            // the two and drops the crate if they differ.
            MokkoMinionSlots[d->holder - 20].crate = o;
            if (EngineRecord *me = MokkoMinionSlots[d->holder - 20].engine)
                e->rs.angles.y = me->rs.angles.y;
        }
        e->rs.dirty = 1;
        // Clears a hit along with the grab, so a kick from the same frame does not act later.
        d->events &= (uint16_t)~3;
        d->reacts = (uint16_t)((d->reacts & 0xFF00) | REACT_HELD);
        return;
    }
    if (d->events & EVENT_HIT) {
        // A hit without a holder comes from something other than a kick, such as another crate's
        // contact. It lights an explosive crate but moves nothing.
        if (d->holder < 0) {
            if (d->kind == MOKKO_EXPLOSIVE_KIND)
                light_fuse(d, e);
            d->events &= (uint16_t)~EVENT_HIT;
            return;
        }
        // The vector runs from the crate to whoever kicked it. Without a usable kicker it points
        // at the floor's origin, so the crate leaves away from the origin.
        int32_t dx = -e->position.x, dz = -e->position.z;
        if (hero_holder(d->holder) && Heroes[d->holder].model_engine) {
            crate_play(PlayerHitSfx[d->holder], e);
            dx = Heroes[d->holder].model_engine->position.x - e->position.x;
            dz = Heroes[d->holder].model_engine->position.z - e->position.z;
        } else if (minion_holder(d->holder) && MokkoMinionSlots[d->holder - 20].engine) {
            dx = MokkoMinionSlots[d->holder - 20].engine->position.x - e->position.x;
            dz = MokkoMinionSlots[d->holder - 20].engine->position.z - e->position.z;
        }
        // A heading points the way a crate moves against it (sine and cosine subtracted).
        e->rs.angles.y = (int16_t)((get_angle(dx, dz) + 256) & 0xE00);
        e->rs.dirty = 1;
        d->state = KICKED;
        d->events &= (uint16_t)~3;
        d->reacts &= (uint16_t)~3;
        return;
    }
    if (e->partner && d->kind == MOKKO_EXPLOSIVE_KIND)
        light_fuse(d, e);
}

void plot_held(NasObject *o, CrateData *d, EngineRecord *e, MotionRecord *m)
{
    (void)o;
    // The release comes first: the throw empties the thrower's hands as it sets it.
    if (hero_holder(d->holder) && (d->events & EVENT_THROWN)) {
        d->events &= (uint16_t)~EVENT_THROWN;
        d->reacts &= (uint16_t)~REACT_HELD;
        CrateThrowFrom(d, e, m);
        d->state = FLYING;
        return;
    }
    // Lets go when the holder is no hero, when the hero's hands no longer name this crate, or when
    // no hand point can be found. The toss follows on the next frame.
    if (!hero_holder(d->holder) || Heroes[d->holder].held_object != d || !follow_hands(e, d->holder)) {
        BC038Release(d);
        d->state = DROPPED;
    }
}

// Between the minion's hands (points 16 and 32), or at its point 1, or where it stands.
void follow_minion(EngineRecord *e, const MokkoMinionSlot &s)
{
    // The caller has already checked that the slot's engine is not null.
    EngineRecord *me = s.engine;
    LongVector a, b;
    if (s.sub && sub_find_point(me, s.sub, 0x10, &a) && sub_find_point(me, s.sub, 0x20, &b))
        e->position = {(int32_t)(((int64_t)a.x + b.x) / 2), (int32_t)(((int64_t)a.y + b.y) / 2),
                       (int32_t)(((int64_t)a.z + b.z) / 2)};
    else if (s.sub && sub_find_point(me, s.sub, 0x01, &a))
        e->position = a;
    else
        e->position = me->position;
    e->rs.angles.y = me->rs.angles.y;
    e->rs.dirty = 1;
}

void plot_minion_held(CrateData *d, EngineRecord *e, MotionRecord *m)
{
    MokkoMinionSlot *s = minion_holder(d->holder) ? &MokkoMinionSlots[d->holder - 20] : nullptr;
    if (s && s->engine && (d->events & EVENT_THROWN)) {
        // Thrown along the minion's facing with hero 0's throw.
        d->events &= (uint16_t)~EVENT_THROWN;
        d->reacts &= (uint16_t)~REACT_HELD;
        const int16_t holder = d->holder;
        // The throw reads its thrower from holder, so hero 0 stands in for the call. The minion's
        // number must come back afterwards: the computer heroes know a minion's throw by a holder
        // of 20 to 25.
        d->holder = 0;
        CrateThrowFrom(d, e, m);
        d->holder = holder;
        // Set after the throw, so that the minion's facing is the heading that stands.
        e->rs.angles.y = s->engine->rs.angles.y;
        e->rs.dirty = 1;
        d->state = FLYING;
        return;
    }
    // A slot that has let go of the crate, or taken another, no longer matches, and the crate
    // drops.
    if (!s || !s->engine || s->crate != mode_owner_of(d)) {
        d->state = DROPPED;
        return;
    }
    follow_minion(e, *s);
}

void plot_flying(NasObject *o, CrateData *d, EngineRecord *e, MotionRecord *m)
{
    if (SubObject *sub = e->first_sub) {
        // Y grows downward, so this is a crate below the floor's surface; it is drawn at a fixed
        // depth until it is above again.
        if (e->position.y > World_floor_level) {
            sub->fixed_depth = 400;
            sub->flags |= SUB_FIXED_DEPTH;
        } else {
            sub->flags &= ~SUB_FIXED_DEPTH;
        }
    }
    if (GravitateNas(o)) {
        // On landing, the crate is lowered by 32 for one contact test, so that it reaches what
        // lies just under it. The result is ignored; what counts is the marks the test leaves on
        // the boss or on solids. Heroes are left out, and the height is restored before the break.
        e->position.y += 32;
        MKCrateCollide(e, d->holder, 0);
        e->position.y -= 32;
        if (breaks(d->kind))
            crate_explode(o, d, 1);
        else
            d->state = SET_UP;
        return;
    }
    if (!MKCrateCollide(e, d->holder, 1))
        return;
    if (breaks(d->kind))
        crate_explode(o, d, 1);
    else
        m->h_speed = 0;
}

void plot_kicked(CrateData *d, EngineRecord *e, MotionRecord *m)
{
    if (d->kind == MOKKO_CRATE_KIND || d->kind == CRATE_BURNING) {
        crate_play_own(SFX_KICKED, e);
    } else if (d->kind == MOKKO_EXPLOSIVE_KIND) {
        light_fuse(d, e);
    } else {
        // Set-up gives the reactions back, since plot_rest cleared them before the kick reached
        // this state.
        d->state = SET_UP;
        return;
    }
    d->state = SLIDING;
    // plot_sliding counts this down before its contact test. The first sliding frame leaves 1, so
    // a contact just stops the crate; the second leaves 0, and a contact breaks it. A crate kicked
    // while touching a neighbour therefore survives.
    d->ignore_frames = 2;
    CrateKickAway(e, m, d->holder);
}

void plot_sliding(NasObject *o, CrateData *d, EngineRecord *e, MotionRecord *m)
{
    if (crate_slide_step(e, m)) {
        crate_stop(e, m, d);
        return;
    }
    if (d->ignore_frames > 0)
        d->ignore_frames--;
    if (MKCrateCollide(e, d->holder, 1)) {
        // Stopping comes first, so a crate that breaks does so on its cell's centre.
        crate_stop(e, m, d);
        if (d->ignore_frames == 0 && breaks(d->kind))
            crate_explode(o, d, 1);
    }
}

void burn_fuse(NasObject *o, CrateData *d, EngineRecord *e)
{
    // Tested before the count goes down, so the frame that reaches 0 still ticks and the blast
    // comes on the next one. The hero's hands are emptied before the crate goes.
    if (d->timer <= 0) {
        BC038Release(d);
        crate_explode(o, d, 0);
        return;
    }
    const int32_t t = --d->timer;
    // From a count of 90, the first frame gives 89 and picture 8210, 59 gives 8209 and 29 gives
    // 8208. The cap holds longer fuses at 8210. Ticks sound at 60, 30 and 0.
    const int32_t row = t / 30 > 2 ? 2 : t / 30; // 8208 for the last 30 frames
    if (e->first_sub)
        e->first_sub->frame = (uint16_t)(8208 + row);
    if (t % 30 == 0)
        crate_play(SFX_FUSE_TICK, e);
}

// The crate stands over a tile whose drop runs: the floor has gone from under it. (The floor's
// contour keeps the tile's surface for the heroes, whom the open tile hits instead.)
bool over_open_pit(const EngineRecord *e)
{
    int32_t c, r;
    // The column and row are read only after the lookup says the point is on the floor.
    return mokko_tile_index(e->position.x, e->position.z, &c, &r) && (MokkoTiles[c][r].pit & MOKKO_PIT);
}

bool circles_meet(const EngineRecord *a, const CollisionBox *ab, const EngineRecord *b, const CollisionBox *bb,
                  int32_t extra)
{
    // Upright cylinders: the heights must overlap and the centres must be closer than both radii
    // plus extra. Edges that just touch do not count. Squares are compared in 64 bits, which
    // avoids a root and an overflow.
    const int64_t atop = (int64_t)a->position.y + ab->top, abottom = (int64_t)a->position.y + ab->bottom;
    const int64_t btop = (int64_t)b->position.y + bb->top, bbottom = (int64_t)b->position.y + bb->bottom;
    if (atop >= bbottom || btop >= abottom)
        return false;
    const int64_t dx = (int64_t)a->position.x - b->position.x, dz = (int64_t)a->position.z - b->position.z;
    const int64_t r = (int64_t)ab->radius + bb->radius + extra;
    return dx * dx + dz * dz < r * r;
}

} // namespace

NasObject *CreateMKCrate(int32_t x, int32_t y, int32_t z, int32_t kind)
{
    NasObject *o = CreateNAS(x, y, z, 0x204, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    EngineRecord *e = o->first_engine;
    CrateData *d = (CrateData *)AddObject(o);
    o->data_ext = d;
    // One check covers all the parts; a failure removes the half-made object before it is linked
    // or counted.
    if (!e || !e->first_sub || !d || !AddMotion(o) || o->error) {
        KillNAS(o);
        return nullptr;
    }
    LinkObject(o);
    AddSolid(o, NAS_SOLID_BITS);
    e->first_sub->model = &HeroModelBank[CRATE_MODEL_ENTRY];
    d->kind = (uint16_t)kind;
    d->holder = -1;
    if (kind >= 0 && kind < CRATE_COUNTERS)
        CrateCounts[kind]++;
    d->state = APPEARING;
    if (kind == MOKKO_EXPLOSIVE_KIND) {
        e->first_sub->frame = EXPLOSIVE_FRAME;
        d->timer = 90;
        d->reacts = REACT_BLAST;
    } else {
        e->first_sub->frame = CRATE_FRAME;
    }
    // Growing by 256 a frame from 64 takes 16 frames: the fifteenth reaches 3904 and the sixteenth
    // is capped at 4096.
    set_scale(e, 64);
    e->flags |= ENG_VISIBLE;
    e->position.y = World_floor_level;
    PlaySfx(SFX_APPEARS, nullptr, &e->position, 4096, 7680, 0);
    // Writes the kind into the low byte of the cell and keeps the high byte.
    ArenaGrid[crate_grid_cell(x, z)] = (uint16_t)((ArenaGrid[crate_grid_cell(x, z)] & 0xFF00) | (kind & 0xFF));
    return o;
}

void PlotMKCrate(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    CrateData *d = data_of(o);
    MotionRecord *m = crate_motion(o);
    if (!e || !d || !m)
        return;
    switch (d->state) {
    case APPEARING: {
        const int32_t s = e->rs.scale.x + GROW;
        set_scale(e, s >= FULL ? FULL : s);
        if (s >= FULL)
            d->state = SET_UP;
        break;
    }
    case CS_RESTART: // the shared init's first state: a crate the map placed
    case SET_UP:
        // Lasts one frame. Every way back to rest passes through here, so the crate is centred and
        // can be grabbed and hit again.
        d->state = RESTING;
        e->position.x = mk_cell_centre(e->position.x);
        e->position.z = mk_cell_centre(e->position.z);
        if (d->kind == MOKKO_CRATE_KIND || d->kind == MOKKO_EXPLOSIVE_KIND || d->kind == 7)
            d->reacts |= REACT_GRAB | REACT_HIT;
        FetchDefaultColBox(e, 80);
        break;
    case RESTING:
        plot_rest(o, d, e);
        break;
    case HELD:
        plot_held(o, d, e, m);
        break;
    case DROPPED:
        toss(e, m, d, 80);
        break;
    case FALLS:
        // Centred first, so a crate that slid over a pit falls down the middle of its cell, with
        // no upward start.
        e->position.x = mk_cell_centre(e->position.x);
        e->position.z = mk_cell_centre(e->position.z);
        toss(e, m, d, 0);
        break;
    case FLYING:
        plot_flying(o, d, e, m);
        break;
    case KICKED:
        plot_kicked(d, e, m);
        break;
    case BREAKING:
        if (--d->timer <= 0)
            crate_explode(o, d, 1);
        break;
    case SLIDING:
        plot_sliding(o, d, e, m);
        break;
    case MINION_HELD:
        plot_minion_held(d, e, m);
        break;
    case SINKING: {
        e->position.y += 64;
        const int32_t s = e->rs.scale.x - SHRINK;
        set_scale(e, s < 0 ? 0 : s);
        // From full size the fourteenth frame reaches 512, the first value below 513, and the
        // object is removed.
        if (s < GONE)
            KillNAS(o);
        break;
    }
    default:
        break;
    }
    // The step above may have blown up or removed the crate, so nothing below may touch it unless
    // it is still alive.
    if (!alive(o))
        return;
    // Uses the state as the step left it, so a crate that came to rest in this call is checked at
    // once.
    if (d->state == RESTING && (FollowContour(e) || over_open_pit(e)))
        d->state = DROPPED; // its tile dropped away under it
    else if (d->state == SLIDING && (FollowContour(e) || over_open_pit(e)))
        d->state = FALLS;
    // Runs whatever the state, so a fuse goes on burning in the hands, in flight and in a slide.
    if (alive(o) && d->kind == CRATE_BURNING)
        burn_fuse(o, d, e);
}

// Looks at heroes, then the boss, then solids, and returns the first that stops the crate. Null
// also covers a crate without a body box.
NasObject *MKCrateCollide(EngineRecord *engine, int32_t holder, int32_t with_heroes)
{
    const CollisionBox *box = engine ? FindCollisionBox(engine, COLBOX_BODY) : nullptr;
    if (!box)
        return nullptr;
    for (int32_t h = 0; with_heroes && h < 4; h++) {
        const HeroSlot &hero = Heroes[h];
        if (h == holder || hero.status > 0x07FF || !hero.model_engine || !hero.object)
            continue;
        const CollisionBox *body = FindCollisionBox(hero.model_engine, COLBOX_BODY);
        if (body && circles_meet(engine, box, hero.model_engine, body, 0))
            return hero.object;
    }
    if (MokkoBoss.object && MokkoBoss.engine && alive(MokkoBoss.object)) {
        const CollisionBox *b = FindCollisionBox(MokkoBoss.engine, COLBOX_BODY);
        // While the flag is 0 the boss's reach grows by 256, so a crate counts as a strike before
        // the bodies meet.
        if (b && circles_meet(engine, box, MokkoBoss.engine, b, MokkoBossFlag == 0 ? 256 : 0)) {
            MokkoBoss.hit = 1;
            return MokkoBoss.object;
        }
    }
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        EngineRecord *e = o->first_engine;
        if (!(o->flags & 0x200) || !e || e == engine)
            continue;
        const CollisionBox *b = FindCollisionBox(e, COLBOX_BODY);
        if (!b || !circles_meet(engine, box, e, b, 0))
            continue;
        CrateData *d = crate_data(o);
        if (!d)
            return o;
        // Skips a solid whose kind equals the holder's number, for example 20 and 20. Hero numbers
        // 0 to 3 cannot match, as the kind must be at least 14.
        if (d->kind >= 14 && d->kind == holder)
            continue;
        if (d->reacts & REACT_TOUCH) {
            // Clearing the holder makes plot_rest treat the hit below as nobody's kick, so the
            // struck crate stays where it is.
            d->holder = -1;
            d->events |= EVENT_TOUCHED;
        }
        if (d->reacts & REACT_HIT)
            d->events |= EVENT_HIT;
        // A solid that lets things pass keeps its marks but does not end the search, so one call
        // can mark several.
        if (!(d->reacts & REACT_PASS))
            return o;
    }
    return nullptr;
}

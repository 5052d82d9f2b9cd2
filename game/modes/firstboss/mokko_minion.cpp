// The boss's minions (type 0x1202): up to six at a time, one per slot. A minion drops in from
// above, walks to a crate, picks it up, carries it toward a hero and throws it; with nothing to
// fetch it walks to a spawn point; a hero close in front of it meets a spin attack. A crate, a
// kick or a blast knocks it back: it drops what it carries and leaves. Also the explosion-range
// hook that knocks back the minions near a blast, and the stomp box the test player reads.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/heroact.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/mokko_minion_local.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/level/effects.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"

#include "game/modes/firstboss/firstboss_premap.inc"

// Drives each minion as a state machine held in a slot of MokkoMinionSlots. A wave row becomes an
// object through CreateMokkoMinion, which claims a slot; PlotMokkoMinion then runs the animation
// and hands its event to MokkoMinionStep, which picks the state, moves the engine, resolves
// contacts and last of all handles the hits received. Minions and crates talk through the crate's
// holder and events, with a slot's id (20 plus its index) as the holder. MokkoInitMinionSlots has
// to run before the first wave, since it gives the slots those ids.
const MokkoMinionRow MokkoMinionWave0[] = {{-1536, -768, 768, 0, 0}, {0, 0, 0, -1, 0}};
const MokkoMinionRow MokkoMinionWave1[] = {{1536, -768, 512, 0, 0}, {0, 0, 0, -1, 0}};
// A row holds x, y, z and a delay counted in the minion's own steps, so the second minion here
// starts to appear on its 20th step. The row with delay -1 ends the list and must stay last.
const MokkoMinionRow MokkoMinionWave2[] = {{-1536, -768, 1024, 0, 0}, {1536, -768, 512, 20, 0}, {0, 0, 0, -1, 0}};
const MokkoMinionRow MokkoMinionWave3[] = {{-1536, -768, 256, 0, 0}, {1536, -768, 512, 20, 0}, {0, 0, 0, -1, 0}};
const MokkoMinionRow MokkoMinionWave4[] = {{-1536, -768, 256, 0, 0}, {1536, -768, 1024, 20, 0}, {0, 0, 0, -1, 0}};
const MokkoMinionRow MokkoMinionWave5[] = {{-1536, -768, 256, 0, 0}, {1536, -768, 1024, 30, 0}, {0, 0, 0, -1, 0}};
// MokkoSpawnWave checks its index against 5, so the two have to change together.
const MokkoMinionRow *const MokkoMinionWaves[6] = {MokkoMinionWave0, MokkoMinionWave1, MokkoMinionWave2,
                                                   MokkoMinionWave3, MokkoMinionWave4, MokkoMinionWave5};
// These are x and z pairs. The last point is also the fallback for a bad index and is judged by
// its own rule in MokkoPickSpawnPoint.
const int32_t MokkoSpawnPoints[5][2] = {{-1280, 1280}, {-1280, 0}, {1280, 1280}, {1280, 0}, {0, 1280}};
const int16_t MokkoMinionSfx[4] = {513, 514, 515, 516};

namespace {

constexpr int32_t BOX_BODY = 64, BOX_ATTACK = 1024, BOX_MINION = 80;
constexpr int32_t NEAR = 1536, HOME_NEAR = 512, OBJECT_REACH = 120;
// Twelve turns of 341 make 4092, almost exactly one full turn of 4096, which keeps the spin in
// time with the twelve squash values that spin_attack cycles through.
constexpr int16_t WALK = 32, CARRY = 24, SPIN_SPEED = 32, SPIN_TURN = 341, SPIN_PUSH = 48, KNOCK = 64;
constexpr int32_t SFX_APPEAR = 506, SFX_GONE = 507;
constexpr int32_t SPIN_HIT_FLAGS = 0x8005, HIT_SOUND = 1094;

int32_t skill() { return AiPlayerSkill[3][0]; }

void play(int32_t sound, const LongVector *at) { PlaySfx(sound, nullptr, at, 4096, 7680, 0); }

void puff(const LongVector &at) { CreateNAS(at.x, at.y, at.z, BIG_POOF_TYPE, NAS_CREATE_DEFAULT); }

bool alive(const NasObject *o) { return o && (o->status & NAS_ALIVE); }

// Returns the hero's index, or -1 for null and for an object that is no hero's, which is how a
// target is told to be a hero or a crate.
int32_t hero_of(const NasObject *o)
{
    for (int32_t h = 0; h < 4; h++)
        if (o && Heroes[h].object == o)
            return h;
    return -1;
}

// A heading that moves from `from` toward `to` (the game moves against sine and cosine).
int32_t heading_to(const LongVector &from, const LongVector &to)
{
    return get_angle(from.x - to.x, from.z - to.z) & 0xFFF;
}

int32_t distance(const LongVector &a, const LongVector &b)
{
    return mode_xz_distance((int64_t)a.x - b.x, (int64_t)a.z - b.z);
}

bool crate_lies_free(NasObject *o)
{
    CrateData *d = crate_data(o);
    // A crate that is held, flying or linked to a partner engine fails here, so minions drop it as
    // a target.
    return alive(o) && d && d->state == CS_REST && o->first_engine && !o->first_engine->partner;
}

// The target still counts: a hero in play, or a crate resting free.
bool target_counts(NasObject *t)
{
    const int32_t h = hero_of(t);
    if (h >= 0)
        return mode_hero_in_play(h);
    return crate_lies_free(t);
}

// Turns a quarter of the remaining way per step, by the shorter side. From 0 toward 4000 the
// difference becomes -96, so the step is -24 and the angle ends at 4072. Differences below 4 snap
// to the heading, since a quarter of them truncates to 0 and the turn would never finish.
void turn(EngineRecord *e, int32_t heading)
{
    int32_t d = ((heading - e->rs.angles.y) & 0xFFF);
    if (d > 2048)
        d -= 4096;
    if (d > -4 && d < 4)
        e->rs.angles.y = (int16_t)heading;
    else
        e->rs.angles.y = (int16_t)((e->rs.angles.y + d / 4) & 0xFFF);
    e->rs.dirty = 1;
}

void move(EngineRecord *e, int32_t heading, int32_t n)
{
    // Sine and cosine are scaled by 4096, hence the shift. Heading 0 with n of 32 takes 32 off z.
    e->position.x -= (table_sin(heading) * n) >> 12;
    e->position.z -= (table_cos(heading) * n) >> 12;
}

bool circles_meet(const EngineRecord *a, const CollisionBox *ab, const EngineRecord *b, const CollisionBox *bb,
                  int32_t extra)
{
    if (!mode_heights_overlap((int64_t)a->position.y + ab->top, (int64_t)a->position.y + ab->bottom,
                              (int64_t)b->position.y + bb->top, (int64_t)b->position.y + bb->bottom))
        return false;
    // The extra widens the circles only; the heights must overlap without it.
    const int64_t r = (int64_t)ab->radius + bb->radius + extra;
    return mode_xz_square((int64_t)a->position.x + ab->cx - b->position.x - bb->cx,
                          (int64_t)a->position.z + ab->cz - b->position.z - bb->cz) < r * r;
}

// Drops the carried crate (its holder becomes the hitter, so that it falls), forgets it.
void drop_crate(MokkoMinionSlot &s, int16_t hitter)
{
    if (CrateData *cd = crate_data(s.crate)) {
        // Only a crate still in the held state is made to fall. One that has already left the
        // hands keeps its state and holder, but the slot forgets it either way.
        if (cd->state == CS_HELD2) {
            cd->holder = hitter;
            cd->state = CS_DROPPED;
        }
    }
    s.crate = nullptr;
}

// One step of the spin. The model turns by itself while the motion heading keeps following the
// target, which is why MokkoMinionStep skips its own turn in this state.
void spin_attack(int32_t slot, MokkoMinionSlot &s, MokkoMinionMotion *m, int32_t to_target)
{
    EngineRecord *e = s.engine;
    e->rs.angles.y = (int16_t)((e->rs.angles.y + SPIN_TURN) & 0xFFF);
    const int32_t scale = HeroSquashCycle[(GameFrameCount & 0xFFFF) % 12];
    e->rs.scale = {scale, 4096, scale};
    e->rs.scale_on = 1;
    e->rs.dirty = 1;
    if (const CollisionBox *spin = FindCollisionBox(e, BOX_ATTACK)) {
        for (int32_t h = 0; h < 4; h++) {
            EngineRecord *he = Heroes[h].model_engine;
            const CollisionBox *body = he ? FindCollisionBox(he, BOX_BODY) : nullptr;
            // A hero whose flash timer is running is passed over, so a spin that lasts many steps
            // does not hit the same hero on each of them.
            if (!mode_hero_in_play(h) || !body || Heroes[h].flash_timer || !circles_meet(he, body, e, spin, 0))
                continue;
            // The hero is shoved along the minion's way to its target, not straight away from the
            // minion.
            move(he, to_target, SPIN_PUSH);
            he->rs.dirty = 1;
            HeroTakeHit(h, 0, -1, SPIN_HIT_FLAGS, HIT_SOUND);
        }
    }
    MokkoHitSolids(e, EVENT_HIT, 0, slot);
    m->speed = SPIN_SPEED;
    m->heading = (int16_t)to_target;
}

// No hero in play stands within `cone` of the minion's facing.
bool no_hero_in_front(const EngineRecord *e, int32_t cone)
{
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *he = Heroes[h].model_engine;
        if (mode_hero_in_play(h) && he && angle_diff_abs(e->rs.angles.y & 0xFFF, heading_to(e->position, he->position)) < cone)
            return false;
    }
    return true;
}

// The minion's grab still waits on the crate it asked (the crate's step has not run yet).
bool grab_pending(const MokkoMinionSlot &s)
{
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *d = crate_data(o);
        if (d && d->holder == s.id && (d->events & EVENT_GRABBED) && d->state == CS_REST)
            return true;
    }
    return false;
}

// Pushes `a` out of `b` (radius widened by extra) by the overlap plus 1; true when they met.
bool push_out(EngineRecord *a, const CollisionBox *ab, const EngineRecord *b, const CollisionBox *bb, int32_t extra)
{
    if (!circles_meet(a, ab, b, bb, extra))
        return false;
    const int64_t dx = (int64_t)a->position.x + ab->cx - b->position.x - bb->cx;
    const int64_t dz = (int64_t)a->position.z + ab->cz - b->position.z - bb->cz;
    const int32_t dist = mode_xz_distance(dx, dz), reach = ab->radius + bb->radius + extra;
    // The differences are worked in 64 bits but get_angle is handed 32-bit values, so each is
    // clamped before the cast.
    const int32_t away = get_angle((int32_t)(dx > 0x7FFFFFF ? 0x7FFFFFF : dx < -0x7FFFFFF ? -0x7FFFFFF : dx),
                                   (int32_t)(dz > 0x7FFFFFF ? 0x7FFFFFF : dz < -0x7FFFFFF ? -0x7FFFFFF : dz));
    // get_angle's direction is the way along (sin, cos): add along it, away from b.
    a->position.x += (table_sin(away) * (reach - dist + 1)) >> 12;
    a->position.z += (table_cos(away) * (reach - dist + 1)) >> 12;
    a->rs.dirty = 1;
    return true;
}

// The hero a carried crate goes to: hero 0, or in team play one of the two (the partner when
// that one is out).
int32_t throw_hero()
{
    int32_t h = GameInfoState.Teams ? (Random(2) & 1) : 0;
    if (GameInfoState.Teams && !mode_hero_in_play(h))
        h ^= 1;
    return h;
}

} // namespace

// Clears the slots without killing the objects in them. An object left without a slot is removed
// by its next PlotMokkoMinion call.
void MokkoInitMinionSlots()
{
    for (int32_t i = 0; i < MOKKO_MINION_SLOTS; i++) {
        MokkoMinionSlots[i] = MokkoMinionSlot{};
        // Starting at 20 keeps minion ids apart from the hero indices 0 to 3 that share the holder
        // field. MokkoExploRange subtracts 20 to get back to the slot.
        MokkoMinionSlots[i].id = (int16_t)(20 + i);
    }
}

// Minion data hangs on the object where crate data does, and the hero and blast code writes holder
// and events through either type. The cast relies on those shared fields lying at the same place
// in both.
MokkoMinionData *mokko_minion_data(NasObject *o) { return (MokkoMinionData *)crate_data(o); }

// Returns null, with the new object killed, when no slot is free or a part cannot be had. The slot
// is written only after the motion and data records exist, so an earlier failure leaves it free.
NasObject *CreateMokkoMinion(int32_t x, int32_t y, int32_t z, int32_t delay)
{
    NasObject *o = CreateNAS(x, y, z, MOKKO_MINION_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return nullptr;
    EngineRecord *e = o->first_engine;
    int32_t slot = 0;
    while (slot < MOKKO_MINION_SLOTS && MokkoMinionSlots[slot].object)
        slot++;
    if (slot == MOKKO_MINION_SLOTS || !e || !e->first_sub) {
        KillNAS(o);
        return nullptr;
    }
    e->first_sub->model = &HeroModelBank[MokkoMinionEntry];
    e->first_sub->frame = MokkoMinionFrame;
    // Hidden until MINION_APPEARS runs out, so nothing is seen during the delay.
    e->flags &= ~ENG_VISIBLE;
    FetchDefaultColBox(e, BOX_MINION);
    MokkoMinionSlot &s = MokkoMinionSlots[slot];
    MotionRecord *motion = AddMotion(o);
    MokkoMinionData *d = (MokkoMinionData *)AddObject(o);
    if (!motion || !d || o->error) {
        KillNAS(o);
        return nullptr;
    }
    o->data_ext = d;
    s.object = o;
    s.engine = e;
    s.sub = e->first_sub;
    s.motion = motion;
    s.crate = nullptr;
    s.start[0] = x;
    s.start[1] = y;
    s.start[2] = z;
    s.recovery = 10;
    d->state = MINION_WAITING;
    d->countdown = (int16_t)delay;
    d->kind = (uint16_t)s.id;
    d->holder = -1;
    d->target = nullptr;
    LinkObject(o);
    AddSolid(o, NAS_PUSHING);
    s.cursor = ScriptCursorFirst(o, &MokkoMinionScriptInit);
    if (!s.cursor) {
        // No room for its script: a minion that could never move would hold the boss's wait
        // for ever, so it is not made.
        s = MokkoMinionSlot{};
        // Blanking the slot also wipes its id, which the next minion in it needs.
        s.id = (int16_t)(20 + slot);
        KillNAS(o);
        return nullptr;
    }
    return o;
}

void MokkoSpawnWave(int32_t wave)
{
    // A wave number out of range spawns nothing. Within a wave a minion that cannot be made is
    // skipped and the rows after it are still tried.
    if (wave < 0 || wave > 5)
        return;
    for (const MokkoMinionRow *r = MokkoMinionWaves[wave]; r->delay >= 0; r++)
        CreateMokkoMinion(r->x, r->y, r->z, r->delay);
}

int32_t mokko_minion_slot(const NasObject *o)
{
    for (int32_t i = 0; i < MOKKO_MINION_SLOTS; i++)
        if (o && MokkoMinionSlots[i].object == o)
            return i;
    return -1;
}

// Advances one minion by a step; event is what its animation script reported. The order matters:
// the target is checked first, the state sets speed and heading, the engine moves, contacts push
// it, and events are read last so that hits raised by the state itself count in the same step.
void MokkoMinionStep(int32_t slot, int32_t event)
{
    MokkoMinionSlot &s = MokkoMinionSlots[slot];
    NasObject *o = s.object;
    EngineRecord *e = s.engine;
    MokkoMinionData *d = mokko_minion_data(o);
    MokkoMinionMotion *m = (MokkoMinionMotion *)s.motion;
    if (!o || !e || !d || !m || !s.cursor)
        return;
    // A crate that was taken or a hero that is out must be forgotten before its engine is read
    // below.
    if (d->target && !target_counts(d->target))
        d->target = nullptr;
    EngineRecord *te = d->target ? d->target->first_engine : nullptr;
    // Without a target the minion keeps its present heading.
    const int32_t to_target = te ? heading_to(e->position, te->position) : m->heading;
    const int32_t S = skill();
    CrateData *carried = crate_data(s.crate);
    // True only while the crate itself agrees that this minion holds it, as something else may
    // have taken or broken it since the last step.
    const bool holds = carried && alive(s.crate) && carried->state == CS_HELD2 && carried->holder == s.id;

    switch (d->state) {
    case MINION_CHOOSE:
        d->target = MokkoMinionFindCrate(slot);
        if (d->target) {
            d->state = MINION_FETCH;
        } else {
            // No crate is worth fetching, so it walks to a spawn point and chooses again on
            // arrival.
            d->spawn = (int16_t)MokkoPickSpawnPoint(e);
            d->state = MINION_HOME;
        }
        GotoLinkAnim(s.cursor, MINION_LABEL_WALK);
        d->reacts |= 0x102;
        m->speed = 0;
        m->knock_speed = 0;
        break;
    case MINION_WAITING:
        // The count drops before the test, so a delay of 0 and a delay of 1 both end on the first
        // step.
        if (--d->countdown <= 0) {
            play(SFX_APPEAR, &e->position);
            puff(e->position);
            // The puff gets a head start: the model turns visible on the fifth step after it.
            d->countdown = 5;
            d->state = MINION_APPEARS;
        }
        break;
    case MINION_APPEARS:
        if (--d->countdown <= 0) {
            e->flags |= ENG_VISIBLE;
            d->state = MINION_FALLS;
            m->rising = 0;
            m->h_speed = 0;
            m->v_speed = 0;
            m->v_accel = 0;
            m->v_decel = 8;
            m->v_top = 112;
            GotoLinkAnim(s.cursor, MINION_LABEL_FALL);
        }
        break;
    case MINION_FALLS:
        // Y grows downward, so reaching or passing the floor level also ends the fall, and the
        // position is set exactly on the floor.
        if (GravitateNas(o) || e->position.y >= World_floor_level) {
            e->position.y = World_floor_level;
            m->v_speed = 0;
            // From the landing on, events in these two bits can reach the minion. They are cleared
            // again when it is knocked, so it takes no second hit on its way out.
            d->reacts |= 0x102;
            d->state = MINION_LANDS;
            GotoLinkAnim(s.cursor, MINION_LABEL_LAND);
        }
        break;
    case MINION_LANDS:
        if (event == MOKKO_EVENT_END)
            d->state = MINION_CHOOSE;
        break;
    case MINION_SPIN:
        spin_attack(slot, s, m, to_target);
        if (event == MOKKO_EVENT_END) {
            d->state = MINION_CHOOSE;
            if (e->sound_voice)
                StopSfx((SfxInstance *)e->sound_voice);
            // 4096 is normal size; the squash of the last spin step would otherwise stay on the
            // model.
            e->rs.scale = {4096, 4096, 4096};
            e->rs.dirty = 1;
        }
        break;
    case MINION_FETCH:
        // Any grabbable crate within reach will do, not just the one chosen as target.
        if (NasObject *ahead = MokkoMinionObjectAhead(slot, 384)) {
            // At skill 10 a hero less than 488 to either side of the facing turns the pickup into
            // a spin.
            if (no_hero_in_front(e, 448 + 4 * S)) {
                CrateData *cd = crate_data(ahead);
                cd->holder = s.id;
                // This is a request only. The crate's own step answers it, and MINION_PICKUP waits
                // for that.
                cd->events |= EVENT_GRABBED;
                d->state = MINION_PICKUP;
                m->speed = 0;
                GotoLinkAnim(s.cursor, MINION_LABEL_PICKUP);
            } else {
                d->state = MINION_SPIN;
                GotoLinkAnim(s.cursor, MINION_LABEL_SPIN);
            }
        } else if (!d->target) {
            d->state = MINION_CHOOSE;
            GotoLinkAnim(s.cursor, MINION_LABEL_IDLE);
        } else {
            m->speed = WALK;
            m->heading = (int16_t)to_target;
        }
        break;
    case MINION_PICKUP:
        m->speed = 0;
        if (!holds && !grab_pending(s)) {
            // The minion hits itself: the event is read further down in this same step and sends
            // it into the knocked state. MINION_CARRY uses the same way out when the crate is
            // lost.
            d->events |= EVENT_HIT;
            break;
        }
        if (event == MOKKO_EVENT_END) {
            const bool explosive = carried && (carried->kind == MOKKO_EXPLOSIVE_KIND || carried->kind == CRATE_BURNING);
            // Sets how many steps it may carry before it must throw. At skill 10 that is 90 less
            // Random(20) for an explosive or burning crate, and 180 plus Random(180) for the
            // others.
            d->carry = (int16_t)(explosive ? 90 - Random(S + 10) : 180 + Random(3 * S + 150));
            d->throw_at = (int16_t)throw_hero();
            // With the chosen hero out of play the state stays as it is, and a new choice is made
            // at the next end event.
            if (mode_hero_in_play(d->throw_at)) {
                d->target = Heroes[d->throw_at].object;
                d->state = MINION_CARRY;
                GotoLinkAnim(s.cursor, MINION_LABEL_CARRY);
            }
        }
        break;
    case MINION_CARRY: {
        if (!holds) {
            d->events |= EVENT_HIT;
            break;
        }
        // A partner on the crate's engine ends the carry at once, however many steps are left.
        if (s.crate->first_engine && s.crate->first_engine->partner) {
            d->state = MINION_THROW;
            GotoLinkAnim(s.cursor, MINION_LABEL_THROW);
            break;
        }
        bool throws = d->carry <= 0;
        if (!throws) {
            d->carry--;
            m->speed = CARRY;
            m->heading = (int16_t)to_target;
            // The early throw is tried only when the walk animation ends, with the target nearer
            // than 1536 and almost dead ahead. Higher skill waits for a better aim: the cone is
            // 192 at skill 0 and 152 at skill 10.
            throws = event == MOKKO_EVENT_END && te && distance(e->position, te->position) < NEAR &&
                     angle_diff_abs(e->rs.angles.y & 0xFFF, heading_to(e->position, te->position)) < 192 - 4 * S;
        }
        if (throws) {
            m->speed = 0;
            d->state = MINION_THROW;
            GotoLinkAnim(s.cursor, MINION_LABEL_THROW);
        }
        break;
    }
    case MINION_THROW:
        m->speed = 0;
        if (event == MINION_EVENT_THROW) {
            if (holds)
                carried->events |= EVENT_THROWN;
            // Forgotten as soon as it leaves the hands, so a hit during the rest of the throw
            // cannot drop a crate already in flight.
            s.crate = nullptr;
        }
        if (event == MOKKO_EVENT_END)
            d->state = MINION_CHOOSE;
        break;
    case MINION_KNOCKED:
        if (event == MOKKO_EVENT_END) {
            // The position is copied first because the sound and the puff still need it once the
            // slot is cleared.
            const LongVector at = e->position;
            s = MokkoMinionSlot{};
            s.id = (int16_t)(20 + slot);
            play(SFX_GONE, &at);
            puff(at);
            KillNAS(o);
            // The object has been killed, so the movement and event code below must not run on it.
            return;
        }
        if (event == MINION_EVENT_RECOVER && s.recovery)
            d->state = MINION_CHOOSE;
        break;
    // Entered from MokkoExploRange, which has already set the knock speed and heading. The crate
    // is let go here, in the minion's own step, with the blast's holder as the hitter.
    case MINION_DROPS:
        drop_crate(s, d->holder);
        d->state = MINION_KNOCKED;
        d->reacts &= (uint16_t)~0x102;
        s.recovery = 0;
        GotoLinkAnim(s.cursor, MINION_LABEL_KNOCKED);
        break;
    case MINION_HOME: {
        // A spawn index outside 0 to 4 falls back to the last point.
        const int32_t p = d->spawn >= 0 && d->spawn < 5 ? d->spawn : 4;
        const LongVector home = {MokkoSpawnPoints[p][0], 0, MokkoSpawnPoints[p][1]};
        m->speed = WALK;
        m->heading = (int16_t)heading_to(e->position, home);
        if (distance(e->position, home) < HOME_NEAR)
            d->state = MINION_CHOOSE;
        break;
    }
    default:
        break;
    }

    if (d->state != MINION_SPIN)
        turn(e, m->heading & 0xFFF);
    move(e, m->heading & 0xFFF, m->speed);
    if (m->knock_speed) {
        move(e, m->knock_heading & 0xFFF, m->knock_speed);
        // The knock fades by 4 a step. From 64 it lasts 16 steps and carries the minion 544 units
        // in all.
        m->knock_speed = (int16_t)(m->knock_speed < 5 ? 0 : m->knock_speed - 4);
    }
    MokkoMinionKick(slot);
    // Comes after the pushes, as those may have shoved the minion over the edge.
    MOKKO_KeepInBounds(e);
    // A minion already knocked is left alone, so a new hit does not restart its animation or its
    // slide.
    if ((d->events & (EVENT_BLAST | EVENT_HIT)) && d->state != MINION_KNOCKED) {
        drop_crate(s, d->holder);
        m->knock_speed = KNOCK;
        // Half a turn from its heading, so it flies backward whichever side the hit came from.
        m->knock_heading = (int16_t)((m->heading + 2048) & 0xFFF);
        m->speed = 0;
        d->state = MINION_KNOCKED;
        d->reacts &= (uint16_t)~0x102;
        s.recovery = 0;
        play(MokkoMinionSfx[Random(4) & 3], &e->position);
        GotoLinkAnim(s.cursor, MINION_LABEL_KNOCKED);
    }
    // Events last for one step. Those raised by others before the next step are seen then, and
    // once only.
    d->events = 0;
    e->rs.dirty = 1;
}

void PlotMokkoMinion(NasObject *o)
{
    const int32_t slot = mokko_minion_slot(o);
    if (slot < 0) {
        KillNAS(o); // its slot was cleared under it by a new call
        return;
    }
    if (!o->first_engine || !MokkoMinionSlots[slot].cursor || !mokko_minion_data(o))
        return;
    // The animation runs before the step, which needs its event. The script may also end the
    // object, hence the test that follows.
    const int32_t event = RunNasAnim(o);
    if (alive(o))
        MokkoMinionStep(slot, event);
}

// Picks the cheapest resting crate, or null when there is none. Distance is measured from where
// the minion was created, not from where it stands, which spreads minions with different starts
// over different crates.
NasObject *MokkoMinionFindCrate(int32_t slot)
{
    const MokkoMinionSlot &s = MokkoMinionSlots[slot];
    // The random offset shrinks with skill: up to 352 at skill 10 and none from skill 32 on, where
    // the guard keeps Random from getting a zero or negative range.
    const int32_t jitter = 512 - 16 * skill();
    NasObject *best = nullptr;
    int64_t best_cost = 0;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        CrateData *d = crate_data(o);
        EngineRecord *e = o->first_engine;
        if (!d || !e || e->partner || d->state != CS_REST)
            continue;
        // An explosive crate costs five times as much as a plain one at the same distance, and
        // other kinds are ignored.
        const int64_t weight = d->kind == MOKKO_CRATE_KIND ? 1 : d->kind == MOKKO_EXPLOSIVE_KIND ? 5 : 0;
        if (!weight)
            continue;
        const int64_t dx = (int64_t)s.start[0] + (jitter > 0 ? Random(jitter) : 0) - e->position.x;
        const int64_t dz = (int64_t)s.start[2] + (jitter > 0 ? Random(jitter) : 0) - e->position.z;
        int64_t cost = weight * (mode_xz_distance(dx, dz) / 64);
        for (const MokkoMinionSlot &other : MokkoMinionSlots) {
            MokkoMinionData *od = mokko_minion_data(other.object);
            // Each minion already after this crate makes it four times dearer, including this
            // minion's own earlier target. At 1280 units a plain crate costs 20 and 80 once
            // claimed, which still beats an explosive one at 100.
            if (other.object && od && od->target == o)
                cost *= 4;
        }
        if (!best || cost < best_cost) {
            best = o;
            best_cost = cost;
        }
    }
    return best;
}

// Looks for the point farthest from the minion, leaving out the first four when a hero stands
// within 768 of them. The random first choice stands when no point lies more than 768 away.
int32_t MokkoPickSpawnPoint(EngineRecord *e)
{
    const int32_t jitter = 512 - 16 * skill();
    int32_t choice = Random(5) % 5;
    int64_t best = 768 * 768;
    auto value = [&](int32_t p) {
        const int64_t dx = (int64_t)e->position.x + (jitter > 0 ? Random(jitter) : 0) - MokkoSpawnPoints[p][0];
        const int64_t dz = (int64_t)e->position.z + (jitter > 0 ? Random(jitter) : 0) - MokkoSpawnPoints[p][1];
        return mode_xz_square(dx, dz);
    };
    for (int32_t p = 0; p < 4; p++) {
        int64_t v = value(p);
        for (int32_t h = 0; h < 4; h++) {
            const EngineRecord *he = Heroes[h].model_engine;
            if (mode_hero_in_play(h) && he &&
                mode_xz_square((int64_t)he->position.x - MokkoSpawnPoints[p][0],
                               (int64_t)he->position.z - MokkoSpawnPoints[p][1]) < 768 * 768)
                v = 0;
        }
        if (v > best) {
            best = v;
            choice = p;
        }
    }
    // The fifth point is judged by distance alone; heroes near it do not count against it.
    if (value(4) > best)
        choice = 4;
    return choice;
}

// Makes the same test as the hero's grab, 256 units around a point 256 ahead, but returns the
// first match in list order without marking it. The caller writes the holder and the event.
NasObject *MokkoMinionObjectAhead(int32_t slot, int32_t angle)
{
    const EngineRecord *me = MokkoMinionSlots[slot].engine;
    const MokkoMinionMotion *m = (const MokkoMinionMotion *)MokkoMinionSlots[slot].motion;
    if (!me || !m)
        return nullptr;
    const int32_t heading = m->heading & 0xFFF;
    const int64_t ax = me->position.x - ((table_sin(heading) * 256) >> 12);
    const int64_t az = me->position.z - ((table_cos(heading) * 256) >> 12);
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        CrateData *d = crate_data(o);
        const EngineRecord *e = o->first_engine;
        if (!d || !(d->reacts & REACT_GRAB) || !e || e->partner || o == MokkoMinionSlots[slot].object)
            continue;
        if (mode_xz_square(e->position.x - ax, e->position.z - az) >= 256 * 256)
            continue;
        if (angle && angle_diff_abs(heading, heading_to(me->position, e->position)) >= angle)
            continue;
        return o;
    }
    return nullptr;
}

// Pushes the minion out of heroes and solids. Only the minion moves, and each push starts from the
// place the one before left it.
void MokkoMinionKick(int32_t slot)
{
    MokkoMinionSlot &s = MokkoMinionSlots[slot];
    EngineRecord *e = s.engine;
    const CollisionBox *box = e ? FindCollisionBox(e, BOX_BODY) : nullptr;
    if (!box)
        return;
    for (int32_t h = 0; h < 4; h++) {
        EngineRecord *he = Heroes[h].model_engine;
        const CollisionBox *body = he ? FindCollisionBox(he, BOX_BODY) : nullptr;
        if (!mode_hero_in_play(h) || !body)
            continue;
        push_out(e, box, he, body, 0);
    }
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        EngineRecord *oe = o->first_engine;
        // Its own body and the crate in its hands overlap it all the time, so testing them would
        // push it without end.
        if (!(o->flags & NAS_PUSHING) || o == s.object || o == s.crate || !oe)
            continue;
        const CollisionBox *b = FindCollisionBox(oe, BOX_BODY);
        if (!b || !push_out(e, box, oe, b, OBJECT_REACH))
            continue;
        CrateData *d = crate_data(o);
        if (d && (d->reacts & REACT_TOUCH)) {
            d->holder = (int16_t)slot;
            d->events |= EVENT_TOUCHED;
        }
    }
}

// Marks the first solid that the attack box meets and that reacts to the event, and returns it, or
// null. Minions are left out, so a spin does not knock back its fellows.
NasObject *MokkoHitSolids(EngineRecord *e, uint16_t event, int32_t, int32_t slot)
{
    const CollisionBox *box = e ? FindCollisionBox(e, BOX_ATTACK) : nullptr;
    if (!box)
        return nullptr;
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        EngineRecord *oe = o->first_engine;
        CrateData *d = crate_data(o);
        if (!(o->flags & NAS_PUSHING) || !oe || oe == e || !d || !(d->reacts & event) ||
            o == MokkoMinionSlots[slot].crate || mokko_minion_slot(o) >= 0)
            continue;
        const CollisionBox *b = FindCollisionBox(oe, BOX_BODY);
        if (!b || !circles_meet(e, box, oe, b, 0))
            continue;
        d->holder = MokkoMinionSlots[slot].id;
        d->events |= event;
        return o;
    }
    return nullptr;
}

void MokkoExploRange(NasObject *object, int32_t radius, int32_t holder, uint32_t)
{
    const EngineRecord *blast = object ? object->first_engine : nullptr;
    if (!blast)
        return;
    for (int32_t i = 0; i < MOKKO_MINION_SLOTS; i++) {
        MokkoMinionSlot &s = MokkoMinionSlots[i];
        MokkoMinionData *d = mokko_minion_data(s.object);
        MokkoMinionMotion *m = (MokkoMinionMotion *)s.motion;
        // The minion whose own crate went off is spared: holder 22 skips slot 2. A hero's index
        // gives a negative number and skips nobody.
        if (i == holder - 20 || !s.engine || !d || !m || !(d->reacts & REACT_HIT))
            continue;
        const int32_t dist = distance(s.engine->position, blast->position);
        if (dist >= radius)
            continue;
        // Away from the blast: the heading that moves from the blast toward the minion.
        const int32_t away = dist < 128 ? (m->heading + 2048) & 0xFFF : heading_to(blast->position, s.engine->position);
        m->knock_heading = (int16_t)away;
        // The nearer the blast, the harder the knock: radius 1024 and distance 512 give 64.
        m->knock_speed = (int16_t)((radius - dist) / 8);
        m->heading = (int16_t)away; // it turns its back on the blast
        m->speed = 0;
        // The angle is set at once, without the gradual turn of an ordinary step.
        s.engine->rs.angles.y = m->heading;
        s.engine->rs.dirty = 1;
        play(MokkoMinionSfx[Random(4) & 3], &blast->position);
        d->holder = (int16_t)holder; // its crate falls as the blast's
        d->state = MINION_DROPS;
    }
}

// Gives the circle of the boss's attack box during the stomp. On a return of 0 the three outputs
// are left unwritten, so the caller must test the result first.
int32_t MokkoStompPoint(int32_t *x, int32_t *z, int32_t *radius)
{
    EngineRecord *e = MokkoBoss.engine;
    const CollisionBox *b = e ? FindCollisionBox(e, BOX_ATTACK) : nullptr;
    if (!e || MokkoBossCount != MOKKO_STOMP || !b)
        return 0;
    *x = e->position.x + b->cx;
    *z = e->position.z + b->cz;
    *radius = b->radius;
    return 1;
}

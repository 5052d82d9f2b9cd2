// Level 22's thrown polar bears (0x161B) and their missiles (0x161C). A bear waits hidden at
// the boss until the boss's throw, flies onto the floe (or into the water), aims and fires a
// missile at its hero, then walks after it and charges it when close; a bear off the ice sinks.
// The bears push each other apart, and follow their hero back towards the centre while it is
// off the ice. A missile flies straight on until it dazes a hero or leaves the arena.
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/icepush_boss.inc"
#include "game/modes/icepush/polar_boss.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace {

// PlotHulkrim drives each bear once a frame: it runs the animation, pushes the bear clear of its
// neighbours, then hands control to the handler for its state. The handlers share the
// HulkrimRecord (state, timers, heading, arc) and the HeroMotion, whose targets they set and
// HulkrimEaseCam turns into movement. Headings run from the target to the bear, so velocities are
// subtracted from positions. Firing creates a separate missile object that needs nothing more from
// the bear. Both Init functions must have added their extensions before the matching Plot function
// does any work.
constexpr int32_t BEAR_SCALE = 8000, BEAR_REACH = 500, MISSILE_RISE = 410, MISSILE_SPEED = 140;
constexpr int32_t SHADE = 3072, REFLECTION_PITCH = -2048;
constexpr uint32_t REFLECTION_FLAGS = 0x40000021;
// Squared distances for within(): 262143 is 512 squared less one, so a charge needs a gap below
// 512; 31683 is 178 squared less one; 4194304 is exactly 2048 squared, so 2048 itself still
// counts.
constexpr int64_t CHARGE_REACH2 = 262143, MISSILE_REACH2 = 31683, CENTRE_REACH2 = 4194304;
constexpr int32_t ARENA_EDGE = 256064; // 64 x 4001
enum : int32_t {
    // LAND, CRY, STEP and CHARGE are the first of a run, to which a random 0 to 1 or 0 to 2 is
    // added: steps use 560 to 562 and charges 563 to 565, so the runs must stay contiguous.
    SFX_LAND = 552, SFX_CRY = 555, SFX_THROWN = 558, SFX_STEP = 560, SFX_CHARGE = 563, SFX_BEEP = 572,
    SFX_FIRE = 573, SFX_SINK = 574, SFX_SPLASH = 1117, SFX_DAZE = 1085, SFX_MISSILE = 1314,
};

HulkrimRecord *bear_record(NasObject *o) { return o ? (HulkrimRecord *)FindExtension(o, POLAR_EFFECT_EXT_TYPE) : nullptr; }

// Brings an angle difference into -2048..2047, the shorter way round a 4096-unit circle: 4095
// becomes -1, and exactly half a turn, 2048, becomes -2048.
int32_t wrap(int32_t d) { return ((d + 2048) & 4095) - 2048; }

// 1 when b lies within the squared reach r2 of a across the floor (points of damaged data may
// lie at the ends of 32 bits: a gap beyond 2^20 is never within).
int32_t within(const LongVector &a, const LongVector &b, int64_t r2)
{
    const int64_t dx = (int64_t)a.x - b.x, dz = (int64_t)a.z - b.z;
    // Must come before the squaring: two 32-bit coordinates can differ by nearly 2^32, whose
    // square does not fit in int64_t.
    if (dx > (1 << 20) || dx < -(1 << 20) || dz > (1 << 20) || dz < -(1 << 20))
        return 0;
    return dx * dx + dz * dz <= r2;
}

int32_t skill() { return AiPlayerSkill[0][0]; }

void play(int32_t sound, const LongVector *at) { PlaySfx(sound, nullptr, at, 4096, 0x1E00, 0); }

EngineRecord *reflection(NasObject *o) { return o->first_engine ? o->first_engine->next_engine : nullptr; }

// Turns by 1/part of the remaining angle, so the turn slows as it closes. From yaw 4000 to heading
// 100 the short way is 196; with part 2 the yaw gains 98 and wraps to 2. The division truncates,
// so a remainder smaller than part is never closed.
void turn_towards(EngineRecord *e, int32_t heading, int32_t part)
{
    const int32_t yaw = e->rs.angles.y;
    e->rs.angles.y = (int16_t)((yaw + wrap(heading - yaw) / part) & 4095);
    e->rs.dirty = 1;
}

// Sets only the velocity aimed for; HulkrimEaseCam brings the real one to it. Sine and cosine peak
// at 4096, so mul 75 with div 4096 means 75 units a frame, and mul 3 with div 512 means 24.
void set_push(HeroMotion *body, int32_t yaw, int32_t mul, int32_t div)
{
    body->x_target = (int32_t)((int64_t)mul * table_sin(yaw) / div);
    body->z_target = (int32_t)((int64_t)mul * table_cos(yaw) / div);
}

// Shows the label's frame at once, as the cursor is otherwise only run at the start of the next
// PlotHulkrim.
void label(NasObject *o, HulkrimRecord *h, int32_t l)
{
    polar_anim_start(&h->cursor, l);
    if (o->first_engine && o->first_engine->first_sub)
        o->first_engine->first_sub->frame = polar_anim_frame(2, l);
}

const EngineRecord *hero_engine(int32_t hero) { return hero >= 0 && hero < 4 ? Heroes[hero].model_engine : nullptr; }

int32_t hero_off_ice(int32_t hero) { return hero >= 0 && hero < 4 && Heroes[hero].action == POLAR_ACT_OFF_ICE; }

int32_t off_ice(const EngineRecord *e) { return HulkrimOffIce(e->position.x, e->position.y, e->position.z); }

// The bear's camera marker, while it is still one (the arena's clearing may hand its object to
// another).
NasObject *cam(HulkrimRecord *h)
{
    NasObject *c = h->bearCam;
    return c && (c->status & NAS_ALIVE) && c->update == PlotBearCam ? c : nullptr;
}

// Reads first_engine untested, which PlotHulkrim has checked. The splash takes its position before
// the object is killed, and callers must return at once, without touching the bear again.
void end_bear(NasObject *o, HulkrimRecord *h)
{
    play(SFX_SPLASH, &o->first_engine->position);
    if (NasObject *c = cam(h)) {
        RemoveCamera(c);
        KillNAS(c);
    }
    h->bearCam = nullptr;
    RemoveFromGroup(o);
    KillNAS(o);
}

void cam_on(HulkrimRecord *h, int32_t want)
{
    NasObject *c = cam(h);
    // Comparing with onCamera keeps a per-frame caller from adding or removing the same marker
    // repeatedly.
    if (!c || want == h->onCamera)
        return;
    if (want)
        AddCamera(c);
    else
        RemoveCamera(c);
    h->onCamera = want;
}

// Every third frame (the retarget timer counts down and is set to 1 the frame it was negative):
// the heading from the hero to the bear; 1 when every human is out and the bear has gone idle.
int32_t retarget(NasObject *o, HulkrimRecord *h, const EngineRecord *e)
{
    if (h->retarget-- >= 0)
        return 0;
    h->retarget = 1;
    if (polar_boss_humans_out()) {
        h->state = BEAR_IDLE;
        label(o, h, 3);
        // A 1 tells the caller to stop: the state and animation are already those of idling and
        // must not be overwritten.
        return 1;
    }
    if (const EngineRecord *t = hero_engine(h->targetHero))
        h->heading = polar_boss_direction(t->position, e->position);
    return 0;
}

// Moves only this bear; the other one is moved in its own update, where it sees the position
// changed here. Runs for every state, so hidden and flying bears take part too.
void push_apart(NasObject *o, EngineRecord *e)
{
    for (NasObject *other = PolarBears; other; other = other->group_next) {
        if (other == o || !other->first_engine)
            continue;
        const LongVector &p = other->first_engine->position;
        // The limit of 249999 keeps d at 499 or less, so the push below is at least 1.
        if (!within(e->position, p, (int64_t)BEAR_REACH * BEAR_REACH - 1))
            continue;
        const int64_t dx = (int64_t)e->position.x - p.x, dz = (int64_t)e->position.z - p.z;
        const int64_t d2 = dx * dx + dz * dz;
        // Integer square root by counting up, at most 499 steps. Bears 300 apart give d = 300, and
        // this one moves 200, to the full reach of 500. Rounding down makes the push slightly long
        // rather than short.
        int64_t d = 0;
        while ((d + 1) * (d + 1) <= d2)
            d++;
        const int32_t dir = get_angle((int32_t)dx, (int32_t)dz); // within 500 of each other
        polar_move_by(e->position.x, (int64_t)table_sin(dir) * (BEAR_REACH - d) / 4096);
        polar_move_by(e->position.z, (int64_t)table_cos(dir) * (BEAR_REACH - d) / 4096);
    }
}

void walk(NasObject *o, HulkrimRecord *h, EngineRecord *e, HeroMotion *body, int32_t ended)
{
    (void)ended;
    if (h->cursor.frame == 1)
        play(SFX_STEP + Random(3), &e->position);
    // Tested before anything else can move the bear or change its state; push_apart may just have
    // shoved it over the edge.
    if (off_ice(e)) {
        h->state = BEAR_SINKING;
        play(SFX_SINK, &e->position);
        label(o, h, 4);
        return;
    }
    if (retarget(o, h, e))
        return;
    turn_towards(e, h->heading, 2);
    // Half of skill + 32 units a frame: skill 8 gives 20.
    set_push(body, e->rs.angles.y, skill() + 32, 8192);
    // The rest of this frame still runs, so the bear takes one more step, but the test below then
    // keeps it from charging.
    if (hero_off_ice(h->targetHero))
        h->state = BEAR_HOLDING;
    HulkrimEaseCam(body, &e->position);
    // The countdown runs even while the hero is off the ice. Once below zero it stays there, so
    // the charge starts on the first frame the hero comes near enough.
    if (h->fireIn-- >= 0 || hero_off_ice(h->targetHero))
        return;
    const EngineRecord *t = hero_engine(h->targetHero);
    if (!t || !within(t->position, e->position, CHARGE_REACH2))
        return;
    h->state = BEAR_CHARGE;
    set_push(body, e->rs.angles.y, 75, 4096);
    // Copying the target into the velocity starts the charge at full speed; easing at 4 a frame
    // would take many frames to get there.
    body->x_velocity = body->x_target;
    body->z_velocity = body->z_target;
    label(o, h, 1);
    // The wait before the next charge, shorter with skill: 114 at skill 10. It is counted down
    // only in walk(), so the charge itself does not use it up.
    h->fireIn = 154 - 4 * skill();
}

void charge(NasObject *o, HulkrimRecord *h, EngineRecord *e, HeroMotion *body, int32_t ended)
{
    if (h->cursor.frame == 1)
        play(SFX_CHARGE + Random(3), &e->position);
    if (off_ice(e)) {
        h->state = BEAR_SINKING;
        label(o, h, 4);
        return;
    }
    if (retarget(o, h, e))
        return;
    turn_towards(e, h->heading, 2);
    // Set again each frame because the turn above changes the yaw; the velocity then eases towards
    // the new direction.
    set_push(body, e->rs.angles.y, 75, 4096);
    HulkrimEaseCam(body, &e->position);
    // The charge lasts as long as one run of its animation, whether or not it reached the hero.
    if (ended) {
        h->state = BEAR_WALK;
        label(o, h, 0);
    }
}

void wait_for_throw(NasObject *o, HulkrimRecord *h, EngineRecord *e)
{
    engine_show(e, false);
    NasObject *boss = HulkrimNas;
    // The boss pointer may be null, dead or reused for another object, so its update function is
    // checked before its throw flag is read.
    if (!boss || !(boss->status & NAS_ALIVE) || boss->update != PlotPolarBoss || !boss->general[0].i[0])
        return;
    const int32_t r = Random(668);
    const int64_t reach = 1024 + r;
    // The landing point lies on the throw angle at 1024 plus a random part below 668 from the
    // arena's centre, not from the boss.
    h->target = {(int32_t)(reach * table_sin(h->throwAngle) / 4096), 0, (int32_t)(reach * table_cos(h->throwAngle) / 4096)};
    // Taken now, not at creation, as push_apart may have moved the bear while it waited.
    h->start = e->position;
    h->arc.started = 0;
    engine_show(e, true);
    h->state = BEAR_FLYING;
    (void)o;
}

void fly(NasObject *o, HulkrimRecord *h, EngineRecord *e)
{
    if (e->first_sub)
        e->first_sub->frame = PolarBearFlyingFrame;
    // An eighth of a turn a frame, so one somersault takes eight frames.
    e->rs.angles.x = (int16_t)((e->rs.angles.x + 512) & 4095);
    e->rs.dirty = 1;
    if (!ArcUpdate(&h->start, &h->target, &h->arc, &e->position))
        return;
    if (h->water) {
        e->position.y = 0;
        h->state = BEAR_IN_WATER;
        play(SFX_LAND + Random(2), &e->position);
        // Reverses the landing speed and keeps about two thirds of it, so the same arc goes on as
        // a bounce: 96 becomes -63. BEAR_IN_WATER follows it until the second landing.
        h->arc.vertical_speed = -(h->arc.vertical_speed * 170 / 256);
        return;
    }
    label(o, h, 2);
    h->state = BEAR_AIMING;
    const int32_t r = Random(2);
    play(SFX_LAND + r, &e->position);
    // One random draw picks both the landing sound and, in team play, the hero. Without teams the
    // target is hero 0.
    h->targetHero = GameInfoState.Teams ? r : 0;
    // Clears the pitch left by the somersault, so the bear stands upright.
    e->rs.angles.x = 0;
    engine_show(reflection(o), true);
    e->position.y = 0;
}

void aim(NasObject *o, HulkrimRecord *h, EngineRecord *e, HeroMotion *body)
{
    // Zeroing both velocity and target stops it dead; zeroing the target alone would let it slide
    // to a halt later.
    body->x_velocity = body->z_velocity = 0;
    body->x_target = body->z_target = 0;
    if (h->fireIn > 6) {
        if (h->beepTimer-- < 0) {
            play(SFX_BEEP, &e->position);
            // The timer must drop below zero before the next beep, so a value of 6 spaces the
            // beeps 8 frames apart, 4 gives 6 and 2 gives 4.
            h->beepTimer = polar_bear_beep(h->fireIn);
            h->beepCount++;
        }
    } else if (h->fireIn == 6) {
        play(SFX_FIRE, &e->position);
    }
    if (polar_boss_humans_out()) {
        h->state = BEAR_IDLE;
        label(o, h, 3);
        return;
    }
    if (const EngineRecord *t = hero_engine(h->targetHero))
        h->heading = polar_boss_direction(t->position, e->position);
    if (EngineRecord *m = h->missileInHand) {
        m->position = {e->position.x, e->position.y - MISSILE_RISE, e->position.z};
        m->rs.angles.y = e->rs.angles.y;
        m->rs.dirty = 1;
        engine_show(m, true);
    }
    // A quarter of the remaining angle a frame, slower than the half used in walking, so a moving
    // hero can stay ahead of the aim.
    turn_towards(e, h->heading, 4);
    if (h->fireIn-- >= 0)
        return;
    h->state = BEAR_RECOVER;
    if (NasObject *m = CreateNAS(e->position.x, e->position.y - MISSILE_RISE, e->position.z, POLAR_BEAR_MISSILE_TYPE,
                                 NAS_CREATE_DEFAULT))
        if (m->first_engine) {
            // The missile flies by its engine's yaw, which CreateNAS is not given, so it is set
            // here before the missile's first move. If creation fails, the bear simply carries on.
            m->first_engine->rs.angles.y = e->rs.angles.y;
            m->first_engine->rs.dirty = 1;
        }
    engine_show(h->missileInHand, false);
    body->x_target = body->z_target = 0;
    // From here fireIn counts down to the first charge instead of the shot.
    h->fireIn = 90;
    label(o, h, 0);
}

void hold(NasObject *o, HulkrimRecord *h, EngineRecord *e, HeroMotion *body)
{
    if (off_ice(e)) {
        h->state = BEAR_SINKING;
        play(SFX_SINK, &e->position);
        label(o, h, 4);
        return;
    }
    // The remaining steps still run this frame; walking starts on the next.
    if (!hero_off_ice(h->targetHero))
        h->state = BEAR_WALK;
    if (h->retarget-- < 0) { // every third frame, as the retarget
        h->retarget = 1;
        // Near the centre the bear eases to a stop and only records the hero's heading, without
        // turning. Farther out it turns and walks to the centre at 24 a frame.
        if (within({0, 0, 0}, e->position, CENTRE_REACH2)) {
            body->x_target = body->z_target = 0;
            if (const EngineRecord *t = hero_engine(h->targetHero))
                h->heading = polar_boss_direction(t->position, e->position);
        } else {
            h->heading = polar_boss_direction({0, 0, 0}, e->position);
            turn_towards(e, h->heading, 2);
            set_push(body, e->rs.angles.y, 3, 512);
        }
    }
    HulkrimEaseCam(body, &e->position);
}

} // namespace

// Mass grows by 8 per skill point with a floor of 16: skill 8 and below give 16, skill 10 gives
// 32.
int32_t polar_bear_mass(int32_t s)
{
    const int32_t m = 8 * s - 48;
    return m > 16 ? m : 16;
}

// The division truncates towards zero, making three steps over the 90-frame aim: 6 while fire_in
// is 56 or more, 4 from 55 to 26, and 2 from 25 down. At 55, -90 / 90 is -1, giving 4.
int32_t polar_bear_beep(int32_t fire_in) { return (3 * fire_in - 255) / 90 * 2 + 6; }

// Moves each velocity one step towards its target, then moves the position. The steps come from
// the body, so they must be set first; with zero steps the velocity never changes.
void HulkrimEaseCam(HeroMotion *body, LongVector *position)
{
    auto ease = [](int32_t &v, int32_t push, int32_t up, int32_t down) {
        // A non-zero target uses the up step even when the velocity has to fall to reach it; the
        // down step serves only for coming to rest. Clamping stops any overshoot: from 10 to a
        // target of 20 by 4 gives 14, 18, 20.
        const int32_t step = push != 0 ? up : down;
        if (v < push)
            v = v + step > push ? push : v + step;
        else if (v > push)
            v = v - step < push ? push : v - step;
    };
    ease(body->x_velocity, body->x_target, body->x_step_up, body->x_step_down);
    ease(body->z_velocity, body->z_target, body->z_step_up, body->z_step_down);
    polar_move_by(position->x, -(int64_t)body->x_velocity);
    polar_move_by(position->z, -(int64_t)body->z_velocity);
}

void InitHulkrim(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    HulkrimRecord *h = (HulkrimRecord *)AddExt(object, sizeof(HulkrimRecord), POLAR_EFFECT_EXT_TYPE);
    HeroMotion *body = (HeroMotion *)AddExt(object, sizeof(HeroMotion), POLAR_PUSH_EXT_TYPE);
    if (!e || !h || !body || !e->first_sub) {
        KillNAS(object);
        return;
    }
    // Clears everything after the extension header, which must be kept. The zeroed onCamera is
    // what lets cam_on() below add the marker.
    std::memset((uint8_t *)h + sizeof(NasExtension), 0, sizeof(HulkrimRecord) - sizeof(NasExtension));
    std::memset((uint8_t *)body + sizeof(NasExtension), 0, sizeof(HeroMotion) - sizeof(NasExtension));
    play(SFX_CRY + Random(2), &e->position);
    play(SFX_THROWN, &e->position);
    e->first_sub->model = &HeroModelBank[POLAR_BOSS_ENTRY];
    e->rs.scale = {BEAR_SCALE, BEAR_SCALE, BEAR_SCALE};
    e->rs.scale_on = 1;
    e->rs.dirty = 1;
    h->bearCam = CreateNAS(e->position.x, 0, e->position.z, POLAR_BEAR_CAM_TYPE, NAS_CREATE_DEFAULT);
    cam_on(h, 1);
    AddToGroup(&PolarBears, object);
    label(object, h, 0);
    h->state = BEAR_WAITING;
    // Bears gain speed at 4 a frame but lose it at 1, so they slide on after their push ends.
    body->x_step_up = body->z_step_up = 4;
    body->x_step_down = body->z_step_down = 1;
    body->mass = (int16_t)polar_bear_mass(skill());
    // Untouched while the bear waits and flies, so the aim gets the full 90.
    h->fireIn = 90;
    h->retarget = 0;
    h->heading = e->rs.angles.y & 4095;
    h->targetHero = 0;
    h->arc.gravity = 11;
    h->arc.horizontal_speed = 150;
    h->arc.landing_height = Heroes[0].model_engine ? Heroes[0].model_engine->position.y : 0;
    // Added ahead of the missile engine, because reflection() takes whichever engine comes second.
    if (EngineRecord *r = AddExtEngine(object, 2)) {
        if (SubObject *s = r->first_sub) {
            s->model = &HeroModelBank[POLAR_BOSS_ENTRY];
            s->frame = e->first_sub->frame;
            s->flags |= REFLECTION_FLAGS;
            s->cue = SHADE;
        }
        // Half a turn of pitch, which hangs the copy upside down beneath the bear.
        r->rs.angles.x = REFLECTION_PITCH;
        r->rs.scale = {BEAR_SCALE, BEAR_SCALE, BEAR_SCALE};
        r->rs.scale_on = 1;
        r->rs.dirty = 1;
        engine_show(r, false);
    }
    if (EngineRecord *m = AddExtEngine(object, 3)) {
        if (SubObject *s = m->first_sub) {
            s->model = &HeroModelBank[POLAR_BOSS_ENTRY];
            s->frame = PolarBearMissileFrame;
        }
        engine_show(m, false);
        h->missileInHand = m;
    }
    engine_show(e, false);
}

void PlotHulkrim(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    HulkrimRecord *h = bear_record(object);
    HeroMotion *body = (HeroMotion *)FindExtension(object, POLAR_PUSH_EXT_TYPE);
    if (!e || !h || !body)
        return;
    int32_t ended = 0;
    polar_anim_run(2, &h->cursor, &ended);
    // Done before the state's handler, so its off-ice test sees the pushed position.
    push_apart(object, e);
    switch (h->state) {
    case BEAR_WALK:
        walk(object, h, e, body, ended);
        break;
    case BEAR_CHARGE:
        charge(object, h, e, body, ended);
        break;
    // Lasts a single frame, then walking begins.
    case BEAR_RECOVER:
        h->state = BEAR_WALK;
        break;
    case BEAR_WAITING:
        wait_for_throw(object, h, e);
        break;
    case BEAR_FLYING:
        fly(object, h, e);
        break;
    case BEAR_AIMING:
        aim(object, h, e, body);
        break;
    case BEAR_HOLDING:
        hold(object, h, e, body);
        break;
    case BEAR_SINKING:
        if (e->first_sub) {
            e->first_sub->fixed_depth = (int16_t)(e->position.y < 1 ? 512 : 1024);
            e->first_sub->flags |= SUB_FIXED_DEPTH;
        }
        engine_show(reflection(object), false);
        if (ended) {
            // The object has been killed, so the reflection and camera updates below must be
            // skipped.
            end_bear(object, h);
            return;
        }
        break;
    case BEAR_IDLE:
        CameraMode = 0;
        break;
    case BEAR_IN_WATER:
        if (++h->smokeTimer % 2 == 0)
            CreateNAS(e->position.x, e->position.y, e->position.z, POLAR_SMOKE_TYPE, NAS_CREATE_DEFAULT);
        if (e->first_sub)
            e->first_sub->frame = PolarBearFlyingFrame;
        e->rs.angles.x = (int16_t)((e->rs.angles.x + 512) & 4095);
        e->rs.dirty = 1;
        // Takes the marker off the camera while the vertical speed is negative, as the bounce
        // leaves it, and puts it back once gravity has turned the speed.
        cam_on(h, h->arc.vertical_speed < 0 ? 0 : 1);
        if (ArcUpdate(&h->start, &h->target, &h->arc, &e->position)) {
            end_bear(object, h);
            return;
        }
        break;
    default:
        break;
    }
    if (EngineRecord *r = reflection(object)) {
        if (r->first_sub && e->first_sub)
            r->first_sub->frame = e->first_sub->frame;
        r->position = e->position;
        r->rs.angles.y = e->rs.angles.y;
        r->rs.dirty = 1;
    }
    // The marker follows across the floor at height 0, so the camera does not rise with the bear's
    // arc.
    if (NasObject *c = cam(h))
        if (c->first_engine)
            c->first_engine->position = {e->position.x, 0, e->position.z};
}

void InitPolarMissile(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    PolarMissileRecord *m = (PolarMissileRecord *)AddExt(object, sizeof(PolarMissileRecord), POLAR_EFFECT_EXT_TYPE);
    if (!e || !m || !e->first_sub) {
        KillNAS(object);
        return;
    }
    std::memset((uint8_t *)m + sizeof(NasExtension), 0, sizeof(PolarMissileRecord) - sizeof(NasExtension));
    m->slot = -1;
    // Takes the first free slot of four. With none free, slot stays -1 and the missile still
    // flies, merely unlisted.
    for (int32_t i = 0; i < 4 && m->slot < 0; i++)
        if (!PolarMissiles[i]) {
            PolarMissiles[i] = object;
            m->slot = i;
        }
    e->first_sub->model = &HeroModelBank[POLAR_BOSS_ENTRY];
    e->first_sub->frame = PolarBearMissileFrame;
    e->first_sub->flags |= SUB_FIXED_DEPTH;
    e->rs.order = ROT_ZYX;
    e->rs.dirty = 1;
    play(SFX_MISSILE, &e->position);
}

void PlotPolarMissile(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    PolarMissileRecord *m = (PolarMissileRecord *)FindExtension(object, POLAR_EFFECT_EXT_TYPE);
    if (!e || !m)
        return;
    // The track starts from the engine's position on the first update, not in the Init function.
    if (m->frames++ == 0)
        m->track = e->position;
    if (m->frames % 2 == 0)
        SpawnModelFx(0, &e->position, &HeroModelBank[POLAR_EFFECTS_ENTRY]);
    const int32_t yaw = e->rs.angles.y;
    // Only the track moves here; the engine follows once no hit is found, so on a hit the sound
    // and effect come from the previous frame's spot. A step of 140 is shorter than the hit reach
    // of 178.
    polar_move_by(m->track.x, -(int64_t)MISSILE_SPEED * table_sin(yaw) / 4096);
    polar_move_by(m->track.z, -(int64_t)MISSILE_SPEED * table_cos(yaw) / 4096);
    int32_t done = 0;
    for (int32_t hero = 0; hero < 2 && !done; hero++) {
        if (hero == 1 && !GameInfoState.Teams)
            break;
        const EngineRecord *t = hero_engine(hero);
        if (polar_boss_hero_out(hero) || !t || !within(t->position, m->track, MISSILE_REACH2))
            continue;
        // A hero already dazed is not dazed again, but still stops the missile.
        if (Heroes[hero].action != POLAR_ACT_DAZED)
            SetHeroAction(hero, POLAR_ACT_DAZED);
        play(SFX_DAZE, &e->position);
        done = 1;
    }
    if (!done) {
        e->position = m->track;
        // Ensures the squared distance fits the int32_t that int_sqrt takes; a missile farther out
        // than that ends here.
        if (within({0, 0, 0}, m->track, INT32_MAX)) {
            const int64_t d2 = (int64_t)m->track.x * m->track.x + (int64_t)m->track.z * m->track.z;
            if (int_sqrt((int32_t)d2) < ARENA_EDGE)
                return;
        }
    }
    SpawnModelFx(1, &e->position, &HeroModelBank[POLAR_EFFECTS_ENTRY]);
    // Frees the slot only if it still holds this missile, and does so before the kill, so the
    // table keeps no pointer to a dead object.
    if (m->slot >= 0 && m->slot < 4 && PolarMissiles[m->slot] == object)
        PolarMissiles[m->slot] = nullptr;
    KillNAS(object);
}

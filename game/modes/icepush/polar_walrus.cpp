// The floe creatures: the walrus (0x160C) that waits in the water, leaps onto the floe behind
// its fish (0x1610), looks round, slides off the far edge and dives, to come up next time on
// the other side; and a bear knocked off the floe, flying until it lands in the water (0x1611).
// The walrus is one of the bodies the heroes bump into (the PolarBears group, with a push
// body of its own) and the object the computer player watches (PolarProximity).
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/objects/naslist.h"
#include "game/hero/hero.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// The walrus runs as a state machine in PlotPolarWalrus: waiting, fish, leaping, flying, on the
// floe, sliding, diving, gone, and round again with the same object. WalrusState holds the rim
// angle it comes up at, shared with its fish and turned by half a circle after each dive.
// PolarBeamTimer is 1 from the fish's creation to the dive's end. The fish and the flying bear are
// objects of their own, moved along their arcs by ArcUpdate. All three keep their records under
// one extension type, so code must ask for the type that fits the object.
OVL_MODE(polar) int32_t WalrusState;
OVL_MODE(polar) NasObject *PolarProximity;

// Frame counts of the walrus's animations (its model set holds one figure).
const WalrusAnim WalrusAnims[5] = {
    {30, 0}, // WalrusFrames: the leap, which takes to the air at its frame 24
    {8, 1},  // WalrusSteps0: in the air until it lands
    {60, 0}, // WalrusSteps1: looking round on the floe
    {20, 1}, // WalrusSteps2: the slide (its flipper sounds at frames 7 and 13)
    {24, 0}, // WalrusSteps3: the dive
};

namespace {

constexpr uint16_t WALRUS_FRAME = 0x2001, FISH_FRAME = 0x2002;
constexpr int32_t WALRUS_HEIGHT = 1024, WALRUS_SCALE = 8000, WALRUS_MASS = 1024;
constexpr int32_t LEAP_DEPTH_FRAMES = 29, TAKE_OFF_FRAME = 24, SLIDE_LIMIT = 16, SLIDE_SOUND_FRAME = 30;
constexpr int32_t EDGE_PROBE = 128;
enum : int32_t {
    SFX_LEAP = 1139, SFX_DIVE = 1140, SFX_LAND = 1141, SFX_CALL = 1135, SFX_FLIP_A = 1142, SFX_FLIP_B = 1143,
    SFX_FISH = 1144, SFX_FISH_LAND = 1145, SFX_SLIDE = 1146,
};

// The cast is unchecked, as walrus, fish and flying bear share POLAR_EFFECT_EXT_TYPE; the caller
// has to know which object it holds. A null object gives null.
template <typename T>
T *record(NasObject *o)
{
    return o ? (T *)FindExtension(o, POLAR_EFFECT_EXT_TYPE) : nullptr;
}

void play(int32_t sound, const LongVector *at) { PlaySfx(sound, nullptr, at, 4096, 7680, 0); }

// The point r from the floe's centre at angle a, at height y.
LongVector on_ring(int32_t a, int32_t r, int32_t y)
{
    // Angle 0 lies toward +z and 1024 toward +x; at 1024 the sine is 4096 and the point is r from
    // the centre in x.
    return {PolarCentre.x + table_sin(a) * r / 4096, y, PolarCentre.z + table_cos(a) * r / 4096};
}

// The flag remembers whether the object is with the camera, so repeated calls with the same wish
// do nothing and AddCamera and RemoveCamera stay paired.
void set_camera(NasObject *o, int32_t &on, int32_t want)
{
    if (want && !on)
        AddCamera(o);
    else if (!want && on)
        RemoveCamera(o);
    on = want;
}

void set_depth(EngineRecord *e, int32_t depth)
{
    if (e->first_sub) {
        e->first_sub->fixed_depth = (int16_t)depth;
        e->first_sub->flags |= SUB_FIXED_DEPTH;
    }
}

void start_anim(WalrusRecord *w, int32_t anim)
{
    w->anim = anim;
    w->anim_frame = 0;
}

// One frame of the walrus's animation: 1 on the frame it ends.
int32_t run_anim(WalrusRecord *w)
{
    // An anim_frame of -1 marks an ended animation, which then returns 0 until start_anim is
    // called, so the end is reported once.
    if (w->anim < 0 || w->anim > WALRUS_STEPS3 || w->anim_frame < 0)
        return 0;
    const WalrusAnim &a = WalrusAnims[w->anim];
    // Counts before comparing: a 60 frame animation ends on its 60th call, and a looping one of 8
    // runs through 0 to 7.
    if (++w->anim_frame < a.frames)
        return 0;
    w->anim_frame = a.loops ? 0 : -1;
    return a.loops ? 0 : 1;
}

// The walrus put at the rim at angle a, hidden, facing away from the centre, its arc from
// there toward the landing point on its side.
void put_at_rim(NasObject *o, WalrusRecord *w, int32_t a)
{
    EngineRecord *e = o->first_engine;
    e->position = on_ring(a, WALRUS_RIM, WALRUS_HEIGHT);
    e->rs.angles.y = (int16_t)(a & 4095);
    e->rs.dirty = 1;
    e->flags &= ~ENG_VISIBLE;
    w->start = e->position;
    w->target = on_ring(a, WALRUS_LANDING, 0);
    // A used arc must be cleared, or the next leap would go on from the last one's progress.
    w->arc = {};
    w->arc.gravity = 16;
    w->arc.landing_height = 0;
    w->arc.horizontal_speed = 40;
}

// Without a beam record this is 0, and the walrus goes on waiting.
int32_t beam_free()
{
    const BeamRecord *b = polar_beam_record();
    return b && b->state == BEAM_ROAMING && b->victim < 0;
}

// The frame count restarts with the state; the slide sound and the leap's depth are timed by it.
void set_state(WalrusRecord *w, int32_t state)
{
    w->state = state;
    w->state_frames = 0;
}

} // namespace

// The walrus's object is given back to the pool when the arena is cleared: one whose object
// is no longer a live walrus is gone.
WalrusRecord *polar_walrus()
{
    NasObject *o = PolarProximity;
    // The update test catches a pool slot that is alive again as some other object.
    if (!o || !(o->status & NAS_ALIVE) || o->update != PlotPolarWalrus)
        return nullptr;
    return record<WalrusRecord>(o);
}

// Adds two extensions: the walrus's own record and a HeroMotion that serves as its push body. If
// either is missing the object is killed before it joins PolarBears or becomes PolarProximity.
void InitPolarWalrus(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    WalrusRecord *w = (WalrusRecord *)AddExt(object, sizeof(WalrusRecord), POLAR_EFFECT_EXT_TYPE);
    HeroMotion *body = (HeroMotion *)AddExt(object, sizeof(HeroMotion), POLAR_PUSH_EXT_TYPE);
    if (!e || !w || !body || !e->first_sub) {
        KillNAS(object);
        return;
    }
    // Clears all but the header, which belongs to the extension system and is needed to find the
    // record again.
    std::memset((uint8_t *)w + sizeof(NasExtension), 0, sizeof(WalrusRecord) - sizeof(NasExtension));
    std::memset((uint8_t *)body + sizeof(NasExtension), 0, sizeof(HeroMotion) - sizeof(NasExtension));
    body->mass = WALRUS_MASS;
    SubObject *s = e->first_sub;
    s->model = &HeroModelBank[POLAR_WALRUS_ENTRY];
    s->frame = WALRUS_FRAME;
    e->rs.scale = {WALRUS_SCALE, WALRUS_SCALE, WALRUS_SCALE};
    e->rs.scale_on = 1;
    put_at_rim(object, w, WalrusState);
    set_depth(e, 512);
    set_state(w, WALRUS_WAITING);
    // A draw of 3 makes 360 frames before the first leap.
    w->timer = 270 + 30 * Random(8);
    w->limit = SLIDE_LIMIT;
    start_anim(w, WALRUS_FRAMES);
    walrus_on_floe(object) = 0;
    AddToGroup(&PolarBears, object);
    PolarProximity = object;
}

void PlotPolarWalrus(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    WalrusRecord *w = record<WalrusRecord>(object);
    HeroMotion *body = (HeroMotion *)FindExtension(object, POLAR_PUSH_EXT_TYPE);
    if (!e || !w || !body)
        return;
    // Copied before the state runs, so the push cleared during the slide reaches the body on the
    // next frame.
    body->x_velocity = w->push_x;
    body->z_velocity = w->push_z;
    w->state_frames++;
    switch (w->state) {
    case WALRUS_WAITING:
        if (w->timer > 0)
            w->timer--;
        // The timer rests at 0 until the beam is free and PolarClock is 0, so a busy beam delays
        // the walrus without restarting its wait.
        if (w->timer <= 0 && beam_free() && !PolarClock) {
            w->fish = CreateNAS(e->position.x, e->position.y, e->position.z, POLAR_FISH_TYPE, NAS_CREATE_DEFAULT);
            set_state(w, WALRUS_FISH);
            w->timer = 90;
            PolarBeamTimer = 1;
        }
        break;
    case WALRUS_FISH:
        // Unlike the wait, this countdown stands still while PolarClock is set.
        if (!PolarClock)
            w->timer--;
        if (w->timer <= 0) {
            set_state(w, WALRUS_LEAPING);
            play(SFX_LEAP, &e->position);
            e->flags |= ENG_VISIBLE;
            set_camera(object, w->on_camera, 1);
        }
        break;
    case WALRUS_LEAPING:
        set_depth(e, w->state_frames <= LEAP_DEPTH_FRAMES ? 512 : 0);
        // The result can be ignored: the state changes at frame 24, before the 30 frame leap could
        // end.
        run_anim(w);
        ArcUpdate(&w->start, &w->target, &w->arc, &e->position);
        if (w->anim_frame >= TAKE_OFF_FRAME) {
            set_state(w, WALRUS_FLYING);
            start_anim(w, WALRUS_STEPS0);
        }
        break;
    case WALRUS_FLYING:
        run_anim(w);
        // Goes on with the arc begun in the leap; a nonzero result is the landing.
        if (ArcUpdate(&w->start, &w->target, &w->arc, &e->position)) {
            set_state(w, WALRUS_ON_FLOE);
            start_anim(w, WALRUS_STEPS1);
            play(SFX_LAND, &e->position);
            // Draws of 0 to 3 give 1135 to 1138, just below SFX_LEAP.
            play(SFX_CALL + Random(4), &e->position);
        }
        break;
    case WALRUS_ON_FLOE:
        e->flags |= ENG_VISIBLE;
        walrus_on_floe(object) = 1;
        if (run_anim(w)) {
            set_state(w, WALRUS_SLIDING);
            start_anim(w, WALRUS_STEPS2);
            w->slide = 0;
            w->limit = SLIDE_LIMIT;
            // Half a turn from the way it faces now; the slide eases toward this angle.
            w->goal = (e->rs.angles.y + 2048) & 4095;
            // The fish may be gone and its slot reused, so it is killed only if it is alive and
            // still updated as a fish.
            if (w->fish && (w->fish->status & NAS_ALIVE) && w->fish->update == PlotWalrusFish)
                KillNAS(w->fish);
            w->fish = nullptr;
        }
        break;
    case WALRUS_SLIDING: {
        run_anim(w);
        if (w->anim_frame == 7)
            play(SFX_FLIP_A, &e->position);
        if (w->anim_frame == 13)
            play(SFX_FLIP_B, &e->position);
        // Wraps the difference into -2048 to 2047 to turn the short way: from 4000 to a goal of
        // 100 it is 195, not -3900.
        const int32_t turn = ((w->goal - e->rs.angles.y + 2048) & 4095) - 2048;
        // A sixteenth of the rest each frame, -128 to 127, which just fits the int8_t. Below 16
        // the step is 0 and the turn stops there.
        e->rs.angles.y = (int16_t)((e->rs.angles.y + (int8_t)(turn / 16)) & 4095);
        e->rs.dirty = 1;
        // The slide gains 1 a frame up to 16.
        if (w->slide < w->limit)
            w->slide++;
        if (w->state_frames == SLIDE_SOUND_FRAME)
            play(SFX_SLIDE, &e->position);
        const int32_t yaw = e->rs.angles.y;
        polar_move_by(e->position.x, -((int64_t)w->slide * table_sin(yaw) / 4096));
        polar_move_by(e->position.z, -((int64_t)w->slide * table_cos(yaw) / 4096));
        w->push_x = w->push_z = 0;
        // The movement subtracts the sine and cosine while the probe adds them, so this point
        // trails 128 behind. The dive starts when CheckMelted gives 0 there.
        const LongVector probe = {e->position.x + table_sin(yaw) * EDGE_PROBE / 4096, e->position.y,
                                  e->position.z + table_cos(yaw) * EDGE_PROBE / 4096};
        if (!CheckMelted(&probe, 0)) {
            set_state(w, WALRUS_DIVING);
            start_anim(w, WALRUS_STEPS3);
            set_depth(e, 412);
            play(SFX_DIVE, &e->position);
        }
        break;
    }
    case WALRUS_DIVING:
        if (run_anim(w)) {
            set_state(w, WALRUS_GONE);
            PolarBeamTimer = 0;
        }
        break;
    // Lasts one frame and resets the walrus for the next round, with a new wait of at least 90
    // frames.
    case WALRUS_GONE:
        w->timer = 90 + Random(900);
        set_state(w, WALRUS_WAITING);
        walrus_on_floe(object) = 0;
        put_at_rim(object, w, WalrusState + 2048);
        set_depth(e, 512);
        // Wrapped to 4095, so 3000 becomes 952. The next fish reads this angle when it is created,
        // which keeps it on the walrus's side.
        WalrusState = (WalrusState + 2048) & 4095;
        start_anim(w, WALRUS_FRAMES);
        set_camera(object, w->on_camera, 0);
        break;
    default:
        break;
    }
    // While PolarClock is set the camera lets go of the walrus in any state.
    if (PolarClock)
        set_camera(object, w->on_camera, 0);
}

void InitWalrusFish(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    FishRecord *f = (FishRecord *)AddExt(object, sizeof(FishRecord), POLAR_EFFECT_EXT_TYPE);
    if (!e || !f || !e->first_sub) {
        KillNAS(object);
        return;
    }
    std::memset((uint8_t *)f + sizeof(NasExtension), 0, sizeof(FishRecord) - sizeof(NasExtension));
    SubObject *s = e->first_sub;
    s->model = &HeroModelBank[POLAR_WALRUS_ENTRY];
    s->frame = FISH_FRAME;
    set_depth(e, 512);
    // Replaces the position given at creation. Start, target, gravity and speed match put_at_rim,
    // so the walrus later follows the fish's path.
    e->position = on_ring(WalrusState, WALRUS_RIM, WALRUS_HEIGHT);
    e->rs.scale = {WALRUS_SCALE, WALRUS_SCALE, WALRUS_SCALE};
    e->rs.scale_on = 1;
    e->rs.dirty = 1;
    f->start = e->position;
    f->target = on_ring(WalrusState, WALRUS_LANDING, 0);
    f->arc.gravity = 16;
    f->arc.horizontal_speed = 40;
    f->arc.landing_height = 0;
    f->spin = 128;
    e->flags |= ENG_VISIBLE;
    play(SFX_FISH, &e->position);
}

void PlotWalrusFish(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    FishRecord *f = record<FishRecord>(object);
    if (!e || !f)
        return;
    f->frames++;
    e->rs.angles.y = (int16_t)((e->rs.angles.y + f->spin) & 4095);
    e->rs.angles.x = (int16_t)((e->rs.angles.x + 256) & 4095);
    e->rs.dirty = 1;
    // State 2 means landed; until then the arc moves the fish and the slide below is not reached.
    if (f->state != 2) {
        if (f->frames >= 15)
            set_depth(e, 0);
        if (ArcUpdate(&f->start, &f->target, &f->arc, &e->position)) {
            f->state = 2;
            // The arc's last speed carries over, so the fish slides on in the direction it flew.
            f->vx = f->arc.speed_x;
            f->vz = f->arc.speed_z;
            play(SFX_FISH_LAND, &e->position);
        }
        return;
    }
    polar_move_by(e->position.x, f->vx);
    polar_move_by(e->position.z, f->vz);
    // Loses 1 a frame toward 0 from either side and stops there without changing sign: -3 takes
    // three frames.
    f->vx += f->vx > 0 ? -1 : f->vx < 0 ? 1 : 0;
    f->vz += f->vz > 0 ? -1 : f->vz < 0 ? 1 : 0;
    // Halving brings the spin from 128 to 0 in eight frames. The tilt, raised by 256 and then
    // halved each frame, settles near 256.
    f->spin /= 2;
    e->rs.angles.x = (int16_t)(e->rs.angles.x / 2);
}

void InitBearDeath(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    BearDeathRecord *b = (BearDeathRecord *)AddExt(object, sizeof(BearDeathRecord), POLAR_EFFECT_EXT_TYPE);
    if (!e || !b || !e->first_sub) {
        KillNAS(object);
        return;
    }
    std::memset((uint8_t *)b + sizeof(NasExtension), 0, sizeof(BearDeathRecord) - sizeof(NasExtension));
    e->first_sub->flags |= SUB_FIXED_DEPTH;
    // Placeholders until polar_bear_death writes the real points after creation.
    b->start = b->target = e->position;
    b->arc.gravity = 2;
    b->arc.landing_height = 256;
    b->arc.horizontal_speed = 50;
    b->smoke = 5;
    e->flags |= ENG_VISIBLE;
    set_camera(object, b->on_camera, 1);
}

void PlotBearDeath(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    BearDeathRecord *b = record<BearDeathRecord>(object);
    if (!e || !b)
        return;
    b->frames++;
    e->rs.angles.x = (int16_t)((e->rs.angles.x + 256) & 4095);
    e->rs.dirty = 1;
    // y grows downward, so a positive speed means the bear is past the top of its arc and falling.
    if (b->arc.started && b->arc.vertical_speed > 0)
        set_depth(e, 512);
    // The camera follows the bear for its first 30 frames only.
    if (b->frames == 31)
        set_camera(object, b->on_camera, 0);
    // The first puff comes on frame 5, later ones after a random gap of at least one frame.
    if (--b->smoke <= 0) {
        CreateNAS(e->position.x, e->position.y, e->position.z, POLAR_SMOKE_TYPE, NAS_CREATE_DEFAULT);
        b->smoke = 1 + Random(7);
    }
    if (ArcUpdate(&b->start, &b->target, &b->arc, &e->position))
        KillNAS(object);
}

// Start and target are set after CreateNAS, since InitBearDeath fills both with the spawn point.
// Returns null if there is no object or no record.
NasObject *polar_bear_death(const LongVector &start, const LongVector &target, uint16_t frame)
{
    NasObject *o = CreateNAS(start.x, start.y, start.z, POLAR_BEAR_DEATH_TYPE, NAS_CREATE_DEFAULT);
    BearDeathRecord *b = record<BearDeathRecord>(o);
    if (!b)
        return nullptr;
    b->start = start;
    b->target = target;
    if (SubObject *s = o->first_engine->first_sub)
        s->frame = frame;
    return o;
}

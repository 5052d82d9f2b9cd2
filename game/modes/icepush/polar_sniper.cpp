// The sniper rifle (object type 0x1623) the boss drops onto the floe after a wave of bears:
// it falls and bounces, turns on the ice and vanishes after 150 frames unless hero 0 (or, failing
// it, hero 1) comes within 384. Taken up, the camera looks through binoculars at the boss, the
// heroes stand still, and the shooter moves a crosshair with the direction buttons and fires
// one missile; 60 frames after the shot (270 after taking it up at the latest) the view comes
// back and the boss goes on.
#include <initializer_list>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar_sniper.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "render/wide/wide.h"
#include "sound/sound.h"

// Control runs through PlotSniper, which asks the boss hook for its pointers, stamps
// PolarSniperNas and PolarSniperSeen, and hands the frame to lie or aim by the record's state.
// take_up is the one step from lying to aiming: it saves the camera's distance in the record, and
// aim puts it back before ending the rifle. Both handlers return 1 once end_rifle has killed the
// object, and the caller must then leave it alone. The drawables made in InitSniper may be null,
// so their users test them first.
OVL_MODE(polar) NasObject *PolarSniperNas;
OVL_MODE(polar) int32_t PolarSniperSeen;
OVL_MODE(polar) PolarSniperHooksRecord PolarSniperHooks;

namespace {

constexpr uint16_t RIFLE_FRAME = 0x2006, VIEW_FRAME = 0x2018, CROSSHAIR_FRAME = 0x2019;
constexpr int32_t RIFLE_SCALE = 6192, GRAVITY = 8, TURN = 64, LIFE = 150;
// This is 384 * 384, since near compares squared distances and needs no root.
constexpr int64_t REACH_SQ = 147456; // within 384
constexpr uint32_t VIEW_FLAGS = 0x22000000u, REFLECTION_FLAGS = 0x40008021u;
// The depth offsets as the drawables' 16-bit words hold them.
constexpr int16_t VIEW_DEPTH = (int16_t)64000, CROSSHAIR_DEPTH = (int16_t)64524;
constexpr int32_t VIEW_DISTANCE = 6784, VIEW_RAISE = 1536, AIM_RAISE = 1792, AIM_NEAR = 768;
// A shot moves the held counter to FIRED_AT, and 270 - 210 leaves the 60 frames the view stays on.
constexpr int32_t FIRED_AT = 210, HELD_END = 270, CAM_STEP = 65, CAM_LIMIT = 4096;
// At STEP_UP the crosshair needs 17 frames from rest to full speed (16 * 12 = 192, then capped at
// 196); at STEP_DOWN it coasts for 196 frames.
constexpr int32_t AIM_SPEED = 196, STEP_UP = 12, STEP_DOWN = 1;
constexpr uint32_t PAD_FIRE = 0x8000; // the pad's PAD_UP, PAD_RIGHT, PAD_DOWN, PAD_LEFT steer the crosshair
constexpr int32_t SFX_GONE = 1085, SFX_TAKE = 575, SFX_VIEW = 576;

bool out(int32_t h) { return (Heroes[h].status & HERO_OUT) != 0; }
int32_t abs32(int32_t v) { return v < 0 ? -v : v; }

// Gives the rifle one more engine, hidden and placed at the first engine. The flags are or-ed in,
// so those the sub-object already has survive. A null return is not fatal to the rifle; it goes on
// without that drawable.
EngineRecord *drawable(NasObject *o, DbaseEntry *model, uint16_t frame, uint32_t flags, int16_t depth)
{
    EngineRecord *d = AddExtEngine(o, 2);
    if (!d || !d->first_sub || o->error)
        return nullptr;
    d->first_sub->model = model;
    d->first_sub->frame = frame;
    d->first_sub->flags |= flags;
    d->first_sub->fixed_depth = depth;
    d->position = o->first_engine->position;
    engine_show(d, false);
    return d;
}

// Covers hero 0, and hero 1 too when Teams is set. Heroes who are out are skipped, so neither
// their action nor their drawables change.
void hold_heroes(int32_t action, bool shown)
{
    const int32_t last = GameInfoState.Teams ? 1 : 0;
    for (int32_t h = 0; h <= last; h++) {
        if (out(h))
            continue;
        SetHeroAction(h, action);
        if (EngineRecord *s = Heroes[h].shadow_engine)
            engine_show(s, shown);
        // Shadows follow shown both ways, but models are only switched on here; the call from
        // take_up leaves them as they are.
        if (EngineRecord *m = Heroes[h].model_engine; m && shown)
            engine_show(m, true);
    }
}

// Common end for a rifle that timed out and one that was used. KillNAS comes last because the
// steps before it still read the object and its engine.
void end_rifle(NasObject *o, const PolarSniperBoss &boss)
{
    if (boss.speed)
        *boss.speed = 12;
    if (EngineRecord *e = o->first_engine; e && e->sound_voice)
        StopSfx((SfxInstance *)e->sound_voice);
    // The pointer is cleared only if it names this rifle, so one belonging to another object
    // stays.
    if (PolarSniperNas == o)
        PolarSniperNas = nullptr;
    KillNAS(o);
}

// Measures in x and z alone, so the hero's height has no say. A hero without a model engine is out
// of reach, and so is one at exactly 384.
bool near(int32_t h, const LongVector &at)
{
    EngineRecord *e = Heroes[h].model_engine;
    if (!e)
        return false;
    // Widening before the subtraction keeps the differences and their squares from overflowing 32
    // bits.
    const int64_t dx = (int64_t)e->position.x - at.x, dz = (int64_t)e->position.z - at.z;
    return dx * dx + dz * dz < REACH_SQ;
}

// The camera must be placed first, because the view and crosshair copy its position, and the old
// distance must be saved before VIEW_DISTANCE overwrites it.
void take_up(NasObject *o, SniperRecord *r, const PolarSniperBoss &boss, int32_t shooter)
{
    EngineRecord *e = o->first_engine;
    CameraRecord &c = MainCamera;
    // The binoculars look at the point 256 below the boss: its x and z as well as its height.
    // Left where the level's camera looked (the floe's middle), the crosshair would stand 7000
    // and more short of the boss, and the missile, which leaves from 768 in front of the eye
    // through the crosshair, would reach the boss's depth at twice the crosshair's offset.
    if (boss.machine && boss.machine->first_engine) {
        const LongVector &b = boss.machine->first_engine->position;
        c.position = {b.x, b.y, b.z};
        polar_move_by(c.position.y, 256);
    }
    CameraMode = 0;
    r->savedDistance = c.distance;
    c.distance = VIEW_DISTANCE;
    c.view_x = 220;
    c.view_y = 0;
    engine_show(e, false);
    for (EngineRecord *d : {r->view, r->crosshair})
        if (d) {
            d->position = {c.position.x, c.position.y - VIEW_RAISE, c.position.z};
            engine_show(d, true);
        }
    // Both are offsets from the camera: aim puts the crosshair at x - 1500 and at y + 1024 -
    // VIEW_RAISE, which is 512 above the camera's point.
    r->aimX = -1500;
    r->aimY = 1024;
    r->state = SNIPER_AIMING;
    PlaySfx(SFX_TAKE, nullptr, &e->position, 4096, 7680, 0);
    // The voice is kept in the first engine so that end_rifle can stop it; the sound before it
    // passes no place for a handle.
    PlaySfx(SFX_VIEW, (SfxInstance **)&e->sound_voice, &e->position, 4096, 7680, 0);
    hold_heroes(POLAR_ACT_WEIGHT, false);
    r->shooter = shooter;
}

// Lying on the floe; 1 once the rifle has ended.
int32_t lie(NasObject *o, SniperRecord *r, const PolarSniperBoss &boss)
{
    EngineRecord *e = o->first_engine;
    // y grows downward, so gravity adds to the speed. After the third landing this block is
    // skipped and the rifle stays at its height.
    if (r->bounces <= 2) {
        polar_move_by(e->position.y, r->vSpeed);
        r->vSpeed += r->gravity;
        if (e->position.y >= -31) {
            // The lift mirrors small overshoots and caps large ones: y = -10 becomes -10 - 42 =
            // -52, while y = 40 becomes 32.
            polar_move_by(e->position.y, -abs32(e->position.y - 32));
            r->bounces++;
            // Half the speed is turned upward: a landing at 80 leaves at -40.
            r->vSpeed = -(r->vSpeed / 2);
        }
    }
    // 64 of 4096 a frame is one full turn in 64 frames.
    e->rs.angles.y = (int16_t)((e->rs.angles.y + TURN) & 4095);
    e->rs.dirty = 1;
    // Frames spent falling count too, and the test comes before the heroes' reach, so a hero
    // arriving on frame 150 is too late. The effect and sound read the position, so they precede
    // end_rifle.
    if (++r->lying == LIFE) {
        SpawnModelFx(1, &e->position, &HeroModelBank[POLAR_BOSS_SET_ENTRY]);
        PlaySfx(SFX_GONE, nullptr, &e->position, 4096, 7680, 0);
        end_rifle(o, boss);
        return 1;
    }
    // One landing is enough: the rifle can be taken while it still bounces. Hero 0 is asked first
    // and wins if both are near.
    if (r->bounces < 1)
        return 0;
    if (near(0, e->position))
        take_up(o, r, boss, 0);
    else if (near(1, e->position))
        take_up(o, r, boss, 1);
    return 0;
}

// Aiming; 1 once the rifle has ended.
int32_t aim(NasObject *o, SniperRecord *r, const PolarSniperBoss &boss)
{
    CameraRecord &c = MainCamera;
    r->held++;
    // The camera's x as this frame found it; the view takes this value, so a CAM_STEP made below
    // reaches it on the next frame.
    const int32_t cx = c.position.x;
    if (r->view)
        r->view->position.x = cx;
    // Keeps the index within the four pads and heroes.
    const int32_t s = r->shooter >= 0 && r->shooter < 4 ? r->shooter : 0;
    polar_sniper_aim(Pads[s].game_held, &r->hTarget, &r->vTarget);
    // After the shot the camera and crosshair stand still and only held counts on.
    if (!r->fired) {
        r->hVelocity = polar_sniper_ease(r->hVelocity, r->hTarget, r->hUp, r->hDown);
        r->vVelocity = polar_sniper_ease(r->vVelocity, r->vTarget, r->vUp, r->vDown);
        // Left and up give positive targets, so subtracting moves the crosshair toward lower x and
        // lower y, which is upward.
        r->aimX -= r->hVelocity;
        r->aimY -= r->vVelocity;
        const int32_t hx = r->crosshair ? r->crosshair->position.x : cx;
        const int32_t hy = r->crosshair ? r->crosshair->position.y : c.position.y;
        // Both measure the crosshair where the last frame left it, so it may pass a limit by one
        // frame's step before it is stopped.
        const int64_t across = (int64_t)cx - hx, up = (int64_t)c.position.y - hy;
        // Past the side limit the camera pans instead. With hVelocity -196 aimX has just gained
        // 196, and this takes it off again. As the crosshair rides with the camera, the pan goes
        // on with the buttons released until it is steered back or CAM_LIMIT is reached.
        if (across <= -1793) {
            c.position.x = cx + CAM_STEP;
            r->aimX -= abs32(r->hVelocity);
            r->hVelocity = 0;
        } else if (across > 1792) {
            c.position.x = cx - CAM_STEP;
            r->aimX += abs32(r->hVelocity);
            r->hVelocity = 0;
        }
        // Height has limits but no pan: the step just made is undone and the speed dropped, with
        // the crosshair held roughly 400 to 2800 above the camera's point.
        if (up > 2800) {
            r->aimY += abs32(r->vVelocity);
            r->vVelocity = 0;
        } else if (up <= 399) {
            r->aimY -= abs32(r->vVelocity);
            r->vVelocity = 0;
        }
        // Clamped before the crosshair is placed, so the crosshair is offset from the final camera
        // position.
        c.position.x = c.position.x < -CAM_LIMIT ? -CAM_LIMIT : c.position.x > CAM_LIMIT ? CAM_LIMIT : c.position.x;
        if (r->crosshair) {
            r->crosshair->position.x = c.position.x;
            polar_move_by(r->crosshair->position.x, r->aimX);
            r->crosshair->position.y = c.position.y;
            polar_move_by(r->crosshair->position.y, (int64_t)r->aimY - VIEW_RAISE);
        }
        if (Pads[s].game_pressed & PAD_FIRE) {
            r->fired = 1;
            // Presses at frame 100 and at frame 269 both leave 60 more frames. This stands before
            // the end test, so a press on frame 270 still fires.
            r->held = FIRED_AT;
            EngineRecord *he = Heroes[s].model_engine;
            const LongVector from = he ? he->position : o->first_engine->position;
            NasObject *m = CreateNAS(from.x, from.y, from.z, POLAR_SNIPER_MISSILE_TYPE, NAS_CREATE_DEFAULT);
            // The aim is written after CreateNAS because InitSniperMissile clears the record and
            // sets both aims to the spawn point. If no missile can be made, the shot is spent all
            // the same.
            SniperMissileRecord *mr = m ? (SniperMissileRecord *)FindExtension(m, POLAR_SNIPER_EXT_TYPE) : nullptr;
            if (mr && m->first_engine) {
                mr->aimStart = r->crosshair ? r->crosshair->position : from;
                // With distance 6784 this lies 6016 in front of the crosshair's plane in z. The
                // missile starts here and flies toward aimStart.
                mr->aimEnd = {c.position.x, c.position.y - AIM_RAISE, c.position.z - c.distance + AIM_NEAR};
                m->first_engine->position = mr->aimEnd;
            }
        }
    }
    // Undoes take_up: distance, heroes and CameraMode go back before end_rifle kills the object.
    // The camera's x and z go to 0 and its y is left alone.
    if (r->held >= HELD_END) {
        c.position.x = c.position.z = 0;
        c.distance = r->savedDistance;
        hold_heroes(POLAR_ACT_IDLE, true);
        CameraMode = 1;
        end_rifle(o, boss);
        return 1;
    }
    return 0;
}

} // namespace

// Opposite buttons do not cancel: right wins over left and down over up, each giving -196.
void polar_sniper_aim(int32_t held, int32_t *h_target, int32_t *v_target)
{
    int32_t h = 0, v = 0;
    if (held & PAD_LEFT)
        h = AIM_SPEED;
    if (held & PAD_RIGHT)
        h = -AIM_SPEED;
    if (held & PAD_UP)
        v = (held & PAD_DOWN) ? -AIM_SPEED : AIM_SPEED;
    else if (held & PAD_DOWN)
        v = -AIM_SPEED;
    *h_target = h;
    *v_target = v;
}

// Moves by one step and stops at the target without passing it. A reversal from 196 to -196 has a
// nonzero target, so it uses up: 392 at 12 a frame takes 33 frames. The steps must not be
// negative.
int32_t polar_sniper_ease(int32_t velocity, int32_t target, int32_t up, int32_t down)
{
    const int32_t step = target != 0 ? up : down;
    if (velocity < target)
        return velocity + step > target ? target : velocity + step;
    if (velocity > target)
        return velocity - step < target ? target : velocity - step;
    return velocity;
}

// InitSniper installs this as the view's render callback. The side covers come after the
// sub-objects are drawn and are left out while the view is hidden.
void render_binoculars(EngineRecord *drawable)
{
    eng_render_subs(drawable);
    if ((drawable->flags & ENG_VISIBLE) && drawable->first_sub && (drawable->first_sub->flags & SUB_VISIBLE))
        wide_scenery_cover_sides();
}

// Builds the record and drawables. If the extension, engine or sub-object is missing the object is
// killed at once, so later code can count on all three.
void InitSniper(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    SniperRecord *r = (SniperRecord *)AddExt(object, sizeof(SniperRecord), POLAR_SNIPER_EXT_TYPE);
    if (!e || !r || !e->first_sub) {
        KillNAS(object);
        return;
    }
    // The header belongs to the extension system and is carried over the clear, since PlotSniper
    // finds the record through FindExtension.
    const NasExtension h = r->header;
    *r = {};
    r->header = h;
    DbaseEntry *set = &HeroModelBank[POLAR_BOSS_SET_ENTRY];
    e->first_sub->model = set;
    e->first_sub->frame = RIFLE_FRAME;
    e->rs.scale = {RIFLE_SCALE, RIFLE_SCALE, RIFLE_SCALE};
    e->rs.scale_on = 1;
    e->rs.dirty = 1;
    e->flags |= ENG_VISIBLE;
    DbaseEntry *scene = MapScene ? MapScene->entry : nullptr;
    r->view = drawable(object, scene, VIEW_FRAME, VIEW_FLAGS, VIEW_DEPTH);
    if (r->view)
        r->view->render = render_binoculars;
    r->crosshair = drawable(object, scene, CROSSHAIR_FRAME, VIEW_FLAGS, CROSSHAIR_DEPTH);
    r->reflection = drawable(object, set, RIFLE_FRAME, REFLECTION_FLAGS, 0);
    if (r->reflection) {
        // Half of 4096 about x turns the copy upside down; PlotSniper updates only its yaw and
        // position.
        r->reflection->rs.angles.x = -2048;
        r->reflection->rs.scale = {RIFLE_SCALE, RIFLE_SCALE, RIFLE_SCALE};
        r->reflection->rs.scale_on = 1;
        r->reflection->rs.dirty = 1;
        r->reflection->first_sub->cue = 3072;
    }
    r->state = SNIPER_LYING;
    r->hUp = r->vUp = STEP_UP;
    r->hDown = r->vDown = STEP_DOWN;
    r->gravity = GRAVITY;
    r->shooter = 0;
}

// Without a boss the frame is skipped whole: the lying and held counters stop and PolarSniperSeen
// is not stamped.
void PlotSniper(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    SniperRecord *r = (SniperRecord *)FindExtension(object, POLAR_SNIPER_EXT_TYPE);
    PolarSniperBoss boss{};
    if (!e || !r || !PolarSniperHooks.boss || !PolarSniperHooks.boss(&boss))
        return;
    PolarSniperNas = object;
    PolarSniperSeen = FrameCount;
    if (r->state == SNIPER_LYING ? lie(object, r, boss) : aim(object, r, boss))
        return;
    if (r->reflection) {
        // Mirrors the height about y = 32, the lowest point lie allows: a rifle at -68 is
        // reflected at 132.
        r->reflection->position = {e->position.x, 64 - e->position.y, e->position.z};
        r->reflection->rs.angles.y = e->rs.angles.y;
        r->reflection->rs.dirty = 1;
    }
}

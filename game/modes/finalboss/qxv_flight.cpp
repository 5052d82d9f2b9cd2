// The flight phase: the heroes fly forward (positive z) through the course of the map scene,
// steer left and right, climb and dive and fire pairs of lasers, and are hurt by the course's
// asteroids, big mines and spinners. Its hero hooks, the actions 47 to 50, the dummy cameras
// (0x1C03), the lasers (0x1C07), the boss that rides ahead (0x1C02), the course update and
// the end marker's exit sequence that switches the level to the ball phase.
#include <cstdio>
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/pause/pause.h"
#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/level/levelfx.h"
#include "game/level/loading.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/modes/finalboss/k7z.h"
#include "game/objects/collide.h"
#include "game/level/effects.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/finalboss/finalboss_premap.inc"

// Each frame QXVPreMoveHero turns the pad into target speeds and angles, and QXVMoveHero eases the
// velocities toward those targets, moves the craft and clamps it to the course. The hero actions
// add firing, hits, death and victory on top, changing from one to another through SetHeroAction.
// QXVInit must run before QXVUpdate, whose first call swaps the heroes' cameras for dummies that
// follow them. QXVSpeedScale and QXVBossHitTimer steer both heroes at once: the first scales their
// speeds, the second takes the controls away. Per-hero words are indexed by hero number.
OVL_MODE(k7z) int16_t K7ZBallPhase;
OVL_MODE(k7z) int32_t QXVStarted, QXVBossDead;
OVL_MODE(k7z) NasObject *K7ZBossNas;
OVL_MODE(k7z) int32_t QXVSpeedScale, QXVAsteroidTimer, QXVHeroesDown, QXVHeroesAlive, QXVBossHitTimer;
OVL_MODE(k7z) int32_t QXVHeroSteer[4];
// Not one word per hero: exit_formation keeps its decided flag, its left and right hero and its
// off flag in these four.
OVL_MODE(k7z) int32_t QXVHeroTilt[4];
OVL_MODE(k7z) int32_t QXVHeroVelY[4], QXVHeroTargetY[4]; // the flight's y velocities (the motion record has x and z)
OVL_MODE(k7z) NasObject *QXVCameraNas, *QXVCameraNasB, *QXVLasers;

namespace {

constexpr int32_t FLY_Y = -1152, SEQ_FLY = 34;
constexpr int32_t SFX_TAKEOFF = 695;
const int16_t LaserSfxA[4] = {683, 684, 685, 686};
const int16_t LaserSfxB[4] = {687, 688, 689, 690};


// The step depends on the target, not on the direction of travel: up applies toward any non-zero
// target, down only toward zero. With 16 and 1, a speed goes from 0 to 284 in 18 frames but takes
// 284 frames to coast back to 0. The step never overshoots.
int32_t approach(int32_t v, int32_t target, int32_t up, int32_t down)
{
    const int32_t step = target != 0 ? up : down;
    if (v < target)
        return v + step > target ? target : v + step;
    if (v > target)
        return v - step < target ? target : v - step;
    return v;
}


// After the boss's end every hero climbs away and glides sideways: in team play, while both
// fly, the hero with the smaller x to the left (-770) and the other to the right (+770), else
// to the middle; the formation is chosen on the first such frame.
void exit_formation(int32_t hero, EngineRecord *e)
{
    // Both decided and off latch until QXVResetHeroes clears them, so the sides do not swap when
    // the heroes cross, and a hero lost before the choice rules the formation out for good.
    int32_t &decided = QXVHeroTilt[0], &left = QXVHeroTilt[1], &right = QXVHeroTilt[2], &off = QXVHeroTilt[3];
    if (!k7z_teams()) {
        // Covers a 32nd of the remaining way each frame. The division truncates, so the glide
        // stops once less than 32 units remain.
        e->position.x += (0 - e->position.x) / 32;
        return;
    }
    if (!decided && !off) {
        EngineRecord *a = Heroes[0].model_engine, *b = Heroes[1].model_engine;
        if (!a || !b || (Heroes[0].status & HERO_OUT) || (Heroes[1].status & HERO_OUT)) {
            off = 1;
        } else {
            // These hold hero numbers, not positions; on equal x hero 0 goes left.
            left = a->position.x <= b->position.x ? 0 : 1;
            right = 1 - left;
            decided = 1;
        }
    }
    if (off) {
        e->position.x += (0 - e->position.x) / 32;
        return;
    }
    if (Heroes[hero].status & HERO_OUT)
        return;
    // The factor is 1 after QXVResetHeroes; at 0 both heroes would glide to the middle instead.
    const int32_t to = (hero == left ? -770 : hero == right ? 770 : 0) * QXVHeroesAlive;
    e->position.x += (to - e->position.x) / 32;
}

} // namespace

// The demo's pause bit does not count as a pause here.
bool qxv_level_running() { return (GameInfoState.PauseBits & ~(uint32_t)PAUSE_DEMO) == 0; }
int32_t qxv_kind(const SubObject *s) { return k7z_sub_id(s) & 0xff; }
int32_t qxv_special(const SubObject *s) { return k7z_sub_group(s) & 0xff; }

// Hero 1 stands in only in team play once hero 0 is out. It is returned even if hero 1 is out too,
// so callers still have to check the model.
int32_t qxv_reference_hero() { return (Heroes[0].status & HERO_OUT) && k7z_teams() ? 1 : 0; }

bool qxv_heroes_gone()
{
    const bool out0 = (Heroes[0].status & HERO_OUT) != 0;
    return k7z_teams() ? out0 && (Heroes[1].status & HERO_OUT) : out0;
}

// Falls in a straight line between the two ends: t = 10 gives 230, t = 20 gives 230 - 1790 / 20 =
// 141 and t = 29 gives 60. Within that range the product is 0 to 3401, so the 16-bit cast cannot
// wrap.
int32_t qxv_damage_big(int32_t t)
{
    if (t < 10)
        return 230;
    if (t > 29)
        return 51;
    return 230 - (int32_t)((uint16_t)(t * 179 - 1790) / 20);
}

// The division truncates, so the range is 57 down to 12.
int32_t qxv_damage_small(int32_t t) { return qxv_damage_big(t) / 4; }

void QXVResetHeroes()
{
    QXVHeroesDown = 0;
    for (int32_t &w : QXVHeroTilt)
        w = 0;
    for (int32_t h = 0; h < 2; h++)
        if (EngineRecord *e = Heroes[h].model_engine)
            e->position.y = FLY_Y;
    QXVHeroesAlive = 1;
    for (int32_t h = 0; h < 4; h++)
        QXVHeroVelY[h] = QXVHeroTargetY[h] = 0;
}

void QXVInitHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !e->first_sub)
        return;
    // This and the craft's model are set for unused heroes too; the check below then hides them
    // and returns before they get a collision box or an action.
    K7ZHeroPlaced[hero] = 15;
    e->first_sub->model = &HeroModelBank[K7ZModelSet];
    e->first_sub->frame = K7ZCraftFrame;
    if (hero >= 2 || (hero == 1 && !k7z_teams())) {
        e->flags &= ~ENG_VISIBLE;
        return;
    }
    e->rs.scale = {4609, 4609, 4609};
    e->rs.scale_on = 1;
    FetchDefaultColBox(e, 0x50);
    SetHeroAction(hero, QXV_ACT_FLY);
    e->position.y = FLY_Y;
    // The reset covers both heroes and all four velocity words, so it is tied to hero 0 and runs
    // once per set-up.
    if (hero == 0)
        QXVResetHeroes();
}

// Changes nothing; the flight's limits on x and y are the clamps in QXVMoveHero.
int32_t QXV_KeepInBounds(EngineRecord *) { return 0; }

void QXVHeroFacing(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || !h.motion)
        return;
    EngineRecord *e = h.model_engine;
    e->rs.angles.y = (int16_t)((e->rs.angles.y + angle_diff(e->rs.angles.y & 0xfff, h.motion->direction & 0xfff) / 4) & 0xfff);
}

void QXVPreMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    if (!m || !e)
        return;
    Pad &pad = Pads[hero];
    // Clearing the pad here stops the steering below and also the firing in QXVHeroFly, which
    // reads the same pressed word.
    if (h.hold_timer != 0) {
        pad.hero_held = 0;
        pad.game_pressed = 0;
    }
    // Angles run 4096 to a turn and 2048 faces forward, so left and right turn the nose 384 either
    // way. All targets start from zero, so a released pad lets the craft level out and coast.
    m->direction = 2048;
    m->x_target = m->z_target = 0;
    QXVHeroTargetY[hero & 3] = 0;
    QXVHeroSteer[hero & 3] = 0;
    const uint32_t held = (uint32_t)pad.hero_held;
    if (((pad.status & PAD_CONNECTED) || (h.ai && h.ai->drive)) && (held & 0x80f0)) {
        if (held & PAD_LEFT)
            m->direction = 1664;
        else if (held & PAD_RIGHT)
            m->direction = 2432;
        // Down is the climb, as on a flight stick: a pitch of 384 gives a negative y speed, and
        // negative y is up. Down wins if both are held.
        if (held & PAD_DOWN)
            QXVHeroSteer[hero & 3] = 384;
        else if (held & PAD_UP)
            QXVHeroSteer[hero & 3] = -384;
    }
    int32_t y_target = 0;
    if (qxv_level_running()) {
        const int32_t s = QXVSpeedScale;
        // Sideways speed follows the current yaw, not the pad, so it builds as the nose swings
        // round. At yaw 1664 and scale 256 the cosine is about -2275, which gives about -284, a
        // little more than the forward speed.
        m->x_target = (s * table_cos(e->rs.angles.y + 1024)) / 2048;
        y_target = (s * table_cos(e->rs.angles.x + 1024)) / 2048;
        if (QXVBossHitTimer) {
            m->direction = 2048;
            m->x_target = 0;
            y_target = 0;
            m->z_target = 0;
            QXVHeroSteer[hero & 3] = 0;
            // The height is moved directly, past the velocities. Its goal lies just inside the
            // -2816 limit of QXVMoveHero, so the climb never meets the clamp.
            e->position.y += (-2800 - e->position.y) / 32;
            exit_formation(hero, e);
        } else {
            m->z_target = s;
        }
    }
    QXVHeroTargetY[hero & 3] = y_target;
    // Takes the shorter way round, from -2048 to 2047. With the angle at 4000 and a steer of -384
    // the result is -288, toward 3712, rather than most of a turn the other way.
    const int32_t pitch = ((QXVHeroSteer[hero & 3] - e->rs.angles.x + 2048) & 0xfff) - 2048;
    e->rs.angles.x = (int16_t)((e->rs.angles.x + pitch / 8) & 0xfff);
    e->rs.angles.y = (int16_t)((e->rs.angles.y + angle_diff(e->rs.angles.y & 0xfff, m->direction) / 4) & 0xfff);
    e->rs.dirty = 1;
    // QXVMoveHero passes the same 16 and 1 as plain numbers and does not read these fields, so a
    // change of easing has to be made there as well.
    m->x_step_up = m->z_step_up = 16;
    m->x_step_down = m->z_step_down = 1;
}

void QXVMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    if (!m || !e)
        return;
    m->x_velocity = approach(m->x_velocity, m->x_target, 16, 1);
    int32_t &vy = QXVHeroVelY[hero & 3];
    vy = approach(vy, QXVHeroTargetY[hero & 3], 16, 1);
    m->z_velocity = approach(m->z_velocity, m->z_target, 16, 1);
    // A winner's velocities still run down, but the craft stays where it is for the victory.
    if (!(h.status & HERO_WINNER)) {
        e->position.x += m->x_velocity;
        e->position.y += vy;
        e->position.z += m->z_velocity;
    }
    // The speed is dropped along with the position, so a craft that turns away from the limit does
    // not first have to use up speed pointing into it.
    if (e->position.y < -2816 || e->position.y > 0) {
        e->position.y = e->position.y < -2816 ? -2816 : 0;
        vy = 0;
    }
    if (e->position.x < -2560 || e->position.x > 2560) {
        e->position.x = e->position.x < -2560 ? -2560 : 2560;
        m->x_velocity = 0;
    }
    // Taken after the clamp, so it reads 0 for a craft just stopped at the side.
    K7ZHeroSpeed[hero & 3] = (int16_t)m->x_velocity;
    if (!QXVHeroesDown && k7z_teams())
        QXVHeroCollide(hero);
}

// Runs after hero k has moved, and pushes only hero k away, in x and y. Forward speed and z are
// left alone, so a bump does not hold either craft back.
void QXVHeroCollide(int32_t k)
{
    EngineRecord *e = Heroes[k].model_engine;
    HeroMotion *m = Heroes[k].motion;
    if (!e || !m || k > 3)
        return;
    for (int32_t o = 0; o < 4; o++) {
        EngineRecord *oe = Heroes[o].model_engine;
        HeroMotion *om = Heroes[o].motion;
        if (o == k || !oe || !om || !k7z_in_play(o))
            continue;
        // The squares are summed in 64 bits and capped before the root, since a wrapped sum could
        // make distant heroes look close.
        const int64_t dx = (int64_t)oe->position.x - e->position.x, dy = (int64_t)oe->position.y - e->position.y,
                      dz = (int64_t)oe->position.z - e->position.z;
        const int64_t sq = dx * dx + dy * dy + dz * dz;
        const int32_t d = int_sqrt(sq > INT32_MAX ? INT32_MAX : (int32_t)sq) >> 6;
        if (d > 767)
            continue;
        // The old speeds are copied first because each new one needs both. Each hero takes three
        // quarters of the other's speed: 200 against 0 becomes 50 and 150, and the sum is kept.
        const int32_t kx = m->x_velocity, ox = om->x_velocity, ky = QXVHeroVelY[k], oy = QXVHeroVelY[o];
        om->x_velocity = (ox + 3 * kx) / 4;
        m->x_velocity = (3 * ox + kx) / 4;
        QXVHeroVelY[o] = (oy + 3 * ky) / 4;
        QXVHeroVelY[k] = (3 * oy + ky) / 4;
        const int32_t a = get_angle((int32_t)dx, (int32_t)dy) & 0xfff;
        // At d = 700 the push is 72. Aiming for 772 against a contact limit of 767 leaves a small
        // gap, so a pair level in z does not touch again at once.
        e->position.x -= ((772 - d) * table_sin(a)) >> 12;
        e->position.y -= ((772 - d) * table_cos(a)) >> 12;
    }
}

void QXVInit()
{
    QXVInitAsteroids();
    QXVUpdateAsteroids();
    // The speed streaks: a weather object that takes the level's effect and no other.
    if (NasObject *w = CreateNAS(0, 0, 0, WEATHER_TYPE, NAS_CREATE_DEFAULT))
        w->general[2].l = 1;
    QXVSpeedScale = 256;
    QXVBossDead = 0;
    QXVBossHitTimer = 0;
    QXVStarted = 0;
    // From here QXVInitCamera draws each frame, in place of whatever hook was set.
    RenderHook = QXVInitCamera;
    QXVLasers = nullptr;
    if (MapScene)
        SetupSceneMarks(MapScene->entry);
}

void QXVUpdate()
{
    GameInfo &g = GameInfoState;
    if (g.ExitFlags & 1)
        g.CreditsSeen = 0;
    if (g.CheatFlags & K7Z_END_FIGHT)
        BossState.status |= K7Z_FIGHT_OVER;
    // Runs once, even while paused. The flag is set whether or not the cameras could be created,
    // so a failure is not tried again.
    if (!QXVStarted) {
        QXVCameraNas = CreateNAS(0, FLY_Y, 0, QXV_CAMERA_TYPE, NAS_CREATE_DEFAULT);
        if (QXVCameraNas) {
            // The hero this camera follows, read by PlotDummyCamera.
            QXVCameraNas->general[1].i[0] = 0;
            AddCamera(QXVCameraNas);
        }
        if (k7z_teams()) {
            QXVCameraNasB = CreateNAS(0, FLY_Y, 0, QXV_CAMERA_TYPE, NAS_CREATE_DEFAULT);
            if (QXVCameraNasB) {
                QXVCameraNasB->general[1].i[0] = 1;
                AddCamera(QXVCameraNasB);
            }
        }
        for (int32_t h = 0; h < 2; h++)
            if (Heroes[h].object)
                RemoveCamera(Heroes[h].object);
        QXVStarted = 1;
    }
    if (qxv_level_running())
        QXVUpdateAsteroids();
}

// Also entered after a survived hit, so it leaves position, velocities and the craft's frame alone
// and the flight carries on.
void SetQXVHeroFly(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    SetHeroSeq(hero, SEQ_FLY);
    k7z_lean_snap(hero);
    if (h.motion) {
        h.motion->x_step_up = h.motion->z_step_up = 16;
        h.motion->x_step_down = h.motion->z_step_down = 1;
    }
    if (h.object)
        h.object->spare = 0;
}

void QXVHeroFly(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    e->rs.dirty = 1;
    k7z_lean_step(hero);
    // The craft's take-off: its frame counts up through the mesh frames, with its sound on the
    // way.
    if (SubObject *craft = e->first_sub; craft && craft->frame >= K7ZCraftFrame && craft->frame < K7ZCraftLastFrame) {
        craft->frame++;
        // Tested right after the count, so the sound plays once as the frame passes this value;
        // coming back from a hit does not replay it.
        if (craft->frame == 16391)
            PlaySfx(SFX_TAKEOFF, nullptr, &e->position, 4096, 7680, 0);
    }
    if ((Pads[hero].game_pressed & PAD_SQUARE) && !QXVBossDead) {
        const int32_t yaw = e->rs.angles.y & 0xfff;
        // An offset at right angles to the heading. At yaw 2048 it is -412 in x and 0 in z, so the
        // first laser starts on the left and the second on the right.
        const int32_t ox = (table_cos(yaw) * 103) / 1024, oz = (-table_sin(yaw) * 103) / 1024;
        for (int32_t k = 0; k < 2; k++) {
            const int32_t side = k == 0 ? 1 : -1;
            NasObject *o = CreateNAS(e->position.x + side * ox, e->position.y + 128, e->position.z + side * oz,
                                     QXV_LASER_TYPE, NAS_CREATE_DEFAULT);
            if (o && o->first_engine) {
                // The half turn is needed because lasers move along their yaw's sine and cosine,
                // while a hero at 2048 flies toward positive z. The 16 either side makes the pair
                // converge: each drifts about 25 a frame inward, nearly closing its 412 within its
                // 16 frames.
                o->first_engine->rs.angles.y = (int16_t)((yaw + (k == 0 ? 2064 : 2032)) & 0xfff);
                o->first_engine->rs.angles.x = e->rs.angles.x;
                o->general[1].i[0] = hero;
            }
        }
        if (hero == 0)
            PlaySfx(LaserSfxA[Random(4)], nullptr, &e->position, 4096, 7680, 0);
        else
            PlaySfx(LaserSfxB[Random(4)], nullptr, &e->position, 4096, 7680, 0);
    }
    if ((h.status & HERO_WINNER) && h.action != QXV_ACT_WINNER)
        SetHeroAction(hero, QXV_ACT_WINNER);
}

void SetQXVHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    pad_rumble_small(hero, 10);
    pad_rumble_big(hero, 10, 255);
    h.status |= 0xa000;
    NasObject *cam = hero == 0 ? QXVCameraNas : QXVCameraNasB;
    if (cam)
        RemoveCamera(cam);
    // The wreck, drawn at a fixed depth in front of what it lies among.
    EngineRecord *e = h.model_engine;
    NasObject *wreck = e ? SpawnModelFx(QXV_FX_WRECK, &e->position, &HeroModelBank[K7ZModelSet]) : nullptr;
    EngineRecord *w = wreck ? wreck->first_engine : nullptr;
    // Bounds the walk to 64 sub-objects, whatever the length of the chain.
    int32_t guard = 0;
    for (SubObject *s = w ? w->first_sub : nullptr; s && guard < 64; s = s->next, guard++) {
        s->flags |= SUB_FIXED_DEPTH;
        s->fixed_depth = -512;
    }
}

void QXVHeroDead(int32_t) {}

void SetQXVHeroHit(int32_t hero)
{
    if (const EngineRecord *e = Heroes[hero].model_engine)
        qxv_smoke_at(e->position.x, e->position.y, e->position.z + 1024);
    pad_rumble_small(hero, 10);
    pad_rumble_big(hero, 10, 255);
}

// Decides on the first frame after the hit: any health left returns to flying, otherwise it is
// brought up to 0, for instance from -17, and the hero dies.
void QXVHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.health > 0) {
        SetHeroAction(hero, QXV_ACT_FLY);
        return;
    }
    h.health = 0;
    SetHeroAction(hero, QXV_ACT_DEAD);
}

void SetQXVHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    RequestHeroAnim(hero, 0);
    StartHeroVictory(hero);
    if (EngineRecord *e = h.model_engine) {
        e->rs.angles.z = 0;
        e->rs.angles.x = 0;
        e->rs.angles.y = 2048;
        e->rs.dirty = 1;
    }
    // Shared by both heroes, so the other craft also loses its drive and coasts down by 1 a frame.
    QXVSpeedScale = 0;
}

void QXVHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    CheckHeroAnim(hero);
    // Set again every frame because QXVPreMoveHero keeps turning the craft toward the pad's
    // direction.
    if (EngineRecord *e = h.model_engine)
        e->rs.angles.y = 2048;
    if (h.motion)
        h.motion->direction = 2048;
    if (UpdateHeroVictory(hero))
        FinishLevel();
}

void InitDummyCamera(NasObject *o)
{
    if (o->first_engine)
        o->first_engine->position.y = FLY_Y;
}

// Copies the hero's framing and position, but stops rising at -2304 while the craft can reach
// -2816, so at the top the craft climbs above the camera's point. Without a hero model the camera
// stays where it last was.
void PlotDummyCamera(NasObject *o)
{
    const int32_t hero = o->general[1].i[0] & 1;
    HeroSlot &h = Heroes[hero];
    if (!o->first_engine || !h.model_engine)
        return;
    if (h.object) {
        o->frame_half_width = h.object->frame_half_width;
        o->frame_height = h.object->frame_height;
        o->frame_lead = h.object->frame_lead;
    }
    LongVector p = h.model_engine->position;
    if (p.y < -2304)
        p.y = -2304;
    o->first_engine->position = p;
}

void InitLaserShoot(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    e->first_sub->model = &HeroModelBank[K7ZModelSet];
    // A first frame only: QXVHeroFly stores the owner after CreateNAS returns, and PlotLaserShoot
    // then picks that hero's frame.
    e->first_sub->frame = K7ZLaserFrames[0];
    e->rs.order = ROT_ZYX;
    o->general[1].i[1] = 0;
    AddToGroup(&QXVLasers, o);
}

void PlotLaserShoot(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e)
        return;
    const int32_t yaw = e->rs.angles.y & 0xfff, pitch = e->rs.angles.x & 0xfff;
    // A laser covers 1024 units a frame over the ground; pitch adds height without shortening
    // that.
    e->position.x += table_sin(yaw) / 4;
    e->position.z += table_cos(yaw) / 4;
    e->position.y -= table_sin(pitch) / 4;
    e->rs.dirty = 1;
    if (e->first_sub)
        e->first_sub->frame = K7ZLaserFrames[o->general[1].i[0] & 1];
    if (K7ZBossNas && K7ZBossNas->first_engine) {
        const LongVector &b = K7ZBossNas->first_engine->position;
        const int64_t dx = (int64_t)b.x - e->position.x, dy = (int64_t)b.y - e->position.y,
                      dz = (int64_t)b.z - e->position.z;
        // The limit is one below 768 squared, so a hit means closer than 768. The sphere is 1536
        // across, wider than one frame's step of 1024, so a shot through its middle does not skip
        // a still boss.
        if (dx * dx + dy * dy + dz * dz <= 0x8ffff) {
            // It bursts on the boss, which takes no harm from it.
            const LongVector at = e->position;
            SpawnModelFx(QXV_FX_LASER, &at, &HeroModelBank[K7ZModelSet]);
            // Comes before KillNAS because it is given the laser's own position.
            PlaySfx(691 + Random(4), nullptr, &e->position, 4096, 7680, 0);
            KillNAS(o);
            return;
        }
    }
    // Ends on the 16th frame, a reach of about 16384 units.
    if (++o->general[1].i[1] >= 16)
        KillNAS(o);
}

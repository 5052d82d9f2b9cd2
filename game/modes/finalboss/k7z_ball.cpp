// The ball phase's balls (0x1B01): served from the heroes' corners toward the boss, they hop,
// bounce off the pillars, the side walls, the heroes, the boss and each other, and score when
// they cross a goal line. The missiles (0x1B02 rising out of a raised slot, 0x1B03 riding a
// slot until the boss launches it), the explosion (0x1B04), the missiles' hit test and the
// heroes' and the boss's contact with the balls.
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/finalboss/k7z.h"
#include "game/modes/shared/mode_body.h"
#include "game/modes/shared/mode_roll.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/finalboss/finalboss_premap.inc"

// Moves the balls, missiles and blasts and settles what they hit. A ball first moves along its
// heading and then acts on its state, going from waiting through served, launched, airborne and
// rolling to out, where score() charges a side and ends it. Bounces take their surface from the
// arena's bound tests. Missiles take height and aim from K7ZSlots and look for victims with
// K7ZMissileHitTest. The solids list ties it together: balls join it at set-up, and the ball, hero
// and missile contact tests walk it.
const LongVector K7ZBallStarts[2] = {{-2048, -32, -2048}, {2048, -32, -2048}};
// One row per frame; the row of zeros ends the blast.
const int16_t K7ZExplodeScales[6][3] = {{20480, 20480, 20480}, {16384, 8192, 16384}, {6144, 4096, 6144},
                                        {2048, 2560, 2048},    {512, 512, 512},       {0, 0, 0}};

namespace {

// y grows downward, so a ball at rest has its position REST less than the floor's y.
constexpr int32_t PARKED = 8192, REST = 96, OUT_LINE = 2816, MISSILE_END = -4352;
constexpr int32_t SFX_SERVE = 1440, SFX_BALLS = 1408;
const int16_t LandSfx[4] = {1421, 1422, 1423, 1424};
const int16_t BounceSfx[6] = {1415, 1416, 1417, 1418, 1419, 1420};
const int16_t ContactSfx[4] = {1404, 1405, 1406, 1407};
const int16_t LaunchSfx[4] = {675, 676, 677, 678};
const int16_t MissileHitSfx[4] = {679, 680, 681, 682};
const int16_t ExplodeSfx[4] = {683, 684, 685, 686};

void set_frame(EngineRecord *e, uint16_t frame)
{
    if (e && e->first_sub) {
        e->first_sub->model = &HeroModelBank[K7ZModelSet];
        e->first_sub->frame = frame;
    }
}

void approach_target(MotionRecord *m)
{
    // Clamped at the target from both sides. A launched ball at 48 with a gain of 4 and a target
    // of 80 gets there in 8 frames; one kicked above its target loses 1 per frame.
    if (m->h_speed < m->h_top) {
        m->h_speed = (int16_t)(m->h_speed + m->h_accel > m->h_top ? m->h_top : m->h_speed + m->h_accel);
    } else if (m->h_speed > m->h_top) {
        m->h_speed = (int16_t)(m->h_speed - m->h_drag < m->h_top ? m->h_top : m->h_speed - m->h_drag);
    }
}

int32_t floor_under(EngineRecord *e)
{
    // The contour comes back as an offset from the engine's own y; where there is none the level's
    // flat floor stands in.
    const int32_t c = ApplyContour(e);
    return c == CONTOUR_NONE ? World_floor_level : e->position.y - c;
}

// A hero loses health to a goal or a missile (not below 0); its hurt countdown grows by one.
void harm(int32_t hero, int32_t amount)
{
    if ((GameInfoState.CheatFlags & K7Z_NO_HARM) || !k7z_in_play(hero))
        return;
    HeroSlot &h = Heroes[hero];
    h.health = (int16_t)(h.health - amount < 0 ? 0 : h.health - amount);
    h.stun_timer = (int16_t)(h.stun_timer + 1);
}

// The out test of the bounce step: the side crossed, or 99 none.
int32_t out_side(const EngineRecord *e)
{
    // The number tells score() who pays: 0 the heroes, 3 the boss, -1 nobody. The sides are tested
    // first, so a ball out at a corner costs nobody health.
    if (std::abs(e->position.x) > OUT_LINE)
        return -1;
    if (e->position.z > OUT_LINE)
        return 3;
    if (e->position.z < -OUT_LINE)
        return 0;
    return 99;
}

void bounce(ObjectData *d, MotionRecord *m, EngineRecord *e, int32_t rolling)
{
    const int32_t n = K7Z_BA_BounceOnBounds(e, k7z_heading(m));
    if (n == -1)
        return;
    k7z_heading(m) = (int16_t)k7z_reflect(k7z_heading(m), n, rolling);
    k7z_guard(d) = 0;
    PlaySfx(BounceSfx[Random(6)], nullptr, &e->position, 4096, 7680, 0);
}

void serve(ObjectData *d, MotionRecord *m, EngineRecord *e, NasObject *o)
{
    const GameInfo &g = GameInfoState;
    // While the level holds its objects the ball waits hidden, far off and without speed, and
    // tries again next frame.
    if ((g.PauseBits & K7Z_HOLD) || (g.ExitFlags & 0x1000)) {
        e->position = {PARKED, PARKED, PARKED};
        engine_show(e, false);
        m->h_speed = m->h_accel = m->h_drag = 0;
        return;
    }
    const int32_t i = Random(2);
    // The corner drawn is still busy; a new draw is made next frame. The 31 frames set below are
    // counted down by K7ZUpdateSlots and keep two balls from leaving one corner together.
    if (K7ZSlotRecs[i].serve_timer != 0)
        return;
    e->position = K7ZBallStarts[i];
    K7ZSlotRecs[i].serve_timer = 31;
    k7z_timer(d) = 15;
    d->state = K7Z_BALL_SERVED;
    // K7ZBossAimDelay counts the ordinary serves left before a special ball. A skill of 32 or more
    // reloads it with 6, so six ordinary balls follow and the seventh is special; a skill of 0
    // reloads it with 38.
    if (K7ZBossAimDelay == 0) {
        const int32_t s = AiPlayerSkill[K7Z_BOSS][0];
        K7ZBossAimDelay = (int16_t)(38 - (s < 32 ? s : 32));
        set_frame(e, K7ZSpecialFrame);
        d->kind = K7Z_SPECIAL_BALL;
    } else {
        K7ZBossAimDelay--;
    }
    (void)o;
}

void launch(ObjectData *d, MotionRecord *m, EngineRecord *e, NasObject *o)
{
    if (k7z_timer(d) > 0) {
        k7z_timer(d)--;
        return;
    }
    engine_show(e, true);
    engine_show(e->next_engine, true);
    int32_t a = 0;
    if (EngineRecord *b = Heroes[K7Z_BOSS].model_engine)
        a = get_angle(e->position.x - b->position.x, e->position.z - b->position.z) & 0xfff;
    k7z_heading(m) = (int16_t)a;
    // Kept as a second copy, which PlotK7ZBall puts back into the heading once the ball is clear
    // of the pillar it started in.
    k7z_heading2(m) = (int16_t)a;
    m->h_accel = 4;
    m->h_drag = 1;
    k7z_guard(d) = 20;
    PlaySfx(SFX_SERVE, nullptr, &e->position, 4096, 7680, 0);
    e->position.y = World_floor_level - 256;
    // The rise slows by 6 per frame: steps of 42, 36, 30 and so on down to 0 lift the ball 168 in
    // 8 frames before air_step turns it round.
    m->v_speed = 48;
    m->v_accel = 0;
    m->v_decel = 6;
    m->v_top = 96;
    m->rising = 255;
    m->h_speed = 48;
    m->h_top = 80;
    d->hero = -1;
    d->state = K7Z_BALL_LAUNCH;
    (void)o;
}

void roll_step(ObjectData *d, MotionRecord *m, EngineRecord *e, int32_t from_air)
{
    bounce(d, m, e, !from_air);
    const int32_t side = out_side(e);
    if (side != 99) {
        d->hero = (int16_t)side;
        k7z_timer(d) = 4;
        // A ball crossing a line in mid-hop is just marked with the side; it goes out when it is
        // rolling and still beyond the line.
        if (!from_air)
            d->state = K7Z_BALL_OUT;
    }
    if (!from_air)
        e->position.y = floor_under(e) - REST;
}

void air_step(ObjectData *d, MotionRecord *m, EngineRecord *e, NasObject *o)
{
    int32_t v = m->v_speed + m->v_accel - m->v_decel;
    v = v < 0 ? 0 : v > m->v_top ? m->v_top : v;
    m->v_speed = (int16_t)v;
    if (m->rising) {
        e->position.y -= v;
        // At the top the slowing becomes the fall's gain (and back at the landing): handed
        // the other way, as the rules have it, both words would be 0 from the top on and the
        // ball would hang in the air for ever, flying on over every wall and line.
        if (v == 0) {
            m->v_accel = m->v_decel;
            m->v_decel = 0;
            m->rising = 0;
        }
        return;
    }
    e->position.y += v;
    // Lowered by REST so that the contour test sees the ball's underside; both ways out below take
    // it off again.
    e->position.y += REST;
    if (ApplyContourMoved(e)) {
        if (!k7z_landed(d) && !o->general[2].i[0]) {
            PlaySfx(LandSfx[Random(4)], nullptr, &e->position, 4096, 7680, 0);
            o->general[2].i[0] = 1;
        }
        k7z_landed(d) = 1;
        // A quarter of the landing speed goes into the next hop: landing at 60 hops at 15, landing
        // at 12 leaves 3, which is under 8, and the ball rolls from then on.
        m->v_speed = (int16_t)(m->v_speed / 4);
        m->v_decel = m->v_accel;
        m->v_accel = 0;
        m->rising = 255;
        if (m->v_speed < 8)
            d->state = K7Z_BALL_ROLL;
    }
    if (k7z_landed(d)) {
        roll_step(d, m, e, 1);
        e->position.y -= REST;
        return;
    }
    e->position.y -= REST;
}

// A ball out over a line: its effect, then the ball is ended.
void score(NasObject *o, ObjectData *d, EngineRecord *e)
{
    // A special ball blows up over whichever line it crosses and costs neither side health here.
    if (d->kind == K7Z_SPECIAL_BALL) {
        CreateNAS(e->position.x, e->position.y - 128, e->position.z, K7Z_EXPLODE_TYPE, NAS_CREATE_DEFAULT);
        PlaySfx(ExplodeSfx[Random(4)], nullptr, &e->position, 4096, 7680, 0);
    } else if (d->hero == 0) {
        K7ZSpawnExplosion(e->position.x, e->position.y, e->position.z, -1);
        // Both heroes are charged; harm() passes over one who isn't in play.
        harm(0, 16);
        harm(1, 16);
    } else if (d->hero == 3) {
        SpawnModelFx(0, &e->position, &HeroModelBank[K7ZModelSet]);
        PlaySfx(MissileHitSfx[Random(4)], nullptr, &e->position, 4096, 7680, 0);
        BossState.health = (int16_t)(BossState.health - 32);
        // Each ball takes 32. A remainder of 1 counts as beaten too, so 33 is used up by a single
        // ball.
        if (BossState.health <= 1) {
            BossState.health = 0;
            Heroes[K7Z_BOSS].attack_cooldown = 30;
            BossState.status |= K7Z_BEATEN;
        }
    }
    KillNAS(o);
}

// y (relative to the box's owner) strictly inside the box's height widened by the margin.
bool in_height(int32_t ry, const CollisionBox *b, int32_t margin)
{
    const int32_t lo = b->top < b->bottom ? b->top : b->bottom, hi = b->top < b->bottom ? b->bottom : b->top;
    return ry > lo - margin && ry < hi + margin;
}

} // namespace

MotionRecord *k7z_motion(NasObject *o)
{
    // Null without a motion record, so callers have to check the result.
    return o && (o->status & NAS_HAS_MOTION) ? (MotionRecord *)FindExtension(o, EXT_MOTION) : nullptr;
}

// These return references into the object's general words, so a caller can also set the slot and
// the launch through them.
int32_t &k7z_missile_slot(NasObject *o) { return o->general[1].i[0]; }
int32_t &k7z_missile_launched(NasObject *o) { return o->general[1].i[1]; }

int32_t k7z_reflect(int32_t heading, int32_t n, int32_t rolling)
{
    const int32_t h = heading & 0xfff;
    const int32_t off = angle_diff_abs(n, h);
    // Mirrors the heading about n, the heading that leads off the surface. For a rolling ball with
    // n 1024 and heading 3172 the gap is 1948, so the heading is reversed to 1124; d is then -100
    // and the ball leaves at 924.
    const bool turn = rolling ? off > 512 : off < 512;
    const int32_t h2 = turn ? (h ^ 0x800) : h;
    int32_t d = angle_diff(h2 & 0xfff, n);
    // A near head-on hit is turned 8 to 23 units aside, so a ball can't shuttle for ever along one
    // line between two surfaces.
    if (d > -8 && d < 8)
        d = 8 + Random(16);
    return (n + d) & 0xfff;
}

void InitK7ZBall(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    e->first_sub->flags |= SUB_FIXED_DEPTH;
    engine_show(e, false);
    ObjectData *d = AddObject(o);
    o->data_ext = d;
    MotionRecord *m = AddMotion(o);
    EngineRecord *shadow = AddExtEngine(o, 2);
    // Any of the records may fail to come; the ball is given up before it joins the lists, as
    // later code relies on all of them.
    if (!d || !m || !shadow || o->error) {
        KillNAS(o);
        return;
    }
    LinkObject(o);
    AddSolid(o, NAS_SOLID_BITS);
    d->kind = K7Z_NORMAL_BALL;
    d->state = K7Z_BALL_WAIT;
    d->hero = -1;
    e->rs.order = ROT_ZYX;
    set_frame(e, K7ZBallFrame);
    FetchDefaultColBox(e, 0x40);
    // K7ZBallMaster counts this list, so a ball holds its place in the allowance from here on,
    // even while it waits to be served.
    AddToGroup(&K7ZHeadOfBalls, o);
    set_frame(shadow, K7ZBallShadow);
    shadow->flags |= 0x22000021u;
    if (shadow->first_sub)
        shadow->first_sub->flags |= 0x22000021u;
    engine_show(shadow, false);
    o->general[2].i[0] = 0;
}

void PlotK7ZBall(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    ObjectData *d = k7z_data(o);
    MotionRecord *m = k7z_motion(o);
    if (!e || !d || !m)
        return;
    const LongVector before = e->position;
    // K7ZHeroBallCollision needs the place before the move to tell which side of the hero the ball
    // came from.
    o->general[0].i[0] = before.x;
    o->general[0].i[1] = before.z;
    approach_target(m);
    e->position.x -= (m->h_speed * table_sin(k7z_heading(m))) >> 12;
    e->position.z -= (m->h_speed * table_cos(k7z_heading(m))) >> 12;
    if (k7z_guard(d) > 0)
        k7z_guard(d)--;
    switch (d->state) {
    case K7Z_BALL_WAIT:
        serve(d, m, e, o);
        return;
    case K7Z_BALL_SERVED:
        launch(d, m, e, o);
        return;
    case K7Z_BALL_LAUNCH:
        // Still over the starting pillar or outside the launch square: the bound test answers 1
        // and the ball stays in this state while it flies.
        if (!K7Z_BA_TestLaunchBounds(e)) {
            k7z_heading(m) = k7z_heading2(m);
            k7z_heading2(m) = 0;
            d->state = K7Z_BALL_AIR;
        }
        air_step(d, m, e, o);
        break;
    case K7Z_BALL_AIR:
        air_step(d, m, e, o);
        break;
    case K7Z_BALL_ROLL:
        roll_step(d, m, e, 0);
        break;
    case K7Z_BALL_OUT:
        // score() kills the object, so nothing below may touch it.
        score(o, d, e);
        return;
    default:
        d->state = K7Z_BALL_ROLL;
        break;
    }
    const int32_t dx = e->position.x - before.x, dz = e->position.z - before.z;
    mode_roll_turn(e, dx, dz);
    // Pushing comes after the roll, so being shoved aside doesn't spin the ball, and before the
    // shadow, which has to lie under the final place.
    TestK7ZObjectObstacles(e, o);
    if (EngineRecord *s = e->next_engine) {
        s->position.x = e->position.x;
        s->position.z = e->position.z;
        s->position.y = floor_under(e);
    }
}

int32_t TestK7ZObjectObstacles(EngineRecord *e, NasObject *ball)
{
    const CollisionBox *bb = FindCollisionBox(e, 0x40);
    if (!bb)
        return 0;
    MotionRecord *m = k7z_motion(ball);
    int32_t found = 0, guard = 0;
    for (NasObject *o = HeadOfSolids; o && guard < 4096; o = o->solid_next, guard++) {
        if (o == ball || !(o->flags & NAS_PUSHING) || !o->first_engine)
            continue;
        EngineRecord *oe = o->first_engine;
        const CollisionBox *ob = FindCollisionBox(oe, 0x40);
        if (!ob)
            continue;
        const int32_t btop = e->position.y + bb->top, bbot = e->position.y + bb->bottom;
        const int32_t otop = oe->position.y + ob->top, obot = oe->position.y + ob->bottom;
        if (!(bbot > otop && obot > btop))
            continue;
        const int32_t r = bb->radius + ob->radius;
        const int32_t g = mode_xz_distance((int64_t)e->position.x - oe->position.x, (int64_t)e->position.z - oe->position.z);
        if (g >= r)
            continue;
        found = 1;
        const int32_t f = get_angle(e->position.x - oe->position.x, e->position.z - oe->position.z) & 0xfff;
        // A shallow overlap is undone with 1 to spare, a deep one by the whole reach: with r 256,
        // a distance of 200 pushes 57 and a distance of 40 pushes 256.
        const int32_t push = r - g < r / 2 ? r - g + 1 : r;
        e->position.x -= (push * table_sin(f ^ 0x800)) >> 12;
        e->position.z -= (push * table_cos(f ^ 0x800)) >> 12;
        MotionRecord *om = k7z_motion(o);
        if (m && om) {
            // f leads from this ball toward the other, so the other is sent straight away from it.
            // Both take the mean speed: 80 and 40 become 60 each.
            k7z_heading(om) = (int16_t)f;
            const int16_t mean = (int16_t)((m->h_speed + om->h_speed) / 2);
            m->h_speed = om->h_speed = mean;
            PlaySfx(SFX_BALLS, nullptr, &e->position, 4096, 7680, 0);
        }
        if (m) {
            const int32_t mm = f ^ 0x800;
            // This ball is mirrored about the line between the two: f 1024 gives mm 3072, and a
            // heading of 1124 becomes 2972.
            k7z_heading(m) = (int16_t)(((mm - ((k7z_heading(m) & 0xfff) ^ 0x800)) + mm) & 0xfff);
        }
    }
    return found;
}

int32_t K7ZHeroBallCollision(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return 0;
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion || h.status >= HERO_DROPPING)
        return 0;
    // Words 0 and 1 are the heights in either order. Words 2, 3 and 5 are the body circle's radius
    // and x and z offsets, words 6, 7 and 9 those of the front circle.
    const int32_t *box = K7ZHeroBoxes[hero];
    LongVector point = e->position;
    if (SubObject *body = mode_nth_sub(e, 1))
        sub_find_point(e, body, 1, &point);
    const int32_t heading = h.motion->direction & 0xfff, L = std::abs(h.motion->speed);
    const int32_t top = e->position.y + (box[0] < box[1] ? box[0] : box[1]);
    const int32_t bottom = e->position.y + (box[0] < box[1] ? box[1] : box[0]);
    int32_t guard = 0;
    for (NasObject *o = HeadOfSolids; o && guard < 4096; o = o->solid_next, guard++) {
        if (o == h.object || !o->first_engine)
            continue;
        EngineRecord *oe = o->first_engine;
        const CollisionBox *ob = FindCollisionBox(oe, 0x40);
        ObjectData *d = k7z_data(o);
        MotionRecord *m = k7z_motion(o);
        if (!ob || !d || !m)
            continue;
        if (!(oe->position.y + ob->top <= bottom && oe->position.y + ob->bottom >= top))
            continue;
        const int32_t from = get_angle(point.x - o->general[0].i[0], point.z - o->general[0].i[1]) & 0xfff;
        // 911 of 4096 is about 80 degrees: a ball that was within that of the hero's direction of
        // travel meets the front circle, others the body circle.
        const int32_t front = angle_diff_abs(heading, from) < 911;
        const int32_t radius = front ? box[6] : box[2];
        const int32_t cx = e->position.x + (front ? box[7] : box[3]), cz = e->position.z + (front ? box[9] : box[5]);
        const int32_t dist = mode_xz_distance((int64_t)oe->position.x - cx, (int64_t)oe->position.z - cz);
        if (dist >= radius + ob->radius)
            continue;
        // The extra 8 leaves a gap, so the same contact isn't found again at once.
        K7ZLineToCircleTest(&oe->position, k7z_heading(m), cx, cz, radius + ob->radius + 8);
        d->hero = (int16_t)hero;
        // A special ball takes a human hero out at once, whatever the health. With the no-harm
        // cheat the hero is spared but the ball is still used up; the boss plays it like an
        // ordinary ball.
        if (d->kind == K7Z_SPECIAL_BALL && (hero == 0 || (hero == 1 && k7z_teams())) && k7z_in_play(hero)) {
            if (!(GameInfoState.CheatFlags & K7Z_NO_HARM)) {
                h.score = 0;
                h.health = 0;
                pad_rumble_big(hero, 12, 255);
                SetHeroAction(hero, K7Z_ACT_DEAD);
            }
            KillNAS(o);
            // The walk stops here, since the killed ball's link can't be followed.
            return 0;
        }
        PlaySfx(ContactSfx[Random(4)], nullptr, &oe->position, 4096, 7680, 0);
        const int32_t I = get_angle(cx - oe->position.x, cz - oe->position.z) & 0xfff;
        const int32_t M = m->h_speed;
        const int32_t R = get_angle((M * table_sin(I) + L * table_sin(heading)) >> 4,
                                    (M * table_cos(I) + L * table_cos(heading)) >> 4) & 0xfff;
        int32_t v = angle_diff((k7z_heading(m) & 0xfff) ^ 0x800, R);
        // An oncoming ball is mirrored about R: with R 0, a heading of 1948 reverses to 3996, v is
        // 100 and the ball leaves at 100. The clamp to 1008 keeps it from leaving flat along the
        // hero.
        if (std::abs(v) <= 1024) {
            v = v < -1008 ? -1008 : v > 1008 ? 1008 : v;
            k7z_heading(m) = (int16_t)((R + v) & 0xfff);
        } else {
            // The ball was already moving away and has been caught up with, so it is carried
            // along: its speed along R plus the hero's motion gives the heading.
            k7z_heading(m) = (int16_t)(get_angle((M * table_sin(R) + L * table_sin(heading)) >> 4,
                                                 (M * table_cos(R) + L * table_cos(heading)) >> 4) & 0xfff);
        }
        if (L != 0) {
            const int32_t faster = m->h_speed + L;
            // With a target of 80, a ball at 80 met at 40 goes to 120, and one met at 100 stops at
            // 144; approach_target then brings it back down.
            m->h_speed = (int16_t)(faster > m->h_top + 64 ? m->h_top + 64 : faster);
        }
        // Contacts make a rally faster for good: the target climbs from 80 by 4 to 144, which
        // takes 16 of them.
        if (m->h_top <= 143)
            m->h_top = (int16_t)(m->h_top + 4);
    }
    return 0;
}

int32_t K7ZMissileHitTest(int32_t x, int32_t y, int32_t z, int32_t margin, uint32_t mask)
{
    // Where several heroes are within reach, the highest number stays.
    int32_t struck = -1;
    for (int32_t k = 0; k < 4; k++) {
        EngineRecord *e = Heroes[k].model_engine;
        if (!k7z_in_play(k) || !e)
            continue;
        const CollisionBox *b = FindCollisionBox(e, 0x40);
        if (!b)
            continue;
        if (in_height(y - e->position.y, b, margin) &&
            mode_xz_distance((int64_t)x - e->position.x, (int64_t)z - e->position.z) < margin + b->radius)
            struck = k;
    }
    int32_t guard = 0;
    for (NasObject *o = HeadOfSolids; o && guard < 4096; o = o->solid_next, guard++) {
        if (!(o->flags & NAS_PUSHING) || !o->first_engine)
            continue;
        EngineRecord *e = o->first_engine;
        const CollisionBox *b = FindCollisionBox(e, 0x40);
        ObjectData *d = k7z_data(o);
        if (!b || !d)
            continue;
        if (!in_height(y - e->position.y, b, margin))
            continue;
        if (mode_xz_distance((int64_t)x - e->position.x, (int64_t)z - e->position.z) >= margin + b->radius)
            continue;
        if (d->flags & mask) {
            d->hero = -1;
            d->flags |= mask;
        }
        // A solid at the same spot shields the hero: the result goes back to -1 and the missile
        // flies on.
        struck = -1;
    }
    return struck;
}

void K7ZSpawnExplosion(int32_t x, int32_t y, int32_t z, int32_t tag)
{
    NasObject *o = CreateNAS(x, y - 128, z, K7Z_EXPLODE_TYPE, NAS_CREATE_DEFAULT);
    if (o)
        o->general[2].i[1] = tag;
    const LongVector at = {x, y, z};
    PlaySfx(ExplodeSfx[Random(4)], nullptr, &at, 4096, 7680, 0);
}

// With first 0 the missile starts 512 lower and climbs out by itself; with 1 it rides its slot
// until launched. The speed starts below 0 to give a pause: at 8 per frame it takes five frames to
// reach 0.
static void missile_init(NasObject *o, int32_t first)
{
    EngineRecord *e = o->first_engine;
    MotionRecord *m = e ? AddMotion(o) : nullptr;
    if (!e || !e->first_sub || !m || o->error) {
        KillNAS(o);
        return;
    }
    e->rs.order = ROT_XYZ;
    set_frame(e, K7ZMissileFrame);
    e->first_sub->flags |= SUB_FIXED_DEPTH;
    e->first_sub->fixed_depth = (int16_t)(first ? 256 : 0);
    m->h_speed = -40;
    m->h_accel = 8;
    m->h_top = 256;
    e->owner_byte = 1;
    if (!first)
        e->position.y += 512;
    // A missile for another slot needs its number written after this has run.
    k7z_missile_slot(o) = 0;
    k7z_missile_launched(o) = 0;
}

static void missile_step(NasObject *o, int32_t first)
{
    EngineRecord *e = o->first_engine;
    MotionRecord *m = k7z_motion(o);
    if (!e || !m)
        return;
    const int32_t i = k7z_missile_slot(o) & 3;
    K7ZSlot &slot = K7ZSlots[i];
    const int32_t up = World_floor_level - 224;
    bool accelerate = true;
    if (first) {
        // Riding: the height follows the slot's piece, and the speed stays at -40 until the launch
        // word is set.
        if (!k7z_missile_launched(o)) {
            if (slot.sub)
                e->position.y = slot.sub->y - 128;
            accelerate = false;
        }
    } else if (e->position.y > up) {
        e->position.y = e->position.y - 32 < up ? up : e->position.y - 32;
        accelerate = false;
    }
    if (accelerate) {
        if (e->first_sub)
            e->first_sub->fixed_depth = 0;
        m->h_speed = (int16_t)(m->h_speed + m->h_accel > 256 ? 256 : m->h_speed + m->h_accel);
    }
    // The missile turns with its slot while slow. From the frame its speed reaches 16 the heading
    // is fixed, so a target moving after that can get out of its way.
    if (m->h_speed < 16) {
        k7z_heading(m) = slot.aim;
        e->rs.angles.y = (int16_t)((slot.aim - 1024) & 0xfff);
        e->rs.dirty = 1;
    }
    if (first && m->h_speed < 1)
        return;
    if (m->h_speed > 32 && e->owner_byte) {
        // The slot is let go just if it still holds this missile; a newer one in its place must
        // stay. The two exits below do the same, as the missile may end before it gets this fast.
        if (slot.missile == o)
            slot.missile = nullptr;
        PlaySfx(LaunchSfx[Random(4)], nullptr, &e->position, 4096, 7680, 0);
        e->owner_byte = 0;
    }
    const int32_t s = m->h_speed > 0 ? m->h_speed : 0;
    e->position.x -= (s * table_sin(k7z_heading(m))) >> 12;
    e->position.z -= (s * table_cos(k7z_heading(m))) >> 12;
    if (e->position.z < MISSILE_END) {
        if (slot.missile == o)
            slot.missile = nullptr;
        KillNAS(o);
        return;
    }
    // A missile still climbing gets here too, with a speed taken as 0, so it can strike before it
    // flies.
    const int32_t hit = K7ZMissileHitTest(e->position.x, e->position.y, e->position.z, 32, 10);
    if (hit < 0)
        return;
    SpawnModelFx(0, &e->position, &HeroModelBank[K7ZModelSet]);
    PlaySfx(MissileHitSfx[Random(4)], nullptr, &e->position, 4096, 7680, 0);
    harm(hit, k7z_teams() ? 40 : 24);
    if (slot.missile == o)
        slot.missile = nullptr;
    KillNAS(o);
}

void InitK7Zmissile(NasObject *o) { missile_init(o, 0); }
void PlotK7Zmissile(NasObject *o) { missile_step(o, 0); }
void InitK7Zfirstmissile(NasObject *o) { missile_init(o, 1); }
void PlotK7Zfirstmissile(NasObject *o) { missile_step(o, 1); }

void InitK7ZmissileExplode(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    set_frame(e, K7ZExplodeFrame);
    e->first_sub->cue = 1;
    e->flags |= 0x21;
    o->general[1].i[0] = 0;
}

void PlotK7ZmissileExplode(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    int32_t &step = o->general[1].i[0];
    // The range test comes first and guards the table read. Rows 0 to 4 are shown for one frame
    // each, and the sixth call finds the zero row and ends the blast.
    if (!e || !e->first_sub || step < 0 || step > 5 || K7ZExplodeScales[step][0] == 0) {
        KillNAS(o);
        return;
    }
    SubObject *s = e->first_sub;
    s->rs.scale = {K7ZExplodeScales[step][0], K7ZExplodeScales[step][1], K7ZExplodeScales[step][2]};
    s->rs.scale_on = 1;
    s->rs.dirty = 1;
    step++;
}

// The ball phase's heroes: each player's hero rides a hover board along its goal line (x
// only), banks and bobs, kicks with a growing ring that throws the balls back and keeps
// clear of its team-mate. The hero hooks of the phase, the placement and entry, the board's
// lean and the actions 38 to 46.
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/level/levelfx.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/finalboss/k7z.h"
#include "game/modes/shared/mode_body.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/finalboss/finalboss_premap.inc"

// Turns held buttons into sideways motion on a goal line and takes a hero through entry, play,
// kick, death and victory. K7ZPreMoveHero sets the speed, K7ZMoveHero applies it and then settles
// contact with balls and team-mate, and the action functions read it to choose between idle and
// move. A hero's engine carries three subs: first the board, second the body, third the kick ring.
// K7ZInitHero adds the last two, so it has to run before K7ZPlaceHero can fill them. K7ZHeroSpeed
// carries the steering to the lean functions, which pick the body's frame.
const LongVector K7ZHeroStarts[4] = {{0, 28, -2560}, {-768, 28, -2560}, {768, 28, -2560}, {0, 28, 2560}};

// The steered speed, not the real one: K7ZPreMoveHero writes 0 here as soon as left and right are
// released, so the body straightens while the hero still coasts.
OVL_MODE(k7z) int16_t K7ZHeroSpeed[5];
// The body's place in its lean cycle, which runs 1 to 28 and wraps, and not a placed flag.
OVL_MODE(k7z) int16_t K7ZHeroPlaced[5];
OVL_MODE(k7z) int32_t K7ZHeroBoxes[4][10];
// One timer for both heroes, so the push sound of a pair isn't started twice for the same contact.
OVL_MODE(k7z) int16_t K7ZHeroPushTimer;

namespace {

constexpr int32_t SEQ_IDLE = 33, SEQ_MOVE = 34, SEQ_TAUNT = 36, SEQ_KICK = 37, SEQ_DIE = 41;
constexpr int32_t LINE = -2560, SFX_PUSH = 650, SFX_KICKED = 1413, SFX_DEAD = 1414;
constexpr uint32_t SHOULDERS = 0xf00;
const int16_t KickSfx[4] = {1409, 1410, 706, 706};

// Frames of one character's lean cycle: negative and positive are the full leans for speed below
// and above 0, low and high the two upright rests. base is added to give the model's frame.
struct Lean {
    int16_t negative, positive, low, high;
    int32_t base;
};
// In use despite the name: lean_of picks the row by character number, so the order of the rows
// matters.
const Lean K7ZUnusedRows[10] = {
    {0, 0, 0, 0, 0},         {24, 10, 15, 28, 16767}, {24, 10, 15, 28, 16895}, {24, 10, 15, 28, 16895},
    {24, 10, 15, 28, 16895}, {21, 7, 14, 28, 16511},  {21, 7, 14, 28, 16767},  {21, 7, 14, 28, 16895},
    {24, 10, 15, 28, 16511}, {0, 0, 0, 0, 0},
};

const Lean &lean_of(int32_t hero)
{
    const int32_t c = Heroes[hero].character;
    return K7ZUnusedRows[c <= 9 ? c : 0];
}

SubObject *body_of(int32_t hero) { return mode_nth_sub(Heroes[hero].model_engine, 2); }
SubObject *ring_of(int32_t hero) { return mode_nth_sub(Heroes[hero].model_engine, 3); }

void hide_ring(int32_t hero)
{
    if (SubObject *r = ring_of(hero))
        r->flags &= ~SUB_VISIBLE;
}

// Clearing the pointer keeps a later call from stopping the same voice again, as several actions
// call this in turn.
void stop_voice(EngineRecord *e)
{
    if (e && e->sound_voice) {
        StopSfx((SfxInstance *)e->sound_voice);
        e->sound_voice = nullptr;
    }
}

void set_board(int32_t hero, uint16_t frame)
{
    if (SubObject *b = Heroes[hero].model_engine ? Heroes[hero].model_engine->first_sub : nullptr) {
        b->model = &HeroModelBank[K7ZBoardSet];
        b->frame = frame;
    }
}

// The common tests of actions 39 to 42: 1 when the action changed.
int32_t common_tests(int32_t hero)
{
    // The order is the priority: a win beats being out, and both beat a kick.
    HeroSlot &h = Heroes[hero];
    if (h.status & HERO_WINNER) {
        SetHeroAction(hero, K7Z_ACT_WINNER);
        return 1;
    }
    if (h.status & HERO_OUT) {
        SetHeroAction(hero, K7Z_ACT_DIE);
        return 1;
    }
    Pad &pad = Pads[hero];
    if (pad.game_pressed & PAD_SQUARE) {
        if (h.attack_cooldown == 0) {
            SetHeroAction(hero, K7Z_ACT_KICK);
            return 1;
        }
        // The kick is still cooling down, so the press is used up here and can't fire later from
        // these two pad words.
        pad.game_pressed &= ~PAD_SQUARE;
        pad.held_copy &= ~PAD_SQUARE;
    }
    return 0;
}

int32_t speed_of(int32_t hero) { return Heroes[hero].motion ? Heroes[hero].motion->speed : 0; }

void result_motion(HeroSlot &h)
{
    if (h.motion) {
        h.motion->may_move = 0;
        h.motion->x_target = 0;
        h.motion->speed = 0;
    }
}

} // namespace

// Moves the body one frame forward through the cycle towards the lean that suits the steering.
// With row 1, steering left from 15 takes nine steps to 24; on release, 24 is above low, so it
// runs on to 28 instead of back. The hero's own animation advances only once the body is upright
// with no steering, since both drive the body; that is also when 1 is returned.
int32_t k7z_lean_step(int32_t hero)
{
    const Lean &l = lean_of(hero);
    const int32_t v = K7ZHeroSpeed[hero];
    int16_t &f = K7ZHeroPlaced[hero];
    const int32_t target = v > 0 ? l.positive : v < 0 ? l.negative : (f > l.low ? l.high : l.low);
    if (f != target) {
        // The cycle runs forward only, with 28 followed by 1.
        f = (int16_t)(f >= 28 ? 1 : f + 1);
        if (SubObject *b = body_of(hero))
            b->frame = (uint16_t)(l.base + f);
        return 0;
    }
    if (SubObject *b = body_of(hero))
        b->frame = (uint16_t)(l.base + f);
    if (v == 0)
        ProcessHeroAnim(hero);
    return v == 0;
}

// Swaps one upright frame for the other so that the coming lean takes the short way. With row 1,
// going from 15 to the right lean at 10 would take 23 steps by way of 28; from 28 it takes ten. A
// body in mid-lean is left alone, so it doesn't jump.
void k7z_lean_snap(int32_t hero)
{
    const Lean &l = lean_of(hero);
    int16_t &f = K7ZHeroPlaced[hero];
    auto near = [&](int32_t n) {
        const int32_t diff = std::abs((int32_t)f - n);
        // A difference above 26 is a neighbour across the wrap: 1 and 28 differ by 27 but are one
        // step apart.
        return diff < 2 || diff > 26;
    };
    if (near(l.low) || near(l.high))
        f = (int16_t)(K7ZHeroSpeed[hero] >= 0 ? l.high : l.low);
}

// Works out the next sideways speed without touching any hero. From rest with right held it gives
// 34, 68, 102, then 104 at the limit; with a shoulder button the step is 56 and the limit 160.
// Letting the shoulder go at 160 drops the speed to 104 at once, as the clamp has no easing.
int32_t k7z_side_speed(int32_t speed, uint32_t held, int32_t touching)
{
    const int32_t fast = (held & SHOULDERS) != 0;
    int32_t a = fast ? 56 : 34;
    const int32_t limit = fast ? 160 : 104;
    const int32_t right = (held & PAD_RIGHT) != 0, left = (held & PAD_LEFT) != 0;
    if (!right && !left) {
        if (touching)
            return 0;
        // Friction of 18 a frame, ending at exactly 0 from 18 or less so the speed can't swing
        // around zero.
        return speed > 18 ? speed - 18 : speed < -18 ? speed + 18 : 0;
    }
    // Left and right together cancel out, and since the friction branch is passed over, the hero
    // keeps its speed.
    a = right && left ? 0 : right ? a : -a;
    // At a bound the push grows by half the limit, for example 34 + 52 = 86.
    if (touching && a)
        a += a > 0 ? limit / 2 : -(limit / 2);
    const int32_t sum = speed + a;
    int32_t v = sum < -limit ? -limit : sum > limit ? limit : sum;
    // While a direction is held the speed must not be 0, or K7ZHeroMove would fall back to idle
    // for a frame in the middle of a turn: -34 with right held gives 1.
    if (a != 0 && sum == 0)
        v = a < 0 ? -1 : 1;
    return v;
}

// Builds the engine's subs, then hands over to the placement of the current phase. The body takes
// over the first sub's model and frame, because in the ball phase the first sub becomes the board.
void K7ZInitHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    h.health = 255;
    if (!e || !e->first_sub)
        return;
    if (hero <= 1) {
        // Hero 0 starts in the middle when alone and at x -768 in teams, with hero 1 at 768.
        const LongVector &s = K7ZHeroStarts[hero == 0 ? (k7z_teams() ? 1 : 0) : 2];
        e->position.x = s.x;
        e->position.z = s.z;
    }
    e->rs.order = ROT_XYZ;
    eng_add_subs(e, 2);
    SubObject *first = e->first_sub, *body = mode_nth_sub(e, 2), *ring = mode_nth_sub(e, 3);
    if (body) {
        body->model = first->model;
        body->frame = first->frame;
        body->flags |= SUB_VISIBLE;
        // The animation has to follow the body to its new sub, or it would go on writing frames
        // into the board.
        if (h.anim_cursor)
            ((AnimCursor *)h.anim_cursor)->sub = body;
    }
    if (ring) {
        ring->model = &HeroModelBank[K7ZBoardSet];
        ring->frame = K7ZRingFrame;
        ring->flags &= ~SUB_VISIBLE;
    }
    if (K7ZBallPhase == 1)
        K7ZPlaceHero(hero);
    else
        QXVInitHero(hero);
}

// Puts a hero at the start of its ride in. It is reached both from K7ZInitHero and from
// K7ZSwitchToBalls, so it sets model, frame, scale and angles again and relies on nothing left
// from the flight.
void K7ZPlaceHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (h.object)
        RemoveCamera(h.object);
    if (!e || (h.status & HERO_GONE))
        return;
    if (hero == K7Z_BOSS) {
        h.status = (uint16_t)((h.status & ~HERO_NOT_PLAYED) | HERO_SKIP);
        e->flags |= ENG_VISIBLE;
        // Shows the boss's subs up to, but not including, the third.
        for (SubObject *s = e->first_sub; s && s != mode_nth_sub(e, 3); s = s->next)
            s->flags |= SUB_VISIBLE;
        return;
    }
    if (hero > 1)
        return;
    const LongVector &s = K7ZHeroStarts[hero == 0 ? (k7z_teams() ? 1 : 0) : 2];
    e->position = {s.x, World_floor_level, s.z};
    e->rs.order = ROT_XYZ;
    e->rs.angles.x = e->rs.angles.y = e->rs.angles.z = 0;
    const int32_t c = h.character;
    if (SubObject *body = body_of(hero)) {
        // Entries 0 and 9 of K7ZHeroModels are 0 and stand for no model, so just characters 1 to 8
        // are looked up.
        if (c >= 1 && c <= 8)
            body->model = &HeroModelBank[K7ZHeroModels[c]];
        body->flags |= SUB_VISIBLE;
        if (h.anim_cursor)
            ((AnimCursor *)h.anim_cursor)->sub = body;
    }
    if (SubObject *r = ring_of(hero)) {
        r->model = &HeroModelBank[K7ZBoardSet];
        r->frame = K7ZRingFrame;
        r->flags &= ~SUB_VISIBLE;
    }
    set_board(hero, K7ZBoardReady);
    if (e->first_sub) {
        e->first_sub->rs.scale = {4096, 4096, 4096};
        e->first_sub->flags |= SUB_VISIBLE;
    }
    // 15 is at most one frame from the low rest of rows 1 to 8, so the snap in SetK7ZHeroEnter
    // accepts it as upright.
    K7ZHeroPlaced[hero] = 15;
    K7ZHeroEngineUpdate(hero);
    FetchDefaultColBox(e, 0x50);
    // Moves the hero far behind its line for the ride in; hero 1 starts 1536 further back and so
    // arrives later.
    e->position.z = hero == 0 ? -8704 : -10240;
    e->rs.dirty = 1;
    SetHeroAction(hero, K7Z_ACT_ENTER);
}

void K7ZPreMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    if (!m || !e)
        return;
    e->flags |= ENG_VISIBLE;
    Pad &pad = Pads[hero];
    if (!(pad.status & PAD_CONNECTED) && !(h.ai && h.ai->drive))
        return;
    const uint32_t held = (uint32_t)pad.hero_held;
    if (held & (PAD_RIGHT | PAD_LEFT)) {
        // With may_move at 0 the speed is left as it is, which lets result_motion hold a finished
        // hero still.
        if (m->may_move) {
            const int32_t touching = HeroHooks.KeepInBounds ? HeroHooks.KeepInBounds(e) : 0;
            m->speed = k7z_side_speed(m->speed, held, touching);
        }
        K7ZHeroSpeed[hero] = (int16_t)m->speed;
    } else {
        K7ZHeroSpeed[hero] = 0;
        const int32_t touching = HeroHooks.KeepInBounds ? HeroHooks.KeepInBounds(e) : 0;
        m->speed = k7z_side_speed(m->speed, 0, touching);
    }
    m->direction = m->facing_target;
}

// Applies the speed, then corrects the position against balls and team-mate, so both tests see
// where the hero has got to this frame. The bob is up to 30 units around 128 below
// World_floor_level's value and repeats every 32 frames; the idle roll takes 64.
void K7ZMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion)
        return;
    int32_t roll = 0;
    if (k7z_in_play(hero)) {
        const int32_t f = GameFrameCount + hero;
        e->position.y = World_floor_level - 128 + ((table_sin((f * 128) & 0xfff) * 15) >> 11);
        roll = (table_sin((f * 64) & 0xfff) * 17) >> 10;
    } else {
        e->position.y = World_floor_level - 128;
    }
    if (HeroHooks.HeroFacing)
        HeroHooks.HeroFacing(hero);
    const int32_t v = h.motion->speed;
    // A moving hero banks by its speed in place of the idle roll.
    if (v != 0) {
        e->position.x += v;
        roll = -v;
    }
    // Closes a quarter of the gap each frame; angle_diff takes the short way round the 4096-unit
    // turn.
    e->rs.angles.z = (int16_t)(e->rs.angles.z + angle_diff(e->rs.angles.z & 0xfff, roll & 0xfff) / 4);
    K7ZHeroBallCollision(hero);
    if (K7ZHeroPushTeammate(hero)) {
        if (K7ZHeroPushTimer == 0)
            PlaySfx(SFX_PUSH, nullptr, &e->position, 4096, 7680, 0);
        // Renewed on each push, so the sound returns only after the contact has been broken long
        // enough for the timer to run out.
        K7ZHeroPushTimer = 4;
    } else if (K7ZHeroPushTimer > 0) {
        K7ZHeroPushTimer--;
    }
    e->rs.dirty = 1;
    // Entry keeps a level height and sets its own board frames in K7ZHeroEnter, so bob and board
    // choice are overruled here.
    if (h.action == K7Z_ACT_ENTER)
        e->position.y = World_floor_level - 128;
    else if (h.status < HERO_DROPPING)
        set_board(hero, h.attack_cooldown == 0 ? K7ZBoardReady : K7ZBoardBusy);
}

// Shifts the moving hero, never the team-mate, back to the edge of reach, and in x only so that it
// stays on its line. On one line with the hero at 0, the mate at 400 and a reach of 656, the hero
// ends at -256. A hero with speed 0 is skipped, so it isn't shoved by its own call.
int32_t K7ZHeroPushTeammate(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    const int32_t p = h.partner;
    if (!k7z_teams() || p < 0 || p > 3 || !k7z_in_play(hero) || !k7z_in_play(p) || speed_of(hero) == 0)
        return 0;
    EngineRecord *e = h.model_engine, *o = Heroes[p].model_engine;
    const int32_t reach = (e->box.flags & 0x40) ? 2 * e->box.radius + 144 : 656;
    const int32_t d = mode_xz_distance((int64_t)o->position.x - e->position.x, (int64_t)o->position.z - e->position.z);
    if (d >= reach)
        return 0;
    const int32_t a = get_angle(o->position.x - e->position.x, o->position.z - e->position.z);
    e->position.x = o->position.x - (reach * table_sin(a)) / 4096;
    return 1;
}

void K7ZInitShadow(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *s = h.shadow_engine;
    if (!s || !h.model_engine)
        return;
    s->position = h.model_engine->position;
    s->flags |= 0x8041;
    if (SubObject *sub = s->first_sub) {
        sub->model = &HeroModelBank[K7ZBoardSet];
        sub->frame = K7ZBoardShadow;
        sub->cue = 512;
        sub->flags |= 0x42000000u | SUB_VISIBLE;
        sub->fixed_depth = -16;
    }
}

void K7ZUpdateShadow(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *s = h.shadow_engine, *e = h.model_engine;
    if (!s || !e)
        return;
    // Height and roll are not copied, so the shadow stays flat on the floor while the board bobs
    // and banks.
    s->position = {e->position.x, World_floor_level, e->position.z};
    s->rs.angles.y = e->rs.angles.y;
    s->rs.dirty = 1;
    if (h.status >= HERO_DROPPING)
        s->flags &= ~ENG_VISIBLE;
}

void K7ZHeroEngineUpdate(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    int32_t *b = K7ZHeroBoxes[hero];
    EngineRecord *e = h.model_engine;
    // The box is built from the body, which is the second sub for a player's hero but the first
    // for the boss.
    mode_body_box(b, e, mode_nth_sub(e, hero == K7Z_BOSS ? 1 : 2));
}

// Throws back the balls that overlap a circle around the hero and returns 1 if there was one. Only
// a normal ball that rolls or flies with its guard at 0 counts. With a combined radius of 600 and
// a distance of 500 the ball is pushed out by 101, one unit clear of the circle.
int32_t K7ZHeroRad2ObjectCollision(int32_t hero, int32_t radius)
{
    EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return 0;
    int32_t moved = 0, guard = 0;
    // The count ends the walk after 1000 balls even if the list should loop.
    for (NasObject *o = K7ZHeadOfBalls; o && guard < 1000; o = o->group_next, guard++) {
        EngineRecord *be = o->first_engine;
        ObjectData *d = k7z_data(o);
        const CollisionBox *bb = be ? FindCollisionBox(be, 0x40) : nullptr;
        if (!bb || !d)
            continue;
        const int64_t dx = (int64_t)be->position.x - e->position.x, dz = (int64_t)be->position.z - e->position.z;
        // Squares are taken in 64 bits, since large distances would overflow 32.
        const int64_t r = bb->radius + radius;
        if (dx * dx + dz * dz >= r * r)
            continue;
        const int32_t dist = mode_xz_distance(dx, dz);
        if (dist > r || r - dist == 0 || d->kind != K7Z_NORMAL_BALL ||
            (d->state != K7Z_BALL_ROLL && d->state != K7Z_BALL_AIR) || k7z_guard(d) != 0)
            continue;
        d->flags |= 8;
        const int32_t a = get_angle((int32_t)-dx, (int32_t)-dz) & 0xfff;
        const int32_t push = (int32_t)(r - dist + 1);
        be->position.x -= (push * table_sin(a)) >> 12;
        be->position.z -= (push * table_cos(a)) >> 12;
        d->hero = (int16_t)hero;
        if (MotionRecord *m = k7z_motion(o)) {
            PlaySfx(SFX_KICKED, nullptr, &be->position, 4096, 7680, 0);
            // A non-zero guard makes this function pass over the ball, so the next frames of the
            // same kick don't hit it again.
            k7z_guard(d) = 4;
            k7z_heading(m) = (int16_t)a;
            // The new speed is taken from the old top speed, so it has to come before the next
            // line replaces that.
            m->h_speed = (int16_t)(m->h_top + 64);
            m->h_top = 144;
        }
        moved = 1;
    }
    return moved;
}

void SetK7ZHeroEnter(int32_t hero)
{
    stop_voice(Heroes[hero].model_engine);
    k7z_lean_snap(hero);
    SetHeroSeq(hero, SEQ_IDLE);
}

void K7ZHeroEnter(int32_t hero)
{
    EngineRecord *e = Heroes[hero].model_engine;
    k7z_lean_step(hero);
    if (!e)
        return;
    if (e->position.z < LINE) {
        // Covers 32 units plus an eighth of what is left, so the ride slows towards the line. From
        // -8704 the first step goes to -8672, then by 764 to -7908. Under 8 units the eighth is 0
        // and the hero is set on the line.
        const int32_t z = e->position.z + 32;
        // The board turns through its last 29 frames, one per 64 units left; further out it holds
        // the first.
        int32_t off = (z - LINE) >> 6;
        off = off < -29 ? -29 : off > 0 ? 0 : off;
        const int32_t eighth = z < LINE ? (LINE - z) >> 3 : 0;
        e->position.z = eighth == 0 ? LINE : z + eighth;
        set_board(hero, (uint16_t)(16413 + off));
        e->rs.dirty = 1;
    }
    if (e->position.z >= LINE) {
        if (K7ZPhaseObject)
            K7ZPhaseObject->flags &= ~SUB_VISIBLE;
        e->position.z = LINE;
        SetHeroAction(hero, K7Z_ACT_IDLE);
        set_board(hero, K7ZBoardReady);
    }
}

void SetK7ZHeroIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    // Entry ends here for steering: until may_move is 1, held directions don't change the speed.
    if (h.motion)
        h.motion->may_move = 1;
    stop_voice(h.model_engine);
    k7z_lean_snap(hero);
    SetHeroSeq(hero, SEQ_IDLE);
    h.idle_countdown = (int16_t)(180 + Random(150));
}

void K7ZHeroIdle(int32_t hero)
{
    k7z_lean_step(hero);
    if (common_tests(hero))
        return;
    if (speed_of(hero) != 0)
        SetHeroAction(hero, K7Z_ACT_MOVE);
}

void SetK7ZHeroMove(int32_t hero)
{
    if (Heroes[hero].motion)
        Heroes[hero].motion->may_move = 1;
    k7z_lean_snap(hero);
    SetHeroSeq(hero, SEQ_MOVE);
}

void K7ZHeroMove(int32_t hero)
{
    if (common_tests(hero))
        return;
    if (speed_of(hero) == 0) {
        SetHeroAction(hero, K7Z_ACT_IDLE);
        return;
    }
    k7z_lean_step(hero);
}

void SetK7ZHeroTaunt(int32_t hero)
{
    if (Heroes[hero].motion)
        Heroes[hero].motion->may_move = 1;
    SetHeroSeq(hero, SEQ_TAUNT);
}

void K7ZHeroTaunt(int32_t hero)
{
    if (common_tests(hero))
        return;
    if (speed_of(hero) != 0) {
        SetHeroAction(hero, K7Z_ACT_MOVE);
        return;
    }
    ProcessHeroAnim(hero);
}

// A hit has no pose of its own and goes straight to idle. The ring is hidden here because an
// interrupted kick no longer reaches its own hide_ring.
void SetK7ZHeroHit(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    stop_voice(h.model_engine);
    k7z_lean_snap(hero);
    SetHeroAction(hero, K7Z_ACT_IDLE);
    h.idle_countdown = (int16_t)(180 + Random(150));
    hide_ring(hero);
}

void K7ZHeroHit(int32_t hero) { K7ZHeroIdle(hero); }

void SetK7ZHeroKick(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.motion)
        h.motion->may_move = 1;
    k7z_lean_snap(hero);
    SetHeroSeq(hero, SEQ_KICK);
    // Kicks in quick succession cost more: from a fatigue of 0 the cooldown is 30, then 60, then
    // 90 at most, as far as the fatigue hasn't dropped in between.
    h.attack_fatigue = (int16_t)(h.attack_fatigue + 30 > 90 ? 90 : h.attack_fatigue + 30);
    h.action_frame = 0;
    h.attack_cooldown = h.attack_fatigue;
    if (h.model_engine)
        PlaySfx(KickSfx[hero & 3], nullptr, &h.model_engine->position, 4096, 7680, 0);
}

// Runs for four frames, with the ring's scale at 4096, 5632, 7168 and 8704 and the hit radius at
// 512, 704, 896 and 1088. It doesn't call common_tests, so a win or a knock-out waits until the
// hero is back in idle.
void K7ZHeroKick(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    const int32_t k = h.action_frame;
    const int32_t size = k * 1536 + 4096;
    if (SubObject *r = ring_of(hero)) {
        const int32_t scale = size & 0xfe00;
        r->model = &HeroModelBank[K7ZBoardSet];
        r->frame = K7ZRingFrame;
        r->rs.scale = {scale, scale, scale};
        r->rs.scale_on = 1;
        r->rs.dirty = 1;
        r->cue = (int16_t)(k * 512 + 2048);
        r->flags |= 0x40008021u;
    }
    // A kick that meets a ball costs no cooldown, though the fatigue stays.
    if (K7ZHeroRad2ObjectCollision(hero, (size >> 3) & 0x1fc0))
        h.attack_cooldown = 0;
    h.action_frame = (int16_t)(k + 1);
    if (h.action_frame > 3) {
        SetHeroAction(hero, K7Z_ACT_IDLE);
        // Has to follow the ring's set-up above, which sets its flags again on this last frame.
        hide_ring(hero);
    }
    k7z_lean_step(hero);
}

void SetK7ZHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    result_motion(h);
    h.hold_timer = 1;
    if (h.prop_engine)
        h.prop_engine->flags = 0;
    stop_voice(h.model_engine);
    // A hero that was out can win with its team, so the flag is dropped here.
    h.status &= (uint16_t)~HERO_OUT;
    if (h.model_engine)
        h.model_engine->flags &= ~0x21u;
    if (h.object)
        AddCamera(h.object);
    for (int16_t &w : h.powerup_words)
        w = 0;
    RequestHeroAnim(hero, 0);
    StartHeroVictory(hero);
    GameInfoState.CreditsSeen = 0;
}

void K7ZHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    // Taken before the step, so the camera changes on the update after the hero arrives. From
    // -2560 the walk takes 40 updates of 32.
    const bool there = e->position.z >= -1280;
    if (e->position.z < -1280)
        e->position.z = e->position.z + 32 > -1280 ? -1280 : e->position.z + 32;
    if (k7z_teams()) {
        // Team-mates close in to 640 either side of the middle, at most 64 a frame.
        const int32_t to = hero == 1 ? 640 : -640;
        const int32_t dx = to - e->position.x;
        e->position.x += dx > 64 ? 64 : dx < -64 ? -64 : dx;
    }
    if (there)
        CameraMode = CAM_MODE_FRAME;
    CheckHeroAnim(hero);
    if (UpdateHeroVictory(hero))
        FinishLevel();
    ProcessHeroAnim(hero);
}

void SetK7ZHeroDie(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    result_motion(h);
    h.hold_timer = 5;
    if (h.object)
        RemoveCamera(h.object);
    SetHeroSeq(hero, SEQ_DIE);
    h.stun_timer = 60;
}

void K7ZHeroDie(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    h.hold_timer = 5;
    // Sixty updates pass between SetK7ZHeroDie and the dead action.
    if (h.stun_timer > 0 && --h.stun_timer == 0) {
        SetHeroAction(hero, K7Z_ACT_DEAD);
        return;
    }
    ProcessHeroAnim(hero);
}

void SetK7ZHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    h.stun_timer = 0;
    h.flash_timer = 0;
    result_motion(h);
    h.health = 0;
    for (int16_t &w : h.powerup_words)
        w = 0;
    h.hold_timer = 2;
    if (h.prop_engine)
        h.prop_engine->flags = 0;
    if (h.shadow_engine)
        h.shadow_engine->flags = 0;
    // Unhooks the animation from the body, so the cursor no longer points at a sub of the dead
    // hero.
    if (h.anim_cursor)
        ((AnimCursor *)h.anim_cursor)->sub = nullptr;
    stop_voice(h.model_engine);
    h.status |= HERO_OUT;
    if (EngineRecord *e = h.model_engine) {
        if (e->first_sub)
            e->first_sub->flags &= ~SUB_VISIBLE;
        hide_ring(hero);
        SpawnModelFx(0, &e->position, &HeroModelBank[K7ZModelSet]);
        PlaySfx(SFX_DEAD, nullptr, &e->position, 4096, 7680, 0);
    }
    HeroBecomeAngel(hero);
}

// Stays a ghost until the win flag comes, then joins the victory with its character's model put
// back on model_part.
void K7ZHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (!(h.status & HERO_WINNER)) {
        HeroGhost(hero);
        return;
    }
    SetHeroAction(hero, K7Z_ACT_WINNER);
    const int32_t c = h.character;
    if (h.model_part && c >= 1 && c <= 8 && HeroHooks.HeroModels)
        h.model_part->model = &HeroModelBank[HeroHooks.HeroModels[c]];
}

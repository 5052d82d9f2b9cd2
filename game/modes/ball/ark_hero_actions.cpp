// The ball mode's hero actions 28 to 37: idle, move and taunt with the lean of the body, the
// kick and the red kick with their shock ring, the grab (catch and throw, level 15), and the
// round's end: winner, loser, dying and dead.
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/heroact.h"
#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/level/levelfx.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/ball/ark.h"
#include "game/modes/shared/mode_body.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/ball/ball_premap.inc"

namespace {

// Runs the hero's state machine on the board. Idle, move and taunt look for a round result and,
// through ArkHeroModeCheck, for a kick or grab; those play out and return to idle, while the
// result actions stop the board and hold the pad. A Set function runs once on entering an action
// and its partner steps it per frame. The body's frame has two writers, the lean counter
// ArkHeroSpeed and the animation sequence, and lean_step decides which may write. Kicks and throws
// change balls directly through the ball list, with the ball's hero field naming who touched or
// holds it.
constexpr int32_t SEQ_IDLE = 25, SEQ_MOVE = 26, SEQ_IDLE_ALT = 27, SEQ_TAUNT = 28, SEQ_KICK = 29, SEQ_DIE = 32;
constexpr uint16_t FRAME_RING = 8193, FRAME_GRAB_RING = 8195, FRAME_RED_RING = 8199;
constexpr int32_t SFX_GRAB = 1451, SFX_THROW = 1459, SFX_KICKED = 1413, SFX_DEAD = 1414;
const int16_t TauntVoices[9] = {0, 7, 57, 107, 157, 307, 357, 257, 207};

// Lean by character 1..8: {target for a negative delta, for a positive one, neutral low, neutral
// high, base frame}.
struct Lean {
    int16_t negative, positive, low, high;
    int32_t base;
};
const Lean ArkHeroSpeeds[9] = {
    {24, 10, 15, 28, 16767}, {24, 10, 15, 28, 16767}, {24, 10, 15, 28, 16895}, {24, 10, 15, 28, 16895},
    {24, 10, 15, 28, 16895}, {21, 7, 14, 28, 16511},  {21, 7, 14, 28, 16767},  {21, 7, 14, 28, 16895},
    {24, 10, 15, 28, 16511},
};

const Lean &lean_of(int32_t hero)
{
    const int32_t c = Heroes[hero].character;
    // Row 0 serves characters outside 1 to 8, which would otherwise index past the table.
    return ArkHeroSpeeds[c >= 1 && c <= 8 ? c : 0];
}

SubObject *ring_of(int32_t hero) { return mode_nth_sub(Heroes[hero].model_engine, 3); }
SubObject *body_of(int32_t hero) { return mode_nth_sub(Heroes[hero].model_engine, 2); }

void hide_ring(int32_t hero)
{
    if (SubObject *r = ring_of(hero))
        r->flags &= ~SUB_VISIBLE;
}

// Sides 1 and 3 face the other way along their axis, so the sign is flipped to make the lean
// relative to the hero.
int32_t lean_delta(int32_t hero)
{
    const int32_t side = ark_side_of(hero), d = ArkHeroSpeedDelta[hero];
    return side == 1 || side == 3 ? -d : d;
}

// The lean step; 1 when the lean is settled and the body's sequence may play.
int32_t lean_step(int32_t hero)
{
    const Lean &l = lean_of(hero);
    const int32_t d = lean_delta(hero);
    uint16_t &f = ArkHeroSpeed[hero];
    // The counter runs 1 to 28 in a ring with two upright poses, low and high. With row 1, a
    // negative delta climbs from 15 to 24; on release 24 is above 15, so it goes on to 28. A
    // positive delta then wraps to 1 and climbs to 10.
    const int32_t target = d < 0 ? l.negative : d > 0 ? l.positive : (f > l.low ? l.high : l.low);
    if (f != target) {
        // Moves forward one pose per call, so reaching a target behind the counter means going
        // round through 28.
        f = (uint16_t)(f >= 28 ? 1 : f + 1);
        if (SubObject *b = body_of(hero))
            b->frame = (uint16_t)(l.base + f);
        return 0;
    }
    // A lean still being held returns 0 as well, which keeps the sequence from overwriting the
    // leaning frame.
    return d == 0;
}

// Swaps one upright pose for the other at the start of an action, so the next lean begins at the
// right end: low for a negative delta, high otherwise. A counter in mid-lean is left alone.
void lean_snap(int32_t hero)
{
    const Lean &l = lean_of(hero);
    uint16_t &f = ArkHeroSpeed[hero];
    const int32_t t = lean_delta(hero) >= 0 ? l.high : l.low;
    auto near = [&](int32_t n) {
        const int32_t diff = std::abs((int32_t)f - n);
        // The second test handles the wrap: 1 and 28 differ by 27 but are neighbours.
        return diff < 2 || diff > 26;
    };
    if (near(l.low))
        f = (uint16_t)t;
    if (near(l.high))
        f = (uint16_t)t;
}

void lean_or_sequence(int32_t hero)
{
    if (lean_step(hero))
        ProcessHeroAnim(hero);
}

// Winner, out or loser: the result actions; 1 when one was started.
int32_t check_result(int32_t hero)
{
    const uint16_t s = Heroes[hero].status;
    // Winner comes first, so a hero that is out but on the winning side celebrates instead of
    // dying; SetArkHeroWinner then clears HERO_OUT.
    if (s & HERO_WINNER) {
        SetHeroAction(hero, ARK_ACT_WINNER);
        return 1;
    }
    if (s & HERO_OUT) {
        SetHeroAction(hero, ARK_ACT_DIE);
        return 1;
    }
    if (s & HERO_LOSER) {
        SetHeroAction(hero, ARK_ACT_LOSE);
        return 1;
    }
    return 0;
}

void kick_check(int32_t hero)
{
    Pad &pad = Pads[hero];
    if (!(pad.game_pressed & PAD_SQUARE))
        return;
    if (Heroes[hero].attack_cooldown != 0) {
        // A press during the cooldown is swallowed, so it cannot fire later.
        pad.game_pressed &= ~PAD_SQUARE;
        pad.hero_held &= ~PAD_SQUARE;
        return;
    }
    SetHeroAction(hero, ARK_ACT_KICK);
}

// Decided by hero slot, not by whether a pad or the computer plays it.
int32_t human_side(int32_t hero) { return hero == 0 || (hero == 1 && ark_teams()); }

// The kick's start, shared by the kick and the red kick.
void kick_enter(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    lean_snap(hero);
    if (h.motion)
        h.motion->may_move = 1;
    SetHeroSeq(hero, SEQ_KICK);
    // Repeated kicks cost more: from a fatigue of 0 the cooldown is 30, then 60, then 90 and no
    // higher, as long as the fatigue has not dropped in between.
    h.attack_fatigue = (int16_t)(h.attack_fatigue + 30 > 90 ? 90 : h.attack_fatigue + 30);
    h.attack_cooldown = h.attack_fatigue;
    h.action_frame = 0;
}

// One frame of the shock ring, on which the drawn ring and the hit radius grow together: over n =
// 0 to 3 the scale is 4096, 5632, 7168, 8704 and the radius 512, 704, 896, 1088.
void kick_frame(int32_t hero, uint16_t frame, int32_t red)
{
    HeroSlot &h = Heroes[hero];
    const int32_t n = h.action_frame;
    if (SubObject *r = ring_of(hero)) {
        const int32_t scale = (3 * n * 512 + 4096) & 0xfe00;
        r->frame = frame;
        r->rs.scale = {scale, scale, scale};
        r->rs.scale_on = 1;
        r->rs.order = ROT_XYZ;
        r->rs.dirty = 1;
        r->cue = (int16_t)(2048 + 512 * n);
        r->flags |= SUB_VISIBLE;
    }
    // Hitting a ball ends the cooldown at once, so only a miss has to wait; the fatigue stays.
    if (ArkHeroRad2ObjectCollision(hero, ((3 * n * 512 + 4096) >> 3) & 0x1fc0, red))
        h.attack_cooldown = 0;
    h.action_frame = (int16_t)(n + 1);
    // action_frame counts from 0, so the ring lasts four calls and must be hidden here before idle
    // takes over.
    if (h.action_frame > 3) {
        hide_ring(hero);
        SetHeroAction(hero, ARK_ACT_IDLE);
    }
    lean_step(hero);
}

// The first steps of the result actions.
void result_enter(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.motion) {
        h.motion->may_move = 0;
        h.motion->speed = 0;
    }
    ArkHeroSpeedDelta[hero] = 0;
    h.pose_flags |= POSE_NO_TURN;
    if (h.prop_engine)
        h.prop_engine->flags = 0;
    if (h.model_engine) {
        h.model_engine->flags &= ~0x21u;
        ark_stop_voice(h.model_engine);
    }
    if (h.prop_engine)
        ark_stop_voice(h.prop_engine);
    if (h.model_part)
        h.model_part->y = 0;
    h.powerup = 0;
}

// Moves 32 per call and lands exactly on the limit. A coordinate already past it is left alone, so
// the glide works one way.
void glide(int32_t &c, int32_t toward_plus, int32_t limit)
{
    if (toward_plus ? c < limit : c > limit)
        c = toward_plus ? (c + 32 > limit ? limit : c + 32) : (c - 32 < limit ? limit : c - 32);
}

} // namespace

int32_t ArkHeroModeCheck(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    const uint16_t before = h.action;
    const Pad &pad = Pads[hero];
    switch (ark_level()) {
    case ARK_LEVEL_BALLS:
        if (ark_crystal()) {
            // Renewed on each check, so a human-side hero stays in cooldown, with the busy board,
            // and cannot kick in this mode.
            if (human_side(hero))
                h.attack_cooldown = 10;
            else if (pad.game_pressed & PAD_CIRCLE)
                SetHeroAction(hero, ARK_ACT_RED_KICK);
            else
                kick_check(hero);
        } else {
            kick_check(hero);
        }
        break;
    case ARK_LEVEL_BEACH:
        if (pad.game_pressed & PAD_CROSS)
            SetHeroAction(hero, ARK_ACT_GRAB);
        else
            kick_check(hero);
        break;
    case ARK_LEVEL_SKY:
        if (ark_crystal() && !human_side(hero) && (pad.game_pressed & PAD_CIRCLE))
            SetHeroAction(hero, ARK_ACT_RED_KICK);
        else
            kick_check(hero);
        break;
    default:
        kick_check(hero);
        break;
    }
    // Reports a kick or grab begun by this call, so the caller knows not to set another action
    // over it.
    return h.action != before &&
           (h.action == ARK_ACT_KICK || h.action == ARK_ACT_RED_KICK || h.action == ARK_ACT_GRAB);
}

// Hits plain balls that roll or hop inside the ring; held and already red ones are passed over.
// Returns 1 when at least one was kicked.
int32_t ArkHeroRad2ObjectCollision(int32_t hero, int32_t radius, int32_t red)
{
    EngineRecord *he = Heroes[hero].model_engine;
    if (!he)
        return 0;
    int32_t kicked = 0, guard = 0;
    for (NasObject *b = HeadOfBalls; b && guard < 1000; b = b->group_next, guard++) {
        ObjectData *d = ark_data(b);
        EngineRecord *e = b->first_engine;
        const CollisionBox *box = e ? FindCollisionBox(e, 0x40) : nullptr;
        if (!d || !box || d->kind != ARK_BALL_KIND || (d->state != BALL_ROLL && d->state != BALL_HOP) ||
            ark_untouchable(d) != 0)
            continue;
        const int64_t dx = (int64_t)e->position.x - he->position.x, dz = (int64_t)e->position.z - he->position.z;
        const int64_t r = (int64_t)box->radius + radius;
        // A cheap test on squares first; the root is taken for balls inside the ring.
        if (dx * dx + dz * dz >= r * r)
            continue;
        const int64_t dist = ark_root(mode_xz_square(dx, dz));
        if (dist > r || r - dist == 0)
            continue;
        const int32_t away = get_angle((int32_t)-dx, (int32_t)-dz) & 0xfff;
        // Puts the ball one unit outside the ring: with r at 640 and the ball 500 away the step is
        // 141.
        const int32_t step = (int32_t)(r - dist + 1);
        e->position.x -= (step * table_sin(away)) >> 12;
        e->position.z -= (step * table_cos(away)) >> 12;
        d->hero = (int16_t)hero;
        // From here on the ball can knock out heroes of the human side in ArkHero2ObjectCollision.
        if (red)
            d->kind = ARK_RED_BALL_KIND;
        if (MotionRecord *m = ark_motion(b)) {
            PlaySfx(SFX_KICKED, nullptr, &e->position, 4096, 7680, 0);
            // The ring is wider on the next frame; while this is non-zero the same ball is not
            // kicked again.
            ark_untouchable(d) = 4;
            ark_heading(m) = (uint16_t)away;
            // Uses the old top speed, so it must come before h_top is replaced: a top of 100 gives
            // a speed of 164.
            m->h_speed = (int16_t)(m->h_top + 64);
            m->h_top = 144;
        }
        kicked = 1;
    }
    return kicked;
}

// Releases the balls held by this hero. A throw sends them off at 224, a drop at 48, in both cases
// as speed and top speed.
void FreeGrabbedObject(int32_t hero, int32_t throw_it)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *he = h.model_engine;
    if (!he)
        return;
    // Ends the grab sound, whose voice was stored in the engine when the grab began.
    ark_stop_voice(he);
    const LongVector hand = ark_body_point(hero, 4);
    int32_t guard = 0;
    for (NasObject *b = HeadOfBalls; b && guard < 1000; b = b->group_next, guard++) {
        ObjectData *d = ark_data(b);
        MotionRecord *m = ark_motion(b);
        EngineRecord *e = b->first_engine;
        if (!d || !m || !e || d->state != BALL_HELD || d->hero != hero)
            continue;
        m->h_speed = m->h_top = (int16_t)(throw_it ? 224 : 48);
        if (throw_it)
            PlaySfx(SFX_THROW + hero, nullptr, &he->position, 4096, 7680, 0);
        const int32_t yaw = he->rs.angles.y & 0xfff;
        // Aims from the hand through the ball, limited to about 48 degrees either side of the
        // hero's facing.
        int32_t off = angle_diff(yaw, get_angle(hand.x - e->position.x, hand.z - e->position.z));
        off = off < -544 ? -544 : off > 544 ? 544 : off;
        ark_heading(m) = (uint16_t)((yaw + off) & 0xfff);
        // Moves the ball one frame's travel ahead of the hero before it is set rolling.
        e->position.x -= (m->h_speed * table_sin(ark_heading(m))) >> 12;
        e->position.z -= (m->h_speed * table_cos(ark_heading(m))) >> 12;
        d->state = BALL_ROLL;
        d->flags &= ~BALL_HELD_FLAG;
    }
}

void SetArkHeroIdle(int32_t hero)
{
    if (Heroes[hero].model_engine)
        ark_stop_voice(Heroes[hero].model_engine);
    lean_snap(hero);
    SetHeroSeq(hero, SEQ_IDLE);
    // Waits 180 to 329 idle frames before the alternative idle sequence.
    Heroes[hero].idle_countdown = (int16_t)(180 + Random(150));
}

void ArkHeroIdle(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (ark_in_play(hero) && (Pads[hero].game_pressed & PAD_TRIANGLE)) {
        SetHeroAction(hero, ARK_ACT_TAUNT);
        return;
    }
    // Counts down during the plain idle sequence alone, so the alternative one is not restarted
    // while it plays.
    if (h.sequence == SEQ_IDLE && h.idle_countdown > 0 && --h.idle_countdown == 0) {
        h.idle_countdown = (int16_t)(300 + Random(600));
        SetHeroSeq(hero, SEQ_IDLE_ALT);
    }
    lean_or_sequence(hero);
    if (check_result(hero))
        return;
    const int32_t started = ArkHeroModeCheck(hero);
    // The action is checked again because a kick, a grab or a refused start must not be replaced
    // by the move.
    if (!started && h.motion && h.motion->speed != 0 && h.action == ARK_ACT_IDLE)
        SetHeroAction(hero, ARK_ACT_MOVE);
}

void SetArkHeroMove(int32_t hero)
{
    lean_snap(hero);
    SetHeroSeq(hero, SEQ_MOVE);
}

void ArkHeroMove(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (check_result(hero))
        return;
    const int32_t started = ArkHeroModeCheck(hero);
    if (started)
        return;
    // The pre-move steps over 0 while steering, so a speed of 0 here is a real stop and not a
    // change of direction.
    if (h.motion && h.motion->speed == 0) {
        SetHeroAction(hero, ARK_ACT_IDLE);
        return;
    }
    if (lean_step(hero) && ArkHeroSpeedDelta[hero] == 0)
        ProcessHeroAnim(hero);
}

void SetArkHeroTaunt(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    SetHeroSeq(hero, SEQ_TAUNT);
    // A hero not run by the computer speaks on each taunt, a computer one about one time in three.
    // Characters above 8 map to 0 and stay silent.
    if (!GameInfoState.CpuPlayers[hero] || Random(3) == 0) {
        const int32_t c = h.character <= 8 ? h.character : 0;
        if (c && h.model_engine)
            PlaySfx(TauntVoices[c], nullptr, &h.model_engine->position, 4096, 7680, 0);
    }
}

void ArkHeroTaunt(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (check_result(hero))
        return;
    const int32_t started = ArkHeroModeCheck(hero);
    // Steering off breaks the taunt. If a kick or grab has just started, the action test keeps the
    // taunt from animating over it.
    if ((h.motion && h.motion->speed == 0) || started) {
        if (h.action == ARK_ACT_TAUNT)
            ProcessHeroAnim(hero);
    } else {
        SetHeroAction(hero, ARK_ACT_MOVE);
    }
}

void SetArkHeroKick(int32_t hero)
{
    kick_enter(hero);
    if (EngineRecord *e = Heroes[hero].model_engine)
        PlaySfx(ArkKickFrames[hero & 3], nullptr, &e->position, 4096, 7680, 0);
}

void ArkHeroKick(int32_t hero) { kick_frame(hero, FRAME_RING, 0); }

void SetArkHeroRedKick(int32_t hero)
{
    kick_enter(hero);
    // Sets the shared red kick timer to 60 to 119.
    ArkRedKickTimer = (int16_t)(60 + Random(60));
    PlaySfx(ArkKickFrames[hero & 3], nullptr, nullptr, 4096, 7680, 0);
}

void ArkHeroRedKick(int32_t hero) { kick_frame(hero, FRAME_RED_RING, 1); }

void SetArkHeroGrab(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    lean_snap(hero);
    if (h.motion)
        h.motion->may_move = 1;
    SetHeroSeq(hero, SEQ_KICK);
    // The longest a ball can be held: ArkHeroGrab counts this down and drops the ball at 0.
    ark_grab_timer(h) = 150;
    h.action_frame = 0;
    if (h.model_engine)
        PlaySfx(SFX_GRAB + (hero & 3), (SfxInstance **)&h.model_engine->sound_voice, &h.model_engine->position, 4096,
                7680, 0);
}

void ArkHeroGrab(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (SubObject *r = ring_of(hero)) {
        // The ring pulses over 32 frames by an eighth of its size, from 3584 to 4608.
        const int32_t wobble = table_sin(GameFrameCount * 128) >> 3;
        r->frame = FRAME_GRAB_RING;
        r->rs.scale = {4096 + wobble, 4096 + wobble, 4096 + wobble};
        r->rs.scale_on = 1;
        r->rs.dirty = 1;
        r->cue = (int16_t)(2560 - wobble);
        r->flags |= SUB_VISIBLE;
    }
    int16_t &timer = ark_grab_timer(h);
    // Time has run out: the ball is dropped at the slow speed, not thrown.
    if (timer <= 0) {
        FreeGrabbedObject(hero, 0);
        hide_ring(hero);
        SetHeroAction(hero, ARK_ACT_IDLE);
        return;
    }
    timer--;
    // The first five calls (150 down to 145) ignore the button, so a short tap still keeps the
    // grab out for a moment.
    if (timer <= 144) {
        if (Pads[hero].hero_held & PAD_CROSS) {
            // For a computer hero grab_hold bridges frames without the button; the throw waits
            // until it is 0.
            if (ArkAiRecord *r = ark_ai(hero))
                r->grab_hold = 2;
        } else if (!GameInfoState.CpuPlayers[hero] || !ark_ai(hero) || ark_ai(hero)->grab_hold == 0) {
            FreeGrabbedObject(hero, 1);
            hide_ring(hero);
            SetHeroAction(hero, ARK_ACT_IDLE);
            return;
        }
    }
    lean_step(hero);
}

void SetArkHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    result_enter(hero);
    h.hold_timer = 1;
    h.status &= (uint16_t)~HERO_OUT;
    if (h.object)
        AddCamera(h.object);
    RequestHeroAnim(hero, 0);
    StartHeroVictory(hero);
}

// Slides the hero from its goal line toward the middle, 32 a frame, and in team play also sideways
// toward the centre of its side. The framing camera starts once the line near 1280 is reached, and
// the level finishes when the victory sequence reports its end.
void ArkHeroWinner(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    const int32_t side = ark_side_of(hero), teams = ark_teams();
    LongVector &p = e->position;
    bool there = false;
    switch (side) {
    case 1: glide(p.z, 0, 1281); there = p.z <= 1281; if (teams && p.x < 0) p.x += 32; break;
    case 0: glide(p.z, 1, -1280); there = p.z >= -1280; if (teams && p.x > 0) p.x -= 32; break;
    case 2: glide(p.x, 0, 1281); there = p.x <= 1281; if (teams && p.z < 0) p.z += 32; break;
    default: glide(p.x, 1, -1280); there = p.x >= -1280; if (teams && p.z > 0) p.z -= 32; break;
    }
    if (there)
        CameraMode = CAM_MODE_FRAME;
    CheckHeroAnim(hero);
    if (UpdateHeroVictory(hero))
        FinishLevel();
    ProcessHeroAnim(hero);
}

void SetArkHeroLose(int32_t hero)
{
    result_enter(hero);
    Heroes[hero].hold_timer = 5;
    SetHeroSeq(hero, SEQ_IDLE);
}

void ArkHeroLose(int32_t hero)
{
    // Renewed per frame so the pre-move goes on clearing the pad.
    Heroes[hero].hold_timer = 5;
    ProcessHeroAnim(hero);
}

void SetArkHeroDie(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    result_enter(hero);
    h.hold_timer = 5;
    if (h.object)
        RemoveCamera(h.object);
    SetHeroSeq(hero, SEQ_DIE);
    pad_rumble_small(hero, 60);
    hide_ring(hero);
    const int32_t side = ark_side_of(hero);
    // A side without a door entry is skipped.
    if (ArkDoorsA[side].b)
        ArkDoorsA[side].b->frame = (uint16_t)ArkDoorsA[side].b1;
    const int32_t level = ark_level();
    if (level == ARK_LEVEL_SKY) {
        // While the round is still open the hero's side is closed off; once decided, the walls are
        // switched off and their sound stopped instead.
        if (!ark_decided()) {
            ArkCloseSide(side, 1);
        } else {
            ArkWallFlags = 0;
            ark_stop_voice(&ArkDieEngine);
        }
    } else if (level == ARK_LEVEL_VOBBO) {
        CreateNAS(hero, World_floor_level - 80, -32, ARK_VB_DEAD_WALL_TYPE, NAS_CREATE_DEFAULT);
    } else {
        CreateNAS(hero, World_floor_level - 80, 0, ARK_DEAD_WALL_TYPE, NAS_CREATE_DEFAULT);
    }
    // ArkHeroDie plays the dying sequence for this many calls before the hero counts as dead.
    ark_death_countdown(h) = 60;
}

void ArkHeroDie(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    h.hold_timer = 5;
    // Testing for above 0 first keeps a countdown already at 0 from going negative or firing
    // twice.
    if (ark_death_countdown(h) > 0 && --ark_death_countdown(h) == 0) {
        SetHeroAction(hero, ARK_ACT_DEAD);
        return;
    }
    ProcessHeroAnim(hero);
}

// Reached from the dying action or straight from a red ball hit, so it repeats the stopping and
// hiding that SetArkHeroDie would have done.
void SetArkHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    ark_death_countdown(h) = 0;
    h.flash_timer = 0;
    h.health = 0;
    h.powerup = 0;
    h.hold_timer = 2;
    if (h.motion) {
        h.motion->speed = 0;
        h.motion->may_move = 0;
    }
    if (h.prop_engine)
        h.prop_engine->flags = 0;
    if (h.ghost_engine)
        h.ghost_engine->flags = 0;
    // Detaches the animation, so no further frames are written to the hidden body.
    if (h.anim_cursor)
        ((AnimCursor *)h.anim_cursor)->sub = nullptr;
    // Needed for the red ball's path, where the hero was not yet marked as out.
    h.status |= HERO_OUT;
    if (SubObject *b = body_of(hero))
        b->flags &= ~SUB_VISIBLE;
    hide_ring(hero);
    if (EngineRecord *e = h.model_engine) {
        SpawnModelFx(0, &e->position, &HeroModelBank[ArkModelSet]);
        PlaySfx(SFX_DEAD, nullptr, &e->position, 4096, 7680, 0);
    }
    HeroBecomeAngel(hero);
}

void ArkHeroDead(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    // A hero already out still joins the round's result, winner before loser; until then it moves
    // as a ghost.
    if (h.status & (HERO_WINNER | HERO_LOSER)) {
        SetHeroAction(hero, (h.status & HERO_WINNER) ? ARK_ACT_WINNER : ARK_ACT_LOSE);
        const int32_t c = h.character;
        // ArkHeroModels is indexed by character, so one outside 1 to 8 keeps the model it has.
        if (h.model_part && c >= 1 && c <= 8)
            h.model_part->model = &HeroModelBank[ArkHeroModels[c]];
        return;
    }
    HeroGhost(hero);
}

// The ball mode's hero hooks: each hero rides a board along its goal line (on the sky floor
// along a circle), leans with its speed and deflects balls with its body; the hook functions
// the first-init installs and the body's collision with balls.
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/extra_calls.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/loadcalls.h"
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
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/modes/ball/ball_premap.inc"

// Carries a hero through its frame on the board: the pre-move turns pad bits into motion->speed,
// the move turns speed into a shift along x or z (a turn of the yaw on the sky floor), and
// finish_move eases the roll and tests the body against the balls. That test reads ArkHeroBoxes,
// so ArkHeroEngineUpdate must have filled the hero's row first. ArkHeroSpeedDelta hands the
// steering to the lean code of the actions, which steps ArkHeroSpeed as a pose counter.
// AR_InitHero comes before the moves, since the body is later looked up as sub-object 2 and the
// ring as 3.
OVL_MODE(arken) uint16_t ArkHeroSpeed[4];
OVL_MODE(arken) int16_t ArkHeroSpeedDelta[4];
// Filled by mode_body_box and read as two upright circles: 0 and 1 are the vertical ends in either
// order, 2 is the body circle's radius with x and z offsets in 3 and 5, 6 the front circle's
// radius with offsets in 7 and 9. The offsets are added to the engine position unturned.
OVL_MODE(arken) int32_t ArkHeroBoxes[4][10];

const int16_t ArkKickFrames[4] = {1409, 1410, 1411, 1412};

namespace {

constexpr uint16_t FRAME_BOARD = 8196, FRAME_BOARD_BUSY = 8198, FRAME_RING = 8193, FRAME_SHADOW = 8194;
constexpr int32_t SFX_CATCH = 1455;
const int16_t ArkGrabFrames[4] = {1404, 1405, 1406, 1407};
constexpr uint32_t SHOULDERS = 0xf00;

// An engine whose box lacks the 0x40 flag counts as 128 wide, so the post push still has a size to
// work with.
int32_t hero_radius(const EngineRecord *e) { return (e->box.flags & 0x40) ? e->box.radius : 128; }

// The post push of the square arenas: along the hero's line only.
int32_t post_push(EngineRecord *e, int32_t side)
{
    const int32_t r = hero_radius(e);
    for (int32_t i = 0; i < 4; i++) {
        const ArkPost &p = ArkPosts[i];
        const int64_t reach = (int64_t)p.radius + r;
        const int64_t dx = (int64_t)e->position.x - p.x, dz = (int64_t)e->position.z - p.z;
        // Squares are compared in 64 bits, so a root is taken for an overlapping post alone;
        // exactly touching counts as clear.
        if (dx * dx + dz * dz >= reach * reach)
            continue;
        if (side <= 1) {
            // Cannot be negative, as the test above put dx² + dz² below reach². With reach 300 and
            // dz 180 the root is 240, so the hero lands 241 from the post along x while z keeps
            // its goal line. A dx of 0 goes to the plus side.
            const int64_t rest = reach * reach - dz * dz;
            const int32_t off = (int32_t)ark_root(rest) + 1;
            e->position.x = p.x + (dx >= 0 ? off : -off);
        } else {
            const int64_t rest = reach * reach - dx * dx;
            const int32_t off = (int32_t)ark_root(rest) + 1;
            e->position.z = p.z + (dz >= 0 ? off : -off);
        }
        // Handles one post per call: the first overlapping one in ArkPosts order.
        return 1;
    }
    return 0;
}

int32_t hero_of_engine(const EngineRecord *e)
{
    for (int32_t h = 0; h < 4; h++)
        if (Heroes[h].model_engine == e)
            return h;
    return -1;
}

// The pre-move of both floors: the axis buttons speed the board along its line.
void pre_move(int32_t hero, int32_t on_sky)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (!m || !h.model_engine)
        return;
    Pad &pad = Pads[hero];
    // A hold wipes the buttons before they are read, so the code below brakes the board instead of
    // steering it and the actions see no new press.
    if (h.hold_timer != 0) {
        pad.hero_held = 0;
        pad.game_pressed = 0;
    }
    // With neither a pad nor a driving AI the speed is left as it is, not even braked.
    if (!(pad.status & PAD_CONNECTED) && !(h.ai && h.ai->drive))
        return;
    const int32_t side = ark_side_of(hero);
    // Sides 0 and 1 run along x, sides 2 and 3 along z.
    const uint32_t plus = side <= 1 ? PAD_RIGHT : PAD_UP, minus = side <= 1 ? PAD_LEFT : PAD_DOWN;
    const uint32_t held = (uint32_t)pad.hero_held;
    int32_t step, limit;
    if (held & SHOULDERS) {
        step = on_sky ? 18 : 56;
        limit = on_sky ? 72 : 160;
    } else {
        step = on_sky ? (side == 1 ? 21 : 13) : (side == 1 ? 42 : 34);
        limit = on_sky ? 40 : 104;
    }
    // More than a question: the two keep-in-bounds functions below also move the engine out of a
    // post, and return 1 when they did.
    const int32_t contact = HeroHooks.KeepInBounds ? HeroHooks.KeepInBounds(h.model_engine) : 0;
    if (held & (plus | minus)) {
        if (m->may_move) {
            // Opposite buttons cancel to 0. On the square floor side 0 speeds up from rest as 34,
            // 68, 102, 104; against a post half the limit is added, so the first step is 34 + 52 =
            // 86.
            int32_t d = ((held & plus) ? step : 0) - ((held & minus) ? step : 0);
            if (contact && d)
                d += d > 0 ? limit / 2 : -(limit / 2);
            const int32_t sum = m->speed + d;
            int32_t v = sum < -limit ? -limit : sum > limit ? limit : sum;
            // A speed of 0 means stopped to the actions and would drop the hero to idle in
            // mid-turn. Going from -34 with a step of 34 therefore gives 1, not 0.
            if (sum == 0 && (on_sky || d != 0))
                v = d < 0 ? -1 : 1;
            m->speed = v;
        }
        // Set even when may_move is 0, so it then repeats the unchanged speed.
        ArkHeroSpeedDelta[hero] = (int16_t)m->speed;
    } else {
        ArkHeroSpeedDelta[hero] = 0;
        // Released, the board coasts to a stop without changing sign: 104, 86, 68, 50, 32, 14, 0
        // on the square floor. Touching a post stops it at once.
        const int32_t toward = on_sky ? 6 : 18;
        if (contact)
            m->speed = 0;
        else if (m->speed > 0)
            m->speed = m->speed > toward ? m->speed - toward : 0;
        else if (m->speed < 0)
            m->speed = m->speed < -toward ? m->speed + toward : 0;
    }
    // The ball collision takes its heading from direction. The sky floor sets it from the yaw in
    // AR_PI_MoveHero instead.
    if (!on_sky)
        m->direction = m->facing_target;
}

// A float with a 64-frame cycle, shifted by one frame per hero. With a sine peak of 4096 the
// height swings by about 30 and the roll by about 68.
int32_t bob(int32_t hero, int32_t *roll)
{
    const int32_t s = table_sin(((GameFrameCount + hero) * 64) & 0xfc0);
    *roll = (17 * s) >> 10;
    return (15 * s) >> 11;
}

void finish_move(int32_t hero, int32_t roll)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    // Closes a quarter of the gap per frame; the division truncates, so the roll rests once it is
    // within 3 of its target.
    e->rs.angles.z = (int16_t)(e->rs.angles.z + (roll - e->rs.angles.z) / 4);
    // Runs on the final position, and before the board's frame is chosen because a hit can change
    // the hero's action and status.
    ArkHero2ObjectCollision(hero);
    e->rs.dirty = 1;
    if (h.status < HERO_DROPPING) {
        const bool busy = h.action == ARK_ACT_GRAB || h.attack_cooldown != 0;
        if (h.model_part)
            h.model_part->frame = busy ? FRAME_BOARD_BUSY : FRAME_BOARD;
    }
}

} // namespace

// The mode keeps its two countdowns in the hero's power-up words, so other writes to powerup_words
// would disturb them.
int16_t &ark_grab_timer(HeroSlot &h) { return h.powerup_words[0]; }
int16_t &ark_death_countdown(HeroSlot &h) { return h.powerup_words[1]; }

// Splits the hero into three sub-objects: the first becomes the board, the second takes over the
// hero's own model as the body, the third is the ring, hidden until a kick or grab.
void AR_InitHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !e->first_sub)
        return;
    const int32_t side = ark_side_of(hero);
    e->position.x = ArkHeroStarts[side].x;
    e->position.z = ArkHeroStarts[side].z;
    e->rs.order = ROT_XYZ;
    eng_add_subs(e, 2);
    SubObject *board = e->first_sub, *body = mode_nth_sub(e, 2), *ring = mode_nth_sub(e, 3);
    if (body) {
        // Has to come before the board's model and frame are replaced below, as this copies the
        // hero's look out of the first sub-object.
        body->model = board->model;
        body->frame = board->frame;
        body->flags |= SUB_VISIBLE;
    }
    board->model = &HeroModelBank[ArkBoardSet];
    board->frame = FRAME_BOARD;
    if (ring) {
        ring->model = &HeroModelBank[ArkBoardSet];
        ring->frame = FRAME_RING;
        ring->flags &= ~SUB_VISIBLE;
    }
    // Animation must now drive the body; left on the first sub-object it would write its frames to
    // the board.
    if (h.anim_cursor && body)
        ((AnimCursor *)h.anim_cursor)->sub = body;
    // The south hero's board draws in front of the body of these base characters (not of an
    // extra hero from a hero pack).
    const int32_t base = !(body && extra_call_model_is(body->model));
    if (side == 0 && base && (h.character == 5 || h.character == 6 || h.character == 8)) {
        board->flags |= SUB_FIXED_DEPTH;
        board->fixed_depth = -16;
    }
    ArkHeroSpeed[hero] = 15;
    ArkHeroSpeedDelta[hero] = 0;
    FetchDefaultColBox(e, 0x50);
    e->position.x = e->position.x < -ARK_GOAL_LINE ? -ARK_GOAL_LINE : e->position.x > ARK_GOAL_LINE ? ARK_GOAL_LINE : e->position.x;
    e->position.z = e->position.z < -ARK_GOAL_LINE ? -ARK_GOAL_LINE : e->position.z > ARK_GOAL_LINE ? ARK_GOAL_LINE : e->position.z;
    SetHeroAction(hero, ARK_ACT_IDLE);
    int32_t roll = 0;
    // The same height formula as AR_MoveHero, so the hero does not jump on its first move.
    e->position.y = World_floor_level + bob(hero, &roll) - 128;
}

void AR_InitShadow(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *s = h.shadow_engine;
    if (!s || !h.model_engine)
        return;
    s->position = h.model_engine->position;
    if (SubObject *sub = s->first_sub) {
        sub->model = &HeroModelBank[ArkBoardSet];
        sub->frame = FRAME_SHADOW;
        sub->cue = 512;
        sub->flags |= 0x42000000u | SUB_VISIBLE;
        sub->fixed_depth = -16;
    }
}

void AR_UpdateShadow(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *s = h.shadow_engine, *e = h.model_engine;
    if (!s || !e)
        return;
    s->position.x = e->position.x;
    s->position.z = e->position.z;
    s->position.y = e->position.y;
    s->rs.angles.y = e->rs.angles.y;
    s->rs.dirty = 1;
    // Measured from the hero's height copied above. 0x7FFFFFFF stands for no result, and the
    // shadow then stays at that height.
    const int32_t c = ApplyContour(s);
    if (c != 0x7FFFFFFF)
        s->position.y -= c;
    if (h.status >= HERO_DROPPING)
        s->flags &= ~ENG_VISIBLE;
    else
        s->flags |= ENG_VISIBLE;
}

void AR_PreMoveHero(int32_t hero) { pre_move(hero, 0); }
void AR_PI_PreMoveHero(int32_t hero) { pre_move(hero, 1); }

void AR_MoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion)
        return;
    int32_t roll = 0;
    if (ark_in_play(hero)) {
        // Set outright rather than added to, so the float cannot pile up over frames.
        e->position.y = World_floor_level + bob(hero, &roll) - 128;
    } else {
        e->position.y = -128;
        roll = 0;
    }
    if (HeroHooks.HeroFacing)
        HeroHooks.HeroFacing(hero);
    const int32_t v = h.motion->speed;
    // A moving board rolls by its speed in place of the float's roll; the sign depends on the
    // side.
    if (v != 0) {
        switch (ark_side_of(hero)) {
        case 1: e->position.x += v; roll = v; break;
        case 0: e->position.x += v; roll = -v; break;
        case 3: e->position.z += v; roll = v; break;
        default: e->position.z += v; roll = -v; break;
        }
        // After the shift, so a post entered this frame is left again before the ball test.
        if (HeroHooks.KeepInBounds)
            HeroHooks.KeepInBounds(e);
    }
    finish_move(hero, roll);
}

// Speed turns the yaw here and leaves x and z alone; AR_PI_KeepInBounds converts the yaw to a
// place on the circle. A speed of 40 is 40/4096 of a turn, about 3.5 degrees a frame.
void AR_PI_MoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion)
        return;
    int32_t roll = 0;
    const int32_t b = bob(hero, &roll);
    if (ark_in_play(hero)) {
        const int32_t c = ApplyContour(e);
        e->position.y = e->position.y - (c == 0x7FFFFFFF ? 0 : c) + b;
    } else {
        e->position.y = -128;
        roll = 0;
    }
    const int32_t v = h.motion->speed, side = ark_side_of(hero);
    if (v != 0) {
        const int32_t plus = side == 1 || side == 3;
        e->rs.angles.y = (int16_t)((e->rs.angles.y + (plus ? v : -v)) & 0xfff);
        roll = (side == 1 || side == 3) ? v : -v;
    }
    h.motion->direction = (uint16_t)(e->rs.angles.y & 0xfff);
    finish_move(hero, roll);
}

int32_t AR_KeepInBounds(EngineRecord *e)
{
    const int32_t hero = hero_of_engine(e);
    if (hero < 0)
        return 0;
    return post_push(e, ark_side_of(hero));
}

int32_t AR_PI_KeepInBounds(EngineRecord *e)
{
    const int32_t hero = hero_of_engine(e);
    // Once the round is decided or the hero is out, the position is left to others, such as the
    // winner's glide.
    if (hero < 0 || ark_decided() || !ark_in_play(hero))
        return 0;
    const int32_t yaw = e->rs.angles.y & 0xfff;
    // The circle's radius is 9 * 4096 / 16 = 2304, so yaw 0 gives x 0 and z 2304.
    e->position.x = (9 * table_sin(yaw)) >> 4;
    e->position.z = (9 * table_cos(yaw)) >> 4;
    const int32_t pushed = post_push(e, ark_side_of(hero));
    // The push moves along one axis and so leaves the circle. Taking the yaw from the pushed point
    // and projecting again puts the hero back on it, beside the post.
    e->rs.angles.y = (int16_t)(get_angle(e->position.x, e->position.z) & 0xfff);
    const int32_t a = e->rs.angles.y;
    e->position.x = (9 * table_sin(a)) >> 4;
    e->position.z = (9 * table_cos(a)) >> 4;
    return pushed;
}

void ArkHeroEngineUpdate(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    int32_t *b = ArkHeroBoxes[hero];
    EngineRecord *e = h.model_engine;
    mode_body_box(b, e, mode_nth_sub(e, 2));
}

// Falls back to the engine's position without a body and to the origin without an engine.
LongVector ark_body_point(int32_t hero, uint32_t mask)
{
    EngineRecord *e = Heroes[hero & 3].model_engine;
    if (!e)
        return {0, 0, 0};
    LongVector point = e->position;
    if (SubObject *body = mode_nth_sub(e, 2))
        sub_find_point(e, body, mask, &point);
    return point;
}

void ArkHero2ObjectCollision(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion || h.status >= HERO_DROPPING)
        return;
    const int32_t *box = ArkHeroBoxes[hero];
    const LongVector point = ark_body_point(hero, 1);
    const int32_t heading = h.motion->direction & 0xfff, sideways = std::abs(h.motion->speed);
    // The two ends come in either order, so they are sorted here; the smaller y counts as the top.
    const int32_t top = e->position.y + (box[0] < box[1] ? box[0] : box[1]);
    const int32_t bottom = e->position.y + (box[0] < box[1] ? box[1] : box[0]);
    int32_t guard = 0;
    for (NasObject *o = HeadOfSolids; o && guard < 4096; o = o->solid_next, guard++) {
        if (o == h.object || !o->first_engine)
            continue;
        EngineRecord *oe = o->first_engine;
        const CollisionBox *ob = FindCollisionBox(oe, 0x40);
        ObjectData *d = ark_data(o);
        MotionRecord *m = ark_motion(o);
        // A range test, which relies on no other kind lying between the two ball kinds.
        if (!ob || !d || !m || d->kind > ARK_RED_BALL_KIND || d->kind < ARK_BALL_KIND)
            continue;
        if (!(oe->position.y + ob->top <= bottom && oe->position.y + ob->bottom >= top))
            continue;
        if (d->state == BALL_HELD) {
            // A ball held by another hero is neither moved nor hit.
            if (d->hero != hero)
                continue;
            // Held: placed in front of the front box, the two radii before its centre. The
            // box's offset was measured in the world at the hero's yaw, so only the reach is
            // turned by the hero's facing: turning the offset again (as a point of the model)
            // would hold the ball inside the south hero and beside the east and west ones.
            int32_t n = angle_diff(e->rs.angles.y & 0xfff, ark_heading(m));
            // Limits the ball to about 48 degrees either side of straight ahead (544 of 4096). At
            // n = 0 it sits directly in front.
            n = n < -544 ? -544 : n > 544 ? 544 : n;
            const int32_t reach = box[6] + ob->radius;
            const int32_t lx = -((reach * table_sin(n)) >> 12), lz = -((reach * table_cos(n)) >> 12);
            const int32_t yaw = e->rs.angles.y & 0xfff;
            oe->position.x = e->position.x + box[7] + ((lx * table_cos(yaw) + lz * table_sin(yaw)) >> 12);
            oe->position.z = e->position.z + box[9] + ((lz * table_cos(yaw) - lx * table_sin(yaw)) >> 12);
            continue;
        }
        const int32_t from = get_angle(point.x - o->general[0].i[0], point.z - o->general[0].i[1]) & 0xfff;
        // Within about 80 degrees of the hero's facing (911 of 4096) the front circle is used,
        // otherwise the body circle. A grab widens the front one by 128.
        const int32_t front = angle_diff_abs(from, heading) <= 911;
        const int32_t grabbing = h.action == ARK_ACT_GRAB;
        const int32_t radius = front ? box[6] + (grabbing ? 128 : 0) : box[2];
        const int32_t cx = e->position.x + (front ? box[7] : box[3]), cz = e->position.z + (front ? box[9] : box[5]);
        const int32_t dist = mode_xz_distance((int64_t)oe->position.x - cx, (int64_t)oe->position.z - cz);
        if (dist >= radius + ob->radius)
            continue;
        // Takes the ball's position by address, so the angles below must be worked out after it.
        LineToCircleTest(&oe->position, ark_heading(m), cx, cz, radius + ob->radius + 8);
        d->hero = (int16_t)hero;
        if (grabbing && front) {
            // A ball travels toward minus the sine and cosine of its heading, so the angle from
            // ball to circle centre points it straight away from the hero. Placement while held
            // and the later throw both start from this heading.
            ark_heading(m) = (uint16_t)(get_angle(cx - oe->position.x, cz - oe->position.z) & 0xfff);
            m->h_speed = 0;
            m->h_top = 0;
            d->state = BALL_HELD;
            PlaySfx(SFX_CATCH + hero, nullptr, &e->position, 4096, 7680, 0);
            continue;
        }
        const int32_t red = d->kind == ARK_RED_BALL_KIND;
        // A red ball knocks out a hero on the human side. Other heroes deflect it like a normal
        // one.
        if (red && (hero == 0 || (hero == 1 && ark_teams())) && ark_in_play(hero)) {
            h.score = 0;
            ArkCloseSide(ark_side_of(hero), 1);
            pad_rumble_big(hero, 12, 255);
            SetHeroAction(hero, ARK_ACT_DEAD);
            // The hero is out, so the remaining solids must not be tested against it.
            return;
        }
        const int32_t q = get_angle(cx - oe->position.x, cz - oe->position.z) & 0xfff;
        if (!red)
            PlaySfx(ArkGrabFrames[Random(4)], nullptr, &oe->position, 4096, 7680, 0);
        const int32_t v = m->h_speed;
        // The bounce axis is the line away from the centre, tilted toward the hero's facing in
        // proportion to board speed. A red ball ignores the tilt.
        const int32_t s = red ? q
                              : get_angle((v * table_sin(q) + sideways * table_sin(heading)) >> 4,
                                          (v * table_cos(q) + sideways * table_cos(heading)) >> 4) & 0xfff;
        // Mirrors the ball about s. A heading of 2248 reversed is 200; with s at 500 the
        // difference is 300 and the ball leaves at 800. The clamp to 1008 keeps it just under a
        // quarter turn from s, so it does not graze back in.
        int32_t val = angle_diff(ark_heading(m) ^ 0x800, s);
        if (std::abs(val) < 1025) {
            val = val < -1008 ? -1008 : val > 1008 ? 1008 : val;
            ark_heading(m) = (uint16_t)((s + val) & 0xfff);
        } else {
            // A difference of a quarter turn or more means the ball is already leaving, so
            // mirroring would send it inward; it takes the direction of s plus the board's push.
            ark_heading(m) = (uint16_t)(get_angle((v * table_sin(s) + sideways * table_sin(heading)) >> 4,
                                                  (v * table_cos(s) + sideways * table_cos(heading)) >> 4) & 0xfff);
        }
        if (sideways != 0) {
            // Board speed is added up to 64 above the ball's top speed: 100 + 104 with a top of
            // 100 gives 164.
            const int32_t faster = m->h_speed + sideways;
            m->h_speed = (int16_t)(faster > m->h_top + 64 ? m->h_top + 64 : faster);
        }
        // A deflection raises the top speed by 4 while it is 143 or less, so rallies get faster; a
        // kicked ball, set to 144, gains no more here.
        if (ark_hold(m) == 0 && m->h_top <= 143)
            m->h_top = (int16_t)(m->h_top + 4);
    }
}

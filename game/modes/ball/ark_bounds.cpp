// The balls' geometry: the variants' bounce, out and launch-zone tests, the routine that moves
// a point back along its path onto a circle, the push of the tilt and the repulse ring, a held
// ball kept clear of posts and other held balls, and balls against solid objects.
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "render/layer/navigate.h"
#include "game/modes/ball/ark.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "sound/sound.h"

namespace {

constexpr int32_t SFX_SIDE = 1426, SFX_SOLID = 1408;
// Squared distances, compared without a root: 2432 for the crossing and 3072 for the wide limit.
constexpr int32_t SKY_CROSS = 5914624, SKY_WIDE = 9437184;

int64_t sq(int64_t v) { return v * v; }

int64_t root(int64_t n) { return ark_root(n); }

int32_t overlaps_post(const EngineRecord *e, const ArkPost &p, int32_t r)
{
    // Worked in 64 bits so that far positions cannot overflow. Exact contact does not count as
    // overlap, so a ball set precisely on the circle is free.
    return sq((int64_t)p.x - e->position.x) + sq((int64_t)p.z - e->position.z) < sq((int64_t)p.radius + r);
}

// The closed sides: a ball past a closed side's line is put back on it; its bounce heading or -1.
int32_t side_bounce(EngineRecord *e, int32_t limit)
{
    // A side is closed by either of its two flag bits. The heading returned leads inward under the
    // subtracting move: past high x it is 1024, toward lower x. In a corner both coordinates are
    // put back, but the z side gives the heading.
    int32_t result = -1;
    LongVector &p = e->position;
    if (p.x < -limit && (ArkWallFlags & 0x44)) {
        p.x = -limit;
        result = 3072;
    } else if (p.x > limit && (ArkWallFlags & 0x88)) {
        p.x = limit;
        result = 1024;
    }
    if (p.z > limit && (ArkWallFlags & 0x22)) {
        p.z = limit;
        result = 0;
    } else if (p.z < -limit && (ArkWallFlags & 0x11)) {
        p.z = -limit;
        result = 2048;
    }
    return result;
}

int32_t box_limit(EngineRecord *e)
{
    const CollisionBox *b = FindCollisionBox(e, 0x40);
    // Takes off the radius so that the ball's edge, not its centre, stops at 2048.
    return b && (b->flags & 0x40) ? 2048 - b->radius : 2048;
}

// The square arenas' out test with the crossing limit and the lane clamp.
int32_t square_out(EngineRecord *e, NasObject *o, int32_t wide, int32_t cross, int32_t cross_wide, int32_t lane)
{
    // x is tested before z, so a ball past both limits is charged to the x side. Sides 0 and 1 lie
    // at low and high z, 2 and 3 at high and low x.
    const int32_t L = wide ? cross_wide : cross;
    LongVector &p = e->position;
    int32_t side = -1;
    if (p.x > L)
        side = 2;
    else if (p.x < -L)
        side = 3;
    else if (p.z > L)
        side = 1;
    else if (p.z < -L)
        side = 0;
    ObjectData *d = ark_data(o);
    if (side >= 0) {
        if (d)
            d->hero = (int16_t)ark_side_hero(side);
        return 1;
    }
    // In the wide test a ball not yet out is kept in the lane of its hero's side: for sides 0 and
    // 1 x is clamped, otherwise z. With a lane of 1536, x 1700 becomes 1536.
    if (wide && d) {
        const int32_t s = ark_side_of(d->hero);
        int32_t &c = (d->hero >= 0 && d->hero < 4 && s <= 1) ? p.x : p.z;
        c = c < -lane ? -lane : c > lane ? lane : c;
    }
    return 0;
}

void move_along(LongVector &p, int32_t angle, int32_t step)
{
    // Adds the step, where PlotBall subtracts it, so here the angle is the true direction of
    // travel.
    p.x += (step * table_sin(angle)) >> 12;
    p.z += (step * table_cos(angle)) >> 12;
}

int32_t sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

} // namespace

int64_t ark_root(int64_t n)
{
    if (n <= 0)
        return 0;
    if (n <= INT32_MAX)
        return int_sqrt((int32_t)n) >> 6;
    // Past the 32-bit routine: the whole root, by halving.
    int64_t lo = 0, hi = 3037000499;
    // hi starts at the largest number whose square fits in 64 bits, so mid * mid cannot overflow.
    // The middle is rounded up because with hi one above lo a rounded-down middle would equal lo
    // and the loop would not end.
    while (lo < hi) {
        const int64_t mid = (lo + hi + 1) / 2;
        if (mid * mid <= n)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

int32_t ark_ball_radius(EngineRecord *e)
{
    const CollisionBox *b = e ? FindCollisionBox(e, 0x40) : nullptr;
    // A ball without a usable box counts as 128 in radius.
    return b && (b->flags & 0x40) ? b->radius : 128;
}

void LineToCircleTest(LongVector *point, int32_t heading, int32_t cx, int32_t cz, int32_t R)
{
    // The reversed heading is the direction the ball really moves. The line starts about 512 units
    // back along it, where t is 0, and reaches the given point at t 256. On the early returns the
    // point stays where it was.
    const int32_t a = (heading & 0xfff) ^ 0x800;
    const int32_t sa = table_sin(a);
    if (sa >= 0 && sa <= 7)
        return;
    const int64_t l = sa >> 3, m = table_cos(a) >> 3;
    const int64_t sx = point->x - l, sz = point->z - m;
    const int64_t h = cx - sx, k = cz - sz;
    // The terms of the quadratic for the line meeting the circle, scaled down by 16. A negative v
    // * v - w means the line misses it.
    const int64_t u = (l * l + m * m) >> 4;
    const int64_t v = (((-l) * h + (-m) * k) * 2) >> 4;
    const int64_t w = (u * ((k * k + (h - R) * (h + R)) >> 4)) << 2;
    if (u <= 0 || v * v - w < 0)
        return;
    const int64_t s = root(v * v - w);
    const int64_t t1 = ((s - v) << 8) / (2 * u), t2 = -256 * (v + s) / (2 * u);
    if (t1 < 0 && t2 < 0)
        return;
    // The smaller crossing that is not behind the start is where the ball first touched. Example:
    // centre 0, R 100 and a ball at x 90 that came from high x; the line starts at x 602, t comes
    // out near 251 and the ball goes back to about x 100.
    const int64_t lo = t1 < t2 ? t1 : t2, hi = t1 < t2 ? t2 : t1;
    const int64_t t = lo >= 0 ? lo : hi;
    point->x = (int32_t)(sx + l * t / 256);
    point->z = (int32_t)(sz + m * t / 256);
}

int32_t AR_BA_BounceOnBounds(EngineRecord *e, int32_t heading)
{
    const int32_t r = ark_ball_radius(e);
    for (int32_t i = 0; i < 4; i++) {
        const ArkPost &p = ArkPosts[i];
        if (!overlaps_post(e, p, r))
            continue;
        // The ball is put back on the circle before the angle is taken, so the bounce is measured
        // from the point of contact. The angle toward the post leads away from it once the move
        // subtracts it. A post hit returns at once and skips the sides.
        LineToCircleTest(&e->position, heading, p.x, p.z, p.radius + r);
        ArkGoals[i].timer = 3;
        return get_angle(p.x - e->position.x, p.z - e->position.z) & 0xfff;
    }
    if (ArkWallFlags == 0)
        return -1;
    const int32_t result = side_bounce(e, box_limit(e));
    if (result != -1)
        PlaySfx(SFX_SIDE, nullptr, &e->position, 4096, 7680, 0);
    return result;
}

int32_t AR_PI_BounceOnBounds(EngineRecord *e, int32_t heading)
{
    const int32_t r = ark_ball_radius(e);
    int32_t result = -1;
    for (int32_t i = 0; i < 4; i++) {
        const ArkPost &p = ArkPosts[i];
        if (overlaps_post(e, p, r)) {
            LineToCircleTest(&e->position, heading, p.x, p.z, p.radius + r);
            ArkGoals[i].timer = 3;
            result = get_angle(p.x - e->position.x, p.z - e->position.z) & 0xfff;
        }
        if (ArkWallFlags == 0)
            continue;
        // The side test sits inside the post loop, so a ball that a post has shifted past a closed
        // side is put back too. A side's heading replaces a post's.
        const int32_t side = side_bounce(e, box_limit(e));
        if (side == -1)
            continue;
        result = side;
        // After a side sound the next three side bounces are silent, as the count runs from 3 down
        // to 0.
        if (ArkPickupBounce) {
            ArkPickupBounce--;
        } else {
            PlaySfx(SFX_SIDE, nullptr, &e->position, 4096, 7680, 0);
            ArkPickupBounce = 3;
        }
    }
    return result;
}

int32_t AR_BA_TestOutOfBounds(EngineRecord *e, NasObject *o, int32_t wide)
{
    return square_out(e, o, wide, 2560, 2944, 1536);
}

int32_t AR_VB_TestOutOfBounds(EngineRecord *e, NasObject *o, int32_t wide)
{
    return square_out(e, o, wide, 2560, 4096, 1664);
}

int32_t AR_PI_TestOutOfBounds(EngineRecord *e, NasObject *o, int32_t wide)
{
    LongVector &p = e->position;
    ObjectData *d = ark_data(o);
    if (sq(p.x) + sq(p.z) > (wide ? SKY_WIDE : SKY_CROSS)) {
        static const int8_t QuadrantSide[4] = {0, 3, 1, 2}; // south, west, north, east
        // Adding 512 rounds to the nearest quarter turn, and the mask wraps the top end round to
        // 0. At x -2500, z 0 the angle is 1024, so q is 1 and the table gives side 3.
        const int32_t q = ((get_angle(-p.x, -p.z) + 512) >> 10) & 3;
        if (d)
            d->hero = (int16_t)ark_side_hero(QuadrantSide[q]);
        return 1;
    }
    if (wide && d) {
        const int32_t s = ark_side_of(d->hero);
        int32_t &c = (d->hero >= 0 && d->hero < 4 && s <= 1) ? p.x : p.z;
        c = c < -1536 ? -1536 : c > 1536 ? 1536 : c;
    }
    return 0;
}

int32_t AR_BA_TestLaunchBounds(EngineRecord *e)
{
    // Besides touching a post, a ball more than 2304 out on either axis still counts as being in
    // the launch zone.
    if (AR_PI_TestLaunchBounds(e))
        return 1;
    return std::abs(e->position.x) > 2304 || std::abs(e->position.z) > 2304;
}

int32_t AR_PI_TestLaunchBounds(EngineRecord *e)
{
    const int32_t r = ark_ball_radius(e);
    for (int32_t i = 0; i < 4; i++)
        if (overlaps_post(e, ArkPosts[i], r))
            return 1;
    return 0;
}

void CalcArkInfluence(MotionRecord *m)
{
    if (ark_level() == ARK_LEVEL_SKY) {
        // At the sky level the tilt replaces the stored push and its heading. A sine of 1024 on
        // one axis gives 640, which makes a push of 10.
        const int32_t a = std::abs((table_sin(ArkFloorTiltX) * 5) >> 3);
        const int32_t b = std::abs((table_sin(ArkFloorTiltZ) * 5) >> 3);
        ark_push_heading(m) = (uint16_t)(get_angle(-sign(ArkFloorTiltZ) * b, sign(ArkFloorTiltX) * a) & 0xfff);
        ark_push(m) = (int16_t)((a + b) >> 6);
    }
    const int32_t push = ark_push(m);
    if (push == 0)
        return;
    const int32_t ph = ark_push_heading(m), h = ark_heading(m), v = m->h_speed;
    // Adds push and motion as vectors but keeps just the direction; h_speed is unchanged. Equal
    // push and speed at headings 1024 and 0 give 512, so a slow ball is turned more than a fast
    // one.
    const int32_t x = push * table_sin(ph) + v * table_sin(h), z = push * table_cos(ph) + v * table_cos(h);
    ark_heading(m) = (uint16_t)(get_angle(x >> 4, z >> 4) & 0xfff);
}

int32_t TestArkObjectObstacles(EngineRecord *e, NasObject *o)
{
    const CollisionBox *mine = FindCollisionBox(e, 0x40);
    ObjectData *d = ark_data(o);
    if (!mine || !d)
        return 0;
    int32_t guard = 0;
    // The count ends the walk after 4096 entries even if the list should loop.
    for (NasObject *other = HeadOfSolids; other && guard < 4096; other = other->solid_next, guard++) {
        if (other == o || !(other->flags & NAS_PUSHING) || !other->first_engine)
            continue;
        EngineRecord *oe = other->first_engine;
        const CollisionBox *ob = FindCollisionBox(oe, 0x40);
        if (!ob)
            continue;
        // Tests for overlap in height; top is the smaller y, since y grows downward.
        if (!((int64_t)e->position.y + mine->top < (int64_t)ob->bottom + oe->position.y &&
              (int64_t)oe->position.y + ob->top < (int64_t)mine->bottom + e->position.y))
            continue;
        const int64_t R = (int64_t)mine->radius + ob->radius;
        const int64_t dist = root(mode_xz_square((int64_t)e->position.x - oe->position.x,
                                                  (int64_t)e->position.z - oe->position.z));
        if (!(R - dist > 0 && dist <= R))
            continue;
        const int32_t u = get_angle(e->position.x - oe->position.x, e->position.z - oe->position.z) & 0xfff;
        // Shallow overlap is undone with one unit to spare: R 256 at distance 200 gives a step of
        // 57 and leaves them 257 apart. From half of R on, the step is the full R.
        const int32_t step = (int32_t)(R - dist >= R / 2 ? R : R - dist + 1);
        const int32_t n = u ^ 0x800;
        MotionRecord *m = ark_motion(o), *om = ark_motion(other);
        ObjectData *od = ark_data(other);
        if (d->state != BALL_HELD) {
            move_along(e->position, u, step);
            if (m && om) {
                // A free ball that is hit moves off directly away from this one, and both take the
                // mean speed: 80 and 40 become 60. A held ball keeps its heading and speed.
                if (!(od && od->state == BALL_HELD)) {
                    ark_heading(om) = (uint16_t)u;
                    const int16_t avg = (int16_t)((m->h_speed + om->h_speed) / 2);
                    m->h_speed = avg;
                    om->h_speed = avg;
                }
                PlaySfx(SFX_SOLID, nullptr, &e->position, 4096, 7680, 0);
            }
            // Mirrors the heading about the line between the two: with u 1024, a ball arriving at
            // 1124 leaves at 2972, 100 to the other side of 3072.
            if (m)
                ark_heading(m) = (uint16_t)((2 * n - (ark_heading(m) ^ 0x800)) & 0xfff);
            return 1;
        }
        if (!om)
            continue;
        // A held ball stays in place and the other object is moved away instead. The same mirror
        // formula serves, because 2 * n and 2 * u differ by a full turn.
        move_along(oe->position, u ^ 0x800, step);
        ark_heading(om) = (uint16_t)((2 * n - (ark_heading(om) ^ 0x800)) & 0xfff);
        PlaySfx(SFX_SOLID, nullptr, &e->position, 4096, 7680, 0);
        return 1;
    }
    return 0;
}

void AlignGrabBall(EngineRecord *e, MotionRecord *m, NasObject *o)
{
    ObjectData *d = ark_data(o);
    if (!d || d->hero < 0 || d->hero > 3 || !Heroes[d->hero].model_engine)
        return;
    const LongVector hand = ark_body_point(d->hero, 4);
    const int32_t r = ark_ball_radius(e);
    for (int32_t i = 0; i < 4; i++) {
        const ArkPost &p = ArkPosts[i];
        if (!overlaps_post(e, p, r))
            continue;
        LineToCircleTest(&e->position, get_angle(p.x - e->position.x, p.z - e->position.z), p.x, p.z, p.radius + r);
        // Moving the ball changes its bearing to the hand, so the heading is taken again from the
        // new place.
        ark_heading(m) = (uint16_t)(get_angle(hand.x - e->position.x, hand.z - e->position.z) & 0xfff);
    }
    // Two held balls are too close when their centres are nearer than two radii, or 256 without a
    // box.
    const int32_t reach = ark_ball_radius(e) == 128 && !(FindCollisionBox(e, 0x40)) ? 256 : 2 * r;
    int32_t guard = 0;
    for (NasObject *other = HeadOfSolids; other && guard < 4096; other = other->solid_next, guard++) {
        ObjectData *od = other == o ? nullptr : ark_data(other);
        MotionRecord *om = ark_motion(other);
        EngineRecord *oe = other->first_engine;
        if (!od || !om || !oe || od->state != BALL_HELD)
            continue;
        if (mode_xz_distance((int64_t)e->position.x - oe->position.x, (int64_t)e->position.z - oe->position.z) >= reach)
            continue;
        const int32_t u = get_angle(hand.x - e->position.x, hand.z - e->position.z);
        const int32_t w = get_angle(hand.x - oe->position.x, hand.z - oe->position.z);
        // Half of what the two bearings lack of being 227 apart; the headings are shifted by it in
        // opposite directions. Bearings 100 apart give 63 for each ball.
        const int32_t k = (227 - std::abs(u - w)) >> 1;
        if (angle_diff(u, w) >= 0) {
            ark_heading(m) = (uint16_t)((u - k) & 0xfff);
            ark_heading(om) = (uint16_t)((w + k) & 0xfff);
        } else {
            ark_heading(m) = (uint16_t)((u + k) & 0xfff);
            ark_heading(om) = (uint16_t)((w - k) & 0xfff);
        }
    }
}

// Line pushes in the frame of a turning piece, which no rule of the race calls: the point is
// turned into the piece's own frame, pushed away from the lines there as RaceTrackCollide
// pushes (only lines on whose front side it lies, within the radius and no farther than the
// nearest found so far, by the radius less the distance plus 2 along the line's normal), and the
// push is turned back into the world.
//   RaceTrackCollideB   the frame of a piece (its position and yaw); the lines lie between two
//                       line lists, `step` thirtieths of the way from the first to the second
//   RaceTrackCollideC   the frame of three given angles (pitch, yaw, roll) about the origin,
//                       against one list
// Both log "error in b\n" when a squared distance doesn't fit in 32 bits, and go on.
#include <cstdio>

#include "game/camera/camera.h"
#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "render/layer/subobject.h"

namespace {

constexpr int32_t STEPS = 30;

// A line in the piece's frame.
struct FrameLine {
    int64_t x1, z1, x2, z2, ey, length;
    int32_t angle;
};

bool far_apart(int64_t d) { return d > (1 << 24) || d < -(1 << 24); }

int32_t root_of(int64_t n)
{
    if (n <= 0)
        return 0;
    return (int_sqrt(n > INT32_MAX ? INT32_MAX : (int32_t)n) + 32) >> 6;
}

int64_t lerp(int64_t a, int64_t b, int32_t step) { return a + (b - a) * step / STEPS; }

// The push of the point (x, z) away from one line, as RaceTrackCollide measures it: the push
// length along the line's normal, or -1 for none; `best` the nearest squared distance so far.
int32_t push_of(int64_t x, int64_t z, const FrameLine &l, int32_t radius, int64_t *best)
{
    const int32_t a = l.angle & 4095;
    const int64_t dx = x - l.x1, dz = z - l.z1;
    const int64_t ex = l.x2 - l.x1, ez = l.z2 - l.z1;
    if (far_apart(dx) || far_apart(dz) || far_apart(ex) || far_apart(ez) || far_apart(l.ey))
        return -1;
    if (((dx * table_cos(a)) >> 12) + ((dz * table_sin(a)) >> 12) < 0)
        return -1;
    const int64_t len2 = (l.length * l.length) >> 12;
    int64_t f = 0;
    if (len2 != 0)
        f = (dx * ex + dz * ez + l.ey * l.ey) / len2;
    int64_t cx = l.x1, cz = l.z1;
    if (f >= 4096) {
        cx = l.x2;
        cz = l.z2;
    } else if (f > 0) {
        cx += ex * f / 4096;
        cz += ez * f / 4096;
    }
    const int64_t wx = x - cx, wz = z - cz, d2 = wx * wx + wz * wz;
    if (d2 > INT32_MAX)
        std::printf("error in b\n");
    if (d2 > (int64_t)radius * radius || d2 > *best)
        return -1;
    *best = d2;
    return radius - root_of(d2) + 2;
}

// The pushes of a point already in the frame, over `n` lines made by `line (i)`; the point moves
// there; the last push (in the frame) and its angle go to `last` and `angle`.
template <typename Line>
int32_t push_in_frame(int64_t *x, int64_t *z, int32_t n, int32_t radius, Line line, int64_t last[2], int32_t *angle)
{
    int64_t best = INT64_MAX;
    int32_t pushed = 0;
    for (int32_t i = 0; i < n; i++) {
        const FrameLine l = line(i);
        const int32_t k = push_of(*x, *z, l, radius, &best);
        if (k < 0)
            continue;
        const int32_t a = l.angle & 4095;
        last[0] = ((int64_t)k * table_cos(a)) >> 12;
        last[1] = ((int64_t)k * table_sin(a)) >> 12;
        *x += last[0];
        *z += last[1];
        *angle = a;
        pushed = 1;
    }
    return pushed;
}

FrameLine frame_line(const RaceLine &l)
{
    return {l.x1, l.z1, l.x2, l.z2, (int64_t)l.y2 - l.y1, l.length, l.angle};
}

} // namespace

int32_t RaceTrackCollideB(LongVector *p, LongVector *out, int32_t radius, int32_t list_a, int32_t list_b, int32_t step,
                          const SubObject *piece)
{
    int32_t na = 0, nb = 0;
    const RaceLine *a = list_a >= 0 && list_a < race_line_lists() ? race_line_list(list_a, &na) : nullptr;
    const RaceLine *b = list_b >= 0 && list_b < race_line_lists() ? race_line_list(list_b, &nb) : nullptr;
    if (!p || !a || !b || !piece)
        return 0;
    step = step < 0 ? 0 : step > STEPS ? STEPS : step;
    // Into the piece's frame, turned as the piston boxes are (RaceXZBoxToSphere).
    const int32_t yaw = piece->rs.angles.y, s = table_sin(yaw), c = table_cos(yaw);
    const int64_t dx = (int64_t)p->x - piece->x, dz = (int64_t)p->z - piece->z;
    int64_t x = (dx * c - dz * s) >> 12, z = (dx * s + dz * c) >> 12;
    const int64_t x0 = x, z0 = z;
    int64_t last[2] = {0, 0};
    int32_t angle = 0;
    auto between = [&](int32_t i) {
        const RaceLine &u = a[i], &v = b[i];
        return FrameLine{lerp(u.x1, v.x1, step), lerp(u.z1, v.z1, step), lerp(u.x2, v.x2, step), lerp(u.z2, v.z2, step),
                         lerp(u.y2 - u.y1, v.y2 - v.y1, step), lerp(u.length, v.length, step),
                         u.angle + angle_diff(u.angle, v.angle) * step / STEPS};
    };
    if (!push_in_frame(&x, &z, na < nb ? na : nb, radius, between, last, &angle))
        return 0;
    // Back into the world: the whole move, and the last push for `out`.
    auto back_x = [&](int64_t u, int64_t v) { return (u * c + v * s) >> 12; };
    auto back_z = [&](int64_t u, int64_t v) { return (v * c - u * s) >> 12; };
    p->x = race_sat((int64_t)p->x + back_x(x - x0, z - z0));
    p->z = race_sat((int64_t)p->z + back_z(x - x0, z - z0));
    if (out)
        *out = {race_sat(back_x(last[0], last[1])), (angle - yaw) & 4095, race_sat(back_z(last[0], last[1]))};
    return 1;
}

int32_t RaceTrackCollideC(LongVector *p, LongVector *out, int32_t radius, int32_t list, const ShortVector *angles)
{
    int32_t n = 0;
    const RaceLine *l = list >= 0 && list < race_line_lists() ? race_line_list(list, &n) : nullptr;
    if (!p || !l || !angles)
        return 0;
    Matrix m;
    matrix_rotation_xyz(angles, &m);
    // Into the frame: the transpose of the turn.
    int64_t q[3];
    for (int32_t r = 0; r < 3; r++)
        q[r] = ((int64_t)m.m[0][r] * p->x + (int64_t)m.m[1][r] * p->y + (int64_t)m.m[2][r] * p->z) >> 12;
    const int64_t x0 = q[0], z0 = q[2];
    int64_t last[2] = {0, 0};
    int32_t angle = 0;
    if (!push_in_frame(&q[0], &q[2], n, radius, [&](int32_t i) { return frame_line(l[i]); }, last, &angle))
        return 0;
    // Back into the world through the turn (a push across a pitched or rolled frame has height).
    auto back = [&](int32_t r, int64_t u, int64_t v) { return ((int64_t)m.m[r][0] * u + (int64_t)m.m[r][2] * v) >> 12; };
    p->x = race_sat((int64_t)p->x + back(0, q[0] - x0, q[2] - z0));
    p->y = race_sat((int64_t)p->y + back(1, q[0] - x0, q[2] - z0));
    p->z = race_sat((int64_t)p->z + back(2, q[0] - x0, q[2] - z0));
    if (out) {
        // The angle of the turned normal, in the lines' (cos, sin) form over x and z.
        const int32_t a = angle & 4095;
        const int64_t nx = back(0, table_cos(a), table_sin(a)), nz = back(2, table_cos(a), table_sin(a));
        *out = {race_sat(back(0, last[0], last[1])), get_angle((int32_t)nz, (int32_t)nx) & 4095,
                race_sat(back(2, last[0], last[1]))};
    }
    return 1;
}

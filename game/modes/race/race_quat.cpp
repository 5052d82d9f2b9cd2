// The race's quaternion helpers, which no rule calls: quaternions {x, y, z, w} in 4.12 fixed
// point made from three angles (pitch, yaw, roll in 4096ths, composed in the engine's x-y-z
// order, as matrix_rotation_xyz turns) or from an axis (a 4.12 unit vector) and an angle, and
// their normalisation. Each sum of products is rounded to nearest once.
#include "game/core/maths.h"
#include "game/modes/race/race.h"

namespace {

int32_t round12(int64_t v) { return (int32_t)((v + 2048) >> 12); }

// sin and cos of half the angle.
void half_angle(int32_t angle, int32_t *s, int32_t *c)
{
    const int32_t h = (angle & 8191) >> 1;
    *s = table_sin(h);
    *c = table_cos(h);
}

RaceQuat product(const RaceQuat &a, const RaceQuat &b)
{
    return {round12((int64_t)a.w * b.x + (int64_t)a.x * b.w + (int64_t)a.y * b.z - (int64_t)a.z * b.y),
            round12((int64_t)a.w * b.y - (int64_t)a.x * b.z + (int64_t)a.y * b.w + (int64_t)a.z * b.x),
            round12((int64_t)a.w * b.z + (int64_t)a.x * b.y - (int64_t)a.y * b.x + (int64_t)a.z * b.w),
            round12((int64_t)a.w * b.w - (int64_t)a.x * b.x - (int64_t)a.y * b.y - (int64_t)a.z * b.z)};
}

// The whole square root of n, rounded down.
int64_t root64(int64_t n)
{
    int64_t r = 0;
    for (int64_t bit = (int64_t)1 << 62; bit; bit >>= 2)
        if (n >= r + bit) {
            n -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
    return r;
}

} // namespace

void RaceAxisAngleToQuat(const LongVector *axis, int32_t angle, RaceQuat *out)
{
    int32_t s, c;
    half_angle(angle, &s, &c);
    *out = {round12((int64_t)axis->x * s), round12((int64_t)axis->y * s), round12((int64_t)axis->z * s), c};
}

void RaceEulerToQuat(const ShortVector *angles, RaceQuat *out)
{
    int32_t s, c;
    half_angle(angles->x, &s, &c);
    const RaceQuat qx = {s, 0, 0, c};
    half_angle(angles->y, &s, &c);
    const RaceQuat qy = {0, s, 0, c};
    half_angle(angles->z, &s, &c);
    const RaceQuat qz = {0, 0, s, c};
    *out = product(product(qx, qy), qz);
}

int32_t RaceQuatNormalize(RaceQuat *q)
{
    const int64_t n2 = (int64_t)q->x * q->x + (int64_t)q->y * q->y + (int64_t)q->z * q->z + (int64_t)q->w * q->w;
    const int64_t n = root64(n2);
    if (n <= 0)
        return 0;
    auto scaled = [n](int32_t v) {
        const int64_t p = (int64_t)v * 4096;
        return (int32_t)(p >= 0 ? (p + n / 2) / n : -((-p + n / 2) / n));
    };
    *q = {scaled(q->x), scaled(q->y), scaled(q->z), scaled(q->w)};
    return 1;
}

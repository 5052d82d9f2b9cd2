// Interpolation for the timed scripts: quaternion slerps in 4.12 and small
// helpers over interp and lerp_angle. Bit for bit as the console computed
// them: scripts place things that online peers compare.
#include <cstdint>

#include "game/core/maths.h"
#include "game/script/script.h"
#include "game/script/script_local.h"

int32_t cos_interp(int32_t x)
{
    return table_sin(x >> 16);
}

int32_t cos_half(int32_t x)
{
    const int32_t i = x >> 1;
    if (x & 1)
        return (table_sin(i) + table_sin(i + 1)) >> 1;
    return table_sin(i);
}

// The dot product rounded to 4.12; q2 is turned to the shorter arc (negated when the dot
// is negative) into b.
static int32_t shorter_arc(const int32_t q1[4], const int32_t q2[4], int32_t b[4])
{
    int64_t d = 0;
    for (int i = 0; i < 4; i++)
        d += (int64_t)q1[i] * q2[i];
    int32_t dot = (int32_t)((d + 2048) >> 12);
    for (int i = 0; i < 4; i++)
        b[i] = dot < 0 ? -q2[i] : q2[i];
    return dot < 0 ? -dot : dot;
}

static void copy4(const int32_t in[4], int32_t out[4])
{
    for (int i = 0; i < 4; i++)
        out[i] = in[i];
}

void quat_slerp(const int32_t q1[4], const int32_t q2[4], int32_t t, int32_t out[4])
{
    int32_t b[4];
    const int32_t dot = shorter_arc(q1, q2, b);
    int32_t v = 4096 - (int32_t)((int64_t)dot * dot / 4096);
    // int_sqrt gives 64 times the root, which is the root of a 4.12 value in 4.12.
    const int32_t s = int_sqrt(v < 0 ? -v : v);
    if (s <= 127) {
        copy4(q1, out);
        return;
    }
    const int32_t omega = get_angle(s, dot);
    const int32_t k = (1 << 24) / s;
    const int32_t w1 = (int32_t)(((int64_t)k * table_sin((int32_t)((int64_t)(4096 - t) * omega / 4096))) >> 6);
    const int32_t w2 = (int32_t)(((int64_t)k * table_sin((int32_t)((int64_t)t * omega / 4096))) >> 6);
    const int32_t a[4] = {q1[0], q1[1], q1[2], q1[3]};
    for (int i = 0; i < 4; i++)
        out[i] = (int32_t)(((int64_t)w1 * a[i] + (int64_t)w2 * b[i]) >> 18);
}

void quat_slerp_frac(const int32_t q1[4], const int32_t q2[4], int32_t out[4], int32_t count, int32_t step)
{
    const int32_t t = count ? (int32_t)((int64_t)(step & 0xFFFFF) * 4096 / count) : 4096;
    quat_slerp(q1, q2, t, out);
}

// One weight of the slerp with a key's block: the angle a (a 4096th of a table entry per
// unit) rounded (+2048 when positive, then -1024) and shifted to half entries, arithmetically,
// as the console did (an angle of 0 lands on entry -1 and a half: the mean of the last entry
// and the first), its sine from cos_half, times k.
static int32_t slerp_weight(int64_t a, int32_t k)
{
    const int32_t x = (int32_t)((a + (a > 0 ? 2048 : 0) - 1024) >> 11);
    int64_t p = (int64_t)cos_half(x) * k;
    p += p < 0 ? -16 : 16;
    return (int32_t)(p >> 5);
}

void quat_slerp_ex(const int32_t q1[4], const int32_t q2[4], int32_t t, int32_t out[4], const int32_t slerp[3])
{
    int32_t b[4];
    shorter_arc(q1, q2, b);
    const int32_t omega = slerp[1], k = slerp[2];
    // Two equal rotations have no angle between them; the key's block then
    // holds nothing to weigh by, and the first one is the answer.
    if (omega == 0) {
        copy4(q1, out);
        return;
    }
    const int32_t w1 = slerp_weight((int64_t)(4096 - t) * omega, k);
    const int32_t w2 = slerp_weight((int64_t)t * omega, k);
    const int32_t a[4] = {q1[0], q1[1], q1[2], q1[3]};
    for (int i = 0; i < 4; i++) {
        const int64_t p1 = ((int64_t)a[i] * w1 + 2048) >> 12;
        const int64_t p2 = ((int64_t)b[i] * w2 + 2048) >> 12;
        out[i] = (int32_t)((p1 + p2) >> 7);
    }
}

void quat_slerp_ex_frac(const int32_t q1[4], const int32_t q2[4], int32_t out[4], int32_t count, int32_t step,
                        const int32_t slerp[3])
{
    const int32_t t = count ? (int32_t)((int64_t)(step & 0xFFFFF) * 4096 / count) : 4096;
    quat_slerp_ex(q1, q2, t, out, slerp);
}

void interp3(const int32_t a[3], const int32_t b[3], int32_t count, int32_t step, int32_t out[3])
{
    for (int i = 0; i < 3; i++)
        out[i] = interp(a[i], b[i], count, step);
}

void interp3_s16(const int32_t a[3], const int32_t b[3], int32_t count, int32_t step, int16_t out[3])
{
    for (int i = 0; i < 3; i++)
        out[i] = (int16_t)interp(a[i], b[i], count, step);
}

void lerp_angles3(const int32_t a[3], const int32_t b[3], int32_t count, int32_t step, int16_t out[3])
{
    for (int i = 0; i < 3; i++)
        out[i] = (int16_t)lerp_angle(a[i], b[i], count, step);
}

int32_t interp_window(int32_t a, int32_t b, int32_t rise, int32_t hold_end, int32_t fall_end, int32_t step)
{
    if (step < 0)
        return a;
    if (step < rise)
        return interp(a, b, rise, step);
    if (step <= hold_end)
        return b;
    if (step <= fall_end)
        return interp(b, a, wrap_sub(fall_end, hold_end), wrap_sub(step, hold_end));
    return a;
}

// Fixed-point maths: tables, random numbers, angles, square root and small
// integer routines. See maths.h for the conventions.
#include "game/core/maths.h"

#include <cmath>
#include <numbers>

#include "game/core/ovlsection.h"

OVL_GAME SinCos sin_cos_table[4096];
// Kept in the console's data; here it is computed by maths_init, which gives
// the same values (every entry is at least 3e-4 away from a rounding edge).
OVL_GAME int16_t AtanTable[ATAN_ENTRIES + ATAN_SPARE];
OVL_GAME int16_t NormaliseTable[192];

OVL_GAME uint32_t RandomSeedA = 0x00C587C1;
OVL_GAME uint32_t RandomSeedB = 0x0573CEC9;

// Truncating division; the one quotient that does not fit (INT32_MIN / -1)
// wraps instead of trapping.
static int32_t div_trunc(int32_t a, int32_t b)
{
    return (int32_t)(uint32_t)((int64_t)a / b);
}

void maths_init()
{
    const double pi = std::numbers::pi;
    for (int32_t i = 0; i < 4096; i++) {
        // The angle is formed in this order on purpose: the table must be the
        // console's to the last unit.
        double a = ((double)i * pi) * 2 / 4096;
        sin_cos_table[i].sine = (int16_t)std::floor(std::sin(a) * 4096 + 0.5);
        sin_cos_table[i].cosine = (int16_t)std::floor(std::cos(a) * 4096 + 0.5);
    }
    for (int32_t r = 0; r < ATAN_ENTRIES + ATAN_SPARE; r++) {
        double v = std::atan((double)r / 2048) * 4096 / (2 * pi);
        AtanTable[r] = r < ATAN_ENTRIES ? (int16_t)std::floor(v + 0.5) : 0;
    }
    for (int32_t k = 0; k < 192; k++)
        NormaliseTable[k] = (int16_t)std::floor(4096 * std::sqrt(64.0 / (k + 64)));
}

SinCos angle_sin_cos(int16_t a)
{
    if (a >= 0)
        return sin_cos_table[a & 0xfff];
    SinCos e = sin_cos_table[(-(int32_t)a) & 0xfff];
    e.sine = (int16_t)-e.sine;
    return e;
}

uint32_t rand_step()
{
    RandomSeedA += RandomSeedB;
    RandomSeedB += RandomSeedA + (RandomSeedA >> 31);
    return RandomSeedA;
}

int32_t Random(int32_t n)
{
    if (n < 2)
        return 0;
    return (int32_t)(rand_step() % (uint32_t)n);
}

void SetRandomSeed(uint32_t a, uint32_t b)
{
    RandomSeedA = a;
    RandomSeedB = b;
}

// atan of small / large (0 <= small <= large, large > 0). The console formed
// small * 2048 in 32 bits, which is exact within the domain (both below
// 2^20); the 64-bit product gives the same ratios there and keeps the index
// within the table for larger components.
static int32_t atan_ratio(int32_t small, int32_t large)
{
    return AtanTable[(int64_t)small * 2048 / large];
}

int32_t get_angle(int32_t x, int32_t z)
{
    if (x == 0 && z == 0)
        return 0;
    if (x == INT32_MIN)
        x = -INT32_MAX;
    if (z == INT32_MIN)
        z = -INT32_MAX;
    int32_t ax = x < 0 ? -x : x;
    int32_t az = z < 0 ? -z : z;
    if (x >= 0) {
        if (z >= 0)
            return x < z ? atan_ratio(x, z) : 1024 - atan_ratio(z, x);
        return x < az ? 2048 - atan_ratio(x, az) : 1024 + atan_ratio(az, x);
    }
    if (z >= 0)
        return z > ax ? 4096 - atan_ratio(ax, z) : 3072 + atan_ratio(z, ax);
    return ax < az ? 2048 + atan_ratio(ax, az) : 3072 - atan_ratio(az, ax);
}

int32_t angle_diff_abs(int32_t a, int32_t b)
{
    int32_t d = wrap_sub(b, a) & 0xfff;
    return d <= 2048 ? d : 4096 - d;
}

int32_t lerp_angle(int32_t from, int32_t to, int32_t count, int32_t step)
{
    int32_t d = wrap_sub(to, from) & 0xfff;
    if (d > 2048)
        d -= 4096;
    // A count of 0 has no steps to take: the turn is already made.
    if (count == 0)
        return wrap_add(from, d);
    return wrap_add(from, div_trunc(wrap_mul(d, step), count));
}

int32_t get_dist_angles(const LongVector *from, const LongVector *to, int16_t out[2])
{
    int32_t dx = wrap_sub(from->x, to->x);
    int32_t dz = wrap_sub(to->z, from->z);
    int32_t dy = wrap_sub(to->y, from->y);
    int32_t flat = wrap_add(wrap_mul(dx, dx), wrap_mul(dz, dz));
    out[0] = (int16_t)(get_angle(dy, int_sqrt(flat) >> 6) & 0xfff);
    out[1] = (int16_t)get_angle(dx, dz);
    return int_sqrt(wrap_add(flat, wrap_mul(dy, dy))) >> 6;
}

int32_t int_sqrt(int32_t n)
{
    // Negative arguments are outside the domain; they give 0 like 0 does.
    if (n <= 0)
        return 0;
    int32_t p = 31 - __builtin_clz((uint32_t)n);
    int32_t k, v;
    if (p >= 23) {
        k = (p - 23) >> 1;
        v = n >> (2 * k);
    } else {
        k = -((22 - p) >> 1);
        v = n << (-2 * k);
    }
    // Hyperbolic CORDIC, as the console did it: v lies in 2^21..2^25, so
    // nothing here comes near overflow.
    int32_t x = v + 6115501;
    int32_t y = v - 6115501;
    static const int32_t shifts[6] = {1, 2, 3, 4, 4, 5};
    for (int32_t i = 0; i < 6; i++) {
        int32_t s = shifts[i];
        int32_t nx, ny;
        if (y < 0) {
            nx = x + (y >> s);
            ny = y + (x >> s);
        } else {
            nx = x - (y >> s);
            ny = y - (x >> s);
        }
        x = nx;
        y = ny;
    }
    x = y < 0 ? x + (y >> 6) : x - (y >> 6);
    // k is at most 3 for a 31-bit n, so the other branch never runs.
    return k < 6 ? x >> (6 - k) : x << (k - 6);
}

int32_t interp(int32_t a, int32_t b, int32_t count, int32_t step)
{
    if (count == 0)
        return b;
    return wrap_add(a, div_trunc(wrap_mul(wrap_sub(b, a), step), count));
}

int32_t lerp_fix12(int32_t a, int32_t b, int32_t t)
{
    return wrap_add(a, wrap_mul(wrap_sub(b, a), t) / 4096);
}

int32_t lerp_snap(int32_t a, int32_t b, int32_t t)
{
    int32_t d = wrap_sub(b, a);
    if (d > -3 && d < 3)
        return b;
    return wrap_add(a, wrap_mul(d, t) / 4096);
}

char *itoa_div_end(char *buf, int32_t value, int32_t divisor)
{
    // A divisor of 0 would divide by zero; it is taken as 1 (one digit).
    int64_t place = divisor == 0 ? 1 : divisor;
    int64_t v = value;
    do {
        // A value too big for the places shows as '0' plus the quotient, as
        // on the console; callers pass values that fit.
        *buf++ = (char)(uint8_t)('0' + v / place);
        v %= place;
        place /= 10;
    } while (place != 0);
    return buf;
}

void itoa_div(char *buf, int32_t value, int32_t divisor)
{
    *itoa_div_end(buf, value, divisor) = 0;
}

uint32_t string_hash(const char *name)
{
    uint32_t sum = 0;
    for (uint32_t pos = 1; *name; name++, pos++)
        sum += (uint32_t)(uint8_t)*name * pos;
    return sum;
}

int32_t bit_count(uint32_t v)
{
    return v == 0 ? 0 : 32 - __builtin_clz(v);
}

void clear_bit15(uint16_t *words, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        words[i] &= 0x7fff;
}

void palette_set_top_bits(uint16_t *words, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        words[i] |= 0x8000;
}

void BSwapEndian(uint8_t *bytes, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        bytes[i] = (uint8_t)((bytes[i] << 4) | (bytes[i] >> 4));
}

void WSwapEndian(uint16_t *words, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        words[i] = (uint16_t)((words[i] << 8) | (words[i] >> 8));
}

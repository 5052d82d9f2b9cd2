// The makers' shared helpers: little-endian words, growing buffers, small vector steps and the
// best-fit turn of one point set onto another (Horn's unit-quaternion method).
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "heroes/make/pack_made.h"

// Packs little-endian words, grows output buffers, and moves points by turns, blends and fitted
// motions. Writers append with hm_put, keep the offset it returns and patch earlier fields with
// hm_self; the first failed growth sets a flag that turns later appends and patches into no-ops,
// so one check at the end is enough. hm_fit reduces paired points to two centres and a 3 x 3 sum,
// fit_turn and jacobi4 get the turn from it, and hm_moved applies the result.
uint32_t hm_rd32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

uint32_t hm_rd16(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8;
}

void hm_wr32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8), p[2] = (uint8_t)(v >> 16), p[3] = (uint8_t)(v >> 24);
}

void hm_wr16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8);
}

// Returns the offset where the new bytes start; a null source appends zeros. A negative length or
// a failed buffer changes nothing and returns the current length, which then names no new bytes.
int32_t hm_put(GrowBuffer *b, const void *source, int32_t length)
{
    if (length < 0 || b->failed)
        return b->length;
    const int64_t need = (int64_t)b->length + length;
    if (need > b->capacity) {
        // Capacity doubles in 64 bits, so it can't overflow before the limit test: 4000 bytes held
        // plus 200 needs 4200 and gets 8192.
        int64_t cap = b->capacity > 0 ? b->capacity : 4096;
        while (cap < need)
            cap *= 2;
        uint8_t *grown = cap > INT32_MAX ? nullptr : (uint8_t *)realloc(b->data, (size_t)cap);
        if (!grown) {
            b->failed = 1;
            return b->length;
        }
        b->data = grown;
        b->capacity = (int32_t)cap;
    }
    const int32_t at = b->length;
    if (source)
        memcpy(b->data + at, source, (size_t)length);
    else
        memset(b->data + at, 0, (size_t)length);
    b->length += length;
    return at;
}

void hm_align(GrowBuffer *b, int32_t n)
{
    if (n > 1 && b->length % n)
        hm_put(b, nullptr, n - b->length % n);
}

// Stores the distance from the field to its target, not a file position: a field at 12 aimed at
// 100 holds 88.
void hm_self(GrowBuffer *b, int32_t at, int32_t target)
{
    if (!b->failed && at >= 0 && at + 4 <= b->length)
        hm_wr32(b->data + at, (uint32_t)(target - at));
}

void hm_free(GrowBuffer *b)
{
    free(b->data);
    *b = {};
}

// Eases from 0 at a to 1 at b, flat at both ends; a and b must differ, since their difference
// divides. With a = 0, b = 10 and x = 2.5, t is 0.25 and the result 0.15625.
float hm_smooth(float a, float b, float x)
{
    float t = (x - a) / (b - a);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return t * t * (3 - 2 * t);
}

void hm_mix(float *out, const float *a, const float *b, float t)
{
    for (int k = 0; k < 3; k++)
        out[k] = a[k] + (b[k] - a[k]) * t;
}

// The offsets are taken before out is written, so out may be p itself; the same holds for the
// other two axes.
void hm_turn_x(float *out, const float *p, const float *c, float angle)
{
    const float dy = p[1] - c[1], dz = p[2] - c[2], co = cosf(angle), si = sinf(angle);
    out[0] = p[0];
    out[1] = c[1] + dy * co - dz * si;
    out[2] = c[2] + dy * si + dz * co;
}

// The signs of si are swapped against the other two turns: a quarter turn takes +x to -z.
void hm_turn_y(float *out, const float *p, const float *c, float angle)
{
    const float dx = p[0] - c[0], dz = p[2] - c[2], co = cosf(angle), si = sinf(angle);
    out[0] = c[0] + dx * co + dz * si;
    out[1] = p[1];
    out[2] = c[2] - dx * si + dz * co;
}

void hm_turn_z(float *out, const float *p, const float *c, float angle)
{
    const float dx = p[0] - c[0], dy = p[1] - c[1], co = cosf(angle), si = sinf(angle);
    out[0] = c[0] + dx * co - dy * si;
    out[1] = c[1] + dx * si + dy * co;
    out[2] = p[2];
}

void hm_turned(float *out, const float *m, const float *v)
{
    const float x = v[0], y = v[1], z = v[2];
    for (int r = 0; r < 3; r++)
        out[r] = m[3 * r] * x + m[3 * r + 1] * y + m[3 * r + 2] * z;
}

// Multiplies by the transpose of m, which undoes hm_turned only when m is a pure turn, as hm_fit
// gives.
void hm_unturned(float *out, const float *m, const float *v)
{
    const float x = v[0], y = v[1], z = v[2];
    for (int r = 0; r < 3; r++)
        out[r] = m[r] * x + m[3 + r] * y + m[6 + r] * z;
}

void hm_moved(float *out, const HmFit *fit, const float *p)
{
    const float d[3] = {p[0] - fit->from[0], p[1] - fit->from[1], p[2] - fit->from[2]};
    hm_turned(out, fit->m, d);
    for (int k = 0; k < 3; k++)
        out[k] += fit->to[k];
}

// Eigenvectors of a symmetric 4 x 4 by cyclic Jacobi rotations; v's columns are the vectors.
static void jacobi4(double a[4][4], double v[4][4])
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            v[i][j] = i == j;
    for (int sweep = 0; sweep < 30; sweep++)
        for (int p = 0; p < 3; p++)
            for (int q = p + 1; q < 4; q++) {
                // An entry this small counts as zero; skipping it also keeps it from being the
                // divisor below.
                if (fabs(a[p][q]) < 1e-12)
                    continue;
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                const double t = (theta >= 0 ? 1.0 : -1.0) / (fabs(theta) + sqrt(theta * theta + 1));
                const double c = 1 / sqrt(t * t + 1), s = t * c;
                for (int r = 0; r < 4; r++) { // columns p and q
                    const double rp = a[r][p], rq = a[r][q];
                    a[r][p] = c * rp - s * rq;
                    a[r][q] = s * rp + c * rq;
                }
                for (int r = 0; r < 4; r++) { // rows p and q
                    const double pr = a[p][r], qr = a[q][r];
                    a[p][r] = c * pr - s * qr;
                    a[q][r] = s * pr + c * qr;
                }
                for (int r = 0; r < 4; r++) {
                    const double rp = v[r][p], rq = v[r][q];
                    v[r][p] = c * rp - s * rq;
                    v[r][q] = s * rp + c * rq;
                }
            }
}

// The quaternion of the turn that best carries the centred points a onto b.
static void fit_turn(const double s[3][3], float *m)
{
    const double xx = s[0][0], xy = s[0][1], xz = s[0][2], yx = s[1][0], yy = s[1][1], yz = s[1][2],
                 zx = s[2][0], zy = s[2][1], zz = s[2][2];
    double n[4][4] = {
        {xx + yy + zz, yz - zy, zx - xz, xy - yx},
        {yz - zy, xx - yy - zz, xy + yx, zx + xz},
        {zx - xz, xy + yx, -xx + yy - zz, yz + zy},
        {xy - yx, zx + xz, yz + zy, -xx - yy + zz},
    };
    double v[4][4];
    jacobi4(n, v);
    // The diagonal of n now holds the eigenvalues, and the largest one's vector is the best turn.
    // With a single point n is all zeros, v stays the identity and column 0 gives no turn.
    int best = 0;
    for (int i = 1; i < 4; i++)
        if (n[i][i] > n[best][best])
            best = i;
    // The columns of v stay unit length, so no normalising is needed, and a sign flip of the
    // quaternion cancels in the products below.
    const double w = v[0][best], x = v[1][best], y = v[2][best], z = v[3][best];
    const double r[9] = {w * w + x * x - y * y - z * z, 2 * (x * y - w * z), 2 * (x * z + w * y),
                         2 * (x * y + w * z), w * w - x * x + y * y - z * z, 2 * (y * z - w * x),
                         2 * (x * z - w * y), 2 * (y * z + w * x), w * w - x * x - y * y + z * z};
    for (int k = 0; k < 9; k++)
        m[k] = (float)r[k];
}

void hm_fit(const float *from, const float *to, const int16_t *list, int32_t count, HmFit *out)
{
    *out = {};
    // The identity stays when there is nothing to fit, and hm_moved then returns its point
    // unchanged.
    out->m[0] = out->m[4] = out->m[8] = 1;
    if (count <= 0 || !list)
        return;
    for (int32_t i = 0; i < count; i++)
        for (int k = 0; k < 3; k++) {
            out->from[k] += from[3 * list[i] + k] / (float)count;
            out->to[k] += to[3 * list[i] + k] / (float)count;
        }
    double s[3][3] = {};
    for (int32_t i = 0; i < count; i++) {
        const float *a = from + 3 * list[i], *b = to + 3 * list[i];
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++)
                s[r][c] += (double)(a[r] - out->from[r]) * (double)(b[c] - out->to[c]);
    }
    fit_turn(s, out->m);
}

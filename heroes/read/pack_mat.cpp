// The matrix arithmetic of hero-pack models: plain single floats, no allocation.
#include "heroes/read/pack_mat.h"

#include <cmath>
#include <cstring>

// Composes, applies and inverts 4 by 4 transforms held in caller-owned arrays, sharing no state
// between calls. The model reader chains them: a local matrix is built from translation, rotation
// and scale, multiplied by its parent's world matrix, and the world matrix is then inverted.
// Functions that take inputs finish their arithmetic in a local array before writing, so the
// output may overlap an input.
void pack_mat_mul(const float *a, const float *b, float *out)
{
    float r[16];
    for (int c = 0; c < 4; c++)
        for (int row = 0; row < 4; row++) {
            // Row of a against column of b: for c = 2, row = 1 this sums a[1] * b[8] + a[5] * b[9]
            // + a[9] * b[10] + a[13] * b[11] into r[9].
            float s = 0;
            for (int k = 0; k < 4; k++)
                s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    memcpy(out, r, sizeof r);
}

void pack_mat_point(const float *m, const float *p, float *out)
{
    float r[3];
    // The bottom row of m is never read and nothing is divided by a fourth component, so m must be
    // affine, with bottom row 0, 0, 0, 1.
    for (int row = 0; row < 3; row++)
        r[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    memcpy(out, r, sizeof r);
}

int pack_mat_invert(const float *m, float *out)
{
    float inv[16];
    // The cofactors are stored already transposed: inv[4] is the cofactor of m[1], so only the
    // division by the determinant remains.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expansion down the first column, reusing its four cofactors. The limit is absolute: a
    // uniform scale of 2 gives 8, but one of 0.00001 gives about 1e-15 and is refused, though
    // mathematically invertible.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Also refuses a determinant that is not a number (a matrix holding NaN).
    if (!(std::fabs(det) >= 1e-12f))
        return 0;
    for (int i = 0; i < 16; i++)
        out[i] = inv[i] / det;
    return 1;
}

void pack_trs_matrix(const float *t, const float *q, const float *s, float *out)
{
    float x = q[0], y = q[1], z = q[2], w = q[3];
    // Each source row here is one matrix column. q is not normalised, so another length would
    // distort the rotation. A quarter turn about z, (0, 0, 0.7071, 0.7071), gives a first column
    // of about 0, 1, 0.
    float r[16] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
                   2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
                   2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
                   t[0], t[1], t[2], 1};
    // Scaling whole columns applies the scale before the rotation; the translation column is left
    // out, so it stays unscaled.
    for (int c = 0; c < 3; c++)
        for (int row = 0; row < 3; row++)
            r[c * 4 + row] *= s[c];
    memcpy(out, r, sizeof r);
}

void pack_mat_identity(float *out)
{
    // The diagonal sits at c * 4 + c, thus at 0, 5, 10 and 15.
    for (int i = 0; i < 16; i++)
        out[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

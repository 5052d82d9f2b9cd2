// Rotation and scale: the matrix of an engine, sub-object or camera, rebuilt
// from its angles (or quaternion) and scale when it is marked dirty.
#include "render/engine.h"

void rotscale_update(RotScale *rs)
{
    rs->dirty = 0;
    switch (rs->order) {
    case ROT_XYZ:
        matrix_rotation_xyz(&rs->angles, &rs->matrix);
        break;
    case ROT_YXZ:
        matrix_rotation_yxz(&rs->angles, &rs->matrix);
        break;
    case ROT_ZYX:
        matrix_rotation_zyx(&rs->angles, &rs->matrix);
        break;
    case ROT_QUAT:
        quat_to_matrix(rs->quat, &rs->matrix);
        break;
    default:
        break;
    }
    // Scaled whatever the order, as the console did: a matrix set directly
    // (ROT_NONE) with scaling on is scaled once each time it is marked dirty.
    if (rs->scale_on)
        matrix_scale(&rs->matrix, &rs->scale);
}

// A 4.12 product, rounded to nearest.
static int32_t mul12(int32_t a, int32_t b)
{
    return (int32_t)(((int64_t)a * b + 2048) >> 12);
}

void quat_to_matrix(const int32_t q[4], Matrix *m)
{
    const int32_t x = q[0], y = q[1], z = q[2], w = q[3];
    const int32_t xx = mul12(x, x), yy = mul12(y, y), zz = mul12(z, z);
    const int32_t xy = mul12(x, y), xz = mul12(x, z), yz = mul12(y, z);
    const int32_t xw = mul12(x, w), yw = mul12(y, w), zw = mul12(z, w);
    m->m[0][0] = (int16_t)(4096 - 2 * (yy + zz));
    m->m[0][1] = (int16_t)(2 * (xy - zw));
    m->m[0][2] = (int16_t)(2 * (xz + yw));
    m->m[1][0] = (int16_t)(2 * (xy + zw));
    m->m[1][1] = (int16_t)(4096 - 2 * (xx + zz));
    m->m[1][2] = (int16_t)(2 * (yz - xw));
    m->m[2][0] = (int16_t)(2 * (xz - yw));
    m->m[2][1] = (int16_t)(2 * (yz + xw));
    m->m[2][2] = (int16_t)(4096 - 2 * (xx + yy));
    matrix_normalise(m, m);
}

// Geometry: the coprocessor's transforms, projection and matrix work in
// integer fixed point. Every shift, saturation and rounding here is the
// console's; online peers compare the results, so none of it may be tidied.
#include "game/core/geometry.h"

#include "game/core/maths.h"
#include "game/core/ovlsection.h"

OVL_GAME int16_t Rot[3][3];
OVL_GAME int32_t Trans[3];
OVL_GAME int32_t CentreX;
OVL_GAME int32_t CentreY;
OVL_GAME uint32_t Distance = 1000;

// The reciprocal seeds of perspective_divide, made on the first projection.
OVL_GAME static uint8_t DivSeed[257];
OVL_GAME static int32_t DivSeedMade;

static int32_t sat16(int64_t v)
{
    return v < -32768 ? -32768 : v > 32767 ? 32767 : (int32_t)v;
}

static int32_t clamp64(int64_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : (int32_t)v;
}

void view_set_centre(int32_t x, int32_t y)
{
    // Multiplied rather than shifted so that negative centres are plain.
    CentreX = wrap_mul(x, 65536);
    CentreY = wrap_mul(y, 65536);
}

void view_set_distance(int32_t d)
{
    Distance = (uint32_t)d & 0xffff;
}

void view_set_rotation(const Matrix *m)
{
    for (int32_t r = 0; r < 3; r++)
        for (int32_t c = 0; c < 3; c++)
            Rot[r][c] = m->m[r][c];
}

void view_set_translation(const Matrix *m)
{
    for (int32_t r = 0; r < 3; r++)
        Trans[r] = m->t[r];
}

void view_set_translation_vector(const LongVector *v)
{
    Trans[0] = v->x;
    Trans[1] = v->y;
    Trans[2] = v->z;
}

// (Trans * 4096 + Rot * v) >> 12 per row, in 64 bits, kept as 32 bits.
static void view_coords(const ShortVector *v, int32_t mac[3])
{
    for (int32_t r = 0; r < 3; r++) {
        int64_t s = (int64_t)Trans[r] * 4096 + (int64_t)Rot[r][0] * v->x +
                    (int64_t)Rot[r][1] * v->y + (int64_t)Rot[r][2] * v->z;
        mac[r] = (int32_t)(s >> 12);
    }
}

static void make_div_seeds()
{
    for (int32_t i = 0; i < 257; i++) {
        int32_t a = (int32_t)((0x40000u / (uint32_t)(i + 256) + 1) >> 1);
        DivSeed[i] = (uint8_t)(a > 257 ? a - 257 : 0);
    }
    DivSeedMade = 1;
}

uint32_t perspective_divide(uint32_t distance, uint16_t depth)
{
    if (distance >= 2u * depth)
        return 0x1FFFF;
    if (!DivSeedMade)
        make_div_seeds();
    // depth is at least 1 here (distance >= 0 catches 0).
    uint32_t s = (uint32_t)__builtin_clz((uint32_t)depth) - 16;
    uint32_t n = distance << s;
    uint32_t d = (uint32_t)depth << s;
    uint32_t u = DivSeed[(d - 0x7FC0) >> 7] + 0x101u;
    d = (0x2000080u - d * u) >> 8;
    d = (d * u + 0x80) >> 8;
    uint64_t q = ((uint64_t)n * d + 0x8000) >> 16;
    return q > 0x1FFFF ? 0x1FFFF : (uint32_t)q;
}

void project_point(const ShortVector *v, ProjectedPoint *out)
{
    int32_t mac[3];
    view_coords(v, mac);
    int32_t zr = mac[2];
    uint16_t depth = (uint16_t)clamp64(zr, 0, 65535);
    int32_t vx = sat16(mac[0]);
    int32_t vy = sat16(mac[1]);
    out->depth = depth;
    out->view_x = vx;
    out->view_y = vy;
    out->view_z = sat16(zr);

    int64_t q = perspective_divide(Distance, depth);
    out->screen_x = (int16_t)clamp64((q * vx + CentreX) >> 16, -1024, 1023);
    out->screen_y = (int16_t)clamp64((q * vy + CentreY) >> 16, -1024, 1023);

    // Single precision on purpose: the renderer's sub-pixel positions must
    // agree between machines, and this is what they were made with.
    float zf = zr >= 2 ? (float)zr : 1.0f;
    const float unit = 1.0f / 65536.0f;
    out->float_x = (float)Distance * (float)vx / zf + (float)CentreX * unit;
    out->float_y = (float)Distance * (float)vy / zf + (float)CentreY * unit;
    out->float_depth = zf;
}

static uint32_t screen_word(const ProjectedPoint *p)
{
    return (uint32_t)(uint16_t)p->screen_x | (uint32_t)(uint16_t)p->screen_y << 16;
}

void project_xy(const ShortVector *v, uint32_t *xy)
{
    ProjectedPoint p;
    project_point(v, &p);
    *xy = screen_word(&p);
}

void project_xyz(const ShortVector *v, uint32_t *xy, uint32_t *depth)
{
    ProjectedPoint p;
    project_point(v, &p);
    *xy = screen_word(&p);
    *depth = p.depth;
}

void project_view_xy(const ShortVector *v, LongVector *view, uint32_t *xy)
{
    ProjectedPoint p;
    project_point(v, &p);
    view->x = p.view_x;
    view->y = p.view_y;
    view->z = p.view_z;
    *xy = screen_word(&p);
}

void project_three(const ShortVector *tri, uint32_t *xy, uint32_t *depth)
{
    for (int32_t i = 0; i < 3; i++)
        project_xyz(&tri[i], &xy[i], &depth[i]);
}

void point_store_xy(const uint32_t *src, uint32_t *dst)
{
    *dst = *src;
}

uint32_t points_order(const ProjectedPoint *a, const ProjectedPoint *b, const ProjectedPoint *c)
{
    return ((uint32_t)a->depth + b->depth + c->depth) * 341 >> 12;
}

int32_t points_facing(const ProjectedPoint *a, const ProjectedPoint *b, const ProjectedPoint *c)
{
    float cross = (c->float_y - a->float_y) * (b->float_x - a->float_x) -
                  (b->float_y - a->float_y) * (c->float_x - a->float_x);
    // Pushed to at least 1 in size so that a sliver still has a side. Sizes
    // beyond 32 bits saturate: a plain conversion would be undefined (and on
    // x86 would turn a huge positive size negative, flipping the side).
    if (cross > 0) {
        if (cross < 1)
            return 1;
        return cross >= 2147483648.0f ? INT32_MAX : (int32_t)cross;
    }
    if (cross < 0) {
        if (cross > -1)
            return -1;
        return cross <= -2147483648.0f ? INT32_MIN : (int32_t)cross;
    }
    return 0;
}

void view_transform(const ShortVector *v, LongVector *out)
{
    int32_t mac[3];
    view_coords(v, mac);
    out->x = sat16(mac[0]);
    out->y = sat16(mac[1]);
    out->z = sat16(mac[2]);
}

uint32_t colour_fade(uint32_t colour, const LongVector *far, int32_t t)
{
    const int32_t farc[3] = {far->x, far->y, far->z};
    uint32_t result = colour & 0xff000000u;
    for (int32_t ch = 0; ch < 3; ch++) {
        int64_t k = (colour >> (8 * ch)) & 0xff;
        int32_t ir = sat16(((int64_t)farc[ch] * 4096 - k * 65536) >> 12);
        int32_t c = clamp64((k * 65536 + (int64_t)ir * t) >> 16, 0, 255);
        result |= (uint32_t)c << (8 * ch);
    }
    return result;
}

void vector_towards(const ShortVector *v, int32_t x, int32_t y, int32_t z, int32_t t,
                    ShortVector *out)
{
    const int32_t w[3] = {v->x, v->y, v->z};
    const int32_t target[3] = {x, y, z};
    int16_t r[3];
    for (int32_t i = 0; i < 3; i++) {
        int32_t d = sat16((int64_t)target[i] - w[i]);
        r[i] = (int16_t)sat16(((int64_t)w[i] * 4096 + (int64_t)d * t) >> 12);
    }
    out->x = r[0];
    out->y = r[1];
    out->z = r[2];
}

// In the builders every product of two table values is shifted right by 12
// before it is used, and a product with a shifted product is shifted again;
// "(-(a * b)) >> 12" rounds differently from "-((a * b) >> 12)" and the
// console used the first. All values stay within 2^25.
Matrix *matrix_rotation_xyz(const ShortVector *angles, Matrix *m)
{
    SinCos ax = angle_sin_cos(angles->x), ay = angle_sin_cos(angles->y),
           az = angle_sin_cos(angles->z);
    int32_t sx = ax.sine, cx = ax.cosine, sy = ay.sine, cy = ay.cosine;
    int32_t sz = az.sine, cz = az.cosine;
    int32_t t = (-(sy * cz)) >> 12;
    int32_t u = (-(sy * sz)) >> 12;
    m->m[0][0] = (int16_t)((cy * cz) >> 12);
    m->m[0][1] = (int16_t)((-(cy * sz)) >> 12);
    m->m[0][2] = (int16_t)sy;
    m->m[1][0] = (int16_t)(((sz * cx) >> 12) - ((t * sx) >> 12));
    m->m[1][1] = (int16_t)(((u * sx) >> 12) + ((cz * cx) >> 12));
    m->m[1][2] = (int16_t)((-(sx * cy)) >> 12);
    m->m[2][0] = (int16_t)(((sz * sx) >> 12) + ((t * cx) >> 12));
    m->m[2][1] = (int16_t)(((sx * cz) >> 12) - ((u * cx) >> 12));
    m->m[2][2] = (int16_t)((cx * cy) >> 12);
    return m;
}

Matrix *matrix_rotation_yxz(const ShortVector *angles, Matrix *m)
{
    SinCos ax = angle_sin_cos(angles->x), ay = angle_sin_cos(angles->y),
           az = angle_sin_cos(angles->z);
    int32_t sx = ax.sine, cx = ax.cosine, sy = ay.sine, cy = ay.cosine;
    int32_t sz = az.sine, cz = az.cosine;
    int32_t p = (sx * sy) >> 12;
    int32_t q = (sx * cy) >> 12;
    m->m[0][0] = (int16_t)(((sz * p) >> 12) + ((cy * cz) >> 12));
    m->m[0][1] = (int16_t)(((cz * p) >> 12) - ((cy * sz) >> 12));
    m->m[0][2] = (int16_t)((sy * cx) >> 12);
    m->m[1][0] = (int16_t)((cx * sz) >> 12);
    m->m[1][1] = (int16_t)((cx * cz) >> 12);
    m->m[1][2] = (int16_t)-sx;
    m->m[2][0] = (int16_t)(((sz * q) >> 12) - ((sy * cz) >> 12));
    m->m[2][1] = (int16_t)(((cz * q) >> 12) + ((sy * sz) >> 12));
    m->m[2][2] = (int16_t)((cx * cy) >> 12);
    return m;
}

Matrix *matrix_rotation_zyx(const ShortVector *angles, Matrix *m)
{
    SinCos ax = angle_sin_cos(angles->x), ay = angle_sin_cos(angles->y),
           az = angle_sin_cos(angles->z);
    int32_t sx = ax.sine, cx = ax.cosine, sy = ay.sine, cy = ay.cosine;
    int32_t sz = az.sine, cz = az.cosine;
    int32_t p = (sx * sy) >> 12;
    int32_t w = (sy * cx) >> 12;
    m->m[0][0] = (int16_t)((cy * cz) >> 12);
    m->m[0][1] = (int16_t)(((cz * p) >> 12) - ((cx * sz) >> 12));
    m->m[0][2] = (int16_t)(((cz * w) >> 12) + ((sx * sz) >> 12));
    m->m[1][0] = (int16_t)((cy * sz) >> 12);
    m->m[1][1] = (int16_t)(((sz * p) >> 12) + ((cx * cz) >> 12));
    m->m[1][2] = (int16_t)(((sz * w) >> 12) - ((sx * cz) >> 12));
    m->m[2][0] = (int16_t)-sy;
    m->m[2][1] = (int16_t)((sx * cy) >> 12);
    m->m[2][2] = (int16_t)((cx * cy) >> 12);
    return m;
}

Matrix *matrix_scale(Matrix *m, const LongVector *scale)
{
    const int32_t f[3] = {scale->x, scale->y, scale->z};
    for (int32_t i = 0; i < 3; i++)
        for (int32_t j = 0; j < 3; j++) {
            // A 32-bit product keeping its low 16 bits, as the console did.
            int32_t p = wrap_mul(m->m[i][j], f[i]);
            m->m[i][j] = (int16_t)(p >> 12);
        }
    return m;
}

Matrix *matrix_mul(const Matrix *a, const Matrix *b, Matrix *out)
{
    view_set_rotation(a);
    int16_t r[3][3];
    for (int32_t i = 0; i < 3; i++)
        for (int32_t j = 0; j < 3; j++) {
            int64_t s = (int64_t)Rot[i][0] * b->m[0][j] + (int64_t)Rot[i][1] * b->m[1][j] +
                        (int64_t)Rot[i][2] * b->m[2][j];
            r[i][j] = (int16_t)sat16(s >> 12);
        }
    for (int32_t i = 0; i < 3; i++)
        for (int32_t j = 0; j < 3; j++)
            out->m[i][j] = r[i][j];
    return out;
}

Matrix *matrix_mul_into(Matrix *a, const Matrix *b)
{
    return matrix_mul(a, b, a);
}

void matrix_apply_long(const Matrix *m, const LongVector *v, LongVector *out)
{
    view_set_rotation(m);
    const int32_t c[3] = {v->x, v->y, v->z};
    int32_t hi[3], lo[3];
    for (int32_t k = 0; k < 3; k++) {
        // Split by magnitude so that both halves carry the sign; the high
        // half is kept as an i16 (exact for components up to 2^30).
        uint32_t mag = c[k] < 0 ? 0u - (uint32_t)c[k] : (uint32_t)c[k];
        int32_t h = (int32_t)(mag >> 15);
        int32_t l = (int32_t)(mag & 0x7fff);
        hi[k] = (int16_t)(c[k] < 0 ? -h : h);
        lo[k] = c[k] < 0 ? -l : l;
    }
    int32_t r[3];
    for (int32_t i = 0; i < 3; i++) {
        int64_t low = (int64_t)Rot[i][0] * lo[0] + (int64_t)Rot[i][1] * lo[1] +
                      (int64_t)Rot[i][2] * lo[2];
        // The high part is a 32-bit sum, times 8 (2^15 / 4096), wrapping.
        uint32_t high = (uint32_t)(Rot[i][0] * hi[0]) + (uint32_t)(Rot[i][1] * hi[1]) +
                        (uint32_t)(Rot[i][2] * hi[2]);
        r[i] = (int32_t)((uint32_t)(int32_t)(low >> 12) + high * 8u);
    }
    out->x = r[0];
    out->y = r[1];
    out->z = r[2];
}

// (a x b) >> 12 per component, formed in 64 bits, kept as i16.
static void cross12(const int16_t a[3], const int16_t b[3], int16_t out[3])
{
    int16_t r[3];
    r[0] = (int16_t)(((int64_t)a[1] * b[2] - (int64_t)a[2] * b[1]) >> 12);
    r[1] = (int16_t)(((int64_t)a[2] * b[0] - (int64_t)a[0] * b[2]) >> 12);
    r[2] = (int16_t)(((int64_t)a[0] * b[1] - (int64_t)a[1] * b[0]) >> 12);
    for (int32_t i = 0; i < 3; i++)
        out[i] = r[i];
}

// w scaled to a length of about 4096 through NormaliseTable; a zero vector
// stays zero.
static void unit(const int16_t w[3], int16_t out[3])
{
    uint32_t s = 0;
    for (int32_t i = 0; i < 3; i++)
        s += (uint32_t)((int32_t)w[i] * w[i]);
    if (s == 0) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    int32_t z = __builtin_clz(s) & ~1;
    int32_t idx = (int32_t)(z < 24 ? s >> (24 - z) : s << (z - 24)) - 64;
    int32_t f = NormaliseTable[idx];
    int32_t shift = (30 - z) >> 1;
    for (int32_t i = 0; i < 3; i++)
        out[i] = (int16_t)((w[i] * f) >> shift);
}

void matrix_normalise(const Matrix *m, Matrix *out)
{
    int16_t p[3], q[3], n[3], d[3];
    for (int32_t i = 0; i < 3; i++) {
        p[i] = m->m[1][i];
        q[i] = m->m[2][i];
    }
    cross12(p, q, n);
    cross12(n, p, d);
    unit(n, out->m[0]);
    unit(p, out->m[1]);
    unit(d, out->m[2]);
}

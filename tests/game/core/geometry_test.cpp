// Geometry: projection with the coprocessor's division, transforms, matrix
// builders and products. Expected values are worked out by hand from the
// rules; the working is in the comments.
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/geometry.h"
#include "game/core/maths.h"

namespace {

const Matrix kIdentity = {{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {0, 0, 0}};

void expect_rows(const Matrix &m, const int (&want)[3][3], const char *what)
{
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(m.m[r][c], want[r][c]) << what << " m[" << r << "][" << c << "]";
}

class Geometry : public testing::Test {
protected:
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override
    {
        view_set_rotation(&kIdentity);
        view_set_translation(&kIdentity);
        view_set_centre(160, 120);
        view_set_distance(1000);
    }
};

// Runs first in its own process under CTest: nothing has set the distance.
// The distance as the program image holds it, read before any test runs.
const uint32_t ImageDistance = Distance;

TEST(GeometryResident, DistanceStartsAt1000)
{
    EXPECT_EQ(ImageDistance, 1000u);
}

TEST_F(Geometry, StateSetters)
{
    view_set_centre(-3, 5);
    EXPECT_EQ(CentreX, -3 * 65536);
    EXPECT_EQ(CentreY, 5 * 65536);
    view_set_distance(0x12345);
    EXPECT_EQ(Distance, 0x2345u) << "the distance keeps 16 bits";
    Matrix m = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {-10, 20, 30}};
    view_set_rotation(&m);
    view_set_translation(&m);
    EXPECT_EQ(std::memcmp(Rot, m.m, sizeof Rot), 0);
    EXPECT_EQ(Trans[0], -10);
    EXPECT_EQ(Trans[2], 30);
    LongVector v = {7, 8, 9};
    view_set_translation_vector(&v);
    EXPECT_EQ(Trans[1], 8);
}

TEST_F(Geometry, PerspectiveDivide)
{
    // distance 512, depth 1000: s = 6, n = 32768, d = 64000; seed index
    // (64000 - 0x7FC0) >> 7 = 244, seed = ((0x40000 / 500 + 1) >> 1) - 257
    // = 262 - 257 = 5, u = 262; d = (0x2000080 - 16768000) >> 8 = 65572;
    // d = (65572 * 262 + 0x80) >> 8 = 67109; q = (32768 * 67109 + 0x8000)
    // >> 16 = 33555 (512 / 1000 * 65536 = 33554.4).
    // distance 1000, depth 501: s = 7, n = 128000, d = 64128, index 245,
    // seed 5, u = 262; d = 65441, then 66975; q = 130811.
    // 0xFFFF / 0x8000: s = 0, index 0, seed 255, u = 512; d = 65536, then
    // 131072; q = 131070.
    // 0xFFFF / 0xFFFF: index 256, seed 0, u = 257; d = 65281, then 65536;
    // q = (65535 * 65536 + 0x8000) >> 16 = 65535.
    // 1338 / 669 takes the shortcut; the steps would give 131070 (s = 6,
    // index 79, seed 134, u = 391, d = 65677, then 100311).
    // 58243 / 29122 overshoots: s = 1, n = 116486, d = 58244, index 199,
    // seed ((0x40000 / 455 + 1) >> 1) - 257 = 31, u = 288; d = 65548, then
    // 73742; (116486 * 73742 + 0x8000) >> 16 = 131072, capped to 0x1FFFF.
    struct { uint32_t distance; uint16_t depth; uint32_t q; } cases[] = {
        {1000, 0, 0x1FFFF},    {1000, 500, 0x1FFFF}, {512, 1000, 33555},
        {1000, 501, 130811},   {0xFFFF, 0x8000, 131070}, {0xFFFF, 0xFFFF, 65535},
        {1338, 669, 0x1FFFF},  {58243, 29122, 0x1FFFF}, {0, 1, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(perspective_divide(c.distance, c.depth), c.q)
            << "perspective_divide(" << c.distance << ", " << c.depth << ")";
}

TEST_F(Geometry, ProjectPointWithDivision)
{
    // View (100, -50, 1000) with distance 512: q = 33555 (worked above).
    // x = (33555 * 100 + 160 << 16) >> 16 = 13841260 >> 16 = 211;
    // y = (33555 * -50 + 120 << 16) >> 16 = 6186570 >> 16 = 94.
    view_set_distance(512);
    LongVector t = {0, 0, 700};
    view_set_translation_vector(&t);
    ShortVector v = {100, -50, 300, 0};
    ProjectedPoint p;
    project_point(&v, &p);
    EXPECT_EQ(p.screen_x, 211);
    EXPECT_EQ(p.screen_y, 94);
    EXPECT_EQ(p.depth, 1000);
    EXPECT_EQ(p.view_x, 100);
    EXPECT_EQ(p.view_y, -50);
    EXPECT_EQ(p.view_z, 1000);
    EXPECT_FLOAT_EQ(p.float_x, 211.2f);
    EXPECT_FLOAT_EQ(p.float_y, 94.4f);
    EXPECT_EQ(p.float_depth, 1000.0f);

    // The narrower calls give the same results.
    uint32_t xy = 0, depth = 0;
    project_xy(&v, &xy);
    EXPECT_EQ(xy, 211u | 94u << 16);
    project_xyz(&v, &xy, &depth);
    EXPECT_EQ(depth, 1000u);
    LongVector view;
    project_view_xy(&v, &view, &xy);
    EXPECT_EQ(view.x, 100);
    EXPECT_EQ(view.y, -50);
    EXPECT_EQ(view.z, 1000);

    // Three at once; a negative y fills the high half of the word.
    view_set_centre(0, 0);
    ShortVector tri[3] = {{100, -50, 300, 0}, {0, 0, 300, 0}, {-100, 50, 300, 0}};
    uint32_t xys[3], depths[3];
    project_three(tri, xys, depths);
    // 33555 * 100 >> 16 = 51; 33555 * -50 >> 16 = -25.6, floored to -26.
    EXPECT_EQ(xys[0], 51u | 0xFFE6u << 16);
    EXPECT_EQ(xys[1], 0u);
    EXPECT_EQ(xys[2], 0xFFCCu | 25u << 16) << "x = -51.2 floors to -52";
    EXPECT_EQ(depths[2], 1000u);
    uint32_t copy = 0;
    point_store_xy(&xys[0], &copy);
    EXPECT_EQ(copy, xys[0]);
}

TEST_F(Geometry, ProjectPointAtAndBehindTheEye)
{
    // Depth 0: q = 0x1FFFF; x = (131071 * 5 + 160 << 16) >> 16 = 11141115
    // >> 16 = 169 (just under 170); float depth 1, float x = 1000 * 5 + 160.
    LongVector t = {5, 6, 0};
    view_set_translation_vector(&t);
    ShortVector v = {0, 0, 0, 0};
    ProjectedPoint p;
    project_point(&v, &p);
    EXPECT_EQ(p.depth, 0);
    EXPECT_EQ(p.screen_x, 169);
    EXPECT_EQ(p.float_depth, 1.0f);
    EXPECT_EQ(p.float_x, 5160.0f);
    EXPECT_EQ(p.float_y, 6120.0f);

    // Behind the eye: the depth clamps to 0 but the view depth is kept.
    t.z = -50;
    view_set_translation_vector(&t);
    project_point(&v, &p);
    EXPECT_EQ(p.depth, 0);
    EXPECT_EQ(p.view_z, -50);
    EXPECT_EQ(p.float_depth, 1.0f);
    // zr = 1 still uses 1, zr = 2 uses 2.
    t.z = 1;
    view_set_translation_vector(&t);
    project_point(&v, &p);
    EXPECT_EQ(p.float_depth, 1.0f);
    t.z = 2;
    view_set_translation_vector(&t);
    project_point(&v, &p);
    EXPECT_EQ(p.float_depth, 2.0f);
    EXPECT_EQ(p.float_x, 2660.0f);
}

TEST_F(Geometry, ProjectPointFarOffScreenClamps)
{
    // Depth 100 is within half the distance: q = 0x1FFFF. The integer
    // position clamps; the float keeps 1000 * 30000 / 100 + 160.
    ShortVector v = {30000, -30000, 100, 0};
    ProjectedPoint p;
    project_point(&v, &p);
    EXPECT_EQ(p.screen_x, 1023);
    EXPECT_EQ(p.screen_y, -1024);
    EXPECT_EQ(p.float_x, 300160.0f);
    EXPECT_EQ(p.float_y, -299880.0f);

    // A depth beyond 16 bits clamps to 65535 and saturates the view depth.
    LongVector t = {0, 0, 70000};
    view_set_translation_vector(&t);
    project_point(&v, &p);
    EXPECT_EQ(p.depth, 65535);
    EXPECT_EQ(p.view_z, 32767);
    EXPECT_EQ(p.float_depth, 70100.0f);
}

TEST_F(Geometry, ViewTransformRoundsDownAndSaturates)
{
    // Rows (2896, 0, -2896), (0, 4096, 0), (2896, 0, 2896); v = (7, 3, 5):
    // x: -10 * 4096 + 20272 - 14480 = -35168 >> 12 = -8.59, floored to -9;
    // y: -20 * 4096 + 12288 = -69632 >> 12 = -17;
    // z: 30 * 4096 + 20272 + 14480 = 157632 >> 12 = 38.48 -> 38.
    Matrix m = {{{2896, 0, -2896}, {0, 4096, 0}, {2896, 0, 2896}}, {-10, -20, 30}};
    view_set_rotation(&m);
    view_set_translation(&m);
    ShortVector v = {7, 3, 5, 0};
    LongVector out;
    view_transform(&v, &out);
    EXPECT_EQ(out.x, -9);
    EXPECT_EQ(out.y, -17);
    EXPECT_EQ(out.z, 38);

    LongVector far = {40000, -40000, 0};
    view_set_translation_vector(&far);
    view_set_rotation(&kIdentity);
    view_transform(&v, &out);
    EXPECT_EQ(out.x, 32767);
    EXPECT_EQ(out.y, -32768);
    EXPECT_EQ(out.z, 5);
}

TEST_F(Geometry, PointsOrderAndFacing)
{
    ProjectedPoint a = {}, b = {}, c = {};
    a.depth = 100;
    b.depth = 200;
    c.depth = 300;
    EXPECT_EQ(points_order(&a, &b, &c), 49u) << "600 * 341 >> 12 = 49.95";
    a.depth = b.depth = c.depth = 65535;
    EXPECT_EQ(points_order(&a, &b, &c), 16367u);

    // cross = (c.y - a.y) * (b.x - a.x) - (b.y - a.y) * (c.x - a.x)
    struct { float bx, by, cx, cy; int32_t facing; } cases[] = {
        {10, 0, 0, 10, 100},    {0, 10, 10, 0, -100},
        {1, 0, 0.5f, 0.25f, 1}, {1, 0, 0.5f, -0.25f, -1},  // slivers keep a side
        {1, 0, 0, 2.75f, 2},    {1, 0, 0, -2.75f, -2},     // truncated toward zero
        {1, 1, 2, 2, 0},                                    // collinear
        {1e10f, 0, 0, 1e10f, INT32_MAX}, {0, 1e10f, 1e10f, 0, INT32_MIN},
        // In single precision 8190 * 8193 = 67100670 rounds to 67100672 and
        // 8191 * 8191 = 67092481 to 67092480, so 8192 (8189 exactly).
        {8193, 8191, 8191, 8190, 8192},
    };
    a.float_x = a.float_y = 0;
    for (auto &k : cases) {
        b.float_x = k.bx;
        b.float_y = k.by;
        c.float_x = k.cx;
        c.float_y = k.cy;
        EXPECT_EQ(points_facing(&a, &b, &c), k.facing)
            << "b (" << k.bx << ", " << k.by << "), c (" << k.cx << ", " << k.cy << ")";
    }
}

TEST_F(Geometry, ColourFade)
{
    // R 16 toward 4080 at t 2048: ir = 4080 - 256 = 3824,
    //   (16 << 16) + 3824 * 2048 = 8880128 >> 16 = 135.
    // G 32 toward 0: ir = -512, 2097152 - 1048576 = 1048576 >> 16 = 16.
    // B 64 toward 40000: ir = 38976 saturates to 32767, gives 1087 -> 255.
    LongVector far = {4080, 0, 40000};
    EXPECT_EQ(colour_fade(0xAB402010u, &far, 2048), 0xABFF1087u);
    // All the way: R stays 255, G becomes 1600 / 16 = 100, B 100 -> 0.
    LongVector far2 = {4080, 1600, 0};
    EXPECT_EQ(colour_fade(0x2C6400FFu, &far2, 4096), 0x2C0064FFu);
    // Below 0 clamps: ir = -32768 saturated, (16 << 16) - 32768 * 4096 < 0.
    LongVector far3 = {-40000, -40000, -40000};
    EXPECT_EQ(colour_fade(0x01101010u, &far3, 4096), 0x01000000u);
    EXPECT_EQ(colour_fade(0x01101010u, &far3, 0), 0x01101010u);
}

TEST_F(Geometry, VectorTowards)
{
    // x: d = 200, (100 << 12) + 200 * 2048 = 819200 >> 12 = 200.
    // y: d = -800, -819200 - 1638400 = -2457600 >> 12 = -600.
    // z: d = -60000 saturates to -32768: 122880000 - 67108864 = 55771136
    //    >> 12 = 13616 (not 0).
    ShortVector v = {100, -200, 30000, 77};
    ShortVector out = {0, 0, 0, 55};
    vector_towards(&v, 300, -1000, -30000, 2048, &out);
    EXPECT_EQ(out.x, 200);
    EXPECT_EQ(out.y, -600);
    EXPECT_EQ(out.z, 13616);
    EXPECT_EQ(out.pad, 55) << "the fourth value is not written";

    // The result saturates: 30000 + 32767 * 2 = 95534 -> 32767; and the
    // shift rounds down: (-4096 + 1) >> 12 = -1, (4096 - 1) >> 12 = 0.
    ShortVector w = {30000, -1, 1, 0};
    vector_towards(&w, 100000, 0, 0, 8192, &out);
    EXPECT_EQ(out.x, 32767);
    vector_towards(&w, 100000, 0, 0, 1, &out);
    EXPECT_EQ(out.y, -1);
    EXPECT_EQ(out.z, 0);
}

TEST_F(Geometry, RotationBuildersQuarterTurns)
{
    // At index 1024 the table holds sine 4096 and cosine 0; at 0, 0 and 4096.
    Matrix m = {};
    m.t[0] = 99;
    ShortVector ax = {1024, 0, 0, 0}, ay = {0, 1024, 0, 0}, az = {0, 0, 1024, 0};
    const int rx[3][3] = {{4096, 0, 0}, {0, 0, -4096}, {0, 4096, 0}};
    const int ry[3][3] = {{0, 0, 4096}, {0, 4096, 0}, {-4096, 0, 0}};
    const int rz[3][3] = {{0, -4096, 0}, {4096, 0, 0}, {0, 0, 4096}};
    expect_rows(*matrix_rotation_xyz(&ax, &m), rx, "xyz about x");
    expect_rows(*matrix_rotation_yxz(&ay, &m), ry, "yxz about y");
    expect_rows(*matrix_rotation_zyx(&az, &m), rz, "zyx about z");
    expect_rows(*matrix_rotation_xyz(&az, &m), rz, "xyz about z");
    EXPECT_EQ(m.t[0], 99) << "the translation is left alone";
}

TEST_F(Geometry, RotationBuildersRoundEachProduct)
{
    // Angles (256, 512, -256): sx = 1567, cx = 3784, sy = cy = 2896,
    // sz = -1567 (the negative angle mirrors the sine), cz = 3784.
    ShortVector angles = {256, 512, -256, 0};
    Matrix m = {};

    // xyz: t = -(2896 * 3784) >> 12 = -10958464 >> 12 = -2676, u = 1107.
    // m[0] = (10958464 >> 12, 4538032 >> 12, sy) = (2675, 1107, 2896)
    // m[1][0] = (-5929528 >> 12) - (-2676 * 1567 >> 12) = -1448 + 1024
    // m[1][1] = (1107 * 1567 >> 12) + (3784 * 3784 >> 12) = 423 + 3495
    // m[1][2] = -(1567 * 2896) >> 12 = -4538032 >> 12 = -1108 (not -1107)
    // m[2] = (-600 + -2473, 1447 - 1022, 2675)
    const int xyz[3][3] = {{2675, 1107, 2896}, {-424, 3918, -1108}, {-3073, 425, 2675}};
    expect_rows(*matrix_rotation_xyz(&angles, &m), xyz, "xyz");

    // yxz: p = q = 4538032 >> 12 = 1107.
    // m[0] = ((-1567 * 1107 >> 12) + 2675, (3784 * 1107 >> 12) - (-1108), 2675)
    //      = (-424 + 2675, 1022 + 1108, 2675)
    // m[1] = (-5929528 >> 12, 3495, -1567); m[2] = (-424 - 2675, 1022 - 1108, 2675)
    const int yxz[3][3] = {{2251, 2130, 2675}, {-1448, 3495, -1567}, {-3099, -86, 2675}};
    expect_rows(*matrix_rotation_yxz(&angles, &m), yxz, "yxz");

    // zyx: p = 1107, w = 2896 * 3784 >> 12 = 2675.
    // m[0] = (2675, 1022 - (-1448), (3784 * 2675 >> 12) + (-2455489 >> 12))
    //      = (2675, 2470, 2471 - 600)
    // m[1] = (-1108, -424 + 3495, (-1567 * 2675 >> 12) - 1447) = (.., .., -1024 - 1447)
    // m[2] = (-2896, 1107, 2675)
    const int zyx[3][3] = {{2675, 2470, 1871}, {-1108, 3071, -2471}, {-2896, 1107, 2675}};
    expect_rows(*matrix_rotation_zyx(&angles, &m), zyx, "zyx");
}

TEST_F(Geometry, MatrixScaleKeepsLow16Bits)
{
    Matrix m = {{{4096, -4096, 100}, {3000, -1, 20000}, {7, -3, 1}}, {1, 2, 3}};
    LongVector s = {2048, 8192, -4096};
    matrix_scale(&m, &s);
    // 20000 * 8192 >> 12 = 40000, kept as 40000 - 65536; -1 * 8192 >> 12 =
    // -2; 1 * -4096 >> 12 = -1.
    const int want[3][3] = {{2048, -2048, 50}, {6000, -2, -25536}, {-7, 3, -1}};
    expect_rows(m, want, "scaled");
    EXPECT_EQ(m.t[2], 3);
}

TEST_F(Geometry, MatrixMul)
{
    // Row 0: (2896 * 3 - 2896 * 1 + 100 * 40) >> 12 = 9792 >> 12 = 2,
    // (14480 - 5792 - 4000) >> 12 = 1, (-20272 - 8688 + 409600) >> 12 = 92.
    // Row 2 (-1, 0, 0) gives -3 >> 12 = -1, -5 >> 12 = -1, 7 >> 12 = 0.
    Matrix a = {{{2896, -2896, 100}, {0, 4096, 0}, {-1, 0, 0}}, {5, 6, 7}};
    Matrix b = {{{3, 5, -7}, {1, 2, 3}, {40, -40, 4096}}, {8, 9, 10}};
    const int want[3][3] = {{2, 1, 92}, {1, 2, 3}, {-1, -1, 0}};
    Matrix out = {};
    out.t[1] = 44;
    matrix_mul(&a, &b, &out);
    expect_rows(out, want, "a * b");
    EXPECT_EQ(out.t[1], 44);
    EXPECT_EQ(std::memcmp(Rot, a.m, sizeof Rot), 0) << "a stays loaded in Rot";

    // In place, over a or over b.
    Matrix a2 = a;
    matrix_mul_into(&a2, &b);
    expect_rows(a2, want, "a = a * b");
    EXPECT_EQ(a2.t[0], 5);
    Matrix b2 = b;
    matrix_mul(&a, &b2, &b2);
    expect_rows(b2, want, "b = a * b");

    // Sums are 64-bit and saturate: 3 * 32768 * 32768 >> 12 = 786432.
    Matrix big = {{{-32768, -32768, -32768}, {32767, 32767, 0}, {0, 0, 0}}, {0, 0, 0}};
    Matrix neg = {{{-32768, 32767, 0}, {-32768, 32767, 0}, {-32768, 0, 0}}, {0, 0, 0}};
    matrix_mul(&big, &neg, &out);
    EXPECT_EQ(out.m[0][0], 32767);
    EXPECT_EQ(out.m[0][1], -32768) << "-32768 * 32767 * 2 >> 12";
    EXPECT_EQ(out.m[1][0], -32768);
}

TEST_F(Geometry, MatrixApplyLong)
{
    // 100000 = 3 * 32768 + 1696; -40000 = -(1 * 32768 + 7232).
    // Row (1000, -3000, 7): lo 1696000 + 21696000 + 35 = 23392035 >> 12 =
    // 5710; hi (3000 + 3000) * 8 = 48000; 53710.
    // Row (-1000, 3000, -7): -23392035 >> 12 = -5711; -48000; -53711.
    Matrix m = {{{1000, -3000, 7}, {-1000, 3000, -7}, {4096, 4096, 4096}}, {1, 1, 1}};
    LongVector v = {100000, -40000, 5};
    LongVector out;
    matrix_apply_long(&m, &v, &out);
    EXPECT_EQ(out.x, 53710);
    EXPECT_EQ(out.y, -53711);
    EXPECT_EQ(out.z, 60005);
    EXPECT_EQ(std::memcmp(Rot, m.m, sizeof Rot), 0) << "m stays loaded in Rot";

    // Below 2^30 in size the identity is exact.
    LongVector big = {(1 << 30) - 1, -(1 << 30) + 1, -123456789};
    matrix_apply_long(&kIdentity, &big, &out);
    EXPECT_EQ(out.x, (1 << 30) - 1);
    EXPECT_EQ(out.y, -(1 << 30) + 1);
    EXPECT_EQ(out.z, -123456789);
}

TEST_F(Geometry, MatrixNormalise)
{
    Matrix id = kIdentity;
    Matrix out = {};
    matrix_normalise(&id, &out);
    expect_rows(out, {{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, "identity");

    // p = (0, -2000, 0), q = (0, 1000, 3000):
    // n = p x q = (-6000000 >> 12, 0, 0) = (-1465, 0, 0);
    // d = n x p = (0, 0, 2930000 >> 12) = (0, 0, 715).
    // unit(n): s = 2146225, 10 leading zeros, index (s >> 14) - 64 = 66,
    //   f = 2873, -1465 * 2873 >> 10 = -4208945 >> 10 = -4111.
    // unit(p): s = 4000000, z = 10, index 180, f = 2097, -4194000 >> 10 = -4096.
    // unit(d): s = 511225, 13 leading zeros rounded to 12, index
    //   (s >> 12) - 64 = 60, f = 2942, 715 * 2942 >> 9 = 2103530 >> 9 = 4108.
    Matrix m = {{{1, 2, 3}, {0, -2000, 0}, {0, 1000, 3000}}, {0, 0, 0}};
    matrix_normalise(&m, &m);
    expect_rows(m, {{-4111, 0, 0}, {0, -4096, 0}, {0, 0, 4108}}, "skewed, in place");

    // Parallel rows 1 and 2: rows 0 and 2 become zeros. Row 1: s = 140000,
    // z = 14, index (140000 >> 10) - 64 = 72, f = 2809, shift 8:
    // 280900 >> 8 = 1097, 561800 >> 8 = 2194, 842700 >> 8 = 3291.
    Matrix par = {{{9, 9, 9}, {100, 200, 300}, {200, 400, 600}}, {0, 0, 0}};
    matrix_normalise(&par, &out);
    expect_rows(out, {{0, 0, 0}, {1097, 2194, 3291}, {0, 0, 0}}, "parallel");

    // The largest row: s = 3 * 2^30 as an unsigned sum, no leading zeros,
    // index 192 - 64 = 128, f = 2364, -32768 * 2364 >> 15 = -2364. A zero
    // row 2 gives zero rows 0 and 2.
    Matrix edge = {{{0, 0, 0}, {-32768, -32768, -32768}, {0, 0, 0}}, {0, 0, 0}};
    matrix_normalise(&edge, &out);
    expect_rows(out, {{0, 0, 0}, {-2364, -2364, -2364}, {0, 0, 0}}, "largest");
    Matrix zero = {};
    matrix_normalise(&zero, &out);
    expect_rows(out, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, "zero");
}

} // namespace

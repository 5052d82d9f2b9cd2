// Fixed-point maths: tables, random numbers, angles, square root and the
// small routines. Expected values are worked out by hand from the rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game/core/maths.h"

namespace {

class Maths : public testing::Test {
protected:
    static void SetUpTestSuite() { maths_init(); }
};

// Runs first in its own process under CTest: nothing has stepped the seeds.
// The seeds as the program image holds them, read before any test runs (they
// are constant-initialised, so this dynamic initialiser sees their first value).
const uint32_t ImageSeedA = RandomSeedA;
const uint32_t ImageSeedB = RandomSeedB;

TEST(MathsResident, SeedsStartAtTheirInitialValues)
{
    EXPECT_EQ(ImageSeedA, 0x00C587C1u);
    EXPECT_EQ(ImageSeedB, 0x0573CEC9u);
}

TEST_F(Maths, TablesHoldTheRoundedValues)
{
    // sin and cos of 2*pi*i/4096 times 4096, rounded: e.g. index 256 is
    // 22.5 degrees, sin = 0.382683 * 4096 = 1567.47, cos = 3784.21.
    struct { int i, sine, cosine; } sc[] = {
        {0, 0, 4096},     {1, 6, 4096},       {256, 1567, 3784}, {341, 2046, 3548},
        {512, 2896, 2896}, {1024, 4096, 0},   {2048, 0, -4096},  {3072, -4096, 0},
    };
    for (auto &c : sc) {
        EXPECT_EQ(sin_cos_table[c.i].sine, c.sine) << "sine of " << c.i;
        EXPECT_EQ(sin_cos_table[c.i].cosine, c.cosine) << "cosine of " << c.i;
    }
    // The rounding margins are wide, so the table comes out odd in sine and
    // even in cosine.
    for (int i = 1; i < 4096; i++) {
        ASSERT_EQ(sin_cos_table[4096 - i].sine, -sin_cos_table[i].sine) << "at " << i;
        ASSERT_EQ(sin_cos_table[4096 - i].cosine, sin_cos_table[i].cosine) << "at " << i;
    }

    // atan(r / 2048) in 4096ths of a turn: atan(0.5) = 0.463648 rad = 302.25,
    // atan(0.75) = 419.49, atan(1638/2048) = 439.77, atan(2/2048) = 0.64.
    struct { int r, a; } at[] = {{0, 0}, {1, 0}, {2, 1}, {1024, 302}, {1536, 419}, {1638, 440},
                                 {2048, 512}};
    for (auto &c : at)
        EXPECT_EQ(AtanTable[c.r], c.a) << "AtanTable[" << c.r << "]";
    for (int r = ATAN_ENTRIES; r < ATAN_ENTRIES + ATAN_SPARE; r++)
        EXPECT_EQ(AtanTable[r], 0) << "spare entry " << r;

    // floor(4096 * sqrt(64 / (k + 64))): k = 66 gives 4096 * 0.701646 = 2873.9.
    struct { int k, f; } nt[] = {{0, 4096}, {60, 2942}, {66, 2873}, {72, 2809},
                                 {128, 2364}, {180, 2097}, {191, 2052}};
    for (auto &c : nt)
        EXPECT_EQ(NormaliseTable[c.k], c.f) << "NormaliseTable[" << c.k << "]";
}

TEST_F(Maths, AngleSinCosMirrorsNegativeAngles)
{
    struct { int16_t a; int sine, cosine; } cases[] = {
        {1024, 4096, 0}, {-1024, -4096, 0}, {5000, 4027, 750},  // 5000 & 0xfff = 904
        {-5000, -4027, 750}, {-256, -1567, 3784}, {-32768, 0, 4096},
    };
    for (auto &c : cases) {
        SinCos e = angle_sin_cos(c.a);
        EXPECT_EQ(e.sine, c.sine) << "sine of " << c.a;
        EXPECT_EQ(e.cosine, c.cosine) << "cosine of " << c.a;
    }
}

TEST_F(Maths, RandomStepsTheSeeds)
{
    SetRandomSeed(0x00C587C1, 0x0573CEC9);
    for (int32_t n : {1, 0, -5, INT32_MIN}) {
        EXPECT_EQ(Random(n), 0) << "Random(" << n << ")";
        EXPECT_EQ(RandomSeedA, 0x00C587C1u);
        EXPECT_EQ(RandomSeedB, 0x0573CEC9u);
    }
    // A = 0x00C587C1 + 0x0573CEC9 = 0x0639568A = 104421002; B = B + A.
    EXPECT_EQ(Random(100), 2);
    EXPECT_EQ(RandomSeedA, 0x0639568Au);
    EXPECT_EQ(RandomSeedB, 0x0BAD2553u);
    // A = 0x11E67BDD = 300317661, B = 0x1D93A130.
    EXPECT_EQ(Random(1000), 661);
    EXPECT_EQ(RandomSeedA, 0x11E67BDDu);
    EXPECT_EQ(RandomSeedB, 0x1D93A130u);

    // The top bit of the new A is added to B, and the modulo is unsigned:
    // A = 0x80000010 = 2147483664, whose remainder by 10 is 4.
    SetRandomSeed(0x80000000, 0x10);
    EXPECT_EQ(Random(10), 4);
    EXPECT_EQ(RandomSeedA, 0x80000010u);
    EXPECT_EQ(RandomSeedB, 0x80000021u);
    // Both sums wrap at 32 bits.
    SetRandomSeed(0xFFFFFFFF, 2);
    EXPECT_EQ(Random(2), 1);
    EXPECT_EQ(RandomSeedA, 1u);
    EXPECT_EQ(RandomSeedB, 3u);
}

TEST_F(Maths, GetAngleByOctant)
{
    // Ratios 1/2 look up AtanTable[1024] = 302.
    struct { int32_t x, z, angle; } cases[] = {
        {0, 0, 0},       {0, 5, 0},       {5, 0, 1024},   {0, -5, 2048},  {-5, 0, 3072},
        {5, 5, 512},     {5, -5, 1536},   {-5, -5, 2560}, {-5, 5, 3584},  {-1, 10000, 4096},
        {1, 2, 302},     {2, 1, 722},     {2, -1, 1326},  {1, -2, 1746},  {-1, -2, 2350},
        {-2, -1, 2770},  {-2, 1, 3374},   {-1, 2, 3794},
        {1048575, 1048575, 512}, {1048575, 1, 1024}, {-1048575, -524288, 2770},
        // Beyond the domain: no overflow, the most negative value negates.
        {INT32_MIN, 0, 3072}, {0, INT32_MIN, 2048}, {INT32_MAX, INT32_MAX, 512},
    };
    for (auto &c : cases)
        EXPECT_EQ(get_angle(c.x, c.z), c.angle) << "get_angle(" << c.x << ", " << c.z << ")";
}

TEST_F(Maths, AngleDifferencesAndTurns)
{
    struct { int32_t a, b, diff; } diffs[] = {
        {0, 2048, 2048}, {100, 4000, 196}, {4000, 100, 196}, {0, 2049, 2047}, {5, 5, 0},
        {-100, 100, 200},
    };
    for (auto &c : diffs)
        EXPECT_EQ(angle_diff_abs(c.a, c.b), c.diff) << "angle_diff_abs(" << c.a << ", " << c.b << ")";

    struct { int32_t from, to, count, step, result; } turns[] = {
        {4000, 100, 2, 1, 4098},  // d = 196, half of it; not masked
        {100, 4000, 2, 1, 2},     // d = 3900 - 4096 = -196
        {0, 2048, 2, 1, 1024},    // exactly half a turn goes forward
        {0, 2049, 2, 1, -1023},   // d = -2047, halved truncating toward zero
        {0, 2049, 0, 1, -2047},   // no steps: the whole turn
    };
    for (auto &c : turns)
        EXPECT_EQ(lerp_angle(c.from, c.to, c.count, c.step), c.result)
            << "lerp_angle(" << c.from << ", " << c.to << ", " << c.count << ", " << c.step << ")";
}

TEST_F(Maths, IntSqrt)
{
    // 64 * sqrt(n); 250000 and 410000 traced through the CORDIC steps by
    // hand (final x 8192367 >> 8 and 10491610 >> 8).
    struct { int32_t n, r; } cases[] = {
        {0, 0}, {-5, 0}, {INT32_MIN, 0}, {1, 64}, {3, 110}, {4096, 4096}, {65536, 16384},
        {250000, 32001}, {410000, 40982}, {1000000, 64002}, {1 << 30, 2097285},
    };
    for (auto &c : cases)
        EXPECT_EQ(int_sqrt(c.n), c.r) << "int_sqrt(" << c.n << ")";
    // Within 0.8 percent everywhere.
    for (int64_t n = 1; n <= INT32_MAX; n = n * 3 / 2 + 1) {
        double want = 64 * std::sqrt((double)n);
        int32_t got = int_sqrt((int32_t)n);
        ASSERT_LE(std::fabs(got - want), want * 0.008) << "int_sqrt(" << n << ") = " << got;
    }
}

TEST_F(Maths, DistAngles)
{
    // dx = -300, dz = 400, dy = -400: flat distance int_sqrt(250000) >> 6 =
    // 500; pitch get_angle(-400, 500) = 4096 - AtanTable[1638] = 3656;
    // heading get_angle(-300, 400) = 4096 - AtanTable[1536] = 3677; distance
    // int_sqrt(410000) >> 6 = 640.
    LongVector from = {1000, 50, -20};
    LongVector to = {1300, -350, 380};
    int16_t out[2] = {0, 0};
    EXPECT_EQ(get_dist_angles(&from, &to, out), 640);
    EXPECT_EQ(out[0], 3656);
    EXPECT_EQ(out[1], 3677);
    // The heading keeps 4096; the pitch is masked.
    LongVector ahead = {1001, 50, 9980};
    EXPECT_EQ(get_dist_angles(&from, &ahead, out), 10000);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 4096);
}

TEST_F(Maths, Interpolation)
{
    struct { int32_t a, b, count, step, r; } ip[] = {
        {10, 20, 3, 1, 13}, {10, 0, 3, 1, 7}, {-5, 5, 4, 4, 5}, {7, 9, 0, 0, 9},
    };
    for (auto &c : ip)
        EXPECT_EQ(interp(c.a, c.b, c.count, c.step), c.r)
            << "interp(" << c.a << ", " << c.b << ", " << c.count << ", " << c.step << ")";

    struct { int32_t a, b, t, fix12, snap; } lp[] = {
        {100, 200, 2048, 150, 150},
        {0, -3, 2048, -1, -1},   // -1.5 truncates toward zero
        {0, -1, 4095, 0, -1},    // snapped: within 2
        {10, 12, 0, 10, 12},
        {10, 13, 0, 10, 10},
        {10, 8, 4096, 8, 8},
        {10, 7, 2048, 9, 9},
    };
    for (auto &c : lp) {
        EXPECT_EQ(lerp_fix12(c.a, c.b, c.t), c.fix12) << "lerp_fix12(" << c.a << ", " << c.b << ", " << c.t << ")";
        EXPECT_EQ(lerp_snap(c.a, c.b, c.t), c.snap) << "lerp_snap(" << c.a << ", " << c.b << ", " << c.t << ")";
    }
}

TEST_F(Maths, ItoaDiv)
{
    struct { int32_t value, divisor; const char *text; } cases[] = {
        {7, 100, "007"}, {42, 10, "42"}, {5, 1, "5"}, {0, 1000, "0000"}, {7, 0, "7"},
        {123, 5, "H"},      // one digit: '0' + 24
        {1234, 100, "<34"}, // '0' + 12, then 34
    };
    for (auto &c : cases) {
        char buf[16];
        std::memset(buf, 'x', sizeof buf);
        itoa_div(buf, c.value, c.divisor);
        EXPECT_STREQ(buf, c.text) << "itoa_div(" << c.value << ", " << c.divisor << ")";
    }
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    char *end = itoa_div_end(buf, 9, 100);
    EXPECT_EQ(end - buf, 3);
    EXPECT_EQ(std::memcmp(buf, "009x", 4), 0) << "no NUL after the digits";
}

TEST_F(Maths, SmallRoutines)
{
    EXPECT_EQ(string_hash(""), 0u);
    EXPECT_EQ(string_hash("ab"), 97u + 2 * 98u);
    EXPECT_EQ(string_hash("\xff\x01"), 255u + 2u) << "bytes are unsigned";

    struct { uint32_t v; int32_t n; } bc[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {0x100, 9},
                                              {0x80000000u, 32}, {0xFFFFFFFFu, 32}};
    for (auto &c : bc)
        EXPECT_EQ(bit_count(c.v), c.n) << "bit_count(" << c.v << ")";

    uint16_t w[3] = {0x8001, 0x7fff, 0xffff};
    clear_bit15(w, 2);
    EXPECT_EQ(w[0], 0x0001);
    EXPECT_EQ(w[1], 0x7fff);
    EXPECT_EQ(w[2], 0xffff) << "only n values change";
    palette_set_top_bits(w, 2);
    EXPECT_EQ(w[0], 0x8001);
    EXPECT_EQ(w[1], 0xffff);
    WSwapEndian(w, 3);
    EXPECT_EQ(w[0], 0x0180);
    EXPECT_EQ(w[2], 0xffff);

    uint8_t b[3] = {0x12, 0xF0, 0xAB};
    BSwapEndian(b, 2);
    EXPECT_EQ(b[0], 0x21);
    EXPECT_EQ(b[1], 0x0F);
    EXPECT_EQ(b[2], 0xAB);
    BSwapEndian(b, 0);
    EXPECT_EQ(b[0], 0x21);
}

} // namespace

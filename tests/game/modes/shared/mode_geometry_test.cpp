// The modes' shared geometry: the ground distance (int_sqrt / 64, exact on the square roots
// the maths gives: int_sqrt (4096) = 4096, int_sqrt (65536) = 16384), held rather than wrapped
// for points far apart; the squared distance; spans of height; the heroes in play.
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/shared/mode_geometry.h"

namespace {

TEST(ModeGeometry, GroundDistanceIsTheRootOfTheSquareHeldAtItsLargest)
{
    const struct {
        int64_t dx, dz;
        int32_t want;
    } cases[] = {
        {0, 0, 0},        {64, 0, 64},      {0, -256, 256},     {-64, 0, 64},
        {1, 1, 1}, // int_sqrt (2) = 90: 1 after the shift
    };
    for (const auto &c : cases)
        EXPECT_EQ(mode_xz_distance(c.dx, c.dz), c.want) << c.dx << ", " << c.dz;
    // Points farther apart than the square can hold read as the largest square's root, never
    // as near: each side fitting but not their sum, a side beyond it, the 32-bit extremes.
    const int32_t held = int_sqrt(INT32_MAX) >> 6;
    EXPECT_NEAR(held, 46341, 371) << "64 x the root of INT32_MAX, within 0.8%";
    const int64_t far[][2] = {{40000, 40000}, {46341, 0}, {0, 3000000000LL}, {INT32_MIN, INT32_MAX}, {-46342, 1}};
    for (const auto &f : far)
        EXPECT_EQ(mode_xz_distance(f[0], f[1]), held) << f[0] << ", " << f[1];
    EXPECT_LE(mode_xz_distance(46340, 0), held);
    EXPECT_GE(mode_xz_distance(46000, 0), 46000 - 368);
    // Within the maths' 0.8%: (300, 400) is 500 away.
    EXPECT_NEAR(mode_xz_distance(300, 400), 500, 4);
}

TEST(ModeGeometry, SquaredDistanceHoldsEachSideAndTheSquare)
{
    EXPECT_EQ(mode_xz_distance_sq(3, 4), 25);
    EXPECT_EQ(mode_xz_distance_sq(-300, 400), 250000);
    EXPECT_EQ(mode_xz_distance_sq(32767, 0), 32767 * 32767);
    EXPECT_EQ(mode_xz_distance_sq(100000, 0), 32767 * 32767) << "a side beyond 32767 is held";
    EXPECT_EQ(mode_xz_distance_sq(-100000, 100000), 2 * 32767 * 32767) << "both sides held";
}

// The exact square a reach is compared with: exact for every side an int32 holds, and never
// wrapped for the differences of two positions (up to 2^32 - 1 a side).
TEST(ModeGeometry, ExactSquareNeverWraps)
{
    constexpr int64_t M = 2147483647; // INT32_MAX
    const struct {
        int64_t dx, dz, square;
    } cases[] = {
        {3, 4, 25},
        {-255, 0, 65025},
        {-46341, 0, 2147488281LL}, // past what 32 bits hold, still exact
        {M, 0, M * M},
        {-M, -M, 2 * M * M},
        {4000000000LL, 0, M * M},            // two far positions: held, not wrapped
        {-4294967295LL, 4294967295LL, 2 * M * M},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(mode_xz_square(c.dx, c.dz), c.square) << c.dx << ", " << c.dz;
        EXPECT_GT(mode_xz_square(c.dx, c.dz), 0);
    }
}

TEST(ModeGeometry, HeightSpansOverlapOnlyWhenTheyShareAUnit)
{
    const struct {
        int64_t at, ab, bt, bb;
        bool want;
    } cases[] = {
        {-100, 0, -50, 50, true},  {-100, 0, 0, 100, false}, // touching at 0
        {-100, 0, -300, -100, false}, {-100, 0, -300, -99, true},
        {-10, 10, -100, 100, true}, {INT32_MIN, 0, (int64_t)INT32_MAX, (int64_t)INT32_MAX + 5, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(mode_heights_overlap(c.at, c.ab, c.bt, c.bb), c.want) << c.at << ".." << c.ab << " / " << c.bt;
        EXPECT_EQ(mode_heights_overlap(c.bt, c.bb, c.at, c.ab), c.want) << "either way round";
    }
}

TEST(ModeGeometry, AHeroInPlayHasAModelAndNoResultOrOutBit)
{
    HeroSlot saved[5];
    std::memcpy((void *)saved, (const void *)Heroes, sizeof saved);
    EngineRecord model{};
    const struct {
        int32_t hero;
        uint16_t status;
        bool model, want;
    } cases[] = {
        {0, 0, true, true},           {3, HERO_NO_ATTACK, true, true}, {1, HERO_OUT, true, false},
        {2, HERO_WINNER, true, false}, {1, HERO_GONE, true, false},
        {0, HERO_NOT_PLAYED, true, false}, {0, HERO_DROPPING, true, false}, {1, 0, false, false},
        {4, 0, true, false},          {-1, 0, true, false},
    };
    for (const auto &c : cases) {
        if (c.hero >= 0 && c.hero <= 4) {
            Heroes[c.hero].status = c.status;
            Heroes[c.hero].model_engine = c.model ? &model : nullptr;
        }
        EXPECT_EQ(mode_hero_in_play(c.hero), c.want) << "hero " << c.hero << " status " << std::hex << c.status;
    }
    std::memcpy((void *)Heroes, (const void *)saved, sizeof saved);
}

} // namespace

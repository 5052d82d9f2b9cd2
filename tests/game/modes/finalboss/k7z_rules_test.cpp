// The final boss level's rules that need no level: the board's sideways speed, the bounce's
// new heading, the line-to-circle correction and the flight's damage by the tweak index, each
// against values worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/core/maths.h"
#include "game/modes/finalboss/k7z.h"
#include "game/shell/pads.h"

namespace k7ztest {

namespace {

constexpr uint32_t R = PAD_RIGHT, L = PAD_LEFT, SH = 0x100;

} // namespace

// Right adds 34 up to 104, with a shoulder button 56 up to 160; both directions add nothing
// (and keep the speed); no direction falls toward 0 by 18, or stops at once on a pillar; a
// pillar adds half the limit in the pushed direction; a sum that cancels gives 1 that way.
TEST(K7ZRules, SidewaysSpeed)
{
    maths_init();
    const struct {
        int32_t speed;
        uint32_t held;
        int32_t touching, want;
    } cases[] = {
        {0, R, 0, 34},      {0, L, 0, -34},      {100, R, 0, 104},   {-100, L, 0, -104}, {0, R | SH, 0, 56},
        {150, R | SH, 0, 160}, {-34, R, 0, 1},   {34, L, 0, -1},     {50, R | L, 0, 50}, {50, 0, 0, 32},
        {10, 0, 0, 0},      {-50, 0, 0, -32},    {-10, 0, 0, 0},     {50, 0, 1, 0},      {0, R, 1, 86},
        {0, R | SH, 1, 136}, {0, L, 1, -86},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " held " << c.held << " touching " << c.touching);
        EXPECT_EQ(k7z_side_speed(c.speed, c.held, c.touching), c.want);
    }
}

// A rolling ball keeps its heading when it meets the surface within 512 of the normal and
// turns it otherwise (a ball in the air the other way round); then it is mirrored about the
// normal: n + (n - h').
TEST(K7ZRules, BounceMirrorsTheHeadingAboutTheSurface)
{
    maths_init();
    const struct {
        int32_t heading, normal, rolling, want;
    } cases[] = {
        {1124, 1024, 1, 924},   // within 512: kept, mirrored
        {3172, 1024, 1, 924},   // beyond: turned to 1124, mirrored
        {1124, 1024, 0, 2972},  // in the air within 512: turned to 3172, mirrored
        {3172, 1024, 0, 2972},  // in the air beyond: kept
        {200, 3072, 1, 3896},   // 1224 off: turned to 2248, mirrored: 3072 + (3072 - 2248)
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " on " << c.normal);
        EXPECT_EQ(k7z_reflect(c.heading, c.normal, c.rolling), c.want);
    }
}

// A point that entered a circle is moved back along its path onto it; a heading whose
// reversed sine lies in 0..7 is left alone.
TEST(K7ZRules, LineToCircleMovesThePointBackOntoTheCircle)
{
    maths_init();
    const struct {
        LongVector at;
        int32_t heading, cx, cz, radius;
        LongVector want;
    } cases[] = {
        {{500, 7, 0}, 1024, 0, 0, 640, {640, 7, 0}},       // moving toward -x: back out to +640
        {{-500, 0, 0}, 3072, 0, 0, 640, {-640, 0, 0}},     // moving toward +x: back to -640
        {{2048 + 300, 0, 2048}, 1024, 2048, 2048, 640, {2048 + 640, 0, 2048}}, // 340 deep
        {{0, 0, 300}, 0, 0, 0, 640, {0, 0, 300}},          // reversed heading 2048: sine 0, untouched
    };
    for (const auto &c : cases) {
        LongVector p = c.at;
        K7ZLineToCircleTest(&p, c.heading, c.cx, c.cz, c.radius);
        EXPECT_NEAR(p.x, c.want.x, 1);
        EXPECT_EQ(p.y, c.want.y);
        EXPECT_NEAR(p.z, c.want.z, 1);
    }
}

// The flight's big damage by the tweak index t: 230 below 10, 51 above 29, else 230 - (179 t -
// 1790) / 20; the small one a quarter of it.
TEST(K7ZRules, FlightDamageByTweak)
{
    const struct {
        int32_t t, big, small;
    } cases[] = {
        {0, 230, 57}, {9, 230, 57}, {10, 230, 57}, {11, 222, 55}, {20, 141, 35}, {29, 60, 15}, {30, 51, 12}, {31, 51, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(qxv_damage_big(c.t), c.big);
        EXPECT_EQ(qxv_damage_small(c.t), c.small);
    }
}

} // namespace k7ztest

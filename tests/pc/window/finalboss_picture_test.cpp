// A picture of the final boss fight's ball phase: the built program in a window on the private X
// server flies the course of level 31 of the test archive (nobody at the pad: the flight ends at
// the course's end marker by itself) and takes a screenshot once the ball phase plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace picfix;

// The ball arena's own colours: the clear colour and its textures (the floor's two squares,
// the pillars and the edges). Anything else in the picture is an object of the level.
std::vector<uint32_t> scenery()
{
    std::vector<uint32_t> c = {0x140404};
    for (int32_t t = 0; t < 4; t++)
        c.push_back(td_arena_texture_colour(TdFinalArena, t));
    return c;
}

// The two side walls stand beside the floor's left and right edges, from the near pillars to
// the far ones: in the strips beside the floor's edges there is more than scenery, on both
// sides alike, and the heroes' half between them holds no row of wall pieces across it.
TEST_F(LevelPicture, TheFinalBossSideWallsStandAlongTheSides)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot(31, 1500, &p, &log)) << log;
    ASSERT_NE(log.find("mode 31 loaded"), std::string::npos) << log;
    const std::vector<uint32_t> arena = scenery();
    struct Strip {
        const char *what;
        Area area;
    } strips[] = {{"left side", {170, 263, 207, 373}}, {"right side", {427, 263, 470, 373}}};
    for (const Strip &s : strips) {
        int32_t total = 0;
        const int32_t plain = count(p, s.area, arena, &total);
        EXPECT_GE(total - plain, total / 5) << s.what << ": expected wall pieces in a fifth of the strip, got "
                                            << total - plain << " of " << total << " pixels";
    }
    // The row where the pieces lay across the heroes' goal area (z -1536), between the near
    // pillars: floor there, but for a ball or two.
    int32_t total = 0;
    const int32_t plain = count(p, {220, 372, 420, 392}, arena, &total);
    EXPECT_GE(plain, total * 3 / 4) << "expected floor across the heroes' half, got " << plain << " of " << total;
}

} // namespace

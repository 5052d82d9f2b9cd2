// A picture of the gem level as a player sees it: the built program in a window on the private
// X server plays level 28 of the test archive from the command line and takes a screenshot
// once the level has faded in; the picture is read back and looked at by colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace picfix;

using GemPicture = LevelPicture;

// Before the start: the floor's two shades fill the middle; each hero shows in its character's
// body colour below the panel; the first gem (mint, at x +1024) on the right of the screen and
// the second (pale yellow, at x -1024) on the left; the goal's post at its rest place on the
// far side, in the upper half.
TEST_F(GemPicture, TheArenaItsHeroesGemsAndGoalShow)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot(28, 200, &p, &log)) << log;
    ASSERT_GE(p.w, 320);
    ASSERT_GE(p.h, 240);
    int32_t total = 0;
    const int32_t floor = count(p, {192, 216, 448, 456},
                                {td_arena_texture_colour(TdGemArena, 0), td_arena_texture_colour(TdGemArena, 1)}, &total);
    EXPECT_GT(floor * 2, total) << "the floor covers " << floor << " of the middle's " << total << " pixels";
    const int32_t characters[4] = {1, 3, 5, 7};
    for (int32_t c : characters)
        EXPECT_GE(count(p, {0, PanelBottom, 640, 480}, {td_figure_colour(c, 0)}), 40) << "character " << c;
    const Area left = {0, PanelBottom, 320, 480}, right = {320, PanelBottom, 640, 480};
    const int32_t mint_r = count(p, right, {TdGemColour[0]}), mint_l = count(p, left, {TdGemColour[0]});
    EXPECT_GE(mint_r, 20) << "the first gem";
    EXPECT_GT(mint_r, 4 * mint_l);
    const int32_t pale_l = count(p, left, {TdGemColour[1]}), pale_r = count(p, right, {TdGemColour[1]});
    EXPECT_GE(pale_l, 20) << "the second gem";
    EXPECT_GT(pale_l, 4 * pale_r);
    const uint32_t post = td_arena_texture_colour(TdGemArena, 3);
    const int32_t up = count(p, {0, PanelBottom, 640, 240}, {post}), down = count(p, {0, 240, 640, 480}, {post});
    EXPECT_GE(up, 40) << "the goal";
    EXPECT_GT(up, 4 * down);
}

} // namespace

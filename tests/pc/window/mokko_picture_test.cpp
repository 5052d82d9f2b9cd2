// A picture of the first boss fight as a player sees it: the built program in a window on the
// private X server plays level 4 of the test archive from the command line and takes a
// screenshot once the level has faded in; the picture is read back and looked at by colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace picfix;

using MokkoPicture = LevelPicture;

// Before the first stomp: the tiles' two shades fill the middle; the hero (character 1, the
// fight's one hero) shows in its body colour below the panel, on the near half, and its icon in
// the panel's top left in the same colour; the boss stands on the far row, in the upper half.
TEST_F(MokkoPicture, TheTiledFloorTheHeroAndTheBossShow)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot(TdMokkoLevel, 200, &p, &log)) << log;
    ASSERT_GE(p.w, 320);
    ASSERT_GE(p.h, 240);
    int32_t total = 0;
    const int32_t floor =
        count(p, {192, 240, 448, 440},
              {td_arena_texture_colour(TdMokkoArena, 0), td_arena_texture_colour(TdMokkoArena, 1)}, &total);
    EXPECT_GT(floor * 2, total) << "the floor covers " << floor << " of the middle's " << total << " pixels";
    const uint32_t hero = td_figure_colour(1, 0);
    const int32_t hero_near = count(p, {0, 240, 640, 480}, {hero}), hero_far = count(p, {0, PanelBottom, 640, 240}, {hero});
    EXPECT_GE(hero_near, 40) << "the hero";
    EXPECT_GT(hero_near, 4 * hero_far);
    const int32_t icon = count(p, {95, 20, 145, 58}, {hero});
    EXPECT_GE(icon, 400) << "expected the hero's icon in its colour, got " << icon << " pixels";
    const std::vector<uint32_t> boss = {TdMokkoBossColour[0], TdMokkoBossColour[1]};
    const int32_t up = count(p, {0, PanelBottom, 640, 240}, boss), down = count(p, {0, 240, 640, 480}, boss);
    EXPECT_GE(up, 400) << "the boss";
    EXPECT_GT(up, 4 * down);
}

} // namespace

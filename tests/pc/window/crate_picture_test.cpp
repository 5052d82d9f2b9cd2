// Pictures of the crate levels as a player sees them: the built program in a window on the
// private X server plays a level of the test archive from the command line and takes a
// screenshot once the level has faded in; the picture is read back and looked at by colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace picfix;

using CratePicture = LevelPicture;

// Each crate level, a while after it has faded in (the heroes still wait for the start): the
// floor's two shades fill the middle of the screen; hero i, who starts on map point i
// (x -1280 for points 0 and 2, +1280 for 1 and 3; z -1280, the near side, for 0 and 1), shows
// in the body colour of its character on its side of the screen, and with four heroes on its
// side of the middle line too; the view was cleared to the arena's background, so beside the
// floor at the screen's edges, under the panel, is that colour and nothing of the titles.
TEST_F(CratePicture, TheArenaItsHeroesAndTheBackgroundShow)
{
    struct Case {
        int32_t level, arena, heroes;
    } cases[] = {{0, 0, 4}, {1, 1, 4}, {2, 2, 4}, {3, 3, 4}, {32, 8, 2}};
    // The run's heroes are characters 1, 3, 5 and 7 (the default line-up).
    const int32_t characters[4] = {1, 3, 5, 7};
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Picture p;
        std::string log;
        ASSERT_TRUE(shoot(c.level, 200, &p, &log)) << log;
        ASSERT_GE(p.w, 320);
        ASSERT_GE(p.h, 240);

        int32_t total = 0;
        const int32_t floor = count(p, {192, 216, 448, 456},
                                    {td_arena_texture_colour(c.arena, 0), td_arena_texture_colour(c.arena, 1)}, &total);
        EXPECT_GT(floor * 2, total) << "the floor covers " << floor << " of the middle's " << total << " pixels";

        for (int32_t i = 0; i < c.heroes; i++) {
            SCOPED_TRACE("hero " + std::to_string(i) + ", character " + std::to_string(characters[i]));
            const std::vector<uint32_t> body = {td_figure_colour(characters[i], 0)};
            const bool right = i & 1, near_side = i < 2;
            // Below the panel, whose icons show the heroes' colours at the top of the screen.
            const Area side = {right ? 320 : 0, PanelBottom, right ? 640 : 320, 480};
            const Area other = {right ? 0 : 320, PanelBottom, right ? 320 : 640, 480};
            const int32_t here = count(p, side, body), there = count(p, other, body);
            EXPECT_GE(here, 40) << "the hero's colour shows on " << here << " pixels of its side";
            EXPECT_GT(here, 4 * there) << "the hero's colour shows on the other side too";
            if (c.heroes == 4) {
                const Area half = {0, near_side ? 240 : PanelBottom, 640, near_side ? 480 : 240};
                const Area far_half = {0, near_side ? PanelBottom : 240, 640, near_side ? 240 : 480};
                EXPECT_GT(count(p, half, body), 4 * count(p, far_half, body))
                    << "the hero is not on its " << (near_side ? "lower" : "upper") << " half";
            }
        }

        int32_t edge = 0;
        const int32_t background = count(p, {0, 120, 24, 176}, {td_arena_background(c.arena)}, &edge) +
                                   count(p, {616, 120, 640, 176}, {td_arena_background(c.arena)});
        EXPECT_GT(background * 10, 2 * edge * 9) << "the screen's edges beside the floor are not all background";
    }
}

} // namespace

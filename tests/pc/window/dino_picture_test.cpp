// A picture of the gem level as a player sees it: the built program in a window on the private
// X server plays level 28 of the test archive from the command line and takes a screenshot
// once the level has faded in; the picture is read back and looked at by colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/png_fixture.h"
#include "tools/testdata/testdata.h"
#include "window_fixture.h"

namespace {

using namespace progfix;

struct Picture : pngfix::Rgba {
    uint32_t at(int32_t x, int32_t y) const
    {
        const uint8_t *p = &rgba[((size_t)y * (size_t)w + (size_t)x) * 4];
        return p[0] | p[1] << 8 | p[2] << 16;
    }
};

// Colours red low, then green and blue, as the test data writes them; a texture's colour
// comes back through 5 bits a channel, so a pixel is near a colour within 12 a channel.
bool near(uint32_t pixel, uint32_t colour)
{
    for (int32_t c = 0; c < 3; c++) {
        const int32_t d = (int32_t)(pixel >> 8 * c & 0xFF) - (int32_t)(colour >> 8 * c & 0xFF);
        if (d < -12 || d > 12)
            return false;
    }
    return true;
}

// The panel's icons and bars lie above this line (480ths of the picture).
constexpr int32_t PanelBottom = 80;

struct Area {
    int32_t x0, y0, x1, y1; // in 640ths and 480ths of the picture, end excluded
};

// How many pixels of the area are near one of the colours.
int32_t count(const Picture &p, const Area &a, const std::vector<uint32_t> &colours, int32_t *total = nullptr)
{
    int32_t n = 0, all = 0;
    for (int32_t y = a.y0 * p.h / 480; y < a.y1 * p.h / 480; y++)
        for (int32_t x = a.x0 * p.w / 640; x < a.x1 * p.w / 640; x++) {
            all++;
            for (uint32_t c : colours)
                if (near(p.at(x, y), c)) {
                    n++;
                    break;
                }
        }
    if (total)
        *total = all;
    return n;
}

class GemPicture : public winfix::ProgramWindow {
protected:
    bool shoot(int32_t vblank, Picture *out, std::string *log)
    {
        const std::string shot = place.root.path() + "/shot.png";
        Ended end = run_with({"--skip-intro", "--skip-loading", "--mode", "28", "--shot", std::to_string(vblank), shot,
                              "--frames", std::to_string(vblank + 2)},
                             180);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

// Before the start: the floor's two shades fill the middle; each hero shows in its character's
// body colour below the panel; the first gem (mint, at x +1024) on the right of the screen and
// the second (pale yellow, at x -1024) on the left; the goal's post at its rest place on the
// far side, in the upper half.
TEST_F(GemPicture, TheArenaItsHeroesGemsAndGoalShow)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot(200, &p, &log)) << log;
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

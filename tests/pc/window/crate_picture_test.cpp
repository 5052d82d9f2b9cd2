// Pictures of the crate levels as a player sees them: the built program in a window on the
// private X server plays a level of the test archive from the command line and takes a
// screenshot once the level has faded in; the picture is read back and looked at by colour.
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

class CratePicture : public winfix::ProgramWindow {
protected:
    // The level's picture at the vblank.
    bool shoot(int32_t level, int32_t vblank, Picture *out, std::string *log)
    {
        const std::string shot = place.root.path() + "/shot.png";
        Ended end = run_with({"--skip-intro", "--skip-loading", "--mode", std::to_string(level), "--shot",
                              std::to_string(vblank), shot, "--frames", std::to_string(vblank + 2)},
                             180);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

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

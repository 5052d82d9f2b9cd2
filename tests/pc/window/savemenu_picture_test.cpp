// Pictures of the memory-card screens as a player sees them: the built program in a window on
// the private X server opens the save menu from a warp room's pause menu and the load menu from
// the titles' LOAD GAME, and takes a screenshot once the menu has faded in. The slot frames and
// the prompt frame are yellow boxes on the menus' dark blue; the selected slot (the first) is
// lit by the white highlight behind it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/gpu/png_fixture.h"
#include "window_fixture.h"

namespace {

using namespace progfix;

struct Picture : pngfix::Rgba {
    uint32_t at(int32_t x, int32_t y) const // x, y in 640 x 480 units
    {
        const size_t px = (size_t)(x * w / 640), py = (size_t)(y * h / 480);
        const uint8_t *p = &rgba[(py * (size_t)w + px) * 4];
        return p[0] | p[1] << 8 | p[2] << 16;
    }
};

int32_t channel(uint32_t c, int32_t n)
{
    return (int32_t)(c >> (8 * n) & 0xFF);
}
bool yellowish(uint32_t c)
{
    return channel(c, 0) > 96 && channel(c, 1) > 96 && channel(c, 2) < 64;
}
bool dark(uint32_t c)
{
    return channel(c, 0) < 40 && channel(c, 1) < 40 && channel(c, 2) < 60;
}
bool light(uint32_t c)
{
    return channel(c, 0) > 100 && channel(c, 1) > 100 && channel(c, 2) > 100;
}

// How many points of a horizontal line (y, from x0 to x1 in steps of 4) pass the test.
int32_t along(const Picture &p, int32_t y, int32_t x0, int32_t x1, bool (*test)(uint32_t), int32_t *all)
{
    int32_t n = 0;
    *all = 0;
    for (int32_t x = x0; x < x1; x += 4, ++*all)
        n += test(p.at(x, y));
    return n;
}

class SaveMenuPicture : public winfix::ProgramWindow {
protected:
    bool shoot(const std::vector<std::string> &run, int32_t vblank, Picture *out, std::string *log)
    {
        const std::string shot = place.root.path() + "/shot.png";
        std::vector<std::string> args = {"--skip-intro", "--skip-loading", "--saves", place.root.path() + "/saves",
                                         "--shot", std::to_string(vblank), shot, "--frames",
                                         std::to_string(vblank + 2)};
        args.insert(args.end(), run.begin(), run.end());
        Ended end = run_with(args, 180);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

TEST_F(SaveMenuPicture, SlotsAndPromptFramesShow)
{
    struct Case {
        const char *what;
        std::vector<std::string> run;
        int32_t vblank;
        bool dark_inside; // the load menu's turning model is the titles' backdrop
    };
    const Case cases[] = {
        {"the save menu",
         {"--mode", "33", "--press", "300", "8", "--press", "340", "40", "--press", "370", "40", "--press", "400",
          "4000"},
         560, true},
        {"the load menu", {"--press", "140", "4000", "--press", "200", "40", "--press", "240", "4000"}, 380, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Picture p;
        std::string log;
        ASSERT_TRUE(shoot(c.run, c.vblank, &p, &log)) << log;
        int32_t all = 0;
        // The top borders (4 units, just outside the boxes) of the two upper slots (at y 30), of
        // the statistics frame (218) and of the prompt frame (304), from x 40 to 600.
        for (int32_t y : {28, 216, 301}) {
            const int32_t n = along(p, y, 60, 580, yellowish, &all);
            EXPECT_GT(n * 10, all * 8) << "the frame's edge at y " << y << ": " << n << " of " << all;
        }
        // Inside the first slot, lit by the highlight; inside the second, dark on the save menu.
        const int32_t lit = along(p, 100, 60, 300, light, &all);
        EXPECT_GT(lit * 10, all * 7) << "the highlight behind the first slot: " << lit << " of " << all;
        if (c.dark_inside) {
            const int32_t unlit = along(p, 110, 330, 360, dark, &all);
            EXPECT_GT(unlit * 10, all * 7) << "the second slot's inside: " << unlit << " of " << all;
        }
    }
}

} // namespace

// Pictures of the intro as a newcomer sees it after PLAY: the built program in a window on the
// private X server plays the intro of the test archive and takes a screenshot of each of its
// two pictures. Each fills the whole screen: the title card (the game's name in the logo's
// letters over a sunburst, the eight heroes in a row, a line below), then the arena card (a
// floor of green squares across the screen under two lines of words).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "picture_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace picfix;

bool logo(uint32_t c) // the letters' yellow to red
{
    return channel(c, 0) > 200 && channel(c, 2) < 120 && channel(c, 1) > 40;
}
bool floor_green(uint32_t c)
{
    return channel(c, 1) > 120 && channel(c, 1) > channel(c, 0) + 40 && channel(c, 1) > channel(c, 2) + 40;
}
bool words(uint32_t c) // the block font's light letters
{
    return channel(c, 0) > 200 && channel(c, 1) > 200;
}
bool dark(uint32_t c)
{
    return channel(c, 0) < 12 && channel(c, 1) < 12 && channel(c, 2) < 12;
}

int32_t within_colour(const Picture &p, const Area &a, uint32_t colour)
{
    return count(p, a, {colour});
}

class IntroPicture : public LevelPicture {
protected:
    bool shoot_intro(int32_t first, int32_t second, Picture *a, Picture *b, std::string *log)
    {
        const std::string one = place.root.path() + "/one.png", two = place.root.path() + "/two.png";
        progfix::Ended end = run_with({"--shot", std::to_string(first), one, "--shot", std::to_string(second), two,
                                       "--frames", std::to_string(second + 2)},
                                      180);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(one, a) && pngfix::read_png(two, b);
        std::remove(one.c_str());
        std::remove(two.c_str());
        return ok;
    }
};

TEST_F(IntroPicture, BothPicturesFillTheScreenAsTitleCards)
{
    Picture title, arena;
    std::string log;
    // The first picture is up from the intro's start for 90 steps, the second for 140 after it.
    ASSERT_TRUE(shoot_intro(60, 300, &title, &arena, &log)) << log;
    ASSERT_NE(log.find("intro at vblank"), std::string::npos) << log;
    struct Case {
        const char *what;
        const Picture *p;
        Area area;
        bool (*test)(uint32_t);
        int32_t least_percent;
    } const cases[] = {
        {"the name's letters across the top", &title, {130, 40, 510, 120}, logo, 15},
        {"the line below the heroes", &title, {80, 390, 560, 420}, words, 10},
        {"no black half on the right of the title card", &title, {320, 0, 640, 480}, dark, -2},
        {"the arena's floor on the left", &arena, {40, 300, 320, 460}, floor_green, 60},
        {"the arena's floor on the right", &arena, {320, 300, 600, 460}, floor_green, 60},
        {"the words above the arena", &arena, {120, 20, 520, 100}, words, 8},
    };
    for (const Case &c : cases) {
        const int32_t n = within(*c.p, c.area, c.test);
        const int32_t all = (c.area.x1 - c.area.x0) * c.p->w / 640 * ((c.area.y1 - c.area.y0) * c.p->h / 480);
        if (c.least_percent >= 0)
            EXPECT_GE(n * 100, c.least_percent * all) << c.what << ": " << n << " of " << all;
        else
            EXPECT_LE(n * 100, -c.least_percent * all) << c.what << ": " << n << " of " << all << " black";
    }
    // Each hero stands in the row in its figure's colour (the figures in play have it too).
    for (int32_t hero = 1; hero <= 8; hero++) {
        const int32_t x = (64 + 55 * (hero - 1)) * 640 / 512;
        const int32_t n = within_colour(title, {x - 12, 280, x + 12, 330}, td_figure_colour(hero, 0));
        EXPECT_GE(n, 40) << "hero " << hero << "'s figure: " << n << " pixels of its colour";
    }
}

} // namespace

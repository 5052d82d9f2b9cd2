// Pictures of a level's start page and of its rules page as a person sees them: the built
// program in a window on the private X server goes from the titles into a one-person battle of
// POLAR PUSH; the start page is up as the level begins, then pressed away, the game paused and
// SHOW RULES chosen. Above each page the pause's banner names it on its dark plate, in the
// font's white fading to yellow.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "picture_fixture.h"

namespace {

using namespace picfix;

int32_t channel(uint32_t c, int32_t n)
{
    return (int32_t)(c >> (8 * n) & 0xFF);
}
// The banner's letters in their upper half, where the tint is still white (the panel's clock
// and the page's texts under it are yellow to red).
bool white(uint32_t c)
{
    return channel(c, 0) > 200 && channel(c, 1) > 200 && channel(c, 2) > 160;
}
// The banner's plate and the letters' outline.
bool dark(uint32_t c)
{
    return channel(c, 0) < 40 && channel(c, 1) < 40 && channel(c, 2) < 40;
}

int32_t within(const Picture &p, const Area &a, bool (*test)(uint32_t))
{
    int32_t n = 0;
    for (int32_t y = a.y0 * p.h / 480; y < a.y1 * p.h / 480; y++)
        for (int32_t x = a.x0 * p.w / 640; x < a.x1 * p.w / 640; x++)
            n += test(p.at(x, y));
    return n;
}

class StartPagePicture : public LevelPicture {
protected:
    // BATTLE MODE, 1 PLAYER, the hero under the cursor, POLAR PUSH, VS BATTLE, cups 2 and
    // start; the start page at 1250, pressed away at 1300; START at 1500, SHOW RULES at 1560.
    bool shoot_pages(Picture *start, Picture *rules, std::string *log)
    {
        const std::string a = place.root.path() + "/start.png", b = place.root.path() + "/rules.png";
        progfix::Ended end = run_with({"--skip-intro", "--turbo", "--press", "140", "40", "--press", "170", "4000",
                                       "--press", "200", "4000", "--press", "400", "4000", "--press", "820", "20",
                                       "--press", "850", "4000", "--press", "900", "4000", "--press", "950", "80",
                                       "--press", "980", "4000", "--shot", "1250", a, "--press", "1300", "4000",
                                       "--press", "1500", "8", "--press", "1540", "40", "--press", "1560", "4000",
                                       "--shot", "1600", b, "--frames", "1602"},
                                      180);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(a, start) && pngfix::read_png(b, rules);
        std::remove(a.c_str());
        std::remove(b.c_str());
        return ok;
    }
};

// The banner: three pictures 63 pixels apart centred on the screen (201 to 438 of 640), from
// y 32 of 480 (the pause's menu top, 112, less 80) down 18 lines (36 of 480).
TEST_F(StartPagePicture, EachPageHasItsBannerAboveIt)
{
    Picture start, rules;
    std::string log;
    ASSERT_TRUE(shoot_pages(&start, &rules, &log)) << log;
    ASSERT_NE(log.find("mode 19 loaded"), std::string::npos) << log;
    const Area banner = {201, 32, 438, 68};
    struct Case {
        const char *page;
        const Picture *p;
    } const cases[] = {{"the start page", &start}, {"the rules page", &rules}};
    for (const Case &c : cases) {
        const int32_t letters = within(*c.p, banner, white), plate = within(*c.p, banner, dark);
        EXPECT_GE(letters, 300) << "expected the banner's words over " << c.page << ", got " << letters
                                << " white pixels";
        EXPECT_GE(plate, 3000) << "expected the banner's plate over " << c.page << ", got " << plate
                               << " dark pixels";
    }
}

} // namespace

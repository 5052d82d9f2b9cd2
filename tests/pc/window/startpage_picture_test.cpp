// Pictures of a level's start as a person sees it: the built program in a window on the private
// X server goes from the titles into a one-person battle of POLAR PUSH; the start page is up as
// the level begins, then pressed away, the count runs, and the game is paused and SHOW RULES
// chosen. Above each page the pause's banner names it on its dark plate, in the font's white
// fading to yellow; the count shows its numbers and GO!; an adventure challenge's start page
// has the challenge's icons beside its banner.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "picture_fixture.h"

namespace {

using namespace picfix;

// The count's numbers: yellow at the top to red at the bottom.
bool warm(uint32_t c)
{
    return channel(c, 0) > 180 && channel(c, 2) < 110 && channel(c, 0) - channel(c, 2) > 120 && channel(c, 1) > 30;
}
// GO!'s green.
bool green(uint32_t c)
{
    return channel(c, 1) > 140 && channel(c, 0) < 150 && channel(c, 2) < 120;
}
// The crystal's pale blue and the trophy's gold.
bool pale_blue(uint32_t c)
{
    return channel(c, 2) > 200 && channel(c, 1) > 140 && channel(c, 0) > 40 && channel(c, 0) < 230;
}
bool gold(uint32_t c)
{
    return channel(c, 0) > 180 && channel(c, 1) > 100 && channel(c, 2) < 90;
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


class StartPagePicture : public LevelPicture {
protected:
    // BATTLE MODE, 1 PLAYER, the hero under the cursor, POLAR PUSH, VS BATTLE, cups 2 and
    // start; the start page at 1250, pressed away at 1300; the count's 3, 2, 1 and GO! at
    // 1340, 1400, 1460 and 1520; START at 1700, SHOW RULES at 1760. The pictures in that order.
    bool shoot_pages(std::vector<Picture> *shots, std::string *log)
    {
        const int32_t at[6] = {1250, 1340, 1400, 1460, 1520, 1800};
        std::vector<std::string> args = {"--skip-intro", "--turbo", "--press", "140", "40", "--press", "170",
                                         "4000", "--press", "200", "4000", "--press", "400", "4000", "--press",
                                         "820", "20", "--press", "850", "4000", "--press", "900", "4000", "--press",
                                         "950", "80", "--press", "980", "4000", "--press", "1300", "4000",
                                         "--press", "1700", "8", "--press", "1740", "40", "--press", "1760",
                                         "4000", "--frames", "1802"};
        for (int32_t i = 0; i < 6; i++)
            args.insert(args.end(), {"--shot", std::to_string(at[i]), place.root.path() + "/" + std::to_string(i)});
        progfix::Ended end = run_with(args, 180);
        *log = end.out + end.err;
        bool ok = !end.timed_out && end.code == 0;
        shots->assign(6, Picture{});
        for (int32_t i = 0; i < 6; i++) {
            const std::string path = place.root.path() + "/" + std::to_string(i);
            ok = pngfix::read_png(path, &(*shots)[i]) && ok;
            std::remove(path.c_str());
        }
        return ok;
    }
    // A command-line start of POLAR PUSH as an adventure challenge (the game kind's bits); its
    // start page is up at 330.
    bool shoot_challenge(const char *kind, Picture *out, std::string *log)
    {
        const std::string shot = place.root.path() + "/shot.png";
        progfix::Ended end = run_with({"--skip-intro", "--mode", "19", "--level-flags", kind, "--shot", "330", shot,
                                       "--frames", "332"},
                                      120);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

// The banner: three pictures 63 pixels apart centred on the screen (201 to 438 of 640), from
// y 32 of 480 (the pause's menu top, 112, less 80) down 18 lines (36 of 480). The count's
// pictures stand at (320, 180), each shown at its full size as it comes up and then shrinking.
TEST_F(StartPagePicture, EachPageHasItsBannerAndTheCountItsNumbers)
{
    std::vector<Picture> shots;
    std::string log;
    ASSERT_TRUE(shoot_pages(&shots, &log)) << log;
    ASSERT_NE(log.find("mode 19 loaded"), std::string::npos) << log;
    const Area banner = {201, 32, 438, 68};
    struct Page {
        const char *page;
        const Picture *p;
    } const pages[] = {{"the start page", &shots[0]}, {"the rules page", &shots[5]}};
    for (const Page &c : pages) {
        const int32_t letters = within(*c.p, banner, white), plate = within(*c.p, banner, dark);
        EXPECT_GE(letters, 300) << "expected the banner's words over " << c.page << ", got " << letters
                                << " white pixels";
        EXPECT_GE(plate, 3000) << "expected the banner's plate over " << c.page << ", got " << plate
                               << " dark pixels";
    }
    const Area count = {250, 110, 390, 240};
    struct Count {
        const char *picture;
        const Picture *p;
        bool (*test)(uint32_t);
    } const counts[] = {{"3", &shots[1], warm}, {"2", &shots[2], warm}, {"1", &shots[3], warm},
                        {"GO!", &shots[4], green}};
    for (const Count &c : counts) {
        const int32_t n = within(*c.p, count, c.test);
        EXPECT_GE(n, 600) << "expected the count's " << c.picture << ", got " << n << " pixels of it";
    }
}

// The challenge icons turn on either side of the start page's banner, 150 left and right of the
// screen's middle, 35 below the banner's top (67 of 480): the challenge's own picture.
TEST_F(StartPagePicture, AChallengesStartPageShowsItsIcons)
{
    struct Case {
        const char *challenge, *kind;
        bool (*test)(uint32_t);
    } const cases[] = {{"the crystal challenge", "84", pale_blue}, {"the trophy challenge", "14", gold}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.challenge);
        Picture p;
        std::string log;
        ASSERT_TRUE(shoot_challenge(c.kind, &p, &log)) << log;
        const int32_t left = within(p, {130, 30, 210, 110}, c.test), right = within(p, {430, 30, 510, 110}, c.test);
        EXPECT_GE(left, 250) << "expected the left icon, got " << left << " pixels of it";
        EXPECT_GE(right, 250) << "expected the right icon, got " << right << " pixels of it";
    }
}

} // namespace

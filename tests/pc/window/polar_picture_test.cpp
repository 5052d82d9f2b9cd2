// A picture of the ice-push boss fight as a person sees it: the built program in a window on the
// private X server plays level 22 of the test archive with a person on pad 0 (the level's intro
// pages shown and pressed away), and takes a screenshot once play runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "picture_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace picfix;

class PolarPicture : public LevelPicture {
protected:
    bool shoot_person(int32_t vblank, Picture *out, std::string *log)
    {
        const std::string shot = place.root.path() + "/shot.png";
        progfix::Ended end = run_with({"--skip-intro", "--mode", "22", "--level-flags", "4000", "--press", "400", "4000",
                                       "--press", "420", "4000", "--shot", std::to_string(vblank), shot, "--frames",
                                       std::to_string(vblank + 2)},
                                      180);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

// The framing camera keeps the boss machine, far beyond the floe, and the person's hero in view:
// hero 0 (character 1) shows in its body colour below the panel, on the floe's near half.
TEST_F(PolarPicture, ThePersonsHeroIsOnTheScreen)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot_person(600, &p, &log)) << log;
    ASSERT_NE(log.find("mode 22 loaded"), std::string::npos) << log;
    const uint32_t hero = td_figure_colour(1, 0);
    const int32_t near_half = count(p, {0, 240, 640, 480}, {hero}), far_half = count(p, {0, 100, 640, 240}, {hero});
    EXPECT_GE(near_half, 40) << "hero 0";
    EXPECT_GT(near_half, 4 * far_half);
}

} // namespace

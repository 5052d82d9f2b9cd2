// A picture of the podium (level 43) as a player sees it: the built program in a window on the
// private X server plays the podium of the test archive from the command line and takes a
// screenshot while the points panel shows. The test archive's podium scene sets no background
// of its own, so the picture is cleared to black under the podium: the titles' last menu is
// gone, and the panel and the fireworks leave no trails.
#include <gtest/gtest.h>

#include <string>

#include "picture_fixture.h"

namespace {

using namespace picfix;

using PodiumPicture = LevelPicture;

TEST_F(PodiumPicture, ThePictureIsClearedUnderThePodium)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot(43, 300, &p, &log)) << log;
    ASSERT_GE(p.w, 320);
    ASSERT_GE(p.h, 240);
    // Above the panel (which rises to y 340): black but for the few sparks of a burst or two.
    int32_t total = 0;
    const int32_t black = count(p, {0, 0, 640, 330}, {0x000000}, &total);
    EXPECT_GT(black * 10, total * 9) << "expected nine tenths black above the panel, got " << black << " of "
                                     << total << " pixels";
}

} // namespace

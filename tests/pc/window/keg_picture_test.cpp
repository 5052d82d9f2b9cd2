// A picture of the keg mode's crystal challenge (level 30) as a player sees it: the built program
// in a window on the private X server goes from the titles through the warp rooms to the keg
// level's crystal door (--challenge 30 2) and takes a screenshot in the round. The egg circles
// outside the rim: over the test data it is at the arena's front left then, a white figure with
// a cream top (the map's own model, its mesh animation row 0).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "picture_fixture.h"

namespace {

using namespace picfix;

using KegPicture = LevelPicture;

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
constexpr uint32_t Shell = rgb(240, 240, 240), Top = rgb(240, 224, 176);

TEST_F(KegPicture, TheCrystalChallengesEggIsSeenCircling)
{
    const std::string shot = place.root.path() + "/shot.png";
    const progfix::Ended end = run_with({"--skip-intro", "--skip-loading", "--challenge", "30", "2", "--shot", "1900", shot,
                                         "--frames", "1902"},
                                        180);
    ASSERT_FALSE(end.timed_out);
    ASSERT_EQ(end.code, 0) << end.out << end.err;
    ASSERT_NE(end.out.find("level: KEG KABOOM (mode 30)"), std::string::npos) << end.out;
    Picture p;
    ASSERT_TRUE(pngfix::read_png(shot, &p));
    std::remove(shot.c_str());
    const int32_t shell = count(p, {150, 340, 240, 430}, {Shell}), top = count(p, {150, 340, 240, 430}, {Top});
    EXPECT_GE(shell, 300) << "expected the egg's white shell, got " << shell << " pixels";
    EXPECT_GE(top, 100) << "expected the egg's cream top, got " << top << " pixels";
}

} // namespace

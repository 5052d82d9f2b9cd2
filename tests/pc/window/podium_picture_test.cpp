// Pictures of the podium (level 43) as a player sees it: the built program in a window on the
// private X server plays the podium of the test archive from the command line and takes a
// screenshot while the points panel shows. With the test archive's four players at 4, 3, 2 and
// 1 points (no ties), the winner (red, character 1) stands on the highest block, the gold one,
// the second (blue) on the silver block to its left, the third (green) on the bronze block to
// its right, the fourth (yellow) on the ground in front; the trophy hangs over the winner, the
// panel shows each player's hero icon, and the stage's own night-blue background is cleared
// under everything: the titles' last menu is gone and nothing leaves trails.
#include <gtest/gtest.h>

#include <string>

#include "picture_fixture.h"

namespace {

using namespace picfix;

using PodiumPicture = LevelPicture;

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
constexpr uint32_t Red = rgb(230, 30, 30), Blue = rgb(40, 90, 240), Green = rgb(40, 200, 60), Yellow = rgb(250, 220, 40);
constexpr uint32_t Gold = rgb(230, 190, 50), Silver = rgb(190, 190, 200), Bronze = rgb(190, 120, 60);
constexpr uint32_t Cup = rgb(255, 215, 60), Background = rgb(14, 16, 44), Wall = rgb(40, 40, 90);
constexpr uint32_t Pillar = rgb(220, 220, 230), Stage = rgb(150, 30, 40), Skin = rgb(250, 200, 160);

TEST_F(PodiumPicture, TheHeroesStandOnTheirStepsUnderTheTrophy)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot(43, 700, &p, &log)) << log;
    ASSERT_GE(p.w, 320);
    ASSERT_GE(p.h, 240);
    const struct {
        const char *what;
        Area area;
        uint32_t colour;
        int32_t least; // pixels of the colour in the area, in 640 x 480
    } cases[] = {
        {"the winner", {290, 235, 350, 295}, Red, 300},
        {"the winner's gold block", {275, 290, 365, 335}, Gold, 1500},
        {"the second", {165, 255, 210, 315}, Blue, 300},
        {"the second's silver block", {140, 310, 240, 335}, Silver, 1000},
        {"the third", {430, 280, 470, 325}, Green, 300},
        {"the third's bronze block", {400, 320, 500, 335}, Bronze, 500},
        {"the trophy", {315, 70, 375, 145}, Cup, 400},
        {"the winner's icon", {30, 350, 90, 390}, Red, 300},
        {"the fourth's icon", {480, 350, 530, 390}, Yellow, 300},
    };
    for (const auto &c : cases) {
        const int32_t n = count(p, c.area, {c.colour});
        EXPECT_GE(n, c.least) << c.what << ": expected at least " << c.least << " pixels of its colour, got " << n;
    }
    // Above the panel (which rises to y 340) only the scene shows: its background, wall,
    // pillars, stage, steps, heroes and trophy, and a few sparks.
    int32_t total = 0;
    const int32_t scene = count(p, {0, 0, 640, 330},
                                {Background, Wall, Pillar, Stage, Gold, Silver, Bronze, Cup, Red, Blue, Green, Yellow, Skin},
                                &total);
    EXPECT_GT(scene * 100, total * 95) << "expected the scene's colours above the panel, got " << scene << " of "
                                       << total << " pixels";
}

} // namespace

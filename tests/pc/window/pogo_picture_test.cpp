// Pictures of a pogo round as a player sees it: the tiles show their own pictures, painted ones
// in their owners' colours with the picture's mark, and none the bare floor's checker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace picfix;

using PogoPicture = LevelPicture;

// Level 10 a while into its round, the computer's heroes hopping about: every tile shows the
// level's unclaimed picture (0x303C, the arena's light square for its ground) or an owner's
// picture, so the bare floor's dark squares are gone; the painted tiles show the heroes'
// colours over a good part of the floor, and the picture's mark on them (white on those dark
// grounds) shows too.
TEST_F(PogoPicture, PaintedTilesShowTheirPictures)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot(10, 900, &p, &log)) << log;
    ASSERT_GE(p.w, 320);
    ASSERT_GE(p.h, 240);
    const Area floor = {40, 150, 600, 400};
    int32_t total = 0;
    const int32_t dark = count(p, floor, {td_arena_texture_colour(TdPogoArena, 1)}, &total);
    EXPECT_LT(dark * 100, total) << "the bare floor's dark squares show on " << dark << " pixels";
    const int32_t unclaimed = count(p, floor, {td_pogo_picture_colour(0, 0x3C)});
    EXPECT_GT(unclaimed * 10, total) << "the unclaimed picture shows on " << unclaimed << " pixels";
    std::vector<uint32_t> heroes;
    for (int32_t h = 0; h < 4; h++)
        heroes.push_back(td_pogo_hero_colour(h));
    const int32_t painted = count(p, floor, heroes);
    EXPECT_GT(painted * 10, total) << "the heroes' colours show on " << painted << " pixels";
    const int32_t marks = count(p, floor, {0xF8F8F8});
    EXPECT_GT(marks * 25, total) << "the pictures' marks show on " << marks << " pixels";
}

// Level 11 as its round starts: the kerb ring round the floor shows its four arcs in the
// heroes' colours, the near side red on the left half and cyan on the right (stones 28 to 31
// and 24 to 27 at step 0), where the water's background would be without it.
TEST_F(PogoPicture, TheKerbRingShowsItsArcs)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot(11, 420, &p, &log)) << log;
    const Area near_left = {0, 393, 300, 420}, near_right = {340, 393, 640, 420};
    int32_t total = 0;
    const int32_t red = count(p, near_left, {td_pogo_hero_colour(0)}, &total);
    EXPECT_GT(red * 4, total) << "red shows on " << red << " of " << total << " pixels";
    const int32_t cyan = count(p, near_right, {td_pogo_hero_colour(3)}, &total);
    EXPECT_GT(cyan * 4, total) << "cyan shows on " << cyan << " of " << total << " pixels";
}

} // namespace

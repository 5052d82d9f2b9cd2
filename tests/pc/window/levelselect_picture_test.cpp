// Pictures of the battle's level select and the tournament's cup menu as a person sees them:
// the built program in a window on the private X server goes from the titles through the
// players and character select into each, and takes a screenshot. The level select's big
// preview and its four small frames show the battle type's arenas (the crate arenas' green
// floors), its row cursor points at the chosen frame; the cup menu's panel shows the open
// cup, and its arenas stand beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "picture_fixture.h"

namespace {

using namespace picfix;

// The crate arenas' floors: two greens.
bool green(uint32_t c)
{
    return channel(c, 1) > 90 && channel(c, 1) > channel(c, 0) + 40 && channel(c, 1) > channel(c, 2) + 40;
}
// The open cup's gold and the row cursor's yellow to orange.
bool gold(uint32_t c)
{
    return channel(c, 0) > 180 && channel(c, 1) > 100 && channel(c, 2) < 90;
}


class MenuPicture : public LevelPicture {
protected:
    bool shoot_menu(std::vector<std::string> args, int32_t vblank, Picture *out, std::string *log)
    {
        const std::string shot = place.root.path() + "/shot.png";
        args.insert(args.begin(), {"--skip-intro", "--turbo"});
        args.insert(args.end(), {"--shot", std::to_string(vblank), shot, "--frames", std::to_string(vblank + 2)});
        progfix::Ended end = run_with(args, 180);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

// BATTLE MODE, 1 PLAYER, the hero under the cursor: the level select of the crate arenas, its
// previews swinging to and fro in their frames (at vblank 880 every one is in).
TEST_F(MenuPicture, TheLevelSelectsFramesShowTheArenas)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot_menu({"--press", "140", "40", "--press", "170", "4000", "--press", "200", "4000", "--press",
                            "400", "4000"},
                           880, &p, &log))
        << log;
    struct Case {
        const char *what;
        Area area;
        bool (*test)(uint32_t);
        int32_t least;
    } const cases[] = {
        {"the big preview", {40, 238, 410, 432}, green, 2000},
        {"the first small frame", {460, 36, 604, 132}, green, 40},
        {"the second small frame", {460, 136, 604, 232}, green, 40},
        {"the third small frame", {460, 236, 604, 332}, green, 40},
        {"the fourth small frame", {460, 336, 604, 432}, green, 40},
        {"the row cursor beside the first frame", {500, 60, 580, 110}, gold, 100},
    };
    for (const Case &c : cases) {
        const int32_t n = within(p, c.area, c.test);
        EXPECT_GE(n, c.least) << "expected " << c.what << " drawn, got " << n << " pixels of it";
    }
}

// The previews swing to and fro in their frames (a swing every 205 steps, about 410 vblanks):
// an arena wider than its frame stays in it all the while. Pictures every 40 vblanks over a
// whole swing, each frame at least a fifth covered by its arena's floor. An arena no wider
// than its frame leaves the frames black for most of the swing.
TEST_F(MenuPicture, TheLevelSelectsFramesStayFilledThroughTheSwing)
{
    constexpr int32_t First = 880, Every = 40, Shots = 11;
    std::vector<std::string> args = {"--skip-intro", "--turbo", "--press", "140", "40", "--press", "170", "4000",
                                     "--press", "200", "4000", "--press", "400", "4000"};
    for (int32_t i = 0; i < Shots; i++)
        args.insert(args.end(), {"--shot", std::to_string(First + Every * i),
                                 place.root.path() + "/shot" + std::to_string(i) + ".png"});
    args.insert(args.end(), {"--frames", std::to_string(First + Every * Shots)});
    progfix::Ended end = run_with(args, 180);
    ASSERT_TRUE(!end.timed_out && end.code == 0) << end.out << end.err;
    struct Frame {
        const char *what;
        Area area;
    } const frames[] = {
        {"the big preview", {40, 238, 410, 432}},          {"the first small frame", {460, 36, 604, 132}},
        {"the second small frame", {460, 136, 604, 232}}, {"the third small frame", {460, 236, 604, 332}},
        {"the fourth small frame", {460, 336, 604, 432}},
    };
    for (int32_t i = 0; i < Shots; i++) {
        Picture p;
        const std::string shot = place.root.path() + "/shot" + std::to_string(i) + ".png";
        ASSERT_TRUE(pngfix::read_png(shot, &p)) << shot;
        std::remove(shot.c_str());
        for (const Frame &f : frames) {
            const int32_t all = (f.area.x1 - f.area.x0) * p.w / 640 * ((f.area.y1 - f.area.y0) * p.h / 480);
            const int32_t n = within(p, f.area, green);
            EXPECT_GE(5 * n, all) << "at vblank " << First + Every * i << " expected " << f.what
                                  << " a fifth covered by its arena, got " << n << " of " << all << " pixels";
        }
    }
}

// TOURNAMENT, 1 PLAYER, the hero under the cursor: the cup menu of the first cup, open, its cup
// in the panel and its crate arenas in the four views beside it.
TEST_F(MenuPicture, TheCupMenusPanelShowsItsCup)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot_menu({"--press", "140", "40", "--press", "160", "40", "--press", "190", "4000", "--press", "220",
                            "4000", "--press", "420", "4000"},
                           900, &p, &log))
        << log;
    const int32_t cup = within(p, {160, 112, 480, 368}, gold);
    EXPECT_GE(cup, 3000) << "expected the open cup in the panel, got " << cup << " pixels of gold";
    const int32_t arenas = within(p, {0, 112, 160, 336}, green) + within(p, {480, 112, 640, 336}, green);
    EXPECT_GE(arenas, 200) << "expected the cup's arenas beside the panel, got " << arenas << " pixels of them";
}

// The cup menu's arrows beside the mode's name (their pictures from x 96 and 544 of 640, y 72
// of 480, 50 x 48) show which way the cups turn: on the first cup only the right one, on the
// second both.
TEST_F(MenuPicture, TheCupMenusArrowsShowWhichWayTheCupsTurn)
{
    const std::vector<std::string> to_cups = {"--press", "140", "40", "--press", "160", "40", "--press", "190",
                                              "4000", "--press", "220", "4000", "--press", "420", "4000"};
    struct Case {
        const char *cup;
        int32_t rights; // RIGHT presses on the cup menu
        bool left, right;
    } const cases[] = {{"the first cup", 0, false, true}, {"the second cup", 1, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cup);
        std::vector<std::string> args = to_cups;
        for (int32_t r = 0; r < c.rights; r++)
            args.insert(args.end(), {"--press", std::to_string(850 + 30 * r), "20"});
        Picture p;
        std::string log;
        ASSERT_TRUE(shoot_menu(args, 950, &p, &log)) << log;
        const int32_t left = within(p, {96, 72, 146, 120}, gold), right = within(p, {544, 72, 594, 120}, gold);
        if (c.left)
            EXPECT_GE(left, 150) << "expected the left arrow, got " << left << " pixels of gold";
        else
            EXPECT_LT(left, 20) << "expected no left arrow, got " << left << " pixels of gold";
        if (c.right)
            EXPECT_GE(right, 150) << "expected the right arrow, got " << right << " pixels of gold";
        else
            EXPECT_LT(right, 20) << "expected no right arrow, got " << right << " pixels of gold";
    }
}

} // namespace

// A picture of a battle's end menu as a person sees it: the built program in a window on the
// private X server goes from the titles into a one-person battle of POLAR PUSH to two cups, the
// person's start page pressed away, and leaves the rounds to the computer heroes until one has
// won the match; the end menu's four rows then stand legible in its box, and the match's labels
// below it show every player's hero by its name plate.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "picture_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace picfix;

// The menu's text: the system font's yellow-to-red ramp (0xD0FF at the top, 0xFF at the bottom).
bool text(uint32_t c)
{
    return (c & 0xFF) > 200 && (c >> 16 & 0xFF) < 100 && (c >> 8 & 0xFF) < 230;
}

class EndMenuPicture : public LevelPicture {
protected:
    bool shoot_end_menu(int32_t vblank, Picture *out, std::string *log)
    {
        const std::string shot = place.root.path() + "/shot.png";
        // BATTLE MODE, 1 PLAYER, the hero under the cursor, POLAR PUSH (right once), VS BATTLE,
        // cups 3 down to 2 and start; the level's start page at 1300.
        progfix::Ended end = run_with({"--skip-intro", "--turbo", "--press", "140", "40", "--press", "170", "4000",
                                       "--press", "200", "4000", "--press", "400", "4000", "--press", "820", "20",
                                       "--press", "850", "4000", "--press", "900", "4000", "--press", "950", "80",
                                       "--press", "980", "4000", "--press", "1300", "4000", "--shot",
                                       std::to_string(vblank), shot, "--frames", std::to_string(vblank + 2)},
                                      240);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

// The menu's rows, REPLAY THIS ARENA, SHOW RULES, CHANGE ARENA and QUIT GAME at 172, 212, 252
// and 292, each centred in the pause box (x 124 to 516) and drawn in the font's colours. The
// match lasts as long as its rounds take; the menu stays up once shown (nobody answers it), so
// the picture is taken well after the last round (about vblank 7400 today).
TEST_F(EndMenuPicture, TheBattlesEndMenuShowsItsFourRows)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot_end_menu(12000, &p, &log)) << log;
    ASSERT_NE(log.find("mode 19 loaded"), std::string::npos) << log;
    const char *const rows[4] = {"REPLAY THIS ARENA", "SHOW RULES", "CHANGE ARENA", "QUIT GAME"};
    for (int32_t r = 0; r < 4; r++) {
        const int32_t y = 172 + 40 * r;
        int32_t n = 0;
        for (int32_t py = y * p.h / 480; py < (y + 28) * p.h / 480; py++)
            for (int32_t px = 124 * p.w / 640; px < 516 * p.w / 640; px++)
                n += text(p.at(px, py));
        EXPECT_GE(n, 400) << "expected the row " << rows[r] << " drawn at y " << y << ", got " << n
                          << " pixels of text";
    }
}

// The labels' name plates below the box: players 0 to 3 (heroes 6, 7, 2 and 4) from x 140 of 640,
// 120 apart, at y 350 of 480 (70 below the labels' 280), each a plate of its hero's body colour.
// The picture of the same run as the rows'.
TEST_F(EndMenuPicture, TheMatchsLabelsShowEveryPlayersHeroBelowTheBox)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot_end_menu(12000, &p, &log)) << log;
    ASSERT_NE(log.find("heroes 6 7 2 4"), std::string::npos) << log;
    const int32_t heroes[4] = {6, 7, 2, 4};
    for (int32_t player = 0; player < 4; player++) {
        const int32_t cx = 140 + 120 * player;
        const int32_t n = count(p, {cx - 30, 338, cx + 30, 362}, {td_figure_colour(heroes[player], 0)});
        EXPECT_GE(n, 400) << "expected player " << player + 1 << "'s name plate (hero " << heroes[player]
                          << ") below the box, got " << n << " pixels of its colour";
    }
}

} // namespace

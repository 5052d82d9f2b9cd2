// Pictures of the character select as a player sees it: the built program in a window on the
// private X server goes from the titles into a battle's character select with the test hero
// packs on, and takes a screenshot once the screen has faded in. Every card shows its portrait
// inside its frame: a base hero's panel of the hero's colour with its light face, and on the pack
// row blue_fox's card picture (the test pack's card.png, green growing to the right and red
// downward) and, for big_box (refused, so never made), the blank pack picture. In a level, the
// panel's face of a player who plays blue_fox is its card picture in the base hero's place. The
// picked heroes stand below the cards.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "render/gpu/png_fixture.h"
#include "window_fixture.h"

namespace {

using namespace progfix;

struct Picture : pngfix::Rgba {
    uint32_t at(int32_t x, int32_t y) const // x, y in 640 x 480 units
    {
        const size_t px = (size_t)(x * w / 640), py = (size_t)(y * h / 480);
        const uint8_t *p = &rgba[(py * (size_t)w + px) * 4];
        return p[0] | p[1] << 8 | p[2] << 16;
    }
};

int32_t channel(uint32_t c, int32_t n)
{
    return (int32_t)(c >> (8 * n) & 0xFF);
}
bool black(uint32_t c)
{
    return channel(c, 0) < 24 && channel(c, 1) < 24 && channel(c, 2) < 24;
}
// The test data's portrait colours (5 bits a channel) and the card picture's green.
bool red(uint32_t c)
{
    return channel(c, 0) > 200 && channel(c, 1) < 80 && channel(c, 2) < 80;
}
bool blue(uint32_t c)
{
    return channel(c, 0) < 80 && channel(c, 1) > 80 && channel(c, 1) < 150 && channel(c, 2) > 200;
}
bool face(uint32_t c)
{
    return channel(c, 0) > 220 && channel(c, 1) > 200 && channel(c, 2) > 150;
}
// Heroes 7 and 8's body colours, which their figures show in play (hero 6's, orange, is below).
bool cyan(uint32_t c)
{
    return channel(c, 0) < 80 && channel(c, 1) > 180 && channel(c, 2) > 180;
}
bool pink(uint32_t c)
{
    return channel(c, 0) > 220 && channel(c, 1) > 90 && channel(c, 1) < 150 && channel(c, 2) > 160;
}
bool orange(uint32_t c);
bool green(uint32_t c)
{
    return channel(c, 1) > 150 && channel(c, 0) < 100 && channel(c, 2) < 100;
}

// How many points of the area (x0..x1, y0..y1 in steps of 2) pass the test.
int32_t within(const Picture &p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool (*test)(uint32_t),
               int32_t *all)
{
    int32_t n = 0;
    *all = 0;
    for (int32_t y = y0; y < y1; y += 2)
        for (int32_t x = x0; x < x1; x += 2, ++*all)
            n += test(p.at(x, y));
    return n;
}

class CharSelectPicture : public winfix::ProgramWindow {
protected:
    // From the titles into a battle's character select (one person), the screenshot at vblank 380.
    bool shoot(Picture *out, std::string *log)
    {
        return shoot_with({"--skip-intro", "--frames", "384", "--press", "140", "40", "--press", "170", "4000",
                           "--press", "200", "4000", "--shot", "380"},
                          out, log);
    }
    // The words given, then the screenshot's file and the test hero packs.
    bool shoot_with(std::vector<std::string> args, Picture *out, std::string *log)
    {
        const std::string mods = place.root.path() + "/mods", shot = place.root.path() + "/shot.png";
        std::filesystem::copy(ZP_TESTDATA_DIR "/heromods", mods, std::filesystem::copy_options::recursive);
        args.insert(args.end(), {shot, "--mods-dir", mods, "--mod", "testheroes"});
        Ended end = run_with(args, 180);
        *log = end.out + end.err;
        const bool ok = !end.timed_out && end.code == 0 && pngfix::read_png(shot, out);
        std::remove(shot.c_str());
        return ok;
    }
};

TEST_F(CharSelectPicture, EveryCardShowsItsPortraitInsideItsFrame)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot(&p, &log)) << log;
    ASSERT_NE(log.find("extra heroes: on show from 1 of 2: big_box blue_fox"), std::string::npos) << log;
    struct Case {
        const char *what;
        int32_t x0, y0, x1, y1; // inside the card's frame, in 640 x 480 units
        bool (*test)(uint32_t);
        int32_t least; // per cent of the points
    } cases[] = {
        // Card 0 (hero 1, red) at 142, 32 and card 1 (hero 2, blue) at 232, 32: the portrait's
        // sides beside the face, and the face in its middle.
        {"card 0's red beside the face", 156, 50, 168, 110, red, 90},
        {"card 0's face", 184, 74, 194, 84, face, 90},
        {"card 1's blue beside the face", 246, 50, 258, 110, blue, 90},
        // Cards 6 (hero 6), 3 (hero 7) and 7 (hero 8) at 322, 132, 412, 32 and 412, 132: each
        // portrait of the colour its hero's figure shows in play.
        {"card 6's orange beside the face", 336, 150, 348, 210, orange, 90},
        {"card 3's cyan beside the face", 426, 50, 438, 110, cyan, 90},
        {"card 7's pink beside the face", 426, 150, 438, 210, pink, 90},
        // blue_fox on pack card 9 (232, 232): the card picture's green top-right part.
        {"blue_fox's card picture", 280, 244, 304, 256, green, 50},
    };
    for (const Case &c : cases) {
        int32_t all = 0;
        const int32_t n = within(p, c.x0, c.y0, c.x1, c.y1, c.test, &all);
        EXPECT_GE(n * 100, c.least * all) << c.what << ": " << n << " of " << all << ", at the middle "
                                          << std::hex << p.at((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
    }
    // No card is its frame's black fill alone: the pack cards too, big_box's blank picture.
    for (int32_t card = 0; card < 10; card++) {
        const int32_t x = 142 + 90 * (card % 4), y = 32 + 100 * (card / 4);
        int32_t all = 0;
        const int32_t n = within(p, x + 16, y + 16, x + 70, y + 70, black, &all);
        EXPECT_LT(n * 100, 10 * all) << "card " << card << " is " << n << " of " << all << " black";
    }
}

// With an archive converted from the European test disc, whose main-menu pictures lie in the
// European order in the rows the conversion keeps them in (130 and 131), each base hero's card
// shows its portrait as with the USA archive.
TEST_F(CharSelectPicture, EveryCardShowsItsPortraitOnAConvertedArchive)
{
    const std::string out = place.user + "/ZIBBPLOM.DAT";
    Ended prepared = run(place, {"--prepare", "--game", ZP_TESTDATA_DIR "/europe-disc.iso", "--data", out});
    ASSERT_EQ(prepared.code, 0) << prepared.out << prepared.err;
    data = out;
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot(&p, &log)) << log;
    ASSERT_NE(log.find("game: the European disc (QTRE-37915), in en"), std::string::npos) << log;
    struct Case {
        const char *what;
        int32_t x0, y0, x1, y1;
        bool (*test)(uint32_t);
    } cases[] = {
        {"card 0's red beside the face", 156, 50, 168, 110, red},
        {"card 0's face", 184, 74, 194, 84, face},
        {"card 1's blue beside the face", 246, 50, 258, 110, blue},
        {"card 1's face", 274, 74, 284, 84, face},
    };
    for (const Case &c : cases) {
        int32_t all = 0;
        const int32_t n = within(p, c.x0, c.y0, c.x1, c.y1, c.test, &all);
        EXPECT_GE(n * 100, 90 * all) << c.what << ": expected 90%, got " << n << " of " << all << ", at the middle "
                                     << std::hex << p.at((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
    }
    for (int32_t card = 0; card < 8; card++) {
        const int32_t x = 142 + 90 * (card % 4), y = 32 + 100 * (card / 4);
        int32_t all = 0;
        const int32_t n = within(p, x + 16, y + 16, x + 70, y + 70, black, &all);
        EXPECT_LT(n * 100, 10 * all) << "card " << card << " is " << n << " of " << all << " black";
    }
}

bool orange(uint32_t c)
{
    return channel(c, 0) > 200 && channel(c, 1) > 90 && channel(c, 1) < 170 && channel(c, 2) < 80;
}

// Player 1 picks the card its cursor starts on, hero 6's: below the cards its hero stands at
// its place, x -510 in the select's scene (distance 1024, projection 400: x 121 on the screen),
// its feet at y 404: hero 6's figure, orange.
TEST_F(CharSelectPicture, APickedHeroStandsBelowTheCards)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot_with({"--skip-intro", "--frames", "424", "--press", "140", "40", "--press", "170", "4000",
                            "--press", "200", "4000", "--press", "260", "4000", "--shot", "420"},
                           &p, &log))
        << log;
    int32_t all = 0;
    const int32_t n = within(p, 100, 340, 140, 396, orange, &all);
    EXPECT_GE(n * 10, 8 * all) << "player 1's hero: " << n << " of " << all << " orange, at the middle " << std::hex
                               << p.at(120, 368);
}

// The titles' backdrop behind the select: its blue rays.
bool backdrop(uint32_t c)
{
    return channel(c, 0) < 100 && channel(c, 2) > 60 && channel(c, 2) < 200 && channel(c, 2) > channel(c, 0) + 40;
}

// Player 1 steps right three times to blue_fox's card and picks it; the computer players pick
// after it. Every player's hero stands at its place below the cards (x 121, 254, 386 and 519),
// player 1's the pack hero's own model, drawn from the files made for it.
TEST_F(CharSelectPicture, APickedPackHeroStandsBelowTheCardsToo)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot_with({"--skip-intro", "--frames", "464", "--press", "140", "40", "--press", "170", "4000",
                            "--press", "200", "4000", "--press", "240", "20", "--press", "270", "20", "--press",
                            "300", "20", "--press", "330", "4000", "--shot", "460"},
                           &p, &log))
        << log;
    ASSERT_NE(log.find("extra heroes: on show from 1 of 2: big_box blue_fox"), std::string::npos) << log;
    for (const int32_t x : {121, 254, 386, 519}) {
        int32_t all = 0;
        const int32_t blue = within(p, x - 16, 340, x + 16, 396, backdrop, &all);
        EXPECT_LT(blue * 4, all) << "nobody at x " << x << ": " << blue << " of " << all << " backdrop, at the middle "
                                 << std::hex << p.at(x, 368);
    }
}

// Player 1 plays blue_fox in hero 2's place: the panel's first face (the top-left icon) is the card
// picture's panel fit, green toward its right, where hero 2's own icon would be blue.
TEST_F(CharSelectPicture, ThePanelFaceOfAPackHeroIsItsCardPicture)
{
    Picture p;
    std::string log;
    ASSERT_TRUE(shoot_with({"--skip-intro", "--mode", "0", "--bot", "--extra-hero", "0", "blue_fox", "--frames",
                            "604", "--shot", "600"},
                           &p, &log))
        << log;
    ASSERT_NE(log.find("extra heroes: player 1 is blue_fox, in hero 2's place: on foot"), std::string::npos) << log;
    int32_t all = 0, icon = 0;
    const int32_t n = within(p, 64, 28, 76, 36, green, &all), b = within(p, 40, 26, 78, 50, blue, &icon);
    EXPECT_GE(n * 2, all) << n << " of " << all << " green, at the middle " << std::hex << p.at(70, 32);
    EXPECT_EQ(b, 0) << "hero 2's own blue icon";
}

} // namespace

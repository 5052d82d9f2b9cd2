// A picture of the titles' main menu from a whole run with a window, through the program's own
// --shot: each row's text lies where the system font puts it and shows the font's own letters
// (a compare of the glyphs' lit and outline texels, not of the exact picture), and the
// backdrop and logo are drawn behind the menu.
#include <cstdlib>
#include <string>
#include <vector>

#include "gpu_fixture.h"
#include "pc/program_fixture.h"
#include "tools/testdata/testdata.h"

namespace {

// The game screen is 512 x 240; texts are placed in a 640 x 480 space.
constexpr int32_t ScreenW = 512, ScreenH = 240;

// The large page's glyphs and advances: letters 0x303A up, the default advance 16, the space 12.
int32_t large_glyph(char c) { return c >= 'A' && c <= 'Z' ? 0x303A + (c - 'A') : -1; }
int32_t large_advance(char c) { return c == ' ' ? 12 : 16; }

struct Row {
    const char *text;
    int32_t centre, y; // in the 640 x 480 space, from the screen's middle
};
// The main menu's rows: the five choices centred 134 right of the middle, the title band's
// words centred on the middle.
const Row Rows[] = {
    {"ADVENTURE MODE", 134, -44}, {"BATTLE MODE", 134, -10}, {"TOURNAMENT", 134, 24},
    {"OPTIONS", 134, 58},         {"EXIT", 134, 92},         {"SELECT GAME TYPE", 0, -140},
};

// The brightness (r + g + b) of the picture where each of a row's texels lands.
struct Samples {
    std::vector<int32_t> fill, outline;
    // Agreement: the share (in 1000ths) of the fill texels brighter and of the outline texels
    // darker than halfway between the two means, and the means' difference.
    int32_t fill_above = 0, outline_below = 0, contrast = 0;
    void judge()
    {
        double f = 0, o = 0;
        for (int32_t v : fill)
            f += v;
        for (int32_t v : outline)
            o += v;
        f /= fill.empty() ? 1.0 : (double)fill.size();
        o /= outline.empty() ? 1.0 : (double)outline.size();
        const double half = (f + o) / 2;
        for (int32_t v : fill)
            fill_above += v > half;
        for (int32_t v : outline)
            outline_below += v < half;
        fill_above = fill.empty() ? 0 : (int32_t)(1000 * (int64_t)fill_above / (int64_t)fill.size());
        outline_below = outline.empty() ? 0 : (int32_t)(1000 * (int64_t)outline_below / (int64_t)outline.size());
        contrast = (int32_t)(f - o);
    }
};

int32_t brightness(const gpufix::Picture &p, int32_t x, int32_t y)
{
    const uint8_t *px = &p.rgba[((size_t)y * (size_t)p.w + (size_t)x) * 4];
    return px[0] + px[1] + px[2];
}

// Each texel of the row's glyphs (moved `shift` screen pixels right), sampled where it lands.
Samples compare(const gpufix::Picture &p, const Row &r, int32_t shift)
{
    int32_t width = 0;
    for (const char *c = r.text; *c; c++)
        width += large_advance(*c);
    const int32_t centre = 320 + r.centre, x0 = centre - width * 640 / ScreenW / 2;
    const int32_t top = (240 + r.y) / 2;
    Samples t;
    int32_t pen = 0;
    for (const char *c = r.text; *c; pen += large_advance(*c), c++) {
        const int32_t g = large_glyph(*c);
        int32_t w, h;
        if (g < 0 || !td_font_image_size(g & 0xFFF, &w, &h))
            continue;
        const int32_t left = (x0 + pen * 640 / ScreenW) * ScreenW / 640 + shift;
        for (int32_t ty = 0; ty < h; ty++)
            for (int32_t tx = 0; tx < w; tx++) {
                const int ink = td_font_texel(g & 0xFFF, tx, ty);
                if (!ink)
                    continue;
                // The quad spans w - 1 by h - 1 screen pixels from the pixel centre at its corner:
                // the texel's middle lands there.
                const float sx = (float)left + 0.5f + ((float)tx + 0.5f) * (float)(w - 1) / (float)w;
                const float sy = (float)top + 0.5f + ((float)ty + 0.5f) * (float)(h - 1) / (float)h;
                const int32_t px = (int32_t)(sx * (float)p.w / ScreenW), py = (int32_t)(sy * (float)p.h / ScreenH);
                if (px < 0 || py < 0 || px >= p.w || py >= p.h)
                    continue;
                (ink == 2 ? t.fill : t.outline).push_back(brightness(p, px, py));
            }
    }
    t.judge();
    return t;
}

struct TitlesPicture : testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(place.make());
        const char *display = std::getenv("DISPLAY");
        ASSERT_NE(display, nullptr) << "runs under scripts/with-display";
        shot = place.cwd + "/titles.png";
        progfix::Ended end = progfix::run(place,
                                          {"--data", ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT", "--window", "960", "720",
                                           "--skip-intro", "--shot", "150", shot, "--frames", "160"},
                                          0, {std::string("DISPLAY=") + display}, 120);
        ASSERT_FALSE(end.timed_out) << end.out;
        ASSERT_EQ(end.code, 0) << end.err;
        ASSERT_TRUE(gpufix::read_png(shot, &pic)) << "no PNG at " << shot << "\n" << end.out;
        ASSERT_EQ(pic.w, 960);
        ASSERT_EQ(pic.h, 720);
    }
    progfix::Place place;
    std::string shot;
    gpufix::Picture pic;
};

TEST_F(TitlesPicture, MainMenuRowsReadAsTheirWords)
{
    for (const Row &r : Rows) {
        SCOPED_TRACE(r.text);
        const Samples t = compare(pic, r, 0);
        ASSERT_FALSE(t.fill.empty());
        EXPECT_GE(t.contrast, 120) << "the letters stand out from their outline";
        EXPECT_GE(t.fill_above, 900) << "of the letters' texels, in 1000ths, brighter than halfway";
        // The menu's box lies over its rows, so their outline shows something of the backdrop.
        EXPECT_GE(t.outline_below, 750) << "of the outline's texels, in 1000ths, darker than halfway";
        // The same letters two pixels to the side don't match: the compare sees the shapes.
        for (int32_t shift : {-2, 2}) {
            const Samples off = compare(pic, r, shift);
            EXPECT_LT(off.fill_above, 750) << "moved " << shift;
        }
    }
}

TEST_F(TitlesPicture, BackdropAndLogoAreDrawnBehindTheMenu)
{
    // Left of the menu box and below the title band: the backdrop, never black, with the logo's
    // warm letters somewhere in it.
    int32_t black = 0, warm = 0, all = 0;
    for (int32_t y = 230; y < 470; y += 2)
        for (int32_t x = 4; x < 330; x += 2) {
            const uint8_t *px = &pic.rgba[((size_t)y * (size_t)pic.w + (size_t)x) * 4];
            all++;
            black += px[0] + px[1] + px[2] < 24;
            warm += px[0] > 200 && px[2] < 120;
        }
    EXPECT_LT(black * 100, all) << black << " of " << all << " pixels are black";
    EXPECT_GT(warm * 100, all) << "the logo: " << warm << " of " << all << " pixels are warm";
}

} // namespace

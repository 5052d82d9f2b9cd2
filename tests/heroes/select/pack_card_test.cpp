// Card pictures of hero packs: resampling worked out by hand (coverage, alpha weighing, the
// panel's squeeze and cut), the select card's gradient and window, and PNG decoding.
#include "heroes/select/pack_card.h"

#include "tools/testdata/png_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | g << 8 | b << 16 | a << 24;
}

// The card's gradient for row i of a window h rows high.
uint32_t gradient(int i, int h)
{
    return rgba(255, (uint32_t)(224 - i * 104 / h), (uint32_t)(72 - i * 56 / h), 255);
}

TEST(PackCard, FaceSamplesWeighedByAlpha)
{
    const uint32_t red = rgba(255, 0, 0, 255), clear_blue = rgba(0, 0, 255, 0);
    const uint32_t dark_red = rgba(200, 0, 0, 255), faint_green = rgba(0, 100, 0, 51);
    const uint32_t four[4] = {rgba(1, 2, 3, 255), rgba(4, 5, 6, 255), rgba(7, 8, 9, 255), rgba(10, 11, 12, 255)};
    const uint32_t red_blue[2] = {red, clear_blue}, red_green[2] = {dark_red, faint_green};
    struct Case {
        const char *what;
        const uint32_t *source;
        int sw, sh, width, height;
        float margin, row_scale, top;
        int rows;
        std::vector<uint32_t> want; // width times height
    } cases[] = {
        {"twice as wide and tall: each source pixel over two by two", four, 4, 1, 8, 2, 0, 2, 0, 2,
         {four[0], four[0], four[1], four[1], four[2], four[2], four[3], four[3],
          four[0], four[0], four[1], four[1], four[2], four[2], four[3], four[3]}},
        // Across 1.5 target pixels a source pixel: the middle one takes half of each; the
        // clear half adds nothing to the colour but halves the alpha; all clear is 0.
        {"half over a clear pixel keeps its colour", red_blue, 2, 1, 3, 1, 0, 1, 0, 1,
         {red, rgba(255, 0, 0, 127), 0}},
        // Sums over 8 and 8 samples: R 8*200*255 / 2448, G 8*100*51 / 2448, A 2448 / 16.
        {"half over a faint pixel", red_green, 2, 1, 3, 1, 0, 1, 0, 1,
         {dark_red, rgba(166, 16, 0, 153), faint_green}},
        {"rows at or past rows stay clear", four, 4, 1, 4, 3, 0, 1, 0, 1,
         {four[0], four[1], four[2], four[3], 0, 0, 0, 0, 0, 0, 0, 0}},
        {"top pushes the picture down", four, 4, 1, 4, 2, 0, 1, 1, 2,
         {0, 0, 0, 0, four[0], four[1], four[2], four[3]}},
    };
    for (const Case &c : cases) {
        std::vector<uint32_t> target((size_t)(c.width * c.height), 0xDEADBEEF);
        pack_card_face(c.source, c.sw, c.sh, target.data(), c.width, c.width, c.height, c.margin, c.row_scale, c.top,
                       c.rows);
        for (size_t i = 0; i < target.size(); i++)
            EXPECT_EQ(target[i], c.want[i]) << c.what << ", pixel " << i << ": expected " << std::hex << c.want[i]
                                            << ", got " << target[i];
    }
}

// A margin of a quarter of 4 leaves one pixel clear on each side, and the four source pixels
// share the two between, two samples of each.
TEST(PackCard, FaceMarginColumns)
{
    const uint32_t four[4] = {rgba(1, 2, 3, 255), rgba(4, 5, 6, 255), rgba(7, 8, 9, 255), rgba(10, 11, 12, 255)};
    uint32_t target[4];
    pack_card_face(four, 4, 1, target, 4, 4, 1, 0.25f, 1, 0, 1);
    // p = (1 - 0.5) * 4 / 4 = 0.5: target 1 samples floor((1 + s - 1) / 0.5) = 0, 0, 1, 1.
    EXPECT_EQ(target[0], 0u);
    EXPECT_EQ(target[1], rgba(2, 3, 4, 255)) << "sources 0 and 1, two samples each";
    EXPECT_EQ(target[2], rgba(8, 9, 10, 255)) << "sources 2 and 3";
    EXPECT_EQ(target[3], 0u);
}

// A 100 by 50 picture on a select card of 80 by 60: the window is 56 by 38, the picture spans
// its height and columns 2.8 to 53.2 (p = 0.9 * 56 / 100 = 0.504 a source pixel).
TEST(PackCard, SelectCardWindowAndGradient)
{
    const uint32_t colour = rgba(10, 200, 30, 255);
    std::vector<uint32_t> picture(100 * 50, colour);
    std::vector<uint32_t> card(80 * 60, 0xDEADBEEF);
    pack_card_select(picture.data(), 100, 50, card.data(), 80, 60);
    // Columns 2 and 53 are a quarter covered: alpha 4 * 255 / 16 = 63 over the gradient.
    auto quarter = [&](int i) {
        uint32_t b = gradient(i, 38), out = 0xFFu << 24;
        for (int s = 0; s < 3; s++)
            out |= (((colour >> 8 * s & 255) * 63 + 192 * (b >> 8 * s & 255)) / 255) << 8 * s;
        return out;
    };
    EXPECT_EQ(quarter(0), rgba(194, 218, 61, 255)) << "worked out by hand for row 0";
    for (int i = 0; i < 60; i++)
        for (int j = 0; j < 80; j++) {
            uint32_t want = i >= 38 || j >= 56            ? 0
                            : j < 2 || j > 53             ? gradient(i, 38)
                            : j == 2 || j == 53           ? quarter(i)
                                                          : colour;
            ASSERT_EQ(card[(size_t)(i * 80 + j)], want) << "row " << i << " column " << j << ": expected " << std::hex
                                                        << want << ", got " << card[(size_t)(i * 80 + j)];
        }
    EXPECT_EQ(gradient(37, 38), rgba(255, 123, 18, 255)) << "the last row's gradient, by hand";

    // A clear picture is the plain gradient; so is none at all.
    std::vector<uint32_t> clear(100 * 50, rgba(90, 90, 90, 0));
    const uint32_t *sources[2] = {clear.data(), nullptr};
    for (const uint32_t *source : sources) {
        pack_card_select(source, 100, 50, card.data(), 80, 60);
        for (int i = 0; i < 38; i++)
            for (int j = 0; j < 56; j++)
                ASSERT_EQ(card[(size_t)(i * 80 + j)], gradient(i, 38)) << "row " << i << " column " << j;
    }

    // A card smaller than the window: the window is the card.
    std::vector<uint32_t> small(20 * 10, 0);
    pack_card_select(picture.data(), 100, 50, small.data(), 20, 10);
    EXPECT_EQ(small[0], gradient(0, 10)) << "column 0 of 20 lies in the margin of 1";
    EXPECT_EQ(small[5 * 20 + 10], colour);
}

// A 10 by 10 picture on a 32 by 32 panel: two rows a source row (32 / (1.6 * 10)), 0.6 rows
// down, the picture's 20 rows from 0.6 to 20.6; and a taller one cut after row 26.
TEST(PackCard, PanelSqueezedAndCut)
{
    struct Case {
        const char *what;
        int sh;
        uint32_t alpha[32];
    } cases[] = {
        {"square", 10, {127, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                        255, 255, 255, 255, 127}},
        {"tall: the bottom six thirty-seconds clear", 40, {127, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                                            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                                            255, 255, 255, 255}},
    };
    for (const Case &c : cases) {
        std::vector<uint32_t> picture((size_t)(10 * c.sh), rgba(5, 6, 7, 255)), panel(32 * 32, 0xDEADBEEF);
        pack_card_panel(picture.data(), 10, c.sh, panel.data(), 32, 32);
        for (int i = 0; i < 32; i++)
            for (int j = 0; j < 32; j++) {
                uint32_t p = panel[(size_t)(i * 32 + j)];
                ASSERT_EQ(p >> 24, c.alpha[i]) << c.what << ", row " << i << " column " << j;
                if (p) {
                    ASSERT_EQ(p & 0xFFFFFF, rgba(5, 6, 7, 0)) << c.what << ": colours are not darkened";
                }
            }
    }
}

TEST(PackCard, PictureOnTheBackground)
{
    // A 4 by 3 picture in a target of 10 by 6 (the picture has the target's rows), one pixel
    // half clear: (100 * 128 + 127 * 255) / 255 = 177, (50 * 128 + 127 * 224) / 255 = 136,
    // 127 * 72 / 255 = 35.
    std::vector<uint32_t> target(60, rgba(1, 1, 1, 0));
    target[1] = rgba(100, 50, 0, 128);
    target[10 + 2] = rgba(9, 8, 7, 255);
    target[9] = rgba(50, 50, 50, 255); // outside the picture: cleared
    pack_select_picture(target.data(), 10, 6, 4, 3, target.data());
    EXPECT_EQ(target[1], rgba(177, 136, 35, 255));
    EXPECT_EQ(target[12], rgba(9, 8, 7, 255));
    EXPECT_EQ(target[0], rgba(255, 224, 72, 255));
    EXPECT_EQ(target[20], rgba(255, 155, 35, 255)) << "row 2 of 3: 224 - 2 * 104 / 3, 72 - 2 * 56 / 3";
    EXPECT_EQ(target[9], 0u);
    EXPECT_EQ(target[30], 0u) << "below the picture";
    std::vector<uint32_t> none(60, 0xDEADBEEF);
    pack_select_picture(none.data(), 10, 6, 4, 3, nullptr);
    EXPECT_EQ(none[11], rgba(255, 190, 54, 255)) << "no picture: the gradient";
    EXPECT_EQ(none[4], 0u);
    pack_select_picture(none.data(), 10, 6, 0, 0, nullptr);
    for (uint32_t p : none)
        ASSERT_EQ(p, 0u) << "a picture of no size: all clear";
}

TEST(PackCard, SourcesOfNoSizeOrStrangeScales)
{
    const uint32_t one = rgba(1, 2, 3, 255);
    struct Case {
        const char *what;
        const uint32_t *source;
        int sw, sh;
        float margin, row_scale;
    } cases[] = {
        {"none", nullptr, 4, 4, 0, 1},      {"no width", &one, 0, 1, 0, 1},      {"no height", &one, 1, 0, 0, 1},
        {"negative sizes", &one, -3, -3, 0, 1}, {"margins meet", &one, 1, 1, 0.5f, 1},
        {"no row scale", &one, 1, 1, 0, 0}, {"a row scale of NaN", &one, 1, 1, 0, NAN},
    };
    for (const Case &c : cases) {
        uint32_t target[6] = {7, 7, 7, 7, 7, 7};
        pack_card_face(c.source, c.sw, c.sh, target, 3, 3, 2, c.margin, c.row_scale, 0, 2);
        for (uint32_t p : target)
            EXPECT_EQ(p, 0u) << c.what;
    }
    uint32_t panel[4] = {7, 7, 7, 7};
    pack_card_panel(&one, 0, 0, panel, 2, 2);
    for (uint32_t p : panel)
        EXPECT_EQ(p, 0u);
}

// Sizes and scales drawn at random over pictures held in blocks of exactly their size: the
// sanitizer build sees any sample read outside the source or written outside the target.
TEST(PackCard, RandomSizesStayInside)
{
    uint32_t seed = 99;
    auto rnd = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 300; round++) {
        int sw = 1 + (int)rnd(300), sh = 1 + (int)rnd(300), w = 1 + (int)rnd(90), h = 1 + (int)rnd(90);
        uint32_t *source = (uint32_t *)malloc((size_t)(sw * sh) * 4);
        uint32_t *target = (uint32_t *)malloc((size_t)(w * h) * 4);
        for (int i = 0; i < sw * sh; i++)
            source[i] = rgba(rnd(256), rnd(256), rnd(256), rnd(256));
        switch (round % 3) {
        case 0:
            pack_card_select(source, sw, sh, target, w, h);
            break;
        case 1:
            pack_card_panel(source, sw, sh, target, w, h);
            break;
        default:
            pack_card_face(source, sw, sh, target, w, w, h, (float)rnd(500) / 1000, (float)rnd(4000) / 1000 + 0.001f,
                           (float)rnd(2000) / 100 - 10, (int)rnd(100));
        }
        free(source);
        free(target);
    }
}

TEST(PackCard, PngDecodingAndRefusals)
{
    const uint32_t pixels[6] = {rgba(1, 2, 3, 4), rgba(5, 6, 7, 8), rgba(9, 10, 11, 12),
                                rgba(13, 14, 15, 16), rgba(17, 18, 19, 20), rgba(21, 22, 23, 24)};
    std::vector<uint8_t> png = png_rgba(3, 2, pixels);
    ASSERT_FALSE(png.empty());
    int32_t w = 0, h = 0;
    uint32_t *got = pack_png_read(png.data(), png.size(), &w, &h);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(got[i], pixels[i]) << "pixel " << i;
    free(got);

    std::vector<uint8_t> cut(png.begin(), png.begin() + (long)png.size() / 2);
    std::vector<uint8_t> bad_crc = png;
    bad_crc[40] ^= 0x55;
    const uint8_t jpeg[8] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F'};
    struct Case {
        const char *what;
        const uint8_t *bytes;
        size_t length;
    } cases[] = {
        {"cut in half", cut.data(), cut.size()},
        {"a changed byte", bad_crc.data(), bad_crc.size()},
        {"a JPEG", jpeg, sizeof jpeg},
        {"nothing", nullptr, 0},
        {"the signature alone", png.data(), 8},
    };
    for (const Case &c : cases) {
        w = h = -9;
        EXPECT_EQ(pack_png_read(c.bytes, c.length, &w, &h), nullptr) << c.what;
        EXPECT_EQ(w, -9) << c.what << ": sizes left alone";
        EXPECT_EQ(h, -9) << c.what;
    }
}

} // namespace

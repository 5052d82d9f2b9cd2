// Pack pictures as textures: the sizes they become, the box filter's boxes, the alpha rule,
// the colour table of few colours, and the median cut of many.
#include "heroes/make/pack_texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255)
{
    return r | g << 8 | b << 16 | a << 24;
}

struct Made {
    MadeImage im = {};
    int ok = 0;
    Made(const std::vector<uint32_t> &px, int32_t w, int32_t h) { ok = pack_texture_make(px.data(), w, h, &im); }
    ~Made() { made_images_free(&im, 1); }
    int32_t at(int32_t x, int32_t y) const { return im.pixels[y * 2 * im.width + x]; }
};

TEST(PackTexture, Sizes)
{
    const struct {
        int32_t w, h, W, H;
    } cases[] = {{300, 20, 256, 16}, {7, 7, 8, 8},     {1, 1, 8, 8},       {15, 16, 8, 16},
                 {31, 32, 16, 32},   {255, 256, 128, 256}, {1000, 64, 256, 64}, {127, 128, 64, 128}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        std::vector<uint32_t> px((size_t)c.w * c.h, rgba(200, 100, 50));
        Made m(px, c.w, c.h);
        ASSERT_EQ(m.ok, 1);
        EXPECT_EQ(m.im.width, c.W / 2) << "width in 16-bit units";
        EXPECT_EQ(m.im.height, c.H);
        EXPECT_EQ(m.im.depth, 1);
        EXPECT_EQ(m.im.colour_count, 256);
    }
}

TEST(PackTexture, RefusesPicturesOfNoSize)
{
    std::vector<uint32_t> px(4, rgba(1, 2, 3));
    const int32_t sides[][2] = {{0, 4}, {4, 0}, {-1, 4}};
    for (const auto &s : sides) {
        MadeImage im = {};
        EXPECT_EQ(pack_texture_make(px.data(), s[0], s[1], &im), 0) << s[0] << " x " << s[1];
        EXPECT_EQ(im.pixels, nullptr);
    }
}

// A 7 x 7 picture of 49 colours: target column x takes source column 7x / 8 (0, 0, 1, ... 6),
// and likewise rows; each colour keeps an entry of its own.
TEST(PackTexture, SmallPictureRepeatsItsPixels)
{
    std::vector<uint32_t> px(49);
    for (int32_t y = 0; y < 7; y++)
        for (int32_t x = 0; x < 7; x++)
            px[y * 7 + x] = rgba(8 * x, 8 * y, 80);
    Made m(px, 7, 7);
    ASSERT_EQ(m.ok, 1);
    const int32_t from[8] = {0, 0, 1, 2, 3, 4, 5, 6};
    for (int32_t y = 0; y < 8; y++)
        for (int32_t x = 0; x < 8; x++) {
            const uint16_t c = m.im.colours[m.at(x, y)];
            EXPECT_EQ(c, 0x8000 | from[x] | from[y] << 5 | 10 << 10) << "pixel " << x << ", " << y;
        }
}

// 20 x 10 into 16 x 8: target (3, 3) averages source columns 3, 4 and rows 3, 4 by integer
// division, alpha too; an average alpha of 127 is transparent, 191 is not.
TEST(PackTexture, BoxFilterAverages)
{
    std::vector<uint32_t> px(200, rgba(255, 255, 255));
    auto put = [&](int32_t x, int32_t y, uint32_t p) { px[y * 20 + x] = p; };
    put(3, 3, rgba(0, 100, 7, 0));
    put(4, 3, rgba(8, 100, 7));
    put(3, 4, rgba(16, 100, 7));
    put(4, 4, rgba(40, 104, 7)); // r 64 / 4 = 16, g 404 / 4 = 101, b 7, a 765 / 4 = 191
    put(8, 8, rgba(0, 0, 0, 0)); // target (7, 7): columns 8, 9 and rows 8, 9
    put(9, 8, rgba(0, 0, 0, 0));
    Made m(px, 20, 10);
    ASSERT_EQ(m.ok, 1);
    EXPECT_EQ(m.im.colours[m.at(3, 3)], 0x8000 | 2 | 12 << 5 | 0 << 10);
    EXPECT_EQ(m.at(7, 7), 0) << "alpha 510 / 4 = 127 is transparent";
    EXPECT_EQ(m.im.colours[m.at(0, 0)], 0x8000 | 31 | 31 << 5 | 31 << 10);
}

TEST(PackTexture, ColourTables)
{
    struct Case {
        const char *what;
        std::vector<uint32_t> colours; // cycled over an 8 x 8 picture
        std::vector<uint16_t> table;   // entries 1 on, in any order
    } cases[] = {
        {"nothing opaque", {rgba(255, 0, 0, 127), rgba(0, 255, 0, 0)}, {}},
        {"three colours", {rgba(255, 0, 0), rgba(0, 255, 0), rgba(16, 8, 248, 128), rgba(9, 9, 9, 20)},
         {0x8000 | 31, 0x8000 | 31 << 5, 0x8000 | 2 | 1 << 5 | 31 << 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> px(64);
        for (size_t i = 0; i < 64; i++)
            px[i] = c.colours[i % c.colours.size()];
        Made m(px, 8, 8);
        ASSERT_EQ(m.ok, 1);
        EXPECT_EQ(m.im.colours[0], 0);
        std::multiset<uint16_t> got(m.im.colours + 1, m.im.colours + 1 + c.table.size());
        EXPECT_EQ(got, std::multiset<uint16_t>(c.table.begin(), c.table.end()));
        for (size_t i = 1 + c.table.size(); i < 256; i++)
            EXPECT_EQ(m.im.colours[i], 0) << "entry " << i;
        for (size_t i = 0; i < 64; i++) {
            const uint32_t p = c.colours[i % c.colours.size()];
            const int32_t index = m.im.pixels[i];
            if ((p >> 24) < 128) {
                EXPECT_EQ(index, 0) << "pixel " << i;
                continue;
            }
            const uint16_t want = 0x8000 | (p & 0xFF) >> 3 | (p >> 8 & 0xFF) >> 3 << 5 | (p >> 16 & 0xFF) >> 3 << 10;
            EXPECT_EQ(m.im.colours[index], want) << "pixel " << i;
        }
    }
}

// 256 colours, each on one pixel but the first two, which lie on 3 and 1: 255 entries, the
// two nearest colours sharing one. Red 0..31 with green 0..7: the pair the cut leaves together
// differs by one step of one channel, and their entry is their pixel-weighed mean.
TEST(PackTexture, MedianCutOfManyColours)
{
    std::vector<uint32_t> px(256 * 2, rgba(0, 0, 0, 0));
    std::vector<uint16_t> colour15(px.size(), 0);
    int32_t i = 0;
    for (int32_t g = 0; g < 8; g++)
        for (int32_t r = 0; r < 32; r++, i++) {
            px[i] = rgba(r << 3, g << 3, 0);
            colour15[i] = (uint16_t)(r | g << 5);
        }
    for (int32_t k = 0; k < 2; k++)
        px[256 + k] = px[0], colour15[256 + k] = colour15[0]; // colour (0, 0) three times
    Made m(px, 32, 16);
    ASSERT_EQ(m.ok, 1);
    std::map<int32_t, std::map<uint16_t, int32_t>> members; // entry -> colour -> pixels
    for (size_t p = 0; p < px.size(); p++)
        if (px[p] >> 24)
            members[m.im.pixels[p]][colour15[p]]++;
        else
            EXPECT_EQ(m.im.pixels[p], 0) << "pixel " << p;
    EXPECT_EQ(members.size(), 255u);
    EXPECT_EQ(members.count(0), 0u);
    int32_t shared = 0;
    for (const auto &[entry, colours] : members) {
        ASSERT_GE(entry, 1);
        ASSERT_LE(entry, 255);
        int32_t n = 0, sr = 0, sg = 0;
        for (const auto &[c, k] : colours)
            n += k, sr += (c & 31) * k, sg += (c >> 5 & 31) * k;
        const uint16_t want = (uint16_t)(0x8000 | (2 * sr + n) / (2 * n) | (2 * sg + n) / (2 * n) << 5);
        EXPECT_EQ(m.im.colours[entry], want) << "entry " << entry;
        if (colours.size() > 1) {
            shared++;
            ASSERT_EQ(colours.size(), 2u);
            const uint16_t a = colours.begin()->first, b = colours.rbegin()->first;
            const int32_t dr = std::abs((a & 31) - (b & 31)), dg = std::abs((a >> 5) - (b >> 5));
            EXPECT_EQ(dr + dg, 1) << "entry " << entry << " holds " << a << " and " << b;
        }
    }
    EXPECT_EQ(shared, 1);
    for (int32_t e = 1; e < 256; e++)
        EXPECT_NE(m.im.colours[e], 0) << "entry " << e;
}

// A thousand colours: at most 255 entries after entry 0, every opaque pixel on one of them.
TEST(PackTexture, ThousandColours)
{
    std::vector<uint32_t> px(40 * 25);
    for (size_t i = 0; i < px.size(); i++)
        px[i] = rgba((uint32_t)(i % 10) * 24, (uint32_t)(i / 10 % 10) * 24, (uint32_t)(i / 100) * 24);
    Made m(px, 40, 25); // 32 x 16: the box filter's averages
    ASSERT_EQ(m.ok, 1);
    for (int32_t i = 0; i < 32 * 16; i++) {
        EXPECT_GE(m.im.pixels[i], 1) << "pixel " << i;
        EXPECT_NE(m.im.colours[m.im.pixels[i]], 0) << "pixel " << i;
    }
}

} // namespace

// Texel upscaling: the edge-preserving 2x and 4x and the crisp 4x of HUD icons.
#include <gtest/gtest.h>

#include <vector>

#include "render/textures/upscale.h"

namespace {

constexpr uint32_t Black = 0xFF000000u, White = 0xFFFFFFFFu, Red = 0xFF0000FFu;

constexpr uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | g << 8 | b << 16 | a << 24;
}

TEST(Upscale, ACheckerboardAt2xKeepsItsDiagonals)
{
    const uint32_t in[4] = {Black, White, White, Black};
    uint32_t out[16];
    double_it(in, 2, 2, out);
    const uint32_t expected[16] = {Black, Black, White, White, Black, White, Black, White,
                                   White, Black, White, Black, White, White, Black, Black};
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(out[i], expected[i]) << "row " << i / 4 << " column " << i % 4 << ": expected " << std::hex
                                       << expected[i] << ", got " << out[i];
}

TEST(Upscale, OneTexelAndStraightEdgesComeOutAsPlainBlocks)
{
    uint32_t out[16];
    upscale_texels(&Red, 1, 1, out, 2);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(out[i], Red) << "2x texel " << i;
    upscale_texels(&Red, 1, 1, out, 4);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(out[i], Red) << "4x texel " << i;
    // A vertical edge: left column red, the rest white; every texel becomes a 2 x 2 block.
    const uint32_t in[9] = {Red, White, White, Red, White, White, Red, White, White};
    uint32_t big[36];
    double_it(in, 3, 3, big);
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(big[y * 6 + x], in[(y / 2) * 3 + x / 2]) << "at " << x << ", " << y;
}

TEST(Upscale, SimilarColoursAreCloseInLumaAndOfOneAlpha)
{
    struct Case {
        uint32_t a, b;
        int32_t similar;
    } cases[] = {
        {rgba(100, 100, 100, 255), rgba(140, 140, 140, 255), 1}, // luma 40
        {rgba(100, 100, 100, 255), rgba(150, 150, 150, 255), 0}, // luma 50
        {rgba(100, 100, 100, 255), rgba(100, 100, 100, 128), 0}, // alphas differ
        {rgba(10, 200, 30, 0), rgba(250, 0, 90, 0), 1},          // transparent texels are all alike
        {rgba(100, 100, 100, 255), rgba(100, 100, 130, 255), 0}, // blue alone: U = 15
        {rgba(100, 100, 100, 255), rgba(100, 100, 120, 255), 1}, // U = 10, Y = 2
    };
    for (const Case &c : cases)
        EXPECT_EQ(texels_similar(c.a, c.b), c.similar) << std::hex << c.a << " and " << c.b;
}

TEST(Upscale, CubicWeightsAreCatmullRoms)
{
    const float xs[5] = {0.0f, 0.5f, 1.0f, 1.5f, -2.0f};
    const float ws[5] = {1.0f, 0.5625f, 0.0f, -0.0625f, 0.0f};
    for (int i = 0; i < 5; i++)
        EXPECT_FLOAT_EQ(cubic_weight(xs[i]), ws[i]) << "at " << xs[i];
}

TEST(Upscale, AnIconSquareStaysASquareWithSquareCornersAndEmptyAreasStayEmpty)
{
    // A 4 x 4 opaque square at (2, 2) in an 8 x 8 transparent area.
    std::vector<uint32_t> in(64, 0), out(32 * 32, 1);
    for (int y = 2; y < 6; y++)
        for (int x = 2; x < 6; x++)
            in[y * 8 + x] = rgba(200, 60, 20, 255);
    upscale_texels_sharp(in.data(), 8, 8, out.data());
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
            const uint32_t a = out[y * 32 + x] >> 24;
            EXPECT_EQ(a, inside ? 255u : 0u) << "alpha at " << x << ", " << y;
            if (!inside) {
                EXPECT_EQ(out[y * 32 + x], 0u) << "outside texels are transparent black at " << x << ", " << y;
            }
        }
    // The middle of a flat colour keeps it: the blur and the mask change nothing there.
    EXPECT_EQ(out[16 * 32 + 16], rgba(200, 60, 20, 255));
    std::vector<uint32_t> clear(16, 0), none(256, 7);
    upscale_texels_sharp(clear.data(), 4, 4, none.data());
    for (uint32_t t : none)
        ASSERT_EQ(t, 0u) << "a fully transparent icon stays 0";
}

} // namespace

// The texture atlas's memory side: packing, handles by content, decoding, finishing, upscaling
// and joined seams.
#include "atlas_fixture.h"

using namespace atlasfix;

namespace {

// Handle offsets point at the interior, one atlas texel inside the rectangle, so x_of and y_of
// take 1 off to get the rectangle's corner. The border isn't scaled with the factor: 64 x 2 + 2 =
// 130, not 132.
TEST_F(Atlas, PacksTexturesOnShelvesWithABorderAndAdvancesByTheScaledSize)
{
    // SetUp left the factor at 1. A return of 1 means emptied at the same size; elsewhere 2 goes
    // with a new atlas size and 0 with everything kept.
    ASSERT_EQ(atlas_configure({2, 0, 0, 0, 0}), 1) << "a new factor empties the atlas";
    std::vector<uint8_t> texels(64 * 32, 1);
    uint16_t palette[256] = {0, colour(31, 0, 0)};
    TextureHandle a = atlas_texture(1, texels.data(), 64, 32, 8, palette);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->u_offset, 1 / At);
    EXPECT_FLOAT_EQ(a->v_offset, 1 / At);
    EXPECT_FLOAT_EQ(a->u_scale, 2 / At);
    EXPECT_EQ(a->width, 64);
    EXPECT_EQ(a->height, 32);
    ASSERT_EQ(atlas_pending(), 1);
    DirtyRect r = atlas_pending_at(0);
    EXPECT_EQ(r.width, 130) << "64 x 2 and a border each side";
    EXPECT_EQ(r.height, 66);
    std::vector<uint8_t> other(16 * 16, 1);
    TextureHandle b = atlas_texture(2, other.data(), 16, 16, 8, palette);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(x_of(b), 130) << "ShelfX advanced by 130";
    EXPECT_EQ(y_of(b), 0);
    // 16-bit texels are never upscaled.
    std::vector<uint8_t> direct(8 * 2 * 4, 0xFF);
    EXPECT_FLOAT_EQ(atlas_texture(3, direct.data(), 8, 4, 16, nullptr)->u_scale, 1 / At);
}

// At factor 1 each texture takes 1002 columns and its height + 2 rows. A shelf ends when the next
// rectangle would pass column 4096; when a new shelf would pass the last row, the whole atlas is
// emptied at once.
TEST_F(Atlas, StartsANewShelfBelowTheTallestThenEmptiesWhenNothingFitsBelow)
{
    // Bytes count up modulo 256 and each texture starts at another byte, so all contents differ;
    // equal content would be found again and take no space. The furthest start, 45, plus 900000
    // bytes stays within the million.
    std::vector<uint8_t> texels(1000 * 1000);
    for (size_t i = 0; i < texels.size(); i++)
        texels[i] = (uint8_t)i;
    // Four 1000-wide textures fill a shelf of 4096 (4 x 1002 = 4008); their heights differ.
    const int32_t heights[4] = {100, 300, 200, 50};
    for (int32_t i = 0; i < 4; i++) {
        TextureHandle t = atlas_texture_plain(10 + i, texels.data() + i, 1000, heights[i], 8, nullptr);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(x_of(t), 1002 * i);
        EXPECT_EQ(y_of(t), 0);
    }
    TextureHandle next = atlas_texture_plain(20, texels.data() + 7, 1000, 900, 8, nullptr);
    EXPECT_EQ(x_of(next), 0);
    EXPECT_EQ(y_of(next), 302) << "below the tallest of the shelf, 300 + 2";
    // Shelves of 902 at 302, 1204, 2106, 3008: a fifth (3910 + 902 > 4096) doesn't fit below.
    for (int32_t i = 0; i < 6; i++)
        ASSERT_NE(atlas_texture_plain(30 + i, texels.data() + 8 + i, 1000, 900, 8, nullptr), nullptr);
    // 11 textures so far: 4, then next, then 6. That leaves 16 - 7 = 9 places on the four shelves
    // of 902.
    const int32_t gen = atlas_generation();
    const int32_t count = atlas_textures();
    int32_t placed = 0;
    TextureHandle t = nullptr;
    // The call that empties the atlas is counted in placed too: 9 fit and the tenth starts over,
    // so placed is 10 and 11 + 10 - 1 = 20.
    for (int32_t i = 0; i < 16 && atlas_generation() == gen; i++, placed++)
        t = atlas_texture_plain(50 + i, texels.data() + 30 + i, 1000, 900, 8, nullptr);
    EXPECT_EQ(count + placed - 1, 20) << "4, then 4 shelves of 902 rows with 4 textures each";
    EXPECT_EQ(atlas_generation(), gen + 1);
    // The texture that found no room is placed first in the emptied atlas, so the handle just
    // returned belongs to the new generation.
    EXPECT_EQ(atlas_textures(), 1);
    EXPECT_EQ(x_of(t), 0);
    EXPECT_EQ(y_of(t), 0);
}

// Handles are compared as pointers: an equal one means that no second rectangle was made. Texels,
// palette and kind of sampling together make up the content that is searched for.
TEST_F(Atlas, TheSameTexelsUnderTwoIdsShareOneHandleAndOtherPalettesDoNot)
{
    uint8_t texels[8] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
    uint16_t grey[16], red[16];
    for (int i = 0; i < 16; i++)
        grey[i] = colour(i, i, i), red[i] = colour(i, 0, 0);
    TextureHandle a = atlas_texture(0x100, texels, 4, 4, 4, grey);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(atlas_texture(0x200, texels, 4, 4, 4, grey), a) << "found by content under another id";
    EXPECT_EQ(atlas_texture(0, texels, 4, 4, 4, grey), a) << "id 0 is found by the search";
    EXPECT_EQ(atlas_texture(0, texels, 4, 4, 4, grey), a);
    TextureHandle b = atlas_texture(0x300, texels, 4, 4, 4, red);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a) << "another palette is another rectangle";
    EXPECT_EQ(atlas_textures(), 2);
    // Point-sampled is another kind of texture for the same texels.
    EXPECT_NE(atlas_texture_sharp(0x400, texels, 4, 4, 4, grey), a);
    // Forgetting keeps the records: the id misses once and finds its entry by content.
    atlas_forget();
    EXPECT_EQ(atlas_texture(0x100, texels, 4, 4, 4, grey), a);
    // Grey, red and point-sampled: the search after atlas_forget added no record.
    EXPECT_EQ(atlas_textures(), 3);
    ASSERT_NE(atlas_texture_of(a), nullptr);
    EXPECT_EQ(atlas_texture_of(a)->scale_key, 1);
    EXPECT_EQ(atlas_texture_of((TextureHandle)&texels), nullptr);
}

TEST_F(Atlas, RefusesTexturesOfNoSizeOrAbove1024)
{
    std::vector<uint8_t> texels(1025 * 8 * 2);
    struct Case {
        int32_t w, h, bits;
    } cases[] = {{1025, 8, 8}, {8, 1025, 8}, {0, 8, 8}, {8, 0, 8}, {8, 8, 2}};
    for (const Case &c : cases)
        EXPECT_EQ(atlas_texture(7, texels.data(), c.w, c.h, c.bits, nullptr), nullptr)
            << c.w << " x " << c.h << " at " << c.bits << " bits";
    // The limit itself is accepted, under the id refused five times just before, so a refusal
    // doesn't block its id.
    EXPECT_NE(atlas_texture(7, texels.data(), 1024, 8, 8, nullptr), nullptr);
    EXPECT_EQ(atlas_texture(8, nullptr, 8, 8, 8, nullptr), nullptr);
    // TearDown quits once more after this, so atlas_quit has to stand a second call in a row.
    atlas_quit();
    EXPECT_EQ(atlas_texture(9, texels.data(), 8, 8, 8, nullptr), nullptr) << "no atlas, no texture";
}

// In a palette the whole word decides: 0 is clear, bit 15 gives alpha 128, other colours are
// opaque. Direct 16-bit texels are opaque in either case.
TEST_F(Atlas, DecodesPaletteAndDirectColoursToTheirAlphaLevels)
{
    // The conversion cuts fractions off: 1 x 255 / 31 = 8.2 gives 8, and 16 x 255 / 31 = 131.6
    // gives 131.
    uint16_t palette[16] = {0, 0x8000, colour(31, 1, 0) | 0x8000, colour(0, 31, 16)};
    uint8_t four[2] = {0x10, 0x32}; // texels 0, 1, 2, 3 (left texel in the low nibble)
    TextureHandle t = atlas_texture(1, four, 4, 1, 4, palette);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(texel(t, 1, 0), rgba(0, 0, 0, 128)) << "0x8000 is black at alpha 128";
    EXPECT_EQ(texel(t, 2, 0), rgba(255, 8, 0, 128)) << "5-bit values become v x 255 / 31";
    EXPECT_EQ(texel(t, 3, 0), rgba(0, 255, 131, 255));
    EXPECT_EQ(texel(t, 0, 0) >> 24, 0u) << "colour 0 is transparent";
    uint8_t zeros[8] = {};
    TextureHandle d = atlas_texture(2, zeros, 2, 2, 16, nullptr);
    EXPECT_EQ(texel(d, 0, 0), rgba(0, 0, 0, 255)) << "a 16-bit 0 is opaque black";
    // The low byte comes first, so the word is 0x801F.
    uint8_t bit15[2] = {0x1F, 0x80}; // red with bit 15: still opaque
    EXPECT_EQ(texel(atlas_texture(3, bit15, 1, 1, 16, nullptr), 0, 0), rgba(255, 0, 0, 255));
    uint8_t eight[2] = {5, 6};
    EXPECT_EQ(texel(atlas_texture(4, eight, 2, 1, 8, nullptr), 1, 0), 0xFFFFFFFFu) << "no palette: white";
}

// A clear texel keeps alpha 0 and only borrows a colour, so filtering across the edge of a shape
// doesn't mix in an unrelated one.
TEST_F(Atlas, TransparentTexelsTakeANeighboursColourAndTheBorderRepeatsTheEdge)
{
    // 3 x 2, 8-bit: red, clear, blue / clear, clear, clear.
    uint16_t palette[256] = {0, colour(31, 0, 0), colour(0, 0, 31), colour(0, 31, 0)};
    uint8_t texels[8] = {1, 0, 2, 0, 0, 0, 0, 0}; // rows of 4 bytes
    TextureHandle t = atlas_texture(1, texels, 3, 2, 8, palette);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(texel(t, 1, 0), rgba(255, 0, 0, 0)) << "left wins over right: red";
    EXPECT_EQ(texel(t, 0, 1), rgba(255, 0, 0, 0)) << "only the one above is opaque";
    EXPECT_EQ(texel(t, 2, 1), rgba(0, 0, 255, 0));
    // The texel above this one has turned red, yet this one is black: neighbours are read as they
    // were before the filling, so a colour spreads by one texel only.
    EXPECT_EQ(texel(t, 1, 1), rgba(0, 0, 0, 0)) << "no opaque neighbour before the step: black";
    // A 1 x 1 texture: its 3 x 3 area is that texel.
    uint8_t one[2] = {3, 0};
    TextureHandle s = atlas_texture(2, one, 1, 1, 8, palette);
    for (int32_t y = -1; y <= 1; y++)
        for (int32_t x = -1; x <= 1; x++)
            EXPECT_EQ(texel(s, x, y), rgba(0, 255, 0, 255)) << "at " << x << ", " << y;
    // The border of the 3 x 2: corners from the corner texels, sides from the edges.
    EXPECT_EQ(texel(t, -1, -1), rgba(255, 0, 0, 255));
    // The border copies finished texels, borrowed colour included: here blue at alpha 0.
    EXPECT_EQ(texel(t, 3, 2), texel(t, 2, 1));
    EXPECT_EQ(texel(t, 1, 2), texel(t, 1, 1));
}

TEST_F(Atlas, UpscalesAtTheFactorAndMakesCrispIconsAt4x)
{
    ASSERT_EQ(atlas_configure({2, 0, 1, 0, 0}), 1);
    uint16_t palette[256] = {0, colour(31, 31, 0)};
    uint8_t one[2] = {1, 0};
    TextureHandle t = atlas_texture(1, one, 1, 1, 8, palette);
    ASSERT_NE(t, nullptr);
    for (int32_t y = 0; y < 2; y++)
        for (int32_t x = 0; x < 2; x++)
            EXPECT_EQ(texel(t, x, y), rgba(255, 255, 0, 255)) << "one texel at 2x is four copies";
    // The icon is made at 4x although the factor is 2, so the same texel needs a rectangle of its
    // own beside the plain one.
    TextureHandle icon = atlas_texture_icon(2, one, 1, 1, 8, palette);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, t);
    EXPECT_FLOAT_EQ(icon->u_scale, 4 / At);
    EXPECT_EQ(atlas_texture_of(icon)->icon, 1);
    EXPECT_EQ(atlas_texture_of(icon)->scale_key, 4);
    // The next line relies on this 0: t may still be compared only because the atlas was kept.
    EXPECT_EQ(atlas_configure({2, 0, 0, 0, 0}), 0) << "icons alone empty nothing";
    EXPECT_EQ(atlas_texture_icon(3, one, 1, 1, 8, palette), t) << "without crisp icons: as a plain texture";
}

TEST_F(Atlas, JoinedSeamsBlendARampOnlyWithSmoothingAndCloseColours)
{
    uint16_t palette[256] = {0, colour(10, 10, 10), colour(16, 16, 16), colour(31, 31, 31)};
    uint8_t own[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    uint8_t near[4] = {2, 2, 2, 2}, far[2] = {3, 3};
    // Entry 0 is the left edge and matches bit 0 of joined; an empty entry means no neighbour
    // there.
    TextureNeighbour left[4] = {{near, palette, 2, 1, 8}, {}, {}, {}};
    // Smoothing off: made like a plain texture, and shared with one.
    TextureHandle plain = atlas_texture(1, own, 8, 1, 8, palette);
    TextureHandle off = atlas_texture_joined(2, own, 8, 1, 8, palette, left);
    EXPECT_EQ(off, plain);
    EXPECT_EQ(off->joined, 0u);

    // Switching smoothing on empties the atlas, so plain and off mustn't be used from here on.
    ASSERT_EQ(atlas_configure({1, 1, 0, 0, 0}), 1);
    // Colour 10 becomes 82 and 16 becomes 131. Their gap of 49 over three channels is 147, within
    // the limit of 240, so the edge is blended.
    TextureHandle on = atlas_texture_joined(3, own, 8, 1, 8, palette, left);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->joined, 1u) << "left edge joined";
    // Q = 82, P = 131, D = min(4, 8 / 2) = 4: 82 + 49 x (4 - k) / 8 for k = 0..3.
    const uint32_t ramp[5] = {106, 100, 94, 88, 82};
    // Fractions are cut off: 82 + 49 x 4 / 8 = 106.5 gives 106. At k = 4 the blend has run out and
    // the texture's own 82 stands.
    for (int32_t k = 0; k < 5; k++)
        EXPECT_EQ(texel(on, k, 0), rgba(ramp[k], ramp[k], ramp[k], 255)) << "texel " << k;
    EXPECT_EQ(texel(on, -1, 0), rgba(106, 106, 106, 255)) << "the border follows the edge";
    // 255 - 82 three times is above 240: not blended, though the edge still counts as joined.
    TextureNeighbour bright[4] = {{far, palette, 2, 1, 8}, {}, {}, {}};
    TextureHandle apart = atlas_texture_joined(4, own, 8, 1, 8, palette, bright);
    ASSERT_NE(apart, on) << "the neighbours are part of the key";
    EXPECT_EQ(texel(apart, 0, 0), rgba(82, 82, 82, 255));
    EXPECT_EQ(apart->joined, 1u);
    // A neighbour of another height is passed over.
    TextureNeighbour tall[4] = {{}, {near, palette, 1, 2, 8}, {}, {}};
    EXPECT_EQ(atlas_texture_joined(5, own, 8, 1, 8, palette, tall)->joined, 0u);
}

} // namespace

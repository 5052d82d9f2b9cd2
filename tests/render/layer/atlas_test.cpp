// The texture atlas's memory side: packing, handles by content, decoding, finishing, joined
// seams, the upload list and its staging, texture-pack pictures through a pretend pack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/atlas.h"
#include "render/texpack.h"

namespace {

constexpr float At = 4096.0f;

struct Atlas : ::testing::Test {
    void SetUp() override { ASSERT_EQ(atlas_init({1, 0, 0, 0, 0}), 1); }
    void TearDown() override
    {
        atlas_use_packs(nullptr);
        atlas_quit();
    }
    static uint32_t pixel(int32_t x, int32_t y)
    {
        return atlas_pixels()[(size_t)y * atlas_size() + x];
    }
    // The interior texel (x, y) of a texture.
    static uint32_t texel(TextureHandle t, int32_t x, int32_t y)
    {
        return pixel((int32_t)(t->u_offset * atlas_size() + 0.5f) + x, (int32_t)(t->v_offset * atlas_size() + 0.5f) + y);
    }
    static int32_t x_of(TextureHandle t) { return (int32_t)(t->u_offset * atlas_size() + 0.5f) - 1; }
    static int32_t y_of(TextureHandle t) { return (int32_t)(t->v_offset * atlas_size() + 0.5f) - 1; }
};

constexpr uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | g << 8 | b << 16 | a << 24;
}

constexpr uint16_t colour(uint16_t r, uint16_t g, uint16_t b)
{
    return (uint16_t)(r | g << 5 | b << 10);
}

TEST_F(Atlas, PacksTexturesOnShelvesWithABorderAndAdvancesByTheScaledSize)
{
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

TEST_F(Atlas, StartsANewShelfBelowTheTallestThenEmptiesWhenNothingFitsBelow)
{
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
    const int32_t gen = atlas_generation();
    const int32_t count = atlas_textures();
    int32_t placed = 0;
    TextureHandle t = nullptr;
    for (int32_t i = 0; i < 16 && atlas_generation() == gen; i++, placed++)
        t = atlas_texture_plain(50 + i, texels.data() + 30 + i, 1000, 900, 8, nullptr);
    EXPECT_EQ(count + placed - 1, 20) << "4, then 4 shelves of 902 rows with 4 textures each";
    EXPECT_EQ(atlas_generation(), gen + 1);
    EXPECT_EQ(atlas_textures(), 1);
    EXPECT_EQ(x_of(t), 0);
    EXPECT_EQ(y_of(t), 0);
}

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
    EXPECT_NE(atlas_texture(7, texels.data(), 1024, 8, 8, nullptr), nullptr);
    EXPECT_EQ(atlas_texture(8, nullptr, 8, 8, 8, nullptr), nullptr);
    atlas_quit();
    EXPECT_EQ(atlas_texture(9, texels.data(), 8, 8, 8, nullptr), nullptr) << "no atlas, no texture";
}

TEST_F(Atlas, DecodesPaletteAndDirectColoursToTheirAlphaLevels)
{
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
    uint8_t bit15[2] = {0x1F, 0x80}; // red with bit 15: still opaque
    EXPECT_EQ(texel(atlas_texture(3, bit15, 1, 1, 16, nullptr), 0, 0), rgba(255, 0, 0, 255));
    uint8_t eight[2] = {5, 6};
    EXPECT_EQ(texel(atlas_texture(4, eight, 2, 1, 8, nullptr), 1, 0), 0xFFFFFFFFu) << "no palette: white";
}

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
    EXPECT_EQ(texel(t, 1, 1), rgba(0, 0, 0, 0)) << "no opaque neighbour before the step: black";
    // A 1 x 1 texture: its 3 x 3 area is that texel.
    uint8_t one[2] = {3, 0};
    TextureHandle s = atlas_texture(2, one, 1, 1, 8, palette);
    for (int32_t y = -1; y <= 1; y++)
        for (int32_t x = -1; x <= 1; x++)
            EXPECT_EQ(texel(s, x, y), rgba(0, 255, 0, 255)) << "at " << x << ", " << y;
    // The border of the 3 x 2: corners from the corner texels, sides from the edges.
    EXPECT_EQ(texel(t, -1, -1), rgba(255, 0, 0, 255));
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
    TextureHandle icon = atlas_texture_icon(2, one, 1, 1, 8, palette);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, t);
    EXPECT_FLOAT_EQ(icon->u_scale, 4 / At);
    EXPECT_EQ(atlas_texture_of(icon)->icon, 1);
    EXPECT_EQ(atlas_texture_of(icon)->scale_key, 4);
    EXPECT_EQ(atlas_configure({2, 0, 0, 0, 0}), 0) << "icons alone empty nothing";
    EXPECT_EQ(atlas_texture_icon(3, one, 1, 1, 8, palette), t) << "without crisp icons: as a plain texture";
}

TEST_F(Atlas, JoinedSeamsBlendARampOnlyWithSmoothingAndCloseColours)
{
    uint16_t palette[256] = {0, colour(10, 10, 10), colour(16, 16, 16), colour(31, 31, 31)};
    uint8_t own[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    uint8_t near[4] = {2, 2, 2, 2}, far[2] = {3, 3};
    TextureNeighbour left[4] = {{near, palette, 2, 1, 8}, {}, {}, {}};
    // Smoothing off: made like a plain texture, and shared with one.
    TextureHandle plain = atlas_texture(1, own, 8, 1, 8, palette);
    TextureHandle off = atlas_texture_joined(2, own, 8, 1, 8, palette, left);
    EXPECT_EQ(off, plain);
    EXPECT_EQ(off->joined, 0u);

    ASSERT_EQ(atlas_configure({1, 1, 0, 0, 0}), 1);
    TextureHandle on = atlas_texture_joined(3, own, 8, 1, 8, palette, left);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->joined, 1u) << "left edge joined";
    // Q = 82, P = 131, D = min(4, 8 / 2) = 4: 82 + 49 x (4 - k) / 8 for k = 0..3.
    const uint32_t ramp[5] = {106, 100, 94, 88, 82};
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

TEST_F(Atlas, TheUploadListStagesInOrderWithinTheBufferAndBecomesStripsPast1024)
{
    uint16_t palette[256] = {0, colour(31, 0, 0)};
    uint8_t a[2] = {1, 1};
    std::vector<uint8_t> big(100 * 10, 1);
    ASSERT_NE(atlas_texture(1, a, 2, 1, 8, palette), nullptr);      // 4 x 3 with its border
    ASSERT_NE(atlas_texture(2, big.data(), 100, 10, 8, palette), nullptr); // 102 x 12
    ASSERT_EQ(atlas_pending(), 2);
    std::vector<uint8_t> xfer(48 + 102 * 12 * 4 - 1);
    AtlasUpload out[4];
    ASSERT_EQ(atlas_stage(xfer.data(), (uint32_t)xfer.size(), out, 4), 1) << "the second doesn't fit: it waits";
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[0].width, 4);
    EXPECT_EQ(out[0].height, 3);
    EXPECT_EQ(out[0].offset, 0u);
    for (int32_t row = 0; row < 3; row++)
        EXPECT_EQ(memcmp(xfer.data() + 16 * row, atlas_pixels() + (size_t)row * atlas_size(), 16), 0)
            << "row " << row << " packed at a pitch of 4 x width";
    EXPECT_EQ(atlas_pending(), 1);
    xfer.resize(AtlasXferBytes);
    struct Seen {
        int32_t n = 0;
        AtlasUpload last{};
    } seen;
    auto copy = [](void *user, const AtlasUpload &up) {
        Seen *s = (Seen *)user;
        s->n++;
        s->last = up;
    };
    EXPECT_EQ(atlas_upload(xfer.data(), AtlasXferBytes, copy, &seen), 1);
    EXPECT_EQ(seen.n, 1);
    EXPECT_EQ(seen.last.x, 4);
    EXPECT_EQ(seen.last.width, 102);
    EXPECT_EQ(seen.last.offset, 0u);
    EXPECT_EQ(atlas_pending(), 0);

    // 1025 rectangles: the list becomes 2 strips of 2048 rows over the 4096 atlas.
    for (uint16_t i = 1; i <= 1025; i++) {
        uint16_t c = i;
        ASSERT_NE(atlas_texture(0, (const uint8_t *)&c, 1, 1, 16, nullptr), nullptr);
        if (i == 1024) {
            EXPECT_EQ(atlas_pending(), 1024);
        }
    }
    ASSERT_EQ(atlas_pending(), 2);
    const DirtyRect s0 = atlas_pending_at(0), s1 = atlas_pending_at(1);
    EXPECT_EQ(s0.y, 0);
    EXPECT_EQ(s0.width, 4096);
    EXPECT_EQ(s0.height, 2048);
    EXPECT_EQ(s1.y, 2048);
    EXPECT_EQ(s1.height, 2048);
    EXPECT_EQ(atlas_upload(xfer.data(), AtlasXferBytes, nullptr, nullptr), 1) << "32 MiB a picture";
}

TEST_F(Atlas, An8192AtlasStripsIn8AndAFullRecordTableEmptiesOnTheNext)
{
    ASSERT_EQ(atlas_configure({4, 0, 0, 0, 0}), 2) << "upscale 4 makes the atlas 8192 square";
    ASSERT_EQ(atlas_size(), 8192);
    const int32_t gen = atlas_generation();
    for (int32_t i = 1; i <= 16384; i++) {
        uint16_t c = (uint16_t)i;
        ASSERT_NE(atlas_texture(0, (const uint8_t *)&c, 1, 1, 16, nullptr), nullptr) << i;
        if (i == 1025) {
            ASSERT_EQ(atlas_pending(), 8) << "8 strips of 1024 rows";
            EXPECT_EQ(atlas_pending_at(7).y, 7 * 1024);
            EXPECT_EQ(atlas_pending_at(7).width, 8192);
            EXPECT_EQ(atlas_pending_at(7).height, 1024);
        }
    }
    EXPECT_EQ(atlas_textures(), 16384);
    EXPECT_EQ(atlas_generation(), gen);
    uint16_t c = 20000;
    TextureHandle t = atlas_texture(0, (const uint8_t *)&c, 1, 1, 16, nullptr);
    EXPECT_EQ(atlas_textures(), 1) << "the 16385th empties the atlas";
    EXPECT_EQ(atlas_generation(), gen + 1);
    EXPECT_EQ(x_of(t), 0);
    EXPECT_EQ(atlas_configure({1, 0, 0, 0, 0}), 2);
    EXPECT_EQ(atlas_pending(), 0) << "a new configuration clears the upload list";
    EXPECT_EQ(atlas_size(), 4096);
}

TEST_F(Atlas, PicturesAreCopiedAsTheyAreAndTooLargeOnesGetNone)
{
    uint8_t rgba4[2 * 2 * 4];
    for (int i = 0; i < 16; i++)
        rgba4[i] = (uint8_t)(i * 16 + 77);
    TextureHandle p = atlas_texture_art(5, rgba4, 2, 2, 8, 8);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(memcmp(atlas_pixels() + atlas_size() + 1, rgba4, 8), 0) << "alpha not reduced";
    EXPECT_FLOAT_EQ(p->u_scale, (2.0f / 8.0f) / At);
    EXPECT_EQ(p->width, 8);
    EXPECT_EQ(atlas_texture_art(6, rgba4, 2, 2, 8, 8), p) << "the same pixels under another id";
    EXPECT_NE(atlas_texture_art(7, rgba4, 2, 2, 4, 4), p) << "shown at another texel size";
    EXPECT_EQ(atlas_texture_of(p)->scale_key, -2);
    std::vector<uint8_t> wide((size_t)4095 * 4);
    EXPECT_EQ(atlas_texture_art(8, wide.data(), 4095, 1, 10, 1), nullptr) << "4095 + 2 exceeds 4096";
    EXPECT_NE(atlas_texture_art(8, wide.data(), 4094, 1, 10, 1), nullptr);
    EXPECT_EQ(atlas_texture_art(9, nullptr, 2, 2, 8, 8), nullptr);
    EXPECT_EQ(atlas_texture_art(9, rgba4, 2, 2, 0, 8), nullptr);
}

// A pretend texture pack: one 128 x 128 picture, or one that fails to load.
struct Pack {
    static inline std::vector<uint64_t> asked, dropped;
    static inline int32_t fail, pw = 128, ph = 128;
    static int32_t active() { return 1; }
    static int32_t has(uint64_t hash)
    {
        asked.push_back(hash);
        for (uint64_t d : dropped)
            if (d == hash)
                return 0;
        return 1;
    }
    static void drop(uint64_t hash) { dropped.push_back(hash); }
    static uint8_t *load(uint64_t, int32_t *w, int32_t *h)
    {
        if (fail)
            return nullptr;
        uint32_t *p = (uint32_t *)malloc((size_t)pw * ph * 4);
        for (int32_t i = 0; i < pw * ph; i++)
            p[i] = (uint32_t)(i / pw) | 0xFF000000u; // each row's number in red
        *w = pw;
        *h = ph;
        return (uint8_t *)p;
    }
    static int32_t dumping() { return 0; }
    static void dump(uint64_t, const uint8_t *, int32_t, int32_t, int32_t, int32_t) {}
};
const AtlasPacks PretendPack = {Pack::active, Pack::has, Pack::drop, Pack::load, Pack::dumping, Pack::dump};

TEST_F(Atlas, APackPictureReplacesTheTextureAndScrollsWithIt)
{
    ASSERT_EQ(atlas_configure({1, 0, 0, 1, 1}), 2) << "an active pack makes the atlas 8192 square";
    atlas_use_packs(&PretendPack);
    Pack::asked.clear(), Pack::dropped.clear(), Pack::fail = 0, Pack::pw = Pack::ph = 128;
    std::vector<uint8_t> texels(32 * 32, 1);
    TextureHandle t = atlas_texture(1, texels.data(), 32, 32, 8, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->u_scale, 4 / 8192.0f) << "four picture pixels a game texel";
    EXPECT_EQ(atlas_pending_at(0).width, 130);
    EXPECT_EQ(atlas_pending_at(0).height, 130);
    EXPECT_EQ(atlas_texture_of(t)->scale_key, -1);

    // A texture scrolled by 5 rows of 16, replaced by a 1 x 16 picture: row 5 at the top. Its
    // pack hash is the unscrolled texels', whatever the scroll.
    Pack::pw = 1, Pack::ph = 16;
    uint8_t own[2 * 16], rows5[2 * 16], rows3[2 * 16];
    for (int i = 0; i < 32; i++)
        own[i] = (uint8_t)(i / 2 + 2);
    memcpy(rows5, own + 10, 22), memcpy(rows5 + 22, own, 10);
    memcpy(rows3, own + 6, 26), memcpy(rows3 + 26, own, 6);
    Pack::asked.clear();
    TextureHandle s = atlas_texture_scrolled(2, rows5, own, 5, 1, 16, 8, nullptr, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(texel(s, 0, 0) & 0xFF, 5u);
    EXPECT_EQ(texel(s, 0, 11) & 0xFF, 0u) << "wrapping to the picture's first row";
    ASSERT_NE(atlas_texture_scrolled(3, rows3, own, 3, 1, 16, 8, nullptr, nullptr), nullptr);
    ASSERT_EQ(Pack::asked.size(), 2u);
    EXPECT_EQ(Pack::asked[0], Pack::asked[1]);

    // A picture that can't be read is dropped and the game's own texture made.
    Pack::fail = 1;
    Pack::dropped.clear();
    std::vector<uint8_t> other(8 * 8, 3);
    TextureHandle g = atlas_texture(4, other.data(), 8, 8, 8, nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Pack::dropped.size(), 1u);
    EXPECT_EQ(atlas_texture_of(g)->scale_key, 1);
    EXPECT_FLOAT_EQ(g->u_scale, 1 / 8192.0f);
}

} // namespace

// The texture atlas's upload list and its staging, pictures, texture-pack pictures through a
// pretend pack.
#include "atlas_fixture.h"

using namespace atlasfix;

namespace {

// Staging copies rectangles in list order and stops at the first that doesn't fit. What was copied
// leaves the list; the rest stays for the next call.
TEST_F(Atlas, TheUploadListStagesInOrderWithinTheBufferAndBecomesStripsPast1024)
{
    uint16_t palette[256] = {0, colour(31, 0, 0)};
    uint8_t a[2] = {1, 1};
    std::vector<uint8_t> big(100 * 10, 1);
    ASSERT_NE(atlas_texture(1, a, 2, 1, 8, palette), nullptr);      // 4 x 3 with its border
    ASSERT_NE(atlas_texture(2, big.data(), 100, 10, 8, palette), nullptr); // 102 x 12
    ASSERT_EQ(atlas_pending(), 2);
    // The first rectangle takes 4 x 3 x 4 = 48 bytes and the second 102 x 12 x 4 = 4896, so the
    // buffer is one byte short of holding both.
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
    // The callback is a plain function pointer, so the lambda can't capture and reaches seen
    // through user.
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
        // Each texel holds another number, so none is found by content and every call queues a new
        // rectangle.
        uint16_t c = i;
        ASSERT_NE(atlas_texture(0, (const uint8_t *)&c, 1, 1, 16, nullptr), nullptr);
        if (i == 1024) {
            EXPECT_EQ(atlas_pending(), 1024);
        }
    }
    // 1024 rectangles are still listed one by one; one more replaces them all by strips that cover
    // the whole atlas, changed or not.
    ASSERT_EQ(atlas_pending(), 2);
    const DirtyRect s0 = atlas_pending_at(0), s1 = atlas_pending_at(1);
    EXPECT_EQ(s0.y, 0);
    EXPECT_EQ(s0.width, 4096);
    EXPECT_EQ(s0.height, 2048);
    EXPECT_EQ(s1.y, 2048);
    EXPECT_EQ(s1.height, 2048);
    // A strip is 4096 x 2048 x 4 bytes = 32 MiB, so this call takes one of the two strips.
    EXPECT_EQ(atlas_upload(xfer.data(), AtlasXferBytes, nullptr, nullptr), 1) << "32 MiB a picture";
}

// A 16-bit 1 x 1 texture isn't upscaled and takes 3 x 3 with its border, so 8192 / 3 = 2730 fit on
// a shelf and 16384 need only 7 shelves. Room can't run out here; the table of 16384 records does.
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
    // 20000 is outside the 1 to 16384 used above, so it can't be found by content and needs a
    // record.
    uint16_t c = 20000;
    TextureHandle t = atlas_texture(0, (const uint8_t *)&c, 1, 1, 16, nullptr);
    EXPECT_EQ(atlas_textures(), 1) << "the 16385th empties the atlas";
    EXPECT_EQ(atlas_generation(), gen + 1);
    EXPECT_EQ(x_of(t), 0);
    EXPECT_EQ(atlas_configure({1, 0, 0, 0, 0}), 2);
    // The last texture was still waiting for upload, at a place in an atlas that no longer exists.
    EXPECT_EQ(atlas_pending(), 0) << "a new configuration clears the upload list";
    EXPECT_EQ(atlas_size(), 4096);
}

TEST_F(Atlas, PicturesAreCopiedAsTheyAreAndTooLargeOnesGetNone)
{
    uint8_t rgba4[2 * 2 * 4];
    // The alphas in the first row are 125 and 189, so a reduction to the levels of game textures
    // would show.
    for (int i = 0; i < 16; i++)
        rgba4[i] = (uint8_t)(i * 16 + 77);
    TextureHandle p = atlas_texture_art(5, rgba4, 2, 2, 8, 8);
    ASSERT_NE(p, nullptr);
    // One row down and one texel in is past the border; 8 bytes are the picture's first row.
    EXPECT_EQ(memcmp(atlas_pixels() + atlas_size() + 1, rgba4, 8), 0) << "alpha not reduced";
    EXPECT_FLOAT_EQ(p->u_scale, (2.0f / 8.0f) / At);
    EXPECT_EQ(p->width, 8);
    EXPECT_EQ(atlas_texture_art(6, rgba4, 2, 2, 8, 8), p) << "the same pixels under another id";
    // The scale is picture size over shown size, 2 / 8 before and 2 / 4 here. One handle holds one
    // scale, so the same pixels need a second.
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
    // The table below takes plain function pointers, so the pack's state is static. It outlasts a
    // test, and whoever uses the pack must reset it first.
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
    // The picture comes from malloc and no pointer to it is kept here: it passes to the caller.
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
    // A row is 2 bytes, one texel and a padding byte, so a scroll by 5 rows moves the first 10
    // bytes to the end and one by 3 rows moves 6.
    uint8_t own[2 * 16], rows5[2 * 16], rows3[2 * 16];
    for (int i = 0; i < 32; i++)
        own[i] = (uint8_t)(i / 2 + 2);
    memcpy(rows5, own + 10, 22), memcpy(rows5 + 22, own, 10);
    memcpy(rows3, own + 6, 26), memcpy(rows3 + 26, own, 6);
    Pack::asked.clear();
    // Each picture row holds its own number, so row y of the texture shows (y + 5) mod 16: 5 at
    // row 0 and 0 at row 11.
    TextureHandle s = atlas_texture_scrolled(2, rows5, own, 5, 1, 16, 8, nullptr, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(texel(s, 0, 0) & 0xFF, 5u);
    EXPECT_EQ(texel(s, 0, 11) & 0xFF, 0u) << "wrapping to the picture's first row";
    ASSERT_NE(atlas_texture_scrolled(3, rows3, own, 3, 1, 16, 8, nullptr, nullptr), nullptr);
    // A hash of the scrolled rows would differ from step to step, and the pack's picture would be
    // lost as soon as the texture moved.
    ASSERT_EQ(Pack::asked.size(), 2u);
    EXPECT_EQ(Pack::asked[0], Pack::asked[1]);

    // A picture that can't be read is dropped and the game's own texture made.
    Pack::fail = 1;
    Pack::dropped.clear();
    std::vector<uint8_t> other(8 * 8, 3);
    // The pack first says it has the picture and then fails to load it. The drop makes has answer
    // 0 for that hash from then on.
    TextureHandle g = atlas_texture(4, other.data(), 8, 8, 8, nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Pack::dropped.size(), 1u);
    EXPECT_EQ(atlas_texture_of(g)->scale_key, 1);
    EXPECT_FLOAT_EQ(g->u_scale, 1 / 8192.0f);
}

} // namespace

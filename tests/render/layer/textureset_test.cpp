// Texture sets: ids from the test data's files with the wrap rule, language groups, animated
// and scrolling textures, TGA pictures, releasing.
#include "layer_fixture.h"
#include "game/shell/gameinfo.h"
#include "tools/testdata/testdata.h"

using namespace layerfix;

namespace {

// The texture file of test-data row `row`, as the archive holds it.
std::vector<uint8_t> testdata_textures(int32_t row)
{
    std::vector<uint8_t> buf(1 << 16);
    int32_t n = td_texture_write(buf.data(), (int32_t)buf.size(), row, 0);
    buf.resize((size_t)n);
    return buf;
}

struct Sets : Layer {};

} // namespace

TEST_F(Sets, TestDataIdsWrapPastTheLastAndSkipIdsInUse)
{
    static TextureSet first, second;
    static TextureSet other;
    Images[2] = {&other, 0}; // an id still in use
    NextImage = 16381;
    std::vector<uint8_t> file = testdata_textures(0);
    ASSERT_GT(file.size(), 0u);
    load(&first, file);
    ASSERT_GE(first.texture_count, 108);
    // Ids go to group heads and ungrouped textures in record order: 16381, 16382, 16383, then
    // 1, (2 is taken) 3, 4, ...
    std::vector<uint16_t> want = {16381, 16382, 16383, 1};
    for (uint16_t id = 3; want.size() < 200; id++)
        want.push_back(id);
    size_t next = 0;
    for (int32_t i = 0; i < first.texture_count;) {
        const TextureRecord &r = first.textures[i];
        EXPECT_EQ(r.image_id, want[next]) << "texture " << i;
        EXPECT_EQ(Images[r.image_id].set, &first);
        EXPECT_EQ(Images[r.image_id].index, i);
        next++;
        int group = (r.group_flags & 2) && r.group_count > 0;
        for (int32_t m = 1; group && m < r.group_count; m++)
            EXPECT_EQ(first.textures[i + m].image_id, 0) << "group member " << i + m << " gets no id";
        i += group ? r.group_count : 1;
    }
    // Palettes: 1, 2, 3 in order.
    for (int32_t c = 0; c < first.clut_count; c++)
        EXPECT_EQ(first.cluts[c].palette_id, c + 1) << "CLUT " << c;

    // Uploading again forgets the old ids first and hands out new ones.
    uint16_t old = first.textures[0].image_id;
    textureset_upload(&first);
    EXPECT_NE(first.textures[0].image_id, old);
    EXPECT_EQ(Images[old].set, nullptr) << "the old id is free again";

    // With every id taken the answer is 0.
    for (int32_t id = 1; id < NumImages; id++)
        if (!Images[id].set)
            Images[id] = {&other, 0};
    load(&second, testdata_textures(1));
    EXPECT_EQ(second.textures[0].image_id, 0);
    textureset_ids_reset();
}

TEST_F(Sets, LanguageGroupShowsTheGamesLanguage)
{
    static TextureSet set;
    const uint32_t kept = GameInfoState.Language;
    GameInfoState.Language = 2;
    std::vector<int32_t> at;
    load(&set, texture_file({{1, 1, 0, 2, 4}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, {16}, &at));
    GameInfoState.Language = kept;
    EXPECT_EQ(set.textures[0].texels, at[2]) << "member 2";
    EXPECT_NE(set.textures[0].image_id, 0);
    EXPECT_EQ(set.textures[1].image_id, 0);
    EXPECT_NE(set.textures[4].image_id, 0) << "the record after the group";
}

TEST_F(Sets, LanguageMemberOfAnotherSizeOrDepthLeavesTheHeadItsOwnTexels)
{
    // The head is 4-bit 8 x 4 (w16 2, 4 rows); member 1 takes the head's place only when it has
    // the same width, height and depth, since readers of the head read width x height texels.
    struct Case {
        const char *what;
        TexSpec member;
        bool taken;
    };
    const Case cases[] = {
        {"same size and depth", {2, 4, 0}, true},
        {"narrower", {1, 4, 0}, false},
        {"fewer rows", {2, 1, 0}, false},
        {"smaller both ways", {1, 1, 0}, false},
        {"8-bit texels of the same width", {4, 4, 1}, false},
        {"wider", {3, 4, 0}, false},
    };
    const uint32_t kept = GameInfoState.Language;
    GameInfoState.Language = 1;
    for (const Case &c : cases) {
        static TextureSet set;
        std::vector<int32_t> at;
        // The member is the last block of the file, so a head reading it at its own size would
        // run past the file's end.
        load(&set, texture_file({{2, 4, 0, 2, 2}, c.member}, {16}, &at));
        EXPECT_EQ(set.textures[0].texels, c.taken ? at[1] : at[0]) << c.what;
        EXPECT_EQ(set.textures[0].width, 8) << c.what;
        EXPECT_EQ(set.textures[0].height, 4) << c.what;
        EXPECT_NE(set.textures[0].image_id, 0) << c.what;
        textureset_release(&set);
        sets.clear();
    }
    GameInfoState.Language = kept;
}

TEST_F(Sets, AnimatedAndScrollingTexturesFollowTheirSpeeds)
{
    // Texture 0 (4-bit 8 x 4, 16 texel bytes) animates over 4 frames at speed -64 from 0;
    // texture 1 (4 rows) scrolls at 256 from row 3.
    std::vector<uint8_t> f = texture_file({{2, 4, 0}, {2, 4, 0}}, {16});
    auto put = [&](size_t at, int32_t v) { memcpy(&f[at], &v, 4); };
    size_t table = f.size();
    f.resize(table + 8 + 24 + 16 + 4 * 16 + 20, 0);
    size_t anim = table + 8, frames = anim + 24, data = frames + 16, scroll = data + 4 * 16;
    put(0x18, (int32_t)table);
    put(table, (int32_t)(anim - table));
    put(table + 4, (int32_t)(scroll - (table + 4)));
    put(anim, 1);
    put(anim + 4, (int32_t)(frames - (anim + 4)));
    put(anim + 8, 0);
    put(anim + 12, 4);
    put(anim + 16, -64);
    put(anim + 20, 0);
    for (int32_t k = 0; k < 4; k++)
        put(frames + 4 * k, (int32_t)(data + 16 * k - (frames + 4 * k)));
    put(scroll, 1);
    put(scroll + 4, 1);
    put(scroll + 8, 256);
    put(scroll + 12, 3 * 256);
    static TextureSet set;
    load(&set, f);
    ASSERT_NE(set.anim_table, nullptr);
    texture_update_anims(&set);
    int32_t pos;
    memcpy(&pos, set.file + anim + 20, 4);
    EXPECT_EQ(pos, 960) << "-64 from 0 wraps by 4 frames";
    EXPECT_EQ(set.textures[0].texels, (int32_t)(data + 16 * 3)) << "frame 3";
    memcpy(&pos, set.file + scroll + 12, 4);
    EXPECT_EQ(pos, 0) << "exactly height x 256 wraps to 0";
    EXPECT_EQ(set.textures[1].scroll_rows, 0);
    for (int i = 0; i < 3; i++)
        texture_update_anims(&set);
    memcpy(&pos, set.file + anim + 20, 4);
    EXPECT_EQ(pos, 768);
    EXPECT_EQ(set.textures[0].texels, (int32_t)(data + 16 * 3)) << "still frame 3 (768 / 256)";
    EXPECT_EQ(set.textures[1].scroll_rows, 3);

    // A table that leads outside the file is not followed.
    static TextureSet bad;
    put(anim + 12, 400); // 400 frames: the frame table runs past the end
    load(&bad, f);
    EXPECT_EQ(bad.anim_table, nullptr);
    texture_update_anims(&bad);
}

TEST_F(Sets, TgaRowsAndColours)
{
    // 512 x 256, stored bottom row first; pixel (top row y, column x) carries y in red and its
    // high bits in green, x in blue.
    const int32_t w = 512, h = 256;
    std::vector<uint8_t> tga(18 + w * h * 2, 0);
    tga[12] = w & 0xFF, tga[13] = w >> 8, tga[14] = h & 0xFF, tga[15] = h >> 8;
    for (int32_t stored = 0; stored < h; stored++) {
        int32_t y = h - 1 - stored;
        for (int32_t x = 0; x < w; x++) {
            uint16_t p = (uint16_t)(0x8000 | (y & 31) << 10 | (y >> 5 & 31) << 5 | (x & 31));
            memcpy(&tga[18 + (stored * w + x) * 2], &p, 2);
        }
    }
    uint16_t *out = tga_convert(tga.data(), (uint32_t)tga.size(), 512, 240);
    ASSERT_NE(out, nullptr);
    for (int32_t k : {0, 1, 120, 239})
        for (int32_t x : {0, 7, 511}) {
            int32_t y = k + 8; // the picture's rows 8 to 247 counted from the top
            uint16_t want = (uint16_t)((y & 31) | (y >> 5 & 31) << 5 | (x & 31) << 10);
            EXPECT_EQ(out[k * 512 + x], want) << "row " << k << " column " << x;
        }
    mal_free(out, &MainHeap);
    EXPECT_EQ(tga_convert(tga.data(), 100, 512, 240), nullptr) << "cut short";
}

TEST_F(Sets, ReleasingForgetsIdsAndANeverBuiltSetFreesNothing)
{
    static TextureSet set, never;
    load(&set, texture_file({{1, 1, 0}, {1, 1, 0}}, {16}));
    uint16_t img = set.textures[1].image_id, pal = set.cluts[0].palette_id;
    Joins[img][2] = {5, 6};
    textureset_release(&set);
    sets.clear();
    EXPECT_EQ(Images[img].set, nullptr);
    EXPECT_EQ(Palettes[pal].set, nullptr);
    EXPECT_EQ(Joins[img][2].image_id, 0) << "its joins go with it";
    EXPECT_EQ(set.textures, nullptr);
    EXPECT_EQ(set.file, nullptr);
    textureset_clear(&never);
    textureset_release(&never);
    EXPECT_EQ(never.textures, nullptr);
    EXPECT_EQ(never.cluts, nullptr);
    EXPECT_EQ(never.file, nullptr);
    EXPECT_EQ(never.reserved_count, 0);
}

TEST_F(Sets, FadedColourCodes)
{
    RenderState.fade = 0;
    EXPECT_EQ(calc_rgbcode(0x30, 0x20, 0x10), 0x302010u) << "blue high, red low";
    RenderState.fade = 1024;
    EXPECT_EQ(calc_rgbcode(200, 100, 40), (uint32_t)(150 << 16 | 75 << 8 | 30));
}

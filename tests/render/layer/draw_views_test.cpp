// The draw bridge: views, clips, depth levels, the background picture and HUD icons.
#include "bridge_fixture.h"
#include "game/load/dbase.h"
#include "render/layer/subobject.h"

using namespace layerfix;

// Checks the calls that frame a view by the state they leave: recorded triangles, the current
// clip, the fixed key and the depth level. Begin and end calls pair up, the end setting key and
// depth back to -1 and 0 and restoring the clip. The background picture takes another path, kept
// aside and reaching GfxShown at draw_end_frame. Icon marks go into a small table that is_icon
// consults and tex_release_ids thins out.
TEST_F(Bridge, ViewportsClipClearAndFrame)
{
    GfxSettings.view_extra = 64;
    draw_viewport(5000, 0, 0, 512, 240, 1, 0x332211);
    EXPECT_EQ(GfxNumClips, 1) << "an out-of-range key changes not even the clip";
    EXPECT_EQ(GfxNumTris, 0);

    draw_viewport(100, 0, 0, 512, 240, 1, 0x332211);
    EXPECT_EQ(GfxCurClip, 1);
    EXPECT_EQ(GfxClips[1].width, 512);
    ASSERT_EQ(GfxNumTris, 2) << "one clearing quad";
    EXPECT_EQ(GfxTris[0].key, 101) << "just behind the view's last key";
    // view_extra widens a full-width view by 64 on each side, from -64 to 512 + 64 = 576; the
    // height stays. The second triangle holds the top-left corner, the first the bottom-right.
    expect_vertex(GfxTris[1].v[0], -64, 0, 1, 0, 0, 0xFF332211, "clear top-left");
    expect_vertex(GfxTris[0].v[1], 576, 240, 1, 0, 0, 0xFF332211, "clear bottom-right");
    EXPECT_EQ(GfxTris[0].mark_object, 0u);

    gfx_record_reset();
    GfxSettings.view_extra = 64;
    // Without the clear flag only the extra at the sides is painted, along the view's own rows, 10
    // to 10 + 100 = 110.
    draw_viewport(100, 0, 10, 512, 100, 0, 0);
    ASSERT_EQ(GfxNumTris, 4) << "two black strips";
    EXPECT_EQ(GfxTris[0].key, KeyBackground);
    expect_vertex(GfxTris[1].v[0], -64, 10, 1, 0, 0, 0xFF000000, "left strip");
    expect_vertex(GfxTris[0].v[1], 0, 110, 1, 0, 0, 0xFF000000, "left strip end");
    expect_vertex(GfxTris[3].v[0], 512, 10, 1, 0, 0, 0xFF000000, "right strip");
    expect_vertex(GfxTris[2].v[1], 576, 110, 1, 0, 0, 0xFF000000, "right strip end");

    gfx_record_reset();
    GfxSettings.view_extra = 64;
    draw_viewport(100, 10, 0, 400, 240, 1, 0x10);
    ASSERT_EQ(GfxNumTris, 2);
    expect_vertex(GfxTris[1].v[0], 10, 0, 1, 0, 0, 0xFF000010, "a view inside the screen has no extra");
}

TEST_F(Bridge, ClipsDepthLevelsAndBehind)
{
    RenderState.first_key = 100;
    RenderState.key_count_1 = 99;
    int32_t before = gfx_set_clip(5, 5, 50, 50);
    draw_clipped_begin(2048, 100, 50);
    EXPECT_EQ(FixedKey, 2048);
    // The 4096 keys split into 64 levels of 64 keys, counted from 1: 2048 gives 32 + 1 = 33.
    EXPECT_EQ(GfxDepth, 2048 * 64 / 4096 + 1);
    EXPECT_EQ(GfxClips[GfxCurClip].width, 100);
    EXPECT_EQ(ClipBefore, before);
    draw_clipped_end();
    EXPECT_EQ(FixedKey, -1);
    EXPECT_EQ(GfxDepth, 0);
    EXPECT_EQ(GfxCurClip, before) << "the saved clip is back";

    draw_behind(1);
    EXPECT_EQ(FixedKey, 198) << "one key in front of the view's last (100 + 100 - 2)";
    EXPECT_EQ(GfxDepth, 64);
    draw_behind(0);
    EXPECT_EQ(FixedKey, -1);
    EXPECT_EQ(GfxDepth, 0);

    // 63 x 64 / 4096 truncates to 0, so level 1, and 64 gives 2. Key 4095 reaches the last level,
    // 64; 4096 and 9000 lie past the keys and get 1.
    struct Case {
        int32_t first, level;
    } cases[] = {{0, 1}, {63, 1}, {64, 2}, {4095, 64}, {4096, 1}, {9000, 1}};
    for (const Case &c : cases) {
        RenderState.first_key = c.first;
        draw_depth(1);
        EXPECT_EQ(GfxDepth, c.level) << "first key " << c.first;
    }
    draw_depth(0);
    EXPECT_EQ(GfxDepth, 0);
}

TEST_F(Bridge, BackgroundPictureAndItsStrips)
{
    // Column 0 is one colour but for row 5, where 0x9234 differs from 0x1234 in the top bit alone;
    // the left strip must appear all the same. The last column, y + 511, changes with each row and
    // gets none.
    std::vector<uint16_t> pic(512 * 240);
    for (int32_t y = 0; y < 240; y++)
        for (int32_t x = 0; x < 512; x++)
            pic[y * 512 + x] = (uint16_t)(x == 0 ? (y == 5 ? 0x9234 : 0x1234) : y + x);
    draw_picture(pic.data());
    pic[0] = 0; // a copy is kept
    GfxSettings.view_extra = 64;
    draw_end_frame();
    ASSERT_EQ(GfxNumShown, 4) << "the picture and its left strip (the last column varies)";
    EXPECT_EQ(GfxShown[0].key, KeyBackground);
    expect_vertex(GfxShown[0].v[1], 512, 240, 1, 512, 240, 0xFF808080, "picture bottom-right");
    expect_vertex(GfxShown[1].v[0], 0, 0, 1, 0, 0, 0xFF808080, "picture top-left");
    const GfxTexMade *t = gfx_texture_made(GfxShown[0].texture);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->bits, 16);
    EXPECT_EQ(((const uint16_t *)t->texels)[0], 0x1234) << "drawn from the copy";
    EXPECT_EQ(GfxShown[2].key, KeyBackStrip);
    // u is 0.5 at both ends, the middle of column 0, so that column is stretched over the 64 extra
    // pixels.
    expect_vertex(GfxShown[3].v[0], -64, 0, 1, 0.5f, 0, 0xFF808080, "strip top-left");
    expect_vertex(GfxShown[2].v[1], 0, 240, 1, 0.5f, 240, 0xFF808080, "strip bottom-right");
    EXPECT_EQ(GfxScreenW, 512);

    draw_end_frame();
    EXPECT_EQ(GfxNumShown, 4) << "the picture stays from frame to frame";
    draw_clear();
    EXPECT_EQ(GfxClearPending, 0) << "a clear to black is asked for";
    draw_end_frame();
    EXPECT_EQ(GfxNumShown, 0);
}

TEST_F(Bridge, HudIcons)
{
    static DbaseEntry entries[20];
    static SubObject sub;
    for (int32_t i = 0; i < 20; i++) {
        sub.model = &entries[i];
        // The low bits are the icon's number, which is_icon matches together with the entry's
        // texture set.
        sub.frame = (uint16_t)(0x3000 | i);
        draw_mark_icon(&sub);
        draw_mark_icon(&sub);
    }
    EXPECT_EQ(NumMarkedIcons, MaxMarkedIcons) << "the same icon twice keeps one entry; the 17th is not recorded";
    EXPECT_TRUE(is_icon(&entries[3].textures, 3));
    EXPECT_FALSE(is_icon(&entries[3].textures, 4));
    EXPECT_FALSE(is_icon(&entries[17].textures, 17));
    sub.frame = 0x2001;
    sub.model = &entries[18];
    draw_mark_icon(&sub);
    EXPECT_FALSE(is_icon(&entries[18].textures, 1)) << "only screen sprites";
    tex_release_ids(&entries[3].textures);
    EXPECT_EQ(NumMarkedIcons, MaxMarkedIcons - 1);
    EXPECT_FALSE(is_icon(&entries[3].textures, 3));
    // Lowering the count to 15 without this move would lose the entry at index 15.
    EXPECT_TRUE(is_icon(&entries[15].textures, 15)) << "the last entry moved into its place";
}

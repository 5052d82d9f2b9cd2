// The draw bridge: what it hands the renderer for each kind of primitive.
#include "layer_fixture.h"
#include "render/subobject.h"
#include "game/load/dbase.h"

using namespace layerfix;

namespace {

// Set A: texture 0 4-bit 8 x 4 (palette 0, 16 colours); texture 1 8-bit 8 x 2 (palette 1, 256
// colours); texture 2 4-bit 4 x 1 without a palette.
struct Bridge : Layer {
    void SetUp() override
    {
        Layer::SetUp();
        load(&set, texture_file({{2, 4, 0}, {4, 2, 3}, {1, 1, 0xFFFE}}, {16, 256}, &texels));
    }
    TextureSet set;
    std::vector<int32_t> texels;
    uint64_t key_of(int32_t t, uint16_t image_id) const
    {
        return (uint32_t)texels[t] | (uint64_t)set.textures[t].palette_id << 32 | (uint64_t)image_id << 48;
    }
};

void expect_vertex(const GfxVertex &v, float x, float y, float z, float u, float vv, uint32_t colour,
                   const char *what)
{
    EXPECT_EQ(v.x, x) << what;
    EXPECT_EQ(v.y, y) << what;
    EXPECT_EQ(v.z, z) << what;
    EXPECT_EQ(v.u, u) << what;
    EXPECT_EQ(v.v, vv) << what;
    EXPECT_EQ(v.colour, colour) << what << ": expected " << std::hex << colour << ", got " << v.colour;
}

} // namespace

TEST_F(Bridge, UploadGivesIdsInOrder)
{
    EXPECT_EQ(set.cluts[0].palette_id, 1);
    EXPECT_EQ(set.cluts[1].palette_id, 2);
    EXPECT_EQ(set.textures[0].image_id, 1);
    EXPECT_EQ(set.textures[1].image_id, 2);
    EXPECT_EQ(set.textures[2].image_id, 3);
    EXPECT_EQ(set.textures[0].palette_id, 1);
    EXPECT_EQ(set.textures[1].palette_id, 2);
    EXPECT_EQ(set.textures[2].palette_id, 0) << "a texture without a CLUT has palette id 0";
    const uint16_t uv[4] = {0, 7, 0x300, 0x307};
    EXPECT_EQ(memcmp(set.textures[0].uv, uv, sizeof uv), 0);
}

TEST_F(Bridge, FaceQuadCornersTexelsColoursAndTexture)
{
    FacePrim p = prim_of(set, 0, 0x102030);
    const uint32_t pts[4] = {point(10, 20), point(18, 20), point(10, 24), point(18, 24)};
    draw_face_quad(5, &p, pts);
    ASSERT_EQ(GfxNumTris, 2);
    // The renderer records (1, 3, 2) then (0, 1, 2).
    expect_vertex(GfxTris[0].v[0], 18, 20, 1, 7, 0, 0xFF102030, "top-right");
    expect_vertex(GfxTris[0].v[1], 18, 24, 1, 7, 3, 0xFF102030, "bottom-right");
    expect_vertex(GfxTris[0].v[2], 10, 24, 1, 0, 3, 0xFF102030, "bottom-left");
    expect_vertex(GfxTris[1].v[0], 10, 20, 1, 0, 0, 0xFF102030, "top-left");
    EXPECT_EQ(GfxTris[0].key, 5);
    EXPECT_EQ(GfxTris[0].mode, -1) << "opaque";
    const GfxTexMade *t = gfx_texture_made(GfxTris[0].texture);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->maker, TEX_DEFAULT);
    EXPECT_EQ(t->id, key_of(0, 1)) << "texel offset | palette id << 32 | image id << 48";
    EXPECT_EQ(t->texels, set.file + texels[0]);
    EXPECT_EQ(t->bits, 4);
    EXPECT_EQ(t->palette, (const uint16_t *)(set.file + set.cluts[0].offset));
    EXPECT_EQ(t->rect.width, 8);
    EXPECT_EQ(t->rect.height, 4);

    // Semi-transparent: the prim's mode; 128 grey stays 128 (the texture's own colour).
    p = prim_of(set, 1, 0x808080);
    p.colour[0] |= PRIM_SEMI;
    p.mode = 2;
    draw_face_quad(6, &p, pts);
    ASSERT_EQ(GfxNumTris, 4);
    EXPECT_EQ(GfxTris[2].mode, 2);
    EXPECT_EQ(GfxTris[3].v[0].colour, 0xFF808080u) << "the code byte becomes alpha 0xFF";
    EXPECT_EQ(gfx_texture_made(GfxTris[2].texture)->bits, 8);

    // The top two bits of an image id pick the same entry but are part of the key.
    p = prim_of(set, 0);
    p.image_id |= 0xC000;
    draw_face_quad(5, &p, pts);
    ASSERT_EQ(GfxNumTris, 6);
    EXPECT_EQ(gfx_texture_made(GfxTris[4].texture)->texels, set.file + texels[0]);
    EXPECT_EQ(gfx_texture_made(GfxTris[4].texture)->id, key_of(0, 0xC001));

    // An empty id has no texture: nothing is drawn.
    p.image_id = 77;
    draw_face_quad(5, &p, pts);
    EXPECT_EQ(GfxNumTris, 6);
}

TEST_F(Bridge, KeyRule)
{
    struct Case {
        int32_t fixed, key, expect; // expect -1: dropped
    } cases[] = {{-1, 5, 5}, {-1, 4095, 4095}, {-1, 4096, -1}, {-1, -1, -1}, {-1, 5000, -1},
                 {7, 5000, 7}, {0, -1, 0}, {7, 3, 7}};
    const uint32_t pts[4] = {point(0, 0), point(4, 0), point(0, 4), point(4, 4)};
    const uint32_t cols[4] = {1, 2, 3, 4};
    for (const Case &c : cases) {
        gfx_record_reset();
        FixedKey = c.fixed;
        FacePrim p = prim_of(set, 0);
        draw_face_quad(c.key, &p, pts);
        draw_plain_quad(c.key, pts, cols, -1);
        draw_line(c.key, pts[0], pts[1], 1, 2);
        ProjectedPoint a = projected(0, 0, 2), b = projected(4, 0, 2), d = projected(0, 4, 2);
        draw_mesh_tri(c.key, &p, &a, &b, &d, 0, 0, 0);
        draw_mesh_quad(c.key, &p, &a, &b, &d, &d);
        if (c.expect < 0) {
            EXPECT_EQ(GfxNumTris, 0) << "fixed " << c.fixed << " key " << c.key << ": expected nothing";
            continue;
        }
        ASSERT_EQ(GfxNumTris, 9) << "fixed " << c.fixed << " key " << c.key;
        for (int32_t i = 0; i < GfxNumTris; i++)
            EXPECT_EQ(GfxTris[i].key, c.expect) << "fixed " << c.fixed << " key " << c.key << " triangle " << i;
    }
}

TEST_F(Bridge, PlainQuadsAndLines)
{
    const uint32_t pts[4] = {point(-3, 1), point(5, 1), point(-3, 9), point(5, 9)};
    const uint32_t cols[4] = {0x01000011, 0x22, 0x33, 0x44};
    draw_plain_quad(9, pts, cols, 3);
    ASSERT_EQ(GfxNumTris, 2);
    expect_vertex(GfxTris[1].v[0], -3, 1, 1, 0, 0, 0xFF000011, "corner 0");
    expect_vertex(GfxTris[0].v[1], 5, 9, 1, 0, 0, 0xFF000044, "corner 3");
    EXPECT_EQ(GfxTris[0].texture, nullptr);
    EXPECT_EQ(GfxTris[0].mode, 3) << "mode unchanged";

    draw_line(9, point(2, 3), point(12, 7), 0xAA, 0xBB);
    ASSERT_EQ(GfxNumTris, 4);
    // corners a, b, a one row lower, b one row lower: tri (1, 3, 2) then (0, 1, 2)
    expect_vertex(GfxTris[2].v[0], 12, 7, 1, 0, 0, 0xFF0000BB, "b");
    expect_vertex(GfxTris[2].v[1], 12, 8, 1, 0, 0, 0xFF0000BB, "b lower");
    expect_vertex(GfxTris[2].v[2], 2, 4, 1, 0, 0, 0xFF0000AA, "a lower");
    expect_vertex(GfxTris[3].v[0], 2, 3, 1, 0, 0, 0xFF0000AA, "a");
    EXPECT_EQ(GfxTris[2].mode, -1);
}

TEST_F(Bridge, MeshTrianglesDepthCullingMirroringAndFilter)
{
    FacePrim p = prim_of(set, 0, 0x405060);
    ProjectedPoint a = projected(1.5f, 2, 1.0f), b = projected(9, 2, 1.0f), c = projected(1.5f, 7.25f, 1.0f);
    std::vector<uint16_t> pic(512 * 240, 1);
    draw_picture(pic.data());
    ASSERT_NE(BackPixels, nullptr);
    draw_mesh_tri(3, &p, &a, &b, &c, 0, 1, 0);
    EXPECT_EQ(GfxNumTris, 0) << "every corner at depth 1.0: dropped";
    EXPECT_EQ(BackPixels, nullptr) << "the background is forgotten even so";
    c.float_depth = 1.01f;
    draw_mesh_tri(3, &p, &a, &b, &c, 4, 1, 0);
    ASSERT_EQ(GfxNumTris, 1) << "one corner at 1.01 is enough";
    expect_vertex(GfxTris[0].v[0], 1.5f, 2, 1.0f, 0, 0, 0xFF405060, "corner 0");
    expect_vertex(GfxTris[0].v[2], 1.5f, 7.25f, 1.01f, 0, 3, 0xFF405060, "corner 2");
    EXPECT_EQ(GfxTris[0].face, 1);
    EXPECT_EQ(GfxTris[0].facing, 1);
    EXPECT_EQ(GfxTris[0].hidden, 0);
    EXPECT_EQ(GfxTris[0].mark_face, 4) << "the face number is the index";

    struct Case {
        int32_t mirrored, stepping, front, back;
        int sent, facing, hidden;
    } cases[] = {
        {0, 0, 1, 1, 0, 0, 0},  // back-facing, not interpolating: dropped
        {0, 1, 1, 1, 1, 1, 1},  // interpolating: sent for the renderer to cull
        {1, 0, 1, 0, 0, 0, 0},  // mirrored: the front faced now shows its back
        {1, 0, -1, 1, 1, 1, 0}, // mirrored back face becomes a front face
        {1, 0, 0, 0, 1, 0, 0},  // two-sided: unchanged
        {1, 1, 0, 1, 1, 0, 1},  // two-sided keeps its back-facing flag
    };
    for (const Case &k : cases) {
        gfx_record_reset();
        GfxSettings.stepping = k.stepping;
        draw_mirrored(k.mirrored);
        draw_mesh_tri(3, &p, &a, &b, &c, 0, k.front, k.back);
        ASSERT_EQ(GfxNumTris, k.sent) << "mirrored " << k.mirrored << " stepping " << k.stepping << " front "
                                      << k.front << " back " << k.back;
        if (k.sent) {
            EXPECT_EQ(GfxTris[0].facing, k.facing) << "front " << k.front << " back " << k.back;
            EXPECT_EQ(GfxTris[0].hidden, k.hidden) << "front " << k.front << " back " << k.back;
        }
    }
    draw_mirrored(0);

    const int16_t ranges[4] = {2, 4, 8, 8};
    for (int keep = 0; keep < 2; keep++) {
        draw_face_list(ranges, 2, keep);
        for (int32_t face : {1, 2, 3, 4, 5, 8, 9}) {
            gfx_record_reset();
            draw_mesh_tri_plain(3, &p, &a, &b, &c, face, 0, 0);
            int in = (face >= 2 && face <= 4) || face == 8;
            EXPECT_EQ(GfxNumTris, in == keep ? 1 : 0) << "keep " << keep << " face " << face;
            if (GfxNumTris) {
                EXPECT_EQ(GfxTris[0].texture, nullptr) << "plain: no texture";
            }
        }
    }
    draw_face_list(nullptr, 0, 0);
}

TEST_F(Bridge, MeshQuadNeedsEveryCornerBeyondDepthOne)
{
    FacePrim p = prim_of(set, 0);
    ProjectedPoint q[4] = {projected(0, 0, 2), projected(8, 0, 2), projected(0, 4, 2), projected(8, 4, 1.0f)};
    draw_mesh_quad(3, &p, &q[0], &q[1], &q[2], &q[3]);
    EXPECT_EQ(GfxNumTris, 0) << "corner 3 at 1.0";
    EXPECT_EQ(OwnerPart, 0) << "a dropped quad uses no part number";
    q[3].float_depth = 1.5f;
    draw_mesh_quad(3, &p, &q[0], &q[1], &q[2], &q[3]);
    ASSERT_EQ(GfxNumTris, 2);
    expect_vertex(GfxTris[0].v[1], 8, 4, 1.5f, 7, 3, 0xFF808080, "corner 3");
    EXPECT_EQ(OwnerPart, 1);
}

TEST_F(Bridge, OwnerAndFaceMarks)
{
    static DbaseEntry entry;
    static SubObject sub;
    sub.model = &entry;
    draw_owner(&sub);
    const uint64_t owner = (uint64_t)(uintptr_t)&sub ^ ((uint64_t)(uintptr_t)&entry * 0x9E3779B97F4A7C15ull);
    EXPECT_EQ(OwnerId, owner);
    FacePrim p = prim_of(set, 0);
    p.image_id = 99; // no texture: dropped, but its part number is used up
    const uint32_t pts[4] = {point(0, 0), point(4, 0), point(0, 4), point(4, 4)};
    draw_face_quad(1, &p, pts);
    p = prim_of(set, 0);
    draw_face_quad(1, &p, pts);
    ASSERT_EQ(GfxNumTris, 2);
    EXPECT_EQ(GfxTris[0].mark_object, owner * 31 + 2 + 1) << "part 2";
    EXPECT_EQ(GfxTris[0].mark_owner, owner);
    EXPECT_EQ(GfxTris[0].mark_face, 0);
    EXPECT_EQ(GfxTris[1].mark_face, 1) << "the quad's second triangle counts on";
    static uint8_t mesh[4];
    draw_owner_part(mesh);
    ProjectedPoint a = projected(0, 0, 2), b = projected(4, 0, 2), c = projected(0, 4, 2);
    draw_mesh_tri(1, &p, &a, &b, &c, 12, 0, 0);
    ASSERT_EQ(GfxNumTris, 3);
    EXPECT_EQ(GfxTris[2].mark_object, owner * 31 + 3 + (uint64_t)(uintptr_t)mesh * 0xC2B2AE3D27D4EB4Full + 1);
    EXPECT_EQ(GfxTris[2].mark_face, 12);
    draw_owner(nullptr);
    draw_mesh_tri(1, &p, &a, &b, &c, 12, 0, 0);
    EXPECT_EQ(GfxTris[3].mark_object, 0u) << "no owner: face id 0";
    EXPECT_EQ(GfxTris[3].mark_owner, 0u);
}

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
    expect_vertex(GfxTris[1].v[0], -64, 0, 1, 0, 0, 0xFF332211, "clear top-left");
    expect_vertex(GfxTris[0].v[1], 576, 240, 1, 0, 0, 0xFF332211, "clear bottom-right");
    EXPECT_EQ(GfxTris[0].mark_object, 0u);

    gfx_record_reset();
    GfxSettings.view_extra = 64;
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
    EXPECT_TRUE(is_icon(&entries[15].textures, 15)) << "the last entry moved into its place";
}

TEST_F(Bridge, ScrolledTextures)
{
    static TextureSet big;
    // 8-bit 256 x 257 (over 64 KiB) and 4-bit 8 x 4.
    std::vector<int32_t> at;
    load(&big, texture_file({{128, 257, 1}, {2, 4, 0}}, {256}, &at));
    big.textures[0].scroll_rows = 1;
    big.textures[1].scroll_rows = 5;
    FacePrim p = prim_of(big, 0);
    const uint32_t pts[4] = {point(0, 0), point(4, 0), point(0, 4), point(4, 4)};
    draw_face_quad(1, &p, pts);
    ASSERT_EQ(GfxNumTris, 2);
    EXPECT_EQ(gfx_texture_made(GfxTris[0].texture)->maker, TEX_PLAIN_MAKER) << "too big to scroll";
    p = prim_of(big, 1);
    draw_face_quad(1, &p, pts);
    ASSERT_EQ(GfxNumTris, 4);
    const GfxTexMade *t = gfx_texture_made(GfxTris[2].texture);
    EXPECT_EQ(t->maker, TEX_SCROLLED);
    EXPECT_EQ(t->scroll, 1) << "5 rows modulo 4";
    uint16_t img = big.textures[1].image_id, pal = big.textures[1].palette_id;
    EXPECT_EQ(t->id, (uint32_t)(1 * 4 + at[1]) | (uint64_t)pal << 32 | (uint64_t)img << 48);
    const uint8_t *src = big.file + at[1];
    EXPECT_EQ(memcmp(t->rows, src + 4, 12), 0) << "rows 1 to 3 first";
    EXPECT_EQ(memcmp(t->rows + 12, src, 4), 0) << "then row 0";
    EXPECT_EQ(t->texels, src);
}

TEST_F(Bridge, SeamsJoinNeighbouringTiles)
{
    static TextureSet tiles;
    load(&tiles, texture_file({{2, 4, 0}, {2, 4, 0}, {2, 4, 0}}, {16}));
    GfxSettings.smooth = 1;
    FrameCount = 6;
    auto tile = [&](int32_t t, float x) {
        FacePrim p = prim_of(tiles, t);
        ProjectedPoint q[4] = {projected(x, 0, 2), projected(x + 8, 0, 2), projected(x, 4, 2),
                               projected(x + 8, 4, 2)};
        draw_mesh_quad(1, &p, &q[0], &q[1], &q[2], &q[3]);
    };
    uint16_t a = tiles.textures[0].image_id, b = tiles.textures[1].image_id, c = tiles.textures[2].image_id;
    uint16_t pal = tiles.textures[0].palette_id;
    tile(0, 0);
    tile(1, 8);
    EXPECT_EQ(Joins[a][1].image_id, b) << "A's right side meets B";
    EXPECT_EQ(Joins[a][1].palette_id, pal);
    EXPECT_EQ(Joins[b][0].image_id, a) << "B's left side meets A";
    EXPECT_EQ(Joins[a][0].image_id, 0);
    EXPECT_EQ(Joins[a][2].image_id, 0) << "top edges at different places meet nothing";

    // B again: its texture now reads across the seam.
    gfx_record_reset();
    GfxSettings.smooth = 1;
    tile(1, 8);
    const GfxTexMade *t = gfx_texture_made(GfxTris[0].texture);
    ASSERT_EQ(t->maker, TEX_JOINED);
    uint64_t h = (((uint64_t)a * 0x10001u + 0) * 0x10001u + 0) * 0x10001u + 0;
    uint64_t key = (uint32_t)tiles.textures[1].texels | (uint64_t)pal << 32 | (uint64_t)b << 48;
    EXPECT_EQ(t->id, key ^ (h * 0x9E3779B97F4A7C15ull));
    EXPECT_EQ(t->neighbours[0].texels, tiles.file + tiles.textures[0].texels);
    EXPECT_EQ(t->neighbours[1].texels, nullptr);

    tile(2, 8); // a third, different tile on A's right edge
    EXPECT_EQ(Joins[a][1].image_id, 0xFFFF) << "no join for good";
    EXPECT_EQ(Joins[c][0].image_id, a);
    FrameCount = 7;
    tile(1, 8);
    tile(0, 0);
    EXPECT_EQ(Joins[a][1].image_id, 0xFFFF) << "stays";
}

TEST_F(Bridge, PlainColourOfATexture)
{
    // Texture 0 of set A, row 0: bytes 0..3 give indexes 0,0,1,0,2,0,3,0; palette 0 colour k is
    // k + 1, so red 1,1,2,1,3,1,4,1 (mean 448/256): column 2 (red 2) is nearest.
    static TextureSet one;
    load(&one, texture_file({{2, 1, 0}}, {16}));
    int32_t col = -1, row = -1;
    ASSERT_EQ(draw_texture_plain(&one, 0, &col, &row), 1);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(draw_texture_plain(&set, 2, &col, &row), 0) << "no palette";
    EXPECT_EQ(draw_texture_plain(&set, 9, &col, &row), 0) << "no such texture";
}

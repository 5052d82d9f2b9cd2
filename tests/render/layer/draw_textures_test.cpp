// The draw bridge: scrolled textures, seams between tiles, a texture's plain colour.
#include "bridge_fixture.h"
#include "game/load/dbase.h"
#include "render/layer/subobject.h"

using namespace layerfix;

// Loads small texture files built in memory, draws quads through the bridge and checks what was
// recorded: triangles in GfxTris and, behind each, the description that gfx_texture_made returns.
// Triangles pile up, two to a quad, until gfx_record_reset, so the indexes depend on draw order.
// The seam test relies on Joins outliving that reset: links found while a tile is drawn serve its
// next drawing.
TEST_F(Bridge, ScrolledTextures)
{
    static TextureSet big;
    // 8-bit 256 x 257 (over 64 KiB) and 4-bit 8 x 4.
    std::vector<int32_t> at;
    // Widths count 16-bit units: 128 make 256 bytes a row, and 257 rows make 65,792 bytes, just
    // past 65,536.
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
    // The scrolled start, one 4-byte row past the texture's offset, is part of the id, so another
    // scroll position gives another id.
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
        // Tiles are 8 wide, so tile(0, 0) ends at x = 8 where tile(1, 8) begins, and both edges
        // run from y 0 to 4.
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
    // One multiply-and-add for each of four sides; only the first, the left, has a neighbour.
    // Mixing this into the key keeps the joined texture's id apart from the plain one's.
    uint64_t h = (((uint64_t)a * 0x10001u + 0) * 0x10001u + 0) * 0x10001u + 0;
    uint64_t key = (uint32_t)tiles.textures[1].texels | (uint64_t)pal << 32 | (uint64_t)b << 48;
    EXPECT_EQ(t->id, key ^ (h * 0x9E3779B97F4A7C15ull));
    EXPECT_EQ(t->neighbours[0].texels, tiles.file + tiles.textures[0].texels);
    EXPECT_EQ(t->neighbours[1].texels, nullptr);

    tile(2, 8); // a third, different tile on A's right edge
    EXPECT_EQ(Joins[a][1].image_id, 0xFFFF) << "no join for good";
    EXPECT_EQ(Joins[c][0].image_id, a);
    // In the new frame A and B meet alone again, which must not revive the join.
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
    // Against the mean of 448, red 2 counts as 512, off by 64, while red 1 is 256, off by 192.
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(draw_texture_plain(&set, 2, &col, &row), 0) << "no palette";
    EXPECT_EQ(draw_texture_plain(&set, 9, &col, &row), 0) << "no such texture";
}

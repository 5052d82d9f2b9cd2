// The renderer and its atlas: while it is up the texture makers are the atlas's, the texture
// settings are the atlas's, forgetting keeps the atlas, and a new atlas size brings a new GPU
// texture that the pictures sample correctly.
#include "gpu_fixture.h"
#include "render/textures/atlas.h"

namespace {

using gpufix::Gpu;
using gpufix::Picture;

TEST_F(Gpu, TheMakersAreTheAtlassWhileTheRendererIsUp)
{
    ASSERT_EQ(atlas_ready(), 1) << "gfx_init made the atlas";
    EXPECT_EQ(atlas_size(), 4096) << "upscale 1 without packs";
    static const uint8_t texels[8] = {1, 2, 3, 4, 5, 6, 7, 8}; // 4 x 4 at 4 bits
    static const uint16_t palette[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    TextureHandle a = gfx_texture(0x1111, texels, 4, 4, 4, palette);
    TextureHandle b = gfx_texture(0x2222, texels, 4, 4, 4, palette);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(atlas_texture_of(a), nullptr) << "an atlas handle";
    EXPECT_EQ(gfx_texture_made(a), nullptr) << "no recorded request behind it";
    EXPECT_EQ(a, b) << "the same texels under another id share one rectangle";
    EXPECT_EQ(gfx_texture_sharp(0x4444, texels, 4, 4, 4, palette)->point_sampled, 1);
    EXPECT_EQ(gfx_texture(0, texels, 2000, 4, 4, palette), nullptr) << "wider than 1024: none";
    const int32_t made = atlas_textures();
    gfx_forget_textures();
    EXPECT_EQ(atlas_textures(), made) << "forgetting keeps the atlas's textures";
    EXPECT_EQ(gfx_texture(0x3333, texels, 4, 4, 4, palette), a) << "found again by content";

    GfxConfig c = gpufix::config(30);
    c.smooth = 1;
    c.icons = 1;
    gfx_configure(&c);
    EXPECT_EQ(gfx_smooth(), 1);
    EXPECT_EQ(gfx_sharp_icons(), 1);
    EXPECT_EQ(atlas_textures(), 0) << "smoothing turned on empties the atlas";
}

// The 8 x 4 texture of the picture tests at upscale 4: the atlas becomes 8192 square and the
// renderer's texture with it, so the centre of game texel (i, r) shows atlas texel
// (4 i + 2, 4 r + 2) of the texture's interior, as the memory copy holds it.
TEST_F(Gpu, AtUpscale4TheAtlasAndItsTextureAre8192Square)
{
    GfxConfig c = gpufix::config(30);
    c.upscale = 4;
    gfx_configure(&c);
    ASSERT_EQ(atlas_size(), 8192) << "factor 4 takes the larger atlas";
    static TextureSet set;
    textureset_clear(&set);
    load(&set, layerfix::texture_file({{2, 4, 0}}, {16}));
    FacePrim prim = layerfix::prim_of(set, 0, 0x808080);
    uint32_t points[4] = {layerfix::point(0, 0), layerfix::point(70, 0), layerfix::point(0, 30),
                          layerfix::point(70, 30)};
    draw_face_quad(10, &prim, points);
    ASSERT_EQ(GfxNumTris, 2);
    const GfxTexture *t = atlas_texture_of(GfxTris[0].texture);
    ASSERT_NE(t, nullptr) << "made in the atlas";
    EXPECT_EQ(t->scale_key, 4);
    const int32_t x0 = (int32_t)(t->rect.u_offset * 8192.0f + 0.5f), y0 = (int32_t)(t->rect.v_offset * 8192.0f + 0.5f);
    Picture p = step_picture();
    for (int32_t r = 0; r < 3; r++)
        for (int32_t i = 0; i < 7; i++) {
            const uint32_t texel = atlas_pixels()[(size_t)(y0 + 4 * r + 2) * 8192 + (size_t)(x0 + 4 * i + 2)];
            const float gx = 10.0f * (float)i + 5.0f, gy = 10.0f * (float)r + 5.0f;
            for (int32_t ch = 0; ch < 3; ch++)
                EXPECT_NEAR(p.at(gx, gy, ch), (int32_t)(texel >> (8 * ch) & 0xFF), 1)
                    << "texel " << i << ", " << r << " channel " << ch << ": expected " << (texel >> (8 * ch) & 0xFF)
                    << ", got " << p.colour(gx, gy);
        }
}

} // namespace

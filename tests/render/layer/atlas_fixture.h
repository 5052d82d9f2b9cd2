// The atlas tests share this: an atlas of 4096 at factor 1 without smoothing, the texture packs
// put back afterwards, and readers of its texels.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/textures/atlas.h"
#include "render/textures/texpack.h"

namespace atlasfix {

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

} // namespace atlasfix

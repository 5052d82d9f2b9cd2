// The draw bridge's tests: set A uploaded into a clean bridge, and a vertex check.
#pragma once
#include "layer_fixture.h"
#include "render/layer/subobject.h"
#include "game/load/dbase.h"

namespace layerfix {

// Set A: texture 0 4-bit 8 x 4 (palette 0, 16 colours); texture 1 8-bit 8 x 2 (palette 1, 256
// colours); texture 2 4-bit 4 x 1 without a palette.
struct Bridge : Layer {
    void SetUp() override
    {
        Layer::SetUp();
        textureset_clear(&set);
        load(&set, texture_file({{2, 4, 0}, {4, 2, 3}, {1, 1, 0xFFFE}}, {16, 256}, &texels));
    }
    inline static TextureSet set; // owner slots lie within reach of the arena: static storage
    std::vector<int32_t> texels;
    uint64_t key_of(int32_t t, uint16_t image_id) const
    {
        return (uint32_t)texels[t] | (uint64_t)set.textures[t].palette_id << 32 | (uint64_t)image_id << 48;
    }
};

inline void expect_vertex(const GfxVertex &v, float x, float y, float z, float u, float vv, uint32_t colour,
                          const char *what)
{
    EXPECT_EQ(v.x, x) << what;
    EXPECT_EQ(v.y, y) << what;
    EXPECT_EQ(v.z, z) << what;
    EXPECT_EQ(v.u, u) << what;
    EXPECT_EQ(v.v, vv) << what;
    EXPECT_EQ(v.colour, colour) << what << ": expected " << std::hex << colour << ", got " << v.colour;
}

} // namespace layerfix


// The drawing layer's tests: a main heap of 8 MiB at arena byte 1 MiB, the 512 x 240 screen,
// every table of the bridge, the id tables and the renderer's recording emptied, and a small
// texture-file builder whose files are copied into main-heap blocks (as the loader delivers
// them) and made into uploaded sets.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/core/mal.h"
#include "game/shell/shell.h"
#include "render/draw.h"
#include "render/gfx_record.h"
#include "render/view.h"

namespace layerfix {

constexpr int32_t HeapAt = 1 << 20;
constexpr uint32_t HeapBytes = 8 << 20;

// One texture of a built file: width in 16-bit units, rows, flags word (bit 0 8-bit, CLUT << 1),
// group word and count; texels are filled with fill(k) for byte k when fill is set.
struct TexSpec {
    uint16_t w16, rows, flags;
    uint16_t group = 0;
    int32_t group_count = 0;
};

struct FileBuilder {
    std::vector<uint8_t> bytes;
    void put16(size_t at, uint16_t v) { memcpy(&bytes[at], &v, 2); }
    void put32(size_t at, int32_t v) { memcpy(&bytes[at], &v, 4); }
    size_t add(size_t n)
    {
        size_t at = bytes.size();
        bytes.resize(at + n, 0);
        return at;
    }
};

// A texture file: header, CLUT list (colours[c] colours each, colour k of palette c = c * 256 + k
// + 1, so none is 0), texture list (texel byte k of texture t = t * 16 + k, low 8 bits).
// Returns the offsets of each texture's texels in texel_at.
inline std::vector<uint8_t> texture_file(const std::vector<TexSpec> &tex, const std::vector<uint16_t> &colours,
                                         std::vector<int32_t> *texel_at = nullptr)
{
    FileBuilder f;
    f.add(0x20);
    f.put16(8, (uint16_t)tex.size());
    f.put16(10, (uint16_t)colours.size());
    size_t clut_list = f.bytes.size();
    f.put32(0x10, (int32_t)(clut_list - 0x10));
    for (size_t c = 0; c < colours.size(); c++) {
        size_t at = f.add(4 + 2 * colours[c]);
        f.put16(at, colours[c]);
        for (uint16_t k = 0; k < colours[c]; k++)
            f.put16(at + 4 + 2 * k, (uint16_t)(c * 256 + k + 1));
    }
    f.put32(0x0C, (int32_t)(f.bytes.size() - 0x0C));
    for (size_t t = 0; t < tex.size(); t++) {
        size_t at = f.add(20 + (size_t)tex[t].w16 * tex[t].rows * 2);
        f.put16(at, tex[t].w16);
        f.put16(at + 2, tex[t].rows);
        f.put32(at + 8, (int32_t)t);
        f.put16(at + 0x0C, tex[t].flags);
        f.put16(at + 0x0E, tex[t].group);
        f.put32(at + 0x10, tex[t].group_count);
        for (size_t k = 0; k < (size_t)tex[t].w16 * tex[t].rows * 2; k++)
            f.bytes[at + 20 + k] = (uint8_t)(t * 16 + k);
        if (texel_at)
            texel_at->push_back((int32_t)(at + 20));
    }
    return f.bytes;
}

struct Layer : testing::Test {
    void SetUp() override
    {
        FrameCount = 0;
        mal_init(&MainHeap, HeapArena + HeapAt, HeapBytes);
        ScreenRect = &vmode_512_ntsc;
        RenderState = {};
        RenderState.key_count_1 = 4095;
        draw_reset();
        textureset_ids_reset();
        gfx_record_reset();
    }
    void TearDown() override
    {
        for (TextureSet *s : sets)
            textureset_release(s);
        sets.clear();
        ScreenRect = nullptr;
        FrameCount = 0;
        RenderState = {};
        draw_reset();
        gfx_record_reset();
    }

    // The file copied into a main-heap block, built and uploaded into set.
    void load(TextureSet *set, const std::vector<uint8_t> &file)
    {
        uint8_t *block = (uint8_t *)mal_alloc((uint32_t)file.size(), &MainHeap);
        ASSERT_NE(block, nullptr);
        memcpy(block, file.data(), file.size());
        ASSERT_EQ(textureset_init(set, block, (uint32_t)file.size()), 1);
        texture_release_loading_mem(set);
        textureset_upload(set);
        sets.push_back(set);
    }

    std::vector<TextureSet *> sets;
};

// A FacePrim over texture t of set: its ids, corner uvs and the colours given.
inline FacePrim prim_of(const TextureSet &set, int32_t t, uint32_t colour = 0x808080)
{
    FacePrim p = {};
    const TextureRecord &r = set.textures[t];
    for (int k = 0; k < 4; k++) {
        p.colour[k] = colour;
        p.uv[k] = r.uv[k];
    }
    p.image_id = r.image_id;
    p.palette_id = r.palette_id;
    p.mode = -1;
    return p;
}

inline uint32_t point(int16_t x, int16_t y)
{
    return (uint16_t)x | (uint32_t)(uint16_t)y << 16;
}

inline ProjectedPoint projected(float x, float y, float depth)
{
    ProjectedPoint p = {};
    p.float_x = x;
    p.float_y = y;
    p.float_depth = depth;
    return p;
}

} // namespace layerfix

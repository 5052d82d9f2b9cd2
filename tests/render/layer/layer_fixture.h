// The drawing layer's tests share this.
//
// Layer: a main heap of 8 MiB at arena byte 1 MiB, the 512 x 240 screen, every table of the
// bridge, the id tables and the renderer's recording emptied, and a small texture-file builder
// whose files are copied into main-heap blocks (as the loader delivers them) and made into
// uploaded sets.
//
// Drawing (on top of Layer): the primitive pools laid out, a camera looking along +z from 1000
// units away (angles 0, projection 320), a full 640 x 480 view with keys 100 to 2147, the test
// data's drawable model in a heap block with one uploaded 8 x 4 texture, and Drawn: what the
// bridge handed the renderer (GfxTris), one entry per primitive. The renderer is taken to step
// between game steps, so back-facing triangles reach it too (it culls them per picture).
//
// With that camera cam_build_view gives the view matrix rows scaled by the projection scales
// for a 512 x 240 window: x by 3 * 4096 / 4 * 512 / 480 = 3276 / 4096, y by 240 * 4096 / 480
// = 2048 / 4096, and the translation (0, 0, 1000). The centre is (256, 120). A model point
// (x, y, 0) of a piece at the origin projects to view (x * 3276 >> 12, y * 2048 >> 12, 1000):
// for x = 100: 79, x = -100: -80, y = +-100: +-50; screen x = 320 * vx / 1000 + 256, so
// 281.28 and 230.4; screen y = 320 * vy / 1000 + 120 = 136 and 104. Each corner's depth is
// 1000, so a triangle's points_order is 3000 * 341 >> 12 = 249 and its key (0 + 249) / 2 + 100
// = 224.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/camera/camera.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "game/shell/shell.h"
#include "render/layer/draw.h"
#include "render/gpu/gfx_record.h"
#include "render/layer/mapscene.h"
#include "render/layer/model.h"
#include "render/layer/prims.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"
#include "render/layer/xform.h"
#include "tools/testdata/testdata.h"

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

// ---- Drawing: models, scenes, items and views through the real bridge ----

// One primitive as it reached the renderer: a model face is one recorded triangle, every quad
// two (recorded as corners 1-3-2 and 0-1-2; the corners come back in quad order).
enum ShownKind : int32_t {
    DRAW_MESH_TRI,       // a textured model face
    DRAW_MESH_TRI_PLAIN, // an untextured model face
    DRAW_QUAD,           // a textured quad (sprites, mesh quads)
    DRAW_PLAIN_QUAD,     // an untextured quad (screen items, a view's clear)
};

struct DrawnPrim {
    int32_t kind;
    int32_t key;
    int32_t face;           // mesh faces: the face number
    int32_t front, back;    // mesh faces: front sign and back-facing flag
    float x[4], y[4], z[4]; // corners (faces: three)
    float u[4], v[4];
    uint32_t colour[4];
    int32_t mode;
    uint64_t owner;         // the owner id in force
    int32_t clip;
    TextureHandle texture;
};

// The owner id the bridge gives a sub-object.
inline uint64_t owner_id(const SubObject *sub)
{
    return (uint64_t)(uintptr_t)sub ^ ((uint64_t)(uintptr_t)sub->model * 0x9E3779B97F4A7C15ull);
}

// A live view of the renderer's recording of the step, one entry per primitive.
struct Recording {
    std::vector<DrawnPrim> all() const
    {
        std::vector<DrawnPrim> out;
        for (int32_t i = 0; i < GfxNumTris; i++) {
            const GfxTri &t = GfxTris[i];
            DrawnPrim p = {};
            p.key = t.key;
            p.mode = t.mode;
            p.owner = t.mark_owner;
            p.clip = t.clip;
            p.texture = t.texture;
            const GfxVertex *c[4] = {&t.v[0], &t.v[1], &t.v[2], nullptr};
            if (t.face) {
                p.kind = t.texture ? DRAW_MESH_TRI : DRAW_MESH_TRI_PLAIN;
                p.face = t.mark_face;
                p.front = t.facing;
                p.back = t.hidden;
            } else {
                if (i + 1 >= GfxNumTris)
                    break;
                const GfxTri &second = GfxTris[++i]; // corners 0, 1, 2; the first held 1, 3, 2
                c[0] = &second.v[0];
                c[1] = &second.v[1];
                c[2] = &second.v[2];
                c[3] = &t.v[1];
                p.kind = t.texture ? DRAW_QUAD : DRAW_PLAIN_QUAD;
            }
            for (int k = 0; k < 4 && c[k]; k++) {
                p.x[k] = c[k]->x;
                p.y[k] = c[k]->y;
                p.z[k] = c[k]->z;
                p.u[k] = c[k]->u;
                p.v[k] = c[k]->v;
                p.colour[k] = c[k]->colour;
            }
            out.push_back(p);
        }
        return out;
    }
    size_t size() const { return all().size(); }
    bool empty() const { return GfxNumTris == 0; }
    DrawnPrim operator[](size_t i) const { return all().at(i); }
    void clear() const { GfxNumTris = 0; }
};
inline const Recording Drawn;

struct Drawing : Layer {
    ScreenRecord screen = {0, 0, 512, 240, {0, 256, 512, 240}};
    CameraRecord camera;
    Viewport view;
    inline static DbaseEntry entry; // its texture set's owner slots lie within reach of the arena
    EngineRecord engine;
    SubObject sub;
    uint8_t *model = nullptr;

    void SetUp() override
    {
        Layer::SetUp();
        maths_init();
        prims_init(&DefaultLevelConfig);
        GfxSettings.stepping = 1;
        ScreenRect = &screen;
        cam_init(&camera);
        camera.distance = 1000;
        memset(&view, 0, sizeof view);
        view.clip_x1 = view.view_x1 = 640;
        view.clip_y1 = view.view_y1 = 480;
        view.centre_x = 320;
        view.centre_y = 240;
        view.ot_start = 100;
        view.ot_length = 2048;
        memset((void *)&entry, 0, sizeof entry);
        model = load_block(td_draw_model_bytes(),
                           [](uint8_t *b, int32_t n) { return td_draw_model_write(b, n, TdDrawSound); });
        entry.model = model;
        load(&entry.textures, texture_file({{2, 4, 0}}, {16})); // texture 0: what the model's words name
        memset(&engine, 0, sizeof engine);
        engine.flags = ENG_VISIBLE;
        engine.rs.scale = {4096, 4096, 4096};
        engine.rs.order = ROT_XYZ;
        engine.rs.dirty = 1;
        engine.render = eng_render_subs;
        memset((void *)&sub, 0, sizeof sub);
        sub.flags = SUB_VISIBLE;
        sub.rs.order = ROT_NONE;
        sub.draw = draw_object;
        sub.model = &entry;
        sub.frame = 0x2001;
        engine.first_sub = engine.last_sub = &sub;
        engine.sub_count = 1;
        MapScene = nullptr;
        MapSceneRot = {0, 0, 0, 0};
    }
    void TearDown() override
    {
        MapScene = nullptr;
        RenderState.camera = nullptr;
        RenderState.view = nullptr;
        Layer::TearDown();
        prims_forget();
        MalGiveBackRoom = nullptr;
    }

    template <class Write> uint8_t *load_block(int32_t bytes, Write write)
    {
        uint8_t *b = (uint8_t *)mal_alloc((uint32_t)bytes, &MainHeap);
        EXPECT_NE(b, nullptr);
        EXPECT_EQ(write(b, bytes), bytes) << "the test data was not written";
        return b;
    }
    // The view selected, the record of its clear dropped.
    void select()
    {
        gfx_set_viewport(&view, &camera);
        Drawn.clear();
    }
    std::vector<DrawnPrim> of_kind(int32_t kind) const
    {
        std::vector<DrawnPrim> out;
        for (const DrawnPrim &p : Drawn.all())
            if (p.kind == kind)
                out.push_back(p);
        return out;
    }
};

} // namespace layerfix

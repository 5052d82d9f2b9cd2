// The drawing-layer tests share this: a main heap, a 512 x 240 game screen, a camera looking
// along +z from 1000 units away (angles 0, projection 320), a full 640 x 480 view with keys
// 100 to 2147, the test data's drawable model in a heap block, and a record of every
// primitive that reaches the draw bridge.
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
#include "render/draw_calls.h"
#include "render/mapscene.h"
#include "render/model.h"
#include "render/subpool.h"
#include "render/view.h"
#include "render/xform.h"
#include "tools/testdata/testdata.h"

namespace layerfix {

inline std::vector<DrawnPrim> Drawn;

inline uint8_t *const HeapBase = HeapArena + (8 << 20);
constexpr uint32_t HeapBytes = 4 << 20;

struct Layer : testing::Test {
    ScreenRecord screen = {0, 0, 512, 240, {0, 256, 512, 240}};
    CameraRecord camera;
    Viewport view;
    DbaseEntry entry;
    EngineRecord engine;
    SubObject sub;
    uint8_t *model = nullptr;

    void SetUp() override
    {
        maths_init();
        mal_init(&MainHeap, HeapBase, HeapBytes);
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
        memset(&entry, 0, sizeof entry);
        model = load(td_draw_model_bytes(), [](uint8_t *b, int32_t n) { return td_draw_model_write(b, n, TdDrawSound); });
        entry.model = model;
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
        Drawn.clear();
        DrawRecord = [](const DrawnPrim &p) { Drawn.push_back(p); };
        MapScene = nullptr;
        MapSceneRot = {0, 0, 0, 0};
    }
    void TearDown() override
    {
        DrawRecord = nullptr;
        MapScene = nullptr;
        ScreenRect = nullptr;
        RenderState.camera = nullptr;
        RenderState.view = nullptr;
    }

    template <class Write> uint8_t *load(int32_t bytes, Write write)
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
        for (const DrawnPrim &p : Drawn)
            if (p.kind == kind)
                out.push_back(p);
        return out;
    }
};

} // namespace layerfix

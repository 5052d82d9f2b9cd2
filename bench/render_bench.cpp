// One frame's drawing of a test level's objects: the map scene's pieces and 64 engines each
// showing the test data's drawable model, through the view, the culling, the primitive pools,
// the strips and the draw bridge, each frame ended as the game's flip ends it. Counted in
// triangles handed to the renderer a second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/camera/camera.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "game/shell/shell.h"
#include "render/layer/draw.h"
#include "render/gpu/gfx_record.h"
#include "render/layer/mapscene.h"
#include "render/layer/prims.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"
#include "tools/testdata/testdata.h"

namespace {

int64_t Prims;

void BM_DrawLevelObjects(benchmark::State &state)
{
    maths_init();
    mal_init(&MainHeap, HeapArena + (8 << 20), 4 << 20);
    ScreenRecord screen = {0, 0, 512, 240, {0, 256, 512, 240}};
    ScreenRect = &screen;
    CameraRecord camera;
    cam_init(&camera);
    camera.distance = 3000;
    Viewport view{};
    view.clip_x1 = view.view_x1 = 640;
    view.clip_y1 = view.view_y1 = 480;
    view.centre_x = 320, view.centre_y = 240;
    view.ot_length = 4096;

    prims_init(&DefaultLevelConfig);
    // The entries' texture sets: their owner slots in static storage, within reach of the arena.
    static DbaseEntry entry, scene_entry;
    entry = {};
    scene_entry = {};
    static std::vector<uint8_t> file(1 << 16);
    const int32_t file_bytes = td_texture_write(file.data(), (int32_t)file.size(), 0, 0);
    for (DbaseEntry *e : {&entry, &scene_entry}) {
        uint8_t *block = (uint8_t *)mal_alloc((uint32_t)file_bytes, &MainHeap);
        memcpy(block, file.data(), (size_t)file_bytes);
        textureset_init(&e->textures, block, (uint32_t)file_bytes);
        texture_release_loading_mem(&e->textures);
        textureset_upload(&e->textures);
    }
    uint8_t *model = (uint8_t *)mal_alloc((uint32_t)td_draw_model_bytes(), &MainHeap);
    td_draw_model_write(model, td_draw_model_bytes(), TdDrawSound);
    entry.model = model;
    uint8_t *map = (uint8_t *)mal_alloc((uint32_t)td_scene_bytes(), &MainHeap);
    td_scene_write(map, td_scene_bytes(), TdSceneSound);
    scene_entry.model = map;
    MapSceneRecord scene{};
    mapscene_load(&scene, &scene_entry);

    constexpr int32_t Engines = 64;
    static EngineRecord engines[Engines];
    static SubObject subs[Engines];
    for (int32_t i = 0; i < Engines; i++) {
        EngineRecord &e = engines[i];
        memset(&e, 0, sizeof e);
        e.flags = ENG_VISIBLE;
        e.position = {(i % 8 - 4) * 300, (i / 8 - 4) * 200, 0};
        e.rs.scale = {4096, 4096, 4096};
        e.rs.angles.y = (int16_t)(i * 64);
        e.rs.dirty = 1;
        subs_init_array(&e, 1, &subs[i]);
        subs[i].draw = draw_object;
        subs[i].flags = SUB_VISIBLE;
        subs[i].rs.order = ROT_NONE;
        subs[i].model = &entry;
        subs[i].frame = (uint16_t)(0x2001 + i % 2);
    }
    Prims = 0;
    gfx_record_reset();
    GfxSettings.stepping = 1; // back faces go to the renderer too, as when it steps
    for (auto _ : state) {
        gfx_set_viewport(&view, &camera);
        draw_map_scene(&scene);
        for (EngineRecord &e : engines)
            eng_render_subs(&e);
        Prims += GfxNumTris;
        draw_end_frame();
        FrameCount++;
        prims_update();
    }
    state.counters["prims/s"] = benchmark::Counter((double)Prims, benchmark::Counter::kIsRate);
    for (DbaseEntry *e : {&entry, &scene_entry})
        textureset_release(&e->textures);
    gfx_record_reset();
    prims_forget();
    MalGiveBackRoom = nullptr;
    FrameCount = 0;
    ScreenRect = nullptr;
    RenderState.camera = nullptr;
    RenderState.view = nullptr;
    MapScene = nullptr;
}
BENCHMARK(BM_DrawLevelObjects);

} // namespace

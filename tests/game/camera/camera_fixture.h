// The camera tests share this: a fresh main camera with projection 512, path records for a test
// scene, heroes placed through their model engines (each engine also the first of an object on
// the camera list, with the heroes' framing), and a trace of the stand-ins' calls.
//
// Expected values are worked out by hand in the tests' comments; W(d) and H(d) are the
// picture's half width and height at depth d, (320d + 0x3C0000) / p and (240d + 0x2D0000) / p,
// truncated, with p the projection.
//
// The heroes' scene that several tests use: camera at the origin, angles 0, projection 512;
// heroes facing yaw 0 (sine 0, cosine 4096), so their lead is dx = 0, dz = -(4096 * 1024) >> 12
// = -1024: x extents 512 and 512, depth extents 1024 / 2 = 512 toward the eye and 512 / 2 = 256
// away, height 1280. Heroes at (-1500, 0, 0) and (1500, 0, 0):
//   depths -512 and 256: W = 7360, 7840; H = 5520, 5880 (all exact).
//   left: -2012 + 7360 = 5348 at -512; right: 2012 - 7360 at -512; bottom -1280 + 5520 at -512;
//   top 1280 - 5520 at -512.
//   across: e = 4024 >> 4 = 251, t = 251 * 768 * 256 / 737280 = 66.9 -> 66:
//     x = -2012 + (7680 * 66 >> 8) = -2012 + 1980 = -32, depth = -512 - 3168 = -3680.
//   up: e = 2560 >> 4 = 160, t = 160 * 768 * 256 / 552960 = 56.9 -> 56:
//     y = -1280 + (5760 * 56 >> 8) = -1280 + 1260 = -20, depth = -512 - 2688 = -3200.
//   So dx = 0 - -32 = 32, dy = 20, dz = 0 - -3680 = 3680.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/camera/camera.h"
#include "game/shell/combo.h"
#include "render/engine.h"
#include "game/shell/gameinfo.h"
#include "game/hero/hero.h"
#include "game/objects/naslist.h"
#include "game/core/maths.h"
#include "game/level/retry.h"
#include "game/shell/shell.h"
#include "game/load/dbase.h"
#include "render/layer/mapscene.h"
#include "render/layer/view.h"

namespace camfix {

inline std::vector<std::string> Calls;

// A path record: id at 12, first point at 0x30, second at 0x4C (x, y, z, fourth word).
struct PathRecord {
    alignas(4) uint8_t bytes[0x60];
    void word(uint32_t at, int32_t v) { memcpy(bytes + at, &v, sizeof v); }
    PathRecord(int32_t id, LongVector first, int32_t first_w, LongVector second, int32_t second_w)
    {
        memset(bytes, 0, sizeof bytes);
        word(12, id);
        word(0x30, first.x), word(0x34, first.y), word(0x38, first.z), word(0x3C, first_w);
        word(0x4C, second.x), word(0x50, second.y), word(0x54, second.z), word(0x58, second_w);
    }
};

struct CameraTest : testing::Test {
    EngineRecord engines[4];
    alignas(4) uint8_t scene_block[4 + 4 * 4 + 4 * sizeof(PathRecord)];
    DbaseEntry scene_entry;
    NasObject framed[4];
    MapSceneRecord scene;

    void SetUp() override
    {
        maths_init();
        cam_init(&MainCamera);
        MainCamera.projection = 512;
        CameraMode = 0;
        camera_frame_list_size = 0;
        memset(Heroes, 0, sizeof Heroes);
        memset(engines, 0, sizeof engines);
        memset((void *)framed, 0, sizeof framed);
        HeadOfCameras = nullptr;
        memset(&scene, 0, sizeof scene);
        MapScene = nullptr;
        GameInfoState.LevelNumber = 1;
        GameInfoState.ExitFlags = 0;
        GameInfoState.GameKind = 0x14;
        GameViewport.centre_y = 0;
        GameFrameCount = 0;
        VideoMode = 0;
        screen_aspect[0] = 4;
        screen_aspect[1] = 3;
        Calls.clear();
        CallTrace = [](const char *name) { Calls.push_back(name); };
    }
    void TearDown() override
    {
        CallTrace = nullptr;
        MapScene = nullptr;
        memset(Heroes, 0, sizeof Heroes);
        HeadOfCameras = nullptr;
        cam_init(&MainCamera);
        CameraMode = 0;
        cam_ramp_override(nullptr, 0);
    }
    // Hero h's model engine at a place, facing along yaw.
    void hero(int32_t h, LongVector at, int16_t yaw = 0)
    {
        engines[h].position = at;
        engines[h].rs.angles.y = yaw;
        EngineRecord *e = &engines[h];
        Heroes[h].model_engine = e;
        NasObject *o = &framed[h];
        if (!o->first_engine) {
            o->first_engine = e;
            o->frame_mark = -1;
            o->frame_half_width = 512;
            o->frame_height = 1280;
            o->frame_lead = 1024;
            AddCamera(o);
        }
    }
    // The scene's paths table as a scene's model holds it: the count, one offset a path (from
    // its own word), then the records.
    void paths(std::initializer_list<PathRecord *> list)
    {
        memset(scene_block, 0, sizeof scene_block);
        int32_t n = 0, at = 4 + 4 * 4;
        for (PathRecord *p : list) {
            memcpy(scene_block + at, p->bytes, sizeof p->bytes);
            int32_t off = at - (4 + 4 * n);
            memcpy(scene_block + 4 + 4 * n, &off, 4);
            at += (int32_t)sizeof p->bytes;
            n++;
        }
        memcpy(scene_block, &n, 4);
        memset(&scene_entry, 0, sizeof scene_entry);
        scene.entry = &scene_entry;
        scene.paths = scene_block;
        scene.path_count = n;
        scene.span = {scene_block, (uint32_t)sizeof scene_block};
        MapScene = &scene;
    }
};

inline void expect_point(const CameraFramePoint &p, int32_t x, int32_t y, int32_t depth, const char *what)
{
    EXPECT_EQ(p.x, x) << what << " x";
    EXPECT_EQ(p.y, y) << what << " y";
    EXPECT_EQ(p.depth, depth) << what << " depth";
}

} // namespace camfix

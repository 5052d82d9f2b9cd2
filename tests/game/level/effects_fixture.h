// The effects tests' small level: a 1 MiB main heap at arena byte 20 MiB with a sub-object
// pool, an extension heap and an object pool of 4 heroes + 12 slots, the engine's own type
// table, seeds 0x1234 / 0x5678, and a cleared game state. The heroes are plain records whose
// fields are written at their places in the hero record (model engine at byte 8, shadow
// engine 24, motion record 48, action 88, character 90, status 94, health 98, flash timer
// 112, stun strength 114, stun timer 116, hold timer 118) and of the hero's motion record
// (push speed 28, direction 32, push direction 34, facing target 36, move mode 40, x velocity
// 44, x target 48, z velocity 76, z target 80). Each hero has a model engine (HeroEngine) and
// a motion record (HeroMotions) of static storage, and character 1.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "game/objects/collide.h"
#include "game/load/dbase.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "game/hero/hero.h"
#include "game/level/levelfx.h"
#include "game/level/level.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/level/retry.h"
#include "render/layer/mapscene.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/level/level_fixture.h"

namespace fxtest {

template <typename T> inline void put(void *record, int32_t at, T v) { std::memcpy((uint8_t *)record + at, &v, sizeof v); }
template <typename T> inline T get(const void *record, int32_t at)
{
    T v;
    std::memcpy(&v, (const uint8_t *)record + at, sizeof v);
    return v;
}

// Records reached through the hero records live in static storage.
inline EngineRecord HeroEngine[4];
inline ::HeroMotion HeroMotions[4];
inline DbaseEntry Entry;
inline MapSceneRecord Scene;

struct Effects : testing::Test {
    GameInfo kept_game = {};

    static void SetUpTestSuite() { maths_init(); }

    void SetUp() override
    {
        kept_game = GameInfoState;
        ASSERT_NO_FATAL_FAILURE(lay_small_level({.heap_at = 20 << 20, .heap_bytes = 1 << 20, .subs = 64,
                                                 .ext_size = 6000, .first = 4, .slots = 16,
                                                 .table = EngineASTTable, .rows = AST_TABLE_ROWS}));
        SetRandomSeed(0x1234, 0x5678);
        GameInfoState = {};
        GameFrameCount = 0;
        std::memset(Heroes, 0, sizeof Heroes);
        std::memset(ArenaGrid, 0, sizeof ArenaGrid);
        std::memset(HeroEngine, 0, sizeof HeroEngine);
        std::memset((void *)HeroMotions, 0, sizeof HeroMotions);
        HeroesAllOut = 0;
        HitHooks = {};
        LevelSpecs.GetContour = nullptr;
        SfxLastAsked = -1;
        Entry = {};
        Scene = {};
        MapScene = nullptr;
        for (int h = 0; h < 4; h++) {
            Heroes[h].model_engine = &HeroEngine[h];
            Heroes[h].motion = &HeroMotions[h];
            Heroes[h].character = 1;
        }
    }
    void TearDown() override
    {
        EXPECT_EQ(ext_heap_check(), 1);
        EXPECT_EQ(mal_check(&MainHeap), 1);
        MapScene = nullptr;
        World_floor_level = 0;
        GameInfoState = kept_game;
        std::memset(Heroes, 0, sizeof Heroes);
        HitHooks = {};
        HeroesAllOut = 0;
    }

    static NasObject *make(uint32_t type, int32_t x = 0, int32_t y = 0, int32_t z = 0)
    {
        return CreateNAS(x, y, z, type, NAS_CREATE_DEFAULT);
    }
    static void place_hero(int h, int32_t x, int32_t y, int32_t z) { HeroEngine[h].position = {x, y, z}; }
    static int16_t health(int h) { return Heroes[h].health; }
    static uint8_t *model_block(uint32_t bytes)
    {
        uint8_t *m = (uint8_t *)mal_alloc(bytes, &MainHeap);
        EXPECT_NE(m, nullptr);
        return m;
    }
};

} // namespace fxtest

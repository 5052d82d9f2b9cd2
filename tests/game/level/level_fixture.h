// The object tests' small level, laid the way a level's start lays it:
//   lay_level_objects (subs, ext_size, first, slots)   object defaults, a pool of subs
//                       sub-objects, an extension heap (InitNasHeap(ext_size)), an object pool
//                       of slots slots whose free ones start at first, cleared, empty lists
//   lay_small_level (level)   a main heap of heap_bytes at arena byte heap_at, the objects as
//                       above, and the type table
// Both stop at the first failed step with a fatal failure: call them inside
// ASSERT_NO_FATAL_FAILURE where what follows needs the level.
#pragma once
#include <gtest/gtest.h>

#include "game/core/mal.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "render/layer/subpool.h"

struct SmallLevel {
    int32_t heap_at;     // arena byte of the main heap
    uint32_t heap_bytes;
    int32_t subs;        // sub-objects in the pool
    int32_t ext_size;    // InitNasHeap's size (the heap is twice that in bytes)
    uint16_t first;      // FirstNas: the heroes' and reserved slots come before it
    uint16_t slots;      // the whole object pool
    const AstEntry *table;
    int32_t rows;
};

inline void lay_level_objects(int32_t subs, int32_t ext_size, uint16_t first, uint16_t slots)
{
    SetNasDefaults();
    subpool_init(subs);
    ASSERT_NE(InitNasHeap(ext_size), nullptr);
    FirstNas = first;
    NasPoolUsed = NasPoolSlots = slots;
    ASSERT_EQ(nas_pool_alloc(), 1);
    ClearAllNasPool();
    ResetNasLists();
}

inline void lay_small_level(const SmallLevel &level)
{
    mal_init(&MainHeap, HeapArena + level.heap_at, level.heap_bytes);
    ASSERT_NO_FATAL_FAILURE(lay_level_objects(level.subs, level.ext_size, level.first, level.slots));
    ASTTable = level.table;
    ASTCount = level.rows;
}

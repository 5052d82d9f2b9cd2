// A small level for the object tests: a 1 MiB main heap at arena byte 1 MiB, the templates,
// a sub-object pool, an extension heap, a pool of 4 heroes + Reserved reserved slots + Slots
// free slots, and a made-up type table:
//   row 0  type 1      (never used for an object)
//   row 1  type 0      NullProc
//   row 2  0x0210      counts its init calls
//   row 3  0x0211      its init kills the object
//   row 4  0x0212      its init adds an object data record and makes it the data extension
//   row 5  0x0213      its init sets NAS_REINIT_ON_KILL and counts its calls
//   row 6  0x0214      as 0x0213, and its init at the kill kills the object itself
//   row 7  0x0215      as 0x0213, and its init at the kill kills the object after it
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/objects/collide.h"
#include "game/hero/hero.h"
#include "game/core/mal.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "render/layer/subpool.h"

#include "game/level/level_fixture.h"

namespace nasfix {

constexpr int32_t HeapAt = 1 << 20;
constexpr uint32_t HeapBytes = 1 << 20;
constexpr int32_t Reserved = 2;  // slots 4 and 5
constexpr int32_t Slots = 8;     // slots 6 to 13
constexpr int32_t SubCount = 64;
constexpr int32_t ExtSize = 2000; // 4000 bytes of extension heap

enum : uint32_t {
    T_COUNT = 0x0210,
    T_SUICIDE = 0x0211,
    T_DATA = 0x0212,
    T_REINIT = 0x0213,
    T_REINIT_SELF = 0x0214,
    T_END_NEXT = 0x0215,
};

inline int32_t Inits;

inline void count_init(NasObject *) { Inits++; }
inline void count_update(NasObject *) {}
inline void suicide_init(NasObject *o) { KillNAS(o); }
inline void data_init(NasObject *o) { o->data_ext = AddObject(o); }
inline void reinit_init(NasObject *o)
{
    Inits++;
    o->flags |= NAS_REINIT_ON_KILL;
}
inline void reinit_self_init(NasObject *o)
{
    Inits++;
    if (o->flags & NAS_REINIT_ON_KILL)
        KillNAS(o);
    o->flags |= NAS_REINIT_ON_KILL;
}
inline void end_next_init(NasObject *o)
{
    if ((o->flags & NAS_REINIT_ON_KILL) && o->active_next)
        KillNAS(o->active_next);
    o->flags |= NAS_REINIT_ON_KILL;
}

inline const AstEntry TestTable[] = {
    {0x0001, count_init, count_update},     {0x0000, NullProc, NullProc},
    {T_COUNT, count_init, count_update},     {T_SUICIDE, suicide_init, NullProc},
    {T_DATA, data_init, NullProc},           {T_REINIT, reinit_init, NullProc},
    {T_REINIT_SELF, reinit_self_init, NullProc}, {T_END_NEXT, end_next_init, NullProc},
};

inline int32_t slot_of(const NasObject *o) { return (int32_t)(o - NasPool); }

// The active list as slot numbers, head to tail (stops after the pool's size).
inline std::vector<int32_t> active_slots()
{
    std::vector<int32_t> v;
    for (NasObject *o = NASActiveHead; o && (int32_t)v.size() <= NasPoolUsed; o = o->active_next)
        v.push_back(slot_of(o));
    return v;
}

inline std::vector<int32_t> free_slots()
{
    std::vector<int32_t> v;
    for (NasObject *o = NASFreeList; o && (int32_t)v.size() <= NasPoolUsed; o = o->active_next)
        v.push_back(slot_of(o));
    return v;
}

inline void *held_by(int h)
{
    return Heroes[h].held_object;
}

inline void hold(int h, void *p)
{
    Heroes[h].held_object = p;
}

struct NasTest : testing::Test {
    int32_t free_blocks0 = 0, free_bytes0 = 0;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(lay_small_level({.heap_at = HeapAt, .heap_bytes = HeapBytes, .subs = SubCount,
                                                 .ext_size = ExtSize, .first = 4 + Reserved,
                                                 .slots = 4 + Reserved + Slots, .table = TestTable,
                                                 .rows = (int32_t)(sizeof TestTable / sizeof TestTable[0])}));
        std::memset(Heroes, 0, sizeof Heroes);
        Inits = 0;
        free_blocks0 = ext_heap_count_free(&free_bytes0);
    }
    void TearDown() override
    {
        EXPECT_EQ(ext_heap_check(), 1) << "extension heap tiling or free list broken";
        EXPECT_EQ(mal_check(&MainHeap), 1);
        ASTTable = EngineASTTable;
        ASTCount = AST_TABLE_ROWS;
    }
    static NasObject *make(uint32_t type = T_COUNT, int32_t x = 0, int32_t y = 0, int32_t z = 0)
    {
        return CreateNAS(x, y, z, type, NAS_CREATE_DEFAULT);
    }
};

} // namespace nasfix

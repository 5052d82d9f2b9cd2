// The load queue's tests share this: static owner slots, a full main heap, the loader idle
// (as after start-up's pause) over the project's test archive, and spare table rows that the
// group cases lay out by hand and that are put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "game/load/loader.h"
#include "game/core/mal.h"
#include "game/shell/shell.h"
#include "pc/host/platform.h"
#include "tools/testdata/testdata.h"

namespace loadfix {

// Owner slots must be within a 32-bit offset of the arena: static storage is.
inline void *Slot64[64];
inline int32_t Slot32[64];
inline int Calls;

// Index of the first of the last TdEdgeBytes bytes of an entry that differs from the test
// archive's content, -1 when all match.
inline int tail_mismatch(const void *data, int32_t entry)
{
    const uint8_t *p = (const uint8_t *)data;
    int32_t size = DatIndex[entry].size;
    for (int32_t i = size - TdEdgeBytes; i < size; i++)
        if (p[i] != td_byte(entry, i))
            return i;
    return -1;
}

inline int free_nodes()
{
    int n = 0;
    for (LoadNode *p = LoadNodeFree; p; p = p->next)
        n++;
    return n;
}

inline int queued()
{
    int n = 0;
    for (LoadNode *p = LoaderState.queue.head; p; p = p->next)
        n++;
    return n;
}

inline void count_call(void *, void *) { Calls++; }

struct LoaderTest : testing::Test {
    DatEntry saved[8];
    static constexpr int Spare = 2000; // spare table rows the group cases lay out by hand

    void SetUp() override
    {
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        FrameCount = 0;
        memset(Slot64, 0, sizeof Slot64);
        memset(Slot32, 0, sizeof Slot32);
        Calls = 0;
        memcpy(saved, &DatIndex[Spare], sizeof saved);
        mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
        init_file();
        LoaderState.wait = 0; // idle, as after start-up's pause
    }
    void TearDown() override
    {
        loader_drain();
        memcpy(&DatIndex[Spare], saved, sizeof saved);
        EXPECT_EQ(mal_check(&MainHeap), 1) << "tiling or free list broken";
    }
};

// Spare rows laid out as a group: sizes at sector distances from sector 30000.
inline FileGroup lay_group(int first, std::initializer_list<DatEntry> rows, int32_t total)
{
    int i = first;
    for (const DatEntry &r : rows)
        DatIndex[i++] = {30000 + r.sector, r.size};
    return FileGroup{first, (int32_t)rows.size(), total};
}

} // namespace loadfix

// The asset database tests' shared set-up: the test archive, the whole main heap, a fresh
// queue and database per case, and helpers that read what an entry holds.
//
// The test archive's models and texture files are made by tools/testdata/models.cpp from their
// row numbers. Entry 1 is texture row 0 (14192 bytes: 108 textures, 3 palettes) and model row 1
// (129834 bytes), character 1's hero model: its twelve mesh-animation rows are the hero rows
// (BREATHE 22 frames, MEDIUM 22, HOLD 12, JUMP 8, FALL 6, LAND 6, HIT 8, DIE 20, WIN 24, LOSE 10,
// ATTACK 12, TAUNT_A 56), each chunk from 2048 on whole sectors of its own: 16 bytes per frame
// after one word, then a point list of 52 bytes per frame (two points, two boxes); rows 0..10
// take one sector each, row 11 two (4 + 68 * 56 bytes). The resident part ends before byte
// 2048. Other models have the ten rows of TdAnimNames. Expected bytes are taken from td_fill,
// the archive's own content.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/core/bytes.h"
#include "game/core/mal.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"
#include "render/layer/prims.h"
#include "tools/testdata/testdata.h"

namespace dbfix {

inline DbaseEntry *const E1 = &HeroModelBank[1];
constexpr int32_t Row1 = 1;        // entry 1's model row
constexpr int32_t Resident1 = 1236; // its resident part (worked out in TexturesFirstReadsTheCompanionLength)
constexpr int32_t Rows1 = 512;     // where its animation rows start: links are written from there
constexpr int32_t Anims1 = 12;     // its mesh-animation rows
inline void *Filler;               // a test block's owner slot (static: within the arena's reach)

// A load callback that only frees what it gets.
inline void ignore(void *data, void *) { mal_free(data, &MainHeap); }

inline std::vector<uint8_t> file_of(int32_t row)
{
    std::vector<uint8_t> v((size_t)DatIndex[row].size);
    td_fill(v.data(), row, DatIndex[row].size);
    return v;
}

inline int32_t get32(const void *p) { return read_i32((const uint8_t *)p); }

inline MeshAnimRow *rows_of(DbaseEntry *e) { return (MeshAnimRow *)(e->model + 68 + get32(e->model + 68)); }

inline ChunkRow *chunk_rows_of(DbaseEntry *e) { return (ChunkRow *)(e->model + 60 + get32(e->model + 60) + 4); }

inline SmallNode *node_of(const MeshAnimRow &r) { return r.node ? (SmallNode *)heap_pointer(r.node) : nullptr; }

// Blocks whose owner is the given slot.
inline int owned_by(const void *slot)
{
    int n = 0;
    for (MalBlock *b = MainHeap.first; b != MainHeap.end; b = mal_next_block(b))
        if (b->owner == heap_offset(slot))
            n++;
    return n;
}

inline int32_t free_bytes()
{
    mal_count_free(&MainHeap);
    return MalFreeBytes;
}

// Expected mesh animation i of a model row: its bytes in the archive.
inline void expect_chunk(const void *chunk, int32_t row, int32_t i, const std::vector<uint8_t> &file)
{
    ASSERT_NE(chunk, nullptr) << "animation " << i << " not loaded";
    int32_t frames = td_anim_frames(row, i);
    int32_t start = td_anim_start(row, i), length = 4 + (16 + (td_hero_model(row) ? 52 : 20)) * frames;
    EXPECT_EQ(get32(chunk), frames) << "animation " << i << ": frame count";
    EXPECT_EQ(memcmp(chunk, file.data() + start, (size_t)length), 0) << "animation " << i << ": bytes differ";
}

struct Dbase : testing::Test {
    void SetUp() override
    {
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        lay_heap(MAL_MAIN_START, (uint32_t)MAL_MAIN_BYTES);
        init_file();
        dbase_init_all();
        loader_drain(); // idle with no wait: a request made now starts on the next step
    }
    void TearDown() override
    {
        loader_drain();
        EXPECT_EQ(mal_check(&MainHeap), 1) << "heap tiling or free list broken";
    }
    static void lay_heap(int32_t at, uint32_t bytes) { mal_init(&MainHeap, HeapArena + at, bytes); }
    static void load(DbaseEntry *e, const char *const *names)
    {
        dbase_asload_with_anims(e, names);
        loader_drain();
        ASSERT_NE(e->model, nullptr) << "model not loaded";
    }
};

} // namespace dbfix

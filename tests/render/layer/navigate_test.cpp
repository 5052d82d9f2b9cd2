// Navigation of loaded model and map data: frame-number kinds, entity rows,
// point lists and the world position of a point, mesh-animation frames, bad
// offsets in every kind of record, and the particle-effect buffers.
//
// Each case lays the main heap over 256 KiB at arena byte 4 MiB and builds its
// blocks by hand (every block fixed, taken from the top down, so the first one
// lies highest):
//   guard/decoy D (256)  model M (1024)  guard (256)  target T (256)
//   guard (256)  chunk C (128)  guard (256)
// Every position below is a byte offset in its block. Under the address
// sanitizer the guards are poisoned while a lookup runs, so a read outside M,
// T and C stops the test; without it, the bad offsets lead into D, which holds
// records that would make an unchecked lookup answer non-null.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/core/span.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "render/engine.h"
#include "render/layer/navigate.h"
#include "render/layer/subobject.h"
#include "render/layer/xform.h"

#include "game/core/fence.h"

namespace {

constexpr int32_t TestAt = 4 << 20;
constexpr uint32_t TestBytes = 256 << 10;
uint8_t *const Base = HeapArena + TestAt;

// Owner slots and records the lookups follow live in static storage.
DbaseEntry Entry;
SubObject Sub;
EngineRecord Engine;
constexpr int NodeIndex = 5;

uint8_t *D, *M, *T, *C;

void put32(uint8_t *p, int32_t v) { memcpy(p, &v, 4); }
void put16(uint8_t *p, int32_t v)
{
    int16_t s = (int16_t)v;
    memcpy(p, &s, 2);
}
// Writes at p the self-relative offset of target.
void rel(uint8_t *p, const uint8_t *target) { put32(p, (int32_t)(target - p)); }
void point(uint8_t *p, int x, int y, int z, int mask)
{
    put16(p, x);
    put16(p + 2, y);
    put16(p + 4, z);
    put16(p + 6, mask);
}

uint8_t *block(uint32_t bytes)
{
    uint8_t *p = (uint8_t *)mal_alloc(bytes, &MainHeap);
    memset(p, 0, bytes);
    return p;
}

HeapOffset node_link() { return heap_offset(&SmallNodePool[NodeIndex]); }
const MeshAnimRow *row5() { return (const MeshAnimRow *)(M + 360 + 5 * 24); }

// While it lives, the test heap can be read only inside the given blocks
// (their headers included) when the sanitizer is on.
struct Fence {
    Fence(std::initializer_list<uint8_t *> open)
    {
        uint32_t bytes[8];
        int n = 0;
        for (uint8_t *b : open)
            bytes[n++] = sizeof(MalBlock) + mal_header(b)->size * 4;
        FENCE_POISON(Base, TestBytes);
        n = 0;
        for (uint8_t *b : open)
            FENCE_UNPOISON(b - sizeof(MalBlock), bytes[n++]);
    }
    ~Fence() { FENCE_UNPOISON(Base, TestBytes); }
};

struct Navigate : testing::Test {
    static void SetUpTestSuite() { maths_init(); }

    // The engine turned 1024 about y (+z goes to +x: (x, y, z) -> (z, y, -x)) at
    // (1000, 200, -3000), its matrix still to be rebuilt; the sub-object shows frame 0x2003 at
    // (10, 0, 0) on it, which the turn moves to (0, 0, -10).
    static void turn_engine()
    {
        memset(&Engine, 0, sizeof Engine);
        Engine.position = {1000, 200, -3000};
        Engine.rs.angles = {0, 1024, 0, 0};
        Engine.rs.scale = {4096, 4096, 4096};
        Engine.rs.scale_on = 1;
        Engine.rs.order = ROT_XYZ;
        Engine.rs.dirty = 1;
        Sub.frame = 0x2003;
        Sub.x = 10;
    }

    void SetUp() override
    {
        mal_init(&MainHeap, Base, TestBytes);
        D = block(256);
        M = block(1024);
        block(256);
        T = block(256);
        block(256);
        C = block(128);
        block(256);

        // Model M: header, three sub-model records, their lists and texture
        // words, six mesh-animation rows, an entity table of three rows.
        rel(M + 28, M + 600);
        put32(M + 64, 6);
        rel(M + 68, M + 360);
        put32(M + 84, 3);
        rel(M + 88 + 28, M + 340);   // record 1: texture word 0x0123, no points
        rel(M + 140 + 28, M + 342);  // record 2: texture word 0x8005
        put32(M + 192 + 12, 0x00020001);
        rel(M + 192 + 44, M + 300);  // record 3: the point list at 300
        put16(M + 300, 2);
        put16(M + 302, 1);
        point(M + 304, 100, -50, 30, 0x01);
        point(M + 312, 7, 8, 9, 0x06);
        // The box: read as a point (cx, bottom, cz, radius) its "mask" would be 0x40.
        point(M + 320, 1, 2, 3, 0x40);
        put16(M + 328, -5);
        put32(M + 332, 0x40);
        put16(M + 340, 0x0123);
        put16(M + 342, (int16_t)0x8005);
        put32(M + 480 + 8, 6);        // row 5: six frames, chunk C through the node
        put32(M + 480 + 20, node_link());
        put32(M + 504 + 8, 6);        // row 6, beyond the count, alike
        put32(M + 504 + 20, node_link());
        put32(M + 600, 3);
        put32(M + 604, 40);           // entity 1: T + 40, value 77
        rel(M + 608, M + 700);
        put32(M + 612, 77);
        rel(M + 620, M + 704);        // entity 2: its block not loaded (slot 0), value 88
        put32(M + 624, 88);
        put32(M + 628, 4096);         // entity 3: an offset past T's end
        rel(M + 632, M + 700);
        put32(M + 636, 99);
        put32(M + 700, heap_offset(T));

        // Target T: an entity record at 40 with data, texture word and points.
        put32(T + 40 + 12, 0x00050004);
        rel(T + 40 + 28, T + 120);
        rel(T + 40 + 44, T + 128);
        put16(T + 120, 0x0fff);
        put16(T + 128, 1);
        point(T + 132, 5, 6, 7, 0x10);

        // Chunk C: frame 5's record at 84, its point list at 104.
        rel(C + 84 + 12, C + 104);
        put16(C + 104, 1);
        point(C + 108, 11, 22, 33, 0x80);

        // Decoy D: what an unchecked lookup would find behind the bad offsets.
        put32(D + 0, 1);              // an entity table whose row 1 resolves to T + 40
        put32(D + 4, 40);
        rel(D + 8, D + 200);
        put32(D + 12, 55);
        put32(D + 200, heap_offset(T));
        put16(D + 16, 0x0001);        // a texture word
        put16(D + 24, 1);             // a point list
        point(D + 28, 1, 2, 3, 0xffff);
        put32(D + 40 + 120 + 8, 6);   // mesh rows whose row 5 leads to C
        put32(D + 40 + 120 + 20, node_link());
        void *c = C;
        memcpy(D + 192, &c, sizeof c); // a fake small node whose slot is C

        SmallNodePool[NodeIndex].slot = C;
        memset(&Entry, 0, sizeof Entry);
        Entry.model = (decltype(Entry.model))M;
        memset(&Sub, 0, sizeof Sub);
        Sub.flags = 0x1008000;
        Sub.rs.order = ROT_NONE;
        Sub.model = &Entry;
    }

    void TearDown() override
    {
        SmallNodePool[NodeIndex].slot = nullptr;
        EXPECT_EQ(mal_check(&MainHeap), 1) << "tiling or free list broken";
    }

    static PointList *list_of(uint32_t frame)
    {
        Sub.frame = (uint16_t)frame;
        return sub_point_list(&Sub);
    }
};

TEST_F(Navigate, FrameNumberKinds)
{
    struct Row {
        uint32_t frame;
        uint8_t *record; // entity_address
        uint8_t *data;   // model_entry_data
        int32_t texture; // model_entry_texture
    } rows[] = {
        {0x2003, M + 192, M + 204, -1},       // record 3 is byte 88 + 104; its texture offset is 0
        {0x2001, M + 88, M + 100, 0x3123},
        {0x2002, M + 140, M + 152, -1},       // texture word with bit 15
        {0x2000, nullptr, nullptr, -1},       // records count from 1
        {0x2004, M + 244, M + 256, -1},       // above the count of 3, inside the block: found
        {0x2012, M + 972, M + 984, -1},       // record 18 ends at the block's last byte
        {0x2013, nullptr, nullptr, -1},       // record 19 would end past the block
        {0x5001, T + 40, T + 52, 0x31ff},     // low 9 bits of 0x0fff
        {0x5002, nullptr, nullptr, -1},       // its block is not loaded
        {0x5000, nullptr, nullptr, -1},       // entity 0 is row 4095, beyond this table
        {0x0003, nullptr, nullptr, -1},
        {0x1003, nullptr, nullptr, -1},
        {0x3003, nullptr, nullptr, -1},
        {0x4003, nullptr, nullptr, -1},
        {0x6003, nullptr, nullptr, -1},
        {0x7003, nullptr, nullptr, -1},
    };
    Fence fence{M, T, C};
    for (const Row &r : rows) {
        EXPECT_EQ(entity_address(r.frame, M), r.record) << "entity_address of frame " << std::hex << r.frame;
        EXPECT_EQ(model_entry_data(&Entry, r.frame), r.data)
            << "model_entry_data of frame " << std::hex << r.frame;
        EXPECT_EQ(model_entry_texture(&Entry, r.frame), r.texture)
            << "model_entry_texture of frame " << std::hex << r.frame;
    }
    EXPECT_EQ(entity_address(0x2003, nullptr), nullptr);
    EXPECT_EQ(model_entry_data(nullptr, 0x2003), nullptr);
    Entry.model = nullptr;
    EXPECT_EQ(model_entry_data(&Entry, 0x2003), nullptr) << "an entry whose model is not loaded";
    EXPECT_EQ(model_entry_texture(&Entry, 0x2001), -1);
}

TEST_F(Navigate, EntityRows)
{
    // A table of 4096 rows: row 4095 resolves to T + 40, every row's value is its index.
    uint8_t *big = block(68 + 12 * 4096 + 4);
    rel(big + 28, big + 64);
    for (int r = 0; r < 4096; r++)
        put32(big + 68 + 12 * r + 8, r);
    put32(big + 68 + 12 * 4095, 40);
    rel(big + 68 + 12 * 4095 + 4, big + 68 + 12 * 4096);
    put32(big + 68 + 12 * 4096, heap_offset(T));

    struct Row {
        uint8_t *map;
        int32_t n;
        uint8_t *address;
        int32_t value;
    } rows[] = {
        {M, 1, T + 40, 77},
        {M, 2, nullptr, 88},       // the row is there, its block is not loaded
        {M, 3, nullptr, 99},       // its offset lies past T's end
        {M, 0, nullptr, -1},       // row 4095 lies far outside M
        {big, 0, T + 40, 4095},    // entity 0 uses row (0 - 1) & 0xfff
        {big, 4096, T + 40, 4095}, // and so does 4096
        {big, 1, nullptr, 0},      // row 0: slot offset 0, no block
        {nullptr, 1, nullptr, -1},
    };
    Fence fence{M, T, C, big};
    for (const Row &r : rows) {
        EXPECT_EQ(map_entity_address(r.n, r.map), r.address)
            << "map_entity_address(" << r.n << ") in " << (r.map == big ? "the big table" : "M");
        EXPECT_EQ(entry_block_value(r.n, r.map), r.value)
            << "entry_block_value(" << r.n << ") in " << (r.map == big ? "the big table" : "M");
    }
}

TEST_F(Navigate, MeshAnimationFrames)
{
    Fence fence{M, T, C};
    // 0x4285: row (0x285 >> 7) & 31 = 5, frame 0x285 & 0x7f = 5.
    EXPECT_EQ(list_of(0x4285), (PointList *)(C + 104));
    EXPECT_EQ(dbase_anim_frame(0x4285, row5()), C + 84) << "frame 5's record at byte 4 + 16 * 5";
    EXPECT_EQ(dbase_anim_node(0, row5()), C);
    // The chunk's block bounds its frames, not the row's count of 6: frame 6's record is at
    // 100 and has no point list; frame 7 (116 to 132) ends past the chunk's 128 bytes.
    EXPECT_EQ(dbase_anim_frame(0x4286, row5()), C + 100) << "frame 6 lies in the chunk";
    EXPECT_EQ(list_of(0x4286), nullptr) << "frame 6's record has no point list";
    rel(C + 100 + 12, C + 104);
    EXPECT_EQ(list_of(0x4286), (PointList *)(C + 104)) << "frame 6's point list is reached";
    EXPECT_EQ(dbase_anim_frame(0x4287, row5()), nullptr) << "frame 7 ends past the chunk";
    EXPECT_EQ(dbase_anim_node(0, nullptr), nullptr) << "a null row";
    EXPECT_EQ(dbase_anim_frame(0x4285, nullptr), nullptr);
    EXPECT_EQ(list_of(0x4305), nullptr) << "row 6 is not below the count of 6";
    EXPECT_EQ(list_of(0x4205), nullptr) << "row 4 has no node";
    EXPECT_EQ(list_of(0x4280), nullptr) << "frame 0 of row 5 has no point list";

    SmallNodePool[NodeIndex].slot = nullptr; // still loading
    EXPECT_EQ(dbase_anim_node(0, row5()), nullptr);
    EXPECT_EQ(dbase_anim_frame(0x4285, row5()), nullptr);
    EXPECT_EQ(list_of(0x4285), nullptr);
}

TEST_F(Navigate, PointLists)
{
    Fence fence{M, T, C};
    PointList *l = list_of(0x2003);
    ASSERT_EQ(l, (PointList *)(M + 300));
    EXPECT_EQ(l->points, 2);
    EXPECT_EQ(l->boxes, 1);
    EXPECT_EQ(point_list_point(l, 1)->mask, 0x06);
    EXPECT_EQ((uint8_t *)point_list_box(l, 0), M + 320);
    EXPECT_EQ(list_of(0x5001), (PointList *)(T + 128));
    EXPECT_EQ(list_of(0x2001), nullptr) << "a record whose list offset is 0";
    EXPECT_EQ(list_of(0x5002), nullptr) << "an entity whose block is not loaded";
    EXPECT_EQ(list_of(0x3003), nullptr);
    EXPECT_EQ(list_of(0), nullptr) << "frame number 0";
    Sub.model = nullptr;
    EXPECT_EQ(list_of(0x2003), nullptr) << "no asset-database entry";
    Sub.model = &Entry;
    Entry.model = nullptr;
    EXPECT_EQ(list_of(0x2003), nullptr) << "the entry's model not loaded";
}

TEST_F(Navigate, FindPointInWorld)
{
    turn_engine();

    Fence fence{M, T, C};
    LongVector out = {-1, -1, -1};
    EXPECT_EQ(sub_find_point(&Engine, &Sub, 0x40, &out), nullptr) << "0x40 is only the box's radius";
    EXPECT_EQ(sub_find_point(&Engine, &Sub, 0x100, &out), nullptr);
    EXPECT_TRUE(out.x == -1 && out.y == -1 && out.z == -1) << "out written although no point matched";
    EXPECT_EQ(Engine.rs.dirty, 1) << "nothing is rebuilt when no point matches";

    struct Row {
        uint32_t mask;
        uint8_t *point;
        LongVector world;
    } rows[] = {
        {0x04, M + 312, {1000 + 9, 200 + 8, -3000 - 10 - 7}}, // (7, 8, 9) turned to (9, 8, -7)
        {0x05, M + 304, {1000 + 30, 200 - 50, -3000 - 10 - 100}}, // the first of two that match
    };
    for (const Row &r : rows) {
        out = {-1, -1, -1};
        EXPECT_EQ((uint8_t *)sub_find_point(&Engine, &Sub, r.mask, &out), r.point) << "mask " << r.mask;
        EXPECT_EQ(out.x, r.world.x) << "mask " << r.mask;
        EXPECT_EQ(out.y, r.world.y) << "mask " << r.mask;
        EXPECT_EQ(out.z, r.world.z) << "mask " << r.mask;
        EXPECT_EQ(Engine.rs.dirty, 0) << "the engine's matrix is rebuilt first";
    }
}

// The box of the same list (cx 1, bottom 2, cz 3, kinds 0x40): found by its kinds, not by the
// points' masks, its point (1, 2, 3) turned to (3, 2, -1) beside the sub-object's place.
TEST_F(Navigate, FindBoxInWorld)
{
    turn_engine();

    Fence fence{M, T, C};
    LongVector out = {-1, -1, -1};
    EXPECT_EQ(sub_find_box(&Engine, &Sub, 0x01, &out), nullptr) << "a point's mask is not a box's kind";
    EXPECT_TRUE(out.x == -1 && out.y == -1 && out.z == -1) << "out written although no box matched";
    EXPECT_EQ(Engine.rs.dirty, 1) << "nothing is rebuilt when no box matches";
    const CollisionBox *b = sub_find_box(&Engine, &Sub, 0x440, &out);
    EXPECT_EQ((const uint8_t *)b, M + 320);
    EXPECT_EQ(out.x, 1000 + 3);
    EXPECT_EQ(out.y, 200 + 2);
    EXPECT_EQ(out.z, -3000 - 10 - 1);
    Sub.frame = 0x2001; // a record without a list
    EXPECT_EQ(sub_find_box(&Engine, &Sub, 0x40, &out), nullptr);
}

// Each case spoils one offset or count of the good fixture and expects the
// lookup to answer as for a missing part.
TEST_F(Navigate, BadOffsetsAreMissingParts)
{
    struct Case {
        const char *what;
        std::function<void()> spoil;
        std::function<bool()> missing;
    } cases[] = {
        {"entity table offset past the block", [] { rel(M + 28, D); },
         [] { return map_entity_address(1, M) == nullptr && entry_block_value(1, M) == -1; }},
        {"entity table offset before the block", [] { put32(M + 28, -64); },
         [] { return map_entity_address(1, M) == nullptr && entry_block_value(1, M) == -1; }},
        {"row's slot offset outside the block", [] { rel(M + 608, D + 200); },
         [] { return map_entity_address(1, M) == nullptr && entity_address(0x5001, M) == nullptr; }},
        {"slot holding a misaligned link", [] { put32(M + 700, heap_offset(T) + 2); },
         [] { return map_entity_address(1, M) == nullptr; }},
        {"texture word offset outside the block", [] { rel(M + 88 + 28, D + 16); },
         [] { return model_entry_texture(&Entry, 0x2001) == -1; }},
        {"point list offset outside the block", [] { rel(M + 192 + 44, D + 24); },
         [] { return list_of(0x2003) == nullptr; }},
        {"point list offset outside the entity's block", [] { rel(T + 40 + 44, D + 24); },
         [] { return list_of(0x5001) == nullptr; }},
        {"points running past the block", [] { put16(M + 300, 200); },
         [] { return list_of(0x2003) == nullptr; }},
        {"boxes running past the block", [] { put16(M + 302, 100); },
         [] { return list_of(0x2003) == nullptr; }},
        {"a negative point count", [] { put16(M + 300, -1); }, [] { return list_of(0x2003) == nullptr; }},
        {"sub-model count beyond the block", [] { put32(M + 84, 30); },
         [] { return entity_address(0x2014, M) == nullptr && list_of(0x2014) == nullptr; }},
        {"mesh-animation rows offset outside the block", [] { rel(M + 68, D + 40); },
         [] { return list_of(0x4285) == nullptr; }},
        {"mesh-animation count beyond the block", [] { put32(M + 64, 40); },
         [] { return list_of(0x4000 | 31 << 7) == nullptr; }},
        {"small-node link outside the pool", [] { put32(M + 480 + 20, heap_offset(D + 192)); },
         [] { return dbase_anim_node(0, row5()) == nullptr && list_of(0x4285) == nullptr; }},
        {"frame record past the chunk's end", [] { put32(M + 480 + 8, 10); },
         [] { return list_of(0x4289) == nullptr && dbase_anim_frame(0x4289, row5()) == nullptr; }},
        {"chunk's point list offset outside the chunk", [] { rel(C + 96, D + 24); },
         [] { return list_of(0x4285) == nullptr; }},
    };
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        c.spoil();
        Fence fence{M, T, C};
        EXPECT_TRUE(c.missing()) << c.what << ": expected a missing part";
    }
}

TEST_F(Navigate, BlockLinks)
{
    void *free_data = mal_data(MainHeap.free_list);
    struct Row {
        const char *what;
        HeapOffset link;
        int ok;
    } rows[] = {
        {"a live block", heap_offset(T), 1},
        {"a free block", heap_offset(free_data), 0},
        {"misaligned", heap_offset(T) + 1, 0},
        {"below the heap", 16, 0},
        {"beyond the arena", MAL_ARENA_BYTES + 8, 0},
        {"negative", -8, 0},
    };
    for (const Row &r : rows) {
        BlockSpan s = {nullptr, 0};
        EXPECT_EQ(block_span_at(r.link, &s), r.ok) << r.what;
        if (r.ok) {
            EXPECT_TRUE(s.base == T && s.bytes == 256) << r.what << ": expected T's 256 bytes";
        }
    }
}

TEST(RotScale, Orders)
{
    maths_init();
    const Matrix turned = {{{0, 0, 4096}, {0, 4096, 0}, {-4096, 0, 0}}, {0, 0, 0}};
    struct Row {
        const char *what;
        uint8_t order;
        ShortVector angles;
        int32_t quat[4];
        uint8_t scale_on;
        LongVector scale;
        Matrix expected;
    } rows[] = {
        {"angles 1024 about y", ROT_XYZ, {0, 1024, 0, 0}, {}, 0, {}, turned},
        {"the same as a quaternion", ROT_QUAT, {}, {0, 2896, 0, 2896}, 0, {}, turned},
        {"set directly, then scaled", ROT_NONE, {}, {}, 1, {8192, 4096, 2048},
         {{{8192, 0, 0}, {0, 4096, 0}, {0, 0, 2048}}, {0, 0, 0}}},
    };
    for (const Row &r : rows) {
        RotScale rs;
        memset(&rs, 0, sizeof rs);
        rs.order = r.order;
        rs.dirty = 1;
        rs.scale_on = r.scale_on;
        rs.scale = r.scale;
        if (r.order == ROT_QUAT)
            memcpy(rs.quat, r.quat, sizeof rs.quat);
        else
            rs.angles = r.angles;
        if (r.order == ROT_NONE)
            rs.matrix = {{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {0, 0, 0}};
        rotscale_update(&rs);
        EXPECT_EQ(rs.dirty, 0) << r.what;
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                EXPECT_EQ(rs.matrix.m[i][j], r.expected.m[i][j]) << r.what << ": element " << i << j;
    }
}

// The effect blocks are taken low: the work block's header at the heap's
// start (its data 24 bytes on), the data block's header 24 + 32 bytes on.
struct FxBuffers : testing::Test {
    static int Inits;
    static SubObject *InitSub;
    static void init(SubObject *s)
    {
        Inits++;
        InitSub = s;
    }
    static void draw(SubObject *, const Matrix *, uint32_t) {}
    static void old_draw(SubObject *, const Matrix *, uint32_t) {}
    static void old_release(SubObject *) {}
    static constexpr FxDef Def = {256, 6144, init, draw};

    void SetUp() override
    {
        Inits = 0;
        InitSub = nullptr;
        mal_init(&MainHeap, Base, TestBytes);
        memset(&Sub, 0, sizeof Sub);
        Sub.draw = old_draw;
        Sub.release = old_release;
        Sub.fx_value = 9;
    }
    void TearDown() override { EXPECT_EQ(mal_check(&MainHeap), 1) << "tiling or free list broken"; }
    static MalBlock *hdr(uint32_t byte) { return (MalBlock *)(Base + byte); }
};
int FxBuffers::Inits;
SubObject *FxBuffers::InitSub;

TEST_F(FxBuffers, TakesBothBlocksAndSetsCallbacks)
{
    EXPECT_EQ(fx_alloc_buffers(&Def, &Sub), 256);
    EXPECT_EQ(Sub.fx_value, 256);
    EXPECT_EQ(Sub.fx_slot[1], Base + 24) << "work block";
    EXPECT_EQ(Sub.fx_slot[0], Base + 56 + 24) << "data block";
    EXPECT_EQ(hdr(0)->size, 8u);
    EXPECT_EQ(hdr(0)->flags, 2) << "the work block stays put on even frames";
    EXPECT_EQ(hdr(0)->owner, heap_offset(&Sub.fx_slot[1]));
    EXPECT_EQ(hdr(56)->size, 1536u);
    EXPECT_EQ(hdr(56)->flags, 3) << "the data block stays put on odd frames";
    EXPECT_EQ(hdr(56)->owner, heap_offset(&Sub.fx_slot[0]));
    EXPECT_EQ(Sub.draw, &draw);
    EXPECT_EQ(Sub.release, &fx_free_buffers);
    EXPECT_EQ(Inits, 1);
    EXPECT_EQ(InitSub, &Sub);
}

TEST_F(FxBuffers, FreeGivesDataNowAndWorkAfterTwoPasses)
{
    ASSERT_EQ(fx_alloc_buffers(&Def, &Sub), 256);
    Sub.release(&Sub);
    EXPECT_EQ(Sub.fx_slot[0], nullptr);
    EXPECT_EQ(Sub.fx_slot[1], nullptr) << "the work block's slot is cleared at once";
    EXPECT_EQ(hdr(56)->owner, 0) << "the data block is free at once";
    EXPECT_EQ(hdr(0)->owner, -1);
    EXPECT_EQ(MainHeap.deferred, hdr(0));
    EXPECT_EQ(mal_update_deferred(&MainHeap), 1);
    EXPECT_EQ(hdr(0)->owner, -1) << "still taken after the first pass";
    EXPECT_EQ(mal_update_deferred(&MainHeap), 0);
    EXPECT_EQ(hdr(0)->owner, 0) << "freed by the second pass";
    EXPECT_EQ(hdr(0)->size, TestBytes / 4 - 12) << "the heap is one free block again";
    EXPECT_EQ(MainHeap.deferred, nullptr);
}

TEST_F(FxBuffers, NoRoomClearsCallbacks)
{
    // Room: none at all; then room for the work block only (a free block of 100 words).
    const uint32_t words = TestBytes / 4 - 12;
    const uint32_t fills[] = {words * 4, (words - 6 - 100) * 4};
    for (uint32_t fill : fills) {
        SetUp();
        void *taken = mal_alloc(fill, &MainHeap);
        ASSERT_NE(taken, nullptr);
        MalBlock *room = MainHeap.free_list;
        EXPECT_EQ(fx_alloc_buffers(&Def, &Sub), 0) << "filled with " << fill << " bytes";
        EXPECT_EQ(Sub.draw, nullptr);
        EXPECT_EQ(Sub.release, nullptr);
        EXPECT_EQ(Sub.fx_value, 0);
        EXPECT_EQ(Sub.fx_slot[0], nullptr);
        EXPECT_EQ(Sub.fx_slot[1], nullptr) << "a lone work block is given back";
        EXPECT_EQ(Inits, 0);
        EXPECT_EQ(MainHeap.free_list, room);
        if (room) {
            EXPECT_EQ(room->size, 100u) << "the free room is whole again";
        }
        mal_free(taken, &MainHeap);
    }
}

} // namespace

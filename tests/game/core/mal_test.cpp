// The game heap: laying, taking, freeing, owner slots, deferred frees, trims and splits.
//
// Each case lays the main heap over 4096 bytes at arena byte 1 MiB, so the free block starts as
// 1012 words (1024 minus two headers) and every position below is worked out in words from the
// heap's start: a block at word w has its header at Base + 4w and its data 24 bytes later.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/mal.h"
#include "game/core/mal_fixture.h"
#include "game/objects/nas.h"
#include "game/shell/shell.h"

namespace {

using namespace malfix;

using MalTest = SmallHeap;

TEST_F(MalTest, LayingGivesOneFreeBlockAndSentinel)
{
    struct Row {
        MalHeap *heap;
        int32_t at;
        uint32_t bytes;
        uint32_t words;
    } rows[] = {
        {&MainHeap, MAL_MAIN_START, MAL_MAIN_BYTES, 12582898},
        {&DrawHeap, MAL_DRAW_START, MAL_DRAW_BYTES, 4194292},
        {&MainHeap, TestAt, 4096, 1012},
        {&MainHeap, TestAt, 4097, 1013},
    };
    for (const Row &r : rows) {
        NasHeapLive = 1;
        MalBlock *b = mal_init(r.heap, HeapArena + r.at, r.bytes);
        MalHeap &h = *r.heap;
        EXPECT_EQ(b, (MalBlock *)(HeapArena + r.at));
        EXPECT_EQ(b->size, r.words) << "heap at " << r.at << " over " << r.bytes;
        EXPECT_EQ(b->owner, 0);
        EXPECT_EQ(b->prev, 0);
        EXPECT_EQ(h.first, b);
        EXPECT_EQ(h.free_list, b);
        EXPECT_EQ(h.lowest_free, b);
        EXPECT_EQ(h.deferred, nullptr);
        EXPECT_EQ(h.end, (MalBlock *)(HeapArena + r.at + 24 + r.words * 4));
        EXPECT_EQ(h.end->owner, -1);
        EXPECT_EQ(h.end->size, 0u);
        EXPECT_EQ(h.end->flags, 0);
        EXPECT_EQ(h.end->prev, r.at);
        // Whoever kept addresses into the heap is told by the code that lays it, not by the heap.
        EXPECT_EQ(NasHeapLive, 1) << "laying a heap touched the objects' state";
        EXPECT_EQ(mal_check(r.heap), 1);
    }
}

TEST_F(MalTest, LayingMainHeapEmptiesDrawHeap)
{
    mal_init(&DrawHeap, HeapArena + MAL_DRAW_START, MAL_DRAW_BYTES);
    ASSERT_NE(mal_alloc_owned_low(100, &Slots[0], &DrawHeap, 2), nullptr);
    ASSERT_NE(DrawHeap.first->owner, 0);
    mal_init(&MainHeap, Base, TestBytes);
    MalBlock *d = (MalBlock *)(HeapArena + MAL_DRAW_START);
    EXPECT_EQ(DrawHeap.first, d);
    EXPECT_EQ(DrawHeap.free_list, d);
    EXPECT_EQ(DrawHeap.lowest_free, d);
    EXPECT_EQ(d->owner, 0);
    EXPECT_EQ(d->size, 4194292u);
    EXPECT_EQ(d->free_next, 0);
    EXPECT_EQ(mal_next_block(d), DrawHeap.end);
    EXPECT_EQ(mal_check(&DrawHeap), 1);
}

TEST_F(MalTest, RequestsRoundUpToEightBytes)
{
    // 0 bytes takes 2 words too: a block of size 0 would pass for the end sentinel.
    const uint32_t rows[][2] = {{0, 2}, {1, 2}, {8, 2}, {9, 4}, {16, 4}, {17, 6}, {24, 6}, {25, 8}};
    for (const auto &r : rows) {
        mal_init(&MainHeap, Base, TestBytes);
        MalBlock *lo = mal_take_low(r[0], &MainHeap);
        ASSERT_EQ(lo, hdr(0));
        EXPECT_EQ(lo->size, r[1]) << "low take of " << r[0] << " bytes";
        EXPECT_EQ(MainHeap.free_list, hdr(6 + r[1]));
        EXPECT_EQ(MainHeap.lowest_free, hdr(6 + r[1]));
        EXPECT_EQ(hdr(6 + r[1])->size, 1012 - r[1] - 6);
        EXPECT_EQ(hdr(6 + r[1])->prev, off(0));
        lo->owner = -1;
        EXPECT_EQ(mal_check(&MainHeap), 1);

        mal_init(&MainHeap, Base, TestBytes);
        MalBlock *hi = mal_take_high(r[0], &MainHeap);
        ASSERT_EQ(hi, hdr(1012 - r[1])) << "high take of " << r[0] << " bytes";
        EXPECT_EQ(hi->size, r[1]);
        EXPECT_EQ(hi->prev, off(0));
        EXPECT_EQ(hdr(0)->size, 1012 - r[1] - 6);
        EXPECT_EQ(MainHeap.end->prev, off(1012 - r[1]));
        EXPECT_EQ(MainHeap.lowest_free, hdr(0));
        hi->owner = -1;
        EXPECT_EQ(mal_check(&MainHeap), 1);
    }
}

TEST_F(MalTest, FortyWordsSpareTakesTheWholeBlock)
{
    struct Row {
        uint32_t free_words, bytes;
        int high;
        uint32_t taken_at, taken_size, rest_at, rest_size; // rest_size 0: no rest
    } rows[] = {
        {100, 240, 0, 0, 100, 0, 0},   // 60 words, 40 spare: whole
        {100, 240, 1, 0, 100, 0, 0},
        {101, 240, 0, 0, 60, 66, 35},  // 41 spare: split
        {101, 240, 1, 41, 60, 0, 35},
        {100, 232, 0, 0, 58, 64, 36},  // 58 words, 42 spare
        {100, 232, 1, 42, 58, 0, 36},
    };
    for (const Row &r : rows) {
        mal_init(&MainHeap, Base, (r.free_words + 12) * 4);
        MalBlock *b = r.high ? mal_take_high(r.bytes, &MainHeap) : mal_take_low(r.bytes, &MainHeap);
        ASSERT_EQ(b, hdr(r.taken_at)) << r.bytes << " bytes from " << r.free_words << " words, high " << r.high;
        EXPECT_EQ(b->size, r.taken_size);
        if (r.rest_size == 0) {
            EXPECT_EQ(MainHeap.free_list, nullptr);
            EXPECT_EQ(MainHeap.lowest_free, nullptr);
        } else {
            EXPECT_EQ(MainHeap.free_list, hdr(r.rest_at));
            EXPECT_EQ(MainHeap.lowest_free, hdr(r.rest_at));
            EXPECT_EQ(hdr(r.rest_at)->size, r.rest_size);
        }
        b->owner = -1;
        EXPECT_EQ(mal_check(&MainHeap), 1);
    }
    // Nothing large enough: null and nothing changed.
    mal_init(&MainHeap, Base, 112 * 4);
    EXPECT_EQ(mal_take_low(408, &MainHeap), nullptr);
    EXPECT_EQ(mal_take_high(408, &MainHeap), nullptr);
    EXPECT_EQ(MainHeap.free_list, hdr(0));
    EXPECT_EQ(hdr(0)->size, 100u);
}

TEST_F(MalTest, EqualSizesHandOutTheLastFreedFirst)
{
    MalBlock *a1 = fixed_low(40); // word 0
    fixed_low(2);                 // 46, keeps the two apart
    MalBlock *a2 = fixed_low(40); // 54
    fixed_low(2);                 // 100; the rest at 108
    ASSERT_EQ(a2, hdr(54));
    mal_free(mal_data(a1), &MainHeap);
    mal_free(mal_data(a2), &MainHeap);
    EXPECT_EQ(MainHeap.free_list, a2);
    EXPECT_EQ(a2->free_next, off(0));
    EXPECT_EQ(a1->free_next, off(108));
    EXPECT_EQ(MainHeap.lowest_free, a1);

    EXPECT_EQ(mal_take_low(160, &MainHeap), a2) << "expected the later freed block first";
    a2->owner = -1;
    EXPECT_EQ(MainHeap.lowest_free, a1);
    EXPECT_EQ(mal_take_low(160, &MainHeap), a1);
    a1->owner = -1;
    EXPECT_EQ(MainHeap.lowest_free, hdr(108));
}

TEST_F(MalTest, FreeingMergesWithFreeNeighbours)
{
    // A (10 words) at 0, B (20) at 16, C (30) at 42, a guard at 78, the rest (926) at 86.
    const uint32_t at[3] = {0, 16, 42};
    struct Row {
        int order[3];
        uint32_t lowest[3]; // lowest_free after each free
    } rows[] = {
        {{0, 2, 1}, {0, 0, 0}},
        {{2, 0, 1}, {42, 0, 0}},
        {{2, 1, 0}, {42, 16, 0}},
        {{0, 1, 2}, {0, 0, 0}},
    };
    for (const Row &r : rows) {
        mal_init(&MainHeap, Base, TestBytes);
        fixed_low(10);
        fixed_low(20);
        fixed_low(30);
        fixed_low(2);
        for (int i = 0; i < 3; i++) {
            mal_free(dat(at[r.order[i]]), &MainHeap);
            EXPECT_EQ(MainHeap.lowest_free, hdr(r.lowest[i])) << "order " << r.order[0] << r.order[1] << r.order[2]
                                                              << ", after free " << i;
            EXPECT_EQ(mal_check(&MainHeap), 1);
        }
        EXPECT_EQ(hdr(0)->size, 72u) << "expected 10 + 20 + 30 + 12 words";
        EXPECT_EQ(hdr(78)->prev, off(0));
        EXPECT_EQ(MainHeap.free_list, hdr(0));
        EXPECT_EQ(hdr(0)->free_next, off(86));
        mal_count_free(&MainHeap);
        EXPECT_EQ(MalFreeBlocks, 2);
        EXPECT_EQ(MalFreeBytes, (72 + 926) * 4);
        EXPECT_EQ(MalLargestFree, 926 * 4);
    }
}

TEST_F(MalTest, HeapOffsetsKeepNullAndAllOnesApart)
{
    EXPECT_EQ(heap_offset(nullptr), 0);
    EXPECT_EQ(heap_pointer(0), nullptr);
    EXPECT_EQ(heap_offset((void *)UINTPTR_MAX), -1);
    EXPECT_EQ(heap_pointer(-1), (void *)UINTPTR_MAX);
    EXPECT_EQ(heap_offset(HeapArena + 100), 100);
    EXPECT_EQ(heap_pointer(100), HeapArena + 100);
    EXPECT_EQ(heap_pointer(heap_offset(&Slots[3])), &Slots[3]) << "a static record round-trips";
}

TEST_F(MalTest, OwnerSlotsOfBothWidths)
{
    void *p = mal_alloc_owned_low(40, &Slots[0], &MainHeap, 0);
    ASSERT_EQ(p, dat(0));
    EXPECT_EQ(Slots[0], p);
    EXPECT_EQ(hdr(0)->owner, heap_offset(&Slots[0]));

    // Moving to a 32-bit slot clears the old one and writes 4 bytes only.
    mal_set_ref_owner(p, Bytes + 4);
    EXPECT_EQ(Slots[0], nullptr);
    EXPECT_EQ(hdr(0)->flags, 8);
    EXPECT_EQ(read32(Bytes + 4), (uint32_t)off(0) + 24);
    EXPECT_EQ(read32(Bytes), 0xAAAAAAAAu);
    EXPECT_EQ(read64(Bytes + 8), 0xAAAAAAAAAAAAAAAAull);
    mal_free(p, &MainHeap);
    EXPECT_EQ(read32(Bytes + 4), 0u);
    EXPECT_EQ(read32(Bytes), 0xAAAAAAAAu) << "freeing a 32-bit owner must write 32 bits only";
    EXPECT_EQ(read64(Bytes + 8), 0xAAAAAAAAAAAAAAAAull);

    // A 64-bit slot on a 4-byte boundary inside a heap block.
    MalBlock *f = fixed_low(10);
    uint8_t *fd = (uint8_t *)mal_data(f);
    memset(fd, 0x55, 40);
    MalBlock *o = mal_take_low(8, &MainHeap);
    o->owner = -1;
    mal_set_owner(mal_data(o), fd + 4);
    EXPECT_EQ(o->flags, 0);
    EXPECT_EQ(read64(fd + 4), (uint64_t)(uintptr_t)mal_data(o));
    EXPECT_EQ(read32(fd), 0x55555555u);
    EXPECT_EQ(read32(fd + 12), 0x55555555u);
    mal_free(mal_data(o), &MainHeap);
    EXPECT_EQ(read64(fd + 4), 0u);
    EXPECT_EQ(read32(fd + 12), 0x55555555u);

    // A fixed block has no slot: freeing it writes nowhere, not even the reserved bytes.
    memset(HeapArena, 0x77, 8);
    void *fixed = mal_data(fixed_low(4));
    mal_free(fixed, &MainHeap);
    EXPECT_EQ(read64(HeapArena), 0x7777777777777777ull);
    memset(HeapArena, 0, 8);
}

TEST_F(MalTest, DisownAndQueries)
{
    void *p = mal_alloc_owned_low(40, &Slots[0], &MainHeap, 0);
    EXPECT_EQ(mal_is_unowned(p), 0);
    mal_disown(p);
    EXPECT_EQ(mal_is_unowned(p), 1);
    EXPECT_EQ(mal_get_flags(p), 4);
    EXPECT_EQ(Slots[0], p) << "disowning leaves the slot alone";

    // Free list now: a 40-word block at 24 (after a guard at 16), the rest at 78 (934 words).
    fixed_low(2);
    MalBlock *h = fixed_low(40);
    fixed_low(2);
    mal_free(mal_data(h), &MainHeap);
    EXPECT_EQ(mal_first_free(40, MainHeap.free_list), h);
    EXPECT_EQ(mal_first_free(41, MainHeap.free_list), hdr(78));
    EXPECT_EQ(mal_first_free(2000, MainHeap.free_list), nullptr);
    EXPECT_EQ(mal_next_free_block(hdr(0)), h);
    EXPECT_EQ(mal_next_free_block(h), hdr(78));
    EXPECT_EQ(mal_next_free_block(hdr(78)), nullptr);
}

TEST(MalDeathTest, SlotOutOfReachIsAFault)
{
#ifdef ZP_CHECKS
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    mal_init(&MainHeap, Base, TestBytes);
    void *p = mal_alloc_owned_low(40, &Slots[0], &MainHeap, 0);
    EXPECT_DEATH(
        {
            void *on_stack = nullptr;
            mal_set_owner(p, &on_stack);
        },
        "HeapOffset out of reach");
    mal_free(p, &MainHeap);
#else
    GTEST_SKIP() << "the check is built only with ZP_CHECKS";
#endif
}

TEST_F(MalTest, DeferredFreesCountDown)
{
    // A, B, C (10 words each) at 0, 16, 32, a guard at 48. The list holds C, B, A.
    struct Row {
        int16_t frames[3]; // given to A, B, C
        int32_t sums[3];   // what each pass returns
        int listed[3];     // blocks left on the list after each pass
    } rows[] = {
        {{3, 2, 1}, {3, 1, 0}, {2, 1, 0}}, // the head expires while the others wait
        {{2, 1, 2}, {2, 0, -1}, {2, 0, -1}}, // the middle one first, then the rest together
    };
    for (const Row &r : rows) {
        mal_init(&MainHeap, Base, TestBytes);
        void *d[3];
        for (int i = 0; i < 3; i++)
            d[i] = mal_alloc_owned_low(40, &Slots[i], &MainHeap, 0);
        fixed_low(2);
        for (int i = 0; i < 3; i++) {
            mal_free_later(d[i], &MainHeap, r.frames[i]);
            EXPECT_EQ(Slots[i], nullptr) << "the slot is cleared at once";
            EXPECT_EQ(mal_header(d[i])->owner, -1);
            EXPECT_EQ(mal_header(d[i])->flags, 4);
            EXPECT_EQ(mal_header(d[i])->countdown, r.frames[i]);
        }
        EXPECT_EQ(MainHeap.deferred, hdr(32));
        EXPECT_EQ(hdr(32)->free_next, off(16));
        EXPECT_EQ(hdr(16)->free_next, off(0));
        for (int pass = 0; pass < 3 && r.listed[pass] >= 0; pass++) {
            EXPECT_EQ(mal_update_deferred(&MainHeap), r.sums[pass]) << "pass " << pass;
            int n = 0;
            for (MalBlock *b = MainHeap.deferred; b; b = mal_block_at(b->free_next))
                n++;
            EXPECT_EQ(n, r.listed[pass]) << "pass " << pass;
            EXPECT_EQ(mal_check(&MainHeap), 1);
        }
        EXPECT_EQ(MainHeap.deferred, nullptr);
        EXPECT_EQ(hdr(0)->owner, 0);
        EXPECT_EQ(hdr(0)->size, 42u) << "expected the three blocks merged";
        EXPECT_EQ(MainHeap.lowest_free, hdr(0));
    }
}

TEST_F(MalTest, TrimFreesARestOfMoreThanFifteenWords)
{
    struct Row {
        uint32_t bytes, keep, rest; // rest 0: the block stays whole
    } rows[] = {
        {300, 75, 19}, {301, 76, 18}, {312, 78, 16}, {313, 79, 0}, {316, 79, 0}, {400, 100, 0}, {1000, 100, 0},
    };
    for (const Row &r : rows) {
        mal_init(&MainHeap, Base, TestBytes);
        void *a = mal_alloc_owned_low(400, &Slots[0], &MainHeap, 0);
        MalBlock *guard = fixed_low(2); // at 106, the rest at 114
        EXPECT_EQ(mal_trim(a, r.bytes, &MainHeap), a);
        if (r.rest) {
            EXPECT_EQ(hdr(0)->size, r.keep) << "trim to " << r.bytes;
            MalBlock *rest = hdr(6 + r.keep);
            EXPECT_EQ(rest->owner, 0);
            EXPECT_EQ(rest->size, r.rest) << "trim to " << r.bytes;
            EXPECT_EQ(rest->prev, off(0));
            EXPECT_EQ(guard->prev, off(6 + r.keep));
            EXPECT_EQ(MainHeap.lowest_free, rest);
        } else {
            EXPECT_EQ(hdr(0)->size, 100u) << "trim to " << r.bytes << " keeps the block whole";
            EXPECT_EQ(MainHeap.lowest_free, hdr(114));
        }
        EXPECT_EQ(Slots[0], a);
        EXPECT_EQ(mal_check(&MainHeap), 1);
    }
    // A rest that touches a free block merges with it.
    mal_init(&MainHeap, Base, TestBytes);
    void *a = mal_alloc_owned_low(400, &Slots[0], &MainHeap, 0);
    mal_trim(a, 300, &MainHeap);
    EXPECT_EQ(hdr(81)->size, 931u) << "expected 19 + 906 + 6 words";
    EXPECT_EQ(MainHeap.free_list, hdr(81));
    EXPECT_EQ(MainHeap.end->prev, off(81));
}

TEST_F(MalTest, TrimFrontGivesTheFrontBack)
{
    // L (10 words) at 0, B (100 words, owned) at 16, a guard at 122, the rest (882) at 130.
    struct Row {
        uint32_t bytes;
        int ref_slot;      // 1: B owned through a 32-bit slot
        int l_free;        // 1: L freed before the trim
        uint32_t l_size;   // L afterwards
        uint32_t front;    // size of the front as its own free block (0: none)
        int line;          // 1: "first call here tag onto end" printed
    } rows[] = {
        {88, 0, 0, 10, 16, 0}, {88, 1, 0, 10, 16, 0}, {92, 0, 0, 10, 17, 0},
        {84, 0, 0, 31, 0, 1},  {24, 1, 0, 16, 0, 1},  {40, 0, 1, 20, 0, 0},
        {88, 0, 1, 32, 0, 0}, // the front merges with the free L
    };
    for (const Row &r : rows) {
        mal_init(&MainHeap, Base, TestBytes);
        MalBlock *l = fixed_low(10);
        void *b = mal_alloc_owned_low(400, &Slots[0], &MainHeap, 0);
        MalBlock *guard = fixed_low(2);
        if (r.ref_slot)
            mal_set_ref_owner(b, Bytes + 4);
        for (uint32_t i = 0; i < 100; i++)
            memcpy((uint8_t *)b + i * 4, &i, 4);
        if (r.l_free)
            mal_free(mal_data(l), &MainHeap);

        testing::internal::CaptureStdout();
        void *nb = mal_trim_front(b, r.bytes, &MainHeap);
        fflush(stdout);
        std::string out = testing::internal::GetCapturedStdout();

        uint32_t n = r.bytes / 4;
        MalBlock *h = hdr(16 + n);
        ASSERT_EQ(nb, (uint8_t *)b + n * 4) << "front of " << r.bytes;
        EXPECT_EQ(h->size, 100 - n);
        EXPECT_EQ(guard->prev, off(16 + n));
        EXPECT_EQ(l->size, r.l_size) << "front of " << r.bytes;
        EXPECT_EQ(l->owner, r.l_free ? 0 : -1);
        if (r.front) {
            EXPECT_EQ(hdr(16)->owner, 0);
            EXPECT_EQ(hdr(16)->size, r.front);
            EXPECT_EQ(h->prev, off(16));
            EXPECT_EQ(MainHeap.lowest_free, hdr(16));
        } else {
            EXPECT_EQ(h->prev, off(0));
        }
        EXPECT_EQ(out, r.line ? "first call here tag onto end\n" : "") << "front of " << r.bytes;
        if (r.ref_slot)
            EXPECT_EQ(read32(Bytes + 4), (uint32_t)off(16 + n) + 24);
        else
            EXPECT_EQ(Slots[0], nb);
        uint32_t first;
        memcpy(&first, nb, 4);
        EXPECT_EQ(first, n) << "data after the front stays where it was";
        EXPECT_EQ(mal_check(&MainHeap), 1) << "front of " << r.bytes;
    }
}

TEST_F(MalTest, TrimFrontOfTheFirstBlock)
{
    // B (100 words) is the heap's first block; a guard at 106.
    memset(Base - 8, 0x33, 8);
    void *b = mal_alloc_owned_low(400, &Slots[0], &MainHeap, 0);
    MalBlock *guard = fixed_low(2);

    // Too small to stand alone and nothing below to join: the heap now starts at the new
    // header; nothing is written below the heap.
    void *nb = mal_trim_front(b, 40, &MainHeap);
    EXPECT_EQ(nb, (uint8_t *)b + 40);
    EXPECT_EQ(MainHeap.first, hdr(10));
    EXPECT_EQ(hdr(10)->prev, 0);
    EXPECT_EQ(hdr(10)->size, 90u);
    EXPECT_EQ(guard->prev, off(10));
    EXPECT_EQ(Slots[0], nb);
    EXPECT_EQ(read64(Base - 8), 0x3333333333333333ull);
    EXPECT_EQ(mal_check(&MainHeap), 1);

    // Large enough: the front becomes the heap's first, free, block.
    nb = mal_trim_front(nb, 88, &MainHeap);
    EXPECT_EQ(MainHeap.first, hdr(10));
    EXPECT_EQ(hdr(10)->owner, 0);
    EXPECT_EQ(hdr(10)->size, 16u);
    EXPECT_EQ(MainHeap.lowest_free, hdr(10));
    EXPECT_EQ(mal_header(nb), hdr(32));
    EXPECT_EQ(hdr(32)->size, 68u);
}

TEST_F(MalTest, SplitCutsABlockInTwo)
{
    MalBlock *a = fixed_low(100);
    MalBlock *guard = fixed_low(2);
    void *second = mal_split_ptr(mal_data(a), 48);
    EXPECT_EQ(second, dat(12));
    EXPECT_EQ(a->size, 6u) << "expected 48 / 4 - 6 words";
    MalBlock *s = hdr(12);
    EXPECT_EQ(s->size, 88u);
    EXPECT_EQ(s->flags, 4);
    EXPECT_EQ(s->owner, -1);
    EXPECT_EQ(s->prev, off(0));
    EXPECT_EQ(guard->prev, off(12));

    MalBlock *third = mal_split(s, 20);
    EXPECT_EQ(third, hdr(32));
    EXPECT_EQ(s->size, 14u);
    EXPECT_EQ(third->size, 68u);
    EXPECT_EQ(guard->prev, off(32));
}

// The heap is the bottom of the house: its sources include nothing of the game above
// game/core/ (the code that lays it again tells the modules above, game/shell/shell_heap.cpp).
// Nor does anything else in game/core/, which the heap and the readers of loaded data share.
TEST(MalLayering, TheHeapIncludesNothingAboveIt)
{
    const std::filesystem::path core = std::filesystem::path(ZP_SOURCE_DIR) / "game/core";
    int files = 0;
    for (const auto &f : std::filesystem::directory_iterator(core)) {
        const std::string ext = f.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".inc")
            continue;
        std::ifstream in(f.path());
        ASSERT_TRUE(in.good()) << f.path();
        files++;
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("#include \"", 0) == 0) {
                EXPECT_EQ(line.rfind("#include \"game/core/", 0), 0u)
                    << f.path().filename() << " includes " << line;
            }
        }
    }
    EXPECT_GE(files, 3) << "expected at least mal.h, mal.cpp and mal_compact.cpp in game/core/";
}

} // namespace

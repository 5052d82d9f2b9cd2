// The game heap's compaction: block moves, the per-frame step and its parity rule, full
// compaction, runs from the lowest hole, and the allocation sequences that compact.
//
// As in mal_test.cpp, the main heap is laid over 4096 bytes at arena byte 1 MiB (1012 free
// words) and positions are words from the heap's start.
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/mal.h"
#include "game/core/mal_fixture.h"
#include "game/shell/shell.h"

namespace {

using namespace malfix;

// Fills a block's data with words tag * 0x10000 + i.
void fill(void *data, uint32_t words, uint32_t tag)
{
    for (uint32_t i = 0; i < words; i++) {
        uint32_t v = tag * 0x10000 + i;
        memcpy((uint8_t *)data + i * 4, &v, 4);
    }
}

// The first word that differs from fill's pattern, or -1.
int changed_word(const void *data, uint32_t words, uint32_t tag)
{
    for (uint32_t i = 0; i < words; i++)
        if (read32((const uint8_t *)data + i * 4) != tag * 0x10000 + i)
            return (int)i;
    return -1;
}

using MalCompactTest = SmallHeap;

// A run asked for with a block starts only when the block after the lowest hole may move: a
// fixed block there stays where it is; an owned one moves down.
TEST_F(MalCompactTest, CompactPtrMovesOnlyWhatMayMove)
{
    MalBlock *h = fixed_low(40); // words 0..45
    MalBlock *f = fixed_low(10); // header at word 46
    mal_free(mal_data(h), &MainHeap);
    mal_compact_ptr(mal_data(f));
    EXPECT_EQ(f, hdr(46)) << "a fixed block keeps its address";
    EXPECT_EQ(f->owner, -1);
    EXPECT_EQ(MainHeap.lowest_free, hdr(0));

    mal_free(mal_data(f), &MainHeap);
    mal_init(&MainHeap, Base, TestBytes);
    h = fixed_low(40);
    void *o = owned_low(10, &Slots[0]); // header at word 46
    ASSERT_EQ(mal_header(o), hdr(46));
    mal_free(mal_data(h), &MainHeap);
    mal_compact_ptr(o);
    EXPECT_EQ(Slots[0], dat(0)) << "an owned block moves down into the hole";
}

TEST_F(MalCompactTest, NothingToMove)
{
    enum { FreshHeap, NoHole, FixedAfterHole };
    for (int kind : {FreshHeap, NoHole, FixedAfterHole}) {
        mal_init(&MainHeap, Base, TestBytes);
        if (kind == NoHole)
            fixed_low(1012);
        if (kind == FixedAfterHole) {
            MalBlock *h = fixed_low(40);
            fixed_low(2);
            mal_free(mal_data(h), &MainHeap);
        }
        static uint8_t before[TestBytes];
        memcpy(before, Base, TestBytes);
        MalHeap saved = MainHeap;
        uint32_t moved = MalMoveWords;

        EXPECT_EQ(mal_next_movable(&MainHeap), nullptr) << "case " << kind;
        EXPECT_EQ(mal_next_movable_now(&MainHeap), nullptr) << "case " << kind;
        EXPECT_EQ(mal_after_lowest(&MainHeap), nullptr) << "case " << kind;
        EXPECT_EQ(mal_update(&MainHeap), 0);
        mal_compact(&MainHeap);
        mal_compact_step(&MainHeap);
        EXPECT_EQ(memcmp(before, Base, TestBytes), 0) << "case " << kind << ": the heap changed";
        EXPECT_EQ(memcmp(&saved, &MainHeap, sizeof saved), 0) << "case " << kind;
        EXPECT_EQ(MalMoveWords, moved);
    }
}

TEST_F(MalCompactTest, OneRunSlidesEveryOwnedBlockBelowTheFixedOne)
{
    // Hole (40 words) at 0; O1 (10, 64-bit slot) at 46; O2 (12, 32-bit slot, countdown 7) at 62;
    // O3 (14, 64-bit slot inside F's data on a 4-byte boundary) at 80; F fixed (4) at 100; rest at 110.
    struct Row {
        const char *name;
        void (*run)(MalHeap *);
        uint32_t move_words;
    } rows[] = {
        {"mal_update", [](MalHeap *h) { mal_update(h); }, 36},
        {"mal_compact", mal_compact, 0},
    };
    for (const Row &r : rows) {
        mal_init(&MainHeap, Base, TestBytes);
        memset(Slots, 0, sizeof Slots);
        MalBlock *hole = fixed_low(40);
        void *o1 = owned_low(10, &Slots[0]);
        void *o2 = owned_low(12, &Slots[1]);
        mal_set_ref_owner(o2, Bytes + 4);
        mal_header(o2)->countdown = 7;
        void *o3 = owned_low(14, &Slots[2]);
        MalBlock *f = fixed_low(4);
        ASSERT_EQ(f, hdr(100));
        mal_set_owner(o3, (uint8_t *)mal_data(f) + 4);
        fill(o1, 10, 1);
        fill(o2, 12, 2);
        fill(o3, 14, 3);
        mal_free(mal_data(hole), &MainHeap);
        uint32_t moved_before = MalMoveWords;

        r.run(&MainHeap);

        EXPECT_EQ(MalMoveWords - moved_before, r.move_words) << r.name;
        EXPECT_EQ(Slots[0], dat(0)) << r.name;
        EXPECT_EQ(read32(Bytes + 4), (uint32_t)off(16) + 24) << r.name;
        EXPECT_EQ(read_ptr((uint8_t *)mal_data(f) + 4), dat(34)) << r.name;
        EXPECT_EQ(read32(Bytes), 0xAAAAAAAAu) << "a 32-bit slot's neighbours stay untouched";
        EXPECT_EQ(changed_word(dat(0), 10, 1), -1) << r.name;
        EXPECT_EQ(changed_word(dat(16), 12, 2), -1) << r.name;
        EXPECT_EQ(changed_word(dat(34), 14, 3), -1) << r.name;
        EXPECT_EQ(hdr(0)->prev, 0);
        EXPECT_EQ(hdr(16)->prev, off(0));
        EXPECT_EQ(hdr(34)->prev, off(16));
        EXPECT_EQ(hdr(16)->flags, 8);
        EXPECT_EQ(hdr(16)->countdown, 7) << "a moved block keeps its countdown";
        EXPECT_EQ(hdr(16)->owner, heap_offset(Bytes + 4));
        MalBlock *left = hdr(54);
        EXPECT_EQ(left->owner, 0) << r.name;
        EXPECT_EQ(left->size, 40u) << r.name << ": expected the old hole's size";
        EXPECT_EQ(left->prev, off(34));
        EXPECT_EQ(f->prev, off(54));
        EXPECT_EQ(MainHeap.lowest_free, left);
        EXPECT_EQ(MainHeap.free_list, left);
        EXPECT_EQ(left->free_next, off(110));
        EXPECT_EQ(mal_check(&MainHeap), 1) << r.name;
    }
}

TEST_F(MalCompactTest, HoleMergesWithTheFreeBlockAboveBeforeTheNextMove)
{
    // Hole (40) at 0, O1 (10) at 46, hole (20) at 62, O2 (10) at 88, F fixed (2) at 104.
    MalBlock *h1 = fixed_low(40);
    void *o1 = owned_low(10, &Slots[0]);
    MalBlock *h2 = fixed_low(20);
    void *o2 = owned_low(10, &Slots[1]);
    MalBlock *f = fixed_low(2);
    fill(o1, 10, 1);
    fill(o2, 10, 2);
    mal_free(mal_data(h1), &MainHeap);
    mal_free(mal_data(h2), &MainHeap);

    mal_update(&MainHeap);

    EXPECT_EQ(Slots[0], dat(0));
    EXPECT_EQ(Slots[1], dat(16));
    EXPECT_EQ(changed_word(dat(0), 10, 1), -1);
    EXPECT_EQ(changed_word(dat(16), 10, 2), -1);
    EXPECT_EQ(hdr(32)->owner, 0);
    EXPECT_EQ(hdr(32)->size, 66u) << "expected 40 + 20 + 6 words";
    EXPECT_EQ(f, hdr(104));
    EXPECT_EQ(f->prev, off(32));
}

TEST_F(MalCompactTest, ParityRestrictedBlocksWaitForTheOtherParity)
{
    enum { Update, Compact };
    struct Row {
        uint16_t flags;
        int32_t frame;
        int run;
        int moves;
    } rows[] = {
        {2, 0, Update, 0}, {2, 1, Update, 1}, {2, 2, Update, 0}, {3, 0, Update, 1},
        {3, 1, Update, 0}, {3, 3, Update, 0}, {2, 0, Compact, 1}, {3, 1, Compact, 1},
        {0, 0, Update, 1}, {0, 1, Update, 1},
    };
    for (const Row &r : rows) {
        // Hole (40) at 0, P (10) at 46, F fixed at 62.
        mal_init(&MainHeap, Base, TestBytes);
        MalBlock *h = fixed_low(40);
        void *p = owned_low(10, &Slots[0], r.flags);
        fixed_low(2);
        mal_free(mal_data(h), &MainHeap);
        FrameCount = r.frame;
        MalBlock *pb = mal_header(p);
        const char *what = r.run == Update ? "mal_update" : "mal_compact";

        EXPECT_EQ(mal_after_lowest(&MainHeap), pb);
        EXPECT_EQ(mal_next_movable(&MainHeap), r.flags & 2 ? nullptr : pb) << "flags " << r.flags;
        EXPECT_EQ(mal_next_movable_now(&MainHeap), !(r.flags & 2) || (r.flags & 1) != (r.frame & 1) ? pb : nullptr)
            << "flags " << r.flags << " frame " << r.frame;
        if (r.run == Update)
            mal_update(&MainHeap);
        else
            mal_compact(&MainHeap);
        EXPECT_EQ(Slots[0], r.moves ? dat(0) : dat(46))
            << what << ", flags " << r.flags << " on frame " << r.frame << ": expected moves=" << r.moves;
        EXPECT_EQ(mal_check(&MainHeap), 1);
    }
}

TEST_F(MalCompactTest, RunFromTheLowestHoleMakesItsFirstMoveUntested)
{
    // Hole (40) at 0, P1 and P2 (10 each, flags 2) at 46 and 62, F fixed at 78.
    MalBlock *h = fixed_low(40);
    void *p1 = owned_low(10, &Slots[0], 2);
    owned_low(10, &Slots[1], 2);
    fixed_low(2);
    mal_free(mal_data(h), &MainHeap);

    mal_compact_from(nullptr, &MainHeap);
    mal_compact_step(&MainHeap); // the next block is restricted: no run
    EXPECT_EQ(Slots[0], p1);

    mal_compact_from(mal_after_lowest(&MainHeap), &MainHeap);
    EXPECT_EQ(Slots[0], dat(0)) << "the first move is made whatever the parity";
    EXPECT_EQ(Slots[1], dat(62)) << "later moves respect the parity";
    EXPECT_EQ(MainHeap.lowest_free, hdr(16));

    FrameCount = 1;
    mal_compact_step(&MainHeap);
    EXPECT_EQ(Slots[1], dat(62)) << "mal_compact_step never starts on a restricted block";
    mal_update(&MainHeap);
    EXPECT_EQ(Slots[1], dat(16));
}

TEST_F(MalCompactTest, UpdateCompactsBeforeTheDeferredPass)
{
    // Hole (40) at 0, D (10, freed later) at 46, O (10) at 62, F fixed at 78.
    MalBlock *h = fixed_low(40);
    void *d = owned_low(10, &Slots[0]);
    owned_low(10, &Slots[1]);
    fixed_low(2);
    mal_free(mal_data(h), &MainHeap);
    mal_free_later(d, &MainHeap, 1);

    EXPECT_EQ(mal_update(&MainHeap), 0);
    EXPECT_EQ(Slots[1], dat(62)) << "D was fixed while the step compacted";
    EXPECT_EQ(MainHeap.deferred, nullptr);
    EXPECT_EQ(hdr(0)->size, 56u) << "expected D merged into the hole";

    mal_update(&MainHeap);
    EXPECT_EQ(Slots[1], dat(0));
    EXPECT_EQ(hdr(16)->size, 56u);
}

TEST_F(MalCompactTest, AllocCompactsFirstAndRecordsStatisticsOnFailure)
{
    // A (100, owned) at 0, B (100, owned) at 106, the rest (800) at 212; A freed.
    // 3300 bytes (826 words) fit only once B has moved down.
    struct Row {
        int full;       // mal_alloc, else mal_alloc_nocompact
        uint16_t flags; // B's
        int fits;
    } rows[] = {
        {1, 2, 1}, // full compaction moves B whatever its parity
        {0, 0, 1}, // the run from the lowest hole after the first failure moves B
        {0, 2, 0}, // that run never starts on a parity-restricted block
    };
    for (const Row &r : rows) {
        mal_init(&MainHeap, Base, TestBytes);
        void *a = owned_low(100, &Slots[0]);
        owned_low(100, &Slots[1], r.flags);
        mal_free(a, &MainHeap);
        MalFreeBlocks = MalFreeBytes = MalLargestFree = -1;
        void *p = r.full ? mal_alloc(3300, &MainHeap) : mal_alloc_nocompact(3300, &MainHeap);
        if (r.fits) {
            // B at 0, the free block left at 106 (906 words) split from the high end.
            EXPECT_EQ(p, dat(186)) << "full " << r.full << ", flags " << r.flags;
            EXPECT_EQ(hdr(186)->size, 826u);
            EXPECT_EQ(hdr(186)->owner, -1);
            EXPECT_EQ(hdr(186)->flags, 0);
            EXPECT_EQ(Slots[1], dat(0));
            EXPECT_EQ(hdr(106)->size, 74u);
            EXPECT_EQ(MalFreeBlocks, -1) << "statistics are recorded only on failure";
        } else {
            EXPECT_EQ(p, nullptr) << "full " << r.full << ", flags " << r.flags;
            EXPECT_EQ(Slots[1], dat(106));
            EXPECT_EQ(MalFreeBlocks, 2);
            EXPECT_EQ(MalFreeBytes, 3600);
            EXPECT_EQ(MalLargestFree, 3200);
        }
        EXPECT_EQ(mal_check(&MainHeap), 1);
    }

    // Only fixed blocks: hole (40) at 0, F1 at 46, hole (60) at 54, F2 at 120, the rest (884).
    mal_init(&MainHeap, Base, TestBytes);
    MalBlock *h1 = fixed_low(40);
    fixed_low(2);
    MalBlock *h2 = fixed_low(60);
    fixed_low(2);
    mal_free(mal_data(h1), &MainHeap);
    mal_free(mal_data(h2), &MainHeap);
    static uint8_t before[TestBytes];
    memcpy(before, Base, TestBytes);
    MalFreeBlocks = MalFreeBytes = MalLargestFree = -1;
    EXPECT_EQ(mal_alloc(4000, &MainHeap), nullptr);
    EXPECT_EQ(MalFreeBlocks, 3);
    EXPECT_EQ(MalFreeBytes, (40 + 60 + 884) * 4);
    EXPECT_EQ(MalLargestFree, 884 * 4);
    EXPECT_EQ(memcmp(before, Base, TestBytes), 0) << "a failed allocation changed the heap";
}

TEST_F(MalCompactTest, CanAllocCompactsFromTheLowestHole)
{
    // Hole (40) at 0, O (10) at 46, the rest (950) at 62; after O moves, 996 free words at 16.
    MalBlock *h = fixed_low(40);
    owned_low(10, &Slots[0]);
    mal_free(mal_data(h), &MainHeap);

    EXPECT_EQ(mal_can_alloc(3800), 1); // 950 words: fits as it is
    EXPECT_EQ(Slots[0], dat(46));
    EXPECT_EQ(mal_can_alloc(4000), 0); // 1000 words: not even after the run
    EXPECT_EQ(Slots[0], dat(0)) << "the failed check still made room";
    EXPECT_EQ(hdr(16)->size, 996u);
    EXPECT_EQ(mal_can_alloc(3984), 1);
}

TEST_F(MalCompactTest, CompactHighPacksBlocksAgainstTheEnd)
{
    // O1 (10, 64-bit slot) at 0, O2 (12, 32-bit slot) at 16, the rest (978) at 34.
    void *o1 = owned_low(10, &Slots[0]);
    void *o2 = owned_low(12, &Slots[1]);
    mal_set_ref_owner(o2, Bytes + 4);
    fill(o1, 10, 1);
    fill(o2, 12, 2);
    EXPECT_EQ(mal_move_up(hdr(0), &MainHeap), nullptr) << "nothing lies below the first block";
    EXPECT_EQ(mal_prev_movable(&MainHeap), hdr(34));

    mal_compact_high(&MainHeap);

    EXPECT_EQ(hdr(0)->owner, 0);
    EXPECT_EQ(hdr(0)->size, 978u);
    EXPECT_EQ(MainHeap.lowest_free, hdr(0));
    EXPECT_EQ(Slots[0], dat(984));
    EXPECT_EQ(read32(Bytes + 4), (uint32_t)off(1000) + 24);
    EXPECT_EQ(changed_word(dat(984), 10, 1), -1);
    EXPECT_EQ(changed_word(dat(1000), 12, 2), -1);
    EXPECT_EQ(hdr(984)->prev, off(0));
    EXPECT_EQ(hdr(1000)->prev, off(984));
    EXPECT_EQ(MainHeap.end->prev, off(1000));
    EXPECT_EQ(mal_prev_movable(&MainHeap), nullptr);
}

} // namespace

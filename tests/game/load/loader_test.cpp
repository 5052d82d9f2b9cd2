// The load queue: its rhythm, delivery by kind, refusals, cancelling, the waiting requests,
// buffer room, and a level's worth of reads surviving compaction. Reads go through the real
// archive module over the project's test archive.
#include "game/load/loader_fixture.h"

namespace {

using namespace loadfix;

// Drives the load queue one loader_update at a time, or to its end with loader_drain, and checks
// the slots, block headers, node lists and heap afterwards. A request takes a node from a free
// list, waits its turn, gets a buffer from the main heap when its read starts and hands that
// buffer to a slot or callback one update later. Queue, heap and slots are global, so the fixture
// resets them before each test and drains the queue after it. The small-heap tests shrink the heap
// to force compaction or waiting, and the last tests work on the link lookup and list helpers
// without the queue.
TEST_F(LoaderTest, OneRequestFollowsTheRhythm)
{
    ASSERT_NE(load_file(&DatIndex[0], &Slot64[0]), nullptr);
    // The first update starts the read (1 to 2) and the second delivers it (2 to 3). Three more
    // updates then count down to 0, so loader_pending stays nonzero for a while after the slot is
    // filled.
    const int expected[] = {1, 2, 3, 2, 1, 0};
    for (int step = 0; step < 6; step++) {
        EXPECT_EQ(loader_pending(), expected[step]) << "before step " << step + 1;
        EXPECT_EQ(Slot64[0] != nullptr, step >= 2) << "delivered only by the second step, at step " << step;
        loader_update();
    }
    ASSERT_NE(Slot64[0], nullptr);
    MalBlock *h = mal_header(Slot64[0]);
    EXPECT_EQ(h->owner, heap_offset(&Slot64[0]));
    EXPECT_EQ(h->flags, 0);
    // Sizes count 4-byte words, so a sector is 512 of them. The buffer keeps its full 14336 bytes
    // after delivery and isn't trimmed to the file's 14192.
    EXPECT_EQ(h->size, 7u * 512) << "14192 bytes take 7 whole sectors";
    EXPECT_EQ(tail_mismatch(Slot64[0], 0), -1);
}

TEST_F(LoaderTest, OneFileEveryFiveSteps)
{
    load_file(&DatIndex[0], &Slot64[0]);
    load_file(&DatIndex[2], &Slot64[1]);
    int at[2] = {0, 0};
    // Update 1 starts the first read and update 2 delivers it, updates 3 to 5 are the pause, 6
    // starts the second read and 7 delivers it. Its own pause ends with update 10, so twelve
    // updates are enough to empty the queue.
    for (int step = 1; step <= 12; step++) {
        loader_update();
        for (int i = 0; i < 2; i++)
            if (!at[i] && Slot64[i])
                at[i] = step;
    }
    EXPECT_EQ(at[0], 2);
    EXPECT_EQ(at[1], 7);
    EXPECT_EQ(loader_pending(), 0);
}

TEST_F(LoaderTest, DeliveryByKind)
{
    // A range near the end of entry 3 (254780 bytes): offset 254580 is 628 bytes into the
    // file's sector 124, and 200 bytes fit in that sector.
    const DatEntry *f = &DatIndex[3];
    const int32_t offset = 254580, length = 200;
    struct Case {
        int32_t kind;
        void *slot;
        uint16_t flags;
        bool owned;
    } cases[] = {
        {0, &Slot64[0], 0, false},
        {1, &Slot64[1], 0, true},
        {3, &Slot32[0], 8, true},
        {2, &Slot64[2], 0, false}, // any other kind stores the address
    };
    for (const Case &c : cases) {
        ASSERT_NE(loader_queue(f, offset, length, nullptr, c.slot, c.kind, nullptr), nullptr);
        loader_drain();
        // Kind 3 stores a 32-bit heap offset in its slot and the other kinds a full address, so
        // the slot has to be read at the matching width. Reading a kind 3 slot as a pointer would
        // take in the neighbouring Slot32 entry as well.
        uint8_t *data = c.kind == 3 ? (uint8_t *)heap_pointer(*(int32_t *)c.slot) : *(uint8_t **)c.slot;
        ASSERT_NE(data, nullptr) << "kind " << c.kind;
        MalBlock *h = mal_header(data);
        EXPECT_EQ(h->owner, c.owned ? heap_offset(c.slot) : -1) << "kind " << c.kind;
        EXPECT_EQ(h->flags, c.flags) << "kind " << c.kind;
        EXPECT_EQ(h->size, 512u) << "kind " << c.kind << ": one sector";
        // The block begins at the sector's start, not at the requested offset, so the caller has
        // to skip the 628 bytes itself.
        for (int32_t i = 0; i < length; i++)
            ASSERT_EQ(data[628 + i], td_byte(3, offset + i)) << "kind " << c.kind << ", byte " << i;
    }
}

TEST_F(LoaderTest, RangeStraddlingASectorIsReadWhole)
{
    // The last 2048 bytes of entry 4 (14192 bytes) start 1904 bytes into a sector and end in
    // the next one: both are read.
    const DatEntry *f = &DatIndex[4];
    // Rounding up the length alone would give one sector, which holds just 2048 - 1904 = 144 of
    // the wanted bytes. The count must include the offset into the first sector: 1904 + 2048 =
    // 3952 bytes, hence two sectors.
    ASSERT_NE(loader_queue(f, f->size - 2048, 2048, nullptr, &Slot64[0], 1, nullptr), nullptr);
    loader_drain();
    ASSERT_NE(Slot64[0], nullptr);
    EXPECT_EQ(mal_header(Slot64[0])->size, 1024u) << "two sectors";
    int32_t at = (f->size - 2048) % SectorBytes;
    const uint8_t *p = (const uint8_t *)Slot64[0] + at;
    for (int32_t i = 2048 - TdEdgeBytes; i < 2048; i++)
        ASSERT_EQ(p[i], td_byte(4, f->size - 2048 + i)) << "byte " << i;
}

TEST_F(LoaderTest, RequestsThatCanNotBeReadAreRefused)
{
    // This is a reference into the live table, so the assignment changes the row itself. It is one
    // of the spare rows that TearDown puts back.
    DatEntry &none = DatIndex[Spare];
    none = {DiscEndSector, -1};
    struct Case {
        const char *what;
        const DatEntry *file;
        int32_t offset, length;
        void *slot;
    } cases[] = {
        {"no file", nullptr, 0, 100, &Slot64[0]},
        {"negative offset", &DatIndex[0], -2048, 100, &Slot64[0]},
        {"negative length", &DatIndex[0], 0, -5, &Slot64[0]},
        {"no slot and no callback", &DatIndex[0], 0, 100, nullptr},
        {"larger than the heap", &DatIndex[0], 0, MAL_MAIN_BYTES, &Slot64[0]},
    };
    // These refusals print nothing, unlike a full queue, which reports itself. A refused request
    // must not keep a node either, so the free list is counted at the end.
    testing::internal::CaptureStdout();
    for (const Case &c : cases)
        EXPECT_EQ(loader_queue(c.file, c.offset, c.length, nullptr, c.slot, 1, nullptr), nullptr) << c.what;
    EXPECT_EQ(load_file(&none, &Slot64[0]), nullptr) << "a file of size -1";
    EXPECT_EQ(load_file_permanent(&none), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(loader_pending(), 0);
    EXPECT_EQ(free_nodes(), LoadNodeCount);
}

// A request of no bytes reads no sector and still delivers a block the slot owns.
TEST_F(LoaderTest, ZeroLengthRequestDeliversAnEmptyBlock)
{
    ASSERT_NE(loader_queue(&DatIndex[0], 0, 0, nullptr, &Slot64[0], 1, nullptr), nullptr);
    loader_drain();
    ASSERT_NE(Slot64[0], nullptr);
    EXPECT_EQ(mal_header(Slot64[0])->owner, heap_offset(&Slot64[0]));
    EXPECT_EQ(mal_check(&MainHeap), 1);
}

// A file of 0 bytes is a file: the permanent load gives it an empty fixed block. Only a size
// of -1 (no file) is refused, at once, without queueing.
TEST_F(LoaderTest, PermanentLoadOfAnEmptyFileGivesAnEmptyBlock)
{
    DatIndex[Spare] = {100, 0};
    DatIndex[Spare + 1] = {100, -1};
    void *empty = load_file_permanent(&DatIndex[Spare]);
    ASSERT_NE(empty, nullptr) << "expected an empty block for a 0-byte file";
    EXPECT_EQ(mal_header(empty)->owner, -1) << "a fixed block";
    EXPECT_EQ(LoadPermanentBuf, nullptr);
    // No slot owns a fixed block, so neither compaction nor a later delivery will release it, and
    // the test has to free it by hand.
    mal_free(empty, &MainHeap);
    EXPECT_EQ(load_file_permanent(&DatIndex[Spare + 1]), nullptr);
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(loader_pending(), 0);
}

TEST_F(LoaderTest, SixtyFifthRequestIsRefused)
{
    LoadNode *nodes[LoadNodeCount];
    // A null slot is accepted here because a callback is given. No update runs in this test, so
    // every node stays queued with no read begun.
    for (int i = 0; i < LoadNodeCount; i++)
        ASSERT_NE(nodes[i] = loader_queue(&DatIndex[0], 0, 100, count_call, nullptr, 0, nullptr), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(load_file(&DatIndex[2], &Slot64[0]), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "too many loads in queue\n");
    EXPECT_EQ(queued(), LoadNodeCount);
    // The refused request must leave the list as it was, with the first and last accepted nodes
    // still at its ends.
    EXPECT_EQ(LoaderState.queue.head, nodes[0]);
    EXPECT_EQ(LoaderState.queue.tail, nodes[LoadNodeCount - 1]);
    EXPECT_EQ(LoadNodeFree, nullptr);
    // With no read under way even the head can be unlinked at once, so the free list is full again
    // without any update, and no callback has run.
    for (LoadNode *n : nodes)
        loader_cancel(n);
    EXPECT_EQ(free_nodes(), LoadNodeCount);
    EXPECT_EQ(loader_pending(), 0);
    EXPECT_EQ(Calls, 0);
}

TEST_F(LoaderTest, CancellingTheHeadDuringItsReadFreesTheBuffer)
{
    // mal_count_free stores its result in the globals MalFreeBytes and MalFreeBlocks, so the byte
    // count is saved before the later call overwrites it.
    mal_count_free(&MainHeap);
    int32_t free_before = MalFreeBytes;
    LoadNode *n = load_file_cb(&DatIndex[1], count_call, nullptr);
    loader_update();
    ASSERT_NE(LoaderState.buffer, nullptr) << "the read is under way";
    loader_cancel(n);
    EXPECT_EQ(LoaderState.queue.head, n) << "the head stays until its read is delivered";
    // This update finishes the cancelled read: it frees the buffer and returns the node without
    // calling the callback. The single free block at the end shows that the freed buffer has
    // merged back into the hole it came from.
    loader_update();
    EXPECT_EQ(Calls, 0);
    EXPECT_EQ(LoaderState.buffer, nullptr);
    EXPECT_EQ(LoadNodeFree, n);
    mal_count_free(&MainHeap);
    EXPECT_EQ(MalFreeBytes, free_before);
    EXPECT_EQ(MalFreeBlocks, 1);
}

TEST_F(LoaderTest, CancellingAQueuedNodeReturnsItAtOnce)
{
    LoadNode *a = load_file(&DatIndex[0], &Slot64[0]);
    LoadNode *b = load_file(&DatIndex[2], &Slot64[1]);
    LoadNode *c = load_file(&DatIndex[4], &Slot64[2]);
    loader_update(); // a's read under way
    loader_cancel(b);
    EXPECT_EQ(LoadNodeFree, b);
    // Taking out a middle node has to join its neighbours in both directions. Cancelling c, the
    // last node, must also move the tail back to a, or the next request would be linked behind a
    // freed node.
    EXPECT_EQ(a->next, c);
    EXPECT_EQ(c->prev, a);
    loader_cancel(c);
    EXPECT_EQ(LoadNodeFree, c);
    EXPECT_EQ(LoaderState.queue.head, a);
    EXPECT_EQ(LoaderState.queue.tail, a);
    loader_drain();
    EXPECT_NE(Slot64[0], nullptr);
    EXPECT_EQ(Slot64[1], nullptr);
    EXPECT_EQ(Slot64[2], nullptr);
    // A node already delivered is no longer in the queue: cancelling it changes nothing.
    loader_cancel(a);
    loader_cancel(b);
    // Here b has been cancelled twice. Putting it on the free list a second time would corrupt
    // that list, and this count would not come out right.
    EXPECT_EQ(free_nodes(), LoadNodeCount);
}

LoadNode *Requeued;
void queue_again(void *data, void *)
{
    // A callback receives a block that has no owner yet, so it claims the block for a slot before
    // it queues more work.
    mal_set_owner(data, &Slot64[0]);
    Requeued = load_file(&DatIndex[2], &Slot64[1]);
}

TEST_F(LoaderTest, ACallbackThatQueuesGetsTheNodeJustDelivered)
{
    Requeued = nullptr;
    LoadNode *n = load_file_cb(&DatIndex[0], queue_again, nullptr);
    load_file(&DatIndex[4], &Slot64[2]); // queued behind it, so the queue isn't empty
    loader_update();
    loader_update();
    // The delivered node goes back to the front of the free list before the callback runs, so the
    // request made inside the callback gets the same node. The loader must therefore not use that
    // node for the old request once the callback has been called.
    EXPECT_EQ(Requeued, n);
    EXPECT_EQ(LoaderState.queue.tail, n);
    loader_drain();
    EXPECT_EQ(tail_mismatch(Slot64[1], 2), -1);
    EXPECT_EQ(tail_mismatch(Slot64[2], 4), -1);
}

TEST_F(LoaderTest, WaitingRequestsDrainTheWholeQueue)
{
    load_file(&DatIndex[0], &Slot64[0]);
    load_file_to(&DatIndex[2], &Slot64[1]);
    // The return value is the file's size in bytes. The wait drains the whole queue, so both
    // earlier requests are delivered before it returns.
    EXPECT_EQ(load_file_wait(&DatIndex[4], &Slot64[2]), 14192);
    EXPECT_EQ(loader_pending(), 0);
    EXPECT_EQ(LoadWaitBuf, nullptr);
    ASSERT_NE(Slot64[0], nullptr);
    ASSERT_NE(Slot64[1], nullptr);
    ASSERT_NE(Slot64[2], nullptr);
    MalBlock *h = mal_header(Slot64[2]);
    EXPECT_EQ(h->owner, heap_offset(&Slot64[2]));
    EXPECT_EQ(h->flags, 0);
    EXPECT_EQ(tail_mismatch(Slot64[2], 4), -1);
    EXPECT_EQ(mal_header(Slot64[1])->owner, -1) << "load_file_to keeps a fixed block";

    void *fixed = load_file_permanent(&DatIndex[6]);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(mal_header(fixed)->owner, -1);
    EXPECT_EQ(tail_mismatch(fixed, 6), -1);

    // The last 4096 bytes of entry 5 (100612 bytes) start 260 bytes into the file's sector 47.
    EXPECT_EQ(load_file_part_wait(&DatIndex[5], 96516, &Slot64[3], 4096), 0);
    ASSERT_NE(Slot64[3], nullptr);
    EXPECT_EQ(mal_header(Slot64[3])->owner, heap_offset(&Slot64[3]));
    const uint8_t *part = (const uint8_t *)Slot64[3] + 260;
    for (int32_t i = 4096 - TdEdgeBytes; i < 4096; i++)
        ASSERT_EQ(part[i], td_byte(5, 96516 + i)) << "byte " << i;
}

TEST_F(LoaderTest, RefusedWaitingRequestsReturnNothingAfterTheWait)
{
    static void *slot; // the caller's slot, static like every owner slot
    for (int round = 0; round < 2; round++) {
        // Slot64 has 64 entries, so this loop relies on LoadNodeCount being no larger than that.
        for (int i = 0; i < LoadNodeCount; i++)
            ASSERT_NE(load_file_to(&DatIndex[0], &Slot64[i]), nullptr);
        slot = nullptr;
        testing::internal::CaptureStdout();
        if (round == 0)
            EXPECT_EQ(load_file_wait(&DatIndex[2], &slot), 0);
        else
            EXPECT_EQ(load_file_to_wait(&DatIndex[2], 0, 100), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "too many loads in queue\n") << "round " << round;
        EXPECT_EQ(slot, nullptr);
        EXPECT_EQ(loader_pending(), 0) << "the queue was drained all the same";
        for (int i = 0; i < LoadNodeCount; i++) {
            ASSERT_NE(Slot64[i], nullptr) << "round " << round << ", request " << i;
            // These blocks are fixed and would pile up over the two rounds. Clearing the slots as
            // well makes the second round's null checks show new deliveries and not old pointers.
            mal_free(Slot64[i], &MainHeap);
            Slot64[i] = nullptr;
        }
    }
}

TEST_F(LoaderTest, DirectReadFillsWholeSectorsOrStopsAtTheRoomGiven)
{
    // Entry 142 is a mode text file of 8039 bytes: 4 sectors.
    static uint8_t buf[5 * SectorBytes];
    static uint8_t file[5 * SectorBytes];
    // tail_mismatch compares just the end of a file, so the expected content is also written out
    // in full to check the first 5000 bytes below.
    ASSERT_TRUE(td_format_entry(file, 142, DatIndex[142].size));
    const DatEntry *f = &DatIndex[142];
    memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(load_file_direct(f, buf), 0);
    EXPECT_EQ(tail_mismatch(buf, 142), -1);
    EXPECT_EQ(buf[4 * SectorBytes - 1], 0) << "the last sector is read whole";
    EXPECT_EQ(buf[4 * SectorBytes], 0xEE) << "and no further";

    memset(buf, 0xEE, sizeof buf);
    // The room given is a limit in bytes, not sectors: 5000 is two whole sectors plus 904 bytes,
    // and the third sector must be cut off there.
    EXPECT_EQ(load_file_direct(f, buf, 5000), 0);
    for (int32_t i = 0; i < 5000; i++)
        ASSERT_EQ(buf[i], file[i]) << "byte " << i;
    for (int32_t i = 5000; i < (int32_t)sizeof buf; i++)
        ASSERT_EQ(buf[i], 0xEE) << "byte " << i << " lies past the room";
}

TEST_F(LoaderTest, NoFreeSmallNodeRefusesAChunkRequest)
{
    SmallNode *last = nullptr;
    for (int i = 0; i < SmallNodeCount; i++)
        ASSERT_NE(last = smallnode_alloc(), nullptr);
    EXPECT_EQ(smallnode_alloc(), nullptr);
    testing::internal::CaptureStdout();
    // The exhausted pool gives a null node, which is passed straight on. The request is refused
    // without a message, so callers can nest the two calls and test just the final result.
    EXPECT_EQ(asload_chunk_relocatable(&DatIndex[1], 0, smallnode_alloc(), 4096), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(loader_pending(), 0);

    smallnode_free(last);
    SmallNode *node = smallnode_alloc();
    // The pool hands out the node freed last. The loaded block is owned by the slot field inside
    // that node, so the node has to stay allocated for as long as the block does.
    ASSERT_EQ(node, last);
    ASSERT_NE(asload_chunk_relocatable(&DatIndex[1], 0, node, 4096), nullptr);
    loader_drain();
    ASSERT_NE(node->slot, nullptr);
    EXPECT_EQ(mal_header(node->slot)->owner, heap_offset(&node->slot));
}

// A small heap: 40960 bytes at arena byte 1 MiB, 10228 free words.
struct SmallHeapLoaderTest : LoaderTest {
    void SetUp() override
    {
        // The base set-up comes first because it lays out the heap at full size; in the other
        // order it would undo the small one. Of the 40960 bytes, 48 go to bookkeeping, which
        // leaves 40912 bytes or 10228 words.
        LoaderTest::SetUp();
        mal_init(&MainHeap, HeapArena + (1 << 20), 40960);
    }
};

// A small-node link read from a file names a node of the pool, or nothing.
TEST(SmallNodes, LinksFromLoadedData)
{
    HeapOffset pool = heap_offset(SmallNodePool);
    HeapOffset node = (HeapOffset)sizeof(SmallNode);
    struct Case {
        const char *what;
        HeapOffset link;
        const SmallNode *want;
    } cases[] = {
        {"none", 0, nullptr},
        {"the first node", pool, &SmallNodePool[0]},
        {"the last node", pool + (SmallNodeCount - 1) * node, &SmallNodePool[SmallNodeCount - 1]},
        {"inside a node", pool + 3 * node + 4, nullptr},
        {"just past the pool", pool + SmallNodeCount * node, nullptr},
        {"just before the pool", pool - node, nullptr},
        {"all ones", -1, nullptr},
    };
    // A link is accepted only when it is exactly the start of a node in the pool. Being inside the
    // range is not enough (3 nodes plus 4 bytes), and neither is being a whole number of nodes
    // away (one before, one past the end).
    for (const Case &c : cases)
        EXPECT_EQ(smallnode_at(c.link), c.want) << c.what;
}

TEST_F(SmallHeapLoaderTest, RoomIsMadeByCompactingFromTheLowestHole)
{
    // Eight owned blocks of 1024 words; freeing every other one leaves holes of 1024 words and
    // a top hole of 1988 + 1030 words: none holds the 3584 words of 7 sectors.
    for (int i = 0; i < 8; i++)
        ASSERT_NE(mal_alloc_owned_low(4096, &Slot64[i], &MainHeap, 0), nullptr);
    for (int i = 0; i < 8; i++)
        memset(Slot64[i], i, 4096);
    for (int i = 1; i < 8; i += 2)
        mal_free(Slot64[i], &MainHeap);
    // If a hole were already large enough the read would start without compacting, and the test
    // would show nothing. Once the four kept blocks have slid down, 40912 - 4 x 4120 = 24432 bytes
    // are free in one piece, enough for the 14336 needed.
    ASSERT_EQ(mal_first_free(3584, MainHeap.free_list), nullptr);
    load_file(&DatIndex[0], &Slot64[8]);
    loader_update();
    EXPECT_NE(LoaderState.buffer, nullptr) << "the read starts once the blocks slid down";
    for (int i = 0; i < 8; i += 2) {
        ASSERT_NE(Slot64[i], nullptr);
        EXPECT_EQ(((uint8_t *)Slot64[i])[4095], i) << "block " << i << " kept its data";
        // Each block takes 4096 bytes plus a 24-byte header, 4120 in all. Block 4 is the third one
        // kept, so its data ends up 24 + 2 x 4120 = 8264 bytes into the heap.
        EXPECT_EQ((uint8_t *)Slot64[i], HeapArena + (1 << 20) + 24 + (i / 2) * 4120) << "block " << i;
    }
    loader_drain();
    EXPECT_EQ(tail_mismatch(Slot64[8], 0), -1);
}

TEST_F(SmallHeapLoaderTest, WithNoRoomTheHeadWaits)
{
    // The fixed block leaves 40912 - 30000 - 24 = 10888 bytes, too few for 14336, and compaction
    // can't move it. The request isn't dropped but tried again on each update until room appears.
    void *fixed = mal_alloc_nocompact(30000, &MainHeap);
    ASSERT_NE(fixed, nullptr);
    load_file(&DatIndex[0], &Slot64[0]);
    for (int i = 0; i < 3; i++) {
        loader_update();
        EXPECT_EQ(LoaderState.buffer, nullptr);
        EXPECT_EQ(loader_pending(), 1);
    }
    mal_free(fixed, &MainHeap);
    loader_update();
    EXPECT_NE(LoaderState.buffer, nullptr);
    loader_update();
    EXPECT_NE(Slot64[0], nullptr);
}

TEST_F(SmallHeapLoaderTest, ADrainThatCanNeverMakeRoomEndsTheGame)
{
    // A fixed block nothing will free: the drain loop runs nothing else, so waiting would
    // spin for good.
    void *fixed = mal_alloc_nocompact(30000, &MainHeap);
    ASSERT_NE(fixed, nullptr);
    load_file(&DatIndex[0], &Slot64[0]);
    StopAt = 0; // a test run: no message box
    // The drain runs in a child process, so its exit leaves this process's queue and heap as they
    // were. The request is still queued here, and without the mal_free below the drain in TearDown
    // would end the test run.
    EXPECT_EXIT(loader_drain(), testing::ExitedWithCode(1), "OUT OF MEMORY: NO ROOM TO LOAD 14336 BYTES");
    StopAt = -1;
    mal_free(fixed, &MainHeap); // this side goes on: the fixture drains the queue
}

TEST_F(LoaderTest, LevelOfLoadsSurvivesCompaction)
{
    // Entries 1 to 30's files (rows 0 to 59): models owned by 64-bit slots, textures by 32-bit
    // ones. Between reads, fixed blocks come and go and every fifth delivered file is freed.
    constexpr int Files = 60;
    for (int i = 0; i < Files; i++) {
        LoadNode *n = i % 2 ? load_file(&DatIndex[i], &Slot64[i])
                            : asload_chunk_to_slot(&DatIndex[i], 0, &Slot32[i], DatIndex[i].size);
        ASSERT_NE(n, nullptr) << "file " << i;
    }
    auto data_of = [](int i) -> uint8_t * { return i % 2 ? (uint8_t *)Slot64[i] : (uint8_t *)heap_pointer(Slot32[i]); };
    bool freed[Files] = {};
    uint8_t *first_at[Files] = {};
    void *fixed[4] = {};
    int delivered = 0;
    for (int step = 0; loader_pending(); step++) {
        loader_update();
        int now = 0;
        for (int i = 0; i < Files; i++)
            if (data_of(i) || freed[i]) {
                // Freeing a file clears its slot, so freed files are counted too; otherwise the
                // count would drop and the same total could trigger a second free.
                now++;
                if (!first_at[i])
                    first_at[i] = data_of(i);
            }
        if (now > delivered && now % 5 == 0) {
            // At 5 deliveries the victim is file 2, at 10 it is file 7, and so on up to 57, so
            // files with 32-bit and with 64-bit slots are freed in turn.
            int victim = now - 3; // a file delivered a little earlier
            if (data_of(victim)) {
                mal_free(data_of(victim), &MainHeap);
                freed[victim] = true;
            }
        }
        delivered = now;
        if (step % 7 == 0) {
            int k = (step / 7) % 4;
            if (fixed[k])
                mal_free(fixed[k], &MainHeap);
            // Each of the four entries is replaced every 28 steps with 10000, 13000, 16000 or
            // 19000 bytes. An allocation may fail when the heap is full, hence the null checks
            // before freeing.
            fixed[k] = mal_alloc(10000 + 3000 * k, &MainHeap);
        }
        if (step % 2) {
            mal_compact(&MainHeap);
        } else {
            mal_update(&MainHeap);
            FrameCount++;
        }
        ASSERT_EQ(mal_check(&MainHeap), 1) << "step " << step;
    }
    // The fixed blocks have to go before the last compaction, since it can't move them and they
    // would leave more than one hole.
    for (void *f : fixed)
        if (f)
            mal_free(f, &MainHeap);
    mal_compact(&MainHeap);
    mal_update(&MainHeap);
    int moved = 0;
    for (int i = 0; i < Files; i++) {
        uint8_t *d = data_of(i);
        if (freed[i]) {
            EXPECT_EQ(d, nullptr) << "file " << i << " was freed: its slot is cleared";
            continue;
        }
        ASSERT_NE(d, nullptr) << "file " << i;
        MalBlock *h = mal_header(d);
        EXPECT_EQ(h->owner, heap_offset(i % 2 ? (void *)&Slot64[i] : (void *)&Slot32[i])) << "file " << i;
        EXPECT_EQ(h->flags, i % 2 ? 0 : 8) << "file " << i;
        EXPECT_EQ(tail_mismatch(d, i), -1) << "file " << i;
        moved += d != first_at[i];
    }
    EXPECT_GT(moved, 0) << "compaction moved no block: the test proves nothing";
    mal_count_free(&MainHeap);
    EXPECT_EQ(MalFreeBlocks, 1) << "every block is owned, so compaction closes every hole";
}

TEST(LoaderLists, SortBySectorBubblesOneStep)
{
    // There is no fixture here, so the node pool is set up by hand. It is reset again at the end
    // because two nodes are still linked into the local list.
    loadnode_init();
    LoadList list = {nullptr, nullptr};
    // Start sectors 78 + 0, 7 + 2 and 71 + 0: one step swaps the first two.
    const int32_t rows[] = {3, 1, 2};
    const int32_t offsets[] = {0, 4096, 0};
    LoadNode *n[3];
    for (int i = 0; i < 3; i++) {
        n[i] = loadlist_push(&list);
        n[i]->file = &DatIndex[rows[i]];
        n[i]->offset = offsets[i];
    }
    // Each call makes one swap and returns the node that moved forward, or null once the order is
    // right. Start sectors 78, 9, 71 become 9, 78, 71 and then 9, 71, 78.
    EXPECT_EQ(loadlist_sort_by_sector(&list), n[1]);
    EXPECT_EQ(list.head, n[1]);
    EXPECT_EQ(loadlist_sort_by_sector(&list), n[2]);
    EXPECT_EQ(loadlist_sort_by_sector(&list), nullptr);
    const LoadNode *order[] = {n[1], n[2], n[0]};
    const LoadNode *p = list.head;
    for (const LoadNode *o : order) {
        ASSERT_EQ(p, o);
        p = p->next;
    }
    EXPECT_EQ(list.tail, n[0]);
    EXPECT_EQ(list.tail->prev, n[2]);
    EXPECT_EQ(loadlist_pop(&list), n[1]);
    EXPECT_EQ(loadlist_head(&list), n[2]);
    loadnode_init();
}

TEST(LoaderLists, SortListOrdersByKeyDescending)
{
    SortNode nodes[5] = {{nullptr, 3}, {nullptr, -1}, {nullptr, 7}, {nullptr, 3}, {nullptr, 10}};
    SortList list = {&nodes[0]};
    for (int i = 0; i < 4; i++)
        nodes[i].next = &nodes[i + 1];
    sortlist_sort(&list);
    const int32_t expected[] = {10, 7, 3, 3, -1};
    const SortNode *p = list.head;
    for (int32_t k : expected) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->key, k);
        p = p->next;
    }
    EXPECT_EQ(p, nullptr);
    // The two nodes with key 3 sit side by side and must count as ordered. Swapping equal keys
    // would keep the sort from ever finishing.
    EXPECT_EQ(sortlist_bubble(&list), nullptr) << "already in order";
}

} // namespace

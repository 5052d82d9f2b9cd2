// Group reads: the split of one buffer into a block per file, members that don't fit, and
// the hand-over of each member row's files to the asset database.
#include "game/load/dbase.h"
#include "game/load/loader_fixture.h"

namespace {

using namespace loadfix;

// Checks how one buffer read for a whole file group is cut in place into heap blocks, and how
// those blocks reach the asset database. The first tests lay out rows by hand, call
// group_split_buffer directly and look members up with group_member_block. The later ones send
// real reads through the load queue, so loader_drain has to run before the results can be checked.
// Heap, rows and entries are global, so tests that fill entries reset them with dbase_init_all.
struct LoaderGroupTest : LoaderTest {};

TEST_F(LoaderGroupTest, GroupSplitGivesOneBlockPerFile)
{
    // 5000, 3000 and 10000 bytes at sector distances 0, 3 and 5: 20240 bytes, 10 sectors.
    FileGroup g = lay_group(Spare, {{0, 5000}, {3, 3000}, {5, 10000}}, 5 * 2048 + 10000);
    uint8_t *buf = (uint8_t *)mal_alloc_nocompact(10 * 2048, &MainHeap);
    ASSERT_EQ(mal_header(buf)->size, 5120u);
    EXPECT_EQ(group_split_buffer(buf, &g), 3);

    // A member's data stays at its sector distance from the buffer's start, here 3 x 2048 = 6144
    // and 5 x 2048 = 10240, with its header in the 24 bytes before that. A remainder's header
    // begins right at the member's end: r1 lies at 9144, and its 262 words run from 9168 to 10216,
    // where member 2's header starts.
    MalBlock *b0 = mal_header(buf);
    MalBlock *b1 = mal_header(buf + 6144);
    MalBlock *r1 = (MalBlock *)(buf + 6144 + 3000);
    MalBlock *b2 = mal_header(buf + 10240);
    MalBlock *r2 = (MalBlock *)(buf + 10240 + 10000);
    struct Expect {
        const char *what;
        MalBlock *h;
        uint32_t size;
        HeapOffset owner;
        MalBlock *prev;
    } rows[] = {
        {"member 0 (3 x 2048 - 24 bytes, uncut)", b0, 1530, -1, nullptr},
        {"member 1 (3000 bytes)", b1, 750, -1, b0},
        {"member 1's rest (1072 bytes in all)", r1, 262, 0, b1},
        {"member 2 (10000 bytes)", b2, 2500, -1, r1},
        {"member 2's rest", r2, 54, 0, b2},
    };
    for (const Expect &e : rows) {
        EXPECT_EQ(e.h->size, e.size) << e.what;
        EXPECT_EQ(e.h->owner, e.owner) << e.what;
        if (e.prev) {
            EXPECT_EQ(e.h->prev, heap_offset(e.prev)) << e.what;
        }
    }
    EXPECT_EQ(b1->flags, 4);
    EXPECT_EQ(b2->flags, 4);
    // The block behind the buffer must name r2 as its predecessor, or the heap's back links would
    // no longer match its tiling.
    EXPECT_EQ(mal_next_block(r2)->prev, heap_offset(r2));
    EXPECT_EQ(group_member_block(&DatIndex[Spare], &g), buf);
    EXPECT_EQ(group_member_block(&DatIndex[Spare + 1], &g), buf + 6144);
    EXPECT_EQ(group_member_block(&DatIndex[Spare + 2], &g), buf + 10240);
    // Spare + 3 is one row past the group's three, so the lookup gives null and the offset below
    // gives -1.
    EXPECT_EQ(group_member_block(&DatIndex[Spare + 3], &g), nullptr);
    EXPECT_EQ(group_file_offset(&DatIndex[Spare + 2], &g), 5);
    EXPECT_EQ(group_file_offset(&DatIndex[Spare + 3], &g), -1);
}

TEST_F(LoaderGroupTest, GroupMembersThatDoNotFitAreMissing)
{
    // A member that can't be cut is left out and the others are still delivered. With sectors 0, 6
    // and 5, member 1 goes missing because it lies behind member 2. In the last case member 0's
    // 7000 bytes run past member 1's start at 6144, and there it is member 0 that is dropped.
    struct Case {
        const char *what;
        DatEntry rows[3];
        int32_t total;
        bool present[3];
    } cases[] = {
        // The group's total stops at 8000 bytes (4 sectors read): members 1 and 2 lie past it.
        {"member past the read", {{0, 5000}, {3, 3000}, {5, 10000}}, 8000, {true, false, false}},
        {"negative size", {{0, 5000}, {3, -3000}, {5, 10000}}, 20240, {true, false, true}},
        {"not ascending", {{0, 5000}, {6, 3000}, {5, 4000}}, 20240, {true, false, true}},
        {"at member 0's sector", {{0, 5000}, {0, 3000}, {5, 10000}}, 20240, {true, false, true}},
        {"member 0 overlaps member 1", {{0, 7000}, {3, 3000}, {5, 10000}}, 20240, {false, true, true}},
    };
    for (const Case &c : cases) {
        // No case frees its buffer, so the heap is laid out anew. That also makes the buffer the
        // top block again, which the sentinel checks depend on.
        mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
        FileGroup g = lay_group(Spare, {c.rows[0], c.rows[1], c.rows[2]}, c.total);
        uint32_t bytes = (uint32_t)((c.total + 2047) / 2048 * 2048);
        uint8_t *buf = (uint8_t *)mal_alloc_nocompact(bytes, &MainHeap);
        for (uint32_t i = 0; i < bytes; i++)
            buf[i] = (uint8_t)(i * 7 + 3);
        int n = group_split_buffer(buf, &g);
        // The buffer is the heap's top block: a write past it would land on the end sentinel.
        EXPECT_EQ(mal_check(&MainHeap), 1) << c.what;
        EXPECT_EQ(MainHeap.end->owner, -1) << c.what;
        EXPECT_EQ(MainHeap.end->size, 0u) << c.what;
        EXPECT_EQ(MainHeap.end->flags, 0) << c.what;
        int expected = 0;
        for (int i = 0; i < 3; i++) {
            uint8_t *b = (uint8_t *)group_member_block(&DatIndex[Spare + i], &g);
            EXPECT_EQ(b != nullptr, c.present[i]) << c.what << ", member " << i;
            expected += c.present[i];
            if (!b)
                continue;
            // Block sizes count 4-byte words and may exceed the file's size. Missing members were
            // skipped above; a negative size would turn huge in this unsigned comparison.
            EXPECT_GE(mal_header(b)->size * 4, (uint32_t)c.rows[i].size) << c.what << ", member " << i;
            for (int32_t k = 0; k < c.rows[i].size; k++)
                ASSERT_EQ(b[k], (uint8_t)((c.rows[i].sector * 2048 + k) * 7 + 3)) << c.what << ", member " << i;
        }
        EXPECT_EQ(n, expected) << c.what;
    }
}

TEST_F(LoaderGroupTest, MemberEndingAtItsNeighboursHeaderIsCopied)
{
    // Member 1 ends 10 bytes before member 2's first sector: member 2's header would land on
    // its last 14 bytes, so member 2 gets a block of its own.
    FileGroup g = lay_group(Spare, {{0, 5000}, {3, 4086}, {5, 10000}}, 20240);
    uint8_t *buf = (uint8_t *)mal_alloc_nocompact(10 * 2048, &MainHeap);
    for (int i = 0; i < 10 * 2048; i++)
        buf[i] = (uint8_t)(i * 7 + 3);
    EXPECT_EQ(group_split_buffer(buf, &g), 3);
    uint8_t *m1 = (uint8_t *)group_member_block(&DatIndex[Spare + 1], &g);
    uint8_t *m2 = (uint8_t *)group_member_block(&DatIndex[Spare + 2], &g);
    ASSERT_EQ(m1, buf + 6144);
    ASSERT_NE(m2, nullptr);
    EXPECT_NE(m2, buf + 10240) << "a copy, not a cut";
    // 4086 bytes round up to 1022 words, which end at 10232. A header for member 2 in place would
    // have to begin at 10216.
    EXPECT_EQ(mal_header(m1)->size, 1022u);
    EXPECT_EQ(mal_header(m2)->owner, -1);
    EXPECT_EQ(mal_header(m2)->flags, 4);
    for (int k = 0; k < 4086; k++)
        ASSERT_EQ(m1[k], (uint8_t)((6144 + k) * 7 + 3)) << "member 1, byte " << k;
    for (int k = 0; k < 10000; k++)
        ASSERT_EQ(m2[k], (uint8_t)((10240 + k) * 7 + 3)) << "member 2, byte " << k;
}

// Captures the group buffer, then hands it to the group completion step.
void *GroupBuffer;
void capture_group(void *buffer, void *record)
{
    // The slot given to loader_queue arrives here as the second argument. Keeping the buffer's
    // address is what lets the test work out where each file's block should be.
    GroupBuffer = buffer;
    load_group_done(buffer, record);
}

TEST_F(LoaderGroupTest, GroupReadThroughTheQueueCutsEveryFile)
{
    // Level group 646: files 0 to 5 in one read; no member rows, so nothing is handed on.
    static const GroupMember none[] = {{nullptr, nullptr, nullptr}};
    static FileGroupRecord record;
    record = {&FileGroups[646], none};
    const FileGroup &g = FileGroups[646];
    ASSERT_EQ(g.first, 0);
    ASSERT_EQ(g.count, 6);
    GroupBuffer = nullptr;
    ASSERT_NE(loader_queue(&DatIndex[0], 0, g.total, capture_group, &record, 1, nullptr), nullptr);
    loader_drain();
    ASSERT_NE(GroupBuffer, nullptr);
    for (int i = 0; i < 6; i++) {
        uint8_t *b = (uint8_t *)GroupBuffer + (DatIndex[i].sector - DatIndex[0].sector) * 2048;
        EXPECT_EQ(group_member_block(&DatIndex[i], &g), b) << "file " << i;
        MalBlock *h = mal_header(b);
        EXPECT_EQ(h->owner, -1) << "file " << i;
        // Member 0 keeps the header that the read buffer came with, so its flags stay 0, while the
        // members cut out behind it carry 4.
        EXPECT_EQ(h->flags, i ? 4 : 0) << "file " << i;
        EXPECT_GE(h->size * 4, (uint32_t)DatIndex[i].size) << "file " << i;
        EXPECT_EQ(tail_mismatch(b, i), -1) << "file " << i;
    }
    EXPECT_EQ(queue_group_load(nullptr), nullptr);
    static FileGroupRecord no_members;
    no_members = {&FileGroups[646], nullptr};
    EXPECT_EQ(queue_group_load(&no_members), nullptr);
}

// The entry's texture set and model both arrived from their group blocks and are owned.
void expect_loaded(DbaseEntry &e, const char *what)
{
    // A failed ASSERT returns from this helper only, and the calling test goes on. The owner must
    // be the field inside the entry itself, since compaction updates the pointer through it.
    ASSERT_NE(e.model, nullptr) << what;
    EXPECT_EQ(mal_header(e.model)->owner, heap_offset(&e.model)) << what;
    ASSERT_NE(e.textures.file, nullptr) << what;
    EXPECT_EQ(mal_header(e.textures.file)->owner, heap_offset(&e.textures.file)) << what;
    EXPECT_EQ(tail_mismatch(e.textures.file, (int32_t)(e.texture_file - DatIndex)), -1) << what;
}

TEST_F(LoaderGroupTest, GroupMembersGoToTheirEntriesUntilANullEntry)
{
    // Level group 646 holds entries 1, 2 and 3 (files 0 to 5). The row after the null entry
    // names entry 4 and must not be looked at.
    dbase_init_all();
    static const char *const keep_none[] = {nullptr};
    DbaseEntry *bank = HeroModelBank;
    // A non-null list is planted in all four entries, so that an entry the load set to null can be
    // told from one it never touched.
    for (int e = 1; e <= 4; e++)
        bank[e].anim_names = keep_none;
    static GroupMember rows[5];
    for (int e = 1; e <= 3; e++)
        rows[e - 1] = {&bank[e], bank[e].model_file, bank[e].texture_file};
    rows[3] = {nullptr, nullptr, nullptr};
    rows[4] = {&bank[4], bank[4].model_file, bank[4].texture_file};
    static FileGroupRecord record;
    record = {&FileGroups[646], rows};
    ASSERT_NE(queue_group_load(&record), nullptr);
    loader_drain();
    for (int e = 1; e <= 3; e++) {
        EXPECT_EQ(bank[e].anim_names, nullptr) << "entry " << e << " keeps every mesh animation";
        expect_loaded(bank[e], e == 1 ? "entry 1" : e == 2 ? "entry 2" : "entry 3");
    }
    EXPECT_EQ(bank[4].model, nullptr) << "the row after the list's end is not loaded";
    EXPECT_EQ(bank[4].textures.file, nullptr);
    EXPECT_EQ(bank[4].anim_names, keep_none);
    dbase_init_all();
}

TEST_F(LoaderGroupTest, AssetListRowLoadsItsEntryAndKeepsItsNames)
{
    dbase_init_all();
    static const char *const names[] = {"walk", nullptr};
    const DbaseListRow &row = ModeDbaseLists[0];
    // The group load sets anim_names to null, but this path stores the caller's list as soon as
    // the request is queued, and delivery leaves it there. The array has to outlive the read.
    ASSERT_NE(queue_dbase_load(&row, names), nullptr);
    EXPECT_EQ(row.entry->anim_names, names);
    loader_drain();
    EXPECT_EQ(row.entry->anim_names, names);
    expect_loaded(*row.entry, "the row's entry");
    dbase_init_all();
}

} // namespace

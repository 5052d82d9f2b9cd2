// Object lists and pools: the free list's order and reuse, every list's head after unlinks,
// the solid bits, groups, families, moves in the active list and the mass kills.
#include "game/objects/nas_fixture.h"

#include "game/load/loader.h"
#include "game/objects/anim.h"
#include "game/shell/shell.h"

namespace {

using namespace nasfix;

// Exercises the object lists through small scenarios on the fixture's pool: objects come from
// make(), one operation runs, and the result is read by walking a list or checking its head, tail
// and links. Records are named by their slot in NasPool, and a dead record waits on the free list
// until it is taken again. The tests share global pool and list state, so one that drops or
// replaces the pool lays the fixture's level again before it ends: heap, pool, cleared records,
// then lists.
struct NasLists : NasTest {};

// Makes hero slot h alive and appends it, as the hero set-up does.
NasObject *hero(int h)
{
    NasObject *o = &NasPool[h];
    // The copy overwrites the whole record, links included, so the status and the append have to
    // come after it.
    std::memcpy((void *)o, &NASTemplate, sizeof *o);
    o->status = NAS_ALIVE;
    nas_append_active(o);
    return o;
}

// Half-open: range(6, 14) gives 6 to 13, and from >= to gives an empty list.
std::vector<int32_t> range(int32_t from, int32_t to)
{
    std::vector<int32_t> v;
    for (int32_t i = from; i < to; i++)
        v.push_back(i);
    return v;
}

TEST_F(NasLists, ResetGivesAscendingFreeList)
{
    EXPECT_EQ(free_slots(), range(FirstNas, NasPoolSlots));
    make();
    make();
    // These three globals get values other than the reset ones, so the checks below can't pass on
    // leftovers.
    World_floor_level = 77;
    VelocityCalc = 3;
    NasHeapLive = 0;
    ClearAllNasPool();
    ResetNasLists();
    EXPECT_EQ(free_slots(), range(FirstNas, NasPoolSlots));
    EXPECT_TRUE(active_slots().empty());
    EXPECT_EQ(NASActiveTail, nullptr);
    EXPECT_EQ(World_floor_level, 0);
    EXPECT_EQ(VelocityCalc, 1);
    EXPECT_EQ(NasHeapLive, 1);
    EXPECT_EQ(slot_of(make()), FirstNas);
}

TEST_F(NasLists, ResetClearsCommandSlotsButTheFirst)
{
    // A non-zero pattern tells a cleared byte from one never written.
    std::memset((void *)ACMD, 0x5A, sizeof ACMD);
    ResetNasLists();
    const uint8_t *bytes = (const uint8_t *)ACMD;
    EXPECT_EQ(bytes[0], 0x5A) << "slot 0 is kept";
    for (size_t i = sizeof ACMD[0]; i < sizeof ACMD; i++)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    // The reset keeps slot 0, so the pattern there has to be wiped by hand.
    std::memset((void *)ACMD, 0, sizeof ACMD);
}

TEST_F(NasLists, KilledRecordIsReusedFirst)
{
    NasObject *a = make(), *b = make(), *c = make();
    ASSERT_TRUE(a && b && c);
    KillNAS(b);
    KillNAS(a);
    EXPECT_EQ(make(), a) << "last killed, first reused";
    EXPECT_EQ(make(), b);
    // The two reused records are off the list again, so the next is the fourth slot, which was
    // never taken.
    EXPECT_EQ(slot_of(make()), FirstNas + 3);
}

TEST_F(NasLists, ActiveListHeadAndTail)
{
    NasObject *a = make(), *b = make(), *c = make();
    KillNAS(a);
    EXPECT_EQ(NASActiveHead, b);
    EXPECT_EQ(b->active_prev, nullptr);
    KillNAS(c);
    EXPECT_EQ(NASActiveTail, b) << "the last one's predecessor";
    EXPECT_EQ(b->active_next, nullptr);
    KillNAS(b);
    EXPECT_EQ(NASActiveHead, nullptr);
    EXPECT_EQ(NASActiveTail, nullptr);
}

TEST_F(NasLists, CameraList)
{
    NasObject *a = make(), *b = make(), *c = make();
    // A camera goes in at the front and the former head is returned, so the first one gets null.
    EXPECT_EQ(AddCamera(a), nullptr);
    EXPECT_EQ(AddCamera(b), a);
    EXPECT_EQ(AddCamera(c), b);
    EXPECT_EQ(RemoveCamera(c), b) << "returns the one after";
    EXPECT_EQ(HeadOfCameras, b);
    EXPECT_EQ(b->camera_prev, nullptr);
    // No RemoveCamera here: the kill itself has to take the object off the camera list.
    KillNAS(b);
    EXPECT_EQ(HeadOfCameras, a);
    KillNAS(a);
    EXPECT_EQ(HeadOfCameras, nullptr) << "the only one gone";
}

TEST_F(NasLists, SolidBits)
{
    // AddSolid replaces both solid bits (mask 0x0300) and keeps the rest: 0x0203 with 0x0100 loses
    // 0x0200 and becomes 0x0103. Bits of 0 clear both, yet the object is still linked.
    const struct {
        uint16_t flags, bits, want;
    } cases[] = {{0x0203, 0x0100, 0x0103}, {0x0003, 0x0200, 0x0203}, {0x0303, 0x0000, 0x0003}};
    for (auto c : cases) {
        NasObject *o = make();
        o->flags = c.flags;
        AddSolid(o, c.bits);
        EXPECT_EQ(o->flags, c.want) << std::hex << "flags 0x" << c.flags << " bits 0x" << c.bits;
        EXPECT_EQ(HeadOfSolids, o);
        RemoveSolid(o);
        EXPECT_EQ(o->flags, c.want & ~0x0300) << "removing clears the solid bits";
        EXPECT_EQ(HeadOfSolids, nullptr);
    }
}

TEST_F(NasLists, RemovingWhatIsNotThereChangesNothing)
{
    NasObject *a = make(), *b = make();
    LinkObject(a);
    AddCamera(a);
    // b is on no list, but a list's head has a null previous link too. An unlink that went by that
    // link alone would take b for the head and lose a.
    UnlinkObject(b);
    EXPECT_EQ(HeadOfObjects, a);
    EXPECT_EQ(RemoveCamera(b), nullptr);
    EXPECT_EQ(HeadOfCameras, a);
    RemoveFromGroup(b);
    EXPECT_EQ(RemoveFamily(b), nullptr);
    EXPECT_EQ(CountObjects(), 1);
}

TEST_F(NasLists, Groups)
{
    NasObject *g = nullptr;
    NasObject *a = make(), *b = make(), *c = make();
    EXPECT_EQ(AddToGroup(&g, a), nullptr);
    EXPECT_EQ(AddToGroup(&g, b), a);
    EXPECT_EQ(AddToGroup(&g, c), b);
    EXPECT_EQ(g, c);
    // A member stores the address of the head variable, not the first member. That is how
    // RemoveFromGroup(c) can move g on to a without being given the group.
    EXPECT_EQ(a->group_head, &g);
    RemoveFromGroup(b); // the middle
    EXPECT_EQ(c->group_next, a);
    EXPECT_EQ(a->group_prev, c);
    EXPECT_EQ(b->group_head, nullptr);
    RemoveFromGroup(c); // the first
    EXPECT_EQ(g, a);
    EXPECT_EQ(a->group_prev, nullptr);
}

TEST_F(NasLists, Families)
{
    NasObject *p = make(), *q = make(), *a = make(), *b = make();
    EXPECT_EQ(AppendExtension(p, a), nullptr);
    AppendExtension(p, b);
    EXPECT_EQ(p->family_next, a);
    EXPECT_EQ(a->family_next, b);
    EXPECT_EQ(b->family_prev, a);
    EXPECT_EQ(RemoveFamily(a), b);
    EXPECT_EQ(p->family_next, b);
    EXPECT_EQ(b->family_prev, p);
    // b is still in p's family here, so the call must unlink it there before appending it to q. q
    // has no other member, so q itself is the predecessor.
    EXPECT_EQ(ReAdoptChild(q, b), q) << "its new predecessor";
    EXPECT_EQ(p->family_next, nullptr);
    EXPECT_EQ(q->family_next, b);
}

TEST_F(NasLists, InsertAndMoveInTheActiveList)
{
    NasObject *a = make(), *b = make(), *c = make(), *d = make();
    const int32_t A = slot_of(a), B = slot_of(b), C = slot_of(c), D = slot_of(d);
    // InsertNasTag links a record that is on no list, so d is taken off first. It was the tail,
    // which falls back to c.
    nas_unlink_active(d);
    EXPECT_EQ(NASActiveTail, c);
    // Nothing can be inserted before the head: null comes back and d stays unlinked, so the next
    // call can still place it.
    EXPECT_EQ(InsertNasTag(d, a), nullptr) << "a has no predecessor";
    EXPECT_EQ(InsertNasTag(d, b), a);
    EXPECT_EQ(active_slots(), (std::vector<int32_t>{A, D, B, C}));

    EXPECT_EQ(MoveChildren(c, a), nullptr) << "a is first";
    EXPECT_EQ(active_slots(), (std::vector<int32_t>{A, D, B, C}));
    // c moves to just before b and its new predecessor d is returned. c was the tail, so b has to
    // become the tail.
    EXPECT_EQ(MoveChildren(c, b), d);
    EXPECT_EQ(active_slots(), (std::vector<int32_t>{A, D, C, B}));
    EXPECT_EQ(NASActiveTail, b);
    EXPECT_EQ(MoveChildren(c, b), d) << "already directly before";
    EXPECT_EQ(active_slots(), (std::vector<int32_t>{A, D, C, B}));
    EXPECT_EQ(MoveChildren(b, a), nullptr);
    // The list is A, D, C, B. Taking the head out makes D the head, whose previous link must then
    // be null.
    EXPECT_EQ(MoveChildren(a, b), c) << "the head moves back";
    EXPECT_EQ(active_slots(), (std::vector<int32_t>{D, C, A, B}));
    EXPECT_EQ(NASActiveHead->active_prev, nullptr);
}

TEST_F(NasLists, CountObjects)
{
    NasObject *a = make(), *b = make(), *c = make();
    LinkObject(a);
    LinkObject(b);
    LinkObject(c);
    EXPECT_EQ(HeadOfObjects, c);
    EXPECT_EQ(CountObjects(), 3);
    UnlinkObject(b);
    EXPECT_EQ(CountObjects(), 2);
    EXPECT_EQ(c->object_next, a);
}

TEST_F(NasLists, FreeListBuildsSkipLiveRecords)
{
    NasObject *a = make(), *b = make(), *c = make();
    KillNAS(b);
    BuildNASFreeList();
    // With slots 6, 7 and 8 made and 7 killed, the rebuilt list is 7, 9, 10 and so on: ascending,
    // whatever the order of the kills.
    std::vector<int32_t> want = {slot_of(b)};
    for (int32_t i = slot_of(c) + 1; i < NasPoolSlots; i++)
        want.push_back(i);
    EXPECT_EQ(free_slots(), want);
    (void)a;

    NasObject *r = CreateASTNas(0, 0, 0, T_COUNT, 4);
    ASSERT_NE(r, nullptr);
    // a and c are still alive here and are freed by this call, so the full range is back while
    // slot 4 stays out of it.
    ClearNasPool();
    EXPECT_EQ(r->status & NAS_ALIVE, 1u) << "the reserved slot is kept";
    EXPECT_EQ(free_slots(), range(FirstNas, NasPoolSlots));
}

// A reserved record killed (so pushed on the free list) before the list is rebuilt keeps no
// link into the new list: taking it again must leave the list intact, with no record twice.
// Slots 4 and 5 are reserved, 6 to 13 free.
TEST_F(NasLists, AReservedRecordKilledBeforeARebuildIsTakenCleanly)
{
    NasObject *a = make(), *b = make();
    ASSERT_EQ(slot_of(a), 6);
    ASSERT_EQ(slot_of(b), 7);
    NasObject *r = CreateASTNas(0, 0, 0, T_COUNT, 4);
    ASSERT_NE(r, nullptr);
    KillNAS(a);
    KillNAS(r);
    KillNAS(b); // the list is now 7, 4, 6, 8, ...: slot 4 links 7 before it and 6 after it
    // The rebuild starts at FirstNas, so slot 4 is left out although it is dead, and its links
    // must be cleared.
    BuildNASFreeList();
    ASSERT_EQ(free_slots(), range(6, 14));
    EXPECT_EQ(r->active_prev, nullptr) << "the left-out record keeps a link into the list";
    EXPECT_EQ(r->active_next, nullptr);

    // Taking slot 4 unlinks it through its own links. Stale ones (7 before, 6 after) would set 7's
    // next to 6 and turn the new list into the loop 6, 7, 6.
    ASSERT_EQ(CreateASTNas(0, 0, 0, T_COUNT, 4), r);
    EXPECT_EQ(free_slots(), range(6, 14)) << "the free list after taking slot 4";
    std::vector<int32_t> made;
    // Eight records are free. The size limit stops the loop at nine entries, so a circular list
    // fails the comparison instead of running forever.
    for (NasObject *o; (o = make()) && made.size() <= 8;)
        made.push_back(slot_of(o));
    EXPECT_EQ(made, range(6, 14)) << "every free record handed out once";
}

TEST_F(NasLists, MassKills)
{
    for (int h = 0; h < 4; h++)
        hero(h);
    NasObject *reserved = CreateASTNas(0, 0, 0, T_COUNT, 4);
    Trigger t{};
    // KillNAS refuses an object whose trigger has this flag, so kept must outlast both mass kills.
    t.flags = TRIG_PROTECTED;
    NasObject *a = make();
    NasObject *kept = nas_create(0, 0, 0, T_COUNT, NAS_CREATE_DEFAULT, &t);
    NasObject *b = make();
    ASSERT_TRUE(reserved && a && kept && b);

    KillAllNas();
    EXPECT_EQ(active_slots(), (std::vector<int32_t>{0, 1, 2, 3, 4, slot_of(kept)}))
        << "heroes, the reserved slot and the protected object stay";
    KillEveryNas();
    EXPECT_EQ(active_slots(), std::vector<int32_t>{slot_of(kept)});
    EXPECT_EQ(free_slots().front(), 4) << "killed in ascending order: the last one first";
    int32_t bytes;
    KillNAS(kept); // still refused
    // One block still in use splits the free space into two areas; more would mean a leaked engine
    // or unmerged neighbours.
    EXPECT_EQ(ext_heap_count_free(&bytes), 2) << "only the protected object's engine is left";
}

TEST_F(NasLists, DeleteByTypeIndex)
{
    NasObject *a = make(T_COUNT), *b = make(T_DATA), *c = make(T_COUNT), *d = make(T_DATA);
    ASSERT_TRUE(a && b && c && d);
    // The argument is a row of the type table, not a type id.
    DeleteNas_AllAST(2); // T_COUNT's row
    EXPECT_EQ(active_slots(), (std::vector<int32_t>{slot_of(b), slot_of(d)}));

    // Each kill's init ends the object after it: the walk still reaches the later ones.
    KillEveryNas();
    // Ending e also ends f, so a walk that had saved f as its next object would lose its place
    // before reaching g.
    NasObject *e = make(T_END_NEXT), *f = make(T_COUNT), *g = make(T_END_NEXT), *h = make(T_COUNT);
    ASSERT_TRUE(e && f && g && h);
    DeleteNas_AllAST(7); // T_END_NEXT's row
    EXPECT_TRUE(active_slots().empty());
    EXPECT_EQ(free_slots().size(), (size_t)Slots);
}

TEST_F(NasLists, KillTriggerNasWithoutTrigger)
{
    NasObject *o = make();
    // The object has no trigger to mark, so this must work as a plain kill and not follow the null
    // pointer.
    EXPECT_EQ(KillTriggerNas(o), 1);
    EXPECT_EQ(o->status, 0u);
}

TEST_F(NasLists, ForgetDropsTheLevelsObjects)
{
    NasObject *o = make();
    ASSERT_NE(o, nullptr);
    nas_forget();
    EXPECT_EQ(NasHeapLive, 0);
    EXPECT_EQ(NASActiveHead, nullptr);
    EXPECT_EQ(NASFreeList, nullptr);
    EXPECT_EQ(make(), nullptr);
    EXPECT_EQ(AddExt(o, 8, 0x2000), nullptr) << "no extension heap";
    // The fixture's level again, for the teardown's checks.
    ASSERT_NE(InitNasHeap(ExtSize), nullptr);
    // The pool must exist before its records are cleared, and the lists are built from the cleared
    // records.
    ASSERT_EQ(nas_pool_alloc(), 1);
    ClearAllNasPool();
    ResetNasLists();
}

// Laying the main heap again takes the level's objects, sub-objects, triggers and small owner
// nodes with it; the heap itself tells nobody, the game's one place that lays it does.
TEST_F(NasLists, LayingTheMainHeapForgetsTheLevel)
{
    ASSERT_NE(make(), nullptr);
    ASSERT_GT(SubPoolFree, 0);
    NasObject *pool = NasPool;
    mal_init(&MainHeap, HeapArena + HeapAt, HeapBytes);
    EXPECT_EQ(NasPool, pool) << "the heap alone reached up into the objects";
    EXPECT_EQ(NasHeapLive, 1);

    // The address is only compared, never read: forgetting has to drop the pointer without
    // following it.
    HeadOfTriggers = (Trigger *)(HeapArena + HeapAt + 4096); // an array of the old layout
    TriggerCount = 3;
    smallnode_init();
    // With one node taken, the free list is one short of SmallNodeCount unless the laying resets
    // it.
    SmallNode *taken = smallnode_alloc();
    ASSERT_NE(taken, nullptr);
    shell_lay_main_heap(HeapArena + HeapAt);
    // Block sizes count 4-byte words, hence the division.
    EXPECT_EQ(MainHeap.first->size, (uint32_t)(MAL_DRAW_START - HeapAt) / 4 - 12) << "laid up to the draw heap";
    EXPECT_EQ(NasHeapLive, 0);
    EXPECT_EQ(NASActiveHead, nullptr);
    EXPECT_EQ(NasPool, nullptr);
    EXPECT_EQ(SubPoolFree, 0);
    EXPECT_EQ(HeadOfTriggers, nullptr);
    EXPECT_EQ(TriggerCount, 0);
    int nodes = 0;
    // The limit ends a circular list at SmallNodeCount + 1, which fails the check below.
    for (SmallNode *n = SmallNodeFree; n && nodes <= SmallNodeCount; n = n->next_free)
        nodes++;
    EXPECT_EQ(nodes, SmallNodeCount) << "small nodes free again";
    EXPECT_EQ(make(), nullptr) << "no pool until the next level lays one";
    // The fixture's level again, for the teardown's checks.
    mal_init(&MainHeap, HeapArena + HeapAt, HeapBytes);
    // The laying left SubPoolFree at 0, so the sub-objects are set up again too, in the freshly
    // laid heap.
    subpool_init(SubCount);
    ASSERT_NE(InitNasHeap(ExtSize), nullptr);
    ASSERT_EQ(nas_pool_alloc(), 1);
    ClearAllNasPool();
    ResetNasLists();
}

TEST_F(NasLists, PoolThatCannotBeHad)
{
    EXPECT_EQ(NasPoolLast, &NasPool[NasPoolUsed - 1]);
    const uint16_t used = NasPoolUsed;
    // Too much for the heap, yet 60000 still fits the 16-bit counts.
    NasPoolUsed = NasPoolSlots = 60000; // 12 MB
    EXPECT_EQ(nas_pool_alloc(), 0);
    EXPECT_EQ(NasPool, nullptr);
    EXPECT_EQ(NasUpdateList, nullptr);
    EXPECT_EQ(make(), nullptr) << "no pool, no objects";
    // The counts still say 60000 while the pool is null, so both calls must cope without touching
    // a record.
    ClearAllNasPool();
    KillEveryNas();
    // The counts go back first, because nas_pool_alloc sizes the pool by them.
    NasPoolUsed = NasPoolSlots = used;
    ASSERT_EQ(nas_pool_alloc(), 1);
    ClearAllNasPool();
    ResetNasLists();
}

} // namespace

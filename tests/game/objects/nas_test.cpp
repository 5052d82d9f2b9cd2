// Game objects: the templates, the extension heap's first fit, splits and merges, the chains,
// creation with its null cases, the kill and everything it undoes, and many create/kill
// cycles that must leave the extension heap as they found it.
#include <algorithm>

#include "game/objects/nas_fixture.h"

#include "game/level/effects.h"
#include "game/script/scriptfx.h"

namespace {

using namespace nasfix;

ExtBlock *block(const void *ext)
{
    return (ExtBlock *)((uint8_t *)ext - sizeof(ExtBlock));
}

// Body sizes of the free list, first to last.
std::vector<int32_t> free_sizes()
{
    std::vector<int32_t> v;
    for (ExtBlock *b = ExtHeap.free_next; b && v.size() < 1000; b = b->free_next)
        v.push_back(b->size & EXT_SIZE_MASK);
    return v;
}

NasObject *bare()
{
    return CreateNAS(0, 0, 0, T_COUNT, 0);
}

// The engine's table: 186 rows, its own four first (row 0 type 1, never used; rows 1 to 3,
// types 0, 3 and 4, doing nothing), each common type and both script-effect types with their
// own functions, every type id but the empty rows' 0 in one row only (a second row of an id
// would never be found), and the empty rows doing nothing, behind row 1 for a lookup of 0.
TEST(EngineTable, RowsTheEngineNeeds)
{
    ASTTable = EngineASTTable;
    ASTCount = AST_TABLE_ROWS;
    EXPECT_EQ(AST_TABLE_ROWS, 186);
    const uint32_t first[] = {0x0001, 0x0000, 0x0003, 0x0004};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(EngineASTTable[i].type_id, first[i]) << "row " << i;
    for (int i = 1; i < 4; i++)
        EXPECT_TRUE(EngineASTTable[i].init == NullProc && EngineASTTable[i].update == NullProc) << "row " << i;
    EXPECT_EQ(nas_find_type(0), 1) << "type 0 is row 1";

    const struct {
        uint32_t id;
        NasFn init, update;
    } rows[] = {
        {0x0207, InitBigPoof, PlotBigPoof},
        {0x020C, Init_HealthPU, Plot_HealthPU},
        {0x1409, InitFloatyScore, PlotFloatyScore},
        {0x1603, InitParticleEffect, PlotParticleEffect},
        {0x1613, InitSmokePoof, PlotSmokePoof},
        {0x1625, InitWeatherNas, PlotWeatherNas},
        {0x1605, InitScriptFX, PlotScriptFX},
        {0x020D, InitScriptFX, PlotScriptFX},
    };
    for (const auto &r : rows) {
        const int32_t at = nas_find_type(r.id);
        ASSERT_GT(at, 3) << std::hex << "type " << r.id << ": expected a row of its own, got " << std::dec << at;
        EXPECT_TRUE(EngineASTTable[at].init == r.init && EngineASTTable[at].update == r.update)
            << std::hex << "type " << r.id << " (row " << std::dec << at << ") has other functions";
    }

    for (int i = 0; i < AST_TABLE_ROWS; i++) {
        const AstEntry &e = EngineASTTable[i];
        EXPECT_TRUE(e.init && e.update) << "row " << i;
        if (i > 3 && e.type_id == 0) {
            EXPECT_TRUE(e.init == NullProc && e.update == NullProc) << "empty row " << i << " does something";
        }
        EXPECT_LE(e.type_id, 0xFFFFu) << "row " << i << ": type ids are 16-bit";
        if (e.type_id == 0)
            continue;
        for (int j = i + 1; j < AST_TABLE_ROWS; j++)
            EXPECT_NE(EngineASTTable[j].type_id, e.type_id) << std::hex << "type " << e.type_id << " in rows "
                                                             << std::dec << i << " and " << j;
    }
}

// A mode's block goes into the places its type ids already hold: the rows keep their indices,
// the engine's first four rows and the empty places (type 0) take nothing, a type without a
// place is left out, and a null function does nothing rather than being called.
TEST(EngineTable, RegisteredRowsGoIntoTheirTypesPlaces)
{
    AstEntry saved[AST_TABLE_ROWS];
    std::copy(EngineASTTable, EngineASTTable + AST_TABLE_ROWS, saved);
    ASTTable = EngineASTTable;
    ASTCount = AST_TABLE_ROWS;
    const int32_t crate_row = nas_find_type(0x0201);
    ASSERT_GT(crate_row, 3) << "the crates' type has a place of its own";
    const int32_t empty_row = [] {
        for (int32_t i = AST_TABLE_ROWS - 1; i > 3; i--)
            if (EngineASTTable[i].type_id == 0)
                return i;
        return -1;
    }();
    ASSERT_GT(empty_row, 3);

    const AstEntry block[] = {
        {0x0201, InitBigPoof, PlotBigPoof}, // a place
        {0x0003, InitBigPoof, PlotBigPoof}, // one of the engine's rows that do nothing
        {0x0000, InitBigPoof, PlotBigPoof}, // the empty places' type
        {0x7F7F, InitBigPoof, PlotBigPoof}, // no place
        {0x1101, nullptr, nullptr},         // a place, no functions
    };
    EXPECT_EQ(nas_register_types(block, 5), 2);
    EXPECT_EQ(nas_find_type(0x0201), crate_row) << "the row moved";
    EXPECT_TRUE(EngineASTTable[crate_row].init == InitBigPoof && EngineASTTable[crate_row].update == PlotBigPoof);
    EXPECT_TRUE(EngineASTTable[2].init == NullProc && EngineASTTable[2].update == NullProc) << "row 2 was written";
    EXPECT_TRUE(EngineASTTable[empty_row].init == NullProc && EngineASTTable[empty_row].type_id == 0)
        << "an empty place was written";
    EXPECT_EQ(nas_find_type(0x7F7F), -1) << "a type without a place got one";
    const int32_t glint = nas_find_type(0x1101);
    ASSERT_GT(glint, 3);
    EXPECT_TRUE(EngineASTTable[glint].init == NullProc && EngineASTTable[glint].update == NullProc);
    EXPECT_EQ(nas_register_types(nullptr, 3), 0);

    std::copy(saved, saved + AST_TABLE_ROWS, EngineASTTable);
}

TEST_F(NasTest, Templates)
{
    NasObject o{};
    o.frame_mark = (int16_t)0x8000;
    o.frame_half_width = o.frame_height = o.frame_lead = 512;
    o.init = o.update = NullProc;
    o.flags = 2;
    EXPECT_EQ(std::memcmp(&o, &NASTemplate, sizeof o), 0) << "object template";

    EngineRecord e{};
    e.flags = 0x8000;
    e.rs.scale = {4096, 4096, 4096};
    e.rs.scale_on = 1;
    e.rs.dirty = 1;
    e.render = eng_render_subs;
    e.release = eng_release_subs_sfx;
    EXPECT_EQ(std::memcmp(&e, &EngineTemplate, sizeof e), 0) << "engine template";

    SubObject s{};
    s.flags = 0x1008000;
    s.rs.scale = {4096, 4096, 4096};
    s.rs.order = 4;
    s.rs.dirty = 1;
    s.draw = draw_object;
    s.release = sub_release_none;
    EXPECT_EQ(std::memcmp(&s, &SubEngineTemplate, sizeof s), 0) << "sub-object template";

    uint8_t cursor[72] = {};
    std::memset(cursor + 56, 0xFF, 6); // wait, position, label index
    EXPECT_EQ(std::memcmp(cursor, ExtTemplate400, sizeof cursor), 0) << "cursor template";

    ObjectData d{};
    d.hero = d.second = -1;
    EXPECT_EQ(std::memcmp(&d, &ExtTemplate1000, sizeof d), 0) << "object data template";
    MotionRecord m{};
    EXPECT_EQ(std::memcmp(&m, &ExtMotionTemplate, sizeof m), 0) << "motion template";
}

TEST_F(NasTest, HeapAreaSize)
{
    // (2 * size + 7) rounded down to 8, one free block of that minus its 48-byte header.
    const struct { int32_t size, bytes; } cases[] = {{1003, 2008}, {1000, 2000}, {30, 64}, {2000, 4000}};
    for (auto c : cases) {
        ASSERT_NE(InitNasHeap(c.size), nullptr) << c.size;
        int32_t bytes = 0;
        EXPECT_EQ(NasHeapBytes, c.bytes) << "size " << c.size;
        EXPECT_EQ(ext_heap_count_free(&bytes), 1) << "size " << c.size;
        EXPECT_EQ(bytes, c.bytes - 48) << "size " << c.size;
        EXPECT_EQ(ExtHeapHigh - ExtHeapLow, c.bytes);
        EXPECT_EQ(ExtHeap.size, c.bytes | EXT_SENTINEL) << "the head is a sentinel, never free";
    }
}

TEST_F(NasTest, HeapThatCannotBeHadLeavesNone)
{
    EXPECT_EQ(InitNasHeap(HeapBytes), nullptr) << "more than the main heap holds";
    EXPECT_EQ(NasHeapMem, nullptr);
    NasObject *o = bare();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(AddExt(o, 8, 0x2000), nullptr);
    EXPECT_EQ(o->error & 1, 1);
    ResetNasHeap(); // nothing to reset
    EXPECT_EQ(ext_heap_count_free(nullptr), 0);
}

TEST_F(NasTest, SplitOnlyWhenMoreThan56BytesAreLeft)
{
    // The whole area's body is 3952 bytes.
    const struct {
        int32_t ask, block, free_body; // free_body -1: no free block left
    } cases[] = {
        {3896, 3952, -1},  // 56 left over: the whole block is taken
        {3889, 3952, -1},  // rounds to 3896
        {3888, 3888, 16},  // 64 left over: split, the rest is 64 - 48
        {100, 104, 3800},  // 3952 - 104 - 48
        {1, 24, 3880},     // a body always holds its header
    };
    for (auto c : cases) {
        ResetNasHeap();
        NasObject *o = bare();
        NasExtension *e = AddExt(o, c.ask, 0x2000);
        ASSERT_NE(e, nullptr) << c.ask;
        EXPECT_EQ(block(e)->size, c.block) << "ask " << c.ask;
        EXPECT_EQ(block(e)->owner, o);
        std::vector<int32_t> expected;
        if (c.free_body >= 0)
            expected.push_back(c.free_body);
        EXPECT_EQ(free_sizes(), expected) << "ask " << c.ask;
        KillNAS(o);
    }
}

TEST_F(NasTest, FreesMergeAndInsertBySize)
{
    NasObject *o = bare();
    NasExtension *a = AddExt(o, 64, 0x2000), *b = AddExt(o, 128, 0x2000), *c = AddExt(o, 64, 0x2000);
    // 3952 - 3 * 48 - 256 = 3552 left behind c.
    FreeExtension(a);
    EXPECT_EQ(free_sizes(), (std::vector<int32_t>{64, 3552}));
    FreeExtension(b);
    EXPECT_EQ(free_sizes(), (std::vector<int32_t>{240, 3552})) << "64 + 128 + 48";
    FreeExtension(c);
    EXPECT_EQ(free_sizes(), (std::vector<int32_t>{3952})) << "240 + 64 + 3552 + 2 * 48";
    EXPECT_EQ(o->first_ext, nullptr);
}

// A block freed twice: the second free changes nothing, whether the block is still free on its
// own or has merged into a free neighbour since; the chain it left is not touched again.
TEST_F(NasTest, ASecondFreeOfOneBlockChangesNothing)
{
    NasObject *o = bare();
    NasExtension *a = AddExt(o, 64, 0x2000), *b = AddExt(o, 128, 0x2000), *c = AddExt(o, 64, 0x2000);
    FreeExtension(a);
    FreeExtension(a);
    EXPECT_EQ(free_sizes(), (std::vector<int32_t>{64, 3552})) << "a free block listed once";
    EXPECT_EQ(ext_heap_check(), 1);
    EXPECT_EQ(o->first_ext, b);
    EXPECT_EQ(b->prev, (void *)o);
    FreeExtension(b); // merges into a's block
    FreeExtension(b);
    FreeExtension(a);
    EXPECT_EQ(free_sizes(), (std::vector<int32_t>{240, 3552})) << "64 + 128 + 48, once";
    EXPECT_EQ(ext_heap_check(), 1);
    EXPECT_EQ(o->first_ext, c);
    // The merged block is handed out again: a stale free of b must not take it back.
    NasExtension *d = AddExt(o, 232, 0x2000);
    ASSERT_EQ(d, a) << "the merged block is the first fit";
    FreeExtension(b);
    EXPECT_EQ(free_sizes(), (std::vector<int32_t>{3552}));
    EXPECT_EQ(c->next, d);
    EXPECT_EQ(ext_heap_check(), 1);
    KillNAS(o);
}

TEST_F(NasTest, FreeListOrderAndSplitRemainderInPlace)
{
    NasObject *o = bare();
    NasExtension *a = AddExt(o, 64, 0x2000);
    AddExt(o, 24, 0x2000);
    NasExtension *b = AddExt(o, 128, 0x2000);
    AddExt(o, 24, 0x2000);
    NasExtension *c = AddExt(o, 256, 0x2000);
    AddExt(o, 24, 0x2000);
    // 3952 - 520 - 6 * 48 = 3144 left.
    FreeExtension(c);
    FreeExtension(a);
    FreeExtension(b);
    EXPECT_EQ(free_sizes(), (std::vector<int32_t>{64, 128, 256, 3144}));
    // 136 first fits the 256 block, leaving 120: the 72-byte rest takes that block's place.
    AddExt(o, 136, 0x2000);
    EXPECT_EQ(free_sizes(), (std::vector<int32_t>{64, 128, 72, 3144}));
    // 120 fits the 128 block with 8 over: taken whole.
    NasExtension *w = AddExt(o, 120, 0x2000);
    EXPECT_EQ(block(w)->size, 128);
    EXPECT_EQ(free_sizes(), (std::vector<int32_t>{64, 72, 3144}));
}

TEST_F(NasTest, ChainOrderHeadersAndTemplates)
{
    NasObject *o = bare();
    NasExtension *a = AddExt(o, 32, 0x2001), *b = AddExt(o, 32, 0x2002);
    EXPECT_EQ(o->first_ext, a);
    EXPECT_EQ(a->prev, (void *)o);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->prev, (void *)a);
    EXPECT_EQ(b->next, nullptr);
    EXPECT_EQ(b->type, 0x2002u);

    // With a template the header goes into the template; the caller copies it.
    uint8_t tmpl[48];
    std::memset(tmpl, 0xAB, sizeof tmpl);
    NasExtension *t = AllocExtension(o, 48, 0x3000, tmpl);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(((NasExtension *)tmpl)->type, 0x3000u);
    EXPECT_EQ(((NasExtension *)tmpl)->prev, (void *)b);
    EXPECT_EQ(b->next, t);

    // A copy takes the record's header, with its own next link cleared, and nothing else.
    NasExtension *c = AllocExtensionCopy(o, 48, 0x4000, tmpl);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type, 0x4000u);
    EXPECT_EQ(c->prev, (void *)t);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(((uint8_t *)c)[24], 0) << "the body after the header is the caller's to fill";

    // Freeing from the middle joins the neighbours.
    FreeExtension(b);
    EXPECT_EQ(a->next, t);
    EXPECT_EQ(t->prev, (void *)a);

    static NasExtension outside = {0x2000, nullptr, nullptr};
    int32_t before = ext_heap_count_free(nullptr);
    FreeExtension(&outside);
    EXPECT_EQ(ext_heap_count_free(nullptr), before) << "an address outside the area is ignored";
}

TEST_F(NasTest, RecordsFromTemplatesSetTheirBits)
{
    NasObject *o = bare();
    MotionRecord *m = AddMotion(o);
    ObjectData *d = AddObject(o);
    NasExtension *k = AllocExt400(o);
    ASSERT_TRUE(m && d && k);
    EXPECT_EQ(o->status, 0x1C01u) << "alive with motion 0x0800, data 0x1000, cursor 0x0400";
    EXPECT_EQ(m->header.type, 0x0800u);
    EXPECT_EQ(d->header.type, 0x1000u);
    EXPECT_EQ(k->type, 0x0400u);
    EXPECT_EQ(d->hero, -1);
    EXPECT_EQ(d->second, -1);
    EXPECT_EQ(d->header.prev, (void *)m);
    EXPECT_EQ(k->next, nullptr);
    EXPECT_EQ(block(k)->size, 72);
    uint16_t wait;
    std::memcpy(&wait, (uint8_t *)k + 56, 2);
    EXPECT_EQ(wait, 0xFFFF);

    FreeAllExtensions(o);
    EXPECT_EQ(o->status, 1u) << "extension bits cleared, the state byte kept";
    EXPECT_EQ(o->first_ext, nullptr);
    int32_t bytes;
    EXPECT_EQ(ext_heap_count_free(&bytes), free_blocks0);
    EXPECT_EQ(bytes, free_bytes0);
}

TEST_F(NasTest, FindExtension)
{
    NasObject *o = bare();
    NasExtension *e1 = AddExt(o, 24, 0x0101), *e2 = AddExt(o, 24, 0x0102);
    NasExtension *f0 = AddExt(o, 24, 0x400000f0), *f4 = AddExt(o, 24, 0x400000f4);
    NasExtension *d = AddExt(o, 24, 0x1000);
    const struct {
        uint32_t type;
        NasExtension *want;
    } cases[] = {
        {0x0100, e1}, {0x0102, e2}, {0x400000f4, f4}, {0x400000f0, f0}, {0x40000000, f0},
        {0x1000, d},  {0x0400, nullptr}, {0x0103, nullptr}, {0x1100, e1},
    };
    for (auto c : cases)
        EXPECT_EQ(FindExtension(o, c.type), c.want) << std::hex << "type 0x" << c.type;
}

TEST_F(NasTest, EngineListFollowsTheChain)
{
    NasObject *o = bare();
    EngineRecord *e1 = AddExtEngine(o, 1);
    AddObject(o);
    EngineRecord *e2 = AddExtEngine(o, 2);
    EngineRecord *e3 = AddExtEngine(o, 3);
    ASSERT_TRUE(e1 && e2 && e3);
    EXPECT_EQ(o->first_engine, e1);
    EXPECT_EQ(e1->next_engine, e2);
    EXPECT_EQ(e2->next_engine, e3);
    EXPECT_EQ(e3->next_engine, nullptr);
    EXPECT_EQ(e2->header.type, 0x0102u);
    EXPECT_EQ(o->status, 0x1101u);
    EXPECT_EQ(e3->sub_count, 1);
    ASSERT_NE(e3->first_sub, nullptr);
    EXPECT_EQ(e3->first_sub, e3->last_sub);
    EXPECT_EQ(e3->first_sub->flags, 0x1008000u) << "a copy of the sub-object template";
    EXPECT_EQ(SubPoolFree, SubCount - 3);
}

TEST_F(NasTest, ErrorByteStaysSet)
{
    NasObject *o = bare();
    EXPECT_EQ(AddExt(o, 3953, 0x2000), nullptr);
    EXPECT_EQ(o->error, 1);
    EXPECT_NE(AddExt(o, 16, 0x2000), nullptr);
    EXPECT_EQ(o->error, 1) << "never cleared while the object lives";
}

TEST_F(NasTest, EngineWithoutSubObjectIsFreedAgain)
{
    subpool_init(0);
    NasObject *o = bare();
    EXPECT_EQ(AddExtEngine(o, 1), nullptr);
    EXPECT_EQ(o->first_ext, nullptr);
    EXPECT_EQ(o->first_engine, nullptr);
    EXPECT_EQ(o->error, 0) << "the heap did not fail";
    int32_t bytes;
    EXPECT_EQ(ext_heap_count_free(&bytes), free_blocks0);
    EXPECT_EQ(bytes, free_bytes0);
}

TEST_F(NasTest, CreateMakesTheObject)
{
    NasObject *o = CreateNAS(10, -20, 30, T_COUNT, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(slot_of(o), FirstNas) << "the free list's first";
    EXPECT_EQ(o->status, 0x0101u);
    EXPECT_EQ(o->type_index, 2);
    EXPECT_EQ(o->update, count_update);
    EXPECT_EQ(Inits, 1);
    EXPECT_EQ(o->flags, NAS_LATE);
    EXPECT_EQ(o->frame_mark, -32768);
    EngineRecord *e = o->first_engine;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((void *)e, (void *)o->first_ext);
    EXPECT_EQ(e->header.type, 0x0101u);
    EXPECT_EQ(e->position.x, 10);
    EXPECT_EQ(e->position.y, -20);
    EXPECT_EQ(e->position.z, 30);
    EXPECT_EQ(e->sub_count, 1);
    EXPECT_EQ(e->toggle, 0);
    EXPECT_EQ(e->render, eng_render_subs);
    EXPECT_EQ(NASActiveTail, o);

    NasObject *plain = CreateNAS(0, 0, 0, T_COUNT, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->status, 1u) << "no engine without flag 1";
    EXPECT_EQ(plain->first_engine, nullptr);
    EXPECT_EQ(active_slots(), (std::vector<int32_t>{FirstNas, FirstNas + 1}));
}

TEST_F(NasTest, CreateRefuses)
{
    EXPECT_EQ(CreateNAS(0, 0, 0, 0x0001, NAS_CREATE_DEFAULT), nullptr) << "only row 0 has type 1";
    EXPECT_EQ(CreateNAS(0, 0, 0, 0x0999, NAS_CREATE_DEFAULT), nullptr) << "no row has it";
    EXPECT_EQ(Inits, 0);
    EXPECT_EQ(free_slots().size(), (size_t)Slots) << "nothing taken";

    for (int i = 0; i < Slots; i++)
        ASSERT_NE(make(), nullptr) << i;
    std::vector<int32_t> active = active_slots();
    EXPECT_EQ(make(), nullptr) << "pool full";
    EXPECT_EQ(active_slots(), active) << "lists intact";
    EXPECT_EQ(NASFreeList, nullptr);
}

TEST_F(NasTest, CreateWhenTheEngineCannotBeMade)
{
    // Heap: leave 104 bytes of body, too few for a 200-byte engine.
    NasObject *filler = bare();
    ASSERT_NE(AddExt(filler, 3800, 0x2000), nullptr);
    EXPECT_EQ(make(), nullptr);
    EXPECT_EQ(Inits, 1) << "only the filler's init ran";
    EXPECT_EQ(active_slots(), std::vector<int32_t>{slot_of(filler)});
    EXPECT_EQ(free_slots().front(), FirstNas + 1) << "the half-made record is back first";
    KillNAS(filler);

    // Sub-object pool empty: the engine is freed again and the object killed.
    subpool_init(0);
    EXPECT_EQ(make(), nullptr);
    EXPECT_TRUE(active_slots().empty());
    int32_t bytes;
    EXPECT_EQ(ext_heap_count_free(&bytes), free_blocks0);
    EXPECT_EQ(bytes, free_bytes0);

    // Without flag 0x10 the half-made object stays, but its update is never run.
    EXPECT_EQ(CreateNAS(0, 0, 0, T_COUNT, NAS_MAKE_ENGINE), nullptr);
    ASSERT_EQ(active_slots().size(), 1u);
    NasObject *left = NASActiveHead;
    EXPECT_EQ(left->status, 1u);
    EXPECT_EQ(left->update, NullProc);
    EXPECT_EQ(Inits, 1);
}

TEST_F(NasTest, CreateWhenTheInitKills)
{
    EXPECT_EQ(make(T_SUICIDE), nullptr);
    EXPECT_TRUE(active_slots().empty());
    EXPECT_EQ(free_slots().size(), (size_t)Slots);
    EXPECT_EQ(free_slots().front(), FirstNas);
}

TEST_F(NasTest, TriggerObjects)
{
    Trigger t{};
    t.flags = TRIG_TOGGLE;
    NasObject *o = nas_create(1, 2, 3, T_COUNT, NAS_CREATE_DEFAULT, &t);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->trigger, &t);
    EXPECT_EQ(t.flags, TRIG_TOGGLE | TRIG_LIVE);
    EXPECT_EQ(o->first_engine->toggle, 0xFF);
    EXPECT_EQ(KillNAS(o), 1);
    EXPECT_EQ(t.flags, TRIG_TOGGLE) << "the kill clears the live bit";

    Trigger p{};
    p.flags = TRIG_PROTECTED;
    o = nas_create(0, 0, 0, T_COUNT, NAS_CREATE_DEFAULT, &p);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(KillNAS(o), 0) << "protected";
    EXPECT_EQ(o->status & NAS_ALIVE, 1u);
    EXPECT_EQ(p.flags, TRIG_PROTECTED | TRIG_LIVE);
    EXPECT_EQ(KillTriggerNas(o), 0);
    EXPECT_EQ(p.flags & TRIG_NEVER, TRIG_NEVER) << "never again, even when the kill is refused";

    // A protected trigger's half-made object is still ended.
    Trigger q{};
    q.flags = TRIG_PROTECTED;
    subpool_init(0);
    std::vector<int32_t> active = active_slots();
    EXPECT_EQ(nas_create(0, 0, 0, T_COUNT, NAS_CREATE_DEFAULT, &q), nullptr);
    EXPECT_EQ(q.flags, TRIG_PROTECTED);
    EXPECT_EQ(active_slots(), active);
}

TEST_F(NasTest, KillUndoesEverything)
{
    NasObject *parent = bare();
    NasObject *o = make(T_DATA);
    NasObject *other = make(T_DATA);
    ASSERT_TRUE(o && other && o->data_ext);
    // The engine partner, the heroes' hold, every list.
    o->first_engine->partner = other->first_engine;
    other->first_engine->partner = o->first_engine;
    hold(2, o->data_ext);
    hold(1, other->data_ext);
    NasObject *group = nullptr;
    AddToGroup(&group, o);
    AppendExtension(parent, o);
    LinkObject(o);
    AddSolid(o, NAS_PUSHING);
    AddCamera(o);
    const int32_t slot = slot_of(o);

    EXPECT_EQ(KillNAS(o), 1);
    EXPECT_EQ(o->status, 0u);
    EXPECT_EQ(other->first_engine->partner, nullptr);
    EXPECT_EQ(held_by(2), nullptr);
    EXPECT_EQ(held_by(1), other->data_ext);
    EXPECT_EQ(group, nullptr);
    EXPECT_EQ(o->group_head, nullptr);
    EXPECT_EQ(parent->family_next, nullptr);
    EXPECT_EQ(HeadOfObjects, nullptr);
    EXPECT_EQ(HeadOfSolids, nullptr);
    EXPECT_EQ(HeadOfCameras, nullptr);
    EXPECT_EQ(o->flags & NAS_SOLID_BITS, 0);
    EXPECT_EQ(active_slots(), (std::vector<int32_t>{slot_of(parent), slot_of(other)}));
    EXPECT_EQ(free_slots().front(), slot);
    EXPECT_EQ(SubPoolFree, SubCount - 1) << "only the other object's sub-object is out";

    const std::vector<int32_t> free_before = free_slots();
    EXPECT_EQ(KillNAS(o), 1) << "a dead object";
    EXPECT_EQ(free_slots(), free_before) << "is not pushed again";

    KillNAS(other);
    KillNAS(parent);
    int32_t bytes;
    EXPECT_EQ(ext_heap_count_free(&bytes), free_blocks0);
    EXPECT_EQ(bytes, free_bytes0);
}

TEST_F(NasTest, KillRunsTheInitAgainWhenAsked)
{
    NasObject *o = make(T_REINIT);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Inits, 1);
    KillNAS(o);
    EXPECT_EQ(Inits, 2);

    // An init that ends the object from inside its own kill ends it once.
    o = make(T_REINIT_SELF);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(KillNAS(o), 1);
    EXPECT_EQ(o->status, 0u);
    EXPECT_EQ(Inits, 4);
    std::vector<int32_t> f = free_slots();
    EXPECT_EQ(f.size(), (size_t)Slots) << "the record is on the free list once";
}

TEST_F(NasTest, ReservedSlots)
{
    NasObject *o = CreateASTNas(1, 2, 3, T_COUNT, 4);
    ASSERT_EQ(o, &NasPool[4]);
    EXPECT_EQ(o->first_engine->position.z, 3);
    EXPECT_EQ(NASActiveTail, o);
    EXPECT_EQ(CreateASTNas(0, 0, 0, T_COUNT, 4), nullptr) << "a live record is not taken again";
    EXPECT_EQ(CreateASTNas(0, 0, 0, 0x0999, 5), nullptr) << "no such type";
    EXPECT_EQ(CreateASTNas(0, 0, 0, T_COUNT, NasPoolUsed), nullptr) << "outside the pool";

    // Returned whatever the init did; the kill put the record on the free list.
    NasObject *s = CreateASTNas(0, 0, 0, T_SUICIDE, 5);
    EXPECT_EQ(s, &NasPool[5]);
    EXPECT_EQ(s->status, 0u);
    EXPECT_EQ(free_slots().front(), 5);
    ASSERT_EQ(CreateASTNas(0, 0, 0, T_COUNT, 5), s) << "taken off the free list again";
    EXPECT_EQ(free_slots().size(), (size_t)Slots);
    EXPECT_EQ(free_slots().front(), FirstNas);

    // No engine: null, and the record is left alive, but its init never ran, so neither may
    // its update.
    KillNAS(s);
    subpool_init(0);
    int32_t inits = Inits;
    EXPECT_EQ(CreateASTNas(0, 0, 0, T_COUNT, 5), nullptr);
    EXPECT_EQ(NasPool[5].status, 1u);
    EXPECT_EQ(NASActiveTail, &NasPool[5]);
    EXPECT_EQ(Inits, inits) << "the init ran";
    EXPECT_EQ(NasPool[5].update, NullProc) << "expected no update for an object whose init never ran";
}

TEST_F(NasTest, FindIdEntry)
{
    struct Row {
        uint16_t key, value;
    };
    const Row rows[] = {{3, 30}, {7, 70}, {999, 0}, {8, 80}};
    EXPECT_EQ(FindIdEntry(rows, sizeof(Row), 7), &rows[1]);
    EXPECT_EQ(FindIdEntry(rows, sizeof(Row), 3), &rows[0]);
    EXPECT_EQ(FindIdEntry(rows, sizeof(Row), 8), nullptr) << "the end comes first";
    EXPECT_EQ(FindIdEntry(nullptr, sizeof(Row), 3), nullptr);
}

// Thousands of objects made and ended with every kind of extension, in a made-up but fixed
// order: afterwards the extension heap is one free block again, and the sub pool full.
TEST_F(NasTest, ManyCyclesLeaveNoLeak)
{
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int made = 0, failed = 0;
    for (int cycle = 0; cycle < 5000; cycle++) {
        if (next(3) != 0) {
            NasObject *o = make(next(2) ? T_DATA : T_COUNT, (int32_t)next(1000), 0, 0);
            if (!o) {
                failed++;
            } else {
                made++;
                for (uint32_t k = next(4); k > 0; k--) {
                    switch (next(5)) {
                    case 0: AddMotion(o); break;
                    case 1: AllocExt400(o); break;
                    case 2: AddExtEngine(o, 2 + next(3)); break;
                    default: AddExt(o, 8 + (int32_t)next(300), 0x2000); break;
                    }
                }
                // Now and then a record of the mode's own is freed again while the object lives.
                NasExtension *own = FindExtension(o, 0x2000);
                if (own && next(2))
                    FreeExtension(own);
            }
        }
        if (next(2) && NASActiveHead) {
            NasObject *o = NASActiveHead;
            for (uint32_t k = next(8); k > 0 && o->active_next; k--)
                o = o->active_next;
            KillNAS(o);
        }
        if (cycle % 250 == 0) {
            ASSERT_EQ(ext_heap_check(), 1) << "cycle " << cycle;
        }
    }
    EXPECT_GT(made, 1000);
    EXPECT_GT(failed, 0) << "the pool and heap ran full now and then";
    KillEveryNas();
    int32_t bytes;
    EXPECT_EQ(ext_heap_count_free(&bytes), free_blocks0);
    EXPECT_EQ(bytes, free_bytes0);
    EXPECT_EQ(SubPoolFree, SubCount);
    EXPECT_TRUE(active_slots().empty());
    EXPECT_EQ(free_slots().size(), (size_t)Slots);
}

} // namespace

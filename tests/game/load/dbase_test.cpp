// The asset database on the test archive, through the real load queue: the tables, the three
// ways an entry loads, mesh animations kept by name, name loads and releases, on-demand chunks,
// the room check's retry, compaction, and release.
#include "game/load/dbase_fixture.h"

using namespace dbfix;

namespace {

TEST_F(Dbase, TablesNameEachEntrysFiles)
{
    EXPECT_EQ(HeroModelBank[0].model_file, nullptr);
    EXPECT_EQ(HeroModelBank[0].texture_file, nullptr);
    EXPECT_EQ(HeroModelBank[1].model_file, &DatIndex[1]);
    EXPECT_EQ(HeroModelBank[1].texture_file, &DatIndex[0]);
    EXPECT_EQ(HeroModelBank[FontEntry].model_file, &DatIndex[419]);
    EXPECT_EQ(HeroModelBank[FontEntry].texture_file, &DatIndex[418]);
    EXPECT_EQ(HeroModelBank[832].model_file, &DatIndex[2091]);
    const DbaseListRow &first = ModeDbaseLists[0], &last = ModeDbaseLists[645];
    EXPECT_EQ(first.group, &FileGroups[0]);
    EXPECT_EQ(first.entry, &HeroModelBank[1]);
    EXPECT_EQ(first.model_file, &DatIndex[1]);
    EXPECT_EQ(first.texture_file, &DatIndex[0]);
    EXPECT_EQ(last.group, &FileGroups[645]);
    EXPECT_EQ(last.entry, &HeroModelBank[646]);
    EXPECT_EQ(last.model_file, &DatIndex[1719]);
    EXPECT_EQ(last.texture_file, &DatIndex[1718]);
}

// The extra heroes' entries 272 + 11n + k (hero n 1..50, kind k 0..10) name the rows the
// registry lends the made files to, 970 + 22n + 2k and the next, and so do their asset lists and
// groups; every other entry names rows of the disc's own.
TEST_F(Dbase, TheExtraHeroesEntriesNameTheirLentRows)
{
    for (int32_t e = 1; e < HeroModelCount; e++) {
        const int32_t n = (e - 272) / 11, k = (e - 272) % 11;
        const int32_t texture = (int32_t)(HeroModelBank[e].texture_file - DatIndex);
        const int32_t model = (int32_t)(HeroModelBank[e].model_file - DatIndex);
        if (e < 283) {
            EXPECT_LT(model, DiscFileCount) << "entry " << e << ": expected a disc row, got " << model;
            continue;
        }
        EXPECT_EQ(texture, 970 + 22 * n + 2 * k) << "entry " << e << " (hero " << n << ", kind " << k << ")";
        EXPECT_EQ(model, 971 + 22 * n + 2 * k) << "entry " << e << " (hero " << n << ", kind " << k << ")";
    }
    for (const DbaseListRow &row : ModeDbaseLists) {
        const int32_t e = (int32_t)(row.entry - HeroModelBank);
        EXPECT_EQ(row.texture_file, HeroModelBank[e].texture_file) << "the list of entry " << e;
        EXPECT_EQ(row.model_file, HeroModelBank[e].model_file) << "the list of entry " << e;
        EXPECT_EQ(&DatIndex[row.group->first], row.texture_file) << "the group of entry " << e;
    }
}

// Which chunks stay when the model arrives, by the wanted-name list.
TEST_F(Dbase, KeepsExactlyTheNamedAnimations)
{
    static const char *const three[] = {"MEDIUM", "HIT", "LOSE", nullptr};
    static const char *const none[] = {nullptr};
    struct Case {
        const char *what;
        const char *const *names;
        uint32_t kept; // bit i: row i keeps its chunk
    } cases[] = {
        {"three names", three, 1u << 1 | 1u << 6 | 1u << 9},
        {"names null", nullptr, 0xFFF},
        {"empty list", none, 0},
    };
    std::vector<uint8_t> file = file_of(Row1);
    int32_t start_free = free_bytes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load(E1, c.names);
        // The model block ends 24 bytes (a header) before the first chunk.
        EXPECT_EQ(mal_header(E1->model)->size, (2048u - 24) / 4) << "model block words";
        EXPECT_EQ(memcmp(E1->model, file.data(), Rows1), 0) << "resident part differs";
        MeshAnimRow *rows = rows_of(E1);
        for (int32_t i = 0; i < Anims1; i++) {
            bool want = c.kept >> i & 1;
            EXPECT_EQ(rows[i].node != 0, want) << "row " << i << " link";
            if (want && rows[i].node) {
                expect_chunk(node_of(rows[i])->slot, Row1, i, file);
                // Trimmed to its range: the rest of its sector went back to the heap.
                EXPECT_EQ(mal_header(node_of(rows[i])->slot)->size * 4, (uint32_t)(rows[i].end - rows[i].start))
                    << "row " << i << " block";
                EXPECT_EQ(dbase_mesh_anim_name_loaded(E1, td_anim_name(Row1, i)), node_of(rows[i])->slot);
            }
        }
        dbase_release(E1);
        mal_compact(&MainHeap);
        EXPECT_EQ(free_bytes(), start_free) << "release left blocks behind";
        EXPECT_EQ(E1->model, nullptr);
        EXPECT_EQ(E1->textures.textures, nullptr);
    }
}

TEST_F(Dbase, NameLoadTwiceQueuesOneRequest)
{
    static const char *const none[] = {nullptr};
    load(E1, none);
    SmallNode *a = dbase_mesh_anim_name_load(E1, "JUMP");
    SmallNode *b = dbase_mesh_anim_name_load(E1, "JUMP");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b) << "a second load of the same name must return the same node";
    ASSERT_NE(a->pending, nullptr);
    EXPECT_EQ(a->pending->prev, nullptr) << "more than one request queued";
    EXPECT_EQ(a->pending->next, nullptr) << "more than one request queued";
    EXPECT_EQ(a->pending->offset, 2048 * 4);
    EXPECT_EQ(dbase_mesh_anim_name_loaded(E1, "JUMP"), nullptr) << "not delivered yet";
    loader_drain();
    expect_chunk(dbase_mesh_anim_name_loaded(E1, "JUMP"), Row1, 3, file_of(Row1));
    EXPECT_EQ(dbase_mesh_anim_name_size(E1, "JUMP"), 2048);
    EXPECT_EQ(dbase_mesh_anim_name_load(E1, "SKIP"), nullptr) << "a name no row has";
    EXPECT_EQ(dbase_mesh_anim_name_load(&HeroModelBank[2], "JUMP"), nullptr) << "an entry not loaded";
    EXPECT_EQ(dbase_mesh_anim_name_release(E1, "SKIP"), nullptr);
    dbase_release(E1);
}

// A name released before its chunk arrives: the request is cancelled, queued or under way.
TEST_F(Dbase, NameReleaseCancelsTheRead)
{
    static const char *const none[] = {nullptr};
    for (int under_way = 0; under_way < 2; under_way++) {
        SCOPED_TRACE(under_way ? "read under way" : "still queued");
        load(E1, none);
        int32_t before = free_bytes();
        SmallNode *node = dbase_mesh_anim_name_load(E1, "WIN");
        ASSERT_NE(node, nullptr);
        if (under_way) {
            loader_update();
            EXPECT_EQ(loader_pending(), 2) << "the read should be under way";
        }
        MeshAnimRow *row = dbase_mesh_anim_name_release(E1, "WIN");
        EXPECT_EQ(row, &rows_of(E1)[8]);
        EXPECT_EQ(rows_of(E1)[8].node, 0) << "link not cleared";
        loader_drain();
        EXPECT_EQ(node->slot, nullptr) << "the chunk reached the node";
        EXPECT_EQ(dbase_mesh_anim_name_loaded(E1, "WIN"), nullptr);
        mal_compact(&MainHeap);
        EXPECT_EQ(free_bytes(), before) << "the cancelled read's buffer was kept";
        dbase_release(E1);
    }
}

// Release while the model is requested and the texture set already built.
TEST_F(Dbase, ReleaseWhileLoadingDropsTheSetAndTheModelRequest)
{
    int32_t start_free = free_bytes();
    for (int under_way = 0; under_way < 2; under_way++) {
        SCOPED_TRACE(under_way ? "model read under way" : "model request queued");
        dbase_asload_with_anims(E1, nullptr);
        loader_update(); // the texture read starts
        loader_update(); // delivered: set built, model requested
        ASSERT_NE(E1->textures.textures, nullptr) << "texture set not built";
        ASSERT_NE(E1->pending, nullptr);
        EXPECT_EQ(E1->pending->file, E1->model_file);
        if (under_way) {
            for (int i = 0; i < 4; i++)
                loader_update();
            EXPECT_EQ(loader_pending(), 2) << "the model read should be under way";
        }
        dbase_release(E1);
        EXPECT_EQ(E1->pending, nullptr);
        EXPECT_EQ(E1->textures.textures, nullptr);
        EXPECT_EQ(E1->textures.texture_count, 0);
        loader_drain();
        EXPECT_EQ(E1->model, nullptr) << "the model arrived after release";
        mal_compact(&MainHeap);
        EXPECT_EQ(free_bytes(), start_free) << "blocks left behind";
    }
}

TEST_F(Dbase, TextureRecordsAndPalettes)
{
    dbase_load_textures_wait(E1);
    ASSERT_EQ(E1->textures.texture_count, 108);
    ASSERT_EQ(E1->textures.clut_count, 3);
    TextureRecord *r = dbase_texture_ptr(E1, 12395);
    ASSERT_EQ(r, E1->textures.textures + 107) << "12395 & 0xfff is record 107";
    EXPECT_EQ(dbase_texture_ptr(E1, 108), nullptr) << "past the last record";
    EXPECT_EQ(dbase_texture_ptr(nullptr, 0), nullptr);
    EXPECT_EQ(dbase_texture_ptr(&HeroModelBank[2], 0), nullptr) << "no records";
    // Texture 107: 2 units by 3 rows, 4-bit (107 % 5 != 1), so 8 texels wide; palette 2.
    EXPECT_EQ(r->eight_bit, 0);
    EXPECT_EQ(r->clut, 2);
    EXPECT_EQ(r->width, 8);
    EXPECT_EQ(r->height, 3);
    EXPECT_EQ(r->carried, 107);
    EXPECT_EQ(r->max_u, 7);
    EXPECT_EQ(r->max_v, 2);
    const uint16_t uv[4] = {0, 7, 0x200, 0x207};
    EXPECT_EQ(memcmp(r->uv, uv, sizeof uv), 0) << "uv words";
    ASSERT_NE(r->image_id, 0) << "an uploaded texture has an image id";
    EXPECT_EQ(Images[r->image_id].set, &E1->textures) << "its entry names the set";
    EXPECT_EQ(Images[r->image_id].index, 107);
    EXPECT_EQ(r->palette_id, E1->textures.cluts[2].palette_id) << "and its palette's id";
    // Texture 96 heads a language group of 4; texture 1 is 8-bit with the 256-colour palette.
    EXPECT_EQ(E1->textures.textures[96].group_flags, 2);
    EXPECT_EQ(E1->textures.textures[96].group_count, 4);
    EXPECT_EQ(E1->textures.textures[1].eight_bit, 1);
    EXPECT_EQ(E1->textures.textures[1].clut, 1);
    EXPECT_EQ(E1->textures.textures[1].width, 4);
    // Offsets lead to the file's bytes: texels are td_byte content, colour k of palette c is
    // (row + 31 c + 7 k) & 0x7FFF.
    std::vector<uint8_t> tex = file_of(0);
    EXPECT_EQ(E1->textures.file[r->texels], tex[(size_t)r->texels]);
    EXPECT_EQ(E1->textures.file[r->texels], td_byte(0, r->texels));
    ClutRecord *c = dbase_texture_entry(E1, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->colours, 256);
    uint16_t colour;
    memcpy(&colour, E1->textures.file + c->offset + 2, 2);
    EXPECT_EQ(colour, 31 + 7);
    EXPECT_EQ(dbase_texture_entry(E1, 3), nullptr);
    dbase_release(E1);
}

// Textures first: the model block holds the companion length, nothing split out.
TEST_F(Dbase, TexturesFirstReadsTheCompanionLength)
{
    // Row 1's resident part: 88 header bytes, 3 sub-model records (156), point lists and texture
    // words of 56, 64 and 72 bytes (2, 3, 4 points; each with the hero's two boxes), the entity
    // table (40), the chunk table (36), 12 animation rows (288), then the figure: its part record
    // (52), strips (4 pairs and the end, 12), uv indices (40), a texture word (4), colour words
    // (40), box (20), 28 vertices (224), a colour table of 9 (36) and a uv table (8): 1236.
    dbase_load_textures(E1);
    loader_update();
    loader_update(); // textures delivered, the model requested
    ASSERT_NE(E1->pending, nullptr);
    EXPECT_EQ(E1->textures.model_length, Resident1);
    EXPECT_EQ(E1->pending->file, E1->model_file);
    EXPECT_EQ(E1->pending->offset, 0);
    EXPECT_EQ(E1->pending->length, Resident1);
    loader_drain();
    ASSERT_NE(E1->model, nullptr);
    EXPECT_EQ(E1->pending, nullptr);
    EXPECT_EQ(mal_header(E1->model)->size * 4, 2048u) << "one sector read";
    EXPECT_EQ(memcmp(E1->model, file_of(Row1).data(), Resident1), 0);
    for (int32_t i = 0; i < Anims1; i++)
        EXPECT_EQ(rows_of(E1)[i].node, 0) << "row " << i << " linked";
    // The animations can still be read by name.
    ASSERT_NE(dbase_mesh_anim_name_load(E1, "DIE"), nullptr);
    loader_drain();
    expect_chunk(dbase_mesh_anim_name_loaded(E1, "DIE"), Row1, 7, file_of(Row1));
    dbase_release(E1);
}

// No room for the set: the texture file is read again and the model requested only once.
TEST_F(Dbase, RoomCheckFailureEndsWithOneModel)
{
    // 256 KiB heap; a fixed filler leaves 2000 bytes beside the 14336-byte texture buffer,
    // less than the set's 40 * 108 + 8 * 3 + 176 = 4520.
    lay_heap(1 << 20, 256 << 10);
    uint32_t filler = (65536 - 12) * 4 - 24 - 14336 - 24 - 2000;
    void *block = mal_alloc_nocompact(filler, &MainHeap);
    ASSERT_NE(block, nullptr);
    testing::internal::CaptureStdout();
    dbase_asload_with_anims(E1, nullptr);
    loader_update();
    loader_update(); // the texture file delivered, the set can't be built
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "dbase: no room for a texture set of 4520 bytes, reading its file again\n");
    EXPECT_EQ(E1->textures.textures, nullptr);
    ASSERT_NE(E1->pending, nullptr) << "the texture file should be asked for again";
    EXPECT_EQ(E1->pending->file, E1->texture_file);
    EXPECT_EQ(E1->pending->callback, dbase_asload_with_anims_texture_callback);
    EXPECT_EQ(E1->pending->next, nullptr) << "the model was requested too";
    mal_free(block, &MainHeap);
    loader_drain();
    ASSERT_NE(E1->model, nullptr);
    EXPECT_EQ(owned_by(&E1->model), 1) << "model blocks";
    EXPECT_EQ(owned_by(&E1->textures.file), 1) << "texture file blocks";
    EXPECT_EQ(E1->textures.texture_count, 108);
    dbase_release(E1);
    mal_compact(&MainHeap);
    EXPECT_EQ(free_bytes(), (65536 - 12) * 4) << "release left blocks behind";
}

// Group reads: a file-group record's members keep every animation whatever names they had;
// an asset-list row keeps the names its requester gave.
TEST_F(Dbase, GroupReadsBuildEachMember)
{
    static const char *const run[] = {"MEDIUM", nullptr};
    static const GroupMember members[] = {
        {&HeroModelBank[1], &DatIndex[1], &DatIndex[0]},
        {&HeroModelBank[2], &DatIndex[3], &DatIndex[2]},
        {&HeroModelBank[3], &DatIndex[5], &DatIndex[4]},
        {nullptr, nullptr, nullptr},
    };
    static const FileGroupRecord record = {&FileGroups[646], members}; // files 0 to 5
    HeroModelBank[2].anim_names = run;
    ASSERT_NE(queue_group_load(&record), nullptr);
    loader_drain();
    for (int32_t e = 1; e <= 3; e++) {
        SCOPED_TRACE("entry " + std::to_string(e));
        DbaseEntry *entry = &HeroModelBank[e];
        ASSERT_NE(entry->model, nullptr);
        EXPECT_EQ(entry->textures.texture_count, 108 + 2 * (e - 1) % 21) << "texture row " << 2 * (e - 1);
        std::vector<uint8_t> file = file_of(2 * e - 1);
        ASSERT_EQ(td_anim_count(2 * e - 1), 12) << "a hero model";
        for (int32_t i = 0; i < 12; i++)
            expect_chunk(dbase_mesh_anim_name_loaded(entry, td_anim_name(2 * e - 1, i)), 2 * e - 1, i, file);
        EXPECT_EQ(owned_by(&entry->model), 1);
        EXPECT_EQ(owned_by(&entry->textures.file), 1);
        dbase_release(entry);
    }

    ASSERT_NE(queue_dbase_load(&ModeDbaseLists[0], run), nullptr);
    loader_drain();
    ASSERT_NE(E1->model, nullptr);
    for (int32_t i = 0; i < Anims1; i++)
        EXPECT_EQ(rows_of(E1)[i].node != 0, i == 1) << "row " << i << " link";
    dbase_release(E1);
}

// The room check failing for a group member: the texture file alone is read again, the model
// from the group stays the entry's only one.
TEST_F(Dbase, GroupRoomCheckFailureReadsTheTexturesAgain)
{
    // The group of entry 1 is 7 sectors of textures then the model: 71 sectors in one buffer.
    // A fixed filler leaves 2000 bytes beside it, less than the set's 4520.
    lay_heap(1 << 20, 256 << 10);
    uint32_t filler = (65536 - 12) * 4 - 24 - 71 * 2048 - 24 - 2000;
    void *block = mal_alloc_nocompact(filler, &MainHeap);
    ASSERT_NE(block, nullptr);
    testing::internal::CaptureStdout();
    ASSERT_NE(queue_dbase_load(&ModeDbaseLists[0], nullptr), nullptr);
    loader_update();
    loader_update(); // the group delivered and split
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "dbase: no room for a texture set of 4520 bytes, reading its file again\n");
    ASSERT_NE(E1->model, nullptr) << "the group's model was not taken";
    EXPECT_EQ(E1->textures.textures, nullptr);
    ASSERT_NE(E1->pending, nullptr);
    EXPECT_EQ(E1->pending->file, E1->texture_file);
    EXPECT_EQ(E1->pending->next, nullptr) << "more than the texture file requested";
    mal_free(block, &MainHeap);
    loader_drain();
    EXPECT_EQ(E1->pending, nullptr);
    EXPECT_EQ(E1->textures.texture_count, 108);
    EXPECT_EQ(owned_by(&E1->model), 1);
    EXPECT_EQ(owned_by(&E1->textures.file), 1);
    expect_chunk(dbase_mesh_anim_name_loaded(E1, "LOSE"), Row1, 9, file_of(Row1));
    dbase_release(E1);
}

// A room that never comes: the texture file is read again and again, as the retry rule asks,
// but the line is printed once. 50 steps are ten reads.
TEST_F(Dbase, RoomThatNeverComesIsReportedOnce)
{
    // (A group row's retry finds room: its model's chunks were given back meanwhile.)
    const struct {
        const char *what;
        void (*start)();
    } cases[] = {
        {"with animations", [] { dbase_asload_with_anims(E1, nullptr); }},
        {"textures first", [] { dbase_load_textures(E1); }},
    };
    const uint32_t filler = (65536 - 12) * 4 - 24 - 7 * 2048 - 24 - 2000; // 2000 bytes left beside
    for (const auto &c : cases) {
        lay_heap(1 << 20, 256 << 10);
        init_file();
        dbase_init_all();
        loader_drain();
        void *block = mal_alloc_nocompact(filler, &MainHeap);
        ASSERT_NE(block, nullptr) << c.what;
        testing::internal::CaptureStdout();
        c.start();
        for (int step = 0; step < 50; step++)
            loader_update();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "dbase: no room for a texture set of 4520 bytes, reading its file again\n") << c.what;
        ASSERT_NE(E1->pending, nullptr) << c.what << ": the retry goes on";
        EXPECT_EQ(E1->pending->file, E1->texture_file) << c.what;
        EXPECT_EQ(E1->textures.textures, nullptr) << c.what;
        dbase_release(E1);
        loader_drain();
        mal_free(block, &MainHeap);

        // The next load of the entry that fails again says so again.
        block = mal_alloc_nocompact(filler, &MainHeap);
        ASSERT_NE(block, nullptr) << c.what;
        testing::internal::CaptureStdout();
        c.start();
        loader_update();
        loader_update();
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "dbase: no room for a texture set of 4520 bytes, reading its file again\n")
            << c.what << ": after a release";
        dbase_release(E1);
        loader_drain();
        mal_free(block, &MainHeap);
    }
}

// A group row that names a file outside the group has half an entry in the buffer: that half is
// given back at once, not left a fixed block until the heap is laid again. The group is entry
// 1's two files (texture row 0, model row 1); the file no row names stays fixed, as it should.
TEST_F(Dbase, GroupRowMissingHalfGivesTheOtherBack)
{
    auto fixed_blocks = [] {
        int n = 0;
        for (MalBlock *b = MainHeap.first; b != MainHeap.end; b = mal_next_block(b))
            n += b->owner == -1;
        return n;
    };
    static GroupMember rows[2];
    static FileGroupRecord record;
    const struct {
        const char *what;
        GroupMember row;
    } cases[] = {
        {"texture outside the group", {E1, &DatIndex[1], &DatIndex[2]}},
        {"model outside the group", {E1, &DatIndex[3], &DatIndex[0]}},
    };
    for (const auto &c : cases) {
        rows[0] = c.row;
        rows[1] = {nullptr, nullptr, nullptr};
        record = {ModeDbaseLists[0].group, rows};
        int before = fixed_blocks();
        ASSERT_NE(queue_group_load(&record), nullptr) << c.what;
        loader_drain();
        EXPECT_EQ(E1->model, nullptr) << c.what;
        EXPECT_EQ(E1->textures.textures, nullptr) << c.what;
        EXPECT_EQ(fixed_blocks() - before, 1) << c.what << ": expected only the unnamed file's block left fixed";
        // The unnamed file's block, found by the next row of the same split, is taken once:
        // the member step of a buffer other than the last split's does nothing.
        static uint8_t other;
        const GroupMember whole = {E1, &DatIndex[1], &DatIndex[0]};
        dbase_files_loaded(&whole, ModeDbaseLists[0].group, &other);
        EXPECT_EQ(E1->model, nullptr) << c.what << ": a buffer that wasn't split";
        lay_heap(MAL_MAIN_START, (uint32_t)MAL_MAIN_BYTES);
        dbase_init_all();
    }
}

// Every block of a loaded entry moves with compaction and the entry's slots follow; an
// on-demand chunk holds the model in place until it is released.
TEST_F(Dbase, BlocksMoveWithCompaction)
{
    static const char *const two[] = {"BREATHE", "FALL", nullptr};
    ASSERT_NE(mal_alloc_owned_low(64 << 10, &Filler, &MainHeap, 0), nullptr); // below everything
    load(E1, two);
    std::vector<uint8_t> model = file_of(Row1), tex = file_of(0);
    uint8_t *old_model = E1->model, *old_file = E1->textures.file;
    TextureRecord *old_records = E1->textures.textures;
    void *old_chunk = dbase_mesh_anim_name_loaded(E1, "FALL");

    // On-demand chunk 1 after the 14 sectors of animations: bytes 30720 to 30720 + 384 + 4 (1 % 64).
    ASSERT_EQ(dbase_anim_load(E1, 1), 1);
    EXPECT_EQ(dbase_anim_load(E1, 1), 0) << "requested twice";
    loader_drain();
    ASSERT_NE(dbase_anim_ptr(E1, 1), nullptr);
    EXPECT_EQ(memcmp(dbase_anim_ptr(E1, 1), model.data() + 30720, 388), 0);
    EXPECT_EQ(dbase_anim_ptr(E1, 0), nullptr);
    EXPECT_EQ(dbase_anim_ptr(E1, 2), nullptr) << "past the table";

    mal_free(Filler, &MainHeap);
    mal_compact(&MainHeap);
    EXPECT_NE(E1->textures.textures, old_records) << "the records didn't move";
    EXPECT_EQ(E1->model, old_model) << "the model moved while its chunk words own a block";
    EXPECT_EQ(memcmp(dbase_anim_ptr(E1, 1), model.data() + 30720, 388), 0);
    dbase_anim_release(E1, 1);
    EXPECT_EQ(dbase_anim_ptr(E1, 1), nullptr);
    EXPECT_EQ(chunk_rows_of(E1)[1].pending, 0);
    EXPECT_EQ(owned_by(&E1->model), 1) << "the model is the entry's again";

    mal_compact(&MainHeap);
    EXPECT_NE(E1->model, old_model) << "the model didn't move";
    EXPECT_NE(E1->textures.file, old_file);
    EXPECT_NE(dbase_mesh_anim_name_loaded(E1, "FALL"), old_chunk);
    EXPECT_EQ(memcmp(E1->model, model.data(), Rows1), 0);
    EXPECT_EQ(memcmp(E1->textures.file, tex.data(), tex.size()), 0);
    EXPECT_EQ(dbase_texture_ptr(E1, 107)->carried, 107);
    expect_chunk(dbase_mesh_anim_name_loaded(E1, "BREATHE"), Row1, 0, model);
    expect_chunk(dbase_mesh_anim_name_loaded(E1, "FALL"), Row1, 4, model);
    dbase_release(E1);
}

// Release frees everything an entry holds, marks its primitive sets, and leaves the heap as it
// found it; on-demand chunks still held go with it.
TEST_F(Dbase, ReleaseFreesEverything)
{
    prims_init(&DefaultLevelConfig); // the primitive pools, before the heap's free room is taken
    int32_t start_free = free_bytes();
    load(E1, nullptr);
    ASSERT_NE(dbase_mesh_anim_name_release(E1, "MEDIUM"), nullptr);
    ASSERT_NE(dbase_mesh_anim_name_load(E1, "MEDIUM"), nullptr); // read again on its own
    ASSERT_EQ(dbase_anim_load(E1, 0), 1);
    loader_drain();
    ASSERT_EQ(dbase_anim_load(E1, 1), 1);                     // requested, not delivered
    ASSERT_NE(dbase_mesh_anim_name_release(E1, "HOLD"), nullptr);
    ASSERT_NE(dbase_mesh_anim_name_load(E1, "HOLD"), nullptr); // requested, not delivered
    // The drawing layer caches faces for sub-model records 1 and 3 in sets of its pools.
    PrimSet *marked[2] = {primset_alloc(E1->model + 88, 0), primset_alloc(E1->model + 88 + 2 * 52, 0)};
    ASSERT_NE(marked[0], nullptr);
    ASSERT_NE(marked[1], nullptr);
    dbase_release(E1);
    EXPECT_EQ(marked[0]->release, 1);
    EXPECT_EQ(marked[1]->release, 1);
    EXPECT_EQ(E1->model, nullptr);
    EXPECT_EQ(E1->pending, nullptr);
    loader_drain();
    mal_compact(&MainHeap);
    EXPECT_EQ(free_bytes(), start_free) << "release left blocks behind";
    // A later load starts afresh.
    load(E1, nullptr);
    dbase_release(E1);
    prims_forget();
    MalGiveBackRoom = nullptr;
}

// A refused request leaves the entry empty, so a later one may try again.
TEST_F(Dbase, RefusedRequestLeavesTheEntryEmpty)
{
    std::vector<LoadNode *> held;
    testing::internal::CaptureStdout();
    while (LoadNode *n = load_file_cb(&DatIndex[0], ignore, nullptr))
        held.push_back(n);
    dbase_asload_with_anims(E1, nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("too many loads in queue"), std::string::npos);
    EXPECT_EQ(E1->pending, nullptr);
    for (LoadNode *n : held)
        loader_cancel(n);
    load(E1, nullptr);
    dbase_release(E1);
}

} // namespace

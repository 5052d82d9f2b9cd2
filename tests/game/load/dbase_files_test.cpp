// The asset database meeting damaged or replaced files: animation rows that don't fit their
// model, small nodes running out during a split, run-time words a file arrives with, and
// texture files whose lists don't fit; and the rows its entries' files may not use.
#include "game/load/dbase_fixture.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/hero/heroanim.h"
#include "game/hero/herohooks.h"
#include "game/level/levelload.h"
#include "game/modes/mallet/mallet_premap.inc"
#include "render/textures/textureset.h"

using namespace dbfix;

namespace {

// A model whose last animation row ends past its file: the row is left out, nothing written
// outside the block.
TEST_F(Dbase, DamagedRowInTheArchiveIsLeftOut)
{
    DbaseEntry *e = &HeroModelBank[TdBadModelEntry];
    load(e, nullptr);
    int32_t row = (int32_t)(e->model_file - DatIndex);
    std::vector<uint8_t> file = file_of(row);
    MeshAnimRow *rows = rows_of(e);
    for (int32_t i = 0; i < TdAnimCount - 1; i++)
        expect_chunk(node_of(rows[i]) ? node_of(rows[i])->slot : nullptr, row, i, file);
    EXPECT_EQ(rows[TdAnimCount - 1].node, 0) << "the damaged row was linked";
    EXPECT_EQ(dbase_mesh_anim_name_load(e, "LOSE"), nullptr) << "the damaged row can't be read either";
    EXPECT_EQ(mal_check(&MainHeap), 1);
    dbase_release(e);
}

// Damaged rows of an in-memory model: each is left unsplit, the others split, and the block
// above the model (a guard) is untouched.
TEST_F(Dbase, DamagedRowsAreNeverSplit)
{
    int32_t room = DatIndex[Row1].size - TdEdgeBytes;
    struct Case {
        const char *what;
        int32_t row, start, end; // the damaged row's new range (-1 keeps a field)
        uint32_t unlinked;       // rows left out
    } cases[] = {
        {"end before start", 4, -1, 8000, 1u << 4},
        {"end beyond the block", 9, -1, room + 5000, 1u << 9},
        {"start beyond the block", 9, room + 4096, room + 4200, 1u << 9},
        {"negative start", 2, -2048, -1, 1u << 2},
        {"overlaps the next chunk's header", 4, -1, 10240 - 10, 1u << 4},
        {"out of order", 3, 12288, 12300, 1u << 3},
        {"inside the resident part", 0, 512, 600, 1u << 0},
        {"not on a word", 5, 12290, -1, 1u << 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lay_heap(MAL_MAIN_START, (uint32_t)MAL_MAIN_BYTES);
        smallnode_init();
        uint8_t *guard = (uint8_t *)mal_alloc(256, &MainHeap);
        uint8_t *model = (uint8_t *)mal_alloc((uint32_t)room, &MainHeap);
        ASSERT_EQ(mal_next_block(mal_header(model)), mal_header(guard)) << "guard not right above the model";
        memset(guard, 0xAB, 256);
        ASSERT_NE(td_model_write(model, room, Row1, 0), 0);
        MeshAnimRow *rows = (MeshAnimRow *)(model + 68 + get32(model + 68));
        if (c.start != -1)
            rows[c.row].start = c.start;
        if (c.end != -1)
            rows[c.row].end = c.end;
        dbase_setup_blocks(model, nullptr);
        EXPECT_EQ(mal_check(&MainHeap), 1);
        for (int32_t i = 0; i < Anims1; i++)
            EXPECT_EQ(rows[i].node == 0, (c.unlinked >> i & 1) != 0) << "row " << i;
        for (int i = 0; i < 256; i++)
            ASSERT_EQ(guard[i], 0xAB) << "written past the model at byte " << i;
    }
}

// A model whose row offset is 0 has no rows, whatever its count says: nothing is split and its
// own header and sub-model records stay as they were.
TEST_F(Dbase, ZeroRowOffsetMeansNoRows)
{
    lay_heap(MAL_MAIN_START, (uint32_t)MAL_MAIN_BYTES);
    smallnode_init();
    int32_t room = DatIndex[Row1].size - TdEdgeBytes;
    uint8_t *model = (uint8_t *)mal_alloc((uint32_t)room, &MainHeap);
    ASSERT_NE(td_model_write(model, room, Row1, 0), 0);
    memset(model + 68, 0, 4);
    uint32_t words = mal_header(model)->size;
    std::vector<uint8_t> before(model, model + 256);
    dbase_setup_blocks(model, nullptr);
    EXPECT_EQ(mal_header(model)->size, words) << "nothing was cut out";
    EXPECT_TRUE(std::equal(before.begin(), before.end(), model)) << "the header was written over";
    EXPECT_EQ(mal_check(&MainHeap), 1);
}

// With few small nodes left, the split stops: the rows below stay in the model, unlinked, and
// can still be loaded by name.
TEST_F(Dbase, SplitStopsWhenSmallNodesRunOut)
{
    std::vector<SmallNode *> held;
    while (SmallNode *n = smallnode_alloc())
        held.push_back(n);
    for (int i = 0; i < 4; i++)
        smallnode_free(held.back()), held.pop_back();
    load(E1, nullptr);
    MeshAnimRow *rows = rows_of(E1);
    for (int32_t i = 0; i < Anims1; i++)
        EXPECT_EQ(rows[i].node != 0, i >= 8) << "row " << i << " link";
    // Cut only above row 8's chunk (byte 18432).
    EXPECT_EQ(mal_header(E1->model)->size, (18432u - 24) / 4);
    for (SmallNode *n : held)
        smallnode_free(n);
    ASSERT_NE(dbase_mesh_anim_name_load(E1, "BREATHE"), nullptr);
    loader_drain();
    expect_chunk(dbase_mesh_anim_name_loaded(E1, "BREATHE"), Row1, 0, file_of(Row1));
    dbase_release(E1);
}

// A file's words that only run-time links may hold are cleared when the model arrives.
TEST_F(Dbase, ArrivingLinksAreCleared)
{
    lay_heap(MAL_MAIN_START, (uint32_t)MAL_MAIN_BYTES);
    int32_t room = DatIndex[Row1].size - TdEdgeBytes;
    uint8_t *model = (uint8_t *)mal_alloc((uint32_t)room, &MainHeap);
    ASSERT_NE(td_model_write(model, room, Row1, 0), 0);
    MeshAnimRow *rows = (MeshAnimRow *)(model + 68 + get32(model + 68));
    ChunkRow *chunks = (ChunkRow *)(model + 60 + get32(model + 60) + 4);
    for (int32_t i = 0; i < Anims1; i++)
        rows[i].node = 0x1234560;
    chunks[0].block = chunks[1].pending = 0x7654320;
    memset(model + 88, 0x55, 4);
    dbase_set_data(model, E1);
    ASSERT_EQ(E1->model, model);
    for (int32_t i = 0; i < Anims1; i++)
        EXPECT_EQ(rows[i].node, 0) << "row " << i;
    EXPECT_EQ(chunks[0].block, 0);
    EXPECT_EQ(chunks[1].pending, 0);
    EXPECT_EQ(get32(model + 88), 0);
    EXPECT_EQ(dbase_anim_ptr(E1, 0), nullptr);
    // A second model block for the same entry is dropped, not adopted.
    uint8_t *second = (uint8_t *)mal_alloc(4096, &MainHeap); // compacts: the model moves
    model = E1->model;
    testing::internal::CaptureStdout();
    dbase_asload_with_anims_callback(second, E1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "dbase: dropped a second model block for one entry\n");
    EXPECT_EQ(E1->model, model);
    EXPECT_EQ(owned_by(&E1->model), 1);
    dbase_release(E1);
}

// Damaged texture files give an empty set that still owns its file.
TEST_F(Dbase, DamagedTextureFilesGiveEmptySets)
{
    static TextureSet set;
    std::vector<uint8_t> good = file_of(0);
    int32_t size = (int32_t)good.size();
    int32_t clut_list = 0x10 + get32(good.data() + 0x10);
    struct Case {
        const char *what;
        int32_t at, value, bytes; // a 32-bit word written at `at` (16-bit when bytes is 2)
        int32_t textures;         // records expected
    } cases[] = {
        {"texture list outside", 0x0C, 1 << 20, 4, 0},
        {"palette list outside", 0x10, -64, 4, 0},
        {"too many textures", 8, 5000, 2, 0},
        {"a texture's rows past the end", 0x20 + 2, 30000, 2, 0},
        {"a palette's colours past the end", clut_list, 60000, 2, 0},
        {"palette index beyond the palettes", 0x20 + 0x0C, 9 << 1, 2, 108},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lay_heap(MAL_MAIN_START, (uint32_t)MAL_MAIN_BYTES);
        uint8_t *file = (uint8_t *)mal_alloc((uint32_t)size, &MainHeap);
        memcpy(file, good.data(), (size_t)size);
        memcpy(file + c.at, &c.value, (size_t)c.bytes);
        ASSERT_EQ(textureset_init(&set, file, (uint32_t)size), 1);
        EXPECT_EQ(set.texture_count, c.textures);
        EXPECT_EQ(set.file, file) << "the file is kept";
        if (c.textures) {
            EXPECT_EQ(set.textures[0].clut, 0x7FFF) << "a palette that isn't there";
        }
        texture_release_loading_mem(&set);
        textureset_release(&set);
        mal_compact(&MainHeap);
        EXPECT_EQ(free_bytes(), (int32_t)MAL_MAIN_BYTES - 48) << "blocks left behind";
    }
    EXPECT_EQ(textureset_mem_size(good.data(), 8), 176) << "too short to hold the counts";
    EXPECT_EQ(textureset_mem_size(good.data(), (uint32_t)size), 40 * 108 + 8 * 3 + 176);
}

// The font entry (202) of the test archive, as the level load's font load reads it: an image
// for every glyph of both pages, the letters of a page alike in height, and the save icon's
// two 16 x 16 frames (images 107 and 108, 4-bit, with a 16-colour palette).
TEST_F(Dbase, TheArchiveFontHasAnImageOfEveryGlyphAndTheSaveIcon)
{
    load_font();
    loader_drain();
    const TextureSet &set = HeroModelBank[202].textures;
    ASSERT_NE(set.textures, nullptr);
    struct Case {
        const char *what;
        uint16_t first, last;
    } cases[] = {
        {"large digits", 0x3030, 0x3039}, {"large letters", 0x303A, 0x3053}, {"large marks", 0x3054, 0x305F},
        {"large at sign", 0x302F, 0x302F}, {"small at sign", 0x3000, 0x3000}, {"small letters", 0x3002, 0x301B},
        {"small digits", 0x301C, 0x3025}, {"small marks", 0x3026, 0x302E}, {"buttons", 0x3062, 0x3062},
        {"buttons", 0x3064, 0x3066},
    };
    const int32_t large = set.textures[0x303A & 0xFFF].height, small = set.textures[0x3002 & 0xFFF].height;
    EXPECT_GT(large, small) << "the large page's letters are the taller";
    for (const Case &c : cases)
        for (int32_t g = c.first; g <= c.last; g++) {
            SCOPED_TRACE(std::string(c.what) + ", glyph " + std::to_string(g));
            ASSERT_LT(g & 0xFFF, set.texture_count);
            const TextureRecord &t = set.textures[g & 0xFFF];
            EXPECT_GE(t.width, 8) << "wide enough for a letter";
            const int32_t page_height = g >= 0x302F && g <= 0x305F ? large : g <= 0x302E ? small : 0;
            if (page_height) {
                EXPECT_EQ(t.height, page_height) << "a page's letters are alike in height";
            }
        }
    uint8_t pixels[256];
    uint16_t palette[16];
    EXPECT_EQ(save_icon_frames(pixels, palette), 1);
    dbase_release(&HeroModelBank[202]);
}

// No asset entry's model or texture file is a row the game reads as something else: the
// intro's pictures, an effect bank, a music file, a mode text or a mode overlay. The test
// data's own list of those rows holds the intro's two pictures, the titles' two banks, the
// modes' three common banks and the modes' text files.
TEST_F(Dbase, NoEntryUsesARowNamedForAnotherFile)
{
    EXPECT_EQ(td_named_kind(138), TdRowPicture);
    EXPECT_EQ(td_named_kind(139), TdRowPicture);
    for (int32_t row : {273, 274, 276, 277, 278})
        EXPECT_EQ(td_named_kind(row), TdRowBank) << "row " << row;
    for (int32_t row : ModeTextTables[0]) {
        if (row >= 0) {
            EXPECT_EQ(td_named_kind(row), TdRowModeText) << "row " << row;
        }
    }
    std::vector<int32_t> other;
    for (const auto &language : ModeTextTables)
        other.insert(other.end(), std::begin(language), std::end(language));
    other.insert(other.end(), std::begin(ModeOverlayFiles), std::end(ModeOverlayFiles));
    for (int32_t e = 1; e < HeroModelCount; e++) {
        for (const DatEntry *file : {HeroModelBank[e].model_file, HeroModelBank[e].texture_file}) {
            ASSERT_NE(file, nullptr) << "entry " << e;
            const int32_t row = (int32_t)(file - DatIndex);
            EXPECT_EQ(td_named_kind(row), 0) << "entry " << e << " uses row " << row;
            EXPECT_EQ(std::count(other.begin(), other.end(), row), 0) << "entry " << e << " uses row " << row;
        }
    }
}

// Every hero model row the asset entries name - each character's own, its mallet round's, its
// polar model (a rider on a bear) and hero 1's models of the kinds a made hero follows (jointed
// figures, their chunks after a resident part of more than a sector) - holds a hero model in the
// archive: a row too small for one would keep its filler bytes and show only the hero's shadow.
TEST_F(Dbase, EveryHeroModelRowHoldsAHeroModel)
{
    std::vector<int32_t> entries;
    for (int32_t c = 1; c <= 8; c++) {
        entries.push_back(DefaultHeroModels[c]);
        entries.push_back(BonkHeroModelEntries[c - 1]);
    }
    for (int32_t e : {17, 18, 19, 22, 20, 144, 21, 146})
        entries.push_back(e);
    for (int32_t e : {9, 114, 62, 162, 174, 84, 187, 98})
        entries.push_back(e);
    for (int32_t e : entries) {
        ASSERT_TRUE(e > 0 && e < HeroModelCount) << "entry " << e;
        const DatEntry *file = HeroModelBank[e].model_file;
        ASSERT_NE(file, nullptr) << "entry " << e;
        const int32_t row = (int32_t)(file - DatIndex);
        std::vector<uint8_t> buf((size_t)file->size + 1);
        const int held = td_format_entry(buf.data(), row, file->size);
        EXPECT_TRUE(held) << "entry " << e << ": row " << row << " holds no model: " << file->size
                          << " bytes, its model " << td_model_bytes(row) + 2 * TdEdgeBytes;
        if (!held)
            continue;
        EXPECT_EQ(get32(buf.data() + 64), td_anim_count(row)) << "entry " << e << ": row " << row;
        EXPECT_GE(td_anim_count(row), HERO_ANIM_ROWS) << "entry " << e << ": row " << row;
    }
}

// The launcher's logo entry is also the intro's last scene: loaded, it has the logo's drawable
// sub-model at frame 0x2006 (record 6 of at least 7, with faces) and record 7 for 0x2007, and
// keeps the scene's two timed scripts.
TEST_F(Dbase, TheLauncherLogoEntryHoldsTheLogoAndTheIntroScene)
{
    DbaseEntry *e = &HeroModelBank[204];
    load(e, nullptr);
    ASSERT_NE(e->model, nullptr);
    EXPECT_GE(get32(e->model + 0x54), 7) << "sub-model records";
    const uint8_t *logo = e->model + 0x58 + 52 * (0x2006 - 0x2001);
    EXPECT_GT((int16_t)(logo[8] | logo[9] << 8), 0) << "faces of frame 0x2006";
    EXPECT_EQ(get32(e->model + 0x48), 2) << "the intro scene's scripts";
    dbase_release(e);
}

} // namespace

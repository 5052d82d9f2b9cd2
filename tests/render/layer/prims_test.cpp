// The primitive pools: sets, nodes and links, the 16-update release rule, both halves, the
// recoloured list, and the sprite prims.
#include "layer_fixture.h"
#include "game/load/dbase.h"
#include "render/layer/prims.h"

using namespace layerfix;

namespace {

// A model block with two part records: part 3 (3 faces, one strip) at 0x58 and part 2 (2 faces)
// after it. Colour-table entry k is 0x010101 * (k + 1); uv-table entry k is (2k) | k << 8.
// Faces' uv indices 0, 3, 6; colour words 0, 0xC003 (semi, mode 2), 6; one texture word for
// all three faces (texture 0, repeat 2).
struct Pools : Layer {
    void SetUp() override
    {
        Layer::SetUp();
        // The entry is static, so it is reset here to drop whatever an earlier test left in it.
        entry = {};
        load(&entry.textures, texture_file({{2, 4, 0}}, {16}));
        std::vector<uint8_t> m(1024, 0);
        auto put32 = [&](size_t at, int32_t v) { memcpy(&m[at], &v, 4); };
        auto put16 = [&](size_t at, uint16_t v) { memcpy(&m[at], &v, 2); };
        const size_t colours = 0x200, uvs = 0x280, data = 0x300;
        // Offsets in the model are relative to the field that holds them, so the block can be
        // built in a vector and copied into the heap unchanged.
        put32(0x20, (int32_t)(colours - 0x20));
        put32(0x24, (int32_t)(uvs - 0x24));
        for (int k = 0; k < 16; k++) {
            put32(colours + 4 * k, 0x010101 * (k + 1));
            put16(uvs + 2 * k, (uint16_t)(2 * k | k << 8));
        }
        // strips, uv indices, texture words, colour words of each part
        const size_t strips3 = data, uv3 = data + 8, tw3 = data + 16, cw3 = data + 24;
        // Byte 1 of a strip is its triangle count; byte 0 carries flags, of which bit 0 marks a
        // strip without texture.
        m[strips3] = 0, m[strips3 + 1] = 3, m[strips3 + 3] = 0xFF;
        put16(uv3, 0), put16(uv3 + 2, 3), put16(uv3 + 4, 6);
        // The repeat count sits above the nine bits of the texture index: 0x0400 is 2 << 9, one
        // face and two repeats. The two-face part uses 1 << 9.
        put16(tw3, 0x0400);
        // A colour word holds the semi-transparent bit in bit 15, the mode in bits 13-14 and the
        // colour-table index low down: 0xC003 gives semi, mode 2, index 3.
        put16(cw3, 0), put16(cw3 + 2, 0xC003), put16(cw3 + 4, 6);
        const size_t strips2 = data + 64, uv2 = data + 72, tw2 = data + 80, cw2 = data + 88;
        m[strips2] = 0, m[strips2 + 1] = 2, m[strips2 + 3] = 0xFF;
        put16(uv2, 1), put16(uv2 + 2, 4);
        put16(tw2, 0x0200);
        put16(cw2, 2 | 0x8000), put16(cw2 + 2, 9);
        auto part = [&](size_t at, uint16_t faces, size_t s, size_t u, size_t t, size_t c) {
            put16(at + 8, faces);
            put32(at + 0x14, (int32_t)(s - (at + 0x14)));
            put32(at + 0x18, (int32_t)(u - (at + 0x18)));
            put32(at + 0x1C, (int32_t)(t - (at + 0x1C)));
            put32(at + 0x20, (int32_t)(c - (at + 0x20)));
        };
        // Part records are 52 bytes apart. Their first four bytes stay zero, which means that no
        // primitive set is linked yet.
        part(0x58, 3, strips3, uv3, tw3, cw3);
        part(0x58 + 52, 2, strips2, uv2, tw2, cw2);
        entry.model = (uint8_t *)mal_alloc((uint32_t)m.size(), &MainHeap);
        ASSERT_NE(entry.model, nullptr);
        memcpy(entry.model, m.data(), m.size());
        RenderState.entry = &entry;
        prims_init(&DefaultLevelConfig);
    }
    void TearDown() override
    {
        primpool_free();
        RenderState.entry = nullptr;
        Layer::TearDown();
    }
    uint8_t *part3() { return entry.model + 0x58; }
    uint8_t *part2() { return entry.model + 0x58 + 52; }
    // Counts the free nodes as well as the free links, since both kinds of list are walked through
    // their common entry type. A null head gives 0.
    static int32_t count(PrimEntry *e)
    {
        int32_t n = 0;
        for (; e; e = e->next)
            n++;
        return n;
    }
    static int32_t count_sets(PrimSet *s)
    {
        int32_t n = 0;
        for (; s; s = s->next)
            n++;
        return n;
    }
    // The game's flip: FrameCount advances, then the update.
    static void flip()
    {
        // The count must advance before the update, because its parity selects the half (even is
        // lists[0], odd is lists[1]) and the update is meant to see the new frame.
        FrameCount++;
        prims_update();
    }
    inline static DbaseEntry entry; // owner slots lie within reach of the arena: static storage
};

// Expected colour-table entry k, by the formula SetUp uses; k must stay below 16 to name an entry
// that exists. The value fills only the low 24 bits.
uint32_t colour(int k)
{
    return 0x010101u * (uint32_t)(k + 1);
}

} // namespace

TEST_F(Pools, ThreeFacesUseALinkAndADrawHeapBlock)
{
    FacePrim *copy = model_prims_begin(part3(), 0);
    ASSERT_NE(copy, nullptr);
    HeapOffset link;
    // The part's first four bytes hold the heap offset of its set, written by the first draw.
    memcpy(&link, part3(), 4);
    PrimSet *set = (PrimSet *)heap_pointer(link);
    EXPECT_EQ(set, PrimSetList) << "the part links its set";
    EXPECT_EQ(set->kind, 1);
    // One of 512 links is taken and all 32 nodes are untouched: three faces go to a separate block
    // that the link refers to.
    EXPECT_EQ(count(PrimLinkFree), 511);
    EXPECT_EQ(count(PrimNodeFree), 32);
    // The cast holds only for a set of kind 1, whose lists contain links; a set of kind 0 contains
    // nodes.
    PrimLink *l = (PrimLink *)set->lists[0][PRIM_PLAIN].head;
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->block, copy);
    EXPECT_EQ(mal_header(copy)->owner, heap_offset(&l->block)) << "the link's field owns the block";
    // The block header counts 4-byte words, hence the factor of 4.
    EXPECT_EQ(mal_header(copy)->size * 4, 3 * sizeof(FacePrim));
    EXPECT_GE((uint8_t *)copy, HeapArena + MAL_DRAW_START) << "in the draw heap";
    const TextureRecord &t = entry.textures.textures[0];
    const int32_t uv_index[3] = {0, 3, 6}, cindex[3] = {0, 3, 6};
    for (int f = 0; f < 3; f++) {
        EXPECT_EQ(copy[f].image_id, t.image_id) << "face " << f;
        EXPECT_EQ(copy[f].palette_id, t.palette_id) << "face " << f;
        for (int k = 0; k < 3; k++) {
            // A face stores one index and its corners take consecutive table entries. Face 1,
            // corner 1 reads entry 4, whose uv is 8 | 4 << 8 = 0x0408.
            int e = uv_index[f] + k;
            EXPECT_EQ(copy[f].uv[k], (uint16_t)(2 * e | e << 8)) << "face " << f << " corner " << k;
            // The semi-transparent flag is expected on corner 0 alone, and only for face 1, whose
            // colour word has bit 15 set.
            uint32_t want = colour(cindex[f] + k) | (f == 1 && k == 0 ? (uint32_t)PRIM_SEMI : 0u);
            EXPECT_EQ(copy[f].colour[k], want) << "face " << f << " corner " << k;
        }
    }
    EXPECT_EQ(copy[1].mode, 2);
    EXPECT_EQ(copy[0].mode, 0);
}

TEST_F(Pools, TwoFacesUseANode)
{
    FacePrim *copy = model_prims_begin(part2(), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(count(PrimNodeFree), 31);
    EXPECT_EQ(count(PrimLinkFree), 512);
    EXPECT_EQ(PrimSetList->kind, 0);
    // The copy must lie inside the node pool itself, which shows that no draw-heap block was taken
    // for two faces.
    EXPECT_GE((uint8_t *)copy, (uint8_t *)PrimNodePool);
    EXPECT_LT((uint8_t *)copy, (uint8_t *)(PrimNodePool + 32));
    EXPECT_EQ(copy[0].colour[0], colour(2) | PRIM_SEMI);
    EXPECT_EQ(copy[0].mode, 0) << "bits 13-14 of 0x8002";
    // The second face's colour index is 9, so its corner 2 reads entry 9 + 2 = 11.
    EXPECT_EQ(copy[1].colour[2], colour(11));
    EXPECT_EQ(copy[1].uv[0], (uint16_t)(8 | 4 << 8));
}

TEST_F(Pools, The129thPartGetsNoSet)
{
    for (int i = 0; i < 128; i++) {
        // Clearing the link makes the same part look new, so each pass takes another set while the
        // earlier ones stay in use.
        memset(part2(), 0, 4); // a part drawn for the first time
        ASSERT_NE(primset_alloc(part2(), 0), nullptr) << "set " << i;
    }
    memset(part2(), 0, 4);
    EXPECT_EQ(model_prims_begin(part2(), 0), nullptr);
    HeapOffset link;
    memcpy(&link, part2(), 4);
    // The failed draw must leave the link at zero, so that the part does not point at a set it
    // never got.
    EXPECT_EQ(link, 0);
}

TEST_F(Pools, ACopyLeftOverIsGivenBackAtThe16thUpdateOfItsHalf)
{
    FacePrim *a = model_prims_begin(part2(), 0);
    FacePrim *b = model_prims_begin(part2(), 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "drawn twice in one frame: two copies";
    EXPECT_EQ(count(PrimNodeFree), 30);
    // Each even frame draws the part once, so one of the two copies stays spare. Frame 2 still
    // finds both copies just used, so the count starts at frame 4: (34 - 4) / 2 + 1 = 16 updates.
    int32_t given_back_at = -1;
    while (FrameCount < 40) {
        flip();
        if (given_back_at < 0 && count(PrimNodeFree) == 31)
            given_back_at = (int32_t)FrameCount;
        // Drawing on odd frames would take nodes for the other half and upset the free-node count
        // watched above.
        if (FrameCount % 2 == 0)
            model_prims_begin(part2(), 0);
    }
    EXPECT_EQ(given_back_at, 34) << "the even half's 16th update with a copy left over (frames 4 .. 34)";
    // A reuse in between starts the count again.
    FacePrim *c = model_prims_begin(part2(), 0);
    EXPECT_NE(c, nullptr);
}

TEST_F(Pools, EmptyBackGivesBackTheOtherHalf)
{
    model_prims_begin(part2(), 0); // even half
    // The frame count is set directly, without an update, so that only the switch of halves is
    // tested and no copy ages.
    FrameCount = 1;
    model_prims_begin(part2(), 0); // odd half
    EXPECT_EQ(count(PrimNodeFree), 30);
    FrameCount = 2;
    prims_empty_back();
    EXPECT_EQ(count(PrimNodeFree), 31);
    EXPECT_NE(PrimSetList->lists[0][PRIM_PLAIN].head, nullptr) << "the first half stays";
    EXPECT_EQ(PrimSetList->lists[1][PRIM_PLAIN].head, nullptr);
    prims_empty();
    EXPECT_EQ(count(PrimNodeFree), 32);
    EXPECT_EQ(count_sets(PrimSetList), 1) << "the set stays linked";
}

TEST_F(Pools, FadeDrawsFromTheRecolouredListAndTakesThePlainSpares)
{
    FacePrim *plain = model_prims_begin(part3(), 0);
    flip();
    // Two flips return to the even half, where the copy drawn in frame 0 can be reused.
    flip(); // FrameCount 2: the plain copy is spare
    RenderState.fade = 2048;
    // An arbitrary value that differs from the fade, so that the check below notices if drawing
    // leaves its own factor behind.
    RenderState.fade_factor = 77;
    FacePrim *faded = model_prims_begin(part3(), 0);
    EXPECT_EQ(faded, plain) << "the plain list's spare copy moves over";
    EXPECT_EQ(count(PrimLinkFree), 511);
    EXPECT_EQ(PrimSetList->lists[0][PRIM_PLAIN].head, nullptr);
    EXPECT_EQ(faded[0].colour[1], colour_fade(colour(1), &FarColor, 2048));
    // Face 1 starts at colour entry 3; its semi-transparent flag is added after the fade and must
    // survive it.
    EXPECT_EQ(faded[1].colour[0], colour_fade(colour(3), &FarColor, 2048) | PRIM_SEMI);
    EXPECT_EQ(RenderState.fade_factor, 77) << "the factor is put back";
    EXPECT_EQ(faded[2].uv[2], (uint16_t)(16 | 8 << 8)) << "its uvs are already right";

    // Flag bit 0: every face semi-transparent with the mode of bits 5-6.
    RenderState.fade = 0;
    // The flags make face 1 semi-transparent with mode 3 although its own colour word, 9, has
    // neither bit 15 nor mode bits.
    FacePrim *semi = model_prims_begin(part2(), 1 | 3 << 5);
    ASSERT_NE(semi, nullptr);
    EXPECT_EQ(semi[1].colour[0] & PRIM_SEMI, PRIM_SEMI);
    EXPECT_EQ(semi[1].mode, 3);
}

TEST_F(Pools, AReleasedSetReturnsOnceItsListsAreEmpty)
{
    model_prims_begin(part2(), 0);
    EXPECT_EQ(count_sets(PrimSetFree), 127);
    // Invalidating only marks the set for return; it goes back to the free list in an update that
    // finds its lists empty, so emptying them must be followed by a flip.
    primset_invalidate(part2());
    flip();
    EXPECT_EQ(count_sets(PrimSetFree), 127) << "copies still held";
    prims_empty();
    flip();
    EXPECT_EQ(count_sets(PrimSetFree), 128);
    EXPECT_EQ(PrimSetList, nullptr);
}

TEST_F(Pools, SpritePrims)
{
    primpool_init(2);
    FacePrim *a = new_sprim(), *b = new_sprim();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(new_sprim(), nullptr);
    release_sprim(a);
    EXPECT_EQ(new_sprim(), nullptr) << "a released prim waits in the aging list";
    primpool_age();
    EXPECT_EQ(new_sprim(), nullptr);
    primpool_age();
    EXPECT_EQ(new_sprim(), a) << "free again after two counts";
    // A new layout makes every prim free again, even b, which was never released, but the block
    // still has room for two only.
    primpool_init(5);
    EXPECT_NE(new_sprim(), nullptr);
    EXPECT_NE(new_sprim(), nullptr);
    EXPECT_EQ(new_sprim(), nullptr) << "a later layout reuses the first block: no more than it holds";
    // TearDown frees the pool once more after this, so a second call has to be harmless.
    primpool_free();
    EXPECT_EQ(PrimPool.block, nullptr);
    EXPECT_EQ(new_sprim(), nullptr);
}

TEST_F(Pools, SingleQuadEntity)
{
    FacePrim body = {};
    prim_create_entity_single(part2(), &body);
    const TextureRecord &t = entry.textures.textures[0];
    EXPECT_EQ(body.colour[0], colour(2) | PRIM_SEMI);
    EXPECT_EQ(body.colour[2], colour(4));
    // The quad's first three corners come from the first face and the fourth from the second face.
    // Its colour is the entry the word names, 9, while its uv is taken two entries further on, 4 +
    // 2 = 6.
    EXPECT_EQ(body.colour[3], colour(9)) << "the second colour word's entry";
    EXPECT_EQ(body.uv[0], (uint16_t)(2 | 1 << 8));
    EXPECT_EQ(body.uv[3], (uint16_t)(12 | 6 << 8)) << "entry j + 2 of the second face's index 4";
    EXPECT_EQ(body.image_id, t.image_id);
    // The mode is 1 even though bits 13-14 of the colour word 0x8002 are 0.
    EXPECT_EQ(body.mode, 1);
    // Recolouring a single body reads the factor from the render state, so it is set by hand here.
    RenderState.fade_factor = 4096;
    prim_colour_poly(part2(), &body, 0, 0);
    EXPECT_EQ(body.colour[1], colour_fade(colour(3), &FarColor, 4096));
    EXPECT_EQ(body.colour[0] & PRIM_SEMI, PRIM_SEMI) << "its colour word is semi-transparent";
    EXPECT_EQ(body.mode, 1);
}

// An untextured strip takes no texture (its texture word names none): the body has no image
// and no palette, and its uvs are the table's alone; its colours and mode are as for a
// textured one.
TEST_F(Pools, SingleQuadEntityOfAnUntexturedStripTakesNoTexture)
{
    // The strip offset counts from its own field at 0x14, so that field's address is added back.
    uint8_t *strips = part2() + 0x14 + read_i32(part2() + 0x14);
    ASSERT_EQ(strips[1], 2) << "the test expects one strip of two triangles";
    strips[0] |= 1;
    FacePrim body = {};
    // Nonzero ids show that the call clears both fields; with a zeroed body the test would pass
    // even if they were never written.
    body.image_id = 0x1234, body.palette_id = 0x5678;
    prim_create_entity_single(part2(), &body);
    EXPECT_EQ(body.image_id, 0) << "drawn with the set's texture";
    EXPECT_EQ(body.palette_id, 0);
    EXPECT_EQ(body.uv[0], (uint16_t)(2 | 1 << 8)) << "uv-table entry 1 alone";
    EXPECT_EQ(body.colour[0], colour(2) | PRIM_SEMI);
    EXPECT_EQ(body.colour[3], colour(9));
    EXPECT_EQ(body.mode, 1);
}

// Model drawing: faces, culling and keys of the test data's model; frame numbers; damaged
// models.
#include "layer_fixture.h"

using namespace layerfix;

namespace {

using ModelDraw = Drawing;

// Sub-model 1 of the test model through an engine: the square's two triangles and the
// untextured one, every corner at depth 1000 (see the fixture for the numbers).
TEST_F(ModelDraw, TheSquareDrawsItsFacesWithCullingAtTheirKeys)
{
    select();
    eng_render_subs(&engine);
    ASSERT_EQ(Drawn.size(), 3u) << "expected 3 triangles, got " << Drawn.size();
    struct Want {
        int32_t kind, face, front, back;
        float x0, y0, x2, y2;
    };
    // Triangle 0 (corners 0, 1, 2) winds positively on the screen: its front. Triangle 1
    // (1, 2, 3) winds the other way: its back. Triangle 2 is two-sided (face flag bit 1).
    const Want want[3] = {
        {DRAW_MESH_TRI, 0, 1, 0, 230.4f, 104.0f, 230.4f, 136.0f},
        {DRAW_MESH_TRI, 1, 1, 1, 281.28f, 104.0f, 281.28f, 136.0f},
        {DRAW_MESH_TRI_PLAIN, 2, 0, 0, 256.0f - 12.8f, 112.0f, 256.0f, 128.0f},
    };
    for (int32_t i = 0; i < 3; i++) {
        const DrawnPrim &p = Drawn[i];
        EXPECT_EQ(p.kind, want[i].kind) << "triangle " << i;
        EXPECT_EQ(p.key, 224) << "triangle " << i;
        EXPECT_EQ(p.face, want[i].face) << "triangle " << i;
        EXPECT_EQ(p.front, want[i].front) << "triangle " << i;
        EXPECT_EQ(p.back, want[i].back) << "triangle " << i;
        EXPECT_EQ(p.owner, owner_id(&sub)) << "triangle " << i;
        EXPECT_FLOAT_EQ(p.z[0], 1000.0f);
        EXPECT_NEAR(p.x[0], want[i].x0, 0.01) << "triangle " << i;
        EXPECT_NEAR(p.y[0], want[i].y0, 0.01) << "triangle " << i;
        EXPECT_NEAR(p.x[2], want[i].x2, 0.01) << "triangle " << i;
        EXPECT_NEAR(p.y[2], want[i].y2, 0.01) << "triangle " << i;
    }
    // One prim of the copy per triangle: face f's uvs start at uv-table entry 3 f (u = 3 f).
    EXPECT_EQ(Drawn[1].u[0], Drawn[0].u[0] + 3) << "one prim of the copy per triangle";
}

TEST_F(ModelDraw, FrameNumbersPickWhatIsDrawn)
{
    select();
    struct Case {
        uint16_t frame;
        size_t tris;
    };
    // Sub-model 2 is the last of two: 0x2002 draws it, 0x2003 and 0x2000 nothing.
    const Case cases[] = {{0x2001, 3}, {0x2002, 2}, {0x2003, 0}, {0x2000, 0}, {0xFFFF, 0}, {0x4000, 0}};
    for (const Case &c : cases) {
        Drawn.clear();
        sub.frame = c.frame;
        eng_render_subs(&engine);
        EXPECT_EQ(Drawn.size(), c.tris) << "frame " << std::hex << c.frame;
    }
}

TEST_F(ModelDraw, AnUnknownFrameKindPrintsItsNumber)
{
    select();
    for (uint32_t frame : {0x6001u, 0x7123u, 0x0005u}) {
        testing::internal::CaptureStdout();
        draw_object_model(frame, model, 0, &sub);
        std::string out = testing::internal::GetCapturedStdout();
        char want[64];
        snprintf(want, sizeof want, "UNKNOWN FRAME NUM %X\n", frame);
        EXPECT_EQ(out, want);
    }
    EXPECT_TRUE(Drawn.empty());
}

TEST_F(ModelDraw, AHiddenPieceStillSetsTheDepthBias)
{
    view.depth_offset = 30;
    select();
    sub.flags = SUB_FIXED_DEPTH; // not visible
    sub.fixed_depth = 12;
    eng_render_subs(&engine);
    EXPECT_EQ(RenderState.depth_bias, 42);
    EXPECT_TRUE(Drawn.empty());
}

TEST_F(ModelDraw, APartOutsideTheViewIsNotDrawnUnlessCullingIsOff)
{
    select();
    engine.position = {20000, 0, 0}; // far to the right of the picture
    eng_render_subs(&engine);
    EXPECT_TRUE(Drawn.empty()) << "drawn though outside the view";
    sub.flags |= SUB_NO_CULL;
    eng_render_subs(&engine);
    EXPECT_EQ(Drawn.size(), 3u);
}

// A model whose part leads outside its block draws nothing for that part, and the game goes
// on drawing what is sound.
TEST_F(ModelDraw, ADamagedModelDrawsNothingAndTheGameRunsOn)
{
    struct Case {
        int32_t damage;
        uint16_t frame;
        const char *what;
    };
    const Case cases[] = {
        {TdDrawStripsPastEnd, 0x2001, "strip list past the block"},
        {TdDrawStripsUnended, 0x2001, "strip list without its end"},
        {TdDrawTooManyTris, 0x2001, "more triangles than faces"},
        {TdDrawVertsPastEnd, 0x2001, "vertices past the block"},
        {TdDrawSubCount, 0x2000 + 999, "sub-model count past the block"},
    };
    select();
    for (const Case &c : cases) {
        uint8_t *bad = load_block(td_draw_model_bytes(), [&](uint8_t *b, int32_t n) { return td_draw_model_write(b, n, c.damage); });
        entry.model = bad;
        sub.frame = c.frame;
        sub.flags = SUB_VISIBLE | SUB_NO_CULL;
        Drawn.clear();
        eng_render_subs(&engine);
        EXPECT_TRUE(Drawn.empty()) << c.what << ": " << Drawn.size() << " triangles drawn";
        sub.frame = 0x2002;
        eng_render_subs(&engine);
        EXPECT_EQ(Drawn.size(), 2u) << c.what << ": the sound sub-model after it";
        mal_free(bad, &MainHeap);
    }
}

// A screen sprite at the view's key count - 1 is not drawn; one below is.
TEST_F(ModelDraw, ASpriteAtTheLastKeyIsNotDrawn)
{
    view.ot_length = 10;
    select();
    sub.frame = 0x3000; // texture 0 of the entry's set, 8 x 4
    sub.flags = SUB_VISIBLE | SUB_FIXED_DEPTH;
    sub.fixed_depth = 9;
    eng_render_subs(&engine);
    EXPECT_TRUE(of_kind(DRAW_QUAD).empty());
    sub.fixed_depth = 8;
    eng_render_subs(&engine);
    ASSERT_EQ(of_kind(DRAW_QUAD).size(), 1u);
    const DrawnPrim p = of_kind(DRAW_QUAD)[0];
    EXPECT_EQ(p.key, view.ot_start + 8) << "the depth is counted from the view's first key";
    EXPECT_EQ(p.colour[0] & 0xFFFFFF, 0x808080u);
    // The origin projects to the centre (256, 120): 256 * 640 / 512 = 320 and 240, which the
    // sprite's corner is brought back from (320 * 512 / 640, 240 / 2).
    EXPECT_EQ(p.x[0], 320.0f * 512 / 640);
    EXPECT_EQ(p.y[0], 240.0f / 2);
    EXPECT_EQ(p.x[3], 256.0f + 8 - 1) << "the texture at its own size: 8 pixels from 256";
}

// A part's link made under an earlier layout of the pools can name a set that another part
// holds now; the model's first drawing under the new layout clears it and takes a set of its own.
TEST_F(ModelDraw, ALinkFromAnEarlierPoolLayoutIsDropped)
{
    select();
    sub.frame = 0x2002; // sub-model 2: two faces
    eng_render_subs(&engine);
    ASSERT_EQ(Drawn.size(), 2u);
    uint8_t *record = model + 0x58 + 52; // sub-model 2's record, its link first
    HeapOffset link;
    memcpy(&link, record, 4);
    ASSERT_EQ(link, heap_offset(&PrimSetPool[0]));

    // A new layout over the same memory; another part takes the first set.
    PrimSet *old = PrimSetPool;
    mal_free(PrimSetPool, &MainHeap);
    mal_free(PrimNodePool, &MainHeap);
    mal_free(PrimLinkPool, &MainHeap);
    prims_init(&DefaultLevelConfig);
    ASSERT_EQ(PrimSetPool, old) << "the test needs the new pools where the old ones were";
    static uint8_t other[52];
    ASSERT_EQ(primset_alloc(other, 1), &PrimSetPool[0]);

    Drawn.clear();
    eng_render_subs(&engine);
    EXPECT_EQ(Drawn.size(), 2u);
    memcpy(&link, record, 4);
    EXPECT_EQ(link, heap_offset(&PrimSetPool[1])) << "expected a set of its own, got the other part's";
    EXPECT_EQ(PrimSetPool[0].lists[0][PRIM_PLAIN].head, nullptr) << "the other part's set was drawn from";
}

} // namespace

namespace {

// A part whose link names a set made for another part (a stale link the model kept, or one a
// replaced file brings) must not be handed that set's copies: sub-model 2's set holds copies of
// two prims in PrimNodes, and sub-model 1 has three faces.
TEST_F(ModelDraw, APartNeverDrawsFromASetSizedForAnotherPart)
{
    select();
    sub.frame = 0x2002;
    eng_render_subs(&engine);
    ASSERT_EQ(Drawn.size(), 2u);
    uint8_t *two = model + 0x58 + 52, *three = model + 0x58;
    memcpy(three, two, 4); // sub-model 1 now names sub-model 2's set
    PrimNode after[2];
    memcpy((void *)after, &PrimNodePool[1], sizeof after); // the nodes a third prim would run into

    Drawn.clear();
    sub.frame = 0x2001;
    eng_render_subs(&engine);
    EXPECT_EQ(Drawn.size(), 3u);
    EXPECT_NE(memcmp(three, two, 4), 0) << "expected a set of its own, got sub-model 2's";
    EXPECT_EQ(memcmp((void *)after, &PrimNodePool[1], sizeof after), 0) << "a node was written past its two prims";
}

} // namespace

namespace {

// The same with a set of the same kind: sub-model 1's copies hold three prims; with its face
// count and its first strip raised to five triangles (as a part of a replaced file that names
// this set may have them), a copy is never written or read past its draw-heap block, neither
// reused nor moved over to the recoloured list.
TEST_F(ModelDraw, ALinkCopyTooSmallForThePartIsNotUsed)
{
    select();
    eng_render_subs(&engine); // sub-model 1: a three-prim copy in the even half's plain list
    ASSERT_EQ(Drawn.size(), 3u);
    const PrimSet *set = &PrimSetPool[0];
    const FacePrim *copy = ((const PrimLink *)set->lists[0][PRIM_PLAIN].head)->block;
    ASSERT_EQ(block_span((void *)copy).bytes, 3 * sizeof(FacePrim));
    uint8_t beyond[64];
    memcpy(beyond, (const uint8_t *)copy + 3 * sizeof(FacePrim), sizeof beyond);

    uint8_t *record = model + 0x58;
    const uint16_t five = 5;
    memcpy(record + 8, &five, 2);
    uint8_t *strips = record + 0x14 + read_i32(record + 0x14);
    ASSERT_EQ(strips[1], 2) << "the test expects a first strip of two triangles";
    strips[1] = 4;
    for (int32_t fade : {0, 1024}) {
        FrameCount += 2;
        prims_update(); // the copy is spare again
        Drawn.clear();
        select();
        RenderState.fade = fade; // 1024: the plain list's spare copy moves to the recoloured one
        eng_render_subs(&engine);
        EXPECT_TRUE(Drawn.empty()) << "fade " << fade << ": drawn from a copy of three prims";
        EXPECT_EQ(memcmp(beyond, (const uint8_t *)copy + 3 * sizeof(FacePrim), sizeof beyond), 0)
            << "fade " << fade << ": written past the copy";
    }
}

} // namespace

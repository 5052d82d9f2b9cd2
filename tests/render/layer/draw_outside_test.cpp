// The drawing layer before the program fills its table of what it asks above it: every entry
// answers as the game does without that part (no model bank, font, camera step, icon frames or
// extra heroes), so the layer runs and draws what is its own, never crashing on a hole.
#include "layer_fixture.h"

#include "render/layer/draw_local.h"
#include "render/layer/draw_outside.h"

using namespace layerfix;

namespace {

struct Unfilled : Drawing {
    DrawOutside filled;
    void SetUp() override
    {
        Drawing::SetUp();
        filled = DrawAbove;
        DrawAbove = DrawUnfilled;
    }
    void TearDown() override
    {
        DrawAbove = filled;
        Drawing::TearDown();
    }
};

TEST_F(Unfilled, TheBanksAreEmptySetsAndNothingIsAnIcon)
{
    struct Case {
        const char *what;
        const TextureSet *set;
    };
    const Case cases[] = {{"icon bank", icon_bank()}, {"menu bank", menu_bank()}, {"font", font_set()}};
    for (const Case &c : cases) {
        ASSERT_NE(c.set, nullptr) << c.what;
        EXPECT_EQ(c.set->texture_count, 0) << c.what << ": expected no images, got " << c.set->texture_count;
        EXPECT_EQ(c.set->textures, nullptr) << c.what;
    }
    for (int32_t index : {0, 1, 0x12, 0xFFF})
        EXPECT_EQ(is_icon(icon_bank(), index), 0) << "image " << index << " taken for an icon without icon frames";
    EXPECT_EQ(model_bank_entry(0), nullptr);
    EXPECT_EQ(model_bank_entry(FontEntry), nullptr);
    EXPECT_EQ(heard_model_variant(&entry), nullptr) << "a menu model's variant without the model bank";
}

// A camera is not stepped; models draw as the game's own (no extra hero stands in); an image
// sprite, drawn through the system font's image quads, draws nothing.
TEST_F(Unfilled, ModelsDrawAsTheGamesOwnAndWhatIsAskedAboveDrawsNothing)
{
    const CameraRecord before = camera;
    select();
    EXPECT_EQ(memcmp(&before, &camera, sizeof camera), 0) << "the camera was stepped";
    DrawAbove.cam_build_view = filled.cam_build_view; // the fixture's numbers need its view
    select();
    eng_render_subs(&engine);
    EXPECT_EQ(Drawn.size(), 3u) << "expected the model's 3 triangles, got " << Drawn.size();

    Drawn.clear();
    sub.frame = 0x3000; // texture 0 of the entry's set: an image quad
    sub.flags = SUB_VISIBLE | SUB_FIXED_DEPTH;
    sub.fixed_depth = 8;
    eng_render_subs(&engine);
    EXPECT_TRUE(of_kind(DRAW_QUAD).empty()) << "an image quad drawn without the font's image quads";
    DrawAbove = filled;
    eng_render_subs(&engine);
    EXPECT_EQ(of_kind(DRAW_QUAD).size(), 1u) << "the filled table draws the image";
}

// A mesh-animation row's chunk is the loader's small node's: without the loader, none.
TEST_F(Unfilled, AnAnimationRowHasNoChunk)
{
    MeshAnimRow row = {};
    for (int32_t node : {0, 1, 0x1000, -1}) {
        row.node = node;
        EXPECT_EQ(dbase_anim_node(0, &row), nullptr) << "node word " << node;
        EXPECT_EQ(dbase_anim_frame(0, &row), nullptr) << "node word " << node;
    }
}

} // namespace

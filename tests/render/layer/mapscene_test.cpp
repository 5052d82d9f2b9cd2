// The map scene from the test data: its pieces, paths, interpolated keys, drawing and
// background.
#include "layer_fixture.h"

#include "game/load/mapscene_load.h"

using namespace layerfix;

namespace {

struct Scene : Drawing {
    MapSceneRecord scene;
    inline static DbaseEntry scene_entry; // its texture set's owner slots lie within reach of the arena
    uint8_t *block = nullptr;

    void lay_out(int32_t damage = TdSceneSound)
    {
        memset(&scene, 0, sizeof scene);
        textureset_release(&scene_entry.textures);
        memset((void *)&scene_entry, 0, sizeof scene_entry);
        block = load_block(td_scene_bytes(), [&](uint8_t *b, int32_t n) { return td_scene_write(b, n, damage); });
        scene_entry.model = block;
        load(&scene_entry.textures, texture_file({{2, 4, 0}}, {16})); // texture 0, as the model names
        mapscene_load(&scene, &scene_entry);
    }
    void TearDown() override
    {
        if (scene.subs)
            mal_free(scene.subs, &MainHeap);
        Drawing::TearDown();
    }
};

TEST_F(Scene, PiecesComeFromThePlacements)
{
    lay_out();
    EXPECT_EQ(MapScene, &scene);
    ASSERT_EQ(scene.placement_count, TdScenePieceCount);
    ASSERT_NE(scene.subs, nullptr);
    for (int32_t i = 0; i < TdScenePieceCount; i++) {
        const SubObject &p = scene.subs[i];
        const TdPiece &w = TdScenePieces[i];
        EXPECT_EQ(p.flags, w.flags) << "piece " << i;
        EXPECT_EQ(p.x, w.x) << "piece " << i;
        EXPECT_EQ(p.z, w.z) << "piece " << i;
        EXPECT_EQ(p.frame, w.frame) << "piece " << i;
        EXPECT_EQ(p.tags[0], w.tag) << "piece " << i;
        EXPECT_EQ(p.fixed_depth, w.depth) << "piece " << i;
        EXPECT_EQ(p.model, &scene_entry) << "piece " << i;
        EXPECT_EQ(p.draw, draw_map_sub) << "piece " << i;
        EXPECT_EQ(p.rs.matrix.m[1][1], 4096) << "piece " << i;
    }
    EXPECT_EQ(scene.subs[0].next, &scene.subs[1]);
    EXPECT_EQ(scene.subs[1].next, nullptr);
    EXPECT_EQ(mapscene_find_sub(0, 9), &scene.subs[1]);
    EXPECT_EQ(mapscene_find_sub(0, 5), nullptr);
    // The back-link names the scene's own block.
    EXPECT_EQ(read_i32(block + 0x100 + 12), heap_offset(block));
}

TEST_F(Scene, PathsAreFoundByTheirIds)
{
    lay_out();
    EXPECT_EQ(path_find(1), 0);
    EXPECT_EQ(path_find(7), 1);
    EXPECT_EQ(path_find(99), -1);
    ASSERT_NE(path_get(7), nullptr);
    EXPECT_EQ(read_i32(path_get(7) + 12), 7);
    EXPECT_EQ(path_get(99), nullptr);
    MapScene = nullptr;
    EXPECT_EQ(path_get(7), nullptr) << "no scene, no paths";
}

// Path 7: keys (0, 0, 0) at 0, (100, -50, 7) at 10, (300, 0, 0) at 20 holding; last frame 30.
TEST_F(Scene, KeysInterpolateHoldAndEndWithTheTrack)
{
    lay_out();
    const uint8_t *track = path_get(7);
    ASSERT_NE(track, nullptr);
    struct Case {
        int32_t frame;
        int32_t key; // the key used, -1 none
        LongVector at;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 0}},
        {5, 0, {50, -25, 3}},   // the midpoint: 7 * 5 / 10 = 3.5 -> 3
        {10, 1, {100, -50, 7}}, // a key's own frame
        {15, 1, {200, -25, 4}}, // z: 7 + (-7 * 5 / 10 = -3.5 -> -3), toward zero
        {20, 2, {300, 0, 0}},
        {25, 2, {300, 0, 0}},   // held
        {30, 2, {300, 0, 0}},   // the track's last frame
        {31, -1, {0, 0, 0}},    // past it
        {-1, -1, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        LongVector out = {-9, -9, -9};
        const uint8_t *k = key_interp_pos(track, c.frame, &out);
        if (c.key < 0) {
            EXPECT_EQ(k, nullptr) << "frame " << c.frame;
            EXPECT_EQ(key_find(track, c.frame), nullptr) << "frame " << c.frame;
            continue;
        }
        EXPECT_EQ(k, track + 76 + 28 * c.key) << "frame " << c.frame;
        EXPECT_EQ(key_find(track, c.frame), k) << "frame " << c.frame;
        EXPECT_EQ(out.x, c.at.x) << "frame " << c.frame;
        EXPECT_EQ(out.y, c.at.y) << "frame " << c.frame;
        EXPECT_EQ(out.z, c.at.z) << "frame " << c.frame;
    }
    // A track that does not lie in the scene's block has no bounds for its keys.
    uint8_t loose[76 + 28] = {};
    LongVector out;
    EXPECT_EQ(key_interp_pos(loose, 0, &out), nullptr);
}

TEST_F(Scene, DamagedPathTablesLoseOnlyWhatLiesOutside)
{
    lay_out(TdScenePathPastEnd);
    EXPECT_EQ(path_get(7), nullptr) << "a path offset past the block";
    EXPECT_NE(path_get(1), nullptr);
    lay_out(TdScenePathCountPastEnd);
    EXPECT_LE(scene.path_count, (int32_t)(td_scene_bytes() / 4));
    EXPECT_NE(path_get(1), nullptr);
    path_get(12345); // walks every offset the count leaves in the block
}

TEST_F(Scene, DrawingDrawsEveryPieceAndSetsTheBackground)
{
    lay_out();
    select();
    view.clear_flag = 0;
    draw_map_scene(&scene);
    // Piece 1 shows sub-model 1 (3 triangles), piece 2 sub-model 2 (2).
    ASSERT_EQ(Drawn.size(), 5u);
    EXPECT_EQ(Drawn[0].owner, owner_id(&scene.subs[0]));
    EXPECT_EQ(Drawn[4].owner, owner_id(&scene.subs[1]));
    // Piece 1 at z 1000 in front of a camera 1000 away: depth 2000, order 6000 * 341 >> 12 =
    // 499, key 499 / 2 + 100.
    EXPECT_EQ(Drawn[0].key, 349);
    // Piece 2: fixed depth 4 joins the bias: (4 + 499) / 2 + 100.
    EXPECT_EQ(Drawn[4].key, 351);
    EXPECT_EQ(view.clear_flag, 1);
    EXPECT_EQ(view.clear_red, 40);
    EXPECT_EQ(view.clear_green, 80);
    EXPECT_EQ(view.clear_blue, 120);

    // During a fade the view is cleared with the darkened colour.
    RenderState.fade = 1024;
    draw_map_scene(&scene);
    EXPECT_EQ(view.clear_red, 30);
    EXPECT_EQ(view.clear_green, 60);
    EXPECT_EQ(view.clear_blue, 90);
}

TEST_F(Scene, PlacingThePiecesAgainRunsTheOldReleases)
{
    lay_out();
    static int32_t released;
    released = 0;
    for (int32_t i = 0; i < scene.sub_count; i++)
        scene.subs[i].release = [](SubObject *) { released++; };
    SubObject *before = scene.subs;
    mapenv_place_subs(&scene);
    EXPECT_EQ(released, TdScenePieceCount);
    EXPECT_EQ(scene.subs, before) << "the array is reused";
    EXPECT_EQ(scene.subs[0].release, SubEngineTemplate.release) << "filled again from the template";
}

} // namespace

namespace {

// Once released, the scene names nothing of the model block it was laid out from: the block's
// memory may hold anything afterwards, and the background, the triggers and the tables the
// game reads must not come from it.
TEST_F(Scene, AReleasedSceneKeepsNothingOfItsBlock)
{
    lay_out();
    select();
    ASSERT_NE(scene.body, nullptr);
    mapscene_release(&scene);
    memset(block, 0xFF, (size_t)td_scene_bytes()); // the freed block's memory, reused
    view.clear_flag = 0;
    view.clear_red = 7;
    draw_map_scene(&scene);
    EXPECT_EQ(view.clear_flag, 0) << "the background was read from the released block";
    EXPECT_EQ(view.clear_red, 7);
    EXPECT_EQ(scene.header, nullptr);
    EXPECT_EQ(scene.body, nullptr);
    EXPECT_EQ(scene.triggers, nullptr);
    EXPECT_EQ(scene.table_1c, nullptr);
    EXPECT_EQ(scene.table_10, nullptr);
    EXPECT_EQ(path_get(1), nullptr);
}

} // namespace

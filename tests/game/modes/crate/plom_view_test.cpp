// The crate levels as the renderer is handed them: each level of the test archive, loaded and
// drawn through the level's own drawing and the game's flip, sends its objects (heroes and
// props) and its map scene (the floor) through the scene view onto the whole screen, culls
// against the whole screen, and clears the picture while the level fades in.
#include <algorithm>
#include <string>
#include <vector>

#include "game/shell/process.h"
#include "plom_fixture.h"
#include "render/gpu/gfx_record.h"
#include "render/layer/prims.h"
#include "render/layer/mapscene.h"
#include "render/layer/view.h"

namespace plomtest {

namespace {

// Where a picture's triangles came from: the marks are the triangle counts at the start of
// each drawing step of the level's scene, taken from the trace.
struct Picture {
    int32_t objects = -1, scene = -1, front = -1; // RenderAllNas, draw_map_scene, the next view
    int32_t left = 0, right = 0, bottom = 0;      // the culling area while the scene drew
    int32_t fade = 0;                             // the screen fade's level as it was drawn
    std::vector<GfxTri> tris;                     // the picture as the flip ended it
};

Picture *Drawing;

void mark(const char *name)
{
    if (!Drawing)
        return;
    const std::string n = name;
    if (n == "RenderAllNas" && Drawing->objects < 0) {
        Drawing->objects = GfxNumTris;
    } else if (n == "draw_map_scene" && Drawing->scene < 0) {
        Drawing->scene = GfxNumTris;
        Drawing->left = RenderState.left, Drawing->right = RenderState.right, Drawing->bottom = RenderState.bottom;
    } else if (n == "gfx_set_viewport" && Drawing->scene >= 0 && Drawing->front < 0) {
        Drawing->front = GfxNumTris;
    }
}

// One picture of the running level as the program draws it: the process's render, then the
// game's flip, which ends the renderer's step.
Picture draw_picture()
{
    Picture p;
    p.fade = ScreenFade.level;
    Drawing = &p;
    process_control_render(&ProcessControl);
    FlipScreen(1);
    Drawing = nullptr;
    p.tris.assign(GfxShown, GfxShown + GfxNumShown);
    return p;
}

// The spread of the vertices of triangles [from, to): their bounding box and how many of them
// lie away from the middle of the 512 x 240 screen.
struct Spread {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    int inside = 0, off_centre = 0, count = 0;
};

Spread spread(const Picture &p, int32_t from, int32_t to)
{
    Spread s;
    for (int32_t i = std::max(from, 0); i < to && i < (int32_t)p.tris.size(); i++)
        for (const GfxVertex &v : p.tris[i].v) {
            s.count++;
            s.x0 = std::min(s.x0, v.x), s.x1 = std::max(s.x1, v.x);
            s.y0 = std::min(s.y0, v.y), s.y1 = std::max(s.y1, v.y);
            s.inside += v.x >= 0 && v.x <= 512 && v.y >= 0 && v.y <= 240;
            s.off_centre += v.x < 256 - 16 || v.x > 256 + 16 || v.y < 120 - 8 || v.y > 120 + 8;
        }
    return s;
}

// The view's clear: one opaque untextured quad over the whole 512 x 240 screen, on the key
// just behind the view's last one (first key + key count - 1, plus 1).
bool cleared(const Picture &p, const Viewport &view)
{
    const int32_t key = view.ot_start + view.ot_length - 1 + 1;
    int found = 0;
    for (const GfxTri &t : p.tris) {
        if (t.key != key || t.texture || t.mode != -1)
            continue;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const GfxVertex &v : t.v) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        found += x0 <= 0 && x1 >= 512 && y0 <= 0 && y1 >= 240;
    }
    return found >= 2; // the quad's two triangles (the tie-breaker selects its view twice)
}

} // namespace

// The level's heroes and props land over the width of the screen and its floor over the
// screen, not all on its middle; the scene culls against the whole 512 x 240 screen; every
// picture while the level fades in, from the second on (the first selects the view before the
// scene asks for its background), starts with the view's clear.
struct PlomView : PlomLevel, testing::WithParamInterface<int16_t> {};

TEST_P(PlomView, TheLevelIsDrawnOverTheWholeScreenAndCleared)
{
    start(GetParam(), 0);
    ASSERT_EQ(ProcessControl.current, &RetryProcess) << "crate level " << GetParam() << " never started";
    CallTrace = mark;
    std::vector<Picture> pictures;
    for (int i = 0; i < 4; i++) {
        pictures.push_back(draw_picture());
        play_step();
    }
    CallTrace = testmode::trace;
    ASSERT_GT(pictures[1].fade, 0) << "the level no longer fades in";
    for (size_t i = 0; i < pictures.size(); i++) {
        SCOPED_TRACE("picture " + std::to_string(i));
        const Picture &p = pictures[i];
        ASSERT_GE(p.objects, 0) << "the scene was not drawn";
        ASSERT_GT(p.scene, p.objects);
        ASSERT_GE(p.front, p.scene);
        EXPECT_LE(p.left, 0);
        EXPECT_GE(p.right, 512);
        EXPECT_EQ(p.bottom, 240);
        const Spread objects = spread(p, p.objects, p.scene), floor = spread(p, p.scene, p.front);
        EXPECT_GT(objects.count, 0) << "no hero or prop reached the renderer";
        // The camera frames the heroes, not the props: a crate or pick-up by the arena's near
        // edge may hang below the screen (objects skip the visibility test), so most, not all,
        // of the objects' corners are on it.
        EXPECT_GE(objects.inside * 10, objects.count * 9) << "heroes and props off the screen";
        EXPECT_GT(objects.off_centre, objects.count / 2) << "heroes and props all on the middle";
        EXPECT_GT(objects.x1 - objects.x0, 256.0f) << "heroes and props within half the screen's width";
        EXPECT_GT(floor.count, 0) << "no floor reached the renderer";
        EXPECT_GT(floor.inside, floor.count / 2) << "the floor mostly off the screen";
        EXPECT_GT(floor.off_centre, floor.count / 2) << "the floor all on the middle";
        EXPECT_GT(floor.x1 - floor.x0, 256.0f) << "the floor spans less than half the screen's width";
        EXPECT_GT(floor.y1 - floor.y0, 60.0f) << "the floor spans less than a quarter of its height";
        if (i > 0 && p.fade > 0) {
            EXPECT_TRUE(cleared(p, GameViewport)) << "the picture does not start from the view's clear";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PlomView, testing::Values<int16_t>(0, 1, 2, 3, 32));

// The space floor's tiles, as the map scene places them: every piece whose model number is 10
// to 87 with a last digit of 0 to 7.
std::vector<SubObject *> space_tiles()
{
    std::vector<SubObject *> tiles;
    for (int32_t i = 0; MapScene && i < MapScene->sub_count; i++) {
        const int32_t m = MapScene->subs[i].frame & 0xFFF;
        if (m >= 10 && m <= 87 && m % 10 <= 7)
            tiles.push_back(&MapScene->subs[i]);
    }
    return tiles;
}

// Started as the program starts a level, the space arena's 63 tiles (the test arena has one
// hole) each get a sprite prim of their own for both frame parities, in the first round and
// again in a replay of it.
TEST_F(PlomLevel, EverySpaceTileGetsItsSpritePrims)
{
    start(1, 0);
    ASSERT_EQ(ProcessControl.current, &RetryProcess) << "the space level never started";
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round ? "replay" : "first round");
        const std::vector<SubObject *> tiles = space_tiles();
        ASSERT_EQ(tiles.size(), 63u);
        for (int i = 0; i < 2; i++) {
            draw_picture();
            play_step();
        }
        std::vector<void *> bodies;
        for (const SubObject *t : tiles) {
            EXPECT_NE(t->sprite_prims[0], nullptr) << "tile " << (t->frame & 0xFFF) << ", even frames";
            EXPECT_NE(t->sprite_prims[1], nullptr) << "tile " << (t->frame & 0xFFF) << ", odd frames";
            bodies.insert(bodies.end(), {t->sprite_prims[0], t->sprite_prims[1]});
        }
        std::sort(bodies.begin(), bodies.end());
        EXPECT_EQ(std::adjacent_find(bodies.begin(), bodies.end()), bodies.end()) << "two tiles share a prim";
        // Each is one of the pool's records, and taken: none is still free for another piece.
        int in_pool = 0, free_too = 0;
        for (const SubObject *t : tiles)
            for (void *b : t->sprite_prims) {
                for (int32_t r = 0; r < PrimPool.count; r++)
                    in_pool += b == &PrimPool.block[r].body;
                for (const SpritePrim *f = PrimPool.free; f; f = f->next)
                    free_too += b == &f->body;
            }
        EXPECT_EQ(in_pool, 2 * 63) << "a tile draws from a prim outside the pool";
        EXPECT_EQ(free_too, 0) << "a tile draws from a prim that the pool counts as free";
        // A replay: the level ends its round and starts it again without loading.
        QuitGame();
        GameInfoState.ExitFlags |= 0x200;
        InitRetry();
    }
}

} // namespace plomtest

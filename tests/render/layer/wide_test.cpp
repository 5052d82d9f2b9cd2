// The wide view's side filling: the level keys' rules, the tuning variables, the placed copies,
// the backdrops' quad counts and the sand's noise, against values worked out by hand.
#include <cmath>
#include <cstring>
#include <malloc.h>
#include <vector>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator count (its own header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "layer_fixture.h"
#include "game/core/ovlsection.h"
#include "platform/data/archive.h"
#include "game/level/loadcalls.h"
#include "render/wide/wide.h"
#include "render/wide/wide_backdrops.h"
#include "render/wide/wide_local.h"
#include "render/wide/wide_sand.h"

using namespace layerfix;

namespace {

// What a scene piece's (or copy's) draw callback saw.
struct Seen {
    const SubObject *sub;
    int32_t x, y, z;
    Matrix m;
    uint16_t frame;
    int32_t behind, mirrored, face_count, face_keep;
};
std::vector<Seen> Calls;

void record_draw(SubObject *sub, const Matrix *, uint32_t)
{
    Calls.push_back({sub, sub->x, sub->y, sub->z, sub->rs.matrix, sub->frame, FixedKey >= 0, Mirrored, FaceCount,
                     FaceKeep});
}

const char *const Vars[] = {"WIDE_EXTRA", "WIDE_RING", "WIDE_HIDE", "WIDE_LIST"};

struct SideFill : Drawing {
    MapSceneRecord scene;
    SubObject pieces[90];
    inline static DbaseEntry scene_entry;

    void SetUp() override
    {
        Drawing::SetUp();
        for (const char *v : Vars)
            unsetenv(v);
        wide_reset();
        Calls.clear();
        memset(&scene, 0, sizeof scene);
        memset((void *)&scene_entry, 0, sizeof scene_entry);
        std::vector<TexSpec> tex(24, TexSpec{2, 4, 0});
        load(&scene_entry.textures, texture_file(tex, {16}));
        scene_entry.model = model;
        memset((void *)pieces, 0, sizeof pieces);
        for (int32_t i = 0; i < 90; i++) {
            SubObject &p = pieces[i];
            p.flags = SUB_VISIBLE;
            p.x = 100 * i;
            p.z = 300 + i;
            p.rs.order = ROT_NONE;
            for (int32_t k = 0; k < 3; k++)
                p.rs.matrix.m[k][k] = 4096;
            p.draw = record_draw;
            p.model = &scene_entry;
            p.frame = (uint16_t)(0x5000 | (i + 1));
            p.next = i + 1 < 90 ? &pieces[i + 1] : nullptr;
        }
        scene.entry = &scene_entry;
        scene.subs = pieces;
        scene.sub_count = 90;
        GfxSettings.view_extra = 64;
    }
    void TearDown() override
    {
        for (const char *v : Vars)
            unsetenv(v);
        wide_reset();
        GfxSettings.view_extra = 0;
        Drawing::TearDown();
    }
    void key(int32_t k) { scene_entry.model_file = &DatIndex[k]; }
    void draw()
    {
        Calls.clear();
        wide_scenery_draw(&scene, cam_view(&camera));
    }
    int32_t quads() const
    {
        int32_t n = 0;
        for (const DrawnPrim &p : Drawn.all())
            n += p.kind == DRAW_QUAD;
        return n;
    }
};

// The noise at lattice corners is the lattice value; inside a cell it is the plane through
// three corners (worked out from the hash by hand).
TEST(WideNoise, LatticeValuesAndTheirPlanes)
{
    struct Case {
        float x, z;
        int32_t seed;
        double want;
    } cases[] = {
        {0, 0, 1, 0.0971}, {0, 0, 2, 0.9086},
        // (367.736, 494.923) solves (0.89 z - 0.45 x) / 1100 = 0.25 and (0.89 x + 0.45 z) / 1100
        // = 0.5: fa + fb < 1, so value(0, 0) + 0.25 (value(1, 0) - value(0, 0)) + 0.5 (value(0, 1)
        // - value(0, 0)), with the lattice values 0.0971, -0.9822 and 0.2442.
        {367.73577f, 494.92258f, 1, -0.0992},
        // Negative lattice corners, worked out from the hash by hand: (-2, -4) and (-6, -2) lie
        // in the upper triangle of their cells (fa + fb 1.1455 and 1.5768), (8, -16) in the lower.
        {-3000, -3000, 1, -0.3186}, {1234, -5678, 2, -0.4011}, {-20000, 777, 1, -0.1911},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(facet_noise(c.x, c.z, c.seed), c.want, 0.00005) << c.x << "," << c.z << " seed " << c.seed;
}

// The copies column of the side filling's table, level by level.
TEST(WideExtras, EachLevelHasItsCopies)
{
    struct Case {
        int16_t key;
        int32_t copies;
    } cases[] = {
        {KeyPolarCrystal, 2},  {KeyHulkrim, 6},     {KeyTiltCrystal, 2},      {KeyPolar, 18},
        {KeyTilt, 2},          {KeyNebrin, 2},      {KeyRingDingCrystal, 1},  {KeyRingDing, 1},
        {KeyDotDashCrystal, 4}, {KeyVornaDash, 26}, {KeyToxicDash, 0},        {KeySkyBallsCrystal, 2},
        {KeySkyBalls, 12},     {KeyIzadaroCrystal, 0}, {KeyIzadaro, 0},       {KeyBeachBallCrystal, 2},
        {KeyBeachBall, 14},    {KeyZibboball, 0},   {KeyPogoPadlockCrystal, 12}, {KeyElPogoLoco, 8},
        {KeyPogoPainterCrystal, 4}, {KeyPogoPainter, 0}, {KeyDesertFoxCrystal, 2}, {KeyJungleFox, 6},
        {KeyDesertFox, 2},     {KeyMokkoPummel, 8}, {KeyJunglePlomCrystal, 2},
    };
    int32_t total = 0;
    for (const Case &c : cases) {
        int32_t n = 0;
        for (const WideExtra &e : Extras)
            n += e.key == c.key;
        EXPECT_EQ(n, c.copies) << "key " << c.key;
        total += n;
    }
    EXPECT_EQ(total, WideExtraRows) << "every row belongs to one of the levels";
}

TEST_F(SideFill, WithoutAWideViewNothingIsDrawnHiddenOrRead)
{
    GfxSettings.view_extra = 0;
    setenv("WIDE_EXTRA", "3,0,0,2000,0,0,1024", 1);
    setenv("WIDE_RING", "0,14,4,3000,600,7000,7000,-4000,20,0,a3a60", 1);
    setenv("WIDE_HIDE", "13,2", 1);
    key(KeyRingDing);
    select();
    draw();
    EXPECT_EQ(wide_scenery_hides(&scene, &pieces[13]), 0);
    wide_scenery_piece_faces(&scene, &pieces[0]);
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(Drawn.empty());
    EXPECT_EQ(Wide.num_tried, -1);
    EXPECT_EQ(Wide.ring_tried, -1);
    EXPECT_EQ(Wide.num_hidden, -1);
}

TEST_F(SideFill, HiddenPiecesByLevel)
{
    struct Case {
        int16_t key;
        std::vector<int32_t> hidden;
    } cases[] = {
        {KeyRingDing, {13}},
        {KeyIzadaro, {3, 4, 7, 8, 9, 10}},
        {KeyIzadaroCrystal, {3, 4, 7, 8, 9, 10}},
        {KeyBeachBall, {}},
        {KeyRingDingCrystal, {}},
    };
    for (const Case &c : cases) {
        key(c.key);
        std::vector<int32_t> got;
        for (int32_t i = 0; i < 20; i++)
            if (wide_scenery_hides(&scene, &pieces[i]))
                got.push_back(i);
        EXPECT_EQ(got, c.hidden) << "key " << c.key;
    }
    // In a 4:3 view piece 13 of the ring level is drawn.
    key(KeyRingDing);
    GfxSettings.view_extra = 0;
    EXPECT_EQ(wide_scenery_hides(&scene, &pieces[13]), 0);
}

TEST_F(SideFill, TriedHiddenPiecesJoinTheLevelsOwnAndOutliveATriedExtra)
{
    setenv("WIDE_HIDE", "13, 2,x", 1);
    key(KeyIzadaro);
    EXPECT_EQ(wide_scenery_hides(&scene, &pieces[13]), 1);
    EXPECT_EQ(wide_scenery_hides(&scene, &pieces[2]), 1);
    EXPECT_EQ(wide_scenery_hides(&scene, &pieces[3]), 1);
    EXPECT_EQ(Wide.num_hidden, 2);
    setenv("WIDE_EXTRA", "3,0,0,2000,0,0,1024", 1);
    wide_read_extra();
    EXPECT_EQ(wide_scenery_hides(&scene, &pieces[13]), 1);
    EXPECT_EQ(wide_scenery_hides(&scene, &pieces[3]), 0) << "the level's own hidden pieces give way";
}

TEST_F(SideFill, FaceRestrictionsByLevel)
{
    struct Case {
        int16_t key;
        int32_t piece;
        const int16_t *list;
        int32_t count;
    } cases[] = {
        {KeyIzadaroCrystal, 0, BallismCrystalLeftOut, 2},
        {KeyIzadaro, 0, BallismLeftOut, 3},
        {KeyBeachBall, 0, BeachWallEnds, 2},
        {KeyZibboball, 8, nullptr, 2},
        {KeyZibboball, 0, nullptr, 0},
        {KeyBeachBall, 1, nullptr, 0},
    };
    for (const Case &c : cases) {
        key(c.key);
        draw_face_list(nullptr, 0, 0);
        wide_scenery_piece_faces(&scene, &pieces[c.piece]);
        EXPECT_EQ(FaceCount, c.count) << "key " << c.key << " piece " << c.piece;
        if (c.list) {
            EXPECT_EQ(FaceList, c.list);
        }
        if (c.count) {
            EXPECT_EQ(FaceKeep, 0) << "the faces are left out";
        }
    }
}

TEST_F(SideFill, TriedExtrasAreReadAsThePartsOfEachEntry)
{
    struct Case {
        const char *text;
        int32_t count;
        int32_t in_front0, piece1;
        uint32_t entity0;
    } cases[] = {
        {"3,0,0,2000,0,0,1024", 1, 0, -1, 0},
        {"3,0,0,2000,0,0,1024,1;5,0,0,0,0,0,0", 2, 1, 5, 0},
        {"3,0,0,2000,0,0,1024,0,1,4180;5,0,0,0,0,0,0", 2, 0, 5, 0x4180},
        {"3,0,0,2000,0,0", 0, 0, -1, 0},
        {"3,0,0,2000,0,0,1024;5,0,0", 1, 0, -1, 0},
        {"", 0, 0, -1, 0},
    };
    for (const Case &c : cases) {
        setenv("WIDE_EXTRA", c.text, 1);
        wide_read_extra();
        EXPECT_EQ(Wide.num_tried, c.count) << c.text;
        if (c.count >= 1) {
            EXPECT_EQ(Wide.tried[0].key, -1);
            EXPECT_EQ(Wide.tried[0].piece, 3);
            EXPECT_EQ(Wide.tried[0].offset_x, 2000);
            EXPECT_EQ(Wide.tried[0].angle, 1024);
            EXPECT_EQ(Wide.tried[0].in_front, c.in_front0) << c.text;
            EXPECT_EQ(Wide.tried[0].entity, c.entity0) << c.text;
        }
        if (c.count >= 2) {
            EXPECT_EQ(Wide.tried[1].piece, c.piece1) << c.text;
        }
    }
    // Past 32 entries the text is ignored.
    std::string many;
    for (int32_t i = 0; i < 40; i++)
        many += "1,0,0,0,0,0,0;";
    setenv("WIDE_EXTRA", many.c_str(), 1);
    wide_read_extra();
    EXPECT_EQ(Wide.num_tried, 32);
}

// A tried extra on any level: piece 3 (at 300, 303) turned a quarter turn about the origin
// (sine 4096, cosine 0: x' = z, z' = -x) and moved 2000 along x, drawn behind, into slot 138;
// the level's own copies and backdrop stay away.
TEST_F(SideFill, ATriedExtraReplacesTheLevelsOwnCopies)
{
    key(KeyRingDing);
    draw();
    ASSERT_EQ(Calls.size(), 1u) << "the ring level's own copy";
    EXPECT_EQ(Calls[0].sub, &Copies[46]);
    EXPECT_EQ(Calls[0].x, 400 + 4712);
    EXPECT_EQ(Calls[0].behind, 0) << "in front";

    wide_reset();
    setenv("WIDE_EXTRA", "3,0,0,2000,0,0,1024,0;5,0,0,0,0,0,0,1", 1);
    draw();
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].sub, &Copies[WideTriedSlot]);
    EXPECT_EQ(Calls[0].x, 2000 + 303);
    EXPECT_EQ(Calls[0].z, -300);
    EXPECT_EQ(Calls[0].m.m[0][2], 4096);
    EXPECT_EQ(Calls[0].m.m[2][0], -4096);
    EXPECT_EQ(Calls[0].behind, 1);
    EXPECT_EQ(Calls[1].sub, &Copies[WideTriedSlot + 1]);
    EXPECT_EQ(Calls[1].x, 500);
    EXPECT_EQ(Calls[1].behind, 0);
    EXPECT_EQ(FixedKey, -1) << "behind is turned off again";
    // A piece number past the scene's count draws nothing.
    wide_reset();
    setenv("WIDE_EXTRA", "95,0,0,0,0,0,0", 1);
    draw();
    EXPECT_TRUE(Calls.empty());
}

// A tried extra's pivot may lie anywhere in 32 bits: piece 3 (at 300, 303) about the pivot
// (-2147483648, 2147483647) unturned stays where it is; turned outward it faces the direction
// from the pivot, atan2 (300 + 2147483648, 303 - 2147483647), down and to the right.
TEST_F(SideFill, ATriedExtraFarFromItsPivotStaysInPlace)
{
    struct Case {
        const char *text;
        int32_t outward;
    } cases[] = {
        {"3,-2147483648,2147483647,0,0,0,0", 0},
        {"3,-2147483648,2147483647,0,0,0,0,0,1", 1},
    };
    for (const Case &c : cases) {
        wide_reset();
        setenv("WIDE_EXTRA", c.text, 1);
        draw();
        ASSERT_EQ(Calls.size(), 1u) << c.text;
        EXPECT_EQ(Calls[0].x, 300) << c.text;
        EXPECT_EQ(Calls[0].z, 303) << c.text;
        const float out = c.outward ? std::atan2(2147483948.0f, -2147483344.0f) : 0.0f;
        EXPECT_EQ(Calls[0].m.m[0][0], (int16_t)(std::cos(out) * 4096.0f)) << c.text;
        EXPECT_EQ(Calls[0].m.m[0][2], (int16_t)(std::sin(out) * 4096.0f)) << c.text;
    }
}

// Row 14 (piece 15 at (1500, 315), angle -100, face outward about (0, 0)): placed by the angle,
// then turned by the direction of its new position, atan2 (x, z).
TEST_F(SideFill, AFaceOutwardCopyTurnsByItsOwnDirection)
{
    key(KeyVornaDash);
    draw();
    ASSERT_FALSE(Calls.empty());
    const Seen &s = Calls[0];
    EXPECT_EQ(s.sub, &Copies[14]);
    const float a = -100.0f * 6.2831855f / 4096.0f;
    const int16_t si = (int16_t)(std::sin(a) * 4096.0f), co = (int16_t)(std::cos(a) * 4096.0f);
    const int32_t x = (315 * si + 1500 * co) / 4096, z = (315 * co - 1500 * si) / 4096;
    EXPECT_EQ(s.x, x);
    EXPECT_EQ(s.z, z);
    const float out = std::atan2((float)x, (float)z);
    EXPECT_EQ(s.m.m[0][0], (int16_t)(std::cos(out) * 4096.0f));
    EXPECT_EQ(s.m.m[0][2], (int16_t)(std::sin(out) * 4096.0f));
}

TEST_F(SideFill, TriedRingsAreCheckedBeforeUse)
{
    struct Case {
        const char *text;
        int32_t tried;
    } cases[] = {
        {"0,14,4,3000,600,7000,7000,-4000,20,0,a3a60", 1},
        {"0,14,4,3000,600,7000,7000,-4000,20,0", 0},
        {"0,14,0,3000,600,7000,7000,-4000,20,0,a3a60", 0}, // no wall images: a division by zero
        {"0,14,4,3000,0,7000,7000,-4000,20,0,a3a60", 0},   // floor step 0
        // 4294967295 / 600 floor quads in each segment, though the radii's difference passes
        // the 32 bits of either radius
        {"0,14,4,3000,600,-2147483648,2147483647,-4000,20,0,a3a60", 0},
        {"0,14,4,3000,600,7000,6400,-4000,20,0,a3a60", 1}, // the wall inside the floor: no floor quads
    };
    for (const Case &c : cases) {
        setenv("WIDE_RING", c.text, 1);
        wide_read_ring();
        EXPECT_EQ(Wide.ring_tried, c.tried) << c.text;
    }
    setenv("WIDE_RING", cases[0].text, 1);
    wide_read_ring();
    const WideRing &r = Wide.tried_ring, &b = Rings[0];
    EXPECT_EQ(r.floor_image, b.floor_image);
    EXPECT_EQ(r.wall_image, b.wall_image);
    EXPECT_EQ(r.wall_images, b.wall_images);
    EXPECT_EQ(r.floor_y, b.floor_y);
    EXPECT_EQ(r.floor_step, b.floor_step);
    EXPECT_EQ(r.floor_inner, b.floor_inner);
    EXPECT_EQ(r.wall_radius, b.wall_radius);
    EXPECT_EQ(r.wall_top, b.wall_top);
    EXPECT_EQ(r.segments, b.segments);
    EXPECT_EQ(r.floor_colour, b.floor_colour);
    EXPECT_EQ(r.wall_colour, b.wall_colour);
}

// The backdrops' quads, in front of a camera 30000 away from the scene's origin.
struct SideQuads : SideFill {
    void SetUp() override
    {
        SideFill::SetUp();
        for (SubObject &p : pieces)
            p.z += 30000;
        MapScene = &scene;
        select();
    }
    TextureHandle image(int32_t t) const
    {
        return tex_of(scene_entry.textures.textures[t].image_id, scene_entry.textures.textures[t].palette_id);
    }
};

TEST_F(SideQuads, TheRingHasTwentyWallQuadsAndAFloorOnlyWhenItsRadiiDiffer)
{
    draw_ring(&scene, &Rings[0], cam_view(&camera));
    std::vector<DrawnPrim> all = Drawn.all();
    ASSERT_EQ(all.size(), 20u);
    for (int32_t i = 0; i < 20; i++)
        EXPECT_EQ(all[i].texture, image(14 + i % 4)) << "quad " << i;
    Drawn.clear();
    WideRing floor = Rings[0];
    floor.floor_inner = 5800;
    draw_ring(&scene, &floor, cam_view(&camera));
    EXPECT_EQ(quads(), 60) << "two floor quads a segment";
}

TEST_F(SideQuads, SideWallsCountTheirPartsOn)
{
    wide_scene_origin(&scene, 0, cam_view(&camera));
    EXPECT_EQ(draw_side_wall(&scene, &PogoWalls[0], 0), 36);
    EXPECT_EQ(quads(), 36);
    EXPECT_EQ(draw_side_wall(&scene, &PogoWalls[1], 36), 76);
    EXPECT_EQ(quads(), 76);
    EXPECT_EQ(draw_side_wall(&scene, &ToxicWalls[0], 0), 12);
}

TEST_F(SideQuads, TheBeachWallHasOnlyItsSkyFromSixToEleven)
{
    // 12 segments of three quads and 6 of the sky strip alone.
    wide_scene_origin(&scene, 0, cam_view(&camera));
    EXPECT_EQ(draw_beach_wall(&scene_entry.textures), 42);
    EXPECT_EQ(quads(), 42);
}

TEST_F(SideQuads, TheRingDingWallsAreTwoBySixByEight)
{
    EXPECT_EQ(draw_ring_ding_wall(&scene, RingDingWallRowColour, cam_view(&camera)), 96);
    EXPECT_EQ(quads(), 96);
}

TEST_F(SideQuads, RingQuadFlagsPickTheTexelsOfEachCorner)
{
    wide_scene_origin(&scene, 0, cam_view(&camera));
    const ShortVector q[4] = {{-100, -100, 0, 0}, {100, -100, 0, 0}, {-100, 100, 0, 0}, {100, 100, 0, 0}};
    const uint32_t c[4] = {0x808080, 0x808080, 0x808080, 0x808080};
    // A texture of 2 x 16-bit units = 8 texels (4-bit) by 4 rows: right column 7, bottom row 3.
    struct Case {
        int32_t flags;
        float u[4], v[4];
    } cases[] = {
        {0, {0, 7, 0, 7}, {0, 0, 3, 3}},
        {1, {7, 0, 7, 0}, {0, 0, 3, 3}},
        {4, {0, 7, 0, 7}, {0, 0, 0, 0}},
    };
    for (const Case &k : cases) {
        Drawn.clear();
        ring_quad(&scene_entry.textures, 5, q, c, 0, k.flags);
        ASSERT_EQ(Drawn.size(), 1u) << "flags " << k.flags;
        const DrawnPrim p = Drawn[0];
        const float u0 = p.u[0];
        const float v0 = p.v[0];
        for (int32_t i = 0; i < 4; i++) {
            EXPECT_EQ(p.u[i] - u0, k.u[i] - k.u[0]) << "flags " << k.flags << " corner " << i;
            EXPECT_EQ(p.v[i] - v0, k.v[i] - k.v[0]) << "flags " << k.flags << " corner " << i;
        }
    }
    // An image the set doesn't have draws nothing.
    Drawn.clear();
    ring_quad(&scene_entry.textures, 24, q, c, 0, 0);
    EXPECT_TRUE(Drawn.empty());
}

TEST_F(SideQuads, EachRadarBackIsFiveBandsOfEightQuadsAndACap)
{
    wide_scene_origin(&scene, 0, cam_view(&camera));
    EXPECT_EQ(draw_ballism_radar_back(1, 0), 86);
    EXPECT_EQ(draw_ballism_radar_back(-1, 86), 172);
    EXPECT_EQ(Drawn.size(), 172u) << "80 band triangles and 6 cap triangles a dish";
}

// The first copy of the right curve runs from (5640, 745) to the anchor (5509, 1765), mirrored;
// the second from (5640, 745) to (5710, -270), not. M takes the source direction (-34, -1016)
// to A - B.
TEST(WideRadars, TheWallCurveAlternatesMirroring)
{
    struct Case {
        float ax, az, bx, bz;
        int32_t mirrored;
    } cases[] = {
        {5509, 1765, 5640, 745, 1},
        {5710, -270, 5640, 745, 0},
    };
    for (const Case &c : cases) {
        Matrix m;
        EXPECT_EQ(ballism_round_matrix(c.ax, c.az, c.bx, c.bz, &m), c.mirrored) << c.ax;
        const float x = (m.m[0][0] * -34.0f + m.m[0][2] * -1016.0f) / 4096.0f;
        const float z = (m.m[2][0] * -34.0f + m.m[2][2] * -1016.0f) / 4096.0f;
        EXPECT_NEAR(x, c.ax - c.bx, 3.0f);
        EXPECT_NEAR(z, c.az - c.bz, 3.0f);
    }
}

TEST_F(SideFill, TheDizadaroBackdropNeedsElevenPieces)
{
    scene.sub_count = 10;
    key(KeyIzadaro);
    select();
    draw();
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(Drawn.empty());
}

TEST_F(SideFill, SandWithoutAFieldAnswersNothingAndAFailedKeyIsRemembered)
{
    float h = 0;
    EXPECT_EQ(wide_sand_height(0, 0, &h), 0);
    SandFloor beyond = {120, 0, 1, 1, 2, 3, 0, 0, 0};
    const SandRimPoint rim[4] = {{-100, -100, 0}, {100, -100, 0}, {100, 100, 0}, {-100, 100, 0}};
    EXPECT_EQ(wide_sand_ready(&scene, 5, &beyond, rim, 4), 0);
    EXPECT_EQ(wide_sand_field().made_file, 5);
    EXPECT_EQ(wide_sand_field().made, 0);
}

} // namespace

namespace {

// Bytes the program holds from malloc just now.
size_t allocated_bytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A map block with one entity: a floor square of two triangles from (-500, -500) to (500, 500)
// at height 0 in grey 100, texture 0, in one strip.
uint8_t *floor_map()
{
    uint8_t *b = (uint8_t *)mal_alloc(0x200, &MainHeap);
    if (!b)
        return nullptr;
    memset(b, 0, 0x200);
    auto put32 = [&](int32_t at, int32_t v) { memcpy(b + at, &v, 4); };
    auto put16 = [&](int32_t at, int16_t v) { memcpy(b + at, &v, 2); };
    put32(28, 0x60 - 28);   // the entity table
    put32(0x20, 0x80 - 0x20); // the colour table
    put32(0x60, 1);
    put32(0x64, 0x100);     // entity 1: the record at 0x100 of the block its slot names
    put32(0x68, 0x70 - 0x68);
    put32(0x70, (int32_t)heap_offset(b));
    for (int32_t k = 0; k < 3; k++)
        put32(0x80 + 4 * k, 0x646464);
    put16(0x108, 2);        // faces
    put32(0x110, 0x140 - 0x110);
    put32(0x114, 0x180 - 0x114);
    put32(0x118, 0x188 - 0x118);
    put32(0x11C, 0x190 - 0x11C);
    put32(0x120, 0x198 - 0x120);
    const int16_t verts[4][4] = {{-500, 0, -500, 0}, {500, 0, -500, 0}, {-500, 0, 500, 0}, {500, 0, 500, 0}};
    memcpy(b + 0x140 + 20, verts, sizeof verts);
    b[0x180] = 0, b[0x181] = 2, b[0x182] = 0, b[0x183] = 0xFF;
    put16(0x190, 0x0200);   // texture 0 for this face and the next
    return b;
}

} // namespace

// The field over that floor with a square rim at +-1500, height 100: grid point (0, 0) is x = z =
// -3000 (floor ((-1500 - 1000) / 1000) tiles of 1000), 24 x 24 points of 250.
TEST_F(SideFill, ASandFieldContinuesTheFloorOutToItsRim)
{
    uint8_t *map = floor_map();
    ASSERT_NE(map, nullptr);
    scene_entry.model = map;
    pieces[0].frame = 0x5001;
    const SandFloor floor = {0, 0, 0, 30, 60, 90, 0, 0, 0};
    const SandRimPoint rim[4] = {{-1500, -1500, 100}, {1500, -1500, 100}, {1500, 1500, 100}, {-1500, 1500, 100}};
    ASSERT_EQ(wide_sand_ready(&scene, 77, &floor, rim, 4), 1);
    const SandField f = wide_sand_field();
    EXPECT_EQ(f.min_x, -3000);
    EXPECT_EQ(f.min_z, -3000);
    EXPECT_EQ(f.width, 24);
    EXPECT_EQ(f.depth, 24);
    auto at = [&](int32_t x, int32_t z) { return ((z + 3000) / 250) * f.width + (x + 3000) / 250; };
    // The floor's middle: inside its triangles, 500 from its edge, so s = smoothstep (125 / 900)
    // = 0.0525 and the height floor (0.0971 x 110 x 0.0525 + 0 + 0.5) = 1.
    EXPECT_EQ(f.heights[at(0, 0)], 1);
    // On the rim and far outside it: the rim's height, no noise.
    EXPECT_EQ(f.heights[at(1500, 0)], 100);
    EXPECT_EQ(f.heights[at(-3000, -3000)], 100);
    // Far outside, the rim colour times the brightness 1 + 0.42 (0.6 a + 0.4 b).
    const float a = facet_noise(-3000, -3000, 1), b = facet_noise(-2600, -3300, 2);
    const float bright = 1.0f + 0.42f * (0.6f * a + 0.4f * b);
    EXPECT_EQ(f.colours[at(-3000, -3000)] & 0xFF, (uint32_t)(30 * bright + 0.5f));
    EXPECT_EQ(f.colours[at(-3000, -3000)] >> 16 & 0xFF, (uint32_t)(90 * bright + 0.5f));
    // Points more than 500 outside the rim are covered: within +-2000 on both axes but the three
    // past each corner, 17 x 17 - 12 = 277 points are open, and the cells that touch one of them
    // are 18 x 18 less the three beyond each corner, 312.
    EXPECT_EQ(f.num_cells, 312);
    float h = 0;
    ASSERT_EQ(wide_sand_height(0, 0, &h), 1);
    EXPECT_EQ(h, 1.0f);
    EXPECT_EQ(wide_sand_height(-3000 + 250 * 23, 0, &h), 0) << "the last grid column has no cell";
    // The same key again costs nothing; another key frees the field and tries anew.
    EXPECT_EQ(wide_sand_ready(&scene, 77, &floor, rim, 4), 1);
    const SandFloor beyond = {120, 0, 0, 30, 60, 90, 0, 0, 0};
    EXPECT_EQ(wide_sand_ready(&scene, 78, &beyond, rim, 4), 0);
    EXPECT_EQ(wide_sand_height(0, 0, &h), 0);
}

// A restart puts the game data back to its first values, the field's state with it: the field
// is made again afterwards, and the buffers of the one before are freed, not lost.
TEST_F(SideFill, AFieldMadeAgainAfterARestartHoldsNoMoreMemory)
{
    ASSERT_NE(ovl_game_begin, nullptr);
    uint8_t *map = floor_map();
    ASSERT_NE(map, nullptr);
    scene_entry.model = map;
    pieces[0].frame = 0x5001;
    const SandFloor floor = {0, 0, 0, 30, 60, 90, 0, 0, 0};
    const SandRimPoint rim[4] = {{-1500, -1500, 100}, {1500, -1500, 100}, {1500, 1500, 100}, {-1500, 1500, 100}};
    // The game data as a restart finds it: taken before the field is made.
    const std::vector<uint8_t> first(ovl_game_begin, ovl_game_end);
    const size_t before = allocated_bytes();
    ASSERT_EQ(wide_sand_ready(&scene, 77, &floor, rim, 4), 1);
    const size_t one_field = allocated_bytes() - before;
    // 24 x 24 points, each with at least a height, a colour, a projected point, a cell and a use.
    ASSERT_GE(one_field, 576u * (2 + 4 + 4 + 4));
    for (int32_t restart = 0; restart < 3; restart++) {
        memcpy(ovl_game_begin, first.data(), first.size());
        EXPECT_EQ(wide_sand_field().made_file, -1);
        ASSERT_EQ(wide_sand_ready(&scene, 77, &floor, rim, 4), 1) << "restart " << restart;
        EXPECT_LT(allocated_bytes() - before, one_field + one_field / 2) << "restart " << restart;
    }
}

// Drawn far in front of the camera, every kept cell of that field is one textured quad of the
// floor's texture, owned by the scene-origin owner, its corners mirror-tiled over 4 cells:
// the texture's 8 columns run once over 4 cells.
TEST_F(SideQuads, AMadeFieldDrawsEachKeptCellOnce)
{
    uint8_t *map = floor_map();
    ASSERT_NE(map, nullptr);
    scene_entry.model = map;
    pieces[0].frame = 0x5001;
    const SandFloor floor = {0, 0, 0, 30, 60, 90, 0, 0, 0};
    const SandRimPoint rim[4] = {{-1500, -1500, 100}, {1500, -1500, 100}, {1500, 1500, 100}, {-1500, 1500, 100}};
    ASSERT_EQ(wide_sand_ready(&scene, 77, &floor, rim, 4), 1);
    wide_scene_origin(&scene, 0, cam_view(&camera));
    Drawn.clear();
    wide_sand_draw(&scene, &floor, &RingOwner);
    const std::vector<DrawnPrim> all = Drawn.all();
    ASSERT_EQ(all.size(), 312u);
    for (const DrawnPrim &p : all) {
        EXPECT_EQ(p.texture, image(0));
        EXPECT_EQ(p.owner, owner_id(&RingOwner));
    }
    // The first kept cell is (5, 3) (its corner (6, 4), 500 outside the rim, is open); the x phase
    // is -12 mod 8 = 4, so its corners' U are 1 and 2 of the period of 8: u = 7 x 1 / 4 = 1 and
    // 7 x 2 / 4 = 3.
    EXPECT_EQ(all[0].u[1] - all[0].u[0], 2.0f);
}

// The binocular cover: two black quads over the strips, each 8 pixels into the 512-pixel picture.
TEST_F(SideFill, TheBinocularCoverBlacksOutBothStrips)
{
    select();
    wide_scene_origin(&scene, 0, cam_view(&camera));
    Drawn.clear();
    wide_scenery_cover_sides();
    const std::vector<DrawnPrim> all = Drawn.all();
    ASSERT_EQ(all.size(), 2u);
    const float xs[2][2] = {{-64, 8}, {504, 576}};
    for (int32_t q = 0; q < 2; q++) {
        EXPECT_EQ(all[q].kind, DRAW_PLAIN_QUAD);
        EXPECT_EQ(all[q].x[0], xs[q][0]) << "quad " << q;
        EXPECT_EQ(all[q].x[1], xs[q][1]) << "quad " << q;
        EXPECT_EQ(all[q].y[2], 240.0f);
        EXPECT_EQ(all[q].colour[0] & 0xFFFFFF, 0u);
    }
    Drawn.clear();
    GfxSettings.view_extra = 0;
    wide_scenery_cover_sides();
    EXPECT_TRUE(Drawn.empty());
}

// The final boss map's haze: in a frame where the mark lies flat at view depth 21639, four
// columns a side give 3 x 4 triangles a side; another mark, or another map's, draws nothing. Its
// key: 3 x 21639 x 341 >> 12 = 5404, halved 2702, inside a band of 3900 keys.
TEST_F(SideFill, TheHazeColumnGoesOnIntoBothStrips)
{
    view.ot_length = 3900;
    select();
    Matrix unit = {};
    for (int32_t k = 0; k < 3; k++)
        unit.m[k][k] = 4096;
    view_set_rotation(&unit);
    const LongVector none = {0, 0, 0};
    view_set_translation_vector(&none);
    DbaseEntry mark_entry = {};
    mark_entry.model_file = &DatIndex[KeyNebrin];
    SubObject mark = {};
    mark.model = &mark_entry;
    struct Case {
        uint16_t frame;
        int32_t key;
        size_t tris;
    } cases[] = {{0x201F, KeyNebrin, 24}, {0x2020, KeyNebrin, 0}, {0x201F, KeyRingDing, 0}};
    for (const Case &c : cases) {
        mark.frame = c.frame;
        mark_entry.model_file = &DatIndex[c.key];
        Drawn.clear();
        wide_scenery_mark(&mark);
        EXPECT_EQ(Drawn.size(), c.tris) << "frame " << c.frame << " key " << c.key;
    }
}

// The D.IZADARO map in a wide view: pieces 9 and 10 behind, the wall segment repeated along the
// right curve (5 segments, mirrored on every other one from the first) and the left (6, from the
// second), then
// the radar faces of piece 0, pieces 3 and 4 and a shaft for each ring piece of the sub-model
// kind, turned about its pivot at depth offset -96.
TEST_F(SideFill, TheDizadaroBackdropDrawsItsPiecesInOrder)
{
    key(KeyIzadaro);
    pieces[7].frame = 0x2001;
    pieces[8].frame = 0x2002;
    select();
    draw();
    ASSERT_EQ(Calls.size(), 18u);
    EXPECT_EQ(Calls[0].sub, &pieces[9]);
    EXPECT_EQ(Calls[1].sub, &pieces[10]);
    // The left curve's first segment, from (-5400, 1950) to (-5000, 2900), keeps its winding:
    // M = (-3826, -1484; 1460, -3878) by hand, whose determinant is positive.
    const int32_t mirrored[11] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    for (int32_t i = 0; i < 11; i++) {
        const Seen &s = Calls[2 + i];
        EXPECT_EQ(s.behind, 1) << "copy " << i;
        EXPECT_EQ(s.mirrored, mirrored[i]) << "copy " << i;
        EXPECT_EQ(s.face_count, 3) << "copy " << i;
        EXPECT_EQ(s.face_keep, 1) << "copy " << i;
    }
    // The first copy's anchor (5509, 1765) lands on A = (5509, 1765).
    Matrix m;
    ballism_round_matrix(5509, 1765, 5640, 745, &m);
    EXPECT_EQ(Calls[2].x, 5509 - (m.m[0][0] * 5509 + m.m[0][2] * 1765) / 4096);
    EXPECT_EQ(Calls[2].z, 1765 + 300 - (m.m[2][0] * 5509 + m.m[2][2] * 1765) / 4096);
    const Seen &faces = Calls[13];
    EXPECT_EQ(faces.behind, 0);
    EXPECT_EQ(faces.face_count, 2) << "the last two ranges of the left-out faces";
    EXPECT_EQ(Calls[14].sub, &pieces[3]);
    EXPECT_EQ(Calls[15].sub, &pieces[4]);
    EXPECT_EQ(Calls[16].face_count, 1) << "the lit shaft";
    EXPECT_EQ(Calls[16].frame, 0x2002) << "ring piece 8's shaft first";
    EXPECT_EQ(Calls[17].frame, 0x2001);
    EXPECT_EQ(FixedKey, -1);
    EXPECT_EQ(Mirrored, 0);
    EXPECT_EQ(FaceCount, 0);
}

// The ball level's right pipe end: piece 6 drawn mirrored in x at piece 8's place, its left
// end's five face ranges only, at its own depth.
TEST_F(SideFill, TheRightPipeEndShowsTheLeftOnesEndingMirrored)
{
    key(KeyZibboball);
    draw();
    ASSERT_EQ(Calls.size(), 1u);
    const Seen &s = Calls[0];
    EXPECT_EQ(s.frame, pieces[6].frame);
    EXPECT_EQ(s.x, pieces[8].x);
    EXPECT_EQ(s.z, pieces[8].z);
    EXPECT_EQ(s.m.m[0][0], -4096);
    EXPECT_EQ(s.m.m[2][2], 4096);
    EXPECT_EQ(s.mirrored, 1);
    EXPECT_EQ(s.face_count, 5);
    EXPECT_EQ(s.face_keep, 1);
    EXPECT_EQ(s.behind, 0);
    EXPECT_EQ(Mirrored, 0);
    EXPECT_EQ(FaceCount, 0);
}

// Cutting the rider out of a followed polar model: the fur classes, which faces stay, the
// pictures renumbered, and the fill over the kept back.
#include "heroes/follow/pack_bear_cut.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "heroes/follow/pack_fit.h"
#include "heroes/follow/pack_follow.h"
#include "heroes/polar_model.h"

namespace {

// Prop box x -100..100, y -200..-20, z -100..100; a keep box above it, y -300..-200.
TemplateMap cut_row()
{
    TemplateMap row{};
    for (MapBox &b : row.boxes)
        b = {{5000, 5000, 5000}, {5001, 5001, 5001}, 0, 3};
    row.boxes[0] = {{-100, -200, -100}, {100, -20, 100}, 0, 0};
    row.boxes[1] = {{-100, -300, -100}, {100, -200, 100}, 0, 1};
    return row;
}

class BearCut : public testing::Test {
protected:
    TemplateMap row = cut_row();
    FollowState *s = &ThePack;
    void SetUp() override
    {
        memset(s, 0, offsetof(FollowState, pack));
        Map = &row;
        s->part.faces = (MadeFace *)calloc(64, sizeof(MadeFace));
        s->part.used = (uint8_t *)calloc(FOLLOW_MESH_VERTS, 1);
        s->part.used_list = (int16_t *)calloc(FOLLOW_MESH_VERTS, 2);
    }
    void TearDown() override
    {
        hm_part_free(&s->part);
        Map = nullptr;
    }
    // A face with points of its own about (x, y, z), 10 apart, one colour at every corner.
    int32_t face(float x, float y, float z, int r, int g, int b, int32_t texture = -1)
    {
        GamePart &p = s->part;
        MadeFace &f = p.faces[p.face_count];
        memset(&f, 0, sizeof f);
        const float d[3][3] = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
        for (int k = 0; k < 3; k++) {
            const int32_t v = p.vertex_count++;
            for (int a = 0; a < 3; a++)
                s->rest[v][a] = (a == 0 ? x : a == 1 ? y : z) + d[k][a];
            p.used_list[p.used_count] = (int16_t)v;
            p.used[v] = 1;
            f.corners[k] = p.used_count++;
            f.colours[3 * k] = (uint8_t)r, f.colours[3 * k + 1] = (uint8_t)g, f.colours[3 * k + 2] = (uint8_t)b;
            f.uv[k] = 0x0101;
        }
        f.texture = texture;
        return p.face_count++;
    }
};

TEST_F(BearCut, FurClasses)
{
    struct Case {
        int r, g, b, boxed;
        int32_t want;
    } cases[] = {
        {200, 200, 200, 1, 1}, // white in the boxes
        {200, 200, 200, 0, 0}, // ...outside every box
        {200, 150, 150, 1, 1}, // R - G = 50 within 60, M - m = 50 within 80
        {200, 100, 100, 1, 0}, // R - G = 100 above 60
        {20, 18, 18, 1, 2},    // dark: M below 30
        {30, 28, 28, 1, 1},    // M 30 is light
        {100, 100, 109, 1, 0}, // B 109 above R + 8
        {100, 100, 108, 1, 0}, // ...B above G + 2 still
        {100, 100, 102, 1, 1},
        {100, 111, 100, 1, 0}, // G above R + 10
    };
    for (const Case &c : cases) {
        const int32_t f = face(0, -100, 0, c.r, c.g, c.b);
        EXPECT_EQ(bear_face_class(&s->part, &s->part.faces[f], c.boxed), c.want) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(BearCut, PictureColourTimesCorners)
{
    GamePart &p = s->part;
    p.images[0] = polar_image((uint16_t)(4 << 10 | 4 << 5 | 4)); // 32.9 each
    p.images[1] = polar_image(0x7FFF);
    p.image_count = 2;
    struct Case {
        int32_t texture;
        int corner;
        int32_t want;
    } cases[] = {
        {0, 128, 1},  // 32.9: light
        {0, 100, 2},  // 32.9 x 100 / 128 = 25.7: dark
        {1, 255, 1},  // 255 x 255 / 128 held at 255
        {2, 20, 2},   // no such picture: grey 128 x 20 / 128
    };
    for (const Case &c : cases) {
        const int32_t f = face(0, -100, 0, c.corner, c.corner, c.corner, c.texture);
        EXPECT_EQ(bear_face_class(&p, &p.faces[f], 1), c.want) << c.texture << " " << c.corner;
    }
    // A texture coordinate outside the picture reads grey.
    const int32_t f = face(0, -100, 0, 100, 100, 100, 0);
    for (uint16_t &uv : p.faces[f].uv)
        uv = 0x0104;
    EXPECT_EQ(bear_face_class(&p, &p.faces[f], 1), 1);
}

TEST_F(BearCut, KeepsFurAndRenumbersPictures)
{
    GamePart &p = s->part;
    p.images[0] = polar_image(0x7FFF);               // no kept face shows it
    p.images[1] = polar_image((uint16_t)(2 << 10 | 2 << 5 | 2)); // dark, no light face: no fur picture
    p.images[2] = polar_image(0x7FFF);               // shown by a light face: a fur picture
    p.image_count = 3;
    for (int i = 0; i < 3; i++)
        p.image_sources[i] = (int16_t)(10 + i);
    face(0, -100, 0, 200, 200, 200);       // 0 kept
    face(300, -100, 0, 200, 200, 200);     // 1 outside the boxes
    face(0, -100, 0, 20, 18, 18);          // 2 dark, mean y -100: kept
    face(0, -180, 0, 20, 18, 18);          // 3 dark, mean y -180: dropped
    face(0, -100, 0, 128, 128, 128, 1);    // 4 dark on a picture that is no fur picture
    face(0, -100, 0, 128, 128, 128, 2);    // 5 light on picture 2: kept
    face(0, -250, 0, 200, 200, 200);       // 6 in the keep box: kept
    face(0, -100, 0, 200, 100, 100);       // 7 not fur
    testing::internal::CaptureStdout();
    bear_cut();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(p.face_count, 4);
    EXPECT_EQ(p.used_count, 12);
    ASSERT_EQ(p.image_count, 1);
    EXPECT_EQ(p.image_sources[0], 12);
    EXPECT_EQ(p.faces[2].texture, 0);
    EXPECT_EQ(p.faces[1].texture, -1);
    // Kept corners renumbered in order of use; their vertices are the prop now.
    for (int32_t c = 0; c < 12; c++)
        EXPECT_EQ(p.faces[c / 3].corners[c % 3], c);
    const int16_t vertices[4] = {0, 6, 15, 18};
    for (int f = 0; f < 4; f++)
        EXPECT_EQ(p.used_list[3 * f], vertices[f]) << f;
    int32_t flagged = 0;
    for (int32_t v = 0; v < p.vertex_count; v++)
        flagged += p.used[v];
    EXPECT_EQ(flagged, 12);
    EXPECT_EQ(p.used[3], 0);
    // 12 points kept, every one of them below y = -60: the fill is made.
    EXPECT_EQ(log.rfind("hero packs: the polar bear 4 faces, its box (0 -250 0) to (10 -100 10), lit ", 0), 0u) << log;
}

TEST_F(BearCut, NoFillWithFewPointsHigh)
{
    BearFills = 5;
    face(0, -100, 0, 200, 200, 200);
    face(20, -100, 0, 200, 200, 200);
    face(40, -50, 0, 200, 200, 200); // at y -50: not counted
    testing::internal::CaptureStdout();
    bear_cut();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(s->part.face_count, 3);
    EXPECT_EQ(BearFills, 0);
    EXPECT_EQ(BearFill.face_count, 0);
}

TEST_F(BearCut, FillShapedFromTheBox)
{
    // A back of 5 x 5 white faces at y -100, x and z from -100 to 60 + 10.
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 5; j++)
            face(-100 + 40.0f * i, -100, -100 + 40.0f * j, 218, 218, 218);
    testing::internal::CaptureStdout();
    bear_cut();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(s->part.face_count, 25);
    // 654 / 384 = 1.70 at every corner.
    EXPECT_NE(log.find("its box (-100 -100 -100) to (70 -100 70), lit 1.70, filled with "), std::string::npos) << log;
}

} // namespace

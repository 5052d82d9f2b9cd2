// Taking the polar bear out of a polar model: which triangles are the bear's, the seat, the
// lists, the rider's groups, the refusals, and posing the model through the ride animations.
#include "heroes/follow/pack_bear.h"

#include <gtest/gtest.h>

#include <string>

#include "heroes/follow/pack_parts.h"
#include "heroes/polar_model.h"

namespace {

class PackBear : public testing::Test {
protected:
    void TearDown() override { bear_reset(); }
    std::string take(PolarModel &m, int *ok)
    {
        testing::internal::CaptureStdout();
        *ok = m.take();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(PackBear, TakesTheBearAndItsSeat)
{
    PolarModel m;
    m.bear();
    m.rider();
    int ok;
    const std::string log = take(m, &ok);
    ASSERT_EQ(ok, 1) << log;
    EXPECT_EQ(log.rfind("bonus: the bear from Zibbo's polar model, 81 faces, 0 images, its back filled with ", 0), 0u)
        << log;
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    EXPECT_EQ(TheBear.face_count, 81);
    EXPECT_EQ(TheBear.used_count, 243);
    EXPECT_EQ(TheBear.vertex_count, (int32_t)m.points.size());
    // The middle triangle's points: the top of the back.
    float h = 0, z = 0;
    ASSERT_EQ(ride_seat(&h, &z), 1);
    EXPECT_FLOAT_EQ(h, -160);
    // The low list: the low trunk's 6 points (z 0, 0, 4 twice), the hands' (35, 35, 39 and
    // -12, -12, -8): 85 / 12.
    EXPECT_EQ(TheBear.low.count, 12);
    EXPECT_NEAR(z, 85.0f / 12, 1e-4);
    EXPECT_EQ(TheBear.top.count, 6);
    // The back: the 7 columns of |x| below 70, 9 rows each, 3 points a triangle.
    EXPECT_EQ(TheBear.back.count, 189);
    EXPECT_EQ(TheBear.rider_found, 1);
    for (int g = 0; g < BODY_GROUPS; g++)
        EXPECT_EQ(TheBear.body[g].count, g < 2 ? 6 : 3) << g;
    // A second load does nothing more.
    testing::internal::CaptureStdout();
    EXPECT_EQ(bear_load(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// One extra triangle at the edge of the bear, judged bear or rider.
TEST_F(PackBear, StripsJudgedByPlaceColourAndTexture)
{
    struct Case {
        float x, y;
        int r, g, b;
        int textured; // 0 none, 1 image 0, 3 image 2
        int32_t faces;
    } cases[] = {
        {106, -150, 230, 230, 230, 0, 82},  // a corner at x = 110 is bear
        {107, -150, 230, 230, 230, 0, 81},  // one at 111 (the file's points are whole) is not
        {-107, -150, 230, 230, 230, 0, 82}, // corners at -107 and -103
        {-111, -150, 230, 230, 230, 0, 81},
        {0, -215, 230, 230, 230, 0, 82},    // y down to -215 is bear
        {0, -216, 230, 230, 230, 0, 81},
        {0, -150, 200, 110, 90, 0, 81},  // red 200 above 1.6 x 110 + 10 = 186: rider
        {0, -150, 186, 110, 90, 0, 82},  // 186 is not above
        {0, -150, 100, 100, 111, 0, 81}, // blue 111 above red + 10
        {0, -150, 100, 100, 110, 0, 82},
        {0, -150, 230, 230, 230, 1, 82}, // image 0
        {0, -150, 230, 230, 230, 3, 81}, // image 2 names neither 0 nor 1
    };
    for (const Case &c : cases) {
        bear_reset();
        PolarModel m;
        m.bear();
        m.rider();
        if (c.textured) {
            for (int i = 0; i < 3; i++)
                m.images.push_back(polar_image(0x7FFF));
        }
        m.add(c.x, c.y, 30, c.r, c.g, c.b, c.textured ? c.textured - 1 : -1);
        int ok;
        const std::string log = take(m, &ok);
        made_images_free(m.images.data(), (int32_t)m.images.size());
        ASSERT_EQ(ok, 1) << log;
        EXPECT_EQ(TheBear.face_count, c.faces) << c.x << " " << c.y << " " << c.r << " " << c.textured;
    }
}

TEST_F(PackBear, BlueFacesArePaintedAsFur)
{
    struct Case {
        int r, g, b;
        uint16_t texel; // 0: untextured
        int painted;
    } cases[] = {
        // (A strip whose corners are blue on average is the rider's: the bear's blue is in
        // its pictures.)
        {128, 128, 128, (uint16_t)(31 << 10 | 5 << 5 | 5), 1},  // texel blue 255, red and green 41
        {128, 128, 128, (uint16_t)(10 << 10), 0},                 // a 5-bit blue of 10
        {128, 128, 128, (uint16_t)(11 << 10), 1},                 // 11: 90 is 50 above 0
        {128, 128, 128, (uint16_t)(31 << 10 | 24 << 5 | 5), 1},  // green 197: 255 is 58 above
        {128, 128, 128, (uint16_t)(31 << 10 | 25 << 5 | 5), 0},  // green 205: 50 above, no more
        {128, 128, 128, (uint16_t)(31 << 10 | 25 << 0 | 5 << 5), 0}, // red 205
        {128, 128, 128, 0, 0},
    };
    for (const Case &c : cases) {
        bear_reset();
        PolarModel m;
        m.bear();
        m.rider();
        if (c.texel)
            m.images.push_back(polar_image(c.texel));
        m.add(0, -150, 30, c.r, c.g, c.b, c.texel ? 0 : -1);
        int ok;
        take(m, &ok);
        made_images_free(m.images.data(), (int32_t)m.images.size());
        ASSERT_EQ(ok, 1);
        ASSERT_EQ(TheBear.face_count, 82);
        const MadeFace &b = TheBear.faces[81]; // after the bear's own 81
        if (c.painted) {
            EXPECT_EQ(b.texture, -1);
            EXPECT_EQ(b.colours[0], 214);
            EXPECT_EQ(b.colours[4], 208);
            EXPECT_EQ(b.colours[8], 196);
            EXPECT_EQ(b.colours2[3], 58);
        } else {
            EXPECT_EQ(b.colours[2], c.b) << c.b;
            EXPECT_EQ(b.texture, c.texel ? 0 : -1);
        }
    }
}

// Long strips: the writer makes one triangle a strip, so the strip list is written anew over
// the same vertices. 18 white strips of 30 triangles on the bear's back (540 triangles over 576
// vertices), then a red strip of 20 for the rider. The bear keeps its first 512 triangles.
TEST_F(PackBear, The513thBearTriangleIsDropped)
{
    PolarModel m;
    for (int f = 0; f < 560; f++) {
        const int32_t v = 3 * f; // the vertices 3 f .. 3 f + 2 of face f
        float at[3][3];
        for (int k = 0; k < 3; k++) {
            const int32_t i = v + k;
            if (i < 576) {
                at[k][0] = (float)(i % 24) * 5 - 60, at[k][1] = -150, at[k][2] = (float)(i / 24) * 7 - 80;
            } else {
                at[k][0] = 0, at[k][1] = i < 588 ? -200.0f : -420.0f, at[k][2] = (float)(i % 3);
            }
        }
        m.add(0, 0, 0, f < 540 ? 230 : 230, f < 540 ? 230 : 30, f < 540 ? 230 : 30);
        for (int k = 0; k < 3; k++)
            m.points[m.faces[f].corners[k]] = {at[k][0], at[k][1], at[k][2]};
    }
    uint8_t *model = nullptr, *texture = nullptr;
    int32_t ml = 0, tl = 0;
    ASSERT_TRUE(m.write(&model, &ml, &texture, &tl));
    const uint8_t *list = nullptr;
    ASSERT_EQ(hm_strip_list(model, ml, 0, &list), 2 * 561);
    uint8_t *w = model + (list - model);
    for (int s = 0; s < 19; s++) {
        const uint32_t word = (s < 18 ? 30u : 20u) << 8 | 1u;
        w[2 * s] = (uint8_t)word, w[2 * s + 1] = (uint8_t)(word >> 8);
    }
    w[38] = w[39] = 0xFF;
    int ok;
    testing::internal::CaptureStdout();
    ok = bear_take(model, ml, texture, tl);
    const std::string log = testing::internal::GetCapturedStdout();
    free(texture);
    ASSERT_EQ(ok, 1) << log;
    EXPECT_EQ(TheBear.vertex_count, 598);
    EXPECT_EQ(TheBear.face_count, 512);
    EXPECT_EQ(log.rfind("bonus: the bear from Zibbo's polar model, 512 faces, ", 0), 0u) << log;
}

TEST_F(PackBear, Refusals)
{
    struct Case {
        const char *what;
        void (*change)(PolarModel &);
    } cases[] = {
        {"a single mesh", [](PolarModel &m) { m.mesh_count = 1; }},
        {"1,026 strip vertices", [](PolarModel &m) { while (m.points.size() < 1026) m.add(0, -150, 0, 230, 230, 230); }},
        {"no TAUNT", [](PolarModel &m) { m.drop_anim = RIDE_TAUNT; }},
        {"63 bear faces", [](PolarModel &m) { m.faces.resize(63); m.rider(); }},
        {"no head", [](PolarModel &m) { m.faces.pop_back(); m.faces.pop_back(); }},
    };
    for (const Case &c : cases) {
        bear_reset();
        PolarModel m;
        m.bear();
        if (strcmp(c.what, "63 bear faces") != 0)
            m.rider();
        c.change(m);
        int ok;
        const std::string log = take(m, &ok);
        EXPECT_EQ(ok, 0) << c.what;
        EXPECT_EQ(log, "bonus: Zibbo's polar model has no bear to ride\n") << c.what;
        EXPECT_EQ(TheBear.loaded, 0);
        EXPECT_EQ(TheBear.model, nullptr);
        float h, z;
        EXPECT_EQ(ride_seat(&h, &z), 0) << "the attempt is not repeated";
    }
}

TEST_F(PackBear, RiderBodyNotFound)
{
    PolarModel m;
    m.bear();
    m.rider();
    // The +x hand's triangle moved away from its joint: that group meets no vertex.
    m.points[m.faces[m.faces.size() - 3].corners[0]] = {62, -205, 30};
    m.points[m.faces[m.faces.size() - 3].corners[1]] = {66, -205, 30};
    m.points[m.faces[m.faces.size() - 3].corners[2]] = {62, -205, 34};
    int ok;
    const std::string log = take(m, &ok);
    ASSERT_EQ(ok, 1) << log;
    EXPECT_EQ(TheBear.rider_found, 0);
    EXPECT_NE(log.find(" (Zibbo's body not found in it)\n"), std::string::npos) << log;
}

TEST_F(PackBear, PosedThroughTheRideAnimations)
{
    PolarModel m;
    m.bear();
    m.rider();
    int ok;
    take(m, &ok);
    ASSERT_EQ(ok, 1);
    static float out[BEAR_VERTS][3];
    // Point 0 rests at z -80; frame f of any animation is 2 f further along z.
    struct Case {
        int32_t anim;
        float time, z;
    } cases[] = {
        {RIDE_RUN, 9.5f, -80 + 9},     // looping: frame 9 (z +18) with frame 0 (+0)
        {RIDE_WIN, 9.5f, -80 + 18},    // one-shot: frame 9 unblended
        {RIDE_WIN, 3.25f, -80 + 6.5f}, // between 3 and 4
        {RIDE_RUN, 12, -80 + 4},       // 12 wraps to 2
        {RIDE_RUN, -1, -80 + 18},      // -1 wraps to 9
        {RIDE_FALL, -3, -80},          // clamped to 0
        {RIDE_BREATHE, 0, -80},
    };
    for (const Case &c : cases) {
        zibbo_at(c.anim, c.time, &out[0][0]);
        EXPECT_FLOAT_EQ(out[0][2], c.z) << c.anim << " at " << c.time;
        EXPECT_FLOAT_EQ(out[0][0], -80);
    }
    for (int a = 0; a < RIDE_ANIMS; a++)
        EXPECT_EQ(ride_loops(a), RideLoops[a]) << a;
}

} // namespace

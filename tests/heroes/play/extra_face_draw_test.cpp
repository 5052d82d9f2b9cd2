// A face drawn from a made model, the alpha-weighed halving and the dark rim of the panel faces,
// over values worked out by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "heroes/play/extra_faces.h"
#include "heroes/make/pack_made.h"
#include "heroes/make/pack_slots.h"

namespace {

constexpr uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | g << 8 | b << 16 | a << 24;
}

TEST(FacesHalve, AveragesWeighedByAlpha)
{
    struct Case {
        const char *what;
        uint32_t in[4]; // top-left, top-right, bottom-left, bottom-right
        uint32_t want;
    } cases[] = {
        {"four opaque", {rgba(0, 0, 0, 255), rgba(100, 0, 0, 255), rgba(0, 200, 0, 255), rgba(0, 0, 40, 255)},
         rgba(25, 50, 10, 255)},
        {"clear ones don't colour", {rgba(200, 0, 0, 255), rgba(0, 255, 0, 0), rgba(0, 255, 0, 0), rgba(0, 255, 0, 0)},
         rgba(200, 0, 0, 63)},
        {"weighed", {rgba(90, 0, 0, 200), rgba(0, 0, 0, 100), 0, 0}, rgba(60, 0, 0, 75)},
        {"all clear", {rgba(9, 9, 9, 0), 0, 0, 0}, 0},
    };
    for (const Case &c : cases) {
        uint32_t out = 0xDEADBEEF;
        faces_halve(c.in, 2, 2, &out, 1);
        EXPECT_EQ(out, c.want) << c.what;
    }
}

TEST(FacesOutline, ARimOfTwoPixelsAroundTheFace)
{
    // One visible pixel at (3, 3) of a 9 x 1... a 9 x 7 picture; the rest clear.
    std::vector<uint32_t> p(9 * 7, 0);
    p[3 * 9 + 3] = rgba(100, 50, 0, 255);
    p[3 * 9 + 4] = rgba(255, 0, 0, 128);
    faces_outline(p.data(), 9, 7);
    struct Case {
        int x, y;
        uint32_t want;
    } cases[] = {
        {3, 3, rgba(100, 50, 0, 255)}, // opaque pixels stay
        {4, 3, rgba(5 + 128, 5, 5, 255)},
        {2, 3, rgba(12, 12, 12, 255)}, {1, 1, rgba(12, 12, 12, 255)}, {6, 5, rgba(12, 12, 12, 255)},
        {0, 3, 0}, {7, 3, 0}, {3, 6, 0}, {8, 0, 0}, // farther than 2 from any visible pixel
    };
    for (const Case &c : cases)
        EXPECT_EQ(p[c.y * 9 + c.x], c.want) << c.x << ", " << c.y;
}

// A made model: a square head of 100 x 100 from y -400 to -300, and a body triangle from
// y -250 (100 wide) down to a point on the floor; every corner's colour dark red (200, 0, 0).
MadeFace face(int32_t a, int32_t b, int32_t c)
{
    MadeFace f = {};
    f.corners[0] = a, f.corners[1] = b, f.corners[2] = c;
    f.texture = -1;
    for (int k = 0; k < 3; k++)
        f.colours[3 * k] = f.colours2[3 * k] = 200;
    return f;
}

TEST(DrawFace, TheHeadFillsTheWidthWithItsTopNearTheTop)
{
    const MadeFace faces[3] = {face(0, 1, 2), face(1, 3, 2), face(4, 5, 6)};
    const MadeAnim anims[2] = {{"RUN", 2, 0, 1}, {"LOOK", 1, 0, 1}};
    MadeModel m = {};
    m.faces = faces, m.face_count = 3, m.mesh_count = 1;
    m.anims = anims, m.anim_count = 2, m.point_count = 7;
    m.frame = [](void *, int32_t anim, int32_t, float *out) {
        // RUN has its head far off to the side: a drawing of it would show nothing in the middle.
        const float dx = anim == 0 ? 5000.0f : 0.0f;
        const float p[21] = {-50, -400, 0, 50, -400, 0, -50, -300, 0, 50, -300, 0, -50, -250, 0, 50, -250, 0, 0, 0, 0};
        for (int i = 0; i < 21; i++)
            out[i] = p[i] + (i % 3 == 0 && i < 12 ? dx : 0);
    };
    uint8_t *tex = nullptr, *file = nullptr;
    int32_t tex_len = 0, file_len = 0;
    ASSERT_EQ(made_write(&m, &tex, &tex_len, &file, &file_len), 1);
    HeroDef def = {};
    def.face = "LOOK";
    std::vector<uint32_t> out(64 * 64, 0xDEADBEEF);
    ASSERT_EQ(draw_face(&def, file, file_len, tex, tex_len, out.data(), 64, 64, 1.0f, 1.06f, 0), 1);
    // F = min(0.92 x 64 / 101, 1.02 x 64 / 101) = 0.583: the head spans x 2.85 .. 61.15 and
    // y 2.56 .. 60.86.
    struct Case {
        int x, y;
        uint32_t want;
    } cases[] = {
        {32, 30, rgba(200, 0, 0, 255)}, {3, 3, rgba(200, 0, 0, 255)}, {60, 59, rgba(200, 0, 0, 255)},
        {2, 30, 0}, {62, 30, 0}, {32, 1, 0}, {0, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(out[c.y * 64 + c.x], c.want) << c.x << ", " << c.y;
    // With a height share of 0.3, F = 0.26 x 64 / 101 = 0.165: the head ends at row 19, the body
    // starts at row 27; in face mode nothing is drawn at or below row 0.3 x 64 = 19.
    ASSERT_EQ(draw_face(&def, file, file_len, tex, tex_len, out.data(), 64, 64, 1.0f, 0.3f, 0), 1);
    EXPECT_EQ(out[30 * 64 + 32], rgba(200, 0, 0, 255)) << "the body";
    ASSERT_EQ(draw_face(&def, file, file_len, tex, tex_len, out.data(), 64, 64, 1.0f, 0.3f, 1), 1);
    EXPECT_EQ(out[30 * 64 + 32], 0u) << "face mode";
    EXPECT_EQ(out[10 * 64 + 32], rgba(200, 0, 0, 255));
    EXPECT_EQ(draw_face(&def, file, 40, tex, tex_len, out.data(), 64, 64, 1.0f, 1.06f, 0), 0) << "a cut file";
    free(tex);
    free(file);
}

} // namespace

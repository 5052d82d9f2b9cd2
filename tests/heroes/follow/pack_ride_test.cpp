// The ride model: the turn and sway tools by hand, and made riders on a made polar model,
// frame by frame.
#include "heroes/follow/pack_ride.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/load/loader.h"
#include "heroes/follow/pack_parts.h"
#include "pc/host/platform.h"
#include "heroes/polar_model.h"

namespace {

TEST(RideTools, VectorTurn)
{
    struct Case {
        float v[3], scale;
        float row0[3], row1[3];
    } cases[] = {
        {{0, 0, (float)M_PI / 2}, 1, {0, -1, 0}, {1, 0, 0}},   // a quarter about z
        {{(float)M_PI, 0, 0}, 0.5f, {1, 0, 0}, {0, 0, -1}},    // half of a half turn about x
        {{0, 0, 5e-7f}, 1, {1, 0, 0}, {0, 1, 0}},              // too small: the identity
        {{0, (float)M_PI / 2, 0}, 0, {1, 0, 0}, {0, 1, 0}},    // scale 0
    };
    for (const Case &c : cases) {
        float m[9];
        vector_turn(c.v, c.scale, m);
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(m[k], c.row0[k], 1e-6) << k;
            EXPECT_NEAR(m[3 + k], c.row1[k], 1e-6) << k;
        }
    }
}

TEST(RideTools, FlopOfADampedSpring)
{
    // Period 2 pi: k = 1; no damping. The path's middle frame stands out by 1: acceleration -2.
    const float path[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    struct Case {
        float sway[4];
        int loops;
        float x[3];
    } cases[] = {
        {{2 * (float)M_PI, 0, 1, 10}, 0, {0, 2, 2}},  // v 2 at frame 1; then v = 2 - 2 = 0
        {{2 * (float)M_PI, 0, 1, 1}, 0, {0, 1, 0}},   // held at 1 with v 0; then v = -1
        {{2 * (float)M_PI, 0, 0, 10}, 0, {0, 0, 0}},  // no gain
    };
    for (const Case &c : cases) {
        float out[3][3];
        hm_flop(path, 3, c.loops, c.sway, out);
        for (int f = 0; f < 3; f++)
            EXPECT_NEAR(out[f][0], c.x[f], 1e-4) << f;
    }
    // Two frames: no acceleration, no sway.
    float out[2][3];
    const float sway[4] = {4, 0.5f, 1, 10};
    hm_flop(path, 2, 1, sway, out);
    EXPECT_EQ(out[1][0], 0);
}

TEST(RideTools, SmoothingWeights)
{
    const float lean[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float out[3][3];
    // One-shot: frame 0 takes frames 0, 0, 0, 1, 2 (weights 1 4 6 4 1): (11, 4, 1).
    ride_smooth(lean, 3, 0, out);
    const float one = std::sqrt(11.0f * 11 + 16 + 1);
    EXPECT_NEAR(out[0][0], 11 / one, 1e-6);
    EXPECT_NEAR(out[0][1], 4 / one, 1e-6);
    EXPECT_NEAR(out[0][2], 1 / one, 1e-6);
    // Looping: frames 1, 2, 0, 1, 2: (6, 5, 5).
    ride_smooth(lean, 3, 1, out);
    const float loop = std::sqrt(36.0f + 25 + 25);
    EXPECT_NEAR(out[0][0], 6 / loop, 1e-6);
    EXPECT_NEAR(out[0][1], 5 / loop, 1e-6);
    EXPECT_NEAR(out[0][2], 5 / loop, 1e-6);
}

TEST(RideTools, Times)
{
    struct Case {
        int32_t anim, f, n, F;
        float time;
    } cases[] = {
        {RIDE_WIN, 0, 1, 10, 0},      // one frame: time 0
        {RIDE_WIN, 9, 19, 10, 4.5f},  // (F - 1) f / (n - 1)
        {RIDE_WIN, 18, 19, 10, 9},
        {RIDE_RUN, 5, 20, 10, 2.5f},  // F f / n
        {RIDE_RUN, 19, 20, 10, 9.5f},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(ride_time(c.anim, c.f, c.n, c.F), c.time) << c.anim << " " << c.f;
}

// A rider of four points on the seat: two at the hips, the chest, the head.
struct TestRider {
    float points[4][3] = {{0, -170, 10}, {10, -170, 10}, {0, -200, 10}, {0, -250, 10}};
    float turn1[4] = {0, 0, 0, 1}, turn2[4] = {0, 0, 1, 1}, sway[4] = {1, 1, 1, 1};
    MadeFace faces[2]{};
    Rider r{};
    TestRider()
    {
        for (int f = 0; f < 2; f++) {
            for (int k = 0; k < 3; k++)
                faces[f].corners[k] = f + k;
            faces[f].texture = -1;
            for (int k = 0; k < 9; k++)
                faces[f].colours[k] = 200;
        }
        r.points = &points[0][0];
        r.point_count = 4;
        r.turn1_weights = turn1;
        r.turn2_weights = turn2;
        r.turn2_pivot[1] = -170, r.turn2_pivot[2] = 10;
        r.turn1_pivot[1] = -240, r.turn1_pivot[2] = 10;
        r.turn2_scale = 0.8f, r.turn1_scale = 0.2f;
        r.upright = 1;
        r.length_source = -1;
        r.faces = faces, r.face_count = 2;
        r.second_shade = 0.5f;
    }
};

class RideMake : public testing::Test {
protected:
    PolarModel m;
    TestRider t;
    uint8_t *tex = nullptr, *file = nullptr;
    int32_t tex_len = 0, file_len = 0;
    void SetUp() override
    {
        m.bear();
        m.rider();
    }
    void TearDown() override
    {
        free(tex);
        free(file);
        bear_reset();
        Ride.rider = nullptr;
    }
    int make()
    {
        testing::internal::CaptureStdout();
        const int took = m.take();
        testing::internal::GetCapturedStdout();
        if (took != 1)
            return -1;
        return ride_make(&t.r, &tex, &tex_len, &file, &file_len);
    }
    // Mesh vertex v of frame f of the made model's animation a.
    void at(int32_t a, int32_t f, int32_t v, float *out)
    {
        static float points[8192][3];
        ASSERT_GT(file_frame(file, file_len, a, f, &points[0][0], 8192), v);
        memcpy(out, points[v], sizeof(float[3]));
    }
};

TEST_F(RideMake, RiderCarriedByTheBack)
{
    ASSERT_EQ(make(), 1);
    EXPECT_EQ(Ride.rider, nullptr);
    // The back only slides along z, 2 a frame, and the rider is held upright: no lean at all.
    for (int a = 0; a < RIDE_ANIMS; a++)
        for (int f = 0; f < Ride.anims[a].frames; f++)
            for (int k = 0; k < 3; k++)
                ASSERT_NEAR(Ride.frames[a][f].lean[k], 0, 1e-5) << a << " " << f;
    float p[3];
    at(RIDE_RUN, 3, 0, p); // the rider's point 0, 6 along
    EXPECT_NEAR(p[0], 0, 0.5);
    EXPECT_NEAR(p[1], -170, 0.5);
    EXPECT_NEAR(p[2], 16, 0.5);
    at(RIDE_RUN, 3, 6, p); // the bear's first point (-80, -150, -80), 6 along
    EXPECT_NEAR(p[0], -80, 0.5);
    EXPECT_NEAR(p[1], -150, 0.5);
    EXPECT_NEAR(p[2], -74, 0.5);
    // The game's rider found: its body at rest in every frame (it moves with the back).
    RideBody body;
    EXPECT_EQ(ride_zibbo_body(RIDE_RUN, 3, &body), 0) << "only while the model is written";
    for (int a = 0; a < RIDE_ANIMS; a++) {
        EXPECT_EQ(Ride.anims[a].frames, 10);
        EXPECT_EQ(Ride.anims[a].mesh, a == RIDE_LIGHT ? 1 : 0);
        EXPECT_NEAR(Ride.frames[a][5].body[0], 1, 1e-4);
        EXPECT_NEAR(Ride.frames[a][5].body[4], 1, 1e-4);
        EXPECT_NEAR(Ride.frames[a][5].trunk[2], 0, 1e-3);
        EXPECT_EQ(Ride.frames[a][5].sway[0], 0);
    }
    // The -x upper arm at rest: elbow (-100, -243, 38) less shoulder (-55, -322, 3), made unit.
    const float d[3] = {-45, 79, 35}, n = std::sqrt(45.0f * 45 + 79 * 79 + 35 * 35);
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(Ride.rest_arms[k], d[k] / n, 1e-3);
}

TEST_F(RideMake, UprightAgainstTheGameRidersLean)
{
    // The game's rider leans along x; the back stays level.
    m.lean = 3;
    struct Case {
        float upright;
        int leans;
    } cases[] = {{1, 0}, {0, 1}, {0.3f, 1}};
    for (const Case &c : cases) {
        t.r.upright = c.upright;
        bear_reset();
        free(tex);
        free(file);
        ASSERT_EQ(make(), 1);
        const float *l = Ride.frames[RIDE_WIN][9].lean;
        EXPECT_EQ(std::fabs(l[0]) + std::fabs(l[1]) + std::fabs(l[2]) > 1e-3f, c.leans != 0) << c.upright;
        // A lean along +x in the game's points (y down) turns about z.
        if (c.leans) {
            EXPECT_GT(std::fabs(l[2]), 10 * (std::fabs(l[0]) + std::fabs(l[1])));
        }
    }
}

TEST_F(RideMake, TiltedBackLeansTheRiderUnlessMasked)
{
    m.lift = 2;
    t.r.upright = 1;
    t.r.no_lean = 1u << RIDE_RUN;
    ASSERT_EQ(make(), 1);
    const RideFrame &F = Ride.frames[RIDE_RUN][5];
    EXPECT_GT(std::fabs(F.lean[2]), 1e-3) << "held upright against the back's tilt";
    Ride.rider = &t.r;
    float out[4][3];
    HmFit fit;
    memcpy(fit.m, F.fit_m, sizeof fit.m);
    memcpy(fit.from, F.fit_from, sizeof fit.from);
    memcpy(fit.to, F.fit_to, sizeof fit.to);
    struct Case {
        int32_t anim;
        int turned;
    } cases[] = {{RIDE_RUN, 0}, {RIDE_BREATHE, 1}};
    for (const Case &c : cases) {
        const RideFrame &G = Ride.frames[c.anim][5];
        memcpy(fit.m, G.fit_m, sizeof fit.m);
        memcpy(fit.from, G.fit_from, sizeof fit.from);
        memcpy(fit.to, G.fit_to, sizeof fit.to);
        hero_at(&Ride, c.anim, 5, &out[0][0]);
        float head[3];
        hm_moved(head, &fit, t.points[3]);
        const float off = std::fabs(out[3][0] - head[0]) + std::fabs(out[3][1] - head[1]);
        EXPECT_EQ(off > 0.5f, c.turned != 0) << c.anim << " " << off;
        // Point 0 has no turn weights: carried by the back alone.
        float hip[3];
        hm_moved(hip, &fit, t.points[0]);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(out[0][k], hip[k], 1e-3);
    }
}

TEST_F(RideMake, SwayAndLengths)
{
    struct Case {
        float period;
        int weights;
        int swings;
    } cases[] = {{8, 1, 1}, {0, 1, 0}, {8, 0, 0}};
    for (const Case &c : cases) {
        t.r.sway_weights = c.weights ? t.sway : nullptr;
        t.r.sway[0] = c.period, t.r.sway[1] = 0.3f, t.r.sway[2] = 1, t.r.sway[3] = 50;
        m.frames[RIDE_RUN] = 128;
        bear_reset();
        free(tex);
        free(file);
        tex = file = nullptr;
        ASSERT_EQ(make(), 1);
        EXPECT_EQ(Ride.anims[RIDE_RUN].frames, 127) << "held at 127";
        float most = 0;
        for (int f = 0; f < 127; f++)
            most = std::fmax(most, std::fabs(Ride.frames[RIDE_RUN][f].sway[2]));
        EXPECT_EQ(most > 0.01f, c.swings != 0) << c.period << " " << c.weights;
    }
}

TEST_F(RideMake, FillLeftOutPastTheFaceLimit)
{
    testing::internal::CaptureStdout();
    ASSERT_EQ(m.take(), 1);
    testing::internal::GetCapturedStdout();
    const int32_t fill = TheBear.fill.face_count;
    ASSERT_GT(fill, 0) << "the test bear's back has a hole to fill";
    static MadeFace many[2730];
    for (int32_t i = 0; i < 2730; i++)
        many[i] = t.faces[i % 2];
    struct Case {
        int32_t rider_faces;
        int32_t fill_used;
    } cases[] = {{2730 - 81 - fill, 1}, {2731 - 81 - fill, 0}, {2730 - 81, 0}};
    for (const Case &c : cases) {
        t.r.faces = many;
        t.r.face_count = c.rider_faces;
        free(tex);
        free(file);
        tex = file = nullptr;
        EXPECT_EQ(ride_make(&t.r, &tex, &tex_len, &file, &file_len), 1) << c.rider_faces;
        EXPECT_EQ(Ride.fill_used, c.fill_used) << c.rider_faces;
        float p[3];
        const int32_t verts = file_frame(file, file_len, RIDE_BREATHE, 0, p, 1);
        EXPECT_EQ(verts, 3 * (c.rider_faces + 81 + (c.fill_used ? fill : 0)));
    }
}

TEST_F(RideMake, NoBearNoRide)
{
    m.mesh_count = 1;
    EXPECT_EQ(make(), -1);
    EXPECT_EQ(ride_make(&t.r, &tex, &tex_len, &file, &file_len), 0);
    EXPECT_EQ(file, nullptr);
}

} // namespace

namespace {

// Lengths from another model of the archive: the test data's hero 1 polar model, whose
// animations are the heroes' rows (BREATHE 22 frames, FALL 6, WIN 24) and the ride's moves the
// rows lack (RUN, PUSH, TAUNT, LIGHT, 12 each), and hero 1's on-foot model, with no RUN, PUSH or
// LIGHT.
TEST_F(RideMake, LengthsFromASourceModel)
{
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    init_file();
    struct Case {
        int32_t source, anim, frames;
        const char *why;
    } cases[] = {
        {BEAR_ENTRY, RIDE_FALL, 10, "FALL keeps the polar model's own length"},
        {BEAR_ENTRY, RIDE_BREATHE, 22, "the source's"},
        {BEAR_ENTRY, RIDE_WIN, 24, "the source's"},
        {BEAR_ENTRY, RIDE_RUN, 12, "the source's"},
        {BEAR_ENTRY, RIDE_LIGHT, 12, "the source's"},
        {135, RIDE_BREATHE, 22, "the source's"},
        {135, RIDE_RUN, 10, "the source has none: the polar model's"},
        {135, RIDE_LIGHT, 10, "the source has none: the polar model's"},
    };
    for (const Case &c : cases) {
        t.r.length_source = c.source;
        ASSERT_EQ(make(), 1);
        EXPECT_EQ(Ride.anims[c.anim].frames, c.frames)
            << "entry " << c.source << " " << RideNames[c.anim] << ": " << c.why;
        free(tex);
        free(file);
        tex = file = nullptr;
    }
}

} // namespace

// The framing of the level camera: the frame list, the bounds in the camera's axes, where the
// edges of the picture meet, and the snap or ease of the main camera toward that place.
#include "game/camera/camera_fixture.h"

namespace {

using namespace camfix;
using CameraFrame = CameraTest;

TEST_F(CameraFrame, FrameListDropsTheSeventeenth)
{
    static const int32_t points[17][3] = {};
    for (int32_t i = 0; i < 16; i++)
        EXPECT_EQ(camera_add_frame_list(points[i], i, 0, 0, 0, 0), i + 1);
    EXPECT_EQ(camera_add_frame_list(points[16], 99, 99, 99, 99, 99), 16);
    EXPECT_EQ(camera_frame_list_size, 16);
    EXPECT_EQ(CameraFrameList[15].position, points[15]);
    EXPECT_EQ(CameraFrameList[15].left, 15);
}

// Camera at the origin, angles 0, projection 512.
// A at (1000, 200, 4096), left 100, right 300, front 96, back 404, height 128:
//   depths 4000 and 4500; W = 10180 and 10492 (5372160 / 512 = 10492.5); H = 7635 and 7869.
//   left 900 + W: 11080 at 4000; right 1300 - W: -8880; bottom 72 + H: 7707; top 328 - H: -7307.
// B at (-2000, -500, 8192), no extents: W(8192) = 12800, H = 9600.
//   left -2000 + 12800 = 10800 is smaller: B takes the left bound; its others don't win.
TEST_F(CameraFrame, BoundsComeFromTheEntriesThatReachThem)
{
    const int32_t a[3] = {1000, 200, 4096};
    const int32_t b[3] = {-2000, -500, 8192};
    camera_add_frame_list(a, 100, 300, 96, 404, 128);
    camera_add_frame_list(b, 0, 0, 0, 0, 0);
    CalcCameraFrame();
    EXPECT_EQ(CamBoundLeft, 10800);
    EXPECT_EQ(CamBoundRight, -8880);
    EXPECT_EQ(CamBoundBottom, 7707);
    EXPECT_EQ(CamBoundTop, -7307);
    expect_point(camera_frame_left, -2000, 0, 8192, "left");
    expect_point(camera_frame_right, 1300, 0, 4000, "right");
    expect_point(camera_frame_bottom, 0, 72, 4000, "bottom");
    expect_point(camera_frame_top, 0, 328, 4000, "top");
}

// Heading 1024 turns (x, y, z) into (z, y, -x) about the camera's position.
// Camera at (100, 0, 50); point (600, 0, 1050): relative (500, 0, 1000) -> (1000, 0, -500),
// so x = 1100 and depth = 50 - 500 = -450. W(-450) = 3788160 / 512 = 7398.75 -> 7398;
// H(-450) = 2841120 / 512 = 5549.06 -> 5549.
TEST_F(CameraFrame, BoundsAreTakenInTheCamerasAxes)
{
    MainCamera.position = {100, 0, 50};
    MainCamera.rs.angles.y = 1024;
    const int32_t p[3] = {600, 0, 1050};
    camera_add_frame_list(p, 0, 0, 0, 0, 0);
    CalcCameraFrame();
    EXPECT_EQ(CamBoundLeft, 1100 + 7398);
    EXPECT_EQ(CamBoundRight, 1100 - 7398);
    EXPECT_EQ(CamBoundBottom, 5549);
    EXPECT_EQ(CamBoundTop, -5549);
    expect_point(camera_frame_left, 1100, 0, -450, "left");
}

// Differences are cut by 16 before the cross products: da, db, e = b1 - a1;
// denom = da.u db.z - da.z db.u, t = (e.u db.z - e.z db.u) * 256 / denom.
TEST_F(CameraFrame, SegmentsMeetInFixedPoint)
{
    struct Case {
        const char *what;
        LongVector a1, a2, b1, b2;
        int32_t met, x, z;
    } cases[] = {
        // da (100, 100), db (-100, 100), e (100, 0): denom 20000, t = 10000 * 256 / 20000 = 128
        {"crossing", {0, 0, 0}, {1600, 0, 1600}, {1600, 0, 0}, {0, 0, 1600}, 1, 800, 800},
        // da (62, 187), db (-125, 187), e (62, 0): denom 11594 + 23375 = 34969,
        // t = 11594 * 256 / 34969 = 84.9 -> 84; x = 1000 * 84 >> 8 = 328, z = 3000 * 84 >> 8 = 984
        {"rounded", {0, 0, 0}, {1000, 0, 3000}, {1000, 0, 0}, {-1000, 0, 3000}, 1, 328, 984},
        {"parallel", {0, 0, 0}, {1600, 0, 1600}, {160, 0, 0}, {1760, 0, 1600}, 0, 0, 0},
        {"beyond in depth", {0, 0, 0}, {100, 0, 100}, {100, 0, 200}, {0, 0, 300}, 0, 0, 0},
        {"beyond sideways", {0, 0, 0}, {160, 0, 160}, {1600, 0, 0}, {1440, 0, 160}, 0, 0, 0},
        // the lines meet at (800, 800), 1.25 of the way along b: da (100, 100), db (-40, 40),
        // e (100, 0): denom 8000, b's numerator 10000 > 8000
        {"past b's end", {0, 0, 0}, {1600, 0, 1600}, {1600, 0, 0}, {960, 0, 640}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LongVector out = {-1, -1, -1};
        ASSERT_EQ(line_intersect_xz(&c.a1, &c.a2, &c.b1, &c.b2, &out), c.met);
        if (c.met) {
            EXPECT_EQ(out.x, c.x);
            EXPECT_EQ(out.y, 0);
            EXPECT_EQ(out.z, c.z);
        }
        // The same segments in the depth-height plane.
        const LongVector a1 = {0, c.a1.x, c.a1.z}, a2 = {0, c.a2.x, c.a2.z};
        const LongVector b1 = {0, c.b1.x, c.b1.z}, b2 = {0, c.b2.x, c.b2.z};
        ASSERT_EQ(line_intersect_zy(&a1, &a2, &b1, &b2, &out), c.met);
        if (c.met) {
            EXPECT_EQ(out.x, 0);
            EXPECT_EQ(out.y, c.x);
            EXPECT_EQ(out.z, c.z);
        }
    }
}

// Projection 512: an edge line runs 0x3C0000 / 512 = 7680 across or 0x2D0000 / 512 = 5760
// up for 0x3000 = 12288 toward the eye; cut by 16: 480 or 360 against 768.
TEST_F(CameraFrame, FrameHitJoinsTheTwoHalves)
{
    const CameraFramePoint left = {-1000, 0, 5000}, right = {1000, 0, 5000};
    const CameraFramePoint bottom = {0, -600, 5000}, top = {0, 600, 5000};
    LongVector out;
    // Across: e = 2000 >> 4 = 125; denom = 480 * -768 - (-768 * -480) = -737280;
    // t = 125 * 768 * 256 / 737280 = 33.3 -> 33; x = -1000 + (7680 * 33 >> 8) = -1000 + 990,
    // depth = 5000 - (12288 * 33 >> 8) = 5000 - 1584 = 3416.
    // Up: e = 1200 >> 4 = 75; denom = -552960; t = 75 * 768 * 256 / 552960 = 26.7 -> 26;
    // y = -600 + (5760 * 26 >> 8) = -600 + 585, depth = 5000 - 1248 = 3752.
    ASSERT_EQ(cam_frame_hit(&bottom, &top, &left, &right, &out), 1);
    EXPECT_EQ(out.x, -10);
    EXPECT_EQ(out.y, -15);
    EXPECT_EQ(out.z, 3416) << "the smaller depth of the two";

    // Left and right too far apart for their edges to meet (x ranges -10000..-2320 and
    // 2320..10000): the nearer point, 1536 in front of it: (10000, 4000 - 1536).
    const CameraFramePoint far_left = {-10000, 0, 5000}, near_right = {10000, 0, 4000};
    ASSERT_EQ(cam_frame_hit(&bottom, &top, &far_left, &near_right, &out), 1);
    EXPECT_EQ(out.x, 10000);
    EXPECT_EQ(out.y, -15);
    EXPECT_EQ(out.z, 2464);

    // Top and bottom that can't meet give the horizontal answer alone.
    const CameraFramePoint low = {0, -10000, 5000}, high = {0, 10000, 5000};
    EXPECT_EQ(cam_frame_hit(&low, &high, &left, &right, &out), 0);
    EXPECT_EQ(out.x, -10);
    EXPECT_EQ(out.z, 3416);
}

// The heroes' scene of camera_fixture.h: dx 32, dy 20, dz 3680.
TEST_F(CameraFrame, FramingSnapsOrEasesTowardTheHeroes)
{
    hero(0, {-1500, 0, 0});
    hero(1, {1500, 0, 0});
    CameraFrameHeroes(1);
    EXPECT_EQ(camera_frame_list_size, 2);
    EXPECT_EQ(MainCamera.view_x, 32);
    EXPECT_EQ(MainCamera.view_y, 20);
    EXPECT_EQ(MainCamera.distance, 3680);

    struct Case {
        const char *what;
        int16_t level;
        int32_t distance; // before
        int32_t view_x, view_y, after;
    } cases[] = {
        // backing away (3680 >= 1000): a quarter: 32 >> 2, 20 >> 2, 1000 + (2680 >> 2)
        {"backing away", 1, 1000, 8, 5, 1670},
        // closing in: a sixteenth: 32 >> 4 = 2, 20 >> 4 = 1, 5000 + (-1320 >> 4 = -83)
        {"closing in", 1, 5000, 2, 1, 4917},
        // level 31 always takes a quarter: 5000 + (-1320 >> 2)
        {"level 31", 31, 5000, 8, 5, 4670},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GameInfoState.LevelNumber = c.level;
        MainCamera.view_x = 0;
        MainCamera.view_y = 0;
        MainCamera.distance = c.distance;
        CameraFrameHeroes(0);
        EXPECT_EQ(MainCamera.view_x, c.view_x);
        EXPECT_EQ(MainCamera.view_y, c.view_y);
        EXPECT_EQ(MainCamera.distance, c.after);
    }
}

// Heroes at (-6000, 0, 0) and (-3000, 0, 0), as in the heroes' scene: left -6512 + 7360 from
// hero 0, right -2488 - 7360 from hero 1; e = 4024 >> 4 = 251 again, so t = 66 and
// x = -6512 + 1980 = -4532: dx = 4532, clamped to 1300 except on level 31.
// Round decided (exit flags 0x0801): the heroes count with extents 256, 256, 0, 0 and height
// 1280 - 320 = 960 at depth 0: W = 7680, H = 5760. Left -6256 + 7680 (hero 0), right
// -2744 - 7680 (hero 1); e = 3512 >> 4 = 219, t = 219 * 768 * 256 / 737280 = 58.4 -> 58:
// x = -6256 + 1740 = -4516, depth -(12288 * 58 >> 8) = -2784. Up: e = 1920 >> 4 = 120,
// t = 120 * 768 * 256 / 552960 = 42.7 -> 42: y = -960 + 945 = -15, depth -2016.
TEST_F(CameraFrame, FramingLimitsTheSidewaysSlide)
{
    hero(0, {-6000, 0, 0});
    hero(1, {-3000, 0, 0});
    struct Case {
        const char *what;
        int16_t level;
        uint16_t exit_flags;
        int32_t view_x, view_y, distance;
    } cases[] = {
        {"clamped", 1, 0, 1300, 20, 3680},
        {"level 31", 31, 0, 4532, 20, 3680},
        {"round decided", 1, 0x0801, 4516, 15, 2784},
        {"round won", 1, 0x0001, 4516, 15, 2784},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GameInfoState.LevelNumber = c.level;
        GameInfoState.ExitFlags = c.exit_flags;
        CameraFrameHeroes(1);
        EXPECT_EQ(MainCamera.view_x, c.view_x);
        EXPECT_EQ(MainCamera.view_y, c.view_y);
        EXPECT_EQ(MainCamera.distance, c.distance);
    }
}

TEST_F(CameraFrame, FramingWithNothingToFrameLeavesTheCamera)
{
    MainCamera.view_x = 5, MainCamera.view_y = 6, MainCamera.distance = 7;
    CameraFrameHeroes(1);
    EXPECT_EQ(MainCamera.view_x + MainCamera.view_y * 10 + MainCamera.distance * 100, 765);
}

TEST_F(CameraFrame, SpanZ)
{
    const LongVector p[3] = {{0, 0, 50}, {9, 9, -20}, {0, 0, 10}};
    EXPECT_EQ(span_z(p, 3), 70);
    EXPECT_EQ(span_z(p, 1), 0);
    EXPECT_EQ(span_z(p, 0), 1);
}

} // namespace

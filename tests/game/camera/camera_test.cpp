// Cameras: the view built for a screen, easing toward a wanted camera, and every mode of the
// level camera.
#include "game/camera/camera_fixture.h"
#include "game/front/titles/titles.h"
#include "game/front/frontscreens.h"
#include "game/level/arenadefs.h"
#include "game/modes/modes.h"

namespace {

using namespace camfix;
using Camera = CameraTest;

TEST_F(Camera, InitResetsEverything)
{
    memset(&MainCamera, 0x5A, sizeof MainCamera);
    cam_ramp_override(CameraEase, 3);
    cam_init(&MainCamera);
    const CameraRecord &c = MainCamera;
    EXPECT_EQ(c.view_x | c.view_y | c.distance, 0);
    EXPECT_EQ(c.position.x | c.position.y | c.position.z, 0);
    EXPECT_EQ(c.rs.angles.x | c.rs.angles.y | c.rs.angles.z, 0);
    EXPECT_EQ(c.shake_count | c.shake_amplitude | c.flip, 0);
    EXPECT_EQ(c.projection, 320);
    EXPECT_EQ(c.rs.scale.x, 4096);
    EXPECT_EQ(c.rs.scale.y, 4096);
    EXPECT_EQ(c.rs.scale.z, 4096);
    EXPECT_EQ(c.rs.scale_on, 1);
    EXPECT_EQ(c.rs.order, ROT_XYZ);
    EXPECT_EQ(cam_ramp_overide_count, 0);
}

// Scales: vertical = height * 4096 / 480 (* 248 / 240 in PAL, negated by flip),
// horizontal = (aspect h * 4096 / aspect w) * width / 480, depth 4096.
TEST_F(Camera, BuildViewScalesForTheScreen)
{
    struct Case {
        const char *what;
        int32_t width, height, video, flip, aspect_w, aspect_h;
        int32_t h, v;
        int32_t tx, ty; // offsets 100, -50: h * 100 >> 12, v * -50 >> 12
    } cases[] = {
        // 3072 * 512 / 480 = 3276.8; 240 * 4096 / 480 = 2048; 327600 >> 12 = 79; -102400 >> 12 = -25
        {"512x240", 512, 240, 0, 0, 4, 3, 3276, 2048, 79, -25},
        // 256 * 4096 / 480 = 2184.5 -> 2184, * 248 / 240 = 2256.8 -> 2256; -112800 >> 12 = -27.5 -> -28
        {"PAL 512x256", 512, 256, 1, 0, 4, 3, 3276, 2256, 79, -28},
        {"flipped", 512, 240, 0, 1, 4, 3, 3276, -2048, 79, 25},
        // 9 * 4096 / 16 = 2304, * 512 / 480 = 2457.6; 245700 >> 12 = 59
        {"16:9", 512, 240, 0, 0, 16, 9, 2457, 2048, 59, -25},
        {"640x480", 640, 480, 0, 0, 4, 3, 4096, 4096, 100, -50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        cam_init(&MainCamera);
        MainCamera.view_x = 100;
        MainCamera.view_y = -50;
        MainCamera.distance = 2000;
        MainCamera.flip = c.flip;
        VideoMode = c.video;
        screen_aspect[0] = c.aspect_w;
        screen_aspect[1] = c.aspect_h;
        const CameraWindow screen = {0, 0, c.width, c.height};
        cam_build_view(&MainCamera, &screen);
        const RotScale &rs = MainCamera.rs;
        EXPECT_EQ(rs.scale.x, c.h);
        EXPECT_EQ(rs.scale.y, c.v);
        EXPECT_EQ(rs.scale.z, 4096);
        // Angles 0: the rotation is the unit matrix, so the view matrix is the scales' diagonal.
        const Matrix &m = rs.matrix;
        const Matrix &s = MainCamera.scale_matrix;
        const int32_t diag[3] = {c.h, c.v, 4096};
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                EXPECT_EQ(m.m[i][j], i == j ? diag[i] : 0) << "view m" << i << j;
                EXPECT_EQ(s.m[i][j], i == j ? diag[i] : 0) << "scale m" << i << j;
            }
        EXPECT_EQ(m.t[0], c.tx);
        EXPECT_EQ(m.t[1], c.ty);
        EXPECT_EQ(m.t[2], 2000);
        EXPECT_EQ(s.t[0] | s.t[1] | s.t[2], 0);
    }
}

// Heading 1024: sy = 4096, cy = 0, the others sine 0 and cosine 4096, so
// Rx*Ry*Rz = [[0,0,4096],[0,4096,0],[-4096,0,0]]; rows scaled by 3276, 2048, 4096.
TEST_F(Camera, BuildViewTurnsByTheAnglesAndShakesOnce)
{
    MainCamera.rs.angles.y = 1024;
    MainCamera.shake_count = 3;
    const CameraWindow screen = {0, 0, 512, 240};
    cam_build_view(&MainCamera, &screen);
    const int16_t want[3][3] = {{0, 0, 3276}, {0, 2048, 0}, {-4096, 0, 0}};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            EXPECT_EQ(MainCamera.rs.matrix.m[i][j], want[i][j]) << "m" << i << j;
    EXPECT_EQ(MainCamera.shake_count, 2);

    MainCamera.rs.scale_on = 0;
    MainCamera.shake_count = 0;
    cam_build_view(&MainCamera, &screen);
    EXPECT_EQ(MainCamera.rs.matrix.m[0][2], 4096) << "without scaling the rotation stays";
    EXPECT_EQ(MainCamera.rs.matrix.m[2][0], -4096);
    EXPECT_EQ(MainCamera.shake_count, 0) << "a count of 0 stays";
}

TEST_F(Camera, AngleDiffIsTheShortSignedTurn)
{
    struct Case {
        int32_t a, b, want;
    } cases[] = {
        {4000, 100, 196},   // (100 - 4000 + 2047) & 0xFFF = 2243; - 2047
        {100, 4000, -196},  // 5947 & 0xFFF = 1851
        {0, 2048, 2048},    // a half turn is +2048
        {2048, 0, 2048},    // 4095 - 2047
        {0, 2049, -2047},   // 4096 & 0xFFF = 0
        {5, 5, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(angle_diff(c.a, c.b), c.want) << "angle_diff(" << c.a << ", " << c.b << ")";
}

TEST_F(Camera, EaseMovesEachFieldByItsDivisor)
{
    CameraRecord &c = MainCamera;
    CameraRecord want;
    cam_init(&want);
    c.projection = 330;
    want.projection = 320;
    c.position = {0, 0, 0};
    want.position = {101, -101, 7};
    c.rs.angles = {100, 4000, 0, 0};
    want.rs.angles = {4000, 100, 2049, 0};
    c.view_x = 0, c.view_y = 0, c.distance = 1000;
    want.view_x = 10, want.view_y = -10, want.distance = 2000;
    cam_ease_to(&c, &want, CameraEase);
    // (320 - 330 + 4) >> 2 = -6 >> 2 = -2
    EXPECT_EQ(c.projection, 328);
    // (101 + 1) / 2 = 51; (-101 + 1) / 2 = -50 (toward zero); (7 + 1) / 2 = 4
    EXPECT_EQ(c.position.x, 51);
    EXPECT_EQ(c.position.y, -50);
    EXPECT_EQ(c.position.z, 4);
    // pitch: (4000 - 100) & 0xFFF = 3900 > 2048 -> -196, / 2 = -98 -> 2
    EXPECT_EQ(c.rs.angles.x, 2);
    // heading: (100 - 4000) & 0xFFF = 196, / 2 = 98 -> 4098: through 0, not back through 2048
    EXPECT_EQ(c.rs.angles.y, 4098);
    // roll, divisor 1: 2049 > 2048 -> -2047
    EXPECT_EQ(c.rs.angles.z, -2047);
    // offsets and distance by 4: 10 / 4 = 2, -10 / 4 = -2, 1000 / 4 = 250
    EXPECT_EQ(c.view_x, 2);
    EXPECT_EQ(c.view_y, -2);
    EXPECT_EQ(c.distance, 1250);
}

TEST_F(Camera, EaseWithoutRatesSnapsAndOverridesCountDown)
{
    CameraRecord &c = MainCamera;
    CameraRecord want;
    cam_init(&want);
    want.projection = 444;
    want.position = {1, 2, 3};
    want.rs.angles = {4, 5, 6, 0};
    want.view_x = 7, want.view_y = 8, want.distance = 9;
    want.shake_count = 99;
    cam_ramp_override(CameraEase, 5);
    cam_ease_to(&c, &want, nullptr);
    EXPECT_EQ(c.projection, 444);
    EXPECT_EQ(c.position.x + c.position.y * 10 + c.position.z * 100, 321);
    EXPECT_EQ(c.rs.angles.x + c.rs.angles.y * 10 + c.rs.angles.z * 100, 654);
    EXPECT_EQ(c.view_x + c.view_y * 10 + c.distance * 100, 987);
    EXPECT_EQ(c.shake_count, 0) << "only the named fields are taken";
    EXPECT_EQ(cam_ramp_overide_count, 0) << "a snap drops the override";

    // One override of all-1 divisors: the first ease goes the whole way, the next by halves.
    static const int32_t ones[CAMERA_EASE_RATES] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    cam_init(&c);
    want.position = {100, 0, 0};
    cam_ramp_override(ones, 1);
    cam_ease_to(&c, &want, CameraEase);
    EXPECT_EQ(c.position.x, 100) << "expected the override's divisor 1";
    EXPECT_EQ(cam_ramp_overide_count, 0);
    want.position.x = 200;
    cam_ease_to(&c, &want, CameraEase);
    EXPECT_EQ(c.position.x, 150) << "(100 + 1) / 2 = 50 with the given divisors";

    // A divisor of 0 moves its field all the way instead of dividing by zero.
    static const int32_t zeros[CAMERA_EASE_RATES] = {};
    cam_ease_to(&c, &want, zeros);
    EXPECT_EQ(c.position.x, 200);
    EXPECT_EQ(c.distance, 9);
}

// Path pitch = (get_angle(w2 - w1, y2 - y1) + 3072) & 0xFFF.
TEST_F(Camera, PathPitchAndTheLevelsLenses)
{
    struct Case {
        int32_t dw, dy, pitch;
    } pitches[] = {
        {1000, 1000, 3584}, // get_angle 512
        {0, 5, 3072},       // get_angle 0
        {500, 0, 0},        // get_angle 1024: 4096 & 0xFFF
        {-1, 10000, 3072},  // get_angle 4096 (just short of +z on the -x side)
    };
    for (const Case &c : pitches) {
        PathRecord p(1, {0, 100, 0}, 200, {0, 100 + c.dy, 0}, 200 + c.dw);
        paths({&p});
        MainCamera.rs.angles = {1, 2, 3, 0};
        EXPECT_EQ(CamFromPath1(&MainCamera), &GameViewport);
        EXPECT_EQ(MainCamera.rs.angles.x, c.pitch) << "dw " << c.dw << ", dy " << c.dy;
        EXPECT_EQ(MainCamera.rs.angles.y | MainCamera.rs.angles.z, 0);
    }
    struct Lens {
        int16_t level;
        int32_t projection;
    } lenses[] = {{23, 555}, {24, 555}, {25, 600}, {26, 555}, {27, 512}, {28, 600}, {22, 512}, {1, 512}};
    PathRecord p1(1, {0, 0, 0}, 0, {0, 0, 0}, 500);
    PathRecord p9(9, {0, 0, 0}, 0, {0, 0, 0}, 500);
    paths({&p1, &p9});
    for (const Lens &l : lenses) {
        GameInfoState.LevelNumber = l.level;
        GameViewport.centre_y = 0;
        CamFromPath1(&MainCamera);
        EXPECT_EQ(MainCamera.projection, l.projection) << "level " << l.level;
        EXPECT_EQ(GameViewport.centre_y, 350);
        MainCamera.projection = 0;
        CamFromPath9(&MainCamera);
        EXPECT_EQ(MainCamera.projection, 512) << "path 9 on level " << l.level;
    }
    // Without the path the camera stays; the centre is set all the same.
    paths({});
    MainCamera.rs.angles = {1, 2, 3, 0};
    MainCamera.projection = 77;
    GameViewport.centre_y = 0;
    CamFromPath9(&MainCamera);
    EXPECT_EQ(MainCamera.rs.angles.x + MainCamera.rs.angles.y + MainCamera.rs.angles.z, 6);
    EXPECT_EQ(MainCamera.projection, 77);
    EXPECT_EQ(GameViewport.centre_y, 350);
}

// Modes 1 and 2 on the heroes' scene of camera_fixture.h, with path 1 giving pitch 0 (dw 500, dy 0).
TEST_F(Camera, FramingModesPlaceFromThePathOnTheFirstStep)
{
    hero(0, {-1500, 0, 0});
    hero(1, {1500, 0, 0});
    PathRecord p(1, {0, 7, 0}, 100, {0, 7, 0}, 600);
    paths({&p});
    for (uint16_t mode : {CAM_MODE_FRAME, CAM_MODE_FRAME_LOW}) {
        SCOPED_TRACE(mode);
        cam_init(&MainCamera);
        MainCamera.rs.angles = {9, 77, 5, 0};
        GameViewport.centre_y = 0;
        CameraMode = mode;
        UpdateCamera(1);
        EXPECT_EQ(MainCamera.projection, 512);
        EXPECT_EQ(GameViewport.centre_y, 350);
        EXPECT_EQ(MainCamera.view_x, 32);
        EXPECT_EQ(MainCamera.view_y, 20);
        EXPECT_EQ(MainCamera.distance, 3680);
        if (mode == CAM_MODE_FRAME) {
            EXPECT_EQ(MainCamera.rs.angles.x | MainCamera.rs.angles.y | MainCamera.rs.angles.z, 0);
        } else {
            EXPECT_EQ(MainCamera.rs.angles.x, (int16_t)0xFED0) << "the low angle after the framing";
            EXPECT_EQ(MainCamera.rs.angles.y, 0);
            EXPECT_EQ(MainCamera.rs.angles.z, 0x800);
        }
    }
    // Later steps don't read the path again: mode 1 keeps its pitch and, with nothing moved,
    // its framing.
    CameraMode = CAM_MODE_FRAME;
    UpdateCamera(1);
    PathRecord tilted(1, {0, 0, 0}, 0, {0, 1000, 0}, 1000);
    paths({&tilted});
    UpdateCamera(0);
    EXPECT_EQ(MainCamera.rs.angles.x, 0);
    EXPECT_EQ(MainCamera.distance, 3680);
}

// Mode 7: from path 1's second point (356, -56, 300) to its first (100, 200, 300):
// dx = 356 - 100 = 256, dz = 0, dy = 200 - -56 = 256. Flat: int_sqrt(65536) >> 6 = 256;
// pitch get_angle(256, 256) = 512, heading get_angle(256, 0) = 1024.
// Distance int_sqrt(131072) >> 6: v = 2^21, the steps give x = 5931991, >> 8 = 23171; >> 6 = 362.
TEST_F(Camera, FixedPathModeLooksAlongPathOne)
{
    PathRecord p(1, {100, 200, 300}, 0, {356, -56, 300}, 0);
    paths({&p});
    MainCamera.view_x = 11, MainCamera.view_y = 12;
    MainCamera.rs.angles.z = 33;
    CameraMode = CAM_MODE_PATH;
    UpdateCamera(0);
    EXPECT_EQ(MainCamera.view_x | MainCamera.view_y, 0);
    EXPECT_EQ(MainCamera.distance, 362);
    EXPECT_EQ(MainCamera.rs.angles.x, 512);
    EXPECT_EQ(MainCamera.rs.angles.y, 1024);
    EXPECT_EQ(MainCamera.rs.angles.z, 33) << "the roll is not the path's";
    EXPECT_EQ(MainCamera.position.x, 100);
    EXPECT_EQ(MainCamera.position.y, 200);
    EXPECT_EQ(MainCamera.position.z, 300);
    EXPECT_EQ(MainCamera.projection, 512);
    EXPECT_EQ(GameViewport.centre_y, 350);
}

// The level's set-up that owns a mode's follow, as the level load runs it, with the level's
// hooks and drawing put back afterwards.
void owner_set_up(void (*set_up)())
{
    const LevelSpecsRecord specs = LevelSpecs;
    void (*render)() = RenderHook;
    CameraFollows = CameraFollowsRecord{};
    if (set_up)
        set_up();
    LevelSpecs = specs;
    RenderHook = render;
}

TEST_F(Camera, HookModesCallTheirOwners)
{
    struct Case {
        uint16_t mode;
        void (*set_up)(); // the set-up of the levels that own the follow
        const char *hook;
        int32_t centre_y; // 0: untouched by the mode
    } cases[] = {
        {CAM_MODE_TITLES, TitlesSetUp, "TitlesCameraHook", 240},
        {CAM_MODE_HUB, HUBSetUp, "HubCameraFollow", 0},
        {CAM_MODE_FINAL_BOSS, K7ZSetUp, "K7ZCameraFollow", 350},
        {CAM_MODE_PODIUM, HUBSetUp, "PodiumCamera", 350},
        {CAM_MODE_NONE, nullptr, nullptr, 0},
        {0, nullptr, nullptr, 0},
        {9, nullptr, nullptr, 0},
        // Another mode's set-up gives no follow of these modes: the camera stays.
        {CAM_MODE_TITLES, HUBSetUp, nullptr, 0},
        {CAM_MODE_HUB, TitlesSetUp, nullptr, 0},
        {CAM_MODE_PODIUM, K7ZSetUp, nullptr, 0},
        {CAM_MODE_FINAL_BOSS, nullptr, nullptr, 350},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        owner_set_up(c.set_up);
        Calls.clear();
        GameViewport.centre_y = 0;
        CameraMode = c.mode;
        UpdateCamera(1);
        std::vector<std::string> want = {"UpdateCamera"};
        if (c.hook)
            want.push_back(c.hook);
        EXPECT_EQ(Calls, want);
        EXPECT_EQ(GameViewport.centre_y, c.centre_y);
    }
    CameraFollows = CameraFollowsRecord{};
}

// Mode 4 eases the main camera with CameraEase toward the podium's wanted camera, which
// starts all 0 (the podium's stand-in asks only for projection 512):
// x 100 + (0 - 100 + 1) / 2 = 51, y -100 + (100 + 1) / 2 = -50, z 7 + (-7 + 1) / 2 = 4;
// heading (0 - 4000) & 0xFFF = 96, / 2 = 48 -> 4048; roll by 1: 0; distance 1000 - 1000 / 4;
// projection 320 + (192 + 4) >> 2 = 369.
TEST_F(Camera, PodiumModeEasesTowardTheWantedCamera)
{
    cam_init(&MainCamera);
    MainCamera.position = {100, -100, 7};
    MainCamera.rs.angles = {0, 4000, 300, 0};
    MainCamera.distance = 1000;
    owner_set_up(HUBSetUp);
    CameraMode = CAM_MODE_PODIUM;
    UpdateCamera(1);
    CameraFollows = CameraFollowsRecord{};
    EXPECT_EQ(MainCamera.position.x, 51);
    EXPECT_EQ(MainCamera.position.y, -50);
    EXPECT_EQ(MainCamera.position.z, 4);
    EXPECT_EQ(MainCamera.rs.angles.y, 4048);
    EXPECT_EQ(MainCamera.rs.angles.z, 0);
    EXPECT_EQ(MainCamera.distance, 750);
    EXPECT_EQ(MainCamera.projection, 369);
}

TEST_F(Camera, ShakeMovesUpAndDownWhileTheLevelFlagsAreClear)
{
    CameraMode = CAM_MODE_NONE;
    MainCamera.position.y = 100;
    MainCamera.shake_count = 2;
    MainCamera.shake_amplitude = 10;
    GameInfoState.PauseBits = 0;
    GameInfoState.GameKind = 1; // a battle: the game kind doesn't stop the shake
    GameFrameCount = 7;
    UpdateCamera(0);
    EXPECT_EQ(MainCamera.position.y, 110) << "odd frames move by + amplitude";
    EXPECT_EQ(MainCamera.shake_count, 1);
    GameFrameCount = 8;
    UpdateCamera(0);
    EXPECT_EQ(MainCamera.position.y, 100) << "even frames by - amplitude";
    EXPECT_EQ(MainCamera.shake_count, 0);
    UpdateCamera(0);
    EXPECT_EQ(MainCamera.position.y, 100) << "no steps left";

    MainCamera.shake_count = 2;
    GameInfoState.PauseBits = 1; // paused
    UpdateCamera(0);
    EXPECT_EQ(MainCamera.position.y, 100) << "level flags set: no shake";
    EXPECT_EQ(MainCamera.shake_count, 2);
    GameInfoState.PauseBits = 0;
}

} // namespace

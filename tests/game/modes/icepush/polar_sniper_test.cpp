// The boss fight's sniper rifle and missile and the box-to-sphere test, worked out by hand:
// the test's regions, gaps and pushes over a table of boxes and spheres (turned, scaled, the
// boss level's height band, a missing box); the rifle's fall and bounce, its 150 frames, who
// takes it up and what that does to the camera and the heroes, the crosshair's buttons and
// steps, the shot and the view's return; the missile's flight, its miss by the machine's box or
// by time, its hit on the bear boss's box and the boss beaten by its third hit.
#include <cstring>
#include <vector>

#include "game/camera/camera.h"
#include "game/core/mal.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar_sniper.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/modes/shared/damage_fixture.h"
#include "polar_fixture.h"
#include "render/layer/subobject.h"
#include "tools/testdata/testdata.h"

namespace polartest {

namespace {

// A model in the main heap whose frame 0x2001 holds the boxes given.
struct BoxModel {
    DbaseEntry entry{};
    uint8_t *block = nullptr;
    explicit BoxModel(std::vector<CollisionBox> boxes)
    {
        const int32_t bytes = td_box_model_bytes((int32_t)boxes.size());
        block = (uint8_t *)mal_alloc((uint32_t)bytes, &MainHeap);
        EXPECT_EQ(td_box_model_write(block, bytes, boxes.data(), (int32_t)boxes.size()), bytes);
        entry.model = block;
    }
    ~BoxModel()
    {
        if (block)
            mal_free(block, &MainHeap);
    }
    void show_on(SubObject &sub)
    {
        sub.model = &entry;
        sub.frame = FRAME_SUBMODEL | 1;
    }
};

// A drawable with its one sub-object.
struct Drawable {
    EngineRecord e{};
    SubObject sub{};
    Drawable(int32_t x, int32_t y, int32_t z)
    {
        e.first_sub = &sub;
        e.position = {x, y, z};
    }
};

// x min, bottom, z min, x max, top, z max: 200 wide, 400 deep, from 300 above to the floor.
constexpr CollisionBox Box = {-100, 0, -200, 100, -300, 200, 0};
constexpr CollisionBox Other = {-1, 0, -1, 1, -1, 1, 0};

} // namespace

using PolarBoxSphere = PolarLevel;

TEST_F(PolarBoxSphere, RegionsGapsAndPushes)
{
    BoxModel model({Box, Box});
    struct Case {
        int32_t n;        // the box number
        int16_t level;
        int32_t x, y, z;  // the sphere's centre (radius 256); the box stands at (1000, 0, 0)
        int32_t hit, px, pz; // the result and the sphere's x and z after it
    } cases[] = {
        // Faces: the gap to the face, pushed out to 256 from it.
        {0, 19, 1150, -100, 0, 1, 1356, 0},
        {0, 19, 700, -100, 0, 1, 644, 0},
        {0, 19, 1000, -100, -300, 1, 1000, -456},
        {0, 19, 1000, -100, 250, 1, 1000, 456},
        {0, 19, 1400, -100, 0, 0, 1400, 0},  // 300 off: no contact
        {0, 19, 1356, -100, 0, 0, 1356, 0},  // exactly 256 off
        {0, 19, 1355, -100, 0, 1, 1356, 0},
        // Corners: the distance to the corner (a 30-40-50 triangle), pushed on both axes.
        {0, 19, 1130, -100, -240, 1, 1336, -446},
        {0, 19, 870, -100, 240, 1, 664, 446},
        {0, 19, 870, -100, -240, 1, 664, -446},
        {0, 19, 1130, -100, 240, 1, 1336, 446},
        {0, 19, 1300, -100, 400, 0, 1300, 400}, // 283 from the corner
        // Over the middle of the box: no contact.
        {0, 19, 1000, -100, 0, 0, 1000, 0},
        // Above the top (50 over it), alone or with a side: a contact that pushes nothing in x, z.
        {0, 19, 1000, -350, 0, 1, 1000, 0},
        {0, 19, 1000, -350, -300, 1, 1000, -300},
        {0, 19, 1150, -350, -300, 1, 1150, -300}, // over a corner (21)
        {0, 19, 1150, -350, 0, 0, 1150, 0},       // over an x side alone (17) has no face
        {0, 19, 1000, -700, 0, 0, 1000, 0},
        // Below the floor counts elsewhere...
        {0, 19, 1150, 100, 0, 1, 1356, 0},
        // ...not on the boss level, nor above the top there.
        {0, 22, 1150, 100, 0, 0, 1150, 0},
        {0, 22, 1000, -350, 0, 0, 1000, 0},
        {0, 22, 1150, -100, 0, 1, 1356, 0},
        // Box 1 reports the contact without pushing.
        {1, 19, 1150, -100, 0, 1, 1150, 0},
        {1, 19, 1130, -100, -240, 1, 1130, -240},
    };
    const int16_t kept = GameInfoState.LevelNumber;
    for (const Case &c : cases) {
        GameInfoState.LevelNumber = c.level;
        Drawable box(1000, 0, 0), sphere(c.x, c.y, c.z);
        model.show_on(box.sub);
        EXPECT_EQ(PolarXZBoxToSphere(&box.e, &sphere.e, c.n), c.hit)
            << "box " << c.n << " level " << c.level << " at " << c.x << ", " << c.y << ", " << c.z;
        EXPECT_EQ(sphere.e.position.x, c.px) << c.x << ", " << c.y << ", " << c.z;
        EXPECT_EQ(sphere.e.position.z, c.pz) << c.x << ", " << c.y << ", " << c.z;
        EXPECT_EQ(sphere.e.position.y, c.y);
    }
    GameInfoState.LevelNumber = kept;
}

TEST_F(PolarBoxSphere, TheSphereModelsRadiusTheScalesAndATurn)
{
    BoxModel model({Box});
    // A sphere point (top bits 10) with its fourth word 100, after a box entry that isn't one.
    BoxModel ball({Other, {0, 0, 0, 100, 0, 0, 0x80000000u}});
    struct Case {
        const char *what;
        int32_t sphere_model; // 1: radius 100
        int32_t yaw;
        LongVector scale;     // the box drawable's (scaling on unless 0)
        LongVector sub_scale; // its sub-object's
        int32_t x, z;         // the sphere's centre, the box at the origin
        int32_t hit, px, pz;
    } cases[] = {
        {"radius 100, 50 off", 1, 0, {}, {}, 150, 0, 1, 200, 0},
        {"radius 100, 110 off", 1, 0, {}, {}, 210, 0, 0, 210, 0},
        {"x scaled twice: max x 200", 0, 0, {8192, 4096, 4096}, {}, 250, 0, 1, 456, 0},
        {"scaled twice, then halved by the sub-object: max x 100", 0, 0, {8192, 4096, 4096}, {2048, 4096, 4096}, 250, 0, 1, 356, 0},
        {"z scaled by the sub-object alone: max z 100", 0, 0, {}, {4096, 4096, 2048}, 0, 150, 1, 0, 356},
        // A box turned a quarter: its +x face looks down -z in the world.
        {"a quarter turn", 0, 1024, {}, {}, 0, -150, 1, 0, -356},
        {"a quarter turn, over it", 0, 1024, {}, {}, 150, 0, 0, 150, 0},
    };
    for (const Case &c : cases) {
        Drawable box(0, 0, 0), sphere(c.x, -100, c.z);
        model.show_on(box.sub);
        if (c.sphere_model)
            ball.show_on(sphere.sub);
        box.e.rs.angles.y = (int16_t)c.yaw;
        if (c.scale.x) {
            box.e.rs.scale = c.scale;
            box.e.rs.scale_on = 1;
        }
        if (c.sub_scale.x) {
            box.sub.rs.scale = c.sub_scale;
            box.sub.rs.scale_on = 1;
        }
        EXPECT_EQ(PolarXZBoxToSphere(&box.e, &sphere.e, 0), c.hit) << c.what;
        EXPECT_EQ(sphere.e.position.x, c.px) << c.what;
        EXPECT_EQ(sphere.e.position.z, c.pz) << c.what;
    }
}

TEST_F(PolarBoxSphere, AModelWithoutTheBoxSaysSoAndNeverTouches)
{
    BoxModel model({Box});
    Drawable box(0, 0, 0), sphere(150, -100, 0);
    model.show_on(box.sub);
    struct Case {
        int32_t n;
        uint16_t frame;
    } cases[] = {{1, FRAME_SUBMODEL | 1}, {0, 0}};
    for (const Case &c : cases) {
        box.sub.frame = c.frame;
        testing::internal::CaptureStdout();
        EXPECT_EQ(PolarXZBoxToSphere(&box.e, &sphere.e, c.n), 0);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("No Coll box on subengine in PolarXZBoxToSphere\n"),
                  std::string::npos);
        EXPECT_EQ(sphere.e.position.x, 150);
    }
    // A box entry whose top bits mark it as something else isn't the box either.
    BoxModel marked({{-100, 0, -200, 100, -300, 200, 0x40000000u}});
    marked.show_on(box.sub);
    testing::internal::CaptureStdout();
    EXPECT_EQ(PolarXZBoxToSphere(&box.e, &sphere.e, 0), 0);
    testing::internal::GetCapturedStdout();
}

// Damaged box and sphere models (cut short, bytes changed, random, extreme words): the test
// answers 0 or 1 and reads nothing outside the model (the sanitizer build checks).
TEST_F(PolarBoxSphere, DamagedModelsAnswerWithoutReadingOutside)
{
    const std::vector<CollisionBox> boxes = {Box, Box, {0, 0, 0, 100, 0, 0, 0x80000000u}};
    const int32_t bytes = td_box_model_bytes((int32_t)boxes.size());
    std::vector<uint8_t> good((size_t)bytes);
    ASSERT_EQ(td_box_model_write(good.data(), bytes, boxes.data(), (int32_t)boxes.size()), bytes);
    for (uint32_t seed = 1; seed <= 64; seed++) {
        damagetest::Rng r{seed * 2654435761u};
        const std::vector<uint8_t> bad = damagetest::damage(good, r);
        uint8_t *block = (uint8_t *)mal_alloc((uint32_t)(bad.size() ? bad.size() : 4), &MainHeap);
        ASSERT_NE(block, nullptr);
        std::memcpy(block, bad.data(), bad.size());
        DbaseEntry entry{};
        entry.model = block;
        Drawable box(0, 0, 0), sphere((int32_t)r.below(600) - 300, -100, (int32_t)r.below(600) - 300);
        box.sub.model = sphere.sub.model = &entry;
        box.sub.frame = sphere.sub.frame = FRAME_SUBMODEL | 1;
        testing::internal::CaptureStdout();
        const int32_t got = PolarXZBoxToSphere(&box.e, &sphere.e, (int32_t)r.below(3));
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(got == 0 || got == 1) << "seed " << seed;
        mal_free(block, &MainHeap);
    }
}

TEST(PolarSniperAim, TheButtonsTargets)
{
    struct Case {
        int32_t held, h, v;
    } cases[] = {
        {0, 0, 0},
        {0x80, 196, 0},          // left
        {0x20, -196, 0},         // right
        {0xA0, -196, 0},         // left and right: right is read last
        {0x10, 0, 196},          // up
        {0x40, 0, -196},         // down
        {0x50, 0, -196},         // up and down: down
        {0x90, 196, 196},        // left and up
        {0x8000, 0, 0},          // the fire button steers nothing
    };
    for (const Case &c : cases) {
        int32_t h = 99, v = 99;
        polar_sniper_aim(c.held, &h, &v);
        EXPECT_EQ(h, c.h) << std::hex << c.held;
        EXPECT_EQ(v, c.v) << std::hex << c.held;
    }
}

TEST(PolarSniperAim, AVelocityStepsToItsTargetWithoutPassingIt)
{
    struct Case {
        int32_t velocity, target, next;
    } cases[] = {
        {0, 196, 12}, {190, 196, 196}, {196, 196, 196}, {0, -196, -12}, {-190, -196, -196},
        {100, -196, 88},  // turning round accelerates
        {196, 0, 195},    // at rest it slows by 1
        {-5, 0, -4},      {0, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(polar_sniper_ease(c.velocity, c.target, 12, 1), c.next) << c.velocity << " to " << c.target;
}

// --- The rifle and the missile against a stand-in boss --------------------------------------

namespace {

struct FakeBoss {
    NasObject *machine = nullptr, *bear = nullptr;
    int32_t speed = 4, hit = 0, state = 5;
    std::vector<std::pair<NasObject *, int32_t>> labels;
};
FakeBoss *Boss = nullptr;

int32_t fake_boss(PolarSniperBoss *out)
{
    if (!Boss)
        return 0;
    *out = {Boss->machine, Boss->bear, &Boss->speed, &Boss->hit, &Boss->state,
            [](NasObject *o, int32_t l) { Boss->labels.push_back({o, l}); }};
    return 1;
}

} // namespace

constexpr LongVector Apart[4] = {{-3000, 0, 3000}, {3000, 0, 3000}, {-3000, 0, -3000}, {3000, 0, -3000}};

struct PolarSniper : PolarLevel {
    FakeBoss boss;
    PolarSniper() { level = POLAR_LEVEL_BOSS; }
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Apart);
        boss.machine = CreateNAS(0, -2000, 8192, POLAR_SNOW_MASTER_TYPE, NAS_CREATE_DEFAULT);
        boss.bear = CreateNAS(0, -2000, 8192, POLAR_SNOW_MASTER_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(boss.machine, nullptr);
        ASSERT_NE(boss.bear, nullptr);
        ASSERT_NE(boss.machine->first_engine, nullptr);
        ASSERT_NE(boss.bear->first_engine, nullptr);
        Boss = &boss;
        PolarSniperHooks.boss = fake_boss;
        BossState.health = 20;
        BossState.status = 0;
        polar_hero_ext(3)->meter = 255;
        MainCamera.position = {0, 0, 0};
        MainCamera.distance = 5000;
    }
    void TearDown() override
    {
        PolarSniperHooks.boss = nullptr;
        Boss = nullptr;
        PolarLevel::TearDown();
    }
    NasObject *rifle(int32_t y = -1536)
    {
        NasObject *r = CreateNAS(0, y, 0, POLAR_SNIPER_TYPE, NAS_CREATE_DEFAULT);
        EXPECT_NE(r, nullptr);
        return r;
    }
    static SniperRecord *rec(NasObject *o) { return (SniperRecord *)FindExtension(o, POLAR_SNIPER_EXT_TYPE); }
    static bool alive(NasObject *o, uint32_t type)
    {
        return (o->status & NAS_ALIVE) && o->update == PlotSniper && type == POLAR_SNIPER_TYPE;
    }
    void plot(NasObject *o, int n)
    {
        for (int i = 0; i < n && (o->status & NAS_ALIVE) && o->update == PlotSniper; i++)
            PlotSniper(o);
    }
    // A rifle that has made its first bounce, lying at the centre.
    NasObject *landed()
    {
        NasObject *r = rifle(-64);
        rec(r)->bounces = 1;
        return r;
    }
    static int count_missiles()
    {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += (o->status & NAS_ALIVE) && o->update == PlotSniperMissile;
        return n;
    }
    static void put(int h, int32_t x, int32_t z) { Heroes[h].model_engine->position = {x, 0, z}; }
    // The heroes back apart, idle and still (the boss's stand-ins stay).
    static void reset()
    {
        for (int h = 0; h < 4; h++) {
            Heroes[h].status = 0;
            Heroes[h].model_engine->position = Apart[h];
            SetHeroAction(h, POLAR_ACT_IDLE);
        }
    }
};

TEST_F(PolarSniper, FallsAndBouncesOnTheIce)
{
    NasObject *r = rifle();
    SniperRecord *s = rec(r);
    ASSERT_NE(s, nullptr);
    // Falling from 1536 above with gravity 8: the height after frame n is -1536 + 4n(n - 1),
    // first -31 or more at frame 20 (-16), which bounces it to -16 - 48 = -64 going up at 80.
    plot(r, 19);
    EXPECT_EQ(r->first_engine->position.y, -1536 + 4 * 19 * 18);
    EXPECT_EQ(s->bounces, 0);
    plot(r, 1);
    EXPECT_EQ(r->first_engine->position.y, -64);
    EXPECT_EQ(s->bounces, 1);
    EXPECT_EQ(s->vSpeed, -80);
    EXPECT_EQ(r->first_engine->rs.angles.y, 20 * 64);
    EXPECT_EQ(PolarSniperNas, r);
    EXPECT_EQ(PolarSniperSeen, FrameCount);
    // Its reflection stands under it.
    EXPECT_EQ(s->reflection->position.y, 64 + 64);
}

TEST_F(PolarSniper, NobodyComesAndItVanishesAfter150Frames)
{
    NasObject *r = rifle();
    plot(r, 149);
    ASSERT_TRUE(alive(r, POLAR_SNIPER_TYPE));
    EXPECT_EQ(boss.speed, 4);
    plot(r, 1);
    EXPECT_FALSE(alive(r, POLAR_SNIPER_TYPE));
    EXPECT_EQ(boss.speed, 12);
    EXPECT_EQ(PolarSniperNas, nullptr);
}

TEST_F(PolarSniper, WithoutTheBossNothingHappens)
{
    NasObject *r = rifle();
    PolarSniperHooks.boss = nullptr;
    plot(r, 200);
    EXPECT_TRUE(alive(r, POLAR_SNIPER_TYPE));
    EXPECT_EQ(rec(r)->lying, 0);
    EXPECT_EQ(r->first_engine->position.y, -1536);
}

TEST_F(PolarSniper, WhoTakesItUp)
{
    struct Case {
        const char *what;
        int32_t h0x, h0z, h1x, h1z;
        int32_t bounces;
        int32_t shooter; // -1 nobody
    } cases[] = {
        {"hero 0 at 383", 383, 0, 3000, 3000, 1, 0},
        {"hero 0 at 384", 384, 0, 3000, 3000, 1, -1},
        {"hero 1 alone near", 3000, 3000, 0, -200, 1, 1},
        {"both near: hero 0", 100, 0, 0, 100, 1, 0},
        {"before the first bounce", 100, 0, 0, 100, 0, -1},
        {"hero 2 near is no one", 3000, 3000, 3000, -3000, 1, -1},
    };
    for (const Case &c : cases) {
        reset();
        put(0, c.h0x, c.h0z);
        put(1, c.h1x, c.h1z);
        put(2, 50, 50);
        NasObject *r = rifle(-64);
        SniperRecord *s = rec(r);
        s->bounces = c.bounces;
        s->vSpeed = 0;
        PlotSniper(r);
        EXPECT_EQ(s->state, c.shooter < 0 ? SNIPER_LYING : SNIPER_AIMING) << c.what;
        if (c.shooter >= 0) {
            EXPECT_EQ(s->shooter, c.shooter) << c.what;
        }
        KillNAS(r);
    }
}

TEST_F(PolarSniper, TakingItUpLooksThroughTheBinocularsAndHoldsTheHeroes)
{
    GameInfoState.Teams = 0;
    Heroes[1].status |= HERO_OUT;
    put(0, 100, 0);
    NasObject *r = landed();
    SniperRecord *s = rec(r);
    MainCamera.position = {300, 0, 40};
    CameraMode = 1;
    PlotSniper(r);
    ASSERT_EQ(s->state, SNIPER_AIMING);
    // The camera looks at the point 256 below the boss machine (0, -2000, 8192): from 6784 in
    // front of it, so that the crosshair lies at the boss's depth and a missile from the aim
    // end (768 in front of the eye) reaches it in 24 frames.
    EXPECT_EQ(MainCamera.position.x, 0);
    EXPECT_EQ(MainCamera.position.y, -2000 + 256);
    EXPECT_EQ(MainCamera.position.z, 8192);
    EXPECT_EQ(MainCamera.distance, 6784);
    EXPECT_EQ(s->savedDistance, 5000);
    EXPECT_EQ(MainCamera.view_x, 220);
    EXPECT_EQ(MainCamera.view_y, 0);
    EXPECT_EQ(CameraMode, 0);
    EXPECT_EQ(s->aimX, -1500);
    EXPECT_EQ(s->aimY, 1024);
    EXPECT_FALSE(r->first_engine->flags & ENG_VISIBLE);
    for (EngineRecord *d : {s->view, s->crosshair}) {
        EXPECT_TRUE(d->flags & ENG_VISIBLE);
        EXPECT_EQ(d->position.x, 0);
        EXPECT_EQ(d->position.y, -1744 - 1536);
        EXPECT_EQ(d->position.z, 8192);
    }
    EXPECT_EQ(s->view->render, render_binoculars);
    EXPECT_EQ(Heroes[0].action, POLAR_ACT_WEIGHT);
    EXPECT_EQ(Heroes[1].action, POLAR_ACT_IDLE) << "hero 1 plays no part without teams";
}

TEST_F(PolarSniper, TheCrosshairFollowsTheHeldButtons)
{
    put(0, 100, 0);
    NasObject *r = landed();
    SniperRecord *s = rec(r);
    PlotSniper(r);
    ASSERT_EQ(s->state, SNIPER_AIMING);
    const int32_t ly = MainCamera.position.y;
    // Left three frames: 12, 24, 36 taken off aim x; then let go: 35.
    Pads[0].game_held = 0x80;
    plot(r, 3);
    EXPECT_EQ(s->hVelocity, 36);
    EXPECT_EQ(s->aimX, -1500 - 72);
    EXPECT_EQ(s->crosshair->position.x, -1572);
    EXPECT_EQ(s->crosshair->position.y, 1024 + ly - 1536);
    Pads[0].game_held = 0;
    plot(r, 1);
    EXPECT_EQ(s->hVelocity, 35);
    EXPECT_EQ(s->aimX, -1572 - 35);
    // Up two frames: aim y 1024 - 12 - 24.
    Pads[0].game_held = 0x10;
    plot(r, 2);
    EXPECT_EQ(s->aimY, 1024 - 36);
    EXPECT_EQ(s->held, 6);
}

TEST_F(PolarSniper, OneShotThenTheViewComesBack)
{
    struct Case {
        int32_t fire_after; // aiming frames before the one with the press; -1 never
        int32_t frames;     // aiming frames the rifle lasts
    } cases[] = {{10, 11 + 60}, {-1, 270}};
    for (const Case &c : cases) {
        reset();
        put(0, 100, 0);
        boss.speed = 4;
        MainCamera.position = {500, 0, 300};
        MainCamera.distance = 5000;
        NasObject *r = landed();
        PlotSniper(r);
        ASSERT_EQ(rec(r)->state, SNIPER_AIMING);
        int frames = 0;
        int missiles = 0;
        while ((r->status & NAS_ALIVE) && r->update == PlotSniper && frames < 400) {
            Pads[0].game_pressed = frames == c.fire_after ? 0x8000 : 0;
            PlotSniper(r);
            frames++;
            if (frames == c.fire_after + 1)
                missiles = count_missiles();
        }
        EXPECT_EQ(frames, c.frames) << c.fire_after;
        EXPECT_EQ(missiles, c.fire_after >= 0 ? 1 : 0);
        EXPECT_EQ(MainCamera.distance, 5000);
        EXPECT_EQ(MainCamera.position.x, 0);
        EXPECT_EQ(MainCamera.position.z, 0);
        EXPECT_EQ(CameraMode, 1);
        EXPECT_EQ(Heroes[0].action, POLAR_ACT_IDLE);
        EXPECT_EQ(boss.speed, 12);
    }
}

// The missile flies 256 a frame along +z from its aim end at z -3000 (its aim start lies at
// z 0, the same height), so after k moves it is at z -3000 + 256 k.
constexpr CollisionBox BearBox = {-100, 300, -100, 100, -300, 100, 0};
constexpr CollisionBox Long = {-100, 300, -20000, 100, -300, 20000, 0};
struct PolarSniperMissile : PolarSniper {
    NasObject *missile()
    {
        NasObject *m = CreateNAS(0, -1000, -3000, POLAR_SNIPER_MISSILE_TYPE, NAS_CREATE_DEFAULT);
        EXPECT_NE(m, nullptr);
        auto *r = (SniperMissileRecord *)FindExtension(m, POLAR_SNIPER_EXT_TYPE);
        r->aimStart = {0, -1000, 0};
        r->aimEnd = {0, -1000, -3000};
        return m;
    }
    // Frames until it ends (its first frame counted), at most 100.
    static int run(NasObject *m)
    {
        int n = 0;
        while ((m->status & NAS_ALIVE) && m->update == PlotSniperMissile && n < 100) {
            PlotSniperMissile(m);
            n++;
        }
        return n;
    }
    void away(NasObject *o) { o->first_engine->position = {0, -1000, 90000}; }
    void bear_at(int32_t z, BoxModel &model)
    {
        boss.bear->first_engine->position = {0, -1000, z};
        model.show_on(*boss.bear->first_engine->first_sub);
    }
    bool labelled(NasObject *o, int32_t l) const
    {
        for (const auto &p : boss.labels)
            if (p.first == o && p.second == l)
                return true;
        return false;
    }
};

TEST_F(PolarSniperMissile, FliesFromItsAimEndAndMissesAfter60Frames)
{
    away(boss.machine);
    away(boss.bear);
    NasObject *m = missile();
    PlotSniperMissile(m);
    EXPECT_EQ(m->first_engine->rs.angles.y, 2048);
    EXPECT_EQ(m->first_engine->position.z, -3000);
    PlotSniperMissile(m);
    EXPECT_EQ(m->first_engine->position.z, -3000 + 256);
    EXPECT_EQ(m->first_engine->position.x, 0);
    EXPECT_EQ(m->first_engine->position.y, -1000);
    testing::internal::CaptureStdout(); // the stand-ins' models have no boxes: said each frame
    EXPECT_EQ(2 + run(m), 1 + 60) << "the first frame aims, the 60th move misses";
    EXPECT_NE(testing::internal::GetCapturedStdout().find("No Coll box"), std::string::npos);
    EXPECT_EQ(BossState.health, 20);
    EXPECT_EQ(boss.speed, 12);
    EXPECT_TRUE(labelled(boss.bear, 8));
}

TEST_F(PolarSniperMissile, HitsTheBearBossBox)
{
    BoxModel boxes({Other, BearBox});
    struct Case {
        int16_t health;
        int32_t left, beaten;
    } cases[] = {{20, 13, 0}, {8, 1, 0}, {7, 0, 1}, {3, 0, 1}};
    for (const Case &c : cases) {
        away(boss.machine);
        bear_at(-2000, boxes);
        boss.labels.clear();
        boss.hit = 0;
        boss.state = 5;
        boss.speed = 4;
        BossState.health = c.health;
        BossState.status = 0;
        polar_hero_ext(3)->meter = 255;
        NasObject *m = missile();
        // Box 1 spans z -2100..-1900: the third move puts the centre 132 short of it.
        EXPECT_EQ(run(m), 1 + 3) << c.health;
        EXPECT_EQ(BossState.health, c.left);
        EXPECT_EQ(polar_hero_ext(3)->meter, 255 - 85);
        EXPECT_EQ(boss.hit, 1);
        EXPECT_EQ(boss.speed, 12);
        EXPECT_TRUE(labelled(boss.bear, 3));
        EXPECT_TRUE(labelled(boss.machine, 9));
        EXPECT_EQ(labelled(boss.bear, 5), c.beaten == 1);
        EXPECT_EQ((BossState.status & 0x8000) != 0, c.beaten == 1);
        EXPECT_EQ(boss.state, c.beaten ? POLAR_BOSS_BEATEN : 5);
        if (c.beaten) {
            EXPECT_EQ(boss.bear->first_engine->first_sub->fixed_depth, 568);
        }
    }
}

TEST_F(PolarSniperMissile, TheMachinesBoxComesFirstAndTheBoxsMiddleIsNoHit)
{
    BoxModel boxes({Other, BearBox}), big({Long, Long});
    // The machine's box 0 where the bear boss's box 1 is: a miss.
    bear_at(-2000, boxes);
    boss.machine->first_engine->position = {0, -1000, -2000};
    BoxModel machine_box({{-100, 300, -100, 100, -300, 100, 0}});
    machine_box.show_on(*boss.machine->first_engine->first_sub);
    NasObject *m = missile();
    EXPECT_EQ(run(m), 1 + 3);
    EXPECT_EQ(BossState.health, 20);
    EXPECT_EQ(boss.hit, 0);
    EXPECT_TRUE(labelled(boss.bear, 8));
    // A box round the whole flight: always over its middle, never a hit; it misses by time.
    away(boss.machine);
    boss.machine->first_engine->first_sub->frame = 0;
    bear_at(0, big);
    boss.labels.clear();
    testing::internal::CaptureStdout();
    m = missile();
    EXPECT_EQ(run(m), 1 + 60);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(BossState.health, 20);
    EXPECT_FALSE(labelled(boss.bear, 3));
}

} // namespace polartest

// The floe creatures on the test arena of level 18: when the walrus may come up (never while
// the transmuter holds a hero or fires, nor without one, nor once the round is over), its
// whole round trip (the fish, the leap, the look round, the slide off the far edge, the dive)
// on alternate sides, its weight in the floe's tilt, the fish settling on the ice, and a bear
// knocked flying that trails smoke until it lands.
#include <string>

#include "game/objects/naslist.h"
#include "polar_fixture.h"
#include "render/layer/subobject.h"

namespace polartest {

constexpr LongVector Apart[4] = {{-800, 0, -800}, {800, 0, -800}, {-800, 0, 800}, {800, 0, 800}};

struct PolarWalrus : PolarLevel {
    NasObject *machine = nullptr;
    NasObject *walrus = nullptr;
    PolarWalrus() { level = POLAR_LEVEL_TILT; }
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Apart);
        machine = CreateNAS(0, -900, 0, POLAR_TRANSMUTER_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(machine, nullptr);
        WalrusState = 576;
        PolarBeamTimer = 0;
        walrus = CreateNAS(0, 0, 0, POLAR_WALRUS_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(walrus, nullptr);
        ASSERT_NE(polar_walrus(), nullptr);
    }
    static int count(NasFn update)
    {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->update == update;
        return n;
    }
    static int alive(NasObject *o)
    {
        for (NasObject *p = NASActiveHead; p; p = p->active_next)
            if (p == o)
                return 1;
        return 0;
    }
    static int on_camera(NasObject *o)
    {
        for (NasObject *p = HeadOfCameras; p; p = p->camera_next)
            if (p == o)
                return 1;
        return 0;
    }
};

TEST_F(PolarWalrus, ItStartsHiddenInTheWaterAtTheRim)
{
    WalrusRecord *w = polar_walrus();
    EngineRecord *e = walrus->first_engine;
    EXPECT_EQ(w->state, WALRUS_WAITING);
    EXPECT_GE(w->timer, 270);
    EXPECT_LE(w->timer, 480); // 270 + 30 x 7
    EXPECT_EQ(w->timer % 30, 0);
    // Angle 576 (50.6 degrees) at 3100: 3100 sin, 3100 cos.
    EXPECT_NEAR(e->position.x, 2396, 3);
    EXPECT_NEAR(e->position.z, 1967, 3);
    EXPECT_EQ(e->position.y, 1024);
    EXPECT_EQ(e->rs.angles.y, 576);
    EXPECT_EQ(e->rs.scale.x, 8000);
    EXPECT_EQ(e->flags & ENG_VISIBLE, 0u);
    EXPECT_EQ(walrus_on_floe(walrus), 0);
    EXPECT_EQ(PolarBears, walrus);
    EXPECT_EQ(PolarProximity, walrus);
    const HeroMotion *body = (const HeroMotion *)FindExtension(walrus, POLAR_PUSH_EXT_TYPE);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 1024);
}

TEST_F(PolarWalrus, ItComesUpOnlyWhileTheTransmuterRoamsFree)
{
    struct Case {
        const char *what;
        int owner, beam_state, victim, clock;
        int up;
    } cases[] = {
        {"roaming, holding nobody", 1, BEAM_ROAMING, -1, 0, 1},
        {"firing", 1, BEAM_FIRING, -1, 0, 0},
        {"holding hero 2", 1, BEAM_ROAMING, 2, 0, 0},
        {"the round is over", 1, BEAM_ROAMING, -1, 1, 0},
        {"no transmuter on the level", 0, BEAM_ROAMING, -1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WalrusRecord *w = polar_walrus();
        BeamRecord *b = polar_beam_record();
        ASSERT_NE(b, nullptr);
        b->state = c.beam_state;
        b->victim = c.victim;
        NasObject *owner = PolarBeamOwner;
        if (!c.owner)
            PolarBeamOwner = nullptr;
        PolarClock = c.clock;
        PolarBeamTimer = 0;
        w->state = WALRUS_WAITING;
        w->timer = 1;
        const int fish = count(PlotWalrusFish);
        PlotPolarWalrus(walrus);
        EXPECT_EQ(w->state, c.up ? WALRUS_FISH : WALRUS_WAITING);
        EXPECT_EQ(PolarBeamTimer, c.up);
        EXPECT_EQ(count(PlotWalrusFish) - fish, c.up);
        if (c.up) {
            EXPECT_EQ(w->timer, 90);
        }
        PolarBeamOwner = owner;
        PolarClock = 0;
        if (w->fish)
            KillNAS(w->fish);
        w->fish = nullptr;
    }
}

TEST_F(PolarWalrus, ItsRoundTripComesUpOnAlternateSides)
{
    WalrusRecord *w = polar_walrus();
    EngineRecord *e = walrus->first_engine;
    const int32_t sides[3] = {576, 2624, 576};
    for (int trip = 0; trip < 2; trip++) {
        SCOPED_TRACE("trip " + std::to_string(trip));
        EXPECT_EQ(WalrusState, sides[trip]);
        w->timer = 1;
        // The frames spent in each state, in the order they come.
        struct Span {
            int32_t state, frames;
        } spans[10] = {};
        int n = 0, floe_ok = 1, beam_held = 1;
        spans[0] = {w->state, 0};
        for (int f = 0; f < 3000 && !(n > 0 && w->state == WALRUS_WAITING); f++) {
            PlotPolarWalrus(walrus);
            if (w->fish)
                PlotWalrusFish(w->fish);
            spans[n].frames++;
            if (w->state != spans[n].state && n < 9)
                spans[++n] = {w->state, 0};
            const int on = w->state == WALRUS_ON_FLOE || w->state == WALRUS_SLIDING || w->state == WALRUS_DIVING;
            if (on && spans[n].frames > 0)
                floe_ok &= walrus_on_floe(walrus) == 1;
            if (w->state != WALRUS_WAITING && w->state != WALRUS_GONE)
                beam_held &= PolarBeamTimer == 1;
        }
        ASSERT_EQ(n, 8);
        const int32_t order[9] = {WALRUS_WAITING, WALRUS_FISH,    WALRUS_LEAPING, WALRUS_FLYING, WALRUS_ON_FLOE,
                                  WALRUS_SLIDING, WALRUS_DIVING, WALRUS_GONE,    WALRUS_WAITING};
        for (int k = 0; k < 9; k++)
            EXPECT_EQ(spans[k].state, order[k]) << "span " << k;
        // The fish's 90 frames, the leap's 24 to its take-off frame, 27 frames of arc (1100 at
        // 40 a frame) in all, so 3 in the air; the look round's 60.
        EXPECT_EQ(spans[1].frames, 90);
        EXPECT_EQ(spans[2].frames, 24);
        EXPECT_EQ(spans[3].frames, 3);
        EXPECT_EQ(spans[4].frames, 60);
        EXPECT_GT(spans[5].frames, 30); // the slide from 2000 out past the edge (2304) and 128 more
        EXPECT_EQ(spans[6].frames, 24);
        EXPECT_EQ(spans[7].frames, 1);
        EXPECT_TRUE(floe_ok);
        EXPECT_TRUE(beam_held);
        EXPECT_EQ(PolarBeamTimer, 0);
        EXPECT_EQ(walrus_on_floe(walrus), 0);
        EXPECT_EQ(w->fish, nullptr);
        EXPECT_EQ(count(PlotWalrusFish), 0);
        EXPECT_EQ(WalrusState, sides[trip + 1]);
        // Back in the water at the rim of the other side, hidden, facing away from the centre.
        EXPECT_EQ(e->position.y, 1024);
        EXPECT_NEAR(e->position.x, sides[trip + 1] == 576 ? 2396 : -2396, 3);
        EXPECT_NEAR(e->position.z, sides[trip + 1] == 576 ? 1967 : -1967, 3);
        EXPECT_EQ(e->rs.angles.y, sides[trip + 1]);
        EXPECT_EQ(e->flags & ENG_VISIBLE, 0u);
        EXPECT_FALSE(on_camera(walrus));
    }
}

TEST_F(PolarWalrus, OnTheFloeItWeighsInTheTilt)
{
    // The heroes stand at the centre: they weigh nothing in the tilt, which comes from the
    // walrus alone, at x 1024 on the floe: ((1024 x 1024) >> 8) / 5 = 819 across,
    // a quarter of the way to 819 / 15 = 54 the first frame: 14 (the step -54 >> 2 = -14).
    const LongVector centre[4] = {};
    place(centre); // the arena made bare again: the walrus too
    EXPECT_EQ(polar_walrus(), nullptr);
    walrus = CreateNAS(0, 0, 0, POLAR_WALRUS_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(walrus, nullptr);
    WalrusRecord *w = polar_walrus();
    struct Case {
        int32_t state;
        int32_t tilt_z;
    } cases[] = {
        {WALRUS_WAITING, 0}, {WALRUS_FISH, 0},     {WALRUS_LEAPING, 0}, {WALRUS_FLYING, 0},
        {WALRUS_ON_FLOE, 14}, {WALRUS_SLIDING, 14}, {WALRUS_DIVING, 14}, {WALRUS_GONE, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        w->state = c.state;
        walrus->first_engine->position = {1024, 0, 0};
        PolarTiltX = PolarTiltZ = 0;
        PolarUpdateScene();
        EXPECT_EQ(PolarTiltZ, c.tilt_z);
        EXPECT_EQ(PolarTiltX, 0);
    }
}

TEST_F(PolarWalrus, TheFishLandsAndSettles)
{
    NasObject *fish = CreateNAS(0, 0, 0, POLAR_FISH_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(fish, nullptr);
    FishRecord *f = (FishRecord *)FindExtension(fish, POLAR_EFFECT_EXT_TYPE);
    ASSERT_NE(f, nullptr);
    EngineRecord *e = fish->first_engine;
    EXPECT_NEAR(e->position.x, 2396, 3);
    EXPECT_EQ(e->position.y, 1024);
    EXPECT_EQ(e->rs.scale.x, 8000);
    int landed = 0;
    for (int k = 1; k <= 40 && !landed; k++) {
        PlotWalrusFish(fish);
        if (f->state == 2)
            landed = k;
    }
    // 1100 from the rim to its landing point at 40 a frame: 27 frames.
    EXPECT_EQ(landed, 27);
    EXPECT_EQ(e->position.y, 0);
    // 27 turns of 256 of pitch: 6912, 2816 of a turn.
    EXPECT_EQ(e->rs.angles.x, 2816);
    const int32_t vx = f->vx;
    EXPECT_LT(vx, 0); // on toward the centre
    PlotWalrusFish(fish);
    EXPECT_EQ(f->vx, vx + 1);
    EXPECT_EQ(f->spin, 64);
    EXPECT_EQ(e->rs.angles.x, 1536); // (2816 + 256) / 2
    for (int k = 0; k < 60; k++)
        PlotWalrusFish(fish);
    EXPECT_EQ(f->vx, 0);
    EXPECT_EQ(f->vz, 0);
    EXPECT_EQ(f->spin, 0);
    EXPECT_EQ(e->rs.angles.x, 256);
}

TEST_F(PolarWalrus, ABearKnockedFlyingTrailsSmokeUntilItLands)
{
    // 2000 across at 50 a frame: 40 frames; the rise -(20 x 2) + 256 / 40 = -34, and with
    // gravity 2 the bear comes down to 256 on its 42nd frame.
    NasObject *bear = polar_bear_death({0, 0, 0}, {2000, 256, 0}, 0x4001);
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->first_engine->first_sub->frame, 0x4001);
    EXPECT_TRUE(on_camera(bear));
    const int smoke = count(PlotSmokeTrail);
    int frames = 0, puffs_by_5 = -1, camera_31 = -1;
    while (alive(bear) && frames < 100) {
        PlotBearDeath(bear);
        frames++;
        if (frames == 4) {
            EXPECT_EQ(count(PlotSmokeTrail), smoke);
        }
        if (frames == 5)
            puffs_by_5 = count(PlotSmokeTrail) - smoke;
        if (frames == 30) {
            EXPECT_TRUE(on_camera(bear));
        }
        if (frames == 31)
            camera_31 = on_camera(bear);
    }
    EXPECT_EQ(frames, 42);
    EXPECT_EQ(puffs_by_5, 1);
    EXPECT_EQ(camera_31, 0);
    EXPECT_GE(count(PlotSmokeTrail) - smoke, 5); // one every 1 to 7 frames after
}

} // namespace polartest

namespace polartest {

// A hero bumping into the walrus on the floe: its box (400 by 768 round the walrus, a margin
// of 256) pushes the hero out and the two trade momentum by their masses (256 and 1024).
TEST_F(PolarWalrus, HeroesBumpIntoTheWalrusOnTheFloe)
{
    struct Case {
        const char *what;
        int32_t on_floe;
        int32_t hero_z;             // the hero on the walrus's z axis, gliding at +40 toward it
        int32_t touched, z_after, vz_after, body_vz;
    } cases[] = {
        // 116 past the box's end at -384: pushed out to 256; (256 x 40 x 256 - 40 x 256 x 1024)
        // / 1280 = -6144, so -24 for the hero and 16 for the walrus.
        {"on the floe, within the margin", 1, -500, 1, -640, -24, 16},
        {"on the floe, beyond the margin", 1, -700, 0, -700, 40, 0},
        {"in the water", 0, -500, 0, -500, 40, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        place(Apart);
        walrus = CreateNAS(0, 0, 0, POLAR_WALRUS_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(walrus, nullptr);
        EngineRecord *e = walrus->first_engine;
        e->position = {0, 0, 0};
        e->rs.angles.y = 0;
        walrus_on_floe(walrus) = c.on_floe;
        HeroMotion *body = (HeroMotion *)FindExtension(walrus, POLAR_PUSH_EXT_TYPE);
        ASSERT_NE(body, nullptr);
        HeroSlot &h = Heroes[0];
        h.model_engine->position = {0, 0, c.hero_z};
        h.motion->x_velocity = 0;
        h.motion->z_velocity = 40;
        EXPECT_EQ(PolarHeroCollisions(0), c.touched);
        EXPECT_EQ(h.model_engine->position.z, c.z_after);
        EXPECT_EQ(h.motion->z_velocity, c.vz_after);
        EXPECT_EQ(body->z_velocity, c.body_vz);
        EXPECT_EQ(h.motion->x_velocity, 0);
    }
}

} // namespace polartest

namespace polartest {

// Level 18: a hero that goes in within the wide margin (300) of a body on the bear list (the
// walrus's box, 400 by 768) can't climb back: its fall is over at once and it is out the next
// frame, pushed out to the margin. Beyond the margin, or on another level, it falls slowly.
TEST_F(PolarWalrus, AFallInsideTheWalrussWideMarginHasNoClimbingBack)
{
    struct Case {
        const char *what;
        int16_t level;
        int32_t gap; // from the walrus's box end (z 384 past its centre) to the hero
        int32_t out, z_after;
    } cases[] = {
        {"216 off the box", POLAR_LEVEL_TILT, 216, 1, 684},
        {"299 off the box", POLAR_LEVEL_TILT, 299, 1, 684},
        {"300 off the box", POLAR_LEVEL_TILT, 300, 0, 684},
        {"216 off the box on level 19", POLAR_LEVEL_PANIC, 216, 0, 600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        place(Apart);
        GameInfoState.LevelNumber = c.level;
        walrus = CreateNAS(0, 0, 0, POLAR_WALRUS_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(walrus, nullptr);
        EngineRecord *e = walrus->first_engine;
        e->position = {2362, 0, 0};
        e->rs.angles.y = 0;
        HeroSlot &h = Heroes[0];
        h.model_engine->position = {2362, 0, 384 + c.gap};
        h.motion->x_velocity = 30;
        ASSERT_EQ(TestPolarHeroMelted(0), 0);
        ASSERT_EQ(h.action, POLAR_ACT_OFF_ICE);
        EXPECT_EQ(h.model_engine->position.z, c.z_after);
        frame(0);
        EXPECT_EQ((h.status & HERO_OUT) != 0, c.out == 1);
        GameInfoState.LevelNumber = POLAR_LEVEL_TILT;
    }
}

} // namespace polartest

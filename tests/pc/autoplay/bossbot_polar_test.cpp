// The boss-fight bot on the ice-push boss level (22), on the test floe (contour 0 the square
// holding |x| and |z| up to 2432; stage A cuts away x up to -256 with z from 256, stage B
// keeps z below 256, stage C x from 256): the floe's centre by stage, the edge test,
// the sideways dodge of a missile or a bear, the rifle's sight, the guard point and the order in
// which the bot weighs a bear about to fire.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/icepush/polar_fixture.h"
#include "game/modes/icepush/polar_boss.h"
#include "game/objects/naslist.h"
#include "pc/autoplay/bossbot_state.h"
#include "pc/autoplay/bossbot_local.h"
#include "pc/autoplay/bossbot_polar.h"
#include "render/layer/subobject.h"

namespace polartest {
namespace {

constexpr LongVector Apart[4] = {{-800, 0, -800}, {800, 0, -800}, {-800, 0, 800}, {800, 0, 800}};

struct PolarBot : PolarLevel {
    SubObject floe{};
    PolarBot() { level = POLAR_LEVEL_BOSS; }
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Apart);
        PolarBears = nullptr;
        polarbossnas = nullptr;
        HulkrimNas = nullptr;
        for (NasObject *&m : PolarMissiles)
            m = nullptr;
        PolarSniperNas = nullptr;
        floe.frame = POLAR_STAGE_WHOLE;
        floe.flags = SUB_VISIBLE;
        bossmapsub = &floe;
        GameInfoState.Teams = 0;
        BearBot = {};
        BotTicks = 0;
    }
    void TearDown() override
    {
        bossmapsub = nullptr;
        PolarLevel::TearDown();
    }
    static EngineRecord engine(int32_t x, int32_t z, int32_t yaw = 0)
    {
        EngineRecord e{};
        e.position = {x, 0, z};
        e.rs.angles.y = (int16_t)yaw;
        return e;
    }
};

// Objects travel against their yaw: 2048 toward +z, 3072 toward +x, 0 toward -z, 1024 toward -x.
constexpr int32_t TO_PLUS_Z = 2048, TO_PLUS_X = 3072, TO_MINUS_Z = 0;

TEST_F(PolarBot, TheFloesCentreFollowsItsStage)
{
    // The grid's points on the ice, x and z from -3584 to 3328 by 256: the whole floe's 19 x 19
    // are symmetric; stage A takes 9 x 9 of them (x from -2304 to -256, z from 256 to 2304),
    // whose sixteenths sum to 6480 less and 6480 more, leaving 280: 6480 / 280 is 23; stage B
    // keeps the 10 rows of z up to 0, sixteenths -720 a column over 10, -72; stage C the 13 x 28
    // points of x from 256 (sixteenths 16 to 208, 112 on average; z's -224 to 208, -8).
    struct Case {
        int32_t stage, x, z;
    } cases[] = {{POLAR_STAGE_WHOLE, 0, 0}, {POLAR_STAGE_A, 368, -368}, {POLAR_STAGE_B, 0, -1152},
                 {POLAR_STAGE_C, 1792, -128}, {0x2000, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        floe.frame = (uint16_t)c.stage;
        BearBot.mid_x = BearBot.mid_z = 77;
        BearBot.map_seen = 0;
        polar_bot_floe_centre();
        EXPECT_EQ(BearBot.mid_x, c.x);
        EXPECT_EQ(BearBot.mid_z, c.z);
        EXPECT_EQ(BearBot.map_seen, c.stage);
    }
    BearBot.mid_x = 5;
    polar_bot_floe_centre();
    EXPECT_EQ(BearBot.mid_x, 5) << "the same stage keeps its centre";
}

TEST_F(PolarBot, NearTheEdgeIsWithin640OfTheWater)
{
    struct Case {
        int32_t stage, x, z, near;
    } cases[] = {
        {POLAR_STAGE_WHOLE, 0, 0, 0},       {POLAR_STAGE_WHOLE, 1792, 0, 0},   {POLAR_STAGE_WHOLE, 1793, 0, 1},
        {POLAR_STAGE_WHOLE, -1792, 0, 0},   {POLAR_STAGE_WHOLE, 0, -1793, 1},  {POLAR_STAGE_WHOLE, 1792, 1792, 0},
        {POLAR_STAGE_C, 896, 0, 0},         {POLAR_STAGE_C, 895, 0, 1},        {POLAR_STAGE_C, 3000, -3000, 0},
        {POLAR_STAGE_A, -900, -385, 0},     {POLAR_STAGE_A, -900, -384, 1},    // the cut-away quarter 640 up
        {POLAR_STAGE_A, 1000, 1000, 0},     {POLAR_STAGE_A, 1968, 0, 1},       // the outer water
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " at " + std::to_string(c.x) + "," + std::to_string(c.z));
        floe.frame = (uint16_t)c.stage;
        EXPECT_EQ(near_edge(c.x, c.z), c.near);
    }
}

TEST_F(PolarBot, TheDodgeStepsSidewaysOutOfTheWay)
{
    // Side +1 is the travel turned a quarter so that +z travel steps toward +x.
    struct Case {
        const char *what;
        int32_t hero_x, hero_z, obj_x, obj_z, yaw;
        int32_t mid_x, side_before;
        int32_t buttons, side_after;
    } cases[] = {
        {"ahead, centre to +x", 0, 0, 0, -1000, TO_PLUS_Z, 1000, 0, BOT_RIGHT, 1},
        {"ahead, centre to -x", 0, 0, 0, -1000, TO_PLUS_Z, -1000, 0, BOT_LEFT, -1},
        {"centre straight on: side +1", 0, 0, 0, -1000, TO_PLUS_Z, 0, 0, BOT_RIGHT, 1},
        {"the side kept", 0, 0, 0, -1000, TO_PLUS_Z, 1000, -1, BOT_LEFT, -1},
        {"the kept side is water", 1900, 0, 1900, -1000, TO_PLUS_Z, 1000, 1, BOT_LEFT, -1},
        {"toward the centre is water", 1900, 0, 1900, -1000, TO_PLUS_Z, 3000, 0, BOT_LEFT, -1},
        {"travel along +x", 0, 0, -1000, 0, TO_PLUS_X, 0, 0, BOT_DOWN, 1},
        {"travel along -z", 0, 0, 0, 1000, TO_MINUS_Z, 0, 0, BOT_LEFT, 1},
        {"diagonal", 0, 0, -1000, -1000, TO_PLUS_Z + 512, 0, 0, BOT_RIGHT | BOT_DOWN, 1},
        {"512 aside is in the way", 512, 0, 0, -1000, TO_PLUS_Z, 1000, 0, BOT_RIGHT, 1},
        {"513 aside is not", 513, 0, 0, -1000, TO_PLUS_Z, 1000, 0, 0, 7},
        {"256 behind is in the way", 0, 0, 0, 256, TO_PLUS_Z, 1000, 0, BOT_RIGHT, 1},
        {"257 behind is not", 0, 0, 0, 257, TO_PLUS_Z, 1000, 0, 0, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const EngineRecord hero = engine(c.hero_x, c.hero_z), obj = engine(c.obj_x, c.obj_z, c.yaw);
        BearBot.mid_x = c.mid_x;
        BearBot.mid_z = 0;
        BearBot.side = c.side_before == 0 && c.side_after == 7 ? 7 : c.side_before;
        EXPECT_EQ(bear_dodge(&hero, &obj), c.buttons);
        EXPECT_EQ(BearBot.side, c.side_after);
    }
}

TEST_F(PolarBot, TheSightLeadsTheBossBy24Frames)
{
    struct Case {
        int32_t aim_x, aim_y, moved, sight_x, sight_y;
        uint32_t tick;
        int32_t buttons;
    } cases[] = {
        {0, 0, 0, 0, 0, 2, BOT_SQUARE},       {0, 0, 0, 0, 0, 3, 0},
        {97, 0, 0, 0, 0, 2, BOT_RIGHT},       {96, 0, 0, 0, 0, 2, BOT_SQUARE},
        {0, 0, 5, 0, 0, 2, BOT_RIGHT},        {0, 0, 4, 0, 0, 2, BOT_SQUARE},  // 120 and 96 ahead
        {0, 0, -5, 0, 0, 2, BOT_LEFT},        {500, 0, -20, 0, 0, 2, BOT_SQUARE}, // 500 - 480 = 20
        {1000, 300, 0, 903, 300, 3, BOT_RIGHT},
        {0, -129, 0, 0, 0, 2, BOT_UP},        {0, 129, 0, 0, 0, 2, BOT_DOWN},
        {0, 128, 0, 0, 0, 2, BOT_SQUARE},     {0, 1000, 0, 0, 871, 2, BOT_DOWN},
        {-200, 500, 0, 0, 0, 2, BOT_LEFT | BOT_DOWN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("aim " + std::to_string(c.aim_x) + "," + std::to_string(c.aim_y) + " moved " +
                     std::to_string(c.moved) + " sight " + std::to_string(c.sight_x) + "," + std::to_string(c.sight_y));
        BotTicks = c.tick;
        EXPECT_EQ(polar_bot_sight(c.aim_x, c.aim_y, c.moved, c.sight_x, c.sight_y), c.buttons);
    }
}

TEST_F(PolarBot, TheGuardPointStandsBetweenTheCentreAndTheBear)
{
    // The point min(d, 1984) - 704 from the centre toward the bear, stepped in by 128 while it
    // is near the edge: on stage B (water from z 256, the centre at (0, -896)) a bear at z 3000
    // gives 1280, 1152, ... 512, 384 (z -512, the first whose 640 up is short of the water).
    struct Case {
        int32_t stage, mid_z, bear_x, bear_z, hero_x, hero_z, buttons;
    } cases[] = {
        {POLAR_STAGE_WHOLE, 0, 1500, 0, 0, 0, BOT_RIGHT},      // the point about 796, 0
        {POLAR_STAGE_WHOLE, 0, 1500, 0, 700, 0, 0},            // within 128 of it
        {POLAR_STAGE_WHOLE, 0, 1500, 0, 950, 0, BOT_LEFT},
        {POLAR_STAGE_WHOLE, 0, 3000, 0, 1100, 0, BOT_RIGHT},   // 1984 - 704 = 1280
        {POLAR_STAGE_WHOLE, 0, 3000, 0, 1152, 0, 0},
        {POLAR_STAGE_WHOLE, 0, 3000, 0, 1151, 0, BOT_RIGHT},
        {POLAR_STAGE_WHOLE, 0, 3000, 0, 1408, 0, 0},
        {POLAR_STAGE_WHOLE, 0, 3000, 0, 1409, 0, BOT_LEFT},
        {POLAR_STAGE_WHOLE, 0, 300, 0, 0, 0, BOT_LEFT},        // close to the centre: 300 - 704 behind it
        {POLAR_STAGE_B, -896, 0, 3000, 0, -896, BOT_UP},       // stepped in to 384
        {POLAR_STAGE_B, -896, 0, 3000, 0, -640, 0},
        {POLAR_STAGE_B, -896, 0, 3000, 0, -641, BOT_UP},
        {POLAR_STAGE_B, -896, 0, 3000, 0, -384, 0},
        {POLAR_STAGE_B, -896, 0, 3000, 0, -383, BOT_DOWN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("bear " + std::to_string(c.bear_x) + "," + std::to_string(c.bear_z) + " hero " +
                     std::to_string(c.hero_x) + "," + std::to_string(c.hero_z));
        floe.frame = (uint16_t)c.stage;
        BearBot.mid_x = 0;
        BearBot.mid_z = c.mid_z;
        EXPECT_EQ(polar_bot_guard({c.hero_x, 0, c.hero_z}, {c.bear_x, 0, c.bear_z}), c.buttons);
    }
}

struct PolarBotFight : PolarBot {
    void SetUp() override
    {
        PolarBot::SetUp();
        polar_boss_start();
        ASSERT_NE(polarbossnas, nullptr);
        if (PolarBossRecord *b = polar_boss())
            b->state = PBOSS_DONE;
        BearBot.map_seen = POLAR_STAGE_WHOLE; // the centre (0, 0) already worked out
    }
    static NasObject *bear(int32_t x, int32_t z, int32_t yaw, int32_t state, int32_t fire_in)
    {
        NasObject *o = CreateNAS(x, 0, z, POLAR_HULKRIM_TYPE, NAS_CREATE_DEFAULT);
        HulkrimRecord *h = o ? (HulkrimRecord *)FindExtension(o, POLAR_EFFECT_EXT_TYPE) : nullptr;
        EXPECT_NE(h, nullptr);
        if (!h)
            return nullptr;
        h->state = state;
        h->fireIn = fire_in;
        o->first_engine->position = {x, 0, z};
        o->first_engine->rs.angles.y = (int16_t)yaw;
        return o;
    }
    static NasObject *missile(int32_t x, int32_t z, int32_t yaw)
    {
        NasObject *o = CreateNAS(x, -410, z, POLAR_BEAR_MISSILE_TYPE, NAS_CREATE_DEFAULT);
        EXPECT_TRUE(o && o->first_engine);
        if (o && o->first_engine)
            o->first_engine->rs.angles.y = (int16_t)yaw;
        return o;
    }
};

// A bear about to fire is dodged before anything but the missiles and the rifle: before the
// push attack's aim, the edge and the other bears.
TEST_F(PolarBotFight, ABearAboutToFireIsDodgedFirst)
{
    struct Case {
        const char *what;
        int32_t hero_x, hero_z, fire_in, action;
        bool with_missile;
        int32_t buttons;
    } cases[] = {
        {"about to fire, in the attack", 0, 0, 11, POLAR_ACT_ATTACK, false, BOT_RIGHT},
        {"12 frames off: the attack aims at it", 0, 0, 12, POLAR_ACT_ATTACK, false, BOT_DOWN},
        {"about to fire, near the edge", 0, 1300, 11, POLAR_ACT_IDLE, false, BOT_RIGHT},
        {"12 frames off, near the edge: to the centre", 0, 1300, 12, POLAR_ACT_IDLE, false, BOT_DOWN},
        {"about to fire, a missile too: the missile first", 0, 0, 11, POLAR_ACT_ATTACK, true, BOT_DOWN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Heroes[0].model_engine->position = {c.hero_x, 0, c.hero_z};
        Heroes[0].action = (uint16_t)c.action;
        while (NasObject *o = PolarBears) {
            RemoveFromGroup(o);
            KillNAS(o);
        }
        for (NasObject *&m : PolarMissiles)
            if (m) {
                KillNAS(m);
                m = nullptr;
            }
        bear(c.hero_x, c.hero_z - 1000, TO_PLUS_Z, BEAR_AIMING, c.fire_in);
        if (c.with_missile)
            missile(c.hero_x - 1000, c.hero_z, TO_PLUS_X);
        BearBot.side = 0;
        BotTicks = 1;
        EXPECT_EQ(bossbot_polar(), c.buttons);
    }
}

} // namespace
} // namespace polartest

namespace polartest {
namespace {

// The fight's progress part: 0x10000 a bear on the floe's list, 0x100000 while the rifle ran
// within the last 3 frames.
TEST_F(PolarBotFight, TheProgressCountsTheBearsAndTheRifle)
{
    struct Case {
        int bears;
        bool rifle;
        int32_t seen_ago;
        int32_t progress;
    } cases[] = {{0, false, 0, 0}, {2, false, 0, 0x20000}, {1, true, 0, 0x110000},
                 {1, true, 3, 0x110000}, {1, true, 4, 0x10000}, {0, true, 2, 0x100000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.bears) + " bears, rifle seen " + std::to_string(c.seen_ago) + " ago");
        while (NasObject *o = PolarBears) {
            RemoveFromGroup(o);
            KillNAS(o);
        }
        for (int i = 0; i < c.bears; i++)
            bear(300 * i, 0, TO_PLUS_Z, BEAR_WALK, 90);
        PolarSniperNas = c.rifle ? polarbossnas : nullptr;
        PolarSniperSeen = FrameCount - c.seen_ago;
        EXPECT_EQ(bossbot_polar_progress(), c.progress);
    }
    PolarSniperNas = nullptr;
}

} // namespace
} // namespace polartest

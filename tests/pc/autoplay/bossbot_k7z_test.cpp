// The boss-fight bot on the final boss level (31): the ball phase's stopping distance, wanted
// offsets and buttons, and the flight's look-ahead: what a threat hit at a given step weighs,
// a box turned with its spinner, and the choice among equal scores.
#include <gtest/gtest.h>

#include <string>

#include "game/core/maths.h"
#include "game/modes/finalboss/k7z.h"
#include "game/objects/nas.h"
#include "render/layer/mapscene.h"
#include "pc/autoplay/bossbot_state.h"
#include "pc/autoplay/bossbot_k7z.h"
#include "pc/autoplay/bossbot_local.h"

namespace {

TEST(K7ZBotBall, TheStoppingDistance)
{
    struct Case {
        int32_t v, s;
    } cases[] = {{0, 0}, {112, 112}, {-112, -112}, {160, 228}, {-160, -228}, {50, 22}, {-10, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(k7z_bot_stopping(c.v), c.s) << "speed " << c.v;
}

K7ZBallView view(int32_t hero_x, int32_t speed = 0, int32_t boss_x = 0)
{
    K7ZBallView v{};
    v.hero_x = hero_x;
    v.hero_z = -2560;
    v.speed = speed;
    v.boss_x = boss_x;
    return v;
}
K7ZBallView with_normal(K7ZBallView v, int32_t cross, int32_t x, int32_t ahead)
{
    v.normal = 1;
    v.normal_cross = cross;
    v.normal_x = x;
    v.normal_z = v.hero_z + ahead;
    return v;
}
K7ZBallView with_special(K7ZBallView v, int32_t cross, int32_t ahead)
{
    v.special = 1;
    v.special_cross = cross;
    v.special_x = cross;
    v.special_z = v.hero_z + ahead;
    return v;
}

TEST(K7ZBotBall, TheWantedOffset)
{
    struct Case {
        const char *what;
        K7ZBallView v;
        int32_t offset;
    } cases[] = {
        {"no ball: the centre", view(500), -500},
        // (1000 + 1280) x 640 / 3904 = 373, held to 320; (1000 - 1280) x 640 / 3904 = -45.
        {"a normal ball, the boss to +x", with_normal(view(0, 0, 0), 1000, 0, 3000), 1320},
        {"a normal ball, the boss to -x", with_normal(view(0, 0, -1), 1000, 0, 3000), 955},
        {"a normal ball, far to -x", with_normal(view(-100, 0, -1), -2000, 0, 3000), -2220},
        {"a normal ball, small turn", with_normal(view(0, 0, -1), 1200, 0, 3000), 1187}, // -80 x 640 / 3904 = -13
        // A special ball crossing within 511 and arriving within 3903: 1024 beside its crossing.
        {"special to +x of player 1: its -x side", with_special(view(0), 200, 3000), -824},
        {"special to -x of player 1: its +x side", with_special(view(0), -100, 3000), 924},
        {"special at player 1: its +x side", with_special(view(300), 300, 3903), 1024},
        {"special near the -x wall", with_special(view(-1900), -1536, 3000), 1388},
        {"special near the +x wall", with_special(view(1900), 1536, 3000), -1388},
        {"special 512 aside: the normal ball", with_normal(with_special(view(0), 512, 3000), 0, 0, 3000), 209},
        {"special 3904 ahead: the centre", with_special(view(100), 100, 3904), -100},
    };
    for (const Case &c : cases) {
        K7ZDodgeSide = 0;
        EXPECT_EQ(k7z_bot_ball_offset(c.v), c.offset) << c.what;
    }
}

TEST(K7ZBotBall, ADodgeUnderWayKeepsItsSide)
{
    struct Case {
        const char *what;
        int32_t side_before;
        K7ZBallView v;
        int32_t offset, side_after;
    } cases[] = {
        {"started to +x", 0, with_special(view(0), -100, 3000), 924, 1},
        {"started to -x", 0, with_special(view(0), 200, 3000), -824, -1},
        {"900 off, under way: still 1024 beside it", 1, with_special(view(0), -900, 3000), 124, 1},
        {"900 off, none under way: the centre", 0, with_special(view(100), -800, 3000), -100, 0},
        {"the kept side even where the start would choose the other", -1, with_special(view(0), -100, 3000), -1124, -1},
        {"1536 off: over", 1, with_special(view(0), -1536, 3000), 0, 0},
        {"1535 off: still on", 1, with_special(view(0), -1535, 3000), -511, 1},
        {"gone past 3903 ahead: over", 1, with_special(view(0), -100, 3904), 0, 0},
        {"no special ball: over", -1, view(0), 0, 0},
    };
    for (const Case &c : cases) {
        K7ZDodgeSide = c.side_before;
        EXPECT_EQ(k7z_bot_ball_offset(c.v), c.offset) << c.what;
        EXPECT_EQ(K7ZDodgeSide, c.side_after) << c.what;
    }
    K7ZDodgeSide = 0;
}

TEST(K7ZBotBall, TheButtonsFollowTheOffsetLessTheSlide)
{
    const int32_t R = BOT_R1 | BOT_RIGHT, L = BOT_R1 | BOT_LEFT;
    struct Case {
        const char *what;
        K7ZBallView v;
        int32_t buttons;
    } cases[] = {
        {"to the centre", view(500), L},
        {"48 from it: still", view(48), 0},
        {"49 from it", view(-49), R},
        {"at the centre, sliding to +x at 160: brake", view(0, 160), L},
        {"228 short, sliding at 160: coast", view(-228, 160), 0},
        {"277 short, sliding at 160", view(-277, 160), R},
        {"a normal ball 640 ahead, 767 aside: kick", with_normal(view(0), 1000, 767, 640), R | BOT_SQUARE},
        {"641 ahead: no kick", with_normal(view(0), 1000, 767, 641), R},
        {"768 aside: no kick", with_normal(view(0), 1000, -768, 600), R},
    };
    for (const Case &c : cases) {
        K7ZDodgeSide = 0;
        EXPECT_EQ(k7z_bot_ball_buttons(c.v, 0), c.buttons) << c.what;
    }
}

// The look-ahead turns with the game's table of sines.
struct QXVBotFlight : ::testing::Test {
    void SetUp() override { maths_init(); }
};

// Player 1 at rest in the middle of the flight (x 0, y -1408), heading straight on: without
// buttons it keeps its place, the threats come closer by their closing speed a step.
QXVFlightStart middle() { return {0, -1408, 2048, 0, 0, 0, 256}; }

QXVThreat sphere(int32_t x, int32_t y, int32_t z, int64_t r2, int32_t weight, int32_t closing = 276)
{
    QXVThreat t{};
    t.x = x;
    t.y = y;
    t.z = z;
    t.radius2 = r2;
    t.closing = closing;
    t.weight = weight;
    return t;
}

QXVThreat box(int32_t x, int32_t y, int32_t z, int32_t turn, int32_t turn_step)
{
    QXVThreat t{};
    t.x = x;
    t.y = y;
    t.z = z;
    t.boxed = 1;
    t.box = {-400, -50, -400, 400, 50, 400};
    t.turn = turn;
    t.turn_step = turn_step;
    t.closing = 276;
    t.weight = 4;
    return t;
}

TEST_F(QXVBotFlight, WithNoThreatAllNineScoreNothing)
{
    QXVThreatCount = 0;
    for (int32_t i = 0; i < 3; i++)
        for (int32_t j = 0; j < 3; j++)
            EXPECT_EQ(qxv_bot_score(middle(), i, j, nullptr, nullptr), 0) << "combination " << i << "," << j;
    EXPECT_EQ(qxv_bot_choose(middle()), 0) << "staying in the middle ends nearest it";
}

TEST_F(QXVBotFlight, AThreatHitAtStepKWeighsWeightTimes96LessK)
{
    // Straight ahead 2760: after step k it is 2760 - 276 k ahead; within 300 first at step 9
    // (276 ahead), still inside at steps 10 and 11, counted once.
    struct Case {
        const char *what;
        QXVThreat t;
        int64_t score;
    } cases[] = {
        {"sphere of 300, weight 4", sphere(0, -1408, 2760, 300 * 300, 4), 4 * 87},
        {"sphere of 300, weight 1", sphere(0, -1408, 2760, 300 * 300, 1), 87},
        {"a mine closing by 256: 2760 - 256 k < 300 at k 10", sphere(0, -1408, 2760, 300 * 300, 1, 256), 86},
        {"sphere 301 aside", sphere(301, -1408, 0, 300 * 300, 4), 0},
        {"sphere beyond 8191 along z never counts", sphere(0, -1408, 8192 + 48 * 276, (int64_t)20000 * 20000, 1), 0},
        {"box 800 aside: inside the 448 margin", box(800, -1408, 2760, 0, 0), 4 * (96 - 9)},
        {"box 900 aside: outside", box(900, -1408, 2760, 0, 0), 0},
        {"box turned a quarter, 800 off in y", box(0, -1408 + 800, 2760, 1024, 0), 4 * (96 - 9)},
        {"box turned a quarter, 900 off in y", box(0, -1408 + 900, 2760, 1024, 0), 0},
        {"box turning into a quarter by step 9", box(0, -1408 + 800, 2760, 1024 - 9 * 32, 32), 4 * (96 - 9)},
        {"box not turning", box(0, -1408 + 800, 2760, 1024 - 9 * 32, 0), 0},
    };
    for (const Case &c : cases) {
        QXVThreats[0] = c.t;
        QXVThreatCount = 1;
        EXPECT_EQ(qxv_bot_score(middle(), 0, 0, nullptr, nullptr), c.score) << c.what;
    }
    // Two threats hit on the same path add up.
    QXVThreats[0] = sphere(0, -1408, 2760, 300 * 300, 4);
    QXVThreats[1] = sphere(0, -1408, 2760 + 276, 300 * 300, 1);
    QXVThreatCount = 2;
    EXPECT_EQ(qxv_bot_score(middle(), 0, 0, nullptr, nullptr), 4 * 87 + 86);
}

TEST_F(QXVBotFlight, TheLeastStruckPathWinsAndTheMiddleBreaksTies)
{
    // Slow (speed 32) at y -1000, 408 short of the middle's -1408, a small rock straight ahead:
    // held still it strikes it at step 10; climbing or sinking it passes 148 beside it. Of the
    // paths that miss, sinking toward -1408 ends nearest the middle: not the first of them
    // (Up), nor the first combination.
    const QXVFlightStart slow = {0, -1000, 2048, 0, 0, 0, 32};
    QXVThreats[0] = sphere(0, -1000, 2760, 100 * 100, 4);
    QXVThreatCount = 1;
    EXPECT_EQ(qxv_bot_score(slow, 0, 0, nullptr, nullptr), 4 * 86);
    int32_t x = 1, y = 0;
    EXPECT_EQ(qxv_bot_score(slow, 0, 1, &x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_GT(y, -1000) << "Up sinks toward 0";
    EXPECT_EQ(qxv_bot_score(slow, 0, 2, &x, &y), 0);
    EXPECT_LT(y, -1000);
    EXPECT_EQ(qxv_bot_choose(slow), BOT_DOWN);
}

TEST(QXVBotGather, TheBossesMinesAndMissilesOnTheActiveList)
{
    // Player 1 at z 10000; every threat's z is kept relative to it. Of the boss's flying things a
    // mine closes by 256 a step, a missile still homing by 276 like the course and steers; a
    // missile past its first state, or anything more than 2048 behind, is no threat.
    struct Case {
        const char *what;
        NasFn update;
        int32_t z, state;
        int32_t count, closing, homing;
        int64_t radius2;
    } cases[] = {
        {"a mine ahead", PlotNitroMine, 13000, 0, 1, 256, 0, 851968},
        {"a mine 2048 behind", PlotNitroMine, 7952, 0, 1, 256, 0, 851968},
        {"a mine 2049 behind", PlotNitroMine, 7951, 0, 0, 0, 0, 0},
        {"a homing missile ahead", PlotNitroMissile, 13000, 0, 1, 276, 1, 524288},
        {"a homing missile behind", PlotNitroMissile, 9000, 0, 1, 276, 1, 524288},
        {"a missile that has passed", PlotNitroMissile, 13000, 1, 0, 0, 0, 0},
        {"something else", nullptr, 13000, 0, 0, 0, 0, 0},
    };
    MapSceneRecord *scene = MapScene;
    NasObject *active = NASActiveHead;
    MapScene = nullptr;
    for (const Case &c : cases) {
        EngineRecord hero{}, e{};
        hero.position = {0, -1408, 10000};
        e.position = {300, -1000, c.z};
        NasObject o{};
        o.status = NAS_ALIVE;
        o.update = c.update;
        o.first_engine = &e;
        o.general[1].i[1] = c.state;
        NASActiveHead = &o;
        qxv_bot_gather(&hero);
        ASSERT_EQ(QXVThreatCount, c.count) << c.what;
        if (!c.count)
            continue;
        const QXVThreat &t = QXVThreats[0];
        EXPECT_EQ(t.closing, c.closing) << c.what;
        EXPECT_EQ(t.homing, c.homing) << c.what;
        EXPECT_EQ(t.radius2, c.radius2) << c.what;
        EXPECT_EQ(t.weight, 1) << c.what;
        EXPECT_EQ(t.z, c.z - 10000) << c.what;
        EXPECT_EQ(t.x, 300) << c.what;
    }
    NASActiveHead = active;
    MapScene = scene;
    QXVThreatCount = 0;
}

} // namespace

// The ice-push mode's arithmetic, worked out by hand: the momentum exchange and its clamp, the
// computer players' weights by skill, the edge rule of the floe's contours, the tilt's step
// toward its target, and the rounded margin of a box in its own frame.
#include <gtest/gtest.h>

#include <string>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "render/engine.h"
#include "game/modes/icepush/polar.h"
#include "game/shell/gameinfo.h"

namespace {

// The sine table is the game's data, laid out at start-up.
struct PolarRules : ::testing::Test {
    void SetUp() override { maths_init(); }
};

TEST_F(PolarRules, MomentumExchange)
{
    struct Case {
        int32_t ma, mb, va, vb, clamp;
        int32_t va_after, vb_after;
    } cases[] = {
        {256, 256, 10, 0, 1, 0, 10},     // equal masses swap their speeds
        {256, 384, 20, 0, 1, -4, 16},    // the lighter one bounces back: -128/640 and 512/640 of 20
        {384, 256, 20, 0, 1, 4, 24},     // the heavier one goes on: 128/640 and 768/640 of 20
        {800, 16, 150, -150, 1, 138, 150}, // a puffed-up lunge on a light hero: 438 held at 150
        {800, 16, 150, -150, 0, 138, 438}, // the same by the plain rule, without the clamp
        {256, 384, 0, -1, 1, -2, -1},    // -307.2 toward zero, then shifted arithmetically
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("masses " + std::to_string(c.ma) + "/" + std::to_string(c.mb) + " speeds " +
                     std::to_string(c.va) + "/" + std::to_string(c.vb));
        int32_t va = c.va, vb = c.vb;
        polar_exchange(c.ma, c.mb, va, vb, c.clamp);
        EXPECT_EQ(va, c.va_after);
        EXPECT_EQ(vb, c.vb_after);
    }
}

TEST_F(PolarRules, ComputerWeightBySkill)
{
    struct Case {
        uint8_t cpu;
        int16_t skill;
        int32_t mass, weight;
    } cases[] = {
        {1, 3, 256, 64},   {1, 0, 256, 16},   {1, 8, 256, 224}, {1, 9, 256, 256},  {1, 24, 384, 384},
        {1, 25, 256, 320}, {1, 30, 384, 768}, {0, 3, 256, 256}, {1, 1, 70, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill) + " mass " + std::to_string(c.mass));
        GameInfoState.CpuPlayers[1] = c.cpu;
        AiPlayerSkill[1][0] = c.skill;
        EXPECT_EQ(polar_exchange_mass(1, c.mass), c.weight);
    }
    GameInfoState.CpuPlayers[1] = 0;
    AiPlayerSkill[1][0] = 16;
}

TEST_F(PolarRules, EdgeRule)
{
    struct Case {
        int32_t px, pz, ex, ez, theta, outside;
    } cases[] = {
        {-1, 0, 0, 0, 0, 1},          // direction 0 keeps x >= ex
        {0, 0, 0, 0, 0, 0},           // on the edge is inside
        {5, -100, 0, 0, 0, 0},
        {0, -1, 0, 0, 1024, 1},       // a quarter turn keeps z >= ez
        {0, 1, 0, 0, 1024, 0},
        {1793, 0, 1792, 0, 2048, 1},  // half a turn keeps x <= ex
        {1792, 0, 1792, 0, 2048, 0},
        {0, 1793, 0, 1792, 3072, 1},  // three quarters keep z <= ez
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("point " + std::to_string(c.px) + ", " + std::to_string(c.pz) + " direction " +
                     std::to_string(c.theta));
        EXPECT_EQ(polar_edge_outside(c.px, c.pz, c.ex, c.ez, c.theta), c.outside);
    }
}

TEST_F(PolarRules, TiltStepsAQuarterOfTheShortWay)
{
    struct Case {
        int32_t angle, target, after;
    } cases[] = {
        {0, 100, 25},   {100, 100, 100}, {0, -100, -25}, {40, 0, 30},
        {0, 4000, -24}, // 4000 is 96 short of a turn: the other way round
        {0, 2100, -499}, // beyond half a turn too
        {3, 0, 3},      // a step of 3 >> 2 is 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(polar_tilt_step(c.angle, c.target), c.after) << c.angle << " toward " << c.target;
}

TEST_F(PolarRules, BoxMargin)
{
    struct Case {
        int16_t yaw;
        int32_t wide;
        int32_t x, z;      // the target's offset from the box
        int32_t pushed;
        int32_t x_after, z_after;
    } cases[] = {
        {0, 0, 300, 0, 1, 456, 0},     // 100 beyond the +x side: out to 256
        {0, 1, 300, 0, 1, 500, 0},     // the wide margin of 300
        {0, 0, -450, 0, 1, -456, 0},
        {0, 0, 456, 0, 0, 456, 0},     // at the margin: not pushed
        {0, 0, 0, 500, 1, 0, 640},     // 116 beyond the +z end
        {0, 0, 0, -400, 1, 0, -640},
        {0, 0, 300, 484, 1, 415, 599}, // a corner: 141 away along the unnormalised diagonal
        {0, 0, 0, 0, 0, 0, 0},         // inside the box: nothing
        {1024, 0, 0, 300, 1, 0, 456},  // turned a quarter: its width lies along z
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + " offset " + std::to_string(c.x) + ", " + std::to_string(c.z));
        EngineRecord box{}, target{};
        box.position = {1000, 0, -2000};
        box.rs.angles.y = c.yaw;
        target.position = {1000 + c.x, 0, -2000 + c.z};
        EXPECT_EQ(PolarBoxOverlap(&box, c.wide, &target), c.pushed);
        EXPECT_EQ(target.position.x - 1000, c.x_after);
        EXPECT_EQ(target.position.z + 2000, c.z_after);
    }
}

} // namespace

// The flight's steering and flight on the loaded level: the pad's directions turn the wanted
// heading and pitch, the velocities step toward their targets, and the heroes are held inside
// the flight's box; the flight's hit and its damage.
#include <gtest/gtest.h>

#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

using QXVFlight = K7ZLevel;

// Left 1664 (left wins over right), right 2432, none 2048; down climbs (+384), up dives (-384).
TEST_F(QXVFlight, SteeringByThePad)
{
    const struct {
        int32_t held;
        uint16_t heading;
        int32_t steer;
    } cases[] = {
        {0, 2048, 0},
        {PAD_LEFT, 1664, 0},
        {PAD_RIGHT, 2432, 0},
        {PAD_LEFT | PAD_RIGHT, 1664, 0},
        {PAD_DOWN, 2048, 384},
        {PAD_UP, 2048, -384},
        {PAD_UP | PAD_DOWN | PAD_RIGHT, 2432, 384},
    };
    Pads[0].status |= PAD_CONNECTED;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.held);
        Heroes[0].hold_timer = 0;
        Pads[0].hero_held = c.held;
        QXVPreMoveHero(0);
        EXPECT_EQ(Heroes[0].motion->direction, c.heading);
        EXPECT_EQ(QXVHeroSteer[0], c.steer);
        EXPECT_EQ(Heroes[0].motion->z_target, QXVSpeedScale);
    }
}

// The velocities step by 16 toward a target that isn't 0, by 1 toward 0; at the side limit
// the hero stops there and loses its x velocity.
TEST_F(QXVFlight, VelocitiesStepAndTheSidesHold)
{
    HeroMotion *m = Heroes[0].motion;
    EngineRecord *e = Heroes[0].model_engine;
    const struct {
        int32_t v, target, want;
    } cases[] = {{0, 256, 16}, {250, 256, 256}, {20, 0, 19}, {-20, 0, -19}, {0, -100, -16}, {-95, -100, -100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " to " << c.target);
        e->position = {0, -1152, 0};
        m->x_velocity = c.v;
        m->x_target = c.target;
        QXVMoveHero(0);
        EXPECT_EQ(m->x_velocity, c.want);
        EXPECT_EQ(e->position.x, c.want);
        EXPECT_EQ(K7ZHeroSpeed[0], c.want);
    }
    e->position = {2550, -1152, 0};
    m->x_velocity = 100;
    m->x_target = 100;
    QXVMoveHero(0);
    EXPECT_EQ(e->position.x, 2560);
    EXPECT_EQ(m->x_velocity, 0);
}

// A hit with health left goes back to flying; at 0 the hero is dead (out and gone).
TEST_F(QXVFlight, AHitWithoutHealthKills)
{
    const struct {
        int16_t health;
        uint16_t after;
        bool gone;
    } cases[] = {{57, QXV_ACT_FLY, false}, {0, QXV_ACT_DEAD, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.health);
        Heroes[0].status = 0;
        Heroes[0].health = c.health;
        SetHeroAction(0, QXV_ACT_HIT);
        QXVHeroHit(0);
        EXPECT_EQ(Heroes[0].action, c.after);
        EXPECT_EQ((Heroes[0].status & 0xa000) == 0xa000, c.gone);
    }
}

} // namespace k7ztest

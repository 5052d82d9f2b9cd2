// The flight's steering and flight on the loaded level: the pad's directions turn the wanted
// heading and pitch, the velocities step toward their targets, and the heroes are held inside
// the flight's box; the flight's hit and its damage, the craft's take-off and the lasers.
#include <gtest/gtest.h>

#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

#include "game/modes/finalboss/finalboss_premap.inc"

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

// The craft's take-off: its part's frame counts from the mesh frame 0x4000 one a frame up to
// 16413, the take-off sound (695) starting as it passes 16390; a hit on the way (back to flying)
// doesn't start it again.
TEST_F(QXVFlight, TheCraftTakesOffThroughItsMeshFrames)
{
    auto takeoff_playing = [] {
        for (SfxInstance *v = SfxVoicePool.active_head; v; v = v->next)
            if (v->sound == 695)
                return true;
        return false;
    };
    SubObject *craft = Heroes[0].model_engine->first_sub;
    ASSERT_NE(craft, nullptr);
    craft->frame = 0x4000;
    Heroes[0].status = 0;
    Heroes[0].health = 255;
    SetHeroAction(0, QXV_ACT_FLY);
    const struct {
        int32_t flights;
        uint16_t frame;
        bool sound;
    } steps[] = {{5, 0x4005, false}, {1, 0x4006, false}, {0, 0x4006, false}, {0x16, 0x401C, true}, {1, 16413, true},
                 {10, 16413, true}};
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
        const auto &c = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        if (c.flights == 0) {
            // A hit with health left, and back to flying.
            SetHeroAction(0, QXV_ACT_HIT);
            QXVHeroHit(0);
            ASSERT_EQ(Heroes[0].action, QXV_ACT_FLY);
        }
        for (int32_t f = 0; f < c.flights; f++)
            QXVHeroFly(0);
        EXPECT_EQ(craft->frame, c.frame) << "expected frame " << c.frame << ", got " << craft->frame;
        EXPECT_EQ(takeoff_playing(), c.sound);
        EXPECT_EQ(K7ZCraftFrame, 0x4000);
    }
}

// The fire button fires a pair of lasers 128 below the hero's y, 103/1024 of the table's unit
// (412) to either side across its yaw: the one turned 2064 on the (cos, -sin) side, the one
// turned 2032 on the other, both at the hero's pitch and owned by it.
TEST_F(QXVFlight, FireMakesAPairOfLasers)
{
    const struct {
        int16_t yaw;
        int16_t first_yaw, second_yaw;
        int32_t dx, dz; // the first shot's offset; the second's is the opposite
    } cases[] = {
        {2048, 16, 4080, -412, 0},
        {1024, 3088, 3056, 0, -412},
        {0, 2064, 2032, 412, 0},
    };
    const int32_t laser = nas_find_type(QXV_LASER_TYPE);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.yaw);
        while (QXVLasers)
            KillNAS(QXVLasers);
        Heroes[0].status = 0;
        SetHeroAction(0, QXV_ACT_FLY);
        EngineRecord *e = Heroes[0].model_engine;
        e->position = {1000, -1152, 5000};
        e->rs.angles.y = c.yaw;
        e->rs.angles.x = 100;
        Pads[0].game_pressed = PAD_SQUARE;
        QXVHeroFly(0);
        Pads[0].game_pressed = 0;
        int32_t seen = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next) {
            if (o->type_index != laser || !(o->status & NAS_ALIVE) || !o->first_engine)
                continue;
            const EngineRecord *l = o->first_engine;
            const int32_t side = l->rs.angles.y == c.first_yaw ? 1 : l->rs.angles.y == c.second_yaw ? -1 : 0;
            ASSERT_NE(side, 0) << "yaw " << l->rs.angles.y;
            EXPECT_EQ(l->position.x, 1000 + side * c.dx);
            EXPECT_EQ(l->position.y, -1152 + 128);
            EXPECT_EQ(l->position.z, 5000 + side * c.dz);
            EXPECT_EQ(l->rs.angles.x, 100);
            EXPECT_EQ(o->general[1].i[0], 0);
            seen += side == 1 ? 1 : 10;
        }
        EXPECT_EQ(seen, 11);
    }
}

} // namespace k7ztest

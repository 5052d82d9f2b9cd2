// A rolling ball's turn: half-way toward the way it moved (across the wrap too), rolled forward
// by half the distance (int_sqrt (4096) = 4096: 64 units roll 128), held for far moves.
#include <gtest/gtest.h>

#include "game/core/maths.h"
#include "render/engine.h"
#include "game/modes/shared/mode_roll.h"

namespace {

TEST(ModeRoll, TurnsHalfWayAndRollsByTheDistance)
{
    const struct {
        const char *what;
        int16_t heading, roll;
        int32_t dx, dz;
        int16_t want_heading, want_roll;
    } cases[] = {
        {"straight on", 0, 0, 0, 64, 0, 4096 - 128},
        {"straight on, rolled on", 0, 200, 0, 64, 0, 72},
        {"straight back: a half turn the short way down", 0, 0, 0, -64, 3072, 4096 - 128},
        {"across the wrap", 4000, 0, 0, 64, 4048, 4096 - 128},
    };
    for (const auto &c : cases) {
        EngineRecord e = {};
        e.rs.angles.y = c.heading;
        e.rs.angles.x = c.roll;
        mode_roll_turn(&e, c.dx, c.dz);
        EXPECT_EQ(e.rs.angles.y, c.want_heading) << c.what;
        EXPECT_EQ(e.rs.angles.x, c.want_roll) << c.what;
        EXPECT_TRUE(e.rs.dirty) << c.what;
    }
}

TEST(ModeRoll, StillBallsStayAndFarMovesAreHeld)
{
    EngineRecord e = {};
    e.rs.angles.y = 321;
    e.rs.angles.x = 654;
    mode_roll_turn(&e, 0, 0);
    EXPECT_EQ(e.rs.angles.y, 321);
    EXPECT_EQ(e.rs.angles.x, 654);
    EXPECT_FALSE(e.rs.dirty);
    mode_roll_turn(nullptr, 5, 5);
    // A move whose square is past 32 bits rolls by the largest square's root, not a wrapped one.
    mode_roll_turn(&e, 0, 1000000);
    EXPECT_EQ(e.rs.angles.y, 160) << "321 half-way back toward 0, the half of -321 rounded down";
    EXPECT_EQ(e.rs.angles.x, (654 - (int_sqrt(INT32_MAX) >> 5)) & 0xfff);
}

} // namespace

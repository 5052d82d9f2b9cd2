// The race track's geometry on the test tracks (tools/testdata/race_data.cpp): the squared
// distance to a triangle, the island's walls and DOT DASH's bumper pushing a point out, the
// drop-off edges' line pushes, and the heroes' bumps.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/race/race.h"
#include "race_fixture.h"
#include "tools/testdata/testdata.h"

namespace racetest {

TEST(RaceTriangle, SquaredDistances)
{
    // A wall in the plane x = 0 from z -1000 to 1000, 1000 high, facing +x.
    const RaceTriangle t = {{{0, 0, -1000}, {0, 0, 1000}, {0, -1000, 0}}, 4096, 0, 0};
    struct Case {
        LongVector p;
        int32_t d2;
    } cases[] = {
        {{219, -250, 0}, 219 * 219},       // in front of the face (s, t = 96, 64 256ths)
        {{-300, -250, 0}, 300 * 300},      // behind it
        {{0, -250, 0}, 0},                 // on it
        {{100, 0, -1000}, 100 * 100},      // in front of the first corner
        {{0, 200, 0}, 200 * 200},          // below its bottom edge
    };
    for (const Case &c : cases)
        EXPECT_EQ(RaceTriHeight(&c.p, &t, nullptr), c.d2) << c.p.x << ", " << c.p.y << ", " << c.p.z;
}

using RaceWalls = RaceLevel;

TEST_F(RaceWalls, TheIslandPushesOutTo220)
{
    struct Case {
        int16_t level;
        LongVector p;
        int32_t x;     // where x ends (z stays)
        int32_t angle; // the out angle: the bumper's normal on DOT DASH, else -1
    } cases[] = {
        {24, {TdRaceIsland + 300, -256, 0}, TdRaceIsland + 300, -1}, // out of reach
        {24, {TdRaceIsland + 220, -256, 0}, TdRaceIsland + 220, -1}, // at 220: a push of 0
        {24, {TdRaceIsland + 219, -256, 0}, TdRaceIsland + 220, -1}, // about one unit out
        {24, {TdRaceIsland + 100, -256, 0}, TdRaceIsland + 220, -1},
        {26, {TdRaceIsland + 100, -256, 0}, TdRaceIsland + 220, -1},
        {23, {TdRaceIsland + 100, -256, 0}, TdRaceIsland + 220, -1},
        // The bumper block's side facing +x: its normal's angle 1024.
        {23, {TdRaceBumperX + TdRaceBumperHalf + 100, -256, 0}, TdRaceBumperX + TdRaceBumperHalf + 220, 1024},
    };
    int16_t loaded = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " x " + std::to_string(c.p.x));
        if (loaded != c.level) {
            TearDown();
            ModeLevel::SetUp();
            race(c.level);
            loaded = c.level;
        }
        LongVector p = c.p;
        int32_t angle = 77;
        const int32_t pushed = RaceFloorHeight(&p, &angle);
        EXPECT_EQ(pushed, c.x != c.p.x || c.p.x == TdRaceIsland + 220);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.z, 0);
        EXPECT_EQ(angle, c.angle);
    }
}

TEST_F(RaceWalls, DropOffEdgesPushWithinTheRadius)
{
    struct Case {
        LongVector p;
        int32_t radius, flags;
        int pushed;
        int32_t x;
    } cases[] = {
        {{TdRaceEdge - 100, 0, 0}, 200, 0, 1, TdRaceEdge - 100 - 102}, // 200 - 100 + 2 toward the track
        {{TdRaceEdge - 300, 0, 0}, 200, 0, 0, TdRaceEdge - 300},
        {{TdRaceEdge + 100, 0, 0}, 200, 0, 0, TdRaceEdge + 100},       // past the edge: its back side
        {{TdRaceEdge + 100, 0, 0}, 200, 1, 1, TdRaceEdge + 100 + 102}, // the back side tested
    };
    race(RACE_LEVEL_DOT);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + " flags " + std::to_string(c.flags));
        LongVector p = c.p, out = {0, -1, 0};
        EXPECT_EQ(RaceTrackCollide(&p, &out, c.radius, 1, c.flags), c.pushed);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.z, 0);
        if (c.pushed) {
            EXPECT_EQ(out.x, c.x - c.p.x);
        }
    }
    LongVector p = {0, 0, 0}, out;
    EXPECT_EQ(RaceTrackCollide(&p, &out, 200, 7, 0), 0) << "a list the scene doesn't have";
}

TEST_F(RaceWalls, HeroesBumpAndPushApart)
{
    race(RACE_LEVEL_TOXIC);
    park();
    // Standing on the same spot: moved 392 toward -z.
    place(0, 2000, 0);
    place(1, 2000, 0);
    EXPECT_EQ(RaceHeroCollide(0), 1);
    EXPECT_EQ(Heroes[0].model_engine->position.x, 2000);
    EXPECT_EQ(Heroes[0].model_engine->position.z, -392);
    // Velocities, in whole units, are exchanged (equal masses, restitution 1.0); each axis is
    // held to the boosting speed first.
    struct Case {
        int32_t a[2], b[2], a_after[2], b_after[2];
    } cases[] = {
        {{10, 0}, {-5, 0}, {-5, 0}, {10, 0}},
        {{0, 30}, {0, 0}, {0, 0}, {0, 30}},
        {{200, 0}, {0, 0}, {0, 0}, {160, 0}},
    };
    for (const Case &c : cases) {
        RaceHeroExt *a = race_ext(0), *b = race_ext(1);
        a->velX = c.a[0] * 256;
        a->velZ = c.a[1] * 256;
        b->velX = c.b[0] * 256;
        b->velZ = c.b[1] * 256;
        RaceHeroesBump(0, 1);
        EXPECT_EQ(a->velX, c.a_after[0] * 256);
        EXPECT_EQ(a->velZ, c.a_after[1] * 256);
        EXPECT_EQ(b->velX, c.b_after[0] * 256);
        EXPECT_EQ(b->velZ, c.b_after[1] * 256);
    }
}

// A ram: the faster hero (s^2 / 2 over 810000, s^2 = (velX^2 + velZ^2) / 256) that touches a
// clearly slower one (s^2 under 810000) is dazed, the rammed hero drives on, whichever of the
// two heroes' steps finds the touch; nobody is dazed when the rammed hero is dazed already or
// both are fast.
TEST_F(RaceWalls, ARamDazesTheRammerNotTheRammed)
{
    constexpr int32_t FULL = -80 * 256, SLOW = -40 * 256; // driving speed, half of it (toward -z)
    struct Case {
        const char *name;
        int step;            // whose collision step runs
        int32_t v0, v1;      // velZ of heroes 0 and 1
        int32_t action1;     // hero 1's action before
        int32_t after0, after1;
    } cases[] = {
        {"hero 0 rams, its own step", 0, FULL, 0, RACE_ACT_IDLE, RACE_ACT_DAZED, RACE_ACT_IDLE},
        {"hero 0 rams, the rammed hero's step", 1, FULL, 0, RACE_ACT_IDLE, RACE_ACT_DAZED, RACE_ACT_IDLE},
        {"hero 0 rams a slower hero", 1, FULL, SLOW, RACE_ACT_IDLE, RACE_ACT_DAZED, RACE_ACT_IDLE},
        {"both at full speed", 0, FULL, FULL, RACE_ACT_IDLE, RACE_ACT_IDLE, RACE_ACT_IDLE},
        {"a slow touch", 0, SLOW, 0, RACE_ACT_IDLE, RACE_ACT_IDLE, RACE_ACT_IDLE},
        {"the rammed hero is dazed already", 1, FULL, 0, RACE_ACT_DAZED, RACE_ACT_IDLE, RACE_ACT_DAZED},
    };
    race(RACE_LEVEL_TOXIC);
    for (const Case &c : cases) {
        park();
        place(0, 2000, 0);
        place(1, 2000, -200); // hero 0 drives into hero 1 from behind (+z)
        race_ext(0)->velZ = c.v0;
        race_ext(1)->velZ = c.v1;
        if (c.action1 != RACE_ACT_IDLE)
            SetHeroAction(1, c.action1);
        EXPECT_EQ(RaceHeroCollide(c.step), 1) << c.name << ": touched";
        EXPECT_EQ(Heroes[0].action, c.after0) << c.name << ": hero 0, expected action " << c.after0 << ", got "
                                              << Heroes[0].action;
        EXPECT_EQ(Heroes[1].action, c.after1) << c.name << ": hero 1, expected action " << c.after1 << ", got "
                                              << Heroes[1].action;
    }
}

} // namespace racetest

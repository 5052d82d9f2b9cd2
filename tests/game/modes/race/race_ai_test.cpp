// The race computer player's choices worked out by hand: the segment-against-circle test, the
// weighted victim choice, the pick-up it goes for, and whole frames of its pad on a bare track.
#include <gtest/gtest.h>

#include <string>

#include "game/core/maths.h"
#include "game/modes/race/race.h"
#include "game/objects/naslist.h"
#include "race_fixture.h"

namespace racetest {

TEST(RaceRay, SegmentAgainstCircle)
{
    struct Case {
        const char *name;
        int32_t length;
        int16_t x, z, r;
        int hit;
    } cases[] = {
        // The segment runs from the hero along -v: v = (0, L) for yaw 0, ahead is -z.
        {"a circle straight ahead", 1524, 0, -800, 384, 1},
        {"behind", 1524, 0, 800, 384, 0},
        {"to the side, 500 off", 1524, 500, -800, 384, 0},
        {"to the side, 300 off", 1524, 300, -800, 384, 1},
        {"beyond the end", 1524, 0, -2000, 384, 0},
        {"the hero inside it: the segment leaves it", 1524, 0, 0, 384, 1},
        {"the segment wholly inside", 100, 0, -50, 384, 0},
    };
    for (const Case &c : cases) {
        const LongVector start = {0, 0, 0}, v = {0, 0, c.length};
        const int16_t target[3] = {c.x, c.z, c.r};
        EXPECT_EQ(RaceRayHit(&start, &v, target), c.hit) << c.name;
    }
}

using RaceBot = RaceLevel;

TEST_F(RaceBot, VictimChoice)
{
    race(RACE_LEVEL_TOXIC);
    park();
    struct Case {
        const char *name;
        uint16_t out[4];
        int16_t tweak[4];
        int expect; // -1 none, -2 any of the others in play
    } cases[] = {
        {"every other hero out", {0, 0x2000, 0x2000, 0x2000}, {16, 16, 16, 16}, -1},
        {"one other in play", {0, 0x2000, 0, 0x2000}, {16, 16, 16, 16}, 2},
        {"no weight anywhere", {0, 0, 0, 0}, {0, 0, 0, 0}, -1},
        // One draw r against each candidate's share in turn: the first candidate or nobody.
        {"all in play", {0, 0, 0, 0}, {16, 16, 16, 16}, -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int h = 0; h < 4; h++) {
            Heroes[h].status = c.out[h];
            AiPlayerSkill[h][2] = c.tweak[h];
        }
        for (int k = 0; k < 20; k++) {
            const uint32_t a = RandomSeedA;
            const int v = RaceAI_PickVictim(0);
            EXPECT_NE(RandomSeedA, a) << "the draws are made on every call";
            if (c.expect == -2) {
                EXPECT_TRUE(v == -1 || (v >= 1 && v <= 3)) << v;
            } else {
                EXPECT_EQ(v, c.expect);
            }
        }
    }
    for (int h = 0; h < 4; h++)
        Heroes[h].status = 0;
}

TEST_F(RaceBot, ThePickUpAhead)
{
    race(RACE_LEVEL_TOXIC);
    park();
    struct Case {
        const char *name;
        int32_t hx, hz, px, pz;
        bool chosen;
    } cases[] = {
        {"just ahead", 2000, 0, 1900, -600, true},              // angle 1024 -> about 1220
        {"just behind", 2000, 0, 1900, 600, false},
        {"too far", 2000, 0, 0, -2000, false},
        {"past angle 0 while the hero is near 4095", -10, 2000, 200, 2000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bare();
        place(0, c.hx, c.hz);
        NasObject *o = CreateNAS(c.px, 0, c.pz, RACE_PICKUP_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(RacePickupAhead(0) == o, c.chosen);
        RemoveFromGroup(o);
        KillNAS(o);
    }
}

// Whole frames of the computer player on the bare track: it always drives and boosts, turns in
// when the far look-ahead leaves the track and out when the near one meets the island.
TEST_F(RaceBot, FollowingTheTrack)
{
    struct Case {
        const char *name;
        int16_t level;
        int32_t x, z, yaw;
        uint32_t pad;
    } cases[] = {
        {"mid-track on the straight: far look-ahead outside", 24, 2000, 0, 0, RACE_PAD_DRIVE | RACE_PAD_BOOST | RACE_PAD_RIGHT},
        {"inner lane heading on", 24, 1200, 0, 0, RACE_PAD_DRIVE | RACE_PAD_BOOST},
        {"heading into the island", 24, 1600, 0, 1024, RACE_PAD_DRIVE | RACE_PAD_BOOST | RACE_PAD_LEFT},
        {"DOT DASH: outside zone 3 ahead", 23, 2000, 0, 0, RACE_PAD_DRIVE | RACE_PAD_BOOST | RACE_PAD_RIGHT},
        {"VORNA: within 2560 ahead", 26, 1500, 0, 0, RACE_PAD_DRIVE | RACE_PAD_BOOST},
    };
    int16_t loaded = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (loaded != c.level) {
            TearDown();
            ModeLevel::SetUp();
            race(c.level);
            loaded = c.level;
        }
        park();
        place(0, c.x, c.z);
        Heroes[0].model_engine->rs.angles.y = (int16_t)c.yaw;
        RaceAI_Think(0);
        EXPECT_EQ(race_bot_pad(0), c.pad);
        EXPECT_EQ((uint32_t)Pads[0].hero_held, c.pad);
    }
}

} // namespace racetest

// The line pushes in the frame of a turning piece, worked out by hand over the test tracks' line
// lists: 1 the drop-off edges (the octagon of apothem TdRaceEdge, 3000, normals toward the
// track) and 2 the island's sides (apothem TdRaceIsland, 1150, normals toward the centre).
// Turned into the frame, a point within the radius on a line's front side moves the radius less
// its distance plus 2 along the normal, and that push is turned back into the world.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/race/race.h"
#include "race_fixture.h"
#include "render/layer/subobject.h"
#include "tools/testdata/testdata.h"

namespace racetest {

using RaceTurning = RaceLevel;

TEST_F(RaceTurning, PushesInAPiecesFrameBetweenTwoLists)
{
    struct Case {
        const char *name;
        int32_t step;          // thirtieths of the way from list 1 to list 2
        int32_t px, pz;        // the piece
        int16_t yaw;
        LongVector p;
        int pushed;
        LongVector after, out; // the point, and {push x, angle, push z}
    } cases[] = {
        // List 1 itself: 100 from the side at x 3000, pushed 102 toward the centre.
        {"list 1", 0, 0, 0, 0, {2900, 0, 0}, 1, {2798, 0, 0}, {-102, 2048, 0}},
        {"its back side", 0, 0, 0, 0, {3100, 0, 0}, 0, {3100, 0, 0}, {0, 0, 0}},
        {"out of reach", 0, 0, 0, 0, {2700, 0, 0}, 0, {2700, 0, 0}, {0, 0, 0}},
        // List 2 at step 30: 70 outside the island's side at 1150 is its back side (the normals
        // face the centre); 70 inside it is pushed 132 toward the centre.
        {"list 2, outside", 30, 0, 0, 0, {1220, 0, 0}, 0, {1220, 0, 0}, {0, 0, 0}},
        {"list 2, inside", 30, 0, 0, 0, {1080, 0, 0}, 1, {948, 0, 0}, {-132, 2048, 0}},
        // Halfway: the side at (3000 + 1150) / 2 = 2075; 75 inside it, pushed 127.
        {"halfway", 15, 0, 0, 0, {2000, 0, 0}, 1, {1873, 0, 0}, {-127, 2048, 0}},
        // The piece a quarter turn round (yaw 1024): the world point (0, 2900) is (-2900, 0) in
        // its frame, pushed 102 along +x there, which is -z in the world (angle 3072).
        {"a quarter turn", 0, 0, 0, 1024, {0, 0, 2900}, 1, {0, 0, 2798}, {0, 3072, -102}},
        // The piece moved 1000 along x: the point 1900 from the world's centre is 2900 from it.
        {"a moved piece", 0, 1000, 0, 0, {3900, 0, 0}, 1, {3798, 0, 0}, {-102, 2048, 0}},
    };
    race(RACE_LEVEL_DOT);
    for (const Case &c : cases) {
        SubObject piece{};
        piece.x = c.px;
        piece.z = c.pz;
        piece.rs.angles.y = c.yaw;
        LongVector p = c.p, out = {0, 0, 0};
        EXPECT_EQ(RaceTrackCollideB(&p, &out, 200, 1, 2, c.step, &piece), c.pushed) << c.name;
        EXPECT_TRUE(p.x == c.after.x && p.y == c.after.y && p.z == c.after.z)
            << c.name << ": expected (" << c.after.x << ", " << c.after.z << "), got (" << p.x << ", " << p.z << ")";
        if (c.pushed) {
            EXPECT_TRUE(out.x == c.out.x && out.y == c.out.y && out.z == c.out.z)
                << c.name << ": expected out {" << c.out.x << ", " << c.out.y << ", " << c.out.z << "}, got {" << out.x
                << ", " << out.y << ", " << out.z << "}";
        }
    }
    LongVector p = {2900, 0, 0};
    SubObject piece{};
    EXPECT_EQ(RaceTrackCollideB(&p, nullptr, 200, 1, 7, 0, &piece), 0) << "a list the scene doesn't have";
    EXPECT_EQ(RaceTrackCollideB(&p, nullptr, 200, 1, 2, 0, nullptr), 0) << "no piece";
}

TEST_F(RaceTurning, PushesInAFrameOfThreeAngles)
{
    struct Case {
        const char *name;
        int16_t pitch, yaw, roll;
        LongVector p;
        LongVector after;
    } cases[] = {
        {"no turn", 0, 0, 0, {2900, 0, 0}, {2798, 0, 0}},
        // A half turn of yaw: (-2900, 0) is (2900, 0) in the frame, whatever the turn's sense.
        {"a half turn", 0, 2048, 0, {-2900, 0, 0}, {-2798, 0, 0}},
        // A half turn of pitch takes z to -z (and y to -y): (0, 0, 2900) is (0, 0, -2900).
        {"pitched over", 2048, 0, 0, {0, 0, 2900}, {0, 0, 2798}},
        {"back side", 0, 2048, 0, {-3100, 0, 0}, {-3100, 0, 0}},
    };
    race(RACE_LEVEL_DOT);
    for (const Case &c : cases) {
        const ShortVector angles = {c.pitch, c.yaw, c.roll, 0};
        LongVector p = c.p, out = {0, 0, 0};
        const int pushed = RaceTrackCollideC(&p, &out, 200, 1, &angles);
        EXPECT_EQ(pushed, c.after.x != c.p.x || c.after.z != c.p.z) << c.name;
        EXPECT_TRUE(p.x == c.after.x && p.y == c.after.y && p.z == c.after.z)
            << c.name << ": expected (" << c.after.x << ", " << c.after.y << ", " << c.after.z << "), got (" << p.x << ", "
            << p.y << ", " << p.z << ")";
        if (pushed) {
            EXPECT_EQ(out.x * out.x + out.z * out.z, 102 * 102) << c.name << ": the push";
        }
    }
}

// A point so far off that its squared distance to a line passes 32 bits is logged, not pushed.
TEST_F(RaceTurning, AnOverflowingDistanceIsLogged)
{
    race(RACE_LEVEL_DOT);
    SubObject piece{};
    // 50000 along x: 53000 from the far side's line (53000^2 > 2^31), which faces it.
    LongVector p = {50000, 0, 0};
    testing::internal::CaptureStdout();
    const int32_t pushed = RaceTrackCollideB(&p, nullptr, 200, 1, 1, 0, &piece);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(pushed, 0);
    EXPECT_NE(log.find("error in b\n"), std::string::npos) << log;
    const ShortVector angles = {0, 0, 0, 0};
    testing::internal::CaptureStdout();
    EXPECT_EQ(RaceTrackCollideC(&p, nullptr, 200, 1, &angles), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("error in b\n"), std::string::npos);
}

} // namespace racetest

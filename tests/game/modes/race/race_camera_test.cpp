// The race's camera: the level starts framing the heroes and the track's two map points (12 and
// 13, which the game kind's race flag adds), then holds that view while the race runs; once the
// race is decided it frames the heroes, with the two points until a winner is chosen.
#include <gtest/gtest.h>

#include "game/camera/camera.h"
#include "game/level/level.h"
#include "game/modes/race/race.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"
#include "race_fixture.h"
#include "tools/testdata/testdata.h"

namespace racetest {

using RaceCamera = RaceLevel;

TEST_F(RaceCamera, TheTwoMapPointsAreFramedUntilAWinner)
{
    race(RACE_LEVEL_DOT);
    EXPECT_NE(GameInfoState.GameKind & 0x800, 0);
    EXPECT_EQ(MapPoints[12].x, TdRaceFrameX);
    EXPECT_EQ(MapPoints[12].z, -TdRaceFrameZ);
    EXPECT_EQ(MapPoints[13].x, -TdRaceFrameX);
    EXPECT_EQ(MapPoints[13].z, TdRaceFrameZ);
    struct Case {
        uint16_t exit;
        int32_t entries; // the four heroes, and the two points until a winner
        uint16_t mode;   // the camera mode the mode's update sets
    } cases[] = {
        {0, 6, 0},     // racing: the view held
        {1, 6, 1},     // a draw: framing, the points still in
        {0x801, 4, 1}, // a winner: the heroes alone
    };
    for (const Case &c : cases) {
        GameInfoState.ExitFlags = c.exit;
        RaceOver = 0;
        UpdateRACE();
        EXPECT_EQ(CameraMode, c.mode) << std::hex << c.exit;
        BuildCameraFrameList();
        ASSERT_EQ(camera_frame_list_size, c.entries) << std::hex << c.exit;
        if (c.entries == 6) {
            EXPECT_EQ(CameraFrameList[4].position[0], TdRaceFrameX);
            EXPECT_EQ(CameraFrameList[5].position[0], -TdRaceFrameX);
        }
    }
    GameInfoState.ExitFlags = 0;
    RaceOver = 0;
}

} // namespace racetest

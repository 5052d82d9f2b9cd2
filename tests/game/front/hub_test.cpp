// The warp rooms: the hub level's set-up, the ring and lanes measured from the scene, and the
// hero's walk on the ring and in a lane.
#include "hub_fixture.h"

#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "render/mapscene.h"

namespace hubtest {

TEST_F(HubRoom, RoomLoadsWithItsGatewaysMeasuredFromTheScene)
{
    enter(33);
    EXPECT_EQ(GameInfoState.LevelNumber, 33);
    EXPECT_EQ(GameInfoState.CurrentWarpRoom, 0);
    EXPECT_EQ(ring().inner, TdHubInner);
    EXPECT_EQ(ring().outer, TdHubOuter);
    // Room 33: gateways 1 to 5 (levels 14, 19, 10, 0, 4), 11 the warp gateway, 12 the save point.
    const int ids[] = {1, 2, 3, 4, 5, 11, 12};
    for (int id : ids) {
        const HubGateway &g = gateway(id);
        ASSERT_NE(g.item, nullptr) << "gateway " << id;
        EXPECT_EQ(g.item->id, id);
        EXPECT_NEAR(g.lane_start, TdHubLaneStart, 1) << "gateway " << id;
        EXPECT_NEAR(g.door_radius, TdHubDoor, 1) << "gateway " << id;
        EXPECT_NEAR(g.angle, td_hub_gateway_angle(id), 2) << "gateway " << id;
        EXPECT_NE(g.piece1, nullptr);
        EXPECT_NE(g.piece2, nullptr);
        EXPECT_NE(g.sign, nullptr);
    }
    for (int id : {6, 7, 8, 9, 10})
        EXPECT_EQ(gateway(id).item, nullptr) << "gateway " << id;
    // A new game stands on the ring's middle at bearing 0, with nobody else in the room.
    EXPECT_EQ(ring().radius, (TdHubInner + TdHubOuter) / 2);
    EXPECT_EQ(ring().angle, 0);
    EXPECT_EQ(GameInfoState.Gateway, -1);
    EXPECT_EQ(Heroes[0].character, 3);
    for (int h = 1; h < 4; h++)
        EXPECT_EQ(GameInfoState.LevelHeroes[h], 9);
    EXPECT_TRUE(GameInfoState.GameKind & 0x200);
    EXPECT_EQ(MenuProcessControl.current, &HubDoorMenu);
}

} // namespace hubtest

// The warp rooms: the hub level's set-up, the ring and lanes measured from the scene, and the
// hero's walk on the ring and in a lane.
#include "hub_fixture.h"

#include <algorithm>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/front/hub/hub_effects.h"
#include "game/level/enginepool.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "render/gpu/gfx_record.h"
#include "render/layer/mapscene.h"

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

namespace hubtest {

// Character 3 runs 45 a step (the second column of its run speeds); on the ring's middle (800)
// a step turns (45 x 4096) / ((800 x 1608) >> 8) = 184320 / 5025 = 36.
struct RingCase {
    const char *name;
    int32_t angle, radius;
    uint32_t buttons;
    int steps;
    int32_t angle_after, radius_after, gateway_after;
};

TEST_F(HubRoom, TheHeroWalksTheRingAndTurnsIntoALaneOnlyNearAGateway)
{
    const int32_t g1 = td_hub_gateway_angle(1);
    const RingCase cases[] = {
        {"right turns by the step", 0, 800, PAD_RIGHT, 1, 36, 800, -1},
        {"left turns back across 0", 0, 800, PAD_LEFT, 1, 4060, 800, -1},
        {"down stops at the inner edge", 0, 640, PAD_DOWN, 2, 0, TdHubInner, -1},
        // 170 from gateway 1 and 172 from gateway 12: no lane within 128, the hero stays at the
        // outer edge and RIGHT does nothing in that step.
        {"up between gateways stops at the edge", 0, 980, PAD_UP | PAD_RIGHT, 1, 0, TdHubOuter, -1},
        // Within 128 of gateway 1: into its lane at its bearing, the radius past the edge.
        {"up near a gateway enters its lane", g1 - 100, 980, PAD_UP, 1, g1, 1025, 0},
    };
    enter(33);
    for (const RingCase &c : cases) {
        GameInfoState.Gateway = -1;
        ring().angle = c.angle;
        ring().radius = c.radius;
        hold(c.buttons, c.steps);
        EXPECT_EQ(ring().angle, c.angle_after) << c.name;
        EXPECT_EQ(ring().radius, c.radius_after) << c.name;
        EXPECT_EQ(GameInfoState.Gateway, c.gateway_after) << c.name;
        // Standing, the model is where the ring puts it (walking, the engine's move carries it a
        // step further along its heading).
        hold(0, 1);
        const EngineRecord *e = Heroes[0].model_engine;
        EXPECT_EQ(e->position.x, hub_ring_x(ring().radius, ring().angle)) << c.name;
        EXPECT_EQ(e->position.z, hub_ring_z(ring().radius, ring().angle)) << c.name;
    }
}

TEST_F(HubRoom, InALaneTheHeroStopsAtTheDoorAndWalksBackOntoTheRing)
{
    enter(33);
    ASSERT_TRUE(walk_to_door(2));
    EXPECT_EQ(ring().radius, TdHubDoor);
    EXPECT_EQ(gateway(2).near, 1);
    EXPECT_EQ(gateway(2).selected, 1);
    hold(PAD_UP, 3);
    EXPECT_EQ(ring().radius, TdHubDoor) << "UP at the door stays there";
    // Walking away: the near flag drops once the door is 256 or more away.
    hold(PAD_DOWN, 5);
    EXPECT_EQ(ring().radius, TdHubDoor - 225);
    EXPECT_EQ(gateway(2).near, 1);
    hold(PAD_DOWN, 1);
    EXPECT_EQ(gateway(2).near, 0);
    const int32_t angle = gateway(2).angle;
    for (int i = 0; i < 40 && GameInfoState.Gateway >= 0; i++)
        hold(PAD_DOWN, 1);
    EXPECT_EQ(GameInfoState.Gateway, -1);
    EXPECT_LT(ring().radius, TdHubOuter);
    EXPECT_EQ(ring().angle, angle) << "back on the ring at the lane's bearing";
    EXPECT_EQ(gateway(2).selected, 0);
}

TEST_F(HubRoom, TheSignShowsAsTheHeroNearsTheDoorAndTheFadeRisesBy256)
{
    enter(33);
    ASSERT_TRUE(walk_to_door(2));
    // Near from 1800 - 255 on: the fade has risen by 256 each step since then.
    EXPECT_GT(HubDoorFade, 0);
    EXPECT_EQ(HubDoorFade % 256, 0);
    EXPECT_TRUE(gateway(2).sign->flags & SUB_VISIBLE);
    hold(0, 16);
    EXPECT_EQ(HubDoorFade, 4096);
    // Out of the near range after 6 steps (270 from the door); the gateways' update, which runs
    // before the hero's step, sees it at the next step and takes 256 off.
    hold(PAD_DOWN, 6);
    EXPECT_EQ(HubDoorFade, 4096);
    hold(PAD_DOWN, 1);
    EXPECT_EQ(HubDoorFade, 3840);
    hold(PAD_DOWN, 3);
    EXPECT_EQ(HubDoorFade, 3840 - 3 * 256);
    hold(0, 20);
    EXPECT_EQ(HubDoorFade, 0);
    EXPECT_FALSE(gateway(2).sign->flags & SUB_VISIBLE);
}

TEST_F(HubRoom, SquareFreezesAHeroOtherThanTheFirstTwoForFifteenSteps)
{
    enter(33);
    tap(PAD_SQUARE);
    EXPECT_GT(Heroes[0].hold_timer, 0);
    const int32_t radius = ring().radius;
    hold(PAD_UP, 5);
    EXPECT_EQ(ring().radius, radius) << "frozen";
    hold(0, 15);
    hold(PAD_UP, 1);
    EXPECT_EQ(ring().radius, radius + 45);
}

} // namespace hubtest

namespace hubtest {

// Walking out of a lane faster than the fade runs down (530 from the near range to the ring's
// edge is 12 steps, 16 are needed from 4096): the fade must still reach 0, so that the door's
// panel and sign don't stay over the room.
TEST_F(HubRoom, LeavingALaneQuicklyStillFadesTheDoorPanelOut)
{
    enter(33);
    ASSERT_TRUE(walk_to_door(2));
    hold(0, 16);
    ASSERT_EQ(HubDoorFade, 4096);
    ASSERT_TRUE(GetEngineSlot(2)->flags & ENG_VISIBLE) << "the start panel is up";
    hold(PAD_DOWN, 40);
    ASSERT_EQ(GameInfoState.Gateway, -1);
    EXPECT_EQ(HubDoorFade, 0);
    EXPECT_FALSE(GetEngineSlot(2)->flags & ENG_VISIBLE);
    EXPECT_FALSE(gateway(2).sign->flags & SUB_VISIBLE);
}

} // namespace hubtest

namespace hubtest {

// A room whose scene didn't load (or that a mod replaced with one without paths): the
// gateways keep their items with lanes of 0, the ring keeps its edges, and nothing reads past
// what is there.
TEST_F(HubRoom, ARoomWithoutItsSceneRunsWithoutLanes)
{
    enter(33);
    MapSceneRecord *scene = MapScene;
    const HubRing before = ring();
    MapScene = nullptr;
    HubInitGateways();
    for (int id : {1, 2, 3, 4, 5, 11, 12}) {
        EXPECT_NE(gateway(id).item, nullptr) << id;
        EXPECT_EQ(gateway(id).lane_start, 0) << id;
        EXPECT_EQ(gateway(id).door_radius, 0) << id;
        EXPECT_EQ(gateway(id).sign, nullptr) << id;
    }
    HubInitHero(0);
    EXPECT_EQ(ring().inner, before.inner);
    EXPECT_EQ(ring().outer, before.outer);
    HubUpdateGateways();
    HubSpawnEffects();
    HubCameraFollow(&MainCamera, 1);
    HubCullObjects();
    EXPECT_EQ(HubInitLevelSelect(), nullptr);
    HubLevelSelect();
    MapScene = scene;
}

// A saved gateway byte or warp room outside the tables stands for none.
TEST_F(HubRoom, ASavedGatewayOutsideTheTableIsNone)
{
    enter(33);
    for (int8_t g : {(int8_t)12, (int8_t)100, (int8_t)-5}) {
        GameInfoState.Gateway = g;
        EXPECT_EQ(HubGatewayKind(), 0) << (int)g;
        EXPECT_EQ(HubGatewayIsKind(2), 0) << (int)g;
        EXPECT_EQ(HubSelectedLevel(), -1) << (int)g;
        hold(PAD_UP | PAD_CROSS, 1);
    }
    GameInfoState.Gateway = -1;
    GameInfoState.CurrentWarpRoom = 200;
    HubInitGateways();
    EXPECT_NE(gateway(1).item, nullptr) << "the first room's gateways";
}

} // namespace hubtest

namespace hubtest {

// The sign at the door the hero stands at reaches the screen: its triangles go to key 1024
// under a clip from the screen's top down to the cut line, the whole box at full fade and,
// halfway, a clip that ends inside the sign. A sign is drawn 184 keys nearer than it stands
// before its own keys are checked, so a sign too near the eye would lose its triangles.
TEST_F(HubRoom, TheSignAtTheDoorReachesTheScreenRevealedFromItsTop)
{
    enter(33);
    ASSERT_TRUE(walk_to_door(2));
    hold(0, 16);
    ASSERT_EQ(HubDoorFade, 4096);
    struct Case {
        int32_t fade;
        bool whole; // the clip reaches the sign's lowest point
    };
    const Case cases[] = {{4096, true}, {2048, false}};
    for (const Case &c : cases) {
        HubDoorFade = c.fade;
        GfxNumTris = 0;
        HubRender();
        int32_t count = 0, clip = -1;
        float top = 1e9f, bottom = -1e9f;
        for (int32_t i = 0; i < GfxNumTris; i++) {
            const GfxTri &t = GfxTris[i];
            if (t.key != 1024)
                continue;
            count++;
            clip = t.clip;
            for (const GfxVertex &v : t.v) {
                top = std::min(top, v.y);
                bottom = std::max(bottom, v.y);
            }
        }
        EXPECT_EQ(count, 10) << "fade " << c.fade << ": the sign's box, four sides and the cap";
        ASSERT_GE(clip, 0) << c.fade;
        const GfxClip &k = GfxClips[clip];
        EXPECT_EQ(k.x, 0);
        EXPECT_EQ(k.y, 0);
        EXPECT_EQ(k.width, 512);
        if (c.whole)
            EXPECT_GE((float)k.height, bottom - 1.0f) << "the whole sign";
        else
            EXPECT_TRUE(k.height > top && k.height < bottom) << "cut at " << k.height << " inside " << top << ".." << bottom;
    }
}

} // namespace hubtest

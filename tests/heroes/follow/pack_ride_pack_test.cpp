// A pack hero seated on the bear: the seated pose's bone turns, the seat's placement, the turn
// weights by bone name, and the lookup of template maps that decides who rides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "heroes/follow/pack_follow.h"
#include "heroes/follow/pack_kinds.h"
#include "heroes/read/pack_model.h"
#include "heroes/follow/pack_pose.h"
#include "heroes/follow/pack_ride.h"
#include "heroes/follow/pack_bear.h"
#include "heroes/make/pack_made.h"
#include "heroes/polar_model.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"

namespace {

// A rig without turns at rest: hips at (0, 1, 0), spine 0.2 above, neck 0.3 above that, head_top
// 0.1 higher; thigh_l to the side of the hips with a footprint below it; a forefoot on the other
// side. One vertex a case.
struct SeatRig {
    HeroModel m{};
    float positions[6][3] = {{0, 1.2f, 0}, {0, 1.6f, 0}, {0.1f, 0.6f, 0}, {-0.1f, 1, 0}, {0, 1, 0}, {0, 1.5f, 0}};
    uint8_t joints[6][4] = {{4, 1, 0, 0}, {3, 0, 0, 0}, {5, 0, 0, 0}, {6, 0, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 0}};
    float weights[6][4] = {{0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0.25f, 0.75f, 0, 0}};
    SeatRig(const char *hips = "hips", const char *spine = "spine", const char *neck = "neck")
    {
        struct Node {
            const char *name;
            int parent;
            float t[3];
        } nodes[] = {{hips, -1, {0, 1, 0}},         {spine, 0, {0, 0.2f, 0}},        {neck, 1, {0, 0.3f, 0}},
                     {"head_top", 2, {0, 0.1f, 0}}, {"thigh_l", 0, {0.1f, 0, 0}},    {"footprint", 4, {0, -0.4f, 0}},
                     {"forefoot", 0, {-0.1f, 0, 0}}};
        m.node_count = 7;
        for (int i = 0; i < 7; i++) {
            HeroNode &n = m.nodes[i];
            snprintf(n.name, sizeof n.name, "%s", nodes[i].name);
            n.parent = nodes[i].parent;
            memcpy(n.translation, nodes[i].t, sizeof n.translation);
            n.rotation[3] = 1;
            n.scale[0] = n.scale[1] = n.scale[2] = 1;
        }
        for (int i = 0; i < 7; i++) {
            float w[3] = {0, 0, 0};
            for (int p = i; p >= 0; p = m.nodes[p].parent)
                for (int k = 0; k < 3; k++)
                    w[k] += m.nodes[p].translation[k];
            HeroNode &n = m.nodes[i];
            memset(n.world, 0, sizeof n.world);
            memset(n.inverse_world, 0, sizeof n.inverse_world);
            for (int k = 0; k < 4; k++)
                n.world[5 * k] = n.inverse_world[5 * k] = 1;
            for (int k = 0; k < 3; k++) {
                n.world[12 + k] = w[k];
                n.inverse_world[12 + k] = -w[k];
            }
        }
        m.vertex_count = 6;
        m.positions = positions;
        m.joints = joints;
        m.weights = weights;
    }
};

TEST(PackRide, TurnBoneTurnsAboutXThenZ)
{
    SeatRig rig;
    NodePose poses[PACK_MAX_NODES];
    pack_pose_local(&rig.m, -1, 0, poses);
    struct Case {
        const char *name;
        float a, b;
        int node;
        float q[4];
    } cases[] = {
        {"SPINE", 90, 90, 1, {0.5f, -0.5f, 0.5f, 0.5f}}, // qx x qz, case ignored
        {"neck", 180, 0, 2, {1, 0, 0, 0}},
        {"neck", 0, -180, 2, {0, 1, 0, 0}},  // after the half turn about x: R x qz
        {"tail", 90, 0, -1, {0, 0, 0, 0}},   // no such bone: nothing turns
    };
    for (const Case &c : cases) {
        NodePose before[PACK_MAX_NODES];
        memcpy(before, poses, sizeof before);
        turn_bone(&rig.m, poses, c.name, c.a, c.b);
        if (c.node < 0) {
            EXPECT_EQ(memcmp(before, poses, sizeof before), 0);
            continue;
        }
        for (int k = 0; k < 4; k++)
            EXPECT_NEAR(poses[c.node].rotation[k], c.q[k], 1e-6) << c.name << " " << k;
    }
}

TEST(PackRide, SeatedPointsAndWeights)
{
    const float height = -160, forward = 7;
    struct Case {
        const char *hips, *spine, *neck;
        int seated;
    } cases[] = {{"hips", "spine", "neck", 1}, {"HIPS", "Spine", "NECK", 1}, {"hips", "spine", "throat", 0},
                 {"pelvis", "spine", "neck", 0}};
    for (const Case &c : cases) {
        SeatRig rig(c.hips, c.spine, c.neck);
        RiderSeat seat;
        ASSERT_EQ(pack_seat(&rig.m, 100, height, forward, &seat), c.seated) << c.hips << c.neck;
        if (!c.seated)
            continue;
        // s = 0.8 x 100: the hips land at (0, height - 5, forward + 5), y and z mirrored.
        const float s = 80;
        const float hip[3] = {0, height - 5, forward + 5};
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(seat.points[3 * 4 + k], hip[k], 1e-4) << k;
        EXPECT_NEAR(seat.points[3 * 1 + 1], -s * 0.6f + height - 5, 1e-3) << "the head 0.6 above the hips";
        EXPECT_NEAR(seat.turn2_pivot[1], -s * 0.2f + height - 5, 1e-3);
        EXPECT_NEAR(seat.turn1_pivot[1], -s * 0.5f + height - 5, 1e-3);
        EXPECT_NEAR(seat.turn1_pivot[2], forward + 5, 1e-4);
        // Weights: half thigh, half spine; head_top; footprint (a foot); forefoot (not one);
        // hips; a quarter neck and three quarters spine.
        const float turn2[6] = {0.5f, 1, 0, 1, 0, 1}, turn1[6] = {0, 1, 0, 0, 0, 0.25f};
        for (int v = 0; v < 6; v++) {
            EXPECT_FLOAT_EQ(seat.turn2[v], turn2[v]) << v;
            EXPECT_FLOAT_EQ(seat.turn1[v], turn1[v]) << v;
        }
        // The thigh turned forward and out: the footprint's vertex is no longer below the hips.
        EXPECT_GT(std::fabs(seat.points[3 * 2 + 2] - hip[2]), 5);
        pack_seat_free(&seat);
    }
}

TEST(PackRide, WhoRides)
{
    EXPECT_EQ(pack_template_map(1, PACK_KIND_POLAR), nullptr) << "hero 1's bear is always ridden";
    const TemplateMap *foot = pack_template_map(1, PACK_KIND_FOOT);
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->hero, 1);
    EXPECT_EQ(foot->kind, PACK_KIND_FOOT);
}

TEST(PackRide, NoBearNoPolarKind)
{
    SeatRig rig;
    MadeFiles files{};
    bear_reset();
    // A polar model of one mesh holds no bear: the bear is refused once, and the pack hero gets no
    // polar kind (the failing ride is not what is said).
    PolarModel one;
    one.bear();
    one.rider();
    one.mesh_count = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(one.take(), 0);
    EXPECT_EQ(pack_ride(&rig.m, 100, "rig", nullptr, 0, nullptr, 0, &files), 0);
    EXPECT_EQ(pack_ride(&rig.m, 100, "rig", nullptr, 0, nullptr, 0, &files), 0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "bonus: Zibbo's polar model has no bear to ride\n");
    EXPECT_EQ(files.kinds[PACK_KIND_POLAR].model, nullptr);
    bear_reset();
}

// Over the test archive hero 1's polar model (entry 17) is a rider on a bear: the bear is taken
// from it (its 70 faces, no pictures, its back filled, the rider's body found), and the pack
// hero seated on it gets its polar kind, the seven ride moves.
TEST(PackRide, TheArchivesBearIsRidden)
{
    SeatRig rig;
    MadeFiles files{};
    bear_reset();
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    init_file();
    testing::internal::CaptureStdout();
    EXPECT_EQ(pack_ride(&rig.m, 100, "rig", nullptr, 0, nullptr, 0, &files), 1);
    const std::string log = testing::internal::GetCapturedStdout();
    const std::string taken = "bonus: the bear from Zibbo's polar model, 70 faces, 0 images, its back filled with ";
    EXPECT_EQ(log.rfind(taken, 0), 0u) << "expected \"" << taken << "...\", got " << log;
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    float height = 0, forward = 0;
    ASSERT_EQ(ride_seat(&height, &forward), 1);
    EXPECT_EQ(height, -160.0f) << "the saddle's top";
    ASSERT_NE(files.kinds[PACK_KIND_POLAR].model, nullptr);
    const uint8_t *model = files.kinds[PACK_KIND_POLAR].model;
    EXPECT_EQ(hm_rd32(model + 64), 7u) << "the ride's moves";
    free(files.kinds[PACK_KIND_POLAR].model);
    free(files.kinds[PACK_KIND_POLAR].texture);
    bear_reset();
}

} // namespace

// Posing and skinning hero-pack models: a two-bone arm worked out by hand, the
// sampling rules of clips, and the keep-out rules of seated heroes.
#include "heroes/follow/pack_pose.h"

#include "tools/testdata/glb_writer.h"
#include "heroes/read/pack_mat.h"
#include "heroes/read/pack_model.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks how a model's clip becomes node poses, then world matrices, then skinned points, against
// values worked out by hand. The fixture reads a two-bone arm from glb bytes built in memory and
// clears a second model, which tests fill with nodes and channels to reach cases such as odd
// parent order or bad targets. Tests on the matrix path call pack_pose_local, pack_pose_world and
// pack_skin in that order, as each call takes the result of the one before. pack_skin_posed takes
// bone positions and rotations directly and also applies the seated keep-out rules. Both models
// are globals shared by the tests, so SetUp and TearDown must reset them around each one.
HeroModel g_arm;   // read from a file of the tests' writer
HeroModel g_hand;  // filled by hand

// Serves twice: as the z and w of the quaternion for a quarter turn, which holds the sine and
// cosine of half the angle, and as the cosine and sine of the eighth turn reached halfway through
// the clip.
constexpr float kC = 0.70710678f; // cos and sin of an eighth turn

// Bone 0 at the origin, bone 1 its child at (0, 10, 0); four vertices of a mesh node
// skinned to them with no inverse bind matrices. Clip "turn" turns bone 1 a quarter
// turn about z over one second; clip "swing" does that and moves bone 0 by (4, 0, 0).
std::vector<uint8_t> arm_glb()
{
    // The writer's calls return the accessor numbers that the JSON below refers to, so the data
    // must be added before the JSON is put together.
    GlbWriter w;
    int pos = w.floats({0, 5, 0, 0, 15, 0, 1, 10, 0, 1, 15, 0}, "VEC3");
    int joints = w.u8s({0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0}, "VEC4");
    // The third vertex is shared half and half between the bones, so it shows blending; the other
    // three follow a single bone.
    int weights = w.floats({1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0}, "VEC4");
    int times = w.floats({0, 1}, "SCALAR");
    // Quaternions are stored x, y, z, w: first no turn, then a quarter turn about z.
    int turns = w.floats({0, 0, 0, 1, 0, 0, kC, kC}, "VEC4");
    int moves = w.floats({0, 0, 0, 4, 0, 0}, "VEC3");
    auto s = [](int v) { return std::to_string(v); };
    return w.glb("\"nodes\":[{\"name\":\"Root\",\"children\":[1]},{\"name\":\"Arm\",\"translation\":[0,10,0]},"
                 "{\"mesh\":0,\"skin\":0}],\"skins\":[{\"joints\":[0,1]}],"
                 "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + s(pos) + ",\"JOINTS_0\":" +
                 s(joints) + ",\"WEIGHTS_0\":" + s(weights) + "}}]}],\"animations\":["
                 "{\"name\":\"turn\",\"samplers\":[{\"input\":" + s(times) + ",\"output\":" + s(turns) + "}],"
                 "\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"rotation\"}}]},"
                 "{\"name\":\"swing\",\"samplers\":[{\"input\":" + s(times) + ",\"output\":" + s(turns) +
                 "},{\"input\":" + s(times) + ",\"output\":" + s(moves) + "}],"
                 "\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"rotation\"}},"
                 "{\"sampler\":1,\"target\":{\"node\":0,\"path\":\"translation\"}}]}]");
}

// Compares three components within 1e-4 and carries on after a mismatch, so one run reports all
// the wrong components.
void near3(const float *got, const float *want, const std::string &what)
{
    for (int a = 0; a < 3; a++)
        EXPECT_NEAR(got[a], want[a], 1e-4f) << what << " component " << a << ": expected " << want[a] << ", got "
                                            << got[a];
}

class PackPose : public testing::Test {
protected:
    void SetUp() override
    {
        std::vector<uint8_t> b = arm_glb();
        char error[64] = "";
        ASSERT_EQ(pack_model_read(b.data(), b.size(), &g_arm, error, sizeof error), 1) << error;
        // The tests skin into arrays of four points, so another count must stop the test here,
        // before its body runs.
        ASSERT_EQ(g_arm.vertex_count, 4);
        // hand_nodes sets just the parent, the w of the rotation and the scale; it relies on this
        // clearing for zero translations and the other rotation parts.
        memset(&g_hand, 0, sizeof g_hand);
    }
    void TearDown() override
    {
        pack_model_free(&g_arm);
        memset(&g_hand, 0, sizeof g_hand); // its channels are the test's own arrays
    }
    // One node at rest: no translation, no rotation, scale 1.
    void hand_nodes(int count)
    {
        g_hand.node_count = count;
        for (int i = 0; i < count; i++) {
            // Nodes start as roots; a test that needs a hierarchy sets the parents afterwards.
            g_hand.nodes[i].parent = -1;
            g_hand.nodes[i].rotation[3] = 1;
            for (int a = 0; a < 3; a++)
                g_hand.nodes[i].scale[a] = 1;
        }
    }
    // Stores the caller's pointer without copying, so the channel array must outlive the sampling
    // calls that use it.
    void hand_clip(HeroChannel *channels, int count)
    {
        g_hand.clip_count = 1;
        g_hand.clips[0].channels = channels;
        g_hand.clips[0].channel_count = count;
    }
};

} // namespace

// Clip -1 stands for the rest pose, and a time past the last key holds that key, so 5 seconds
// gives the same points as 1. The blended vertex (1, 10, 0) at the full turn: bone 0 leaves it at
// (1, 10, 0), bone 1 takes it to (0, 11, 0), and the half-and-half mean is (0.5, 10.5, 0). The
// rest cases also need each bone's rest placement taken out, or (0, 15, 0) would land at (0, 25,
// 0).
TEST_F(PackPose, TwoBoneArmSkinnedByTheBind)
{
    int turn = pack_clip_find(&g_arm, "TURN"), swing = pack_clip_find(&g_arm, "swing");
    ASSERT_EQ(turn, 0);
    ASSERT_EQ(swing, 1);
    struct Case {
        int clip;
        float time;
        float want[4][3];
    } cases[] = {
        {-1, 0, {{0, 5, 0}, {0, 15, 0}, {1, 10, 0}, {1, 15, 0}}},
        {turn, 0, {{0, 5, 0}, {0, 15, 0}, {1, 10, 0}, {1, 15, 0}}},
        // A quarter turn of bone 1 about its origin (0, 10, 0): (x, y) - (0, 10) -> (-y, x).
        {turn, 1, {{0, 5, 0}, {-5, 10, 0}, {0.5f, 10.5f, 0}, {-5, 11, 0}}},
        {turn, 5, {{0, 5, 0}, {-5, 10, 0}, {0.5f, 10.5f, 0}, {-5, 11, 0}}},
        // An eighth turn: (x, y) -> (x c - y c, x c + y c) about the same origin.
        {turn, 0.5f,
         {{0, 5, 0}, {-5 * kC, 10 + 5 * kC, 0}, {(1 + kC) / 2, 10 + kC / 2, 0}, {kC - 5 * kC, 10 + 6 * kC, 0}}},
        // The root moved by (4, 0, 0) takes the child bone along.
        {swing, 1, {{4, 5, 0}, {-1, 10, 0}, {4.5f, 10.5f, 0}, {-1, 11, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("clip " + std::to_string(c.clip) + " at " + std::to_string(c.time));
        NodePose pose[PACK_MAX_NODES];
        float world[PACK_MAX_NODES][16];
        float out[4][3];
        pack_pose_local(&g_arm, c.clip, c.time, pose);
        pack_pose_world(&g_arm, pose, world);
        pack_skin(&g_arm, world, out);
        for (int v = 0; v < 4; v++)
            near3(out[v], c.want[v], "vertex " + std::to_string(v));
    }
}

// Gives the same points as the clip "turn" at its end, but from bone frames instead of matrices. A
// vertex is taken relative to the bone's rest origin, turned, then added to the bone's position:
// (1, 15, 0) - (0, 10, 0) = (1, 5, 0), turned to (-5, 1, 0), placed at (-5, 11, 0).
TEST_F(PackPose, TwoBoneArmSkinnedByBoneFrames)
{
    // Bone 1 turned a quarter about z at its rest origin: rows of x' = -y, y' = x.
    float origins[3][3] = {{0, 0, 0}, {0, 10, 0}, {0, 0, 0}};
    float positions[3][3] = {{0, 0, 0}, {0, 10, 0}, {0, 0, 0}};
    float rotations[3][9] = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, -1, 0, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};
    uint8_t classes[3] = {0, 0, 0};
    // Borrows the arrays of g_arm, which stay valid until TearDown frees the model.
    PackSkinMesh mesh = {g_arm.vertex_count, g_arm.positions, origins, g_arm.joints, g_arm.weights, classes};
    float anchor[3] = {0, 0, 0};
    float out[4][3];
    pack_skin_posed(&mesh, positions, rotations, anchor, 0, out);
    float want[4][3] = {{0, 5, 0}, {-5, 10, 0}, {0.5f, 10.5f, 0}, {-5, 11, 0}};
    for (int v = 0; v < 4; v++)
        near3(out[v], want[v], "vertex " + std::to_string(v));
}

TEST_F(PackPose, SamplingRules)
{
    hand_nodes(2);
    // A rest value other than zero shows that a node without a channel keeps its own translation
    // rather than being cleared.
    g_hand.nodes[0].translation[0] = 9;
    float t2[2] = {0, 2}, moves[6] = {0, 0, 0, 4, 6, 8};
    float t_step[2] = {0, 1}, steps[6] = {1, 1, 1, 5, 5, 5};
    // The uneven spans show that time is measured within the span: 2 lies halfway from 1 to 3, so
    // x is halfway from 10 to 40, which is 25.
    float t3[3] = {0, 1, 3}, three[9] = {0, 0, 0, 10, 0, 0, 40, 0, 0};
    // q and -q are the same rotation. Blending them as they stand would cancel to zero at the
    // midpoint, so one sign must be flipped first for the result to stay (0, 0, 0.6, 0.8).
    float flips[8] = {0, 0, 0.6f, 0.8f, 0, 0, -0.6f, -0.8f};
    struct Case {
        const char *what;
        HeroChannel channel;
        float time;
        int node;
        float want[4];
    } cases[] = {
        {"linear, middle", {0, PACK_PATH_TRANSLATION, 0, 2, t2, moves}, 1, 0, {2, 3, 4}},
        {"before the first key", {0, PACK_PATH_TRANSLATION, 0, 2, t2, moves}, -1, 0, {0, 0, 0}},
        {"after the last key", {0, PACK_PATH_TRANSLATION, 0, 2, t2, moves}, 3, 0, {4, 6, 8}},
        {"one key", {0, PACK_PATH_TRANSLATION, 0, 1, t2 + 1, moves + 3}, -5, 0, {4, 6, 8}},
        {"step before the second key", {0, PACK_PATH_SCALE, 1, 2, t_step, steps}, 0.99f, 0, {1, 1, 1}},
        {"step at the second key", {0, PACK_PATH_SCALE, 1, 2, t_step, steps}, 1, 0, {5, 5, 5}},
        {"third key's span", {1, PACK_PATH_TRANSLATION, 0, 3, t3, three}, 2, 1, {25, 0, 0}},
        {"q then -q", {1, PACK_PATH_ROTATION, 0, 2, t_step, flips}, 0.5f, 1, {0, 0, 0.6f, 0.8f}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The clip points at the channel inside the case itself, which is why the loop takes cases
        // by non-const reference.
        hand_clip(&c.channel, 1);
        NodePose pose[2];
        pack_pose_local(&g_hand, 0, c.time, pose);
        const float *got = c.channel.path == PACK_PATH_TRANSLATION ? pose[c.node].translation
                           : c.channel.path == PACK_PATH_ROTATION  ? pose[c.node].rotation
                                                                   : pose[c.node].scale;
        int n = c.channel.path == PACK_PATH_ROTATION ? 4 : 3;
        for (int a = 0; a < n; a++)
            EXPECT_NEAR(got[a], c.want[a], 1e-5f) << "component " << a;
        // The other node stays at rest.
        int other = 1 - c.node;
        EXPECT_EQ(pose[other].translation[0], other == 0 ? 9.0f : 0.0f);
        EXPECT_EQ(pose[other].rotation[3], 1.0f);
    }
}

// Two channels drive the same translation and the later one must win. The third aims at node 5 of
// a one-node model; it must be passed over, as writing it would run past the end of pose.
TEST_F(PackPose, LaterChannelsWinAndBadOnesAreSkipped)
{
    hand_nodes(1);
    float t[1] = {0}, first[3] = {1, 2, 3}, second[3] = {7, 8, 9};
    HeroChannel channels[3] = {{0, PACK_PATH_TRANSLATION, 0, 1, t, first},
                               {0, PACK_PATH_TRANSLATION, 0, 1, t, second},
                               {5, PACK_PATH_TRANSLATION, 0, 1, t, first}};
    hand_clip(channels, 3);
    NodePose pose[1];
    pack_pose_local(&g_hand, 0, 0, pose);
    EXPECT_EQ(pose[0].translation[0], 7.0f);
    EXPECT_EQ(pose[0].translation[2], 9.0f);
    // Clips outside the list give the rest pose.
    for (int clip : {-1, 1, 99}) {
        pack_pose_local(&g_hand, clip, 0, pose);
        EXPECT_EQ(pose[0].translation[0], 0.0f) << "clip " << clip;
        EXPECT_EQ(pose[0].scale[1], 1.0f) << "clip " << clip;
    }
}

// The chain runs 1, 2, 0 from root to leaf, so a single pass in index order would reach node 0
// before its parent was placed. The translations add up to (1, 2, 5).
TEST_F(PackPose, ParentAfterItsChildStillPlaced)
{
    hand_nodes(3);
    g_hand.nodes[0].parent = 2;
    g_hand.nodes[2].parent = 1;
    g_hand.nodes[0].translation[1] = 2;
    g_hand.nodes[1].translation[0] = 1;
    g_hand.nodes[2].translation[2] = 5;
    NodePose pose[3];
    float world[3][16];
    pack_pose_local(&g_hand, -1, 0, pose);
    pack_pose_world(&g_hand, pose, world);
    // Elements 12 to 14 of a world matrix hold its translation.
    EXPECT_EQ(world[0][12], 1.0f);
    EXPECT_EQ(world[0][13], 2.0f);
    EXPECT_EQ(world[0][14], 5.0f);
}

// y grows downwards here, so "above the anchor" means a smaller y. The pull towards the anchor is
// measured in x and z alone: (60, 80) is 100 away and is scaled by 0.55 to (33, 44), while y stays
// -50. Seat points are held in both directions, ordinary ones are pulled in below the anchor but
// left alone above it, and arm points are left alone. Half a weight on the seat is not enough to
// count as seat, whereas 0.6 on the tail is enough for the tail.
TEST_F(PackPose, SeatedKeepOutRules)
{
    // Nodes: 0 ordinary, 1 seat, 2 tail, 3 arm; frames at rest, so a point starts at
    // its rest position. The anchor is at (0, -100, 0): kept-out points go no lower
    // than y -96 and no farther than 55 from it; tail points go to (0, -92, 0).
    float origins[4][3] = {}, bones[4][3] = {};
    float rot[4][9];
    for (int n = 0; n < 4; n++)
        for (int i = 0; i < 9; i++)
            rot[n][i] = i % 4 == 0 ? 1.0f : 0.0f;
    // Indexed by node number, so a case picks its class through the first of its joints.
    uint8_t classes[4] = {PACK_BONE_ORDINARY, PACK_BONE_SEAT, PACK_BONE_TAIL, PACK_BONE_ARM};
    float anchor[3] = {0, -100, 0};
    struct Case {
        const char *what;
        float rest[3];
        uint8_t joints[4];
        float weights[4];
        int fit;
        float want[3];
    } cases[] = {
        {"tail weighted 0.6", {30, -50, 7}, {2, 0, 0, 0}, {0.6f, 0.4f, 0, 0}, 1, {0, -92, 0}},
        {"tail without fitting", {30, -50, 7}, {2, 0, 0, 0}, {0.6f, 0.4f, 0, 0}, 0, {30, -50, 7}},
        {"seat 100 out in x", {100, -100, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, 1, {55, -96, 0}},
        {"seat near, too high", {10, -200, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, 1, {10, -96, 0}},
        {"ordinary below the anchor", {0, -50, 100}, {0, 0, 0, 0}, {1, 0, 0, 0}, 1, {0, -50, 55}},
        {"ordinary above the anchor", {100, -150, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 1, {100, -150, 0}},
        {"arm below the anchor", {100, -50, 0}, {3, 0, 0, 0}, {1, 0, 0, 0}, 1, {100, -50, 0}},
        {"half seat, above", {100, -150, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, 1, {100, -150, 0}},
        {"diagonal pull", {60, -50, 80}, {1, 0, 0, 0}, {1, 0, 0, 0}, 1, {33, -50, 44}},
    };
    for (const Case &c : cases) {
        // A mesh of one vertex; the casts view the case's plain arrays as arrays with a single
        // row.
        SCOPED_TRACE(c.what);
        PackSkinMesh mesh = {1, (const float(*)[3])c.rest, origins, (const uint8_t(*)[4])c.joints,
                             (const float(*)[4])c.weights, classes};
        float out[1][3];
        pack_skin_posed(&mesh, bones, rot, anchor, c.fit, out);
        near3(out[0], c.want, "point");
    }
}

TEST(PackMat, InvertTrsAndNames)
{
    // The second column is all zero, so the matrix flattens y and has no inverse.
    float zero_column[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float out[16];
    // A marker value in each element shows that a failed inversion leaves the output untouched.
    for (float &f : out)
        f = 42;
    EXPECT_EQ(pack_mat_invert(zero_column, out), 0);
    for (float f : out)
        EXPECT_EQ(f, 42.0f);

    // A quarter turn about z with scale (2, 3, 4), moved by (10, 20, 30): the point
    // (1, 1, 1) scales to (2, 3, 4), turns to (-3, 2, 4).
    float t[3] = {10, 20, 30}, q[4] = {0, 0, kC, kC}, s[3] = {2, 3, 4};
    float m[16], inv[16], id[16], p[3] = {1, 1, 1}, got[3];
    pack_trs_matrix(t, q, s, m);
    pack_mat_point(m, p, got);
    float want[3] = {7, 22, 34};
    near3(got, want, "moved point");
    ASSERT_EQ(pack_mat_invert(m, inv), 1);
    // In a 4 by 4 matrix the diagonal lies at indexes 0, 5, 10 and 15, hence the i % 5 below.
    pack_mat_mul(m, inv, id);
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(id[i], i % 5 == 0 ? 1.0f : 0.0f, 1e-5f) << "element " << i;

    // Lookup ignores case, passes over a missing name and returns the first match: "Spine" fits
    // entries 2 and 3 and gives 2. The whole name must match, so "spin" finds nothing, and neither
    // does an empty or null name.
    const char *names[] = {"Hips", nullptr, "spine", "SPINE"};
    struct Find {
        const char *name;
        int want;
    } finds[] = {{"hips", 0}, {"Spine", 2}, {"spin", -1}, {"", -1}, {nullptr, -1}};
    for (const Find &f : finds)
        EXPECT_EQ(pack_bone_named(4, names, f.name), f.want) << (f.name ? f.name : "(none)");
}

// Ties the posing code to the reader: world matrices built from the rest pose must equal those
// stored in the nodes when the file was read, and skinning with them must give back the model's
// own vertices.
TEST_F(PackPose, RestWorldGivesRestPositions)
{
    NodePose pose[PACK_MAX_NODES];
    float world[PACK_MAX_NODES][16], out[4][3];
    pack_pose_local(&g_arm, -1, 0, pose);
    pack_pose_world(&g_arm, pose, world);
    for (int i = 0; i < g_arm.node_count; i++)
        for (int k = 0; k < 16; k++)
            EXPECT_NEAR(world[i][k], g_arm.nodes[i].world[k], 1e-6f) << "node " << i;
    pack_skin(&g_arm, world, out);
    for (int v = 0; v < 4; v++)
        near3(out[v], g_arm.positions[v], "vertex " + std::to_string(v));
}

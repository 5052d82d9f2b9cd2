// Following a game hero with a simple rig: the pack's bones bound and measured, a hand-made
// followed mesh's corners gathered, and one frame retargeted, its bone positions worked out
// by hand (the body, the arms towards the game hero's reach, the seated legs, a finger riding
// on its hand and a tail on the hips); the lean limit of the pogo stick, the anchor of a pack
// whose hips stand higher, the feet on pegs, the legs of a leg table, the car's hands, the keg
// pushed clear of the body, the missing-bone and corner lines.
#include "heroes/follow/pack_follow.h"

#include "heroes/follow/pack_fit.h"
#include "heroes/read/pack_mat.h"
#include "heroes/read/pack_model.h"
#include "heroes/follow/pack_pose.h"
#include "heroes/follow/pack_bear_cut.h"
#include "heroes/polar_model.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

void near3(const float *got, const float *want, float tol, const std::string &what)
{
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(got[k], want[k], tol) << what << " component " << k << ": expected " << want[k] << ", got "
                                          << got[k];
}

// Bones at their pack-space (y up) origins; one vertex on each, weighed wholly to it.
struct RigBone {
    const char *name;
    int parent;
    float at[3]; // world origin
};
const RigBone Rig[] = {
    {"hips", -1, {0, 100, 0}},        {"chest", -1, {0, 200, 0}},       {"upperarm_l", -1, {50, 200, 0}},
    {"forearm_l", 2, {50, 170, 0}},   {"hand_l", 3, {50, 130, 0}},      {"upperarm_r", -1, {-50, 200, 0}},
    {"forearm_r", 5, {-50, 170, 0}},  {"hand_r", 6, {-50, 130, 0}},     {"thigh_l", 0, {20, 100, 0}},
    {"shin_l", 8, {20, 50, 0}},       {"foot_l", 9, {20, 0, 0}},        {"thigh_r", 0, {-20, 100, 0}},
    {"shin_r", 11, {-20, 50, 0}},     {"foot_r", 12, {-20, 0, 0}},      {"finger", 4, {50, 120, 0}},
    {"tail", 0, {0, 100, -20}},
};
constexpr int RigCount = (int)(sizeof Rig / sizeof Rig[0]);
enum { FINGER = 14, TAIL = 15 };

struct RigModel {
    HeroModel m;
    std::vector<float> pos, w;
    std::vector<uint8_t> j;
    void build(int skip = -1, const char *rename = nullptr, int rename_at = -1)
    {
        memset(&m, 0, sizeof m);
        pos.assign(RigCount * 3, 0);
        w.assign(RigCount * 4, 0);
        j.assign(RigCount * 4, 0);
        int n = 0;
        for (int b = 0; b < RigCount; b++) {
            HeroNode &node = m.nodes[b];
            snprintf(node.name, sizeof node.name, "%s", b == rename_at ? rename : Rig[b].name);
            if (b == skip)
                snprintf(node.name, sizeof node.name, "nothing%d", b);
            node.parent = Rig[b].parent;
            const float *base = node.parent >= 0 ? Rig[node.parent].at : nullptr;
            for (int k = 0; k < 3; k++) {
                node.translation[k] = Rig[b].at[k] - (base ? base[k] : 0);
                node.scale[k] = 1;
            }
            node.rotation[3] = 1;
            pack_trs_matrix(Rig[b].at, node.rotation, node.scale, node.world);
            pack_mat_invert(node.world, node.inverse_world);
            memcpy(&pos[3 * b], Rig[b].at, sizeof Rig[b].at);
            j[4 * b] = (uint8_t)b;
            w[4 * b] = 1;
            n++;
        }
        m.node_count = RigCount;
        m.vertex_count = n;
        m.positions = (float(*)[3])pos.data();
        m.joints = (uint8_t(*)[4])j.data();
        m.weights = (float(*)[4])w.data();
    }
};

// A followed tank hero: four hips vertices round (0, -300, 0), four chest vertices round
// (0, -370, 0) (two on each half), two at each shoulder, elbow and hand of the tank's record.
void tank_mesh(FollowState *s, std::vector<std::vector<float>> *extra = nullptr)
{
    std::vector<std::vector<float>> v = {
        {-10, -300, -5}, {10, -300, -5}, {-10, -300, 5}, {10, -300, 5},          // hips
        {-20, -370, -5}, {20, -370, -5}, {-20, -370, 5}, {20, -370, 5},          // chest
        {-52, -425, 15}, {-52, -425, 25}, {52, -425, 15}, {52, -425, 25},        // shoulders
        {-88, -345, 10}, {-88, -345, 20}, {88, -345, 10}, {88, -345, 20},        // elbows
        {-50, -312, -50}, {-50, -312, -40}, {50, -312, -50}, {50, -312, -40},    // hands
    };
    if (extra)
        v.insert(v.end(), extra->begin(), extra->end());
    s->part.vertex_count = (int32_t)v.size();
    for (size_t i = 0; i < v.size(); i++)
        memcpy(s->rest[i], v[i].data(), 3 * sizeof(float));
}

class PackFollow : public testing::Test {
protected:
    RigModel rig;
    FollowState *s = &ThePack;
    void SetUp() override
    {
        rig.build();
        pack_follow_adjusts(nullptr, 0);
        pack_follow_fits(nullptr);
    }
    void TearDown() override
    {
        hm_part_free(&s->part);
        memset(&s->part, 0, sizeof s->part);
        s->pack = nullptr;
        s->kind = nullptr;
    }
    // The pack's hips stand 100 above its feet, drawn in by the kind's height factor.
    void bind_for(const PackKind *kind)
    {
        ASSERT_EQ(pack_bind("rig", &rig.m, 1, 0), 1);
        s->kind = kind;
        EXPECT_FLOAT_EQ(pack_prep(kind), 100 * kind->height_factor);
    }
};

TEST_F(PackFollow, BindsAndMeasuresThePack)
{
    bind_for(&TankKind);
    const float body[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    for (int i = 0; i < 9; i++)
        EXPECT_FLOAT_EQ(s->body[i], body[i]) << "body frame element " << i;
    const float hips[3] = {0, -100, 0}, tail[3] = {0, -100, 20};
    near3(s->pack_joints[0], hips, 1e-5f, "hips joint");
    near3(s->pack_joints[TAIL], tail, 1e-5f, "tail joint");
    EXPECT_FLOAT_EQ(s->pack_floor, 0);
    struct Case {
        int bone, cls, slot;
    } cases[] = {{0, PACK_BONE_ORDINARY, PB_HIPS},      {2, PACK_BONE_ARM, PB_UPPERARM_L},
                 {FINGER, PACK_BONE_ARM, BONE_NO_SLOT}, {TAIL, PACK_BONE_TAIL, BONE_NO_SLOT},
                 {8, PACK_BONE_SEAT, PB_THIGH_L},       {10, PACK_BONE_SEAT, PB_FOOT_L},
                 {12, PACK_BONE_SEAT, PB_SHIN_R}};
    for (const Case &c : cases) {
        EXPECT_EQ(s->bone_class[c.bone], c.cls) << Rig[c.bone].name;
        EXPECT_EQ(s->bone_slot[c.bone], c.slot) << Rig[c.bone].name;
    }
    // The fish's 0.8 draws the pack in about its hips.
    pack_prep(&FishKind);
    const float chest[3] = {0, -180, 0};
    near3(s->pack_joints[1], chest, 1e-4f, "chest joint at 0.8");
}

TEST_F(PackFollow, MissingOrCapitalisedBones)
{
    RigModel caps;
    caps.build(-1, "UPPERARM_L", 2);
    EXPECT_EQ(pack_bind("caps", &caps.m, 1, 0), 1) << "bone names match whatever their case";
    RigModel missing;
    missing.build(13);
    testing::internal::CaptureStdout();
    EXPECT_EQ(pack_bind("nofoot", &missing.m, 1, 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "hero packs: nofoot has no foot_r bone, so it plays on foot where others ride\n");
    // A weighted joint past the nodes is refused before anything indexes with it.
    RigModel bad;
    bad.build();
    bad.j[4 * 3] = 200;
    EXPECT_EQ(pack_bind("bad", &bad.m, 1, 0), 0);
}

TEST_F(PackFollow, TankFrameRetargeted)
{
    bind_for(&TankKind);
    tank_mesh(s);
    ASSERT_EQ(follow_corners(s, 0), 1);
    static float out[RigCount * 3];
    frame_from(s, 0, 0, &s->rest[0][0], out);
    const float(*P)[3] = frame_bone_positions();
    struct Case {
        int bone;
        float want[3];
        const char *what;
    } cases[] = {
        {0, {0, -300, 0}, "hips on the game hero's hips"},
        {1, {0, -400, 0}, "chest carried rigidly"},
        {2, {50, -400, 0}, "left shoulder carried rigidly"},
        {4, {49.157554f, -352.401782f, -27.379506f}, "left hand at the game's reach scaled by 70 / 166.18"},
        {7, {-49.157554f, -352.401782f, -27.379506f}, "right hand"},
        {8, {20, -300, 0}, "left thigh stays"},
        {9, {20, -287.873219f, -48.507125f}, "left knee forward and a little down"},
        {10, {20, -238.121359f, -53.482311f}, "left foot down from the knee"},
        {13, {-20, -238.121359f, -53.482311f}, "right foot"},
        {TAIL, {0, -300, 20}, "the tail stays with the body"},
    };
    for (const Case &c : cases)
        near3(P[c.bone], c.want, 2e-3f, c.what);
    // The finger rides on the left hand: its offset (0, 10, 0) turned by the hand's frame.
    const float(*Q)[9] = frame_bone_rotations();
    const float *q = Q[4];
    const float finger[3] = {P[4][0] + 10 * q[1], P[4][1] + 10 * q[4], P[4][2] + 10 * q[7]};
    near3(P[FINGER], finger, 1e-4f, "finger on the hand");
    // The skinned vertex on the left hand lies where the hand went (no frame motion).
    near3(out + 3 * 4, P[4], 1e-3f, "left hand's vertex");
}

TEST_F(PackFollow, PogoLeanIsLimited)
{
    bind_for(&PogoKind);
    s->game_hips_height = 80; // as high as the pack's at 0.8: the anchor stays on the hips
    static float L[FOLLOW_MESH_VERTS][3];
    struct Case {
        float lean, want;
    } cases[] = {{0.4f, 0.25f}, {0.2f, 0.2f}, {-0.6f, -0.25f}};
    for (const Case &c : cases) {
        memset(&s->c, 0, sizeof s->c);
        // Hips at the origin, the chest 100 along the lean in the x-y plane, the shoulders across
        // the body in the same plane.
        const float up[3] = {sinf(c.lean), -cosf(c.lean), 0};
        for (int i = 0; i < 4; i++) {
            L[i][0] = L[i][1] = L[i][2] = 0;
            s->c.hips.v[s->c.hips.count++] = (int16_t)i;
            for (int k = 0; k < 3; k++)
                L[4 + i][k] = 100 * up[k];
            s->c.chest.v[s->c.chest.count++] = (int16_t)(4 + i);
        }
        L[8][0] = -50 * cosf(c.lean), L[8][1] = -50 * sinf(c.lean) - 90, L[8][2] = 0;
        L[9][0] = 50 * cosf(c.lean), L[9][1] = 50 * sinf(c.lean) - 90, L[9][2] = 0;
        s->c.shoulder[0].v[s->c.shoulder[0].count++] = 8;
        s->c.shoulder[1].v[s->c.shoulder[1].count++] = 9;
        float R[9], A[3];
        follow_body(s, L, R, A);
        // The pack's up (0, -1, 0) turned by R is the body's up after the limit.
        const float got[3] = {-R[1], -R[4], -R[7]};
        const float want[3] = {sinf(c.want), -cosf(c.want), 0};
        near3(got, want, 1e-5f, "lean " + std::to_string(c.lean));
        const float anchor[3] = {0, 0, 0};
        near3(A, anchor, 1e-4f, "anchor at lean " + std::to_string(c.lean));
    }
}

TEST_F(PackFollow, AnchorRisesWithHigherHips)
{
    bind_for(&MalletKind);
    static float L[FOLLOW_MESH_VERTS][3];
    memset(&s->c, 0, sizeof s->c);
    for (int i = 0; i < 2; i++) {
        L[i][0] = L[i][2] = 0;
        L[i][1] = -150;
        s->c.hips.v[s->c.hips.count++] = (int16_t)i;
        L[2 + i][0] = L[2 + i][2] = 0;
        L[2 + i][1] = -240;
        s->c.chest.v[s->c.chest.count++] = (int16_t)(2 + i);
    }
    struct Case {
        float game_hips, anchor_y;
        const char *what;
    } cases[] = {{70, -180, "pack hips 30 higher: raised 30"}, {100, -150, "the same: on the hips"},
                 {120, -130, "pack hips 20 lower: lowered 20"}};
    for (const Case &c : cases) {
        s->game_hips_height = c.game_hips;
        float R[9], A[3];
        follow_body(s, L, R, A);
        EXPECT_NEAR(A[1], c.anchor_y, 1e-4f) << c.what;
    }
}

TEST_F(PackFollow, LimbEdgeCases)
{
    // A mallet frame whose left foot list is empty: the left foot at its bind offset from the
    // anchor; an arm whose game corners coincide reaches with the game's own offsets (k = 1).
    bind_for(&MalletKind);
    static float L[FOLLOW_MESH_VERTS][3];
    memset(&s->c, 0, sizeof s->c);
    memset(L, 0, sizeof L);
    for (int i = 0; i < 2; i++) {
        L[i][1] = -150;
        s->c.hips.v[s->c.hips.count++] = (int16_t)i;
        L[2 + i][1] = -250;
        s->c.chest.v[s->c.chest.count++] = (int16_t)(2 + i);
    }
    L[4][0] = -20, L[4][1] = -250; // chest halves
    L[5][0] = 20, L[5][1] = -250;
    s->c.chest_half[0].v[s->c.chest_half[0].count++] = 4;
    s->c.chest_half[1].v[s->c.chest_half[1].count++] = 5;
    L[6][0] = 60, L[6][1] = -240; // the left shoulder, elbow and hand all at one point
    for (CornerList *l : {&s->c.shoulder[1], &s->c.elbow[1], &s->c.hand[1]})
        l->v[l->count++] = 6;
    L[7][0] = -60, L[7][1] = -240, L[8][0] = -60, L[8][1] = -200; // right shoulder and hand
    s->c.shoulder[0].v[s->c.shoulder[0].count++] = 7;
    s->c.elbow[0].v[s->c.elbow[0].count++] = 7;
    s->c.hand[0].v[s->c.hand[0].count++] = 8;
    s->game_hips_height = 100;
    float R[9], A[3];
    follow_body(s, L, R, A);
    const float anchor[3] = {0, -150, 0};
    near3(A, anchor, 1e-4f, "anchor");
    static float P[FOLLOW_BONES][3], Q[FOLLOW_BONES][9];
    HeldProp hp{};
    retarget_limbs(s, L, R, A, P, Q, &hp);
    // The bind offset (20, 100, 0) from the anchor: the leg straight down, its reach cut to 99.99.
    const float foot_l[3] = {20, -50.01f, 0};
    near3(P[PB_FOOT_L], foot_l, 1e-3f, "left foot towards its bind offset");
    // The target is the pack's shoulder itself: the elbow for a reach of |30 - 40| + 0.01 along
    // +y, bent towards -z, and the hand 40 on from it towards the shoulder.
    const float hand_l[3] = {50, -240.013322f, 0.516000f};
    near3(P[PB_HAND_L], hand_l, 2e-3f, "left hand with the game's zero reach");
}

TEST_F(PackFollow, PegsDropTheHipsUntilTheFeetReach)
{
    // On the pogo stick (0.8 of the rig): thigh joints at (+-16, -100, 0) from the hips, legs of
    // 40 + 40, so a reach of 0.95 x 80 = 76; the pack's feet stand on its floor (foot y -20 =
    // floor -20). With the hips over (0, -150, 0) and the pack's hips as high as the game's, the
    // hip joint is at y -150, 14 across from a foot list at x +-30: the hips drop until
    // -40 - sqrt(76^2 - 14^2) = -114.6995.
    bind_for(&PogoKind);
    s->game_hips_height = 80;
    static float L[FOLLOW_MESH_VERTS][3];
    struct Case {
        float foot_x, foot_y, anchor_y;
        const char *what;
    } cases[] = {
        {30, -40, -40 - sqrtf(76 * 76 - 14 * 14), "feet 110 below the hips: the hips drop"},
        {30, -200, -150, "feet above the hips' reach: no drop (a deficit never raises)"},
        {100, -40, -150, "feet 84 across, past the reach: no drop"},
        {16, -20, -150 + 130 - 76, "feet straight below: the hips drop to 76 above them"},
    };
    for (const Case &c : cases) {
        memset(&s->c, 0, sizeof s->c);
        memset(L, 0, sizeof L);
        for (int i = 0; i < 2; i++) {
            L[i][1] = -150;
            s->c.hips.v[s->c.hips.count++] = (int16_t)i;
            L[2 + i][1] = -250;
            s->c.chest.v[s->c.chest.count++] = (int16_t)(2 + i);
        }
        L[4][0] = -50, L[4][1] = -240; // shoulders across x
        L[5][0] = 50, L[5][1] = -240;
        s->c.shoulder[0].v[s->c.shoulder[0].count++] = 4;
        s->c.shoulder[1].v[s->c.shoulder[1].count++] = 5;
        // Two vertices a foot; the lowest sets the foot's height, their middle its place.
        L[6][0] = -c.foot_x, L[6][1] = c.foot_y, L[6][2] = -3;
        L[7][0] = -c.foot_x, L[7][1] = c.foot_y - 10, L[7][2] = 3;
        L[8][0] = c.foot_x, L[8][1] = c.foot_y, L[8][2] = -3;
        L[9][0] = c.foot_x, L[9][1] = c.foot_y - 10, L[9][2] = 3;
        s->c.foot[0].v[s->c.foot[0].count++] = 6;
        s->c.foot[0].v[s->c.foot[0].count++] = 7;
        s->c.foot[1].v[s->c.foot[1].count++] = 8;
        s->c.foot[1].v[s->c.foot[1].count++] = 9;
        float R[9], A[3];
        follow_body(s, L, R, A);
        EXPECT_NEAR(A[0], 0, 1e-4f) << c.what;
        EXPECT_NEAR(A[1], c.anchor_y, 1e-3f) << c.what;
        EXPECT_NEAR(A[2], 0, 1e-4f) << c.what;
        if (c.foot_y != -40 || c.foot_x != 30)
            continue;
        // The feet then stand on the pegs: the foot joints at (+-30, -40, 0).
        static float P[FOLLOW_BONES][3], Q[FOLLOW_BONES][9];
        HeldProp hp{};
        retarget_limbs(s, L, R, A, P, Q, &hp);
        const float foot_l[3] = {30, -40, 0}, foot_r[3] = {-30, -40, 0};
        near3(P[PB_FOOT_L], foot_l, 2e-2f, "left foot on its peg");
        near3(P[PB_FOOT_R], foot_r, 2e-2f, "right foot on its peg");
    }
}

TEST_F(PackFollow, KegPushedClearOfTheBody)
{
    // The keg in the right hand: the game's right arm from (-50, -200, 0) by an elbow at
    // (-50, -224, -18) to a hand at (-50, -200, -50) (30 + 40 = the pack's own arm), so the
    // pack's hand reaches the hand itself and the keg stands where the game has it. The body's
    // front is the trunk's (hips and chest vertices at z 0, y -100 and -200); a keg 40 deep.
    bind_for(&KegKind);
    s->game_hips_height = 100;
    static float L[FOLLOW_MESH_VERTS][3];
    struct Case {
        float x, z_front, z_back, shift;
        const char *what;
    } cases[] = {
        // Mean z -5.2: along -z; its near side 14.8 behind the front, need -0.12 x 40 = -4.8.
        {0, -25.2f, 14.8f, 10, "near side 10 short of the front less 12%: pushed 10"},
        {0, -60, -20, 0, "clear of the body already"},
        {0, -20, 20, 0, "right above the hips: never pushed"},
        {-30, -20, 20, 0, "to the side only: the near side is off the body"},
    };
    for (const Case &c : cases) {
        memset(&s->c, 0, sizeof s->c);
        memset(L, 0, sizeof L);
        for (int i = 0; i < 2; i++) {
            L[i][1] = -100;
            s->c.hips.v[s->c.hips.count++] = (int16_t)i;
            L[2 + i][1] = -200;
            s->c.chest.v[s->c.chest.count++] = (int16_t)(2 + i);
        }
        L[4][0] = -20, L[4][1] = -200;
        L[5][0] = 20, L[5][1] = -200;
        s->c.chest_half[0].v[s->c.chest_half[0].count++] = 4;
        s->c.chest_half[1].v[s->c.chest_half[1].count++] = 5;
        const float arm[3][3] = {{-50, -200, 0}, {-50, -224, -18}, {-50, -200, -50}};
        for (int j = 0; j < 3; j++) {
            memcpy(L[6 + j], arm[j], sizeof arm[j]);
            L[9 + j][0] = -arm[j][0], L[9 + j][1] = arm[j][1], L[9 + j][2] = arm[j][2];
        }
        CornerList *right[3] = {&s->c.shoulder[0], &s->c.elbow[0], &s->c.hand[0]};
        CornerList *left[3] = {&s->c.shoulder[1], &s->c.elbow[1], &s->c.hand[1]};
        for (int j = 0; j < 3; j++) {
            right[j]->v[right[j]->count++] = (int16_t)(6 + j);
            left[j]->v[left[j]->count++] = (int16_t)(9 + j);
        }
        // The keg's corners, y -210 to -90 (the trunk's height).
        hm_part_free(&s->part);
        memset(&s->part, 0, sizeof s->part);
        s->part.vertex_count = 16;
        s->part.used_list = (int16_t *)malloc(4 * sizeof(int16_t));
        s->part.used_count = 4;
        const float keg[4][3] = {{c.x, -210, c.z_front}, {c.x, -90, c.z_front}, {c.x, -210, c.z_back},
                                 {c.x, -90, c.z_back}};
        for (int j = 0; j < 4; j++) {
            memcpy(L[12 + j], keg[j], sizeof keg[j]);
            s->part.used_list[j] = (int16_t)(12 + j);
        }
        float R[9], A[3];
        follow_body(s, L, R, A);
        const float anchor[3] = {0, -100, 0};
        near3(A, anchor, 1e-4f, c.what);
        static float P[FOLLOW_BONES][3], Q[FOLLOW_BONES][9];
        HeldProp hp{};
        retarget_limbs(s, L, R, A, P, Q, &hp);
        const float origin[3] = {-50, -200, -50 - c.shift};
        near3(hp.origin, origin, 1e-2f, std::string(c.what) + ": the keg's origin");
        near3(P[PB_HAND_R], origin, 1e-2f, std::string(c.what) + ": the hand with it");
        const float hc[3] = {-50, -200, -50};
        near3(hp.hc, hc, 1e-4f, c.what);
    }
}

TEST_F(PackFollow, LegTableLegsFollowTheGameLegs)
{
    // A fish frame (0.8 of the rig: hips at (0, -100, 0), thigh_l at (16, -100, 0), thigh and shin
    // 40 each). The game's left leg: thigh (40, -100, 0), knee 60 forward at (40, -100, -60),
    // ankle 80 below it at (40, -20, -60); k = 80 / 140, so the foot goes to the pack's thigh plus
    // 4/7 of (0, 80, -60): (16, -54.2857, -34.2857). The knee bends towards n - (t + a) / 2 =
    // (0, -40, -30): half way along the 57.14 reach and 27.994 out along (0, -0.6, -0.8).
    bind_for(&FishKind);
    static float L[FOLLOW_MESH_VERTS][3];
    memset(&s->c, 0, sizeof s->c);
    memset(L, 0, sizeof L);
    for (int i = 0; i < 2; i++) {
        L[i][1] = -100;
        s->c.hips.v[s->c.hips.count++] = (int16_t)i;
        L[2 + i][1] = -200;
        s->c.chest.v[s->c.chest.count++] = (int16_t)(2 + i);
    }
    L[4][0] = -20, L[4][1] = -200;
    L[5][0] = 20, L[5][1] = -200;
    s->c.chest_half[0].v[s->c.chest_half[0].count++] = 4;
    s->c.chest_half[1].v[s->c.chest_half[1].count++] = 5;
    struct Case {
        int side; // 1 the left lists (x above 0), 0 the right
        float x;
        int foot, shin;
        const char *what;
    } cases[] = {{1, 40, PB_FOOT_L, PB_SHIN_L, "left leg"}, {0, -40, PB_FOOT_R, PB_SHIN_R, "right leg"}};
    int16_t next = 6;
    for (const Case &c : cases) {
        const float t[3] = {c.x, -100, 0}, n[3] = {c.x, -100, -60}, a[3] = {c.x, -20, -60};
        CornerList *lists[3] = {&s->c.thigh[c.side], &s->c.knee[c.side], &s->c.ankle[c.side]};
        const float *at[3] = {t, n, a};
        for (int j = 0; j < 3; j++) {
            memcpy(L[next], at[j], 3 * sizeof(float));
            lists[j]->v[lists[j]->count++] = next++;
        }
    }
    float R[9], A[3];
    follow_body(s, L, R, A);
    const float anchor[3] = {0, -100, 0};
    near3(A, anchor, 1e-4f, "anchor on the hips");
    static float P[FOLLOW_BONES][3], Q[FOLLOW_BONES][9];
    HeldProp hp{};
    retarget_limbs(s, L, R, A, P, Q, &hp);
    const float reach = 80.0f / 140 * 100, half = reach / 2, out = sqrtf(1600 - half * half);
    for (const Case &c : cases) {
        const float x = c.x > 0 ? 16 : -16;
        const float foot[3] = {x, -100 + 80.0f / 140 * 80, -80.0f / 140 * 60};
        const float knee[3] = {x, -100 + 0.8f * half - 0.6f * out, -0.6f * half - 0.8f * out};
        near3(P[c.foot], foot, 2e-3f, std::string(c.what) + ": the foot");
        near3(P[c.shin], knee, 2e-3f, std::string(c.what) + ": the knee");
        // The shin's frame turns the bind shin (straight down, +y) onto knee to foot.
        float down[3] = {0, 40, 0}, got[3];
        for (int r = 0; r < 3; r++)
            got[r] = Q[c.shin][3 * r] * down[0] + Q[c.shin][3 * r + 1] * down[1] + Q[c.shin][3 * r + 2] * down[2];
        const float want[3] = {foot[0] - knee[0], foot[1] - knee[1], foot[2] - knee[2]};
        near3(got, want, 2e-3f, std::string(c.what) + ": the shin's turn");
    }
}

TEST_F(PackFollow, CarHandsOnTheGameHandsThemselves)
{
    // Both hands on the car's handles (a grip hook, hold 0): each hand aims at the game hero's
    // hand corner itself, whatever the two arms' lengths. The pack's shoulders are at
    // (+-50, -200, 0) with arms of 70; the game's hands lie 50 in front of them, its shoulders
    // and elbows elsewhere (a game arm of 10 + 100).
    bind_for(&CarKind);
    static float L[FOLLOW_MESH_VERTS][3];
    memset(&s->c, 0, sizeof s->c);
    memset(L, 0, sizeof L);
    for (int i = 0; i < 2; i++) {
        L[i][1] = -100;
        s->c.hips.v[s->c.hips.count++] = (int16_t)i;
        L[2 + i][1] = -200;
        s->c.chest.v[s->c.chest.count++] = (int16_t)(2 + i);
    }
    struct Case {
        int side; // the lists: 1 left (x above 0), 0 right
        int hand;
        float x;
    } cases[] = {{1, PB_HAND_L, 1}, {0, PB_HAND_R, -1}};
    int16_t next = 4;
    for (const Case &c : cases) {
        const float sh[3] = {60 * c.x, -210, 0}, el[3] = {60 * c.x, -200, 0}, ha[3] = {50 * c.x, -200, -50};
        CornerList *lists[3] = {&s->c.shoulder[c.side], &s->c.elbow[c.side], &s->c.hand[c.side]};
        const float *at[3] = {sh, el, ha};
        for (int j = 0; j < 3; j++) {
            memcpy(L[next], at[j], 3 * sizeof(float));
            lists[j]->v[lists[j]->count++] = next++;
        }
    }
    float R[9], A[3];
    follow_body(s, L, R, A);
    static float P[FOLLOW_BONES][3], Q[FOLLOW_BONES][9];
    HeldProp hp{};
    retarget_limbs(s, L, R, A, P, Q, &hp);
    for (const Case &c : cases) {
        const float want[3] = {50 * c.x, -200, -50};
        near3(P[c.hand], want, 2e-3f, c.x > 0 ? "left hand on the game's hand" : "right hand on the game's hand");
    }
}

TEST_F(PackFollow, CornerLineAndFrameList)
{
    bind_for(&TankKind);
    tank_mesh(s);
    s->part.vertex_count = 19; // the last hand vertex gone: the left hand has one
    testing::internal::CaptureStdout();
    EXPECT_EQ(follow_corners(s, 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "hero packs: the hero followed isn't with its tank as it was (corners: hips 4, chest 4, shoulders 2 2, "
              "elbows 2 2, hands 2 1, frame 0; prop 0 of 19)\n");
    // A kind with a frame test and only 5 frame vertices: the record fails, a map drops the test.
    PackKind framed = TankKind;
    framed.name = "framed";
    framed.prop = map_any_prop;
    framed.frame = map_any;
    std::vector<std::vector<float>> props = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    tank_mesh(s, &props);
    static uint8_t used[FOLLOW_MESH_VERTS];
    memset(used, 0, sizeof used);
    for (int i = 20; i < 25; i++)
        used[i] = 1;
    s->part.used = used;
    s->kind = &framed;
    testing::internal::CaptureStdout();
    EXPECT_EQ(follow_corners(s, 0), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("frame 5; prop 5 of 25"), std::string::npos);
    MapKind = framed;
    s->kind = &MapKind;
    EXPECT_EQ(follow_corners(s, 1), 1);
    EXPECT_EQ(MapKind.frame, nullptr);
    s->part.used = nullptr;
}

} // namespace

namespace {

// A followed tank hero in the game's own format, made by the project's writer (the tank mesh
// above, every move of the tank in two frames, the second moved 10 along x), handed in place of
// the tank's model; the rig follows it.
std::vector<std::vector<float>> GameTank;
std::vector<uint8_t> GameTankFile;

int tank_part(int32_t entry, int32_t mesh, PartKeepFn keep, PartFaceFn face, void *context, GamePart *part)
{
    if (entry != TankKind.model || GameTankFile.empty())
        return hm_game_part_faces(entry, mesh, keep, face, context, part);
    uint8_t *copy = (uint8_t *)malloc(GameTankFile.size());
    memcpy(copy, GameTankFile.data(), GameTankFile.size());
    return hm_file_part_faces(copy, (int32_t)GameTankFile.size(), nullptr, 0, mesh, keep, face, context, part);
}

void game_tank_points(void *, int32_t, int32_t frame, float *points)
{
    for (size_t i = 0; i < GameTank.size(); i++) {
        points[3 * i] = GameTank[i][0] + (frame == 1 ? 10.0f : 0.0f);
        points[3 * i + 1] = GameTank[i][1];
        points[3 * i + 2] = GameTank[i][2];
    }
}

class PackFollowArchive : public PackFollow {
protected:
    uint8_t *tex = nullptr, *file = nullptr;
    int32_t tex_len = 0, file_len = 0;
    void SetUp() override
    {
        PackFollow::SetUp();
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        tank_mesh(s);
        GameTank.clear();
        for (int32_t i = 0; i < s->part.vertex_count; i++)
            GameTank.push_back({s->rest[i][0], s->rest[i][1], s->rest[i][2]});
        s->part.vertex_count = 0;
        // Each point in three triangles, so that every corner's mean is the points' own.
        static MadeFace faces[20];
        for (int f = 0; f < 20; f++) {
            faces[f] = MadeFace{};
            faces[f].corners[0] = f, faces[f].corners[1] = (f + 1) % 20, faces[f].corners[2] = (f + 2) % 20;
            faces[f].texture = -1;
        }
        static MadeAnim anims[PACK_MAX_MOVES];
        for (int m = 0; m < TankKind.move_count; m++)
            anims[m] = {TankKind.moves[m], 2, 0, 1};
        MadeModel m{};
        m.faces = faces, m.face_count = 20, m.mesh_count = 1, m.anims = anims;
        m.anim_count = TankKind.move_count, m.point_count = (int32_t)GameTank.size(), m.frame = game_tank_points;
        ASSERT_EQ(made_write(&m, &tex, &tex_len, &file, &file_len), 1);
        GameTankFile.assign(file, file + file_len);
        init_file();
        FollowParts = tank_part;
    }
    void TearDown() override
    {
        FollowParts = hm_game_part_faces;
        GameTankFile.clear();
        free(tex);
        free(file);
        PackFollow::TearDown();
    }
};

TEST_F(PackFollowArchive, FollowsAMadeTankHeroFrameByFrame)
{
    bind_for(&TankKind);
    ASSERT_EQ(pack_follow_one(&TankKind, nullptr, 0, nullptr, 0, nullptr), 1);
    EXPECT_EQ(s->part.vertex_count, 60) << "one triangle a strip";
    static float out[RigCount * 3];
    struct Case {
        int bone;
        float want[3];
        const char *what;
    } cases[] = {
        {0, {0, -300, 0}, "hips"},
        {4, {49.157554f, -352.401782f, -27.379506f}, "left hand"},
        {10, {20, -238.121359f, -53.482311f}, "left foot"},
    };
    for (int m = 0; m < TankKind.move_count; m++) {
        ASSERT_EQ(s->anims[m].frames, 2) << TankKind.moves[m];
        for (int f = 0; f < 2; f++) {
            s->cur_frame = f;
            frame_at(s, m, (float)f, out);
            const float(*P)[3] = frame_bone_positions();
            for (const Case &c : cases) {
                const float want[3] = {c.want[0] + 10.0f * f, c.want[1], c.want[2]};
                near3(P[c.bone], want, 2e-3f, std::string(TankKind.moves[m]) + " frame " + std::to_string(f) + " " + c.what);
            }
        }
    }
    // Written with the pack's one triangle: the tank keeps no prop.
    MadeFace face{};
    face.corners[0] = 0, face.corners[1] = 1, face.corners[2] = 2;
    face.texture = -1;
    MadeFiles files{};
    pack_prep(&TankKind);
    EXPECT_EQ(pack_follow_one(&TankKind, &face, 1, nullptr, 0, &files), 1);
    EXPECT_NE(files.kinds[PACK_KIND_TANK].model, nullptr);
    free(files.kinds[PACK_KIND_TANK].model);
    free(files.kinds[PACK_KIND_TANK].texture);
    // Too many triangles together: not made.
    static MadeFace many[MADE_MAX_FACES];
    for (MadeFace &f : many)
        f = face;
    pack_prep(&TankKind);
    EXPECT_EQ(pack_follow_one(&TankKind, many, MADE_MAX_FACES, nullptr, 0, &files), 1) << "2730 of the pack alone";
    free(files.kinds[PACK_KIND_TANK].model);
    free(files.kinds[PACK_KIND_TANK].texture);
}

TEST_F(PackFollowArchive, OwnClipStandsForAMove)
{
    // A clip named with the tank's key, a slash and MINE, in any case, poses that move itself;
    // with no channels it is the bind pose, carried to the anchor on the game hero's hips.
    snprintf(rig.m.clips[0].name, sizeof rig.m.clips[0].name, "TANK/mine");
    snprintf(rig.m.clips[1].name, sizeof rig.m.clips[1].name, "pogo/JUMP");
    rig.m.clip_count = 2;
    bind_for(&TankKind);
    ASSERT_EQ(pack_follow_one(&TankKind, nullptr, 0, nullptr, 0, nullptr), 1);
    const int32_t want[6] = {-1, -1, 0, -1, -1, -1};
    for (int m = 0; m < TankKind.move_count; m++)
        EXPECT_EQ(s->own_clip[m], want[m]) << TankKind.moves[m];
    static float out[RigCount * 3];
    s->cur_frame = 1;
    frame_at(s, 2, 1, out);
    const float(*P)[3] = frame_bone_positions();
    const float hand[3] = {60, -330, 0}, hips[3] = {10, -300, 0};
    near3(P[0], hips, 1e-3f, "own clip: hips on the anchor");
    near3(P[4], hand, 1e-3f, "own clip: the left hand at its bind offset");
    frame_at(s, 1, 1, out);
    const float followed[3] = {59.157554f, -352.401782f, -27.379506f};
    near3(P[4], followed, 2e-3f, "IDLE1 is still followed");
    // Written: the move posed by the clip is marked.
    MadeFace face{};
    face.corners[0] = 0, face.corners[1] = 1, face.corners[2] = 2;
    face.texture = -1;
    MadeFiles files{};
    pack_prep(&TankKind);
    ASSERT_EQ(pack_follow_one(&TankKind, &face, 1, nullptr, 0, &files), 1);
    const uint8_t *own = pack_follow_own_moves();
    for (int m = 0; m < TankKind.move_count; m++)
        EXPECT_EQ(own[m], m == 2 ? 1 : 0) << TankKind.moves[m];
    free(files.kinds[PACK_KIND_TANK].model);
    free(files.kinds[PACK_KIND_TANK].texture);
}

TEST_F(PackFollowArchive, PoseDumpOfEveryFrame)
{
    char made[] = "/tmp/pose_dump_XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    const std::string path = std::string(made) + "/rig_tank.pose";
    bind_for(&TankKind);
    MadeFace face{};
    face.corners[0] = 0, face.corners[1] = 1, face.corners[2] = 2;
    face.texture = -1;
    MadeFiles files{};
    bonus_heroes_dump_to(made);
    const int written = pack_follow_one(&TankKind, &face, 1, nullptr, 0, &files);
    bonus_heroes_dump_to(nullptr);
    ASSERT_EQ(written, 1);
    free(files.kinds[PACK_KIND_TANK].model);
    free(files.kinds[PACK_KIND_TANK].texture);
    FILE *f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    std::vector<uint8_t> b(1 << 16);
    b.resize(fread(b.data(), 1, b.size(), f));
    fclose(f);
    // Head, 16 nodes, 16 vertices, 6 moves, and 12 frames (six moves of two) of 16 nodes.
    const size_t want = 4 + 24 + 16 * (48 + 4 + 12 + 4) + 16 * (12 + 4 + 16) + 6 * (32 + 4 + 4) +
                        12 * (12 + 36 + 36 + 12 + 16 * 48);
    ASSERT_EQ(b.size(), want);
    EXPECT_EQ(memcmp(b.data(), "HPP1", 4), 0);
    int32_t head[6];
    memcpy(head, b.data() + 4, sizeof head);
    const int32_t head_want[6] = {16, 16, 0, -1, 1, 6};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(head[i], head_want[i]) << "head word " << i;
    // The first frame: the anchor on the hips, and the tank's frame motion the identity.
    const size_t first = 4 + 24 + 16 * 68 + 16 * 32 + 6 * 40;
    float rec[3 + 9 + 9 + 3];
    memcpy(rec, b.data() + first, sizeof rec);
    const float anchor[3] = {0, -300, 0};
    near3(rec, anchor, 1e-3f, "first frame's anchor");
    const float motion[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < 12; i++)
        EXPECT_FLOAT_EQ(rec[12 + i], motion[i]) << "frame motion word " << i;
    remove(path.c_str());
    // A link planted at the dump's name is replaced by the dump; what it named is left alone.
    const std::string victim = std::string(made) + "/victim.txt";
    FILE *v = fopen(victim.c_str(), "wb");
    ASSERT_NE(v, nullptr);
    fputs("the player's own file", v);
    fclose(v);
    ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
    bonus_heroes_dump_to(made);
    ASSERT_EQ(pack_follow_one(&TankKind, &face, 1, nullptr, 0, &files), 1);
    bonus_heroes_dump_to(nullptr);
    free(files.kinds[PACK_KIND_TANK].model);
    free(files.kinds[PACK_KIND_TANK].texture);
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "expected the dump at the name, got the link";
    EXPECT_EQ(st.st_size, (off_t)want);
    char text[64] = {};
    v = fopen(victim.c_str(), "rb");
    ASSERT_NE(v, nullptr);
    EXPECT_GT(fread(text, 1, sizeof text - 1, v), 0u);
    fclose(v);
    EXPECT_STREQ(text, "the player's own file") << "the link's target was written";
    remove(victim.c_str());
    remove(path.c_str());
    // A count that does not add up deletes the file.
    bonus_heroes_dump_to(made);
    ASSERT_EQ(pose_dump_begin(PACK_KIND_TANK, 0, -1, 1, s->anims, 0, nullptr), 1);
    bonus_heroes_dump_to(nullptr);
    static float out[RigCount * 3];
    s->kind = &TankKind;
    tank_mesh(s);
    ASSERT_EQ(follow_corners(s, 0), 1);
    for (int i = 0; i < 95; i++)
        frame_from(s, 0, 0, &s->rest[0][0], out);
    testing::internal::CaptureStdout();
    pose_dump_end(96);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "hero packs: " + path + "'s poses not written (95 frames of 96)\n");
    EXPECT_EQ(fopen(path.c_str(), "rb"), nullptr) << "deleted";
    s->part.vertex_count = 0;
    rmdir(made);
}

TEST_F(PackFollowArchive, FollowAllLogsEveryKind)
{
    int32_t templates[11] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    testing::internal::CaptureStdout();
    pack_follow_all("rig", &rig.m, 1, 0, nullptr, 0, nullptr, 0, templates, nullptr);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("polar bear"), std::string::npos) << "hero 1's bear is left to the ride: " << log;
    EXPECT_NE(log.find("hero packs: rig rides and holds things in "), std::string::npos) << log;
    // Hero 1's models in the test archive hold what its kind records test (the props' strips and
    // places, the corners' points), so every kind is made from them.
    EXPECT_EQ(log.find("hero packs: rig has no model"), std::string::npos) << log;
    EXPECT_NE(log.find("hero packs: rig rides and holds things in 8 of the games' kinds\n"), std::string::npos) << log;
    templates[PACK_KIND_TANK] = 3;
    templates[PACK_KIND_MALLET] = 2;
    templates[PACK_KIND_POLAR] = 1;
    testing::internal::CaptureStdout();
    pack_follow_all("rig", &rig.m, 1, 0, nullptr, 0, nullptr, 0, templates, nullptr);
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("hero packs: rig follows hero 3 tank\n"), std::string::npos) << log;
    EXPECT_NE(log.find("hero packs: rig follows hero 2 mallet\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("hero packs: rig has no model"), std::string::npos) << log;
    EXPECT_NE(log.find("hero packs: rig rides and holds things in 8 of the games' kinds\n"), std::string::npos)
        << "hero 3's tank, hero 2's mallet and hero 1's other kinds, from the archive: " << log;
    // Every other base hero's row of every kind is followed, the polar bear's too: its models in
    // the test archive are laid out as the game's, with the moves of their kinds, and its polar
    // models are a rider on a bear.
    for (int32_t hero = 2; hero <= 8; hero++) {
        for (int32_t &t : templates)
            t = hero;
        testing::internal::CaptureStdout();
        pack_follow_all("rig", &rig.m, 1, 0, nullptr, 0, nullptr, 0, templates, nullptr);
        log = testing::internal::GetCapturedStdout();
        for (const char *kind :
             {"pogo stick", "car", "tank", "race cart", "fish", "mallet", "dino", "keg", "polar bear"}) {
            const std::string follows = "hero packs: rig follows hero " + std::to_string(hero) + " " + kind + "\n";
            EXPECT_NE(log.find(follows), std::string::npos) << "hero " << hero << ": expected " << follows << log;
            EXPECT_EQ(log.find(std::string("hero packs: rig has no model ") + kind + "\n"), std::string::npos)
                << "hero " << hero << " " << kind << ": " << log;
        }
        EXPECT_NE(log.find("hero packs: rig rides and holds things in 9 of the games' kinds\n"), std::string::npos)
            << "hero " << hero << ": " << log;
    }
    RigModel missing;
    missing.build(13);
    testing::internal::CaptureStdout();
    pack_follow_all("nofoot", &missing.m, 1, 0, nullptr, 0, nullptr, 0, templates, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "hero packs: nofoot has no foot_r bone, so it plays on foot where others ride\n");
    // A hero with no rows in a kind keeps hero 1's record: hero 1 has only on-foot rows.
    EXPECT_EQ(map_kind(&TankKind, 9), nullptr);
}

} // namespace

namespace {

// Damaged input: packs and the archive's models are outside input. Skeletons with parents in
// loops or out of range, odd weights and non-finite positions, and followed model files with
// bytes overwritten, all run through binding, following and every frame: each ends by its
// answer, never by a crash (the sanitizer build checks every read).
uint32_t Seed = 12345;
uint32_t next_random()
{
    Seed = Seed * 1664525u + 1013904223u;
    return Seed >> 8;
}

TEST_F(PackFollowArchive, DamagedSkeletonsAndFiles)
{
    static float out[(RigCount + 1024) * 3];
    const float odd[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 0, 1e-30f};
    testing::internal::CaptureStdout();
    for (int round = 0; round < 300; round++) {
        RigModel bad;
        bad.build();
        const int changes = 1 + (int)(next_random() % 6);
        for (int c = 0; c < changes; c++) {
            const int b = (int)(next_random() % RigCount);
            switch (next_random() % 5) {
            case 0:
                bad.m.nodes[b].parent = (int32_t)(next_random() % (RigCount + 4)) - 2; // loops, past the end
                break;
            case 1:
                bad.pos[3 * b + next_random() % 3] = odd[next_random() % 7];
                break;
            case 2:
                bad.w[4 * b + next_random() % 4] = odd[next_random() % 7];
                break;
            case 3:
                bad.j[4 * b + next_random() % 4] = (uint8_t)(next_random() % RigCount);
                break;
            default:
                bad.m.nodes[b].world[12 + next_random() % 3] = odd[next_random() % 7];
                bad.m.nodes[b].inverse_world[next_random() % 16] = odd[next_random() % 7];
            }
        }
        if (!pack_bind("bad", &bad.m, 1, 0))
            continue;
        s->kind = &TankKind;
        pack_prep(&TankKind);
        if (pack_follow_one(&TankKind, nullptr, 0, nullptr, 0, nullptr)) {
            for (int m = 0; m < TankKind.move_count; m++)
                frame_at(s, m, (float)(next_random() % 3) * 0.5f, out);
        }
        // The same rig on the other kinds' rules, on the made tank's points.
        const PackKind *kinds[] = {&PogoKind, &MalletKind, &KegKind, &FishKind, &CarKind};
        const PackKind *k = kinds[next_random() % 5];
        s->kind = k;
        pack_prep(k);
        tank_mesh(s);
        if (follow_corners(s, 0))
            frame_from(s, 0, 0, &s->rest[0][0], out);
        s->part.vertex_count = 0;
    }
    testing::internal::GetCapturedStdout();
    // Damaged model files in place of the tank's.
    const std::vector<uint8_t> good = GameTankFile;
    ASSERT_FALSE(good.empty());
    for (int round = 0; round < 400; round++) {
        GameTankFile = good;
        const int changes = 1 + (int)(next_random() % 8);
        for (int c = 0; c < changes; c++)
            GameTankFile[next_random() % GameTankFile.size()] = (uint8_t)next_random();
        if (round % 7 == 0)
            GameTankFile.resize(next_random() % GameTankFile.size() + 1);
        ASSERT_EQ(pack_bind("rig", &rig.m, 1, 0), 1);
        pack_prep(&TankKind);
        testing::internal::CaptureStdout();
        if (pack_follow_one(&TankKind, nullptr, 0, nullptr, 0, nullptr))
            for (int m = 0; m < TankKind.move_count; m++)
                for (int f = 0; f < 3; f++)
                    frame_at(s, m, (float)f, out);
        testing::internal::GetCapturedStdout();
    }
    GameTankFile = good;
}

} // namespace

namespace {

// A followed polar model of another base hero, in the game's own format: red triangles at the
// polar rows' rider corners (the rider) and a white bear of 7 x 11 triangles under the hips,
// inside the polar rows' bear box.
std::vector<uint8_t> GamePolarFile;

int polar_part(int32_t entry, int32_t mesh, PartKeepFn keep, PartFaceFn face, void *context, GamePart *part)
{
    uint8_t *copy = (uint8_t *)malloc(GamePolarFile.size());
    memcpy(copy, GamePolarFile.data(), GamePolarFile.size());
    (void)entry;
    return hm_file_part_faces(copy, (int32_t)GamePolarFile.size(), nullptr, 0, mesh, keep, face, context, part);
}

class PackFollowPolar : public PackFollow {
protected:
    void SetUp() override
    {
        PackFollow::SetUp();
        PolarModel m;
        m.step = 0;
        for (int i = 0; i < 2; i++) {
            m.add(-8.0f + 8 * i, -190, 0, 230, 30, 30); // hips
            m.add(-8.0f + 8 * i, -292, 0, 230, 30, 30); // chest
        }
        const float joints[6][3] = {{-55, -322, 3}, {-100, -243, 38}, {-72, -175, 35},
                                    {55, -322, 3},  {95, -240, 40},   {62, -205, -12}}; // shoulder, elbow, hand
        for (const auto &j : joints)
            m.add(j[0], j[1], j[2], 230, 30, 30);
        for (int i = -3; i <= 3; i++)
            for (int j = -5; j <= 5; j++)
                m.add(30.0f * i, -40, 30.0f * j, 235, 235, 235);
        uint8_t *file = nullptr, *tex = nullptr;
        int32_t file_len = 0, tex_len = 0;
        ASSERT_TRUE(m.write(&file, &file_len, &tex, &tex_len));
        GamePolarFile.assign(file, file + file_len);
        free(file);
        free(tex);
        FollowParts = polar_part;
    }
    void TearDown() override
    {
        FollowParts = hm_game_part_faces;
        GamePolarFile.clear();
        PackFollow::TearDown();
    }
};

TEST_F(PackFollowPolar, KeepsTheBearAndDropsItsRider)
{
    ASSERT_EQ(pack_bind("rig", &rig.m, 1, 0), 1);
    const PackKind *kind = map_kind(&PolarKind, 2);
    ASSERT_NE(kind, nullptr);
    ASSERT_EQ(kind->bear, 1);
    pack_prep(kind);
    testing::internal::CaptureStdout();
    ASSERT_EQ(pack_follow_one(kind, nullptr, 0, nullptr, 0, nullptr), 1);
    const std::string log = testing::internal::GetCapturedStdout();
    // The bear's 77 white faces stay, renumbered from 0; the rider's 16 red ones are gone.
    EXPECT_EQ(s->part.face_count, 77);
    EXPECT_EQ(s->part.used_count, 231);
    for (int32_t f = 0; f < s->part.face_count; f++)
        EXPECT_EQ(s->part.faces[f].colours[0], 235) << f;
    // Its back lies below y -60 nowhere, so no fill is made and nothing is said of one.
    EXPECT_EQ(BearFills, 0);
    EXPECT_EQ(log.find("the polar bear"), std::string::npos) << log;
    // The rider's corners are found among the vertices the cut left to it.
    EXPECT_GE(s->c.hips.count, 4);
    EXPECT_GE(s->c.hand[0].count, 3);
    // Written: the pack's triangle and the bear's.
    MadeFace face{};
    face.corners[0] = 0, face.corners[1] = 1, face.corners[2] = 2;
    face.texture = -1;
    MadeFiles files{};
    pack_prep(kind);
    testing::internal::CaptureStdout();
    ASSERT_EQ(pack_follow_one(kind, &face, 1, nullptr, 0, &files), 1);
    testing::internal::GetCapturedStdout();
    float p[3];
    EXPECT_EQ(file_frame(files.kinds[PACK_KIND_POLAR].model, files.kinds[PACK_KIND_POLAR].model_length, 0, 0, p, 1),
              3 * 78);
    free(files.kinds[PACK_KIND_POLAR].model);
    free(files.kinds[PACK_KIND_POLAR].texture);
}

} // namespace

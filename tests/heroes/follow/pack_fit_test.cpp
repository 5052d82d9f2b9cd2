// Template tests and the inverse-kinematics tools: strips and faces sorted by hand-placed
// boxes, radii fitted to hand-placed vertices, two-bone limbs, arm reaches, the shortest turn
// and the carry turn worked out by hand.
#include "heroes/follow/pack_fit.h"

#include "heroes/follow/pack_follow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Checks the template functions and the limb solvers against figures worked out in advance, with a
// tolerance where they are not exact. The template tests build one row, point the global Map at it
// and call the box, strip, face and reach functions, which take their settings from MapKind. The
// reach tests and both arm tests also write vertices, joints or radii straight into the global
// ThePack. That state outlives a test, so fixtures and test bodies clear it before and after use.
// The two-bone and shortest-turn tests are pure arithmetic and need no setup.
void near3(const float *got, const float *want, float tol, const std::string &what)
{
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(got[k], want[k], tol) << what << " component " << k << ": expected " << want[k] << ", got "
                                          << got[k];
}

// A row with a prop box round x -100..100, y -100..0, a partial box and a cut box above it, a
// body box beside it and a mirrored prop box at |x| 20..40 lower down.
TemplateMap test_row()
{
    TemplateMap row{};
    row.hero = 2;
    row.kind = 7;
    row.reach = 10;
    // The hips and chest points must not be all zero, because a point at the origin counts as
    // absent and gets no radius.
    row.hips[1] = -100;
    row.chest[1] = -200;
    // Each box is its low corner, its high corner, the mirror flag and the type: 0 prop, 1
    // partial, 2 cut, 3 body.
    row.boxes[0] = {{-100, -100, -100}, {100, 0, 100}, 0, 0};
    row.boxes[1] = {{-100, -200, -100}, {100, -150, 100}, 0, 1};
    // This box fills the lower half of the prop box, so a point at y -25 is in both while one at y
    // -75 is in the prop box alone. The strip cases below depend on that overlap.
    row.boxes[2] = {{-100, -50, -100}, {100, 0, 100}, 0, 2};
    row.boxes[3] = {{200, -100, -100}, {300, 0, 100}, 0, 3};
    row.boxes[4] = {{20, 100, -10}, {40, 120, 10}, 1, 0};
    return row;
}

class PackFit : public testing::Test {
protected:
    TemplateMap row = test_row();
    void SetUp() override
    {
        // MapKind is global, so a bear flag or prop test set by one test would otherwise carry
        // over into the next.
        memset(&MapKind, 0, sizeof MapKind);
        Map = &row;
    }
    // Map points into this fixture, whose row is destroyed after each test.
    void TearDown() override { Map = nullptr; }
};

TEST_F(PackFit, BoxesHoldTheirPoints)
{
    // Both ends of a box belong to it: the high corner (100, 0, 100) and the cut box's low y of
    // -50 are inside. A mirrored box compares |x|, so -30 falls within 20..40 and -41 does not.
    struct Case {
        float x, y, z;
        int type, want;
        const char *what;
    } cases[] = {
        {30, 110, 0, 0, 1, "mirrored box at x 30"},
        {-30, 110, 0, 0, 1, "mirrored box at x -30"},
        {-41, 110, 0, 0, 0, "mirrored box past |x| 40"},
        {100, 0, 100, 0, 1, "prop box at its high corner"},
        {0, -75, 0, 2, 0, "outside the cut box"},
        {0, -50, 0, 2, 1, "cut box at its low y"},
        {250, -50, 0, 3, 1, "body box"},
    };
    for (const Case &c : cases) {
        const float p[3] = {c.x, c.y, c.z};
        EXPECT_EQ(map_in_box(&row, p, c.type), c.want) << c.what;
    }
    // An all-zero box is an unused slot. A plain low <= p <= high comparison would find the origin
    // in it, so this case needs its own check.
    TemplateMap empty{};
    const float origin[3] = {0, 0, 0};
    for (int t = 0; t < 4; t++)
        EXPECT_EQ(map_in_box(&empty, origin, t), 0) << "an all-zero box holds the origin, type " << t;
}

TEST_F(PackFit, StripsSortedByBoxes)
{
    // Ten points per strip; where each point lies is given by a letter: P prop (type 0 only),
    // C prop and cut (types 0 and 2), K partial (type 1), B body (type 3), O outside.
    auto point = [](char c, float *p) {
        const float at[5][3] = {{0, -75, 0}, {0, -25, 0}, {0, -175, 0}, {250, -50, 0}, {0, -500, 0}};
        const char *letters = "PCKBO";
        // The letter's place in the string is its row in the table, so the two must keep the same
        // order and c must be one of the five.
        const int i = (int)(strchr(letters, c) - letters);
        memcpy(p, at[i], sizeof at[i]);
    };
    // The wanted values are 0 dropped, 1 kept whole, 2 partial and 3 cut. Six points of ten are
    // enough and five are not. A partial point counts towards the six, so 5 + 1 gives 2, and a
    // single cut point among six prop points turns 1 into 3. For the bear, one point is enough.
    struct Case {
        const char *points;
        int strip, bear, want;
        const char *what;
    } cases[] = {
        {"PPPPPPOOOO", 0, 0, 1, "6 of 10 in the prop"},
        {"PPPPPCOOOO", 0, 0, 3, "6 of 10 in the prop, one also cut"},
        {"PPPPPKOOOO", 0, 0, 2, "5 of 10 in the prop and one partial"},
        {"PPPPPOOOOO", 0, 0, 0, "5 of 10 in the prop"},
        {"BBBBBBPPPP", 0, 0, 0, "6 of 10 in the body box"},
        {"PPPPPPPOOO", 7, 0, 0, "a skipped strip"},
        {"PPPPPPPOOO", 8, 0, 1, "the strip after it"},
        {"POOOOOOOOO", 0, 1, 1, "the bear: one point in the prop"},
        {"OOOOOOOOOO", 0, 1, 0, "the bear: none"},
    };
    // The list ends at MAP_SKIP_END. Strip 7 stands second, so the search has to go past the first
    // entry, and strip 8 shows that only the listed numbers are dropped.
    static const uint16_t skip[] = {3, 7, MAP_SKIP_END};
    row.skip = skip;
    for (const Case &c : cases) {
        float p[30];
        for (int i = 0; i < 10; i++)
            point(c.points[i], p + 3 * i);
        MapKind.bear = c.bear;
        EXPECT_EQ(map_prop(p, 10, 0, c.strip), c.want) << c.what;
    }
}

TEST_F(PackFit, FacesKeptOrCut)
{
    // Points: 0..2 in the partial box, 3 outside it, 4..6 in the cut box, 7 outside both.
    const float pts[8][3] = {{0, -175, 0}, {1, -175, 0}, {2, -175, 0}, {0, -300, 0},
                             {0, -25, 0},  {1, -25, 0},  {2, -25, 0},  {0, -75, 0}};
    // keep_prop reaches the strip test through the kind, and SetUp has cleared this pointer.
    MapKind.prop = map_prop;
    KeepContext k{&MapKind, &pts[0][0], 0, 0, 0, 8};
    struct Case {
        int last, a, b, c, want;
        const char *what;
    } cases[] = {
        {2, 0, 1, 2, 1, "partial strip, all corners in the partial box"},
        {2, 0, 1, 3, 0, "partial strip, one corner outside it"},
        {3, 4, 5, 7, 1, "cut strip, two corners in the cut box"},
        {3, 4, 5, 6, 0, "cut strip, all three in the cut box"},
        {3, 0, 1, 9, 0, "a corner past the points"},
    };
    for (const Case &c : cases) {
        // The face test reads the verdict on its strip from here, in map_prop's numbering. With 2
        // a face stays only if all three corners are in the partial box; with 3 it goes only if
        // all three are in the cut box.
        k.last = c.last;
        EXPECT_EQ(keep_prop_face(&k, c.a, c.b, c.c), c.want) << c.what;
    }
    // keep_prop walks the context's points strip by strip.
    float strips[10][3];
    for (int i = 0; i < 10; i++) {
        strips[i][0] = 0;
        strips[i][1] = i < 6 ? -75.0f : -500.0f; // strip 0: six prop points; strip 1: four outside
        strips[i][2] = 0;
    }
    // The walk starts before any strip and has ten points to hand out.
    KeepContext walk{&MapKind, &strips[0][0], 0, 0, -1, 10};
    EXPECT_EQ(keep_prop(&walk, nullptr, 6, 0), 1);
    // This call must read points 6..9. If the first call had not moved the context on by six, it
    // would see prop points again and answer 1.
    EXPECT_EQ(keep_prop(&walk, nullptr, 4, 0), 0);
    EXPECT_EQ(walk.next, 10);
    EXPECT_EQ(walk.strips, 2);
    EXPECT_EQ(keep_prop(&walk, nullptr, 4, 0), 0) << "a strip past the points";
}

TEST_F(PackFit, ReachAroundATemplatePoint)
{
    FollowState *s = &ThePack;
    // Free first, then clear: the part may still own arrays from an earlier test, and clearing it
    // would lose their pointers.
    hm_part_free(&s->part);
    memset(&s->part, 0, sizeof s->part);
    s->kind = &MapKind; // no prop test: mode 0 takes every vertex
    const float centre[3] = {0, -100, 0};
    // The radius is the chosen distance plus 1, held between the row's reach of 10 and five times
    // that. Eight distances sort to 1, 2, 3, 4, 5, 14, 30, 40; the sixth is 14, giving 15, so the
    // two outliers do not widen it. Distances 2 and 3 would give 4, raised to 10, and 200 would
    // give 201, cut to 50.
    struct Case {
        int count;
        float d[8];
        float want;
        const char *what;
    } cases[] = {
        {3, {4, 12, 7}, 13, "three vertices: the farthest plus 1"},
        {8, {1, 2, 3, 4, 5, 30, 40, 14}, 15, "eight: the sixth nearest plus 1"},
        {0, {}, 10, "none: the row's reach"},
        {2, {2, 3}, 10, "near ones: at least the reach"},
        {1, {200}, 50, "a far one: at most five times the reach"},
    };
    for (const Case &c : cases) {
        s->part.vertex_count = c.count;
        for (int i = 0; i < c.count; i++) {
            // The vertices share the centre's y and z, so x alone is the distance.
            s->rest[i][0] = c.d[i];
            s->rest[i][1] = -100;
            s->rest[i][2] = 0;
        }
        EXPECT_FLOAT_EQ(map_reach(centre, 0, 0), c.want) << c.what;
        EXPECT_FLOAT_EQ(map_reach(centre, 1, 0), 10) << c.what << " (mode 1 without a prop takes none)";
    }
    // Sides: only x <= -10, or x >= 10.
    s->part.vertex_count = 2;
    // Only x changes here; y and z remain from the loop above. On the negative side the vertex 20
    // away gives 21, and on the positive side none qualifies, which leaves the reach of 10.
    s->rest[0][0] = -20;
    s->rest[1][0] = 9;
    EXPECT_FLOAT_EQ(map_reach(centre, 0, -1), 21);
    EXPECT_FLOAT_EQ(map_reach(centre, 0, 1), 10) << "x 9 is on neither side";
    const float none[3] = {0, 0, 0};
    EXPECT_EQ(map_reach(none, 0, 0), 0) << "an absent point";
    // Fitting: the hips radius takes the vertices round the hips point.
    row.hips[0] = 0;
    s->rest[0][0] = 0;
    s->rest[0][1] = -130;
    s->part.vertex_count = 1;
    map_fit();
    EXPECT_FLOAT_EQ(MapReach[0], 31);
    // The fitted radius is 30 + 1 = 31 about y -100. The first point is 29.5 away and inside; the
    // second is exactly 31 away and outside, so the limit itself is excluded.
    const float in[3] = {0, -70.5f, 0}, out[3] = {0, -69, 0};
    EXPECT_EQ(map_hips(in), 1);
    EXPECT_EQ(map_hips(out), 0);
    s->kind = nullptr;
    s->part.vertex_count = 0;
}

TEST(PackIk, TwoBoneCases)
{
    // The wanted point is the middle joint, not the end of the limb. For 3-4-5 it lies (9 + 25 -
    // 16) / 10 = 1.8 along the limb and sqrt(9 - 3.24) = 2.4 out towards the bend. The distance is
    // held 0.01 inside what the bones can span: 20 becomes 19.99, and a target on the root becomes
    // |10 - 6| + 0.01 = 4.01.
    struct Case {
        float root[3], target[3], upper, lower, bend[3], want[3];
        const char *what;
    } cases[] = {
        {{0, 0, 0}, {5, 0, 0}, 3, 4, {0, 1, 0}, {1.8f, 2.4f, 0}, "a 3-4-5 triangle"},
        {{0, 0, 0}, {0, 0, 30}, 10, 10, {1, 0, 0}, {0.316188f, 0, 9.995f}, "beyond reach: 19.99"},
        {{0, 0, 0}, {0, 0, 0}, 10, 6, {1, 0, 0}, {0.546607f, 9.985050f, 0}, "on the root: 4.01 along +y"},
        {{1, 1, 1}, {6, 1, 1}, 3, 4, {0, 0, 0}, {2.8f, 1, -1.4f}, "no bend: towards -z"},
        {{0, 0, 0}, {5, 0, 0}, 3, 4, {1, 0, 0}, {1.8f, 0, -2.4f}, "a bend along the limb: towards -z"},
    };
    for (const Case &c : cases) {
        float out[3];
        two_bone(out, c.root, c.target, c.upper, c.lower, c.bend);
        near3(out, c.want, 1e-4f, c.what);
    }
}

TEST(PackIk, ShortestTurnCases)
{
    // Matrices are stored row by row, and the vectors' lengths do not matter. Opposite vectors
    // leave the axis open, and the first case settles it as a half turn about y.
    struct Case {
        float from[3], to[3], want[9];
        const char *what;
    } cases[] = {
        {{1, 0, 0}, {-1, 0, 0}, {-1, 0, 0, 0, 1, 0, 0, 0, -1}, "opposite: a half turn"},
        {{1, 0, 0}, {0, 1, 0}, {0, -1, 0, 1, 0, 0, 0, 0, 1}, "a quarter turn about z"},
        {{2, 0, 0}, {5, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, "the same direction"},
        {{0, 0, 0}, {0, 3, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, "a null vector is taken as +y"},
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, -1, 0}, "z onto y: a quarter turn about -x"},
    };
    for (const Case &c : cases) {
        float m[9];
        mat_arc(m, c.from, c.to);
        for (int i = 0; i < 9; i++)
            EXPECT_NEAR(m[i], c.want[i], 1e-6f) << c.what << " element " << i;
    }
}

class PackIkState : public testing::Test {
protected:
    FollowState *s = &ThePack;
    void SetUp() override
    {
        hm_part_free(&s->part);
        memset(&s->part, 0, sizeof s->part);
        s->bone_count = PB_COUNT;
        // Each slot is bound to the bone of the same number, so the tests can index P and Q by
        // slot.
        for (int b = 0; b < PB_COUNT; b++)
            s->bound[b] = b;
        memset(s->pack_joints, 0, sizeof s->pack_joints);
        // The left arm hangs from (50, -300, 0): an upper arm of 30 and a forearm of 40.
        const float J[3][3] = {{50, -300, 0}, {50, -270, 0}, {50, -230, 0}};
        // One copy fills three rows, which relies on the upper arm, forearm and hand slots being
        // consecutive.
        memcpy(s->pack_joints[PB_UPPERARM_L], J, sizeof J);
    }
    void TearDown() override
    {
        hm_part_free(&s->part);
        memset(&s->part, 0, sizeof s->part);
        s->head_radius = 0;
    }
};

TEST_F(PackIkState, ArmReachesItsTarget)
{
    static float P[FOLLOW_BONES][3], Q[FOLLOW_BONES][9];
    memcpy(P, s->pack_joints, sizeof P);
    // In the last case the target is 100 away and the arm spans 70. The elbow is solved for a
    // reach of 69.99, which leaves it about 0.585 out towards -z. The hand then goes 40 from there
    // towards the real target, so it ends slightly off the straight line, at z -0.251.
    struct Case {
        float target[3], bend[3], hand[3];
        const char *what;
    } cases[] = {
        {{100, -300, 0}, {0, 0, -1}, {100, -300, 0}, "50 away: the hand on the target"},
        {{50, -300, -69}, {0, 1, 0}, {50, -300, -69}, "69 away, nearly straight"},
        {{150, -300, 0}, {0, 0, -1}, {119.992887f, -300, -0.250975f}, "beyond reach: the elbow 69.99 out, the hand 40 on towards it"},
    };
    for (const Case &c : cases) {
        P[PB_UPPERARM_L][0] = 50;
        P[PB_UPPERARM_L][1] = -300;
        P[PB_UPPERARM_L][2] = 0;
        arm_reach(s, P, Q, 0, c.target, c.bend);
        near3(P[PB_HAND_L], c.hand, 2e-3f, c.what);
        const float up[3] = {P[PB_FOREARM_L][0] - 50, P[PB_FOREARM_L][1] + 300, P[PB_FOREARM_L][2]};
        EXPECT_NEAR(sqrtf(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]), 30, 1e-3f) << c.what << ": upper arm";
        // The upper arm's turn carries its rest direction (0, 1, 0) onto the elbow's.
        const float turned[3] = {Q[PB_UPPERARM_L][1] * 30, Q[PB_UPPERARM_L][4] * 30, Q[PB_UPPERARM_L][7] * 30};
        near3(turned, up, 1e-3f, std::string(c.what) + ": upper arm turn");
        // The hand takes the forearm's turn unchanged, hence the exact comparison.
        for (int i = 0; i < 9; i++)
            EXPECT_EQ(Q[PB_HAND_L][i], Q[PB_FOREARM_L][i]) << c.what;
    }
}

TEST_F(PackIkState, CarryTurnKeepsThePropOutOfTheHead)
{
    static float L[FOLLOW_MESH_VERTS][3];
    static int16_t used[1] = {0};
    s->part.used_list = used;
    s->part.used_count = 1;
    // The one prop point starts 1 from the head's centre, well inside the radius of 5, with the
    // hand at the origin as the pivot.
    L[0][0] = 0;
    L[0][1] = -10;
    L[0][2] = 1;
    const float hand[3] = {0, 0, 0}, head[3] = {0, -10, 0};
    s->head_radius = 5;
    float m[9];
    carry_clear(m, s, L, hand, hand, head);
    // The first turn that takes the point 5 from the head's centre is 11 steps of 0.04.
    const float q[3] = {m[0] * L[0][0] + m[1] * L[0][1] + m[2] * L[0][2],
                        m[3] * L[0][0] + m[4] * L[0][1] + m[5] * L[0][2],
                        m[6] * L[0][0] + m[7] * L[0][1] + m[8] * L[0][2]};
    // Ten steps, 0.40 radians, leave the point about 4.96 from the head's centre, still inside;
    // the eleventh, 0.44, takes it to about 5.34.
    const float want[3] = {0, -8.621577f, 5.164146f};
    near3(q, want, 1e-3f, "turned prop point");
    // Already clear: the identity.
    L[0][1] = 10;
    carry_clear(m, s, L, hand, hand, head);
    const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; i++)
        EXPECT_FLOAT_EQ(m[i], id[i]) << "element " << i;
    // No head measured: the identity whatever the prop.
    L[0][1] = -10;
    s->head_radius = 0;
    carry_clear(m, s, L, hand, hand, head);
    for (int i = 0; i < 9; i++)
        EXPECT_FLOAT_EQ(m[i], id[i]) << "element " << i;
    // The list is a static array, so it must be detached before TearDown hands the part to
    // hm_part_free.
    s->part.used_list = nullptr;
    s->part.used_count = 0;
}

} // namespace

// Pose adjustments: the ease curves and strengths worked out by hand, blending between
// neighbours, and the moves of a small skeleton (a turn, a scale, reaches of the whole body,
// of a spine bone and of a hand, near and beyond the arm's length).
#include "heroes/follow/pack_adjust.h"

#include "heroes/read/pack_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

struct Adj {
    const char *move = "WALK", *bone = "spine";
    int32_t at = -1, until = -1, spread = 0, ease = EASE_SMOOTH, blend = 0, kind = KIND_FOOT;
    float turn[3] = {0, 0, 0}, reach[3] = {0, 0, 0}, scale[3] = {0, 0, 0};
};

PackAdjust make(const Adj &a)
{
    PackAdjust p;
    memset(&p, 0, sizeof p);
    p.kind = a.kind;
    snprintf(p.move, sizeof p.move, "%s", a.move);
    snprintf(p.bone, sizeof p.bone, "%s", a.bone);
    p.at = a.at;
    p.until = a.until < a.at ? a.at : a.until;
    p.spread = a.spread;
    p.ease = a.ease;
    p.blend = a.blend;
    memcpy(p.turn, a.turn, sizeof p.turn);
    memcpy(p.reach, a.reach, sizeof p.reach);
    memcpy(p.scale, a.scale, sizeof p.scale);
    return p;
}

TEST(PackAdjust, EaseCurves)
{
    struct Case {
        int32_t ease;
        float x, want;
    } cases[] = {
        {EASE_LINEAR, 0.25f, 0.25f},     {EASE_LINEAR, -1, 0},           {EASE_LINEAR, 2, 1},
        {EASE_SLOW_START, 0.5f, 0.25f},  {EASE_SLOW_FINISH, 0.5f, 0.75f}, {EASE_SUDDEN, 0.99f, 0},
        {EASE_SUDDEN, 1, 1},             {EASE_SUDDEN, 3, 1},            {EASE_OVERSHOOT, 0.5f, 1.0876975f},
        {EASE_OVERSHOOT, 0, 0},          {EASE_OVERSHOOT, 1, 1},         {EASE_BOUNCE, 0.2f, 0.3025f},
        {EASE_BOUNCE, 0.5f, 0.765625f},  {EASE_BOUNCE, 0.85f, 0.9451563f}, {EASE_BOUNCE, 1, 1},
        {EASE_WOBBLE, 0, 0},             {EASE_WOBBLE, 0.5f, 1.015625f}, {EASE_SMOOTH, 0.5f, 0.5f},
        {EASE_SMOOTH, 0.25f, 0.1464466f}, {EASE_SMOOTH, 1, 1},           {9, 0.25f, 0.1464466f},
        {-1, 0.5f, 0.5f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ease_curve(c.ease, c.x), c.want, 2e-6f)
            << "ease " << c.ease << " at " << c.x << ": expected " << c.want << ", got " << ease_curve(c.ease, c.x);
}

TEST(PackAdjust, StrengthByRangeAndSpread)
{
    Adj ranged;
    ranged.at = 10, ranged.until = 20, ranged.spread = 5, ranged.ease = EASE_LINEAR;
    Adj sudden = ranged;
    sudden.ease = EASE_SUDDEN;
    Adj smooth = ranged;
    smooth.ease = EASE_SMOOTH;
    Adj bare = ranged;
    bare.spread = 0;
    Adj always; // at -1
    Adj single;
    single.at = 10, single.until = 10, single.spread = 2, single.ease = EASE_LINEAR;
    struct Case {
        const char *what;
        const Adj *a;
        int32_t frame;
        float want;
    } cases[] = {
        {"linear, inside", &ranged, 10, 1},     {"linear, inside", &ranged, 15, 1},
        {"linear, last frame", &ranged, 20, 1}, {"linear, one before", &ranged, 9, 5.0f / 6},
        {"linear, five before", &ranged, 5, 1.0f / 6}, {"linear, six before", &ranged, 4, 0},
        {"linear, one after", &ranged, 21, 5.0f / 6}, {"linear, five after", &ranged, 25, 1.0f / 6},
        {"linear, six after", &ranged, 26, 0},  {"sudden, one before", &sudden, 9, 0},
        {"sudden, one after", &sudden, 21, 0},  {"sudden, inside", &sudden, 12, 1},
        {"smooth, one before", &smooth, 9, 0.9330127f}, {"no spread, one before", &bare, 9, 0},
        {"no at: every frame", &always, -50, 1}, {"no at: every frame", &always, 100000, 1},
        {"one frame, two after", &single, 12, 1.0f / 3}, {"one frame, itself", &single, 10, 1},
    };
    for (const Case &c : cases) {
        PackAdjust p = make(*c.a);
        EXPECT_NEAR(pack_adjust_share(&p, c.frame), c.want, 1e-6f)
            << c.what << " (frame " << c.frame << "): expected " << c.want << ", got " << pack_adjust_share(&p, c.frame);
    }
}

// Adjustment 0 spans 10..20 and blends into adjustment 1 at 30..40, with a slow start so the
// two directions of the hand-over differ.
TEST(PackAdjust, StrengthAmongNeighbours)
{
    Adj first, second, other_bone, spread_out;
    first.at = 10, first.until = 20, first.blend = 1, first.ease = EASE_SLOW_START;
    second.at = 30, second.until = 40, second.bone = "SPINE";
    other_bone.at = 30, other_bone.until = 40, other_bone.bone = "neck";
    spread_out = second;
    spread_out.spread = 8, spread_out.ease = EASE_LINEAR;
    struct Case {
        const char *what;
        Adj list[3];
        int32_t count, index, frame;
        float want;
    } cases[] = {
        {"first, halfway to the next", {first, second}, 2, 0, 25, 0.75f},
        {"second, halfway from a blending one", {first, second}, 2, 1, 25, 0.25f},
        {"first, a fifth of the way", {first, second}, 2, 0, 22, 0.96f},
        {"second, a fifth of the way", {first, second}, 2, 1, 22, 0.04f},
        {"first, at the next one's start", {first, second}, 2, 0, 30, 0},
        {"second, at its start", {first, second}, 2, 1, 30, 1},
        {"second, at the first one's end", {first, second}, 2, 1, 20, 0},
        {"first, inside its range", {first, second}, 2, 0, 15, 1},
        {"second's own spread gives way to the blend", {first, spread_out}, 2, 1, 25, 0.25f},
        {"a neighbour on another bone is none", {first, other_bone}, 2, 0, 25, 0},
        {"without a next one the range holds", {first}, 1, 0, 25, 0},
    };
    for (const Case &c : cases) {
        PackAdjust list[3];
        for (int i = 0; i < c.count; i++)
            list[i] = make(c.list[i]);
        float got = pack_adjust_share_among(list, c.count, c.index, c.frame);
        EXPECT_NEAR(got, c.want, 1e-6f) << c.what << ": expected " << c.want << ", got " << got;
    }

    // Not blending: each by its own range.
    Adj plain = first;
    plain.blend = 0;
    PackAdjust list[2] = {make(plain), make(second)};
    EXPECT_EQ(pack_adjust_share_among(list, 2, 0, 25), 0);
    EXPECT_EQ(pack_adjust_share_among(list, 2, 1, 25), 0);

    // The next one is the nearest start after the end, the first on a tie.
    Adj far = second, near1 = second, near2 = second;
    far.at = 50, far.until = 50;
    near1.at = 24, near1.until = 24;
    near2.at = 24, near2.until = 60;
    PackAdjust three[4] = {make(first), make(far), make(near1), make(near2)};
    EXPECT_NEAR(pack_adjust_share_among(three, 4, 0, 22), 1 - 0.25f, 1e-6f) << "blends toward the start at 24";
    EXPECT_EQ(pack_adjust_share_among(three, 4, 0, 24), 0);
}

TEST(PackAdjust, ForKindAndMove)
{
    Adj any, walk;
    any.move = "*";
    walk.move = "Walk";
    PackAdjust a = make(any), w = make(walk);
    struct Case {
        const PackAdjust *adj;
        int32_t kind;
        const char *move;
        int32_t want;
    } cases[] = {
        {&a, KIND_FOOT, "JUMP", 1}, {&a, KIND_TANK, "JUMP", 0}, {&a, KIND_FOOT, nullptr, 0},
        {&w, KIND_FOOT, "WALK", 1}, {&w, KIND_FOOT, "walk", 1}, {&w, KIND_FOOT, "WALKS", 0}, {&w, KIND_FOOT, "*", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pack_adjust_for(c.adj, c.kind, c.move), c.want)
            << "move " << (c.move ? c.move : "(none)") << " kind " << c.kind;
}

TEST(PackAdjust, ShortestTurn)
{
    struct Case {
        const char *what;
        float from[3], to[3], want[9];
    } cases[] = {
        {"x onto y: a quarter turn about z", {1, 0, 0}, {0, 3, 0}, {0, -1, 0, 1, 0, 0, 0, 0, 1}},
        {"parallel", {2, 0, 0}, {5, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"opposite", {0, 0, 1}, {0, 0, -1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"from nothing", {0, 0, 0}, {0, 1, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"z onto x: a quarter turn about y", {0, 0, 1}, {1, 0, 0}, {0, 0, 1, 0, 1, 0, -1, 0, 0}},
    };
    for (const Case &c : cases) {
        float m[9];
        m_arc(c.from, c.to, m);
        for (int i = 0; i < 9; i++)
            EXPECT_NEAR(m[i], c.want[i], 1e-6f) << c.what << ", element " << i;
    }
}

// The skeleton: root at the floor, hips above it, a spine with a head and a straight left arm
// along x (upper and lower arm 10 long), a bone without a name under the root, and a foot
// straight under the root (no grandparent, so it can't bend).
enum { ROOT, HIPS, SPINE, SHOULDER, ELBOW, HAND, HEAD, NAMELESS, FOOT, BONES };
const char *const kNames[BONES] = {"root", "Hips", "spine", "upperarm_l", "forearm_l", "Hand_L", "head", nullptr,
                                   "foot_r"};
const int32_t kParents[BONES] = {-1, ROOT, HIPS, SPINE, SHOULDER, ELBOW, SPINE, ROOT, ROOT};
const float kRest[BONES][3] = {{0, 0, 0},       {0, -100, 0},  {0, -150, 0}, {10, -150, 0}, {20, -150, 0},
                               {30, -150, 0},   {0, -180, 0},  {5, 0, 0},    {0, 0, 4}};
const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// The hero's second axis lies along the pose's x, its first along -y.
const float kTurnedHero[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};

struct Posed {
    float positions[BONES][3];
    float frames[BONES][9];
    int32_t result;
};

Posed pose_with(const Adj *adjusts, int count, int32_t frame, const float *hero = kIdentity, const char *move = "WALK")
{
    PackAdjust list[4];
    for (int i = 0; i < count; i++)
        list[i] = make(adjusts[i]);
    Posed p;
    memcpy(p.positions, kRest, sizeof kRest);
    for (int b = 0; b < BONES; b++)
        memcpy(p.frames[b], kIdentity, sizeof kIdentity);
    PackSkeleton s = {BONES, kNames, kParents};
    p.result = pack_adjust_pose(list, count, KIND_FOOT, move, frame, &s, hero, p.positions, p.frames);
    return p;
}

void expect_at(const Posed &p, int bone, float x, float y, float z, const std::string &what, float tol = 1e-3f)
{
    const float want[3] = {x, y, z};
    for (int a = 0; a < 3; a++)
        EXPECT_NEAR(p.positions[bone][a], want[a], tol)
            << what << ": bone " << bone << " axis " << a << ": expected " << want[a] << ", got " << p.positions[bone][a];
}

void expect_rest(const Posed &p, int bone, const std::string &what)
{
    expect_at(p, bone, kRest[bone][0], kRest[bone][1], kRest[bone][2], what + " (at rest)", 1e-6f);
}

TEST(PackAdjust, TurnsAndScalesOfASubtree)
{
    Adj quarter;
    quarter.turn[1] = 90;
    Posed p = pose_with(&quarter, 1, 0);
    ASSERT_EQ(p.result, 1);
    expect_rest(p, SPINE, "the pivot");
    expect_at(p, SHOULDER, 0, -150, -10, "a quarter turn about y");
    expect_at(p, HAND, 0, -150, -30, "a quarter turn about y");
    expect_at(p, HEAD, 0, -180, 0, "on the axis");
    for (int b : {ROOT, HIPS, NAMELESS, FOOT})
        expect_rest(p, b, "outside the subtree");
    const float quarter_y[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
    for (int b : {SPINE, SHOULDER, HEAD})
        for (int i = 0; i < 9; i++)
            EXPECT_NEAR(p.frames[b][i], quarter_y[i], 1e-6f) << "frame of bone " << b << ", element " << i;
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(p.frames[HIPS][i], kIdentity[i]) << "the parent's frame stays";

    p = pose_with(&quarter, 1, 0, kTurnedHero);
    expect_at(p, SHOULDER, 10, -150, 0, "about the hero's second axis, the pose's x: on the axis");
    expect_at(p, HEAD, 0, -150, -30, "about the pose's x");

    // Two halves of one bone add up; a turn of (90, 90, 0) is one turn of 127.28 degrees
    // about the diagonal, not a turn about x and then one about y.
    Adj half = quarter;
    half.turn[1] = 45;
    Adj halves[2] = {half, half};
    p = pose_with(halves, 2, 0);
    expect_at(p, SHOULDER, 0, -150, -10, "two eighths");
    Adj diagonal;
    diagonal.turn[0] = 90, diagonal.turn[1] = 90;
    p = pose_with(&diagonal, 1, 0);
    expect_at(p, SHOULDER, 1.9715007f, -141.97150f, -5.6264006f, "about the diagonal");
    const float *f = p.frames[SPINE];
    EXPECT_NEAR((f[0] + f[4] + f[8] - 1) / 2, -0.6056999f, 1e-5f) << "the cosine of 127.28 degrees";
    EXPECT_NEAR(f[0] + f[1], 1, 1e-5f) << "the diagonal is its axis";
    EXPECT_NEAR(f[3] + f[4], 1, 1e-5f) << "the diagonal is its axis";

    // "scale": [1, 2, 1] at half strength (one frame before a linear spread of 1): 1.5 on y.
    Adj taller;
    taller.scale[1] = 1, taller.at = 10, taller.until = 20, taller.spread = 1, taller.ease = EASE_LINEAR;
    p = pose_with(&taller, 1, 9);
    expect_at(p, HEAD, 0, -195, 0, "1.5 times as far above the spine");
    expect_at(p, SHOULDER, 10, -150, 0, "nothing along x");
    EXPECT_NEAR(p.frames[SPINE][4], 1.5f, 1e-6f);
    EXPECT_NEAR(p.frames[SPINE][0], 1, 1e-6f);
    p = pose_with(&taller, 1, 9, kTurnedHero);
    expect_at(p, SHOULDER, 15, -150, 0, "the hero's second axis is the pose's x");
    expect_at(p, HEAD, 0, -180, 0, "the hero's first axis is the pose's y: unscaled");
}

TEST(PackAdjust, ReachesOfTheBodyAndOfASpineBone)
{
    struct Case {
        const char *what;
        const char *bone;
        float reach[3];
        const float *hero;
        float moved[3];      // of the bones that move
        bool moves[BONES];
    } cases[] = {
        {"hips: every bone", "HIPS", {0, 0, 7}, kIdentity, {0, 0, 7}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"the root: every bone", "root", {3, 0, 0}, kIdentity, {3, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"hips through the hero's frame", "hips", {2, 0, 0}, kTurnedHero, {0, -2, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"a spine bone: it and all under it", "spine", {0, -5, 0}, kIdentity, {0, -5, 0}, {0, 0, 1, 1, 1, 1, 1, 0, 0}},
        {"the upper arm: it and the arm", "upperarm_l", {0, 0, 2}, kIdentity, {0, 0, 2}, {0, 0, 0, 1, 1, 1, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        Adj a;
        a.bone = c.bone;
        memcpy(a.reach, c.reach, sizeof a.reach);
        Posed p = pose_with(&a, 1, 3, c.hero);
        EXPECT_EQ(p.result, 1) << c.what;
        for (int b = 0; b < BONES; b++) {
            float d = c.moves[b] ? 1.0f : 0.0f;
            expect_at(p, b, kRest[b][0] + d * c.moved[0], kRest[b][1] + d * c.moved[1], kRest[b][2] + d * c.moved[2],
                      c.what);
            for (int i = 0; i < 9; i++)
                EXPECT_EQ(p.frames[b][i], kIdentity[i]) << c.what << ": a reach turns nothing";
        }
    }
}

TEST(PackAdjust, HandReachBendsTheArm)
{
    // Target 6 short of the straight arm's end: root to target 14, so the elbow sits 7 along
    // and sqrt(100 - 49) out, bent toward the hero's front (-z), and the hand on the target.
    Adj in;
    in.bone = "hand_l", in.reach[0] = -6;
    Posed p = pose_with(&in, 1, 0);
    ASSERT_EQ(p.result, 1);
    expect_rest(p, SHOULDER, "the root joint");
    expect_at(p, ELBOW, 17, -150, -7.1414284f, "the elbow");
    expect_at(p, HAND, 24, -150, 0, "the hand on its target");
    const float *upper = p.frames[SHOULDER];
    EXPECT_NEAR(upper[0], 0.7f, 1e-5f) << "the upper arm's frame takes x to the new upper arm";
    EXPECT_NEAR(upper[6], -0.7141428f, 1e-5f);
    for (int b : {ROOT, HIPS, SPINE, HEAD, NAMELESS, FOOT})
        expect_rest(p, b, "outside the arm");

    // Beyond reach: laid out for 19.99 from the shoulder, then the hand aimed at the target,
    // stopping 10.0075 short of it.
    Adj out;
    out.bone = "hand_l", out.reach[0] = 10;
    p = pose_with(&out, 1, 0);
    expect_at(p, ELBOW, 19.995f, -150, -0.3161882f, "the elbow, almost straight");
    float dx = 40 - p.positions[HAND][0], dz = 0 - p.positions[HAND][2];
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 10.0075f, 1e-3f) << "short of the target";
    float ex = p.positions[HAND][0] - p.positions[ELBOW][0], ez = p.positions[HAND][2] - p.positions[ELBOW][2];
    EXPECT_NEAR(std::sqrt(ex * ex + ez * ez), 10, 1e-3f) << "the forearm keeps its length";
    EXPECT_NEAR(ex * (40 - p.positions[ELBOW][0]) + ez * (0 - p.positions[ELBOW][2]),
                10 * std::sqrt((40 - 19.995f) * (40 - 19.995f) + 0.3161882f * 0.3161882f), 1e-2f)
        << "the forearm points at the target";

    // A foot with no grandparent can't bend: nothing moves, though the adjustment acted.
    Adj foot;
    foot.bone = "FOOT_R", foot.reach[1] = 5;
    p = pose_with(&foot, 1, 0);
    EXPECT_EQ(p.result, 1);
    for (int b = 0; b < BONES; b++)
        expect_rest(p, b, "a foot under the root");
}

// An arm already bent: root joint at 0, elbow at (6, 8, 0), hand at (12, 0, 0), both bones 10
// long. The elbow's own side of the line from root to target is the side it bends to; where
// the target lies off that plane the elbow leaves it too. Worked out by hand: for a target
// at distance L the elbow sits L / 2 along (equal bones) and sqrt(100 - L^2 / 4) out.
TEST(PackAdjust, HandReachFollowsTheArmsOwnBend)
{
    const char *names[3] = {"upperarm", "forearm", "HAND_R"};
    const int32_t parents[3] = {-1, 0, 1};
    PackSkeleton s = {3, names, parents};
    struct Case {
        const char *what;
        float reach[3];
        const float *hero;
        float elbow[3], hand[3];
    } cases[] = {
        // L = 8: the elbow 4 along and sqrt(84) out toward +y, where it was.
        {"in its plane", {-4, 0, 0}, kIdentity, {4, 9.1651514f, 0}, {8, 0, 0}},
        // The same reach given in the hero's axes: its second axis is the pose's x.
        {"through the hero's frame", {0, -4, 0}, kTurnedHero, {4, 9.1651514f, 0}, {8, 0, 0}},
        // Target (8, 0, 3): L = sqrt(73), the elbow half way along it and sqrt(81.75) out.
        {"out of its plane", {-4, 0, 3}, kIdentity, {4, 9.0415707f, 1.5f}, {8, 0, 3}},
        // Target (12, 6, 0): L = sqrt(180), direction (2, 1, 0) / sqrt(5); the bend (0, 8, 0)
        // less its part along it is (-1, 2, 0) / sqrt(5) as a unit: the elbow 3 sqrt(5) along
        // and sqrt(55) out, at (6 - sqrt(11), 3 + 2 sqrt(11), 0).
        {"toward its bend", {0, 6, 0}, kIdentity, {2.6833752f, 9.6332496f, 0}, {12, 6, 0}},
    };
    for (const Case &c : cases) {
        float positions[3][3] = {{0, 0, 0}, {6, 8, 0}, {12, 0, 0}}, frames[3][9];
        for (auto &f : frames)
            memcpy(f, kIdentity, sizeof kIdentity);
        Adj hand;
        hand.bone = "hand_r";
        memcpy(hand.reach, c.reach, sizeof hand.reach);
        PackAdjust list[1] = {make(hand)};
        ASSERT_EQ(pack_adjust_pose(list, 1, KIND_FOOT, "WALK", 0, &s, c.hero, positions, frames), 1) << c.what;
        for (int a = 0; a < 3; a++) {
            EXPECT_NEAR(positions[0][a], 0, 1e-6f) << c.what << ": the root joint stays";
            EXPECT_NEAR(positions[1][a], c.elbow[a], 1e-3f) << c.what << ": elbow axis " << a;
            EXPECT_NEAR(positions[2][a], c.hand[a], 1e-3f) << c.what << ": hand axis " << a;
        }
    }
}

// Bones listed children first: the order of moving is by depth, not by index. The spine's
// quarter turn about z carries the head to (10, -10, 0) before the head's own reach adds 5 on
// x; the other way round the head would end at (10, -5, 0).
TEST(PackAdjust, ParentsMoveBeforeChildrenWhateverTheirOrder)
{
    const char *names[3] = {"head", "spine", "root"};
    const int32_t parents[3] = {1, 2, -1};
    PackSkeleton s = {3, names, parents};
    float positions[3][3] = {{0, -20, 0}, {0, -10, 0}, {0, 0, 0}}, frames[3][9];
    for (auto &f : frames)
        memcpy(f, kIdentity, sizeof kIdentity);
    Adj turn, reach;
    turn.bone = "spine", turn.turn[2] = 90;
    reach.bone = "head", reach.reach[0] = 5;
    PackAdjust list[2] = {make(reach), make(turn)};
    ASSERT_EQ(pack_adjust_pose(list, 2, KIND_FOOT, "WALK", 0, &s, kIdentity, positions, frames), 1);
    const float want[3][3] = {{15, -10, 0}, {0, -10, 0}, {0, 0, 0}};
    for (int b = 0; b < 3; b++)
        for (int a = 0; a < 3; a++)
            EXPECT_NEAR(positions[b][a], want[b][a], 1e-4f) << "bone " << names[b] << " axis " << a;
}

// An arm whose two bones add up to the 0.01 kept short of straight has no length left to
// reach with: laid out for a distance of 0 it would divide by it. It is left as it is.
TEST(PackAdjust, ALimbTooShortToReachStays)
{
    const char *names[3] = {"upper", "lower", "hand"};
    const int32_t parents[3] = {-1, 0, 1};
    PackSkeleton s = {3, names, parents};
    struct Case {
        const char *what;
        float bone; // each bone's length
    } cases[] = {{"half of 0.01 each", 0.005f}, {"a little less", 0.0049f}, {"far less", 0.001f}};
    for (const Case &c : cases) {
        float positions[3][3] = {{0, 0, 0}, {c.bone, 0, 0}, {2 * c.bone, 0, 0}}, frames[3][9];
        for (auto &f : frames)
            memcpy(f, kIdentity, sizeof kIdentity);
        Adj hand;
        hand.bone = "hand", hand.reach[1] = 1;
        PackAdjust list[1] = {make(hand)};
        EXPECT_EQ(pack_adjust_pose(list, 1, KIND_FOOT, "WALK", 0, &s, kIdentity, positions, frames), 1) << c.what;
        for (int b = 0; b < 3; b++)
            for (int a = 0; a < 3; a++)
                EXPECT_EQ(positions[b][a], a == 0 ? b * c.bone : 0) << c.what << ": bone " << b << " axis " << a;
    }
}

TEST(PackAdjust, NothingMatchingMovesNothing)
{
    Adj wrong_bone, wrong_move, out_of_range, other_kind, nameless;
    wrong_bone.bone = "tail", wrong_bone.reach[0] = 5;
    wrong_move.move = "RUN", wrong_move.reach[0] = 5;
    out_of_range.at = 10, out_of_range.until = 12, out_of_range.reach[0] = 5;
    other_kind.kind = KIND_TANK, other_kind.reach[0] = 5;
    nameless.bone = "", nameless.reach[0] = 5;
    struct Case {
        const char *what;
        Adj a;
        const char *move;
    } cases[] = {
        {"a bone not in the skeleton", wrong_bone, "WALK"}, {"another move", wrong_move, "WALK"},
        {"outside its frames", out_of_range, "WALK"},       {"another kind", other_kind, "WALK"},
        {"no move given", wrong_move, nullptr},             {"an empty bone name matches no nameless bone", nameless, "WALK"},
    };
    for (const Case &c : cases) {
        Posed p = pose_with(&c.a, 1, 3, kIdentity, c.move);
        EXPECT_EQ(p.result, 0) << c.what;
        for (int b = 0; b < BONES; b++)
            expect_rest(p, b, c.what);
    }
}

// Parents from a damaged file: loops, indices outside the skeleton, a count past the tables.
TEST(PackAdjust, DamagedSkeletonsEndAndStayInside)
{
    const char *names[3] = {"spine", "hand_a", "arm"};
    struct Case {
        const char *what;
        int32_t count;
        int32_t parents[3];
    } cases[] = {
        {"a loop of two", 3, {1, 0, 0}},
        {"a bone its own parent", 3, {0, 2, 1}},
        {"parents outside", 3, {200, -7, 3}},
        {"a loop of three", 3, {2, 0, 1}},
    };
    for (const Case &c : cases) {
        PackSkeleton s = {c.count, names, c.parents};
        float positions[3][3] = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, frames[3][9];
        for (auto &f : frames)
            memcpy(f, kIdentity, sizeof kIdentity);
        Adj turn, reach, hand;
        turn.turn[2] = 30, turn.scale[0] = 0.5f, reach.reach[1] = 3, hand.bone = "hand_a", hand.reach[0] = 4;
        PackAdjust list[3] = {make(turn), make(reach), make(hand)};
        EXPECT_EQ(pack_adjust_pose(list, 3, KIND_FOOT, "WALK", 0, &s, kIdentity, positions, frames), 1) << c.what;
        for (auto &p : positions)
            for (float v : p)
                EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
    // More bones than the tables hold: those past 128 are never looked at.
    static const char *many[PACK_ADJUST_BONES];
    static int32_t parents[PACK_ADJUST_BONES];
    static float positions[PACK_ADJUST_BONES][3], frames[PACK_ADJUST_BONES][9];
    for (int i = 0; i < PACK_ADJUST_BONES; i++)
        many[i] = "spine", parents[i] = i - 1;
    PackSkeleton s = {100000, many, parents};
    Adj reach;
    reach.reach[0] = 1;
    PackAdjust list[1] = {make(reach)};
    EXPECT_EQ(pack_adjust_pose(list, 1, KIND_FOOT, "WALK", 0, &s, kIdentity, positions, frames), 1);
    EXPECT_NEAR(positions[PACK_ADJUST_BONES - 1][0], 1, 1e-6f) << "the first \"spine\" is the root: all 128 move";
}

} // namespace

// Collision boxes, pushing solids and floor contours, on scenes of two or
// three engines whose results are worked out by hand.
//
// Every engine stands on a plain object record linked by hand into the solid
// list (the pool isn't needed for this). Boxes are the engines' own unless a
// case gives the engine a model: a block made by td_box_model_write, shown by
// the engine's one sub-object with frame 0x2001.
//
// Sines and cosines at the four axis angles are exact in the 4.12 table
// (0 and +-4096), and the distances used are 64 and 256, whose int_sqrt is
// exact (4096 and 16384), so every push below is r - 64 or r - 256 along one
// axis.
#include <gtest/gtest.h>

#include <cstring>

#include "game/objects/collide.h"
#include "game/load/dbase.h"
#include "game/level/level.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"
#include "tools/testdata/testdata.h"

namespace {

constexpr int32_t TestAt = 6 << 20;
constexpr uint32_t TestBytes = 64 << 10;

// Records reached through the lists live in static storage.
NasObject Obj[4];
EngineRecord Eng[4];
SubObject Sub[4];
DbaseEntry Entry;

struct Collide : testing::Test {
    static void SetUpTestSuite() { maths_init(); }

    void SetUp() override
    {
        mal_init(&MainHeap, HeapArena + TestAt, TestBytes);
        memset(Obj, 0, sizeof Obj);
        memset(Eng, 0, sizeof Eng);
        memset(Sub, 0, sizeof Sub);
        memset(&Entry, 0, sizeof Entry);
        for (int i = 0; i < 4; i++)
            Obj[i].first_engine = &Eng[i];
        HeadOfSolids = nullptr;
        World_floor_level = 0;
        ContourHeight = 0;
        ContourPlatform = nullptr;
        LevelSpecs.GetContour = nullptr;
    }
    void TearDown() override
    {
        HeadOfSolids = nullptr;
        World_floor_level = 0;
        ContourPlatform = nullptr;
        LevelSpecs.GetContour = nullptr;
    }

    // The objects, in this order, become the solid list with the given flags.
    static void solids(std::initializer_list<std::pair<int, uint16_t>> list)
    {
        NasObject *prev = nullptr;
        for (auto [i, flags] : list) {
            Obj[i].flags = flags;
            Obj[i].solid_prev = prev;
            Obj[i].solid_next = nullptr;
            (prev ? prev->solid_next : HeadOfSolids) = &Obj[i];
            prev = &Obj[i];
        }
    }
    static void place(int i, int32_t x, int32_t y, int32_t z)
    {
        Eng[i].position = {x, y, z};
        Eng[i].drawn = {x, y, z};
    }
    static void box(int i, int16_t radius, int16_t top, int16_t bottom, uint32_t flags)
    {
        SetEngineColBox(&Eng[i], 0, bottom, 0, radius, top, flags);
    }
    // Engine i shows a model with these boxes and has no own box.
    static void model(int i, const CollisionBox *boxes, int32_t count)
    {
        int32_t bytes = td_box_model_bytes(count);
        uint8_t *m = (uint8_t *)mal_alloc((uint32_t)bytes, &MainHeap);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(td_box_model_write(m, bytes, boxes, count), bytes);
        Entry.model = m;
        Sub[i].model = &Entry;
        Sub[i].frame = FRAME_SUBMODEL | 1;
        Eng[i].first_sub = &Sub[i];
        Eng[i].box.flags = 0;
    }
};

TEST_F(Collide, BoxesComeFromTheEngineOrItsModel)
{
    const CollisionBox boxes[3] = {
        {1, 2, 3, 4, 5, 6, 0x10},
        {11, 12, 13, 14, 15, 16, 0x40},
        {21, 22, 23, 24, 25, 26, 0x50},
    };
    model(0, boxes, 3);

    struct Case {
        uint32_t own_flags, mask;
        int expected; // -1 own box, -2 none, else the model box
    } cases[] = {
        {0, 0x40, 1},     // no own box: the first model box sharing a bit
        {0, 0x50, 0},
        {0x400, 0x40, 1}, // an own box of another kind doesn't count
        {0x40, 0x50, -1}, // an own box of the kind wins
        {0, 0x02, -2},
    };
    for (const Case &c : cases) {
        Eng[0].box.flags = c.own_flags;
        const CollisionBox *got = FindCollisionBox(&Eng[0], c.mask);
        const CollisionBox *want = c.expected == -1 ? &Eng[0].box : nullptr;
        if (c.expected >= 0) {
            ASSERT_NE(got, nullptr) << "own flags " << c.own_flags << ", mask " << c.mask;
            EXPECT_EQ(got->radius, boxes[c.expected].radius)
                << "own flags " << c.own_flags << ", mask " << c.mask << ": expected model box "
                << c.expected;
            EXPECT_NE(got, &Eng[0].box);
        } else {
            EXPECT_EQ(got, want) << "own flags " << c.own_flags << ", mask " << c.mask;
        }
    }

    // Fetching copies the whole model box, spare and flags included.
    Eng[0].box = {9, 9, 9, 9, 9, 9, 0x40};
    FetchDefaultColBox(&Eng[0], 0x50);
    EXPECT_EQ(memcmp(&Eng[0].box, &boxes[0], sizeof(CollisionBox)), 0) << "expected model box 0 copied whole";
    // With no box of the mask, only the own box's flags are cleared.
    Eng[0].box = {9, 9, 9, 9, 9, 9, 0x40};
    FetchDefaultColBox(&Eng[0], 0x02);
    EXPECT_EQ(Eng[0].box.flags, 0u);
    EXPECT_EQ(Eng[0].box.radius, 9);

    // No sub-object: no model box.
    Eng[1].box.flags = 0;
    EXPECT_EQ(FindCollisionBox(&Eng[1], 0x50), nullptr);
}

TEST_F(Collide, PushingSolidPutsTheMoverOnItsRadius)
{
    // The mover (engine 0, radius 50) stands at the origin, 100 high.
    struct Case {
        const char *what;
        LongVector other;
        int16_t radius;
        uint16_t flags;
        int expected_result;
        int32_t expected_x, expected_z;
    } cases[] = {
        {"solid 64 along +z", {0, 0, 64}, 100, NAS_PUSHING, 1, 0, -36},
        {"solid 64 along +x", {64, 0, 0}, 100, NAS_PUSHING, 1, -36, 0},
        {"solid 256 along -x", {-256, 0, 0}, 300, NAS_PUSHING, 1, 44, 0},
        {"exactly on the radius", {0, 0, 100}, 100, NAS_PUSHING, 0, 0, 0},
        {"within both radii, outside the solid's", {0, 0, 120}, 100, NAS_PUSHING, 0, 0, 0},
        {"a platform only", {0, 0, 64}, 100, NAS_PLATFORM, 0, 0, 0},
        {"heights just touching", {0, -100, 64}, 100, NAS_PUSHING, 0, 0, 0},
        {"heights overlapping by one", {0, -99, 64}, 100, NAS_PUSHING, 1, 0, -36},
    };
    for (const Case &c : cases) {
        place(0, 0, 0, 0);
        box(0, 50, -100, 0, COLBOX_BODY);
        place(1, c.other.x, c.other.y, c.other.z);
        box(1, c.radius, -100, 0, COLBOX_BODY);
        solids({{1, c.flags}});
        int got = CheckSolidCollision(&Obj[0]);
        EXPECT_EQ(got, c.expected_result) << c.what;
        EXPECT_EQ(Eng[0].position.x, c.expected_x) << c.what << ": x";
        EXPECT_EQ(Eng[0].position.y, 0) << c.what << ": the mover's y never changes";
        EXPECT_EQ(Eng[0].position.z, c.expected_z) << c.what << ": z";
        EXPECT_EQ(Eng[1].position.x, c.other.x) << c.what << ": the solid stays";
    }
}

TEST_F(Collide, EachSolidSeesTheMoverWhereTheLastLeftIt)
{
    // Solid 1 at z 64 pushes the mover to z -36; solid 2 at z -100 is then
    // 64 away and pushes it back to 0. Seen from the first place (100 away,
    // exactly its radius) solid 2 would not have pushed at all.
    place(0, 0, 0, 0);
    box(0, 50, -100, 0, COLBOX_SOLID);
    place(1, 0, 0, 64);
    box(1, 100, -100, 0, COLBOX_BODY);
    place(2, 0, 0, -100);
    box(2, 100, -100, 0, COLBOX_BODY);
    solids({{1, NAS_PUSHING}, {2, NAS_PUSHING | NAS_PLATFORM}});
    EXPECT_EQ(CheckSolidCollision(&Obj[0]), 1);
    EXPECT_EQ(Eng[0].position.z, 0) << "expected -36 after the first solid, then 0 after the second";
}

TEST_F(Collide, SolidsWithoutBoxesOrTheMoversOwnEngineAreSkipped)
{
    place(0, 0, 0, 0);
    box(0, 50, -100, 0, COLBOX_BODY);
    place(1, 0, 0, 64);
    box(1, 100, -100, 0, 0x400); // not a solid's kind, and no model
    Obj[2].first_engine = &Eng[0]; // a solid sharing the mover's engine
    Obj[3].first_engine = nullptr;
    solids({{1, NAS_PUSHING}, {2, NAS_PUSHING}, {3, NAS_PUSHING}});
    EXPECT_EQ(CheckSolidCollision(&Obj[0]), 0);
    EXPECT_EQ(Eng[0].position.z, 0);

    // A mover without a box of the kind, or without an engine, is not moved.
    box(1, 100, -100, 0, COLBOX_BODY);
    box(0, 50, -100, 0, 0);
    EXPECT_EQ(CheckSolidCollision(&Obj[0]), 0);
    Obj[0].first_engine = nullptr;
    EXPECT_EQ(CheckSolidCollision(&Obj[0]), 0);
}

TEST_F(Collide, HeroAbovePlatformSnapsOntoIt)
{
    // The floor is 40 under the hero (engine 0 at y -40); the platform's top
    // (engine 1 at y 0, top -30, radius 50) is 10 under it, 100 away across:
    // within 50 + 64.
    place(0, 0, -40, 0);
    place(1, 100, 0, 0);
    box(1, 50, -30, 0, COLBOX_PLATFORM_TOP);
    solids({{1, NAS_PLATFORM}});

    EXPECT_EQ(ApplyContour(&Eng[0]), -10) << "the platform's -10 beats the floor's -40";
    EXPECT_EQ(ContourPlatform, &Obj[1]);

    // Above its floor, the hero is not moved by ApplyContourMoved...
    EXPECT_EQ(ApplyContourMoved(&Eng[0]), 0);
    EXPECT_EQ(ContourHeight, -10);
    EXPECT_EQ(Eng[0].position.y, -40);

    // ...but drops onto it when it moved far enough in x since its last draw.
    Eng[0].drawn.x = -20;
    EXPECT_EQ(FollowUnderContour(&Eng[0]), 1);
    EXPECT_EQ(Eng[0].position.y, -30);
    EXPECT_EQ(ApplyContourMoved(&Eng[0]), 1) << "standing on the platform: result 0";
    EXPECT_EQ(ContourHeight, 0);
    EXPECT_EQ(Eng[0].position.y, -30);

    // At 114 across (50 + 64) the platform is out of reach: the floor again.
    place(0, -14, -40, 0);
    EXPECT_EQ(ApplyContour(&Eng[0]), -40);
    EXPECT_EQ(ContourPlatform, nullptr);
}

TEST_F(Collide, PlatformsNeedTheirFlagABoxAndAnotherEngine)
{
    place(0, 0, -40, 0);
    place(1, 0, 0, 0);
    box(1, 50, -30, 0, COLBOX_BODY); // no walkable top, no model
    place(2, 0, 0, 0);
    box(2, 50, -30, 0, COLBOX_PLATFORM_TOP);
    Obj[3].first_engine = &Eng[0];
    box(0, 50, -35, 0, COLBOX_PLATFORM_TOP); // the hero's own engine as a platform
    solids({{1, NAS_PLATFORM}, {2, NAS_PUSHING}, {3, NAS_PLATFORM}});
    EXPECT_EQ(AddPlatformContour(&Eng[0], -40), -40);
    EXPECT_EQ(ContourPlatform, nullptr);

    // Of two platforms the smaller correction wins, whichever comes first.
    place(1, 0, 0, 0);
    box(1, 50, -45, 0, COLBOX_PLATFORM_TOP); // 5 above the hero: +5
    place(2, 0, 0, 0);
    box(2, 50, -32, 0, COLBOX_PLATFORM_TOP); // 8 under it: -8
    solids({{2, NAS_PLATFORM}, {1, NAS_PLATFORM}});
    EXPECT_EQ(AddPlatformContour(&Eng[0], -40), 5);
    EXPECT_EQ(ContourPlatform, &Obj[1]);

    // A platform top 20 above the hero loses to a floor 10 under it.
    place(0, 0, -10, 0);
    box(1, 50, -30, 0, COLBOX_PLATFORM_TOP);
    solids({{1, NAS_PLATFORM}});
    EXPECT_EQ(AddPlatformContour(&Eng[0], -10), -10);
    EXPECT_EQ(ContourPlatform, nullptr);
}

TEST_F(Collide, FollowingTheFloorTakesSmallStepsOnly)
{
    World_floor_level = 100;
    struct Case {
        int32_t y;
        int expected_result;
        int32_t expected_y;
    } cases[] = {
        {131, 0, 100}, // 31 under the floor: moved up onto it
        {132, 1, 132}, // 32: refused
        {69, 0, 100},  // 31 above: moved down
        {68, 1, 68},
        {100, 0, 100},
    };
    for (const Case &c : cases) {
        place(0, 0, c.y, 0);
        EXPECT_EQ(FollowContour(&Eng[0]), c.expected_result) << "y " << c.y;
        EXPECT_EQ(Eng[0].position.y, c.expected_y) << "y " << c.y;
    }

    // Below the floor, ApplyContourMoved lifts the engine onto it.
    place(0, 0, 125, 0);
    EXPECT_EQ(ApplyContourMoved(&Eng[0]), 1);
    EXPECT_EQ(ContourHeight, 25);
    EXPECT_EQ(Eng[0].position.y, 100);
}

TEST_F(Collide, DroppingOntoTheFloorReachesAsFarAsTheEngineMoved)
{
    struct Case {
        int32_t moved_x, above;
        int expected_result;
    } cases[] = {
        {20, 20, 1}, {20, 21, 0}, {-20, 20, 1}, // the reach is the movement either way
        {3, 4, 1},   {3, 5, 0},                 // under 16: a reach of 4
        {16, 16, 1}, {16, 17, 0},
        {20, 0, 0},                             // on the floor: nothing to drop
    };
    for (const Case &c : cases) {
        place(0, 500, -c.above, 0);
        Eng[0].drawn.x = 500 - c.moved_x;
        int got = FollowUnderContour(&Eng[0]);
        EXPECT_EQ(got, c.expected_result) << "moved " << c.moved_x << ", " << c.above << " above";
        EXPECT_EQ(Eng[0].position.y, got ? 0 : -c.above) << "moved " << c.moved_x << ", " << c.above << " above";
    }
}

int32_t NoFloor(EngineRecord *) { return CONTOUR_NONE; }
int32_t DeepFloor(EngineRecord *e) { return e->position.y - 1000; }

TEST_F(Collide, TheModesContourReplacesTheFloorAndNoFloorMovesNothing)
{
    place(0, 0, -40, 0);
    place(1, 0, 0, 0);
    box(1, 50, -30, 0, COLBOX_PLATFORM_TOP);
    solids({{1, NAS_PLATFORM}});
    LevelSpecs.GetContour = DeepFloor;
    EXPECT_EQ(ApplyContour(&Eng[0]), -1040) << "the mode's contour, not the platform's";

    LevelSpecs.GetContour = NoFloor;
    Eng[0].drawn.x = -100;
    EXPECT_EQ(ApplyContourMoved(&Eng[0]), 0);
    EXPECT_EQ(ContourHeight, CONTOUR_NONE);
    EXPECT_EQ(FollowContour(&Eng[0]), 1);
    EXPECT_EQ(FollowUnderContour(&Eng[0]), 0);
    EXPECT_EQ(Eng[0].position.y, -40);
}

} // namespace

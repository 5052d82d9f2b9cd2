// SPLASH DASH's pistons in a whole race of the test archive: the map's six mesh-animated pieces
// are found as the pistons, turned 682 apart and turning with the centre; their mesh frames'
// point lists carry the boxes, whose tops follow the height; after the start delay the pattern
// raises them, a risen piston pushes a point out of its box, and the piece is drawn (by its
// matrix) where its box is.
#include <gtest/gtest.h>

#include "render/layer/navigate.h"
#include "game/modes/race/race.h"
#include "race_fixture.h"
#include "render/layer/subobject.h"
#include "tools/testdata/testdata.h"

extern RacePiston RacePistons[RACE_PISTONS];

namespace racetest {

using RacePistonRun = RaceLevel;

TEST_F(RacePistonRun, TheWaterTracksPistonsRiseAndPush)
{
    race(RACE_LEVEL_WATER);
    for (int32_t i = 0; i < RACE_PISTONS; i++) {
        SubObject *box = RaceSpinnerBoxes[i];
        ASSERT_NE(box, nullptr) << "piston " << i << " not found";
        EXPECT_EQ(box->frame & 0xF000, 0x4000) << "piston " << i;
        PointList *list = sub_point_list(box);
        ASSERT_NE(list, nullptr) << "piston " << i << ": no point list at frame " << std::hex << box->frame;
        EXPECT_GE(list->boxes, 1) << "piston " << i;
    }
    // Each a sixth of a turn from the last (682), all turning together.
    for (int32_t i = 1; i < RACE_PISTONS; i++)
        EXPECT_EQ((RaceSpinnerBoxes[i]->rs.angles.y - RaceSpinnerBoxes[0]->rs.angles.y) & 4095, (682 * i) & 4095)
            << "piston " << i;
    // Play on until a piston has risen past a hero's height (16 a frame of height): its frame
    // follows its height and its box's top too.
    int32_t risen = -1;
    for (int32_t step = 0; step < 1200 && risen < 0; step++) {
        play_step();
        for (int32_t i = 0; i < RACE_PISTONS; i++)
            if (RacePistons[i].height >= 17)
                risen = i;
    }
    ASSERT_GE(risen, 0) << "no piston rose";
    SubObject *box = RaceSpinnerBoxes[risen];
    const int32_t h = RacePistons[risen].height;
    EXPECT_EQ(box->frame, 0x4000 + h);
    const CollisionBox *cb = point_list_box(sub_point_list(box), 0);
    EXPECT_EQ(cb->top, -TdRacePistonStep * h) << "the box's top at height " << h;
    // The piece is drawn by its matrix where its box is: the box's middle, taken into the
    // world through the matrix, is inside the box (-1), and a point 100 before its near face
    // (its min z) has the outcode 4 and is pushed 256 - 100 = 156 away. A piece drawn by its
    // placement's matrix would stand a sixth of a turn or more from its turning box.
    if (box->rs.dirty)
        rotscale_update(&box->rs);
    const Matrix &m = box->rs.matrix;
    auto world = [&](int32_t lx, int32_t lz) {
        return LongVector{box->x + ((m.m[0][0] * lx + m.m[0][2] * lz) >> 12), RaceFloorLevel,
                          box->z + ((m.m[2][0] * lx + m.m[2][2] * lz) >> 12)};
    };
    const int32_t mid = -(TdRacePistonInner + TdRacePistonOuter) / 2;
    LongVector inside = world(mid, 0), target = inside;
    EXPECT_EQ(RaceXZBoxToSphere(box, &inside, 0, &target), -1) << "at (" << inside.x << ", " << inside.z << ")";
    LongVector p = world(mid, -TdRacePistonHalf - 100);
    target = p;
    EXPECT_EQ(RaceXZBoxToSphere(box, &p, 0, &target), 4) << "at (" << p.x << ", " << p.z << ")";
    const int64_t dx = (int64_t)target.x - p.x, dz = (int64_t)target.z - p.z;
    EXPECT_NEAR((double)(dx * dx + dz * dz), 156.0 * 156, 2 * 156 * 3) << "pushed (" << dx << ", " << dz << ")";
}

} // namespace racetest

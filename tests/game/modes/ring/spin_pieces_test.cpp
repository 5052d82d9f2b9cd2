// The ring round's set-up finds the map scene's tagged pieces (the test arena's: the turning
// floor's rings tagged 10 and 11, the hub's wheels 20 and 21, the arch 22 and the signs 23 and
// 24) and clears their drawing flag byte, so they draw solid; the untagged floor keeps it.
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "game/modes/ring/spin.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

namespace {

using SpinPieces = leveltest::ModeLevel;

TEST_F(SpinPieces, TaggedPiecesAreFoundAndTheirDrawingByteCleared)
{
    load(SPIN_LEVEL, 0);
    ASSERT_NE(MapScene, nullptr);
    ASSERT_GT(MapScene->sub_count, 0);
    // Every piece semi-transparent in mode 3 (bit 0, bits 5-6), visible and not culled.
    constexpr uint32_t Shown = 0x1008000, Semi = 0x61;
    for (int32_t n = 0; n < MapScene->sub_count; n++)
        MapScene->subs[n].flags = Shown | Semi;
    InitialiseSPIN();

    struct Case {
        const char *name;
        SubObject *sub;
    } cases[] = {
        {"floor ring 10", SpinArenaObjs[0]}, {"floor ring 11", SpinArenaObjs[1]}, {"wheel 20", SpinSlots[0].sub},
        {"wheel 21", SpinSlots[1].sub},      {"arch 22", SpinSlots[2].sub},       {"sign 23", SpinSlots[3].sub},
        {"sign 24", SpinSlots[4].sub},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.sub, nullptr) << "the piece was not found";
        EXPECT_EQ(c.sub->flags, Shown) << "its drawing flag byte is not cleared, or more was";
    }
    for (int32_t k = 2; k < SPIN_ARENA_OBJS; k++)
        EXPECT_EQ(SpinArenaObjs[k], nullptr) << "floor piece " << k + 10;
    for (int32_t k = 5; k < SPIN_ARENA_OBJS; k++)
        EXPECT_EQ(SpinSlots[k].sub, nullptr) << "scenery piece " << k + 20;
    int32_t untouched = 0;
    for (int32_t n = 0; n < MapScene->sub_count; n++)
        untouched += MapScene->subs[n].flags == (Shown | Semi);
    EXPECT_EQ(untouched, MapScene->sub_count - 7) << "an untagged piece lost its drawing byte";
}

} // namespace

// The tanks' mesh-animation frames name animations the level has loaded: on the tracked arenas
// each tank's hull shows a frame of the guns' entry's hull row (17152 to 17157) whose chunk is
// in, and the gun's firing animations (the rows of 16384, 16640, 16768, 16896 and 17024) have
// their twelve frames in too.
#include <gtest/gtest.h>

#include "game/core/span.h"
#include "game/load/dbase.h"
#include "game/load/dbase_local.h"
#include "game/load/navigate.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

// The frame's record in its row of the entry's model, null when the row or its chunk isn't in.
const uint8_t *anim_frame(DbaseEntry *entry, uint16_t frame)
{
    int32_t rows = 0;
    MeshAnimRow *row = entry->model ? dbase_anim_rows(block_span(entry->model), &rows) : nullptr;
    const int32_t r = (frame >> 7) & 0x1F;
    return row && r < rows ? dbase_anim_frame(frame, &row[r]) : nullptr;
}

TEST_F(TankLevel, TheHullsAndTheGunsFiringShowLoadedFrames)
{
    for (int16_t level : {6, 7, 8, 9}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        open(level);
        run(3);
        DbaseEntry *guns = &HeroModelBank[56];
        for (int32_t h = 0; h < 4; h++) {
            const SubObject *hull = tank_sub(h, 2);
            if (!hull || Heroes[h].character == 9)
                continue;
            EXPECT_GE(hull->frame, 17152) << "hero " << h;
            EXPECT_LE(hull->frame, 17157) << "hero " << h;
            EXPECT_NE(anim_frame(guns, hull->frame), nullptr) << "hero " << h << "'s hull frame " << hull->frame;
        }
        for (uint16_t first : {16384, 16640, 16768, 16896, 17024})
            for (uint16_t f = 0; f < 12; f++)
                EXPECT_NE(anim_frame(guns, (uint16_t)(first + f)), nullptr) << "firing frame " << first + f;
        TearDown();
        SetUp();
    }
}

} // namespace

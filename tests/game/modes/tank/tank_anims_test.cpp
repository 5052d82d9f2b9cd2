// The tanks' mesh-animation frames name animations the level has loaded: on the tracked arenas
// each tank's hull shows a frame of the guns' entry's hull row (17152 to 17157) whose chunk is
// in, the gun's firing animations (the rows of 16384, 16640, 16768, 16896 and 17024) have their
// twelve frames in, and so have the helicopters' eight (16512 on); JUNGLE FOX's totem's parts,
// SWAMP FOX's boats' guns and the boss level's brothers show frames of their entries that are in.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/span.h"
#include "game/load/dbase.h"
#include "game/load/dbase_local.h"
#include "render/layer/navigate.h"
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
        for (uint16_t f = 16512; f <= 16519; f++)
            EXPECT_NE(anim_frame(guns, f), nullptr) << "helicopter frame " << f;
        TearDown();
        SetUp();
    }
}

// The frames the totem's parts, the swamp boats' guns and the brothers show, by entry: each in a
// chunk the level has loaded by itself.
TEST_F(TankLevel, TheTotemTheBoatsAndTheBrothersShowLoadedFrames)
{
    struct Run {
        uint16_t first, last;
    };
    struct Case {
        int16_t level, entry;
        std::vector<Run> runs;
    } cases[] = {
        {7, 61, {{16384, 16411}, {16512, 16530}, {16768, 16795}, {16896, 16909}, {17024, 17037}}},
        {5, 60, {{16384, 16395}, {16512, 16523}, {16640, 16651}, {16768, 16779}, {16896, 16907}, {17024, 17035},
                 {17152, 17157}, {17280, 17291}}},
        {9, 58, {{0x4000, 0x4013}, {0x4080, 0x40A2}, {0x4100, 0x411D}, {0x4180, 0x419D}, {0x4200, 0x4213}}},
        {9, 59, {{0x4000, 0x4013}, {0x4100, 0x4121}, {0x4180, 0x4193}, {0x4280, 0x429D}, {0x4300, 0x4300}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", entry " << c.entry);
        open(c.level);
        run(3);
        DbaseEntry *e = &HeroModelBank[c.entry];
        for (const Run &r : c.runs)
            for (uint16_t f = r.first; f <= r.last; f++)
                EXPECT_NE(anim_frame(e, f), nullptr) << "frame " << f;
        TearDown();
        SetUp();
    }
}

} // namespace

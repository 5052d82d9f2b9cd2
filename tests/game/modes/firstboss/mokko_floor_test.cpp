// The first boss fight's floor: which tile a position stands on, how a floor wave's rows step
// and stop, how long a dropped tile stays a pit, the ripple, the columns' jump, the contour and
// the floor's bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/core/maths.h"
#include "render/engine.h"
#include "game/modes/firstboss/mokko.h"
#include "game/objects/collide.h"
#include "render/layer/subobject.h"

namespace {

void clear_floor()
{
    std::memset(MokkoTiles, 0, sizeof MokkoTiles);
    std::memset(MokkoColumns, 0, sizeof MokkoColumns);
    std::memset(MokkoFloorState, 0, sizeof MokkoFloorState);
    MokkoFloorDepth = 0;
    MokkoWaveFlag = 0;
    MokkoFloorWaveCur = nullptr;
    MokkoFloorObj = nullptr;
    MokkoFloorTimer = 0;
    MokkoFloorSink = 0;
    World_floor_level = 0;
}

TEST(MokkoFloor, TheTileUnderAPosition)
{
    // Tiles are 512 wide from -1792; rows count from 1.
    struct Case {
        int32_t x, z;
        int on;
        int32_t column, row;
    } cases[] = {
        {-1792, -1792, 1, 0, 1}, {1791, 1791, 1, 6, 7}, {0, 0, 1, 3, 4},   {-1281, 0, 1, 0, 4},
        {-1280, -1280, 1, 1, 2}, {1792, 0, 0, 0, 0},    {0, -1793, 0, 0, 0}, {-2147483647, 5, 0, 0, 0},
        {2147483647, 2147483647, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        int32_t column = -1, row = -1;
        ASSERT_EQ(mokko_tile_index(c.x, c.z, &column, &row), c.on);
        if (c.on) {
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(row, c.row);
        }
    }
}

// Runs the floor's frames and gives the frame (1 = the first) at which each tile of column
// `column` was first marked to drop, 0 for never.
void steps_of(int32_t pattern, int32_t column, int32_t frames, int32_t out[8])
{
    clear_floor();
    MokkoStartFloorWave(pattern);
    for (int32_t r = 0; r < 8; r++)
        out[r] = 0;
    for (int32_t f = 1; f <= frames; f++) {
        MokkoFloorWave();
        for (int32_t r = 1; r <= 7; r++)
            if (MokkoTiles[column][r].step && !out[r]) {
                out[r] = f;
                MokkoTiles[column][r].step = 0;
            }
    }
}

TEST(MokkoFloor, AFloorWaveRowStepsEverySeventhFrameAndStopsPastRowOne)
{
    // A row counts its delay down first, then steps, and restarts its countdown at the period
    // of 6: it steps every 7 frames, from row 7 down to row 1.
    struct Case {
        int32_t pattern, column;
        int32_t first; // the frame of its first step
    } cases[] = {{0, 3, 1}, {0, 1, 9}, {0, 5, 9}, {1, 0, 7}, {1, 3, 11}, {1, 5, 45}, {2, 6, 41}};
    for (const Case &c : cases) {
        SCOPED_TRACE("pattern " + std::to_string(c.pattern) + " column " + std::to_string(c.column));
        int32_t at[8];
        steps_of(c.pattern, c.column, 200, at);
        for (int32_t r = 7; r >= 1; r--)
            EXPECT_EQ(at[r], c.first + 7 * (7 - r)) << "row " << r;
    }
    // After its seventh step the row has left the floor and runs no more.
    clear_floor();
    MokkoStartFloorWave(0);
    for (int32_t f = 0; f < 43; f++)
        MokkoFloorWave();
    EXPECT_EQ(MokkoFloorWaves[0][1].running, 0) << "the delay-0 row stepped at frames 1, 8 .. 43";
    EXPECT_EQ(MokkoFloorWaves[0][0].running, 1) << "the delay-8 row has one step to go";
    EXPECT_EQ(MokkoWaveFlag, 2);
}

TEST(MokkoFloor, TheDiagonalPatternStopsAtTheEdge)
{
    // Pattern 3's row (0, 2) steps one column right and one row down: (0, 2), then (1, 1), then
    // it would reach row 0 and stops.
    clear_floor();
    MokkoStartFloorWave(3);
    int32_t marked = 0;
    for (int32_t f = 0; f < 200; f++) {
        MokkoFloorWave();
        if (MokkoTiles[0][2].step == 1 && !(marked & 1))
            marked |= 1;
        if (MokkoTiles[1][1].step == 1 && !(marked & 2))
            marked |= 2;
    }
    EXPECT_EQ(marked, 3);
    EXPECT_EQ(MokkoFloorWaves[3][0].running, 0);
    EXPECT_EQ(MokkoFloorWaves[3][0].cur_column, 2);
    EXPECT_EQ(MokkoFloorWaves[3][0].cur_row, 0);
}

TEST(MokkoFloor, ADroppedTileIsAPitForTwentyFiveFrames)
{
    clear_floor();
    SubObject piece{};
    piece.frame = 0x2020;
    MokkoTiles[2][3].piece = &piece;
    MokkoTiles[2][3].rest_frame = 0x2020;
    MokkoTiles[2][3].distance = 4000; // past the ripple's bands' reach
    MokkoWaveFlag = 2;
    MokkoTiles[2][3].step = 1;
    const uint16_t frames[25] = {8198, 8199, 8200, 8201, 8202, 8197, 8197, 8197, 8197, 8196, 8196, 8196, 8196,
                                 8195, 8195, 8195, 8195, 8194, 8194, 8194, 8194, 8193, 8193, 8193, 8193};
    for (int32_t f = 0; f < 25; f++) {
        MokkoUpdateFloor();
        EXPECT_EQ(MokkoTiles[2][3].pit & MOKKO_PIT, MOKKO_PIT) << "frame " << f;
        EXPECT_EQ(piece.frame, frames[f]) << "frame " << f;
    }
    MokkoUpdateFloor();
    EXPECT_EQ(MokkoTiles[2][3].pit & MOKKO_PIT, 0);
    EXPECT_EQ(piece.frame, 0x2020);
}

TEST(MokkoFloor, TheStompsRippleRunsOutwardAndDecays)
{
    maths_init();
    clear_floor();
    SubObject near{}, far{};
    MokkoTiles[3][7].piece = &near; // distance 0 from the boss's side
    MokkoTiles[3][6].piece = &far;
    MokkoTiles[3][6].distance = 300; // band 2
    MokkoStartRipple();
    MokkoUpdateFloor();
    // Entry 0 drops by 2 to 174 and every entry moves one band out: 174, 174, 160, 144 ...
    const int16_t bands[13] = {174, 174, 160, 144, 128, 112, 96, 80, 64, 48, 32, 16, 0};
    for (int32_t i = 0; i < 13; i++)
        EXPECT_EQ(MokkoFloorState[i], bands[i]) << "band " << i;
    EXPECT_EQ(MokkoFloorDepth, 800);
    // Heights: amplitude x cos((distance + 800 + 3072) mod 4096) / 4096. cos(3872), the cosine
    // of -224, is 3857 in 4.12; cos(4172 mod 4096 = 76) is 4068.
    EXPECT_EQ(near.y, (174 * 3857) >> 12);
    EXPECT_EQ(far.y, (160 * 4068) >> 12);
}

TEST(MokkoFloor, ColumnsJumpAndSettleOrFlyOff)
{
    struct Case {
        int32_t layout, column;
        int32_t peak;        // the highest point (most negative height)
        int32_t frames;      // frames until it stops
        int hidden;          // left the top and was hidden
    } cases[] = {
        // -21 with a pull of 4: -17, -13, -9, -5, -1 (peak -45), then +3 .. +19 past the rest.
        {0, 0, -45, 10, 0},
        // -112 is past the limit's size: no pull, 112 up each frame, under -3584 at frame 33.
        {3, 13, -3696, 33, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout) + " column " + std::to_string(c.column));
        clear_floor();
        SubObject piece{};
        piece.flags = SUB_VISIBLE;
        MokkoColumns[c.column].piece = &piece;
        MokkoSetColumns(c.layout);
        MokkoStartColumns();
        int32_t peak = 0, frames = 0;
        while (MokkoColumns[c.column].moving && frames < 1000) {
            MokkoUpdateFloor();
            frames++;
            peak = piece.y < peak ? piece.y : peak;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(peak, c.peak);
        EXPECT_EQ((piece.flags & SUB_VISIBLE) == 0, c.hidden != 0);
        if (!c.hidden) {
            EXPECT_EQ(piece.y, 0) << "it stops at its rest height";
        }
    }
}

TEST(MokkoFloor, ContourAndBounds)
{
    clear_floor();
    EngineRecord e{};
    e.position = {0, -100, 5000}; // off the floor: 2048 lower
    EXPECT_EQ(GetMokkoContour(&e), -100 - 2048);

    struct Case {
        int32_t x, z;
        uint32_t box_flags;
        int16_t radius;
        int32_t want_x, want_z;
        int moved;
    } cases[] = {
        {2000, -2000, 0, 0, 1536, -1536, 1},  {1536, 0, 0, 0, 1536, 0, 0},
        {2000, 0, 0x40, 100, 1596, 0, 1},     {-1597, 1596, 0x40, 100, -1596, 1596, 1},
        {-2147483647, 0, 0, 0, -1536, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        EngineRecord b{};
        b.position = {c.x, 0, c.z};
        b.box.flags = c.box_flags;
        b.box.radius = c.radius;
        EXPECT_EQ(MOKKO_KeepInBounds(&b), c.moved);
        EXPECT_EQ(b.position.x, c.want_x);
        EXPECT_EQ(b.position.z, c.want_z);
    }
}

} // namespace

namespace {

TEST(MokkoFloor, AReplayForgetsEveryColumnOfTheRoundBefore)
{
    // A replay reads the map's pieces again; a column record the new read doesn't fill must not
    // keep the last round's piece (nor its motion).
    clear_floor();
    SubObject stale{};
    for (int32_t i : {0, 5, 6, 19}) {
        MokkoColumns[i].piece = &stale;
        MokkoColumns[i].moving = 1;
    }
    MokkoInitTiles();
    for (int32_t i : {0, 5, 6, 19}) {
        EXPECT_NE(MokkoColumns[i].piece, &stale) << "column " << i; // the scene loaded last may fill it
        EXPECT_EQ(MokkoColumns[i].moving, 0) << "column " << i;
    }
}

} // namespace

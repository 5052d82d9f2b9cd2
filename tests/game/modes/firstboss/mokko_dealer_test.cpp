// The first boss fight's pits and dealers: who an open pit hits, the drop points laid out at
// init and the search for a free one that keeps two crates off one cell.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/hero/hero.h"
#include "render/engine.h"
#include "game/modes/firstboss/mokko.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"

namespace {

TEST(MokkoPit, AnOpenPitHitsAHeroOnItsSurfaceOnly)
{
    struct Case {
        int32_t x, z, y;
        int pit;
        int hit;
    } cases[] = {
        {0, 0, 0, 1, 1},     {0, 0, -31, 1, 1},  {0, 0, 31, 1, 1}, {0, 0, -32, 1, 0}, // jumping clear
        {0, 0, 0, 0, 0},     {3000, 0, 0, 1, 0}, // a closed tile; off the floor
    };
    const HeroSlot saved = Heroes[0];
    const uint32_t cheats = GameInfoState.CheatFlags;
    GameInfoState.CheatFlags = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " y " + std::to_string(c.y) + " pit " + std::to_string(c.pit));
        std::memset(MokkoTiles, 0, sizeof MokkoTiles);
        World_floor_level = 0;
        SubObject piece{};
        MokkoTiles[3][4].piece = &piece; // the tile under (0, 0)
        MokkoTiles[3][4].pit = c.pit ? MOKKO_PIT : 0;
        EngineRecord e{};
        e.position = {c.x, c.y, c.z};
        Heroes[0] = HeroSlot{};
        Heroes[0].model_engine = &e;
        MokkoHeroCheckPit(0);
        EXPECT_EQ(Heroes[0].hit_flags != 0, c.hit != 0);
        if (c.hit) {
            EXPECT_EQ(Heroes[0].hit_flags, 3);
        }
    }
    Heroes[0] = saved;
    GameInfoState.CheatFlags = cheats;
}

TEST(MokkoDealer, DropPointsLieOnTheFloorsCells)
{
    MokkoShuffleDropPoints();
    // Every point is a cell's centre (an odd multiple of 128): z = 256 i - 1920 for i 3 to 10
    // (-1152 .. 640) or 256 r - 1152 for r 0 to 8 (-1152 .. 896); x = 256 j - 1920 for j 4 to
    // 11 (-896 .. 896) or 256 r - 896 (-896 .. 1152).
    int32_t fixed_rows = 0;
    for (const auto &p : MokkoDropPoints) {
        EXPECT_EQ((p[0] + 128) % 256, 0);
        EXPECT_EQ((p[1] + 128) % 256, 0);
        EXPECT_GE(p[0], -896);
        EXPECT_LE(p[0], 1152);
        EXPECT_GE(p[1], -1152);
        EXPECT_LE(p[1], 896);
        fixed_rows += p[1] == -1152; // row 3's sixteen, and the random ones that hit it
    }
    EXPECT_GE(fixed_rows, 16);
}

TEST(MokkoDealer, TheSearchSkipsBusyCellsAndPrefersQuietOnes)
{
    std::memset(ArenaGrid, 0, sizeof ArenaGrid);
    // Point 0 on a busy cell, point 1 next to one busy cell, point 2 with no busy neighbour.
    // The grid cell of (x, z) is column 10 + (x >> 8), row 9 - (z >> 8).
    for (auto &p : MokkoDropPoints)
        p[0] = 0, p[1] = 0;
    MokkoDropPoints[0][0] = 0, MokkoDropPoints[0][1] = 0;       // cell (10, 9)
    MokkoDropPoints[1][0] = 256, MokkoDropPoints[1][1] = 0;     // cell (11, 9), beside (10, 9)
    MokkoDropPoints[2][0] = -1024, MokkoDropPoints[2][1] = 1024; // cell (6, 5)
    ArenaGrid[9 * ARENA_GRID_SIDE + 10] = 4;
    MokkoDropPos = 0;
    const int32_t *p = MokkoFindDropPoint();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, MokkoDropPoints[2]) << "the quiet point beats the one beside a crate";
    EXPECT_EQ(MokkoDropPos, 3);

    // Everything busy: no point.
    for (uint16_t &c : ArenaGrid)
        c = 4;
    MokkoDropPos = 17;
    EXPECT_EQ(MokkoFindDropPoint(), nullptr);
    EXPECT_EQ(MokkoDropPos, 17);
    std::memset(ArenaGrid, 0, sizeof ArenaGrid);
}

TEST(MokkoDealer, AfterTenBusyNeighbourhoodsTheFewestWins)
{
    std::memset(ArenaGrid, 0, sizeof ArenaGrid);
    // Twelve points on cells four apart (columns 2, 6, 10, 14 of rows 2, 6, 10), each with the
    // three cells above it busy, but point 4 with only the one straight above; the other points
    // lie on a busy cell (1, 0). The first ten looked at all have busy neighbours, so the one
    // with the fewest of them, point 4, is taken.
    for (int32_t i = 0; i < MOKKO_DROP_POINTS; i++)
        MokkoDropPoints[i][0] = -2304, MokkoDropPoints[i][1] = 2304;
    ArenaGrid[1] = 4;
    for (int32_t j = 0; j < 12; j++) {
        const int32_t col = 2 + 4 * (j % 4), row = 2 + 4 * (j / 4);
        MokkoDropPoints[j][0] = (col - 10) * 256;
        MokkoDropPoints[j][1] = (9 - row) * 256;
        for (int32_t dc = -1; dc <= 1; dc++)
            if (j != 4 || dc == 0)
                ArenaGrid[(row - 1) * ARENA_GRID_SIDE + col + dc] = 4;
    }
    MokkoDropPos = 0;
    const int32_t *p = MokkoFindDropPoint();
    EXPECT_EQ(p, MokkoDropPoints[4]);
    EXPECT_EQ(MokkoDropPos, 5);
    std::memset(ArenaGrid, 0, sizeof ArenaGrid);
}

} // namespace

// The pogo computer player's choices on hand-made layouts: who it would shoot, the direction
// it presses towards its target (and none when every neighbour is blocked), the line search
// to an own tile, the tile that would enclose, the nearest collectable worth taking, and the
// level-13 avoidance of its own tiles.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/gameinfo.h"
#include "../../door_kinds.h"
#include "pogo_fixture.h"

namespace pogotest {
namespace {

using PogoAi = PogoLevel;

TEST_F(PogoAi, WhoStandsInLine)
{
    struct Case {
        const char *what;
        uint16_t facing;
        Cell other;
        uint16_t kind;
        uint8_t other_cpu;
        int ahead, four_ways;
    } cases[] = {
        {"ahead along +x", 3072, {6, 3}, 0, 0, 1, 1},
        {"behind along +x", 3072, {1, 3}, 0, 0, 0, 1},
        {"ahead along -z", 0, {3, 0}, 0, 0, 1, 1},
        {"ahead along +z", 2048, {3, 7}, 0, 0, 1, 1},
        {"ahead along -x", 1024, {0, 3}, 0, 0, 1, 1},
        {"off every line", 3072, {5, 5}, 0, 0, 0, 0},
        {"a computer first in the gem challenge", 3072, {6, 3}, door::GEM, 1, 0, 0},
        {"a human first in the gem challenge", 3072, {6, 3}, door::GEM, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(10, c.kind);
        humans();
        GameInfoState.CpuPlayers[0] = 1;
        GameInfoState.CpuPlayers[1] = c.other_cpu;
        put(0, 3, 3);
        put(1, c.other.c, c.other.r);
        Heroes[0].motion->direction = c.facing;
        EXPECT_EQ(PogoAI_CanPlayerShootAnyone(0), c.ahead);
        EXPECT_EQ(PogoAI_CanPlayerShootAnyoneFourWays(0), c.four_ways);
        TearDown();
        SetUp();
    }
}

TEST_F(PogoAi, MovesTowardsItsTargetAndNotIntoBlockedTiles)
{
    struct Case {
        const char *what;
        Cell target;
        int blocked; // 1: hero 1 on (3, 4), 2: also TNT on (4, 3), 3: every neighbour blocked
        int pad;
    } cases[] = {
        {"up the rows", {3, 7}, 0, POGO_PAD_UP},
        {"down the rows", {3, 0}, 0, POGO_PAD_DOWN},
        {"along +x", {7, 3}, 0, POGO_PAD_RIGHT},
        {"along -x", {0, 3}, 0, POGO_PAD_LEFT},
        {"diagonal: the rows first among equals", {5, 5}, 0, POGO_PAD_UP},
        {"diagonal with the row blocked: the column", {5, 5}, 1, POGO_PAD_RIGHT},
        {"both blocked: the rest equal, row - 1 first", {5, 5}, 2, POGO_PAD_DOWN},
        {"every neighbour blocked: no direction", {5, 5}, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(10);
        GameInfoState.CpuPlayers[0] = 1;
        put(0, 3, 3);
        if (c.blocked >= 1)
            put(1, 3, 4);
        if (c.blocked >= 2)
            pogo_tile(4, 3).state = TILE_TNT;
        if (c.blocked >= 3) {
            pogo_tile(3, 2).reservation = 3;
            pogo_tile(2, 3).state = TILE_NITRO;
        }
        PogoAiRecord *ai = pogo_ai_record(0);
        ASSERT_NE(ai, nullptr);
        ai->state = POGO_AI_WANDER;
        ai->target_column = c.target.c;
        ai->target_row = c.target.r;
        ai->pad = 0;
        EXPECT_EQ(PogoAI_MoveTowardsTarget(0), c.pad != 0);
        EXPECT_EQ(ai->pad, c.pad);
        TearDown();
        SetUp();
    }
}

TEST_F(PogoAi, OnLevel13ItAvoidsItsOwnTilesUnlessNoOtherWay)
{
    open(13);
    GameInfoState.CpuPlayers[0] = 1;
    put(0, 3, 3);
    own(0, {{3, 4}});
    PogoAiRecord *ai = pogo_ai_record(0);
    ai->state = POGO_AI_WANDER;
    ai->target_column = 3;
    ai->target_row = 7;
    ai->pad = 0;
    PogoAI_MoveTowardsTarget(0);
    EXPECT_NE(ai->pad, POGO_PAD_UP) << "its own tile ahead";
    EXPECT_NE(ai->pad, 0);
    own(0, {{2, 3}, {4, 3}, {3, 2}});
    ai->pad = 0;
    PogoAI_MoveTowardsTarget(0);
    EXPECT_EQ(ai->pad, POGO_PAD_UP) << "the second pass allows its own tiles";
}

TEST_F(PogoAi, TheLineSearchFindsAnOwnTileBeyondOthers)
{
    // Facing +x from (3, 3): the rays +x, +z and -z.
    struct Case {
        const char *what;
        int16_t level;
        Cell own_tile;
        int found;
        Cell target;
    } cases[] = {
        {"an own tile beyond two others", 12, {6, 3}, 1, {6, 3}},
        {"an own tile on a side ray", 12, {3, 6}, 1, {3, 6}},
        {"an own tile next to it: nothing passed first", 12, {4, 3}, 0, {0, 0}},
        // Level 11, ring step 0: the south stone of column 3 (stone 28) is hero 0's, so the
        // -z ray ends at the edge tile (3, 0) next to it.
        {"the kerb of its colour beyond the floor", 11, {4, 3}, 1, {3, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(c.level);
        if (c.level == 11)
            PogoKerb_Init();
        put(0, 3, 3);
        Heroes[0].motion->direction = 3072;
        own(0, {{3, 3}, c.own_tile});
        int col = -1, row = -1;
        EXPECT_EQ(PogoAI_RadialSearch(0, &col, &row), c.found);
        if (c.found) {
            EXPECT_EQ(col, c.target.c);
            EXPECT_EQ(row, c.target.r);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PogoAi, WouldEncloseNeedsTwoOwnNeighboursAndAPocket)
{
    open(12);
    // Hero 0's ring round (3, 3) but for (4, 4): claiming (4, 4) encloses (3, 3).
    own(0, {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}});
    EXPECT_EQ(PogoAI_ClaimingThisTileWillEncircle(0, 4, 4), 1);
    EXPECT_EQ(PogoAI_ClaimingThisTileWillEncircle(0, 6, 6), 0);
    EXPECT_EQ(pogo_tile(4, 4).owner, -1) << "the test claims nothing";
    put(1, 4, 4);
    EXPECT_EQ(PogoAI_ClaimingThisTileWillEncircle(0, 4, 4), 0) << "somebody stands there";
}

TEST_F(PogoAi, TheNearestCollectableWorthTaking)
{
    open(10);
    GameInfoState.CpuPlayers[0] = 1;
    put(0, 0, 0);
    NasObject *near = CreatePowerupOnTile(1, 1, POWER_ROCKET);
    NasObject *far = CreatePowerupOnTile(5, 5, POWER_QUICK);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    pogo_state(near) = pogo_state(far) = 3;
    pogo_second(near) = pogo_second(far) = 0;
    int c = -1, r = -1;
    ASSERT_TRUE(PogoAI_ScanForClosestPickup(0, &c, &r));
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r, 1);
    // Holding a rocket, only a higher kind is worth it: the quick bounce far off.
    PogoPlay[0].power = POWER_ROCKET;
    ASSERT_TRUE(PogoAI_ScanForClosestPickup(0, &c, &r));
    EXPECT_EQ(c, 5);
    // Its AI wait not run out: not yet.
    pogo_second(far) = 10;
    EXPECT_FALSE(PogoAI_ScanForClosestPickup(0, &c, &r));
}

} // namespace
} // namespace pogotest

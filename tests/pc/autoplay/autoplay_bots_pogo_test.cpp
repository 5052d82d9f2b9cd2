// Player 1's pogo bot on hand-made grids: nothing pressed off the grid, the breadth-first
// first step and the tile values, the painted square of level 11 and its corner, the
// own-tile rule of level 13, and the shot on the only wanted tile.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/modes/pogo/pogo_fixture.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "pc/autoplay/autoplay_bots.h"

namespace pogotest {
namespace {

using PogoBot = PogoLevel;

constexpr int UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, SQUARE = 0x8000;

struct Case {
    const char *what;
    int16_t level;
    Cell hero;
    int loop_step;
    Cell corner;
    std::function<void()> layout;
    int buttons;
    int loop_step_after; // level 11 only
    Cell corner_after;
};

void run_cases(PogoBot &t, const Case *cases, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        t.open(c.level);
        PogoBot::put(0, c.hero.c, c.hero.r);
        LoopStep = c.loop_step;
        next_loop_square = {c.corner.c, c.corner.r};
        if (c.layout)
            c.layout();
        PogoOccupancy();
        Pads[0].forced = 0;
        Pads[0].forced_buttons = -1;
        PogoPlayerBot(0);
        EXPECT_EQ(Pads[0].forced, 1);
        EXPECT_EQ(Pads[0].forced_buttons, c.buttons);
        EXPECT_EQ(pogo_ai_record(0)->state, 2);
        if (c.level == POGO_AGOGO) {
            EXPECT_EQ(LoopStep, c.loop_step_after);
            EXPECT_EQ(next_loop_square.cx, c.corner_after.c);
            EXPECT_EQ(next_loop_square.cz, c.corner_after.r);
        }
        t.TearDown();
        t.SetUp();
    }
}

TEST_F(PogoBot, GeneralChoiceAndFirstStep)
{
    auto own_all_but_hero = [] {
        for (int c = 0; c < 8; c++)
            for (int r = 0; r < 8; r++)
                if (c != 3 || r != 3)
                    own(0, {{c, r}});
    };
    const Case cases[] = {
        {"off the grid: nothing", 10, {-9, -9}, 0, {0, 0}, nullptr, 0, 0, {0, 0}},
        {"one column past the grid: nothing", 10, {8, 3}, 0, {0, 0}, nullptr, 0, 0, {0, 0}},
        // Every neighbour worth 1: the first in column-major order, (2, 3).
        {"free floor: the first neighbour by columns", 10, {3, 3}, 0, {0, 0}, nullptr, LEFT, 0, {0, 0}},
        {"own tiles are never wanted", 10, {3, 3}, 0, {0, 0}, [] { own(0, {{2, 3}, {3, 2}}); }, UP, 0, {0, 0}},
        // (5, 3): distance 2, a cross: 2 - 3 = -1 beats the neighbours' 1.
        {"a cross two away beats the neighbours", 10, {3, 3}, 0, {0, 0},
         [] { pogo_tile(5, 3).state = TILE_CROSS; }, RIGHT, 0, {0, 0}},
        {"a locked tile is never wanted", 10, {3, 3}, 0, {0, 0},
         [] { pogo_tile(2, 3).state = TILE_LOCKED; }, DOWN, 0, {0, 0}},
        {"TNT and nitro are not entered", 10, {0, 0}, 0, {0, 0},
         [] { pogo_tile(0, 1).state = TILE_TNT; pogo_tile(1, 0).state = TILE_NITRO; }, 0, 0, {0, 0}},
        {"a reserved tile (word 2 or more) is not entered", 10, {0, 0}, 0, {0, 0},
         [] { pogo_tile(0, 1).reservation = 2; pogo_tile(1, 0).reservation = 3; }, 0, 0, {0, 0}},
        {"a tile reserved by player 1 is", 10, {0, 0}, 0, {0, 0},
         [] { pogo_tile(0, 1).reservation = 1; pogo_tile(1, 0).reservation = 3; }, UP, 0, {0, 0}},
        {"on the only wanted tile: no direction", 10, {3, 3}, 0, {0, 0}, own_all_but_hero, 0, 0, {0, 0}},
        // Level 13: player 1 may not hop over its own tiles; (0, 2) is then out of reach.
        {"level 13: own tiles are walls", 13, {0, 0}, 0, {0, 0}, [] { own(0, {{0, 1}, {1, 0}}); }, 0, 0, {0, 0}},
        {"level 10: own tiles are crossed", 10, {0, 0}, 0, {0, 0}, [] { own(0, {{0, 1}, {1, 0}}); }, UP, 0, {0, 0}},
        {"level 13 with the freeze: own tiles are crossed", 13, {0, 0}, 0, {0, 0},
         [] { own(0, {{0, 1}, {1, 0}}); PogoPlay[0].power = POWER_FREEZE; }, UP, 0, {0, 0}},
        // Through a flagged own tile (0, 1): (0, 2) and (1, 1) lie 2 away, (0, 2) first.
        {"level 13: an own tile flagged 0x10 is entered", 13, {0, 0}, 0, {0, 0},
         [] { own(0, {{0, 1}, {1, 0}}); pogo_tile(0, 1).flags |= TILE_FLAG_TAKEN; }, UP, 0, {0, 0}},
        // Through the locked own tile (1, 0): (1, 1) is the first cell 2 away.
        {"level 13: a locked own tile is entered", 13, {0, 0}, 0, {0, 0},
         [] { own(0, {{0, 1}, {1, 0}}); pogo_tile(1, 0).state = TILE_LOCKED; }, RIGHT, 0, {0, 0}},
        // The cross on (4, 4) is 2 away both by (3, 4) and by (4, 3): +z is tried first.
        {"two equal ways: the first step +z before +x", 10, {3, 3}, 0, {0, 0},
         [] { pogo_tile(4, 4).state = TILE_CROSS; }, UP, 0, {0, 0}},
        // The cross on (2, 2) is 2 away by (3, 2) and by (2, 3): -z before -x.
        {"two equal ways: the first step -z before -x", 10, {3, 3}, 0, {0, 0},
         [] { pogo_tile(2, 2).state = TILE_CROSS; }, DOWN, 0, {0, 0}},
    };
    run_cases(*this, cases, std::size(cases));
}

// A collectable of kind on (c, r), claimable once its state is 3 or more.
void pickup(int c, int r, int kind, int16_t state = 3)
{
    NasObject *o = CreatePickupOnTile(c, r, kind);
    ASSERT_NE(o, nullptr);
    pogo_state(o) = state;
}

// Player 1 owns n tiles of the two far columns (from (7, 0) on), none near (0, 0).
void own_far(int n)
{
    for (int i = 0; i < n; i++)
        PogoBot::own(0, {{7 - i / 8, i % 8}});
}

TEST_F(PogoBot, PickUpValues)
{
    const Case cases[] = {
        // From (0, 0) the neighbours are worth 1; without pick-ups (0, 1) is taken.
        {"a power-up 2 away: 2 - 3 beats 1", 10, {0, 0}, 0, {0, 0}, [] { pickup(2, 0, POWER_ROCKET); }, RIGHT, 0, {0, 0}},
        {"a power-up 4 away is worth 4", 10, {0, 0}, 0, {0, 0}, [] { pickup(4, 0, POWER_ROCKET); }, UP, 0, {0, 0}},
        {"a pick-up not yet claimable is never chosen", 10, {0, 0}, 0, {0, 0},
         [] { pickup(0, 1, POWER_ROCKET, 2); }, RIGHT, 0, {0, 0}},
        {"mushrooms are not entered", 10, {0, 0}, 0, {0, 0},
         [] { pickup(0, 1, KIND_MUSHROOM); pickup(1, 0, KIND_MUSHROOM); }, 0, 0, {0, 0}},
        {"a banker with 13 own tiles: 2000, never", 10, {0, 0}, 0, {0, 0},
         [] { own_far(13); pickup(0, 1, KIND_BANKER); }, RIGHT, 0, {0, 0}},
        {"a banker with 14 own tiles: d - 16", 10, {0, 0}, 0, {0, 0},
         [] { own_far(14); pickup(2, 0, KIND_BANKER); }, RIGHT, 0, {0, 0}},
        {"level 13: a banker with 7 own tiles, never", 13, {0, 0}, 0, {0, 0},
         [] { own_far(7); pickup(0, 1, KIND_BANKER); }, RIGHT, 0, {0, 0}},
        {"level 13: a banker with 8 own tiles", 13, {0, 0}, 0, {0, 0},
         [] { own_far(8); pickup(2, 0, KIND_BANKER); }, RIGHT, 0, {0, 0}},
    };
    run_cases(*this, cases, std::size(cases));
}

// The roaming padlock shown on (c, r).
void padlock(int c, int r)
{
    NasObject *o = CreateNAS(c * 512 - 1792, World_floor_level, r * 512 - 1792, POGO_PADLOCK_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(PogoPadlockNas, o);
    pogo_state(o) = 3;
    engine_show(o->first_engine, true);
    ASSERT_TRUE(PogoPadlock_IsHere(c, r));
}

TEST_F(PogoBot, ThePadlockOfLevel13)
{
    const Case cases[] = {
        // Two away on (2, 0): 2 - 24 with 8 own tiles, else 2, and a neighbour's 1 wins.
        {"with 8 own tiles: d - 24", 13, {0, 0}, 0, {0, 0}, [] { own_far(8); padlock(2, 0); }, RIGHT, 0, {0, 0}},
        {"with 7: d", 13, {0, 0}, 0, {0, 0}, [] { own_far(7); padlock(2, 0); }, UP, 0, {0, 0}},
    };
    run_cases(*this, cases, std::size(cases));
}

TEST_F(PogoBot, ThePaintedSquareOfLevel11)
{
    const Case cases[] = {
        // The corner is never beyond column or row 3, so the square fits the grid.
        {"far corner: square at (3, 3), target (4, 3)", 11, {7, 3}, 0, {0, 0}, nullptr, LEFT, 0, {3, 3}},
        {"row past 3 is held at 3", 11, {1, 6}, 0, {0, 0}, nullptr, RIGHT, 0, {1, 3}},
        {"on the corner's first target: on to step 1", 11, {4, 1}, 0, {0, 0}, nullptr, RIGHT, 1, {3, 1}},
        {"end of side 0: on to side 1", 11, {4, 0}, 3, {0, 0}, nullptr, UP, 4, {0, 0}},
        {"last step wraps to a new corner", 11, {2, 2}, 15, {2, 2}, nullptr, RIGHT, 0, {2, 2}},
        // Step 5 is (corner x + 4, corner z + 2) = (4, 2); hero 2 on (4, 1) blocks the straight
        // way; both ways round take 4 hops, and +x is found first.
        {"the way round a hero: +x first", 11, {4, 0}, 5, {0, 0}, [] { PogoBot::put(1, 4, 1); }, RIGHT, 5, {0, 0}},
        // Step 2 is (3, 0): hero 2 stands on it, so the loop starts over and the general
        // choice takes (1, 0), the first neighbour by columns.
        {"an unreachable target: the loop starts over", 11, {2, 0}, 2, {0, 0}, [] { PogoBot::put(1, 3, 0); }, LEFT,
         0, {0, 0}},
    };
    run_cases(*this, cases, std::size(cases));
}

TEST_F(PogoBot, ShootsFromTheOnlyWantedTile)
{
    open(10);
    put(0, 3, 3);
    put(1, 6, 3);
    for (int c = 0; c < 8; c++)
        for (int r = 0; r < 8; r++)
            if (c != 3 || r != 3)
                own(0, {{c, r}});
    Heroes[0].motion->direction = 3072; // the pogo tests' facing toward the hero at (6, 3)
    ASSERT_EQ(PogoAI_CanPlayerShootAnyone(0), 1);
    const struct {
        int16_t power;
        int buttons;
    } cases[] = {{POWER_NONE, 0}, {POWER_ROCKET, SQUARE}, {POWER_FOUR_WAY, SQUARE}, {POWER_TAZER, SQUARE},
                 {POWER_STEAL, SQUARE}, {POWER_QUICK, 0}, {POWER_FREEZE, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.power);
        PogoPlay[0].power = c.power;
        PogoPlayerBot(0);
        EXPECT_EQ(Pads[0].forced_buttons, c.buttons);
    }
}

TEST_F(PogoBot, NothingWhileTheResultShows)
{
    open(10);
    put(0, 3, 3);
    GameInfoState.PauseBits |= POGO_ROUND_OFF;
    Pads[0].forced = 0;
    PogoPlayerBot(0);
    EXPECT_EQ(Pads[0].forced, 0);
}

TEST(PogoBotState, LivesInTheResidentDataARestartPutsBack)
{
    const char *p = (const char *)&LoopStep, *q = (const char *)&next_loop_square;
    EXPECT_TRUE(p >= ovl_game_begin && p < ovl_game_end);
    EXPECT_TRUE(q >= ovl_game_begin && q < ovl_game_end);
}

TEST(PlayerBots, ChosenByLevel)
{
    const struct {
        int level;
        HeroFn bot;
    } cases[] = {{0, PlomPlayerBot}, {3, PlomPlayerBot}, {4, nullptr}, {9, nullptr}, {10, PogoPlayerBot},
                 {13, PogoPlayerBot}, {14, nullptr}, {26, nullptr}, {27, ring_play}, {28, nullptr}, {29, nullptr},
                 {30, ChasePlayerBot}, {31, nullptr}, {-1, nullptr}};
    for (const auto &c : cases)
        EXPECT_EQ(autoplay_player_bot(c.level), c.bot) << c.level;
}

} // namespace
} // namespace pogotest

namespace pogotest {
namespace {

// In a running round of level 11, player 1 driven by its bot paints the border of its square.
TEST_F(PogoBot, PaintsItsSquareInARound)
{
    load(POGO_AGOGO);
    GameInfoState.CpuPlayers[0] = 1;
    HeroHooks.HeroBot = PogoPlayerBot;
    LoopStep = 0;
    int steps_seen = 0, last = 0;
    for (int i = 0; i < 900; i++) {
        play_step();
        if (LoopStep != last) {
            steps_seen++;
            last = LoopStep;
        }
    }
    int owned = 0;
    for (const PogoTile &t : PogoGrid)
        owned += t.owner == 0;
    EXPECT_GE(steps_seen, 4) << "the bot went round its square";
    EXPECT_GE(owned, 4);
}

} // namespace
} // namespace pogotest

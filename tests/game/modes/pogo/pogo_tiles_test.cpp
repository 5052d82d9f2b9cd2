// The pogo floor's tile rules, worked out by hand on small layouts: the claim of a landing,
// the TNT blast, the zap along a line, banking and its score, enclosures (levels 11 and 12,
// the kerb ring on 11), stealing, the level-13 own-tile rule and the tile timers.
#include <gtest/gtest.h>

#include <string>

#include "game/load/dbase.h"
#include "../../door_kinds.h"
#include "game/shell/gameinfo.h"
#include "pogo_fixture.h"
#include "render/layer/draw.h"
#include "game/text/screenitems.h"
#include "render/textures/textureset.h"

namespace pogotest {
namespace {

using PogoTiles = PogoLevel;

TEST_F(PogoTiles, ALandingClaimsByTheTilesOwnerAndState)
{
    struct Case {
        const char *what;
        int16_t owner, state;
        int16_t owner_after, state_after;
        bool dazed; // the hero on the tile is blasted
    } cases[] = {
        {"an unowned tile", -1, TILE_NORMAL, 0, TILE_NORMAL, false},
        {"its own tile", 0, TILE_NORMAL, 0, TILE_NORMAL, false},
        {"another's tile", 2, TILE_NORMAL, 0, TILE_NORMAL, false},
        {"another's fizzling tile", 2, TILE_FIZZLE, 0, TILE_NORMAL, false},
        {"another's tile being set", 2, TILE_DELAYED, 2, TILE_DELAYED, false},
        {"the enemy's TNT", 5, TILE_TNT, -1, TILE_NORMAL, true},
        {"the enemy's nitro", 5, TILE_NITRO, -1, TILE_NORMAL, true},
    };
    open(10);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PogoTile &t = pogo_tile(3, 4);
        t.owner = c.owner;
        t.state = c.state;
        t.timer = 50;
        Heroes[0].status = 0;
        put(0, 3, 4);
        Set_Tile_Under_Player(0, 1);
        EXPECT_EQ(t.owner, c.owner_after);
        EXPECT_EQ(t.state, c.state_after);
        EXPECT_EQ((Heroes[0].status & POGO_DAZED_BIT) != 0, c.dazed);
        EXPECT_EQ(PogoAIPlay[0].landed, 1);
    }
}

TEST_F(PogoTiles, ABlastDazesTheHeroesOnItsTileAndTheEightAround)
{
    open(12);
    // The blast at (4, 4): heroes at (3, 3) and (5, 5) are within, (6, 4) and (4, 2) not.
    put(0, 3, 3);
    put(1, 5, 5);
    put(2, 6, 4);
    put(3, 4, 2);
    pogo_tile(4, 4).state = TILE_TNT;
    pogo_tile(4, 4).owner = 5;
    Tile_FireTnt(4, 4);
    const bool dazed[4] = {true, true, false, false};
    for (int h = 0; h < 4; h++)
        EXPECT_EQ((Heroes[h].status & POGO_DAZED_BIT) != 0, dazed[h]) << "hero " << h;
    EXPECT_EQ(pogo_tile(4, 4).owner, -1);
    EXPECT_EQ(pogo_tile(4, 4).state, TILE_NORMAL);
}

TEST_F(PogoTiles, AZapSkipsSpecialTilesAndItsDelaysRiseOverTheTakenOnes)
{
    open(10);
    pogo_tile(4, 3).state = TILE_TNT;
    pogo_tile(4, 3).owner = 5;
    pogo_tile(6, 3).owner = 2;
    ZapInDir(2, 3, 1, 0, 1);
    struct Case {
        int c;
        int16_t owner, state, timer, previous;
        uint8_t note;
    } cases[] = {
        {2, 1, TILE_DELAYED, 6, -1, 2},  {3, 1, TILE_DELAYED, 10, -1, 3}, {4, 5, TILE_TNT, 0, -1, 0},
        {5, 1, TILE_DELAYED, 14, -1, 4}, {6, 1, TILE_DELAYED, 18, 2, 5},  {7, 1, TILE_DELAYED, 22, -1, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.c));
        const PogoTile &t = pogo_tile(c.c, 3);
        EXPECT_EQ(t.owner, c.owner);
        EXPECT_EQ(t.state, c.state);
        if (c.state == TILE_DELAYED) {
            EXPECT_EQ(t.timer, c.timer);
            EXPECT_EQ(t.previous_owner, c.previous);
            EXPECT_EQ(t.note, c.note);
        }
    }
    EXPECT_EQ(pogo_tile(1, 3).owner, -1) << "the line starts at the zap's tile";
    // The delayed tiles are set as their timers run out: the first after 5 steps.
    for (int i = 0; i < 5; i++)
        PogoTileTimers();
    EXPECT_EQ(pogo_tile(2, 3).state, TILE_NORMAL);
    EXPECT_EQ(pogo_tile(3, 3).state, TILE_DELAYED);
}

TEST_F(PogoTiles, BankingScoresTheHerosTilesAndFizzlesThem)
{
    struct Case {
        uint16_t kind;
        uint32_t teams;
        int16_t level;
        int16_t score, partner_score;   // before
        int16_t score_after, partner_after;
    } cases[] = {
        {0, 0, 10, 7, 0, 12, 0},      // the plain game: + 5
        {door::RELIC, 0, 10, 7, 0, 2, 0},    // relic: counts down
        {door::RELIC, 1, 10, 3, 20, 0, 18},  // relic with teams: the partner pays the rest
        {door::RELIC, 0, 10, 3, 0, 0, 0},    // relic: a bank past the count ends at 0, never below
        {door::RELIC, 1, 10, 3, 1, 0, 0},    // relic with teams: the partner's count ends at 0 too
        {0x80, 0, 11, 9, 0, 9, 0},    // crystal on 11: the best bank, 9 beats 5
        {0x80, 0, 11, 2, 0, 5, 0},    // ... and 5 beats 2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " teams " << c.teams << " score " << c.score);
        open(c.level, c.kind);
        GameInfoState.Teams = c.teams;
        Heroes[0].partner = 1;
        Heroes[0].score = c.score;
        Heroes[1].score = c.partner_score;
        own(0, {{0, 0}, {1, 0}, {2, 2}, {7, 7}, {5, 1}});
        put(0, 2, 2);
        EXPECT_EQ(Bank_Tiles(0), 5);
        EXPECT_EQ(Heroes[0].score, c.score_after);
        EXPECT_EQ(Heroes[1].score, c.partner_after);
        const PogoTile &t = pogo_tile(7, 7);
        EXPECT_EQ(t.owner, -1);
        EXPECT_EQ(t.state, TILE_FIZZLE);
        EXPECT_EQ(t.timer, 10);
        EXPECT_EQ(t.previous_owner, 0);
        GameInfoState.Teams = 0;
        TearDown();
        SetUp();
    }
}

TEST_F(PogoTiles, BankingWithoutTilesScoresNothing)
{
    open(10);
    Heroes[2].score = 4;
    EXPECT_EQ(Bank_Tiles(2), 0);
    EXPECT_EQ(Heroes[2].score, 4);
}

TEST_F(PogoTiles, AClosedRingCapturesWhatItEncloses)
{
    // Hero 0's ring round (2..4, 2..4) encloses (3, 3); on level 12 it is taken, on level 10
    // there are no enclosures.
    for (int16_t level : {10, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        own(0, {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}});
        pogo_tile(3, 3).owner = 1;
        const int32_t n = Tiles_CheckForIslands(0);
        const PogoTile &t = pogo_tile(3, 3);
        if (level == 12) {
            EXPECT_EQ(n, 1);
            EXPECT_EQ(t.owner, 0);
            EXPECT_EQ(t.state, TILE_DELAYED);
            EXPECT_EQ(t.timer, 10);
            EXPECT_EQ(t.previous_owner, 1);
        } else {
            EXPECT_EQ(n, 0);
            EXPECT_EQ(t.owner, 1);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PogoTiles, AnEnclosureLeavesOccupiedAndSpecialTilesAndDiagonalGapsLeak)
{
    open(12);
    // A ring with a diagonal gap at (4, 4) floods in from the edge: nothing is enclosed.
    own(0, {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}});
    EXPECT_EQ(Tiles_CheckForIslands(0), 0);
    // Closed, but a hero stands inside: not taken.
    own(0, {{4, 4}});
    put(1, 3, 3);
    EXPECT_EQ(Tiles_CheckForIslands(0), 0);
    // Inside a TNT tile: not taken either.
    put(1, -9, -9);
    pogo_tile(3, 3).state = TILE_TNT;
    EXPECT_EQ(Tiles_CheckForIslands(0), 0);
}

TEST_F(PogoTiles, OnLevel11TheHerosKerbArcClosesTheEdge)
{
    // Hero 0 walls off column 0's rows 0..2 with column 1's rows 0..3 and (0, 3). At ring step
    // 0 the west stones of rows 0..3 (stones 0..3) and the south stones of columns 0 and 1
    // (stones 31, 30) are hero 0's: the pocket's edge tiles are no flood start and its three
    // tiles are enclosed against the kerb. At step 8 those stones are hero 3's: the flood
    // starts there and nothing is enclosed. On level 12 the kerb never counts.
    struct Case {
        int16_t level;
        int32_t step, enclosed;
    } cases[] = {{11, 0, 3}, {11, 8, 0}, {12, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " step " << c.step);
        open(c.level);
        PogoKerb_Init();
        KerbStep = c.step;
        PogoKerb_Scan();
        EXPECT_EQ(TileScan0[0], c.step == 0 ? 0 : 3);
        EXPECT_EQ(TileScan3[0], c.step == 0 ? 0 : 3);
        own(0, {{1, 0}, {1, 1}, {1, 2}, {0, 3}, {1, 3}});
        int32_t map[64];
        Tiles_FloodFillIslandMap(map, 0);
        EXPECT_EQ(Tiles_CountUnflagged(map, 0, 0), c.enclosed);
        TearDown();
        SetUp();
    }
}

TEST(PogoKerb, StoneColoursTurnWithTheStep)
{
    struct Case {
        int stone, step, colour;
    } cases[] = {{0, 0, 0}, {3, 0, 0}, {4, 0, 1}, {12, 0, 2}, {27, 0, 3}, {28, 0, 0},
                 {31, 0, 0}, {0, 1, 0}, {29, 1, 0}, {28, 1, 3}, {4, 1, 0}, {5, 1, 1}, {31, 31, 0}, {0, 31, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(PogoKerbColour(c.stone, c.step), c.colour) << "stone " << c.stone << " step " << c.step;
}

TEST_F(PogoTiles, StealingTakesEveryTileOfTheVictim)
{
    open(13);
    own(2, {{0, 0}, {5, 5}});
    own(1, {{3, 3}});
    Tiles_PlayerIsStealing(1, 2);
    for (Cell x : {Cell{0, 0}, Cell{5, 5}}) {
        const PogoTile &t = pogo_tile(x.c, x.r);
        EXPECT_EQ(t.owner, 1);
        EXPECT_EQ(t.previous_owner, 2);
        EXPECT_EQ(t.state, TILE_DELAYED);
        EXPECT_EQ(t.timer, 10);
    }
    EXPECT_EQ(PogoCountTiles(2), 0);
}

TEST_F(PogoTiles, OnLevel13SteppingBackOntoAnOwnTileWipesThemAll)
{
    open(13);
    own(0, {{1, 1}, {2, 1}, {6, 6}});
    // Landing on (2, 1) again, flag 0x10 clear: every tile of the hero goes.
    put(0, 2, 1);
    Set_Tile_Under_Player(0, 1);
    EXPECT_EQ(PogoCountTiles(0), 0);
    // A tile just taken keeps its flag while the hero stands on it: no wipe.
    own(0, {{4, 4}});
    put(0, 3, 4);
    Set_Tile_Under_Player(0, 1);
    EXPECT_EQ(pogo_tile(3, 4).owner, 0);
    EXPECT_EQ(pogo_tile(3, 4).flags & TILE_FLAG_TAKEN, TILE_FLAG_TAKEN);
    Set_Tile_Under_Player(0, 1);
    EXPECT_EQ(PogoCountTiles(0), 2) << "the flag protects the tile the hero stands on";
    // Off it the flag is cleared; back on it, the wipe.
    put(0, 5, 5);
    PogoTileTimers();
    put(0, 3, 4);
    Set_Tile_Under_Player(0, 1);
    EXPECT_EQ(PogoCountTiles(0), 0);
}

TEST_F(PogoTiles, LockedTilesAreNeverClaimedOnLevel13)
{
    open(13);
    pogo_tile(2, 2).owner = 1;
    pogo_tile(2, 2).state = TILE_LOCKED;
    put(0, 2, 2);
    Set_Tile_Under_Player(0, 1);
    EXPECT_EQ(pogo_tile(2, 2).owner, 1);
    EXPECT_EQ(pogo_tile(2, 2).state, TILE_LOCKED);
}

TEST_F(PogoTiles, TimersEndTheirStates)
{
    open(10);
    PogoTile &fizz = pogo_tile(0, 0);
    fizz.state = TILE_FIZZLE;
    fizz.timer = 3;
    fizz.previous_owner = 1;
    PogoTile &tnt = pogo_tile(7, 0);
    tnt.state = TILE_TNT;
    tnt.owner = 5;
    tnt.timer = 3;
    PogoTileTimers(); // 2
    EXPECT_EQ(fizz.state, TILE_FIZZLE);
    EXPECT_EQ(tnt.state, TILE_TNT);
    PogoTileTimers(); // 1: both end
    EXPECT_EQ(fizz.state, TILE_NORMAL);
    EXPECT_EQ(fizz.owner, -1);
    EXPECT_EQ(tnt.state, TILE_NORMAL);
    EXPECT_EQ(tnt.owner, -1) << "the TNT blasted";
}

} // namespace
} // namespace pogotest

namespace pogotest {
namespace {

using PogoPictures = PogoLevel;

TEST_F(PogoPictures, EachStateShowsItsPictureAndColourWord)
{
    struct Case {
        const char *what;
        int16_t level;
        uint16_t kind;
        int16_t owner, state, timer;
        uint16_t picture, colour;
    } cases[] = {
        {"10: unowned", 10, 0, -1, TILE_NORMAL, 0, 0x303C, 0x303C},
        {"10: hero 2's", 10, 0, 2, TILE_NORMAL, 0, 0x303C, 0x3036},
        {"10 crystal: hero 1's", 10, 0x80, 1, TILE_NORMAL, 0, 0x3033, 0x3028},
        {"12: hero 0's", 12, 0, 0, TILE_NORMAL, 0, 0x304E, 0x3044},
        {"13: hero 3's", 13, 0, 3, TILE_NORMAL, 0, 0x3026, 0x3028},
        {"13: unowned", 13, 0, -1, TILE_NORMAL, 0, 0x3000, 0x3000},
        {"TNT at 95: the last step picture", 12, 0, 5, TILE_TNT, 95, 0x3036, 0x3036},
        {"TNT at 45", 12, 0, 5, TILE_TNT, 45, 0x303E, 0x303E},
        {"TNT at 10", 12, 0, 5, TILE_TNT, 10, 0x303D, 0x303D},
        {"TNT in the crystal challenge", 12, 0x80, 5, TILE_TNT, 70, 0x3049, 0x3049},
        {"nitro", 12, 0, 5, TILE_NITRO, 20, 0x3045, 0x3045},
        {"cross", 12, 0, 5, TILE_CROSS, 0, 0x3040, 0x3040},
        {"locked, hero 1's", 13, 0, 1, TILE_LOCKED, 240, 0x3031, 0x3026},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(c.level, c.kind);
        PogoTile &t = pogo_tile(3, 3);
        t.owner = c.owner;
        t.state = c.state;
        t.timer = c.timer;
        Tile_Update(3, 3);
        EXPECT_EQ(t.picture, c.picture);
        EXPECT_EQ(t.colour, c.colour);
        TearDown();
        SetUp();
    }
}

TEST_F(PogoPictures, OnLevel11AnOwnedTileJoinsItsNeighboursAndTheKerb)
{
    open(11);
    PogoKerb_Init(); // step 0: the west stones of rows 0..3 hero 0's
    struct Case {
        const char *what;
        Cell tile;
        std::initializer_list<Cell> also;
        uint16_t picture; // 0x3052 + 1 west, 2 south, 4 east, 8 north
    } cases[] = {
        {"alone", {3, 3}, {}, 0x3052},
        {"with its east and north neighbours", {3, 3}, {{4, 3}, {3, 4}}, 0x3052 + 4 + 8},
        {"with all four", {3, 3}, {{2, 3}, {4, 3}, {3, 2}, {3, 4}}, 0x3052 + 15},
        {"on the west edge by its own kerb stone", {0, 2}, {}, 0x3052 + 1},
        {"on the west edge by another's stone", {0, 5}, {}, 0x3052},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (PogoTile &t : PogoGrid)
            t.owner = -1;
        own(0, {c.tile});
        for (Cell x : c.also)
            own(0, {x});
        Tile_Update(c.tile.c, c.tile.r);
        EXPECT_EQ(pogo_tile(c.tile.c, c.tile.r).picture, c.picture);
        EXPECT_EQ(pogo_tile(c.tile.c, c.tile.r).colour, 0x304D);
    }
}

} // namespace
} // namespace pogotest

namespace pogotest {
namespace {

using PogoTileDrawing = PogoLevel;

// The piece's texture record of a picture number (0x3000 + n names texture n of its set).
const TextureRecord &record_of(const SubObject *piece, uint16_t picture)
{
    return piece->model->textures.textures[picture - 0x3000];
}

// Draws the piece on an even and an odd frame, so both its primitives are made (the picture
// goes into them on the draw that finds both).
void draw_both(SubObject *piece)
{
    static const Matrix m{};
    for (int32_t parity = 0; parity < 2; parity++) {
        FrameCount = (FrameCount & ~1) + 2 + parity;
        piece->draw(piece, &m, 0);
    }
}

// A tile's quad shows the picture the rules give the tile: its two primitives take the
// picture's four coordinate words and image, and the palette of the picture its colour word
// names (an owner's tile the owner's colour picture).
TEST_F(PogoTileDrawing, TheQuadsPrimitivesCarryTheTilesPicture)
{
    struct Case {
        const char *what;
        int16_t level;
        uint16_t kind;
        int16_t owner, state, timer;
        uint16_t picture, colour;
    } cases[] = {
        {"10: unowned", 10, 0, -1, TILE_NORMAL, 0, 0x303C, 0x303C},
        {"10: hero 2's", 10, 0, 2, TILE_NORMAL, 0, 0x303C, 0x3036},
        {"10 crystal: hero 0's", 10, 0x80, 0, TILE_NORMAL, 0, 0x3033, 0x302B},
        {"11: hero 1's, alone", 11, 0, 1, TILE_NORMAL, 0, 0x3052, 0x304A},
        {"12: hero 3's", 12, 0, 3, TILE_NORMAL, 0, 0x304E, 0x3042},
        {"12: TNT at 70", 12, 0, 5, TILE_TNT, 70, 0x303F, 0x303F},
        {"12: nitro", 12, 0, 5, TILE_NITRO, 30, 0x3045, 0x3045},
        {"12 crystal: cross", 12, 0x80, 5, TILE_CROSS, 0, 0x304A, 0x304A},
        {"13: locked, hero 2's", 13, 0, 2, TILE_LOCKED, 240, 0x3031, 0x3027},
        {"13: unowned", 13, 0, -1, TILE_NORMAL, 0, 0x3000, 0x3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(c.level, c.kind);
        PogoTile &t = pogo_tile(3, 4);
        SubObject *piece = t.map_piece;
        ASSERT_NE(piece, nullptr);
        ASSERT_EQ(piece->draw, &psxpogo_render_tile);
        ASSERT_GT(piece->model->textures.texture_count, 0x58) << "the arena lacks the tiles' pictures";
        t.owner = c.owner;
        t.state = c.state;
        t.timer = c.timer;
        Tile_Update(3, 4);
        draw_both(piece);
        const TextureRecord &p = record_of(piece, c.picture), &w = record_of(piece, c.colour);
        ASSERT_NE(p.image_id, 0);
        for (int32_t k = 0; k < 2; k++) {
            const FacePrim *b = (const FacePrim *)piece->sprite_prims[k];
            ASSERT_NE(b, nullptr);
            for (int32_t v = 0; v < 4; v++)
                EXPECT_EQ(b->uv[v], p.uv[v]) << "primitive " << k << ", corner " << v;
            EXPECT_EQ(b->image_id, p.image_id) << "primitive " << k;
            EXPECT_EQ(b->palette_id, w.palette_id) << "primitive " << k;
        }
        TearDown();
        SetUp();
    }
}

// A picture set before the piece has both primitives waits for them; a later change of the
// tile reaches both again.
TEST_F(PogoTileDrawing, APictureWaitsForBothPrimitivesAndFollowsTheTile)
{
    open(10);
    PogoTile &t = pogo_tile(5, 2);
    SubObject *piece = t.map_piece;
    ASSERT_NE(piece, nullptr);
    kill_sprim_sub(piece);
    t.owner = 1;
    Tile_Update(5, 2);
    static const Matrix m{};
    FrameCount = 4;
    piece->draw(piece, &m, 0); // the even primitive alone
    ASSERT_NE(piece->sprite_prims[0], nullptr);
    ASSERT_EQ(piece->sprite_prims[1], nullptr);
    draw_both(piece);
    const uint16_t green = record_of(piece, 0x3035).palette_id, red = record_of(piece, 0x3038).palette_id;
    ASSERT_NE(green, red);
    for (void *b : piece->sprite_prims)
        EXPECT_EQ(((const FacePrim *)b)->palette_id, green);
    t.owner = 0;
    Tile_Update(5, 2);
    draw_both(piece);
    for (void *b : piece->sprite_prims)
        EXPECT_EQ(((const FacePrim *)b)->palette_id, red);
}

} // namespace
} // namespace pogotest

// The space floor read from a map scene's pieces, its breaking tiles and edge pieces, the floor
// contour, the arena's bounds and the snow slide.
#include <climits>
#include <vector>

#include "game/front/panel/panelclock.h"
#include "game/hero/heroai.h"
#include "game/modes/crate/plom_round_local.h"
#include "game/shell/gameinfo.h"
#include "plom_fixture.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

namespace plomtest {

// A scene of the 64 floor pieces (model numbers 10..87, units 0..7) at their tiles' centres
// (piece 10 at x -1792, z 1792), one edge piece (model 5) per tile at the tile's offset from
// piece 10, and two pieces that name no tile (models 9 and 88).
struct PlomFloor : PlomLevel {
    // MapScene points at this member while a test runs, so TearDown puts the saved pointer back
    // before the fixture goes away.
    MapSceneRecord scene{};
    MapSceneRecord *saved = nullptr;
    // Sized once in SetUp before addresses are taken. Growing it later would leave floor_piece,
    // edge_piece, the next links and scene.subs dangling.
    std::vector<SubObject> pieces;
    SubObject *floor_piece[8][8] = {};
    SubObject *edge_piece[8][8] = {};

    void SetUp() override
    {
        PlomLevel::SetUp();
        load(0);
        bare();
        GameInfoState.LevelNumber = PLOM_SPACE;
        World_floor_level = -16;
        pieces.assign(64 + 64 + 2, SubObject{});
        int n = 0;
        for (int i = 0; i < 8; i++)
            for (int j = 0; j < 8; j++) {
                SubObject &f = pieces[n++];
                // The tens digit is the column plus one and the units fall as z grows: tile (0, 7)
                // gives 10, tile (2, 5) gives 32 and tile (7, 0) gives 87.
                f.frame = (uint16_t)(0x2000 | (10 * (i + 1) + (7 - j))); // sub-model frames, as the map scene has them
                f.x = -1792 + 512 * i;
                f.z = -1792 + 512 * j;
                f.flags = SUB_VISIBLE;
                floor_piece[i][j] = &f;
                SubObject &e = pieces[n++];
                e.frame = 0x2005;
                e.x = f.x + 40; // rounded to the nearest tile step
                // Both offsets, 40 and -200, stay under half the 512 step, so rounding still leads
                // back to tile (i, j).
                e.z = f.z - 200;
                e.flags = SUB_VISIBLE;
                edge_piece[i][j] = &e;
            }
        pieces[n++].frame = 9;
        pieces[n++].frame = 88;
        // The list links follow the array order, so a walk along next and a walk over subs with
        // sub_count meet the same pieces.
        for (size_t k = 0; k < pieces.size(); k++)
            pieces[k].next = k + 1 < pieces.size() ? &pieces[k + 1] : nullptr;
        scene.subs = pieces.data();
        scene.sub_count = (int32_t)pieces.size();
        saved = MapScene;
        MapScene = &scene;
        GameInfoState.ExitFlags = 0;
        GameInfoState.CheatFlags = 0;
    }
    void TearDown() override
    {
        // The tiles hold raw pointers into pieces, which die with this fixture. Clearing them
        // keeps a later test from following them.
        for (auto &column : PlomSpaceTiles)
            for (PlomSpaceTile &t : column)
                t = PlomSpaceTile{};
        MapScene = saved;
        PlomLevel::TearDown();
    }
    static int32_t tx(int i) { return -1792 + 512 * i; }
    static int32_t tz(int j) { return -1792 + 512 * j; }
};

// Reads the scene twice: once whole, then with one floor piece renumbered, to show that a second
// read replaces what the first one stored.
TEST_F(PlomFloor, TilesComeFromTheFloorPiecesModelNumbers)
{
    PlomReadSpaceTiles();
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++) {
            const PlomSpaceTile &t = PlomSpaceTiles[i][j];
            EXPECT_EQ(t.floor, floor_piece[i][j]) << "tile " << i << ", " << j;
            EXPECT_EQ(t.edge, edge_piece[i][j]) << "tile " << i << ", " << j;
            EXPECT_EQ(t.frame & 0xFFF, 10 * (i + 1) + 7 - j);
            EXPECT_EQ(t.flags & 1, 0);
            EXPECT_EQ(edge_piece[i][j]->flags & SUB_VISIBLE, 0u) << "edge pieces start hidden";
        }
    EXPECT_EQ(PlomSpaceTiles[0][7].frame & 0xFFF, 10);
    EXPECT_EQ(PlomSpaceTiles[7][0].frame & 0xFFF, 87);

    // A tile without its floor piece is a hole from the start.
    floor_piece[3][2]->frame = 0x2000 | 98;
    // The piece of tile (3, 2) was 45. With 98 it names no tile, so this read must drop the old
    // pointer and set the hole bit.
    PlomReadSpaceTiles();
    EXPECT_EQ(PlomSpaceTiles[3][2].flags & 1, 1);
    EXPECT_EQ(PlomSpaceTiles[3][2].floor, nullptr);
}

// Each row changes one condition of a blast that would otherwise break the tile: its kind, its
// height, a cheat flag or either of two exit flags.
TEST_F(PlomFloor, BlastsOfKindsFiveToSevenAtFloorLevelBreakTheTile)
{
    struct Case {
        int kind;
        int32_t y;
        uint32_t cheats;
        uint16_t exit;
        int breaks;
    } cases[] = {
        {5, -16, 0, 0, 1},     {6, -16, 0, 0, 1},     {7, -16, 0, 0, 1},   {4, -16, 0, 0, 0},
        {3, -16, 0, 0, 0},     {5, -200, 0, 0, 0},    {6, -16, 0x1000, 0, 0}, {6, -16, 0, 0x800, 0},
        {6, -16, 0, 0x1, 0},
    };
    for (const Case &c : cases) {
        // Reading again makes tile (2, 5) whole after a case that broke it, so no case depends on
        // the one before.
        PlomReadSpaceTiles();
        GameInfoState.CheatFlags = c.cheats;
        GameInfoState.ExitFlags = c.exit;
        floor_piece[2][5]->flags = SUB_VISIBLE;
        // The point is (-668, 568). Tile (2, 5) spans x -1024 to -512 and z 512 to 1024, so the
        // blast is well off its centre but still inside.
        PlomSpaceBreakTile(tx(2) + 100, c.y, tz(5) - 200, 0, -1, c.kind);
        const PlomSpaceTile &t = PlomSpaceTiles[2][5];
        EXPECT_EQ(t.flags & 1, c.breaks) << "kind " << c.kind << " at y " << c.y << " cheats " << c.cheats;
        // A broken tile's number drops to 0, while a whole one keeps 32.
        EXPECT_EQ(t.frame & 0xFFF, c.breaks ? 0 : 10 * 3 + 2);
        EXPECT_EQ((floor_piece[2][5]->flags & SUB_VISIBLE) == 0, c.breaks != 0);
        for (int i = 0; i < 8; i++)
            for (int j = 0; j < 8; j++)
                if (i != 2 || j != 5) {
                    ASSERT_EQ(PlomSpaceTiles[i][j].flags & 1, 0) << "tile " << i << ", " << j;
                }
    }
    // The last case left an exit flag set that blocks breaking. It is cleared so that the next
    // blast is turned away by its position alone.
    GameInfoState.CheatFlags = 0;
    GameInfoState.ExitFlags = 0;
    // Outside the tiles nothing breaks.
    PlomSpaceBreakTile(2100, -16, 0, 0, -1, 6);
}

TEST_F(PlomFloor, EdgePiecesShowBesideAHoleAtXOrBelowZ)
{
    PlomReadSpaceTiles();
    // Sets the hole bit directly, without a blast, so the test covers the edge update on its own.
    auto hole = [](int i, int j) { PlomSpaceTiles[i][j].flags |= 1; };
    // Counts as shown when every bit of PLOM_EDGE_SHOWN is set, so a false result doesn't prove
    // that the piece is invisible. The check after the hole is filled tests SUB_VISIBLE itself for
    // that.
    auto shown = [&](int i, int j) { return (edge_piece[i][j]->flags & PLOM_EDGE_SHOWN) == PLOM_EDGE_SHOWN; };
    PlomUpdateSpaceEdges();
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++)
            EXPECT_FALSE(shown(i, j));
    hole(3, 4);
    PlomUpdateSpaceEdges();
    EXPECT_TRUE(shown(2, 4)) << "x + 1 is a hole";
    EXPECT_TRUE(shown(4, 4)) << "x - 1 is a hole";
    EXPECT_TRUE(shown(3, 5)) << "z - 1 is a hole";
    EXPECT_FALSE(shown(3, 3)) << "z + 1 doesn't count";
    EXPECT_FALSE(shown(3, 4)) << "a hole's own edge stays hidden";
    EXPECT_FALSE(shown(2, 5));
    // The grid's edge: tile 0's x - 1 and tile 7's x + 1 are outside, not holes.
    PlomSpaceTiles[3][4].flags = 0;
    // The update has to hide pieces as well as show them: tile (3, 4) is whole again, so its
    // neighbours lose their edges.
    PlomUpdateSpaceEdges();
    EXPECT_EQ(edge_piece[2][4]->flags & SUB_VISIBLE, 0u) << "hidden again once its neighbour is back";
    EXPECT_FALSE(shown(0, 0));
    EXPECT_FALSE(shown(7, 7));
}

TEST_F(PlomFloor, ContourIsNoneOverAHoleAndHolesBlockTheGrid)
{
    PlomReadSpaceTiles();
    PlomSpaceBreakTile(tx(0), -16, tz(7), 0, -1, 5);
    EngineRecord e{};
    // The point (-1592, 1592) is 200 off the broken tile's centre on both axes, less than the half
    // width of 256, so it is still over the hole.
    e.position = {tx(0) + 200, -16, tz(7) - 200};
    EXPECT_EQ(GetPlomContour(&e), CONTOUR_NONE);
    e.position = {tx(5), -40, tz(5)};
    // y grows downward, so a point above the floor gives a negative contour: -40 - (-16) = -24.
    EXPECT_EQ(GetPlomContour(&e), -24) << "expected y - floor level over a present tile";
    e.position = {3000, 10, 0};
    EXPECT_EQ(GetPlomContour(&e), 26) << "expected the flat floor outside the tiles";

    // The tile (0, 7) covers grid columns 2, 3 and rows 2, 3.
    ArenaGridReset();
    // A 512-wide tile covers two by two cells of 256. Columns count up with x from column 2 at
    // -2048, and rows count down from z 2048.
    PlomMarkSpaceHoles();
    for (int row = 0; row < ARENA_GRID_SIDE; row++)
        for (int column = 0; column < ARENA_GRID_SIDE; column++) {
            const bool under = row >= 2 && row <= 3 && column >= 2 && column <= 3;
            EXPECT_EQ(ArenaGrid[row * ARENA_GRID_SIDE + column] & 0xFF, under ? 255 : 0)
                << "row " << row << " column " << column;
        }
    // The tile's centre lies on the corner shared by its four cells. The tie goes to the cell with
    // larger x and larger z, which is column 3, row 2.
    EXPECT_EQ(arena_grid_cell(tx(0), tz(7)), 2 * ARENA_GRID_SIDE + 3);
}

// The limit is 2048 on each axis, less the box radius when the box flags hold 0x40 or 0x10: 2048 -
// 100 = 1948 and 2048 - 120 = 1928. With flags 0 the radius is ignored. The result is 1 when
// either axis was clamped.
TEST(PlomBounds, KeepInBoundsClampsToTheArenaLessTheOwnBoxRadius)
{
    struct Case {
        int32_t x, z;
        int16_t radius;
        uint32_t box_flags;
        int32_t want_x, want_z, moved;
    } cases[] = {
        {2100, -3000, 0, 0, 2048, -2048, 1}, {2000, 100, 0, 0, 2000, 100, 0},
        {2000, 100, 100, 0x40, 1948, 100, 1}, {2000, 100, 100, 0, 2000, 100, 0},
        {-1900, -1960, 120, 0x10, -1900, -1928, 1},
    };
    for (const Case &c : cases) {
        EngineRecord e{};
        e.position = {c.x, 0, c.z};
        e.box.radius = c.radius;
        e.box.flags = c.box_flags;
        EXPECT_EQ(PLOM_KeepInBounds(&e), c.moved) << c.x << ", " << c.z;
        EXPECT_EQ(e.position.x, c.want_x);
        EXPECT_EQ(e.position.z, c.want_z);
    }
}

TEST_F(PlomFloor, SnowSlideStepsTheVelocitiesAndMovesAQuarter)
{
    HeroSlot &h = Heroes[0];
    ASSERT_NE(h.motion, nullptr);
    ASSERT_NE(h.model_engine, nullptr);
    HeroMotion &m = *h.motion;
    m.move_mode = 3;
    m.x_step_up = m.z_step_up = 8;
    m.x_step_down = m.z_step_down = 4;
    m.x_target = 120;
    m.z_target = 0;
    m.x_velocity = 0;
    m.z_velocity = 10;
    m.top_fall_speed = 0;
    h.model_engine->position = {100, -16, 200};
    // x: 8, 16, 24 -> moves 2, 4, 6; z coasts 10 -> 6, 2, 0 -> moves 1, 0, 0.
    const int32_t want[3][4] = {{8, 6, 102, 201}, {16, 2, 106, 201}, {24, 0, 112, 201}};
    // Each row holds the x and z velocity and then the x and z position after one call. Positions
    // build up from row to row, and the quarter drops its fraction, so a z velocity of 2 moves
    // nothing.
    for (const auto &w : want) {
        PlomSnowMoveHero(0);
        EXPECT_EQ(m.x_velocity, w[0]);
        EXPECT_EQ(m.z_velocity, w[1]);
        EXPECT_EQ(h.model_engine->position.x, w[2]);
        EXPECT_EQ(h.model_engine->position.z, w[3]);
    }
    // Above the floor the velocities change by 128: 24 -> -104 toward -120, then -120.
    m.x_target = -120;
    // From 0 a step of 128 would overshoot -7, so the velocity stops on the target. A quarter of
    // -7 counts as -1, rounded toward zero.
    m.z_target = -7;
    h.model_engine->position.y = -300;
    PlomSnowMoveHero(0);
    EXPECT_EQ(m.x_velocity, -104);
    EXPECT_EQ(m.z_velocity, -7);
    EXPECT_EQ(h.model_engine->position.x, 112 - 26);
    EXPECT_EQ(h.model_engine->position.z, 201 - 1);
    // -104 - 128 would pass the target, so the velocity stops at -120 and the hero moves -30.
    PlomSnowMoveHero(0);
    EXPECT_EQ(m.x_velocity, -120);
    EXPECT_EQ(h.model_engine->position.x, 86 - 30);
}

// A mod's scene may place pieces anywhere: an edge piece far out names no tile (its offset from
// tile (0, 7) does not wrap round into the grid), and without the piece of tile (0, 7) every
// edge piece still starts hidden.
TEST_F(PlomFloor, EdgePiecesFarOutOrWithoutTheCornerPieceStayHiddenAndUnassigned)
{
    // In 32 bits INT32_MAX - INT32_MIN wraps to -1, which rounds to column 0. The far edge piece,
    // four rows from the corner, would then land on tile (0, 3).
    floor_piece[0][7]->x = INT32_MIN;
    edge_piece[3][3]->x = INT32_MAX;
    PlomReadSpaceTiles();
    EXPECT_EQ(PlomSpaceTiles[0][7].floor, floor_piece[0][7]);
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++)
            EXPECT_NE(PlomSpaceTiles[i][j].edge, edge_piece[3][3]) << "the far edge piece landed on tile " << i << ", " << j;

    floor_piece[0][7]->frame = 0x2000 | 98; // no piece names tile (0, 7)
    // The read above hid these pieces. They are made visible again so that the next read has
    // something to hide.
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++)
            edge_piece[i][j]->flags = SUB_VISIBLE;
    PlomReadSpaceTiles();
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++) {
            EXPECT_EQ(edge_piece[i][j]->flags & SUB_VISIBLE, 0u) << "edge piece " << i << ", " << j << " shown";
            EXPECT_EQ(PlomSpaceTiles[i][j].edge, nullptr);
        }
}

} // namespace plomtest

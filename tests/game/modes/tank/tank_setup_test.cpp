// The tank mode's set-up: each arena's grid, bounds, camera and maps, the round's clock by
// challenge and teams, and each hero's tank as the level starts (health, facing, speed, mines,
// weapon slots), by hand-worked values.
#include <gtest/gtest.h>

#include "game/camera/camera.h"
#include "game/core/extra_calls.h"
#include "../../door_kinds.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/heromove.h"
#include "game/level/level.h"
#include "game/shell/gameinfo.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

// A blocked cell's byte: (32 column + 2 row + 17) mod 256.
constexpr int32_t code(int32_t column, int32_t row) { return (32 * column + 2 * row + 17) & 0xFF; }

TEST_F(TankLevel, EachArenaHasItsGridBoundsCameraAndMaps)
{
    struct Cell {
        int32_t index, move, shot; // the bytes of both maps at the cell
    };
    const struct Case {
        int16_t level;
        uint16_t kind;
        int32_t width, height, max_x, max_z;
        LongVector target;
        int32_t pitch;
        Cell cells[3];
    } cases[] = {
        // SWAMP FOX: empty maps.
        {5, 0, 9, 8, 4352, 3840, {2352, 144, 448}, 512, {{0, 0, 0}, {40, 0, 0}, {71, 0, 0}}},
        // DESERT FOX: cell 9 is column 1, row 1; 27 column 3, row 3; 14 column 6, row 1.
        {6, 0, 8, 8, 3840, 3840, {2048, 144, 672}, 512,
         {{9, code(1, 1), code(1, 1)}, {27, code(3, 3), code(3, 3)}, {14, code(6, 1), code(6, 1)}}},
        // Its crystal challenge: the shot map leaves the middle four free.
        {6, 0x80, 8, 8, 3840, 3840, {2048, 144, 672}, 512,
         {{27, code(3, 3), 0}, {36, code(4, 4), 0}, {54, code(6, 6), code(6, 6)}}},
        // JUNGLE FOX: the middle four.
        {7, 0, 8, 8, 3840, 3840, {2048, 0, 544}, 490, {{28, code(4, 3), code(4, 3)}, {35, code(3, 4), code(3, 4)}, {9, 0, 0}}},
        // METAL FOX, nine columns: cell 16 is column 7, row 1; 52 column 7, row 5; 11 free.
        {8, 0, 9, 7, 4352, 3328, {2352, 144, 448}, 512,
         {{16, code(7, 1), code(7, 1)}, {52, code(7, 5), code(7, 5)}, {11, 0, 0}}},
        // BIG BAD FOX: empty maps.
        {9, 0, 9, 8, 4352, 3840, {2352, -112, 448}, 402, {{0, 0, 0}, {36, 0, 0}, {71, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
        open(c.level, c.kind);
        EXPECT_EQ(TankMapWidth, c.width);
        EXPECT_EQ(TankMapHeight, c.height);
        EXPECT_EQ(TankArenaMaxX, c.max_x);
        EXPECT_EQ(TankArenaMaxZ, c.max_z);
        EXPECT_EQ(MainCamera.position.x, c.target.x);
        EXPECT_EQ(MainCamera.position.y, c.target.y);
        EXPECT_EQ(MainCamera.position.z, c.target.z);
        EXPECT_EQ(MainCamera.rs.angles.x, c.pitch);
        EXPECT_EQ(MainCamera.distance, 3736);
        EXPECT_EQ(MainCamera.projection, 512);
        for (const Cell &k : c.cells) {
            EXPECT_EQ(TankGrid.move[k.index], k.move) << "move cell " << k.index;
            EXPECT_EQ(TankGrid.shot[k.index], k.shot) << "shot cell " << k.index;
        }
        EXPECT_EQ(TankGrid.zukRecoil[0], 16512);
        EXPECT_EQ(TankGrid.zukRecoil[29], 16541);
        EXPECT_EQ(TankGrid.zukRecoil[30], 0);
        TearDown();
        SetUp();
    }
}

TEST_F(TankLevel, TheClockFollowsTheChallengeAndTeams)
{
    const struct Case {
        int16_t level;
        uint16_t kind;
        uint32_t teams;
        int32_t time; // packed m:ss, -1 off
    } cases[] = {
        {5, 0, 0, 0x130}, {6, 0, 0, 0x130}, {7, 0, 1, 0x130}, {8, 0, 0, 0x130}, {9, 0, 0, -1},
        {5, door::RELIC, 0, 0x40}, {6, door::RELIC, 0, 0x40}, {7, door::RELIC, 0, 0x30}, {8, door::RELIC, 0, 0x40}, {9, door::RELIC, 0, -1},
        {5, door::RELIC, 1, 0x25}, {6, door::RELIC, 1, 0x30}, {7, door::RELIC, 1, 0x25}, {8, door::RELIC, 1, 0x30}, {9, door::RELIC, 1, -1},
        {7, door::PLATINUM, 0, 0x30}, {7, door::GEM, 0, 0x130}, {6, door::GEM, 1, 0x130},
    };
    open(5);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind << " teams " << c.teams);
        GameInfoState.LevelNumber = c.level;
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = c.teams;
        TA_InitLevel();
        if (c.time < 0) {
            EXPECT_EQ(PanelCtrl & PANEL_CLOCK, 0u) << "the clock is off";
        } else {
            EXPECT_NE(PanelCtrl & PANEL_CLOCK, 0u);
            EXPECT_EQ((int32_t)(Clock_Time >> 8), c.time);
            EXPECT_EQ(Clock_flags, 0x81C0 | 0x400);
        }
    }
    // A level outside the mode's with the relic challenge keeps the clock as it was set up.
    GameInfoState.LevelNumber = 3;
    GameInfoState.GameKind = door::RELIC;
    TA_InitLevel();
    EXPECT_EQ(Clock_Time, 0u);
    EXPECT_EQ(TankMapWidth, 9) << "and the arena falls back to SWAMP FOX's";
    GameInfoState.Teams = 0;
}

TEST_F(TankLevel, EachHeroStartsItsTank)
{
    // By behaviour character 1..8: speed, and whether a second weapon slot is free.
    const int32_t speeds[9] = {0, 28, 28, 24, 24, 26, 26, 24, 24};
    const struct Case {
        int16_t level;
        uint16_t kind;
        int32_t mines;
        int32_t speed_num, speed_den; // the boats are half as fast again
    } cases[] = {
        {5, 0, 3, 3, 2}, {5, 0x80, 0, 3, 2}, {6, 0, 3, 1, 1}, {7, 0, 3, 1, 1}, {8, 0x80, 3, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
        open(c.level, c.kind);
        const int32_t facings[4] = {2, 3, 0, 1};
        for (int h = 0; h < 4; h++) {
            SCOPED_TRACE(testing::Message() << "hero " << h);
            const TankPlayer &p = TA_players[h];
            const int32_t like = extra_call_like(h, Heroes[h].character);
            ASSERT_GE(like, 1);
            ASSERT_LE(like, 8);
            EXPECT_EQ(p.health, 99);
            EXPECT_EQ(Heroes[h].health, 99);
            EXPECT_EQ(p.facing, facings[h]);
            EXPECT_EQ(p.startFacing, facings[h]);
            EXPECT_EQ(p.mines, c.mines);
            EXPECT_EQ(p.speed, speeds[like] * c.speed_num / c.speed_den);
            EXPECT_EQ(p.aimAngle, -1);
            EXPECT_EQ(p.firing, -1);
            EXPECT_EQ(p.ammo, 999);
            EXPECT_EQ(p.weaponNas[1] == TANK_NO_SLOT, like <= 6) << "characters 7 and 8 keep two shots alive";
            EXPECT_EQ(p.weaponNas[2], TANK_NO_SLOT);
            EXPECT_EQ(Heroes[h].model_engine->first_sub->next != nullptr, true) << "the gun and hull";
            EXPECT_EQ(Heroes[h].model_engine->sub_count, 3);
            // The panel reads the weapon, its shots and the mines through these.
            EXPECT_EQ((void *)PanelWeapons[h][0], (void *)&p.weaponKind);
            EXPECT_EQ((void *)PanelWeapons[h][1], (void *)&p.ammo);
            EXPECT_EQ((void *)PanelWeapons[h][2], (void *)&p.mines);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(TankLevel, TheBasicWeaponFollowsTheCharacter)
{
    open(6);
    // Behaviour character -> kind, gun frame (away from the swamp).
    const struct Case {
        uint16_t character;
        int32_t kind, gun;
    } cases[] = {{1, 9, 8208}, {2, 9, 8208}, {3, 11, 8209}, {4, 11, 8209},
                 {5, 10, 8210}, {6, 10, 8210}, {7, 8, 8201}, {8, 8, 8201}};
    for (const Case &c : cases) {
        Heroes[0].character = c.character;
        ResetToBasicWeapon(0);
        EXPECT_EQ(TA_players[0].weaponKind, c.kind) << "character " << c.character;
        EXPECT_EQ(tank_sub(0, 1)->frame, c.gun) << "character " << c.character;
        EXPECT_EQ(TA_players[0].ammo, 999);
        EXPECT_EQ(TA_players[0].fireDelay, 30);
    }
}

TEST_F(TankLevel, TheGridAddressesCellsAndCodesTheirCentres)
{
    open(5); // nine columns
    const struct Case {
        int32_t x, z, index;
    } cases[] = {
        {0, 0, 0},     {511, 0, 0},      {512, 0, 1},        {0, 512, 9},
        {4351, 0, 8},  {4352, 0, -1 + 9}, {1300, 2000, 3 * 9 + 2}, {-1, 512, 8}, // column -1 of row 1
    };
    for (const Case &c : cases)
        EXPECT_EQ(tank_cell_index(c.x, c.z), c.index) << c.x << ", " << c.z;
    EXPECT_EQ(tank_cell_index(-1, 0), -1) << "before the first cell";

    SetTankMapCell(1300, 2000);
    EXPECT_EQ(TankGrid.move[29], code(2, 3));
    EXPECT_EQ(TankGrid.shot[29], code(2, 3));
    EXPECT_EQ(GetSandbagValueMiss(1300, 2000), code(2, 3));
    EXPECT_EQ((GetSandbagValueTank(1300, 2000) & 0xF0) * 16, 512 * 2 + 256) << "the centre x";
    EXPECT_EQ((GetSandbagValueTank(1300, 2000) & 0x0F) * 256, 512 * 3 + 256) << "the centre z";
    ClearTankMapCell(1300, 2000);
    EXPECT_EQ(TankGrid.move[29], 0);
    EXPECT_EQ(TankGrid.shot[29], 0);

    // Column 8 wraps: its code reads back as column 0.
    SetTankMapCell(8 * 512 + 100, 3 * 512 + 100);
    const int32_t b = GetSandbagValueTank(8 * 512 + 100, 3 * 512 + 100);
    EXPECT_EQ(b, (32 * 8 + 2 * 3 + 17) & 0xFF);
    EXPECT_EQ((b & 0xF0) * 16, 256);
    EXPECT_EQ((b & 0x0F) * 256, 3 * 512 + 256);
}

TEST_F(TankLevel, TheRegistriesTakeTheFirstFreeEntryAndIgnoreAFullOne)
{
    open(6);
    NasObject *objects[9];
    for (int i = 0; i < 9; i++) {
        objects[i] = CreateNAS(300 * i + 256, 0, 256, 0x0004, NAS_CREATE_DEFAULT);
        ASSERT_NE(objects[i], nullptr);
    }
    for (int i = 0; i < 9; i++)
        AddTankObject(objects[i]);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(TankObjects[i], objects[i]);
    EXPECT_EQ(FindTankObjectNear(8 * 300 + 256, 256, 10), nullptr) << "the ninth was not taken";
    RemoveTankObject(objects[2]);
    EXPECT_EQ(TankObjects[2], nullptr);
    AddTankObject(objects[8]);
    EXPECT_EQ(TankObjects[2], objects[8]) << "the first free entry";
    // Within |dx| <= r and |dz| <= r, first in index order.
    EXPECT_EQ(FindTankObjectNear(256 + 300 + 100, 356, 100), objects[1]);
    EXPECT_EQ(FindTankObjectNear(256 + 300 + 101, 256, 100), nullptr);
    EXPECT_EQ(FindTankObjectNear(256 + 150, 256, 150), objects[0]) << "both within: the lower index";
    ClearTankObjects();
    for (NasObject *o : TankObjects)
        EXPECT_EQ(o, nullptr);
}

} // namespace

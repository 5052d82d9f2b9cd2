// The first boss fight's state, in the overlay's section (the game puts it back to these first
// values whenever it loads the overlay for a level of this mode), and its fixed tables.
#include "game/core/ovlsection.h"
#include "render/engine.h"
#include "game/modes/firstboss/mokko.h"

// Holds the storage that the fight's floor, crates, boss, minions and computer heroes share, then
// the tables that steer them. Code of one part leaves results here for another to pick up on its
// own turn, such as the boss's hit flag or the crate a minion carries. The floor-wave rows look
// like tables but belong to the state, since a run changes them; the const tables sit outside the
// overlay's section.
OVL_MODE(mokko) OverlayPlaceholder MokkoPlaceholder = {"mokko"};
// Indexed by column, then row. The floor uses columns 0 to 6 and rows 1 to 7.
OVL_MODE(mokko) MokkoTile MokkoTiles[8][8];
// Null means no wave to the computer heroes; otherwise they step forward from it to the row that
// ends the pattern.
OVL_MODE(mokko) MokkoWaveRow *MokkoFloorWaveCur;
OVL_MODE(mokko) int16_t MokkoFloorState[MOKKO_BANDS];
OVL_MODE(mokko) uint16_t MokkoFloorDepth;
OVL_MODE(mokko) uint16_t MokkoWaveFlag;
OVL_MODE(mokko) MokkoColumn MokkoColumns[MOKKO_COLUMNS];
OVL_MODE(mokko) SubObject *MokkoFloorObj;
OVL_MODE(mokko) int16_t MokkoFloorSink;
OVL_MODE(mokko) EngineRecord MokkoSfxEngine;
OVL_MODE(mokko) int32_t MokkoFloorTimer;
OVL_MODE(mokko) int32_t MokkoDropPoints[MOKKO_DROP_POINTS][2];
OVL_MODE(mokko) uint16_t MokkoDropPos;
OVL_MODE(mokko) uint8_t MokkoCrateMix[MOKKO_CRATE_MIX];
OVL_MODE(mokko) uint16_t MokkoCrateMixPos;
OVL_MODE(mokko) int16_t MokkoCrateTimer;
OVL_MODE(mokko) uint16_t MokkoMaxCrates[2];
OVL_MODE(mokko) int16_t MokkoPickupActive;
OVL_MODE(mokko) int16_t MokkoPickupTimer;
OVL_MODE(mokko) uint16_t MokkoPickupDelay;
OVL_MODE(mokko) MokkoBossRecord MokkoBoss;
OVL_MODE(mokko) int16_t MokkoBossCount;
// At 0 a crate strikes the boss from 256 units further out; at 1, together with the state
// MOKKO_EXPOSED, the computer heroes aim at the boss.
OVL_MODE(mokko) int32_t MokkoBossFlag;
OVL_MODE(mokko) uint16_t MokkoBossRate;
OVL_MODE(mokko) uint16_t MokkoAttackPos;
OVL_MODE(mokko) uint16_t MokkoAttackWave;
OVL_MODE(mokko) int16_t MokkoAttackDelay;
// A crate's holder number is the slot's index plus 20, so 23 means slot 3.
OVL_MODE(mokko) MokkoMinionSlot MokkoMinionSlots[MOKKO_MINION_SLOTS];
OVL_MODE(mokko) int32_t MokkoBossLabel;
OVL_MODE(mokko) SfxInstance *MokkoStraySfx;

// The floor waves, as stored: start column, start row, period, delay, column step, row step,
// then the run's four words; a start row of 0 ends a pattern. The run writes into them, so they
// live in the overlay too.
#define ROW(c, r, p, d, dc, dr) {c, r, p, d, dc, dr, 0, 0, 0, 0}
#define END {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
OVL_MODE(mokko) MokkoWaveRow MokkoFloorWave0[] = {ROW(1, 7, 6, 8, 0, -1), ROW(3, 7, 6, 0, 0, -1),
                                                  ROW(5, 7, 6, 8, 0, -1), END};
OVL_MODE(mokko) MokkoWaveRow MokkoFloorWave1[] = {ROW(0, 7, 6, 6, 0, -1),  ROW(3, 7, 6, 10, 0, -1),
                                                  ROW(6, 7, 6, 6, 0, -1),  ROW(1, 7, 6, 44, 0, -1),
                                                  ROW(2, 7, 6, 38, 0, -1), ROW(4, 7, 6, 38, 0, -1),
                                                  ROW(5, 7, 6, 44, 0, -1), END};
// Columns 1, 3 and 5 appear twice, the second time with delays 80 higher (6 and 86, 0 and 80), so
// one column can have two rows in a pattern.
OVL_MODE(mokko) MokkoWaveRow MokkoFloorWave2[] = {
    ROW(1, 7, 6, 6, 0, -1),  ROW(3, 7, 6, 0, 0, -1),  ROW(5, 7, 6, 6, 0, -1),  ROW(0, 7, 6, 40, 0, -1),
    ROW(2, 7, 6, 34, 0, -1), ROW(4, 7, 6, 34, 0, -1), ROW(6, 7, 6, 40, 0, -1), ROW(1, 7, 6, 86, 0, -1),
    ROW(3, 7, 6, 80, 0, -1), ROW(5, 7, 6, 86, 0, -1), END};
// Diagonal runs: a start at column 0, row 4 steps through (1, 3), (2, 2) and (3, 1). The two
// longest diagonals have delay 0 and the outer ones follow.
OVL_MODE(mokko) MokkoWaveRow MokkoFloorWave3[] = {ROW(0, 2, 6, 12, 1, -1), ROW(0, 4, 6, 6, 1, -1),
                                                  ROW(0, 6, 6, 0, 1, -1),  ROW(1, 7, 6, 0, 1, -1),
                                                  ROW(3, 7, 6, 6, 1, -1),  ROW(5, 7, 6, 12, 1, -1), END};
#undef ROW
#undef END
MokkoWaveRow *const MokkoFloorWaves[4] = {MokkoFloorWave0, MokkoFloorWave1, MokkoFloorWave2, MokkoFloorWave3};

const uint16_t MokkoTileModels[MOKKO_TILE_FRAMES] = {
    0,    8198, 8199, 8200, 8201, 8202, 8197, 8197, 8197, 8197, 8196, 8196, 8196,
    8196, 8195, 8195, 8195, 8195, 8194, 8194, 8194, 8194, 8193, 8193, 8193, 8193 /* then 0 */};

const int16_t MokkoColumnHeights[MOKKO_COLUMN_LAYOUTS][24] = {
    {-21, -27, -38, 0, 0, 0, 0, 0, 0, 0, 0, -19, -26, -35},
    {-29, -41, -47, 0, 0, 0, 0, 0, 0, 0, 0, -24, -36, -58},
    {-36, -50, -61, 0, 0, 0, 0, 0, 0, 0, 0, -30, -52, -66},
    {-50, -62, -68, 0, 0, 0, 0, 0, 0, 0, 0, -52, -82, -112},
};

const int16_t MokkoPickupRates[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,
                                      1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};

// Flat at 240 up to entry 8, then 300 at entry 9 and 30 more per entry, reaching 900 at entry 29.
const uint16_t MokkoBossRates[32] = {240, 240, 240, 240, 240, 240, 240, 240, 240, 300, 330,
                                     360, 390, 420, 450, 480, 510, 540, 570, 600, 630, 660,
                                     690, 720, 750, 780, 810, 840, 870, 900, 900, 900};

// Read as pairs, numbered from 0. The second word of each pair that starts with 4 is itself a pair
// number: 1, 10 and 19 are the pairs (2, 0), (2, 1) and (2, 2). Adding or removing a pair shifts
// those numbers, and the 32 pairs fill the table exactly.
const uint16_t MokkoAttackPlan[MOKKO_PLAN_WORDS] = {
    1, 0, 2, 0, 3, 0, 5, 0, 6, 0, 8, 0, 7, 1, 8, 0, 9, 0, 4, 1,  // the first phase
    2, 1, 3, 1, 5, 0, 6, 2, 8, 0, 7, 3, 8, 0, 9, 0, 4, 10,       // the second
    2, 2, 3, 2, 5, 0, 6, 4, 8, 0, 7, 5, 8, 0, 7, 4, 8, 0, 9, 0, 4, 19, // the third
    2, 3, 10, 0,                                                  // the finishing column
};

const int16_t MokkoBossRandomAnims[8] = {14, 0, 14, 14, 0, 19, 0, 0};

const int16_t MokkoAiSkill[32] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
                                  16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
const int16_t MokkoAiSkillAlt[32] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
                                     16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};

// The pogo mode's own data: the globals of its overlay, which the game puts back to their first
// values whenever it loads the overlay for a level of this mode, and the mode's fixed tables.
// The placeholder keeps the section in being.
#include "game/core/ovlsection.h"
#include "game/modes/pogo/pogo.h"

// Gives storage to the state that the mode's code shares through pogo.h, and holds the constant
// tables it looks up by character, level or delay step. The variables marked OVL_MODE(pogo) change
// during play; the tables are const and stand outside that section. The delay tables are worked
// out at compile time by make_delays and spelled out entry by entry.
OVL_MODE(pogo) OverlayPlaceholder PogoPlaceholder = {"pogo"};

OVL_MODE(pogo) PogoTile PogoGrid[64];
OVL_MODE(pogo) PogoPlayer PogoPlay[4];
OVL_MODE(pogo) PogoAIPlayer PogoAIPlay[4];
OVL_MODE(pogo) int32_t PogoBounceCount[4];
// As a signed 16-bit value this is -1, so both spawn times start below zero.
OVL_MODE(pogo) int16_t pickup_spawn_time = (int16_t)0xFFFF;
OVL_MODE(pogo) int16_t powerup_spawn_time = (int16_t)0xFFFF;
OVL_MODE(pogo) int32_t number_of_pickups, number_of_powerups, MushroomCount;
OVL_MODE(pogo) NasObject *PogoJevNas;
OVL_MODE(pogo) NasObject *PogoPadlockNas;
OVL_MODE(pogo) SubObject *PogoKerbObj;
OVL_MODE(pogo) int32_t PogoLevelIndex = 16;
OVL_MODE(pogo) int32_t PogoAiQualityIndex = 16;
OVL_MODE(pogo) int32_t OskoSmokeFrame, VadrikSmokeFrame;
OVL_MODE(pogo) int32_t KerbStep, KerbDelay, KerbTimer, KerbPeriod, KerbCount, KerbMode, KerbClockSecond, KerbDir;
OVL_MODE(pogo) int32_t TileScan0[8], TileScan1[8], TileScan2[8], TileScan3[8];
OVL_MODE(pogo) int32_t PogoJetFrame[4];

// By character 1..8 (0 and the rest as character 1).
const int32_t PogoTilesLow[9] = {1, 1, 1, 3, 3, 3, 2, 1, 1};
// Low and high are not an ordered range: characters 3 and 4 have 3 in the low table and 1 here.
const int32_t PogoTilesHigh[9] = {7, 7, 7, 1, 1, 3, 3, 7, 2};
const int32_t PogoTilesMid[9] = {17, 17, 17, 17, 17, 17, 17, 17, 16};
const int32_t PogoHeroHeights[9] = {80, 80, 80, 112, 96, 112, 112, 112, 112};

// By level 10..13.
const int32_t PickupsWanted[4] = {2, 2, 2, 0};
const int32_t PickupsMax[4] = {2, 2, 2, 0};
const int32_t PowerupsWanted[4] = {2, 2, 1, 1};
// No entry is below the wanted number of its level: level 13 is row 3, with 1 wanted and at most
// 2.
const int32_t PowerupsMax[4] = {3, 3, 1, 2};

namespace {

struct DelayTables {
    int32_t object[40], lock[40];
};
constexpr DelayTables make_delays()
{
    DelayTables t{};
    for (int32_t i = 0; i < 40; i++) {
        // Falls by 3 a step from 96 to 0 at index 32; without the bound, index 33 would give -3.
        t.object[i] = i <= 32 ? 96 - 3 * i : 0;
        // Falls from 40 to 22 at index 18, goes on from 20 at 19 to 16 at 23, then stays at 15.
        t.lock[i] = i <= 18 ? 40 - i : i < 24 ? 20 - (i - 19) : 15;
    }
    return t;
}
constexpr DelayTables Delays = make_delays();

} // namespace

const int32_t PogoObjectTimes[40] = {
#define D(i) Delays.object[i]
    D(0),  D(1),  D(2),  D(3),  D(4),  D(5),  D(6),  D(7),  D(8),  D(9),  D(10), D(11), D(12), D(13),
    D(14), D(15), D(16), D(17), D(18), D(19), D(20), D(21), D(22), D(23), D(24), D(25), D(26), D(27),
    D(28), D(29), D(30), D(31), D(32), D(33), D(34), D(35), D(36), D(37), D(38), D(39)};
// Holds the same values as PogoObjectTimes, but as its own array, so either can change alone.
const int32_t PogoAiTimers[40] = {
    D(0),  D(1),  D(2),  D(3),  D(4),  D(5),  D(6),  D(7),  D(8),  D(9),  D(10), D(11), D(12), D(13),
    D(14), D(15), D(16), D(17), D(18), D(19), D(20), D(21), D(22), D(23), D(24), D(25), D(26), D(27),
    D(28), D(29), D(30), D(31), D(32), D(33), D(34), D(35), D(36), D(37), D(38), D(39)};
#undef D
const int32_t TileLockTimes[40] = {
#define L(i) Delays.lock[i]
    L(0),  L(1),  L(2),  L(3),  L(4),  L(5),  L(6),  L(7),  L(8),  L(9),  L(10), L(11), L(12), L(13),
    L(14), L(15), L(16), L(17), L(18), L(19), L(20), L(21), L(22), L(23), L(24), L(25), L(26), L(27),
    L(28), L(29), L(30), L(31), L(32), L(33), L(34), L(35), L(36), L(37), L(38), L(39)};
#undef L

// The tank mode's own data: the overlay's section (the game puts it back to its first values
// whenever it loads the overlay for a level of this mode; the placeholder keeps it in being),
// the arenas' maps and the mode's fixed tables.
#include "game/core/ovlsection.h"
#include "game/modes/tank/tank.h"

OVL_MODE(tank) OverlayPlaceholder TankPlaceholder = {"tank"};

namespace {

// A map of 80 bytes (the first 72 are the grid's) with the cells of the list blocked, each by
// its centre code, on an arena of `width` columns.
struct Map {
    uint8_t bytes[TANK_MAP_BYTES];
};
template <int N>
constexpr Map make_map(int32_t width, const int32_t (&cells)[N])
{
    Map m{};
    for (int32_t c : cells)
        m.bytes[c] = (uint8_t)((32 * (c % width) + 2 * (c / width) + 17) & 0xFF);
    return m;
}
constexpr Map empty_map()
{
    return Map{};
}

constexpr int32_t DesertCells[] = {9, 11, 12, 14, 25, 27, 28, 30, 33, 35, 36, 38, 49, 51, 52, 54};
constexpr int32_t DesertAltCells[] = {9, 11, 12, 14, 25, 30, 33, 38, 49, 51, 52, 54};
constexpr int32_t JungleCells[] = {27, 28, 35, 36};
constexpr int32_t MetalCells[] = {10, 12, 14, 16, 28, 30, 32, 34, 46, 48, 50, 52};

constexpr Map Desert = make_map(8, DesertCells), DesertAlt = make_map(8, DesertAltCells);
constexpr Map Jungle = make_map(8, JungleCells), Metal = make_map(9, MetalCells), Empty = empty_map();

} // namespace

#define TANK_MAP(name, map) \
    const uint8_t name[TANK_MAP_BYTES] = {MAP_BYTES(map)}

// The maps as tables of their own (the grid copies their first 72 bytes).
static constexpr uint8_t map_byte(const Map &m, int32_t i) { return m.bytes[i]; }
#define B8(m, i)                                                                                                  \
    map_byte(m, i), map_byte(m, i + 1), map_byte(m, i + 2), map_byte(m, i + 3), map_byte(m, i + 4),               \
        map_byte(m, i + 5), map_byte(m, i + 6), map_byte(m, i + 7)
#define MAP_BYTES(m) B8(m, 0), B8(m, 8), B8(m, 16), B8(m, 24), B8(m, 32), B8(m, 40), B8(m, 48), B8(m, 56), B8(m, 64), B8(m, 72)

TANK_MAP(TankSwampMap, Empty);
TANK_MAP(TankDesertMap, Desert);
TANK_MAP(TankDesertMapAlt, DesertAlt);
TANK_MAP(TankJungleMap, Jungle);
TANK_MAP(TankMetalMap, Metal);
TANK_MAP(TankBossMap, Empty);

#undef TANK_MAP
#undef MAP_BYTES
#undef B8

// Zuk's recoil: frames 16512 to 16541, then 0.
static constexpr struct ZukRecoil {
    int32_t w[31];
    constexpr ZukRecoil() : w{}
    {
        for (int32_t i = 0; i < 30; i++)
            w[i] = 16512 + i;
    }
} ZukFrames;
const int32_t TankZukRecoil[31] = {
#define Z5(i) ZukFrames.w[i], ZukFrames.w[i + 1], ZukFrames.w[i + 2], ZukFrames.w[i + 3], ZukFrames.w[i + 4]
    Z5(0), Z5(5), Z5(10), Z5(15), Z5(20), Z5(25), 0,
#undef Z5
};

const int32_t TankHeroSpeeds[8] = {28, 28, 24, 24, 26, 26, 24, 24};
const int16_t TankMineSfx[4] = {1260, 1261, 1262, 1263};
const int16_t TankForceFieldSfx[4] = {1296, 1297, 1298, 1299};
const int16_t TankTauntSfx[8] = {2, 52, 102, 152, 302, 352, 252, 202};
const int16_t TankRecoilSfx[8][4] = {{3, 4, 5, 6},         {53, 54, 55, 56},     {103, 104, 105, 106},
                                     {153, 154, 155, 156}, {303, 304, 305, 306}, {353, 354, 355, 356},
                                     {253, 254, 255, 256}, {203, 204, 205, 206}};
const int16_t TankHullSfx[4] = {1218, 1219, 1220, 1221};
const int16_t TankTurretSfx[4] = {1214, 1215, 1216, 1217};
const int16_t TankTurnSfx[4] = {1277, 1278, 1279, 1280};
const int16_t TankHoverSfx[4] = {1291, 1292, 1293, 1294};

// By (direction bits >> 4) - 2, the bits 0x10 up, 0x20 right, 0x40 down, 0x80 left: right,
// up+right, down, up+down, right+down, up+right+down, left, left+up, left+right, left+right+up,
// left+down.
const int32_t TankSteerAngles[11] = {1024, 512, 2048, 0, 1536, 0, 3072, 3584, 0, 0, 2560};

#define RUN12(a) a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, a + 7, a + 8, a + 9, a + 10, a + 11, 0
#define RUN6(a) a, a + 1, a + 2, a + 3, a + 4, a + 5, 0
const int32_t TankShellFireAnim[13] = {RUN12(16384)};
const int32_t TankLaserFireAnim[13] = {RUN12(17024)};
const int32_t TankSwirlyFireAnim[13] = {RUN12(16768)};
const int32_t TankFlubberFireAnim[13] = {RUN12(16640)};
const int32_t TankFlamerFireAnim[13] = {RUN12(16896)};
const int32_t TankSwampLaserFireAnim[13] = {RUN12(17024)};
const int32_t TankSwampSwirlyFireAnim[13] = {RUN12(17280)};
const int32_t TankSwampFlubberFireAnim[13] = {RUN12(16512)};
const int32_t TankSwampFlamerFireAnim[13] = {RUN12(16768)};
const int32_t TankSwampSwirlyTurret[7] = {RUN6(17152)};
const int32_t TankSwampLaserTurret[7] = {RUN6(16896)};
const int32_t TankSwampFlubberTurret[7] = {RUN6(16384)};
const int32_t TankSwampFlamerTurret[7] = {RUN6(16640)};
#undef RUN12
#undef RUN6
#define R8 8204, 8204, 8204, 8204, 8204, 8204, 8204, 8204
const int32_t TankRocketFireAnim[40] = {R8, R8, R8, R8, 8204, 8204, 8204, 8204, 8204, 8204, 8204, 0};
#undef R8
const int32_t TankRocketAngles[2] = {-260, 260};

// The first boss fight's test data (see testdata.h, "First boss fight arena"): which entry is
// its map scene, the markers and pieces of its arena, and its sounds, all by
// game/modes/firstboss/firstboss_premap.inc and the numbers the mode's code plays.
#include "game/modes/firstboss/firstboss_premap.inc"
#include "tools/testdata/testdata.h"

namespace {

// The heroes' starts on the near half, facing the far side; map point 2 the boss's place on the
// far row; 3 a corner out of the way (where a fourth hero, never played here, would stand).
constexpr TdMarker MokkoMarkers[] = {
    {-512, 0, -1024, 0, 0, 0, 0, 0, {2048, 0, 0}},
    {512, 0, -1024, 0, 1, 0, 0, 0, {2048, 0, 0}},
    {0, 0, TdMokkoBossZ, 0, 2, 0, 0, 0, {0, 0, 0}},
    {1536, 0, -1536, 0, 3, 0, 0, 0, {0, 0, 0}},
};

// The columns the layouts raise: 0 to 2 on the left of the floor, 11 to 13 on its right.
constexpr int32_t ColumnZ[3] = {-1024, 0, 1024};

// The mode's sounds: the stomp, the floor wave, the call, the minions' appearing, leaving and
// knocks, the column and the cover.
constexpr TdSfxSound MokkoSfx[] = {
    {501, TdWaveThud, 48, 120}, {502, TdWaveNoise, 55, 110}, {504, TdWaveChirp, 62, 110},
    {506, TdWaveBlip, 84, 100}, {507, TdWaveBlip, 79, 100},  {513, TdWaveThud, 67, 110},
    {514, TdWaveThud, 69, 110}, {515, TdWaveThud, 71, 110},  {516, TdWaveThud, 72, 110},
    {524, TdWaveThud, 45, 127}, {525, TdWaveNoise, 50, 90},
};

} // namespace

int32_t td_mokko_variant(int32_t entry)
{
    for (int32_t v = 0; v < MokkoVariantCount; v++)
        if (MokkoMapEntries[v] == entry)
            return v;
    return -1;
}

int32_t td_mokko_markers(TdMarker *out)
{
    int32_t n = 0;
    for (const TdMarker &m : MokkoMarkers)
        out[n++] = m;
    return n;
}

int32_t td_mokko_pieces(TdPiece *out)
{
    int32_t n = 0;
    // Tile (column c, row r) of the 7 x 7 floor: piece 10 (c + 1) + 7 - r at its centre, row 1
    // nearest the heroes; an edge piece under each.
    for (int32_t c = 0; c < 7; c++)
        for (int32_t r = 1; r <= 7; r++) {
            const int32_t x = 512 * c - 1536, z = 512 * (r - 1) - 1536;
            out[n++] = {0x1008000, x, 0, z, (uint16_t)(0x2000 | (10 * (c + 1) + 7 - r)), 0, 0};
            out[n++] = {0x1008000, x, 0, z, (uint16_t)(0x2000 | 5), 0, 0};
        }
    for (int32_t k = 0; k < 3; k++) {
        out[n++] = {0x1008000, -2240, 0, ColumnZ[k], (uint16_t)(0x2000 | (TdMokkoColumnFirst + k)), 0, 0};
        out[n++] = {0x1008000, 2240, 0, ColumnZ[k], (uint16_t)(0x2000 | (TdMokkoColumnFirst + 11 + k)), 0, 0};
    }
    out[n++] = {0x1008000, 0, 0, TdMokkoBossZ, (uint16_t)(0x2000 | TdMokkoCover), 0, 0};
    return n;
}

int32_t td_mokko_sfx(TdSfxSound *out)
{
    int32_t n = 0;
    for (const TdSfxSound &s : MokkoSfx)
        out[n++] = s;
    return n;
}

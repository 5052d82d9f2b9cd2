// The ring mode's test data (see testdata.h, "Ring mode arena"): which entries are its map
// scenes, the markers and pieces of its arena and the piece kinds of the sub-model records,
// all by game/modes/ring/ring_premap.inc; and the sounds of level 27's bank.
#include "game/modes/ring/ring_premap.inc"
#include "sound/music.h"
#include "tools/testdata/testdata.h"

namespace {

// The heroes' starts on the diagonals of the turning band.
constexpr TdMarker RingMarkers[] = {
    {-1200, 0, -1200, 0, 0, 0, 0, 0, {0, 0, 0}},
    {1200, 0, -1200, 0, 1, 0, 0, 0, {0, 0, 0}},
    {-1200, 0, 1200, 0, 2, 0, 0, 0, {0, 0, 0}},
    {1200, 0, 1200, 0, 3, 0, 0, 0, {0, 0, 0}},
};

// The piece kinds in record order from TdRingPieceFirst: the turning floor's two rings, the
// hub's two wheels, the tilted arch and the two spinning signs.
constexpr int16_t Kinds[TdRingPieceCount] = {10, 11, 20, 21, 22, 23, 24};

struct Place {
    int32_t kind, x, y, z;
};
constexpr Place Pieces[] = {
    {10, 0, 0, 0},        {11, 0, -4, 0},      {20, 0, -200, 0},    {21, 0, -400, 0},
    {22, 0, -900, -2900}, {23, -2900, -600, 0}, {24, 2900, -600, 0},
};

// The mode's sounds, by the numbers its code plays: the four bursts of each colour's balloon
// (1500..1515, each a held tone at TdRingPopKey), the arena's running hum (1516, the one
// looping wave, low and soft under the round), the special balloon's burst and its three
// effects (the claim 1518, its blink 1519, the reverse 1520, the others' bursts 1521), the
// magnet and the grip given (1522, 1523) and the knock-down sounds of heroes 1 to 3
// (1095..1097; hero 0's, 1094, is in the common bank).
struct RingSound {
    int32_t sound, wave, key, volume;
};
constexpr RingSound RingSounds[] = {
    {1500, TdWaveBeep, TdRingPopKey, 100}, {1501, TdWaveBeep, TdRingPopKey, 100}, {1502, TdWaveBeep, TdRingPopKey, 100},
    {1503, TdWaveBeep, TdRingPopKey, 100}, {1504, TdWaveBeep, TdRingPopKey, 100}, {1505, TdWaveBeep, TdRingPopKey, 100},
    {1506, TdWaveBeep, TdRingPopKey, 100}, {1507, TdWaveBeep, TdRingPopKey, 100}, {1508, TdWaveBeep, TdRingPopKey, 100},
    {1509, TdWaveBeep, TdRingPopKey, 100}, {1510, TdWaveBeep, TdRingPopKey, 100}, {1511, TdWaveBeep, TdRingPopKey, 100},
    {1512, TdWaveBeep, TdRingPopKey, 100}, {1513, TdWaveBeep, TdRingPopKey, 100}, {1514, TdWaveBeep, TdRingPopKey, 100},
    {1515, TdWaveBeep, TdRingPopKey, 100}, {1516, TdWaveBass, TdRingHumKey, 45},   {1517, TdWaveChirp, 86, 110},
    {1518, TdWaveChirp, 91, 110},          {1519, TdWaveBlip, 98, 90},               {1520, TdWaveChirp, 62, 110},
    {1521, TdWaveNoise, 60, 120},          {1522, TdWaveChirp, 74, 110},             {1523, TdWaveChirp, 70, 110},
    {1095, TdWaveBeep, TdHitKey, 120},     {1096, TdWaveBeep, TdHitKey, 120},        {1097, TdWaveBeep, TdHitKey, 120},
};

// The flat pieces are drawn behind what stands on them (a depth bias, as the hub's floor): the
// floor farthest, then the outer and the inner turning ring; one face of a ring spans most of
// the arena, and sorted by its middle it would hide the heroes beyond the centre.
constexpr int16_t FlatDepth = 2400;
int16_t depth_of(int32_t kind) { return kind == 10 ? FlatDepth + 100 : kind == 11 ? FlatDepth : 0; }

} // namespace

int td_ring_bank(int32_t row)
{
    constexpr int32_t RingLevel = 27;
    const MusicRow &m = MusicTable[RingLevel];
    return row == m.bank || row == m.bank_0x80;
}

int32_t td_ring_sounds(TdSfxSound *out, int32_t room)
{
    int32_t n = 0;
    for (const RingSound &r : RingSounds)
        if (n < room)
            out[n++] = {r.sound, r.wave, r.key, r.volume};
    return n;
}

int32_t td_ring_variant(int32_t entry)
{
    for (int32_t v = 0; v < SpinVariantCount; v++)
        if (SpinMapEntries[v] == entry)
            return v;
    return -1;
}

int32_t td_ring_markers(TdMarker *out)
{
    int32_t n = 0;
    for (const TdMarker &m : RingMarkers)
        out[n++] = m;
    return n;
}

int32_t td_ring_pieces(TdPiece *out)
{
    int32_t n = 0;
    out[n++] = {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | TdArenaFloor), 0, FlatDepth + 200};
    for (const Place &p : Pieces)
        for (int32_t k = 0; k < TdRingPieceCount; k++)
            if (Kinds[k] == p.kind)
                out[n++] = {0x1008000, p.x, p.y, p.z, (uint16_t)(0x2000 | (TdRingPieceFirst + k)), 0, depth_of(p.kind)};
    return n;
}

int32_t td_ring_piece_kind(int32_t record)
{
    const int32_t k = record - TdRingPieceFirst;
    return k >= 0 && k < TdRingPieceCount ? Kinds[k] : 0;
}

int32_t td_ring_prop_pair(int32_t frame)
{
    // Pairs: 0 red (hero 0), 1 blue (hero 1), 2 green (hero 2), 3 yellow (hero 3), 4 white and
    // violet (the special balloon, the prizes).
    switch (frame) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 1;
    case 4: return 0;
    case 0x10: case 0x11: case 0x12: case 0x13: return -1;
    default: return 4;
    }
}

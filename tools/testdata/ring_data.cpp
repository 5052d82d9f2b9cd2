// The ring mode's test data (see testdata.h, "Ring mode arena"): which entries are its map
// scenes, the markers and pieces of its arena and the piece kinds of the sub-model records,
// all by game/modes/ring/ring_premap.inc.
#include "game/modes/ring/ring_premap.inc"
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

} // namespace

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
    out[n++] = {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | TdArenaFloor), 0, 0};
    for (const Place &p : Pieces)
        for (int32_t k = 0; k < TdRingPieceCount; k++)
            if (Kinds[k] == p.kind)
                out[n++] = {0x1008000, p.x, p.y, p.z, (uint16_t)(0x2000 | (TdRingPieceFirst + k)), 0, 0};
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

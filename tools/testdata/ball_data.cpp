// The ball mode's test data (see testdata.h, "Ball mode arenas"): which entries are its
// arenas' map scenes, the markers and pieces of each arena, the piece kinds of the sub-model
// records, and the heroes' models of the mode, all by game/modes/ball/ball_premap.inc.
#include "game/modes/ball/ball_premap.inc"
#include "tools/testdata/testdata.h"

namespace {

struct BankRow {
    int32_t model, texture;
};
constexpr BankRow Bank[] = {
#include "game/load/model_bank.inc"
};
constexpr int32_t BankCount = (int32_t)(sizeof Bank / sizeof Bank[0]);

// The heroes' starts on their lines, facing the centre, and the posts (map points 4..7, in the
// posts' order: NE, SE, NW, SW).
constexpr TdMarker BallMarkers[] = {
    {0, 0, -2176, 0, 0, 0, 0, 0, {0, 0, 0}},       {0, 0, 2176, 0, 1, 0, 0, 0, {2048, 0, 0}},
    {2176, 0, 0, 0, 2, 0, 0, 0, {3072, 0, 0}},     {-2176, 0, 0, 0, 3, 0, 0, 0, {1024, 0, 0}},
    {2048, 0, 2048, 0, 4, 0, 0, 0, {0, 0, 0}},     {2048, 0, -2048, 0, 5, 0, 0, 0, {0, 0, 0}},
    {-2048, 0, 2048, 0, 6, 0, 0, 0, {0, 0, 0}},    {-2048, 0, -2048, 0, 7, 0, 0, 0, {0, 0, 0}},
};
constexpr TdMarker Seaweeds[] = {
    {-900, 0, 1400, 0, -1, 2, 0, 0, {0, 0, 0}},
    {1200, 0, -700, 0, -1, 2, 0, 1, {0, 0, 0}},
    {300, 0, 600, 0, -1, 2, 0, 4, {0, 0, 0}},
};

// The piece kinds in record order from TdBallPieceFirst.
constexpr int16_t Kinds[] = {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 50, 51, 52, 53, 60, 61, 62, 63,
                             80, 81, 82, 83, 90, 91, 92, 93, 1,  2,  100, 101};
constexpr int32_t KindCount = (int32_t)(sizeof Kinds / sizeof Kinds[0]);

uint16_t record_of(int32_t kind)
{
    for (int32_t k = 0; k < KindCount; k++)
        if (Kinds[k] == kind)
            return (uint16_t)(0x2000 | (TdBallPieceFirst + k));
    return 0x2000;
}

struct Place {
    int32_t kind, x, y, z;
};
// The posts (NE, SE, NW, SW) and their caps, the launchers (SW, SE, NW, NE), the goal doors
// and back doors behind each side's line (S, N, E, W).
constexpr Place SquarePieces[] = {
    {20, 2048, 0, 2048},   {21, 2048, 0, -2048},  {22, -2048, 0, 2048},  {23, -2048, 0, -2048},
    {30, 2048, -300, 2048}, {31, 2048, -300, -2048}, {32, -2048, -300, 2048}, {33, -2048, -300, -2048},
    {10, -2048, 0, -2048}, {11, 2048, 0, -2048},  {12, -2048, 0, 2048},  {13, 2048, 0, 2048},
    {50, 0, 0, -2700},     {51, 0, 0, 2700},      {52, 2700, 0, 0},      {53, -2700, 0, 0},
    {60, 0, -60, -2700},   {61, 0, -60, 2700},    {62, 2700, -60, 0},    {63, -2700, -60, 0},
    {90, 0, 0, -2400},     {91, 0, 0, 2400},      {92, 2400, 0, 0},      {93, -2400, 0, 0},
};
constexpr Place SkyPieces[] = {
    {80, 1500, 0, 1500}, {81, 1500, 0, -1500}, {82, -1500, 0, 1500}, {83, -1500, 0, -1500},
    {1, 0, 0, 800},      {2, 0, 0, -800},      {100, -3000, -1400, 3200}, {101, 2000, -1800, 3600},
};

} // namespace

int32_t td_ball_variant(int32_t entry)
{
    for (int32_t v = 0; v < ArkVariantCount; v++)
        if (ArkMapEntries[v] == entry)
            return v;
    return -1;
}

int32_t td_ball_markers(int32_t level, TdMarker *out)
{
    int32_t n = 0;
    for (const TdMarker &m : BallMarkers)
        out[n++] = m;
    if (level == 15)
        for (const TdMarker &m : Seaweeds)
            out[n++] = m;
    return n;
}

int32_t td_ball_pieces(int32_t level, TdPiece *out)
{
    int32_t n = 0;
    out[n++] = {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | TdArenaFloor), 0, 0};
    for (const Place &p : SquarePieces)
        out[n++] = {0x1008000, p.x, p.y, p.z, record_of(p.kind), 0, 0};
    if (level == 17)
        for (const Place &p : SkyPieces)
            out[n++] = {0x1008000, p.x, p.y, p.z, record_of(p.kind), 0, 0};
    return n;
}

int32_t td_ball_piece_kind(int32_t record)
{
    const int32_t k = record - TdBallPieceFirst;
    return k >= 0 && k < KindCount ? Kinds[k] : 0;
}

int td_ball_hero_character(int32_t row)
{
    for (int32_t c = 1; c <= 8; c++) {
        const int32_t e = ArkHeroModelEntries[c - 1];
        if (e > 0 && e < BankCount && Bank[e].model == row)
            return c;
    }
    return 0;
}

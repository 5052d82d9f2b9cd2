// The ball mode's test data (see testdata.h, "Ball mode arenas"): which entries are its
// arenas' map scenes, the markers and pieces of each arena, the piece kinds of the sub-model
// records, the heroes' models of the mode and the ball entry's animated glow texture, all by
// game/modes/ball/ball_premap.inc.
#include <cstring>

#include "game/modes/ball/ball_premap.inc"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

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

namespace {

// The glows' colours, one a frame of their texture's animation: yellow, orange, white, orange.
constexpr uint32_t GlowColours[TdBallGlowFrames] = {0x50F0FF, 0x2090FF, 0xF0FFFF, 0x2060F0};
constexpr int32_t GlowTexelBytes = 8; // 4 x 4 texels of 4 bits
constexpr int32_t GlowSpeed = 128;    // 256ths of a frame a step

uint16_t colour15(uint32_t c)
{
    const uint32_t r = (c & 0xFF) >> 3, g = (c >> 8 & 0xFF) >> 3, b = (c >> 16 & 0xFF) >> 3;
    return (uint16_t)(r | g << 5 | b << 10);
}

} // namespace

uint32_t td_ball_glow_colour(int32_t frame) { return GlowColours[frame & (TdBallGlowFrames - 1)]; }

int32_t td_ball_texture_write(uint8_t *buf, int32_t room, int32_t companion)
{
    // The header, the texture's record and texels, the palette, the animation table (its
    // lists' offsets, the one entry, the frames' slots) and the frames' texels.
    const int32_t record = 0x20, palette = record + 20 + GlowTexelBytes, table = palette + 4 + 32;
    const int32_t list = table + 8, entry = list + 4, slots = entry + 20, frames = slots + 4 * TdBallGlowFrames;
    const int32_t end = frames + GlowTexelBytes * TdBallGlowFrames;
    if (room < end)
        return 0;
    memset(buf, 0, (size_t)room);
    td_put16(buf, 8, 1);
    td_put16(buf, 10, 1);
    td_put32(buf, 0x0C, record - 0x0C);
    td_put32(buf, 0x10, palette - 0x10);
    td_put32(buf, 0x14, companion);
    td_put32(buf, 0x18, table);
    td_put16(buf, record, 1);
    td_put16(buf, record + 2, 4);
    td_put32(buf, record + 8, ArkModelSet * 1000);
    memset(buf + record + 20, 0x11, GlowTexelBytes);
    td_put16(buf, palette, 16);
    for (int32_t k = 0; k < TdBallGlowFrames; k++)
        td_put16(buf, palette + 4 + 2 * (k + 1), colour15(GlowColours[k]));
    td_put32(buf, table, list - table);
    td_put32(buf, table + 4, 0);
    td_put32(buf, list, 1);
    td_put32(buf, entry, slots - entry);
    td_put32(buf, entry + 4, 0);
    td_put32(buf, entry + 8, TdBallGlowFrames);
    td_put32(buf, entry + 12, GlowSpeed);
    td_put32(buf, entry + 16, 0);
    for (int32_t k = 0; k < TdBallGlowFrames; k++) {
        const int32_t texels = frames + GlowTexelBytes * k;
        td_put32(buf, slots + 4 * k, texels - (slots + 4 * k));
        memset(buf + texels, (k + 1) | (k + 1) << 4, GlowTexelBytes);
    }
    return end;
}

// The pogo mode's test data (see testdata.h, "Pogo mode arenas"): which entries are its arenas'
// map scenes, the tiles and the kerb piece they place, the heroes' start points, the heroes'
// pogo models, all by game/modes/pogo/pogo_premap.inc, the puffs' scripts of its effects entry
// the sounds of its levels' effect banks and the tiles' pictures in its arenas' texture files.
#include <cstring>

#include "game/modes/pogo/pogo_pictures.inc"
#include "game/modes/pogo/pogo_premap.inc"
#include "sound/music.h"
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

// The heroes start on the four tiles next to the corners' diagonals, facing in.
constexpr TdMarker PogoMarkers[] = {
    {-1280, 0, -1280, 0, 0, 0, 0, 0, {512, 0, 0}},
    {1280, 0, -1280, 0, 1, 0, 0, 0, {3584, 0, 0}},
    {-1280, 0, 1280, 0, 2, 0, 0, 0, {1536, 0, 0}},
    {1280, 0, 1280, 0, 3, 0, 0, 0, {2560, 0, 0}},
};

// The mode's sounds by the numbers its code plays.
struct PogoSound {
    int32_t sound, wave, key, volume;
};
constexpr PogoSound PogoSounds[] = {
    {1300, TdWaveChirp, 84, 110}, {1301, TdWaveChirp, 79, 110}, {1302, TdWaveBeep, 60, 90},
    {1303, TdWaveBeep, 62, 90},   {1304, TdWaveBeep, 64, 90},   {1305, TdWaveBeep, 65, 90},
    {1306, TdWaveBeep, 67, 90},   {1307, TdWaveBeep, 69, 90},   {1308, TdWaveBeep, 71, 90},
    {1309, TdWaveChirp, 88, 120}, {1310, TdWaveBlip, 76, 110},  {1311, TdWaveBlip, 74, 110},
    {1312, TdWaveNoise, 70, 110}, {1313, TdWaveNoise, 50, 120}, {1314, TdWaveNoise, 58, 110},
    {1320, TdWaveChirp, 72, 90},  {1321, TdWaveBeep, 96, 120},  {1330, TdWaveBeep, 81, 100},
    {1331, TdWaveThud, 55, 100},  {1332, TdWaveChirp, 67, 110}, {1340, TdWaveThud, 40, 110},
    {1341, TdWaveThud, 41, 110},  {1342, TdWaveThud, 43, 110},  {1343, TdWaveThud, 45, 110},
    {1344, TdWaveThud, 46, 110},  {1345, TdWaveThud, 48, 110},  {1346, TdWaveChirp, 52, 110},
    {1347, TdWaveChirp, 53, 110}, {1355, TdWaveNoise, 45, 110}, {1356, TdWaveBeep, 86, 100},
    {1357, TdWaveBeep, 83, 100},  {1358, TdWaveBlip, 48, 90},   {1359, TdWaveBlip, 49, 90},
    {1360, TdWaveBlip, 50, 90},   {1361, TdWaveBlip, 51, 90},   {1362, TdWaveChirp, 63, 110},
    {1370, TdWaveBlip, 72, 90},   {1371, TdWaveBlip, 74, 90},   {1372, TdWaveBlip, 76, 90},
    {1373, TdWaveBlip, 77, 90},   {1374, TdWaveThud, 57, 100},  {1375, TdWaveThud, 58, 100},
    {1376, TdWaveThud, 59, 100},  {1377, TdWaveThud, 60, 100},  {1378, TdWaveThud, 61, 100},
    {1379, TdWaveThud, 62, 100},  {1380, TdWaveThud, 63, 100},  {1381, TdWaveThud, 64, 100},
    {1055, TdWaveChirp, 70, 100}, {1056, TdWaveThud, 66, 100},  {1080, TdWaveBlip, 78, 110},
    {1084, TdWaveNoise, 60, 110}, {1018, TdWaveChirp, 82, 90},
};

// The puffs, scripts 0 to 8 of the effects entry, by the variants the mode asks for: 0 a burst
// (orange), 1 a claim (white), 2 the nitro's and the loser's (magenta), 3 a banker's (lime), 4
// the dust and rocket smoke (white), 5 (white), 6 the tail smoke (white), 7 the tazer ring and 8
// the beam's far end (cyan). Each shows a box of the entry's frames past those the mode's
// pictures use (0x202A to 0x202E: cyan, magenta, orange, lime, white), flattened to half its
// height, swelling from a quarter of its size to five eighths in 6 frames and shrinking to an
// eighth by the 12th: a low cloud that leaves the hero in it seen.
constexpr int32_t PuffEnd = 12;
constexpr uint16_t PuffFrames[TdPogoPuffs] = {0x202C, 0x202E, 0x202B, 0x202D, 0x202E, 0x202E, 0x202E, 0x202A, 0x202A};
constexpr TdKey puff_key(int32_t puff, int32_t start, int32_t length, int32_t scale)
{
    return {start, length, PuffFrames[puff], {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {scale, scale / 2, scale}, 4096};
}
constexpr TdKey puff_keys(int32_t puff, int32_t k)
{
    return k == 0 ? puff_key(puff, 0, 6, 1024) : k == 1 ? puff_key(puff, 6, 5, 2560) : puff_key(puff, PuffEnd - 1, 0, 512);
}
template <int32_t... P> struct PuffTable {
    static constexpr TdKey keys[sizeof...(P)][3] = {{puff_keys(P, 0), puff_keys(P, 1), puff_keys(P, 2)}...};
};
using Puffs = PuffTable<0, 1, 2, 3, 4, 5, 6, 7, 8>;
static_assert(sizeof Puffs::keys / sizeof Puffs::keys[0] == TdPogoPuffs, "a key list for every puff");

// The tiles' pictures: 8 x 8 4-bit texels (two 16-bit words a row) and a palette each.
constexpr int32_t PictureSide = 8, PictureTexels = PictureSide * PictureSide / 2, TexHeader = 20;
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

uint16_t colour15(uint32_t c)
{
    const uint32_t r = (c & 0xFF) >> 3, g = (c >> 8 & 0xFF) >> 3, b = (c >> 16 & 0xFF) >> 3;
    const uint16_t w = (uint16_t)(r | g << 5 | b << 10);
    return w ? w : 1; // 0 is the see-through colour
}

bool in(const uint16_t *list, int32_t n, uint16_t picture)
{
    for (int32_t i = 0; i < n; i++)
        if (list[i] == picture)
            return true;
    return false;
}

// Texel (x, y) of picture n: 2 its mark, 1 the ground.
int32_t picture_texel(int32_t n, int32_t x, int32_t y)
{
    if (x < 1 || y < 1 || x > 6 || y > 6)
        return 1;
    const int32_t cell = (y - 1) / 2 * 3 + (x - 1) / 2;
    return cell < 7 && (n >> cell & 1) ? 2 : 1;
}

} // namespace

uint32_t td_pogo_hero_colour(int32_t hero)
{
    static constexpr uint32_t Colours[4] = {rgb(230, 30, 30), rgb(40, 210, 60), rgb(160, 50, 220), rgb(30, 220, 230)};
    return Colours[hero & 3];
}

uint32_t td_pogo_picture_colour(int32_t level_index, int32_t n)
{
    const PogoPictureSet &p = PogoLevelPictures[level_index & 3];
    const uint16_t picture = (uint16_t)(0x3000 + n);
    for (int32_t h = 0; h < 4; h++)
        if (p.owners[h] == picture || p.owners_alt[h] == picture)
            return td_pogo_hero_colour(h);
    if (in(PogoTntPictures, 4, picture) || in(PogoTntPicturesAlt, 4, picture))
        return rgb(240, 140, 20);
    if (picture == PogoNitroPicture || picture == PogoNitroPictureAlt)
        return rgb(230, 40, 200);
    if (picture == PogoCrossPicture || picture == PogoCrossPictureAlt)
        return rgb(240, 230, 40);
    if (picture == PogoLockedPicture || picture == PogoLockedPictureAlt)
        return rgb(140, 140, 140);
    const int32_t arena = TdPogoArena + (level_index & 3);
    if (picture == p.unclaimed || picture == p.unclaimed_alt)
        return td_arena_texture_colour(arena, 0);
    if (n < 4)
        return td_arena_texture_colour(arena, n);
    return rgb(40, 56, 110);
}

int32_t td_pogo_texture_write(uint8_t *buf, int32_t room, int32_t level_index, int32_t entry, int32_t companion)
{
    constexpr int32_t Extra[2] = {256, 16}; // the arenas' other palettes
    const int32_t bytes = 0x20 + PogoPictureCount * (TexHeader + PictureTexels + 4 + 32) + (4 + 2 * Extra[0]) +
                          (4 + 2 * Extra[1]);
    if (room < bytes)
        return 0;
    memset(buf, 0, (size_t)room);
    td_put16(buf, 8, PogoPictureCount);
    td_put16(buf, 10, PogoPictureCount + 2);
    td_put32(buf, 0x0C, 0x20 - 0x0C);
    td_put32(buf, 0x14, companion);
    int32_t at = 0x20;
    for (int32_t n = 0; n < PogoPictureCount; n++) {
        td_put16(buf, at, PictureSide / 4);
        td_put16(buf, at + 2, PictureSide);
        td_put32(buf, at + 8, entry * 1000 + n);
        td_put16(buf, at + 0x0C, n << 1); // 4-bit, its own palette
        for (int32_t y = 0; y < PictureSide; y++)
            for (int32_t x = 0; x < PictureSide; x += 2)
                buf[at + TexHeader + y * PictureSide / 2 + x / 2] =
                    (uint8_t)(picture_texel(n, x, y) | picture_texel(n, x + 1, y) << 4);
        at += TexHeader + PictureTexels;
    }
    td_put32(buf, 0x10, at - 0x10);
    for (int32_t n = 0; n < PogoPictureCount; n++) {
        const uint32_t ground = td_pogo_picture_colour(level_index, n);
        const uint32_t light = (ground & 0xFF) + (ground >> 8 & 0xFF) + (ground >> 16 & 0xFF);
        td_put16(buf, at, 16);
        for (int32_t k = 0; k < 16; k++)
            td_put16(buf, at + 4 + 2 * k, k == 1 ? colour15(ground) : k == 2 ? colour15(light > 360 ? rgb(16, 16, 24) : rgb(248, 248, 248)) : 0x4210);
        at += 4 + 32;
    }
    for (int32_t c = 0; c < 2; c++) {
        td_put16(buf, at, Extra[c]);
        for (int32_t k = 0; k < Extra[c]; k++)
            td_put16(buf, at + 4 + 2 * k, 0x4210);
        at += 4 + 2 * Extra[c];
    }
    return at;
}

int32_t td_pogo_puff_scripts(TdTrack *tracks, TdScript *scripts)
{
    for (int32_t s = 0; s < TdPogoPuffs; s++) {
        tracks[s] = {};
        tracks[s].type = 0;
        tracks[s].last = PuffEnd - 1;
        tracks[s].end = PuffEnd;
        tracks[s].keys = Puffs::keys[s];
        tracks[s].key_count = 3;
        scripts[s] = {0, PuffEnd, 0, &tracks[s], 1};
    }
    return TdPogoPuffs;
}

int32_t td_pogo_variant(int32_t entry)
{
    for (int32_t v = 0; v < PogoVariantCount; v++)
        if (PogoMapEntries[v] == entry)
            return v;
    return -1;
}

int32_t td_pogo_markers(TdMarker *out)
{
    int32_t n = 0;
    for (const TdMarker &m : PogoMarkers)
        out[n++] = m;
    return n;
}

int32_t td_pogo_pieces(int32_t arena, TdPiece *out)
{
    int32_t n = 0;
    for (int32_t i = 0; i < 8; i++)
        for (int32_t j = 0; j < 8; j++)
            out[n++] = {0x1008000, 512 * i - 1792, 0, 512 * j - 1792, (uint16_t)(0x2000 | td_pogo_tile_record(i, j)), 0, 0};
    if (arena == TdPogoArena + 1) // level 11's kerb ring, at its step 0
        out[n++] = {0x1008000, 0, 0, 0, (uint16_t)(0x5000 | TdPogoKerbEntity), 0, 0};
    return n;
}

int32_t td_pogo_tile_record(int32_t i, int32_t j) { return TdPogoTileRecord + 8 * i + j; }

int32_t td_pogo_record_word(int32_t arena, int32_t record)
{
    if (!(arena >= TdPogoArena && arena < TdPogoArena + 4))
        return -1;
    if (record >= TdPogoTileRecord && record < TdPogoTileRecord + 64) {
        const int32_t i = (record - TdPogoTileRecord) / 8, j = (record - TdPogoTileRecord) % 8;
        return 10 * (i + 1) + 7 - j;
    }
    return arena == TdPogoArena + 1 && record == TdPogoKerbEntity ? PogoKerbPiece : -1;
}

int td_pogo_entity(int32_t arena, int32_t record)
{
    return arena == TdPogoArena + 1 && (record == TdPogoKerbEntity || record == TdPogoKerbEntityAlt);
}

namespace {

// The ring's pictures: stone i lies outside the edge tile it touches, a flat slab 24 clear of
// the floor and 264 deep, in the picture of its arc's owner (texture n is picture 0x3000 + n).
constexpr int16_t TwoSided = 2;
constexpr int32_t Stones = 32, StoneGap = 24, StoneDepth = 288, StoneLift = -4;
struct RingPart {
    ShortVector verts[4 * Stones];
    TdStrip strips[Stones];
    uint16_t colours[2 * Stones];
    uint16_t textures[2 * Stones];
};
RingPart RingParts[32];

void stone_corners(int32_t stone, int16_t *x0, int16_t *z0, int16_t *x1, int16_t *z1)
{
    const int32_t k = stone % 8, lo = 512 * k - 2048 + StoneGap, hi = 512 * k - 1536 - StoneGap;
    const int32_t in = 2048 + StoneGap, out = 2048 + StoneDepth;
    switch (stone / 8) {
    case 0: // west of column 0, rows 0 to 7
        *x0 = (int16_t)-out, *x1 = (int16_t)-in, *z0 = (int16_t)lo, *z1 = (int16_t)hi;
        return;
    case 1: // north of row 7, columns 0 to 7
        *x0 = (int16_t)lo, *x1 = (int16_t)hi, *z0 = (int16_t)in, *z1 = (int16_t)out;
        return;
    case 2: // east of column 7, rows 7 down to 0
        *x0 = (int16_t)in, *x1 = (int16_t)out, *z0 = (int16_t)(-hi), *z1 = (int16_t)(-lo);
        return;
    default: // south of row 0, columns 7 down to 0
        *x0 = (int16_t)(-hi), *x1 = (int16_t)(-lo), *z0 = (int16_t)-out, *z1 = (int16_t)-in;
        return;
    }
}

TdDrawPart ring_part(RingPart *r, int32_t step)
{
    for (int32_t i = 0; i < Stones; i++) {
        int16_t x0, z0, x1, z1;
        stone_corners(i, &x0, &z0, &x1, &z1);
        r->verts[4 * i] = {x0, StoneLift, z0, TwoSided};
        r->verts[4 * i + 1] = {x1, StoneLift, z0, TwoSided};
        r->verts[4 * i + 2] = {x0, StoneLift, z1, TwoSided};
        r->verts[4 * i + 3] = {x1, StoneLift, z1, TwoSided};
        r->strips[i] = {0, 2};
        const int32_t owner = (((i + 4 - step) % 32 + 32) % 32) / 8;
        r->colours[2 * i] = r->colours[2 * i + 1] = 0;
        r->textures[2 * i] = r->textures[2 * i + 1] = (uint16_t)(PogoLevelPictures[1].owners[owner] - 0x3000);
    }
    constexpr int16_t Out = 2048 + StoneDepth;
    return {2 * Stones, r->strips, Stones, r->verts, 4 * Stones, {-Out, StoneLift, -Out, Out, StoneLift, Out, 0, StoneLift, 0, (int16_t)(Out * 3 / 2)}, r->colours, r->textures};
}

} // namespace

void td_pogo_ring_parts(int32_t arena, TdDrawPart *parts)
{
    if (arena != TdPogoArena + 1)
        return;
    for (int32_t s = 0; s < 32; s++)
        parts[td_pogo_ring_record(s) - 1] = ring_part(&RingParts[s], s);
    parts[TdPogoKerbEntityAlt - 1] = parts[TdPogoKerbEntity - 1];
}

int32_t td_pogo_ring_record(int32_t step) { return step == 0 ? TdPogoKerbEntity : 11 + step; }

int td_pogo_hero_character(int32_t row)
{
    for (int32_t c = 1; c <= 8; c++) {
        const int32_t e = PogoHeroModelEntries[c - 1];
        if (e > 0 && e < BankCount && Bank[e].model == row)
            return c;
    }
    return 0;
}

int td_pogo_bank(int32_t row)
{
    for (int32_t level = 10; level <= 13; level++)
        if (row == MusicTable[level].bank || row == MusicTable[level].bank_0x80)
            return 1;
    return 0;
}

int32_t td_pogo_sounds(TdSfxSound *out, int32_t room)
{
    int32_t n = 0;
    for (const PogoSound &s : PogoSounds)
        if (n < room)
            out[n++] = {s.sound, s.wave, s.key, s.volume};
    return n;
}

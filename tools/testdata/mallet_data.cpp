// The mallet mode's test data (see testdata.h, "Mallet mode arena"): which entries are its
// arena's map scenes, the markers of the arena, the heroes' models of the mode, all by
// game/modes/mallet/mallet_premap.inc, the sounds of its level's effect bank, and the flag
// that the map entries' first mesh animation draws.
#include <cstring>

#include "game/modes/mallet/mallet_premap.inc"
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

// The heroes' four start points on the diagonals, facing the centre, inside the arena's disc
// (radius 2432); the four flags (trigger index 3) on the diagonals outside it.
constexpr TdMarker MalletMarkers[] = {
    {-900, 0, -900, 0, 0, 0, 0, 0, {512, 0, 0}},
    {900, 0, -900, 0, 1, 0, 0, 0, {3584, 0, 0}},
    {-900, 0, 900, 0, 2, 0, 0, 0, {1536, 0, 0}},
    {900, 0, 900, 0, 3, 0, 0, 0, {2560, 0, 0}},
    {-1800, 0, -1800, 0, -1, 3, 0, 0, {0, 0, 0}},
    {1800, 0, -1800, 0, -1, 3, 0, 0, {0, 0, 0}},
    {-1800, 0, 1800, 0, -1, 3, 0, 0, {0, 0, 0}},
    {1800, 0, 1800, 0, -1, 3, 0, 0, {0, 0, 0}},
};

// The mode's sounds, by the numbers its code plays: per player 0..3 the swing's hit, the
// backswing, a stool scored, the whoosh and the shockwave; a stool rising (a special one
// higher), a special scored, the power-up shockwave and its pick-up, the stools' bursts, and
// the one crate smash the common bank lacks.
struct MalletSound {
    int32_t sound, wave, key, volume;
};
constexpr MalletSound MalletSounds[] = {
    {1808, TdWaveThud, 60, 120}, {1809, TdWaveThud, 62, 120}, {1810, TdWaveThud, 64, 120},
    {1811, TdWaveThud, 65, 120}, {1817, TdWaveChirp, 55, 90},  {1818, TdWaveChirp, 57, 90},
    {1819, TdWaveChirp, 59, 90}, {1820, TdWaveChirp, 60, 90},  {1821, TdWaveBlip, 84, 110},
    {1822, TdWaveBlip, 86, 110}, {1823, TdWaveBlip, 88, 110},  {1824, TdWaveBlip, 89, 110},
    {1825, TdWaveNoise, 79, 80}, {1826, TdWaveNoise, 81, 80},  {1827, TdWaveNoise, 83, 80},
    {1828, TdWaveNoise, 84, 80}, {1834, TdWaveChirp, 91, 110}, {1835, TdWaveBeep, 96, 110},
    {1837, TdWaveNoise, 48, 127}, {1838, TdWaveChirp, 77, 110}, {1839, TdWaveNoise, 50, 120},
    {1840, TdWaveNoise, 52, 120}, {1841, TdWaveNoise, 53, 120}, {1842, TdWaveNoise, 55, 120},
    {1843, TdWaveNoise, 62, 120}, {1844, TdWaveNoise, 64, 120}, {1845, TdWaveNoise, 65, 120},
    {1846, TdWaveNoise, 67, 120}, {1320, TdWaveChirp, 72, 90},  {1014, TdWaveThud, 78, 110},
};

// The flag: a pole 600 high and a cloth from its top, untextured and two-sided. Corners 0 to 3
// the pole's foot, 4 to 7 its top, 8 and 9 the cloth at the pole, 10 and 11 its free edge,
// which waves back and forth through four poses.
constexpr int16_t TwoSided = 2, PoleHalf = 14, PoleTop = 600, ClothTop = 600, ClothBottom = 380, ClothLength = 320;
constexpr int32_t FlagCorners = 12, FlagVerts = 14, FlagFaces = 10, FlagPoses = 4;
constexpr TdStrip FlagStrips[2] = {{1, 8}, {1, 2}};
constexpr uint8_t FlagStripCorners[FlagVerts] = {0, 4, 1, 5, 2, 6, 3, 7, 0, 4, 8, 9, 10, 11};
// The pole in colour group 1, the cloth in group 2 (the map's own parts use group 0).
constexpr uint16_t FlagFaceColours[FlagFaces] = {3, 3, 3, 3, 3, 3, 3, 3, 6, 6};
constexpr int16_t Wave[FlagPoses] = {0, 90, 0, -90};

ShortVector flag_corner(int32_t pose, int32_t k)
{
    if (k < 8) {
        const int32_t c = k & 3;
        const int16_t x = c == 0 || c == 3 ? (int16_t)-PoleHalf : PoleHalf, z = c < 2 ? (int16_t)-PoleHalf : PoleHalf;
        return {x, (int16_t)(k & 4 ? -PoleTop : 0), z, 0};
    }
    const int free_edge = k >= 10, low = k & 1;
    const int16_t y = (int16_t)-(low ? ClothBottom : ClothTop);
    if (!free_edge)
        return {PoleHalf, y, 0, 0};
    return {(int16_t)(PoleHalf + ClothLength - (Wave[pose] < 0 ? -Wave[pose] : Wave[pose]) / 3), y, Wave[pose], 0};
}

constexpr int32_t FlagRowBytes = 24, FlagRecord = 52;

int32_t flag_part(uint8_t *buf, int32_t rec)
{
    ShortVector verts[FlagVerts];
    for (int32_t v = 0; v < FlagVerts; v++) {
        verts[v] = flag_corner(0, FlagStripCorners[v]);
        verts[v].pad = TwoSided;
    }
    TdDrawPart part = {FlagFaces, FlagStrips, 2, verts, FlagVerts, {}, FlagFaceColours};
    const int16_t box[10] = {(int16_t)-PoleHalf, (int16_t)-PoleTop, -100, (int16_t)(PoleHalf + ClothLength), 0, 100,
                             160, (int16_t)(-PoleTop / 2), 0, 400};
    for (int32_t i = 0; i < 10; i++)
        part.box[i] = box[i];
    std::memset(buf + rec, 0, FlagRecord);
    return td_draw_part_write(buf, rec, rec + FlagRecord, part);
}

} // namespace

uint32_t td_mallet_flag_colour(int32_t group)
{
    constexpr uint32_t Pole = 0x203050, Cloth = 0x2020E0; // dark brown, red (red in the low byte)
    return group == 1 ? Pole : group == 2 ? Cloth : 0;
}

int32_t td_mallet_flag_resident_bytes()
{
    static uint8_t scratch[4096];
    return ((flag_part(scratch, 64 + FlagRowBytes) + 3) & ~3) - 64;
}

int32_t td_mallet_flag_write(uint8_t *buf, int32_t at, int32_t chunk)
{
    // The row table (one row) and the part it leads to.
    const int32_t row = at, rec = at + FlagRowBytes;
    flag_part(buf, rec);
    td_put32(buf, 64, 1);
    td_rel(buf, 68, row);
    // The chunk: the frame records, one empty point list, the poses' corners and their
    // reference lists; each pose shows for three frames.
    const int32_t points = chunk + 4 + 16 * TdMalletFlagFrames;
    td_put32(buf, points, 0);
    const TdMeshAnim flag = {.frames = TdMalletFlagFrames,
                             .poses = FlagPoses,
                             .corners = FlagCorners,
                             .verts = FlagVerts,
                             .corner = [](const void *, int32_t pose, int32_t k) { return flag_corner(pose, k); },
                             .strip_corners = FlagStripCorners,
                             .pose = [](const void *, int32_t f) { return (f / 3) % FlagPoses; },
                             .points = points};
    return td_mesh_anim_write(buf, row, rec, chunk, points + 4, flag);
}

int td_mallet_bank(int32_t row)
{
    constexpr int32_t MalletLevel = 29;
    const MusicRow &m = MusicTable[MalletLevel];
    return row == m.bank || row == m.bank_0x80;
}

int32_t td_mallet_sounds(TdSfxSound *out, int32_t room)
{
    int32_t n = 0;
    for (const MalletSound &m : MalletSounds)
        if (n < room)
            out[n++] = {m.sound, m.wave, m.key, m.volume};
    return n;
}

int32_t td_mallet_variant(int32_t entry)
{
    for (int32_t v = 0; v < BonkVariantCount; v++)
        if (BonkMapEntries[v] == entry)
            return v;
    return -1;
}

int32_t td_mallet_markers(TdMarker *out)
{
    int32_t n = 0;
    for (const TdMarker &m : MalletMarkers)
        out[n++] = m;
    return n;
}

int td_mallet_hero_character(int32_t row)
{
    for (int32_t c = 1; c <= 8; c++) {
        const int32_t e = BonkHeroModelEntries[c - 1];
        if (e > 0 && e < BankCount && Bank[e].model == row)
            return c;
    }
    return 0;
}

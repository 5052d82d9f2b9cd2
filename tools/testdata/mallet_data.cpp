// The mallet mode's test data (see testdata.h, "Mallet mode arena"): which entries are its
// arena's map scenes, the markers of the arena, the heroes' models of the mode, all by
// game/modes/mallet/mallet_premap.inc, and the sounds of its level's effect bank.
#include "game/modes/mallet/mallet_premap.inc"
#include "sound/music.h"
#include "tools/testdata/testdata.h"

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

} // namespace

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

// The mallet mode's test data (see testdata.h, "Mallet mode arena"): which entries are its
// arena's map scenes, the markers of the arena, and the heroes' models of the mode, all by
// game/modes/mallet/mallet_premap.inc.
#include "game/modes/mallet/mallet_premap.inc"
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

} // namespace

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

// The keg mode's test data (see testdata.h, "Keg mode arena"): which entries are its arena's
// map scenes, the markers of the arena, the shapes of its props' frames, and the heroes' models
// of the mode, all by game/modes/keg/keg_premap.inc.
#include "game/modes/keg/keg_premap.inc"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

// The heroes' four start points on the diagonals, facing the centre, inside the arena's disc
// (radius 2360) and off the barrels' grid of points.
constexpr TdMarker KegMarkers[] = {
    {-1100, 0, -1100, 0, 0, 0, 0, 0, {512, 0, 0}},
    {1100, 0, -1100, 0, 1, 0, 0, 0, {3584, 0, 0}},
    {-1100, 0, 1100, 0, 2, 0, 0, 0, {1536, 0, 0}},
    {1100, 0, 1100, 0, 3, 0, 0, 0, {2560, 0, 0}},
};

} // namespace

int32_t td_keg_variant(int32_t entry)
{
    for (int32_t v = 0; v < ChaseVariantCount; v++)
        if (ChaseMapEntries[v] == entry)
            return v;
    return -1;
}

int32_t td_keg_markers(TdMarker *out)
{
    int32_t n = 0;
    for (const TdMarker &m : KegMarkers)
        out[n++] = m;
    return n;
}

int td_keg_hero_character(int32_t row)
{
    for (int32_t c = 1; c <= 8; c++) {
        const int32_t e = ChaseHeroModelEntries[c - 1];
        if (e > 0 && e < TdModelBankCount && TdModelBank[e].model == row)
            return c;
    }
    return 0;
}

int td_keg_prop_entry(int32_t entry) { return entry == ChasePropEntry; }

TdKegShape td_keg_frame_shape(int32_t frame)
{
    switch (frame) {
    case ChaseBarrelFrame & 0xFFF:
        return {96, 220, 0};
    case ChaseCoalFrame & 0xFFF:
    case ChaseCoalFallFrame & 0xFFF:
        return {40, 28, 1};
    case ChaseFlameFrame & 0xFFF:
        return {64, 160, 2};
    case ChaseBigBarrelFrame & 0xFFF:
        return {110, 260, 3};
    case ChaseGoodBarrelFrame & 0xFFF:
        return {100, 240, 4};
    // The puffs' clouds (the prop entry's scripts 0 to 3 show frames 0x2029 to 0x202C): a blast
    // orange, smoke black, dust brown, a detonation gold.
    case 0x29:
        return {150, 200, 2};
    case 0x2A:
        return {150, 200, 1};
    case 0x2B:
        return {150, 200, 0};
    case 0x2C:
        return {150, 200, 3};
    default:
        return {96, 220, 0};
    }
}

// --- The egg ---------------------------------------------------------------------------------

namespace {

// The egg's rows of the map entries' model: 0 circling (frames 0x4000 to ChaseEggCircleLast),
// 1 pouncing and arriving (0x4080 to ChaseEggArriveLast); each a hero figure's part in the
// egg's colours, hopping as it circles and up in the air as it pounces.
constexpr int32_t EggRows = 2, EggRowBytes = 24;
constexpr int32_t EggFrames[EggRows] = {((ChaseEggCircleLast & 0x7F) + 2) & ~1, ((ChaseEggArriveLast & 0x7F) + 2) & ~1};
constexpr int32_t EggPoseAnims[EggRows] = {1, 3}; // the figure's run (hops) and jump (up)
constexpr int32_t EggColourBase = 3 * TdKegEggGroup;

} // namespace

uint32_t td_keg_egg_colour(int32_t row)
{
    // A white shell, a cream top half and brown speckles on its crown (red low).
    constexpr uint32_t Rows[3] = {0xF0F0F0, 0xB0E0F0, 0x205080};
    return row >= 0 && row < TdFigureColourRows ? Rows[row / 3] : 0;
}

int32_t td_keg_egg_resident_bytes()
{
    static uint8_t scratch[4096];
    return td_figure_part_write(scratch, 64 + EggRowBytes * EggRows, EggColourBase) - 64;
}

int32_t td_keg_egg_write(uint8_t *buf, int32_t at, int32_t chunk)
{
    const int32_t rows = at, rec = at + EggRowBytes * EggRows;
    td_figure_part_write(buf, rec, EggColourBase);
    td_put32(buf, 64, EggRows);
    td_rel(buf, 68, rows);
    int32_t end = chunk;
    for (int32_t r = 0; r < EggRows; r++) {
        // The chunk: the frame records, one empty point list, the figure's poses and their
        // reference lists.
        const int32_t c = (end + 2047) & ~2047, points = c + 4 + 16 * EggFrames[r];
        td_put32(buf, points, 0);
        const TdMeshAnim egg = {.frames = EggFrames[r],
                                .write_poses = [](uint8_t *b, int32_t chunk, int32_t from, const void *anim, int32_t *refs) {
                                    return td_figure_chunk_write(b, chunk, from, *(const int32_t *)anim, refs);
                                },
                                .pose = [](const void *anim, int32_t f) { return td_figure_pose(*(const int32_t *)anim, f); },
                                .ctx = &EggPoseAnims[r],
                                .points = points};
        end = td_mesh_anim_write(buf, rows + EggRowBytes * r, rec, c, points + 4, egg);
    }
    return end;
}

// The tank mode's test data (see testdata.h, "Tank mode arenas"): which entries are its arenas'
// map scenes, the markers and pieces of each arena (the floor placed over the grid, a wall block
// on every blocked cell of the move map), which entries are its props and hero models, and the
// mode's sounds, all by game/modes/tank/tank_premap.inc and the arenas' maps.
#include "game/modes/tank/tank.h"
#include "game/modes/tank/tank_premap.inc"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

// The heroes' starts on free cell centres of every arena: hero 0 near -z (it faces +z), 1 near
// -x, 2 near +z (METAL FOX has seven rows), 3 near +x.
constexpr TdMarker tank_start(int32_t n, int32_t x, int32_t z) { return {x, 0, z, 0, n, 0, 0, 0, {0, 0, 0}}; }

// Each arena's grid: columns, rows, its move map.
struct Arena {
    int32_t columns, rows;
    const uint8_t *move;
};

Arena arena_of(int32_t arena)
{
    switch (arena - TdTankArena) {
    case 1:
        return {8, 8, TankDesertMap};
    case 2:
        return {8, 8, TankJungleMap};
    case 3:
        return {9, 7, TankMetalMap};
    case 4:
        return {9, 8, TankBossMap};
    default:
        return {9, 8, TankSwampMap};
    }
}

} // namespace

int32_t td_tank_variant(int32_t entry)
{
    for (int32_t v = 0; v < TankVariantCount; v++)
        if (TankMapEntries[v] == entry)
            return v;
    return -1;
}

// Variants 0..4 are levels 5..9, 5..8 the crystal versions of levels 5..8 (the same arenas).
int32_t td_tank_arena_of_variant(int32_t v) { return TdTankArena + (v < 5 ? v : v - 5); }

int td_tank_arena(int32_t arena) { return arena >= TdTankArena && arena < TdTankArena + TdTankArenas; }

int32_t td_tank_markers(int32_t arena, TdMarker *out)
{
    const Arena a = arena_of(arena);
    const int32_t last_z = (a.rows - 1) * 512 + 256;
    out[0] = tank_start(0, 1280, 256);
    out[1] = tank_start(1, 256, 2304);
    out[2] = tank_start(2, 2816, last_z);
    out[3] = tank_start(3, 3840, 1280);
    return 4;
}

int32_t td_tank_pieces(int32_t arena, TdPiece *out)
{
    const Arena a = arena_of(arena);
    int32_t n = 0;
    out[n++] = {0x1008000, a.columns * 256, 0, a.rows * 256, (uint16_t)(0x2000 | TdArenaFloor), 0, 0};
    for (int32_t i = 0; i < TANK_MAP_CELLS && n < TdArenaMaxPieces; i++)
        if (a.move[i] && i / a.columns < a.rows)
            out[n++] = {0x1008000, 512 * (i % a.columns) + 256, 0, 512 * (i / a.columns) + 256,
                        (uint16_t)(0x2000 | TdTankWallPart), 0, 0};
    return n;
}

void td_tank_floor_scale(int32_t arena, int16_t *x, int16_t *z)
{
    const Arena a = arena_of(arena);
    *x = (int16_t)(512 * a.columns);
    *z = (int16_t)(512 * a.rows);
}

int td_tank_hero_character(int32_t row)
{
    for (int32_t c = 1; c <= 8; c++) {
        const int32_t e = TankHeroModelEntries[c - 1];
        if (e > 0 && e < TdModelBankCount && TdModelBank[e].model == row)
            return c;
    }
    return 0;
}

// The props: the effects and shots (with the effect scripts the mode plays, TdTankEffects of
// them), the guns and hulls, the boats (whose scripts the swamp's force-field bursts play), the
// totem (whose scripts its stomps play).
int td_tank_prop_entry(int32_t entry)
{
    return entry == TankEffectsEntry || entry == TankGunEntry || entry == TankBoatEntry || entry == TankTotemEntry;
}

int32_t td_tank_scripts(int32_t entry)
{
    return entry == TankEffectsEntry || entry == TankBoatEntry || entry == TankTotemEntry || entry == TankBossEntry
               ? TdTankEffects
               : 0;
}

// The effects play once, as the disc's do: effect s shows the shot's box shrinking from full
// size to a quarter over its frames (0 to td_scene_script_end (s) - 1), on one model track,
// and ends with it.
namespace {
struct EffectKeys {
    TdKey keys[TdTankEffects][2];
    constexpr EffectKeys() : keys{}
    {
        for (int32_t s = 0; s < TdTankEffects; s++) {
            const int32_t last = 30 + 15 * s - 1; // td_scene_script_end (s) - 1
            keys[s][0] = TdKey{0, last, TankShotFrame, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {4096, 4096, 4096}, 4096};
            keys[s][1] = TdKey{last, 0, TankShotFrame, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {1024, 1024, 1024}, 4096};
        }
    }
};
constexpr EffectKeys TankEffectKeys;
} // namespace

int32_t td_tank_effect_scripts(TdTrack *tracks, TdScript *scripts)
{
    for (int32_t s = 0; s < TdTankEffects; s++) {
        const int32_t end = td_scene_script_end(s);
        tracks[s] = {};
        tracks[s].type = 0;
        tracks[s].last = end - 1;
        tracks[s].end = end;
        tracks[s].keys = TankEffectKeys.keys[s];
        tracks[s].key_count = 2;
        scripts[s] = {0, end, 0, &tracks[s], 1};
    }
    return TdTankEffects;
}

// The mode's sounds, in the bank of each of its levels (its room on the disc holds two
// programs of tones): the blasts, the bump, the hits, the hull and turret loops, the shots, a
// bounce and the shots' ends, a mine laid, a tank destroyed, the not-ready knock, the bomb and
// the swamp's start.
int32_t td_tank_sounds(TdSfxSound *out, int32_t room)
{
    struct Run {
        int32_t first, last, wave, key;
    };
    static const Run Runs[] = {
        {1085, 1085, TdWaveThud, 50}, {1168, 1169, TdWaveThud, 52}, {1209, 1209, TdWaveBlip, 76},
        {1210, 1213, TdWaveThud, 60}, {1214, 1217, TdWaveBlip, 48}, {1218, 1221, TdWaveBlip, 43},
        {1226, 1231, TdWaveBlip, 80}, {1240, 1240, TdWaveThud, 70}, {1252, 1255, TdWaveThud, 62},
        {1257, 1257, TdWaveThud, 55}, {1264, 1265, TdWaveThud, 50}, {1267, 1267, TdWaveChirp, 66},
        {1295, 1295, TdWaveChirp, 72},
    };
    int32_t n = 0;
    for (const Run &r : Runs)
        for (int32_t s = r.first; s <= r.last && n < room; s++)
            out[n++] = {s, r.wave, r.key + (s - r.first) % 4, 100};
    return n;
}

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

// The row of the mode's trigger lookup that makes objects of the type.
constexpr uint16_t lookup_row(uint16_t type)
{
    for (int32_t i = 0; i < TankLUPCount; i++)
        if (TankLUPtab[i] == type)
            return (uint16_t)i;
    return 0;
}
constexpr uint16_t RockTrigger = lookup_row(0x130a), GeneratorTrigger = lookup_row(0x1309);
static_assert(RockTrigger && GeneratorTrigger, "the trigger lookup makes rocks and generators");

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
    int32_t n = 4;
    // The triggers: two rocks (of kinds 1 and 4) on DESERT, JUNGLE FOX and the boss level, and
    // a pick-up generator on every arena but METAL FOX (whose own init makes one), each on the
    // first free cell of its list (none holds a start).
    struct Cell {
        int32_t column, row;
    };
    static const Cell RockCells[] = {{3, 2}, {5, 5}, {2, 4}, {6, 3}, {3, 5}};
    static const Cell GeneratorCells[] = {{4, 3}, {3, 3}, {5, 2}, {4, 5}};
    auto free_cell = [&](const Cell &c) {
        return c.column < a.columns && c.row < a.rows && !a.move[c.row * a.columns + c.column];
    };
    auto trigger = [&](const Cell &c, uint16_t index, int16_t parameter) {
        out[n++] = {512 * c.column + 256, 0, 512 * c.row + 256, 0, -1, index, 0, parameter, {0, 0, 0}};
    };
    const int32_t kind = arena - TdTankArena; // 0 swamp, 1 desert, 2 jungle, 3 metal, 4 the boss's
    if (kind == 1 || kind == 2 || kind == 4) {
        int32_t rocks = 0;
        for (const Cell &c : RockCells)
            if (rocks < 2 && free_cell(c))
                trigger(c, RockTrigger, (int16_t)(rocks++ ? 4 : 1));
    }
    if (kind != 3)
        for (const Cell &c : GeneratorCells)
            if (free_cell(c)) {
                trigger(c, GeneratorTrigger, 0);
                break;
            }
    return n;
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

// The mode's sounds, in the bank of each of its levels: first those of every level (the
// blasts, the bump, the hits, the hull and turret loops, the shots, a bounce and the shots' ends,
// a mine laid, a tank destroyed, the not-ready knock, the bomb and the swamp's start), then the
// mines' blast and beep and the pick-ups' (coming, landing, collected), then the level's own: the
// helicopter's, DESERT FOX's periscope, JUNGLE FOX's totem, METAL FOX's pillars, the boss tank's,
// the brothers' and the rocket launchers'. The small rooms (SWAMP and METAL FOX) take as many of
// the later ones as fit, in this order (all before *kept are always kept).
int32_t td_tank_sounds(TdSfxSound *out, int32_t room, int32_t level, int32_t *kept)
{
    struct Run {
        int32_t first, last, wave, key;
    };
    static const Run Every[] = {
        {1085, 1085, TdWaveThud, 50}, {1168, 1169, TdWaveThud, 52}, {1209, 1209, TdWaveBlip, 76},
        {1210, 1213, TdWaveThud, 60}, {1214, 1217, TdWaveBlip, 48}, {1218, 1221, TdWaveBlip, 43},
        {1226, 1231, TdWaveBlip, 80}, {1240, 1240, TdWaveThud, 70}, {1252, 1255, TdWaveThud, 62},
        {1257, 1257, TdWaveThud, 55}, {1264, 1265, TdWaveThud, 50}, {1267, 1267, TdWaveChirp, 66},
        {1295, 1295, TdWaveChirp, 72},
    };
    static const Run Mines[] = {
        {1258, 1258, TdWaveThud, 45}, {1259, 1259, TdWaveBlip, 84}, {1200, 1203, TdWaveChirp, 74}, {1204, 1207, TdWaveThud, 57}, {1311, 1311, TdWaveChirp, 79},
        {1166, 1166, TdWaveChirp, 81}, {1256, 1256, TdWaveChirp, 77}, {450, 450, TdWaveChirp, 83},
    };
    static const Run Helicopter[] = {{1270, 1270, TdWaveBlip, 40}};
    static const Run Periscope[] = {{1276, 1276, TdWaveChirp, 64}};
    static const Run Totem[] = {{1282, 1285, TdWaveThud, 47}, {1287, 1287, TdWaveThud, 53}};
    // JUNGLE FOX's ambience: the start and the birds (TankJungleAmbience).
    static const Run Birds[] = {{1020, 1020, TdWaveChirp, 91}, {1021, 1027, TdWaveBlip, 93}};
    static const Run Pillars[] = {{1281, 1281, TdWaveThud, 42}};
    static const Run Boss[] = {{600, 606, TdWaveThud, 44}, {608, 609, TdWaveChirp, 68}, {1314, 1314, TdWaveBlip, 56}};
    int32_t n = 0;
    auto add = [&](const Run *runs, int32_t count) {
        for (int32_t i = 0; i < count; i++)
            for (int32_t s = runs[i].first; s <= runs[i].last && n < room; s++)
                out[n++] = {s, runs[i].wave, runs[i].key + (s - runs[i].first) % 4, 100};
    };
    add(Every, sizeof Every / sizeof Every[0]);
    if (kept)
        *kept = n;
    add(Mines, sizeof Mines / sizeof Mines[0]);
    if (level != 8 && level != 9) // the helicopters come but on METAL FOX and the boss level
        add(Helicopter, 1);
    if (level == 6)
        add(Periscope, 1);
    else if (level == 7) {
        add(Totem, 2);
        add(Birds, 2);
    }
    else if (level == 8)
        add(Pillars, 1);
    else if (level == 9)
        add(Boss, 3);
    return n;
}

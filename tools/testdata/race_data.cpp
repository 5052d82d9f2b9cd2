// The race mode's test data (see testdata.h, "Race mode tracks"): which entries are its map
// scenes and hero models, the markers and pieces of its tracks, and the track's zones, line
// lists and collision triangles, all by game/modes/race/race_premap.inc.
#include <cmath>
#include <initializer_list>

#include "game/modes/race/race_premap.inc"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr const TdBankRow *Bank = TdModelBank;
constexpr int32_t BankCount = TdModelBankCount;
constexpr double Pi = 3.14159265358979323846;
constexpr int32_t EdgeBytes = 56, LineBytes = 32, TriangleBytes = 24, TriangleRow = 12;
constexpr int32_t Sides = 8;
constexpr int32_t ZoneCount = 4, LineLists = 3;
constexpr int32_t IslandTriangles = 2 * Sides, BarrierTriangles = 2 * TdRaceBarrierSides, BumperTriangles = 8;
constexpr int32_t Entities = TdWidePoolEntity, EntityRow = 12, BackLinkBytes = 16;
constexpr int32_t SubRecords = 88, SubBytes = 52;
// The parts the entity table's rows 1 to 7 name (7 TOXIC DASH's waste under the track, a piece
// of the wide view's side filling).
constexpr int32_t EntityParts[Entities] = {TdRaceIslandPart, TdRaceBumperPart, TdRaceBumperPart, TdRaceBumperPart,
                                           TdRaceIslandPart, TdRaceBarrelPart, TdWidePoolPart};

// The track's variant by level: 23, 24, 25, 26 and the crystal variants 4..7 (24, 26, 23, 25).
int32_t level_of_variant(int32_t v)
{
    static constexpr int32_t Levels[RaceVariantCount] = {23, 24, 25, 26, 24, 26, 23, 25};
    return v >= 0 && v < RaceVariantCount ? Levels[v] : 0;
}

int32_t angle4096(double radians)
{
    const int32_t a = (int32_t)std::lround(radians * 4096.0 / (2 * Pi));
    return ((a % 4096) + 4096) % 4096;
}

// The corners of the octagon of apothem `apothem`, side k from corner k to corner k + 1, its
// outward direction at k * 45 degrees in the x, z plane.
void corner(int32_t apothem, int32_t k, double *x, double *z)
{
    const double r = apothem / std::cos(Pi / Sides), a = (k - 0.5) * 2 * Pi / Sides;
    *x = r * std::cos(a);
    *z = r * std::sin(a);
}

// A zone: the inside of an octagon (its edges' inward normals, (cos h, sin h) in x, z).
int32_t write_zone(uint8_t *buf, int32_t at, int32_t apothem)
{
    td_put32(buf, at, Sides);
    for (int32_t k = 0; k < Sides; k++) {
        const double a = k * 2 * Pi / Sides;
        const int32_t e = at + 4 + EdgeBytes * k;
        td_put32(buf, e, (int32_t)std::lround(apothem * std::cos(a)));
        td_put32(buf, e + 8, (int32_t)std::lround(apothem * std::sin(a)));
        td_put32(buf, e + 28, angle4096(a + Pi));
    }
    return at + 4 + EdgeBytes * Sides;
}

// A line list: the octagon's sides, their normals outward (inward when `inward`).
int32_t write_lines(uint8_t *buf, int32_t at, int32_t apothem, bool inward)
{
    td_put32(buf, at, Sides);
    for (int32_t k = 0; k < Sides; k++) {
        double x1, z1, x2, z2;
        corner(apothem, k, &x1, &z1);
        corner(apothem, k + 1, &x2, &z2);
        const int32_t l = at + 4 + LineBytes * k;
        td_put32(buf, l, (int32_t)std::lround(x1));
        td_put32(buf, l + 8, (int32_t)std::lround(z1));
        td_put32(buf, l + 12, (int32_t)std::lround(x2));
        td_put32(buf, l + 20, (int32_t)std::lround(z2));
        td_put32(buf, l + 24, (int32_t)std::lround(std::hypot(x2 - x1, z2 - z1)));
        td_put32(buf, l + 28, angle4096(k * 2 * Pi / Sides + (inward ? Pi : 0)));
    }
    return at + 4 + LineBytes * Sides;
}

void put_triangle(uint8_t *buf, int32_t at, const double v[3][3], double nx, double nz)
{
    for (int32_t i = 0; i < 3; i++)
        for (int32_t c = 0; c < 3; c++)
            td_put16(buf, at + 6 * i + 2 * c, (int32_t)std::lround(v[i][c]));
    td_put16(buf, at + 18, (int32_t)std::lround(nx * 4096));
    td_put16(buf, at + 20, (int32_t)std::lround(nz * 4096));
}

// The walls of a prism: `sides` faces round the centre, of apothem `apothem`, from the floor up
// to TdRaceWallTop, two triangles a face with the face's outward normal.
int32_t write_prism(uint8_t *buf, int32_t at, int32_t sides, double apothem)
{
    const double r = apothem / std::cos(Pi / sides);
    for (int32_t k = 0; k < sides; k++) {
        const double a0 = (k - 0.5) * 2 * Pi / sides, a1 = (k + 0.5) * 2 * Pi / sides, n = k * 2 * Pi / sides;
        const double x0 = r * std::cos(a0), z0 = r * std::sin(a0), x1 = r * std::cos(a1), z1 = r * std::sin(a1);
        const double low[3][3] = {{x0, 0, z0}, {x1, 0, z1}, {x1, TdRaceWallTop, z1}};
        const double high[3][3] = {{x0, 0, z0}, {x1, TdRaceWallTop, z1}, {x0, TdRaceWallTop, z0}};
        put_triangle(buf, at, low, std::cos(n), std::sin(n));
        put_triangle(buf, at + TriangleBytes, high, std::cos(n), std::sin(n));
        at += 2 * TriangleBytes;
    }
    return at;
}

// The barrier round the near half of the track: sides 5 to 7 of the octagon of apothem
// TdRaceBarrierApothem (its near diagonals and the near straight), from the floor up to
// TdRaceWallTop, facing the track.
int32_t write_barrier(uint8_t *buf, int32_t at)
{
    for (int32_t k = TdRaceBarrierFirst; k < TdRaceBarrierFirst + TdRaceBarrierSides; k++) {
        double x0, z0, x1, z1;
        corner(TdRaceBarrierApothem, k, &x0, &z0);
        corner(TdRaceBarrierApothem, k + 1, &x1, &z1);
        const double n = k * 2 * Pi / Sides;
        const double low[3][3] = {{x0, 0, z0}, {x1, 0, z1}, {x1, TdRaceWallTop, z1}};
        const double high[3][3] = {{x0, 0, z0}, {x1, TdRaceWallTop, z1}, {x0, TdRaceWallTop, z0}};
        put_triangle(buf, at, low, -std::cos(n), -std::sin(n));
        put_triangle(buf, at + TriangleBytes, high, -std::cos(n), -std::sin(n));
        at += 2 * TriangleBytes;
    }
    return at;
}

bool dot_track(int32_t level) { return level == 23 || level == 24; }

} // namespace

int32_t td_race_variant(int32_t entry)
{
    for (int32_t v = 0; v < RaceVariantCount; v++)
        if (RaceMapEntries[v] == entry)
            return v;
    return -1;
}

int32_t td_race_arena_level(int32_t arena)
{
    return arena >= TdRaceArena && arena < TdRaceArena + 4 ? 23 + arena - TdRaceArena : 0;
}

int32_t td_race_arena_of(int32_t v)
{
    const int32_t level = level_of_variant(v);
    return level ? TdRaceArena + level - 23 : -1;
}

int32_t td_race_markers(int32_t arena, TdMarker *out)
{
    for (int32_t h = 0; h < 4; h++)
        out[h] = {TdRaceStartX + TdRaceStartStep * h, 0, TdRaceStartZ, 0, h, 0, 0, 0, {0, 0, 0}};
    // The two points the camera frames with the heroes: the track's corners (testdata.h).
    out[4] = {TdRaceFrameX, TdRaceFrameDrop, -TdRaceFrameZ, 0, 12, 0, 0, 0, {0, 0, 0}};
    out[5] = {-TdRaceFrameX, 0, TdRaceFrameZ, 0, 13, 0, 0, 0, {0, 0, 0}};
    if (td_race_arena_level(arena) != 23)
        return 6;
    out[6] = {TdRaceTnt[0], 0, TdRaceTnt[1], 0, -1, 8, 0, 0, {0, 0, 0}};
    return 7;
}

int32_t td_race_pieces(int32_t arena, TdPiece *out)
{
    const int32_t level = td_race_arena_level(arena);
    int32_t n = 0;
    out[n++] = {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | TdArenaFloor), 0, 0};
    out[n++] = {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | TdRaceIslandPart), 0, 0};
    // The island's walls: entity 1 on DOT and TOXIC DASH, entity 3 on the others (the piece each
    // track hides).
    out[n++] = {0x1008000, 0, 0, 0, (uint16_t)(dot_track(level) ? 0x5001 : 0x5003), 0, 0};
    // DOT DASH's bumper: its walls both as entity 3 and as entity 2 (the crystal challenge hides
    // the one, the normal race the other).
    if (level == 23) {
        out[n++] = {0x1008000, TdRaceBumperX, 0, 0, 0x5002, 0, 0};
        out[n++] = {0x1008000, TdRaceBumperX, 0, 0, 0x5003, 0, 0};
        out[n++] = {0x1008000, TdRaceBumperX, 0, 0, (uint16_t)(0x2000 | TdRaceBumperPart), 0, 0};
    }
    if (level == 24)
        for (const auto &b : TdRaceBarrels)
            out[n++] = {0x1008000, b[0], 0, b[1], 0x5006, 0, 0};
    // SPLASH DASH's pistons, at the centre: the race turns each to its place.
    if (level == 25)
        for (int32_t i = 0; i < 6; i++)
            out[n++] = {0x1008000, 0, 0, 0, 0x4000, 0, 0};
    // The barrier's posts, just outside it, TdRacePostsASide along each of its sides.
    for (int32_t k = TdRaceBarrierFirst; k < TdRaceBarrierFirst + TdRaceBarrierSides; k++) {
        double x0, z0, x1, z1;
        corner(TdRaceBarrierApothem + 100, k, &x0, &z0);
        corner(TdRaceBarrierApothem + 100, k + 1, &x1, &z1);
        for (int32_t i = 0; i < TdRacePostsASide; i++) {
            const double f = (i + 0.5) / TdRacePostsASide;
            out[n++] = {0x1008000, (int32_t)std::lround(x0 + (x1 - x0) * f), 0, (int32_t)std::lround(z0 + (z1 - z0) * f),
                        (uint16_t)(0x2000 | TdRacePostPart), 0, 0};
        }
    }
    for (int32_t x = 1300; x <= 2900; x += 400)
        out[n++] = {0x1008000, x, 0, -493, (uint16_t)(0x2000 | TdRaceLinePart), 0, 0};
    return n;
}

int32_t td_race_extra_bytes(int32_t arena)
{
    if (!td_race_arena_level(arena))
        return 0;
    const int32_t zones = 4 + 4 * ZoneCount + ZoneCount * (4 + EdgeBytes * Sides);
    const int32_t lines = 4 + 4 * LineLists + LineLists * (4 + LineBytes * Sides);
    const int32_t tris = 4 + 3 * TriangleRow + TriangleBytes * (IslandTriangles + BarrierTriangles + 2 * BumperTriangles);
    return 4 + EntityRow * Entities + zones + lines + tris;
}

void td_race_extra_write(uint8_t *buf, int32_t arena, int32_t at, int32_t body)
{
    if (!td_race_extra_bytes(arena))
        return;
    // The entity table: each row the record's offset in this block and the back-link slot that
    // the scene's loading fills with the block's own place (the back-link block follows).
    const int32_t back = at + td_race_extra_bytes(arena);
    td_rel(buf, 28, at);
    td_put32(buf, at, Entities);
    for (int32_t n = 1; n <= Entities; n++) {
        const int32_t row = at + 4 + EntityRow * (n - 1);
        td_put32(buf, row, SubRecords + SubBytes * (EntityParts[n - 1] - 1));
        td_put32(buf, row + 4, (back + 12) - (row + 4));
        td_put32(buf, row + 8, n);
    }
    at += 4 + EntityRow * Entities;
    // Zones: 0 the island (the computer heroes keep out of it), 3 the track's outer bound (DOT
    // DASH's computer heroes turn in outside it), 1 and 2 the whole track.
    static constexpr int32_t ZoneApothems[ZoneCount] = {TdRaceZoneInner, TdRaceEdge, TdRaceEdge, TdRaceZoneOuter};
    td_rel(buf, body + 20, at);
    td_put32(buf, at, ZoneCount);
    int32_t z = at + 4 + 4 * ZoneCount;
    for (int32_t i = 0; i < ZoneCount; i++) {
        td_rel(buf, at + 4 + 4 * i, z);
        z = write_zone(buf, z, ZoneApothems[i]);
    }
    // Line lists: 0 the outer walls (normals outward), 1 the drop-off edges (normals toward the
    // track), 2 the island's walls (normals toward the centre).
    const int32_t lines = z;
    td_rel(buf, body + (int32_t)RaceBodyLines, lines);
    td_put32(buf, lines, LineLists);
    int32_t l = lines + 4 + 4 * LineLists;
    const int32_t apothems[LineLists] = {TdRaceEdge, TdRaceEdge, TdRaceIsland};
    const bool inward[LineLists] = {false, true, true};
    for (int32_t i = 0; i < LineLists; i++) {
        td_rel(buf, lines + 4 + 4 * i, l);
        l = write_lines(buf, l, apothems[i], inward[i]);
    }
    // Collision triangles: the island's walls and the near barrier (entities 1 and 3) and the
    // bumper (entity 2 and 3 of DOT DASH's bumper block, rows after the island's).
    const int32_t tris = l;
    td_rel(buf, body + (int32_t)RaceBodyTriangles, tris);
    const int32_t level = td_race_arena_level(arena);
    const int32_t island_entity = dot_track(level) ? 1 : 3;
    td_put32(buf, tris, 3);
    int32_t t = tris + 4 + 3 * TriangleRow;
    const int32_t rows[3][2] = {{island_entity, IslandTriangles + BarrierTriangles},
                                {2, BumperTriangles},
                                {level == 23 ? 3 : 4, BumperTriangles}};
    for (int32_t r = 0; r < 3; r++) {
        const int32_t row = tris + 4 + TriangleRow * r;
        td_put32(buf, row, rows[r][0]);
        td_put32(buf, row + 4, rows[r][1]);
        td_rel(buf, row + 8, t);
        t = r == 0 ? write_barrier(buf, write_prism(buf, t, Sides, TdRaceIsland)) : write_prism(buf, t, 4, TdRaceBumperHalf);
    }
}

int td_race_hero_character(int32_t row)
{
    for (int32_t c = 1; c <= 8; c++)
        for (const int16_t *entries : {RaceHeroModelEntries, RaceSwimModelEntries}) {
            const int32_t e = entries[c - 1];
            if (e > 0 && e < BankCount && Bank[e].model == row)
                return c;
        }
    return 0;
}

int32_t td_race_sfx(TdSfxSound *out)
{
    struct Group {
        int32_t first, count, wave, key, step, volume;
    } groups[] = {
        {1600, 4, TdWaveThud, 62, 1, 100},  // bumps
        {1604, 4, TdWaveBeep, 48, 2, 50},   // engines by hero
        {1608, 4, TdWaveNoise, 72, 2, 70},  // boosts by hero
        {1612, 4, TdWaveThud, 74, 1, 100},  // the bumper
        {1616, 4, TdWaveChirp, 70, 1, 90},  // falls by hero
        {1620, 2, TdWaveThud, 66, 4, 100},  // a ram, the drop back in
        {1622, 4, TdWaveChirp, 84, 2, 110}, // laps by hero
        {1630, 3, TdWaveBlip, 80, 2, 90},   // missile bounces
        {1635, 7, TdWaveThud, 54, 2, 110},  // the barrels' bursts, the central glob
        {1650, 8, TdWaveBlip, 58, 1, 80},   // the water track: ambience, pistons, bumps, boosts
        {1677, 4, TdWaveChirp, 76, 1, 90},  // jumps by hero
        {1690, 8, TdWaveNoise, 56, 2, 100}, // the volcano, its rocks, the Dac
        {1004, 5, TdWaveNoise, 60, 2, 110}, // the TNT crate's blast and beep
        {1081, 2, TdWaveBlip, 86, 3, 90},   // the shield
        {1085, 1, TdWaveNoise, 64, 0, 110}, // a missile's burst
        {1106, 1, TdWaveBeep, 88, 0, 60},   // the tag's ticking
        {1108, 1, TdWaveBlip, 90, 0, 90},   // the tag passed
        {1126, 1, TdWaveNoise, 58, 0, 110}, // the tag's blast
        {1311, 1, TdWaveChirp, 92, 0, 90},  // a missile picked up
        {1314, 1, TdWaveNoise, 70, 0, 80},  // a missile's flight
        {450, 1, TdWaveChirp, 96, 0, 100},  // boost picked up
    };
    int32_t n = 0;
    for (const Group &g : groups)
        for (int32_t k = 0; k < g.count && n < TdSfxSetMax; k++)
            out[n++] = {g.first + k, g.wave, g.key + g.step * k, g.volume};
    return n;
}

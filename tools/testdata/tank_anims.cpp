// The tank mode's mesh animations in the test data (see testdata.h, "Tank mode arenas"): the
// rows of the guns' entry (56: the gun's firing animations, the helicopter with its turning
// rotor, the hull), of the brothers' show and their own tanks (58, 59: the brothers' driving,
// recoil and dying, their hull), of the boats (60: their guns' firing and turning loops) and of
// the totem (61: its parts' leaps, flights and spits), each
// row a coloured box whose frames kick, bob, lift or turn a rotor. Each row's part is resident
// after the entry's scripts; each row's chunk of frames lies on whole sectors after it.
#include <cmath>
#include <cstring>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int16_t TwoSided = 2;
constexpr int32_t RowBytes = 24, Record = 52;

enum Motion { Kick, Lift, Bob, Rotor };

// A part: a box standing on y = 0 (half across, height up), its sides and top in colour words
// (3 g for group g), and for the rotor a bar turning above it; frames of its own chunk.
struct Part {
    int16_t half, height;
    uint16_t sides, top;
    int32_t frames;
    Motion motion;
};

struct Entry {
    int32_t entry;
    Part parts[3];
    int32_t part_count;
    int8_t rows[8]; // the part each row shows
    int32_t row_count;
};

// 56: rows 0 and 2 to 5 the gun's firing (16384, 16640, 16768, 16896, 17024 on: the gun's box
// kicking back and forward over 12 frames), row 1 the helicopter (16512 to 16519: a body under
// a rotor that turns an eighth a frame), row 6 the hull (17152 to 17157: a low wide box whose
// top rises and falls as its tracks roll). 58 and 59: rows 0 to 2 Zuk's, 3 to 5 Qel's (driving,
// recoil, dying: a tall box bobbing), row 6 their hull. 60: rows 0 to 7 the boats' guns firing
// and turning. 61: rows 0 to 5 the totem's parts.
const Entry Entries[] = {
    {56, {{90, 120, 0, 3, 12, Kick}, {240, 100, 6, 9, 6, Lift}, {140, 120, 0, 3, 8, Rotor}}, 3, {0, 2, 0, 0, 0, 0, 1}, 7},
    {58, {{110, 300, 0, 3, 40, Bob}, {130, 280, 3, 0, 40, Bob}, {240, 100, 0, 3, 6, Lift}}, 3, {0, 0, 0, 1, 1, 1, 2}, 7},
    {59, {{110, 300, 0, 3, 40, Bob}, {130, 280, 3, 0, 40, Bob}, {240, 100, 0, 3, 6, Lift}}, 3, {0, 0, 0, 1, 1, 1, 2}, 7},
    {60, {{120, 90, 0, 3, 12, Kick}}, 1, {0, 0, 0, 0, 0, 0, 0, 0}, 8},
    {61, {{150, 300, 0, 3, 30, Bob}}, 1, {0, 0, 0, 0, 0, 0}, 6},
};

const Entry *entry_of(int32_t entry)
{
    for (const Entry &e : Entries)
        if (e.entry == entry)
            return &e;
    return nullptr;
}

// The box's strip vertices (its four sides as one strip, then its top, as the arenas' boxes
// are made), then for the rotor its bar (one strip of two).
constexpr int32_t BoxVerts = 14, BoxFaces = 10, RotorVerts = 18, RotorFaces = 12;
constexpr TdStrip Strips[3] = {{1, 8}, {1, 2}, {1, 2}};
constexpr int32_t RotorLength = 260, RotorWidth = 24;

int32_t verts_of(const Part &p) { return p.motion == Rotor ? RotorVerts : BoxVerts; }

ShortVector vertex(const Part &p, int32_t v, int32_t f)
{
    const int16_t half = p.half;
    int16_t dz = 0, lift = 0, bob = 0;
    if (p.motion == Kick)
        dz = (int16_t)(f < 3 ? -20 * f : f < 9 ? -60 + 10 * (f - 3) : 0);
    else if (p.motion == Lift)
        lift = (int16_t)(f & 1 ? 6 : 0);
    else if (p.motion == Bob)
        bob = (int16_t)(f % 8 < 4 ? 8 * (f % 4) : 8 * (4 - f % 4));
    if (v >= BoxVerts) {
        // The rotor's bar turned by an eighth of a turn a frame.
        const double a = 0.7853981633974483 * f, c = std::cos(a), s = std::sin(a);
        const double along = (v - BoxVerts) & 1 ? RotorLength : -RotorLength;
        const double across = (v - BoxVerts) & 2 ? RotorWidth : -RotorWidth;
        return {(int16_t)std::lround(along * c - across * s), (int16_t)-(p.height + 30),
                (int16_t)std::lround(along * s + across * c), TwoSided};
    }
    const int16_t cx[4] = {(int16_t)-half, half, half, (int16_t)-half}, cz[4] = {(int16_t)-half, (int16_t)-half, half, half};
    const int32_t cap[4] = {0, 1, 3, 2};
    const int32_t c = v < 10 ? (v / 2) % 4 : cap[v - 10];
    const int top = v >= 10 || (v & 1);
    return {cx[c], (int16_t)((top ? -(p.height + lift) : 0) - bob), (int16_t)(cz[c] + dz), TwoSided};
}

int32_t part_write(uint8_t *buf, int32_t rec, const Part &p)
{
    ShortVector verts[RotorVerts];
    uint16_t colours[RotorFaces];
    const int32_t n = verts_of(p), faces = p.motion == Rotor ? RotorFaces : BoxFaces;
    for (int32_t v = 0; v < n; v++)
        verts[v] = vertex(p, v, 0);
    for (int32_t f = 0; f < faces; f++)
        colours[f] = f < 8 ? p.sides : f < 10 ? p.top : p.sides;
    const int16_t reach = p.motion == Rotor ? (int16_t)RotorLength : p.half;
    TdDrawPart part = {faces, Strips, p.motion == Rotor ? 3 : 2, verts, n,
                       {(int16_t)-reach, (int16_t)-(p.height + 40), (int16_t)-reach, reach, 0, reach, 0,
                        (int16_t)(-p.height / 2), 0, (int16_t)(reach * 3 / 2 + p.height / 2)},
                       colours};
    std::memset(buf + rec, 0, Record);
    return td_draw_part_write(buf, rec, rec + Record, part);
}

// Row `row` of part record rec with a chunk of frames, each a pose of its own: the frame records,
// one empty point list, the poses' corners (the strip vertices) and their reference lists. Its
// end.
int32_t chunk_write(uint8_t *buf, int32_t row, int32_t rec, int32_t chunk, const Part &p)
{
    const int32_t n = verts_of(p), points = chunk + 4 + 16 * p.frames;
    td_put32(buf, points, 0);
    const TdMeshAnim a = {.frames = p.frames,
                          .poses = p.frames,
                          .corners = n,
                          .verts = n,
                          .corner = [](const void *part, int32_t f, int32_t v) { return vertex(*(const Part *)part, v, f); },
                          .pose = [](const void *, int32_t f) { return f; },
                          .ctx = &p,
                          .points = points};
    return td_mesh_anim_write(buf, row, rec, chunk, points + 4, a);
}

int32_t chunk_bytes(const Part &p)
{
    const int32_t n = verts_of(p);
    return 4 + 16 * p.frames + 4 + 6 + 6 * n * p.frames + 2 * n * p.frames + 4;
}

} // namespace

int td_tank_anim_entry(int32_t entry) { return entry_of(entry) != nullptr; }

int32_t td_tank_anims_resident_bytes(int32_t entry)
{
    const Entry *e = entry_of(entry);
    if (!e)
        return 0;
    static uint8_t scratch[16384];
    int32_t at = 64 + RowBytes * e->row_count;
    for (int32_t k = 0; k < e->part_count; k++)
        at = (part_write(scratch, at, e->parts[k]) + 3) & ~3;
    return at - 64;
}

int32_t td_tank_anims_chunk_sectors(int32_t entry)
{
    const Entry *e = entry_of(entry);
    int32_t sectors = 0;
    for (int32_t r = 0; e && r < e->row_count; r++)
        sectors += (chunk_bytes(e->parts[e->rows[r]]) + 2047) / 2048;
    return sectors;
}

int32_t td_tank_anims_write(uint8_t *buf, int32_t entry, int32_t at, int32_t chunk)
{
    const Entry *e = entry_of(entry);
    if (!e)
        return at;
    int32_t recs[3];
    int32_t rec = at + RowBytes * e->row_count;
    for (int32_t k = 0; k < e->part_count; k++) {
        recs[k] = rec;
        rec = (part_write(buf, rec, e->parts[k]) + 3) & ~3;
    }
    td_put32(buf, 64, e->row_count);
    td_rel(buf, 68, at);
    // Every row its own chunk, in row order: a level load splits the chunks off the model block
    // from the last row down, and a row whose range reaches into one already split stays
    // unlinked.
    int32_t c = chunk, end = chunk;
    for (int32_t r = 0; r < e->row_count; r++) {
        const int32_t row = at + RowBytes * r, k = e->rows[r];
        end = chunk_write(buf, row, recs[k], c, e->parts[k]);
        c = (end + 2047) & ~2047;
    }
    return end;
}

// The tank guns' entry's mesh animations (see testdata.h, "Tank mode arenas"): rows 0 to 5 the
// gun's firing animations (frames 16384 + 128 r on: the gun's box kicking back and coming
// forward again over 12 frames), row 6 the hull (frames 17152 to 17157: a wide low box whose
// tracks' top rises and falls a little as they roll). Each row's part is resident after the
// entry's scripts; the gun's chunk and the hull's lie on the sectors after it.
#include <cstring>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int16_t TwoSided = 2;
constexpr int32_t RowBytes = 24, Record = 52, Rows = 7, HullRow = 6;
constexpr int32_t GunFrames = 12, HullFrames = 6;
constexpr int16_t GunHalf = 90, GunHeight = 120, HullHalf = 240, HullHeight = 100;
// The strip vertices of a box standing on y = 0: its four sides as one strip, then its top (as
// the arenas' boxes are made).
constexpr int32_t BoxVerts = 14, BoxFaces = 10;
constexpr TdStrip BoxStrips[2] = {{1, 8}, {1, 2}};

ShortVector box_vertex(int16_t half, int16_t height, int32_t v, int16_t dz, int16_t lift)
{
    const int16_t cx[4] = {(int16_t)-half, half, half, (int16_t)-half}, cz[4] = {(int16_t)-half, (int16_t)-half, half, half};
    const int32_t cap[4] = {0, 1, 3, 2};
    const int32_t c = v < 10 ? (v / 2) % 4 : cap[v - 10];
    const int top = v >= 10 || (v & 1);
    return {cx[c], (int16_t)(top ? -(height + lift) : 0), (int16_t)(cz[c] + dz), TwoSided};
}

// The gun kicks back 60 and comes forward again; the hull's top rises 6 every other frame.
int16_t gun_kick(int32_t f) { return (int16_t)(f < 3 ? -20 * f : f < 9 ? -60 + 10 * (f - 3) : 0); }
int16_t hull_lift(int32_t f) { return (int16_t)(f & 1 ? 6 : 0); }

// The gun in the guns' colour pair 0, the hull in pair 1 (group 2 the sides, 3 the top).
constexpr uint16_t GunColours[BoxFaces] = {0, 0, 0, 0, 0, 0, 0, 0, 3, 3};
constexpr uint16_t HullColours[BoxFaces] = {6, 6, 6, 6, 6, 6, 6, 6, 9, 9};

int32_t part_write(uint8_t *buf, int32_t rec, bool hull)
{
    ShortVector verts[BoxVerts];
    const int16_t half = hull ? HullHalf : GunHalf, height = hull ? HullHeight : GunHeight;
    for (int32_t v = 0; v < BoxVerts; v++)
        verts[v] = box_vertex(half, height, v, 0, 0);
    TdDrawPart part = {BoxFaces, BoxStrips, 2, verts, BoxVerts,
                       {(int16_t)-half, (int16_t)-height, (int16_t)-half, half, 0, half, 0, (int16_t)(-height / 2), 0,
                        (int16_t)(half * 3 / 2 + height / 2)},
                       hull ? HullColours : GunColours};
    std::memset(buf + rec, 0, Record);
    return td_draw_part_write(buf, rec, rec + Record, part);
}

// A chunk of frames, each frame a pose of its own: the frame count (also the position table's
// offset from the chunk), the frame records, one empty point list, the poses' corners (the
// strip vertices) and their reference lists. Its end.
int32_t chunk_write(uint8_t *buf, int32_t chunk, bool hull)
{
    const int32_t frames = hull ? HullFrames : GunFrames, table = chunk + frames;
    const int16_t half = hull ? HullHalf : GunHalf, height = hull ? HullHeight : GunHeight;
    td_put32(buf, chunk, frames);
    const int32_t points = chunk + 4 + 16 * frames;
    td_put32(buf, points, 0);
    const int32_t first = (points + 4 - table + 5) / 6;
    int32_t p = table + 6 * first;
    for (int32_t f = 0; f < frames; f++)
        for (int32_t v = 0; v < BoxVerts; v++) {
            const ShortVector c = box_vertex(half, height, v, hull ? 0 : gun_kick(f), hull ? hull_lift(f) : 0);
            td_put16(buf, p, c.x);
            td_put16(buf, p + 2, c.y);
            td_put16(buf, p + 4, c.z);
            p += 6;
        }
    for (int32_t f = 0; f < frames; f++) {
        const int32_t refs = p;
        for (int32_t v = 0; v < BoxVerts; v++) {
            td_put16(buf, p, (uint16_t)((first + BoxVerts * f + v) * 4 + TwoSided));
            p += 2;
        }
        const int32_t fr = chunk + 4 + 16 * f;
        td_rel(buf, fr, refs - 20);
        td_put32(buf, fr + 4, 0);
        td_put32(buf, fr + 8, 0);
        td_rel(buf, fr + 12, points);
    }
    return (p + 3) & ~3;
}

} // namespace

int32_t td_tank_gun_anims_resident_bytes()
{
    static uint8_t scratch[8192];
    const int32_t gun = (part_write(scratch, 64 + RowBytes * Rows, false) + 3) & ~3;
    return ((part_write(scratch, gun, true) + 3) & ~3) - 64;
}

int32_t td_tank_gun_anims_write(uint8_t *buf, int32_t at, int32_t chunk)
{
    const int32_t gun_rec = at + RowBytes * Rows;
    const int32_t hull_rec = (part_write(buf, gun_rec, false) + 3) & ~3;
    part_write(buf, hull_rec, true);
    td_put32(buf, 64, Rows);
    td_rel(buf, 68, at);
    const int32_t gun_end = chunk_write(buf, chunk, false);
    const int32_t hull_chunk = (gun_end + 2047) & ~2047, hull_end = chunk_write(buf, hull_chunk, true);
    for (int32_t r = 0; r < Rows; r++) {
        const int32_t row = at + RowBytes * r;
        const bool hull = r == HullRow;
        td_put32(buf, row, hull ? hull_chunk : chunk);
        td_put32(buf, row + 4, hull ? hull_end : gun_end);
        td_put32(buf, row + 8, hull ? HullFrames : GunFrames);
        td_rel(buf, row + 12, hull ? hull_rec : gun_rec);
        td_put32(buf, row + 16, 0);
        td_put32(buf, row + 20, 0);
    }
    return hull_end;
}

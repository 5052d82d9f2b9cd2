// SPLASH DASH's pistons in the test data (see testdata.h, "Race mode tracks"): the water
// track's map model holds mesh animation 0, a piston at each of the heights 0 to
// TdRacePistonFrames - 1 (frame h shows height h), and each frame's point list carries the
// piston's box at that height, which the race reads as the piston's collision box.
#include <cstring>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int16_t TwoSided = 2;
constexpr int32_t Corners = 8, Verts = 14, Faces = 10;
constexpr TdStrip Strips[2] = {{1, 8}, {1, 2}};
// The sides as one strip round the box, the top as a quad.
constexpr uint8_t StripCorners[Verts] = {0, 4, 1, 5, 2, 6, 3, 7, 0, 4, 4, 5, 7, 6};
// The sides in colour group 1, the top in group 2 (the map's own parts use group 0).
constexpr uint16_t FaceColours[Faces] = {3, 3, 3, 3, 3, 3, 3, 3, 6, 6};
constexpr int32_t RowBytes = 24, Record = 52, PointListBytes = 4 + 8 + 16;

// The drawn top at height h: a low plate above the water even when down.
int16_t top_of(int32_t h) { return (int16_t)-(8 + TdRacePistonStep * h); }

// Corner k of the piston at height h: 0 to 3 the foot, 4 to 7 the top; in x from
// -TdRacePistonOuter to -TdRacePistonInner, in z +-TdRacePistonHalf.
ShortVector corner(int32_t h, int32_t k)
{
    const int32_t c = k & 3;
    const int16_t x = (int16_t)(c == 0 || c == 3 ? -TdRacePistonOuter : -TdRacePistonInner);
    const int16_t z = (int16_t)(c < 2 ? -TdRacePistonHalf : TdRacePistonHalf);
    return {x, (int16_t)(k & 4 ? top_of(h) : 0), z, 0};
}

int32_t piston_part(uint8_t *buf, int32_t rec)
{
    ShortVector verts[Verts];
    for (int32_t v = 0; v < Verts; v++) {
        verts[v] = corner(TdRacePistonFrames - 1, StripCorners[v]);
        verts[v].pad = TwoSided;
    }
    TdDrawPart part = {Faces, Strips, 2, verts, Verts, {}, FaceColours};
    const int16_t top = top_of(TdRacePistonFrames - 1);
    const int16_t box[10] = {(int16_t)-TdRacePistonOuter, top, (int16_t)-TdRacePistonHalf, (int16_t)-TdRacePistonInner, 0,
                             (int16_t)TdRacePistonHalf, 300, (int16_t)(top / 2),
                             (int16_t)-((TdRacePistonOuter + TdRacePistonInner) / 2), 0};
    for (int32_t i = 0; i < 10; i++)
        part.box[i] = box[i];
    std::memset(buf + rec, 0, Record);
    return td_draw_part_write(buf, rec, rec + Record, part);
}

} // namespace

uint32_t td_race_piston_colour(int32_t group)
{
    constexpr uint32_t Sides = 0x6E5A5A, Top = 0x2896E6; // steel grey, orange (red in the low byte)
    return group == 1 ? Sides : group == 2 ? Top : 0;
}

int32_t td_race_piston_resident_bytes()
{
    static uint8_t scratch[4096];
    return ((piston_part(scratch, 64 + RowBytes) + 3) & ~3) - 64;
}

int32_t td_race_piston_chunk_bytes()
{
    const int32_t frames = TdRacePistonFrames;
    return 4 + 16 * frames + PointListBytes * frames + 6 * (Corners * frames + 1) + 2 * Verts * frames + 8;
}

int32_t td_race_piston_write(uint8_t *buf, int32_t at, int32_t chunk)
{
    // The row table (one row) and the part it leads to.
    const int32_t row = at, rec = at + RowBytes;
    piston_part(buf, rec);
    td_put32(buf, 64, 1);
    td_rel(buf, 68, row);
    // The chunk: the frame records, a point list a frame (its box at that height), the heights'
    // corners and their reference lists; frame h shows height h.
    const int32_t frames = TdRacePistonFrames;
    const int32_t lists = chunk + 4 + 16 * frames;
    for (int32_t h = 0; h < frames; h++) {
        const int32_t l = lists + PointListBytes * h;
        td_put16(buf, l, 1);
        td_put16(buf, l + 2, 1);
        td_put16(buf, l + 4, (int16_t)-(TdRacePistonOuter + TdRacePistonInner) / 2);
        td_put16(buf, l + 6, top_of(h));
        td_put16(buf, l + 8, 0);
        td_put16(buf, l + 10, 0x01);
        // The box: min x, a word the race doesn't read, min z, max x, min y (its top), max z.
        const CollisionBox box = {(int16_t)-TdRacePistonOuter, 0, (int16_t)-TdRacePistonHalf, (int16_t)-TdRacePistonInner,
                                  (int16_t)(-TdRacePistonStep * h), (int16_t)TdRacePistonHalf, 0};
        std::memcpy(buf + l + 12, &box, 16);
    }
    const TdMeshAnim piston = {.frames = frames,
                               .poses = frames,
                               .corners = Corners,
                               .verts = Verts,
                               .corner = [](const void *, int32_t h, int32_t k) { return corner(h, k); },
                               .strip_corners = StripCorners,
                               .pose = [](const void *, int32_t h) { return h; },
                               .points = lists,
                               .point_step = PointListBytes};
    return td_mesh_anim_write(buf, row, rec, chunk, lists + PointListBytes * frames, piston);
}

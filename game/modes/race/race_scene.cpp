// The map scene as the race mode reads it: its pieces, its line lists and the collision
// triangles of its entities. The scene comes from a file that a mod may replace: every count
// and offset is checked against the scene's block, and what doesn't lie in it is missing.
//
// Layout (the scene body's words, self-relative offsets):
//   RaceBodyLines      i32 list count, then one i32 offset per list (from that word) of the
//                      list: i32 line count, then the lines (RaceLine, 32 bytes: start x, y, z,
//                      end x, y, z, length, normal angle)
//   RaceBodyTriangles  i32 row count, then rows of 12 bytes {i32 entity number, i32 triangle
//                      count, i32 offset (from that word) of the triangles} (RaceTriangle, 24
//                      bytes: three i16 vertices x, y, z relative to the piece's position, the
//                      outward normal's x and z, 4096 = 1.0)
#include "game/core/bytes.h"
#include "game/modes/race/race.h"
#include "game/objects/mapbody.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"

#include "game/modes/race/race_premap.inc"

namespace {

constexpr int32_t MAX_LISTS = 64, MAX_ROWS = 256;
constexpr uint32_t TRI_ROW_BYTES = 12;

} // namespace

int32_t race_line_lists()
{
    BlockSpan span;
    const uint8_t *list = map_body_list(&span, RaceBodyLines);
    if (!list)
        return 0;
    const int32_t n = read_i32(list);
    return n < 0 ? 0 : n > MAX_LISTS ? MAX_LISTS : n;
}

const RaceLine *race_line_list(int32_t n, int32_t *count)
{
    *count = 0;
    BlockSpan span;
    const uint8_t *table = map_body_list(&span, RaceBodyLines);
    if (!table || n < 0 || n >= race_line_lists() || span_rows(&span, table + 4, n + 1, 4) != n + 1)
        return nullptr;
    const uint8_t *list = span_follow(&span, table + 4 + 4 * (uint32_t)n, 4, 4);
    if (!list)
        return nullptr;
    const int32_t lines = read_i32(list);
    if (lines <= 0 || span_rows(&span, list + 4, lines, sizeof(RaceLine)) != lines)
        return nullptr;
    *count = lines;
    return (const RaceLine *)(list + 4);
}

const RaceTriangle *race_piece_triangles(const SubObject *piece, int32_t *count)
{
    *count = 0;
    if (!piece || (piece->frame & 0xF000) != 0x5000)
        return nullptr;
    const int32_t entity = piece->frame & 0xFFF;
    BlockSpan span;
    const uint8_t *table = map_body_list(&span, RaceBodyTriangles);
    if (!table)
        return nullptr;
    int32_t rows = read_i32(table);
    rows = rows > MAX_ROWS ? MAX_ROWS : rows;
    rows = span_rows(&span, table + 4, rows, TRI_ROW_BYTES);
    for (int32_t r = 0; r < rows; r++) {
        const uint8_t *row = table + 4 + TRI_ROW_BYTES * (uint32_t)r;
        if (read_i32(row) != entity)
            continue;
        const int32_t n = read_i32(row + 4);
        const uint8_t *tris = n > 0 ? span_follow(&span, row + 8, sizeof(RaceTriangle), 2) : nullptr;
        if (!tris || span_rows(&span, tris, n, sizeof(RaceTriangle)) != n)
            return nullptr;
        *count = n;
        return (const RaceTriangle *)tris;
    }
    return nullptr;
}

int32_t race_scene_pieces() { return MapScene && MapScene->subs ? MapScene->sub_count : 0; }

SubObject *race_scene_piece(int32_t i)
{
    return i >= 0 && i < race_scene_pieces() ? &MapScene->subs[i] : nullptr;
}

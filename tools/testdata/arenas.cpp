// The crate mode's arenas and props (see testdata.h, "Crate mode arenas").
//
// An arena's map scene block (byte offsets, self-relative words):
//   0..87       the model header (sub-model count at 84, tables at 0x20, 0x24, 0x28), word
//               0x18 leading to the scene header table, 0x3C to the back-link block
//   88          TdArenaParts sub-model records: each a floor square of 512 units (y = 0)
//   then        their data and the model's tables; the tie-breaker's records TdArenaMarkParts
//               carry the scene-mark tag 100 at record + 48 (spin row 0 at + 50)
//   then        the scene header table {i32 0, word to the body}, the 40-byte body (paths
//               none, word 16 to the marker list, placement count 28, word 32 to the rows,
//               background at 36..39), the placements (160 bytes each: flags, x, y, z, the
//               identity matrix at 0x28, tag byte 0x74, frame 0x88), the marker list as
//               td_map_write lays it, the 16-byte back-link block
// A prop model: TdPropFrames sub-model records (frames 0x2001 up), each an upright square
// the prop's width across and its height up, and a point list of one point (mask 0x01, at the
// top) and the prop's boxes.
#include <cstring>

#include "game/modes/crate/plom_premap.inc"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

struct BankRow {
    int32_t model, texture;
};
constexpr BankRow Bank[] = {
#include "game/load/model_bank.inc"
};
constexpr int32_t BankCount = (int32_t)(sizeof Bank / sizeof Bank[0]);

constexpr int32_t SubRecords = 88;
constexpr int32_t SubBytes = 52;
constexpr int32_t BodyBytes = 40;
constexpr int32_t PlacementBytes = 160;
constexpr int32_t MarkerRow = 16;
constexpr int32_t MarkerBlock = 20;
constexpr int32_t BackLinkBytes = 16;

// The floor square and the props' upright squares.
constexpr TdStrip SquareStrip[1] = {{0, 2}};
constexpr ShortVector FloorVerts[4] = {{-256, 0, -256, 0}, {256, 0, -256, 0}, {-256, 0, 256, 0}, {256, 0, 256, 0}};
constexpr TdDrawPart FloorPart = {2, SquareStrip, 1, FloorVerts, 4, {-256, 0, -256, 256, 0, 256, 0, 0, 0, 362}};

struct Prop {
    int32_t entry;
    int16_t half_width, height;
    const CollisionBox *boxes;
    int32_t box_count;
};
constexpr CollisionBox CrateBoxes[1] = {{0, 0, 0, 120, -240, 0, 0x50}};
constexpr CollisionBox PickupBoxes[1] = {{0, 0, 0, 96, -160, 0, 0x40}};
constexpr CollisionBox PenguinBoxes[2] = {{0, 0, 0, 160, -320, 0, 0x40}, {0, 0, 0, 256, -320, 0, 0x400}};
constexpr Prop Props[3] = {
    {PlomCrateEntry, 120, 240, CrateBoxes, 1},
    {PlomPickupEntry, 96, 160, PickupBoxes, 1},
    {PlomPenguinEntry, 160, 320, PenguinBoxes, 2},
};

const Prop *prop_of(int32_t entry)
{
    for (const Prop &p : Props)
        if (p.entry == entry)
            return &p;
    return nullptr;
}

// The arena of a variant: 0 jungle, 1 space, 2 snow, 3 drains (their crystal-challenge
// versions the same), 8 the tie-breaker.
int32_t arena_of_variant(int32_t v) { return v == 8 ? 8 : v & 3; }

int32_t variant_of_entry(int32_t entry)
{
    for (int32_t v = 0; v < PlomVariantCount; v++)
        if (PlomMapEntries[v] == entry)
            return v;
    return -1;
}

int32_t prop_bytes(const Prop &p)
{
    TdDrawPart parts[TdPropFrames];
    for (TdDrawPart &d : parts)
        d = FloorPart;
    return td_draw_parts_bytes(parts, TdPropFrames) + TdPropFrames * (4 + 8 + 16 * p.box_count);
}

} // namespace

// Crates of trigger indexes 1 and 3 on the diagonals, the heroes' four start points facing the
// centre, and on the jungle the tumbler's start (a map point of kind 2).
static const TdMarker ArenaMarkers[] = {
    {-768, 0, -768, 0, -1, 1, 0, 0, {0, 0, 0}},
    {768, 0, 768, 0, -1, 1, 0, 0, {0, 0, 0}},
    {768, 0, -768, 0, -1, 3, 0, 0, {0, 0, 0}},
    {-768, 0, 768, 0, -1, 3, 0, 0, {0, 0, 0}},
    {-1280, 0, -1280, 0, 0, 0, 0, 0, {512, 0, 0}},
    {1280, 0, -1280, 0, 1, 0, 0, 0, {3584, 0, 0}},
    {-1280, 0, 1280, 0, 2, 0, 0, 0, {1536, 0, 0}},
    {1280, 0, 1280, 0, 3, 0, 0, 0, {2560, 0, 0}},
    {0, 0, 512, 2, TdTumblerPoint, 0, 0, 0, {0, 0, 0}},
};
constexpr int32_t ArenaMarkerCount = (int32_t)(sizeof ArenaMarkers / sizeof ArenaMarkers[0]);

int32_t td_arena_markers(int32_t arena, TdMarker *out)
{
    int32_t n = 0;
    for (int32_t i = 0; i < ArenaMarkerCount; i++)
        if (ArenaMarkers[i].point != TdTumblerPoint || arena == 0)
            out[n++] = ArenaMarkers[i];
    return n;
}

int td_space_tile_present(int32_t i, int32_t j) { return !(i == TdSpaceHoleI && j == TdSpaceHoleJ); }

int32_t td_arena_pieces(int32_t arena, TdPiece *out)
{
    int32_t n = 0;
    if (arena != 1) {
        out[n++] = {0x1008000, 0, 0, 0, 0x2001, 0, 0};
        return n;
    }
    // Tile (i, j) is piece 10 (i + 1) + 7 - j at its centre; every tile has an edge piece there too.
    for (int32_t i = 0; i < 8; i++)
        for (int32_t j = 0; j < 8; j++) {
            const int32_t x = 512 * i - 2048 + 256, z = 512 * j - 2048 + 256;
            if (td_space_tile_present(i, j))
                out[n++] = {0x1008000, x, 0, z, (uint16_t)(0x2000 | (10 * (i + 1) + 7 - j)), 0, 0};
            out[n++] = {0x1008000, x, 0, z, (uint16_t)(0x2000 | 5), 0, 0};
        }
    return n;
}

int32_t td_arena_entry_of_row(int32_t row)
{
    for (int32_t e = 1; e < BankCount; e++)
        if (Bank[e].model == row && (variant_of_entry(e) >= 0 || prop_of(e)))
            return e;
    return 0;
}

int32_t td_arena_model_bytes(int32_t entry)
{
    if (const Prop *p = prop_of(entry))
        return prop_bytes(*p);
    const int32_t v = variant_of_entry(entry);
    if (v < 0)
        return 0;
    TdDrawPart parts[TdArenaParts];
    for (TdDrawPart &d : parts)
        d = FloorPart;
    TdPiece pieces[TdArenaMaxPieces];
    TdMarker markers[ArenaMarkerCount];
    const int32_t arena = arena_of_variant(v);
    const int32_t np = td_arena_pieces(arena, pieces), nm = td_arena_markers(arena, markers);
    const int32_t model = (td_draw_parts_bytes(parts, TdArenaParts) + 3) & ~3;
    return model + 8 + BodyBytes + PlacementBytes * np + 4 + (MarkerRow + MarkerBlock) * nm + BackLinkBytes;
}

static int32_t write_prop(uint8_t *buf, const Prop &p)
{
    const ShortVector verts[4] = {{(int16_t)-p.half_width, (int16_t)-p.height, 0, 0},
                                  {p.half_width, (int16_t)-p.height, 0, 0},
                                  {(int16_t)-p.half_width, 0, 0, 0},
                                  {p.half_width, 0, 0, 0}};
    const int16_t r = (int16_t)(p.half_width * 3 / 2);
    TdDrawPart parts[TdPropFrames];
    for (TdDrawPart &d : parts)
        d = {2, SquareStrip, 1, verts, 4, {(int16_t)-p.half_width, (int16_t)-p.height, 0, p.half_width, 0, 0, 0, 0, 0, r}};
    int32_t at = td_draw_parts_layout(buf, 0, parts, TdPropFrames);
    for (int32_t k = 0; k < TdPropFrames; k++) {
        const int32_t rec = SubRecords + SubBytes * k;
        td_rel(buf, rec + 44, at);
        td_put16(buf, at, 1);
        td_put16(buf, at + 2, p.box_count);
        td_put16(buf, at + 4, 0);
        td_put16(buf, at + 6, -p.height);
        td_put16(buf, at + 8, 0);
        td_put16(buf, at + 10, 0x01);
        memcpy(buf + at + 12, p.boxes, 16 * (size_t)p.box_count);
        at += 12 + 16 * p.box_count;
    }
    return at;
}

static int32_t write_arena(uint8_t *buf, int32_t v)
{
    const int32_t arena = arena_of_variant(v);
    TdDrawPart parts[TdArenaParts];
    for (TdDrawPart &d : parts)
        d = FloorPart;
    int32_t at = (td_draw_parts_layout(buf, 0, parts, TdArenaParts) + 3) & ~3;
    if (arena == 8)
        for (int32_t k = TdArenaParts - TdArenaMarkParts; k < TdArenaParts; k++) {
            td_put16(buf, SubRecords + SubBytes * k + 48, 100);
            td_put16(buf, SubRecords + SubBytes * k + 50, 0);
        }
    const int32_t header = at, body = header + 8, rows = body + BodyBytes;
    td_rel(buf, 0x18, header);
    td_rel(buf, header + 4, body);
    TdPiece pieces[TdArenaMaxPieces];
    const int32_t np = td_arena_pieces(arena, pieces);
    td_put32(buf, body + 28, np);
    td_rel(buf, body + 32, rows);
    for (int32_t i = 0; i < np; i++) {
        td_put_placement(buf, rows + PlacementBytes * i, pieces[i]);
    }
    // Background: a dark green, blue, white or brown by arena.
    const uint8_t colours[4][3] = {{20, 60, 20}, {0, 0, 24}, {200, 210, 230}, {50, 40, 30}};
    memcpy(buf + body + 36, colours[arena & 3], 3);
    buf[body + 39] = 1;

    const int32_t list = rows + PlacementBytes * np;
    td_rel(buf, body + 16, list);
    TdMarker markers[ArenaMarkerCount];
    const int32_t nm = td_arena_markers(arena, markers);
    td_put32(buf, list, nm);
    const int32_t blocks = list + 4 + MarkerRow * nm;
    for (int32_t i = 0; i < nm; i++) {
        const TdMarker &m = markers[i];
        const int32_t row = list + 4 + MarkerRow * i, block = blocks + MarkerBlock * i;
        td_put_marker(buf, row, block, m);
    }
    const int32_t back = blocks + MarkerBlock * nm;
    td_rel(buf, 0x3C, back);
    return back + BackLinkBytes;
}

int32_t td_arena_model_write(uint8_t *buf, int32_t room, int32_t entry)
{
    const int32_t need = td_arena_model_bytes(entry);
    if (need <= 0 || room < need)
        return 0;
    memset(buf, 0, (size_t)room);
    if (const Prop *p = prop_of(entry)) {
        write_prop(buf, *p);
        return need;
    }
    return write_arena(buf, variant_of_entry(entry)) <= need ? need : 0;
}

// The final boss level's test data (see testdata.h, "Final boss arena"): which entry is its map
// scene, the scene's pieces (the ball arena's and the flight course's in one scene), the ids and
// groups their sub-model records carry, its markers and its paths, by
// game/modes/finalboss/finalboss_premap.inc.
#include <cstring>

#include "game/modes/finalboss/finalboss_premap.inc"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int32_t Floor = K7ZFloorLevel;
constexpr int32_t Fly = -1152;

struct Word {
    int32_t record;
    int16_t id, group;
};
// The records of the pieces: the ball arena's (group 99): the floor, the pillars (ids 20 to
// 23), the launch slots (10 to 13), the entry gate (97) and the never-drawn piece (98); the
// course's (the id's low byte its kind, the group's its special byte): scenery (0, 4), rocks
// (1 to 3), an asteroid (5), a spinner (6), the end marker (7), a lone-play asteroid (8) and a
// backdrop left alone (special 100).
constexpr Word Words[] = {
    {TdArenaFloor, 1, 99}, {40, 20, 99}, {41, 21, 99}, {42, 22, 99}, {43, 23, 99}, {44, 10, 99},
    {45, 11, 99},          {46, 12, 99}, {47, 13, 99}, {48, 97, 99}, {49, 98, 99}, {60, 0, 0},
    {61, 1, 0},            {62, 2, 0},   {63, 3, 0},   {64, 4, 0},   {65, 5, 0},   {66, 6, 0},
    {67, 7, 0},            {68, 8, 0},   {69, 0, 100},
};

struct Place {
    int32_t record, x, y, z;
};
constexpr Place Pieces[] = {
    {TdArenaFloor, 0, Floor, 0},
    {40, 2048, Floor, 2048}, {41, 2048, Floor, -2176}, {42, -2048, Floor, 2048}, {43, -2048, Floor, -2176},
    {44, 2048, Floor - 200, 2048}, {45, 2048, Floor - 200, -2176}, {46, -2048, Floor - 200, 2048},
    {47, -2048, Floor - 200, -2176},
    {48, 0, Floor, -2900}, {49, 0, Floor, 2900},
    {60, -1800, Fly + 600, 6000}, {61, 1500, Fly - 400, 9000}, {62, -1500, Fly + 300, 14000},
    {63, 1200, Fly - 200, 19000}, {64, 2000, Fly, 24000}, {65, -2000, Fly, 12000}, {66, 2200, Fly, 16000},
    {67, 0, Fly, 40000}, {68, -1600, Fly - 500, 22000}, {69, 0, -6000, 60000},
};

} // namespace

int32_t td_final_variant(int32_t entry) { return entry == K7ZMapEntry ? 0 : -1; }

int32_t td_final_pieces(TdPiece *out)
{
    int32_t n = 0;
    for (const Place &p : Pieces)
        out[n++] = {0x1008000, p.x, p.y, p.z, (uint16_t)(0x2000 | p.record), 0, 0};
    return n;
}

int32_t td_final_piece_word(int32_t record, int32_t word)
{
    for (const Word &w : Words)
        if (w.record == record)
            return word == 0 ? w.id : w.group;
    return -1;
}

// The heroes' four start points at the course's start; a spiral satellite (trigger index 3)
// far to the side of the heroes' line, and a mine-sound marker (index 4) on it.
int32_t td_final_markers(TdMarker *out)
{
    for (int32_t h = 0; h < 4; h++)
        out[h] = {0, Fly, -2560, 0, h, 0, 0, 0, {2048, 0, 0}};
    out[4] = {-4500, Fly, 26000, 0, -1, 3, 0, 0, {0, 0, 0}};
    out[5] = {0, Fly, 18000, 0, -1, 4, 0, 0, {0, 0, 0}};
    return 6;
}

// Two paths: 99 the ball phase's camera (key 0 the point looked at, the arena's middle; the
// last key the eye, above and behind the heroes' line), 2 the flight boss's ride from the
// course's start to past its end, off to the side of the heroes' line, with its events in the
// keys' flags (high half): 2 missiles from frame 150, 3 back to cruising at 200, 1 mines at 260,
// 3 at 272, 4 its end at 700, 5 shrinking away from 850.
constexpr int32_t PathKeys = 8, PathBytes = 76 + 28 * PathKeys, PathCount = 2;
struct PathKey {
    int32_t x, y, z, frame, event;
};
struct PathDef {
    int32_t id, last, keys;
    PathKey key[PathKeys];
};
constexpr PathDef Paths[PathCount] = {
    {99, 30, 2, {{0, Floor, -700, 0, 0}, {0, Floor - 6400, -6400, 30, 0}}},
    {2, 1000, 8, {{1500, -512, 2560, 0, 0}, {1500, -512, 9000, 150, 2}, {1500, -512, 11000, 200, 3},
                  {1500, -512, 13000, 260, 1}, {1500, -512, 13400, 272, 3}, {1500, -512, 30000, 700, 4},
                  {1500, -512, 37000, 850, 5}, {1500, -512, 44000, 1000, 0}}},
};

int32_t td_final_paths_bytes() { return 4 + 4 * PathCount + PathBytes * PathCount; }

void td_final_paths_write(uint8_t *buf, int32_t table)
{
    td_put32(buf, table, PathCount);
    for (int32_t p = 0; p < PathCount; p++) {
        const int32_t path = table + 4 + 4 * PathCount + PathBytes * p;
        td_rel(buf, table + 4 + 4 * p, path);
        td_put32(buf, path + 4, Paths[p].last);
        td_put32(buf, path + 12, Paths[p].id);
        for (int32_t k = 0; k < Paths[p].keys; k++) {
            const PathKey &key = Paths[p].key[k];
            const int32_t q = path + 76 + 28 * k;
            td_put32(buf, q, key.x);
            td_put32(buf, q + 4, key.y);
            td_put32(buf, q + 8, key.z);
            td_put32(buf, q + 12, key.frame);
            td_put32(buf, q + 20, (int32_t)((uint32_t)key.event << 16 | (k == Paths[p].keys - 1 ? 0x2000u : 0u)));
        }
    }
}

// The spinner's collision box (record 66, a plate 800 across and 100 high standing on its
// place): x0, y1 (the bottom), z0, x1, y0 (the top), z1 and flags with the two top bits 0.
namespace {
struct PieceBox {
    int32_t record;
    int16_t x0, y1, z0, x1, y0, z1;
};
constexpr PieceBox Boxes[] = {{66, -400, 0, -400, 400, -100, 400}};
constexpr int32_t BoxListBytes = 4 + 16;
} // namespace

int32_t td_final_boxes_bytes() { return (int32_t)(sizeof Boxes / sizeof Boxes[0]) * BoxListBytes; }

int32_t td_final_boxes_write(uint8_t *buf, int32_t at, int32_t records, int32_t record_bytes)
{
    for (const PieceBox &b : Boxes) {
        td_rel(buf, records + record_bytes * (b.record - 1) + 44, at);
        td_put16(buf, at, 0);
        td_put16(buf, at + 2, 1);
        const int16_t words[6] = {b.x0, b.y1, b.z0, b.x1, b.y0, b.z1};
        for (int32_t w = 0; w < 6; w++)
            td_put16(buf, at + 4 + 2 * w, words[w]);
        td_put32(buf, at + 16, 0);
        at += BoxListBytes;
    }
    return at;
}

// The craft's and the board's mesh animation (row 0 of entries 428 and 429): a flat body 400
// long with a pair of wings across its back, raised toward their tips, whose half span grows
// from 80 to 320 over six poses, a pose every five frames (seen from behind as the craft flies
// on); untextured and two-sided, the body in colour group 1, the wings in group 2. Corners 0 to
// 3 the body's foot, 4 to 7 its top, 8 to 13 the wings' (the left tip's foot and top, the
// middle's, the right tip's).
namespace {

constexpr int16_t TwoSided = 2, BodyHalf = 80, BodyLength = 200, BodyHeight = 60, WingY = -20, WingHeight = 60;
constexpr int32_t CraftCorners = 14, CraftVerts = 16, CraftFaces = 12, CraftPoses = 6;
constexpr TdStrip CraftStrips[2] = {{1, 8}, {1, 4}};
constexpr uint8_t CraftStripCorners[CraftVerts] = {0, 4, 1, 5, 2, 6, 3, 7, 0, 4, 8, 9, 10, 11, 12, 13};
constexpr uint16_t CraftFaceColours[CraftFaces] = {3, 3, 3, 3, 3, 3, 3, 3, 6, 6, 6, 6};
constexpr int32_t CraftRowBytes = 24, CraftRecord = 52;
// The frames' one box, the model set's: {radius 128, from 96 below to 160 above, the body 0x40}.
constexpr int16_t CraftBox[6] = {0, 96, 0, 128, -160, 0};
constexpr uint32_t CraftBoxKinds = 0x40;

ShortVector craft_corner(int32_t pose, int32_t k)
{
    if (k < 8) {
        const int32_t c = k & 3;
        const int16_t x = c == 0 || c == 3 ? (int16_t)-BodyHalf : BodyHalf, z = c < 2 ? (int16_t)-BodyLength : BodyLength;
        return {x, (int16_t)(k & 4 ? -BodyHeight : 0), z, 0};
    }
    const int16_t span = (int16_t)(80 + 48 * pose), top = (k & 1) ? WingHeight : 0;
    const int32_t w = (k - 8) >> 1; // 0 the left tip, 1 the middle, 2 the right tip
    const int16_t rise = w == 1 ? 0 : (int16_t)(span / 3);
    return {(int16_t)(w == 0 ? -span : w == 2 ? span : 0), (int16_t)(WingY - rise - top), BodyLength, 0};
}

int32_t craft_part(uint8_t *buf, int32_t rec)
{
    ShortVector verts[CraftVerts];
    for (int32_t v = 0; v < CraftVerts; v++) {
        verts[v] = craft_corner(0, CraftStripCorners[v]);
        verts[v].pad = TwoSided;
    }
    TdDrawPart part = {CraftFaces, CraftStrips, 2, verts, CraftVerts, {}, CraftFaceColours};
    const int16_t span = 80 + 48 * (CraftPoses - 1);
    const int16_t high = (int16_t)(WingY - span / 3 - WingHeight);
    const int16_t box[10] = {(int16_t)-span, high, (int16_t)-BodyLength, span, 0, BodyLength, 0, (int16_t)(high / 2), 0, 400};
    for (int32_t i = 0; i < 10; i++)
        part.box[i] = box[i];
    memset(buf + rec, 0, CraftRecord);
    return td_draw_part_write(buf, rec, rec + CraftRecord, part);
}

} // namespace

int td_final_craft_entry(int32_t entry) { return entry == K7ZModelSet || entry == K7ZBoardSet; }

int32_t td_final_craft_resident_bytes()
{
    static uint8_t scratch[4096];
    return ((craft_part(scratch, 64 + CraftRowBytes) + 3) & ~3) - 64;
}

int32_t td_final_craft_write(uint8_t *buf, int32_t at, int32_t chunk)
{
    // The row table (one row) and the part it leads to.
    const int32_t row = at, rec = at + CraftRowBytes;
    craft_part(buf, rec);
    td_put32(buf, 64, 1);
    td_rel(buf, 68, row);
    // The chunk: the frame records, the frames' point list (no point, the one box), the poses'
    // corners and their reference lists; the poses spread evenly over the frames.
    const int32_t points = chunk + 4 + 16 * TdFinalCraftFrames;
    td_put16(buf, points, 0);
    td_put16(buf, points + 2, 1);
    for (int32_t w = 0; w < 6; w++)
        td_put16(buf, points + 4 + 2 * w, CraftBox[w]);
    td_put32(buf, points + 16, (int32_t)CraftBoxKinds);
    const TdMeshAnim craft = {.frames = TdFinalCraftFrames,
                              .poses = CraftPoses,
                              .corners = CraftCorners,
                              .verts = CraftVerts,
                              .corner = [](const void *, int32_t pose, int32_t k) { return craft_corner(pose, k); },
                              .strip_corners = CraftStripCorners,
                              .pose = [](const void *, int32_t f) { return f * CraftPoses / TdFinalCraftFrames; },
                              .points = points};
    return td_mesh_anim_write(buf, row, rec, chunk, points + 20, craft);
}

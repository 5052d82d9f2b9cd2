// Made-up map scenes with marker lists, and small models whose point lists carry collision
// boxes.
//
// A map scene block, as td_map_write lays it (byte offsets, self-relative words):
//   0..87       the model header: word 0x18 leads to the scene header table; the entity table,
//               animation and sub-model words are 0 (none)
//   88          the scene header table: i32 0, then the word leading to the scene body
//   96          the scene body (40 bytes): word 16 leads to the marker list, the rest 0
//   136         the marker list: i32 count, then count rows {i32 x, y, z, u32 word}
//   then        one 20-byte parameter block per row, in row order; the row's word is the
//               block's offset from the word itself, ORed with the row's kind
//   then        (the count damages only) a copy of the list whose rows lead to the same blocks,
//               the one the body leads to, ending the block
// Parameter blocks: an object trigger {u16 index, u16 map flags, i16 parameter, i16 0, i32
// values[3]}; a map point {u16 0, u16 0x4000, i32 number, i32 values[3]}.
// A collision model (td_box_model_write): the model header with one sub-model record (frame
// 0x2001) whose point list holds one point and the given boxes.
#include <cstring>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int32_t SceneTable = 88;
constexpr int32_t SceneBody = 96;
constexpr int32_t BodyBytes = 40;
constexpr int32_t BodyTriggers = 16;
constexpr int32_t RowBytes = 16;
constexpr int32_t BlockBytes = 20;
constexpr int32_t SubRecord = 88;
constexpr int32_t SubBytes = 52;

} // namespace

static_assert(SceneBody + BodyBytes == TdMapList, "the marker list follows the scene body");

// Object triggers use indexes 0 to 2 of a four-row type lookup, and one index past it; map
// points are numbered 0, 3, 11 and, past the table, 32.
const TdMarker TdMapMarkers[TdMapMarkerCount] = {
    {100, -16, 200, 0, -1, 1, 0x0000, 7, {11, 12, 13}},
    {-300, 0, 450, 1, -1, 2, 0x0001, -2, {21, 22, 23}},
    {-768, -16, 256, 0, 0, 0, 0, 0, {1024, 5, 6}},
    {512, -64, -512, 2, -1, 0, 0x0802, 300, {31, 32, 33}},
    {-1000, 20, 1500, 0, 3, 0, 0, 0, {2048, -7, 8}},
    {7, 8, 9, 3, -1, 9, 0x0003, -1, {41, 42, 43}},
    {64, -32, 128, 1, 11, 0, 0, 0, {-1, -2, -3}},
    {1, 2, 3, 0, 32, 0, 0, 0, {99, 98, 97}},
};

void td_put_marker(uint8_t *buf, int32_t row, int32_t block, const TdMarker &m)
{
    td_put32(buf, row, m.x);
    td_put32(buf, row + 4, m.y);
    td_put32(buf, row + 8, m.z);
    td_put32(buf, row + 12, (block - (row + 12)) | (m.kind & 3));
    if (m.point >= 0) {
        td_put16(buf, block + 2, 0x4000);
        td_put32(buf, block + 4, m.point);
    } else {
        td_put16(buf, block, m.index);
        td_put16(buf, block + 2, m.map_flags & ~0x4000);
        td_put16(buf, block + 4, m.parameter);
    }
    for (int32_t v = 0; v < 3; v++)
        td_put32(buf, block + 8 + 4 * v, m.values[v]);
}

int32_t td_map_bytes(int32_t count) { return TdMapList + 4 + (RowBytes + BlockBytes) * count; }

// The counts past the block are written on a second copy of the list, placed last so that
// the block ends right after its real rows (and the first row too many lies wholly beyond).
static int32_t moves_list(int32_t damage) { return damage == TdMapCountPastEnd || damage == TdMapCountWraps; }

int32_t td_map_room(int32_t count, int32_t damage)
{
    return td_map_bytes(count) + (moves_list(damage) ? 4 + RowBytes * count : 0);
}

int32_t td_map_write(uint8_t *buf, int32_t room, const TdMarker *markers, int32_t count, int32_t damage)
{
    int32_t need = td_map_room(count, damage);
    if (count < 0 || room < need)
        return 0;
    memset(buf, 0, (size_t)room);
    td_put32(buf, 0, 0x5041414D); // "MAAP", read by nobody
    td_rel(buf, 0x18, SceneTable);
    td_rel(buf, SceneTable + 4, SceneBody);
    td_rel(buf, SceneBody + BodyTriggers, TdMapList);
    buf[SceneBody + 36] = 0x20; // background colour, flag 0
    buf[SceneBody + 37] = 0x30;
    buf[SceneBody + 38] = 0x40;

    td_put32(buf, TdMapList, count);
    int32_t blocks = TdMapList + 4 + RowBytes * count;
    for (int32_t i = 0; i < count; i++) {
        const TdMarker &m = markers[i];
        int32_t row = TdMapList + 4 + RowBytes * i, block = blocks + BlockBytes * i;
        td_put_marker(buf, row, block, m);
    }

    // The damage: what a broken or hostile file could hold.
    int32_t last = TdMapList + 4 + RowBytes * (count - 1) + 12;
    if (moves_list(damage)) {
        int32_t copy = td_map_bytes(count);
        td_rel(buf, SceneBody + BodyTriggers, copy);
        for (int32_t i = 0; i < count; i++) {
            int32_t from = TdMapList + 4 + RowBytes * i, to = copy + 4 + RowBytes * i;
            memcpy(buf + to, buf + from, 12);
            int32_t word = 0;
            memcpy(&word, buf + from + 12, 4);
            td_put32(buf, to + 12, (from + 12 + (word & ~3) - (to + 12)) | (word & 3));
        }
        // One row more than the block holds, or so many that 16 bytes a row wrap 32 bits.
        td_put32(buf, copy, damage == TdMapCountPastEnd ? count + 1 : 0x10000000);
    }
    switch (damage) {
    case TdMapCountNegative:
        td_put32(buf, TdMapList, -1);
        break;
    case TdMapParamsPastEnd:
        if (count > 0)
            td_put32(buf, last, ((room + 64 - last) & ~3) | (markers[count - 1].kind & 3));
        break;
    case TdMapParamsBefore:
        if (count > 0)
            td_put32(buf, last, ((-last - 64) & ~3) | (markers[count - 1].kind & 3));
        break;
    case TdMapParamsStraddle:
        // The last block moves to 12 bytes before the end of the written part and is marked
        // a map point there: its 20 bytes don't fit, even in a block rounded up to 8 bytes.
        if (count > 0) {
            td_put32(buf, last, ((need - 12 - last) & ~3) | (markers[count - 1].kind & 3));
            td_put16(buf, need - 12 + 2, 0x4000);
        }
        break;
    case TdMapListPastEnd:
        td_rel(buf, SceneBody + BodyTriggers, room + 4096);
        break;
    default:
        break;
    }
    return need;
}

int32_t td_box_model_bytes(int32_t boxes) { return SubRecord + SubBytes + 4 + 8 + 16 * boxes; }

int32_t td_box_model_write(uint8_t *buf, int32_t room, const CollisionBox *boxes, int32_t count)
{
    int32_t need = td_box_model_bytes(count);
    if (count < 0 || count > 0x7FFF || room < need)
        return 0;
    memset(buf, 0, (size_t)room);
    td_put32(buf, 0, 0x4C444F4D); // "MODL"
    td_put32(buf, 84, 1);
    int32_t list = SubRecord + SubBytes;
    td_rel(buf, SubRecord + 44, list);
    td_put16(buf, list, 1);
    td_put16(buf, list + 2, count);
    td_put16(buf, list + 4, 10); // one point at (10, -20, 30) serving every purpose
    td_put16(buf, list + 6, -20);
    td_put16(buf, list + 8, 30);
    td_put16(buf, list + 10, 0xFFFF);
    memcpy(buf + list + 12, boxes, 16 * (size_t)count);
    return need;
}

// Reading the model files an extra hero's play record holds (the base hero's own file from the
// archive, the made model's file): animation rows, point lists and boxes. The base hero's file
// may come from a replaced archive, so every offset and count is checked against the length
// before it is followed; what leads outside counts as missing.
#include "heroes/play/extra_play.h"

#include "heroes/make/pack_made.h"

namespace {

enum {
    HEAD_ANIMS = 64,   // i32 mesh-animation rows
    HEAD_ROWS = 68,    // i32 self-relative offset of the rows
    HEAD_SUBS = 84,    // i32 sub-model records
    SUB_AT = 88,       // the records, from number 1
    SUB_BYTES = 52,
    SUB_POINTS = 44,   // i32 self-relative offset of the point list
    ROW_BYTES = 24,    // {i32 frame table, i32 end, i32 frames, i32 part, u32 hash, i32 node}
    FRAME_BYTES = 16,  // {key a, key b, blend, point list}, from the table's byte 4
    FRAME_POINTS = 12,
    MAX_ANIMS = 4096,
};

struct File {
    const uint8_t *b;
    int64_t len;
    bool has(int64_t at, int64_t n) const { return b && at >= 0 && n >= 0 && at + n <= len; }
    int64_t r32(int64_t at) const { return has(at, 4) ? (int32_t)hm_rd32(b + at) : 0; }
    int64_t r16s(int64_t at) const { return has(at, 2) ? (int16_t)hm_rd16(b + at) : 0; }
};

int64_t row_at(const File &f, int32_t a)
{
    const int64_t rows = f.has(HEAD_ROWS, 4) ? HEAD_ROWS + f.r32(HEAD_ROWS) : -1;
    if (a < 0 || a >= f.r32(HEAD_ANIMS) || a >= MAX_ANIMS || rows < 0 || !f.has(rows + (int64_t)ROW_BYTES * a, ROW_BYTES))
        return -1;
    return rows + (int64_t)ROW_BYTES * a;
}

// The list a self-relative field leads to, when its header and (for counts that are not
// negative) all its points and boxes lie in the file.
const uint8_t *list_at(const File &f, int64_t field)
{
    if (!f.has(field, 4) || f.r32(field) == 0)
        return nullptr;
    const int64_t at = field + f.r32(field);
    if (!f.has(at, 4))
        return nullptr;
    const int64_t points = f.r16s(at), boxes = f.r16s(at + 2);
    if (points >= 0 && boxes >= 0 && !f.has(at + 4, points * 8 + boxes * 16))
        return nullptr;
    return f.b + at;
}

} // namespace

int32_t xf_anim_count(const uint8_t *file, int32_t length)
{
    const File f = {file, length};
    const int64_t n = f.r32(HEAD_ANIMS);
    return n < 0 ? 0 : n > MAX_ANIMS ? MAX_ANIMS : (int32_t)n;
}

int xf_anim(const uint8_t *file, int32_t length, int32_t a, int32_t *frames, uint32_t *hash)
{
    const File f = {file, length};
    const int64_t row = row_at(f, a);
    if (row < 0)
        return 0;
    if (frames)
        *frames = (int32_t)f.r32(row + 8);
    if (hash)
        *hash = (uint32_t)f.r32(row + 16);
    return 1;
}

int32_t xf_anim_find(const uint8_t *file, int32_t length, uint32_t hash)
{
    uint32_t h;
    for (int32_t a = 0; a < xf_anim_count(file, length); a++)
        if (xf_anim(file, length, a, nullptr, &h) && h == hash)
            return a;
    return -1;
}

const uint8_t *xf_point_list(const uint8_t *file, int32_t length, uint32_t frame)
{
    const File f = {file, length};
    switch (frame & 0x7000) {
    case 0x2000: {
        const int64_t n = frame & 0xFFF;
        if (n < 1 || n > f.r32(HEAD_SUBS))
            return nullptr;
        const int64_t record = SUB_AT + SUB_BYTES * (n - 1);
        return f.has(record, SUB_BYTES) ? list_at(f, record + SUB_POINTS) : nullptr;
    }
    case 0x4000: {
        const int64_t row = row_at(f, (int32_t)((frame >> 7) & 0x1F));
        const int64_t n = frame & 0x7F;
        if (row < 0 || n >= f.r32(row + 8))
            return nullptr;
        return list_at(f, f.r32(row) + 4 + FRAME_BYTES * n + FRAME_POINTS);
    }
    default:
        return nullptr;
    }
}

int32_t xf_box_height(const uint8_t *file, int32_t length)
{
    const uint8_t *list = xf_point_list(file, length, 0x2001);
    if (!list)
        list = xf_point_list(file, length, 0x4000);
    if (!list)
        return 0;
    const int32_t points = (int16_t)hm_rd16(list), boxes = (int16_t)hm_rd16(list + 2);
    if (points < 0 || boxes < 1)
        return 0;
    const uint8_t *box = list + 4 + 8 * points;   // {cx, bottom, cz, radius, top, ...}
    const int32_t h = (int16_t)hm_rd16(box + 2) - (int16_t)hm_rd16(box + 8);
    return h < 0 ? -h : h;
}

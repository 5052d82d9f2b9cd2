// BPS patches. Every number in a patch comes from outside: sizes, lengths and
// offsets are checked against the body, the source and the target before any
// byte is copied, and all position arithmetic is unsigned 64-bit with the
// comparisons written so that nothing can wrap.
#include "platform/data/bps.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "game/core/bytes.h"

namespace {

constexpr size_t SmallestPatch = 19; // "BPS1", three one-byte sizes, the 12-byte footer
constexpr size_t FooterBytes = 12;

const char *const NotAPatch = "NOT A PATCH IT CAN READ";
const char *const Damaged = "DAMAGED";
const char *const ForAnother = "FOR ANOTHER FILE";
const char *const TooBig = "TOO BIG";

uint32_t crc_of(const uint8_t *data, size_t size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        uInt n = size > 0x40000000 ? 0x40000000 : (uInt)size;
        crc = crc32(crc, data, n);
        data += n;
        size -= n;
    }
    return (uint32_t)crc;
}

// The signed offset change of a copy: low bit the sign, the rest the size.
// 0 for a number of 2^63 or more.
int read_change(const uint8_t **at, const uint8_t *end, int64_t *change)
{
    uint64_t n;
    if (!bps_number(at, end, &n) || n >= (uint64_t)1 << 63)
        return 0;
    int64_t magnitude = (int64_t)(n >> 1);
    *change = n & 1 ? -magnitude : magnitude;
    return 1;
}

// A relative offset moved by change; 0 when it would leave 0..limit.
int move_offset(uint64_t *offset, int64_t change, uint64_t limit)
{
    if (change < 0) {
        uint64_t back = (uint64_t)(-(change + 1)) + 1;
        if (back > *offset)
            return 0;
        *offset -= back;
    } else {
        if ((uint64_t)change > limit - *offset)
            return 0;
        *offset += (uint64_t)change;
    }
    return 1;
}

} // namespace

int bps_number(const uint8_t **cursor, const uint8_t *end, uint64_t *value)
{
    const uint8_t *at = *cursor;
    uint64_t data = 0, shift = 1;
    for (int i = 0; i < 9; i++) {
        if (at >= end)
            return 0;
        uint8_t x = *at++;
        data += (uint64_t)(x & 0x7f) * shift;
        if (x & 0x80) {
            *value = data;
            *cursor = at;
            return 1;
        }
        shift <<= 7;
        data += shift;
    }
    return 0; // the ninth byte didn't end it
}

uint8_t *bps_apply(const uint8_t *patch, size_t patch_size, const uint8_t *source, size_t source_size,
                   size_t limit, size_t *size, const char **error)
{
    const char *ignored;
    size_t ignored_size;
    if (!error)
        error = &ignored;
    if (!size)
        size = &ignored_size;
    *size = 0;
    *error = NotAPatch;
    if (!patch || patch_size < SmallestPatch || std::memcmp(patch, "BPS1", 4) != 0)
        return nullptr;
    *error = Damaged;
    if (crc_of(patch, patch_size - 4) != read_u32(patch + patch_size - 4))
        return nullptr;
    const uint8_t *at = patch + 4, *body_end = patch + patch_size - FooterBytes;
    uint64_t source_bytes, target_bytes, meta_bytes;
    if (!bps_number(&at, body_end, &source_bytes) || !bps_number(&at, body_end, &target_bytes) ||
        !bps_number(&at, body_end, &meta_bytes) || meta_bytes > (uint64_t)(body_end - at))
        return nullptr;
    at += meta_bytes;
    if (source_bytes != source_size || (source_size && !source) ||
        crc_of(source, source_size) != read_u32(body_end)) {
        *error = ForAnother;
        return nullptr;
    }
    if (target_bytes > limit || target_bytes >= SIZE_MAX) {
        *error = TooBig;
        return nullptr;
    }
    uint8_t *target = (uint8_t *)std::malloc((size_t)target_bytes + 1);
    if (!target) {
        *error = TooBig;
        return nullptr;
    }
    uint64_t out = 0, source_at = 0, target_at = 0;
    bool ok = true;
    while (ok && at < body_end) {
        uint64_t n;
        if (!bps_number(&at, body_end, &n)) {
            ok = false;
            break;
        }
        uint64_t length = (n >> 2) + 1;
        int64_t change;
        if (length > target_bytes - out) {
            ok = false;
            break;
        }
        switch (n & 3) {
        case 0: // source read: the source's bytes at the output position
            ok = out <= source_size && length <= source_size - out;
            if (ok)
                std::memcpy(target + out, source + out, (size_t)length);
            break;
        case 1: // target read: bytes from the patch
            ok = length <= (uint64_t)(body_end - at);
            if (ok) {
                std::memcpy(target + out, at, (size_t)length);
                at += length;
            }
            break;
        case 2: // source copy
            ok = read_change(&at, body_end, &change) && move_offset(&source_at, change, source_size) &&
                 length <= source_size - source_at;
            if (ok) {
                std::memcpy(target + out, source + source_at, (size_t)length);
                source_at += length;
            }
            break;
        default: // target copy, byte by byte: an overlapping run repeats a pattern
            ok = read_change(&at, body_end, &change) && move_offset(&target_at, change, target_bytes) &&
                 target_at < out;
            for (uint64_t i = 0; ok && i < length; i++)
                target[out + i] = target[target_at++];
            break;
        }
        if (ok)
            out += length;
    }
    if (!ok || out != target_bytes || crc_of(target, (size_t)target_bytes) != read_u32(body_end + 4)) {
        std::free(target);
        return nullptr;
    }
    target[target_bytes] = 0;
    *size = (size_t)target_bytes;
    *error = nullptr;
    return target;
}

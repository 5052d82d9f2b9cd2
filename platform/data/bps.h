// BPS patches: a mod's patch applied in memory to the disc's own copy of a
// file. Any patch that doesn't fit the given source exactly is refused.
//
//   bps_apply (patch, patch_size, source, source_size, limit, &size, &error) -> a new buffer
//       of the target's size + 1 bytes holding the patched data (error null), or null with
//       size 0 and error one of "NOT A PATCH IT CAN READ", "DAMAGED" (patch CRC, an action
//       out of the body, source or target, a short or wrong result), "FOR ANOTHER FILE"
//       (source size or CRC), "TOO BIG" (target above limit, found before any action is
//       read). The caller frees the buffer; patch and source are only read.
//   bps_number (&cursor, end, &value) -> 1 with value read and cursor moved past it; 0 when
//       the number runs to end or past nine bytes
//
// Nothing is logged here. No state outside the call.
#pragma once
#include <cstddef>
#include <cstdint>

uint8_t *bps_apply(const uint8_t *patch, size_t patch_size, const uint8_t *source, size_t source_size,
                   size_t limit, size_t *size, const char **error);
int bps_number(const uint8_t **cursor, const uint8_t *end, uint64_t *value);

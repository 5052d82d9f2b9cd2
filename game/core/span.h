// Bounded views of loaded data blocks: how the game reads a model, map or
// chunk in place, as it came from the archive, without trusting any of it.
//
// A span is the bytes of one heap block (its size from the block's header).
// Every offset, row and count read from loaded data is checked against the
// span of the block it lies in before it is followed; one that would lead
// outside answers null (or a count of 0), never a read outside the block.
//
// Views
//   block_span(data)               the bytes of the heap block whose data is data;
//                                  empty for null
//   block_span_at(link, out)       1 and the span when a HeapOffset read from
//                                  loaded data names a live block in the arena
//   span_holds(span, p, bytes)     1 when bytes from p lie in span
//   span_at(span, at, bytes)       the bytes at offset at of span when bytes of
//                                  them lie inside, else null
// Offsets and rows
//   span_target(span, word, bytes, align)
//                                  where the self-relative 32-bit offset at word
//                                  leads (word itself for 0), when bytes from there
//                                  lie in span and the place is aligned to align
//                                  (a power of two); null otherwise
//   span_follow(span, word, bytes, align)
//                                  the same, but null for an offset of 0 (none)
//   span_rows(span, rows, count, size)
//                                  count clamped to the rows of size bytes from
//                                  rows that lie wholly in span; 0 for null rows
//                                  or count <= 0 (rows must lie in span)
// Reads
//   read_i32(p), read_i16(p)       a little-endian word at any alignment (bytes.h)
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "game/core/bytes.h"
#include "game/core/mal.h"


// The bytes of one heap block, as bounds for reading loaded data in place.
struct BlockSpan {
    uint8_t *base;  // the block's data, null for none
    uint32_t bytes;
};

BlockSpan block_span(void *data);
int block_span_at(HeapOffset link, BlockSpan *out);
int span_holds(const BlockSpan *span, const void *p, uint32_t bytes);
uint8_t *span_at(const BlockSpan *span, uint64_t at, uint32_t bytes);
uint8_t *span_target(const BlockSpan *span, const uint8_t *word, uint32_t bytes, uint32_t align);
uint8_t *span_follow(const BlockSpan *span, const uint8_t *word, uint32_t bytes, uint32_t align);
int32_t span_rows(const BlockSpan *span, const uint8_t *rows, int32_t count, uint32_t size);

// Loaded data is little-endian, as the host is: blocks are read in place.
static_assert(std::endian::native == std::endian::little, "loaded data is read in place");

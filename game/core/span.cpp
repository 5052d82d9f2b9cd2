// Bounded views of loaded data blocks.
//
// Sums of a place and an offset read from a file are worked in 64 bits, so
// that no offset, however large or negative, can wrap them back into range.
#include "game/core/span.h"

#include "game/core/mal.h"

BlockSpan block_span(void *data)
{
    if (!data)
        return {nullptr, 0};
    return {(uint8_t *)data, mal_header(data)->size * 4};
}

int block_span_at(HeapOffset link, BlockSpan *out)
{
    // A link read from loaded data is only as good as the file: it must name
    // a block in use whose header and data lie inside the arena. That can't
    // prove the link was written by the game, but keeps every read in reach.
    if (link < (HeapOffset)(MAL_MAIN_START + sizeof(MalBlock)) || link > MAL_ARENA_BYTES || (link & 3))
        return 0;
    const MalBlock *b = (const MalBlock *)(HeapArena + link - sizeof(MalBlock));
    if (b->owner == 0 || b->size == 0 || (uint64_t)link + (uint64_t)b->size * 4 > MAL_ARENA_BYTES)
        return 0;
    *out = {HeapArena + link, b->size * 4};
    return 1;
}

int span_holds(const BlockSpan *span, const void *p, uint32_t bytes)
{
    if (!span->base)
        return 0;
    uintptr_t at = (uintptr_t)p - (uintptr_t)span->base;
    return (uintptr_t)p >= (uintptr_t)span->base && at <= span->bytes && span->bytes - at >= bytes;
}

uint8_t *span_at(const BlockSpan *span, uint64_t at, uint32_t bytes)
{
    if (!span->base || at > span->bytes || span->bytes - at < bytes)
        return nullptr;
    return span->base + at;
}

uint8_t *span_target(const BlockSpan *span, const uint8_t *word, uint32_t bytes, uint32_t align)
{
    if (!span_holds(span, word, 4))
        return nullptr;
    int64_t at = (int64_t)(word - span->base) + read_i32(word);
    if (at < 0)
        return nullptr;
    uint8_t *p = span_at(span, (uint64_t)at, bytes);
    // The console read these words with aligned loads; a file that
    // misaligns them could never have worked there.
    if (p && ((uintptr_t)p & (align - 1)))
        return nullptr;
    return p;
}

uint8_t *span_follow(const BlockSpan *span, const uint8_t *word, uint32_t bytes, uint32_t align)
{
    if (!span_holds(span, word, 4) || read_i32(word) == 0)
        return nullptr;
    return span_target(span, word, bytes, align);
}

int32_t span_rows(const BlockSpan *span, const uint8_t *rows, int32_t count, uint32_t size)
{
    if (!rows || count <= 0)
        return 0;
    uint64_t room = (span->bytes - (uint64_t)(rows - span->base)) / size;
    return (uint64_t)count < room ? count : (int32_t)room;
}

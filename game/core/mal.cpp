// The game heap: arena, laying, taking, freeing, ownership, cutting, deferred frees, statistics.
//
// The heap's rules, kept as the console game had them because the loader, the asset database
// and the drawing layer all count on them:
// - Blocks tile a heap from `first` to the end sentinel (owner -1, size 0); every header's prev
//   names the header below it, 0 for the first block.
// - Free blocks (owner 0) never touch: a freed block merges with free neighbours at once.
// - The free list is in ascending size; a block enters in front of the first block at least as
//   large, so of equal sizes the one freed last is handed out first.
// - lowest_free is the lowest free block (null when none); compaction starts there.
// - Requests are rounded up to 8 bytes; a fit with at most 40 words to spare is handed out whole.
// - Owner slots are reached through the 32-bit HeapOffset in the header, so they must lie within
//   reach of the arena: static records or heap blocks, never the stack or malloc'd memory.
#include "game/core/mal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/ovlsection.h"

alignas(4096) uint8_t HeapArena[MAL_ARENA_BYTES];
OVL_GAME MalHeap MainHeap;
OVL_GAME MalHeap DrawHeap;

OVL_GAME int32_t MalFreeBlocks;
OVL_GAME int32_t MalFreeBytes;
OVL_GAME int32_t MalLargestFree;
OVL_GAME uint32_t MalMoveWords;
OVL_GAME void (*MalGiveBackRoom)();

void mal_offset_fault(const void *p)
{
    fprintf(stderr, "HeapOffset out of reach: %p is not within 32 bits of the heap arena %p\n", p,
            (void *)HeapArena);
    fflush(stderr);
    abort();
}

static uint8_t *slot_address(MalBlock *b)
{
    // Computed as an integer: static slots may lie below the arena.
    return (uint8_t *)((uintptr_t)HeapArena + (intptr_t)b->owner);
}

void mal_write_slot(MalBlock *b, void *data)
{
    uint8_t *slot = slot_address(b);
    if (b->flags & 8) {
        HeapOffset o = heap_offset(data);
        memcpy(slot, &o, sizeof o);
    } else {
        memcpy(slot, &data, sizeof data);
    }
}

void mal_clear_slot(MalBlock *b)
{
    uint8_t *slot = slot_address(b);
    if (b->flags & 8)
        memset(slot, 0, sizeof(HeapOffset));
    else
        memset(slot, 0, sizeof(void *));
}

// Words taken for a request: up to the next multiple of 8 bytes. A request of 0 bytes takes 2
// words like one of 1 to 8, since a block of size 0 would pass for the end sentinel.
static uint32_t request_words(uint32_t bytes)
{
    uint32_t words = (uint32_t)(((uint64_t)bytes + 7) >> 2) & ~1u;
    return words ? words : 2;
}

static void write_header(MalBlock *b, uint32_t size, HeapOffset owner, HeapOffset prev)
{
    b->flags = 0;
    b->countdown = 0;
    b->owner = owner;
    b->size = size;
    b->prev = prev;
    b->free_prev = 0;
    b->free_next = 0;
}

MalBlock *mal_init(MalHeap *heap, void *start, uint32_t bytes)
{
    MalBlock *b = (MalBlock *)start;
    write_header(b, (bytes + 3) / 4 - 2 * MAL_HEADER_WORDS, 0, 0);
    MalBlock *end = mal_next_block(b);
    write_header(end, 0, -1, heap_offset(b));
    heap->first = b;
    heap->end = end;
    heap->free_list = b;
    heap->lowest_free = b;
    heap->deferred = nullptr;
    // The draw heap's blocks belong to the layout being replaced as well. Whoever keeps
    // addresses into either heap is told by the code that lays it (shell_lay_main_heap): the
    // heap itself knows nothing above it.
    if (heap == &MainHeap)
        mal_init(&DrawHeap, HeapArena + MAL_DRAW_START, MAL_DRAW_BYTES);
    return b;
}

MalBlock *mal_first_free(uint32_t words, MalBlock *from)
{
    for (MalBlock *b = from; b; b = mal_block_at(b->free_next))
        if (b->size >= words)
            return b;
    return nullptr;
}

void mal_insert_free(MalBlock *block, MalHeap *heap)
{
    MalBlock *before = nullptr;
    MalBlock *at = heap->free_list;
    while (at && at->size < block->size) {
        before = at;
        at = mal_block_at(at->free_next);
    }
    block->free_prev = heap_offset(before);
    block->free_next = heap_offset(at);
    if (before)
        before->free_next = heap_offset(block);
    else
        heap->free_list = block;
    if (at)
        at->free_prev = heap_offset(block);
}

void mal_unlink(MalBlock *block, MalHeap *heap)
{
    MalBlock *p = mal_block_at(block->free_prev);
    MalBlock *n = mal_block_at(block->free_next);
    if (p)
        p->free_next = block->free_next;
    else
        heap->free_list = n;
    if (n)
        n->free_prev = block->free_prev;
    block->free_prev = 0;
    block->free_next = 0;
}

MalBlock *mal_next_free_block(MalBlock *header)
{
    for (MalBlock *b = mal_next_block(header); b->size != 0; b = mal_next_block(b))
        if (b->owner == 0)
            return b;
    return nullptr;
}

MalBlock *mal_take_low_from(MalBlock *block, uint32_t words, MalHeap *heap)
{
    mal_unlink(block, heap);
    MalBlock *rest = (MalBlock *)((uint8_t *)mal_data(block) + words * 4);
    write_header(rest, block->size - words - MAL_HEADER_WORDS, 0, heap_offset(block));
    mal_next_block(rest)->prev = heap_offset(rest);
    block->size = words;
    mal_insert_free(rest, heap);
    return block;
}

MalBlock *mal_take_high_from(MalBlock *block, uint32_t words, MalHeap *heap)
{
    mal_unlink(block, heap);
    block->size -= words + MAL_HEADER_WORDS;
    MalBlock *taken = mal_next_block(block);
    write_header(taken, words, 0, heap_offset(block));
    mal_next_block(taken)->prev = heap_offset(taken);
    mal_insert_free(block, heap);
    return taken;
}

static MalBlock *take(uint32_t bytes, MalHeap *heap, int high)
{
    uint32_t words = request_words(bytes);
    MalBlock *b = mal_first_free(words, heap->free_list);
    if (!b)
        return nullptr;
    MalBlock *taken;
    if (b->size <= words + 40) {
        mal_unlink(b, heap);
        taken = b;
    } else {
        taken = high ? mal_take_high_from(b, words, heap) : mal_take_low_from(b, words, heap);
    }
    if (taken == heap->lowest_free)
        heap->lowest_free = mal_next_free_block(taken);
    return taken;
}

MalBlock *mal_take_low(uint32_t bytes, MalHeap *heap) { return take(bytes, heap, 0); }

MalBlock *mal_take_high(uint32_t bytes, MalHeap *heap) { return take(bytes, heap, 1); }

static void *alloc_fixed(uint32_t bytes, MalHeap *heap)
{
    MalBlock *b = mal_take_high(bytes, heap);
    if (!b) {
        mal_compact_step(heap);
        b = mal_take_high(bytes, heap);
    }
    if (!b) {
        mal_count_free(&MainHeap);
        return nullptr;
    }
    b->owner = -1;
    b->flags = 0;
    return mal_data(b);
}

void *mal_alloc(uint32_t bytes, MalHeap *heap)
{
    mal_compact(heap);
    return alloc_fixed(bytes, heap);
}

void *mal_alloc_nocompact(uint32_t bytes, MalHeap *heap) { return alloc_fixed(bytes, heap); }

void *mal_alloc_owned_low(uint32_t bytes, void *slot, MalHeap *heap, uint16_t flags)
{
    MalBlock *b = mal_take_low(bytes, heap);
    if (!b)
        return nullptr;
    b->owner = heap_offset(slot);
    b->flags = flags;
    // Written by the block's own slot width, so a caller passing flags 8 gets a HeapOffset.
    mal_write_slot(b, mal_data(b));
    return mal_data(b);
}

int mal_can_alloc(uint32_t bytes)
{
    uint32_t words = (uint32_t)(((uint64_t)bytes + 3) / 4);
    if (mal_first_free(words, MainHeap.free_list))
        return 1;
    if (MalGiveBackRoom)
        MalGiveBackRoom();
    if (mal_first_free(words, MainHeap.free_list))
        return 1;
    mal_compact_step(&MainHeap);
    return mal_first_free(words, MainHeap.free_list) ? 1 : 0;
}

void mal_free(void *data, MalHeap *heap)
{
    MalBlock *b = mal_header(data);
    if (b->owner != -1)
        mal_clear_slot(b);
    if (!heap->lowest_free || heap->lowest_free > b)
        heap->lowest_free = b;
    MalBlock *above = mal_next_block(b);
    if (above->owner == 0) {
        mal_unlink(above, heap);
        b->size += above->size + MAL_HEADER_WORDS;
        b->flags = 0;
        mal_next_block(b)->prev = heap_offset(b);
    }
    MalBlock *below = mal_block_at(b->prev);
    if (below && below->owner == 0) {
        mal_unlink(below, heap);
        below->size += b->size + MAL_HEADER_WORDS;
        below->flags = 0;
        mal_next_block(below)->prev = heap_offset(below);
        if (below < heap->lowest_free)
            heap->lowest_free = below;
        b = below;
    } else {
        b->owner = 0;
    }
    mal_insert_free(b, heap);
}

void mal_free_later(void *data, MalHeap *heap, int32_t frames)
{
    MalBlock *b = mal_header(data);
    if (b->owner != -1)
        mal_clear_slot(b);
    b->owner = -1;
    b->flags = 4;
    b->countdown = (int16_t)frames;
    b->free_next = heap_offset(heap->deferred);
    heap->deferred = b;
}

int32_t mal_update_deferred(MalHeap *heap)
{
    int32_t sum = 0;
    MalBlock *kept = nullptr; // last block that stays on the list
    MalBlock *b = heap->deferred;
    while (b) {
        MalBlock *next = mal_block_at(b->free_next);
        b->countdown--;
        if (b->countdown > 0) {
            sum += b->countdown;
            kept = b;
        } else {
            if (kept)
                kept->free_next = heap_offset(next);
            else
                heap->deferred = next;
            // Freed into the heap whose list it was on. Only the main heap ever has deferred
            // blocks; freeing a block into a heap it doesn't belong to would break both.
            mal_free(mal_data(b), heap);
        }
        b = next;
    }
    return sum;
}

void mal_set_owner(void *data, void *slot)
{
    MalBlock *b = mal_header(data);
    if (b->owner != -1)
        mal_clear_slot(b);
    b->flags = 0;
    b->owner = heap_offset(slot);
    mal_write_slot(b, data);
}

void mal_set_ref_owner(void *data, void *slot)
{
    MalBlock *b = mal_header(data);
    if (b->owner != -1)
        mal_clear_slot(b);
    b->flags = 8;
    b->owner = heap_offset(slot);
    mal_write_slot(b, data);
}

void mal_disown(void *data)
{
    MalBlock *b = mal_header(data);
    b->owner = -1;
    b->flags = 4;
}

int mal_is_unowned(void *data) { return mal_header(data)->owner == -1; }

uint16_t mal_get_flags(void *data) { return mal_header(data)->flags; }

void *mal_trim(void *data, uint32_t bytes, MalHeap *heap)
{
    MalBlock *b = mal_header(data);
    uint32_t keep = (uint32_t)(((uint64_t)bytes + 3) / 4);
    if (keep == 0)
        keep = 1; // a size of 0 would pass for the end sentinel
    if ((int64_t)b->size - keep - MAL_HEADER_WORDS > 15) {
        MalBlock *rest = (MalBlock *)((uint8_t *)data + keep * 4);
        write_header(rest, b->size - keep - MAL_HEADER_WORDS, -1, heap_offset(b));
        mal_next_block(rest)->prev = heap_offset(rest);
        b->size = keep;
        mal_free(mal_data(rest), heap);
    }
    return data;
}

void *mal_trim_front(void *data, uint32_t bytes, MalHeap *heap)
{
    uint32_t n = bytes / 4;
    if (n == 0)
        return data;
    MalBlock *b = mal_header(data);
    MalBlock old = *b; // the new header may overlap the old one when the front is under 6 words
    MalBlock *below = mal_block_at(old.prev);
    MalBlock *nh = (MalBlock *)((uint8_t *)b + n * 4);
    int own_block = n > MAL_HEADER_WORDS + 15; // the front holds more than 15 words after a header
    *nh = old;
    nh->size = old.size - n;
    nh->prev = own_block ? heap_offset(b) : old.prev;
    void *ndata = mal_data(nh);
    if (nh->owner != -1)
        mal_write_slot(nh, ndata);
    mal_next_block(nh)->prev = heap_offset(nh);

    if (own_block) {
        write_header(b, n - MAL_HEADER_WORDS, -1, old.prev);
        mal_free(mal_data(b), heap);
    } else if (below && below->owner == 0) {
        mal_unlink(below, heap);
        below->size += n;
        mal_insert_free(below, heap);
    } else if (below) {
        below->size += n;
        puts("first call here tag onto end");
    } else {
        // The heap's first block, by a front too small to stand alone: there is nothing below
        // to take it and no room for a header of its own. The heap now starts at the new header
        // and the front's few words lie unused until the heap is laid again; the caller still
        // gets the address it asked for, and nothing below the heap is written.
        if (heap->first == b)
            heap->first = nh;
    }
    return ndata;
}

MalBlock *mal_split(MalBlock *header, uint32_t words)
{
    MalBlock *second = (MalBlock *)((uint8_t *)header + words * 4);
    write_header(second, header->size - words, -1, heap_offset(header));
    second->flags = 4;
    mal_next_block(second)->prev = heap_offset(second);
    header->size = words - MAL_HEADER_WORDS;
    return second;
}

void *mal_split_ptr(void *data, uint32_t bytes) { return mal_data(mal_split(mal_header(data), bytes / 4)); }

void mal_count_free(MalHeap *heap)
{
    int32_t count = 0, bytes = 0, largest = 0;
    for (MalBlock *b = heap->free_list; b; b = mal_block_at(b->free_next)) {
        count++;
        bytes += (int32_t)(b->size * 4);
        largest = (int32_t)(b->size * 4);
    }
    MalFreeBlocks = count;
    MalFreeBytes = bytes;
    MalLargestFree = largest;
}

void mal_print_free() { mal_count_free(&MainHeap); }

int mal_check(MalHeap *heap)
{
    if (!heap->first)
        return 1;
    int32_t free_blocks = 0;
    MalBlock *lowest = nullptr;
    MalBlock *below = nullptr;
    MalBlock *b = heap->first;
    while (b != heap->end) {
        if (b > heap->end || b->size == 0)
            return 0;
        if (b->prev != heap_offset(below))
            return 0;
        if (b->owner == 0) {
            if (below && below->owner == 0)
                return 0;
            if (!lowest)
                lowest = b;
            free_blocks++;
        }
        below = b;
        b = mal_next_block(b);
    }
    if (b->prev != heap_offset(below) || b->owner != -1 || b->size != 0)
        return 0;
    if (heap->lowest_free != lowest)
        return 0;
    int32_t listed = 0;
    MalBlock *p = nullptr;
    for (MalBlock *f = heap->free_list; f; f = mal_block_at(f->free_next)) {
        if (f < heap->first || f >= heap->end || f->owner != 0 || f->free_prev != heap_offset(p))
            return 0;
        if (p && p->size > f->size)
            return 0;
        if (++listed > free_blocks)
            return 0;
        p = f;
    }
    return listed == free_blocks;
}

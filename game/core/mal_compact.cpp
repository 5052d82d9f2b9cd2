// The game heap's block moves and compaction.
//
// Holes close by sliding owned blocks down into the lowest hole and rewriting each moved block's
// owner slot. A run stops at the first fixed block (owner -1) or the end sentinel above the hole,
// so the free space below that block gathers into one hole right beneath it.
//
// Parity: a block with flags 2 may still be read by the drawing of the frame parity in its flags
// bit 0, so the per-frame step (and every move after the first of a run from the lowest hole)
// leaves it in place on frames whose FrameCount bit 0 equals that bit. mal_compact ignores this;
// it runs only where nothing is being drawn.
//
// The per-frame step has no bound on the blocks it moves, as the console game had it: a frame
// after a big free may spend longer, but no allocation ever waits on a compaction it put off.
#include <cstring>

#include "game/core/mal.h"
#include "game/core/ovlsection.h"

OVL_GAME int32_t FrameCount;

// The block after the lowest hole when it may move now: not fixed, not the sentinel, and with
// parity_test set, not held for this frame's parity.
static MalBlock *next_to_move(MalHeap *heap, int parity_test)
{
    MalBlock *hole = heap->lowest_free;
    if (!hole)
        return nullptr;
    MalBlock *n = mal_next_block(hole);
    if (n->owner == -1 || n->size == 0)
        return nullptr;
    if (parity_test && (n->flags & 2) && (n->flags & 1) == (FrameCount & 1))
        return nullptr;
    return n;
}

MalBlock *mal_move_down(MalBlock *hole, MalHeap *heap)
{
    MalBlock *src = mal_next_block(hole);
    uint32_t hole_size = hole->size;
    HeapOffset hole_prev = hole->prev;
    mal_unlink(hole, heap);

    MalBlock *moved = hole;
    memmove(moved, src, sizeof(MalBlock));
    moved->prev = hole_prev;
    void *to = mal_data(moved);
    if (moved->owner != -1)
        mal_write_slot(moved, to);
    memmove(to, mal_data(src), moved->size * 4u); // destination below the source

    // The hole, now above the moved block. Fixed for the moment so that freeing it clears no slot.
    MalBlock *nh = mal_next_block(moved);
    memset(nh, 0, sizeof(MalBlock));
    nh->owner = -1;
    nh->size = hole_size;
    nh->prev = heap_offset(moved);
    mal_next_block(nh)->prev = heap_offset(nh);

    if (heap->lowest_free == hole)
        heap->lowest_free = mal_next_free_block(nh);
    mal_free(mal_data(nh), heap);
    return nh;
}

MalBlock *mal_move_up(MalBlock *hole, MalHeap *heap)
{
    MalBlock *b = mal_block_at(hole->prev);
    if (!b)
        return nullptr;
    uint32_t hole_size = hole->size;
    MalBlock *above = mal_next_block(hole);
    mal_unlink(hole, heap);

    MalBlock saved = *b;
    MalBlock *nb = (MalBlock *)((uint8_t *)b + (hole_size + MAL_HEADER_WORDS) * 4u);
    memmove(mal_data(nb), mal_data(b), saved.size * 4u); // destination above the source
    *nb = saved;
    nb->prev = heap_offset(b);
    above->prev = heap_offset(nb);
    if (nb->owner != -1)
        mal_write_slot(nb, mal_data(nb));

    memset(b, 0, sizeof(MalBlock));
    b->owner = -1;
    b->size = hole_size;
    b->prev = saved.prev;
    mal_free(mal_data(b), heap); // may merge with a free block below, renewing nb->prev
    return nb;
}

void mal_compact(MalHeap *heap)
{
    while (next_to_move(heap, 0))
        mal_move_down(heap->lowest_free, heap);
}

int32_t mal_update(MalHeap *heap)
{
    MalBlock *n;
    while ((n = next_to_move(heap, 1)) != nullptr) {
        MalMoveWords += n->size;
        mal_move_down(heap->lowest_free, heap);
    }
    return mal_update_deferred(heap);
}

void mal_compact_from(MalBlock *start, MalHeap *heap)
{
    if (!start || !heap->lowest_free)
        return;
    mal_move_down(heap->lowest_free, heap);
    while (next_to_move(heap, 1))
        mal_move_down(heap->lowest_free, heap);
}

void mal_compact_step(MalHeap *heap) { mal_compact_from(mal_next_movable(heap), heap); }

// A compaction run of the main heap, asked for with a block of it. The run's first move is made
// without tests, so it starts only when the block after the lowest hole may move now (taking
// the given block's header as that start would move whatever lies there, fixed or the end).
void mal_compact_ptr(void *data)
{
    if (data)
        mal_compact_step(&MainHeap);
}

MalBlock *mal_next_movable(MalHeap *heap)
{
    MalBlock *n = next_to_move(heap, 0);
    return n && !(n->flags & 2) ? n : nullptr;
}

MalBlock *mal_next_movable_now(MalHeap *heap) { return next_to_move(heap, 1); }

MalBlock *mal_after_lowest(MalHeap *heap) { return next_to_move(heap, 0); }

// From block b downwards, the first free block whose lower neighbour is movable.
static MalBlock *free_above_movable(MalBlock *b)
{
    for (; b; b = mal_block_at(b->prev)) {
        MalBlock *lower = mal_block_at(b->prev);
        if (b->owner == 0 && lower && lower->owner != -1)
            return b;
    }
    return nullptr;
}

MalBlock *mal_prev_movable(MalHeap *heap) { return free_above_movable(mal_block_at(heap->end->prev)); }

void mal_compact_high(MalHeap *heap)
{
    // A move leaves the block above the hole's old place in use, so no new candidate appears
    // above it: the search goes on from the free block the move left below.
    MalBlock *hole = mal_prev_movable(heap);
    while (hole) {
        MalBlock *moved = mal_move_up(hole, heap);
        hole = free_above_movable(mal_block_at(moved->prev));
    }
}

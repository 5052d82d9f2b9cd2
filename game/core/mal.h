// The game heap: one static 64 MiB arena with two heaps of movable blocks.
//
// Arena and offsets
//   HeapArena, MainHeap, DrawHeap, the MAL_* sizes
//   heap_offset (address) -> HeapOffset      null -> 0, all-ones -> -1, else distance from the arena
//   heap_pointer (HeapOffset) -> address     the reverse
//     Every address turned into an offset must lie within a signed 32-bit distance of the arena
//     (the arena itself, or static records); with ZP_CHECKS one that doesn't ends the program.
// Laying a heap
//   mal_init (heap, start, bytes)            one free block and the end sentinel; laying MainHeap
//                                            also re-lays DrawHeap. Nothing above is told: the
//                                            game lays the main heap through shell_lay_main_heap
//                                            (game/shell/shell.h), which tells whoever kept
//                                            addresses into it
// Taking blocks (sizes in bytes, rounded up to 8)
//   mal_take_low / mal_take_high             header of a block from the list's first fit, or null
//   mal_alloc / mal_alloc_nocompact          fixed block's data, or null (statistics then recorded)
//   mal_alloc_owned_low                      owned block from the low end; slot receives the data
//   mal_can_alloc (bytes)                    1 when the main heap has (or can be made to have) room:
//                                            look, MalGiveBackRoom, look, one compaction run, look
//   mal_first_free (words, from)             first free block of at least words, walking from from
// Freeing
//   mal_free (data, heap)                    clears the owner's slot, merges with free neighbours
//   mal_free_later / mal_update_deferred     deferred frees; the pass returns the countdowns left
// Ownership and flags
//   mal_set_owner (64-bit slot) / mal_set_ref_owner (32-bit HeapOffset slot), mal_disown,
//   mal_is_unowned, mal_get_flags
// Cutting blocks
//   mal_trim, mal_trim_front, mal_split_ptr, mal_split
// Statistics
//   mal_count_free (heap), mal_print_free () fill MalFreeBlocks, MalFreeBytes, MalLargestFree
// Compaction (mal_compact.cpp)
//   mal_update (heap)                        the per-frame step: slide blocks (parity permitting),
//                                            then the deferred pass; returns the pass's sum
//   mal_compact (heap)                       slide every movable block, parity ignored
//   mal_compact_from / mal_compact_step / mal_compact_ptr   one run from the lowest hole
//   mal_next_movable / mal_next_movable_now / mal_after_lowest   what follows the lowest hole
//   mal_move_down / mal_move_up / mal_compact_high / mal_prev_movable
// Debugging
//   mal_check (heap)                         1 when tiling, free list and lowest_free agree
//
// The heap checks none of its arguments: freeing twice, passing an address that is not a block's
// data, or trimming by more than a block holds breaks the tiling. All calls run on the game thread.
#pragma once
#include <cstdint>

// Signed 32-bit byte offset from the first byte of HeapArena; 0 and -1 mean none.
typedef int32_t HeapOffset;

// Block header, immediately followed by the block's data (size words).
struct MalBlock {
    uint16_t flags;       // 8: 32-bit owner slot; 2: parity-restricted, bit 0 the parity to stay on;
                          // 4: marker (cut out, disowned, deferred); meaningless on a free block
    int16_t countdown;    // frames left before a deferred free
    HeapOffset owner;     // 0 free, -1 fixed, else the owner's slot
    uint32_t size;        // data size in words; 0 only in the end sentinel
    HeapOffset prev;      // header just below in memory, 0 for the heap's first block
    HeapOffset free_prev; // smaller neighbour in the free list, 0 at the head
    HeapOffset free_next; // larger neighbour in the free list, 0 at the tail; deferred-list link
};
static_assert(sizeof(MalBlock) == 24, "a block header is 6 words");
static_assert(__builtin_offsetof(MalBlock, flags) == 0 && __builtin_offsetof(MalBlock, countdown) == 2 &&
                  __builtin_offsetof(MalBlock, owner) == 4 && __builtin_offsetof(MalBlock, size) == 8 &&
                  __builtin_offsetof(MalBlock, prev) == 12 && __builtin_offsetof(MalBlock, free_prev) == 16 &&
                  __builtin_offsetof(MalBlock, free_next) == 20,
              "header fields keep the console layout");

struct MalHeap {
    MalBlock *first;       // null while never laid
    MalBlock *end;         // the end sentinel
    MalBlock *free_list;   // smallest free block first
    MalBlock *lowest_free; // lowest free block, null when none
    MalBlock *deferred;    // blocks waiting for a deferred free
};

constexpr int32_t MAL_ARENA_BYTES = 64 << 20;
constexpr int32_t MAL_MAIN_START = 8;                              // bytes 0..7 belong to no heap
constexpr int32_t MAL_MAIN_BYTES = (48 << 20) - MAL_MAIN_START;    // 0x2FFFFF8
constexpr int32_t MAL_DRAW_START = 48 << 20;
constexpr int32_t MAL_DRAW_BYTES = 16 << 20;
constexpr uint32_t MAL_HEADER_WORDS = 6;

alignas(4096) extern uint8_t HeapArena[MAL_ARENA_BYTES];
extern MalHeap MainHeap;
extern MalHeap DrawHeap;

extern int32_t MalFreeBlocks;  // free blocks at the last count
extern int32_t MalFreeBytes;   // their data bytes
extern int32_t MalLargestFree; // data bytes of the largest, 0 when none
extern uint32_t MalMoveWords;  // data words moved by per-frame steps, never reset (wraps)

// Displayed frames so far: the shell's FlipScreen counts them, the per-frame step's parity rule
// reads bit 0. Kept here so that the heap reads nothing of the layers above it.
extern int32_t FrameCount;

// Called by mal_can_alloc between its first two looks, when set: gives back main-heap room that
// a layer above can spare at once (the drawing layer empties the primitive lists of the frame
// parity not shown, and sets this when it lays its pools out).
extern void (*MalGiveBackRoom)();

// Ends the program: an address was out of a 32-bit offset's reach of the arena.
[[noreturn]] void mal_offset_fault(const void *p);

inline HeapOffset heap_offset(const void *p)
{
    if (p == nullptr)
        return 0;
    uintptr_t a = (uintptr_t)p;
    if (a == UINTPTR_MAX)
        return -1;
    intptr_t d = (intptr_t)(a - (uintptr_t)HeapArena);
#ifdef ZP_CHECKS
    if (d < INT32_MIN || d > INT32_MAX || d == -1)
        mal_offset_fault(p);
#endif
    return (HeapOffset)d;
}

inline void *heap_pointer(HeapOffset o)
{
    if (o == 0)
        return nullptr;
    if (o == -1)
        return (void *)UINTPTR_MAX;
    return (void *)((uintptr_t)HeapArena + (intptr_t)o);
}

// Block helpers shared by the heap's two files and handy to tests.
inline MalBlock *mal_header(void *data) { return (MalBlock *)((uint8_t *)data - sizeof(MalBlock)); }
inline void *mal_data(MalBlock *b) { return (uint8_t *)b + sizeof(MalBlock); }
inline MalBlock *mal_next_block(MalBlock *b) { return (MalBlock *)((uint8_t *)mal_data(b) + b->size * 4u); }
// Header named by a prev or free-list link; null for 0.
inline MalBlock *mal_block_at(HeapOffset o) { return o ? (MalBlock *)(HeapArena + o) : nullptr; }
// Writes data's address into the block's owner slot, as a HeapOffset when flags has 8. An owner
// of 0 lands in the arena's first 8 bytes; the caller skips owner -1.
void mal_write_slot(MalBlock *b, void *data);
// Clears the block's owner slot (32 or 64 bits by flags 8); the caller skips owner -1.
void mal_clear_slot(MalBlock *b);

// start must lie above arena byte 0 (its first 8 bytes belong to no heap). Returns the first header.
MalBlock *mal_init(MalHeap *heap, void *start, uint32_t bytes);

// The caller sets owner and flags of the returned header (owner is 0 until then).
MalBlock *mal_take_low(uint32_t bytes, MalHeap *heap);
MalBlock *mal_take_high(uint32_t bytes, MalHeap *heap);
void *mal_alloc(uint32_t bytes, MalHeap *heap);
void *mal_alloc_nocompact(uint32_t bytes, MalHeap *heap);
// Null when nothing fits, the slot then untouched.
void *mal_alloc_owned_low(uint32_t bytes, void *slot, MalHeap *heap, uint16_t flags);
int mal_can_alloc(uint32_t bytes);
MalBlock *mal_first_free(uint32_t words, MalBlock *from);

void mal_free(void *data, MalHeap *heap);
void mal_free_later(void *data, MalHeap *heap, int32_t frames);
int32_t mal_update_deferred(MalHeap *heap);

void mal_set_owner(void *data, void *slot);
void mal_set_ref_owner(void *data, void *slot);
void mal_disown(void *data);
int mal_is_unowned(void *data);
uint16_t mal_get_flags(void *data);

// Keeps (bytes + 3) / 4 words; a rest of more than 15 words after a header is freed. Returns data.
void *mal_trim(void *data, uint32_t bytes, MalHeap *heap);
// Gives the first bytes back; returns the new data address (data + bytes rounded down to words).
void *mal_trim_front(void *data, uint32_t bytes, MalHeap *heap);
// Second header bytes after the first header; returns the second part's data.
void *mal_split_ptr(void *data, uint32_t bytes);
MalBlock *mal_split(MalBlock *header, uint32_t words);

void mal_count_free(MalHeap *heap);
void mal_print_free();

// Free-list internals. The _from takers always split: the block must hold more than words + 6.
MalBlock *mal_take_low_from(MalBlock *block, uint32_t words, MalHeap *heap);
MalBlock *mal_take_high_from(MalBlock *block, uint32_t words, MalHeap *heap);
void mal_insert_free(MalBlock *block, MalHeap *heap);
void mal_unlink(MalBlock *block, MalHeap *heap);
MalBlock *mal_next_free_block(MalBlock *header);

// Compaction.
int32_t mal_update(MalHeap *heap);
void mal_compact(MalHeap *heap);
// start: the block after the lowest hole, already found movable; null does nothing.
void mal_compact_from(MalBlock *start, MalHeap *heap);
void mal_compact_step(MalHeap *heap);
MalBlock *mal_next_movable(MalHeap *heap);
MalBlock *mal_next_movable_now(MalHeap *heap);
MalBlock *mal_after_lowest(MalHeap *heap);
// Moves the block above hole down into it; returns the free block now above the moved one.
MalBlock *mal_move_down(MalBlock *hole, MalHeap *heap);
// Moves the (movable) block below hole up against the block above hole; returns its new header,
// or null when hole is the heap's first block.
MalBlock *mal_move_up(MalBlock *hole, MalHeap *heap);
void mal_compact_high(MalHeap *heap);
MalBlock *mal_prev_movable(MalHeap *heap);
void mal_compact_ptr(void *data);

int mal_check(MalHeap *heap);

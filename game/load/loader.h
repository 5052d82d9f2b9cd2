// The load queue: one first-in, first-out queue of archive reads into main-heap blocks,
// advanced one step per frame by the shell and drained in loops by load points.
//
// Queue and pools
//   init_file ()                  opens the archive, resets the queue, chains both pools (start-up)
//   loader_update ()              one step: counts the pause down, delivers the read under way, or
//                                 starts the next one; returns 0
//   loader_pending ()             wait + 1 while a read is under way + 1 while requests are queued;
//                                 0 exactly when idle
//   loader_queue (file, offset, length, callback, arg, kind, dest) -> node, or null when refused
//     refused: no free node ("too many loads in queue" on stdout), a null file, an offset below 0,
//     a length below 0, no callback and no slot, or a read larger than the whole main heap. A
//     length of 0 reads no sector and delivers an empty block.
//     The read covers whole sectors from the one holding offset to the one holding the last
//     byte; the data starts offset % 2048 bytes into the buffer. A dest must hold that many
//     sectors, and be a fixed main-heap block's data when kind 1 or 3 is to own it.
//     Delivery: a callback receives the fixed block; else kind 1 makes the 64-bit slot arg its
//     owner, kind 3 the 32-bit slot arg, and other kinds store its address in the 64-bit slot.
//     The node is back in the pool before the callback runs, so a callback may queue with it.
//   loader_cancel (node)          the head under way is freed instead of delivered; a queued node
//                                 goes back to the pool at once; a node not in the queue is ignored
//   loader_drain ()               the load points' loop: step, compact, sound-bank check until idle
//                                 (ends the game with "OUT OF MEMORY: ..." when the head can never get room)
//   loader_alloc (node)           the buffer for a node's read, or null when there is no room yet
//   smallnode_alloc () -> node or null, smallnode_free (node), smallnode_init ()
//   smallnode_at (link) -> the small node a HeapOffset read from loaded data names; null for 0
//                          or anything that is not a node of SmallNodePool
// Requests (loader_requests.cpp; whole files unless an offset and length are given; refused
// like loader_queue)
//   load_file_cb, asload_permanent_callback   whole file to a callback (kind 1 / fixed, kind 0)
//   asload_chunk_relocatable (file, offset, node, length)   null node: refused, nothing queued
//   asload_chunk_to_slot, load_file, load_file_to
//   load_file_permanent, load_file_wait, load_file_part_wait, load_file_to_wait
//     these drain the whole queue before they return (and return null / 0 when refused)
//   load_file_direct (file, buffer[, room])   drains, then reads straight into the buffer
// Group reads (loader_group.cpp)
//   queue_group_load (record), load_group_done (buffer, record)   the record's group in one read;
//                                 then, up to the first null entry, each member row's names are
//                                 cleared and its texture and model blocks go to the database
//   queue_dbase_load (row, names), load_dbase_done (buffer, row)   the same for one asset list
//                                 row, whose entry keeps the names given
//   dbase_files_loaded (row, group, buffer)   the member step of both for one row: its texture
//                                 and model blocks of the last split of buffer go to the
//                                 database; a row missing one of them gives the other back
//   group_split_buffer (buffer, group) -> members that got a block; group_member_block (file, group)
//   group_file_offset (file, group) -> sectors from the group's first file, -1 when not in it
// Archive layer
//   cd_init (), cd_read (file, sector, buffer, count), cd_read_poll (), loader_pending_stub ()
// Lists no game code uses (loader_lists.cpp)
//   loadnode_init, loader_reset, loadnode_free, loadnode_unlink, loadlist_push / head / pop,
//   loadlist_sort_by_sector, sortlist_bubble, sortlist_sort, loader_unused_a / _b, cd_unused
//
// Every delivered buffer is a main-heap block; owner slots must lie within a 32-bit offset of
// the arena (static storage or heap blocks) and must not own another block already (the heap
// would go on rewriting them for the old one). Game thread only.
#pragma once
#include <cstdint>

#include "game/core/mal.h"
#include "platform/data/archive.h"

struct DbaseEntry;
struct DbaseListRow; // a ModeDbaseLists row (game/dbase.h)

// Receives a read's data: a fixed main-heap block that the callback gives an owner or keeps.
typedef void (*LoadCallback)(void *data, void *arg);

struct LoadNode {
    const DatEntry *file; // null: cancelled while its read was under way
    int32_t offset;       // bytes into the file where the read begins
    int32_t length;       // bytes to read
    int32_t kind;         // 0 fixed (mal_alloc); 1 owned by a 64-bit slot; 3 by a 32-bit slot
    LoadCallback callback;
    void *arg;            // the callback's argument, or the slot that receives the data
    void *dest;           // a caller's buffer instead of a new block (no game request gives one)
    LoadNode *next;       // next in the queue or in the free list
    LoadNode *prev;       // previous in the queue
};

struct LoadList {
    LoadNode *head;
    LoadNode *tail;
};

struct Loader {
    int32_t wait;   // steps still to pass before the next read may start
    void *buffer;   // the block of the read under way, or null
    LoadList queue; // head is the next read (or the one under way)
};

struct SmallNode {
    void *slot;          // owner slot of a loaded block
    LoadNode *pending;   // the request that will fill slot, while it is queued
    SmallNode *next_free;
};

// One row of a file-group record's member list; a null entry ends the list.
struct GroupMember {
    DbaseEntry *entry;
    const DatEntry *model;
    const DatEntry *texture;
};

// What a level, hub or title scene loads in one read: the group and who gets its files.
struct FileGroupRecord {
    const FileGroup *group;
    const GroupMember *members;
};

constexpr int LoadNodeCount = 64;
constexpr int SmallNodeCount = 512;
constexpr int32_t LoaderPause = 3; // steps between a delivery and the next read

extern Loader LoaderState;
extern LoadNode LoadNodePool[LoadNodeCount];
extern LoadNode *LoadNodeFree;
extern SmallNode SmallNodePool[SmallNodeCount];
extern SmallNode *SmallNodeFree;
extern void *LoadWaitBuf;      // owner of a waiting request's block until it is handed over
extern void *LoadPermanentBuf; // receives a waiting fixed-block request's address

void init_file();
int loader_update();
int loader_pending();
LoadNode *loader_queue(const DatEntry *file, int32_t offset, int32_t length, LoadCallback callback,
                       void *arg, int32_t kind, void *dest);
void loader_cancel(LoadNode *node);
void loader_drain();
void *loader_alloc(LoadNode *node);

SmallNode *smallnode_alloc();
void smallnode_free(SmallNode *node);
void smallnode_init();
SmallNode *smallnode_at(HeapOffset link);

LoadNode *load_file_cb(const DatEntry *file, LoadCallback callback, void *arg);
LoadNode *asload_permanent_callback(const DatEntry *file, LoadCallback callback, void *arg);
LoadNode *asload_chunk_relocatable(const DatEntry *file, int32_t offset, SmallNode *node, int32_t length);
LoadNode *asload_chunk_to_slot(const DatEntry *file, int32_t offset, int32_t *slot, int32_t length);
LoadNode *load_file(const DatEntry *file, void **slot);
LoadNode *load_file_to(const DatEntry *file, void **slot);
// Returns the fixed block, or null (at once for a file whose size is below 0, after the wait
// when refused). A file of 0 bytes gives an empty block.
void *load_file_permanent(const DatEntry *file);
// buffer must hold the file's size rounded up to whole sectors, or room bytes when room is given
// (0 or more: the read stops there, a last partial sector copied through a bounce buffer).
int load_file_direct(const DatEntry *file, void *buffer, int32_t room = -1);
// Returns the file's size, 0 when refused; the caller's slot then owns the block (flags 0).
int32_t load_file_wait(const DatEntry *file, void **slot);
int32_t load_file_part_wait(const DatEntry *file, int32_t offset, void **slot, int32_t length);
void *load_file_to_wait(const DatEntry *file, int32_t offset, int32_t length);

LoadNode *queue_group_load(const FileGroupRecord *record);
void load_group_done(void *buffer, void *record);
LoadNode *queue_dbase_load(const DbaseListRow *row, const char *const *names);
void load_dbase_done(void *buffer, void *row);
void dbase_files_loaded(const GroupMember *row, const FileGroup *group, void *buffer);
// buffer: the fixed block a group read delivered. Members whose place or size doesn't fit the
// block are left without one (missing) rather than written out of bounds.
int group_split_buffer(void *buffer, const FileGroup *group);
// The block the last split gave the file, null when it is missing or not in the group.
void *group_member_block(const DatEntry *file, const FileGroup *group);
int32_t group_file_offset(const DatEntry *file, const FileGroup *group);

int cd_init();
int cd_read(const DatEntry *file, int32_t sector, void *buffer, int32_t count);
int cd_read_poll();
int loader_pending_stub();

void loadnode_init();
void loader_reset();
void loadnode_free(LoadNode *node);
void loadnode_unlink(LoadList *list, LoadNode *node);
LoadNode *loadlist_push(LoadList *list);
LoadNode *loadlist_head(LoadList *list);
LoadNode *loadlist_pop(LoadList *list);
LoadNode *loadlist_sort_by_sector(LoadList *list);

// The second list type the sort helpers order: singly linked, by a 32-bit key.
struct SortNode {
    SortNode *next;
    int32_t key;
};
struct SortList {
    SortNode *head;
};
SortNode *sortlist_bubble(SortList *list);
void sortlist_sort(SortList *list);

void loader_unused_a();
void loader_unused_b();
void cd_unused();

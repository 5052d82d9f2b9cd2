// The load queue: its pools, the per-frame step, buffers, the drain loop and the archive layer.
//
// The rhythm is the console game's and is kept on purpose: a read starts on one step, is
// delivered on the next, and three more steps pass before the next read may start, so the shell
// alone reads one file every five frames. Load points that need everything at once call the step
// back to back (loader_drain), where the pause costs nothing.
#include "game/load/loader.h"

#include <cstdio>

#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "render/layer/prims.h"
#include "sound/vab.h"
#include "platform/platform_base.h"

OVL_GAME Loader LoaderState;
OVL_GAME LoadNode LoadNodePool[LoadNodeCount];
OVL_GAME LoadNode *LoadNodeFree;
OVL_GAME SmallNode SmallNodePool[SmallNodeCount];
OVL_GAME SmallNode *SmallNodeFree;
OVL_GAME void *LoadWaitBuf;
OVL_GAME void *LoadPermanentBuf;

// Sectors a request reads. The console game read (length + 2047) / 2048 sectors from the one
// holding offset, which for an offset inside a sector can stop short of the request's last
// bytes (the caller would then read past its block); counting from the offset's place in its
// sector gives the same count whenever the old one covered the request, and covers it always.
static uint32_t sectors_of(int32_t offset, int32_t length)
{
    return (uint32_t)(((int64_t)(offset % SectorBytes) + length + SectorBytes - 1) / SectorBytes);
}

void init_file()
{
    cd_init();
    loader_reset();
    loadnode_init();
    smallnode_init();
}

int loader_pending()
{
    return LoaderState.wait + (LoaderState.buffer ? 1 : 0) + (LoaderState.queue.head ? 1 : 0);
}

int loader_pending_stub() { return loader_pending(); }

LoadNode *loader_queue(const DatEntry *file, int32_t offset, int32_t length, LoadCallback callback,
                       void *arg, int32_t kind, void *dest)
{
    // Requests that could never be delivered sensibly are refused here rather than left to read
    // before the file, write through a null slot, or wait forever at the head of the queue for
    // a buffer larger than the heap. A length of 0 reads no sector and delivers an empty block,
    // as the console did (a texture file whose companion length is 0 still gets its model).
    if (!file || offset < 0 || length < 0 || (!callback && !arg))
        return nullptr;
    if (!dest && (int64_t)sectors_of(offset, length) * SectorBytes > MAL_MAIN_BYTES)
        return nullptr;
    LoadNode *n = loadlist_push(&LoaderState.queue);
    if (!n) {
        std::printf("too many loads in queue\n");
        return nullptr;
    }
    n->file = file;
    n->offset = offset;
    n->length = length;
    n->kind = kind;
    n->callback = callback;
    n->arg = arg;
    n->dest = dest;
    return n;
}

static int in_queue(const LoadNode *node)
{
    for (const LoadNode *n = LoaderState.queue.head; n; n = n->next)
        if (n == node)
            return 1;
    return 0;
}

void loader_cancel(LoadNode *node)
{
    if (!node)
        return;
    if (node == LoaderState.queue.head && LoaderState.buffer) {
        node->file = nullptr;
        return;
    }
    // A node already delivered sits in the free list (or is queued again for someone else):
    // unlinking it from the queue would tear both lists apart.
    if (!in_queue(node))
        return;
    loadnode_unlink(&LoaderState.queue, node);
    loadnode_free(node);
}

void *loader_alloc(LoadNode *node)
{
    if (node->dest)
        return node->dest;
    uint32_t bytes = sectors_of(node->offset, node->length) * SectorBytes;
    if (node->kind == 0)
        return mal_alloc(bytes, &MainHeap);
    // The room-making sequence: look, empty the back half of the primitives, look, compact from
    // the lowest hole, look a last time.
    if (!mal_can_alloc(bytes))
        return nullptr;
    return mal_alloc_nocompact(bytes, &MainHeap);
}

static void deliver(LoadNode *node, void *buffer)
{
    // Copied first: the node is already free, and a callback may queue into it.
    const DatEntry *file = node->file;
    LoadCallback callback = node->callback;
    void *arg = node->arg;
    int32_t kind = node->kind;
    int own_buffer = node->dest == nullptr;
    if (!file) {
        // A caller's own buffer is not the heap's to free.
        if (own_buffer)
            mal_free(buffer, &MainHeap);
    } else if (callback) {
        callback(buffer, arg);
    } else if (kind == 1) {
        mal_set_owner(buffer, arg);
    } else if (kind == 3) {
        mal_set_ref_owner(buffer, arg);
    } else {
        *(void **)arg = buffer;
    }
}

int loader_update()
{
    Loader &l = LoaderState;
    if (l.wait > 0) {
        l.wait--;
        return 0;
    }
    if (l.buffer) {
        LoadNode *node = loadlist_pop(&l.queue);
        loadnode_free(node);
        void *buffer = l.buffer;
        l.buffer = nullptr;
        l.wait = LoaderPause;
        deliver(node, buffer);
        return 0;
    }
    if (vab_loading() || !l.queue.head)
        return 0;
    LoadNode *head = l.queue.head;
    void *buffer = loader_alloc(head);
    if (!buffer)
        return 0;
    l.buffer = buffer;
    cd_read(head->file, head->offset / SectorBytes, buffer, (int32_t)sectors_of(head->offset, head->length));
    return 0;
}

// The drain loop runs nothing else: when the head request still finds no room after the heap
// was compacted whole, and no sound bank is on its way up that could free some, nothing can
// ever make room, and the loop would spin for good. That ends the game with a clear line.
static const int DrainStallRounds = 16;

void loader_drain()
{
    int stalled = 0;
    while (loader_pending()) {
        loader_update();
        mal_compact(&MainHeap);
        vab_transfer_check();
        const Loader &l = LoaderState;
        if (l.wait > 0 || l.buffer || !l.queue.head || vab_loading()) {
            stalled = 0;
            continue;
        }
        if (++stalled < DrainStallRounds)
            continue;
        char message[128];
        snprintf(message, sizeof message, "OUT OF MEMORY: NO ROOM TO LOAD %u BYTES",
                 (unsigned)sectors_of(l.queue.head->offset, l.queue.head->length) * SectorBytes);
        platform_fatal(message);
    }
}

SmallNode *smallnode_alloc()
{
    SmallNode *n = SmallNodeFree;
    if (!n)
        return nullptr;
    SmallNodeFree = n->next_free;
    n->slot = nullptr;
    n->pending = nullptr;
    return n;
}

void smallnode_free(SmallNode *node)
{
    if (!node)
        return;
    node->next_free = SmallNodeFree;
    SmallNodeFree = node;
}

SmallNode *smallnode_at(HeapOffset link)
{
    if (link == 0)
        return nullptr;
    // Links to small nodes are written by the asset database, but a file
    // shipped with a word there that the database never wrote would name
    // anything: only a node of the small-node pool is taken.
    uintptr_t p = (uintptr_t)heap_pointer(link), pool = (uintptr_t)SmallNodePool;
    if (p < pool || p - pool >= sizeof SmallNodePool || (p - pool) % sizeof(SmallNode))
        return nullptr;
    return (SmallNode *)p;
}

void smallnode_init()
{
    for (int i = 0; i < SmallNodeCount; i++)
        SmallNodePool[i].next_free = i + 1 < SmallNodeCount ? &SmallNodePool[i + 1] : nullptr;
    SmallNodeFree = &SmallNodePool[0];
}

int cd_init()
{
    archive_open();
    return 0;
}

int cd_read(const DatEntry *file, int32_t sector, void *buffer, int32_t count)
{
    if (count > 0)
        archive_read(file->sector + sector, (uint32_t)count, buffer);
    return 0;
}

int cd_read_poll() { return 0; }

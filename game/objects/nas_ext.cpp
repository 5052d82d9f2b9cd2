// The extension heap and the extensions chained behind objects.
//
// The heap is one area of the main heap, laid out for each level. Each block is a 48-byte
// ExtBlock header and its body; the blocks tile the area in address order (prev/next), and the
// free ones are also on a free list headed by ExtHeap, which is the first block's physical
// predecessor and carries the sentinel bit so it is never taken for a free neighbour.
//
// Allocation is first fit from the free list's start; a block is split only when more than 56
// bytes would be left over, and the remainder takes the block's place in the free list. A freed
// block merges with free physical neighbours and is inserted ascending by size, searching from
// where the absorbed neighbour sat. The free list is therefore ascending only as far as frees
// keep it so; the console game laid its heap this way and the allocation addresses follow from
// it, so it is kept exactly.
#include <cstring>

#include "game/core/mal.h"
#include "game/objects/nas.h"
#include "game/core/ovlsection.h"
#include "render/layer/subpool.h"

OVL_GAME int32_t NasHeapLive;
OVL_GAME int32_t NasHeapSize;
OVL_GAME uint8_t *NasHeapMem;
OVL_GAME int32_t NasHeapBytes;
OVL_GAME uint8_t *ExtHeapLow;
OVL_GAME uint8_t *ExtHeapHigh;
OVL_GAME ExtBlock ExtHeap;

static ExtBlock *block_of(void *body)
{
    return (ExtBlock *)((uint8_t *)body - sizeof(ExtBlock));
}

static void *body_of(ExtBlock *b)
{
    return (uint8_t *)b + sizeof(ExtBlock);
}

static int32_t size_of(const ExtBlock *b)
{
    return b->size & EXT_SIZE_MASK;
}

static void unlink_free(ExtBlock *b)
{
    b->free_prev->free_next = b->free_next;
    if (b->free_next)
        b->free_next->free_prev = b->free_prev;
    b->free_prev = b->free_next = nullptr;
}

// The whole area as one free block.
static void lay_area()
{
    std::memset(NasHeapMem, 0, (size_t)NasHeapBytes);
    ExtBlock *b = (ExtBlock *)NasHeapMem;
    b->prev = &ExtHeap;
    b->next = nullptr;
    b->free_prev = &ExtHeap;
    b->free_next = nullptr;
    b->size = (NasHeapBytes - (int32_t)sizeof(ExtBlock)) | EXT_FREE;
    b->owner = nullptr;
    ExtHeap = {};
    ExtHeap.next = b;
    ExtHeap.free_next = b;
    ExtHeap.size = NasHeapBytes | EXT_SENTINEL;
}

void nas_heap_forget()
{
    NasHeapMem = nullptr;
    NasHeapBytes = 0;
    ExtHeapLow = ExtHeapHigh = nullptr;
    ExtHeap = {};
    NasHeapLive = 0;
}

void *InitNasHeap(int32_t size)
{
    nas_heap_forget();
    int64_t bytes = ((int64_t)size * 2 + 7) & ~(int64_t)7;
    // An area too small for one header and the smallest body is no heap at all.
    if (bytes < (int64_t)sizeof(ExtBlock) + 8 || bytes > MAL_MAIN_BYTES)
        return nullptr;
    uint8_t *mem = (uint8_t *)mal_alloc((uint32_t)bytes, &MainHeap);
    if (!mem)
        return nullptr;
    NasHeapMem = mem;
    NasHeapBytes = (int32_t)bytes;
    ExtHeapLow = mem;
    ExtHeapHigh = mem + bytes;
    lay_area();
    return mem;
}

// Cleared as InitNasHeap clears it, so that a replayed level starts from the same bytes as a
// freshly loaded one (records added with AddExt are not cleared by their callers).
void ResetNasHeap()
{
    if (NasHeapMem)
        lay_area();
}

void FreeNasHeap()
{
    if (NasHeapMem)
        mal_free(NasHeapMem, &MainHeap);
    nas_heap_forget();
}

int32_t ext_heap_count_free(int32_t *bytes)
{
    int32_t n = 0, sum = 0;
    for (ExtBlock *b = ExtHeap.free_next; b; b = b->free_next) {
        n++;
        sum += size_of(b);
    }
    if (bytes)
        *bytes = sum;
    return n;
}

int ext_heap_check()
{
    if (!NasHeapMem)
        return ExtHeap.next == nullptr && ExtHeap.free_next == nullptr;
    int32_t tiled = 0, free_blocks = 0;
    ExtBlock *prev = &ExtHeap;
    for (ExtBlock *b = ExtHeap.next; b; prev = b, b = b->next) {
        if ((uint8_t *)b != NasHeapMem + tiled || b->prev != prev || (b->size & EXT_SENTINEL))
            return 0;
        if ((b->size & EXT_FREE) && (prev->size & EXT_FREE))
            return 0; // two free neighbours should have merged
        if (b->size & EXT_FREE)
            free_blocks++;
        tiled += (int32_t)sizeof(ExtBlock) + size_of(b);
        if (tiled > NasHeapBytes)
            return 0;
    }
    if (tiled != NasHeapBytes)
        return 0;
    int32_t listed = 0;
    ExtBlock *fprev = &ExtHeap;
    for (ExtBlock *b = ExtHeap.free_next; b; fprev = b, b = b->free_next) {
        if (!(b->size & EXT_FREE) || b->free_prev != fprev || ++listed > free_blocks)
            return 0;
    }
    return listed == free_blocks;
}

// The object heads its chain with the same layout as an extension's header, but it is reached
// through its own fields here, never through an extension pointer.
static NasExtension *chain_last(NasObject *object)
{
    NasExtension *e = object->first_ext;
    while (e && e->next)
        e = e->next;
    return e;
}

NasExtension *AllocExtension(NasObject *object, int32_t bytes, uint32_t type, void *tmpl)
{
    // A body always holds at least its header.
    if (bytes < (int32_t)sizeof(NasExtension))
        bytes = (int32_t)sizeof(NasExtension);
    const int32_t want = (bytes + 7) & EXT_SIZE_MASK;
    ExtBlock *b = ExtHeap.free_next;
    while (b && size_of(b) < want)
        b = b->free_next;
    if (!b) {
        object->error |= 1;
        return nullptr;
    }
    const int32_t have = size_of(b);
    if (have - want > EXT_SPLIT_MIN) {
        ExtBlock *rest = (ExtBlock *)((uint8_t *)body_of(b) + want);
        rest->prev = b;
        rest->next = b->next;
        if (b->next)
            b->next->prev = rest;
        b->next = rest;
        rest->size = (have - want - (int32_t)sizeof(ExtBlock)) | EXT_FREE;
        rest->spare = 0;
        rest->owner = nullptr;
        rest->free_prev = b->free_prev;
        rest->free_next = b->free_next;
        rest->free_prev->free_next = rest;
        if (rest->free_next)
            rest->free_next->free_prev = rest;
        b->size = want;
    } else {
        unlink_free(b);
        b->size = have;
    }
    b->free_prev = b->free_next = nullptr;
    b->owner = object;

    NasExtension *last = chain_last(object);
    NasExtension *body = (NasExtension *)body_of(b);
    NasExtension *head = tmpl ? (NasExtension *)tmpl : body;
    head->type = type;
    head->prev = last ? (void *)last : (void *)object;
    if (!tmpl)
        body->next = nullptr;
    if (last)
        last->next = body;
    else
        object->first_ext = body;
    return body;
}

NasExtension *AddExt(NasObject *object, int32_t bytes, uint32_t type)
{
    return AllocExtension(object, bytes, type, nullptr);
}

NasExtension *AllocExtensionCopy(NasObject *object, int32_t bytes, uint32_t type, void *record)
{
    NasExtension *e = AllocExtension(object, bytes, type, record);
    if (e) {
        std::memcpy((void *)e, record, sizeof(NasExtension));
        e->next = nullptr;
    }
    return e;
}

static NasExtension *add_from_template(NasObject *object, int32_t bytes, uint32_t type, void *tmpl, uint32_t bit)
{
    NasExtension *e = AllocExtension(object, bytes, type, tmpl);
    if (!e)
        return nullptr;
    std::memcpy((void *)e, tmpl, (size_t)bytes);
    object->status |= bit;
    return e;
}

MotionRecord *AddMotion(NasObject *object)
{
    return (MotionRecord *)add_from_template(object, sizeof(MotionRecord), EXT_MOTION, &ExtMotionTemplate,
                                             NAS_HAS_MOTION);
}

ObjectData *AddObject(NasObject *object)
{
    return (ObjectData *)add_from_template(object, sizeof(ObjectData), EXT_OBJECT, &ExtTemplate1000, NAS_HAS_OBJECT);
}

NasExtension *AllocExt400(NasObject *object)
{
    return add_from_template(object, CURSOR_BYTES, EXT_CURSOR, ExtTemplate400, NAS_HAS_CURSOR);
}

// The engine list in chain order: from the first engine, each later extension of the engine
// kind becomes the next engine of the one before.
static void link_engine(NasObject *object, EngineRecord *engine)
{
    if (!object->first_engine) {
        object->first_engine = engine;
        return;
    }
    EngineRecord *prev = object->first_engine;
    for (NasExtension *e = prev->header.next; e; e = e->next)
        if (e->type & EXT_ENGINE) {
            prev->next_engine = (EngineRecord *)e;
            prev = (EngineRecord *)e;
        }
}

EngineRecord *AddExtEngine(NasObject *object, uint32_t variant)
{
    EngineRecord *e =
        (EngineRecord *)AllocExtension(object, sizeof(EngineRecord), EXT_ENGINE | (variant & 0xFF), &EngineTemplate);
    if (!e)
        return nullptr;
    std::memcpy((void *)e, &EngineTemplate, sizeof *e);
    if (eng_add_subs_n(e, 1) == 0) {
        FreeExtension(e);
        return nullptr;
    }
    object->status |= NAS_HAS_ENGINE;
    link_engine(object, e);
    return e;
}

// An extension that its owner still names (as an engine of its list, or as its data
// extension) is forgotten there too, so that nothing is left pointing into a free block.
static void forget_in_owner(NasObject *owner, void *ext)
{
    if (!owner)
        return;
    if (owner->data_ext == ext)
        owner->data_ext = nullptr;
    if (owner->first_engine == ext) {
        owner->first_engine = ((EngineRecord *)ext)->next_engine;
        return;
    }
    for (EngineRecord *e = owner->first_engine; e; e = e->next_engine)
        if (e->next_engine == ext) {
            e->next_engine = ((EngineRecord *)ext)->next_engine;
            return;
        }
}

// Whether b is a block of the tiling now, in use: its physical predecessor (the heap's head, or
// a header inside the area) names it as its successor. A block freed already, or merged into a
// free neighbour since, fails this, so a second free of it changes nothing; the console's free
// would insert it into the free list twice and tear the chain it was unlinked from.
static bool block_in_use(const ExtBlock *b)
{
    if (b->size & EXT_FREE)
        return false;
    const ExtBlock *p = b->prev;
    if (p != &ExtHeap &&
        ((const uint8_t *)p < ExtHeapLow || (const uint8_t *)p > ExtHeapHigh - sizeof(ExtBlock)))
        return false;
    return p->next == b;
}

void FreeExtension(void *ext)
{
    uint8_t *at = (uint8_t *)ext;
    if (!NasHeapMem || at < ExtHeapLow + sizeof(ExtBlock) || at >= ExtHeapHigh)
        return;
    NasExtension *x = (NasExtension *)ext;
    ExtBlock *b = block_of(ext);
    if (!block_in_use(b))
        return;
    NasObject *owner = b->owner;
    forget_in_owner(owner, ext);
    if (owner && x->prev == (void *)owner)
        owner->first_ext = x->next;
    else if (x->prev)
        ((NasExtension *)x->prev)->next = x->next;
    if (x->next)
        x->next->prev = x->prev;

    ExtBlock *start = &ExtHeap;
    int32_t size = size_of(b);
    ExtBlock *n = b->next;
    if (n && (n->size & EXT_FREE)) {
        start = n->free_prev;
        unlink_free(n);
        size += size_of(n) + (int32_t)sizeof(ExtBlock);
        b->next = n->next;
    }
    ExtBlock *p = b->prev;
    if (p->size & EXT_FREE) {
        start = p->free_prev;
        unlink_free(p);
        size += size_of(p) + (int32_t)sizeof(ExtBlock);
        p->next = b->next;
        b = p;
    }
    b->size = size | EXT_FREE;
    b->owner = nullptr;
    if (b->next)
        b->next->prev = b;
    ExtBlock *q = start;
    while (q->free_next && size_of(q->free_next) < size)
        q = q->free_next;
    b->free_prev = q;
    b->free_next = q->free_next;
    if (q->free_next)
        q->free_next->free_prev = b;
    q->free_next = b;
}

NasExtension *FindExtension(NasObject *object, uint32_t type)
{
    const uint32_t kind = type & EXT_KIND_MASK, variant = type & 0xFF;
    for (NasExtension *e = object->first_ext; e; e = e->next)
        if ((e->type & kind) && (!variant || (e->type & 0xFF) == variant))
            return e;
    return nullptr;
}

void FreeAllExtensions(NasObject *object)
{
    NasExtension *e = chain_last(object);
    while (e && e != (void *)object) {
        void *prev = e->prev;
        FreeExtension(e);
        e = (prev == (void *)object) ? nullptr : (NasExtension *)prev;
    }
    object->status &= NAS_STATE_MASK;
}

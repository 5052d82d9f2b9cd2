// The primitive pools: per model part a PrimSet of FacePrim copies, double-buffered by frame
// parity (FrameCount & 1), each half with a plain list (colours written once) and a recoloured
// list (colours written at every use). A copy is reused frame after frame; one left over at 16
// consecutive updates of its half is given back. Every shortage is silent: the part is simply
// not drawn that time.
#include "render/layer/prims.h"

#include <cstring>
#include <initializer_list>

#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/core/span.h"
#include "game/core/calltrace.h"
#include "render/gpu/gfx.h"
#include "render/layer/view.h"

const PrimCounts DefaultLevelConfig = {128, 512, 32};
OVL_GAME PrimCounts PrimsConfig;
OVL_GAME int32_t PrimsGeneration;
OVL_GAME PrimSet *PrimSetPool, *PrimSetFree, *PrimSetList;
OVL_GAME PrimNode *PrimNodePool;
OVL_GAME PrimLink *PrimLinkPool;
OVL_GAME PrimEntry *PrimNodeFree, *PrimLinkFree;

namespace {

constexpr int32_t ReleaseAge = 16;

int32_t half_of(uint32_t frame)
{
    return (int32_t)(frame & 1);
}

uint16_t face_count(const uint8_t *part)
{
    uint16_t n;
    memcpy(&n, part + 8, 2);
    return n;
}

// Gives back one node: a link's draw-heap block and the link, or a node.
void give_back(PrimEntry *e, int32_t kind)
{
    if (kind) {
        PrimLink *l = (PrimLink *)e;
        if (l->block)
            mal_free(l->block, &DrawHeap); // clears the slot
        e->next = PrimLinkFree;
        PrimLinkFree = e;
    } else {
        e->next = PrimNodeFree;
        PrimNodeFree = e;
    }
}

// Whether a link's block has room for the part's faces. A set shared with another part of the
// same kind (through a stale link, or one a replaced file brings) may hold smaller copies; the
// prims are written and read up to the face count, so such a copy is not used.
int link_fits(const FacePrim *copy, const uint8_t *part)
{
    return copy && block_span((void *)copy).bytes >= (uint32_t)face_count(part) * sizeof(FacePrim);
}

FacePrim *copy_of(PrimEntry *e, int32_t kind)
{
    return kind ? ((PrimLink *)e)->block : ((PrimNode *)e)->prims;
}

void push_head(PrimList *list, PrimEntry *e)
{
    e->next = list->head;
    list->head = e;
    if (!list->tail)
        list->tail = e;
}

} // namespace

void prims_init(const PrimCounts *counts)
{
    call_trace("prims_init"); // the start-up order tests follow it
    PrimsGeneration++;
    PrimsConfig = *counts;
    mal_init(&DrawHeap, HeapArena + MAL_DRAW_START, MAL_DRAW_BYTES);
    PrimSetPool = counts->sets > 0 ? (PrimSet *)mal_alloc((uint32_t)counts->sets * sizeof(PrimSet), &MainHeap)
                                   : nullptr;
    PrimNodePool = counts->nodes > 0
                       ? (PrimNode *)mal_alloc((uint32_t)counts->nodes * sizeof(PrimNode), &MainHeap)
                       : nullptr;
    PrimLinkPool = counts->links > 0
                       ? (PrimLink *)mal_alloc((uint32_t)counts->links * sizeof(PrimLink), &MainHeap)
                       : nullptr;
    PrimSetFree = PrimSetList = nullptr;
    PrimNodeFree = PrimLinkFree = nullptr;
    for (int32_t i = PrimSetPool ? counts->sets - 1 : -1; i >= 0; i--) {
        memset(&PrimSetPool[i], 0, sizeof(PrimSet));
        PrimSetPool[i].next = PrimSetFree;
        PrimSetFree = &PrimSetPool[i];
    }
    for (int32_t i = PrimNodePool ? counts->nodes - 1 : -1; i >= 0; i--) {
        PrimNodePool[i].link.next = PrimNodeFree;
        PrimNodeFree = &PrimNodePool[i].link;
    }
    for (int32_t i = PrimLinkPool ? counts->links - 1 : -1; i >= 0; i--) {
        PrimLinkPool[i].block = nullptr;
        PrimLinkPool[i].link.next = PrimLinkFree;
        PrimLinkFree = &PrimLinkPool[i].link;
    }
    memset(&PrimPool, 0, sizeof PrimPool); // its memory went with the old layout
    MalGiveBackRoom = prims_empty_back;    // the main heap's room check may empty the back half
}

// The heaps were laid again: the pool blocks (main heap) and the copies' blocks (draw heap) are
// gone, so every pool and list is forgotten without freeing anything. Parts that still hold a
// link find no set until the next prims_init, whose new generation makes model drawing drop it.
void prims_forget()
{
    PrimSetPool = PrimSetFree = PrimSetList = nullptr;
    PrimNodePool = nullptr;
    PrimLinkPool = nullptr;
    PrimNodeFree = PrimLinkFree = nullptr;
    memset(&PrimPool, 0, sizeof PrimPool);
}

void primlist_clear(PrimList *list)
{
    list->head = list->tail = list->spare = list->last = nullptr;
}

void primnodes_free(PrimEntry *chain)
{
    while (chain) {
        PrimEntry *next = chain->next;
        give_back(chain, 1);
        chain = next;
    }
}

void primlist_reset(PrimList *list, int32_t kind)
{
    for (PrimEntry *e = list->head; e;) {
        PrimEntry *next = e->next;
        give_back(e, kind);
        e = next;
    }
    list->age = 0;
    primlist_clear(list);
}

void primlist_release(PrimList *list, int32_t kind)
{
    for (PrimEntry *e = list->spare; e;) {
        PrimEntry *next = e->next;
        give_back(e, kind);
        e = next;
    }
    list->spare = nullptr;
    if (list->last) {
        list->last->next = nullptr;
        list->tail = list->last;
    } else {
        list->head = list->tail = nullptr;
    }
}

// Takes the spare node out of the list (null when none), mending head, tail and last reused.
PrimEntry *primlist_pop(PrimList *list)
{
    PrimEntry *e = list->spare;
    if (!e)
        return nullptr;
    PrimEntry *before = list->last; // the spare node follows the last reused one, or is the head
    if (before && before->next != e)
        for (before = list->head; before && before->next != e; before = before->next) {
        }
    if (before)
        before->next = e->next;
    else
        list->head = e->next;
    if (list->tail == e)
        list->tail = before;
    list->spare = e->next;
    e->next = nullptr;
    return e;
}

PrimEntry *primlist_pop_b(PrimList *list)
{
    int both = list->spare && list->spare == list->head && list->spare == list->tail;
    PrimEntry *e = primlist_pop(list);
    if (both)
        list->tail = nullptr;
    return e;
}

PrimSet *primset_alloc(uint8_t *part, int32_t kind)
{
    PrimSet *set = PrimSetFree;
    if (!set)
        return nullptr;
    PrimSetFree = set->next;
    HeapOffset link = heap_offset(set);
    memcpy(part, &link, 4);
    set->next = PrimSetList;
    PrimSetList = set;
    for (auto &half : set->lists)
        for (PrimList &l : half) {
            l.age = 0;
            primlist_clear(&l);
        }
    set->kind = (int16_t)kind;
    set->release = 0;
    return set;
}

// Only a link that names a set of the pools in use is followed: a link that leads anywhere else
// (a damaged model, or memory re-laid since) counts as none. A link from an earlier layout that
// happens to name a set of this one is for model drawing to clear (it compares PrimsGeneration).
static PrimSet *set_of(const uint8_t *part)
{
    HeapOffset link;
    memcpy(&link, part, 4);
    if (!PrimSetPool || link <= 0 || link >= MAL_ARENA_BYTES)
        return nullptr;
    uint8_t *p = (uint8_t *)heap_pointer(link);
    uint8_t *base = (uint8_t *)PrimSetPool;
    if (p < base || p >= base + (size_t)PrimsConfig.sets * sizeof(PrimSet) || (p - base) % sizeof(PrimSet))
        return nullptr;
    return (PrimSet *)p;
}

void primset_invalidate(uint8_t *part)
{
    if (PrimSet *set = set_of(part))
        set->release = 1;
}

FacePrim *primnode_alloc(uint8_t *part, PrimList *list)
{
    PrimEntry *e = PrimNodeFree;
    if (!e)
        return nullptr;
    PrimNodeFree = e->next;
    push_head(list, e);
    FacePrim *copy = ((PrimNode *)e)->prims;
    memset(copy, 0, sizeof(((PrimNode *)e)->prims));
    faces_write_uvs_colors(part, copy);
    return copy;
}

FacePrim *face_prim_alloc(uint8_t *part, PrimList *list, PrimList *other, uint8_t *, int32_t rewrite_colours)
{
    if (other->spare) {
        PrimEntry *e = primlist_pop_b(other);
        push_head(list, e);
        FacePrim *copy = ((PrimLink *)e)->block;
        if (!link_fits(copy, part))
            return nullptr;
        if (rewrite_colours)
            faces_write_colors(part, copy); // its uvs are already right
        return copy;
    }
    uint32_t faces = face_count(part);
    uint32_t bytes = faces * (uint32_t)sizeof(FacePrim);
    if (!faces || !mal_first_free((bytes + 3) / 4, DrawHeap.free_list) || !PrimLinkFree)
        return nullptr;
    PrimLink *l = (PrimLink *)PrimLinkFree;
    if (!mal_alloc_owned_low(bytes, &l->block, &DrawHeap, (uint16_t)((FrameCount & 1) | 2)))
        return nullptr;
    PrimLinkFree = l->link.next;
    push_head(list, &l->link);
    memset(l->block, 0, bytes);
    faces_write_uvs_colors(part, l->block);
    return l->block;
}

FacePrim *model_prims_begin(uint8_t *part, uint32_t flags)
{
    int recolour = (flags & 1) || (flags & 0x40000000) || RenderState.fade != 0;
    const uint16_t n = face_count(part);
    if (!n)
        return nullptr; // a part without faces has nothing to draw
    // A link that names a set of the other kind was made for another part (a stale link, or
    // one a replaced file brings): its copies have room for another face count, so it counts
    // as none and the part takes a set of its own.
    PrimSet *set = set_of(part);
    if (set && set->kind != (n > 2 ? 1 : 0))
        set = nullptr;
    if (!set) {
        set = primset_alloc(part, n > 2 ? 1 : 0);
        if (!set)
            return nullptr;
    }
    PrimList *pair = set->lists[half_of((uint32_t)FrameCount)];
    PrimList *list = &pair[recolour ? PRIM_RECOLOURED : PRIM_PLAIN];
    FacePrim *copy;
    if (list->spare) {
        PrimEntry *e = list->spare;
        list->last = e;
        list->spare = e->next;
        copy = copy_of(e, set->kind);
    } else if (set->kind) {
        copy = face_prim_alloc(part, list, &pair[recolour ? PRIM_PLAIN : PRIM_RECOLOURED], part, !recolour);
    } else {
        copy = primnode_alloc(part, list);
    }
    if (copy && set->kind && !link_fits(copy, part))
        return nullptr;
    if (!copy || !recolour || GfxUnseen)
        return copy; // taken as ever; its colours are for a picture only
    const LongVector *far = RenderState.far_colour;
    int32_t factor = RenderState.fade_factor;
    OVL_GAME static LongVector caller_far;
    int32_t fade = RenderState.fade;
    const LongVector *use_far = far;
    int32_t use_factor = factor;
    if (!(flags & 0x40000000)) {
        use_factor = fade;
        if (fade > 0)
            use_far = &FarColor;
    } else if (fade > 0) {
        use_factor = fade;
        if (far)
            caller_far = {far->x * (4096 - fade) >> 12, far->y * (4096 - fade) >> 12, far->z * (4096 - fade) >> 12};
        else
            caller_far = {0, 0, 0};
        use_far = &caller_far;
    }
    RenderState.far_colour = use_far;
    RenderState.fade_factor = use_factor;
    faces_write_colors_dq(part, copy, 0, flags);
    RenderState.far_colour = far;
    RenderState.fade_factor = factor;
    return copy;
}

void prims_update()
{
    call_trace("prims_update"); // the frame-order tests follow it
    int32_t h = half_of((uint32_t)FrameCount);
    for (PrimSet **at = &PrimSetList; *at;) {
        PrimSet *set = *at;
        PrimList *pair = set->lists[h];
        for (int32_t which : {PRIM_RECOLOURED, PRIM_PLAIN}) {
            PrimList &l = pair[which];
            if (!l.spare) {
                l.age = 0;
            } else if (++l.age >= ReleaseAge) {
                l.age = 0;
                primlist_release(&l, set->kind);
            }
        }
        for (int32_t which : {PRIM_RECOLOURED, PRIM_PLAIN}) {
            pair[which].last = nullptr;
            pair[which].spare = pair[which].head;
        }
        int empty = 1;
        for (auto &half : set->lists)
            for (PrimList &l : half)
                empty = empty && !l.head;
        if (set->release && empty) {
            *at = set->next;
            set->next = PrimSetFree;
            PrimSetFree = set;
        } else {
            at = &set->next;
        }
    }
}

void prims_empty()
{
    call_trace("prims_empty"); // the process-switch tests follow it
    for (PrimSet *set = PrimSetList; set; set = set->next)
        for (auto &half : set->lists)
            for (PrimList &l : half)
                primlist_reset(&l, set->kind);
}

void prims_empty_back()
{
    int32_t back = half_of((uint32_t)FrameCount) ^ 1; // the second half while FrameCount is even
    for (PrimSet *set = PrimSetList; set; set = set->next)
        for (PrimList &l : set->lists[back])
            primlist_reset(&l, set->kind);
}

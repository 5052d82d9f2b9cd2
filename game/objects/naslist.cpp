// The object pool, its lists, the mass kills and the resets of a level start.
#include "game/objects/naslist.h"

#include <cstring>

#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/objects/trigger.h"

OVL_GAME NasObject *NasPool;
OVL_GAME NasObject *NasPoolLast;
OVL_GAME uint16_t FirstNas;
OVL_GAME uint16_t NasPoolUsed;
OVL_GAME uint16_t NasPoolSlots;
OVL_GAME NasList *NasUpdateList;
OVL_GAME NasList *HeroNasList;
OVL_GAME int32_t GlobalNAStatus;

OVL_GAME NasObject *NASActiveHead;
OVL_GAME NasObject *NASActiveTail;
OVL_GAME NasObject *NASFreeList;
OVL_GAME NasObject *HeadOfObjects;
OVL_GAME NasObject *HeadOfSolids;
OVL_GAME NasObject *HeadOfCameras;

OVL_GAME int32_t VelocityCalc;

static void forget_lists()
{
    HeadOfCameras = HeadOfSolids = HeadOfObjects = nullptr;
    NASActiveHead = NASActiveTail = NASFreeList = nullptr;
}

void nas_forget()
{
    nas_heap_forget();
    NasPool = NasPoolLast = nullptr;
    NasUpdateList = HeroNasList = nullptr;
    forget_lists();
}

// The heads are forgotten too: whatever they led to belonged to the pool being replaced.
int nas_pool_alloc()
{
    NasPool = NasPoolLast = nullptr;
    NasUpdateList = HeroNasList = nullptr;
    forget_lists();
    if (NasPoolUsed == 0)
        return 0;
    const uint32_t list_bytes = (uint32_t)(sizeof(NasList) + (NasPoolUsed + 1u) * sizeof(NasObject *));
    NasObject *pool = (NasObject *)mal_alloc(NasPoolUsed * (uint32_t)sizeof(NasObject), &MainHeap);
    NasList *update = pool ? (NasList *)mal_alloc(list_bytes, &MainHeap) : nullptr;
    NasList *heroes = update ? (NasList *)mal_alloc(list_bytes, &MainHeap) : nullptr;
    if (!heroes) {
        if (update)
            mal_free(update, &MainHeap);
        if (pool)
            mal_free(pool, &MainHeap);
        return 0;
    }
    std::memset((void *)pool, 0, NasPoolUsed * sizeof(NasObject));
    std::memset((void *)update, 0, list_bytes);
    std::memset((void *)heroes, 0, list_bytes);
    NasPool = pool;
    NasPoolLast = &pool[NasPoolUsed - 1];
    NasUpdateList = update;
    HeroNasList = heroes;
    return 1;
}

static void clear_slots(int32_t from, int32_t to)
{
    if (!NasPool)
        return;
    for (int32_t i = from; i < to; i++)
        std::memcpy((void *)&NasPool[i], &NASTemplate, sizeof(NasObject));
}

void ClearAllNasPool()
{
    clear_slots(0, NasPoolUsed);
}

void ClearNasPool()
{
    clear_slots(FirstNas, NasPoolUsed);
    BuildNASFreeList();
}

// A killed record below FirstNas was pushed on the free list like any other and still carries
// the links it had there; the rebuilt list leaves it out, so those links are cleared too, or a
// later unlink through them (CreateASTNas) would join the new list into a cycle.
void BuildNASFreeList()
{
    NASFreeList = nullptr;
    if (!NasPool)
        return;
    const int32_t slots = NasPoolSlots < NasPoolUsed ? NasPoolSlots : NasPoolUsed; // both hold the same
    for (int32_t i = slots - 1; i >= (int32_t)FirstNas; i--)
        if (NasPool[i].status == 0)
            nas_push_free(&NasPool[i]);
    for (int32_t i = 0; i < (int32_t)FirstNas && i < slots; i++)
        if (NasPool[i].status == 0)
            NasPool[i].active_prev = NasPool[i].active_next = nullptr;
}

void ResetNasLists()
{
    forget_lists();
    World_floor_level = 0;
    NasHeapLive = 1;
    VelocityCalc = 1;
    BuildNASFreeList();
    for (int32_t i = 1; i < ACMD_SLOTS; i++)
        ACMD[i] = {};
}

// Front pushes: the previous link stays as the template left it (null).
#define PUSH_FRONT(head, o, prev, next)                                                                 \
    do {                                                                                                \
        (o)->next = (head);                                                                             \
        if (head)                                                                                       \
            (head)->prev = (o);                                                                         \
        (head) = (o);                                                                                   \
    } while (0)

// Unlinking from a list with a head (tail: the active list's tail, else null).
#define UNLINK(head, tail, o, prev, next)                                                               \
    do {                                                                                                \
        NasObject *p_ = (o)->prev, *n_ = (o)->next;                                                     \
        if (p_) {                                                                                       \
            p_->next = n_;                                                                              \
            if (n_)                                                                                     \
                n_->prev = p_;                                                                          \
            else if (tail)                                                                              \
                *(tail) = p_;                                                                           \
        } else if (n_) {                                                                                \
            (head) = n_;                                                                                \
            n_->prev = nullptr;                                                                         \
        } else if ((head) == (o)) {                                                                     \
            (head) = nullptr;                                                                           \
            if (tail)                                                                                   \
                *(tail) = nullptr;                                                                      \
        }                                                                                               \
        (o)->prev = (o)->next = nullptr;                                                                \
    } while (0)

static NasObject **const NoTail = nullptr;

void LinkObject(NasObject *object)
{
    PUSH_FRONT(HeadOfObjects, object, object_prev, object_next);
}

void UnlinkObject(NasObject *object)
{
    UNLINK(HeadOfObjects, NoTail, object, object_prev, object_next);
}

void AddSolid(NasObject *object, uint16_t bits)
{
    PUSH_FRONT(HeadOfSolids, object, solid_prev, solid_next);
    object->flags = (uint16_t)((object->flags & ~NAS_SOLID_BITS) | bits);
}

void RemoveSolid(NasObject *object)
{
    UNLINK(HeadOfSolids, NoTail, object, solid_prev, solid_next);
    object->flags &= (uint16_t)~NAS_SOLID_BITS;
}

NasObject *AddCamera(NasObject *object)
{
    NasObject *old = HeadOfCameras;
    PUSH_FRONT(HeadOfCameras, object, camera_prev, camera_next);
    return old;
}

NasObject *RemoveCamera(NasObject *object)
{
    NasObject *next = object->camera_next;
    UNLINK(HeadOfCameras, NoTail, object, camera_prev, camera_next);
    return next;
}

NasObject *AddToGroup(NasObject **slot, NasObject *object)
{
    NasObject *old = *slot;
    PUSH_FRONT(*slot, object, group_prev, group_next);
    object->group_head = slot;
    return old;
}

void RemoveFromGroup(NasObject *object)
{
    NasObject **slot = object->group_head;
    if (!slot)
        return;
    UNLINK(*slot, NoTail, object, group_prev, group_next);
    object->group_head = nullptr;
}

void nas_append_active(NasObject *object)
{
    object->active_prev = NASActiveTail;
    object->active_next = nullptr;
    if (NASActiveTail)
        NASActiveTail->active_next = object;
    else
        NASActiveHead = object;
    NASActiveTail = object;
}

void nas_unlink_active(NasObject *object)
{
    NasObject **tail = &NASActiveTail;
    UNLINK(NASActiveHead, tail, object, active_prev, active_next);
}

void nas_push_free(NasObject *object)
{
    object->active_prev = nullptr;
    PUSH_FRONT(NASFreeList, object, active_prev, active_next);
}

void nas_unlink_free(NasObject *object)
{
    UNLINK(NASFreeList, NoTail, object, active_prev, active_next);
}

int nas_on_free_list(const NasObject *object)
{
    int32_t n = 0;
    // Bounded by the pool's size, so a torn list can't hold the game up.
    for (const NasObject *o = NASFreeList; o && n <= NasPoolUsed; o = o->active_next, n++)
        if (o == object)
            return 1;
    return 0;
}

NasObject *nas_take_free()
{
    NasObject *o = NASFreeList;
    if (o) {
        NASFreeList = o->active_next;
        if (NASFreeList)
            NASFreeList->active_prev = nullptr;
        o->active_prev = o->active_next = nullptr;
    }
    return o;
}

// Family chains have no head: the first object of a chain is its parent.
NasObject *AppendExtension(NasObject *parent, NasObject *child)
{
    NasObject *last = parent;
    while (last->family_next)
        last = last->family_next;
    last->family_next = child;
    child->family_prev = last;
    return nullptr;
}

NasObject *RemoveFamily(NasObject *object)
{
    NasObject *p = object->family_prev, *n = object->family_next;
    if (p)
        p->family_next = n;
    if (n)
        n->family_prev = p;
    object->family_prev = object->family_next = nullptr;
    return n;
}

NasObject *ReAdoptChild(NasObject *parent, NasObject *child)
{
    RemoveFamily(child);
    AppendExtension(parent, child);
    return child->family_prev;
}

NasObject *InsertNasTag(NasObject *object, NasObject *before)
{
    NasObject *p = before->active_prev;
    if (!p)
        return nullptr;
    object->active_prev = p;
    object->active_next = before;
    p->active_next = object;
    before->active_prev = object;
    return p;
}

NasObject *MoveChildren(NasObject *object, NasObject *before)
{
    NasObject *p = before->active_prev;
    if (!p || object == before)
        return nullptr;
    if (p == object)
        return object->active_prev;
    nas_unlink_active(object);
    return InsertNasTag(object, before);
}

int32_t CountObjects()
{
    int32_t n = 0;
    // A list can't hold more objects than the pool has; the bound keeps a torn list from
    // holding the game up.
    for (NasObject *o = HeadOfObjects; o && n <= NasPoolUsed; o = o->object_next)
        n++;
    return n;
}

void KillAllNas()
{
    for (int32_t i = FirstNas; NasPool && i < NasPoolUsed; i++)
        KillNAS(&NasPool[i]);
}

void KillEveryNas()
{
    for (int32_t i = 0; NasPool && i < NasPoolUsed; i++)
        KillNAS(&NasPool[i]);
}

// The console game walked on with the link it had read; when a kill's extra init call
// (NAS_REINIT_ON_KILL) ends the object that was to come next, that link leads into the free
// list, so the walk starts again from the head instead. Objects already ended are not met
// again, and the protected ones refuse every time, so it ends.
void DeleteNas_AllAST(uint16_t index)
{
    for (NasObject *o = NASActiveHead; o;) {
        NasObject *next = o->active_next;
        if ((o->status & NAS_ALIVE) && o->type_index == index) {
            KillNAS(o);
            if (next && !(next->status & NAS_ALIVE))
                next = NASActiveHead;
        }
        o = next;
    }
}

int32_t KillTriggerNas(NasObject *object)
{
    if (object->trigger)
        object->trigger->flags |= TRIG_NEVER;
    return KillNAS(object);
}

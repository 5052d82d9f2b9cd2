// Sprite prims: one FacePrim each for the single-quad map pieces. A released record waits in
// the aging list for two counts before it is free again; nothing ages them while a level runs,
// so a released record comes back only when the pool is freed.
#include <cstddef>

#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "render/layer/prims.h"

OVL_GAME PrimPoolRecord PrimPool;

void primpool_init(int32_t count)
{
    if (!PrimPool.block && count > 0) {
        PrimPool.block = (SpritePrim *)mal_alloc((uint32_t)count * sizeof(SpritePrim), &MainHeap);
        PrimPool.count = PrimPool.block ? count : 0;
    }
    if (count > PrimPool.count)
        count = PrimPool.count; // a later call reuses the first block: never more than it holds
    PrimPool.free = nullptr;
    PrimPool.aging = nullptr;
    for (int32_t i = count - 1; i >= 0; i--) {
        PrimPool.block[i].next = PrimPool.free;
        PrimPool.block[i].countdown = 0;
        PrimPool.free = &PrimPool.block[i];
    }
}

FacePrim *new_sprim()
{
    SpritePrim *r = PrimPool.free;
    if (!r)
        return nullptr;
    PrimPool.free = r->next;
    r->next = nullptr;
    return &r->body;
}

void release_sprim(FacePrim *body)
{
    if (!body || !PrimPool.block)
        return;
    SpritePrim *r = (SpritePrim *)((uint8_t *)body - offsetof(SpritePrim, body));
    if (r < PrimPool.block || r >= PrimPool.block + PrimPool.count)
        return; // not one of the pool's
    r->countdown = 2;
    r->next = PrimPool.aging;
    PrimPool.aging = r;
}

void primpool_age()
{
    for (SpritePrim **at = &PrimPool.aging; *at;) {
        SpritePrim *r = *at;
        if (--r->countdown <= 0) {
            *at = r->next;
            r->next = PrimPool.free;
            PrimPool.free = r;
        } else {
            at = &r->next;
        }
    }
}

void primpool_release_all()
{
    while (PrimPool.aging)
        primpool_age();
}

void primpool_free()
{
    primpool_release_all();
    if (PrimPool.block)
        mal_free(PrimPool.block, &MainHeap);
    PrimPool = {};
}

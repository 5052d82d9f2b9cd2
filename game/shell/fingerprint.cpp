// The state fingerprint of every game step.
#include "game/shell/fingerprint.h"

#include <cstdio>
#include <cstring>

#include "game/load/engine.h"
#include "game/shell/gameinfo.h"
#include "game/core/bytes.h"
#include "game/core/gameframes.h"
#include "game/hero/hero.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/objects/nas.h"
#include "game/core/ovlsection.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "pc/settings.h"
#include "sound/sound.h"

OVL_GAME uint32_t Steps;
OVL_GAME uint32_t All = FNV_BASIS;

// The walks stop after this many entries: a broken list can't hold the step up.
enum { MAX_OBJECTS = 4096, MAX_BLOCKS = 65536 };

// The object walk reads objects at the record's own offsets (NasObject keeps them fixed).
enum {
    OBJ_BYTES = sizeof(NasObject),
    OBJ_STATUS = offsetof(NasObject, status),
    OBJ_ACTIVE_NEXT = offsetof(NasObject, active_next),
    OBJ_FIRST_ENGINE = offsetof(NasObject, first_engine),
    OBJ_GENERAL0 = offsetof(NasObject, general),
    OBJ_FLAGS = offsetof(NasObject, flags),
    OBJ_TYPE_INDEX = offsetof(NasObject, type_index),
};

uint32_t fnv1a(uint32_t h, const void *bytes, size_t n)
{
    const uint8_t *p = (const uint8_t *)bytes;
    for (size_t i = 0; i < n; i++)
        h = (h ^ p[i]) * FNV_PRIME;
    return h;
}

static uint32_t fnv_byte(uint32_t h, uint32_t b)
{
    return (h ^ (b & 0xff)) * FNV_PRIME;
}

// Low byte first, whatever the machine's byte order.
static uint32_t fnv_u16(uint32_t h, uint32_t v)
{
    return fnv_byte(fnv_byte(h, v), v >> 8);
}

static uint32_t fnv_u32(uint32_t h, uint32_t v)
{
    return fnv_u16(fnv_u16(h, v), v >> 16);
}

// Distance of p from the arena's start; values outside 0..MAL_ARENA_BYTES - bytes mean that
// a record of that size at p does not lie inside the arena.
static int64_t arena_distance(const void *p)
{
    return (int64_t)((intptr_t)((uintptr_t)p - (uintptr_t)HeapArena));
}

static int inside_arena(int64_t off, int64_t bytes)
{
    return off >= 0 && off <= (int64_t)MAL_ARENA_BYTES - bytes;
}

static const uint8_t *read_link(const uint8_t *p)
{
    const uint8_t *v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

static uint32_t hash_objects()
{
    uint32_t h = FNV_BASIS;
    uint32_t n = 0;
    if (NasHeapLive) {
        const uint8_t *o = (const uint8_t *)NASActiveHead;
        while (o && n < MAX_OBJECTS && inside_arena(arena_distance(o), OBJ_BYTES)) {
            h = fnv_u32(h, (uint32_t)arena_distance(o));
            h = fnv_u32(h, read_u32(o + OBJ_STATUS));
            h = fnv_u16(h, read_u16(o + OBJ_TYPE_INDEX));
            h = fnv_u16(h, read_u16(o + OBJ_FLAGS));
            h = fnv_u16(h, read_u16(o + OBJ_GENERAL0));
            h = fnv_u16(h, read_u16(o + OBJ_GENERAL0 + 2));
            const uint8_t *e = read_link(o + OBJ_FIRST_ENGINE);
            if (e && inside_arena(arena_distance(e), sizeof(EngineRecord))) {
                const uint8_t *pos = e + offsetof(EngineRecord, position);
                for (int i = 0; i < 3; i++)
                    h = fnv_u32(h, read_u32(pos + 4 * i));
            }
            n++;
            o = read_link(o + OBJ_ACTIVE_NEXT);
        }
    }
    return fnv_u32(h, n);
}

// Walks a list of block headers linked through free_next, from head: each block's offset (and
// its size word when with_size), then the count. A link of 0 ends the list; a link outside the
// arena (-1 among them) ends it before that block.
static uint32_t hash_block_list(uint32_t h, const MalBlock *head, int with_size)
{
    uint32_t n = 0;
    int64_t off = head ? arena_distance(head) : -1;
    while (n < MAX_BLOCKS && inside_arena(off, sizeof(MalBlock))) {
        MalBlock b;
        std::memcpy(&b, HeapArena + off, sizeof b);
        h = fnv_u32(h, (uint32_t)off);
        if (with_size)
            h = fnv_u32(h, b.size);
        n++;
        if (b.free_next == 0)
            break;
        off = b.free_next;
    }
    return fnv_u32(h, n);
}

static uint32_t hash_heap()
{
    uint32_t h = hash_block_list(FNV_BASIS, MainHeap.free_list, 1);
    return hash_block_list(h, MainHeap.deferred, 0);
}

void fingerprint_start()
{
    Steps = 0;
    All = FNV_BASIS;
    if (settings()->fingerprints > 0)
        std::printf("fp start\n");
}

uint32_t fingerprint_step()
{
    uint32_t rand = fnv_u32(fnv_u32(FNV_BASIS, RandomSeedA), RandomSeedB);

    uint32_t game = fnv1a(FNV_BASIS, &GameInfoState, sizeof GameInfoState);
    game = fnv_u32(game, (uint32_t)FrameCount);
    game = fnv_u32(game, (uint32_t)GameFrameCount);

    uint32_t heroes = FNV_BASIS;
    for (int i = 0; i < 4; i++)
        heroes = fnv1a(heroes, (const uint8_t *)&Heroes[i] + HERO_TAIL_FROM, HERO_TAIL_BYTES);

    uint32_t objects = hash_objects();
    uint32_t heap = hash_heap();
    uint32_t pads = fnv1a(FNV_BASIS, Pads, sizeof Pads);
    Steps++;
    uint32_t sound = fnv1a(FNV_BASIS, AudioVoiceStates, sizeof AudioVoiceStates);

    uint32_t all = fnv_u32(All, Steps);
    const uint32_t parts[] = {rand, game, heroes, objects, heap, pads, sound};
    for (uint32_t p : parts)
        all = fnv_u32(all, p);
    All = all;

    int32_t every = settings()->fingerprints;
    if (every > 0 && Steps % (uint32_t)every == 0)
        std::printf("fp %d all %08X rand %08X game %08X heroes %08X objects %08X heap %08X pads %08X "
                    "sound %08X\n",
                    (int)Steps, All, rand, game, heroes, objects, heap, pads, sound);
    return All;
}

uint32_t fingerprint_steps()
{
    return Steps;
}

// The state fingerprint of every game step.
#include "game/shell/fingerprint.h"

#include <cstdio>
#include <cstring>

#include "game/shell/gameinfo.h"
#include "game/core/bytes.h"
#include "game/core/gameframes.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "game/shell/shellcalls.h"
#include "platform/settings.h"
#include "sound/sound.h"

OVL_GAME uint32_t Steps;
OVL_GAME uint32_t All = FNV_BASIS;

uint32_t fnv1a(uint32_t h, const void *bytes, size_t n)
{
    const uint8_t *p = (const uint8_t *)bytes;
    for (size_t i = 0; i < n; i++)
        h = (h ^ p[i]) * FNV_PRIME;
    return h;
}

// The heap walk stops after this many blocks: a broken list can't hold the step up.
enum { MAX_BLOCKS = 65536 };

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

    // The heroes' and the objects' parts are hashed where those records are known; without
    // them there are no heroes (the basis) and no live objects (a count of 0).
    uint32_t heroes = ShellCall.fingerprint_heroes ? ShellCall.fingerprint_heroes() : FNV_BASIS;
    uint32_t objects = ShellCall.fingerprint_objects ? ShellCall.fingerprint_objects() : fnv_u32(FNV_BASIS, 0);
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

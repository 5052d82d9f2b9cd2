// The state fingerprint's hero and object parts.
#include "pc/fingerprint_parts.h"

#include <cstring>

#include "game/core/bytes.h"
#include "game/hero/hero.h"
#include "render/engine.h"
#include "game/objects/nas.h"
#include "game/shell/fingerprint.h"

// The walk stops after this many objects: a broken list can't hold the step up.
enum { MAX_OBJECTS = 4096 };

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

// Copies the pointer out with memcpy because p is a plain byte address inside a record, not a
// pointer object to dereference.
static const uint8_t *read_link(const uint8_t *p)
{
    const uint8_t *v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint32_t fingerprint_heroes()
{
    uint32_t heroes = FNV_BASIS;
    // Each hero's result seeds the next, so the order of the heroes counts as well as their bytes.
    for (int i = 0; i < 4; i++)
        heroes = fnv1a(heroes, (const uint8_t *)&Heroes[i] + HERO_TAIL_FROM, HERO_TAIL_BYTES);
    return heroes;
}

uint32_t fingerprint_objects()
{
    uint32_t h = FNV_BASIS;
    uint32_t n = 0;
    if (NasHeapLive) {
        const uint8_t *o = (const uint8_t *)NASActiveHead;
        // The bounds test comes before any read of o, so a stray link ends the walk unread; the
        // cap ends a list that loops back on itself.
        while (o && n < MAX_OBJECTS && inside_arena(arena_distance(o), OBJ_BYTES)) {
            // The offset stands in for the address, which can differ between two machines in the
            // same state.
            h = fnv_u32(h, (uint32_t)arena_distance(o));
            h = fnv_u32(h, read_u32(o + OBJ_STATUS));
            h = fnv_u16(h, read_u16(o + OBJ_TYPE_INDEX));
            h = fnv_u16(h, read_u16(o + OBJ_FLAGS));
            h = fnv_u16(h, read_u16(o + OBJ_GENERAL0));
            h = fnv_u16(h, read_u16(o + OBJ_GENERAL0 + 2));
            // An object without a usable engine adds no position words, but its fields above still
            // count.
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
    // Without a heap n is 0 and is still hashed, so the result isn't the bare basis.
    return fnv_u32(h, n);
}

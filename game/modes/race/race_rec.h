// The race objects' own records: each object's data extension, of the race's extension type.
//   rec_of<T> (o)     the object's record, null when it has none of that type (or no object)
//   make_rec<T> (o)   a new record on the object, zeroed after its header and made its data
//                     extension; null when the heap had no room
#pragma once
#include <cstdint>
#include <cstring>

#include "game/modes/race/race.h"
#include "game/objects/nas.h"

template <typename T> T *rec_of(NasObject *o)
{
    NasExtension *x = o ? (NasExtension *)o->data_ext : nullptr;
    return x && x->type == RACE_HERO_EXT_TYPE ? (T *)x : nullptr;
}

template <typename T> T *make_rec(NasObject *o)
{
    T *r = (T *)AllocExtension(o, sizeof(T), RACE_HERO_EXT_TYPE, nullptr);
    if (!r)
        return nullptr;
    std::memset((uint8_t *)r + sizeof(NasExtension), 0, sizeof(T) - sizeof(NasExtension));
    o->data_ext = r;
    return r;
}

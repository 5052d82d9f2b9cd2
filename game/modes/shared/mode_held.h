// What a hero holds, for the modes whose heroes carry things (crate, first boss, ring):
// `mode_owner_of` (the object whose extension chain holds a record: its heap block keeps the
// owner), `mode_held_crate` (the held record as a crate's) and `mode_held_engine` (the held
// object's first engine, or null).
#pragma once

#include "game/hero/hero.h"
#include "game/modes/shared/crate.h"
#include "game/objects/nas.h"

inline NasObject *mode_owner_of(const void *record)
{
    return record ? ((const ExtBlock *)record - 1)->owner : nullptr;
}
inline CrateData *mode_held_crate(const HeroSlot &h) { return (CrateData *)h.held_object; }
inline EngineRecord *mode_held_engine(const HeroSlot &h)
{
    NasObject *o = mode_owner_of(h.held_object);
    return o ? o->first_engine : nullptr;
}

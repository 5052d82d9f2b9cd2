// Shared by the effects files: the main engine's first sub-object, and the few hero-record
// helpers the effects use (HeroSlot, game/hero/hero.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "render/engine.h"
#include "game/hero/hero.h"
#include "game/objects/nas.h"
#include "render/layer/subobject.h"

// The first sub-object of the object's main engine, or null.
inline SubObject *fx_first_sub(NasObject *object)
{
    return object->first_engine ? object->first_engine->first_sub : nullptr;
}

namespace fx_hero {

// The follow target of a smoke puff is any record whose second pointer is an engine (a hero
// record's model engine).
constexpr int32_t TARGET_ENGINE_AT = offsetof(HeroSlot, model_engine);

template <typename T> inline T get(const void *record, int32_t at)
{
    T v;
    std::memcpy(&v, (const uint8_t *)record + at, sizeof v);
    return v;
}

} // namespace fx_hero

// Shared by the effects files: the main engine's first sub-object, and the fields of the hero record and of the hero's motion record
// that the effects read and write, at their places in the records (HeroSlot, game/hero.h),
// until the hero code gives the records their fields.
#pragma once
#include <cstdint>
#include <cstring>

#include "game/load/engine.h"
#include "game/hero/hero.h"
#include "game/objects/nas.h"
#include "render/subobject.h"

// The first sub-object of the object's main engine, or null.
inline SubObject *fx_first_sub(NasObject *object)
{
    return object->first_engine ? object->first_engine->first_sub : nullptr;
}

namespace fx_hero {

// HeroSlot bytes.
enum : int32_t {
    MODEL_ENGINE = 8,
    SHADOW_ENGINE = 24,
    MOTION = 48,
    ACTION = 88,
    CHARACTER = 90,
    STATUS = 94,
    HEALTH = 98,
    FLASH_TIMER = 112,
    STUN_STRENGTH = 114,
    STUN_TIMER = 116,
    HOLD_TIMER = 118,
};

// Hero motion record bytes (type 0x400000F0, 96 bytes, the 24-byte header included).
enum : int32_t {
    PUSH_SPEED = 28,   // i32
    DIRECTION = 32,    // u16
    PUSH_DIRECTION = 34,
    FACING_TARGET = 36,
    MOVE_MODE = 40,    // u8
    X_VELOCITY = 44,   // i32
    X_TARGET = 48,
    Z_VELOCITY = 76,
    Z_TARGET = 80,
};

constexpr int32_t HEALTH_FULL = 20;
constexpr uint16_t ACTION_JUMP = 4;

template <typename T> inline T get(const void *record, int32_t at)
{
    T v;
    std::memcpy(&v, (const uint8_t *)record + at, sizeof v);
    return v;
}

template <typename T> inline void put(void *record, int32_t at, T v)
{
    std::memcpy((uint8_t *)record + at, &v, sizeof v);
}

inline uint8_t *slot(int32_t h) { return (uint8_t *)&Heroes[h]; }
inline EngineRecord *engine(int32_t h, int32_t at) { return get<EngineRecord *>(slot(h), at); }
inline uint8_t *motion(int32_t h) { return get<uint8_t *>(slot(h), MOTION); }

} // namespace fx_hero

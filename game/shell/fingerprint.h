// The state fingerprint: a 32-bit value chained over every game step since
// the last start, which online peers compare to catch a divergence of their
// lockstep and which test runs can log.
//
//   fingerprint_start ()          Steps 0, All back to the FNV-1a basis ("fp start" when the
//                                 settings' fingerprints is above 0)
//   fingerprint_step () -> All    hashes this step's state and folds it into All; every
//                                 fingerprints steps it logs the parts
//   fingerprint_steps () -> Steps
//   fnv1a (h, bytes, n) -> h      32-bit FNV-1a over n bytes, continuing from h
//   fnv_u16 (h, v), fnv_u32 (h, v) -> h   FNV-1a over a value's two or four bytes, low first
//   arena_distance (p) -> bytes   p's distance from the arena's start
//   inside_arena (off, bytes)     1 when a record of that size at that distance lies inside it
// The heroes' and the objects' parts are hashed by the layers that know those records, through
// the shell's table (ShellCall.fingerprint_heroes, fingerprint_objects; pc/fingerprint_parts.h).
//
// What is hashed, in this order, each with FNV-1a from the basis: the random seeds; the
// game state record, FrameCount and GameFrameCount; the last 64 bytes of heroes 0 to 3; the
// live objects (while the extension heap exists); the main heap's free and deferred lists;
// the eight pad records; the sound voices' state. Every 32-bit value is hashed as its four
// bytes, low first. The byte order is part of the online protocol: peers that compare
// fingerprints must hash exactly the same bytes, so nothing here may change on its own.
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/core/mal.h"

constexpr uint32_t FNV_BASIS = 0x811C9DC5u;
constexpr uint32_t FNV_PRIME = 16777619u;

extern uint32_t Steps; // fingerprinted steps since fingerprint_start
extern uint32_t All;   // the running fingerprint

void fingerprint_start();
uint32_t fingerprint_step();
uint32_t fingerprint_steps();
uint32_t fnv1a(uint32_t h, const void *bytes, size_t n);

inline uint32_t fnv_byte(uint32_t h, uint32_t b)
{
    return (h ^ (b & 0xff)) * FNV_PRIME;
}

// Low byte first, whatever the machine's byte order.
inline uint32_t fnv_u16(uint32_t h, uint32_t v)
{
    return fnv_byte(fnv_byte(h, v), v >> 8);
}

inline uint32_t fnv_u32(uint32_t h, uint32_t v)
{
    return fnv_u16(fnv_u16(h, v), v >> 16);
}

// Distance of p from the arena's start; values outside 0..MAL_ARENA_BYTES - bytes mean that
// a record of that size at p does not lie inside the arena.
inline int64_t arena_distance(const void *p)
{
    return (int64_t)((intptr_t)((uintptr_t)p - (uintptr_t)HeapArena));
}

inline int inside_arena(int64_t off, int64_t bytes)
{
    return off >= 0 && off <= (int64_t)MAL_ARENA_BYTES - bytes;
}

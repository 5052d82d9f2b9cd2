// Little-endian words read from bytes at any alignment: loaded data, archive
// tables, save files and the state fingerprint's records. The only copy; the
// game and the PC layer both read through it.
//
//   read_u32 (p), read_i32 (p)    the 32-bit word at p, low byte first
//   read_u16 (p), read_i16 (p)    the 16-bit word at p, low byte first
//
// Built from single bytes, so the result does not depend on the host's byte
// order; compilers turn each into one load.
#pragma once
#include <cstdint>

inline uint32_t read_u32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

inline int32_t read_i32(const uint8_t *p)
{
    return (int32_t)read_u32(p);
}

inline uint16_t read_u16(const uint8_t *p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

inline int16_t read_i16(const uint8_t *p)
{
    return (int16_t)read_u16(p);
}

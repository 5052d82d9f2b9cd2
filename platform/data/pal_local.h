// What the European conversion's files share: the converted archive's trailer and the
// readers of the European archive and its boot program.
//
//   read_file (fd, offset, buffer, length)   a PalReader over an open file: context points at
//                                           its int fd; 1 when all length bytes were read
//   program_beside (archive, &size)          the boot program found beside a European archive
//                                           (malloc, caller frees), or null
#pragma once
#include <cstdint>

#include "platform/data/pal.h"

constexpr int32_t PalTrailerVersion = 6;
constexpr int32_t PalTrailerBytes = 32;
constexpr int32_t PalSectorBytes = 2048;
constexpr char PalMagic[] = "ZPUSAIDX"; // the trailer's last 8 bytes
constexpr int32_t PalLanguageRowBytes = 20;
constexpr int32_t PalEntryRowBytes = 8;

int read_file(void *context, uint64_t offset, void *buffer, uint32_t length);
uint8_t *program_beside(const char *archive, uint32_t *size);

// Little-endian words of the trailer and the tables.
inline uint32_t pal_get32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
inline void pal_put32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

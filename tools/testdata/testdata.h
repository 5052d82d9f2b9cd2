// The project's own synthetic game data, for tests and benchmarks.
//
// Nothing here copies the original game's data: entries are laid out by the
// built-in file table and carry made-up content in the formats the game reads.
//
// Writing
//   td_write_usa (path)        a USA-form ZIBBPLOM.DAT of the table's full length, sparse:
//                              every entry gets td_byte content in its first and last 256
//                              bytes (zeros between), model and texture entries their formats
// Content
//   td_byte (entry, offset)    the made-up byte an entry holds at an offset (outside the
//                              parts a format writer fills)
//   td_fill (buf, entry, size) fills a buffer the way td_write_usa fills an entry
// All writers return 1 on success, 0 on failure (nothing is left half-written under path).
#pragma once
#include <cstdint>

// Made-up content is written at both ends of every entry, this many bytes each.
constexpr int32_t TdEdgeBytes = 256;

uint8_t td_byte(int32_t entry, int32_t offset);
void td_fill(uint8_t *buf, int32_t entry, int32_t size);
int td_write_usa(const char *path);

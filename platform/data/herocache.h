// The hero-pack build cache: the made files of an extra hero kept in the data place
// ("<data>herocache/"), one file per pack and build, so that the next run loads them instead of
// making them again. A file is found by a 64-bit key mixing the program's build, the disc's own
// file table and the pack's source hash; it carries a check word over its contents, and a file
// that is damaged, cut short, longer, or of another shape is simply not used. Nothing here is
// reported: the cache is only an aid. ZIBBOPLOM_HERO_CACHE beginning with the digit 0 switches
// it off (no key, nothing read, written or pruned).
//
//   herocache_key (source hash) -> the key, 0 for no cache (a source of 0, the cache switched
//       off, no archive table); the first call also deletes other builds' files (prune)
//   herocache_load (key, count, firsts, first sizes, seconds, second sizes) -> 1 with every pair
//       in new heap buffers (free(); a pair not stored comes back null, 0), else 0 with every
//       output null or 0; 0 at once for key 0 or a count outside 1..32
//   herocache_save (key, count, firsts, first sizes, seconds, second sizes)   writes "<name>.new"
//       and renames it over the file; a pair whose second buffer is null is stored as sizes 0, 0
//   herocache_prune ()            deletes every file of another build from the cache folder
//   herocache_build ()            "1.7.1-a7d3915b-1", what every file name of this build begins with
//   herocache_path (key, out, size) -> 1 with the file name of that key
//   herocache_piece (h, bytes, length) -> h with one piece hashed into it (the check word's step)
//   herocache_reset ()            (tests) forgets the game hash, so the next key prunes again
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

enum { HEROCACHE_MAX_PAIRS = 32 };

uint64_t herocache_key(uint64_t source);
int herocache_load(uint64_t key, int32_t count, uint8_t **firsts, int32_t *first_sizes, uint8_t **seconds,
                   int32_t *second_sizes);
void herocache_save(uint64_t key, int32_t count, uint8_t *const *firsts, const int32_t *first_sizes,
                    uint8_t *const *seconds, const int32_t *second_sizes);
void herocache_prune();
const char *herocache_build();
int herocache_path(uint64_t key, char *out, size_t size);
uint64_t herocache_piece(uint64_t h, const uint8_t *bytes, size_t length);
void herocache_reset();

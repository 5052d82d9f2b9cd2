// What the hub's files share: reads of the map scene's path records and small sums.
//
//   hub_path_word (path, at, out) -> 1 and the i32 at byte at of a path record when the path
//                        exists and the word lies in the scene's block, else 0 (out unchanged)
//   hub_distance (dx, dz) -> int_sqrt (dx² + dz²) >> 6, in 64-bit sums
//   hub_signed12 (a)     a as a signed 12-bit angle, -2048..2047
//   hub_ring_from_path ()   the ring's edges from path 2's first two keys, when it has them
//   hub_play (sound)     a hub sound at volume 4096 and pitch 7680
#pragma once
#include <cstdint>

int hub_path_word(const uint8_t *path, int32_t at, int32_t *out);
int32_t hub_distance(int32_t dx, int32_t dz);
inline int32_t hub_signed12(int32_t a) { return ((a & 4095) ^ 2048) - 2048; }
void hub_ring_from_path();
void hub_play(int32_t sound);

// The geometry every mode's rules use: horizontal distances, boxes overlapping in height, the
// heroes in play, and the arena grid's cells.
//
// Distances are the game's: int_sqrt (game/core/maths.h) of the squared ground distance, / 64.
//   mode_xz_distance (dx, dz)      the distance, with the square held at INT32_MAX (positions
//                                  a mod's map or model puts far apart): never more than 46340,
//                                  beyond every reach and arena, and never wrapped round to near
//   mode_xz_distance_sq (dx, dz)   the squared distance, each side held within +-32767 and the
//                                  square at INT32_MAX (the computer players compare squares)
//   mode_xz_square (dx, dz)        the exact squared distance in 64 bits, each side held within
//                                  +-INT32_MAX so that the sum never wraps (differences of two
//                                  positions reach 2^32): what a reach or a pair of radii is
//                                  compared with, squared
//   mode_heights_overlap (top_a, bottom_a, top_b, bottom_b)   two spans of height overlap
//                                  (y grows downward: top < bottom; touching is no overlap)
//   mode_root64 (n)                the whole square root of n (0 for n <= 0), exact in 64 bits
//   mode_angle64 (x, z)            get_angle of a difference anywhere in 64 bits: both halved
//                                  together until they fit (the direction stays the same)
//   mode_hero_in_play (h)          hero 0..3 without a result or out bit (HERO_RESULT_BITS),
//                                  with a model: one the rules may hit, chase or hand things to
// Grid cells (20 x 20 cells of 256 units, ArenaGrid, game/hero/heroai.h): arena_grid_cell
// (x, z) there answers -1 off the grid (the heroes' marks, the drop points, the snow marks);
// crate_grid_cell (x, z) (game/modes/shared/crate.h) takes the edge cell instead (the crates'
// and pick-ups' marks, which must always land on the grid).
// Game thread only.
#pragma once
#include <cstdint>

int32_t mode_xz_distance(int64_t dx, int64_t dz);
int32_t mode_xz_distance_sq(int64_t dx, int64_t dz);
int64_t mode_xz_square(int64_t dx, int64_t dz);
bool mode_heights_overlap(int64_t top_a, int64_t bottom_a, int64_t top_b, int64_t bottom_b);
int64_t mode_root64(int64_t n);
int32_t mode_angle64(int64_t x, int64_t z);
bool mode_hero_in_play(int32_t hero);

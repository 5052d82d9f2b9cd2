// Fixed-point maths: the number conventions, the trigonometric tables, the
// game's one random generator, a square root and small integer routines.
//
// Conventions, kept exactly as the console game had them because online
// peers compare state fingerprints and every rounding shows up in them:
// - 4.12 fixed point: 4096 is 1.0 (matrix elements, sines, scales, factors).
// - Angles are 4096ths of a turn, masked with 0xfff where they index a table;
//   0 is along +z, 1024 along +x, 2048 along -z, 3072 along -x.
// - ">> 12" is an arithmetic shift (rounds toward minus infinity); "/ 4096"
//   is a truncating division. Products that can overflow are done in wrapping
//   32-bit unsigned arithmetic where the console's code was 32-bit.
//
// Tables (maths_init fills them; the machine start-up calls it first)
//   sin_cos_table[4096]   {sine, cosine} of angle i, 4.12, rounded
//   AtanTable[2049+]      atan(r / 2048) in 4096ths of a turn, rounded
//   NormaliseTable[192]   4096 * sqrt(64 / (k + 64)), floored
//   angle_sin_cos(a)      sine and cosine of an i16 angle as the rotation
//                         builders take them (negative angles mirrored)
//   table_sin(a), table_cos(a)   the entry of a & 0xfff
//
// Random numbers (seeds live in resident data: a restart resets them)
//   rand_step() -> A      one step of the seeds: A += B; B += A + (A >> 31),
//                         32-bit unsigned; the shell steps them once a frame
//   Random(n)             steps the seeds (rand_step) and returns A mod n;
//                         n < 2 gives 0 and leaves the seeds alone
//   SetRandomSeed(a, b)
//
// Angles and distances
//   get_angle(x, z)       direction of (x, z), 0..4096 (4096 just short of +z
//                         on the -x side: mask it where it indexes a table)
//                         |x|, |z| <= 1048575
//   angle_diff_abs(a, b)  0..2048
//   lerp_angle(from, to, count, step)  from + shortest turn * step / count,
//                         not masked
//   get_dist_angles(from, to, out)     out = {pitch & 0xfff, heading};
//                         returns the 3D distance
//   int_sqrt(n)           64 * sqrt(n) within 0.8%; 0 for n <= 0
//
// Interpolation (truncating divisions; a count of 0 gives the end value)
//   interp, lerp_fix12, lerp_snap
//
// Small routines
//   wrap_add, wrap_sub, wrap_mul
//   itoa_div, itoa_div_end, string_hash, bit_count, clear_bit15,
//   palette_set_top_bits, BSwapEndian, WSwapEndian
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct SinCos {
    int16_t sine;
    int16_t cosine;
};

// Room after the 2049 arctangent entries, zero, as the console's data had it.
enum { ATAN_ENTRIES = 2049, ATAN_SPARE = 7 };

extern SinCos sin_cos_table[4096];
extern int16_t AtanTable[ATAN_ENTRIES + ATAN_SPARE];
extern int16_t NormaliseTable[192];

extern uint32_t RandomSeedA;
extern uint32_t RandomSeedB;

// Builds the three tables; may be called again (same values).
void maths_init();

// For a >= 0 the entry of a & 0xfff; for a < 0 the entry of (-a) & 0xfff with
// the sine negated.
SinCos angle_sin_cos(int16_t a);
inline int32_t table_sin(int32_t a) { return sin_cos_table[a & 0xfff].sine; }
inline int32_t table_cos(int32_t a) { return sin_cos_table[a & 0xfff].cosine; }

uint32_t rand_step();
int32_t Random(int32_t n);
void SetRandomSeed(uint32_t a, uint32_t b);

int32_t get_angle(int32_t x, int32_t z);
int32_t angle_diff_abs(int32_t a, int32_t b);
int32_t lerp_angle(int32_t from, int32_t to, int32_t count, int32_t step);
// dx = from.x - to.x, dy = to.y - from.y, dz = to.z - from.z (32-bit).
int32_t get_dist_angles(const LongVector *from, const LongVector *to, int16_t out[2]);
int32_t int_sqrt(int32_t n);

// a + (b - a) * step / count.
int32_t interp(int32_t a, int32_t b, int32_t count, int32_t step);
// a + (b - a) * t / 4096.
int32_t lerp_fix12(int32_t a, int32_t b, int32_t t);
// b when |b - a| < 3, else lerp_fix12(a, b, t).
int32_t lerp_snap(int32_t a, int32_t b, int32_t t);

// 32-bit arithmetic that wraps as the console's did.
inline int32_t wrap_add(int32_t a, int32_t b) { return (int32_t)((uint32_t)a + (uint32_t)b); }
inline int32_t wrap_sub(int32_t a, int32_t b) { return (int32_t)((uint32_t)a - (uint32_t)b); }
inline int32_t wrap_mul(int32_t a, int32_t b) { return (int32_t)((uint32_t)a * (uint32_t)b); }

// Digits of value for the places divisor, divisor / 10, ... 1 (100 gives
// three digits with leading zeros), then a NUL. A divisor below 10 gives one
// digit; a divisor of 0 is taken as 1.
void itoa_div(char *buf, int32_t value, int32_t divisor);
// The same without the NUL; returns the position after the last digit.
char *itoa_div_end(char *buf, int32_t value, int32_t divisor);
// Sum of byte * its 1-based position, 32-bit.
uint32_t string_hash(const char *name);
// 0 for 0, else the index of the highest set bit plus one.
int32_t bit_count(uint32_t v);
void clear_bit15(uint16_t *words, int32_t n);
void palette_set_top_bits(uint16_t *words, int32_t n);
// Swaps the 4-bit halves of each byte.
void BSwapEndian(uint8_t *bytes, int32_t n);
// Swaps the bytes of each 16-bit value.
void WSwapEndian(uint16_t *words, int32_t n);

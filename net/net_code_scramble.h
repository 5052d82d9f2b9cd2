// The join codes' scramble: f = (v * M + A) mod 2^35 over the 35-bit value of an address and a
// port offset. M is odd, so the map is one to one. Codes made with other values can't be read
// here, so every build that plays together keeps these two.
#pragma once
#include <cstdint>

constexpr uint64_t CodeMultiplier = 0x5DEECE66Dull; // odd, below 2^35
constexpr uint64_t CodeAddend = 0x2B5F3C1A7ull;     // below 2^35

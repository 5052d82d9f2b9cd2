// The heroes' records: five HeroSlot records, 0 to 3 the players' heroes and
// 4 spare (the boss fights keep a boss there).
//
// So far only their size and place exist; the fields come with the hero code.
// The state fingerprint hashes each player hero's last 64 bytes, from the
// current action to the record's end (HERO_TAIL_FROM).
#pragma once
#include <cstdint>

struct HeroSlot {
    // 88 bytes of pointers and the hit source, then the action and the words after it.
    alignas(8) uint8_t bytes[152];
};
static_assert(sizeof(HeroSlot) == 152, "a hero record is 152 bytes");

constexpr int32_t HERO_TAIL_FROM = 88;   // offset of the current action
constexpr int32_t HERO_TAIL_BYTES = 64;  // from there to the record's end

extern HeroSlot Heroes[5];

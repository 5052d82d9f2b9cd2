// The game kinds a warp-room level door hands its level: the adventure (4) with the round
// chosen on the door's strip, as the hub's CROSS writes them (tests/game/front/hub/hub_doors_test.cpp
// checks that it does). The modes' challenge tests start their rounds from these.
#pragma once
#include <cstdint>

namespace door {

constexpr uint16_t TROPHY = 0x14;   // choice 0: the plain trophy round
constexpr uint16_t GEM = 0x44;      // choice 1
constexpr uint16_t CRYSTAL = 0x84;  // choice 2
constexpr uint16_t RELIC = 0x24;    // choice 3: the gold relic
constexpr uint16_t PLATINUM = 0x2C; // choice 4: the platinum relic

} // namespace door

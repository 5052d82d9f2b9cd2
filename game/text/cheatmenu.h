// The cheat menu (so far only the reader the frame step uses).
//
//   CheatHeroHealth () -> hero 0's health
//
// The menu's pages come with the cheat menu proper, and the health with the hero records.
#pragma once
#include <cstdint>

int32_t CheatHeroHealth();

// What the adventure auto-player's files share.
//
//   autoplay_boss_level (level)   levels 4, 9, 22 and 31
//   autoplay_weak ()              the opponents are weakened: WeakLevel is 1..31 (0 means that no
//                                 level has been tried yet, so nothing won so far was won
//                                 against weak opponents)
//
// Game thread only, test runs only.
#pragma once
#include <cstdint>

bool autoplay_boss_level(int32_t level);
bool autoplay_weak();

// What the adventure auto-player's files share.
//
//   autoplay_boss_level (level)   levels 4, 9, 22 and 31
//   choose_door (room_entry, any) -> next_door's answer; *any tells whether anything is left
//                                 to win at all, also when no gateway here leads toward it (a
//                                 room without a room door, or one whose gateways are not laid
//                                 out yet)
//   autoplay_weak ()              the opponents are weakened: WeakLevel is 1..31 (0 means that no
//                                 level has been tried yet, so nothing won so far was won
//                                 against weak opponents)
//
// Game thread only, test runs only.
#pragma once
#include <cstdint>

bool autoplay_boss_level(int32_t level);
bool autoplay_weak();
int32_t choose_door(int32_t *room_entry, bool *any);

// Which hero a player plays. The mode code keeps working with the base heroes' numbers when a
// player plays an extra hero in a base hero's place; where a rule must take the extra hero into
// account it asks here. While no player plays an extra hero every answer is the game's own.
//
//   PlayerExtra[4]               the extra hero 1..50 each player plays, 0 none (kept from
//                                level to level)
//   PlayerBase[4]                the base hero 1..8 in whose place it plays; 0 not chosen yet,
//                                9 when none was free (chosen again at every level start)
//   extra_hero_of (player)       PlayerExtra of player 0..3, 0 for any other number
//   extra_hero_like (player, hero)   the hero whose behaviour rules use: for the player's base
//                                hero, its extra hero's like value for the kind of the base
//                                hero's model in this level (the alternative table's when the
//                                level has one), when at least 1; else hero unchanged
//   extra_hero_looks (player, hero)  the same for the looks value, at least 1
// Game thread only.
#pragma once
#include <cstdint>

extern int32_t PlayerExtra[4];
extern int32_t PlayerBase[4];

int32_t extra_hero_of(int32_t player);
int32_t extra_hero_like(int32_t player, int32_t hero);
int32_t extra_hero_looks(int32_t player, int32_t hero);

// The auto-player's own bots for player 1 on the levels where the mode's computer player is
// not trusted to win: each sits in the HeroBot slot of HeroHooks, hands the other heroes to
// the mode's own computer player and presses pad 0 (set_joypad) for hero 0.
//
//   autoplay_player_bot (level) -> the bot for that level, null when the mode's own computer
//                               player keeps player 1: PogoPlayerBot on the pogo levels 10..13,
//                               ring_play on the ring level 27, PlomPlayerBot on the crate
//                               levels 0..3 (the adventure auto-player installs it)
//   PogoPlayerBot (hero)        grid search toward the best tile; on level 11 paints a 5 x 5
//                               square's border (LoopStep and next_loop_square, game data that a
//                               restart clears)
//   ring_play (hero)            balloons, boxes and the special balloon by weighted distance,
//                               keeping clear of balloons that would burst on player 1
//   PlomPlayerBot (hero)        after the crate mode's bot: flees flying crates, hazards and
//                               attacking heroes; attacks where the opponents can't fight back,
//                               closing on a target held still before it throws
//   ChasePlayerBot (hero)       the keg mode's bot (keg level 30), but player 1 runs out of the
//                               landing reach of a pouncing egg (ChaseEggFleeAngle)
//   ChaseEggFleeAngle (hero)    the way out of a pouncing egg's landing reach (640 on both axes
//                               and a margin about where it will land) along an axis, staying
//                               inside the arena; -1 when no egg pounces or it lands clear
//
// Game thread only, test runs only.
#pragma once
#include <cstdint>

#include "game/hero/herohooks.h" // HeroFn
#include "game/shell/botstate.h"   // LoopStep, next_loop_square

HeroFn autoplay_player_bot(int32_t level);
void PogoPlayerBot(int32_t hero);
void ring_play(int32_t hero);
void PlomPlayerBot(int32_t hero);
void ChasePlayerBot(int32_t hero);
int32_t ChaseEggFleeAngle(int32_t hero);

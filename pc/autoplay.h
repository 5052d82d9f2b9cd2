// The automatic players of test runs: the adventure auto-player and the boss-fight bot, with
// the progress number and state log that the shell's stall detection reads.
//
//   AdventurePlayerUpdate ()   one step of the adventure auto-player
//   BossBotCheckDone ()        notes a won boss fight; ends the run once the game has left it
//   BossBotUpdate ()           one step of the boss-fight bot
//   CheatFightProgress () -> the boss fight's progress number (boss health * 256 + its status,
//                              plus the level's own parts: minions, decks, brothers)
//   CheatFightLog ()           the boss fight's state lines
//
// The boss-fight bot is pc/bossbot*.cpp; the adventure auto-player comes with the automation
// module and until then presses nothing. Game thread only, test runs only.
#pragma once
#include <cstdint>

#include "game/hero/hero.h" // BossState


void AdventurePlayerUpdate();
void BossBotCheckDone();
void BossBotUpdate();
int32_t CheatFightProgress();
void CheatFightLog();

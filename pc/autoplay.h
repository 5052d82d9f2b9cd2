// The automatic players of test runs: the adventure auto-player and the boss-fight bot, with
// the progress number and state log that the shell's stall detection reads.
//
//   AdventurePlayerUpdate ()   one step of the adventure auto-player
//   BossBotCheckDone ()        notes a won boss fight; ends the run once the game has left it
//   BossBotUpdate ()           one step of the boss-fight bot
//   CheatFightProgress () -> the boss fight's progress number (boss health * 256 + its status)
//   CheatFightLog ()           the boss fight's state lines
//
// The players themselves come with the automation module; until then they press nothing,
// and the progress number counts only the boss record. Game thread only, test runs only.
#pragma once
#include <cstdint>

#include "game/hero/hero.h" // BossState


void AdventurePlayerUpdate();
void BossBotCheckDone();
void BossBotUpdate();
int32_t CheatFightProgress();
void CheatFightLog();

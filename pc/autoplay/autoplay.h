// The automatic players of test runs: the adventure auto-player and the boss-fight bot, with
// the progress number and state log that the shell's stall detection reads.
//
//   AdventurePlayerUpdate ()   one step of the adventure auto-player: the title menus, the warp
//                              rooms and the save screen pressed for player 1, its own bots and
//                              weaker or frozen opponents in the levels, the boss-fight bot in boss
//                              fights, the "adventure: " lines and the end of the run
//   next_door (room_entry) -> the gateway of the current warp room to walk to (0..11), -1 when
//                              nothing is left; sets WantLevel, WantChoice and *room_entry (the
//                              entry of the room door's menu, -1 when the door is in this room)
//   log_progress () -> the progress line: first one "won award" line per award changed since
//                              the last call (counted in Unsaved and, against weak opponents, in
//                              WeakWins)
//   log_round ()               the "round: " line once per decided round, counting lost ones
//   BossBotCheckDone ()        notes a won boss fight; ends the run once the game has left it
//   BossBotUpdate ()           one step of the boss-fight bot
//   CheatFightProgress () -> the boss fight's progress number (boss health * 256 + its status,
//                              plus the level's own parts: minions, decks, brothers)
//   CheatFightLog ()           the boss fight's state lines
//
// The boss-fight bot is pc/bossbot*.cpp. The auto-player's state is Adventure
// (game/shell/botstate.h), in the common game data, so a restart clears it. Game thread only,
// test runs only.
#pragma once
#include <cstdint>

#include "game/hero/hero.h" // BossState


void AdventurePlayerUpdate();
// Test-only: called first in each step of the auto-player when set, so a test sees where in
// the game step it runs. Null in the game.
extern void (*AdventureStepWatch)();
int32_t next_door(int32_t *room_entry);
const char *log_progress();
void log_round();
void BossBotCheckDone();
void BossBotUpdate();
int32_t CheatFightProgress();
void CheatFightLog();

// The automatic players of test runs: the adventure auto-player and the boss-fight bot, with
// the progress number and state log that the shell's stall detection reads.
//
//   AdventurePlayerUpdate ()   one step of the adventure auto-player
//   BossBotCheckDone ()        notes a won boss fight; ends the run once the game has left it
//   BossBotUpdate ()           one step of the boss-fight bot
//   CheatFightProgress () -> the boss fight's progress number (boss health * 256 + its status)
//   CheatFightLog ()           the boss fight's state lines
//   BossState                  the boss's hero-like record in a boss fight
//
// The players themselves come with the automation module; until then they press nothing,
// and the progress number counts only the boss record. Game thread only, test runs only.
#pragma once
#include <cstdint>

// 12 bytes, as the boss modes keep it.
struct BossRecord {
    int16_t mode_words[2]; // the boss modes' own
    uint16_t status;       // hero status bits: 0x8000 gone (the fight is won), 0x2000 out,
                           // 0x0200 winner
    int16_t health;
    int16_t timer;         // counted down by the hero step
    int16_t spare;
};
static_assert(sizeof(BossRecord) == 12, "the boss record is 12 bytes");

// The boss record comes with the hero code; it lives here until then.
extern BossRecord BossState;

void AdventurePlayerUpdate();
void BossBotCheckDone();
void BossBotUpdate();
int32_t CheatFightProgress();
void CheatFightLog();

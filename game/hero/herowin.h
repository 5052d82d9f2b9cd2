// The end of a round: the default winner rule, the victory sequence, the round-end flag and
// the rising angel of a knocked-out hero.
//
//   DefChooseWinner (last, f)  the default ChooseWinner hook: last is the last hero the step
//                              counted in play (-1 none), f the round-over value (1 or 0x0201);
//                              marks winners (0x0200) and losers (0x0400), sets Winner and
//                              ExitFlags 0x0800 (decided) or f (a draw)
//   StartHeroVictory (hero)    starts the victory sequence (the modes' winner actions)
//   UpdateHeroVictory (hero) -> 1 in the step that completes the sequence's voice part, else 0;
//                              every frame from the winner actions, with -1 from the panel
//   FinishLevel ()             ExitFlags |= 1 (and 0x0200 with the loop-level cheat)
//   HeroBecomeAngel (hero)     the dead actions' enter: the hero turns into a rising angel
//   HeroGhost (hero)           the dead actions' frame: the angel rises, sparkles; gone
//                              (status 0x8000) once more than 2560 up
//
//   WinSeqStep, WinSeqTimer, WinSeqHero (-1 the panel), WinSeqDelay   the sequence's state
//   AngelSparkles[3][4]        by sparkle and hero
#pragma once
#include <cstdint>

struct AngelSparkle {
    uint16_t timer;
    uint16_t active;
    uint16_t direction;
    int16_t speed;
    int16_t vertical_speed;
    int16_t vertical_accel;
    uint16_t size;
};
static_assert(sizeof(AngelSparkle) == 14, "a sparkle record is 14 bytes");

extern int16_t WinSeqStep, WinSeqTimer, WinSeqHero, WinSeqDelay;
extern AngelSparkle AngelSparkles[3][4];

void DefChooseWinner(int32_t last, int32_t f);
void StartHeroVictory(int32_t hero);
int32_t UpdateHeroVictory(int32_t hero);
void FinishLevel();
void HeroBecomeAngel(int32_t hero);
void HeroGhost(int32_t hero);

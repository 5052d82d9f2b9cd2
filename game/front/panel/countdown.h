// The start countdown and the round-end message on the panel's large sprite (counter_sub):
// three count pictures and the start picture, each with its sound, held three steps and then
// shrinking away while tipping back and turning; the round runs from the start picture. A
// level's first play in a kind of play shows its intro pages first (and counts sooner). A round
// without a winner shows a message that grows, sounds once nearly full and sways.
//
//   StartWinSequence ()        at the start and every restart of an arena level
//   UpdateWinCounter (step)    one step: 1 counted (the level runs), 0 held
//   AnimateWinCounter ()       the animation part of a counted step alone
//   RecordWin ()               a round ended without a winner character
//   WinCounterState, WinCounterAnim, WinCounterSize, PauseDelay
//
// Game thread only.
#pragma once
#include <cstdint>

extern int32_t WinCounterState;
extern int32_t WinCounterAnim;
extern int32_t WinCounterSize;
extern int32_t PauseDelay;

void StartWinSequence();
void UpdateWinCounter(int32_t step);
void AnimateWinCounter();
void RecordWin();

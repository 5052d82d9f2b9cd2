// The in-level panel: win counters, timers and the round's result sequence.
//
//   StartWinSequence ()   starts the panel's round sequence at the start of a level
//
// The panel comes with the menus; until then a round has no sequence.
#pragma once

void StartWinSequence();

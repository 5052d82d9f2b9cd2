// A test run's work of each game step (--test-run and the options that imply it): the mode,
// exit flag, intro and level-load lines, stall detection (--stall), the automatic players
// (--bot, --adventure, --aim), cheats asked for on the command line and a boss beaten at a
// given blank (--boss-beat). The shell calls it once a step, before the load queue's step,
// through its table of upper calls (game/shell/shellcalls.h).
//
//   test_run_update ()    one step's work
//   TestRun               the lines' memories, kept across steps (game/shell/botstate.h)
//
// Game thread only.
#pragma once
#include "game/shell/botstate.h" // TestRun

void test_run_update();

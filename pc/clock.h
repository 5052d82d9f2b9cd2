// The console's vertical-blank clock as the game waits on it.
//
//   platform_wait_vblanks (n) -> Vblanks   waits n vertical blanks (0 counts as 1), one tick
//                                          at a time; returns the count after the wait
//   ClockTestHook                          test-only: called at the end of every wait
//
// The per-blank work (pad tick, sound tick, the host's blank with its real-time pacing) comes
// with the host layer; until then a wait only counts the blanks. Game thread only.
#pragma once
#include <cstdint>

uint32_t platform_wait_vblanks(int32_t n);

// Test-only: null in the game. A test that runs the module loop sets it to stop the loop
// after some frames (setting CurrentModule to null ends RunModules after that frame).
extern void (*ClockTestHook)();

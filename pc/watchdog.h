// The watchdog: a thread that notices when the game stops making progress, says where
// the game thread is stuck, and ends a stuck test run so that it can't hang for ever.
//
//   watchdog_start (period_ms) -> 1 when running: starts the watchdog on the calling thread,
//                         which must be the game thread; start-up gives 20000 (tests less).
//                         Once per process: a second call only answers 1
//
// Every period it adds Vblanks and Alive (pc/host/platform.h). When the sum hasn't moved for a
// whole period it holds the game thread, records its stack and:
// - in a run with a stop point (StopAt >= 0): "crash: stuck at vblank %d, image %llX", the
//   stack, and the process ends at once with exit code 3, without the orderly finish;
// - otherwise: "stuck: no new picture for 20 seconds, at vblank %d, image %llX", the stack,
//   lets the game thread go on, and stays silent until the sum moves again, so each stall
//   is reported once.
// The number is the sum; the image is the program's load address (crashlog_image). The text
// says 20 seconds whatever the period.
//
// Holding the game thread: the watchdog sends it a real-time signal (pthread_kill); its
// handler records the interrupted program counter and the return addresses above it, then
// waits until the watchdog lets it go on. A thread that doesn't answer within 2 seconds is
// reported without a stack.
#pragma once
#include <atomic>
#include <cstdint>

int32_t watchdog_start(int32_t period_ms);

// Test-only: wake-ups of the watchdog and reports of a stuck game so far.
extern std::atomic<int32_t> WatchdogWakes;
extern std::atomic<int32_t> WatchdogReports;

// The fault log: where the program's output goes, its opening lines, and the reports of a
// fault or an abort.
//
//   crashlog_install ()            once, right after the command line, on the game thread: an
//                                  alternate stack for the handlers, the fault report for
//                                  SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGTRAP (the process
//                                  then ends by that signal), the abort report for SIGABRT
//                                  (the process then ends with exit code 3)
//   crashlog_open (fallback, quiet)   outside test runs: notes the start time and whether the
//                                  player may be shown the crash box (not when quiet); unless
//                                  quiet, and unless standard output is a file, a pipe or a
//                                  socket, moves standard output and error onto a new log file
//                                  in "logs" beside the program, else in fallback's "logs":
//                                  "zibboplom-%Y-%m-%d-%H%M%S.log" ("-2" ... "-99" added when
//                                  taken); logs there older than 14 days are removed
//   crashlog_path ()               the open log file's path, or null when there is none
//   crashlog_begin_report () -> 1 when a report had begun already, else 0 and it begins now:
//                                  only the first fault or abort of a process writes a report
//   crashlog_reporting () -> 1     once a fault or abort report has begun (the process ends
//                                  after it; the watchdog then reports nothing more)
//   crashlog_system ()             the log's opening lines: the program, the system, the cpu,
//                                  and the log file when one is open
//   crashlog_system_name ()        the system's name as the opening lines give it (the
//                                  distribution's, then the kernel's), read once
//   crashlog_time (buffer, size)   the local time as "%Y-%m-%d %H:%M:%S", or "?" when it can't
//                                  be had; always terminated when size > 0
//   crashlog_describe (address, text, size)   where an address lies, as a report names it:
//                                  the program's file, offset, symbol and section; a library
//                                  and its nearest export; this thread's stack; a null
//                                  pointer; allocated memory; no memory (crashlog_name.cpp)
// Stacks (crashlog_stack.cpp)
//   crashlog_thread_stack (stack) -> 1 when written, 0 when nothing was recorded: the stack
//                                  that the watchdog recorded while it held the game thread
//                                  (pc/watchdog.cpp): "stack:" with every address, then a line
//                                  naming each; written straight to standard output's file
//   crashlog_write_raw (text, length)   the text by plain writes to standard output's file,
//                                  without stdio (whose lock a stopped thread may hold);
//                                  stops early when a write fails
//   crashlog_image ()              the address at which the program's image is loaded (its
//                                  ELF header), so that a stack's addresses can be matched with
//                                  the program file; found once, on the first call
// The reports themselves are crashlog_report.cpp's; what may run inside a handler is listed
// in crashlog_local.h.
#pragma once
#include <cstddef>
#include <cstdint>

void crashlog_install();
void crashlog_open(const char *fallback, int quiet);
const char *crashlog_path();
int crashlog_begin_report();
int crashlog_reporting();
void crashlog_system();
const char *crashlog_system_name();
void crashlog_time(char *buffer, size_t size);
void crashlog_describe(const void *address, char *text, size_t size);

// A stopped thread's program counter, then the return addresses of its callers.
constexpr int32_t StackDepth = 48;
struct ThreadStack {
    void *frames[StackDepth];
    int32_t count;
};
int32_t crashlog_thread_stack(const ThreadStack *stack);
void crashlog_write_raw(const char *text, size_t length);
uint64_t crashlog_image();

// Shared by the fault log's files (crashlog*.cpp): what may run inside a signal handler.
//
// Nothing here takes memory from the allocator or a lock of stdio: text is formatted into
// the caller's buffers and written to standard output's file with write(2); memory maps
// come from /proc/self/maps read with read(2); the program's symbol table and a library's
// exports are read from their files through mmap(2).
//
//   crash_format (out, size, format, ...) -> length   a small printf: %s %c %d %u %X, the '0'
//                           flag, a width, a precision for %s, the l / ll lengths, %%;
//                           always terminated
//   crash_say (format, ...)   one line (the newline added) straight to standard output's file
//   crash_describe (address, stack, text, size)   where an address lies (crashlog_describe);
//                           stack is a stack pointer of the thread whose stack counts as
//                           "this thread's"
//   crash_readable (address, length) -> 1 when the bytes lie in readable mapped memory
//   crash_print_stack (frames, count, stack)   "stack:" with every address, then one line
//                           naming each (every one after the first at its address minus 1)
//   crash_walk (context, frames) -> count   the stack from a signal's context (ucontext_t):
//                           its program counter, then its callers; the context is put back
//   crash_walk_here (frames) -> count   the stack of the calling function and its callers
//   crash_local_time (out, size)   the local time as "%Y-%m-%d %H:%M:%S" from the zone offset
//                           taken at install ("?" when it couldn't be had)
// The program's image, found when the handlers are installed:
//   ImageBase (its ELF header), ImageEnd (past its last segment), ImageBias (what its
//   addresses are moved by), ProgramName (the program file's name).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/crashlog.h"

extern uint64_t ImageBase, ImageEnd, ImageBias;
extern char ProgramName[256];
extern long ZoneOffset;    // seconds east of UTC, taken at install
extern int ZoneKnown;

size_t crash_format(char *out, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
void crash_say(const char *format, ...) __attribute__((format(printf, 1, 2)));
void crash_describe(uint64_t address, uint64_t stack, char *text, size_t size);
int crash_readable(uint64_t address, uint64_t length);
void crash_print_stack(void *const *frames, int32_t count, uint64_t stack);
int32_t crash_walk(void *context, void **frames);
int32_t crash_walk_here(void **frames);
void crash_local_time(char *out, size_t size);
void crash_find_image();

// Kept by crashlog.cpp: the tick crashlog_open took (0 when it never ran), and whether the
// player may be shown the crash box.
uint64_t crashlog_start_ticks();
int crashlog_player_run();

// The stack of a stopped thread, written for the log.
//
// Written with plain writes to standard output's file rather than through stdio: the
// thread whose stack this is may have been stopped inside stdio, holding its lock.
// The names come from the dynamic symbol table (backtrace_symbols_fd), which needs no
// memory from the allocator; an address without a name is given as the file and its
// offset there, which the program file's symbols resolve.
#include "pc/crashlog.h"

#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

void crashlog_write_raw(const char *text, size_t length)
{
    while (length > 0) {
        ssize_t n = write(STDOUT_FILENO, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= (size_t)n;
    }
}

int32_t crashlog_thread_stack(const ThreadStack *stack)
{
    if (!stack || stack->count <= 0)
        return 0;
    int32_t count = stack->count < StackDepth ? stack->count : StackDepth;
    char line[32 + StackDepth * 20];
    size_t at = (size_t)std::snprintf(line, sizeof line, "stack:");
    for (int32_t i = 0; i < count && at < sizeof line; i++)
        at += (size_t)std::snprintf(line + at, sizeof line - at, " %llX", (unsigned long long)stack->frames[i]);
    if (at >= sizeof line)
        at = sizeof line - 1;
    line[at++] = '\n';
    crashlog_write_raw(line, at);
    for (int32_t i = 0; i < count; i++) {
        // Every address after the first is a return address: the call that made it lies
        // just before it.
        void *address = i == 0 ? stack->frames[i] : (char *)stack->frames[i] - 1;
        int n = std::snprintf(line, sizeof line, "  %2d ", i);
        crashlog_write_raw(line, (size_t)n);
        backtrace_symbols_fd(&address, 1, STDOUT_FILENO);
    }
    return 1;
}

// The program is the first object that the dynamic linker lists; its image starts at its
// lowest loaded segment (for a position-independent program that is its load bias).
static int program_image(struct dl_phdr_info *info, size_t, void *out)
{
    uint64_t lowest = ~0ull;
    for (int i = 0; i < info->dlpi_phnum; i++)
        if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_phdr[i].p_vaddr < lowest)
            lowest = info->dlpi_phdr[i].p_vaddr & ~0xFFFull;
    *(uint64_t *)out = (uint64_t)info->dlpi_addr + (lowest == ~0ull ? 0 : lowest);
    return 1;
}

uint64_t crashlog_image()
{
    static uint64_t image;
    static bool known;
    if (!known) {
        dl_iterate_phdr(program_image, &image);
        known = true;
    }
    return image;
}

// Stacks for the log: the walk from a signal's context, the walk from here, and the writing
// of a stack with each address named (crashlog_name.cpp).
//
// The walk uses the unwind tables of the loaded files (.eh_frame, through the compiler's
// unwinder). From a signal's context: the first address is the interrupted program counter.
// While the code there has no unwind entry (a jump to address 0, code without tables) it is
// taken as a leaf function: the next address is the 8 bytes at the stack pointer, which then
// moves up by 8. Once the code has an entry, the unwinder goes on from the context (it
// steps through the signal's own frame) and gives the callers, up to 48 addresses in all.
// The leaf step is made in the signal's context itself, which the unwinder reads, and the
// context is put back afterwards.
//
// Everything is written with plain writes to standard output's file rather than through
// stdio: the thread whose stack this is may have been stopped inside stdio, holding its lock.
#include <link.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

#include <cstring>

#include "platform/crashlog_local.h"

// The unwinder's own look-up of a code address's unwind entry (libgcc; not in unwind.h).
struct UnwindBases {
    void *tbase, *dbase, *func;
};
extern "C" const void *_Unwind_Find_FDE(void *pc, UnwindBases *bases);

uint64_t ImageBase, ImageEnd, ImageBias;
char ProgramName[256] = "?";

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

void crash_print_stack(void *const *frames, int32_t count, uint64_t stack)
{
    char line[32 + StackDepth * 20];
    size_t at = crash_format(line, sizeof line, "stack:");
    for (int32_t i = 0; i < count; i++)
        at += crash_format(line + at, sizeof line - at, " %llX", (unsigned long long)(uintptr_t)frames[i]);
    crash_say("%s", line);
    for (int32_t i = 0; i < count; i++) {
        // Every address after the first is a return address: the call that made it lies
        // just before it.
        uint64_t address = (uint64_t)(uintptr_t)frames[i] - (i == 0 ? 0 : 1);
        char text[700];
        crash_describe(address, stack, text, sizeof text);
        crash_say("  %2d %s", i, text);
    }
}

int32_t crashlog_thread_stack(const ThreadStack *stack)
{
    if (!stack || stack->count <= 0)
        return 0;
    crash_find_image();
    int32_t count = stack->count < StackDepth ? stack->count : StackDepth;
    // The stack is another thread's: "this thread's stack" is the writer's own.
    crash_print_stack(stack->frames, count, (uint64_t)(uintptr_t)__builtin_frame_address(0));
    return 1;
}

namespace {

struct Collected {
    void *from;      // the frames up to this address are skipped (null: none are)
    bool found;
    void **frames;
    int32_t count, room;
};

_Unwind_Reason_Code collect(struct _Unwind_Context *context, void *arg)
{
    Collected *c = (Collected *)arg;
    void *ip = (void *)_Unwind_GetIP(context);
    if (!c->found) {
        c->found = ip == c->from;
        return _URC_NO_REASON;
    }
    if (!ip || c->count >= c->room)
        return _URC_END_OF_STACK;
    c->frames[c->count++] = ip;
    return _URC_NO_REASON;
}

} // namespace

int32_t crash_walk_here(void **frames)
{
    Collected c = {nullptr, true, frames, 0, StackDepth};
    _Unwind_Backtrace(collect, &c);
    return c.count;
}

int32_t crash_walk(void *context, void **frames)
{
#if defined(__x86_64__)
    ucontext_t *uc = (ucontext_t *)context;
    greg_t *regs = uc->uc_mcontext.gregs;
    const greg_t rip = regs[REG_RIP], rsp = regs[REG_RSP];
    int32_t count = 0;
    uint64_t pc = (uint64_t)rip;
    frames[count++] = (void *)(uintptr_t)pc;
    uint64_t look = pc; // a return address is looked up at its call
    while (count < StackDepth) {
        UnwindBases bases;
        if (_Unwind_Find_FDE((void *)(uintptr_t)look, &bases)) {
            regs[REG_RIP] = (greg_t)look;
            Collected c = {(void *)(uintptr_t)look, false, frames + count, 0, StackDepth - count};
            _Unwind_Backtrace(collect, &c);
            count += c.count;
            break;
        }
        uint64_t sp = (uint64_t)regs[REG_RSP];
        if (!sp || !crash_readable(sp, 8))
            break;
        uint64_t next;
        memcpy(&next, (const void *)(uintptr_t)sp, 8);
        if (!next)
            break;
        frames[count++] = (void *)(uintptr_t)next;
        regs[REG_RSP] = (greg_t)(sp + 8);
        look = next - 1;
    }
    regs[REG_RIP] = rip;
    regs[REG_RSP] = rsp;
    return count;
#else
    // Elsewhere only the unwinder's view from the handler: the handler's frames come first.
    (void)context;
    return crash_walk_here(frames);
#endif
}

// The program is the first object that the dynamic linker lists; its image starts at its
// lowest loaded segment (for a position-independent program that is its load bias) and ends
// past its highest, which holds its zeroed data.
static int program_image(struct dl_phdr_info *info, size_t, void *)
{
    uint64_t lowest = ~0ull, highest = 0;
    for (int i = 0; i < info->dlpi_phnum; i++) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD)
            continue;
        if ((ph.p_vaddr & ~0xFFFull) < lowest)
            lowest = ph.p_vaddr & ~0xFFFull;
        if (ph.p_vaddr + ph.p_memsz > highest)
            highest = ph.p_vaddr + ph.p_memsz;
    }
    ImageBias = (uint64_t)info->dlpi_addr;
    ImageBase = ImageBias + (lowest == ~0ull ? 0 : lowest);
    ImageEnd = ImageBias + highest;
    return 1;
}

void crash_find_image()
{
    static bool known;
    if (known)
        return;
    known = true;
    dl_iterate_phdr(program_image, nullptr);
    char path[1024];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) {
        path[n] = 0;
        const char *name = strrchr(path, '/');
        crash_format(ProgramName, sizeof ProgramName, "%s", name ? name + 1 : path);
    }
}

uint64_t crashlog_image()
{
    crash_find_image();
    return ImageBase;
}

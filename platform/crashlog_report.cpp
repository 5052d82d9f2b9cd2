// The fault and abort reports: the handlers of the fault signals and of SIGABRT.
//
// The system's fault codes are Linux's signals here. A report's code is the signal's number;
// its name comes from the signal and its si_code:
//   SIGBUS with BUS_ADRALN          "a misaligned access"
//   SIGTRAP                         "a breakpoint"
//   SIGSEGV                         "an access violation", or "a stack overflow" when the
//                                   fault lies within 64 KiB of the stack pointer
//   SIGBUS otherwise                "a page that couldn't be read in" (a mapped file's page)
//   SIGILL                          "an illegal instruction"; with ILL_PRVOPC or ILL_PRVREG
//                                   "a privileged instruction"
//   SIGFPE with FPE_INTDIV          "a division by zero"
//   any other                       "an exception"; so is any signal sent by kill or raise
// A broken heap and a stack buffer overrun are found by the C library, which aborts: they
// reach the abort report. For SIGSEGV and the page case of SIGBUS the access word comes from
// the page fault's error code in the context (instruction fetch "running", write "writing",
// else "reading") and the fault address is si_addr; otherwise the word is "at" and the
// address 0 (a stack overflow keeps its address).
//
// The handlers run on an alternate stack on the game thread (set up by crashlog_install),
// so that a stack overflow can still be reported; other threads have none and report on
// their own stack. An atomic exchange on one flag lets only the first fault (or abort) write
// a report: any later one ends the process at once. After the report the process ends by
// the same signal, with its default action (the Linux counterpart of ending with the fault's
// code), so the shell sees 128 + the signal; an abort ends with exit code 3.
//
// What runs in a handler: writes to standard output's file (crash_say), the maps and the
// symbol tables read with open/read/mmap, the unwinder. Two things are not safe and run only
// where they can't be left out: stdio, for the flush before the report and the game's own
// lines, is used only when its lock can be taken at once; and the crash box, last of all,
// only when the player may be shown one (never in a test run).
//
// The sanitizer build: the address sanitizer installs its own SIGSEGV and SIGBUS handlers at
// start; these are put in their place, so that its builds report faults as the program does
// (and its tests see the same report).
#include <SDL3/SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/crashlog_local.h"
#include "platform/platform_base.h"
#include "platform/platform_host.h"

long ZoneOffset;
int ZoneKnown;

static std::atomic<int> Inside; // 1 once the first report has begun

int crashlog_reporting()
{
    return Inside.load(std::memory_order_relaxed);
}

int crashlog_begin_report()
{
    return Inside.exchange(1);
}
static pid_t MainThread;
// The 64 KiB kept for a stack overflow, and room for the handler, the unwinder and the crash
// box, which all run on it.
alignas(16) static char AltStack[512 * 1024];

static void flush_stdio()
{
    for (FILE *f : {stdout, stderr}) {
        if (ftrylockfile(f) == 0) {
            fflush(f);
            funlockfile(f);
        }
    }
}

static void print_when()
{
    char when[40];
    crash_local_time(when, sizeof when);
    unsigned long long ms = SDL_GetTicks() - crashlog_start_ticks();
    unsigned long long secs = ms / 1000;
    crash_say("crash: at %s, %llu:%02llu after the start, vblank %d of this start", when, secs / 60, secs % 60,
              (int32_t)platform_count(Vblanks));
}

// The game's lines use stdio: they are left out when another thread holds its lock.
static void print_game()
{
    crash_say("crash: what the game was doing:");
    if (ftrylockfile(stdout) == 0) {
        fflush(stdout);
        HostCalls.log_game();
        fflush(stdout);
        funlockfile(stdout);
    }
    crash_say("crash: end of the report");
    flush_stdio();
}

static void tell_player(const char *what)
{
    if (!crashlog_player_run())
        return;
    char message[1600];
    if (const char *log = crashlog_path())
        crash_format(message, sizeof message,
                     "Zibbo Plom has crashed (%s).\n\nWhat happened is in its log:\n%s\n\nPlease send that file with "
                     "a report of what you were doing.",
                     what, log);
    else
        crash_format(message, sizeof message, "Zibbo Plom has crashed (%s).\n\nWhat happened is in the program's output.",
                     what);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zibbo Plom", message, nullptr);
}

static pid_t thread_id()
{
    return (pid_t)syscall(SYS_gettid);
}

// The rest of the process's life is the signal's default action.
[[noreturn]] static void die_by(int sig)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

static void memory_line()
{
    int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char text[4096];
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return;
    text[n] = 0;
    unsigned long long kb[2];
    const char *keys[2] = {"\nVmRSS:", "\nVmHWM:"};
    for (int i = 0; i < 2; i++) {
        const char *at = strstr(text, keys[i]);
        if (!at)
            return;
        at += strlen(keys[i]);
        while (*at == ' ' || *at == '\t')
            at++;
        kb[i] = 0;
        while (*at >= '0' && *at <= '9')
            kb[i] = kb[i] * 10 + (unsigned)(*at++ - '0');
    }
    crash_say("crash: memory in use %llu MB (at most %llu MB)", kb[0] / 1024, kb[1] / 1024);
}

static const char *fault_name(int sig, int code, uint64_t fault, uint64_t sp)
{
    switch (sig) {
    case SIGBUS:
        return code == BUS_ADRALN ? "a misaligned access" : "a page that couldn't be read in";
    case SIGTRAP:
        return "a breakpoint";
    case SIGSEGV:
        if (code > 0 && sp && (fault > sp ? fault - sp : sp - fault) < 65536)
            return "a stack overflow";
        return "an access violation";
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? "a privileged instruction" : "an illegal instruction";
    case SIGFPE:
        if (code == FPE_INTDIV)
            return "a division by zero";
        break;
    }
    return "an exception";
}

static void registers(const ucontext_t *uc)
{
#if defined(__x86_64__)
    const greg_t *r = uc->uc_mcontext.gregs;
    auto v = [&](int i) { return (unsigned long long)r[i]; };
    crash_say("registers: rip %llX rsp %llX rbp %llX", v(REG_RIP), v(REG_RSP), v(REG_RBP));
    crash_say("  rax %llX rbx %llX rcx %llX rdx %llX rsi %llX rdi %llX", v(REG_RAX), v(REG_RBX), v(REG_RCX),
              v(REG_RDX), v(REG_RSI), v(REG_RDI));
    crash_say("  r8 %llX r9 %llX r10 %llX r11 %llX r12 %llX r13 %llX r14 %llX r15 %llX", v(REG_R8), v(REG_R9),
              v(REG_R10), v(REG_R11), v(REG_R12), v(REG_R13), v(REG_R14), v(REG_R15));
#else
    (void)uc;
    crash_say("registers: not known on this processor");
#endif
}

static void crash_report(int sig, siginfo_t *info, void *context)
{
    if (crashlog_begin_report())
        die_by(sig);
    flush_stdio();
    ucontext_t *uc = (ucontext_t *)context;
    uint64_t pc = 0, sp = 0, error = 0;
#if defined(__x86_64__)
    pc = (uint64_t)uc->uc_mcontext.gregs[REG_RIP];
    sp = (uint64_t)uc->uc_mcontext.gregs[REG_RSP];
    error = (uint64_t)uc->uc_mcontext.gregs[REG_ERR];
#endif
    int code = info ? info->si_code : 0;
    // A signal that another thread or process sent (kill, raise) is no fault of the code it
    // found: it has no fault address and no access, and is named by no fault.
    const bool sent = code <= 0;
    uint64_t address = !sent ? (uint64_t)(uintptr_t)info->si_addr : 0;
    const char *name = sent ? "an exception" : fault_name(sig, code, address, sp);
    bool access = !sent && ((sig == SIGSEGV && strcmp(name, "a stack overflow") != 0) ||
                            (sig == SIGBUS && code != BUS_ADRALN));
    const char *word = !access ? "at" : (error & 0x10) ? "running" : (error & 0x2) ? "writing" : "reading";
    if (!access && strcmp(name, "a stack overflow") != 0)
        address = 0;

    crash_say("crash: code %08lX, %s %llX, image %llX", (unsigned long)sig, word, (unsigned long long)address,
              (unsigned long long)ImageBase);
    print_when();
    char text[700];
    crash_describe(pc, sp, text, sizeof text);
    crash_say("crash: %s, in %s", name, text);
    if (access) {
        crash_describe(address, sp, text, sizeof text);
        crash_say("crash: %s %llX, which is %s", word, (unsigned long long)address, text);
    }
    pid_t self = thread_id();
    crash_say("crash: thread %lu, %s", (unsigned long)self,
              self == MainThread ? "the game's" : "not the game's (the sound's, the network's or the system's)");
    memory_line();
    void *frames[StackDepth];
    int32_t count = crash_walk(context, frames);
    crash_print_stack(frames, count, sp);
    registers(uc);
    print_game();
    char what[120];
    crash_format(what, sizeof what, "%s %s %llX", name, word, (unsigned long long)address);
    tell_player(what);
    die_by(sig);
}

static void abort_report(int)
{
    if (crashlog_begin_report())
        _exit(3);
    flush_stdio();
    crash_say("crash: code ABORT, the program stopped itself, image %llX", (unsigned long long)ImageBase);
    print_when();
    void *frames[StackDepth];
    int32_t count = crash_walk_here(frames);
    crash_print_stack(frames, count, (uint64_t)(uintptr_t)__builtin_frame_address(0));
    print_game();
    tell_player("it stopped itself");
    _exit(3);
}

void crashlog_install()
{
    MainThread = thread_id();
    crash_find_image();
    time_t now = time(nullptr);
    struct tm local;
    if (now != (time_t)-1 && localtime_r(&now, &local)) {
        ZoneOffset = local.tm_gmtoff;
        ZoneKnown = 1;
    }
    SDL_GetTicks(); // the clock starts here in a run that never opens the log
    // The unwinder finds its tables on first use; the handler must not be the one to do that.
    void *warm[StackDepth];
    crash_walk_here(warm);

    stack_t alt;
    memset(&alt, 0, sizeof alt);
    alt.ss_sp = AltStack;
    alt.ss_size = sizeof AltStack;
    sigaltstack(&alt, nullptr);

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = crash_report;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP})
        sigaction(sig, &action, nullptr);

    memset(&action, 0, sizeof action);
    action.sa_handler = abort_report;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGABRT, &action, nullptr);
}

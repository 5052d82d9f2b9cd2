// The watchdog thread and its hold on the game thread.
//
// The counters it reads are written by the game thread with relaxed atomic stores and read
// here with relaxed loads: a value seen half a period late only delays a report by one
// period. What the game thread's signal handler records is handed over through Held, with
// release and acquire ordering.
#include "pc/watchdog.h"

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/crashlog.h"
#include "pc/host/platform.h"

std::atomic<int32_t> WatchdogWakes;
std::atomic<int32_t> WatchdogReports;

static pthread_t GameThread;
static int32_t PeriodMs;
static int HoldSignal;

static ThreadStack Stopped;        // written by the game thread's handler
static std::atomic<int> Held;      // 1 once the handler has recorded the stack
static std::atomic<int> LetGo;     // 1 when the handler may return

static void sleep_ms(int32_t ms)
{
    struct timespec left = {ms / 1000, (long)(ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

static void *interrupted_pc(void *context)
{
    const ucontext_t *uc = (const ucontext_t *)context;
#if defined(__x86_64__)
    return (void *)uc->uc_mcontext.gregs[REG_RIP];
#elif defined(__aarch64__)
    return (void *)uc->uc_mcontext.pc;
#else
    (void)uc;
    return nullptr;
#endif
}

// On the game thread: the program counter where the signal found it, then the callers above
// it (the unwinder steps through the signal's frame; the handler's own frames are left out).
static void on_hold(int, siginfo_t *, void *context)
{
    int saved_errno = errno;
    void *pc = interrupted_pc(context);
    void *frames[StackDepth + 8];
    int n = backtrace(frames, StackDepth + 8);
    int from = 0; // should the unwinder not name the interrupted frame, all of it is kept
    for (int i = 0; i < n; i++) {
        if (frames[i] == pc) {
            from = i + 1;
            break;
        }
    }
    int32_t count = 0;
    if (pc)
        Stopped.frames[count++] = pc;
    for (int i = from; i < n && count < StackDepth; i++)
        Stopped.frames[count++] = frames[i];
    Stopped.count = count;
    Held.store(1, std::memory_order_release);
    while (!LetGo.load(std::memory_order_acquire))
        sleep_ms(1);
    errno = saved_errno;
}

// Holds the game thread; 1 when its stack was recorded.
static int hold_game()
{
    // Stopped is the handler's to write: its count is set there, before Held.
    Held.store(0, std::memory_order_relaxed);
    LetGo.store(0, std::memory_order_release);
    if (pthread_kill(GameThread, HoldSignal) != 0) {
        LetGo.store(1, std::memory_order_release);
        return 0;
    }
    for (int waited = 0; waited < 2000; waited++) {
        if (Held.load(std::memory_order_acquire))
            return 1;
        sleep_ms(1);
    }
    // No answer: it is let go at once should the signal still arrive.
    LetGo.store(1, std::memory_order_release);
    return 0;
}

static void let_go()
{
    LetGo.store(1, std::memory_order_release);
}

// Straight to standard output's file, after what stdio holds when its lock is free: the game
// thread may be held inside stdio with the lock taken.
static void say(const char *text)
{
    if (ftrylockfile(stdout) == 0) {
        fflush(stdout);
        funlockfile(stdout);
    }
    crashlog_write_raw(text, std::strlen(text));
}

static uint32_t progress()
{
    return (uint32_t)platform_count(Vblanks) + (uint32_t)platform_count(Alive);
}

static void *watch(void *)
{
    uint32_t last = 0xFFFFFFFFu;
    for (;;) {
        sleep_ms(PeriodMs);
        WatchdogWakes++;
        // One report per process: a fault report (and its box) in progress is the last word.
        if (crashlog_reporting())
            continue;
        uint32_t sum = progress();
        if (sum != last) {
            last = sum;
            continue;
        }
        int held = hold_game();
        int32_t stop = platform_count(StopAt);
        unsigned long long image = (unsigned long long)crashlog_image();
        char line[160];
        if (stop >= 0) {
            std::snprintf(line, sizeof line, "crash: stuck at vblank %d, image %llX\n", (int32_t)last, image);
            say(line);
            if (held)
                crashlog_thread_stack(&Stopped);
            _exit(3);
        }
        std::snprintf(line, sizeof line, "stuck: no new picture for 20 seconds, at vblank %d, image %llX\n",
                      (int32_t)last, image);
        say(line);
        if (held)
            crashlog_thread_stack(&Stopped);
        WatchdogReports++;
        let_go();
        do {
            sleep_ms(PeriodMs);
            WatchdogWakes++;
            sum = progress();
        } while (sum == last);
        last = sum;
    }
    return nullptr;
}

int32_t watchdog_start(int32_t period_ms)
{
    static bool started;
    if (started)
        return 1;
    GameThread = pthread_self();
    PeriodMs = period_ms > 0 ? period_ms : 1;
    HoldSignal = SIGRTMIN + 4;
    // Found now, while nothing is held: the dynamic linker's list takes a lock.
    crashlog_image();
    // The first backtrace loads the unwinder; the handler must not be the one to do that.
    void *warm[4];
    backtrace(warm, 4);

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = on_hold;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (sigaction(HoldSignal, &action, nullptr) != 0)
        return 0;

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    int made = pthread_create(&thread, &attr, watch, nullptr) == 0;
    pthread_attr_destroy(&attr);
    started = made;
    return made;
}

// The watchdog, in a child process with a 200 ms period: a stuck test run ends with its
// "crash:" line, a stack and exit code 3; any other stuck run is reported once per stall
// and goes on.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "child_fixture.h"
#include "platform/crashlog.h"
#include "pc/host/platform.h"
#include "pc/watchdog.h"

extern char __executable_start; // the linker's name for the first byte of the program's image

namespace {

void nap()
{
    struct timespec t = {0, 5 * 1000 * 1000};
    nanosleep(&t, nullptr);
}

int count_of(const std::string &text, const std::string &part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

std::string hex(unsigned long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llX", value);
    return text;
}

// The game thread stops making pictures here, on purpose, and never starts again.
__attribute__((noinline)) void stuck_for_ever()
{
    for (;;)
        nap();
}

TEST(Watchdog, AStuckTestRunEndsWithItsCrashLineAStackAndExitCode3)
{
    ChildEnd end = run_child([] {
        StopAt = 100;
        Vblanks = 7;
        Alive = 3;
        if (!watchdog_start(200))
            _exit(98);
        stuck_for_ever();
    });
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_TRUE(end.exited && end.code == 3) << "expected exit 3, got " << end.code << " signal " << end.signal;
    std::string image = hex((unsigned long long)(uintptr_t)&__executable_start);
    EXPECT_EQ(end.out.rfind("crash: stuck at vblank 10, image " + image + "\nstack: ", 0), 0u)
        << "the sum of Vblanks and Alive, and the program's load address:\n" << end.out;
    EXPECT_GE(count_of(end.out, "\n   0 "), 1) << "the stack names its first address:\n" << end.out;
    EXPECT_EQ(count_of(end.out, "stuck: "), 0);
}

TEST(Watchdog, AnyOtherStallIsReportedOnceAndTheGameGoesOn)
{
    ChildEnd end = run_child([] {
        StopAt = -1;
        Vblanks = 40;
        Alive = 2;
        if (!watchdog_start(200))
            _exit(98);
        // Stuck until the report, then for four more of the watchdog's periods.
        while (WatchdogReports < 1)
            nap();
        int32_t woken = WatchdogWakes;
        while (WatchdogWakes < woken + 4)
            nap();
        std::printf("went on\n");
        std::fflush(stdout);
        // A new picture: progress, after which the next stall is a new one.
        platform_set_count(Vblanks, 41);
        while (WatchdogReports < 2)
            nap();
        std::fflush(stdout);
        _exit(0);
    });
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_TRUE(end.exited && end.code == 0) << "got " << end.code << " signal " << end.signal;
    std::string image = hex((unsigned long long)(uintptr_t)&__executable_start);
    std::string first = "stuck: no new picture for 20 seconds, at vblank 42, image " + image + "\n";
    std::string second = "stuck: no new picture for 20 seconds, at vblank 43, image " + image + "\n";
    EXPECT_EQ(count_of(end.out, "stuck: "), 2) << end.out;
    size_t a = end.out.find(first), on = end.out.find("went on\n"), b = end.out.find(second);
    EXPECT_EQ(a, 0u) << end.out;
    EXPECT_TRUE(a != std::string::npos && on != std::string::npos && b != std::string::npos && a < on && on < b)
        << "one report for the first stall however long it lasts, then one for the next:\n" << end.out;
    EXPECT_EQ(count_of(end.out, "stack: "), 2) << end.out;
    EXPECT_EQ(count_of(end.out, "crash: "), 0);
}

} // namespace

// A fault report (its box may wait on the player for minutes) is the process's last word: the
// watchdog adds no stall report after it.
TEST(Watchdog, NothingFollowsAFaultReport)
{
    ChildEnd end = run_child([] {
        StopAt = -1;
        Vblanks = 5;
        Alive = 0;
        if (!watchdog_start(200))
            _exit(98);
        crashlog_begin_report();
        int32_t woken = WatchdogWakes;
        while (WatchdogWakes < woken + 4)
            nap();
        std::printf("went on\n");
        std::fflush(stdout);
        _exit(0);
    });
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_TRUE(end.exited && end.code == 0) << "got " << end.code << " signal " << end.signal;
    EXPECT_EQ(count_of(end.out, "stuck: "), 0) << end.out;
    EXPECT_EQ(end.out, "went on\n");
}

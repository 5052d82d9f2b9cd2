// The fault log inside the test program: how addresses are named, and the reports that
// faults and an abort write in a child process (each ends as the report says: by its signal,
// or with exit code 3 for an abort).
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <string>

#include "pc/child_fixture.h"
#include "game/shell/shell.h"
#include "platform/crashlog.h"

namespace {

// Asks crashlog_describe about addresses of known kinds in this process, then lets real faults and
// an abort happen in child processes and reads what they wrote. Each child calls crashlog_install
// before its fault, so the handlers and the damage stay out of the test program. run_child brings
// back the child's output and its end, and both are checked, since a full report followed by the
// wrong end is also a failure. The small functions in between each cause one kind of fault and are
// written so that the optimizer can't remove it.
const int PlainData = 7;      // .rodata of the test program
int32_t ZeroedData;           // .bss
const char ProgramName[] = "test_pc";

std::string named(const void *address)
{
    char text[700];
    crashlog_describe(address, text, sizeof text);
    return text;
}

// Kept out of line so that it has code and a symbol of its own, and the address 3 bytes into it is
// reported as this name and +0x3.
__attribute__((noinline)) int marked_function(int x)
{
    return x * 3 + 1;
}

TEST(CrashlogDescribe, NamesWhereAnAddressLies)
{
    long page = sysconf(_SC_PAGESIZE);
    char *read_only = (char *)mmap(nullptr, (size_t)page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // A page without any access rights is mapped, yet it must be described like memory the program
    // doesn't have.
    char *reserved = (char *)mmap(nullptr, (size_t)page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(read_only, MAP_FAILED);
    ASSERT_NE(reserved, MAP_FAILED);
    char *heap = (char *)std::malloc(64);
    int local = 0;
    const std::string self = std::string(ProgramName) + "\\+0x[0-9A-F]+, ";
    // The patterns hold mangled names, in which the constant has an L for internal linkage and the
    // zeroed variable has none. Address 0x40 shows that small offsets from 0 count as a null
    // pointer too, as when a member is read through one.
    struct Case {
        const char *what;
        const void *address;
        std::string pattern; // the whole text
    } cases[] = {
        {"a function of the program", (const char *)&marked_function + 3,
         self + "_ZN12_GLOBAL__N_115marked_functionEi\\+0x3 \\(\\.text code\\)"},
        {"a constant", &PlainData, self + "_ZN12_GLOBAL__N_1L9PlainDataE\\+0x0 \\(\\.rodata read-only data\\)"},
        {"zeroed data", (const char *)&ZeroedData + 2, self + "_ZN12_GLOBAL__N_110ZeroedDataE\\+0x2 \\(\\.bss data\\)"},
        {"the game's data", &GameStepped, self + "GameStepped\\+0x0 \\(ovgame the game's data\\)"},
        {"a library's export", (const void *)&getpid, "libc\\.so\\.6\\+0x[0-9A-F]+, near (__)?getpid\\+0x0"},
        {"the stack", &local, "on this thread's stack"},
        {"a null pointer", (const void *)0x40, "near address 0: a null pointer"},
        {"the heap", heap, "in allocated memory \\(writable\\)"},
        {"a read-only page", read_only + 8, "in allocated memory \\(not writable\\)"},
        {"a reserved page", reserved, "in no memory the program has"},
    };
    for (const Case &c : cases) {
        std::string text = named(c.address);
        EXPECT_TRUE(std::regex_match(text, std::regex(c.pattern)))
            << c.what << ": expected /" << c.pattern << "/, got \"" << text << "\"";
    }
    // Released only after the loop, because the descriptions depend on what is mapped at that
    // moment. The check below uses the old address again just as a number, without reading from
    // it.
    std::free(heap);
    munmap(read_only, (size_t)page);
    munmap(reserved, (size_t)page);
    EXPECT_EQ(named(read_only), "in no memory the program has") << "an unmapped page";
    EXPECT_EQ(marked_function(1), 4);
}

// Counts the line breaks before the first find, or gives -1 when there is none. A searched text
// that begins with a line break starts on the line before, so one that matches the report's second
// line gives 0 and one that matches its third gives 1.
int lines_before(const std::string &text, const std::string &line)
{
    size_t at = text.find(line);
    return at == std::string::npos ? -1 : (int)std::count(text.begin(), text.begin() + (long)at, '\n');
}

// The faults, each in a child that installed the handlers first.
using Body = void (*)();
// Volatile, so the compiler can't know the value and has to leave in the division, the endless
// recursion and the write that depend on it.
volatile int Zero = 0;
void (*volatile NoFunction)() = nullptr;

__attribute__((noinline)) void jump_to_null()
{
    // Were this call turned into a plain jump, no return address into this function would be on
    // the stack, and the report couldn't name it as the caller.
    NoFunction();
    asm volatile("" ::: "memory"); // keeps the call from being the function's last instruction
}
// The sanitizer build would catch these before the processor does.
__attribute__((no_sanitize("undefined"))) void divide_by_zero()
{
    std::printf("%d\n", 10 / Zero);
}
void illegal()
{
    __builtin_trap();
}
__attribute__((noinline)) int recurse(int depth)
{
    // The volatile array makes each call take at least 512 bytes of stack, so an 8 MB stack is
    // used up within 16384 calls.
    volatile char room[512];
    room[0] = (char)depth;
    // The condition holds on every call, but the compiler can't tell. Adding room[0] after the
    // call returns keeps the recursion from being turned into a loop that uses no stack.
    return Zero >= 0 ? recurse(depth + 1) + room[0] : 0; // for as long as the stack lasts
}
void overflow()
{
    std::printf("%d\n", recurse(0));
}
__attribute__((no_sanitize("undefined"))) void *write_null(void *)
{
    *(volatile int *)(uintptr_t)Zero = 1;
    return nullptr;
}
void fault_on_a_thread()
{
    pthread_t t;
    pthread_create(&t, nullptr, write_null, nullptr);
    // The fault on the other thread ends the whole process, so the wait only keeps this thread
    // from leaving first.
    pthread_join(t, nullptr);
}

TEST(CrashlogReport, EachFaultIsNamedAndEndsTheProcessByItsSignal)
{
    // The codes are the signal numbers in hexadecimal: 11 is 0000000B, 8 is 00000008 and 4 is
    // 00000004. A SIGSEGV sent by raise has the same code as a real fault but must be called "an
    // exception", as no access caused it.
    struct Case {
        const char *what;
        Body body;
        int signal;
        std::string first;  // the report's first line, its beginning
        std::string named;  // the "crash: %s, in %s" line, up to its place
        const char *thread; // the thread line's end
    } cases[] = {
        {"a jump to address 0", jump_to_null, SIGSEGV, "crash: code 0000000B, running 0, image ",
         "crash: an access violation, in near address 0: a null pointer", "the game's"},
        {"a division by zero", divide_by_zero, SIGFPE, "crash: code 00000008, at 0, image ",
         "crash: a division by zero, in test_pc+0x", "the game's"},
        {"an illegal instruction", illegal, SIGILL, "crash: code 00000004, at 0, image ",
         "crash: an illegal instruction, in test_pc+0x", "the game's"},
        {"a stack overflow", overflow, SIGSEGV, "crash: code 0000000B, at ", "crash: a stack overflow, in test_pc+0x",
         "the game's"},
        {"a write to address 0 on another thread", fault_on_a_thread, SIGSEGV, "crash: code 0000000B, writing 0, image ",
         "crash: an access violation, in test_pc+0x", "not the game's (the sound's, the network's or the system's)"},
        {"a SIGSEGV sent, not a fault", [] { raise(SIGSEGV); }, SIGSEGV, "crash: code 0000000B, at 0, image ",
         "crash: an exception, in ", "the game's"},
    };
    for (const Case &c : cases) {
        Body body = c.body;
        ChildEnd end = run_child([body] {
            crashlog_install();
            body();
        });
        ASSERT_FALSE(end.timed_out) << c.what << ":\n" << end.out;
        EXPECT_EQ(end.signal, c.signal) << c.what << ": expected the signal " << c.signal << ", got exit " << end.code
                                        << " signal " << end.signal << "\n" << end.out;
        int first = lines_before(end.out, c.first);
        int when = lines_before(end.out, "\ncrash: at ");
        int name = lines_before(end.out, "\n" + c.named);
        int thread = lines_before(end.out, "\ncrash: thread ");
        int stack = lines_before(end.out, "\nstack: ");
        int regs = lines_before(end.out, "\nregisters: rip ");
        int game = lines_before(end.out, "\ncrash: what the game was doing:\ngame: not started yet\n");
        // The report's first two lines both give 0 here, since the second is searched for with the
        // line break before it, and the line that names the fault gives 1. The later parts only
        // have to follow one another, because the number of lines between them varies. A missing
        // part gives -1 and fails.
        EXPECT_TRUE(first == 0 && when == 0 && name == 1 && thread > name && stack > thread && regs > stack &&
                    game > regs)
            << c.what << ": the lines out of order or missing:\n" << end.out;
        EXPECT_NE(end.out.find(", " + std::string(c.thread) + "\n"), std::string::npos) << c.what << ":\n" << end.out;
        // A first line with "at" names no address that was being read, written or run, so a line
        // that explains such an address would be wrong there.
        if (std::string(c.first).find(", at ") != std::string::npos) {
            EXPECT_EQ(end.out.find(", which is "), std::string::npos) << c.what << ": no access to describe:\n" << end.out;
        }
        // The expected ending is 26 characters long with its two line breaks. Shorter output is
        // compared whole, as the subtraction would otherwise wrap round and substr would throw.
        EXPECT_EQ(end.out.substr(end.out.size() < 26 ? 0 : end.out.size() - 26), "\ncrash: end of the report\n")
            << c.what << ":\n" << end.out;
    }
}

TEST(CrashlogReport, AJumpToAddress0IsFollowedBackToItsCaller)
{
    ChildEnd end = run_child([] {
        crashlog_install();
        jump_to_null();
    });
    // The code at 0 has no unwind entry: the return address on the stack leads to the caller.
    EXPECT_NE(end.out.find("\n   0 near address 0: a null pointer\n   1 test_pc+0x"), std::string::npos) << end.out;
    EXPECT_NE(end.out.find(", _ZN12_GLOBAL__N_112jump_to_nullEv+0x"), std::string::npos) << end.out;
    EXPECT_NE(end.out.find("\ncrash: running 0, which is near address 0: a null pointer\n"), std::string::npos)
        << end.out;
}

TEST(CrashlogReport, AnAbortWritesItsReportAndEndsWithExitCode3)
{
    ChildEnd end = run_child([] {
        crashlog_install();
        std::printf("before\n"); // still in stdio's buffer: the report flushes it first
        std::abort();
    });
    ASSERT_FALSE(end.timed_out) << end.out;
    // Without the handler's own exit, abort would end the child by SIGABRT, so an exit and its
    // code are both required.
    EXPECT_TRUE(end.exited && end.code == 3) << "expected exit 3, got " << end.code << " signal " << end.signal;
    std::regex report("before\ncrash: code ABORT, the program stopped itself, image [0-9A-F]+\n"
                      "crash: at [0-9-]+ [0-9:]+, [0-9]+:[0-9]{2} after the start, vblank [0-9]+ of this start\n"
                      "stack:( [0-9A-F]+)+\n(  [ 0-9]{2} [^\n]+\n)+"
                      "crash: what the game was doing:\ngame: not started yet\ncrash: end of the report\n");
    // The whole output has to match, so "before" must come once and ahead of the report, and
    // nothing may follow the last line.
    EXPECT_TRUE(std::regex_match(end.out, report)) << end.out;
    EXPECT_NE(end.out.find("abort"), std::string::npos) << "the stack names abort:\n" << end.out;
}

} // namespace

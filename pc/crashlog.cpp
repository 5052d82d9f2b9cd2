// The fault log, as far as it goes before the fault reporter: the clock text,
// the opening lines and an abort's exit code.
#include "pc/crashlog.h"

#include <SDL3/SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "pc/platform.h"

#ifndef ZP_COMMIT
#define ZP_COMMIT "unknown"
#endif

static char LogPath[1100];   // empty: no log file is open
static uint64_t StartTicks;  // 0 when crashlog_open never ran (test runs)
static int PlayerRun;        // the player may be shown message boxes
static pid_t MainThread;

void crashlog_time(char *buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    time_t now = time(nullptr);
    struct tm local;
    if (now == (time_t)-1 || !localtime_r(&now, &local) ||
        strftime(buffer, size, "%Y-%m-%d %H:%M:%S", &local) == 0)
        snprintf(buffer, size, "?");
}

// Where the program's own image is loaded, found at install time: the handler only reads it.
static uint64_t ImageBase;

// An abort comes from the program's own code, on the thread that asked for it: what was
// printed is flushed, the report line follows, and the process ends at once without its
// exit handlers.
static void abort_report(int)
{
    char line[96];
    int n = snprintf(line, sizeof line, "crash: code ABORT, the program stopped itself, image %llX\n",
                     (unsigned long long)ImageBase);
    fflush(stdout);
    if (n > 0)
        fputs(line, stdout);
    fflush(stdout);
    _exit(3);
}

void crashlog_install()
{
    MainThread = gettid();
    ImageBase = crashlog_image();
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = abort_report;
    sigemptyset(&action.sa_mask);
    sigaction(SIGABRT, &action, nullptr);
}

void crashlog_open(const char *, int quiet)
{
    StartTicks = SDL_GetTicks();
    PlayerRun = quiet ? 0 : 1;
    // The log file comes with the fault log proper: the output stays where it is.
    LogPath[0] = 0;
}

const char *crashlog_path()
{
    return LogPath[0] ? LogPath : nullptr;
}

// The system's name: the distribution's own name when it gives one, then the kernel's.
static void system_name(char *out, size_t size)
{
    char pretty[200] = "";
    if (std::FILE *f = std::fopen("/etc/os-release", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "PRETTY_NAME=", 12) != 0)
                continue;
            const char *v = line + 12;
            size_t len = std::strcspn(v, "\r\n");
            if (len >= 2 && v[0] == '"' && v[len - 1] == '"') {
                v++;
                len -= 2;
            }
            std::snprintf(pretty, sizeof pretty, "%.*s", (int)len, v);
            break;
        }
        std::fclose(f);
    }
    struct utsname u;
    const char *kernel = "Linux", *release = "";
    if (uname(&u) == 0) {
        kernel = u.sysname;
        release = u.release;
    }
    if (pretty[0])
        std::snprintf(out, size, "%s, %s %s", pretty, kernel, release);
    else
        std::snprintf(out, size, "%s %s", kernel, release);
}

const char *crashlog_system_name()
{
    static char name[400];
    if (!name[0])
        system_name(name, sizeof name);
    return name;
}

static void cpu_name(char *out, size_t size)
{
    std::snprintf(out, size, "unknown");
    std::FILE *f = std::fopen("/proc/cpuinfo", "r");
    if (!f)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "model name", 10) != 0)
            continue;
        const char *v = std::strchr(line, ':');
        if (v && v[1]) {
            v += v[1] == ' ' ? 2 : 1;
            size_t len = std::strcspn(v, "\r\n");
            if (len)
                std::snprintf(out, size, "%.*s", (int)len, v);
        }
        break;
    }
    std::fclose(f);
}

void crashlog_system()
{
    char when[32], os[400], cpu[128];
    crashlog_time(when, sizeof when);
    system_name(os, sizeof os);
    cpu_name(cpu, sizeof cpu);
    std::printf("Zibbo Plom port %s (commit %s, built %s), started %s\n", platform_version(), ZP_COMMIT,
                __DATE__, when);
    std::printf("system: %s\n", os);
    std::printf("cpu: %s, %d threads; memory: %d MB\n", cpu, SDL_GetNumLogicalCPUCores(),
                SDL_GetSystemRAM());
    if (LogPath[0])
        std::printf("log: %s\n", LogPath);
}

// The fault log's files: where the program's output goes, the log file's name and the
// removal of old ones, the clock texts and the opening lines.
//
// The log is nothing but standard output and standard error. When the program is started
// with its output going to a file, a pipe or a socket, that is where the caller wants it and
// it stays there; otherwise (a terminal, /dev/null, nothing) both streams are moved onto a
// new file in "logs" beside the program, else in the settings folder. They are moved by
// their descriptors (dup2), so that a failure leaves them where they were, and are made
// unbuffered, so that every line is in the file at once even when the process dies.
// Logs in that folder last written more than 14 days ago are removed when a new one is made.
#include "platform/crashlog.h"

#include <SDL3/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/crashlog_local.h"
#include "platform/data/files.h"
#include "platform/platform_base.h"

#ifndef ZP_COMMIT
#define ZP_COMMIT "unknown"
#endif

static char LogPath[1100];   // empty: no log file is open
static uint64_t StartTicks;  // 0 when crashlog_open never ran (test runs)
static int PlayerRun;        // the player may be shown message boxes

uint64_t crashlog_start_ticks()
{
    return StartTicks;
}

int crashlog_player_run()
{
    return PlayerRun;
}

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

namespace {

constexpr Sint64 OldLogAge = 14 * 24 * 3600 * SDL_NS_PER_SECOND; // 1,209,600 seconds

struct LogList {
    char names[256][96];
    int32_t count;
};
LogList Found;

SDL_EnumerationResult keep_log(void *user, const char *, const char *name)
{
    LogList *l = (LogList *)user;
    if (l->count >= 256)
        return SDL_ENUM_SUCCESS;
    size_t len = std::strlen(name);
    if (len < 96 && len >= 14 && std::strncmp(name, "zibboplom-", 10) == 0 && std::strcmp(name + len - 4, ".log") == 0)
        std::memcpy(l->names[l->count++], name, len + 1);
    return SDL_ENUM_CONTINUE;
}

// Removes the logs in the folder (ending with a separator) last written more than 14 days ago;
// other files and folders stay, whatever their age.
void clear_old_logs(const char *logs)
{
    SDL_Time now;
    Found.count = 0;
    if (!SDL_GetCurrentTime(&now) || !SDL_EnumerateDirectory(logs, keep_log, &Found))
        return;
    for (int32_t i = 0; i < Found.count; i++) {
        char path[1200];
        if (std::snprintf(path, sizeof path, "%s%s", logs, Found.names[i]) >= (int)sizeof path)
            continue;
        // Looked at without following a link: a link named like a log is not one of ours,
        // and neither is the file it points to, wherever that is and however old.
        struct stat st;
        if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const SDL_Time written = (SDL_Time)st.st_mtim.tv_sec * SDL_NS_PER_SECOND + st.st_mtim.tv_nsec;
        if (now - written > OldLogAge)
            SDL_RemovePath(path);
    }
}

// Makes a new, empty log file in the "logs" folder of folder (which ends with a separator):
// "zibboplom-<local time>.log", or with "-2" ... "-99" before ".log" when that name is taken
// (the 99th is overwritten when every one is). 0 when it can't be made.
int new_log(const char *folder)
{
    const char sep = std::strchr(folder, '\\') ? '\\' : '/';
    char logs[1024];
    if (std::snprintf(logs, sizeof logs, "%slogs%c", folder, sep) >= (int)sizeof logs)
        return 0;
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(logs, &info))
        SDL_CreateDirectory(logs);
    char when[32];
    time_t now = time(nullptr);
    struct tm local;
    if (now == (time_t)-1 || !localtime_r(&now, &local) || strftime(when, sizeof when, "%Y-%m-%d-%H%M%S", &local) == 0)
        std::snprintf(when, sizeof when, "now");
    // A name cut short by the buffer would be another file: such a folder gets no log.
    bool fits = std::snprintf(LogPath, sizeof LogPath, "%szibboplom-%s.log", logs, when) < (int)sizeof LogPath;
    for (int n = 2; fits && n <= 99 && files_exists(LogPath, 1); n++) // a link too, even to nowhere
        fits = std::snprintf(LogPath, sizeof LogPath, "%szibboplom-%s-%d.log", logs, when, n) < (int)sizeof LogPath;
    // Made empty without following a link: the log is written where its name says, never
    // into a file that a link of that name points to.
    int fd = fits ? open(LogPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644) : -1;
    if (fd < 0) {
        LogPath[0] = 0;
        return 0;
    }
    close(fd);
    clear_old_logs(logs);
    return 1;
}

// Standard output and error onto the log file; 0 (and they stay as they were) when it fails.
int move_output()
{
    int fd = open(LogPath, O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::fflush(stdout);
    std::fflush(stderr);
    int ok = dup2(fd, STDOUT_FILENO) >= 0 && dup2(fd, STDERR_FILENO) >= 0;
    close(fd);
    if (!ok)
        return 0;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    return 1;
}

} // namespace

void crashlog_open(const char *fallback, int quiet)
{
    StartTicks = SDL_GetTicks();
    PlayerRun = quiet ? 0 : 1;
    LogPath[0] = 0;
    if (quiet)
        return;
    struct stat st;
    if (fstat(STDOUT_FILENO, &st) == 0 && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
        return;
    const char *base = platform_base_path();
    if (!(base && new_log(base)) && !(fallback && new_log(fallback)))
        return;
    if (!move_output())
        LogPath[0] = 0; // no message may name a log that doesn't get the output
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

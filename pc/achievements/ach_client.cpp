// The achievements client's link: RL_SESSION names a Unix-domain stream socket that the
// achievements host listens on (in place of the named pipe the host uses on Windows). The
// client connects once at start-up and never again: when the link breaks (a failed read or
// write, the host gone), every later message is dropped silently.
//
// What it trusts: nothing that comes over the socket. The socket's owner must be the user the
// program runs as (SO_PEERCRED), so another user can't pose as the host; reads never wait and
// stop after a bounded amount each step; a write that the host doesn't take within
// WriteWaitMs breaks the link instead of stalling the game; no write can raise SIGPIPE.
#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/achievements/ach_client_local.h"

AchClient g;
std::mutex g_lock;

namespace {

constexpr int32_t ConnectAttempts = 4;
constexpr int32_t BusyWaitMs = 1000; // how long a busy host is waited for between attempts
constexpr int32_t RetryMs = 50;
constexpr int32_t WriteWaitMs = 100;

void copy_text(char *to, size_t size, const char *from)
{
    std::snprintf(to, size, "%s", from ? from : "");
}

void sleep_ms(int32_t ms)
{
    struct timespec t = {ms / 1000, (long)(ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

int64_t now_ms()
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// Under the lock.
void close_link()
{
    if (g.fd >= 0)
        close(g.fd);
    g.fd = -1;
}

// Under the lock: all of the bytes, or the link is closed.
void write_all(const char *bytes, size_t n)
{
    const int64_t deadline = now_ms() + WriteWaitMs;
    while (n > 0 && g.fd >= 0) {
        ssize_t sent = send(g.fd, bytes, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            bytes += sent;
            n -= (size_t)sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        int64_t left = deadline - now_ms();
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && left > 0) {
            struct pollfd p = {g.fd, POLLOUT, 0};
            poll(&p, 1, (int)left);
            continue;
        }
        close_link(); // the host is gone, or doesn't read: the game goes on without it
    }
}

// A socket whose owner is this user, connected; -1 when there is none to reach.
int connect_to(const char *path)
{
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path) {
        std::printf("achievements: the host's socket path is longer than %d bytes\n",
                    (int)sizeof address.sun_path - 1);
        return -1;
    }
    std::memcpy(address.sun_path, path, std::strlen(path) + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // A host whose queue of connections is full is busy: it is tried again every RetryMs, for
    // as long as the waits between the attempts would last.
    const int32_t patience = (ConnectAttempts - 1) * BusyWaitMs;
    for (int32_t waited = 0; connect(fd, (const struct sockaddr *)&address, sizeof address) != 0;
         waited += RetryMs) {
        if (errno != EAGAIN || waited >= patience) {
            std::printf("achievements: no host at %s (%s)\n", path, std::strerror(errno));
            close(fd);
            return -1;
        }
        sleep_ms(RetryMs);
    }
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid()) {
        std::printf("achievements: the socket at %s isn't this user's; not using it\n", path);
        close(fd);
        return -1;
    }
    return fd;
}

void send_native_list()
{
    if (!g.native_pending || g.fd < 0 || !g.native_list)
        return;
    cJSON *m = ach_message("native_list");
    if (m)
        cJSON_AddItemToObject(m, "achievements", cJSON_Duplicate(g.native_list, 1));
    ach_send(m);
    g.native_pending = 0;
}

void send_hello()
{
    cJSON *m = ach_message("hello");
    if (!m)
        return;
    cJSON_AddNumberToObject(m, "sdk", 1);
    cJSON_AddStringToObject(m, "console", g.console);
    cJSON_AddBoolToObject(m, "memory", g.reader != nullptr);
    if (g.game[0])
        cJSON_AddStringToObject(m, "game", g.game);
    if (g.version[0])
        cJSON_AddStringToObject(m, "version", g.version);
    ach_send(m);
}

// Every complete line in the buffer is handled and removed from its front.
void handle_lines()
{
    size_t start = 0;
    for (;;) {
        uint8_t *nl = (uint8_t *)std::memchr(g.lines + start, '\n', g.fill - start);
        if (!nl)
            break;
        *nl = 0;
        size_t length = (size_t)(nl - (g.lines + start));
        ach_handle_line((const char *)g.lines + start, length);
        start += length + 1;
        if (!g.lines) // a message can't shut the client down, but stay safe
            return;
    }
    if (start > 0) {
        std::memmove(g.lines, g.lines + start, g.fill - start);
        g.fill -= start;
    }
}

// One message with its first member.
cJSON *with_id(const char *kind, uint32_t id)
{
    cJSON *m = ach_message(kind);
    if (m)
        cJSON_AddNumberToObject(m, "id", id);
    return m;
}

} // namespace

cJSON *ach_message(const char *kind)
{
    cJSON *m = cJSON_CreateObject();
    if (m)
        cJSON_AddStringToObject(m, "t", kind);
    return m;
}

void ach_send(cJSON *object)
{
    if (!object)
        return;
    char *text = cJSON_PrintUnformatted(object);
    cJSON_Delete(object);
    if (!text)
        return;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g.fd >= 0) {
            write_all(text, std::strlen(text));
            write_all("\n", 1);
        }
    }
    cJSON_free(text);
}

void rl_ach_set_info(const char *game, const char *version)
{
    copy_text(g.game, sizeof g.game, game);
    copy_text(g.version, sizeof g.version, version);
}

int32_t rl_ach_init(const char *console, RlAchReader reader, void *data)
{
    const char *session = std::getenv("RL_SESSION");
    if (g.started)
        return rl_ach_connected();
    g.started = 1;
    g.fd = -1;
    g.reader = reader;
    g.reader_data = data;
    copy_text(g.console, sizeof g.console, console);
    ach_runtime_reset();
    if (!session || !session[0])
        return 0;
    int fd = connect_to(session);
    if (fd < 0)
        return 0;
    g.lines = (uint8_t *)std::malloc(AchLineBytes);
    if (!g.lines) {
        close(fd);
        return 0;
    }
    g.fill = 0;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g.fd = fd;
    }
    send_hello();
    send_native_list();
    return rl_ach_connected();
}

int32_t rl_ach_connected()
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g.started && g.fd >= 0;
}

void rl_ach_frame()
{
    if (!g.started)
        return;
    g.frame++;
    for (int32_t reads = 0; g.lines && reads < AchReadsPerFrame; reads++) {
        uint8_t bytes[AchReadBytes];
        ssize_t n;
        {
            std::lock_guard<std::mutex> hold(g_lock);
            if (g.fd < 0)
                break;
            n = recv(g.fd, bytes, sizeof bytes, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                close_link(); // the host has gone
        }
        if (n <= 0)
            break;
        if (g.fill + (size_t)n > AchLineBytes) {
            g.fill = 0; // a line longer than the buffer: what came of it is thrown away
            continue;
        }
        std::memcpy(g.lines + g.fill, bytes, (size_t)n);
        g.fill += (size_t)n;
        handle_lines();
    }
    send_native_list();
    ach_run_rules();
}

void rl_ach_event(const char *name)
{
    if (!g.started || !name)
        return;
    cJSON *m = ach_message("event");
    if (m) {
        cJSON_AddStringToObject(m, "name", name);
        cJSON_AddNumberToObject(m, "frame", (double)g.frame);
    }
    ach_send(m);
}

void rl_ach_save_loaded()
{
    if (!g.started)
        return;
    cJSON *m = ach_message("save_loaded");
    if (m)
        cJSON_AddNumberToObject(m, "frame", (double)g.frame);
    ach_send(m);
}

void rl_ach_casual(const char *reason)
{
    if (!g.started)
        return;
    cJSON *m = ach_message("casual");
    if (m)
        cJSON_AddStringToObject(m, "reason", reason ? reason : "");
    ach_send(m);
}

void rl_ach_lboard(uint32_t id, int32_t value)
{
    if (!g.started)
        return;
    cJSON *m = with_id("lboard", id);
    if (m) {
        cJSON_AddNumberToObject(m, "value", value);
        cJSON_AddNumberToObject(m, "frame", (double)g.frame);
    }
    ach_send(m);
}

void rl_ach_native(uint32_t id)
{
    if (!g.started)
        return;
    cJSON *m = with_id("native", id);
    if (m)
        cJSON_AddNumberToObject(m, "frame", (double)g.frame);
    ach_send(m);
    if (g.unlock)
        g.unlock(id, g.unlock_data);
}

void rl_ach_native_earlier(uint32_t id)
{
    if (!g.started)
        return;
    cJSON *m = with_id("native", id);
    if (m)
        cJSON_AddBoolToObject(m, "earlier", 1);
    ach_send(m);
}

void rl_ach_presence(const char *text)
{
    if (!text || !g.started || std::strncmp(text, g.last_presence, sizeof g.last_presence - 1) == 0)
        return;
    copy_text(g.last_presence, sizeof g.last_presence, text);
    cJSON *m = ach_message("presence");
    if (m)
        cJSON_AddStringToObject(m, "text", g.last_presence);
    ach_send(m);
}

void rl_ach_native_define(uint32_t id, const char *title, const char *description, int32_t score)
{
    if (!g.native_list)
        g.native_list = cJSON_CreateArray();
    cJSON *a = cJSON_CreateObject();
    if (!g.native_list || !a) {
        cJSON_Delete(a);
        return;
    }
    cJSON_AddNumberToObject(a, "id", id);
    cJSON_AddStringToObject(a, "title", title ? title : "");
    cJSON_AddStringToObject(a, "description", description ? description : "");
    cJSON_AddNumberToObject(a, "gamerscore", score);
    cJSON_AddItemToArray(g.native_list, a);
    g.native_pending = 1;
    if (g.started)
        send_native_list();
}

int32_t rl_ach_load_list(const char *json)
{
    cJSON *list = json ? cJSON_Parse(json) : nullptr;
    if (!list)
        return 0;
    if (!g.started)
        ach_runtime_reset();
    int32_t rules = ach_load_list(list);
    cJSON_Delete(list);
    return rules;
}

void rl_ach_on_unlock(RlAchUnlock callback, uint64_t data)
{
    g.unlock = callback;
    g.unlock_data = data;
}

int32_t rl_ach_quiet_toasts()
{
    return g.quiet;
}

void rl_ach_shutdown()
{
    {
        std::lock_guard<std::mutex> hold(g_lock);
        close_link();
    }
    if (g.runtime_ready)
        rc_runtime_destroy(&g.runtime);
    g.runtime_ready = 0;
    std::free(g.lines);
    g.lines = nullptr;
    cJSON_Delete(g.native_list);
    g.native_list = nullptr;
    g.native_pending = 0;
    g.started = 0;
    g.fill = 0;
    g.active_rules = 0;
}

// The achievements client's state, shared by its files (ach_client.cpp: the socket, the
// greeting, sends and the step; ach_client_rules.cpp: the host's messages and the rules).
#pragma once
#include <cJSON.h>
#include <rcheevos/rc_runtime.h>

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "pc/achievements/ach_client.h"

constexpr size_t AchLineBytes = 262144; // received bytes kept while waiting for a line feed
constexpr size_t AchReadBytes = 8192;   // one read
constexpr int32_t AchReadsPerFrame = 64; // a host that never stops sending can't hold a step up
constexpr int32_t AchPresenceFrames = 300;

struct AchClient {
    int32_t started;
    int fd = -1; // the connected socket, -1 none
    rc_runtime_t runtime;
    int32_t runtime_ready;
    int32_t active_rules, boards, has_presence;
    char last_presence[256];
    uint64_t last_presence_frame;
    RlAchReader reader;
    void *reader_data;
    uint64_t frame;
    int32_t quiet;
    char game[96], version[48], console[16];
    uint8_t *lines;
    size_t fill;
    RlAchUnlock unlock;
    uint64_t unlock_data;
    cJSON *native_list;
    int32_t native_pending;
};

extern AchClient g;
extern std::mutex g_lock;

void ach_send(cJSON *object);             // prints, deletes, writes with a line feed under the lock
cJSON *ach_message(const char *kind);     // a new object whose first member is "t": kind
void ach_runtime_reset();
int32_t ach_load_list(const cJSON *list); // -> active rules
void ach_handle_line(const char *line, size_t length);
void ach_run_rules();                     // one frame of the runtime, when there's a reader
int32_t ach_u32(const cJSON *item, uint32_t *out); // a JSON number as a 32-bit integer, 0 when none

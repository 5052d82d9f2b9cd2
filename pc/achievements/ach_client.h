// The achievements client: the link to an outside achievements host over a Unix-domain stream
// socket at the path in RL_SESSION, speaking newline-delimited JSON (one unformatted object a
// line, its first member "t" naming the kind). It can run the host's rules in rcheevos' runtime
// against game memory read through a reader, and keeps a list of native achievements.
//
// Start and state
//   rl_ach_set_info (game, version)   the greeting's texts (null as empty); before rl_ach_init
//   rl_ach_init (console, reader, data) -> 1 / 0   starts the client and connects to RL_SESSION;
//                      1 when connected. A second call only answers whether it is connected.
//                      Without RL_SESSION, or when the socket can't be reached or its owner is
//                      another user, it stays unconnected and everything else does nothing
//   rl_ach_connected () -> 1 / 0      started and connected
//   rl_ach_shutdown ()                closes the socket, the runtime, the buffers; not started
// Once a game step
//   rl_ach_frame ()    counts the step, reads what the host sent without waiting (at most a
//                      bounded amount a step) and answers it, sends a pending native list, runs
//                      the rules when there is a memory reader
// Messages (each does nothing before rl_ach_init or once the link has broken)
//   rl_ach_event (name)   "event" (nothing for null); rl_ach_save_loaded () "save_loaded";
//   rl_ach_casual (reason) "casual" (null as ""); rl_ach_lboard (id, value) "lboard";
//   rl_ach_native (id) "native" and the unlock callback; rl_ach_native_earlier (id)
//   rl_ach_presence (text)   "presence" only when its first 255 characters differ from the last
// Others
//   rl_ach_native_define (id, title, description, score)   adds to the native list (sent at once
//                      when connected, else after the greeting); may come before rl_ach_init
//   rl_ach_load_list (json) -> active rules   the host's rules loaded directly
//   rl_ach_on_unlock (callback, data); rl_ach_quiet_toasts () -> the host asked for quiet
//
// The host is outside input: every line is bounds-checked, a line longer than the buffer is
// dropped, a write that the host doesn't take within a short time breaks the link, and a
// broken link is never retried. One lock guards the socket; the game thread makes every call.
#pragma once
#include <cstdint>

typedef uint32_t (*RlAchReader)(uint32_t address, uint8_t *buffer, uint32_t size, void *data);
typedef void (*RlAchUnlock)(uint32_t id, uint64_t data);

void rl_ach_set_info(const char *game, const char *version);
int32_t rl_ach_init(const char *console, RlAchReader reader, void *data);
int32_t rl_ach_connected();
void rl_ach_shutdown();
void rl_ach_frame();
void rl_ach_event(const char *name);
void rl_ach_save_loaded();
void rl_ach_casual(const char *reason);
void rl_ach_lboard(uint32_t id, int32_t value);
void rl_ach_native(uint32_t id);
void rl_ach_native_earlier(uint32_t id);
void rl_ach_presence(const char *text);
void rl_ach_native_define(uint32_t id, const char *title, const char *description, int32_t score);
int32_t rl_ach_load_list(const char *json);
void rl_ach_on_unlock(RlAchUnlock callback, uint64_t data);
int32_t rl_ach_quiet_toasts();

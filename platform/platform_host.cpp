// The host's calls and their null twins: what each entry does while nothing fills it (a
// program that links no host, or the time before start-up fills the table).
#include "platform/platform_host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform_base.h"

namespace {

void no_pad_step() {}
void no_motors(int32_t, int32_t, int32_t) {}
uint32_t no_wait(int32_t) { return 0; }
uint64_t no_counter() { return 0; }
int32_t no_poll() { return 1; }
void no_audio(const int16_t *, int32_t) {}
void no_mouse(HostMouse *out) { *out = {}; }
void no_mouse_for_menus(int32_t) {}
int32_t no_mouse_controls(int32_t) { return 0; }
SDL_Window *no_window() { return nullptr; }
int32_t fits_without_window(int32_t, int32_t) { return 1; }
void no_icon(const uint8_t *, int32_t, int32_t) {}
void no_about(char *buffer, int32_t size)
{
    if (buffer && size > 0)
        buffer[0] = 0;
}
int32_t keyboard_device() { return 0; }
int32_t keyboard_prompts() { return 6; }
[[noreturn]] void exit_now(int32_t status)
{
    std::fflush(stdout);
    std::exit(status);
}
[[noreturn]] void stop_offline(const char *message)
{
    if (message)
        platform_fatal(message);
    exit_now(0);
}
int32_t offline() { return 0; }
void no_overlay_load(const DatEntry *) {}
int32_t no_overlay() { return -1; }
int32_t fixed_code(int32_t entry) { return entry == 991 || entry == -1; }
void nothing() {}
void no_tag(int32_t, int32_t, int32_t) {}

} // namespace

constexpr HostCallTable HostCallsNull = {
    platform_local_pad, platform_local_pad_sticks, platform_local_pad_rumbles, no_pad_step, no_motors,
    no_wait, no_counter, no_counter, no_poll,
    no_audio,
    no_mouse, no_mouse_for_menus, no_mouse_controls, no_window, fits_without_window, no_icon, no_about,
    keyboard_device, keyboard_prompts,
    exit_now, stop_offline, offline, offline, no_overlay_load, no_overlay, fixed_code, nothing, nothing, no_tag, nothing,
};

HostCallTable HostCalls = HostCallsNull;

void host_finish(int32_t status)
{
    HostCalls.finish(status);
    exit_now(status); // a filled entry never returns; this is only for the compiler's sake
}

void host_online_stop(const char *message)
{
    HostCalls.online_stop(message);
    exit_now(0);
}

// What the game and the platform need of the host and the program on top of them, as one
// table of calls the program fills once at start-up (host_calls_fill, pc/host/host_calls.h). Until
// then, and in a program that links no host, every entry is a null twin that does what the
// host does when it has nothing there: the pads are the local ones, no window, no sound
// queue, no mouse, no overlay loaded, no save state, offline.
//
// Pads and the clock
//   pad (pad), pad_sticks (pad, bytes), pad_rumbles (pad), pad_step ()   the game's pads (online
//                        the lockstep's; the null twins the local pads, platform/platform_base.h)
//   pad_motors (pad, small, big)   the pads' motor levels (the clock's keep-alive)
//   wait_vblanks (n) -> the console clock after waiting n vertical blanks (null twin: 0, no wait)
//   pace_counter (), pace_frequency ()   the pacing's performance counter and its units a
//                        second (null twins 0)
//   poll () -> 1 / 0     the host's event poll: 0 when the user asked to quit (null twin 1)
// Sound
//   audio_queue (frames, count)   one vblank's mixed stereo frames into the audio stream
// Mouse, window and prompts
//   mouse (out), mouse_for_menus (use), mouse_controls (button) -> pad bits
//   window () -> SDL window or null; window_fits (w, h) -> 1 when such a window fits (null 1)
//   set_icon (pixels, w, h), about (buffer, size) a line about this machine ("" null)
//   prompt_device () -> player 1's device (0 keyboard, 1 touch, 2 controller)
//   pad_prompts () -> the prompt style of player 1's controller (null twin 6, keyboard)
// The program
//   finish (status)      never returns: the program's end (null twin: standard output flushed,
//                        exit (status))
//   online_stop (message)   the online game is over (null twin: platform_fatal (message), or
//                        finish (0) without one)
//   online () -> 1 while online play or a replay runs; online_players () -> its players
//   overlay_load (row), overlay_loaded () -> entry (-1 none), overlay_is_code (entry)
//                        (null twin: 1 for 991 and -1, the code no overlay record lends)
//   savestate_drop ()    the save state's image is no longer good
//   achievements_loaded ()   a save slot's record was just loaded
//   online_tag_draw (pad, x, y)   a hero's online tag beside its icon
//   log_game ()          the game's state in lines on standard output, for the fault report
//                        (null twin: no lines)
//
// Game thread only.
#pragma once
#include <cstdint>

struct DatEntry;
struct SDL_Window;

// The menu mouse as the host last saw it: x, y in the game's screen units.
struct HostMouse {
    float x, y;
    int32_t inside; // the pointer is over the game picture
    int32_t moved;
    int32_t left, right; // clicks
    int32_t wheel;       // whole notches
};

struct HostCallTable {
    int32_t (*pad)(int32_t pad);
    int32_t (*pad_sticks)(int32_t pad, uint8_t bytes[4]);
    int32_t (*pad_rumbles)(int32_t pad);
    void (*pad_step)();
    void (*pad_motors)(int32_t pad, int32_t small, int32_t big);
    uint32_t (*wait_vblanks)(int32_t n);
    uint64_t (*pace_counter)();
    uint64_t (*pace_frequency)();
    int32_t (*poll)();

    void (*audio_queue)(const int16_t *frames, int32_t count);

    void (*mouse)(HostMouse *out);
    void (*mouse_for_menus)(int32_t use);
    int32_t (*mouse_controls)(int32_t button);
    SDL_Window *(*window)();
    int32_t (*window_fits)(int32_t w, int32_t h);
    void (*set_icon)(const uint8_t *pixels, int32_t w, int32_t h);
    void (*about)(char *buffer, int32_t size);
    int32_t (*prompt_device)();
    int32_t (*pad_prompts)();

    void (*finish)(int32_t status);
    void (*online_stop)(const char *message);
    int32_t (*online)();
    int32_t (*online_players)();
    void (*overlay_load)(const DatEntry *row);
    int32_t (*overlay_loaded)();
    int32_t (*overlay_is_code)(int32_t entry);
    void (*savestate_drop)();
    void (*achievements_loaded)();
    void (*online_tag_draw)(int32_t pad, int32_t x, int32_t y);
    void (*log_game)();
};

extern HostCallTable HostCalls;
// The table with every entry its null twin (a test puts it back with this).
extern const HostCallTable HostCallsNull;

// The calls that never return, as the callers need them.
[[noreturn]] void host_finish(int32_t status);
[[noreturn]] void host_online_stop(const char *message);

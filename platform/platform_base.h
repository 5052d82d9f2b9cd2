// The plain platform: what the game and the platform's own files read of the PC without
// reaching the program on top of them. The counters and run flags, the version, the program's
// folders and the data archive's path, fatal errors, the browser, the scripted shots, and the
// pads' local half (platform/platform_pads.cpp). The program's half (the vertical blank's host work,
// restart, the end, online hand-over, the game's pads online) is in pc/host/platform.h; what the
// plain half needs of the host goes through the host's calls (platform/platform_host.h).
//
// Counters and run (platform/platform_counts.cpp)
//   platform_vblanks ()     vertical blanks since the last (re)start
//   platform_version ()     "1.7.1"
//   platform_idle () -> 1 / 0   for long waits outside the vblank loop: Alive + 1; 0 when the
//                           user asked to quit (always 1 without a window)
//   platform_fingerprints_read () -> 1 while someone reads the steps' fingerprints: online play
//                           or a replay, or --fingerprints; otherwise the game may leave them
//                           uncounted (it hands 0)
//   platform_replaying ()   1 while a recorded online game is replayed
//   platform_add_shot (key, path) -> 0 when the table is full; the text must outlive the run
// Files (platform/platform_files.cpp)
//   platform_fatal (msg)    message and newline on standard error, a message box outside test
//                           runs, exit code 1; never returns
//   platform_open_url (url) the system's browser; a test run only logs it
//   platform_base_path ()   the program's folder ending with a separator, or null
//   platform_data_path ()   the data archive's path, or null when none is found (the choice is
//                           remembered); the search makes no folder
//   own_data_path ()        the data folder's archive path (no search), the destination of a
//                           copy out of a disc image; the folder isn't made (a copy makes it
//                           with folders_path)
//
// Pads (platform/platform_pads.cpp): a pad word is the console pad's 16 button bits, -1 for no pad in
// the slot; stick data is 4 bytes (right x, right y, left x, left y; 0..255, 0x80 at rest).
//   platform_local_pad (pad), platform_local_pad_sticks (pad, bytes), platform_local_pad_rumbles (pad)
//                                          this machine's own pads 0..3 (others read -1 / 0):
//                                          pad 0 adds the macro, the bot's, the mouse's and the
//                                          scripted presses' bits
//   platform_rumble (pad, small, big)      motor levels; logged, not sent, in a test run or
//                                          without a window
//   platform_mouse_buttons (bits), platform_bot_buttons (bits)   the menu mouse's and the bots' bits
//   platform_event_key ()                  Epoch * 100000000 + Vblanks (signed 32-bit); a scripted
//                                          item keyed k is active from k to k + 5
//   platform_key_at (epoch, vblank)        the same key for any epoch and vertical blank
//   platform_add_press (key, bits), platform_add_stick (key, x, y),
//   platform_add_macro_step (bits, vblanks)   append to the scripted tables; 0 when full
//
// Everything runs on the game thread, except that the watchdog thread (pc/watchdog.h) reads
// Vblanks, Alive and StopAt while the game runs: the platform changes those three with relaxed
// atomic stores (platform_count), so the watchdog's atomic loads never race with them.
#pragma once
#include <atomic>
#include <csetjmp>
#include <cstdint>

extern int32_t Vblanks;         // vertical blanks since the last (re)start
extern int32_t Alive;           // advanced by platform_idle; the watchdog adds it to Vblanks
extern int32_t StopAt;          // event key at which a test run ends; -1 when this is no test run
extern const char *DataPath;    // the data archive's path once found, or as given by --data

// The watchdog's counters as another thread may read them while the game thread runs.
inline int32_t platform_count(int32_t &counter)
{
    return std::atomic_ref<int32_t>(counter).load(std::memory_order_relaxed);
}
inline void platform_set_count(int32_t &counter, int32_t value)
{
    std::atomic_ref<int32_t>(counter).store(value, std::memory_order_relaxed);
}

// The restart point. Start-up sets it with setjmp right before machine_init, in a function
// frame that holds only plain data (no object with a destructor lives there, nor in any frame
// between it and platform_restart, since the jump skips destructors); platform_restart jumps
// to it with the value 1, and start-up then runs machine_init again.
extern jmp_buf Restart;

extern uint8_t Turbo;             // turbo: no real-time wait ...
extern int32_t TurboFrom;         // ... from this epoch on
extern int32_t OnlineFromLauncher; // the running online game was started from the launcher pages
extern const char *LauncherMessage; // the launcher pages' message after an online game, or null
extern int32_t ClockSoundAsked;   // --game-clock-sound: sound on the game clock, asked by the user
extern int32_t Replaying;         // --replay: a recorded online game is being replayed
extern const char *StallShot;     // --stall's screenshot path, or null
extern uint8_t Stalled;           // a stall was reported

uint32_t platform_vblanks();
const char *platform_version();
int32_t platform_idle();
int32_t platform_fingerprints_read();
int32_t platform_replaying();

[[noreturn]] void platform_fatal(const char *message);
void platform_open_url(const char *url);
const char *platform_base_path();
const char *platform_data_path();
const char *own_data_path();

// Scripted screenshots (--shot): taken at the vblank whose event key is exactly the shot's.
struct ScriptedShot {
    int32_t key;
    const char *path;
};
constexpr int32_t MAX_SHOTS = 64;
extern ScriptedShot Shots[MAX_SHOTS];
extern int32_t NumShots;
int platform_add_shot(int32_t key, const char *path);

// Test-only: the stand-ins that run on every vertical blank (and at a restart and the end)
// report each call here, kept apart from the game step's CallTrace so that a step's trace
// isn't filled with per-blank calls. Null in the game.
extern void (*HostTrace)(const char *name);
inline void host_trace(const char *name)
{
    if (HostTrace)
        HostTrace(name);
}

// Pads and scripted input (platform/platform_pads.cpp).
extern uint8_t NoWindow;     // no window, sound or local input
extern int32_t Epoch;        // restarts in this run
extern int32_t MouseButtons; // pad bits the menu mouse asks for
extern int32_t BotButtons;   // pad bits an automatic player asks for

struct ScriptedPress {
    int32_t key;
    int32_t bits;
};
struct ScriptedStick {
    int32_t key;
    uint8_t x, y;
    uint8_t spare[2];
};
struct MacroStep {
    int32_t bits;
    int32_t length; // in vblanks
};
constexpr int32_t MAX_PRESSES = 512;
constexpr int32_t MAX_STICKS = 256;
constexpr int32_t MAX_MACRO_STEPS = 64;
extern ScriptedPress Presses[MAX_PRESSES];
extern int32_t NumPresses;
extern ScriptedStick Sticks[MAX_STICKS];
extern int32_t NumSticks;
extern MacroStep Macro[MAX_MACRO_STEPS];
extern int32_t MacroSteps;
extern int32_t MacroLength; // the steps' lengths summed
extern int32_t MacroFrom;   // the key of the macro's first vblank
extern int32_t MacroUntil;  // the key from which it stops; 2147483647 at start

// The host's controllers (the keyboard, touch and first controller for pad 0; one controller
// each for pads 1 to 3), read when there is a window. The host's input layer installs its
// source here; while none is installed pad 0 reads 0 and pads 1 to 3 read -1, with no sticks
// or motors.
struct HostPadSource {
    int32_t (*pad)(int32_t pad);                      // the word, -1 when no pad is in the slot
    int32_t (*sticks)(int32_t pad, uint8_t bytes[4]); // 1 when written
    int32_t (*rumbles)(int32_t pad);                  // 1 when the pad has motors
    void (*rumble)(int32_t pad, int32_t small, int32_t big);
};
extern const HostPadSource *HostPads;

int32_t platform_local_pad(int32_t pad);
int32_t platform_local_pad_sticks(int32_t pad, uint8_t bytes[4]);
int32_t platform_local_pad_rumbles(int32_t pad);
void platform_rumble(int32_t pad, int32_t small, int32_t big);
void platform_mouse_buttons(int32_t bits);
void platform_bot_buttons(int32_t bits);
int32_t platform_event_key();
// The event key of a vertical blank of an epoch (signed 32-bit, wrapping).
int32_t platform_key_at(int32_t epoch, int32_t vblank);
int platform_add_press(int32_t key, int32_t bits);
int platform_add_stick(int32_t key, uint8_t x, uint8_t y);
int platform_add_macro_step(int32_t bits, int32_t vblanks);

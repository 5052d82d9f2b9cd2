// The platform calls through which the game reaches the PC: the vertical-blank
// clock, fatal errors, the program's folder and the data archive's path.
//
// So far only these and the pads exist; restart and the per-vblank host work
// come with the host layer.
//
//   platform_vblanks ()     vertical blanks since the last (re)start
//   platform_fatal (msg)    message and newline on standard error, a message box outside test
//                           runs, exit code 1; never returns
//   platform_base_path ()   the program's folder ending with a separator, or null
//   platform_data_path ()   the data archive's path, or null when none is found (the choice is
//                           remembered)
//   platform_step_done (fp) the end of a game step with its state fingerprint (for online play)
//   platform_online_players () -> players of the online game, 0 offline
//   platform_stalled ()     a test automation saw no progress: the first report makes the test
//                           run end 6 vblanks later (Stalled, StopAt)
//
// Pads (platform_pads.cpp): where every pad word the game reads comes from. A pad word is the
// console pad's 16 button bits, -1 for no pad in the slot; stick data is 4 bytes (right x,
// right y, left x, left y; 0..255, 0x80 at rest). Offline the game's pads are the local ones.
//   platform_pad_step ()                   one step of online input; returns at once offline
//   platform_pad (pad), platform_pad_sticks (pad, bytes) -> 1 when written,
//   platform_pad_rumbles (pad) -> 1 when the pad has motors
//   platform_local_pad (pad), platform_local_pad_sticks (pad, bytes), platform_local_pad_rumbles (pad)
//                                          this machine's own pads 0..3 (others read -1 / 0):
//                                          pad 0 adds the macro, the bot's, the mouse's and the
//                                          scripted presses' bits
//   platform_rumble (pad, small, big)      motor levels; logged, not sent, in a test run or
//                                          without a window
//   platform_mouse_buttons (bits), platform_bot_buttons (bits)   the menu mouse's and the bots' bits
//   platform_event_key ()                  Epoch * 100000000 + Vblanks (signed 32-bit); a scripted
//                                          item keyed k is active from k to k + 5
//   platform_add_press (key, bits), platform_add_stick (key, x, y),
//   platform_add_macro_step (bits, vblanks)   append to the scripted tables; 0 when full
//   pad_set_motors (pad, small, big)       the clock's record of the levels, passed on to
//                                          platform_rumble
#pragma once
#include <cstdint>

extern int32_t Vblanks;
extern int32_t StopAt;          // event key at which a test run ends; -1 when this is no test run
extern const char *DataPath;    // the data archive's path once found, or as given by --data

uint32_t platform_vblanks();
[[noreturn]] void platform_fatal(const char *message);
const char *platform_base_path();
const char *platform_data_path();

// The game step's end and online play (online play comes later: offline only so far).
extern uint8_t Stalled; // a stall was reported
void platform_step_done(uint32_t fingerprint);
int32_t platform_online_players();
void platform_stalled();

// Pads and scripted input (platform_pads.cpp).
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

void platform_pad_step();
int32_t platform_pad(int32_t pad);
int32_t platform_pad_sticks(int32_t pad, uint8_t bytes[4]);
int32_t platform_pad_rumbles(int32_t pad);
int32_t platform_local_pad(int32_t pad);
int32_t platform_local_pad_sticks(int32_t pad, uint8_t bytes[4]);
int32_t platform_local_pad_rumbles(int32_t pad);
void platform_rumble(int32_t pad, int32_t small, int32_t big);
void platform_mouse_buttons(int32_t bits);
void platform_bot_buttons(int32_t bits);
int32_t platform_event_key();
int platform_add_press(int32_t key, int32_t bits);
int platform_add_stick(int32_t key, uint8_t x, uint8_t y);
int platform_add_macro_step(int32_t bits, int32_t vblanks);
void pad_set_motors(int32_t pad, int32_t small, int32_t big);

// The host: the program's one window and its audio device, the event poll, the controllers,
// keyboard and mouse, and the pretend devices of scripted input, all through SDL3.
//
// Window (host_window.cpp)
//   host_window () -> window or null   creates the window the first time (SDL started, titled
//                            "Zibbo Plom", the settings' size, resizable); null when it can't be
//   host_init () -> 1 / 0    the window placed, the renderer, the pretend pads and connected
//                            controllers, the audio stream, the pacing's start; 0 when the window
//                            or the renderer can't be opened (start-up then runs without them)
//   place_window ()          full screen, fitting to the display, maximising, tiling: as the
//                            settings ask
//   centre_window ()         centres the window in its display's usable area
//   window_display ()        the window's display; in a test run the first non-primary one
//   settings_window_fits (w, h) -> 1 when a w x h window fits below the top border of its
//                            display's usable area (1 without a window or an area)
//   settings_apply ()        the video settings changed: the next poll applies them (platform/settings_apply.h)
//   host_set_icon (pixels, w, h)   the window icon from w x h RGBA pixels (nothing without window)
//   host_about (buffer, size)      a line about this machine and its controllers for online peers
//   host_quit ()             the "sound queue:" line of a test run that pushed sound, then SDL ends
// The geometry behind placing (pure, for the tests)
//   window_fit (area, border, w, h) -> 1 when w x h was scaled down to fit below the border
//   window_fits (area, border, w, h) -> 1 when a w x h window fits the area below the border
//                            (1 for an empty area): settings_window_fits on the window's display
//   window_tile (area, index, count) -> the rectangle of tile index of count
//   window_centred (area, border, w, h) -> the top-left corner of a centred w x h window
// Audio (host_audio.cpp): signed 16-bit stereo at 44100 frames a second
//   host_audio_lock (), host_audio_unlock ()   the audio stream's lock; nothing without a stream
//   fill_audio (user, stream, wanted, total)   the stream's callback on the device's thread: the
//                            wanted bytes mixed in chunks of at most 1024 frames (at least one)
//   HostMix                  the mix fill_audio pulls: audio_mix (a test puts its own here)
// Events and player 1 (host_events.cpp)
//   host_poll () -> 0 when the program is to end (window closed, Esc ended a test), else 1
//   host_pad (pad) -> the pad word of a local player, -1 for none; a press that came and went
//                     since the last step's read counts as held for this step
//   host_mouse (out)         the menu mouse; moved, the clicks and the wheel are then cleared
//   host_mouse_for_menus (use)     0 nothing, 1 the menus use the mouse, 2 they took it this frame
//   host_mouse_controls (button) -> the pad bits bound to that mouse button
//   host_key_pressed_any (), host_button_pressed_any (), host_mouse_pressed_any (), host_typed ()
//                            the last press of its kind, cleared when asked; -1 none (host_typed
//                            gives the character of a text key, else 0 and keeps the key)
//   host_prompt_device (), host_using_gamepad ()   what player 1 plays with
// Controllers (host_controllers.cpp): four sticky slots, one per player
//   plug (id), pad_buttons (gamepad), host_pad_sticks, host_pad_rumbles, host_rumble,
//   host_controllers, host_controller_name, host_controller_pressed, host_controller_stick,
//   host_controllers_swap, host_controllers_close_gaps, host_controller_buzz,
//   host_controllers_use, controller_text, controller_log, host_pad_prompts,
//   controls_button_label
// Pretend devices of scripted input (host_pretend.cpp)
//   host_pretend_pads (n), pretend_plug (pad), host_pretend_plug (pad, on),
//   host_pretend_press (pad, bits), host_pretend_stick (pad, x, y),
//   host_pretend_key (scancode, down), host_pretend_mouse (x, y, left, right, wheel)
//
// Everything runs on the game thread, except fill_audio on the audio device's thread.
#pragma once
#include <cstdint>

#include "platform/platform_host.h"
#include "platform/settings_apply.h"

struct SDL_Window;
struct SDL_AudioStream;
struct SDL_Gamepad;

int32_t host_init();
SDL_Window *host_window();
void place_window();
void centre_window();
uint32_t window_display();
int32_t settings_window_fits(int32_t w, int32_t h);
void host_set_icon(const uint8_t *pixels, int32_t w, int32_t h);
void host_about(char *buffer, int32_t size);
void host_quit();

struct HostRect {
    int32_t x, y, w, h;
};
int32_t window_fit(const HostRect &area, int32_t border, int32_t *w, int32_t *h);
int32_t window_fits(const HostRect &area, int32_t border, int32_t w, int32_t h);
HostRect window_tile(const HostRect &area, int32_t index, int32_t count);
void window_centred(const HostRect &area, int32_t border, int32_t w, int32_t h, int32_t *x, int32_t *y);

void host_audio_lock();
void host_audio_unlock();
void fill_audio(void *user, SDL_AudioStream *stream, int wanted, int total);
extern void (*HostMix)(int16_t *frames, int32_t count);

int32_t host_poll();
int32_t host_pad(int32_t pad);

// The menu mouse as the menus read it (HostMouse, platform/platform_host.h): x, y in the game's screen units.
void host_mouse(HostMouse *out);
void host_mouse_for_menus(int32_t use);
int32_t host_mouse_controls(int32_t button);
int32_t host_key_pressed_any();
int32_t host_button_pressed_any();
int32_t host_mouse_pressed_any();
int32_t host_typed();
int32_t host_prompt_device();
int32_t host_using_gamepad();

void plug(uint32_t id);
int32_t pad_buttons(SDL_Gamepad *gamepad);
int32_t host_pad_sticks(int32_t pad, uint8_t bytes[4]);
int32_t host_pad_rumbles(int32_t pad);
void host_rumble(int32_t pad, int32_t small, int32_t big);
int32_t host_controllers();
const char *host_controller_name(int32_t slot);
int32_t host_controller_pressed(int32_t slot);
int32_t host_controller_stick(int32_t slot, int32_t *x, int32_t *y);
void host_controllers_swap(int32_t a, int32_t b);
void host_controllers_close_gaps();
void host_controller_buzz(int32_t slot);
void host_controllers_use(int32_t n);
int32_t controller_text(int32_t slot, char *buffer, int32_t size);
void controller_log(const char *verb, int32_t slot, int32_t index);
int32_t host_pad_prompts();
const char *controls_button_label(int32_t button);

void host_pretend_pads(int32_t n);
void pretend_plug(int32_t pad);
void host_pretend_plug(int32_t pad, int32_t on);
void host_pretend_press(int32_t pad, int32_t bits);
void host_pretend_stick(int32_t pad, int32_t x, int32_t y);
void host_pretend_key(int32_t scancode, int32_t down);
void host_pretend_mouse(int32_t x, int32_t y, int32_t left, int32_t right, int32_t wheel);

// Button prompts: the pictures of the buttons the player really presses (an Xbox, PlayStation,
// Nintendo or Steam Deck controller, the keys and mouse buttons bound to the game's buttons),
// drawn in place of the console pad's face buttons, d-pad, START and SELECT, in one of seven
// styles (the settings' button_prompts: 0 auto .. 6 keyboard).
//
// Styles
//   prompts_name (style) -> "AUTO" .. "KEYBOARD" (menu name); "AUTO" outside 0..6
//   prompts_id (style) -> "auto" .. "keyboard" (settings file, command line); "auto" outside
//   prompts_from_id (text) -> the style whose id it is, any letter case; -1 for anything else
//   prompts_keys_only (flag)     the launcher asks for keyboard pictures (no mouse buttons)
//   prompts_showing () -> the style in effect: button_prompts, or for auto by player 1's device
//                            (touch buttons: original; a controller: its family; else keyboard)
// Pictures
//   prompts_art (button, a, b, t, &W, &H, &key) -> RGBA pixels (rows packed) or null, which keeps
//                            the game's own image: button 0..3 the face buttons (Cross, Circle,
//                            Square, Triangle), 6 START, 7 SELECT, 100 the d-pad; a x b the game
//                            image's size in console pixels, t the target's height in pixels.
//                            W x H and the texture's cache key are written; the pixels stay
//                            valid until the same button's picture is made again
//
// Game thread only.
#pragma once
#include <cstdint>

const char *prompts_name(int32_t style);
const char *prompts_id(int32_t style);
int32_t prompts_from_id(const char *text);
void prompts_keys_only(int32_t flag);
int32_t prompts_showing();

const uint8_t *prompts_art(int32_t button, int32_t a, int32_t b, int32_t t, int32_t *w, int32_t *h,
                           uint64_t *key);

// The game's 14 buttons and what binds them: their names, pad bits and default
// keys and controller buttons; binding with a swap; key and controller button
// names read (with many spellings) and written as codes; short key labels for
// menus; one analog stick turned into the console's two stick bytes.
//
// Codes: a key is an SDL scancode (1..511), or ControlMouseFirst..+4 (4097..4101) for mouse
// buttons 1..5 (left, middle, right, back, forward). A controller button is an SDL gamepad
// button (0..25), or ControlLeftTrigger / ControlRightTrigger (100 / 101).
//
// The buttons (index 0..13; anything else gives "" or 0)
//   control_name (index)             "CROSS" .. "RIGHT", for menus
//   control_file_id (index)          "cross" .. "right", the suffix of the settings file's
//                                    key_ and pad_ lines
//   control_bit (index)              the button's bit in the console pad word
//   control_from_file_id (text)      the index of that file id (compared exactly), or -1
//   controls_default_keys (binds), controls_default_buttons (binds)   fill 14 binds
//   controls_bind (binds, index, code)   binds button index to code; a button that had the code
//                                    takes index's old code (a swap), so no code is bound
//                                    twice; nothing for an index outside 0..13
// Names
//   controls_key_id (code)           the settings file's name of a key: "Mouse Left" ..
//                                    "Mouse Forward", else SDL's scancode name ("" for none)
//   controls_key_from_id (text)      a key code, or -1 for a text that names no key (SDL's
//                                    names, "Mouse Left".. in any case, and the aliases)
//   controls_button_id (code)        SDL's name of a controller button, or "lefttrigger" /
//                                    "righttrigger"; "" for a code that names none
//   controls_button_from_id (text)   a controller code, or -1
//   controls_key_label (code)        a short upper-case label for menus, in a buffer of 32
//                                    characters that the next call reuses
// Sticks
//   controls_stick (x, y, dead zone, bytes)   SDL axes (-32768..32767) to two stick bytes; the
//                                    dead zone in percent, 0 or less for the game's own reading
//   controls_check_sticks () -> 1 / 0   the stick mapping's self-check; 0 after logging the
//                                    first thing that failed (--check-sticks)
//
// No call needs SDL to be started. Game thread only (the label's buffer is shared).
#pragma once
#include <cstdint>

constexpr int32_t ControlCount = 14;
constexpr int32_t ControlMouseFirst = 4097; // mouse button 1; buttons 1..5 are 4097..4101
constexpr int32_t ControlLeftTrigger = 100;
constexpr int32_t ControlRightTrigger = 101;

const char *control_name(int32_t index);
const char *control_file_id(int32_t index);
uint16_t control_bit(int32_t index);
int32_t control_from_file_id(const char *text);
void controls_default_keys(int32_t *binds);
void controls_default_buttons(int32_t *binds);
void controls_bind(int32_t *binds, int32_t index, int32_t code);

const char *controls_key_id(int32_t code);
int32_t controls_key_from_id(const char *text);
const char *controls_button_id(int32_t code);
int32_t controls_button_from_id(const char *text);
const char *controls_key_label(int32_t code);

void controls_stick(int32_t x, int32_t y, int32_t dead_zone, uint8_t bytes[2]);
int32_t controls_check_sticks();

// The game's 14 buttons and what binds them: their file names, key names read
// as codes, and binding with a swap.
//
//   control_file_id (index)          "cross" .. "right", the suffix of the settings file's
//                                    key_ and pad_ lines; "" for an index above 13
//   controls_key_from_id (text)      a key code: an SDL scancode, or 4097..4101 for mouse
//                                    buttons 1..5 ("Mouse Left" .. "Mouse Forward", any case);
//                                    -1 for a name that names no key
//   controls_bind (binds, index, code)   binds button index to code; a button that had the code
//                                    takes index's old code (a swap), so no code is bound
//                                    twice; nothing for an index outside 0..13
//   control_bit (index)              the button's console pad bit; 0 for an index above 13
//   controls_default_keys (binds), controls_default_buttons (binds)   the 14 default binds
//   controls_stick (x, y, dead zone, bytes[2])   one stick's SDL axes (-32768..32767) as two
//                                    console stick bytes (0x80 at rest)
//
// The other spellings of key names, the controller buttons, the labels and the sticks come
// with the controls module (until then a stick reads as the game's own reading, whatever the
// dead zone). Game thread only.
#pragma once
#include <cstdint>

constexpr int32_t ControlCount = 14;

const char *control_file_id(int32_t index);
int32_t controls_key_from_id(const char *text);
void controls_bind(int32_t *binds, int32_t index, int32_t code);
int32_t control_bit(int32_t index);
void controls_default_keys(int32_t *binds);
void controls_default_buttons(int32_t *binds);
void controls_stick(int32_t x, int32_t y, int32_t dead_zone, uint8_t bytes[2]);

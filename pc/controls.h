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
//
// The other spellings of key names, the controller buttons, the labels and the sticks come
// with the controls module. Game thread only.
#pragma once
#include <cstdint>

constexpr int32_t ControlCount = 14;

const char *control_file_id(int32_t index);
int32_t controls_key_from_id(const char *text);
void controls_bind(int32_t *binds, int32_t index, int32_t code);

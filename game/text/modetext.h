// The mode text files: one archive file per arena mode with its pause and
// round-end screens.
//
//   mode_text_room (entry) -> 16384 when the entry is one of the mode text files (the
//                             largest a replacement of it may be), else 0
#pragma once
#include <cstdint>

constexpr int32_t ModeTextRoom = 16384;

int32_t mode_text_room(int32_t entry);

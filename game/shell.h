// The shell: the game's module loop and its frame step.
//
// Only the frame counter exists so far; the module loop itself comes with the
// shell proper.
#pragma once
#include <cstdint>

// Displayed frames, incremented once per flip. Its parity decides which
// heap blocks the drawing of the current frame may still be using.
extern int32_t FrameCount;

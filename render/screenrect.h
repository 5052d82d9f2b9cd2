// The screen mode the game drew its frame for: the drawing layer scales its text and its
// pictures from the area drawn first, and the wide view fits its copies to it. The shell sets
// it (ResetScreen, SetScreen in game/shell/shell.h); the drawing layer only reads it.
//
//   ScreenArea            one display area of a screen mode, in frame-buffer pixels
//   ScreenRecord          the area drawn first and the second of the double-buffered pair
//   ScreenRect            the current screen mode; null before one is set
//
// Game thread only.
#pragma once
#include <cstdint>

struct ScreenArea {
    int16_t x, y, width, height;
};

struct ScreenRecord {
    int16_t x, y, width, height;
    ScreenArea second;
};

extern ScreenRecord *ScreenRect; // null before a screen record is set

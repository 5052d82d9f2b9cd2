// The platform's pad input back to the program's start, for the pad and platform fixtures:
// no window and no host pads, no test-run stop, the clock at 0, and empty scripted presses,
// sticks and macro, with no bits from the bots or the mouse.
#pragma once
#include <climits>

#include "pc/host/platform.h"

inline void reset_platform_input()
{
    NoWindow = 1;
    HostPads = nullptr;
    StopAt = -1;
    Epoch = 0;
    Vblanks = 0;
    NumPresses = NumSticks = MacroSteps = MacroLength = 0;
    MacroFrom = 0;
    MacroUntil = INT_MAX;
    BotButtons = MouseButtons = 0;
}

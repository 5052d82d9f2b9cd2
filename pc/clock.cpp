// The vertical-blank clock (the per-blank host work comes with the host layer).
#include "pc/clock.h"

#include "game/shell.h"
#include "pc/platform.h"

void (*ClockTestHook)();

// Only the count moves yet: the pad and sound ticks and the real-time wait come with the host.
uint32_t platform_wait_vblanks(int32_t n)
{
    standin_trace("platform_wait_vblanks");
    int32_t blanks = n > 0 ? n : 1;
    for (int32_t i = 0; i < blanks; i++)
        Vblanks++;
    if (ClockTestHook)
        ClockTestHook();
    return (uint32_t)Vblanks;
}

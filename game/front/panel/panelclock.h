// The round clock at the top of the panel: packed-decimal minutes, seconds and video fields,
// counting up or down, the music speed-up at 0:20, the pings of the last five seconds, and
// the end of time that asks the mode's ChooseWinner hook for the round's result once the
// score counters have caught up.
//
//   Init_Clock (x, y, z)       the clock at x - 8, y - 8, z; time and flags 0; PanelCtrl |= 0x1
//   Set_Clock (time, flags)    time m:ss in packed decimal (-1 keeps it), flags (-1 keeps them);
//                              the running bit 0x400 is always added
//   Clock_Off ()               the clock hidden and stopped
//   Draw_Clock ()              one step (from the level's update, before the panel's)
//   CalcElapsedTime () -> the level's steps so far
//   Clock_Time, Clock_flags, Clock_last_ping, Clock_XYZ; the digits are PanelClock's
//
// Clock_flags: 0x2 colon kept hidden, 0x4 minutes not refreshed, 0x10 blinking colon, 0x20 up,
// 0x40 down, 0x80 pings, 0x100 ends at 0:00, 0x200 time up while scores count, 0x400 running,
// 0x8000 drawn. Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

enum : uint16_t {
    CLOCK_COLON_OFF = 0x2,
    CLOCK_KEEP_MINUTES = 0x4,
    CLOCK_BLINK = 0x10,
    CLOCK_UP = 0x20,
    CLOCK_DOWN = 0x40,
    CLOCK_PINGS = 0x80,
    CLOCK_ENDS = 0x100,
    CLOCK_TALLY = 0x200,
    CLOCK_RUNNING = 0x400,
    CLOCK_DRAWN = 0x8000,
};

extern uint32_t Clock_Time;
extern uint16_t Clock_flags;
extern uint16_t Clock_last_ping;
extern LongVector Clock_XYZ;
extern const int32_t Clock_offsets[5];

void Init_Clock(int32_t x, int32_t y, int32_t z);
void Set_Clock(int32_t time, int32_t flags);
void Clock_Off();
void Draw_Clock();
int32_t CalcElapsedTime();

// The round clock. Time is kept as the console kept it: packed decimal, one digit a nibble,
// minutes, seconds and the video fields within the second, two fields a game step.
#include "game/front/panel/panelclock.h"

#include "game/core/ovlsection.h"
#include "game/front/panel/panel.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "sound/music.h"
#include "sound/sound.h"

// Two digits a byte: minutes from bit 16, seconds from bit 8, fields in the low byte. 1:30 with no
// fields is 0x013000.
OVL_GAME uint32_t Clock_Time;
OVL_GAME uint16_t Clock_flags;
// The whole seconds last pinged. 99 stands for none, as the pinged values are 0 to 5.
OVL_GAME uint16_t Clock_last_ping = 99;
OVL_GAME LongVector Clock_XYZ;
// Colon, seconds' units, seconds' tens, minutes; the fifth is not used.
const int32_t Clock_offsets[5] = {-30, 25, -9, -55, -65};

constexpr uint16_t ClockColon = 0x3013, ClockDigit0 = 0x3009;

static int32_t bcd2(uint32_t v)
{
    return (int32_t)((v >> 4 & 0xF) * 10 + (v & 0xF));
}
static uint32_t to_bcd2(int32_t v)
{
    return (uint32_t)(v / 10 % 10) << 4 | (uint32_t)(v % 10);
}
// A nibble above 9 falls back to the digit 0, so the frame stays within the ten digit pictures.
static uint16_t digit_frame(uint32_t nibble)
{
    return (uint16_t)(ClockDigit0 + (nibble < 10 ? nibble : 0));
}

static void sync_drawn()
{
    PanelClock.x = (int16_t)Clock_XYZ.x;
    PanelClock.y = (int16_t)Clock_XYZ.y;
    PanelClock.flags = Clock_flags;
}

// Only the low minutes nibble is drawn, so 12 minutes shows as 2. With minutes 0, the old minutes
// digit stays as it was.
static void set_digits(uint32_t t, int32_t minutes)
{
    PanelDigit *d = PanelClock.digits;
    d[1] = {digit_frame(t >> 8 & 0xF), (int16_t)Clock_offsets[1], 0, 0x8000};
    d[2] = {digit_frame(t >> 12 & 0xF), (int16_t)Clock_offsets[2], 0, 0x8000};
    if (minutes)
        d[3] = {digit_frame(t >> 16 & 0xF), (int16_t)Clock_offsets[3], 0, 0x8000};
}

void Init_Clock(int32_t x, int32_t y, int32_t z)
{
    Clock_XYZ = {x - 8, y - 8, z};
    Clock_Time = 0;
    Clock_flags = 0;
    Clock_last_ping = 99;
    PanelCtrl |= PANEL_CLOCK;
    sync_drawn();
}

// Call it after Init_Clock, which zeroes the time and flags set here. A time of 0x130 becomes
// 0x13000, 1:30 with the fields at 0.
void Set_Clock(int32_t time, int32_t flags)
{
    if (time != -1)
        Clock_Time = (uint32_t)(time & 0xFFFF) << 8;
    if (flags != -1)
        Clock_flags = (uint16_t)flags;
    Clock_flags |= CLOCK_RUNNING;
    PanelClock.digits[0] = {ClockColon, (int16_t)Clock_offsets[0], 0, 0x8000};
    set_digits(Clock_Time, 1);
    sync_drawn();
}

void Clock_Off()
{
    // Time and flags keep their values; Draw_Clock returns early until Init_Clock sets the bit
    // again.
    PanelCtrl &= ~PANEL_CLOCK;
}

int32_t CalcElapsedTime()
{
    const int64_t n = (int64_t)GameInfoState.LevelFrames - 0;
    return n < 0 ? 0 : (int32_t)n;
}

static void choose_winner()
{
    const uint32_t finish = (GameInfoState.CheatFlags & 0x800) ? 0x201 : 1;
    if (HeroHooks.ChooseWinner)
        HeroHooks.ChooseWinner(-1, (int32_t)finish);
}

static void count(uint32_t f)
{
    int32_t rate = GameInfoState.FramesPerSecond == 50 ? 50 : 60;
    int32_t fields = bcd2(Clock_Time), sec = bcd2(Clock_Time >> 8), min = bcd2(Clock_Time >> 16);
    if (f & CLOCK_UP) {
        fields += 2;
        if (fields > rate)
            fields -= rate, sec++;
        if (sec >= 60)
            sec -= 60, min++;
        if (min >= 60)
            min -= 60;
    } else if (f & CLOCK_DOWN) {
        // Borrow before subtracting, so fields never go negative. At a rate of 60, 1:00 with
        // fields 0 becomes 0:59 with fields 58.
        if (fields < 2)
            fields += rate, sec--;
        fields -= 2;
        if (sec < 0)
            sec = 59, min--;
        if (min < 0)
            min = 59;
    } else {
        return;
    }
    Clock_Time = to_bcd2(min) << 16 | to_bcd2(sec) << 8 | to_bcd2(fields);
}

void Draw_Clock()
{
    // The level framework's tests see the order of a step through this.
    call_trace("Draw_Clock");
    const GameInfo &g = GameInfoState;
    // Returning here also stops the count, so the time stands still while an exit flag is set.
    if (!(PanelCtrl & PANEL_CLOCK) || (g.ExitFlags & (0x800 | 0x1000 | 0x8000)))
        return;
    const uint32_t t = Clock_Time;
    uint32_t f = Clock_flags;
    // Matches one step only: counting down by twos from an even field count lands on 0:20 with
    // fields 0 exactly.
    if (t == 0x2000 && (f & CLOCK_RUNNING))
        music_set_tempo(110, 240);
    int32_t time_up_done = 0;
    // Time is already up: each step waits for the score counters, which UpdateScoreIcons moves
    // every step while this flag is set.
    if (f & CLOCK_TALLY) {
        if (!StillTottingUpScore()) {
            choose_winner();
            Clock_flags = CLOCK_DRAWN;
            f = CLOCK_DRAWN;
            time_up_done = 1;
        } else {
            for (int32_t i = 0; i < 4; i++)
                Heroes[i].hold_timer = 100;
        }
    }
    // Fields are ignored, so the round ends on the first step that starts below 0:01.
    if (!time_up_done && !(t & 0xFFFF00) && (f & CLOCK_ENDS)) {
        PlaySfx(412, nullptr, nullptr, 4096, 7680, 0);
        Clock_Time = 0;
        if (!StillTottingUpScore()) {
            choose_winner();
            Clock_flags = CLOCK_DRAWN;
        } else {
            Clock_flags = CLOCK_DRAWN | CLOCK_TALLY;
        }
        // The new flags lack the down, ends and pings bits. With the old ones, count would borrow
        // from 0 to 59:59.
        f = Clock_flags;
    }
    // Either bit freezes only the time; pings, blinking and drawing go on.
    if (!(g.CheatFlags & 0x40) && !(g.PauseBits & 0x4000000))
        count(f);
    if (f & CLOCK_PINGS) {
        if (t >= 0x600) {
            // Forgetting the last ping lets a clock set back above 0:05 ping again on its next way
            // down.
            Clock_last_ping = 99;
        } else if ((t >> 8) != Clock_last_ping) {
            PlaySfx(411, nullptr, nullptr, 4096, 7680, 0);
            Clock_last_ping = (uint16_t)(t >> 8);
        }
    }
    if (f & CLOCK_BLINK) {
        PanelClock.digits[0].flags = 0;
        // Tests the time after the count, so the colon shows for the part of each second with
        // fields 0 to 19.
        if (!(f & CLOCK_COLON_OFF) && bcd2(Clock_Time) < 20)
            PanelClock.digits[0].flags = 0x8000;
    }
    // Draws the time from before this step's count.
    set_digits(t, !(f & CLOCK_KEEP_MINUTES));
    sync_drawn();
}

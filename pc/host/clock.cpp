// The vertical-blank clock, the pads' motors and the real-time pacing.
//
// The console's clock is a counter that moves only while the game waits on it:
// a frame flip asks for its blanks (normally two), and each blank runs the pad
// tick, the sound engine's tick and the host's blank. The host's blank ends in
// host_wait_vblank, the one place that reads real time: it sleeps in whole
// milliseconds and spins the last one or two on the performance counter, so
// that blanks and presents land within a fraction of a millisecond of their
// deadlines.
#include "pc/host/clock.h"

#include <SDL3/SDL.h>

#include "game/core/maths.h"
#include "game/shell/shell.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "render/gpu/gfx.h"
#include "sound/engine.h"

void (*ClockTestHook)();

int32_t VBlanks;
int32_t LastWait;

uint32_t platform_wait_vblanks(int32_t n)
{
    // Named in the game step's trace, so that the shell's tests see where in a frame the
    // wait falls.
    call_trace("platform_wait_vblanks");
    int32_t blanks = n > 0 ? n : 1;
    // The counters wrap as the console's 32-bit clock did, which the game reads unsigned: an
    // unpaced run passes 2^31 blanks in about half an hour, and must go on past it. So the
    // target "LastWait + blanks when beyond VBlanks" is taken as a wrapping distance.
    int32_t ahead = wrap_sub(wrap_add(LastWait, blanks), VBlanks);
    for (int32_t ticks = ahead > 0 ? ahead : 1; ticks > 0; ticks--) {
        VBlanks = wrap_add(VBlanks, 1);
        pad_vblank();
        snd_vblank();
        platform_vblank();
    }
    LastWait = VBlanks;
    if (ClockTestHook)
        ClockTestHook();
    return (uint32_t)VBlanks;
}

void clock_restart()
{
    VBlanks = 0;
    LastWait = 0;
}

// --- The pads' motors -------------------------------------------------------------------------

// The levels last set by the game for pads 0 to 3, and the blanks since they were last sent.
static struct {
    uint8_t small, big;
} Motors[4];
static int32_t RumbleWait;

// The host's rumble lasts 1000 ms; sending running motors again every 30 blanks (half a
// second) keeps them going for as long as the game keeps them on.
enum { RUMBLE_RESEND = 30 };

void pad_set_motors(int32_t pad, int32_t small, int32_t big)
{
    if (pad >= 0 && pad < 4) {
        Motors[pad].small = (uint8_t)small;
        Motors[pad].big = (uint8_t)big;
    }
    platform_rumble(pad, small, big);
}

void pad_vblank()
{
    if (++RumbleWait < RUMBLE_RESEND)
        return;
    RumbleWait = 0;
    for (int32_t pad = 0; pad < 4; pad++)
        if (Motors[pad].small || Motors[pad].big)
            platform_rumble(pad, Motors[pad].small, Motors[pad].big);
}

void pad_restart()
{
    for (int32_t pad = 0; pad < 4; pad++)
        if (Motors[pad].small || Motors[pad].big)
            platform_rumble(pad, 0, 0);
    for (auto &m : Motors)
        m = {0, 0};
    RumbleWait = 0;
}

// --- Real-time pacing -------------------------------------------------------------------------

static uint64_t sdl_counter()
{
    return SDL_GetPerformanceCounter();
}
static uint64_t sdl_frequency()
{
    return SDL_GetPerformanceFrequency();
}
static void sdl_delay(uint32_t ms)
{
    SDL_Delay(ms);
}
static const PaceClock SdlClock = {sdl_counter, sdl_frequency, sdl_delay};
const PaceClock *PaceSource = &SdlClock;

uint64_t NextVblank;
uint64_t LastPicture;

void pace_start()
{
    NextVblank = PaceSource->counter();
}

// Sleeps while 2 ms or more remain, one millisecond short, then spins on the counter.
static void wait_until(uint64_t time, uint64_t f)
{
    for (;;) {
        uint64_t now = PaceSource->counter();
        if (now >= time)
            return;
        uint64_t ms = f ? (time - now) * 1000 / f : 0;
        if (ms >= 2)
            PaceSource->delay_ms((uint32_t)(ms > 1000 ? 999 : ms - 1));
    }
}

// The length of one vblank in counter units: f / 59.94, truncated.
static uint64_t vblank_period(uint64_t f)
{
    return f * 100 / 5994;
}

// A step that took far longer than its blanks (a load, a breakpoint, a hidden window): go on
// from now rather than run many steps unpaced to catch up.
static void rebase_if_late(uint64_t t0, uint64_t period, uint64_t f)
{
    if (t0 > NextVblank + period + f / 4)
        NextVblank = t0;
}

void pace_vblank()
{
    uint64_t f = PaceSource->frequency();
    uint64_t period = vblank_period(f);
    rebase_if_late(PaceSource->counter(), period, f);
    wait_until(NextVblank + period, f);
    NextVblank += period;
}

void host_wait_vblank()
{
    uint64_t f = PaceSource->frequency();
    uint64_t t0 = PaceSource->counter();
    uint64_t period = vblank_period(f);
    int32_t fps = settings()->fps;
    int32_t presents = fps >= 61 ? fps / 60 : 1;
    rebase_if_late(t0, period, f);

    if (fps != 0) {
        for (int32_t i = 1; i <= presents; i++) {
            wait_until(NextVblank + (uint64_t)i * period / (uint64_t)presents, f);
            gfx_present();
        }
    } else {
        int32_t rate = gfx_unlimited_rate();
        uint64_t interval = f / (uint64_t)(rate > 0 ? rate : 500);
        if (interval == 0)
            interval = 1;
        uint64_t end = NextVblank + period;
        uint64_t next = LastPicture + interval;
        if (next < t0) {
            LastPicture = t0 - interval;
            next = t0;
        }
        while (next < end) {
            LastPicture = next;
            wait_until(next, f);
            gfx_present();
            uint64_t now = PaceSource->counter();
            next = LastPicture + interval;
            if (now > next) {
                LastPicture = now;
                next = now + interval;
            }
        }
        wait_until(end, f);
    }
    gfx_step_at(NextVblank + period);
    NextVblank += period;
}

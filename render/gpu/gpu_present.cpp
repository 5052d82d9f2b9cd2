// Pictures between game steps. At 30 pictures a second the end of a step draws its one
// picture; at 60 and 120 the host's vertical-blank wait calls gfx_present two or four times a
// step and each draws the shown step a further part of the way from the previous step's
// positions (t = 0.5, 1 or 0.25 .. 1); unlimited, t follows the clock. A display slower than the
// rate asked for drops pictures rather than queueing them.
#include <cmath>
#include <cstdio>

#include "platform/platform_base.h"
#include "platform/platform_host.h"
#include "render/gpu/gpu_local.h"

namespace gpu {

// Decides at each host call whether a picture is drawn and how far between two steps it lies.
// set_picture_rate chooses the path: at a fixed rate gfx_present counts calls in StepsDone and
// makes t from the count, while the unlimited path makes t from the clock, FrameStart and
// FrameLength. Both end in draw_shown. The clock comes from the host's counter, and the times kept
// here are in its ticks.
Scissor ShownClips[MaxScissors];
int32_t ShownClear;
int32_t Stepping, Unlimited, PictureRate = 30, StepsPerFrame = 1, StepsDone, BaseStale;
uint64_t StepAt, FrameStart, FrameLength, IdealStart, IdealPrev, ShownAt, ShownGap;
float PicturesFree;
int32_t PretendCap;
uint64_t PretendSlot;
int32_t PaceLog;
int32_t DrawnSince;
const char *ShotPath;
int32_t AcquireFailed;
int32_t Unpaced;
int32_t LastDraws;

namespace {

double PaceLastShown, PaceLastGame, PaceErr, PaceReal, PaceBehind;
uint64_t PaceHolds, PaceCount;
bool PaceStarted;

// 0 means unknown: gfx_present then drops no pictures, and gfx_unlimited_rate falls back to 500.
float display_rate()
{
    if (!Window)
        return 0.0f;
    const SDL_DisplayMode *mode = SDL_GetCurrentDisplayMode(SDL_GetDisplayForWindow(Window));
    return mode && mode->refresh_rate > 0.0f ? mode->refresh_rate : 0.0f;
}

// Sleeps for all but about the last millisecond, then polls the counter, since SDL_Delay may sleep
// too long. With 5 ms left it asks for 4.
void wait_until(uint64_t time)
{
    uint64_t f = counter_frequency();
    for (;;) {
        uint64_t now = counter_now();
        if (now >= time)
            return;
        uint64_t ms = (time - now) * 1000 / f;
        if (ms >= 2)
            SDL_Delay((Uint32)(ms - 1));
    }
}

// Compares how far the game's time moved between two pictures with how far real time did. The
// first picture only sets the starting point, and the printed averages run over all pictures since
// then, not just the last 600.
void pace_note(float t, uint64_t now)
{
    if (!PaceLog || !IdealPrev || !IdealStart)
        return;
    double f = (double)counter_frequency();
    double game = ((double)IdealPrev + ((double)IdealStart - (double)IdealPrev) * t) / f;
    double real = (double)now / f;
    if (PaceStarted) {
        PaceErr += std::fabs((game - PaceLastGame) - (real - PaceLastShown));
        PaceReal += real - PaceLastShown;
        PaceHolds += game <= PaceLastGame ? 1 : 0;
        PaceBehind += real - game;
        PaceCount++;
        if (PaceCount % 600 == 0) {
            std::printf("pace: %llu pictures, %.1f a second, the game's time off the real time's by %.2f ms a "
                        "picture, %llu held, %.1f ms behind the game\n",
                        (unsigned long long)PaceCount, PaceReal > 0 ? (double)PaceCount / PaceReal : 0.0,
                        PaceErr * 1000.0 / (double)PaceCount, (unsigned long long)PaceHolds,
                        PaceBehind * 1000.0 / (double)PaceCount);
            std::fflush(stdout);
        }
    }
    PaceStarted = true;
    PaceLastShown = real;
    PaceLastGame = game;
}

void present_unlimited()
{
    uint64_t f = counter_frequency();
    uint64_t now = counter_now();
    // The test keeps a slot at least one tick long. A late picture starts its slots afresh from
    // now, so missed ones aren't made up in a burst.
    if (PretendCap > 0 && f / (uint64_t)PretendCap >= 1) {
        uint64_t slot = PretendSlot + f / (uint64_t)PretendCap;
        PretendSlot = slot > now ? slot : now;
        wait_until(PretendSlot);
        now = counter_now();
    }
    uint64_t seen = now;
    // Without vsync, t aims at the moment this picture is expected, one average gap after the
    // last, less half a gap. With a 4 ms gap and the last picture 1 ms ago, seen is now + 3 - 2,
    // so 1 ms ahead.
    if (!VsyncOn) {
        if (ShownAt && ShownAt + ShownGap > now)
            seen = ShownAt + ShownGap;
        seen -= ShownGap / 2;
    }
    // Subtracted as doubles because seen can lie before FrameStart, where unsigned ticks would
    // wrap; the clamp then gives 0.
    double t = FrameLength ? ((double)seen - (double)FrameStart) / (double)FrameLength : 1.0;
    t = t > 0.0 ? (t < 1.0 ? t : 1.0) : 0.0;
    draw_shown((float)t);
    uint64_t gap = ShownAt && now > ShownAt ? now - ShownAt : 0;
    // A stall counts as 50 ms at most, and each new gap weighs one eighth: 16 ms after an average
    // of 8 gives 9.
    if (gap > f / 20)
        gap = f / 20;
    ShownGap = (gap + 7 * ShownGap) / 8;
    ShownAt = now;
    pace_note((float)t, now);
}

} // namespace

uint64_t counter_now()
{
    return HostCalls.pace_counter();
}

uint64_t counter_frequency()
{
    uint64_t f = HostCalls.pace_frequency();
    // Never 0, because the callers divide by it.
    return f ? f : 1;
}

void set_picture_rate(int32_t rate)
{
    PictureRate = rate == 0 || rate == 60 || rate == 120 ? rate : rate > 30 ? rate : 30;
    Unlimited = PictureRate == 0;
    Stepping = Unlimited || PictureRate > 30;
    // Calls per step, at least 1: a rate of 60 gives 2, 120 gives 4, and 0 (unlimited) gives 1.
    StepsPerFrame = PictureRate * 2 / 60 > 1 ? PictureRate * 2 / 60 : 1;
    StepsDone = 0;
    PicturesFree = 0.0f;
}

} // namespace gpu

using namespace gpu;

void gfx_present()
{
    host_trace("gfx_present");
    if (!Device || !Stepping)
        return; // at 30 pictures a second the end of the step draws
    // Counted before a picture can be dropped, so the next one drawn still has the right t.
    StepsDone++;
    float rate = display_rate();
    // The 2% slack keeps a 59.94 Hz display from counting as slower than 60. At 120 on a 60 Hz
    // display each call adds 0.5, so every second call draws, at t = 0.5 and 1.
    if (!Unlimited && VsyncOn && !Unpaced && rate > 0.0f && rate * 1.02f < (float)PictureRate) {
        PicturesFree += rate / (float)PictureRate;
        if (PicturesFree < 1.0f)
            return;
        PicturesFree -= 1.0f;
    }
    if (Unlimited) {
        present_unlimited();
        return;
    }
    float t = StepsDone < StepsPerFrame ? (float)StepsDone / (float)StepsPerFrame : 1.0f;
    draw_shown(t);
}

void gfx_step_at(uint64_t deadline)
{
    StepAt = deadline;
}

int32_t gfx_unlimited_rate()
{
    float rate = Device && VsyncOn ? display_rate() : 0.0f;
    int32_t whole = (int32_t)std::lround(rate);
    return whole > 0 ? whole : 500;
}

void gfx_pretend_cap(int32_t n)
{
    PretendCap = n > 0 ? n : 0;
}

void gfx_pace_log()
{
    PaceLog = 1;
}

void gfx_unpaced(int32_t on, int32_t shown)
{
    Unpaced = !on ? 0 : shown ? UnpacedShown : UnpacedDrawn;
}

int32_t gfx_picture_draws()
{
    return LastDraws;
}

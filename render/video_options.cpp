// The video options: labels and help lines, their steps over the settings record, and their
// values as the menus show them. The window sizes offered are the rows that fit the display;
// past the largest (or below the smallest) the window is maximised.
#include "render/video_options.h"

#include <cstdio>

#include "platform/platform_host.h"
#include "platform/settings_apply.h"
#include "platform/settings.h"

// Steps and prints ten settings by index. The Options table and the switches in video_step and
// video_value share one index order, so an option has to sit at the same place in all three. The
// step functions touch only the record they are given and take the display test as a pointer, so
// they run without a display. video_option_change puts them to work on the shared record, then
// applies and saves it, while video_option_value only reads it.
const VideoSize WindowSizes[9] = {{640, 480},   {960, 720},   {1280, 720},  {1280, 960}, {1600, 1200},
                                  {1920, 1080}, {1920, 1440}, {2560, 1440}, {3840, 2160}};
// Row 0 is no real size: a width of 0 is what video_value prints as MATCH WINDOW.
const VideoSize RenderSizes[6] = {{0, 0}, {640, 480}, {1280, 960}, {1920, 1440}, {2560, 1920}, {3840, 2880}};

namespace {

struct VideoOption {
    const char *label, *help;
};

const VideoOption Options[VideoOptionCount] = {
    {"DISPLAY", "PLAY IN A WINDOW OR FULLSCREEN"},
    {"WINDOW SIZE", "THE SIZE OF THE WINDOW ON YOUR SCREEN"},
    {"RESOLUTION", "THE SIZE THE GAME DRAWS AT"},
    {"FRAME RATE", "30 IS THE ORIGINAL, HIGHER IS SMOOTHER"},
    {"VSYNC", "MATCH YOUR SCREEN, TO STOP TEARING"},
    {"ANTIALIAS", "SMOOTHS THE EDGES OF THINGS, HIGHER IS SLOWER"},
    {"TEXTURES", "SHARP IS THE ORIGINAL, SMOOTH BLENDS PIXELS"},
    {"WIDESCREEN", "A WIDE WINDOW SHOWS MORE OF THE WORLD"},
    {"UPSCALE", "ROUNDS OFF TEXTURES AND ICONS, ON YOUR PC"},
    {"ICONS", "CRISP SHARPENS THE HERO AND BOSS ICONS"},
};

void toggle(int32_t &v)
{
    v = !v;
}

// 0 means unlimited and sits above 120, so stepping right goes 30, 60, 120, 0, 30. A rate outside
// the cycle returns to 30 in either direction.
int32_t step_rate(int32_t fps, bool right)
{
    switch (fps) {
    case 30: return right ? 60 : 0;
    case 60: return right ? 120 : 30;
    case 120: return right ? 0 : 60;
    case 0: return right ? 30 : 120;
    default: return 30;
    }
}

// Doubling up to top then back to 1, or halving down to 1 then back to top.
int32_t step_power(int32_t v, bool right, int32_t top)
{
    // With top 8, right gives 1, 2, 4, 8, 1. Testing with >= also brings a stored value above top
    // back to 1.
    if (right)
        return v >= top ? 1 : v * 2;
    return v <= 1 ? top : v / 2;
}

} // namespace

void video_window_step(Settings *s, int32_t direction, int32_t (*fits)(int32_t w, int32_t h))
{
    const bool right = direction >= 1;
    // Widened before multiplying, as the product of two 32-bit sides can overflow.
    const int64_t area = (int64_t)s->window_w * s->window_h;
    int32_t chosen = -1;
    for (int32_t i = 0; i < 9; i++) {
        const int64_t a = (int64_t)WindowSizes[i].w * WindowSizes[i].h;
        // A null fits accepts every row.
        if (fits && !fits(WindowSizes[i].w, WindowSizes[i].h))
            continue;
        // Maximised counts as larger than every row stepping left, smaller stepping right.
        const bool beyond = s->maximized ? true : right ? a > area : a < area;
        if (!beyond)
            continue;
        // Keeps the candidate nearest in area, so a size outside the table still steps sensibly:
        // 1000 by 700 is 700000, which goes right to 1280 by 720 (921600) and left to 960 by 720
        // (691200). From maximised every fitting row is a candidate, so right lands on the
        // smallest and left on the largest.
        if (chosen < 0)
            chosen = i;
        else if (right ? a < (int64_t)WindowSizes[chosen].w * WindowSizes[chosen].h
                       : a > (int64_t)WindowSizes[chosen].w * WindowSizes[chosen].h)
            chosen = i;
    }
    if (chosen >= 0) {
        s->window_w = WindowSizes[chosen].w;
        s->window_h = WindowSizes[chosen].h;
        s->maximized = 0;
    } else if (s->maximized) {
        s->window_w = 640; // not even the smallest row fits
        s->window_h = 480;
        s->maximized = 0;
    } else {
        // Nothing fits further that way. The stored width and height stay as they were.
        s->maximized = 1;
    }
}

void video_step(Settings *s, int32_t index, int32_t direction, int32_t (*fits)(int32_t w, int32_t h))
{
    const bool right = direction >= 1;
    switch (index) {
    case 0: toggle(s->fullscreen); break;
    case 1: video_window_step(s, direction, fits); break;
    case 2: {
        // A size not in the table starts from row 0, like MATCH WINDOW.
        int32_t at = 0;
        for (int32_t i = 1; i < 6; i++)
            if (s->render_w == RenderSizes[i].w && s->render_h == RenderSizes[i].h)
                at = i;
        // Adding 6 keeps the remainder from going negative: left from row 0 is (0 - 1 + 6) % 6 =
        // 5, the largest size.
        at = (at + (right ? 1 : -1) + 6) % 6;
        s->render_w = RenderSizes[at].w;
        s->render_h = RenderSizes[at].h;
        break;
    }
    case 3: s->fps = step_rate(s->fps, right); break;
    case 4: toggle(s->vsync); break;
    case 5: s->antialias = step_power(s->antialias, right, 8); break;
    case 6: toggle(s->smooth); break;
    case 7: toggle(s->widescreen); break;
    case 8: s->upscale = step_power(s->upscale, right, 4); break;
    case 9: toggle(s->icons); break;
    default: break;
    }
}

void video_value(const Settings *s, int32_t index, char *buffer, int32_t size)
{
    // A bad index leaves the buffer untouched, so the caller's old text stays in it.
    if (!buffer || size <= 0 || index < 0 || index >= VideoOptionCount)
        return;
    const size_t n = (size_t)size;
    auto on_off = [&](int32_t v) { snprintf(buffer, n, "%s", v ? "ON" : "OFF"); };
    switch (index) {
    case 0: snprintf(buffer, n, "%s", s->fullscreen ? "FULLSCREEN" : "WINDOW"); break;
    case 1:
        if (s->maximized)
            snprintf(buffer, n, "MAXIMISED");
        else
            snprintf(buffer, n, "%d X %d", s->window_w, s->window_h);
        break;
    case 2:
        if (s->render_w == 0)
            snprintf(buffer, n, "MATCH WINDOW");
        else
            snprintf(buffer, n, "%d X %d", s->render_w, s->render_h);
        break;
    case 3:
        if (s->fps == 0)
            snprintf(buffer, n, "UNLIMITED");
        else
            snprintf(buffer, n, "%d", s->fps);
        break;
    case 4: on_off(s->vsync); break;
    case 5:
        // One sample is the off state, which is why step_power bottoms out at 1 and not 0.
        if (s->antialias == 1)
            snprintf(buffer, n, "OFF");
        else
            snprintf(buffer, n, "%dX", s->antialias);
        break;
    case 6: snprintf(buffer, n, "%s", s->smooth ? "SMOOTH" : "SHARP"); break;
    case 7: on_off(s->widescreen); break;
    case 8:
        if (s->upscale == 1)
            snprintf(buffer, n, "OFF");
        else
            snprintf(buffer, n, "%dX", s->upscale);
        break;
    case 9: snprintf(buffer, n, "%s", s->icons ? "CRISP" : "ORIGINAL"); break;
    }
}

int32_t video_option_count()
{
    return VideoOptionCount;
}

const char *video_option_label(int32_t index)
{
    return index >= 0 && index < VideoOptionCount ? Options[index].label : "";
}

const char *video_option_help(int32_t index)
{
    return index >= 0 && index < VideoOptionCount ? Options[index].help : "";
}

void video_option_change(int32_t index, int32_t direction)
{
    // Stops an index without an option from causing a needless apply and file write.
    if (index < 0 || index >= VideoOptionCount)
        return;
    // The step comes first because the two calls after it take no arguments and can find the
    // change only in the shared record.
    video_step(settings(), index, direction, HostCalls.window_fits);
    settings_apply();
    settings_save();
}

void video_option_value(int32_t index, char *buffer, int32_t size)
{
    video_value(settings(), index, buffer, size);
}

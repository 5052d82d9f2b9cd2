// The window: created once from the settings, fitted to its display, centred or
// tiled, and kept across restarts until the program ends.
//
// Placing follows the settings and writes back what it had to change: a size
// that doesn't fit the display's usable area is scaled down (keeping its shape)
// and the window is then maximised instead. Tiles (--tile) put several windows
// side by side for tests, each 32 units below its cell's top to leave room for
// a title bar. SDL's own log lines go to the log as "sdl: " lines.
#include <SDL3/SDL.h>
#define SDL_MAIN_NOIMPL // only SDL_SetMainReady: the program has its own main
#include <SDL3/SDL_main.h>

#include <cstdio>
#include <cstring>

#include "pc/host/clock.h"
#include "platform/crashlog.h"
#include "pc/host/host_local.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "render/gpu/gfx.h"

SDL_Window *Window;
uint8_t Fullscreen;

int32_t host_tiled()
{
    return settings()->tile_count > 0;
}

int32_t host_test_run()
{
    return settings()->test_run;
}

// --- Geometry ---------------------------------------------------------------------------------

int32_t window_fit(const HostRect &area, int32_t border, int32_t *w, int32_t *h)
{
    int32_t room = area.h - border;
    if (area.w <= 0 || area.h <= 0 || *w <= 0 || *h <= 0 || room <= 0)
        return 0;
    if (*w <= area.w && *h <= room)
        return 0;
    float by_w = (float)area.w / (float)*w, by_h = (float)room / (float)*h;
    float scale = by_w < by_h ? by_w : by_h;
    // A very thin window would truncate to nothing: a window is at least a pixel each way.
    *w = (int32_t)((float)*w * scale);
    *h = (int32_t)((float)*h * scale);
    *w = *w > 1 ? *w : 1;
    *h = *h > 1 ? *h : 1;
    return 1;
}

int32_t window_fits(const HostRect &area, int32_t border, int32_t w, int32_t h)
{
    if (area.w <= 0 || area.h <= 0)
        return 1; // nothing known of the display: every size is offered
    return w <= area.w && h <= area.h - border;
}

HostRect window_tile(const HostRect &area, int32_t index, int32_t count)
{
    // The count comes from the command line: counted in 64 bits, so that a huge one can't wrap
    // the square around and loop for ever, and each tile keeps at least a pixel.
    int64_t g = 1;
    while (g * g < count)
        g++;
    int64_t rows = count > 0 ? ((int64_t)count + g - 1) / g : 1;
    int32_t cw = (int32_t)(area.w / g), ch = (int32_t)(area.h / rows);
    if (index < 0)
        index = 0;
    int32_t column = (int32_t)(index % g), row = (int32_t)(index / g);
    return {area.x + column * cw, area.y + row * ch + 32, cw > 1 ? cw : 1, ch - 32 > 1 ? ch - 32 : 1};
}

void window_centred(const HostRect &area, int32_t border, int32_t w, int32_t h, int32_t *x, int32_t *y)
{
    int32_t dx = (area.w - w) / 2, dy = (area.h - (h + border)) / 2;
    *x = area.x + (dx > 0 ? dx : 0);
    *y = area.y + border + (dy > 0 ? dy : 0);
}

// --- The window -------------------------------------------------------------------------------

static void SDLCALL log_line(void *, int, SDL_LogPriority, const char *message)
{
    std::printf("sdl: %s\n", message);
}

// Wayland's library complains on standard error when it finds no compositor to talk to. With
// none of WAYLAND_DISPLAY, WAYLAND_SOCKET and XDG_RUNTIME_DIR set none can be reached, so SDL
// is asked to try its other display drivers only (an SDL_VIDEO_DRIVER of the user's still wins).
static void skip_unreachable_wayland()
{
    if (SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("WAYLAND_SOCKET") || SDL_getenv("XDG_RUNTIME_DIR"))
        return;
    char list[256] = "";
    bool wayland = false;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
        const char *d = SDL_GetVideoDriver(i);
        if (!d)
            continue;
        if (std::strcmp(d, "wayland") == 0) {
            wayland = true;
            continue;
        }
        // Drivers that only run when named: naming them here would make them run.
        if (std::strcmp(d, "offscreen") == 0 || std::strcmp(d, "dummy") == 0 || std::strcmp(d, "evdev") == 0)
            continue;
        size_t at = std::strlen(list);
        std::snprintf(list + at, sizeof list - at, "%s%s", at ? "," : "", d);
    }
    if (wayland && list[0])
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, list);
}

SDL_Window *host_window()
{
    if (Window)
        return Window;
    // A run without window (--no-window, or one whose window or renderer couldn't start)
    // stays without one: the message boxes, the folder dialog and the touch buttons that ask
    // for the window then get none rather than a new one.
    static bool failed;
    if (failed || NoWindow)
        return nullptr;
    SDL_SetLogOutputFunction(log_line, nullptr);
    SDL_SetMainReady();
    skip_unreachable_wayland();
    SDL_SetHint("SDL_ORIENTATIONS", "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown");
    // The audio device is started on its own when sound is wanted (host_audio.cpp), so a
    // machine without sound still gets its window. A machine without a display can't open the
    // window: start-up then goes on without one, as for any window that can't be opened.
    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) {
        SDL_Log("SDL_Init: %s", SDL_GetError());
        failed = true;
        return nullptr;
    }
    const Settings *s = settings();
    SDL_WindowFlags flags = SDL_WINDOW_RESIZABLE | (s->fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    Window = SDL_CreateWindow("Zibbo Plom", s->window_w, s->window_h, flags);
    if (!Window)
        SDL_Log("SDL_CreateWindow: %s", SDL_GetError());
    return Window;
}

uint32_t window_display()
{
    if (host_test_run()) {
        // Test windows keep off the player's main screen when there is another.
        SDL_DisplayID primary = SDL_GetPrimaryDisplay();
        int count = 0;
        SDL_DisplayID *displays = SDL_GetDisplays(&count);
        SDL_DisplayID other = 0;
        for (int i = 0; displays && i < count && !other; i++)
            if (displays[i] != primary)
                other = displays[i];
        SDL_free(displays);
        if (other)
            return other;
    }
    SDL_DisplayID d = Window ? SDL_GetDisplayForWindow(Window) : 0;
    return d ? d : SDL_GetPrimaryDisplay();
}

static HostRect usable_area()
{
    SDL_Rect r{};
    if (!SDL_GetDisplayUsableBounds(window_display(), &r))
        return {0, 0, 0, 0};
    return {r.x, r.y, r.w, r.h};
}

static int32_t top_border()
{
    int top = 0;
    if (!Window || !SDL_GetWindowBordersSize(Window, &top, nullptr, nullptr, nullptr))
        return 0;
    return top;
}

int32_t settings_window_fits(int32_t w, int32_t h)
{
    if (!Window)
        return 1;
    return window_fits(usable_area(), top_border(), w, h);
}

void centre_window()
{
    HostRect area = usable_area();
    if (!Window || area.w <= 0 || area.h <= 0)
        return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(Window, &w, &h);
    window_centred(area, top_border(), w, h, &x, &y);
    SDL_SetWindowPosition(Window, x, y);
}

void place_window()
{
    if (!Window)
        return;
    Settings *s = settings();
    bool was_full = Fullscreen;
    Fullscreen = s->fullscreen != 0;
    SDL_SetWindowFullscreen(Window, Fullscreen);
    SDL_SyncWindow(Window);
    const bool tiled = host_tiled();
    if (!tiled) {
        HostRect area = usable_area();
        if (window_fit(area, top_border(), &s->window_w, &s->window_h))
            s->maximized = 1;
    }
    auto maximised = [] { return (SDL_GetWindowFlags(Window) & SDL_WINDOW_MAXIMIZED) != 0; };
    if (maximised() && !Fullscreen && !s->maximized) {
        SDL_RestoreWindow(Window);
        SDL_SyncWindow(Window);
    }
    if (!Fullscreen && !maximised()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(Window, &w, &h);
        if (was_full || w != s->window_w || h != s->window_h) {
            SDL_SetWindowSize(Window, s->window_w, s->window_h);
            SDL_SyncWindow(Window);
            if (!tiled)
                centre_window();
        }
        if (s->maximized && !tiled)
            SDL_MaximizeWindow(Window);
    }
    if (tiled) {
        HostRect area = usable_area();
        if (area.w > 0 && area.h > 0) {
            HostRect t = window_tile(area, s->tile_index, s->tile_count);
            SDL_SetWindowSize(Window, t.w, t.h);
            SDL_SetWindowPosition(Window, t.x, t.y);
        }
    }
    SDL_SyncWindow(Window);
}

static VideoSettings video_settings()
{
    const Settings *s = settings();
    return {s->render_w, s->render_h, s->vsync, s->fps, s->antialias, s->smooth, s->widescreen, s->upscale, s->icons};
}

// Called by the event poll when settings_apply asked for it.
void host_apply_video()
{
    place_window();
    VideoSettings v = video_settings();
    gfx_configure(&v);
}

int32_t host_init()
{
    if (!host_window())
        return 0;
    place_window();
    if (!Fullscreen && !host_tiled() && !(SDL_GetWindowFlags(Window) & SDL_WINDOW_MAXIMIZED))
        centre_window();
    VideoSettings v = video_settings();
    if (!gfx_init(Window, &v)) {
        host_quit(); // no window is left behind for a run without one
        return 0;
    }
    HostPads = &SdlPads;
    for (int32_t pad = 0; pad < NumPretend; pad++)
        pretend_plug(pad);
    int count = 0;
    SDL_JoystickID *ids = SDL_GetGamepads(&count);
    for (int i = 0; ids && i < count; i++)
        plug(ids[i]);
    SDL_free(ids);
    if (host_controllers() == 0)
        std::printf("controller: none plugged in\n");
    const Settings *s = settings();
    if ((!s->test_run || s->test_sound) && !s->no_sound)
        audio_open();
    pace_start();
    return 1;
}

void host_set_icon(const uint8_t *pixels, int32_t w, int32_t h)
{
    if (!Window || !pixels || w <= 0 || h <= 0)
        return;
    SDL_Surface *picture = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_ABGR8888);
    if (!picture)
        return;
    for (int32_t row = 0; row < h; row++)
        std::memcpy((uint8_t *)picture->pixels + (size_t)row * (size_t)picture->pitch, pixels + (size_t)row * (size_t)w * 4,
                    (size_t)w * 4);
    float scale = SDL_GetDisplayContentScale(window_display());
    int32_t width = (int32_t)(32.0f * (scale > 0 ? scale : 1.0f) + 0.5f);
    if (width < w)
        width = w;
    SDL_Surface *scaled = SDL_ScaleSurface(picture, width, (int)((int64_t)h * width / w), SDL_SCALEMODE_NEAREST);
    SDL_SetWindowIcon(Window, scaled ? scaled : picture);
    SDL_DestroySurface(scaled);
    SDL_DestroySurface(picture);
}

// --- About this machine -----------------------------------------------------------------------

// Appends to the buffer, stopping when it is full.
static void append(char *buffer, int32_t size, const char *text)
{
    size_t at = std::strlen(buffer);
    if (at + 1 < (size_t)size)
        std::snprintf(buffer + at, (size_t)size - at, "%s", text);
}

void host_about(char *buffer, int32_t size)
{
    if (!buffer || size <= 0)
        return;
    static const char *const Devices[4] = {"keyboard", "mouse", "controller", "touch buttons"};
    const char *device = P1Device >= 0 && P1Device < 4 ? Devices[P1Device]
                         : Slots[0].gamepad           ? "controller"
                                                      : "keyboard";
    std::snprintf(buffer, (size_t)size, "%s; player 1 on the %s; controllers by player:", crashlog_system_name(),
                  device);
    bool any = false;
    for (int32_t i = 0; i < 4; i++) {
        if (!Slots[i].gamepad)
            continue;
        const char *name = SDL_GetGamepadName(Slots[i].gamepad);
        const char *kind = SDL_GetGamepadStringForType(SDL_GetGamepadType(Slots[i].gamepad));
        char entry[320];
        std::snprintf(entry, sizeof entry, "%s %d %s (%s)", any ? "," : "", i + 1, name && name[0] ? name : "?",
                      kind && kind[0] ? kind : "unknown kind");
        append(buffer, size, entry);
        any = true;
    }
    if (!any)
        append(buffer, size, " none");
}

// --- The end ----------------------------------------------------------------------------------

void host_quit()
{
    host_trace("host_quit");
    if (host_test_run() && QueueVblanks > 0) {
        int32_t ms = (int32_t)((double)QueueWaited / QueueVblanks * 1000.0 / 44100.0);
        std::printf("sound queue: %d vblanks, %d ms waiting on average, found empty %d times and too full %d\n",
                    QueueVblanks, ms, QueueEmpty, QueueFull);
    }
    audio_close();
    controllers_close_all();
    pretend_close_all();
    HostPads = nullptr;
    gfx_quit(); // the renderer goes before its window
    if (Window)
        SDL_DestroyWindow(Window);
    Window = nullptr;
    Fullscreen = 0;
    ApplyPending = 0;
    host_input_reset();
    std::fflush(stdout);
    SDL_Quit();
    SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
}

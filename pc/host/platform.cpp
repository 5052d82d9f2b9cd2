// The program's platform calls: the host's vertical blank, restart, the program's end, online
// play's hand-over and the game's pads online. The plain half is platform_counts.cpp,
// platform_files.cpp and platform_pads.cpp.
//
// A restart throws the whole game away and starts it again inside the same
// process: everything the game made lives in its arena and its overlay
// sections, which are put back as the program file has them, and the game's
// machine start-up runs again from the restart point. The PC layer's own state
// (window, audio stream, settings, the scripted tables, the watchdog) stays,
// and Epoch counts the restarts so that scripted input can address each run.
#include "pc/host/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/maths.h"
#include "game/shell/shell.h"
#include "net/net.h"
#include "pc/host/clock.h"
#include "platform/data/mods.h"
#include "pc/host/host.h"
#include "pc/overlays.h"
#include "pc/savestate.h"
#include "pc/options/scriptinput.h"
#include "platform/settings.h"
#include "render/layer/draw.h"
#include "render/gpu/gfx.h"
#include "sound/engine.h"

// --- One vertical blank -----------------------------------------------------------------------

// Turbo, or a machine behind the others online, skips only the real-time wait: the game
// catches up, and a test run still ends at its key.
static bool waits_in_real_time()
{
    return !(Turbo && Epoch >= TurboFrom) && !net_behind();
}

void platform_vblank()
{
    // The count wraps past 2^31 as the console clock's does.
    platform_set_count(Vblanks, wrap_add(Vblanks, 1));
    net_vblank();
    int32_t key = platform_event_key();
    for (int32_t i = 0; i < NumShots; i++)
        if (Shots[i].key == key)
            gfx_screenshot(Shots[i].path);
    if (!NoWindow) {
        if (NumPadEvents > 0)
            pretend_pads_vblank();
        if (!host_poll())
            platform_finish(0); // the user closed the window
        if (waits_in_real_time())
            host_wait_vblank();
    } else if (StopAt < 0 && waits_in_real_time()) {
        // Without a window nothing else waits: a run with no end (no --frames) would spin
        // through the game at a full core for ever. It keeps real time instead, with nothing
        // to present; a test run with an end runs as fast as it can.
        pace_vblank();
    }
    if (StopAt >= 0 && key >= StopAt) {
        std::printf("%d vblanks\n", Vblanks);
        platform_finish(0);
    }
}

void platform_stalled()
{
    if (Stalled)
        return;
    Stalled = 1;
    if (StallShot && StallShot[0])
        gfx_screenshot(StallShot);
    platform_set_count(StopAt, platform_event_key() + 6);
}

// --- Restart and the end ----------------------------------------------------------------------

void platform_restart(int32_t online)
{
    savestate_drop();
    audio_restart();
    clock_restart();
    pad_restart();
    gfx_forget_textures();
    draw_reset();           // the bridge's tables and the id tables start empty again
    textureset_ids_reset();
    overlays_restart();
    if (online)
        mods_apply_online();
    else
        mods_apply_files();
    Epoch++;
    platform_set_count(Vblanks, 0);
    BotButtons = 0;
    MouseButtons = 0;
    Stalled = 0;
    if (settings()->test_run)
        std::printf("restart: the game from its beginning\n");
    if (settings()->fingerprints > 0)
        std::printf("fp start\n");
    std::fflush(stdout);
    longjmp(Restart, 1);
}

void platform_finish(int32_t status)
{
    net_end();
    net_lobby_reset();
    audio_finish();
    if (!NoWindow)
        host_quit();
    std::fflush(stdout);
    std::exit(status);
}

// --- Online hand-over -------------------------------------------------------------------------

// The message is copied: the online layer's text may not outlive the restart that follows.
static char LauncherText[1024];

void platform_online_start()
{
    OnlineFromLauncher = 1;
    settings()->launcher = 0;
    settings()->clock_sound = 1;
    settings_log("online");
    host_audio_by_clock(1);
    net_record();
    platform_restart(1);
}

void platform_online_stop(const char *message)
{
    net_end();
    if (OnlineFromLauncher) {
        net_lobby_reset();
        OnlineFromLauncher = 0;
        LauncherMessage = nullptr;
        if (message) {
            std::snprintf(LauncherText, sizeof LauncherText, "%s", message);
            LauncherMessage = LauncherText;
        }
        settings()->launcher = 1;
        settings()->clock_sound = ClockSoundAsked;
        host_audio_by_clock(ClockSoundAsked);
        platform_restart(0);
    }
    if (message)
        platform_fatal(message);
    platform_finish(0);
}

const char *platform_launcher_message()
{
    const char *message = LauncherMessage;
    LauncherMessage = nullptr;
    return message;
}

void platform_step_done(uint32_t fingerprint)
{
    call_trace("platform_step_done"); // the step's trace names it
    net_step_done(fingerprint);
}

int32_t platform_online_players()
{
    return net_players();
}

// --- The game's pads online -------------------------------------------------------------------

void platform_pad_step()
{
    if (net_on())
        net_step(); // offline there is no lockstep to wait for
}

int32_t platform_pad(int32_t pad)
{
    return net_on() ? net_pad(pad) : platform_local_pad(pad);
}

int32_t platform_pad_sticks(int32_t pad, uint8_t bytes[4])
{
    return net_on() ? net_pad_sticks(pad, bytes) : platform_local_pad_sticks(pad, bytes);
}

int32_t platform_pad_rumbles(int32_t pad)
{
    return net_on() ? net_pad_rumbles(pad) : platform_local_pad_rumbles(pad);
}

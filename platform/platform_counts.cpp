// The platform's counters and run flags, the version, the scripted shots' table, and the long
// waits outside the vertical-blank loop.
#include "platform/platform_base.h"

#include "game/core/maths.h"
#include "platform/platform_host.h"
#include "platform/settings.h"

// Defines the run state that other platform code reads and writes directly, with small accessors
// over it; idle waits advance Alive and then ask the host whether to go on.
int32_t Vblanks;
int32_t Alive;
// Must start negative: platform_fatal and platform_rumble take 0 and up as a test run.
int32_t StopAt = -1;
const char *DataPath;
jmp_buf Restart;
uint8_t Turbo;
int32_t TurboFrom;
int32_t OnlineFromLauncher;
const char *LauncherMessage;
int32_t ClockSoundAsked;
int32_t Replaying;
const char *StallShot;
uint8_t Stalled;
ScriptedShot Shots[MAX_SHOTS];
int32_t NumShots;
void (*HostTrace)(const char *name);

uint32_t platform_vblanks()
{
    return (uint32_t)Vblanks;
}

const char *platform_version()
{
    return "1.7.1";
}

int32_t platform_idle()
{
    // Counted before the poll, so the watchdog sees progress even without a window.
    platform_set_count(Alive, wrap_add(Alive, 1));
    if (NoWindow)
        return 1;
    return HostCalls.poll() ? 1 : 0;
}

int platform_add_shot(int32_t key, const char *path)
{
    // With 64 shots stored, the 65th is refused and the table stays unchanged.
    if (NumShots >= MAX_SHOTS)
        return 0;
    Shots[NumShots++] = {key, path};
    return 1;
}

int32_t platform_fingerprints_read()
{
    // A zero or negative setting leaves the answer to online().
    return HostCalls.online() || settings()->fingerprints > 0;
}

int32_t platform_replaying()
{
    return Replaying;
}

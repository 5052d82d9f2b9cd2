// Platform calls (clock, fatal errors, folders and the data path).
#include "pc/platform.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/shell.h"
#include "pc/data/folders.h"

int32_t Vblanks;
int32_t StopAt = -1;
const char *DataPath;

uint32_t platform_vblanks()
{
    return (uint32_t)Vblanks;
}

void platform_fatal(const char *message)
{
    std::fprintf(stderr, "%s\n", message);
    if (StopAt < 0)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zibbo Plom", message, nullptr);
    std::fflush(stdout);
    std::exit(1);
}

const char *platform_base_path()
{
    return SDL_GetBasePath();
}

static bool exists(const char *path)
{
    return path[0] && SDL_GetPathInfo(path, nullptr);
}

const char *platform_data_path()
{
    if (DataPath)
        return DataPath;
    // Both candidates are refreshed on every search: the data folder can move.
    // (Looking them up creates their folders, so a given path skips it.)
    static char data_file[1100];
    static char user_file[1100];
    static bool user_known;
    std::snprintf(data_file, sizeof data_file, "%sZIBBPLOM.DAT", folders_path(2));
    if (!user_known) {
        std::snprintf(user_file, sizeof user_file, "%sZIBBPLOM.DAT", folders_user());
        user_known = true;
    }

    static char beside[1024];
    const char *base = platform_base_path();
    beside[0] = 0;
    if (base)
        std::snprintf(beside, sizeof beside, "%sZIBBPLOM.DAT", base);
    const char *candidates[] = {
        "ZIBBPLOM.DAT",
        beside,
        data_file,
        user_file,
        "build/disc/files/ZIBBPLOM/ZIBBPLOM.DAT",
        "../disc/files/ZIBBPLOM/ZIBBPLOM.DAT",
        "../../disc/files/ZIBBPLOM/ZIBBPLOM.DAT",
    };
    for (const char *c : candidates) {
        if (exists(c)) {
            DataPath = c;
            return DataPath;
        }
    }
    return nullptr;
}

uint8_t Stalled;

// Online play, which compares the fingerprints between machines, comes later.
void platform_step_done(uint32_t)
{
    standin_trace("platform_step_done");
}

// Online play comes later: the game is always offline.
int32_t platform_online_players()
{
    return 0;
}

// The --stall screenshot comes with the renderer; the run's end is set as it will be.
void platform_stalled()
{
    if (Stalled)
        return;
    Stalled = 1;
    StopAt = platform_event_key() + 6;
}

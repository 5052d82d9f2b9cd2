// The program's folders and files: the data archive's search, the program's folder, fatal
// errors and the system's browser.
#include "platform/platform_base.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/data/folders.h"
#include "platform/settings.h"

void platform_fatal(const char *message)
{
    std::fprintf(stderr, "%s\n", message);
    // A test run shows no box: nobody is there to answer it.
    if (StopAt < 0 && !settings()->test_run)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zibbo Plom", message, nullptr);
    std::fflush(stdout);
    std::exit(1);
}

void platform_open_url(const char *url)
{
    if (settings()->test_run) {
        std::printf("launcher: opened %s at vblank %d\n", url, Vblanks);
        return;
    }
    if (!SDL_OpenURL(url))
        std::fprintf(stderr, "%s: %s\n", url, SDL_GetError());
}

const char *platform_base_path()
{
    return SDL_GetBasePath();
}

static char DataFolderFile[1100];

// Only the path: whoever writes the archive there makes the folder (folders_path), so that a
// search for the data, or a test run that finds none, makes no folder.
const char *own_data_path()
{
    std::snprintf(DataFolderFile, sizeof DataFolderFile, "%sZIBBPLOM.DAT", folders_path_only(2));
    return DataFolderFile;
}

const char *platform_data_path()
{
    if (DataPath)
        return DataPath;
    // Both candidates are refreshed on every search: the data folder can move.
    static char user_file[1100];
    static bool user_known;
    own_data_path();
    if (!user_known && folders_user()[0]) {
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
        DataFolderFile,
        user_file,
        "build/disc/files/ZIBBPLOM/ZIBBPLOM.DAT",
        "../disc/files/ZIBBPLOM/ZIBBPLOM.DAT",
        "../../disc/files/ZIBBPLOM/ZIBBPLOM.DAT",
    };
    for (const char *c : candidates) {
        if (folders_exists(c)) {
            DataPath = c;
            return DataPath;
        }
    }
    return nullptr;
}

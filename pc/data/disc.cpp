// Disc images before the disc module exists: an image that can't be opened
// gets its real message; one that can is still not read, and says so.
#include "pc/data/disc.h"

#include <SDL3/SDL.h>

#include <cstdio>

static const char CantOpen[] = "That file can't be opened. If it's a .cue, its .bin needs to be next to it.";
static const char NotYet[] = "This version can't copy the game's data out of a disc image yet. Copy "
                             "ZIBBPLOM.DAT from the disc into the same folder as this program.";

const char *disc_extract_progress(const char *image, const char *, void (*)(double))
{
    std::FILE *f = image ? std::fopen(image, "rb") : nullptr;
    if (!f)
        return CantOpen;
    std::fclose(f);
    return NotYet;
}

const char *disc_extract(const char *image, const char *destination)
{
    return disc_extract_progress(image, destination, nullptr);
}

// No image is looked for yet: none is found.
int disc_find_beside(const char *, const char **message)
{
    if (message)
        *message = nullptr;
    return 0;
}

// The box can't offer a disc image yet, so it says where the data goes and lets the player go.
int disc_first_run(const char *, const char *text)
{
    static const char Default[] = "Zibbo Plom needs the game's data, from your own copy of Zibbo Plom "
                                  "(USA or Europe).\n\nCopy ZIBBPLOM.DAT from the disc into the same "
                                  "folder as this program.";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Zibbo Plom", text ? text : Default, nullptr);
    return 0;
}

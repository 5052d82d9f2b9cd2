// Finding a disc image when there is no archive: the images beside the program (and in the
// working folder), tried by themselves; then, outside test runs, the first-run box with the
// system's file dialog. The dialog answers on a thread of its own: its callback stores the
// chosen path and only then sets Answered, which the box's loop polls while it pumps events.
#include <SDL3/SDL.h>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data/disc.h"
#include "platform/data/disc_local.h"
#include "platform/data/files.h"
#include "platform/data/folders.h"

namespace {

const char *const Patterns[4] = {".cue", ".iso", ".bin", ".img"};

const char DefaultText[] = "Zibbo Plom needs the game's data, from your own copy of Zibbo Plom (USA or "
                           "Europe).\n\nChoose your disc image (a .cue, .iso or .bin) and it's copied once, so "
                           "you won't need the image again. Or copy ZIBBPLOM.DAT from the disc into the same "
                           "folder as this program.";
const char NoDialogText[] = "There's no way to choose a file on this system. Put your disc image (a .cue with its "
                            ".bin, an .iso or a .bin) in the same folder as this program, or copy ZIBBPLOM.DAT "
                            "there, and start it again.";

const SDL_MessageBoxButtonData Buttons[2] = {
    {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Quit"},
    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Choose a disc image"},
};

const SDL_DialogFileFilter Filters[2] = {
    {"Disc images (.cue, .iso, .bin, .img)", "cue;iso;bin;img"},
    {"All files", "*"},
};

std::atomic<int> Answered{0};
char *Chosen;  // written by the dialog's thread before Answered is set
bool NoDialog; // once set, stays set for the run

bool name_matches(const char *name, const char *pattern)
{
    return std::strlen(name) > std::strlen(pattern) && files_name_ends(name, pattern); // not the ending alone
}

// Every image in folder (ending with "/"), pattern by pattern, until one gives the data.
int try_folder(const char *folder, const char *to, const char **message)
{
    DIR *d = opendir(folder);
    if (!d)
        return 0;
    std::vector<std::string> names[4];
    while (struct dirent *e = readdir(d)) {
        for (int p = 0; p < 4; p++) {
            if (name_matches(e->d_name, Patterns[p])) {
                names[p].push_back(e->d_name);
                break;
            }
        }
    }
    closedir(d);
    for (auto &list : names) {
        // The folder's own order is the file system's; sorted, the same folder tries the same first.
        std::sort(list.begin(), list.end());
        for (const std::string &name : list) {
            std::string path = std::string(folder) + name;
            struct stat st;
            if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            const char *error = disc_extract_into(path.c_str(), to, nullptr, true);
            if (!error)
                return 1;
            *message = error;
        }
    }
    return 0;
}

void SDLCALL file_chosen(void *, const char *const *files, int)
{
    if (files) {
        Chosen = files[0] ? SDL_strdup(files[0]) : nullptr;
    } else {
        Chosen = nullptr;
        std::fprintf(stderr, "No file dialog: %s\n", SDL_GetError());
        NoDialog = true;
    }
    Answered.store(1);
}

// The box: 1 when the player asked to choose an image.
bool ask(const char *text)
{
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = "Zibbo Plom";
    box.message = text;
    box.numbuttons = 2;
    box.buttons = Buttons;
    int button = -1;
    return SDL_ShowMessageBox(&box, &button) && button == 1;
}

} // namespace

int disc_find_beside(const char *destination, const char **message)
{
    const char *last = nullptr;
    int found = 0;
    if (const char *program = folders_program())
        found = try_folder(program, destination, &last);
    if (!found)
        found = try_folder("./", destination, &last);
    if (message)
        *message = found ? nullptr : last;
    return found;
}

int disc_first_run(const char *destination, const char *text)
{
    if (!SDL_InitSubSystem(SDL_INIT_VIDEO))
        return 0;
    const char *shown = text ? text : DefaultText;
    const char *last = nullptr; // the last extraction's message
    for (;;) {
        if (!ask(shown))
            return 0;
        SDL_free(Chosen);
        Chosen = nullptr;
        Answered.store(0);
        SDL_ShowOpenFileDialog(file_chosen, nullptr, nullptr, Filters, 2, nullptr, false);
        while (!Answered.load()) {
            SDL_PumpEvents();
            SDL_Delay(10);
        }
        if (Chosen) {
            const char *error = disc_extract_into(Chosen, destination, nullptr, true);
            SDL_free(Chosen);
            Chosen = nullptr;
            if (!error)
                return 1;
            last = error;
            shown = error;
        } else if (NoDialog) {
            shown = NoDialogText;
        } else {
            shown = last ? last : DefaultText;
        }
    }
}

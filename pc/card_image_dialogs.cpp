// The file dialogs of the card import and export, and the waiting answers the settings page
// polls. A dialog answers on its own thread: the callback stores the path and then sets the
// ready flag; the game thread reads the path only after it saw the flag, and clears the flag
// once the work is done. While an answer waits, further answers are dropped.
//
// A dialog that can't open (no dialog program on the system, a message box that can't be shown)
// answers with no list at all: that is kept as a failed answer, which the page shows with its
// message, and the log says why (a cancelled dialog answers with an empty list: nothing).
#include <SDL3/SDL.h>

#include <atomic>
#include <cstdio>

#include "pc/card_image_dialogs.h"
#include "platform/data/card_image.h"

namespace {

constexpr size_t PathBytes = 1100;
constexpr size_t PollMessage = 96;

char Picked[PathBytes];
std::atomic<int> PickedReady{0}; // 1 a path waits, 2 the dialog failed (ImportWhy says why)
char ImportWhy[256];
char ExportPicked[PathBytes];
int ExportEurope;
std::atomic<int> ExportReady{0}; // the same for the export
char ExportWhy[256];

const char DialogFailed[] = "THE FILE DIALOG DIDN'T OPEN: SEE THE LOG";

// A dialog that failed: kept with the system's reason, unless an answer waits already.
void failed(std::atomic<int> &ready, char *why, const char *error)
{
    if (ready.load())
        return;
    std::snprintf(why, 256, "%s", error && error[0] ? error : "no reason given");
    ready.store(2);
}

const SDL_DialogFileFilter ImportFilters[2] = {
    {"PS1 memory card", "srm;mcd;mcr;mc;bin;sav"},
    {"Any file", "*"},
};
const SDL_DialogFileFilter ExportFilter = {"PS1 memory card", "srm;mcd;mcr"};

// Stores path in to unless it is too long to keep whole; 1 when stored.
bool keep(char *to, const char *path)
{
    int n = std::snprintf(to, PathBytes, "%s", path);
    return n > 0 && (size_t)n < PathBytes;
}

void SDLCALL picked(void *, const char *const *files, int)
{
    if (!files) {
        failed(PickedReady, ImportWhy, SDL_GetError());
        return;
    }
    if (PickedReady.load() || !files[0])
        return;
    if (keep(Picked, files[0]))
        PickedReady.store(1);
}

void SDLCALL export_picked(void *, const char *const *files, int)
{
    if (!files) {
        failed(ExportReady, ExportWhy, SDL_GetError());
        return;
    }
    if (ExportReady.load() || !files[0])
        return;
    if (keep(ExportPicked, files[0]))
        ExportReady.store(1);
}

int poll(const char *error, const char *message, char *text, size_t size)
{
    if (text && size)
        std::snprintf(text, size, "%s", error ? error : message);
    return error ? -1 : 1;
}

} // namespace

void card_import_choose(SDL_Window *window)
{
    SDL_ShowOpenFileDialog(picked, nullptr, window, ImportFilters, 2, nullptr, false);
}

void card_import_pretend(const char *path)
{
    if (path && keep(Picked, path))
        PickedReady.store(1);
}

void card_import_dialog_answer(const char *const *files)
{
    picked(nullptr, files, -1);
}

void card_export_dialog_answer(const char *const *files, int european)
{
    ExportEurope = european != 0;
    export_picked(nullptr, files, -1);
}

int card_import_poll(char *text, size_t size)
{
    if (!PickedReady.load())
        return 0;
    if (PickedReady.load() == 2) {
        std::printf("card import: the file dialog didn't open: %s\n", ImportWhy);
        PickedReady.store(0);
        return poll(DialogFailed, nullptr, text, size);
    }
    char message[PollMessage];
    const char *error = card_import(Picked, message, sizeof message);
    PickedReady.store(0);
    return poll(error, message, text, size);
}

void card_export_choose(SDL_Window *window)
{
    if (ExportReady.load())
        return;
    static const SDL_MessageBoxButtonData Buttons[3] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "USA"},
        {0, 1, "EUROPE"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, "CANCEL"},
    };
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = window;
    box.title = "Export to a PS1 memory card";
    box.message = "Which game is the card for? The USA game (BAQTRV-61823) or the European one (BEQTRE-37915)?";
    box.numbuttons = 3;
    box.buttons = Buttons;
    int button = -1;
    if (!SDL_ShowMessageBox(&box, &button)) {
        failed(ExportReady, ExportWhy, SDL_GetError());
        return;
    }
    if (button < 0)
        return;
    ExportEurope = button == 1;
    SDL_ShowSaveFileDialog(export_picked, nullptr, window, &ExportFilter, 1,
                           ExportEurope ? "ZibboPlom-Europe.srm" : "ZibboPlom.srm");
}

void card_export_pretend(const char *path, int european)
{
    if (!path || !keep(ExportPicked, path))
        return;
    ExportEurope = european != 0;
    ExportReady.store(1);
}

int card_export_ready()
{
    return ExportReady.load();
}

int card_export_poll(char *text, size_t size)
{
    if (!ExportReady.load())
        return 0;
    if (ExportReady.load() == 2) {
        std::printf("card export: the file dialog didn't open: %s\n", ExportWhy);
        ExportReady.store(0);
        return poll(DialogFailed, nullptr, text, size);
    }
    char message[PollMessage];
    const char *error = card_export(ExportPicked, ExportEurope, message, sizeof message);
    ExportReady.store(0);
    return poll(error, message, text, size);
}

// The host window (not opened yet: dialogs get no parent).
#include "pc/host.h"

SDL_Window *host_window()
{
    return nullptr;
}

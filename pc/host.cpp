// The host window (not built yet: there is no window, so start-up goes on without one and
// dialogs get no parent).
#include "pc/host.h"

#include "pc/platform.h"

int32_t host_init()
{
    return 0;
}

SDL_Window *host_window()
{
    return nullptr;
}

// No window: no events to poll, nothing that could be closed.
int32_t host_poll()
{
    host_trace("host_poll");
    return 1;
}

void host_quit()
{
    host_trace("host_quit");
}

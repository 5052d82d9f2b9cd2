// Online play before the online layer exists: the options are kept, and a game
// from the command line says why it can't start.
#include "net/net.h"

#include "pc/platform.h"

#include <cstdio>

static NetOptions Options;

void net_configure(const NetOptions *options)
{
    Options = *options;
    if (Options.patience < 1)
        Options.patience = 5000;
}

int32_t net_start()
{
    std::printf("online: this build can't play online yet, so the game from the command line "
                "doesn't start\n");
    return 0;
}

// Never online before the online layer: nothing to receive, record or end, never behind.
void net_vblank()
{
    host_trace("net_vblank");
}

int32_t net_behind()
{
    return 0;
}

void net_record()
{
    host_trace("net_record");
}

void net_end()
{
    host_trace("net_end");
}

void net_lobby_reset()
{
    host_trace("net_lobby_reset");
}

// Never online before the online layer: no machines, and no player belongs to one.
int32_t net_on()
{
    return 0;
}

int32_t net_machines()
{
    return 0;
}

int32_t net_me()
{
    return 0;
}

int32_t net_machine(int32_t, int32_t *first_pad, int32_t *pads)
{
    if (first_pad)
        *first_pad = 0;
    if (pads)
        *pads = 0;
    return 0;
}

int32_t net_own_pad(int32_t)
{
    return -1;
}

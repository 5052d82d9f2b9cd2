// Online play as start-up hands it over: the options, and what the platform asks of a game
// online (the command line's start is in net_start.cpp).
#include "net/net.h"

#include "net/net_local.h"
#include "pc/platform.h"

#include <cstdio>

NetOptions Options;

void net_configure(const NetOptions *options)
{
    Options = *options;
    if (Options.patience < 1)
        Options.patience = 5000;
    for (NetPrint &p : OwnPrints)
        p = {-1, 0};
}

// Until the lockstep is built a started game runs on its own: a vblank only receives (so a
// late join hears that the game has started); nothing to end, never behind.
void net_vblank()
{
    host_trace("net_vblank");
    if (Sock >= 0)
        pump_once();
}

int32_t net_behind()
{
    return 0;
}

void net_end()
{
    host_trace("net_end");
}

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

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

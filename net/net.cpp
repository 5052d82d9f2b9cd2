// Online play as start-up hands it over: the options (the command line's start is in
// net_start.cpp, the game's steps in net_step.cpp and net_print.cpp).
#include "net/net.h"

#include "net/net_local.h"
#include "platform/platform_base.h"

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


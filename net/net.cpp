// Online play as start-up hands it over: the options, and a game from the command line, which
// runs the same lobby as the launcher's pages without them.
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

namespace {

// The command line's lobby loop: 1 started, 0 failed, -1 the window was closed.
int32_t wait_in_lobby(int32_t hosting)
{
    for (;;) {
        int32_t state = net_lobby_poll();
        if (state == LobbyStarted)
            return 1;
        if (state != LobbyHosting && state != LobbyHostStarting && state != LobbyJoining && state != LobbyJoined)
            return 0;
        if (hosting && state == LobbyHosting && NumMachines == Want + 1) {
            int32_t ready = 1;
            for (int32_t i = 1; i < NumMachines; i++)
                ready = ready && Machines[i].answers >= 6;
            if (ready)
                net_lobby_start();
        }
        if (!platform_idle()) {
            net_lobby_leave();
            return -1;
        }
        net_wait(2);
    }
}

} // namespace

int32_t net_start()
{
    if (Options.replay)
        return net_replay_start(Options.replay);
    int32_t result;
    if (Options.host) {
        if (!net_lobby_host(Options.host))
            return 0;
        Want = Options.joiners < 1 ? 1 : Options.joiners > 3 ? 3 : Options.joiners;
        say("waiting for %d to join", (int)Want);
        result = wait_in_lobby(1);
    } else {
        platform_idle();
        AskFor = 1;
        if (!net_lobby_join(Options.join))
            return 0;
        result = wait_in_lobby(0);
    }
    if (result > 0)
        net_record();
    return result;
}

// Until the lockstep is built no game runs online: nothing to receive in a game or end, never
// behind.
void net_vblank()
{
    host_trace("net_vblank");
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

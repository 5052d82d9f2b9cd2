// Fingerprints and leaving. Every 30 steps each machine keeps the fingerprint of its game
// state and sends the latest with its news or records; whichever machine holds both prints of
// a step first compares them, and the first difference stops the game on every machine. Also
// the byes of a running game and the end of online play with its statistics line.
//
// Prints are kept by (step / 30) mod 64: step 1920 takes the slot of step 0, and a print that
// arrives for a step no longer kept here is stored but matches nothing, so it isn't compared.
#include "net/net_local.h"

#include "platform/platform_base.h"
#include "platform/platform_host.h"

#include <cstdio>
#include <cstdlib>

int32_t Differed, Ended;

namespace {

constexpr int32_t PrintEvery = 30;
constexpr int32_t CatchUpFor = 1500; // ms the ending host gives its joiners to catch up
constexpr int32_t DrainFor = 3000;   // ms the delayed packets may still take at the end

void vanish_now()
{
    std::fflush(stdout);
    std::_Exit(0);
}

void stop_game(const char *sentence)
{
    host_online_stop(sentence);
}

void finish_program(int32_t code)
{
    host_finish(code);
}

int32_t print_step(int32_t s)
{
    return s >= 0 && s % PrintEvery == 0;
}

NetPrint &slot_of(NetPrint *prints, int32_t s)
{
    return prints[(s / PrintEvery) % 64];
}

void prints_check(const NetPrint *prints, int32_t s, int32_t machine)
{
    const NetPrint &mine = slot_of(OwnPrints, s), &theirs = prints[(s / PrintEvery) % 64];
    if (mine.step == s && theirs.step == s && mine.print != theirs.print)
        differs(s, machine);
}

} // namespace

NetEnds NetEnd = {stop_game, finish_program, vanish_now};

NetPrint latest_print()
{
    if (Next < 1)
        return {-1, 0};
    int32_t k = (Next - 1) / PrintEvery;
    const NetPrint &p = OwnPrints[k % 64];
    return p.step == k * PrintEvery ? p : NetPrint{-1, 0};
}

void keep_print(NetPrint *prints, NetPrint print, int32_t machine)
{
    if (!print_step(print.step))
        return;
    slot_of(prints, print.step) = print;
    prints_check(prints, print.step, machine);
}

void net_step_done(uint32_t fingerprint)
{
    if ((Role != 1 && Role != 2) || Ended)
        return;
    int32_t s = Next - 1;
    if (!print_step(s))
        return;
    if (Options.differ >= 0 && s >= Options.differ)
        fingerprint ^= 1; // the test option: this machine's game pretends to have gone its own way
    slot_of(OwnPrints, s) = {s, fingerprint};
    if (Me != 0) {
        if (!Machines[0].gone)
            prints_check(Machines[0].prints, s, 0);
        return;
    }
    for (int32_t i = 1; i < NumMachines && !Ended; i++)
        if (!Machines[i].gone)
            prints_check(Machines[i].prints, s, i);
}

void stop(const char *sentence)
{
    say("%s", sentence);
    net_end();
    NetEnd.stop(sentence);
}

void differs(int32_t s, int32_t machine)
{
    if (Differed || Ended)
        return;
    Differed = 1;
    say("the games differ at step %d: this machine's and %s", (int)s, Me == 0 ? "a joiner's" : "the host's");
    if (Me == 0) {
        for (int32_t i = 1; i < NumMachines; i++)
            if (!Machines[i].gone)
                for (int k = 0; k < 3; k++)
                    send_bye(&Machines[i].address, 2, s);
    } else {
        for (int k = 0; k < 3; k++)
            send_bye(&Machines[0].address, 2, s);
    }
    char sentence[200];
    std::snprintf(sentence, sizeof sentence,
                  "Online play: the players' games are no longer the same (from step %d, machine %d), so this game "
                  "has stopped.",
                  (int)s, (int)(machine + 1));
    stop(sentence);
}

// A bye while a game runs. The lobby's rules take what this leaves (a joiner's lobby bye, and
// the host's leaving, which a waiting joiner acts on).
int32_t bye_in_game(int32_t machine, int32_t reason, int32_t step)
{
    if (Role == 1 && machine > 0) {
        if (reason == 2 && !Differed && !Ended) {
            differs(step, machine);
            return 1;
        }
        // Also while the game ends here: a joiner that said goodbye isn't waited for.
        NetMachine &m = Machines[machine];
        m.silent = m.gone = 1;
        say("machine %d has left, at step %d", (int)(machine + 1), (int)Have);
        return 1;
    }
    // A host's word that ends a joiner's game counts only in a game: in the lobby it would
    // stop a program that has nothing to stop.
    if (Role == 2 && machine == 0) {
        if (reason == 6) {
            stop("Online play: this machine fell too far behind the others, and the game has gone on without it.");
            return 1;
        }
        if (reason == 2)
            differs(step, 0);
        return Ended ? 1 : 0;
    }
    return 0;
}

void net_end()
{
    host_trace("net_end");
    if (Role == 0 || Ended)
        return;
    Ended = 1;
    uint64_t began = net_now();
    if (Role == 2) {
        for (int k = 0; k < 3; k++)
            send_bye(&Machines[0].address, 1, Next);
    } else if (Role == 1) {
        for (;;) {
            pump();
            int32_t behind = 0;
            for (int32_t i = 1; i < NumMachines; i++)
                if (!Machines[i].gone && !Machines[i].silent && Machines[i].acked < Next)
                    behind = 1;
            if (!behind || Sock < 0 || net_now() - began >= (uint64_t)CatchUpFor)
                break;
            for (int32_t i = 1; i < NumMachines; i++)
                if (!Machines[i].gone && Machines[i].acked < Next)
                    send_records(i);
            net_wait(5);
        }
        for (int32_t i = 1; i < NumMachines; i++)
            if (!Machines[i].gone)
                for (int k = 0; k < 3; k++)
                    send_bye(&Machines[i].address, 1, Next);
    }
    while (late_waiting() > 0 && Sock >= 0 && net_now() - began < (uint64_t)DrainFor) {
        drain_late(0);
        if (late_waiting() > 0)
            sock_wait(-1, 1000);
    }
    if (Role != 3)
        say("%d steps; waited for the others %d times, %d ms in all, %d at the longest; %d packets sent, %d "
            "received, %d lost on purpose; %d left behind",
            (int)Next, (int)Waits, (int)Waited, (int)Longest, (int)Sent, (int)Received, (int)Lost, (int)Quiets);
    net_record_close();
    close_socket();
}

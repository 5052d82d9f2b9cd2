// The lockstep: each step every machine files its local pads for a step the input delay
// ahead, the host gathers every machine's inputs of a step into one final step and sends the
// final steps out, and a machine plays a step only once it holds it. There is no rollback:
// a machine that lacks the next final step waits for it, and the host plays on without a
// joiner that stays silent past the patience, its players present with nothing pressed.
//
// What it trusts: nothing a packet says beyond its bounds. Steps are taken only in order
// (the one numbered as the count held), at most 1023 ahead of this machine's own position,
// so the 2048-step rings never wrap onto a step still needed; a count a peer reports is taken
// only when it lies between what is known and what was sent. Senders resend until the other
// side's count says it holds the steps, 32 at most a packet.
#include "net/net_local.h"

#include "platform/platform_base.h"

#include <time.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t Next, Have;
uint8_t Records[NetSteps][NetStepBytes];
uint8_t Now[NetStepBytes];
int32_t HostAcked, HostNext, LeftOut, Gone, Slow;
int32_t Waits, Quiets;
uint64_t Waited, Longest;

namespace {

constexpr int32_t SlowAfter = 100;        // ms a step waits before the machine it waits for is slow
constexpr int32_t SlowAgain = 3000;       // ms before the same machine is called slow again
constexpr int32_t HostSilent = 10000;     // ms without the host before a joiner gives up
constexpr int32_t NewsEvery = 12;         // ms between news while waiting
constexpr int32_t TooFarBehind = 1920;    // final steps a joiner may lack before it is put out
constexpr int32_t Ahead = 1024;           // steps are taken only this close ahead
constexpr int32_t PerPacket = 32;

uint8_t *put_print(uint8_t *p, NetPrint print)
{
    p = put_u32(p, (uint32_t)print.step);
    return put_u32(p, print.print);
}

NetPrint read_print(PacketReader *r)
{
    NetPrint print;
    print.step = (int32_t)read_u32(r);
    print.print = read_u32(r);
    return print;
}

void sleep_ms(int32_t ms)
{
    if (ms <= 0)
        return;
    timespec t = {ms / 1000, (long)(ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

int32_t is_slow(const NetMachine &m, uint64_t now)
{
    return m.slow_since != 0 && now - m.slow_since < (uint64_t)SlowAgain;
}

// The host's turn while it waits for step Have: who it waits for is slow after 100 ms, and
// past the patience (which may be the shorter) it plays on without them.
void host_waits(uint64_t t0, uint64_t now)
{
    finalise();
    if (Have > Next || NumMachines < 2)
        return;
    for (int32_t i = 1; i < NumMachines && now - t0 > (uint64_t)SlowAfter; i++) {
        NetMachine &m = Machines[i];
        if (m.silent || m.got > Have)
            continue;
        if (m.slow_since == 0 || now - m.slow_since >= (uint64_t)SlowAgain)
            say("machine %d is slow: the game waited for it, at step %d", (int)(i + 1), (int)Have);
        m.slow_since = now;
    }
    if (now - t0 < (uint64_t)Options.patience)
        return;
    for (int32_t i = 1; i < NumMachines; i++) {
        NetMachine &m = Machines[i];
        if (m.silent || m.got > Have)
            continue;
        m.silent = 1;
        Quiets++;
        say("machine %d isn't answering: playing on without its player%s, from step %d", (int)(i + 1),
            plural(m.pads), (int)Have);
    }
    finalise();
}

// A joiner's turn while it waits: 1 when the game has stopped.
int32_t joiner_waits(uint64_t now)
{
    if (HostLeft) {
        stop("Online play: the host has left the game.");
        return 1;
    }
    if (now - Machines[0].last_heard > (uint64_t)HostSilent) {
        stop("Online play: the host has stopped answering.");
        return 1;
    }
    if (now - Machines[0].last_heard > (uint64_t)SlowAfter)
        Machines[0].slow_since = now;
    return 0;
}

void put_out_the_far_behind()
{
    for (int32_t i = 1; i < NumMachines; i++) {
        NetMachine &m = Machines[i];
        if (m.gone || m.acked >= Have - TooFarBehind)
            continue;
        m.silent = m.gone = 1;
        for (int k = 0; k < 3; k++)
            send_bye(&m.address, 6, Have);
        say("machine %d is too far behind to catch up: it's out of the game", (int)(i + 1));
    }
}

} // namespace

void step_reset()
{
    Next = Have = 0;
    std::memset(Records, 0, sizeof Records);
    std::memset(Now, 0, sizeof Now);
    HostAcked = HostNext = LeftOut = Gone = Slow = 0;
    Waits = Quiets = 0;
    Waited = Longest = 0;
    Differed = Ended = 0;
}

void finalise()
{
    for (;;) {
        int32_t s = Have, silent_lacks = 0;
        for (int32_t i = 0; i < NumMachines; i++) {
            if (Machines[i].got > s)
                continue;
            if (!Machines[i].silent)
                return;
            silent_lacks = 1;
        }
        // A silent machine's steps are made up only as the game here reaches them.
        if (silent_lacks && Next < s)
            return;
        uint8_t *record = Records[s % NetSteps];
        std::memset(record, 0, NetStepBytes);
        for (int32_t i = 0; i < NumMachines; i++) {
            NetMachine &m = Machines[i];
            int32_t first = m.first_player, pads = m.pads;
            if (first < 0 || first > 4)
                first = 4;
            if (pads > 4 - first)
                pads = 4 - first;
            if (pads < 0)
                pads = 0;
            if (m.got > s) {
                const uint8_t *entry = m.ring[s % NetSteps].pads;
                std::memcpy(record + 7 * first, entry, (size_t)(7 * pads));
                for (int32_t p = 0; p < pads; p++)
                    m.last_flags[p] = entry[7 * p];
                if (m.silent && !m.gone) {
                    m.silent = 0;
                    say("machine %d is back, at step %d", (int)(i + 1), (int)s);
                }
            } else {
                for (int32_t p = 0; p < pads; p++) {
                    uint8_t *pad = record + 7 * (first + p);
                    pad[0] = m.last_flags[p];
                    if (pad[0] & 2)
                        std::memset(pad + 3, 0x80, 4);
                }
                m.got = s + 1;
            }
        }
        Have = s + 1;
    }
}

void send_records(int32_t machine)
{
    const NetMachine &m = Machines[machine];
    uint64_t now = net_now();
    uint32_t bits = 0, slow = 0;
    for (int32_t i = 1; i < NumMachines && i < 4; i++) {
        if (Machines[i].silent)
            bits |= 1u << i;
        if (Machines[i].gone)
            bits |= 1u << (4 + i);
        if (is_slow(Machines[i], now))
            slow |= 1u << i;
    }
    int32_t k = Have - m.acked;
    if (k > PerPacket)
        k = PerPacket;
    if (k < 0)
        k = 0;
    uint8_t packet[33 + 28 * PerPacket], *p = put_frame(packet, KindRecords);
    p = put_u32(p, Session);
    p = put_u32(p, (uint32_t)m.got);
    p = put_u32(p, (uint32_t)Next);
    p = put_print(p, latest_print());
    p = put_u8(p, m.silent ? 1 : 0);
    p = put_u8(p, bits);
    p = put_u8(p, slow);
    p = put_u32(p, (uint32_t)m.acked);
    p = put_u8(p, (uint32_t)k);
    for (int32_t j = 0; j < k; j++) {
        std::memcpy(p, Records[(m.acked + j) % NetSteps], NetStepBytes);
        p += NetStepBytes;
    }
    send_packet(&m.address, packet, p);
}

void send_news()
{
    if (Me == 0) {
        for (int32_t i = 1; i < NumMachines; i++)
            if (!Machines[i].gone)
                send_records(i);
        return;
    }
    const NetMachine &m = Machines[Me];
    int32_t pads = m.pads < 0 ? 0 : m.pads > 4 ? 4 : m.pads;
    int32_t k = m.got - HostAcked;
    if (k > PerPacket)
        k = PerPacket;
    if (k < 0)
        k = 0;
    uint8_t packet[27 + 28 * PerPacket], *p = put_frame(packet, KindNews);
    p = put_u32(p, Session);
    p = put_u8(p, (uint32_t)Me);
    p = put_u32(p, (uint32_t)Have);
    p = put_print(p, latest_print());
    p = put_u32(p, (uint32_t)HostAcked);
    p = put_u8(p, (uint32_t)k);
    for (int32_t j = 0; j < k; j++) {
        std::memcpy(p, m.ring[(HostAcked + j) % NetSteps].pads, (size_t)(7 * pads));
        p += 7 * pads;
    }
    send_packet(&Machines[0].address, packet, p);
}

// News at the host: the joiner's count of final steps, its steps in order and its print.
void rule_news(int32_t machine, PacketReader *r)
{
    NetMachine &m = Machines[machine];
    int32_t count = (int32_t)read_u32(r);
    NetPrint print = read_print(r);
    int32_t first = (int32_t)read_u32(r);
    int32_t k = (int32_t)read_u8(r);
    int32_t pads = m.pads < 0 ? 0 : m.pads > 4 ? 4 : m.pads;
    if (r->overrun || k > PerPacket || first < 0 || first > INT32_MAX - PerPacket || r->end - r->at < 7 * k * pads)
        return;
    if (count > m.acked && count <= Have)
        m.acked = count;
    for (int32_t j = 0; j < k; j++, r->at += 7 * pads) {
        if (first + j != m.got || m.got >= Have + Ahead)
            continue;
        uint8_t *entry = m.ring[m.got % NetSteps].pads;
        std::memset(entry, 0, NetStepBytes);
        std::memcpy(entry, r->at, (size_t)(7 * pads));
        m.got++;
    }
    keep_print(m.prints, print, machine);
}

// Records at a joiner: the host's view of every machine, its count of this joiner's steps,
// the final steps in order and the host's print.
void rule_records(PacketReader *r)
{
    int32_t mine = (int32_t)read_u32(r);
    int32_t host_next = (int32_t)read_u32(r);
    NetPrint print = read_print(r);
    int32_t left_out = (int32_t)read_u8(r);
    int32_t bits = (int32_t)read_u8(r);
    int32_t slow = (int32_t)read_u8(r);
    int32_t first = (int32_t)read_u32(r);
    int32_t k = (int32_t)read_u8(r);
    if (r->overrun || k > PerPacket || first < 0 || first > INT32_MAX - PerPacket || r->end - r->at < NetStepBytes * k)
        return;
    if (host_next >= HostNext) { // an older packet doesn't undo what a newer one said
        LeftOut = left_out;
        Gone = bits;
        Slow = slow;
    }
    if (mine > HostAcked && mine <= Machines[Me].got)
        HostAcked = mine;
    if (host_next > HostNext)
        HostNext = host_next;
    for (int32_t j = 0; j < k; j++, r->at += NetStepBytes) {
        if (first + j != Have || Have >= Next + Ahead)
            continue;
        std::memcpy(Records[Have % NetSteps], r->at, NetStepBytes);
        Have++;
    }
    keep_print(Machines[0].prints, print, 0);
}

void net_step()
{
    if (Ended || Role == 0)
        return;
    if (Role == 3) {
        net_replay_step(&Next, Now);
        return;
    }
    if (Next == Options.vanish) {
        say("vanishing, at step %d", (int)Next);
        NetEnd.vanish();
        return;
    }
    if (Next == Options.stall_step) {
        say("stalling for %d ms, at step %d", (int)Options.stall_ms, (int)Next);
        sleep_ms(Options.stall_ms);
    }
    file_own_input(Machines[Me].got); // the step the input delay ahead
    Machines[Me].got++;
    uint64_t t0 = net_now(), now = t0;
    pump();
    if (Me == 0)
        finalise();
    send_news();
    int32_t told = Have;
    uint64_t news_at = net_now();
    while (Have <= Next) {
        pump();
        if (Ended)
            return; // a rule found the games differ
        now = net_now();
        if (Me == 0)
            host_waits(t0, now);
        else if (joiner_waits(now))
            return;
        if (Have != told || now - news_at >= (uint64_t)NewsEvery) {
            send_news();
            told = Have;
            news_at = now;
        }
        if (Have > Next)
            break;
        if (!platform_idle()) {
            NetEnd.finish(0);
            return;
        }
        net_wait(1);
    }
    now = net_now();
    if (now > t0) {
        uint64_t waited = now - t0;
        Waits++;
        Waited += waited;
        if (waited > Longest)
            Longest = waited;
    }
    std::memcpy(Now, Records[Next % NetSteps], NetStepBytes);
    net_record_step(Next, Now);
    Next++;
    if (Me == 0)
        put_out_the_far_behind();
}

void net_vblank()
{
    host_trace("net_vblank");
    if (Ended)
        return;
    if (Role == 0 || Role == 3) {
        if (Lobby >= LobbyFinding && Lobby <= LobbyJoined)
            pump();
        return;
    }
    int32_t had = Have;
    pump();
    if (Me == 0 && !Ended) {
        finalise();
        if (Have != had)
            send_news();
    }
}

int32_t net_behind()
{
    if (Role != 2 || Ended)
        return 0;
    return HostNext > Next || (LeftOut && Have > Next) ? 1 : 0;
}

int32_t net_pad(int32_t player)
{
    if (player < 0 || player > 3 || !(Now[7 * player] & 1))
        return -1;
    return (int32_t)(Now[7 * player + 1] | Now[7 * player + 2] << 8);
}

int32_t net_pad_sticks(int32_t player, uint8_t bytes[4])
{
    if (player < 0 || player > 3 || !(Now[7 * player] & 2))
        return 0;
    std::memcpy(bytes, Now + 7 * player + 3, 4);
    return 1;
}

int32_t net_pad_rumbles(int32_t player)
{
    if (player < 0 || player > 3)
        return 0;
    return Now[7 * player] & 4 ? 1 : 0;
}

int32_t net_on()
{
    return Role != 0 ? 1 : 0;
}

int32_t net_machines()
{
    return Role == 1 || Role == 2 ? NumMachines : 0;
}

int32_t net_me()
{
    return Me;
}

int32_t net_players()
{
    if (Role == 3)
        return ReplayPlayers;
    if (Role != 1 && Role != 2)
        return 0;
    int32_t players = 0;
    for (int32_t i = 0; i < NumMachines; i++)
        players += Machines[i].pads;
    return players;
}

int32_t net_own_pad(int32_t player)
{
    if (Role == 3 || Me < 0 || Me > 3)
        return -1;
    const NetMachine &m = Machines[Me];
    int32_t local = player - m.first_player;
    return local >= 0 && local < m.pads ? local : -1;
}

int32_t net_machine(int32_t index, int32_t *first_pad, int32_t *pads)
{
    if (first_pad)
        *first_pad = 0;
    if (pads)
        *pads = 0;
    if ((Role != 1 && Role != 2) || index < 0 || index >= NumMachines || index > 3)
        return 3;
    const NetMachine &m = Machines[index];
    if (first_pad)
        *first_pad = m.first_player;
    if (pads)
        *pads = m.pads;
    uint64_t now = net_now();
    if (Me == 0)
        return m.gone ? 3 : m.silent ? 2 : is_slow(m, now) ? 1 : 0;
    if (index == 0)
        return is_slow(m, now) ? 1 : 0;
    return Gone & (1 << (4 + index)) ? 3 : Gone & (1 << index) ? 2 : Slow & (1 << index) ? 1 : 0;
}

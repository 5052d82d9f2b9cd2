// The lobby's packet rules: finds and found answers, joins and welcomes, pings and their
// answers, acknowledgements and byes. The pump has checked the frame and the sender; each rule
// checks the fields it needs before it changes anything, so a packet cut short or out of range
// never takes a seat or changes a machine.
#include "net/net_local.h"

#include <cstring>

namespace {

// Code 0 gives the seat in machine; any other code is a refusal. The join number goes back
// unchanged so the joiner can match the answer to its request.
void send_welcome(const NetAddress *to, uint32_t join_number, int32_t code, int32_t machine)
{
    uint8_t packet[NetMaxDatagram], *p = put_frame(packet, KindWelcome);
    p = put_u32(p, join_number);
    p = put_u8(p, (uint32_t)code);
    p = put_u8(p, (uint32_t)machine);
    p = put_u32(p, Session);
    p = put_about(p);
    send_packet(to, packet, p);
}

} // namespace

// Carries the whole roster each time, so a lost ping is made good by the next. The clock is only
// the low 32 bits of now; the joiner echoes it and rule_ping_answer does the subtraction.
void send_ping(int32_t machine, int32_t measuring, uint64_t now)
{
    uint8_t packet[32], *p = put_frame(packet, KindPing);
    p = put_u32(p, Session);
    p = put_u32(p, (uint32_t)now);
    p = put_u8(p, measuring ? 1 : 0);
    p = put_u8(p, (uint32_t)NumMachines);
    p = put_u8(p, (uint32_t)machine);
    for (int32_t i = 0; i < NumMachines && i < 4; i++)
        p = put_u8(p, (uint32_t)(i == 0 ? local_pads() : Machines[i].pads));
    send_packet(&Machines[machine].address, packet, p);
    Machines[machine].ping_sent = now;
}

void send_bye(const NetAddress *to, int32_t reason, int32_t step)
{
    uint8_t packet[15], *p = put_frame(packet, KindBye);
    p = put_u32(p, Session);
    p = put_u8(p, (uint32_t)Me);
    p = put_u8(p, (uint32_t)reason);
    p = put_u32(p, (uint32_t)step);
    send_packet(to, packet, p);
}

void rule_find(const NetAddress *from, PacketReader *r)
{
    uint32_t version = read_u16(r);
    // Another version gets silence rather than a refusal, so the game simply isn't listed there.
    if (r->overrun || Lobby != LobbyHosting || version != (uint32_t)NetVersion)
        return;
    uint8_t packet[16], *p = put_frame(packet, KindFound);
    p = put_u16(p, NetVersion);
    p = put_u32(p, NetBuildTag);
    p = put_u8(p, (uint32_t)NumMachines);
    p = put_u32(p, Session);
    send_packet(from, packet, p);
}

void rule_found(const NetAddress *from, PacketReader *r)
{
    uint32_t version = read_u16(r);
    uint32_t tag = read_u32(r);
    uint32_t machines = read_u8(r);
    uint32_t session = read_u32(r);
    if (r->overrun || version != (uint32_t)NetVersion || tag != NetBuildTag)
        return;
    uint64_t now = net_now();
    // Matched by session, not address: a host that answers both the broadcast and the loopback
    // find is listed once, under the address heard first. With three games listed, a new one waits
    // until another expires.
    for (int32_t i = 0; i < NumFound; i++)
        if (Found[i].session == session) {
            Found[i].machines = (int32_t)machines;
            Found[i].heard = now;
            return;
        }
    if (NumFound < 3)
        Found[NumFound++] = {*from, session, (int32_t)machines, now};
}

void rule_join(const NetAddress *from, PacketReader *r)
{
    uint32_t version = read_u16(r);
    uint32_t tag = read_u32(r);
    uint32_t hash = read_u32(r);
    uint32_t pads = read_u8(r);
    uint32_t join_number = read_u32(r);
    if (r->overrun)
        return;
    // Comes before every refusal, so a joiner whose welcome was lost still gets its seat when the
    // lobby has since filled up or begun starting. The same address with a new join number counts
    // as a new player.
    for (int32_t i = 1; i < NumMachines && i < 4; i++)
        if (same_address(&Machines[i].address, from) && Machines[i].join_number == join_number) {
            send_welcome(from, join_number, 0, i); // its welcome was lost: the same seat again
            return;
        }
    int32_t code = 0;
    // Version is tested before data, and both before room, so a player with the wrong build hears
    // that even when the lobby is full.
    if (version != (uint32_t)NetVersion || tag != NetBuildTag)
        code = 4;
    else if (hash != data_hash())
        code = 5;
    else if (Lobby != LobbyHosting)
        code = 3;
    else if (Want > 0 && (NumMachines > Want || NumMachines >= 4))
        code = 3;
    else if (NumMachines >= 4)
        code = 3;
    if (code) {
        send_welcome(from, join_number, code, 0);
        return;
    }
    // The seat is filled first and NumMachines raised at the end, so the count never covers a
    // half-made machine.
    int32_t seat = NumMachines;
    NetMachine &m = Machines[seat];
    std::memset(&m, 0, sizeof m);
    for (NetPrint &p : m.prints)
        p = {-1, 0};
    m.address = *from;
    m.join_number = join_number;
    m.pads = pads == 0 ? 1 : pads > 4 ? 4 : (int32_t)pads;
    // Left at zero, this would make hosting_turn drop the newcomer as silent for over six seconds.
    m.last_heard = net_now();
    // The seat is already decided here: a hash list cut short keeps the hashes that were read
    // whole and the player still joins.
    uint32_t count = read_u8(r);
    for (uint32_t i = 0; i < count && i < 100; i++) {
        uint64_t h = read_u64(r);
        if (r->overrun)
            break;
        m.hero_hashes[m.hero_count++] = h;
    }
    say("%s has joined, with %d controller%s and %d hero pack%s: %d here", address_text(from), (int)m.pads,
        plural(m.pads), (int)m.hero_count, plural(m.hero_count), (int)(seat + 1));
    char about[251];
    get_about(r, about);
    say("machine %d is %s", (int)(seat + 1), about[0] ? about : "unknown");
    NumMachines++;
    send_welcome(from, join_number, 0, seat);
}

void rule_welcome(PacketReader *r)
{
    uint32_t join_number = read_u32(r);
    uint32_t code = read_u8(r);
    uint32_t machine = read_u8(r);
    uint32_t session = read_u32(r);
    // Repeated joins can bring several welcomes; the first one accepted counts and the rest stop
    // here.
    if (r->overrun || join_number != Machines[1].join_number || Welcomed || Lobby != LobbyJoining)
        return;
    Machines[0].last_heard = net_now();
    if (code > 0) {
        Refused = (int32_t)code;
        return;
    }
    // Seat 0 is the host's own. A welcome outside 1 to 3 is ignored, and joining_turn keeps
    // asking.
    if (machine < 1 || machine > 3)
        return;
    Welcomed = 1;
    Session = session;
    char about[251];
    get_about(r, about);
    say("the host, machine 1, is %s", about[0] ? about : "unknown");
}

// The answer goes out before the roster is looked at, so a ping with a bad roster is still
// answered. One cut short is answered with a clock of 0.
void rule_ping(PacketReader *r)
{
    uint32_t clock = read_u32(r);
    uint32_t measuring = read_u8(r);
    int32_t cut = r->overrun;
    uint8_t packet[14], *p = put_frame(packet, KindPingAnswer);
    p = put_u32(p, Session);
    p = put_u8(p, (uint32_t)Me);
    p = put_u32(p, cut ? 0 : clock);
    send_packet(&Machines[0].address, packet, p);
    if (cut)
        return;
    if (measuring && Lobby == LobbyJoined && Role == 0)
        AnswerTill = net_now() + 60;
    uint32_t n = read_u8(r);
    uint32_t index = read_u8(r);
    if (r->overrun || n == 0)
        return;
    // Read into a local copy first, so a bad packet leaves the old roster whole. With n at 3, only
    // index 1 or 2 is accepted.
    int32_t pads[4] = {};
    for (uint32_t i = 0; i < n; i++) {
        uint32_t v = read_u8(r);
        if (i < 4)
            pads[i] = (int32_t)v;
    }
    if (r->overrun || n < 2 || n > 4 || index < 1 || index > n - 1)
        return;
    RosterMachines = (int32_t)n;
    RosterMe = (int32_t)index;
    for (int i = 0; i < 4; i++)
        RosterPads[i] = pads[i] > 4 ? 4 : pads[i];
}

void rule_ping_answer(int32_t machine, PacketReader *r)
{
    uint32_t echo = read_u32(r);
    if (r->overrun)
        return;
    // Unsigned 32-bit subtraction stays right when the clock wraps: sent at 4294967290 and back at
    // 4 gives 10 ms. Trips over ten seconds are thrown away.
    uint32_t trip = (uint32_t)net_now() - echo;
    if (trip > 10000)
        return;
    NetMachine &m = Machines[machine];
    // The smallest trip is kept, as waiting on the way can only lengthen one. The first answer
    // must be taken as it is, because round_trip starts at 0 and nothing is below that.
    if (m.answers == 0 || (int32_t)trip < m.round_trip)
        m.round_trip = (int32_t)trip;
    if (m.answers < 6)
        m.answers++;
    if (Timing && m.start_count < 24)
        m.start_samples[m.start_count++] = (int32_t)trip;
}

void rule_ack(int32_t machine, PacketReader *r)
{
    uint32_t bits = read_u8(r);
    // Bits are only ever added, so acknowledgements may repeat or arrive in any order: 5 followed
    // by 2 gives 7. The mask keeps the five bits in use.
    Machines[machine].acks = (Machines[machine].acks | bits) & 31;
}

// A bye in the lobby: a joiner's removes it (its seat goes to the next), the host's ends the
// joiner's stay. A running game's byes go to the game first (net_print.cpp).
void rule_bye(int32_t machine, PacketReader *r)
{
    uint32_t reason = read_u8(r);
    uint32_t step = read_u32(r); // 0 when cut short
    if (bye_in_game(machine, (int32_t)reason, (int32_t)step))
        return;
    // A bye from machine 0 can only be the host's, so this side is a joiner. The flag waits for
    // net_lobby_poll, which ends the stay.
    if (machine == 0) {
        HostLeft = 1;
        return;
    }
    if (Lobby != LobbyHosting && Lobby != LobbyHostStarting)
        return;
    say("%s has left", address_text(&Machines[machine].address));
    // While still hosting, the seats close up: if 1 of 1, 2 and 3 leaves, 2 and 3 become 1 and 2.
    // Once the start has begun, one player leaving ends it for everybody.
    if (Lobby == LobbyHosting) {
        for (int32_t j = machine; j + 1 < NumMachines; j++)
            Machines[j] = Machines[j + 1];
        NumMachines--;
        std::memset(&Machines[NumMachines], 0, sizeof Machines[0]);
    } else {
        Machines[machine].gone = 1;
        lobby_fail("The game couldn't start: a player left");
    }
}

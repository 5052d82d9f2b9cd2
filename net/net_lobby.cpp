// The lobby: hosting, joining and finding games, one turn a frame, leaving, the session reset
// and what the launcher's online pages ask of it. The packet rules are in net_lobby_rules.cpp.
#include "net/net_local.h"

#include "platform/data/card.h"
#include "platform/data/mods.h"
#include "platform/data/saves.h"
#include "platform/platform_base.h"
#include "platform/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// net_lobby_poll picks its turn by this state, and the packet rules check it before they act.
// reset_session leaves it alone, so whoever resets the session sets it afterwards.
int32_t Lobby;
// Welcomed, Refused and HostLeft are notes left by the packet rules while pump runs;
// net_lobby_poll acts on them once pump has returned.
int32_t Me, NumMachines, Role, Want, Welcomed, Refused, HostLeft, AskFor, Timing;
uint32_t Session;
int32_t LobbyPort;
// On the host, slot 0 is itself and the joiners fill 1 to NumMachines - 1 with no gaps. A joiner
// keeps the host's address in slot 0 and its own join number in slot 1. While finding, slot 0
// holds the address the finds go to.
NetMachine Machines[4];
NetPrint OwnPrints[64];
FoundGame Found[3];
int32_t NumFound;
// A joiner's picture of the lobby, filled by rule_ping from the host's pings. It stays zero until
// the first whole ping arrives.
int32_t RosterMachines, RosterMe, RosterPads[4];
int32_t OwnPads, NumOwn;
uint64_t OwnHashes[100];
uint64_t LobbyBegan, LobbySent;

namespace {

char Problem[128];

void empty_prints(NetPrint *prints)
{
    // An empty print starts with -1, so zeroed memory isn't empty: a memset over Machines has to
    // be followed by this.
    for (int i = 0; i < 64; i++)
        prints[i] = {-1, 0};
}

// An address text without its ":port". A caller's buffer too small for the colon got the
// address cut short, and it stays so (nothing is written where there is no colon).
static void cut_port(char *text)
{
    if (char *colon = std::strrchr(text, ':'))
        *colon = 0;
}

int32_t online_port()
{
    return Options.port > 0 ? Options.port : NetDefaultPort;
}

// "host:port", "a.b.c.d" or "port": the host part (empty for any address) and the port.
int32_t split_address(const char *text, char host[128], int32_t *port)
{
    host[0] = 0;
    const char *colon = std::strrchr(text, ':');
    const char *number = nullptr;
    if (colon) {
        size_t length = (size_t)(colon - text);
        if (length > 127)
            return 0;
        std::memcpy(host, text, length);
        host[length] = 0;
        number = colon + 1;
    } else if (std::strchr(text, '.')) {
        if (std::strlen(text) > 127)
            return 0;
        std::strcpy(host, text);
    } else {
        number = text;
    }
    if (number) {
        char *end = nullptr;
        long p = std::strtol(number, &end, 10);
        // An empty number ("host:") and trailing characters ("80x") are both refused, as is an
        // empty text, which lands here as a number.
        if (!*number || *end || p < 1 || p > 65535)
            return 0;
        *port = (int32_t)p;
    }
    return 1;
}

void say_problem(const char *sentence)
{
    std::snprintf(Problem, sizeof Problem, "%s", sentence);
    say("%s", Problem);
}

void send_find(const NetAddress *to)
{
    uint8_t packet[7], *p = put_frame(packet, KindFind);
    p = put_u16(p, NetVersion);
    send_packet(to, packet, p);
}

// rule_join reads these fields in this same order. The packet repeats until a welcome comes,
// always with the same join number, so the host can tell a repeat from a new player.
void send_join()
{
    uint8_t packet[NetMaxDatagram], *p = put_frame(packet, KindJoin);
    p = put_u16(p, NetVersion);
    p = put_u32(p, NetBuildTag);
    p = put_u32(p, data_hash());
    p = put_u8(p, (uint32_t)OwnPads);
    p = put_u32(p, Machines[1].join_number);
    p = put_u8(p, (uint32_t)NumOwn);
    for (int32_t i = 0; i < NumOwn; i++)
        p = put_u64(p, OwnHashes[i]);
    p = put_about(p);
    send_packet(&Machines[0].address, packet, p);
}

void finding_turn(uint64_t now)
{
    // LobbySent at 0 means nothing has been sent yet, so the first find goes out at once. A game
    // is dropped after 2500 ms of silence, which leaves room for three unanswered finds in a row.
    if (LobbySent == 0 || now - LobbySent >= 700) {
        send_find(&Machines[0].address);
        if (!Options.local) {
            uint32_t everyone[8];
            int32_t n = everyone_on_each(everyone);
            for (int32_t i = 0; i < n; i++) {
                NetAddress to = Machines[0].address;
                to.ip = everyone[i];
                send_find(&to);
            }
            NetAddress here;
            if (sock_resolve("127.0.0.1", LobbyPort, 0, &here))
                send_find(&here);
        }
        LobbySent = now;
    }
    // The last entry moves into the gap and i stays put, so the moved one is checked too.
    for (int32_t i = 0; i < NumFound;)
        if (now - Found[i].heard > 2500)
            Found[i] = Found[--NumFound];
        else
            i++;
}

// Gives 1 when the pump in here ended the hosting, since the machines below may be gone by then.
int32_t hosting_turn(uint64_t now)
{
    int32_t pinged = 0;
    for (int32_t i = 1; i < NumMachines; i++) {
        NetMachine &m = Machines[i];
        // A new joiner is pinged every 30 ms until six answers are in, which settles its round
        // trip quickly; after that every 400 ms keeps it fresh.
        if (now - m.ping_sent >= (uint64_t)(m.answers < 6 ? 30 : 400)) {
            send_ping(i, 0, now);
            pinged = 1;
        }
    }
    // A trip is timed when its answer is pumped, so waiting here for the answers keeps the rest of
    // the frame from being counted as network delay.
    if (pinged && Options.lag <= 0) {
        sock_wait(Sock, 3000);
        pump();
        if (Lobby != LobbyHosting)
            return 1;
    }
    // The clock is read again because pump may have set last_heard later than the old value; the
    // unsigned subtraction would then wrap to a huge number and drop a machine just heard from.
    now = net_now();
    for (int32_t i = 1; i < NumMachines;) {
        if (now - Machines[i].last_heard > 6000) {
            say("%s has gone", address_text(&Machines[i].address));
            // The later machines move down a seat, and their next ping tells them their new index.
            // i doesn't advance, so the one moved in is checked as well.
            for (int32_t j = i; j + 1 < NumMachines; j++)
                Machines[j] = Machines[j + 1];
            NumMachines--;
            std::memset(&Machines[NumMachines], 0, sizeof Machines[0]);
        } else {
            i++;
        }
    }
    return 0;
}

void joining_turn(uint64_t now)
{
    if (Welcomed) {
        Lobby = LobbyJoined;
        say("in the lobby of %s", address_text(&Machines[0].address));
        return;
    }
    // Eight seconds without a welcome is the limit, or thirty when AskFor is set.
    if (now - LobbyBegan > (uint64_t)(AskFor ? 30000 : 8000)) {
        lobby_fail("Nobody's hosting a game at that address");
        return;
    }
    if (LobbySent == 0 || now - LobbySent >= 250) {
        send_join();
        LobbySent = now;
    }
}

} // namespace

// The one way into LobbyFailed. The socket is closed and the machines are cleared when this
// returns, so a caller must not go on using them. Problem survives the reset for net_lobby_problem
// to show.
void lobby_fail(const char *sentence)
{
    say_problem(sentence);
    settings_return();
    reset_session();
    Lobby = LobbyFailed;
}

int32_t local_pads()
{
    // Pad 0 is counted without asking, and counting stops at the first missing pad: with pads 1
    // and 3 present but not 2, the answer is 2. The result is 1 to 4.
    for (int32_t pad = 1; pad < 4; pad++)
        if (platform_local_pad(pad) < 0)
            return pad;
    return 4;
}

// FNV-1a over the archive's size (8 bytes, low first) and its first 256 KiB, read once a
// session: a flood of join packets doesn't read the archive again for each.
namespace {
uint32_t KnownHash;
int32_t HashKnown;
} // namespace

uint32_t data_hash()
{
    if (HashKnown)
        return KnownHash;
    // Marked as known before the file is opened, so an archive that can't be read gives 0 from
    // then on without being tried again. net_lobby_host and net_lobby_join clear the mark;
    // reset_session doesn't.
    HashKnown = 1;
    KnownHash = 0;
    const char *path = platform_data_path();
    FILE *f = path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return 0;
    uint32_t h = 2166136261u;
    uint64_t size = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long s = std::ftell(f);
        size = s > 0 ? (uint64_t)s : 0;
    }
    std::rewind(f);
    for (int i = 0; i < 8; i++)
        h = (h ^ (uint8_t)(size >> (8 * i))) * 16777619u;
    // Static, to keep 256 KiB off the stack.
    static uint8_t head[262144];
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    for (size_t i = 0; i < got; i++)
        h = (h ^ head[i]) * 16777619u;
    KnownHash = h;
    return h;
}

// Sends no bye and leaves Lobby, Problem and HashKnown as they are. Anything that still needs the
// socket, Session or Machines has to come before it.
void reset_session()
{
    net_record_close();
    portmap_close();
    close_socket();
    settings_return();
    saves_in_memory(0);
    mods_heroes_only(nullptr, -1);
    std::memset(Machines, 0, sizeof Machines);
    for (NetMachine &m : Machines)
        empty_prints(m.prints);
    empty_prints(OwnPrints);
    NumOwn = 0;
    RosterMachines = RosterMe = 0;
    std::memset(RosterPads, 0, sizeof RosterPads);
    NumFound = 0;
    Welcomed = Refused = HostLeft = Timing = 0;
    forget_late();
    Sent = Received = Lost = 0;
    AnswerTill = 0;
    Me = NumMachines = 0;
    Session = 0;
    Role = Want = 0;
    Delay = Ready = NumPlayed = 0;
    step_reset(); // the running game's steps, counters and its ended and differed flags
}

int32_t net_lobby_host(const char *address)
{
    int32_t port = online_port();
    reset_session();
    Problem[0] = 0;
    HashKnown = 0;
    // Checked before the socket opens, so a refused save never leaves a game visible to others.
    // Empty slots are passed over, and the first bad one ends the attempt.
    for (int slot = 0; slot < 4; slot++) {
        static uint8_t save[1024];
        int length = saves_get(slot, save, sizeof save);
        char reason[64] = "";
        if (length > 0 && !card_check(save, (size_t)length, reason, sizeof reason)) {
            say("save slot %d isn't one the game could have made (%s), so it can't be played online", slot + 1,
                reason);
            char sentence[96];
            std::snprintf(sentence, sizeof sentence, "Save slot %d can't be played online: the game couldn't have made it",
                          slot + 1);
            lobby_fail(sentence);
            return 0;
        }
    }
    const char *text = address ? address : Options.local ? "127.0.0.1" : "0.0.0.0";
    char host[128];
    NetAddress bound;
    // A text with only a port leaves host empty, and open_socket then gets a null host with that
    // port.
    if (!split_address(text, host, &port) || !open_socket(host[0] ? host : nullptr, port, 1, &bound)) {
        lobby_fail("Can't host a game: is this PC hosting one already?");
        return 0;
    }
    LobbyPort = port;
    Me = 0;
    NumMachines = 1;
    // Joiners tell games apart by this number: rule_found lists one entry per session.
    Session = net_counter() * 0x9E3779B1u + net_nanos();
    NetRandom ^= Session;
    if (NetRandom == 0)
        NetRandom = 1; // the generator never leaves zero
    empty_prints(Machines[0].prints);
    Lobby = LobbyHosting;
    say("hosting on port %d", (int)port);
    if (Options.pretend_router)
        portmap_open(port, online_port(), Options.pretend_router);
    else if (!Options.local && !address)
        portmap_open(port, online_port(), 0);
    return 1;
}

int32_t net_lobby_join(const char *text)
{
    reset_session();
    Problem[0] = 0;
    HashKnown = 0;
    if (!text)
        text = "";
    char decoded[64];
    // Without a dot or a colon the text is taken as a join code, so a bare host name needs its
    // port: "den:7000" is an address, "den" is a code. A bare port, which net_lobby_host accepts,
    // isn't one here.
    if (!std::strchr(text, '.') && !std::strchr(text, ':')) {
        if (!net_code_read(text, decoded, sizeof decoded)) {
            lobby_fail("That code isn't right: it's eight letters and digits, as KQ7M-2XPA");
            return 0;
        }
        text = decoded;
    }
    char host[128];
    int32_t port = online_port();
    NetAddress to;
    if (!split_address(text, host, &port) || !host[0] || !open_socket(host, port, 0, &to)) {
        lobby_fail("That isn't an address: it's the host's, as 192.168.1.20");
        return 0;
    }
    Me = 1;
    Machines[0].address = to;
    Machines[0].last_heard = net_now();
    empty_prints(Machines[0].prints);
    // One xorshift step gives this attempt its join number. rule_welcome compares it, so a welcome
    // meant for an earlier attempt is ignored.
    uint32_t x = (net_counter() * 0x9E3779B1u) ^ NetRandom;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    NetRandom = x ? x : 1;
    Machines[1].join_number = x;
    OwnPads = local_pads();
    NumOwn = 0;
    // The cap matches OwnHashes here and the 100 hashes rule_join will store.
    for (int32_t i = 0, n = mods_heroes_all(); i < n && NumOwn < 100; i++)
        OwnHashes[NumOwn++] = mods_hero_hash(i);
    for (int slot = 0; slot < 4; slot++)
        saves_put(slot, nullptr, 0);
    LobbyBegan = net_now();
    LobbySent = 0;
    Lobby = LobbyJoining;
    say("joining %s", address_text(&to));
    return 1;
}

void net_lobby_find()
{
    // Asking again while finding keeps the socket and the list gathered so far.
    if (Lobby == LobbyFinding)
        return;
    reset_session();
    // Set before the socket is tried, so a failure leaves the lobby idle, with no problem
    // sentence.
    Lobby = LobbyIdle;
    int32_t port = online_port();
    NetAddress to;
    if (!open_socket(Options.local ? "127.0.0.1" : "255.255.255.255", port, 0, &to)) {
        reset_session();
        return;
    }
    Machines[0].address = to;
    LobbyPort = port;
    Me = 1;
    LobbySent = 0;
    Lobby = LobbyFinding;
}

int32_t net_lobby_poll()
{
    if (Lobby == LobbyIdle || Lobby == LobbyStarted || Lobby == LobbyFailed)
        return Lobby;
    // pump comes before the clock is read, so no heard time is later than now in the turns'
    // unsigned subtractions. It may also change Lobby, which is why the switch reads it afresh.
    pump();
    uint64_t now = net_now();
    switch (Lobby) {
    case LobbyFinding:
        finding_turn(now);
        break;
    case LobbyHosting:
        hosting_turn(now);
        break;
    case LobbyHostStarting:
        host_starting_turn(now);
        break;
    case LobbyJoining:
    case LobbyJoined:
        // A refusal is looked at first, since no welcome will follow it. Codes 4 and 5 are
        // rule_join's for version and data; its 3 gets the last sentence.
        if (Refused) {
            lobby_fail(Refused == 4   ? "The host has another version of the game: everyone needs the same one"
                       : Refused == 5 ? "The host's game data isn't the same as this machine's"
                                      : "That game is full, or has started");
        } else if (Lobby == LobbyJoining) {
            joining_turn(now);
        } else if (HostLeft) {
            lobby_fail("The host has stopped hosting");
        } else if (Ready == 31) {
            // 31 is all five low bits of Ready set; a host that left is handled before this, so a
            // start isn't begun with it.
            joiner_started();
        } else if (now - Machines[0].last_heard > 6000) {
            lobby_fail("The host has gone");
        }
        break;
    default:
        break;
    }
    return Lobby;
}

void net_lobby_leave()
{
    if (Lobby == LobbyHosting || Lobby == LobbyHostStarting) {
        // Datagrams can be lost, so each bye goes three times. They need Session and the
        // addresses, which reset_session clears below.
        for (int32_t i = 1; i < NumMachines; i++)
            for (int k = 0; k < 3; k++)
                send_bye(&Machines[i].address, 1, 0);
    } else if ((Lobby == LobbyJoining || Lobby == LobbyJoined) && Welcomed) {
        for (int k = 0; k < 3; k++)
            send_bye(&Machines[0].address, 1, 0);
    }
    drain_late(1);
    settings_return();
    reset_session();
    Lobby = LobbyIdle;
}

// Unlike net_lobby_leave this says no bye, so others in the lobby notice only by six seconds of
// silence.
void net_lobby_reset()
{
    host_trace("net_lobby_reset");
    reset_session();
    Lobby = LobbyIdle;
}

const char *net_lobby_problem()
{
    return Problem;
}

int32_t net_lobby_state()
{
    return Lobby;
}

int32_t net_lobby_found(int32_t i, char *text, int32_t size)
{
    if (text && size > 0)
        text[0] = 0;
    if (Lobby != LobbyFinding || i < 0 || i >= NumFound)
        return 0;
    if (text && size > 0) {
        std::snprintf(text, (size_t)size, "%s", address_text(&Found[i].address));
        // The port stays in the text only when it differs from the one searched on, so the text
        // can be given to net_lobby_join as it is.
        if (net_port_of(&Found[i].address) == LobbyPort)
            cut_port(text);
    }
    return Found[i].machines;
}

int32_t net_lobby_machines()
{
    if (Lobby == LobbyHosting || Lobby == LobbyHostStarting)
        return NumMachines;
    return Lobby == LobbyJoined ? RosterMachines : 0;
}

int32_t net_lobby_me()
{
    return Lobby == LobbyJoined ? RosterMe : 0;
}

// The return is the machine's pad count, 0 for no such machine. A joiner knows only the host's
// address, so the text for the others stays empty.
int32_t net_lobby_machine(int32_t i, char *text, int32_t size)
{
    if (text && size > 0)
        text[0] = 0;
    if (Lobby == LobbyHosting || Lobby == LobbyHostStarting) {
        if (i == 0)
            return local_pads();
        if (i < 1 || i >= NumMachines)
            return 0;
        if (text && size > 0) {
            std::snprintf(text, (size_t)size, "%s", address_text(&Machines[i].address));
            cut_port(text);
            size_t at = std::strlen(text);
            std::snprintf(text + at, (size_t)size - at, ", %d ms", (int)Machines[i].round_trip);
        }
        return Machines[i].pads;
    }
    if (Lobby == LobbyJoined) {
        if (i < 0 || i >= RosterMachines || i >= 4)
            return 0;
        if (i == 0 && text && size > 0) {
            std::snprintf(text, (size_t)size, "%s", address_text(&Machines[0].address));
            cut_port(text);
        }
        return RosterPads[i];
    }
    return 0;
}

int32_t net_lobby_router()
{
    return Lobby == LobbyHosting || Lobby == LobbyHostStarting ? portmap_state() : 0;
}

// The packet layer of online play: one UDP socket, the frame every datagram carries, sending
// (with the test options that drop and delay packets) and the receive pump.
//
// Every datagram is hostile input. The pump drops anything that is not an IPv4 datagram of 4
// to 1200 bytes starting with the magic, then takes a kind only from the sender that may send
// it: a finder takes only found answers; a joiner only the host's address and port, and past
// the welcome only the session's packets; the host takes finds and joins from anyone and the
// rest only from a joiner of the session that isn't gone. Each rule then reads its fields
// through a PacketReader, whose overrun flag it checks before acting.
#include "net/net_local.h"

#include "platform/platform_host.h"

#include <time.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

int32_t Sock = -1;
uint32_t NetRandom = 0x2545F491u;
int32_t Sent, Received, Lost;
uint64_t AnswerTill;

namespace {

struct LatePacket {
    uint64_t due;
    NetAddress to;
    int32_t length;
    uint8_t bytes[1204];
};

LatePacket Late[512];
int32_t LateFirst, LateCount;
int32_t Pumping; // a pump further up the call chain holds the answering window

} // namespace

// Little-endian fields, byte by byte.
uint32_t read_u8(PacketReader *r)
{
    if (r->overrun || r->end - r->at < 1) {
        r->overrun = 1;
        r->at = r->end;
        return 0;
    }
    return *r->at++;
}

uint32_t read_u16(PacketReader *r)
{
    if (r->overrun || r->end - r->at < 2) {
        r->overrun = 1;
        r->at = r->end;
        return 0;
    }
    uint32_t v = r->at[0] | (uint32_t)r->at[1] << 8;
    r->at += 2;
    return v;
}

uint32_t read_u32(PacketReader *r)
{
    if (r->overrun || r->end - r->at < 4) {
        r->overrun = 1;
        r->at = r->end;
        return 0;
    }
    uint32_t v = r->at[0] | (uint32_t)r->at[1] << 8 | (uint32_t)r->at[2] << 16 | (uint32_t)r->at[3] << 24;
    r->at += 4;
    return v;
}

uint64_t read_u64(PacketReader *r)
{
    uint64_t low = read_u32(r);
    uint64_t high = read_u32(r);
    return r->overrun ? 0 : low | high << 32;
}

uint8_t *put_u8(uint8_t *p, uint32_t v)
{
    *p++ = (uint8_t)v;
    return p;
}

uint8_t *put_u16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    return p + 2;
}

uint8_t *put_u32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> (8 * i));
    return p + 4;
}

uint8_t *put_u64(uint8_t *p, uint64_t v)
{
    p = put_u32(p, (uint32_t)v);
    return put_u32(p, (uint32_t)(v >> 32));
}

uint8_t *put_frame(uint8_t *p, NetKind kind)
{
    p = put_u32(p, NetMagic);
    return put_u8(p, kind);
}

uint64_t net_now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint64_t)t.tv_sec * 1000 + (uint64_t)t.tv_nsec / 1000000;
}

uint32_t net_counter()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)((uint64_t)t.tv_sec * 1000000000ull + (uint64_t)t.tv_nsec);
}

uint32_t net_nanos()
{
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (uint32_t)((uint64_t)t.tv_sec * 1000000000ull + (uint64_t)t.tv_nsec);
}

uint32_t net_random_step()
{
    uint32_t x = NetRandom;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    NetRandom = x;
    return x;
}

int32_t same_address(const NetAddress *a, const NetAddress *b)
{
    return a->ip == b->ip && a->port == b->port;
}

void say(const char *format, ...)
{
    std::fputs("online: ", stdout);
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

const char *plural(int32_t n)
{
    return n == 1 ? "" : "s";
}

const char *address_text(const NetAddress *a)
{
    static char text[64];
    uint32_t ip = net_ip_of(a);
    std::snprintf(text, sizeof text, "%u.%u.%u.%u:%d", ip >> 24, (ip >> 16) & 255, (ip >> 8) & 255, ip & 255,
                  (int)net_port_of(a));
    return text;
}

uint8_t *put_about(uint8_t *out)
{
    char about[251] = {};
    HostCalls.about(about, sizeof about);
    size_t length = strnlen(about, 250);
    *out++ = (uint8_t)length;
    std::memcpy(out, about, length);
    return out + length;
}

void get_about(PacketReader *r, char out[251])
{
    out[0] = 0;
    uint32_t length = read_u8(r);
    if (r->overrun || length > (uint32_t)(r->end - r->at))
        return;
    uint32_t keep = length < 250 ? length : 250;
    for (uint32_t i = 0; i < keep; i++)
        out[i] = r->at[i] >= 32 && r->at[i] <= 126 ? (char)r->at[i] : '?';
    out[keep] = 0;
    r->at += length;
}

int32_t open_socket(const char *host, int32_t port, int32_t bind, NetAddress *out)
{
    if (!sock_resolve(host, port, bind, out))
        return 0;
    if (Sock < 0)
        Sock = sock_open(1);
    if (Sock < 0)
        return 0;
    return bind ? sock_bind(Sock, out) : 1;
}

void close_socket()
{
    sock_close(Sock);
    Sock = -1;
}

void send_packet(const NetAddress *to, const uint8_t *start, const uint8_t *end)
{
    int32_t length = (int32_t)(end - start);
    if (length <= 0 || length > NetMaxDatagram)
        return;
    if (Options.loss > 0 && net_random_step() % 100 < (uint32_t)Options.loss) {
        Lost++;
        return;
    }
    if (Options.lag <= 0) {
        sock_send(Sock, to, start, length);
        Sent++;
        return;
    }
    if (LateCount >= 512) {
        Lost++;
        return;
    }
    LatePacket &p = Late[(LateFirst + LateCount) % 512];
    p.due = net_now() + (uint64_t)Options.lag;
    p.to = *to;
    p.length = length;
    std::memcpy(p.bytes, start, (size_t)length);
    LateCount++;
}

void drain_late(int32_t all)
{
    for (;;) {
        uint64_t now = net_now();
        while (LateCount > 0 && Late[LateFirst].due <= now) {
            const LatePacket &p = Late[LateFirst];
            sock_send(Sock, &p.to, p.bytes, p.length);
            Sent++;
            LateFirst = (LateFirst + 1) % 512;
            LateCount--;
        }
        if (!all || LateCount == 0 || Sock < 0)
            return;
        sock_wait(-1, 1000);
    }
}

int32_t late_waiting()
{
    return LateCount;
}

void forget_late()
{
    LateFirst = LateCount = 0;
}

namespace {

// A joiner takes only its host's packets, and past the welcome only its session's.
void from_host(uint8_t kind, PacketReader *r)
{
    if (kind == KindWelcome) {
        rule_welcome(r);
        return;
    }
    if (!Welcomed || read_u32(r) != Session || r->overrun)
        return;
    Machines[0].last_heard = net_now();
    switch (kind) {
    case KindPing: rule_ping(r); break;
    case KindBye:
        read_u8(r); // the host's sender byte (0): the reason follows it
        rule_bye(0, r);
        break;
    case KindSaveSlot: rule_save_slot(r); break;
    case KindStart: rule_start(r); break;
    case KindRecords: if (Role == 2) rule_records(r); break;
    default: break;
    }
}

// The host takes finds and joins from anyone, the rest only from a joiner of its session.
void at_host(const NetAddress *from, uint8_t kind, PacketReader *r)
{
    if (kind == KindFind) {
        rule_find(from, r);
        return;
    }
    if (kind == KindJoin) {
        rule_join(from, r);
        return;
    }
    if (read_u32(r) != Session || r->overrun)
        return;
    read_u8(r); // the sender's own word for its number: senders are known by address
    int32_t machine = 0;
    for (int32_t i = 1; i < NumMachines && i < 4; i++)
        if (same_address(&Machines[i].address, from))
            machine = i;
    if (machine == 0 || Machines[machine].gone)
        return;
    Machines[machine].last_heard = net_now();
    switch (kind) {
    case KindPingAnswer: rule_ping_answer(machine, r); break;
    case KindAck: rule_ack(machine, r); break;
    case KindBye: rule_bye(machine, r); break;
    case KindNews: if (Role == 1) rule_news(machine, r); break;
    default: break;
    }
}

} // namespace

void pump_once()
{
    if (Sock < 0)
        return;
    drain_late(0);
    uint8_t buffer[1264];
    while (Sock >= 0) {
        NetAddress from;
        int32_t from_length = 0;
        int32_t got = sock_receive(Sock, buffer, sizeof buffer, &from, &from_length);
        if (got <= 0)
            break;
        Received++;
        if (from_length != (int32_t)sizeof(NetAddress) || from.family == 0 || got > NetMaxDatagram || got < 4)
            continue;
        PacketReader r = {buffer, buffer + got, 0};
        if (read_u32(&r) != NetMagic)
            continue;
        uint32_t kind = read_u8(&r);
        if (r.overrun)
            continue;
        if (Lobby == LobbyFinding) {
            if (kind == KindFound)
                rule_found(&from, &r);
        } else if (Me != 0) {
            if (same_address(&from, &Machines[0].address))
                from_host((uint8_t)kind, &r);
        } else {
            at_host(&from, (uint8_t)kind, &r);
        }
    }
}

void net_wait(int32_t ms)
{
    sock_wait(Sock, LateCount > 0 ? 1000 : ms * 1000);
}

void pump()
{
    pump_once();
    if (Pumping)
        return;
    Pumping = 1;
    uint64_t began = net_now();
    for (;;) {
        uint64_t now = net_now();
        if (Sock < 0 || now >= AnswerTill || now - began > 399)
            break;
        sock_wait(Sock, 1000);
        pump_once();
    }
    Pumping = 0;
}

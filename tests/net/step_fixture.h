// A running online game in this process, against a peer the test speaks for: this process is
// the host with one joiner at a test socket, or a joiner whose host is the test socket. The
// game's stop and finish land in the fixture instead of ending the program.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/net_local.h"
#include "pc/host/platform.h"
#include "udp_fixture.h"

namespace stepfix {

using udpfix::Bytes;
using udpfix::le32;

inline std::vector<std::string> Stops;
inline int Finishes;

inline void record_stop(const char *sentence)
{
    Stops.push_back(sentence ? sentence : "(none)");
}

inline void record_finish(int32_t)
{
    Finishes++;
}

inline void no_vanish()
{
    Stops.push_back("(vanished)");
}

// One pad's 7 bytes: flags, the button word, the stick bytes.
inline Bytes &pad(Bytes &b, uint8_t flags, uint16_t word, uint32_t sticks = 0)
{
    return b.u8(flags).u16(word).u32(sticks);
}

inline uint16_t word_at(const std::vector<uint8_t> &step, int player)
{
    return (uint16_t)(step[7 * player + 1] | step[7 * player + 2] << 8);
}

struct Game : ::testing::Test {
    udpfix::Udp peer;
    int peer_port = 0;
    int port = 0;

    NetOptions options()
    {
        NetOptions o = {};
        o.joiners = 1;
        o.local = 1;
        o.differ = o.vanish = o.stall_step = -1;
        o.patience = 400;
        return o;
    }

    void SetUp() override
    {
        Stops.clear();
        Finishes = 0;
        NetEnd = {record_stop, record_finish, no_vanish};
        BotButtons = 0;
        sockaddr_in a = {};
        socklen_t n = sizeof a;
        getsockname(peer.fd, (sockaddr *)&a, &n);
        peer_port = ntohs(a.sin_port);
        port = udpfix::free_port();
    }

    void TearDown() override
    {
        net_lobby_reset();
        NetOptions none = options();
        net_configure(&none);
        NetEnd = {record_stop, record_finish, no_vanish};
        BotButtons = 0;
    }

    // This machine's first `delay` steps as the start fills them.
    static void first_steps(int32_t delay)
    {
        Delay = delay;
        ::first_steps();
    }

    // The host on this machine (player 1), the peer a seated joiner with one player (player 2).
    void host(const NetOptions &o, int32_t delay)
    {
        NetOptions with = o;
        with.port = port;
        net_configure(&with);
        ASSERT_EQ(net_lobby_host(nullptr), 1);
        ASSERT_TRUE(sock_resolve("127.0.0.1", peer_port, 0, &Machines[1].address));
        Machines[0].first_player = 0;
        Machines[0].pads = 1;
        Machines[1].first_player = 1;
        Machines[1].pads = 1;
        Machines[1].last_heard = net_now();
        NumMachines = 2;
        Lobby = LobbyStarted;
        first_steps(delay);
        Role = 1;
    }

    // A joiner on this machine (machine 2, player 2) of the peer as its host (player 1).
    void join(const NetOptions &o, int32_t delay)
    {
        NetOptions with = o;
        net_configure(&with);
        ASSERT_EQ(net_lobby_join(("127.0.0.1:" + std::to_string(peer_port)).c_str()), 1);
        Welcomed = 1;
        Session = 0x5E55104Eu;
        Me = 1;
        NumMachines = 2;
        Machines[0].first_player = 0;
        Machines[0].pads = 1;
        Machines[1].first_player = 1;
        Machines[1].pads = 1;
        Lobby = LobbyStarted;
        first_steps(delay);
        Role = 2;
        ::send_news(); // the socket takes its port
        drain(20);
    }

    // The peer as joiner: news of its steps first.. with one pad each.
    void send_news(int32_t count, NetPrint print, int32_t first, const std::vector<Bytes> &steps)
    {
        Bytes b;
        b.frame(8).u32(Session).u8(1).u32((uint32_t)count).u32((uint32_t)print.step).u32(print.print);
        b.u32((uint32_t)first).u8((uint32_t)steps.size());
        for (const Bytes &s : steps)
            b.b.insert(b.b.end(), s.b.begin(), s.b.end());
        peer.send(port, b.b);
    }

    // The peer as host: records of final steps first.. (28 bytes each).
    void send_records(int32_t mine, int32_t next, NetPrint print, int32_t first, const std::vector<Bytes> &steps,
                      uint8_t left_out = 0, uint8_t bits = 0, uint8_t slow = 0)
    {
        Bytes b;
        b.frame(9).u32(Session).u32((uint32_t)mine).u32((uint32_t)next).u32((uint32_t)print.step).u32(print.print);
        b.u8(left_out).u8(bits).u8(slow).u32((uint32_t)first).u8((uint32_t)steps.size());
        for (const Bytes &s : steps)
            b.b.insert(b.b.end(), s.b.begin(), s.b.end());
        peer.send(joiner_port(), b.b);
    }

    // The port this machine's joiner socket sends from (it has one once it has sent).
    int joiner_port()
    {
        sockaddr_in a = {};
        socklen_t n = sizeof a;
        getsockname(Sock, (sockaddr *)&a, &n);
        return ntohs(a.sin_port);
    }

    // Every datagram waiting at the peer within ms of quiet.
    std::vector<std::vector<uint8_t>> drain(int ms = 50)
    {
        std::vector<std::vector<uint8_t>> all;
        for (;;) {
            std::vector<uint8_t> d = peer.receive(ms);
            if (d.empty())
                return all;
            all.push_back(d);
        }
    }
};

} // namespace stepfix

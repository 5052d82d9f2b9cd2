// The packet layer: the field reader's overrun, the about text's filter, sending with the
// loss and lag options, and the receive checks a datagram must pass.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "net/net_local.h"
#include "udp_fixture.h"

namespace {

TEST(Packets, ReadingPastTheEndYieldsZeroAndSticks)
{
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7};
    PacketReader r = {bytes, bytes + sizeof bytes, 0};
    EXPECT_EQ(read_u32(&r), 0x04030201u);
    EXPECT_EQ(read_u16(&r), 0x0605u);
    EXPECT_EQ(r.overrun, 0);
    EXPECT_EQ(read_u16(&r), 0u); // one byte left: two asked
    EXPECT_EQ(r.overrun, 1);
    EXPECT_EQ(r.at, r.end);
    EXPECT_EQ(read_u8(&r), 0u); // sticky even for a field that would fit nowhere
    PacketReader wide = {bytes, bytes + sizeof bytes, 0};
    EXPECT_EQ(read_u64(&wide), 0u);
    EXPECT_EQ(wide.overrun, 1);
}

TEST(Packets, TheAboutTextIsFilteredAndBounded)
{
    struct Case {
        std::string bytes;
        std::string about;
    } cases[] = {
        {std::string("\x05hello"), "hello"},
        {std::string("\x03" "a\x01\x7f"), "a??"},
        {std::string("\x09short"), ""},            // longer than what follows
        {std::string(""), ""},                     // no length byte
        {std::string("\x00", 1), ""},
        {std::string("\xff") + std::string(255, 'x'), std::string(250, 'x')}, // at most 250 kept
    };
    for (const Case &c : cases) {
        PacketReader r = {(const uint8_t *)c.bytes.data(), (const uint8_t *)c.bytes.data() + c.bytes.size(), 0};
        char about[251];
        std::memset(about, 'z', sizeof about);
        get_about(&r, about);
        EXPECT_EQ(std::string(about), c.about);
    }
}

TEST(Packets, AddressesAsText)
{
    NetAddress a;
    ASSERT_TRUE(sock_resolve("192.168.1.20", 47003, 0, &a));
    EXPECT_STREQ(address_text(&a), "192.168.1.20:47003");
    EXPECT_FALSE(sock_resolve("192.168.1.20", 70000, 0, &a));
}

// Sending with the loss and lag options, over a socket of this machine to a listening one.
TEST(Packets, LossAndLag)
{
    udpfix::Udp listener;
    sockaddr_in where = {};
    socklen_t n = sizeof where;
    getsockname(listener.fd, (sockaddr *)&where, &n);
    NetAddress to;
    ASSERT_TRUE(sock_resolve("127.0.0.1", ntohs(where.sin_port), 0, &to));
    net_lobby_reset();
    NetAddress mine;
    ASSERT_TRUE(open_socket("127.0.0.1", 0, 1, &mine));
    const uint8_t packet[] = {'Z', 'P', 'N', '1', 11, 3, 0};

    NetOptions o = {};
    o.loss = 100;
    net_configure(&o);
    for (int i = 0; i < 10; i++)
        send_packet(&to, packet, packet + sizeof packet);
    EXPECT_EQ(Lost, 10);
    EXPECT_EQ(Sent, 0);
    EXPECT_TRUE(listener.receive(50).empty());

    o.loss = 0;
    net_configure(&o);
    uint32_t before = NetRandom;
    send_packet(&to, packet, packet + sizeof packet);
    EXPECT_EQ(NetRandom, before) << "no loss: the generator isn't stepped";
    EXPECT_EQ(Sent, 1);
    EXPECT_EQ(listener.receive(200).size(), sizeof packet);

    o.lag = 100;
    net_configure(&o);
    auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 513; i++)
        send_packet(&to, packet, packet + sizeof packet);
    EXPECT_EQ(Lost, 11) << "the 513th waiting packet is dropped";
    EXPECT_EQ(late_waiting(), 512);
    pump_once();
    EXPECT_EQ(Sent, 1) << "nothing leaves before its time";
    while (late_waiting() > 0 && std::chrono::steady_clock::now() - began < std::chrono::seconds(2))
        pump_once();
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(100));
    EXPECT_EQ(Sent, 513);
    net_lobby_reset();
    o.lag = 0;
    net_configure(&o);
}

} // namespace

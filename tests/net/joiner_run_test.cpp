// A real joiner facing a host played by the test: what its join packet holds (its data hash is
// worked out here from the archive), the refusals it shows, welcomes it must ignore, and the
// host's bye.
#include <gtest/gtest.h>

#include <future>

#include "net/net_local.h"
#include "pc/program_fixture.h"
#include "udp_fixture.h"

namespace {

using progfix::Ended;
using progfix::Place;
using udpfix::Bytes;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

struct Joined {
    std::vector<uint8_t> join;
    sockaddr_in from;
};

// The next join packet that comes to the socket within 10 s.
Joined next_join(const udpfix::Udp &u)
{
    for (int i = 0; i < 200; i++) {
        pollfd p = {u.fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        uint8_t buffer[2048];
        Joined j = {};
        socklen_t n = sizeof j.from;
        ssize_t got = recvfrom(u.fd, buffer, sizeof buffer, 0, (sockaddr *)&j.from, &n);
        if (got > 4 && buffer[4] == 1) {
            j.join.assign(buffer, buffer + got);
            return j;
        }
    }
    return {};
}

void answer(const udpfix::Udp &u, const sockaddr_in &to, const std::vector<uint8_t> &b)
{
    sendto(u.fd, b.data(), b.size(), 0, (const sockaddr *)&to, sizeof to);
}

int port_of(const udpfix::Udp &u)
{
    sockaddr_in a = {};
    socklen_t n = sizeof a;
    getsockname(u.fd, (sockaddr *)&a, &n);
    return ntohs(a.sin_port);
}

std::future<Ended> join(Place &place, int port)
{
    std::vector<std::string> args = {"--no-window", "--data", Archive, "--join", "127.0.0.1:" + std::to_string(port)};
    return std::async(std::launch::async, [&place, args] { return progfix::run(place, args, 0, {}, 60); });
}

TEST(JoinerRun, TheJoinPacketAndTheRefusalsShown)
{
    struct Case {
        uint8_t code;
        const char *said;
    } cases[] = {
        {4, "online: The host has another version of the game: everyone needs the same one"},
        {5, "online: The host's game data isn't the same as this machine's"},
        {3, "online: That game is full, or has started"},
        {9, "online: That game is full, or has started"},
    };
    for (const Case &c : cases) {
        udpfix::Udp host;
        Place place;
        ASSERT_TRUE(place.make());
        std::future<Ended> joiner = join(place, port_of(host));
        Joined j = next_join(host);
        ASSERT_GE(j.join.size(), 22u);
        PacketReader r = {j.join.data() + 5, j.join.data() + j.join.size(), 0};
        EXPECT_EQ(read_u16(&r), 3u);
        EXPECT_EQ(read_u32(&r), NetBuildTag);
        EXPECT_EQ(read_u32(&r), udpfix::archive_hash(Archive)) << "the data hash of the archive";
        EXPECT_EQ(read_u8(&r), 1u) << "one pad: the keyboard";
        uint32_t number = read_u32(&r);
        EXPECT_EQ(read_u8(&r), 0u) << "no hero packs";
        uint32_t about = read_u8(&r);
        EXPECT_EQ(j.join.size(), 22u + about);
        answer(host, j.from, Bytes().frame(2).u32(number).u8(c.code).u8(0).u32(1234).u8(0).b);
        Ended e = joiner.get();
        EXPECT_EQ(progfix::starting_with(e.out, "online: ").back(), c.said) << (int)c.code;
        EXPECT_EQ(e.code, 1);
    }
}

TEST(JoinerRun, OnlyTheRightWelcomeCountsAndTheHostsByeEndsTheStay)
{
    udpfix::Udp host;
    Place place;
    ASSERT_TRUE(place.make());
    std::future<Ended> joiner = join(place, port_of(host));
    Joined j = next_join(host);
    ASSERT_GE(j.join.size(), 22u);
    uint32_t number = udpfix::le32(j.join, 16);
    const uint32_t session = 0xC0FFEE;
    // Another join number's refusal, a welcome cut short, a machine number out of range, and a
    // stranger's refusal are all ignored.
    answer(host, j.from, Bytes().frame(2).u32(number + 1).u8(3).u8(0).u32(session).u8(0).b);
    answer(host, j.from, Bytes().frame(2).u32(number).u8(3).u8(0).u16(1).b);
    answer(host, j.from, Bytes().frame(2).u32(number).u8(0).u8(4).u32(session).u8(0).b);
    udpfix::Udp stranger;
    answer(stranger, j.from, Bytes().frame(2).u32(number).u8(3).u8(0).u32(session).u8(0).b);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    answer(host, j.from, Bytes().frame(2).u32(number).u8(0).u8(1).u32(session).u8(5).text("fake\x01").b);
    // A ping with the roster; its answer echoes the clock.
    answer(host, j.from, Bytes().frame(3).u32(session).u32(4242).u8(0).u8(2).u8(1).u8(2).u8(1).b);
    bool echoed = false;
    for (int i = 0; i < 40 && !echoed; i++) {
        std::vector<uint8_t> got = host.receive(50);
        echoed = got.size() == 14 && got[4] == 4 && udpfix::le32(got, 5) == session && udpfix::le32(got, 10) == 4242;
    }
    EXPECT_TRUE(echoed);
    // A bye of another session is dropped; the host's own ends the stay.
    answer(host, j.from, Bytes().frame(10).u32(session + 1).u8(0).u8(1).u32(0).b);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    answer(host, j.from, Bytes().frame(10).u32(session).u8(0).u8(1).u32(0).b);
    Ended e = joiner.get();
    std::vector<std::string> lines = progfix::starting_with(e.out, "online: ");
    ASSERT_EQ(lines.size(), 4u) << e.out;
    EXPECT_EQ(lines[1], "online: the host, machine 1, is fake?");
    EXPECT_EQ(lines[2], "online: in the lobby of 127.0.0.1:" + std::to_string(port_of(host)));
    EXPECT_EQ(lines[3], "online: The host has stopped hosting");
    EXPECT_EQ(e.code, 1);
}

} // namespace

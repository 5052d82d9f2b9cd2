// A listening host fed by a stranger: joins of another version or build are refused with code
// 4, a well-made join is seated, and a flood of random and damaged datagrams neither ends the
// program nor takes a seat, so a real joiner that comes after still gets the first one and
// starts the game with the host.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>
#include <thread>

#include "net/net_local.h"
#include "pc/program_fixture.h"
#include "udp_fixture.h"

namespace {

using progfix::Ended;
using progfix::Place;
using progfix::starting_with;
using udpfix::Bytes;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

std::future<Ended> start(Place &place, std::vector<std::string> args, int timeout_s)
{
    std::vector<std::string> all = {"--no-window", "--data", Archive, "--online-local"};
    all.insert(all.end(), args.begin(), args.end());
    return std::async(std::launch::async, [&place, all, timeout_s] { return progfix::run(place, all, 0, {}, timeout_s); });
}

Bytes join(uint32_t version, uint32_t tag, uint32_t hash, uint32_t number)
{
    Bytes b;
    b.frame(1).u16(version).u32(tag).u32(hash).u8(1).u32(number).u8(0).u8(4).text("test");
    return b;
}

// The welcome that answers join number, or an empty one after 2 s.
std::vector<uint8_t> welcome_for(const udpfix::Udp &u, uint32_t number)
{
    for (int i = 0; i < 40; i++) {
        std::vector<uint8_t> got = u.receive(50);
        if (got.size() >= 15 && got[4] == 2 && udpfix::le32(got, 5) == number)
            return got;
    }
    return {};
}

void wait_for_host(const udpfix::Udp &u, int port)
{
    for (int i = 0; i < 100; i++) {
        u.send(port, Bytes().frame(11).u16(3).b); // a find, answered once hosting
        std::vector<uint8_t> got = u.receive(50);
        if (got.size() == 16 && got[4] == 12)
            return;
    }
    FAIL() << "the host never answered a find";
}

TEST(FuzzRun, StrangersPacketsTakeNoSeat)
{
    int port = udpfix::free_port();
    Place host_place, joiner_place;
    ASSERT_TRUE(host_place.make());
    ASSERT_TRUE(joiner_place.make());
    std::future<Ended> host = start(host_place, {"--host", "127.0.0.1:" + std::to_string(port), "--net-joiners", "1", "--frames", "30"},
                                      90);
    udpfix::Udp u;
    wait_for_host(u, port);
    const uint32_t hash = udpfix::archive_hash(Archive);

    // Refusals by version and build, and a data archive that differs.
    struct Case {
        const char *what;
        Bytes packet;
        uint32_t number;
        int code;
    } cases[] = {
        {"another version", join(2, NetBuildTag, hash, 11), 11, 4},
        {"another build", join(3, NetBuildTag ^ 1, hash, 12), 12, 4},
        {"other data", join(3, NetBuildTag, hash ^ 1, 13), 13, 5},
    };
    for (const Case &c : cases) {
        u.send(port, c.packet.b);
        std::vector<uint8_t> w = welcome_for(u, c.number);
        ASSERT_FALSE(w.empty()) << c.what;
        EXPECT_EQ(w[9], c.code) << c.what;
        EXPECT_EQ(w[10], 0) << c.what;
    }

    // Damaged and random datagrams from several strangers.
    std::mt19937 random(47);
    std::vector<std::unique_ptr<udpfix::Udp>> strangers;
    for (int i = 0; i < 4; i++)
        strangers.push_back(std::make_unique<udpfix::Udp>());
    std::vector<uint8_t> good = join(3, NetBuildTag, hash, 99).b;
    for (int round = 0; round < 3000; round++) {
        const udpfix::Udp &s = *strangers[round % strangers.size()];
        std::vector<uint8_t> p;
        switch (round % 6) {
        case 0: // random bytes of any length up to past the largest datagram
            p.resize(random() % 1300);
            for (uint8_t &b : p)
                b = (uint8_t)random();
            break;
        case 1: // the frame and a random kind, then random bytes
            p = Bytes().frame((uint8_t)(random() % 16)).b;
            for (int n = random() % 40; n > 0; n--)
                p.push_back((uint8_t)random());
            break;
        case 2: // a join cut short before its join number
            p.assign(good.begin(), good.begin() + random() % 20);
            break;
        case 3: { // a good join with one byte of its head changed: version, tag or data differ
            p = good;
            p[5 + random() % 10] ^= (uint8_t)(1 + random() % 255);
            break;
        }
        case 4: // pings, answers, acknowledgements and byes with a made-up session
            p = Bytes().frame((uint8_t)(3 + random() % 8)).u32(random()).u8(1).u32(random()).u32(random()).b;
            break;
        default: // hero and about counts that promise more than follows
            p = Bytes().frame(1).u16(3).u32(NetBuildTag).u32(hash ^ 0x55).u8(4).u32(random()).u8(255).u64(1).b;
            break;
        }
        s.send(port, p);
        if (round % 200 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // A real joiner still gets the first seat.
    std::vector<std::string> args = {"--no-window", "--data", Archive, "--join", "127.0.0.1:" + std::to_string(port),
                                     "--frames", "30"};
    Ended j = progfix::run(joiner_place, args, 0, {}, 60);
    Ended h = host.get();
    EXPECT_FALSE(h.timed_out);
    EXPECT_LT(h.code, 128) << "the host ended by a signal: " << h.err;
    EXPECT_EQ(starting_with(j.out, "online: in the lobby of ").size(), 1u) << j.out;
    std::vector<std::string> joined;
    for (const std::string &l : starting_with(h.out, "online: 127.0.0.1:"))
        if (l.find(" has joined") != std::string::npos)
            joined.push_back(l);
    ASSERT_EQ(joined.size(), 1u) << h.out;
    EXPECT_NE(joined[0].find(": 2 here"), std::string::npos) << joined[0];
    EXPECT_EQ(starting_with(j.out, "online: joined as machine 2, ").size(), 1u) << j.out;
    EXPECT_EQ(h.code, 0);
}

} // namespace

namespace {

// A joiner whose welcome was lost asks again with the same join number and gets the same seat;
// another attempt finds the one seat taken; its bye frees the seat.
TEST(FuzzRun, ARepeatedJoinKeepsItsSeatAndAByeFreesIt)
{
    int port = udpfix::free_port();
    Place place;
    ASSERT_TRUE(place.make());
    std::future<Ended> host = start(place, {"--host", "127.0.0.1:" + std::to_string(port)}, 6);
    udpfix::Udp u;
    wait_for_host(u, port);
    const uint32_t hash = udpfix::archive_hash(Archive);
    struct Step {
        uint32_t number;
        int code, machine;
    } steps[] = {{77, 0, 1}, {77, 0, 1}, {78, 3, 0}};
    uint32_t session = 0;
    for (const Step &s : steps) {
        u.send(port, join(3, NetBuildTag, hash, s.number).b);
        std::vector<uint8_t> w = welcome_for(u, s.number);
        ASSERT_FALSE(w.empty()) << s.number;
        EXPECT_EQ(w[9], s.code) << s.number;
        EXPECT_EQ(w[10], s.machine) << s.number;
        if (s.code == 0)
            session = udpfix::le32(w, 11);
    }
    u.send(port, Bytes().frame(10).u32(session).u8(1).u8(1).u32(0).b);
    Ended h = host.get();
    EXPECT_EQ(starting_with(h.out, "online: machine 2 is ").size(), 1u) << h.out;
    EXPECT_EQ(starting_with(h.out, "online: machine 2 is test").size(), 1u) << h.out;
    std::vector<std::string> left;
    for (const std::string &l : starting_with(h.out, "online: 127.0.0.1:"))
        if (l.find(" has left") != std::string::npos)
            left.push_back(l);
    EXPECT_EQ(left.size(), 1u) << h.out;
}

} // namespace

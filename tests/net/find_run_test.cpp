// Finding games: this process finds a real host on this machine's own address, lists it by its
// address alone (it is on the lobby port) with its machine count, and forgets it 2.5 s after
// it stops answering.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "net/net_local.h"
#include "pc/program_fixture.h"
#include "udp_fixture.h"

namespace {

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(FindRun, AHostOnThisMachineIsFoundAndForgotten)
{
    int port = udpfix::free_port();
    progfix::Place place;
    ASSERT_TRUE(place.make());
    std::vector<std::string> args = {"--no-window", "--data", Archive, "--online-local",
                                     "--host", "127.0.0.1:" + std::to_string(port)};
    std::future<progfix::Ended> host =
        std::async(std::launch::async, [&place, args] { return progfix::run(place, args, 0, {}, 4); });
    NetOptions o = {};
    o.local = 1;
    o.port = port;
    net_configure(&o);
    net_lobby_find();
    ASSERT_EQ(net_lobby_state(), 1);
    char text[64] = "";
    int32_t machines = 0;
    auto began = std::chrono::steady_clock::now();
    while (machines == 0 && std::chrono::steady_clock::now() - began < std::chrono::seconds(3)) {
        net_lobby_poll();
        machines = net_lobby_found(0, text, sizeof text);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(machines, 1);
    EXPECT_STREQ(text, "127.0.0.1");
    // A buffer too small for the ":port" gets the address cut short, and nothing else happens.
    char small[6] = "";
    EXPECT_EQ(net_lobby_found(0, small, sizeof small), 1);
    EXPECT_STREQ(small, "127.0");
    EXPECT_EQ(net_lobby_found(1, text, sizeof text), 0);
    host.get(); // the host is stopped after 4 s
    auto gone = std::chrono::steady_clock::now();
    while (net_lobby_found(0, text, sizeof text) && std::chrono::steady_clock::now() - gone < std::chrono::seconds(5)) {
        net_lobby_poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    auto after = std::chrono::steady_clock::now() - gone;
    EXPECT_EQ(net_lobby_found(0, text, sizeof text), 0);
    EXPECT_LT(after, std::chrono::milliseconds(3500)) << "forgotten about 2.5 s after its last answer";
    net_lobby_leave();
    EXPECT_EQ(net_lobby_state(), 0);
    net_configure(&(o = {}));
}

} // namespace

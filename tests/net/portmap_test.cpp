// The pretended router of the tests: each word's state after the job's 300 ms, the address and
// port it gives, and the join code the hosting lobby offers only once the port is open.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "net/net_local.h"
#include "udp_fixture.h"

namespace {

TEST(PretendRouter, EachWordGivesItsState)
{
    struct Case {
        int32_t pretend;
        int32_t state;
        const char *address;
        bool code;
    } cases[] = {
        {2, 2, "127.0.0.1", true}, {5, 5, "100.64.1.2", false}, {4, 4, "127.0.0.1", false}, {3, 3, "127.0.0.1", false},
    };
    for (const Case &c : cases) {
        int port = udpfix::free_port();
        NetOptions o = {};
        o.pretend_router = c.pretend;
        o.port = port;
        net_configure(&o);
        std::string at = "127.0.0.1:" + std::to_string(port);
        ASSERT_EQ(net_lobby_host(at.c_str()), 1) << net_lobby_problem();
        EXPECT_EQ(net_lobby_router(), 1) << "asking at first";
        EXPECT_STREQ(net_lobby_code(), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
        EXPECT_EQ(net_lobby_router(), c.state) << c.pretend;
        EXPECT_STREQ(portmap_address(), c.address) << c.pretend;
        EXPECT_EQ(portmap_port(), c.state == 2 ? port : 0) << c.pretend;
        std::string code = net_lobby_code();
        EXPECT_EQ(!code.empty(), c.code) << c.pretend;
        if (c.code) {
            char back[64];
            ASSERT_TRUE(net_code_read(code.c_str(), back, sizeof back));
            EXPECT_EQ(back, at);
        }
        net_lobby_leave();
        EXPECT_EQ(net_lobby_router(), 0) << "no job outside a hosting lobby";
    }
    NetOptions none = {};
    net_configure(&none);
}

// Hosting again while the first job still asks drops it; its thread frees it when it finishes.
TEST(PretendRouter, HostingAgainDropsTheAskingJob)
{
    int port = udpfix::free_port();
    NetOptions o = {};
    o.pretend_router = 2;
    net_configure(&o);
    std::string at = "127.0.0.1:" + std::to_string(port);
    ASSERT_EQ(net_lobby_host(at.c_str()), 1);
    ASSERT_EQ(net_lobby_host(at.c_str()), 1) << net_lobby_problem();
    EXPECT_EQ(net_lobby_router(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    EXPECT_EQ(net_lobby_router(), 2);
    net_lobby_reset();
    NetOptions none = {};
    net_configure(&none);
}

} // namespace

// The networks of this PC: which adapter names and addresses are virtual networks, the
// pretended network of the tests, and the lobby's list of addresses worth giving out.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "net/net_local.h"

namespace {

void configure(const char *pretend, int local = 0)
{
    NetOptions o = {};
    o.pretend_network = pretend;
    o.local = local;
    net_configure(&o);
}

uint32_t ip(const char *text)
{
    in_addr a;
    inet_pton(AF_INET, text, &a);
    return a.s_addr;
}

TEST(Networks, VirtualNetworksByNameAndAddress)
{
    struct Case {
        const char *name, *address, *kind;
    } cases[] = {
        {"Ethernet (Intel Gigabit)", "192.168.1.20", nullptr},
        {"Hamachi (LogMeIn Hamachi Virtual Ethernet Adapter)", "10.1.1.1", "Hamachi"},
        {"hamster", "10.1.1.1", "Hamachi"},              // starts with "ham"
        {"Ethernet 2 (TAP)", "25.4.3.2", "Hamachi"},     // the address's first part 25
        {"Radmin VPN (Famatech Radmin VPN Ethernet Adapter)", "10.1.1.1", "Radmin VPN"},
        {"Ethernet 3 (TAP)", "26.1.2.3", "Radmin VPN"},  // first part 26
        {"ZeroTier One [8056c2e21c000001] (ZeroTier Virtual Port)", "10.147.17.5", "ZeroTier"},
        {"zt3jnwghuk", "10.147.17.5", "ZeroTier"},       // z, t and no blank
        {"zt3jnwghuk (x)", "10.147.17.5", nullptr},      // a blank: only the word counts
        {"ZT3JNWGHUK", "10.147.17.5", "ZeroTier"},       // A to Z are lowered
        {"Tailscale (Tailscale Tunnel)", "100.101.1.2", "Tailscale"},
        {"HAMACHI", "26.1.1.1", "Hamachi"},              // tested in order: Hamachi first
        {"eth0 (eth0)", "24.1.1.1", nullptr},
    };
    for (const Case &c : cases) {
        const char *kind = virtual_network(c.name, ip(c.address));
        EXPECT_STREQ(kind ? kind : "(none)", c.kind ? c.kind : "(none)") << c.name << " " << c.address;
    }
}

TEST(Networks, APretendedNetworkIsListedAfterTheSystemsAdapters)
{
    struct Case {
        const char *pretend;
        const char *name; // null: not listed
        const char *address;
    } cases[] = {
        {"zt3jnwghuk=10.147.17.5", "zt3jnwghuk", "10.147.17.5"},
        {"my=net=26.0.0.5", "my=net", "26.0.0.5"}, // the text after the last "="
        {"nothing=26.0.0", nullptr, nullptr},
        {"no-equals", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        configure(c.pretend);
        static AdapterEntry list[16];
        int32_t n = adapters(list);
        bool found = false;
        for (int32_t i = 0; i < n; i++)
            if (c.name && std::strcmp(list[i].name, c.name) == 0) {
                found = true;
                EXPECT_EQ(list[i].ip, ip(c.address)) << c.pretend;
                EXPECT_EQ(list[i].broadcast, 0u) << c.pretend;
                EXPECT_EQ(i, n - 1) << c.pretend;
            }
        EXPECT_EQ(found, c.name != nullptr) << c.pretend;
    }
    configure("x=26.1.2.3", 1);
    static AdapterEntry list[16];
    EXPECT_EQ(adapters(list), 0) << "local only lists no adapter";
    char main[32];
    main_address(main);
    EXPECT_STREQ(main, "127.0.0.1");
    configure(nullptr);
}

TEST(Networks, TheLobbyListsTheMainAddressAndOneOfEachProduct)
{
    configure("zt3jnwghuk=10.147.17.5");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // past the last refresh
    char text[32], main[32];
    const char *kind = nullptr;
    main_address(main);
    ASSERT_EQ(net_lobby_network(0, text, sizeof text, &kind), 1);
    EXPECT_STREQ(text, main);
    EXPECT_STREQ(kind, "");
    ASSERT_EQ(net_lobby_network(1, text, sizeof text, &kind), 1);
    EXPECT_STREQ(text, "10.147.17.5");
    EXPECT_STREQ(kind, "ZeroTier");
    EXPECT_EQ(net_lobby_network(4, text, sizeof text, &kind), 0);
    EXPECT_EQ(net_lobby_network(-1, text, sizeof text, &kind), 0);
    // Within a second the same list comes back without asking the system again.
    configure("Radmin=26.0.0.9");
    ASSERT_EQ(net_lobby_network(1, text, sizeof text, &kind), 1);
    EXPECT_STREQ(text, "10.147.17.5");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(net_lobby_network(1, text, sizeof text, &kind), 1);
    EXPECT_STREQ(text, "26.0.0.9");
    EXPECT_STREQ(kind, "Radmin VPN");
    configure(nullptr);
}

// The whole list at once, as net_lobby_network reads it entry by entry: the main address, each
// product once, the rest empty.
TEST(Networks, TheLobbysAddressListIsTheOneItReadsFrom)
{
    configure("Hamachi=25.1.2.3");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // past the last refresh
    const NetworkEntry *list = net_lobby_address();
    ASSERT_NE(list, nullptr);
    char main[32];
    main_address(main);
    EXPECT_STREQ(list[0].address, main);
    EXPECT_STREQ(list[0].kind, "");
    EXPECT_STREQ(list[1].address, "25.1.2.3");
    EXPECT_STREQ(list[1].kind, "Hamachi");
    for (int32_t i = 2; i < NET_NETWORKS; i++)
        EXPECT_STREQ(list[i].address, "") << "entry " << i;
    for (int32_t i = 0; i < NET_NETWORKS; i++) {
        char text[32];
        const char *kind = nullptr;
        const bool listed = list[i].address[0] != 0;
        EXPECT_EQ(net_lobby_network(i, text, sizeof text, &kind), listed ? 1 : 0) << "entry " << i;
        if (listed) {
            EXPECT_STREQ(text, list[i].address) << "entry " << i;
            EXPECT_STREQ(kind, list[i].kind) << "entry " << i;
        }
    }
    configure(nullptr);
}

} // namespace

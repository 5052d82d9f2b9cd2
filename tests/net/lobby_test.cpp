// The lobby in this process: what joining makes of the text a player types, and hosting that
// refuses save slots the game couldn't have made before it opens a socket.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "net/net_local.h"
#include "platform/data/saves.h"

namespace {

TEST(Lobby, TheJoinTextAsCodeOrAddress)
{
    NetOptions o = {};
    net_configure(&o);
    char code[16];
    ASSERT_TRUE(net_code_make("10.0.0.7", 47005, code, sizeof code));
    std::string typed = code;
    for (char &c : typed)
        c = c == '-' ? ' ' : (char)std::tolower((unsigned char)c);
    struct Case {
        std::string text;
        int32_t ok;
        const char *address; // where the join goes, or the problem
    } cases[] = {
        {typed, 1, "10.0.0.7:47005"},
        {"192.168.1.20", 1, "192.168.1.20:47000"},
        {"192.168.1.20:5000", 1, "192.168.1.20:5000"},
        {":5000", 0, "That isn't an address: it's the host's, as 192.168.1.20"},
        {"192.168.1.20:0", 0, "That isn't an address: it's the host's, as 192.168.1.20"},
        {"192.168.1.20:x", 0, "That isn't an address: it's the host's, as 192.168.1.20"},
        {std::string(130, '1') + ".1:5000", 0, "That isn't an address: it's the host's, as 192.168.1.20"},
        {"KQ7M-2XPU", 0, "That code isn't right: it's eight letters and digits, as KQ7M-2XPA"},
        {"", 0, "That code isn't right: it's eight letters and digits, as KQ7M-2XPA"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(net_lobby_join(c.text.c_str()), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(net_lobby_state(), 4) << c.text;
            EXPECT_STREQ(address_text(&Machines[0].address), c.address) << c.text;
            EXPECT_STREQ(net_lobby_problem(), "");
        } else {
            EXPECT_EQ(net_lobby_state(), 7) << c.text;
            EXPECT_STREQ(net_lobby_problem(), c.address) << c.text;
            EXPECT_EQ(Sock, -1) << c.text;
        }
        net_lobby_reset();
        EXPECT_EQ(net_lobby_state(), 0);
    }
}

TEST(Lobby, HostingRefusesASaveTheGameCouldntHaveMade)
{
    NetOptions o = {};
    o.local = 1;
    o.port = 47990;
    net_configure(&o);
    char folder[] = "/tmp/zp-lobby-saves-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    std::string before = saves_folder() ? saves_folder() : "";
    saves_set_folder(folder);
    uint8_t junk[64];
    std::memset(junk, 0xA5, sizeof junk);
    ASSERT_EQ(saves_write(2, junk, sizeof junk), 1);
    EXPECT_EQ(net_lobby_host(nullptr), 0);
    EXPECT_EQ(net_lobby_state(), 7);
    EXPECT_STREQ(net_lobby_problem(), "Save slot 3 can't be played online: the game couldn't have made it");
    EXPECT_EQ(Sock, -1) << "no socket was opened";
    std::system(("rm -rf " + std::string(folder)).c_str());
    saves_set_folder(before.empty() ? nullptr : before.c_str());
    net_lobby_reset();
    NetOptions none = {};
    net_configure(&none);
}

} // namespace

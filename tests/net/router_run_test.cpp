// The router: --check-router and the hosting lobby's router job against a real UPnP and NAT-PMP
// daemon (miniupnpd) in a home network made of network namespaces, and --check-router where
// no router answers. Without root, miniupnpd, nft or namespaces the tests skip and say why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "net/net_local.h"
#include "pc/program_fixture.h"

namespace {

using progfix::Ended;

// Each test gets its own set of network namespaces, built by a shell script and named after the
// process. Most tests run the real program inside one of them and compare what it prints with the
// router's firewall rules. The hosting test calls the lobby functions directly instead, in a
// forked child that moves into the client's namespace. The parent and child take turns through two
// pipes, so the rules are read once while the port is mapped and once after it is released.
const std::string Script = ZP_SOURCE_DIR "/tests/net/fake_router.sh";

// Collects standard output only, so a caller who wants error text adds 2>&1 to the command. The
// result is empty if the command can't be started.
std::string output_of(const std::string &command)
{
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

class RouterRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "network namespaces need root";
        if (access("/usr/sbin/miniupnpd", X_OK) != 0 || access("/usr/sbin/nft", X_OK) != 0)
            GTEST_SKIP() << "miniupnpd or nft isn't installed (scripts/setup installs them)";
        ASSERT_TRUE(place_.make());
        // The remainder keeps the name to seven characters at most, since interface names are
        // built from it and Linux allows those only 15. Process 1234567 gives "zp34567".
        name_ = "zp" + std::to_string(getpid() % 100000);
        up_ = std::system((Script + " " + name_ + " " + place_.root.path() + " up >/dev/null 2>&1").c_str()) == 0;
        if (!up_) {
            // A failed "up" may leave some namespaces behind. TearDown runs "down" again after a
            // skip, so the script has to bear being called twice.
            down();
            GTEST_SKIP() << "network namespaces can't be made here (ip netns add and veth failed)";
        }
    }
    void TearDown() override { down(); }
    void down() { std::system((Script + " " + name_ + " " + place_.root.path() + " down >/dev/null 2>&1").c_str()); }
    // The program started is ip itself, which enters the namespace and then runs the game with the
    // given arguments. The side is a suffix: "-c" for the client, "-r" for the router.
    Ended in(const std::string &side, const std::vector<std::string> &args)
    {
        std::vector<std::string> all = {"netns", "exec", name_ + side, progfix::Program};
        all.insert(all.end(), args.begin(), args.end());
        return progfix::run(place_, all, 0, {}, 60, "/usr/sbin/ip");
    }
    std::string mappings() { return output_of("ip netns exec " + name_ + "-r nft list chain inet filter UPnP 2>&1"); }
    progfix::Place place_;
    std::string name_;
    bool up_ = false;
};

TEST_F(RouterRun, TheCheckOpensAPortAndClosesItAgain)
{
    Ended e = in("-c", {"--check-router"});
    EXPECT_EQ(e.code, 0) << e.out << e.err;
    std::vector<std::string> lines = progfix::starting_with(e.out, "router: ");
    const std::vector<std::string> want = {
        "router: this machine's way out is through 192.168.77.1",
        "router: asking by UPnP who's a router (2 seconds)...",
        "router:   a router that's connected; this machine is 192.168.77.2 to it, and its own address is 86.12.200.3",
        "router:   asked for UDP port 47000 for two hours: opened (0)",
        "router:   and closed it again: closed (0)",
        "router: asking by NAT-PMP (up to 2 seconds)...",
        "router:   it answered: its own address is 86.12.200.3",
        "router: it opens ports when asked, so hosting should work",
    };
    // Each line is looked for anywhere in the output, so extra router lines are allowed; only the
    // verdict has a fixed place, at the end.
    for (const std::string &w : want)
        EXPECT_NE(std::find(lines.begin(), lines.end(), w), lines.end()) << w << "\n" << e.out;
    EXPECT_EQ(progfix::last_line(e.out), want.back());
    EXPECT_NE(e.out.find("The networks this PC is on:\n  " + name_ +
                         "-a, 192.168.77.2: the main one, which players on it join at\n"),
              std::string::npos)
        << e.out;
    EXPECT_EQ(mappings().find("47000"), std::string::npos) << "the mapping is gone: " << mappings();
}

// A ZeroTier adapter on this system is named "zt" and its network's id, with no description
// beside it: the check lists it as a virtual network players join at.
TEST_F(RouterRun, AZeroTierAdapterIsAVirtualNetwork)
{
    const std::string zt = "zt" + name_, ns = "ip -n " + name_ + "-c ";
    // A veth adapter comes as a pair and has a carrier only when both ends are up, so the unused
    // "p" end is raised too.
    ASSERT_EQ(std::system((ns + "link add " + zt + " type veth peer name " + zt + "p && " + ns + "addr add 10.147.17.5/24 dev " +
                           zt + " && " + ns + "link set " + zt + " up && " + ns + "link set " + zt + "p up")
                              .c_str()),
              0);
    Ended e = in("-c", {"--check-router"});
    EXPECT_NE(e.out.find("\n  " + zt + ", 10.147.17.5: a virtual network (ZeroTier), which players on it join at\n"),
              std::string::npos)
        << e.out;
}

TEST_F(RouterRun, WithNoRouterTheCheckFails)
{
    Ended e = in("-r", {"--check-router"}); // the router itself has no router beyond it
    EXPECT_EQ(e.code, 1) << e.out << e.err;
    EXPECT_EQ(progfix::last_line(e.out), "router: no port could be opened");
}

// Hosting asks the router for its port on a thread of its own; the lobby then offers the join
// code of the router's address, and leaving removes the mapping.
TEST_F(RouterRun, HostingMapsItsPortUntilItLeaves)
{
    // The child reports on "ready" once its router job has settled, then waits on "go" until the
    // parent has looked at the mapping.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t child = fork();
    if (child == 0) {
        // Joining the namespace comes before any lobby call, because a socket belongs to the
        // namespace it was created in and a new thread inherits its creator's. Only the child
        // moves; the parent stays where it was.
        int ns = open(("/run/netns/" + name_ + "-c").c_str(), O_RDONLY);
        if (ns < 0 || setns(ns, CLONE_NEWNET) != 0)
            _exit(10);
        NetOptions o = {};
        o.port = 47100;
        net_configure(&o);
        if (!net_lobby_host(nullptr))
            _exit(11);
        // Polls for about 10 seconds at most (1000 times 10 ms) while the router job still reports
        // 1.
        for (int i = 0; i < 1000 && net_lobby_router() == 1; i++) {
            net_lobby_poll();
            usleep(10000);
        }
        // The whole zero-filled 64 bytes are sent, so the parent can expect an exact size and
        // finds the text already terminated.
        char said[64] = "";
        std::snprintf(said, sizeof said, "%d %s", (int)net_lobby_router(), net_lobby_code());
        (void)!write(ready[1], said, sizeof said);
        char c;
        (void)!read(go[0], &c, 1);
        net_lobby_leave();
        // _exit keeps the child from running the test program's own exit handlers. Codes 10, 11
        // and 12 tell a failed namespace, a failed host and a router state that didn't return to 0
        // apart.
        _exit(net_lobby_router() == 0 ? 0 : 12);
    }
    char said[64] = "";
    ASSERT_EQ(read(ready[0], said, sizeof said), (ssize_t)sizeof said);
    std::string text = said;
    // The text is the router state, a space and the join code, so the code starts at offset 2.
    EXPECT_EQ(text.substr(0, 2), "2 ") << text;
    char address[64] = "";
    NetOptions o = {};
    o.port = 47100;
    net_configure(&o);
    EXPECT_TRUE(net_code_read(text.substr(2).c_str(), address, sizeof address)) << text;
    EXPECT_STREQ(address, "86.12.200.3:47100");
    EXPECT_NE(mappings().find("47100"), std::string::npos) << "mapped while hosting: " << mappings();
    (void)!write(go[1], "x", 1);
    int status = 0;
    // The child leaves the lobby before it exits, so waiting for it here puts the last look at the
    // rules after the release.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(mappings().find("47100"), std::string::npos) << "gone after leaving: " << mappings();
    // Puts this process's options back to zeros, so port 47100 doesn't carry over into later
    // tests.
    net_configure(&(o = {}));
}

} // namespace

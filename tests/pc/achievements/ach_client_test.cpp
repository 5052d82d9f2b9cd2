// The achievements client against a pretend host on a Unix socket: the exact greeting, the
// answers to "list", lines split and joined across reads, and a host that misbehaves (not
// JSON, an endless line, gone, not reading) without the game crashing or waiting.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "pc/host/host_socket_fixture.h"
#include "pc/achievements/ach_client.h"
#include "pc/achievements/achievements.h"

namespace {

using Lines = std::vector<std::string>;

struct AchClientTest : testing::Test {
    HostSocket host;
    void SetUp() override { ASSERT_TRUE(host.listen_here()); }
    void TearDown() override
    {
        rl_ach_shutdown();
        host.stop();
    }
    // Starts the client with the greeting's texts and takes its connection.
    void connect(const char *game, const char *version, const char *console = "")
    {
        rl_ach_set_info(game, version);
        ASSERT_EQ(rl_ach_init(console, nullptr, nullptr), 1) << "the client didn't connect";
        ASSERT_TRUE(host.accept_client());
    }
};

TEST_F(AchClientTest, GreetingIsExactAndLeavesOutEmptyTexts)
{
    // As the game starts it.
    ASSERT_EQ(achievements_start(), 1);
    ASSERT_TRUE(host.accept_client());
    EXPECT_EQ(host.lines(), (Lines{R"({"t":"hello","sdk":1,"console":"","memory":false,"game":"zibbo-plom-kest",)"
                                   R"("version":"1.7.1"})"}));
    EXPECT_EQ(rl_ach_init("again", nullptr, nullptr), 1) << "a second start only answers";
    EXPECT_EQ(host.lines(50), Lines{}) << "and greets nobody";
    rl_ach_shutdown();
    host.stop();

    ASSERT_TRUE(host.listen_here());
    ASSERT_NO_FATAL_FAILURE(connect("", nullptr, "a console name too long"));
    EXPECT_EQ(host.lines(), (Lines{R"({"t":"hello","sdk":1,"console":"a console name ","memory":false})"}));
}

TEST_F(AchClientTest, ListIsLoadedAndAnswered)
{
    ASSERT_NO_FATAL_FAILURE(connect("g", "v"));
    host.lines();
    ASSERT_TRUE(host.say(R"({"t":"list","achievements":[{"id":1,"trigger":"0xH0000=1"},{"id":2,"trigger":"0xH0001=2"},)"
                         R"({"id":3,"trigger":"0xH0002=3"},{"id":4,"trigger":"=="},{"id":5},{"trigger":"0xH0003=1"}],)"
                         R"("unlocked":[2,"3"],"leaderboards":[{"id":7,"mem":"STA:0xH00=1::CAN:0xH00=2::SUB:0xH00=3::VAL:0xH01"},)"
                         R"({"id":8,"start":"0xH00=1","cancel":"0xH00=2","submit":"0xH00=3","value":"0xH01"},)"
                         R"({"id":9,"start":"0xH00=1"}]})"
                         "\n"));
    rl_ach_frame();
    EXPECT_EQ(host.lines(), (Lines{R"({"t":"broken","id":4,"why":"rule didn't parse"})",
                                   R"({"t":"list_ok","rules":2,"boards":2,"presence":false})"}))
        << "1 and 3 active (2 unlocked; \"3\" is no number), 4 broken, 5 and the one without an id skipped";
}

TEST_F(AchClientTest, LinesJoinedOrSplitAcrossReadsAreEachHandledOnce)
{
    ASSERT_NO_FATAL_FAILURE(connect("g", "v"));
    host.lines();
    ASSERT_TRUE(host.say("{\"t\":\"quiet\"}\n{\"t\":\"list\"}\n{\"t\":\"li"));
    rl_ach_frame();
    EXPECT_EQ(host.lines(), (Lines{R"({"t":"list_ok","rules":0,"boards":0,"presence":false})"}));
    EXPECT_EQ(rl_ach_quiet_toasts(), 1);
    ASSERT_TRUE(host.say("st\"}\n"));
    rl_ach_frame();
    EXPECT_EQ(host.lines(), (Lines{R"({"t":"list_ok","rules":0,"boards":0,"presence":false})"}));
}

TEST_F(AchClientTest, BadLinesAreDroppedAndAnEndlessLineIsThrownAway)
{
    ASSERT_NO_FATAL_FAILURE(connect("g", "v"));
    host.lines();
    // Not JSON, not an object, "t" not a text, an unknown kind, a peek without a memory reader.
    ASSERT_TRUE(host.say("nonsense\n[1,2]\n{\"t\":5}\n{\"t\":\"dance\"}\n{\"t\":\"peek\",\"address\":0}\n\n"));
    rl_ach_frame();
    EXPECT_EQ(host.lines(50), Lines{});
    // 300000 bytes without a line feed, then a good line: written while the client reads.
    std::string flood(300000, 'x');
    flood += "\n{\"t\":\"list\"}\n";
    size_t at = 0;
    for (int i = 0; i < 200 && at < flood.size(); i++) {
        ssize_t n = send(host.peer, flood.data() + at, flood.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            at += (size_t)n;
        rl_ach_frame();
    }
    ASSERT_EQ(at, flood.size());
    rl_ach_frame();
    EXPECT_EQ(host.lines(), (Lines{R"({"t":"list_ok","rules":0,"boards":0,"presence":false})"}));
    EXPECT_EQ(rl_ach_connected(), 1);
}

TEST_F(AchClientTest, MessagesAndPresenceOnlyOnChange)
{
    ASSERT_NO_FATAL_FAILURE(connect("g", "v"));
    host.lines();
    rl_ach_frame();
    rl_ach_event("first_trophy");
    Lines first = host.lines();
    ASSERT_EQ(first.size(), 1u);
    const std::string head = R"({"t":"event","name":"first_trophy","frame":)";
    ASSERT_EQ(first[0].compare(0, head.size(), head), 0) << first[0];
    const long frame = std::stol(first[0].substr(head.size()));
    const std::string next = std::to_string(frame + 1);

    rl_ach_frame(); // the step counter moves on
    rl_ach_event(nullptr);
    rl_ach_casual(nullptr);
    rl_ach_save_loaded();
    rl_ach_presence("Battle: Pogo-A-Gogo");
    rl_ach_presence("Battle: Pogo-A-Gogo");
    rl_ach_presence(nullptr);
    rl_ach_native_earlier(12);
    EXPECT_EQ(host.lines(), (Lines{R"({"t":"casual","reason":""})", R"({"t":"save_loaded","frame":)" + next + "}",
                                   R"({"t":"presence","text":"Battle: Pogo-A-Gogo"})",
                                   R"({"t":"native","id":12,"earlier":true})"}));
}

TEST_F(AchClientTest, AHostThatLeavesOrStopsReadingNeverHoldsTheGame)
{
    ASSERT_NO_FATAL_FAILURE(connect("g", "v"));
    // Not reading: the socket's buffer fills, and the link breaks instead of waiting.
    const auto start = std::chrono::steady_clock::now();
    std::string text(200, 'p');
    for (int i = 0; i < 20000 && rl_ach_connected(); i++) {
        text[0] = (char)('a' + i % 26);
        text[1] = (char)('a' + (i / 26) % 26);
        text[2] = (char)('a' + (i / 676) % 26);
        rl_ach_presence(text.c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(rl_ach_connected(), 0) << "a host that doesn't read breaks the link";
    EXPECT_LT(seconds, 2.0) << "the sends waited too long";
    rl_ach_event("after"); // dropped, no crash
    rl_ach_frame();
    rl_ach_shutdown();
    host.stop();

    // Gone: the next step notices and the messages after it are dropped.
    ASSERT_TRUE(host.listen_here());
    ASSERT_NO_FATAL_FAILURE(connect("g", "v"));
    close(host.peer);
    host.peer = -1;
    rl_ach_frame();
    EXPECT_EQ(rl_ach_connected(), 0);
    rl_ach_event("after");
    rl_ach_frame();
}

TEST(AchClientStart, WithoutAHostNothingConnects)
{
    unsetenv("RL_SESSION");
    rl_ach_set_info("g", "v");
    EXPECT_EQ(rl_ach_init("", nullptr, nullptr), 0);
    EXPECT_EQ(rl_ach_connected(), 0);
    rl_ach_event("x");
    rl_ach_frame();
    rl_ach_shutdown();

    setenv("RL_SESSION", "/tmp/zp-no-such-folder/session", 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(rl_ach_init("", nullptr, nullptr), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("achievements: no host at /tmp/zp-no-such-folder/session"),
              std::string::npos);
    rl_ach_shutdown();
    unsetenv("RL_SESSION");
}

TEST(AchClientStart, ASocketOfAnotherUserOrAPathTooLongIsNotUsed)
{
    // A host listening as another user (this test runs as root, or is skipped): the game must
    // not take it for its own host.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    char name[] = "/tmp/zp-ach-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    ASSERT_EQ(chmod(name, 0777), 0);
    const std::string path = std::string(name) + "/session";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(1);
        int l = socket(AF_UNIX, SOCK_STREAM, 0);
        struct sockaddr_un a = {};
        a.sun_family = AF_UNIX;
        snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
        if (l < 0 || bind(l, (struct sockaddr *)&a, sizeof a) != 0 || listen(l, 4) != 0)
            _exit(2);
        chmod(path.c_str(), 0777);
        (void)!write(ready[1], "r", 1);
        sleep(10); // until the test kills it
        _exit(0);
    }
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1) << "the other user's host didn't start";
    close(ready[0]);
    setenv("RL_SESSION", path.c_str(), 1);
    rl_ach_set_info("g", "v");
    testing::internal::CaptureStdout();
    EXPECT_EQ(rl_ach_init("", nullptr, nullptr), 0) << "expected no link to another user's socket";
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, "achievements: the socket at " + path + " isn't this user's; not using it\n");
    EXPECT_EQ(rl_ach_connected(), 0);
    rl_ach_event("x"); // dropped
    rl_ach_shutdown();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    unlink(path.c_str());
    rmdir(name);

    // A path longer than a socket address holds is refused, not cut short (that would be
    // another path).
    setenv("RL_SESSION", ("/tmp/" + std::string(200, 'x')).c_str(), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(rl_ach_init("", nullptr, nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "achievements: the host's socket path is longer than 107 bytes\n");
    rl_ach_shutdown();
    unsetenv("RL_SESSION");
}

} // namespace

// A whole run of the program with RL_SESSION naming a pretend host that a thread of the test
// serves: the greeting, the casual reason of the cheat menu, the presence texts and the answer
// to a list, each once; and without RL_SESSION the run logs nothing of achievements.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "pc/host/host_socket_fixture.h"
#include "pc/program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(AchievementsRun, TheHostHearsTheGreetingAndAnswersOnce)
{
    Place place;
    ASSERT_TRUE(place.make());
    HostSocket host;
    ASSERT_TRUE(host.listen_here());
    std::string heard;
    std::thread serve([&] {
        if (!host.accept_client())
            return;
        host.say("{\"t\":\"list\",\"achievements\":[{\"id\":1,\"trigger\":\"0xH0000=1\"}]}\n");
        for (std::string l : host.lines(20000))
            heard += l + "\n";
        for (;;) { // until the program ends
            std::vector<std::string> more = host.lines(2000);
            if (more.empty())
                break;
            for (const std::string &l : more)
                heard += l + "\n";
        }
    });
    Ended end = run(place, {"--no-window", "--frames", "200", "--skip-intro", "--mode", "5", "--cheat-menu", "--data",
                            Archive},
                    0, {"RL_SESSION=" + host.path});
    serve.join();
    host.stop();
    ASSERT_FALSE(end.timed_out);
    EXPECT_EQ(end.code, 0) << end.err;
    // The answer comes in whichever step the list arrived before; the rest is in step order.
    const std::string answer = "{\"t\":\"list_ok\",\"rules\":1,\"boards\":0,\"presence\":false}\n";
    const size_t at = heard.find(answer);
    ASSERT_NE(at, std::string::npos) << heard;
    EXPECT_EQ(heard.find(answer, at + 1), std::string::npos) << "answered twice:\n" << heard;
    heard.erase(at, answer.size());
    EXPECT_EQ(heard, "{\"t\":\"hello\",\"sdk\":1,\"console\":\"\",\"memory\":false,\"game\":\"zibbo-plom-kest\","
                     "\"version\":\"1.7.1\"}\n"
                     "{\"t\":\"casual\",\"reason\":\"cheats\"}\n"
                     "{\"t\":\"presence\",\"text\":\"In the menus\"}\n"
                     "{\"t\":\"presence\",\"text\":\"Adventure: Swamp Fox, 0%\"}\n");
}

TEST(AchievementsRun, WithoutASessionNothingIsTried)
{
    Place place;
    ASSERT_TRUE(place.make());
    Ended end = run(place, {"--no-window", "--frames", "60", "--skip-intro", "--data", Archive});
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(end.out.find("achievements"), std::string::npos) << end.out;
}

} // namespace

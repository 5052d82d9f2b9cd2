// Two real programs on this machine's own address play a crate round in lockstep, each with a
// computer player on its pad: the same fingerprint lines and the same round on both. Then the
// test options: a machine whose prints are false stops both games at step 60, a stall makes
// the other machine wait and say so, and a joiner that vanishes is reported slow, then played
// on without, while the host plays to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "pc/program_fixture.h"
#include "udp_fixture.h"

namespace {

using progfix::Ended;
using progfix::Place;
using progfix::starting_with;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

// A crate round played by the computer to its result (its exit flags 800) and a little on.
const std::vector<std::string> CrateRound = {"--no-window", "--skip-intro", "--mode",  "0",   "--bot",
                                             "--fingerprints", "30",  "--frames", "2900"};

struct Program {
    Place place;
    std::future<Ended> ended;
    void start(const std::vector<std::string> &args, int timeout_s = 120)
    {
        ASSERT_TRUE(place.make());
        std::vector<std::string> all = CrateRound;
        all.insert(all.end(), {"--data", Archive, "--online-local"});
        all.insert(all.end(), args.begin(), args.end());
        ended = std::async(std::launch::async,
                           [this, all, timeout_s] { return progfix::run(place, all, 0, {}, timeout_s); });
    }
    Ended end() { return ended.get(); }
};

struct Pair {
    Ended host, joiner;
};

// A host and its joiner, each with its own options.
Pair play(const std::vector<std::string> &host_options, const std::vector<std::string> &joiner_options)
{
    int port = udpfix::free_port();
    std::string at = "127.0.0.1:" + std::to_string(port);
    Program host, joiner;
    std::vector<std::string> h = {"--host", at}, j = {"--join", at};
    h.insert(h.end(), host_options.begin(), host_options.end());
    j.insert(j.end(), joiner_options.begin(), joiner_options.end());
    host.start(h);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    joiner.start(j);
    return {host.end(), joiner.end()};
}

std::vector<std::string> online(const Ended &e)
{
    return starting_with(e.out, "online: ");
}

// The online lines after the start's (the last of which says how late each press is used).
std::vector<std::string> in_game(const Ended &e)
{
    std::vector<std::string> all = online(e), after;
    size_t i = 0;
    while (i < all.size() && all[i].find("step") == std::string::npos)
        i++;
    for (i++; i < all.size(); i++)
        after.push_back(all[i]);
    return after;
}

const std::regex Statistics("online: ([0-9]+) steps; waited for the others [0-9]+ times, [0-9]+ ms in all, [0-9]+ "
                            "at the longest; [0-9]+ packets sent, [0-9]+ received, 0 lost on purpose; ([0-9]+) left "
                            "behind");

TEST(LockstepRun, TwoMachinesPlayACrateRoundAlike)
{
    Pair p = play({}, {});
    ASSERT_FALSE(p.host.timed_out || p.joiner.timed_out);
    EXPECT_EQ(p.host.code, 0) << p.host.out;
    EXPECT_EQ(p.joiner.code, 0) << p.joiner.out;
    std::vector<std::string> hp = starting_with(p.host.out, "fp "), jp = starting_with(p.joiner.out, "fp ");
    ASSERT_GE(hp.size(), 40u) << "a print every 30 steps of the round";
    EXPECT_EQ(hp, jp);
    std::vector<unsigned> hf = progfix::exit_flags_after(p.host.out, 0);
    std::vector<unsigned> jf = progfix::exit_flags_after(p.joiner.out, 0);
    EXPECT_EQ(hf, jf);
    EXPECT_NE(std::find(hf.begin(), hf.end(), 0x800u), hf.end()) << "the round came to its result";
    std::vector<std::string> hl = in_game(p.host), jl = in_game(p.joiner);
    // The host's game may begin before the joiner's has loaded: it then waits and says so; and
    // a joiner that ends its last step first says goodbye while the host ends its own.
    std::erase_if(hl, [](const std::string &l) {
        return l.find("is slow") != std::string::npos || l.rfind("online: machine 2 has left, at step ", 0) == 0;
    });
    ASSERT_EQ(hl.size(), 1u) << p.host.out;
    ASSERT_EQ(jl.size(), 1u) << p.joiner.out;
    std::smatch hm, jm;
    ASSERT_TRUE(std::regex_match(hl[0], hm, Statistics)) << hl[0];
    ASSERT_TRUE(std::regex_match(jl[0], jm, Statistics)) << jl[0];
    EXPECT_EQ(hm[1], jm[1]) << "both ended in the same step";
    EXPECT_EQ(hm[2], "0");
}

// Packets dropped and held back on both sides, with a longer delay: steps are sent again
// until they are held, and the game is the same on both.
TEST(LockstepRun, LossAndLagChangeNothingOfTheGame)
{
    Pair p = play({"--net-delay", "4", "--net-loss", "20"}, {"--net-lag", "30", "--net-loss", "20"});
    ASSERT_FALSE(p.host.timed_out || p.joiner.timed_out);
    EXPECT_EQ(p.host.code, 0) << p.host.out;
    EXPECT_EQ(p.joiner.code, 0) << p.joiner.out;
    std::vector<std::string> hp = starting_with(p.host.out, "fp "), jp = starting_with(p.joiner.out, "fp ");
    ASSERT_GE(hp.size(), 40u);
    EXPECT_EQ(hp, jp);
    EXPECT_EQ(progfix::containing(p.joiner.out, "each press is used 4 steps late").size(), 1u) << p.joiner.out;
    for (const Ended *e : {&p.host, &p.joiner}) {
        std::vector<std::string> stats = progfix::containing(e->out, " steps; waited for the others ");
        ASSERT_EQ(stats.size(), 1u) << e->out;
        EXPECT_EQ(stats[0].find(", 0 lost on purpose"), std::string::npos) << stats[0];
    }
}

// The joiner's prints are false from step 60: both stop there, each naming the other machine.
TEST(LockstepRun, FalsePrintsStopBothMachinesAtStep60)
{
    Pair p = play({}, {"--net-differ", "60"});
    ASSERT_FALSE(p.host.timed_out || p.joiner.timed_out);
    const std::string sentence = "Online play: the players' games are no longer the same (from step 60, machine ";
    std::vector<std::string> hl = in_game(p.host), jl = in_game(p.joiner);
    std::erase_if(hl, [](const std::string &l) { return l.find("is slow") != std::string::npos; });
    ASSERT_GE(hl.size(), 2u) << p.host.out;
    EXPECT_EQ(hl[0], "online: the games differ at step 60: this machine's and a joiner's");
    EXPECT_EQ(hl[1], "online: " + sentence + "2), so this game has stopped.");
    ASSERT_GE(jl.size(), 2u) << p.joiner.out;
    EXPECT_EQ(jl[0], "online: the games differ at step 60: this machine's and the host's") << p.host.out;
    EXPECT_EQ(jl[1], "online: " + sentence + "1), so this game has stopped.");
    // A stopped game from the command line ends as a fatal error with the sentence.
    EXPECT_EQ(p.host.code, 1);
    EXPECT_EQ(p.joiner.code, 1);
    EXPECT_NE(p.host.err.find(sentence + "2)"), std::string::npos) << p.host.err;
    EXPECT_NE(p.joiner.err.find(sentence + "1)"), std::string::npos) << p.joiner.err;
    EXPECT_TRUE(starting_with(p.host.out, "fp 90 ").empty()) << "no game went on past the difference";
}

// The joiner sleeps 400 ms at step 200: the host waits for it and says it is slow, once, at
// the step it lacks; then both play on alike.
TEST(LockstepRun, AStallingJoinerIsSlow)
{
    Pair p = play({}, {"--net-stall", "200", "400"});
    ASSERT_FALSE(p.host.timed_out || p.joiner.timed_out);
    EXPECT_EQ(p.host.code, 0);
    EXPECT_EQ(p.joiner.code, 0);
    std::vector<std::string> jl = in_game(p.joiner);
    ASSERT_GE(jl.size(), 1u);
    EXPECT_EQ(jl[0], "online: stalling for 400 ms, at step 200");
    std::vector<std::string> slow = progfix::containing(p.host.out, "is slow");
    ASSERT_FALSE(slow.empty()) << p.host.out;
    // With one step's delay the joiner had filed steps up to 200 when it stopped.
    EXPECT_EQ(slow.back(), "online: machine 2 is slow: the game waited for it, at step 201");
    EXPECT_TRUE(progfix::containing(p.host.out, "isn't answering").empty());
    EXPECT_EQ(starting_with(p.host.out, "fp "), starting_with(p.joiner.out, "fp "));
}

// The joiner vanishes at step 200 without a word: the host calls it slow, plays on without it
// after its patience and ends its round as usual.
TEST(LockstepRun, AVanishedJoinerIsPlayedOnWithout)
{
    Pair p = play({"--net-patience", "1000"}, {"--net-vanish", "200"});
    ASSERT_FALSE(p.host.timed_out || p.joiner.timed_out);
    std::vector<std::string> jl = in_game(p.joiner);
    ASSERT_EQ(jl.size(), 1u) << p.joiner.out;
    EXPECT_EQ(jl[0], "online: vanishing, at step 200");
    EXPECT_EQ(p.joiner.code, 0);
    std::vector<std::string> hl = in_game(p.host);
    ASSERT_GE(hl.size(), 3u) << p.host.out;
    EXPECT_EQ(hl[hl.size() - 3], "online: machine 2 is slow: the game waited for it, at step 201");
    EXPECT_EQ(hl[hl.size() - 2], "online: machine 2 isn't answering: playing on without its player, from step 201");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(hl.back(), m, Statistics)) << hl.back();
    EXPECT_EQ(m[2], "1");
    EXPECT_EQ(p.host.code, 0);
    EXPECT_NE(progfix::exit_flags_after(p.host.out, 0).size(), 0u);
}

} // namespace

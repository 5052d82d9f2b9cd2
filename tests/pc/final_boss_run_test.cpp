// Whole runs of the program with the boss-fight bot (--aim) on the final boss level (31) from the
// test archive, with nothing else to help it: the bot flies the course, plays the ball phase to
// the end and beats the boss (the round decided with the boss beaten, no loss before it), the run
// ends with "boss test: back in mode" and status 0 once the game has left the fight, and two runs
// log alike. The bot dodges neither the boss's missiles nor its goals, so a fight can be lost:
// this one starts after the intro and is won (most starts are; a lost one is retried by the
// adventure).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(FinalBossRun, TheBotBeatsTheBossByItself)
{
    const std::vector<std::string> args = {"--no-window", "--turbo", "--mode", "31",    "--aim",
                                           "--frames",    "22000",   "--data", Archive};
    std::vector<std::string> logs[2];
    for (auto &log : logs) {
        Place place;
        ASSERT_TRUE(place.make());
        Ended end = run(place, args);
        ASSERT_FALSE(end.timed_out);
        EXPECT_EQ(end.code, 0) << end.err;
        const size_t loaded = end.out.find("mode 31 loaded at vblank");
        ASSERT_NE(loaded, std::string::npos) << end.out;
        // The first result after the load is the boss beaten (0x800), not a lost round (0x001).
        std::vector<unsigned> results;
        for (unsigned f : exit_flags_after(end.out, loaded))
            if (f & 0x801)
                results.push_back(f & 0x801);
        ASSERT_FALSE(results.empty()) << end.out.substr(loaded);
        EXPECT_EQ(results.front(), 0x800u) << end.out.substr(loaded);
        const std::vector<std::string> back = starting_with(end.out, "boss test: back in mode ");
        ASSERT_EQ(back.size(), 1u) << end.out.substr(end.out.size() > 3000 ? end.out.size() - 3000 : 0);
        EXPECT_TRUE(starting_with(end.out, "22000 vblanks").empty()) << "the run went on to its limit";
        EXPECT_TRUE(containing(end.out, "computer 1 ").empty()) << containing(end.out, "computer 1 ")[0];
        log = game_lines(end.out);
    }
    EXPECT_EQ(logs[0], logs[1]) << "two runs differ";
}

} // namespace

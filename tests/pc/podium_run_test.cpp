// The podium in a run of the program: --mode 43 loads it, its phases run (the test data's scene
// has no camera paths, so both flights end at once), the panel of points rises and leaves, and
// the level ends into the titles; CROSS in the scores cuts them short.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

int vblank_of(const std::string &out, const std::string &line_start)
{
    const size_t at = out.find(line_start);
    int v = -1;
    if (at != std::string::npos)
        std::sscanf(out.c_str() + at + line_start.size(), "%d", &v);
    return v;
}

TEST(PodiumRun, FromItsSeatingBackToTheTitles)
{
    struct Case {
        const char *what;
        const char *cross_at; // a CROSS press, or null
        int steps;            // game steps from the podium's load to its exit
    };
    // The phases: 1 + 60 + 1 steps to the scores, 240 of them, 1, 60 leaving: the exit comes in
    // step 364 of the level; with CROSS in the scores the panel leaves at once.
    const Case cases[] = {{"left alone", nullptr, 364}, {"cross in the scores", "700", 0}};
    for (const Case &c : cases) {
        Place place;
        ASSERT_TRUE(place.make());
        std::vector<std::string> args = {"--no-window", "--turbo", "--skip-intro", "--mode", "43", "--frames", "1500"};
        if (c.cross_at)
            args.insert(args.end(), {"--press", c.cross_at, "4000"});
        args.insert(args.end(), {"--data", Archive});
        const Ended e = run(place, args);
        ASSERT_EQ(e.code, 0) << e.err;
        const int loaded = vblank_of(e.out, "mode 43 loaded at vblank ");
        ASSERT_GT(loaded, 0) << e.out;
        const size_t podium = e.out.find("mode 43 loaded");
        const size_t exit = e.out.find("exit flags 8002", podium);
        ASSERT_NE(exit, std::string::npos) << c.what << ": the podium ends its level\n" << e.out;
        const size_t titles = e.out.find("level: TITLES (mode 40)", podium);
        EXPECT_NE(titles, std::string::npos) << c.what << ": then the titles\n" << e.out;
        const int ended = vblank_of(e.out.substr(exit), "at vblank ");
        if (c.steps) {
            // The exit's fade and the load's last stages lie around the level's own steps.
            EXPECT_GE(ended - loaded, 2 * c.steps) << c.what;
            EXPECT_LE(ended - loaded, 2 * c.steps + 60) << c.what;
        } else {
            EXPECT_LT(ended - loaded, 2 * 300) << c.what << ": the scores were cut short";
        }
    }
}

} // namespace

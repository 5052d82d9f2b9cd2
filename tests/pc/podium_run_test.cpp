// The podium in a run of the program: --mode 43 loads it, its phases run (the test data's scene
// has camera paths 1 and 2 of 1920 path frames each, so each flight lasts 60 steps), the panel of
// points rises and leaves, and the level ends into the titles; CROSS in the scores cuts them short.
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
    // The phases: 60 + 60 + 60 steps to the scores (the two flights and the pause between), 240
    // of them, 1, 60 leaving: the exit comes in step 482 of the level; with CROSS in the scores
    // (from about vblank 800) the panel leaves at once.
    const Case cases[] = {{"left alone", nullptr, 482}, {"cross in the scores", "850", 0}};
    for (const Case &c : cases) {
        Place place;
        ASSERT_TRUE(place.make());
        std::vector<std::string> args = {"--no-window", "--turbo", "--skip-intro", "--mode", "43", "--frames", "1700"};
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
            EXPECT_LT(ended - loaded, 2 * (180 + 240)) << c.what << ": the scores were cut short";
        }
    }
}

// The ranking and its tie layout as the podium seats the players, for point sets worked out by
// hand: places by points, highest first, the lower player first among equals; then the layout of
// the first rule that holds for the places' points p1 >= p2 >= p3 >= p4. Each run plays on to
// the titles.
TEST(PodiumRun, SeatsThePlayersByTheirPoints)
{
    struct Case {
        const char *points[4];
        const char *seated; // the log's points, places and layout
    };
    const Case cases[] = {
        {{"4", "3", "2", "1"}, "points 4 3 2 1, places 0 1 2 3, layout 0"},     // no ties
        {{"9", "5", "3", "3"}, "points 9 5 3 3, places 0 1 2 3, layout 1"},     // third and fourth
        {{"1", "8", "10", "8"}, "points 1 8 10 8, places 2 1 3 0, layout 2"},   // second and third
        {{"2", "4", "4", "1"}, "points 2 4 4 1, places 1 2 0 3, layout 3"},     // first and second
        {{"3", "1", "3", "1"}, "points 3 1 3 1, places 0 2 1 3, layout 4"},     // both pairs
        {{"3", "3", "8", "3"}, "points 3 3 8 3, places 2 0 1 3, layout 5"},     // all but the first
        {{"1", "6", "6", "6"}, "points 1 6 6 6, places 1 2 3 0, layout 6"},     // all but the last
        {{"0", "0", "0", "0"}, "points 0 0 0 0, places 0 1 2 3, layout 7"},     // all four
        {{"255", "100", "0", "99"}, "points 255 100 0 99, places 0 1 3 2, layout 0"},
    };
    for (const Case &c : cases) {
        Place place;
        ASSERT_TRUE(place.make());
        const Ended e = run(place, {"--no-window", "--turbo", "--skip-intro", "--mode", "43", "--frames", "1700",
                                    "--points", c.points[0], c.points[1], c.points[2], c.points[3], "--heroes",
                                    "8", "7", "6", "5", "--data", Archive});
        ASSERT_EQ(e.code, 0) << e.err;
        const size_t podium = e.out.find("mode 43 loaded");
        ASSERT_NE(podium, std::string::npos) << e.out;
        EXPECT_NE(e.out.find("heroes 8 7 6 5"), std::string::npos) << "the podium takes the heroes asked for\n"
                                                                    << e.out;
        EXPECT_NE(e.out.find(std::string("podium: ") + c.seated + "\n"), std::string::npos) << c.seated << "\n"
                                                                                            << e.out;
        EXPECT_NE(e.out.find("level: TITLES (mode 40)", podium), std::string::npos) << c.seated << ": then the titles";
    }
}

} // namespace
